// The drawable base: effects applied over the base state, frame count, delete countdown, colour helpers.
#include "scenario/draw_object.h"

#include <algorithm>
#include <cstdlib>

#include "scenario/draw_effect.h"
#include "scenario/draw_effect_object.h"
#include "scenario/scene_limits.h"

namespace {

int64_t s_Live = 0;  // drawables alive

// Appends `from`'s steps to *to, or shares `from` when *to is null. A list already extended in this call
// (shared by an earlier drawable of the group) and the list itself are not extended again. A loop whose
// body reaches *to is left out (it would apply itself without end).
void AppendList(DrawEffectListHandle* to, const DrawEffectListHandle& from,
                IDrawObject::ExtendedLists* extended) {
    if (!from) return;
    if (!*to) {
        *to = from;
        extended->push_back(from.get());
        return;
    }
    if (to->get() == from.get() ||
        std::find(extended->begin(), extended->end(), to->get()) != extended->end()) {
        return;
    }
    extended->push_back(to->get());
    // Only a script's AddDrawEffect extends a list with another's steps: a list's bound on its steps is
    // checked here, before anything is appended (the room of every list alive after the call).
    const size_t steps = (*to)->Items.size() + from->Items.size();
    if (steps > kEffectListMaxSteps)
        ThrowSceneLimit("a draw effect of too many steps: %lld, at most %lld", static_cast<int64_t>(steps),
                        static_cast<int64_t>(kEffectListMaxSteps));
    for (const auto& step : from->Items) AppendDrawEffectStep(to, step);
}

}  // namespace

IDrawObject::IDrawObject() { ++s_Live; }

IDrawObject::~IDrawObject() { --s_Live; }

int64_t IDrawObject::LiveCount() { return s_Live; }

void IDrawObject::ApplyEffects(uint32_t frame) {
    Current = Base;
    CurrentColor = BaseColor;
    CurrentAngle = BaseAngle;
    if (Effects) {
        // Held for the walk: nothing below drops the list, but a step may be shared with other holders.
        const DrawEffectListHandle list = Effects;
        for (const auto& step : list->Items) {
            if (Finalize) {
                step->ApplyFinal(&Current, &CurrentColor, &CurrentAngle);
                Base.p = Current.p;
                BaseColor = CurrentColor;
                BaseAngle = CurrentAngle;
            } else if (frame < step->StartFrame) {
                continue;
            } else if (frame >= step->EndFrame) {
                step->ApplyFinal(&Current, &CurrentColor, &CurrentAngle);
            } else {
                step->Apply(&Current, &CurrentColor, &CurrentAngle, frame - step->StartFrame);
            }
        }
        if (Finalize) {
            Effects.reset();
            Finalize = false;
        }
    }
    if (PersistentEffects) {
        const DrawEffectListHandle list = PersistentEffects;
        for (const auto& step : list->Items) {
            if (step->StartFrame <= frame)
                step->Apply(&Current, &CurrentColor, &CurrentAngle, frame - step->StartFrame);
        }
    }
}

void IDrawObject::ClearEffect() {
    Effects.reset();
    PersistentEffects.reset();
    Count = 0;
    Finalize = false;
}

void IDrawObject::SortEffects() {
    if (!Effects || Effects->Items.empty()) return;
    std::stable_sort(Effects->Items.begin(), Effects->Items.end(),
                     [](const auto& a, const auto& b) { return a->EndFrame < b->EndFrame; });
    EndFrame = Effects->Items.back()->EndFrame;
}

void IDrawObject::SetDrawEffect(const DrawEffect& effect) {
    Count = 0;
    Finalize = false;
    Effects = effect.Effects;
    PersistentEffects = effect.PersistentEffects;
    SortEffects();
}

void IDrawObject::AddDrawEffect(const DrawEffect& effect) {
    ExtendedLists extended;
    AddDrawEffectOnce(effect, &extended);
}

void IDrawObject::AddDrawEffectOnce(const DrawEffect& effect, ExtendedLists* extended) {
    Finalize = false;
    AppendList(&Effects, effect.Effects, extended);
    AppendList(&PersistentEffects, effect.PersistentEffects, extended);
    SortEffects();
}

void IDrawObject::Update(bool finish) {
    if (finish || Count == EndFrame) Finalize = true;
    ApplyEffects(Count);
    ++Count;
    if (DeleteCountdown > 0 && --DeleteCountdown == 0) Deleted = true;
}

void IDrawObject::SetBaseColor(uint32_t argb) { BaseColor = argb; }
CADVPoint* IDrawObject::GetPos() { return &Base.p; }
void IDrawObject::SetPos(const CADVPoint& pos) { Base.p = pos; }
double IDrawObject::GetAngle() { return BaseAngle; }
void IDrawObject::SetAngle(double radians) { BaseAngle = radians; }

void IDrawObject::SetFinal() { Finalize = true; }

void IDrawObject::SetDelete(int32_t n) {
    if (n > 0)
        DeleteCountdown = n;
    else
        Deleted = true;
}

int32_t IDrawObject::GetCount() const { return static_cast<int32_t>(Count); }
uint8_t IDrawObject::GetAlpha() const { return static_cast<uint8_t>(BaseColor >> 24); }

void IDrawObject::SetAlpha(uint8_t alpha) {
    SetBaseColor(static_cast<uint32_t>(alpha) << 24 | (BaseColor & 0x00FFFFFFu));
}

uint32_t IDrawObject::GetColor() const { return BaseColor; }

void IDrawObject::SetColor(const char* text) {
    // strtoul takes a leading "0x" as hexadecimal and "0" as octal; text that is no number reads 0.
    SetBaseColor(text ? static_cast<uint32_t>(std::strtoul(text, nullptr, 0)) : 0u);
}
