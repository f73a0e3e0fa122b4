// One pooled visual effect: a short-lived decoration with no influence on play, spawned into one of the
// manager's two effect pools and advanced by one UpdateAndDraw a frame.
#pragma once

#include <cstdint>

class cEffect {
public:
    // Alpha += delta, then 255 when the sum is 255 or more and 0 when it is 0 or less.
    void AddAlpha(int delta);
    // Ends the effect: inactive, not kept, kind 0 (the object becomes free).
    void Clear();
    // One frame of the effect: Frame + 1 before anything else (the first update sees 1), then the kind's
    // step: motion, the queued draw, and the end when its time is up (after the draw, so an effect ending
    // on frame n is still drawn on frame n). Kinds outside 1-300, and numbers without a step, do nothing
    // more.
    void UpdateAndDraw();

    int32_t Kind = 0;        // 1-300; 0 = free
    uint8_t Active = 0;      // in use (or a free slot inside the activation window)
    uint8_t Keep = 0;        // stepped over once by the spawn probe; kept active wherever it is
    int32_t Frame = 0;       // frames, advanced by UpdateAndDraw
    int32_t PauseFrame = 0;  // frames, advanced by the pool's draw pass (stops in a time stop)
    float Angle = 0;         // direction of motion, 16-bit units
    int32_t Rotation = 0;    // draw rotation, 16-bit units
    int32_t Alpha = 0;       // 0-255
    int32_t AlphaStep = 0;   // per-frame alpha change of the generic particles (0 = the kind's own fade)
    int32_t TintR = 0, TintG = 0, TintB = 0;
    int32_t WindowHalfWidth = 0, WindowHalfHeight = 0;  // activation window margins, pixels; 40 at spawn
    float Scale = 1.0f;
    float ScaleStep = 0;
    uint16_t Sprite = 0;                                   // atlas entry
    float Speed = 0;                                       // pixels per frame along Angle
    float Vy = 0;                                          // kind-private vertical velocity
    float Value1 = 0, Value2 = 0, Value3 = 0, Value4 = 0;  // kind-private; Value2 = the spawn's sprite number
    float X = 0, Y = 0;  // world pixels (screen pixels for the screen-space kinds)
    int32_t Life = 0;    // frames of the generic particles (0 = the kind's default)
};

// a + b wrapping around like the game's 32-bit rotation counters (no overflow trap).
int WrapAdd(int a, int b);

// The kinds' steps, which UpdateAndDraw runs: true when the kind has one (run), false for numbers without a
// step (effect_image_kinds.cpp, effect_atlas_kinds.cpp).
bool RunImageEffectKind(cEffect& e);
bool RunAtlasEffectKind(cEffect& e);
