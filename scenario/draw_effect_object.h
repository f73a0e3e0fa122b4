// Draw-effect steps: moves, rotations, alpha fades, colour shifts and loops of other steps. Each step
// changes a drawable's state as it is a number of frames after the step's start, or to its end.
#pragma once

#include <cstdint>

#include "scenario/adv_geometry.h"
#include "scenario/draw_effect_list.h"

// Starts a frame's count of loop-body steps, kLoopStepsPerFrameMax (scene_limits.h) at most (the draw
// list's update walk, before it updates anything).
void StartLoopStepCount();

// One step of a timeline. Steps keep no state: the drawable rebuilds its state from its base every frame.
class IDrawEffectObject {
public:
    virtual ~IDrawEffectObject() = default;
    // The state `t` frames after StartFrame (t below Duration).
    virtual void Apply(CADVRect* rect, uint32_t* argb, double* angle, uint32_t t) = 0;
    // The state at the step's end. Does nothing in the base.
    virtual void ApplyFinal(CADVRect* rect, uint32_t* argb, double* angle);

    uint32_t StartFrame = 0;  // first frame, counted in the drawable's frame count
    uint32_t EndFrame = 0;    // StartFrame + Duration, at most 4294967295 (the frame counter's last value)
    uint32_t Duration = 0;    // frames
};

// Moves by (Dx, Dy) pixels over Duration frames; each frame's offset is truncated toward zero.
class MoveDrawEffectObject : public IDrawEffectObject {
public:
    MoveDrawEffectObject(uint32_t start, uint32_t duration, int32_t dx, int32_t dy);
    void Apply(CADVRect* rect, uint32_t* argb, double* angle, uint32_t t) override;
    void ApplyFinal(CADVRect* rect, uint32_t* argb, double* angle) override;

    int32_t Dx = 0, Dy = 0;      // total offset, pixels
    float StepX = 0, StepY = 0;  // pixels per frame (0 for a duration of 0)
};

// Turns by Angle radians over Duration frames (no truncation).
class RotateDrawEffectObject : public IDrawEffectObject {
public:
    RotateDrawEffectObject(uint32_t start, uint32_t duration, double angle);
    void Apply(CADVRect* rect, uint32_t* argb, double* angle, uint32_t t) override;
    void ApplyFinal(CADVRect* rect, uint32_t* argb, double* angle) override;

    double Angle = 0;  // total, radians
    double Step = 0;   // radians per frame
};

// Adds Delta to the alpha byte over Duration frames, kept within 0..255.
class AlphaDrawEffectObject : public IDrawEffectObject {
public:
    AlphaDrawEffectObject(uint32_t start, uint32_t duration, int32_t delta);
    void Apply(CADVRect* rect, uint32_t* argb, double* angle, uint32_t t) override;
    void ApplyFinal(CADVRect* rect, uint32_t* argb, double* angle) override;

    int32_t Delta = 0;
    float Step = 0;
};

// Adds Delta to each of red, green and blue over Duration frames, each kept within 0..255; alpha stays.
class ColorDrawEffectObject : public IDrawEffectObject {
public:
    ColorDrawEffectObject(uint32_t start, uint32_t duration, int32_t delta);
    void Apply(CADVRect* rect, uint32_t* argb, double* angle, uint32_t t) override;
    void ApplyFinal(CADVRect* rect, uint32_t* argb, double* angle) override;

    int32_t Delta = 0;
    float Step = 0;
};

// Plays the steps of Body LoopCount times. One pass takes Period + 1 frames (its last frame shows every
// body step's end); the loop as a whole ends after LoopCount x Period frames (at most 4294967295), so later
// passes are cut short by a frame each.
class LoopDrawEffectObject : public IDrawEffectObject {
public:
    LoopDrawEffectObject(uint32_t start, uint32_t count, DrawEffectListHandle body);
    void Apply(CADVRect* rect, uint32_t* argb, double* angle, uint32_t t) override;
    void ApplyFinal(CADVRect* rect, uint32_t* argb, double* angle) override;

    uint32_t LoopCount = 0;
    uint32_t Period = 0;        // the largest end frame of the body's steps when the loop was made
    DrawEffectListHandle Body;  // shared with the body's draw effect (null: the loop does nothing)
};

// Plays the steps of Body over and over, every Period + 1 frames, for as long as the drawable lives.
class PersistentLoopDrawEffectObject : public IDrawEffectObject {
public:
    PersistentLoopDrawEffectObject(uint32_t start, DrawEffectListHandle body);
    void Apply(CADVRect* rect, uint32_t* argb, double* angle, uint32_t t) override;

    uint32_t Period = 0;
    DrawEffectListHandle Body;
};

// The list a loop step plays, or null for any other step.
const stDrawEffectList* LoopBodyOf(const IDrawEffectObject& step);
