// The six kinds of draw-effect step.
#include "scenario/draw_effect_object.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "scenario/scene_limits.h"

namespace {

// A float product truncated toward zero, kept inside int64 (a huge delta over a short step cannot
// overflow the conversion).
int64_t Truncate(float value) {
    if (!std::isfinite(value)) return 0;
    constexpr float kLimit = 9.0e18f;
    return static_cast<int64_t>(std::clamp(value, -kLimit, kLimit));
}

uint32_t ClampByte(int64_t value) { return static_cast<uint32_t>(std::clamp<int64_t>(value, 0, 255)); }

float StepOf(int32_t total, uint32_t duration) {
    return duration == 0 ? 0.0f : static_cast<float>(total) / static_cast<float>(duration);
}

// Adds `delta` to the alpha byte of `argb`, clamped.
void AddAlpha(uint32_t* argb, int64_t delta) {
    const uint32_t a = ClampByte(static_cast<int64_t>(*argb >> 24) + delta);
    *argb = (*argb & 0x00FFFFFFu) | a << 24;
}

// Adds `delta` to each of blue, green and red, each clamped on its own; alpha stays.
void AddColour(uint32_t* argb, int64_t delta) {
    uint32_t out = *argb & 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        out |= ClampByte(static_cast<int64_t>((*argb >> shift) & 0xFFu) + delta) << shift;
    }
    *argb = out;
}

int64_t s_LoopSteps = 0;  // loop-body steps played since StartLoopStepCount

// One more loop-body step may play this frame.
bool TakeLoopStep() {
    if (s_LoopSteps >= kLoopStepsPerFrameMax) return false;
    ++s_LoopSteps;
    return true;
}

// One pass of a loop body at frame `t` of the pass: steps not yet started are skipped, running ones
// applied, finished ones shown at their end.
void ApplyBody(const stDrawEffectList* body, CADVRect* rect, uint32_t* argb, double* angle, uint32_t t) {
    if (body == nullptr) return;
    for (const auto& step : body->Items) {
        if (!TakeLoopStep()) return;
        if (t < step->StartFrame) continue;
        if (t < step->EndFrame)
            step->Apply(rect, argb, angle, t - step->StartFrame);
        else
            step->ApplyFinal(rect, argb, angle);
    }
}

// Frame of the pass: one pass takes Period + 1 frames. In 64 bits, so a body ending at frame
// 4294967295 does not make the pass length 0.
uint32_t PassFrame(uint32_t t, uint32_t period) {
    return static_cast<uint32_t>(static_cast<uint64_t>(t) % (static_cast<uint64_t>(period) + 1));
}

// A frame count of a + b, held at the frame counter's last value: a step that would end past it (a loop
// of loops, passes of millions of frames) ends there instead of wrapping round to an early end.
uint32_t HeldFrames(uint64_t a, uint64_t b) {
    const uint64_t sum = a + b;  // both below 2^33
    return sum > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(sum);
}

uint32_t HeldProduct(uint64_t a, uint64_t b) {
    const uint64_t product = a * b;  // both below 2^32
    return product > UINT32_MAX ? UINT32_MAX : static_cast<uint32_t>(product);
}

uint32_t LargestEndFrame(const stDrawEffectList* body) {
    uint32_t largest = 0;
    if (body)
        for (const auto& step : body->Items) largest = std::max(largest, step->EndFrame);
    return largest;
}

}  // namespace

void StartLoopStepCount() { s_LoopSteps = 0; }

void IDrawEffectObject::ApplyFinal(CADVRect*, uint32_t*, double*) {}

// ---- Move ----

MoveDrawEffectObject::MoveDrawEffectObject(uint32_t start, uint32_t duration, int32_t dx, int32_t dy)
    : Dx(dx), Dy(dy), StepX(StepOf(dx, duration)), StepY(StepOf(dy, duration)) {
    StartFrame = start;
    Duration = duration;
    EndFrame = HeldFrames(start, duration);
}

