// The common pieces of the effect kinds.
#include "game/effects/effect_parts.h"

#include <climits>
#include <cmath>

#include "engine/draw_queue.h"
#include "engine/image_set.h"
#include "engine/math_util.h"
#include "game/effects/effect.h"
#include "game/stage/camera.h"

// Holds the arithmetic that the effect kinds share: reducing loose float fields to usable numbers,
// moving an effect, placing it on the screen, colouring it and drawing it. Motion runs through
// MoveAlong with an angle already cut to 16 bits. A draw then takes the world position less the
// camera, builds a rectangle or point from it, and hands that to the engine's draw calls. No state
// of its own is kept between calls.
int EffectAngle(float value) { return static_cast<int>(static_cast<uint64_t>(Trunc64(value)) & 0xFFFFu); }

int ClampToInt(int64_t value) {
    if (value > INT_MAX) return INT_MAX;
    if (value < INT_MIN) return INT_MIN;
    return static_cast<int>(value);
}

void MoveAlong(cEffect& e, int angle, float n) {
    e.Y += GetSin(angle) * n;
    e.X += GetCos(angle) * n;
}

void Move(cEffect& e) { MoveAlong(e, EffectAngle(e.Angle), e.Speed); }

void MoveBy(cEffect& e, float n) { MoveAlong(e, EffectAngle(e.Angle), n); }

float ScreenX(const cEffect& e) { return e.X - g_Camera.X; }
float ScreenY(const cEffect& e) { return e.Y - g_Camera.Y; }

stRect SizeCentred(float sx, float sy, int s) {
    // The division is done on whole numbers, so an odd side sits off centre: a side of 5 starts 2
    // px before the centre and ends 3 px after it.
    float half = static_cast<float>(s / 2);
    return stRect{sx - half, sy - half, static_cast<float>(s), static_cast<float>(s)};
}

stRect SizeCentredF(float sx, float sy, float s) { return stRect{sx - s / 2, sy - s / 2, s, s}; }

stRect At(float sx, float sy, float dx, float dy, float w, float h) { return stRect{sx + dx, sy + dy, w, h}; }

stColor White(int alpha) { return stColor(alpha, 255, 255, 255); }
stColor Grey64(int alpha) { return stColor(alpha, 64, 64, 64); }
stColor TintColour(const cEffect& e, int alpha) { return stColor(alpha, e.TintR, e.TintG, e.TintB); }

void RandomTint(cEffect& e, int a, int b, int add) {
    e.TintR = GetRandomInt(a, b) + add;
    e.TintG = GetRandomInt(a, b) + add;
    e.TintB = GetRandomInt(a, b) + add;
}

void SheetDraw(int set, const stRect& src, const stRect& dst, stColor colour, int rotation, uint16_t priority,
               int flip) {
    // Rotation is tested first because that call carries the flip as well, so a sprite both turned
    // and flipped loses neither.
    if (rotation != 0) {
        DrawImageRectEx(set, &src, &dst, priority, rotation, 0.5f, 0.5f, colour, flip);
    } else if (flip != 0) {
        // The flipped draw takes a set pointer instead of a number, so the index is checked here
        // before it reaches the array.
        stImageSet* s = set >= 0 && static_cast<size_t>(set) < g_ImageSets.size()
                            ? &g_ImageSets[static_cast<size_t>(set)]
                            : nullptr;
        DrawImageRectOfSet(s, &src, &dst, priority, colour, flip);
    } else {
        DrawImageRect(set, &src, &dst, priority, colour);
    }
}

void AtlasDraw(int set, int64_t entry, float x, float y, int rotation, float scaleX, float scaleY,
               stColor colour, uint16_t priority, bool centred, int flip) {
    // The test comes before the narrowing to 32 bits, where 4294967296 would turn into 0 and draw
    // the first entry.
    if (entry < 0 || entry > UINT32_MAX) return;
    stPoint pos(x, y);
    DrawAtlasSpriteEx(set, static_cast<uint32_t>(entry), &pos, priority, rotation, flip, 0.5f, 0.5f, scaleX,
                      scaleY, colour, 0, centred, 0.0f, 0.0f, 1.0f, 1.0f);
}
