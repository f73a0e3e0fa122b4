// The common pieces the effect kinds are built from: safe conversions of effect values, motion, the
// screen position, colours, the sheet and atlas draws. The kinds' steps and the counter wrap are declared
// with the effect (effect.h).
#pragma once

#include <cstdint>

#include "engine/draw_types.h"
#include "game/effects/effect.h"

constexpr uint16_t kEffectPriority = 38767;  // the usual effect priority
constexpr int kEffectSheet = 57;             // image set of "img/addeffect.png"

// Talk scripts can spawn any kind with any numbers, so every float-to-int truncation of an effect value
// goes through the whole values of engine/math_util.h (Trunc for sizes and counts, Trunc64 for the whole part
// in 64 bits) and this one: NaN gives 0 and huge values stay defined.
// A 16-bit angle: the whole part's low 16 bits, 0-65535 (what the sine table and the draw rotation see).
int EffectAngle(float value);
// An int64 clamped to the int range.
int ClampToInt(int64_t value);

// Y += sin(angle) x n, then X += cos(angle) x n (angle in 16-bit units).
void MoveAlong(cEffect& e, int angle, float n);
// Move along Angle by Speed.
void Move(cEffect& e);
// Move along Angle by n pixels.
void MoveBy(cEffect& e, float n);

// The screen position of the effect: (X, Y) minus the camera.
float ScreenX(const cEffect& e);
float ScreenY(const cEffect& e);

// Destinations around the screen position (sx, sy): a square of side s centred on it (s/2 in whole pixels
// for an integer side), and a w x h rectangle whose top-left corner is (sx + dx, sy + dy).
stRect SizeCentred(float sx, float sy, int s);
stRect SizeCentredF(float sx, float sy, float s);
stRect At(float sx, float sy, float dx, float dy, float w, float h);

// Colours: (alpha, 255, 255, 255), (alpha, 64, 64, 64) and (alpha, the effect's tint); each channel is the
// low 8 bits of its int (an alpha of 260 draws as 4).
stColor White(int alpha);
stColor Grey64(int alpha);
stColor TintColour(const cEffect& e, int alpha);
// The tint's red, green and blue each drawn from GetRandomInt (a, b), in that order, plus `add`.
void RandomTint(cEffect& e, int a, int b, int add = 0);

// Sheet draw: rectangle `src` of plain image set `set` stretched into `dst`, turned by `rotation` (16-bit
// units) about the destination's centre.
void SheetDraw(int set, const stRect& src, const stRect& dst, stColor colour, int rotation,
               uint16_t priority = kEffectPriority, int flip = 0);
// Atlas draw: entry `entry` of atlas set `set` at (x, y) (screen pixels; the frame's centre when
// `centred`, else its top-left corner), turned, scaled. Entries outside the atlas draw nothing.
void AtlasDraw(int set, int64_t entry, float x, float y, int rotation, float scaleX, float scaleY,
               stColor colour, uint16_t priority = kEffectPriority, bool centred = true, int flip = 0);