void MoveDrawEffectObject::Apply(CADVRect* rect, uint32_t*, double*, uint32_t t) {
    rect->p.Px += static_cast<float>(Truncate(StepX * static_cast<float>(t)));
    rect->p.Py += static_cast<float>(Truncate(StepY * static_cast<float>(t)));
}

void MoveDrawEffectObject::ApplyFinal(CADVRect* rect, uint32_t*, double*) {
    rect->p.Px += static_cast<float>(Dx);
    rect->p.Py += static_cast<float>(Dy);
}

// ---- Rotate ----

RotateDrawEffectObject::RotateDrawEffectObject(uint32_t start, uint32_t duration, double angle)
    : Angle(angle), Step(duration == 0 ? 0.0 : angle / static_cast<double>(duration)) {
    StartFrame = start;
    Duration = duration;
    EndFrame = HeldFrames(start, duration);
}

void RotateDrawEffectObject::Apply(CADVRect*, uint32_t*, double* angle, uint32_t t) {
    *angle += Step * static_cast<double>(t);
}

void RotateDrawEffectObject::ApplyFinal(CADVRect*, uint32_t*, double* angle) { *angle += Angle; }

// ---- Alpha ----

AlphaDrawEffectObject::AlphaDrawEffectObject(uint32_t start, uint32_t duration, int32_t delta)
    : Delta(delta), Step(StepOf(delta, duration)) {
    StartFrame = start;
    Duration = duration;
    EndFrame = HeldFrames(start, duration);
}

void AlphaDrawEffectObject::Apply(CADVRect*, uint32_t* argb, double*, uint32_t t) {
    AddAlpha(argb, Truncate(Step * static_cast<float>(t)));
}

void AlphaDrawEffectObject::ApplyFinal(CADVRect*, uint32_t* argb, double*) { AddAlpha(argb, Delta); }

// ---- Colour ----

ColorDrawEffectObject::ColorDrawEffectObject(uint32_t start, uint32_t duration, int32_t delta)
    : Delta(delta), Step(StepOf(delta, duration)) {
    StartFrame = start;
    Duration = duration;
    EndFrame = HeldFrames(start, duration);
}

void ColorDrawEffectObject::Apply(CADVRect*, uint32_t* argb, double*, uint32_t t) {
    AddColour(argb, Truncate(Step * static_cast<float>(t)));
}

void ColorDrawEffectObject::ApplyFinal(CADVRect*, uint32_t* argb, double*) { AddColour(argb, Delta); }

// ---- Loops ----

LoopDrawEffectObject::LoopDrawEffectObject(uint32_t start, uint32_t count, DrawEffectListHandle body)
    : LoopCount(count), Period(LargestEndFrame(body.get())), Body(std::move(body)) {
    StartFrame = start;
    Duration = HeldProduct(count, Period);
    EndFrame = HeldFrames(start, Duration);
}

void LoopDrawEffectObject::Apply(CADVRect* rect, uint32_t* argb, double* angle, uint32_t t) {
    ApplyBody(Body.get(), rect, argb, angle, PassFrame(t, Period));
}

void LoopDrawEffectObject::ApplyFinal(CADVRect* rect, uint32_t* argb, double* angle) {
    if (Body == nullptr) return;
    for (const auto& step : Body->Items) {
        if (!TakeLoopStep()) return;
        step->ApplyFinal(rect, argb, angle);
    }
}

PersistentLoopDrawEffectObject::PersistentLoopDrawEffectObject(uint32_t start, DrawEffectListHandle body)
    : Period(LargestEndFrame(body.get())), Body(std::move(body)) {
    StartFrame = start;
    EndFrame = start;  // never finished
}

void PersistentLoopDrawEffectObject::Apply(CADVRect* rect, uint32_t* argb, double* angle, uint32_t t) {
    ApplyBody(Body.get(), rect, argb, angle, PassFrame(t, Period));
}

const stDrawEffectList* LoopBodyOf(const IDrawEffectObject& step) {
    if (const auto* loop = dynamic_cast<const LoopDrawEffectObject*>(&step)) return loop->Body.get();
    if (const auto* loop = dynamic_cast<const PersistentLoopDrawEffectObject*>(&step))
        return loop->Body.get();
    return nullptr;
}
