// The effect kinds that draw a rectangle cut from a plain image: rings, flashes, sparks, animated strips,
// streaks, motes, bubbles, leaves, labels and screen pictures. Most come from the effect sheet (set 57).
// T is Frame (1 on the first update), P is PauseFrame; a step runs its set-up, motion, draw, what follows
// the draw, then its end test, so an effect ending on frame n is still drawn on frame n.
#include <cstdint>

#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "game/effects/effect.h"
#include "game/effects/effect_kind.h"
#include "game/effects/effect_parts.h"
#include "game/effects/effect_spawn.h"
#include "game/effects/effect_step_table.h"
#include "game/player/player.h"
#include "game/stage/camera.h"
#include "game/state/game_state.h"
#include "platform/kit_core.h"

namespace {

constexpr stRect R(float x, float y, float w, float h) { return stRect{x, y, w, h}; }

void Sheet(const stRect& src, const stRect& dst, stColor colour, int rotation,
           uint16_t priority = kEffectPriority) {
    SheetDraw(kEffectSheet, src, dst, colour, rotation, priority);
}

int AtLeastZero(int value) { return value < 0 ? 0 : value; }

void WhiteTint(cEffect& e) { e.TintR = e.TintG = e.TintB = 255; }

// Source rectangles chosen by a small number; an index outside the table draws nothing.
template <int N>
const stRect* Pick(const stRect (&table)[N], int64_t index) {
    return index >= 0 && index < N ? &table[index] : nullptr;
}

// Bubbles: inside an active Water object's box (strict), or anywhere while a Water object turned to angle
// 1.0 exists when `anyDeepWater` (the air bubbles of the deep stages).
bool InsideWater(const cEffect& e, bool anyDeepWater) {
    constexpr int kWaterKind = 12;
    for (const auto& object : cCharacterManagerObj.Objects) {
        if (!object || !object->IsActive || object->Kind != kWaterKind) continue;
        if (anyDeepWater && object->Angle == 1.0f) return true;
        if (object->Left < e.X && e.X < object->Right && object->Top < e.Y && e.Y < object->Bottom)
            return true;
    }
    return false;
}

// The rising bubbles' alpha after the draw: in over 170 frames, then out.
void BubbleFade(cEffect& e, int t) { e.AddAlpha(t <= 170 ? 1 : -2); }

// Rings, flashes and sparks: one fixed source rectangle from the sheet.

// Kind 1: a pale ring that widens fast, 15 frames.
void FastWideningRing(cEffect& e, int t) {
    Sheet(R(864, 128, 160, 160), SizeCentred(ScreenX(e), ScreenY(e), 14 * t), White(100), 0);
    if (t >= 15) e.Clear();
}

void LandingPuff(cEffect& e, int t) {
    Move(e);
    Sheet(R(134, 43, 24, 24), At(ScreenX(e), ScreenY(e), -12, -12, 24, 24), White(220 - 9 * t), 0);
    if (t >= 24) e.Clear();
}

void StompRing(cEffect& e, int t) {
    e.Angle += 600;
    if (t >= 6) e.AddAlpha(-40);
    Sheet(R(0, 110, 128, 128), SizeCentred(ScreenX(e), ScreenY(e), 12 * t + 8), White(e.Alpha),
          EffectAngle(e.Angle));
    if (t >= 10) e.Clear();
}

void SpinStar(cEffect& e, int t) {
    e.Angle += 1100;
    Move(e);
    Sheet(R(110, 0, 43, 43), At(ScreenX(e), ScreenY(e), -21, -21, 43, 43), White(255), EffectAngle(e.Angle));
    if (t >= 26) e.Clear();
}

void FlashRing(cEffect& e, int t) {
    e.Angle += 600;
    Sheet(R(0, 110, 128, 128), SizeCentred(ScreenX(e), ScreenY(e), 20 * t + 10), White(255 - 20 * t),
          EffectAngle(e.Angle));
    if (t >= 10) e.Clear();
}

void BreakPuff(cEffect& e, int t) {
    Move(e);
    Sheet(R(110, 43, 24, 24), SizeCentred(ScreenX(e), ScreenY(e), 2 * t + 24), White(220 - 7 * t),
          EffectAngle(e.Angle));
    if (t >= 20) e.Clear();
}

void HitPuff(cEffect& e, int t) {
    Move(e);
    Sheet(R(134, 43, 24, 24), SizeCentred(ScreenX(e), ScreenY(e), 2 * t + 12), White(230 - 5 * t),
          EffectAngle(e.Angle));
    if (t >= 20) e.Clear();
}

void TumbleSpark(cEffect& e, int t) {
    Move(e);
    e.Rotation = WrapAdd(e.Rotation, 1900);
    Sheet(R(158, 43, 24, 24), At(ScreenX(e), ScreenY(e), -1 - t / 2, -1 - t / 2, t + 3, t + 3),
          White(220 - 10 * t), e.Rotation);
    if (t >= 18) e.Clear();
}

void WideRing(cEffect& e, int t) {
    e.Alpha = AtLeastZero(253 - 12 * t);
    Sheet(R(0, 110, 128, 128), At(ScreenX(e), ScreenY(e), -6 - 5 * t, -6 - t, 10 * t + 12, t + 12),
          White(e.Alpha), EffectAngle(e.Angle), 40267);
    if (t >= 10) e.Clear();
}

void BlueStar(cEffect& e, int t) {
    e.Rotation = WrapAdd(e.Rotation, 1100);
    Move(e);
    Sheet(R(110, 0, 43, 43), At(ScreenX(e), ScreenY(e), -21, -21, 30, 30),
          stColor(255 - 12 * t, 215, 215, 255), e.Rotation);
    if (t >= 20) e.Clear();
}

void AlertRing(cEffect& e, int t) {
    e.Alpha = AtLeastZero(10 * (23 - t));
    Sheet(R(128, 130, 132, 132), SizeCentred(ScreenX(e), ScreenY(e), 10 * t + 6), White(e.Alpha), 0);
    if (t >= 16) e.Clear();
}

void SmallRing(cEffect& e, int t) {
    e.Angle += 600;
    Sheet(R(0, 110, 128, 128), SizeCentred(ScreenX(e), ScreenY(e), 4 * t + 10), White(255 - 11 * t),
          EffectAngle(e.Angle));
    if (t >= 20) e.Clear();
}

// Kind 39: a thin bar that fades along its angle, 10 frames.
void FadingBar(cEffect& e, int t) {
    Sheet(R(79, 392, 97, 13), At(ScreenX(e), ScreenY(e), -50, -12, 97, 13), White(240 - 23 * t),
          EffectAngle(e.Angle));
    if (t >= 10) e.Clear();
}

// Kind 41: a bar that lengthens along its angle as it fades, 36 frames.
void StretchingBar(cEffect& e, int t) {
    Move(e);
    Sheet(R(79, 405, 121, 28), At(ScreenX(e), ScreenY(e), -60, -14, 4 * t + 60, 14), White(150 - 4 * t),
          EffectAngle(e.Angle));
    if (t >= 36) e.Clear();
}

// Kind 42: a ring that turns backwards and grows, fading in and out, 20 frames.
void CounterSpinRing(cEffect& e, int t) {
    e.Angle -= 800;
    Sheet(R(390, 93, 92, 92), SizeCentred(ScreenX(e), ScreenY(e), 6 * t + 10),
          White(t <= 10 ? 15 * t : 300 - 15 * t), EffectAngle(e.Angle));
    if (t >= 20) e.Clear();
}

// Kind 43: a flash that grows fast as it fades, 15 frames.
void BurstFlash(cEffect& e, int t) {
    Move(e);
    Sheet(R(597, 61, 130, 130), SizeCentred(ScreenX(e), ScreenY(e), 18 * t + 20), White(240 - 14 * t),
          EffectAngle(e.Angle));
    if (t >= 15) e.Clear();
}

// Kind 44: the flash's upper half stretched upward, drifting sideways, 15 frames.
void RisingFlash(cEffect& e, int t) {
    e.X += GetCos(EffectAngle(e.Angle)) * e.Speed;
    Sheet(R(597, 61, 130, 65), At(ScreenX(e), ScreenY(e), -10 - 4 * t, -10 - 23 * t, 8 * t + 20, 23 * t + 20),
          White(240 - 14 * t), EffectAngle(e.Angle));
    if (t >= 15) e.Clear();
}

// Kind 47: an orb that spins and grows as it fades, 30 frames.
void SpinningOrb(cEffect& e, int t) {
    e.Rotation = WrapAdd(e.Rotation, 2000);
    Move(e);
    Sheet(R(728, 60, 62, 62), SizeCentred(ScreenX(e), ScreenY(e), 2 * t + 30), White(250 - 8 * t),
          e.Rotation);
    if (t >= 30) e.Clear();
}

// Kinds 49 and 51: a dot that shrinks as it brightens, 30 frames.
void ShrinkingDot(cEffect& e, int t) {
    Move(e);
    Sheet(R(134, 43, 24, 24), At(ScreenX(e), ScreenY(e), -15 + t / 2, -15 + t / 2, 30 - t, 30 - t),
          White(10 * t + 50), EffectAngle(e.Angle));
    if (t >= 30) e.Clear();
}

// Kind 54: a large glow that fades in and out, 100 frames.
void LargeGlowPulse(cEffect& e, int t) {
    Sheet(R(550, 191, 100, 100), At(ScreenX(e), ScreenY(e), -125, -120, 250, 250),
          White(t <= 50 ? 4 * t : 400 - 4 * t), 0);
    if (t >= 100) e.Clear();
}

void StarGlint(cEffect& e, int t) {
    if (t == 1) RandomTint(e, 150, 255);
    e.Rotation = WrapAdd(e.Rotation, 1100);
    Move(e);
    Sheet(R(632, 405, 48, 48), At(ScreenX(e), ScreenY(e), -12, -12, 24, 24), TintColour(e, 245 - 15 * t),
          e.Rotation);
    if (t >= 14) e.Clear();
}

// Kind 62: a glow that turns backwards and grows as it fades, 60 frames.
void TurningGlow(cEffect& e, int t) {
    e.Rotation = WrapAdd(e.Rotation, -700);
    Move(e);
    Sheet(R(550, 317, 50, 50), SizeCentred(ScreenX(e), ScreenY(e), 2 * t + 50), White(245 - 4 * t),
          e.Rotation);
    if (t >= 60) e.Clear();
}

void StarPop(cEffect& e, int t) {
    if (t == 1) RandomTint(e, 150, 255);
    e.Value1 = static_cast<float>(4 * t + 4);
    e.Rotation = WrapAdd(e.Rotation, 1100);
    Sheet(R(632, 405, 48, 48), SizeCentredF(ScreenX(e), ScreenY(e), e.Value1), TintColour(e, 245 - 15 * t),
          e.Rotation);
    if (t >= 5) e.Clear();
}

void DefeatWave(cEffect& e, int t) {
    // Value1 (growth a frame) is never set by a spawner: it keeps the slot's previous value.
    if (t == 1) e.Angle = static_cast<float>(RandomAngle());
    e.Value2 += e.Value1;
    Sheet(R(1015, 216, 256, 128),
          At(ScreenX(e), ScreenY(e), -e.Value2 / 2, -e.Value2 / 4, e.Value2, e.Value2 / 2),
          White(200 - 10 * t), EffectAngle(e.Angle));
    if (t >= 20) e.Clear();
}

void SpinningRing(cEffect& e, int t) {
    if (t == 1) e.Alpha = 250;
    e.Rotation = WrapAdd(e.Rotation, 1400);
    e.Alpha -= 4;
    Sheet(R(0, 110, 128, 128), SizeCentred(ScreenX(e), ScreenY(e), 10 * t + 128), White(e.Alpha), e.Rotation);
    if (t >= 60) e.Clear();
}

void BounceFlash(cEffect& e, int t) {
    Sheet(R(932, 408, 91, 210), At(ScreenX(e), ScreenY(e), -10 - 2 * t, -10 - 4 * t, 4 * t + 9, 8 * t + 21),
          White(240 - 14 * t), EffectAngle(e.Angle));
    if (t >= 15) e.Clear();
}

void HitFlash(cEffect& e, int t) {
    if (t == 1) {
        e.Rotation = GetRandomInt(0, 65535);
        e.Alpha = 255;
        RandomTint(e, 120, 255);
    }
    Move(e);
    Sheet(R(1188, 0, 132, 132), SizeCentred(ScreenX(e), ScreenY(e), 16 * t + 30), TintColour(e, e.Alpha),
          e.Rotation);
    e.AddAlpha(-40);
    e.Rotation = WrapAdd(e.Rotation, -500);
    if (t >= 6) e.Clear();
}

void Firework(cEffect& e, int t) {
    if (t == 1) RandomTint(e, 128, 256);
    e.Rotation = WrapAdd(e.Rotation, 700);
    Move(e);
    Sheet(R(786, 749, 128, 128), At(ScreenX(e), ScreenY(e), -64, -64, 128, 128), TintColour(e, 180),
          e.Rotation);
    if (e.Y >= -100 && e.Y <= 960) {
        // Read before spawning: a crowded pool may hand this very object out again.
        const float x = e.X, y = e.Y;
        const int speed1 = GetRandomInt(3, 9);
        const int angle1 = RandomAngle();
        SpawnEffect({.x = x,
                     .y = y,
                     .kind = EffectKind::FireworkSpark,
                     .speed = static_cast<float>(speed1),
                     .angle = angle1});
        const int speed2 = GetRandomInt(4, 12);
        const int angle2 = RandomAngle();
        SpawnEffect({.x = x,
                     .y = y,
                     .kind = EffectKind::FireworkSpark,
                     .speed = static_cast<float>(speed2),
                     .angle = angle2});
        if (e.Kind != EffectKind::Firework || e.Frame != t) return;  // this object was recycled by the spawns
    }
    if (t >= 50) e.Clear();
}

void ExpandingRing(cEffect& e, int t) {
    // Value1 (extra size) and Value3 (lifetime) are never set by the spawners: a slot's previous
    // effect decides them.
    if (t == 1) {
        e.Alpha = 255;
        e.WindowHalfWidth = Trunc(e.Value2);
    }
    e.WindowHalfWidth = ClampToInt(int64_t{e.WindowHalfWidth} + Trunc64(e.Value2));
    Sheet(R(1024, 345, 230, 230),
          SizeCentredF(ScreenX(e), ScreenY(e), 2.0f * static_cast<float>(e.WindowHalfWidth) + e.Value1),
          White(e.Alpha), e.Rotation);
    if (static_cast<float>(t) >= e.Value3 - 7) e.AddAlpha(-30);
    if (static_cast<float>(t) >= e.Value3) e.Clear();
}

// Kind 90: a warm star that turns and shrinks slowly, 180 frames.
void ShrinkingStar(cEffect& e, int t) {
    if (t == 1) {
        e.TintR = GetRandomInt(220, 256);
        e.TintG = GetRandomInt(220, 256);
        e.TintB = GetRandomInt(80, 130);
        e.Value2 = RandomWhole(40, 84);
    }
    e.Rotation = WrapAdd(e.Rotation, 300);
    Move(e);
    e.Alpha = AtLeastZero(255 - t);
    Sheet(R(786, 749, 128, 128), SizeCentredF(ScreenX(e), ScreenY(e), e.Value2), TintColour(e, e.Alpha),
          e.Rotation);
    if (t % 3 == 0 && e.Value2 - 1 >= 5) e.Value2 -= 1;
    if (t >= 180) e.Clear();
}

// Kind 92: a drop that grows along its path, 15 frames.
void GrowingDrop(cEffect& e, int t) {
    if (t == 1) e.Value2 = 20;
    Move(e);
    Sheet(R(632, 0, 29, 37), SizeCentredF(ScreenX(e), ScreenY(e), e.Value2), White(200),
          EffectAngle(e.Angle) + 32768);
    e.Value2 += 1;
    if (t >= 15) e.Clear();
}

// Kinds 93 and 80: a tiny spark; 93 fades fast (22 frames), 80 fades in slowly and out (460).
void TinySpark(cEffect& e, int t) {
    if (t == 1) {
        e.Rotation = GetRandomInt(0, 65535);
        e.Alpha = e.Kind == 93 ? 233 : 0;
    }
    Move(e);
    if (e.Kind == 93)
        e.AddAlpha(-10);
    else
        e.AddAlpha(t <= 250 ? 1 : -1);
    Sheet(R(34, 471, 19, 19), At(ScreenX(e), ScreenY(e), -9, -9, 19, 19), White(e.Alpha), e.Rotation, 42367);
    if (t >= (e.Kind == 93 ? 22 : 460)) e.Clear();
}

// Kinds 120 and 121: a blue fleck of a random size that fades near its end.
void BlueFleck(cEffect& e, int t) {
    if (t == 1) {
        e.Alpha = 150;
        e.WindowHalfWidth = e.Kind == EffectKind::BlueFleck ? GetRandomInt(8, 24) : GetRandomInt(8, 28);
    }
    Move(e);
    Sheet(e.Kind == EffectKind::BlueFleck ? R(110, 0, 43, 43) : R(132, 323, 50, 50),
          SizeCentred(ScreenX(e), ScreenY(e), e.WindowHalfWidth), stColor(e.Alpha, 120, 120, 255), 0);
    if (static_cast<float>(t) >= e.Value2 - 10) e.AddAlpha(-10);
    if (static_cast<float>(t) >= e.Value2) e.Clear();
}

void Ripple(cEffect& e, int t) {
    if (t == 1) e.Rotation = RandomAngle();
    Sheet(R(864, 128, 160, 160), At(ScreenX(e), ScreenY(e), -3 * t, -3 * t, 4 * t, 2 * t), White(e.Alpha),
          e.Rotation);
    if (t >= 10) e.Clear();
}

// Animated strips: the source x advances with the frame counter.

// Kind 6: a large animated blast, 24 frames.
void BlastStrip(cEffect& e, int t) {
    Sheet(R(257 + 128 * (t / 4), 288, 128, 128), SizeCentred(ScreenX(e), ScreenY(e), 128), White(255), 0);
    if (t >= 24) e.Clear();
}

void Smoke(cEffect& e, int t) {
    Move(e);
    e.Rotation = WrapAdd(e.Rotation, 1200);
    Sheet(R(196 + 36 * (t / 9), 20, 36, 36),
          At(ScreenX(e), ScreenY(e), -18 - t / 2, -18 - t / 2, t + 36, t + 36), White(230 - 5 * t),
          e.Rotation);
    if (t >= 45) e.Clear();
}

// Kind 32: an animated strip pinned to its screen height, 19 frames.
void ScreenPinnedStrip(cEffect& e, int t) {
    // Pinned to its spawn height on the screen: the camera's y is not taken off.
    Sheet(R(260 + 64 * (t / 5), 186, 64, 32), At(ScreenX(e), e.Y, -4, 0, 64, 32), White(250 - 10 * t),
          EffectAngle(e.Angle) + 32768);
    if (t >= 19) e.Clear();
}

void TumbleBit(cEffect& e, int t) {
    e.Rotation = WrapAdd(e.Rotation, 1300);
    MoveBy(e, e.Speed * 0.5f);
    e.Alpha = AtLeastZero(230 - 8 * t);
    Sheet(R(16 * (t / 5), 238, 16, 15), At(ScreenX(e), ScreenY(e), -8, -7, 16, 15), White(e.Alpha),
          e.Rotation);
    if (t >= 24) e.Clear();
}

void TumbleBitLong(cEffect& e, int t) {
    e.Rotation = WrapAdd(e.Rotation, 1300);
    MoveBy(e, e.Speed * 0.5f);
    if (e.PauseFrame >= 24) e.PauseFrame = 2;
    e.Alpha = AtLeastZero(230 - t);
    Sheet(R(16.0f * static_cast<float>(e.PauseFrame / 5), 238, 16, 15),
          At(ScreenX(e), ScreenY(e), -8, -7, 16, 15), White(e.Alpha), e.Rotation);
    if (t >= 150) e.Clear();
}

void TrailSpark(cEffect& e, int t) {
    e.Rotation = WrapAdd(e.Rotation, 1300);
    Move(e);
    e.Alpha = AtLeastZero(230 - 8 * t);
    Sheet(R(1003 + 30 * (t / 5), 185, 30, 30), At(ScreenX(e), ScreenY(e), -15, -15, 30, 30), White(e.Alpha),
          e.Rotation);
    if (t >= 14) e.Clear();
}

void PaleSwirl(cEffect& e, int t) {
    if (t == 1) e.Alpha = 60;
    e.Rotation = WrapAdd(e.Rotation, 80);
    Move(e);
    e.Alpha = AtLeastZero(e.Alpha + (t <= 15 ? 5 : -5));
    Sheet(R(919 + 80 * (t / 4), 944, 80, 80), At(ScreenX(e), ScreenY(e), -10, -10, 20, 20),
          stColor(e.Alpha, 180, 180, 255), e.Rotation);
    if (t >= 30) e.Clear();
}

// Kind 99: a thin column of the swirl frames that rises and fades, 40 frames.
void ThinSwirlColumn(cEffect& e, int t) {
    if (t == 1) e.Alpha = 90;
    e.Y += GetSin(EffectAngle(e.Angle)) * e.Speed;
    e.AddAlpha(t <= 15 ? 15 : -10);
    Sheet(R(919 + 80 * (t / 4), 944, 80, 80), At(ScreenX(e), ScreenY(e), 0, 0, 4, 80), White(e.Alpha),
          e.Rotation, 33265);
    if (t >= 40) e.Clear();
}

// Kind 61: an animated burst in one of three tints, fixed where it started, 20 frames.
void TintedBurst(cEffect& e, int t) {
    // Value1 (the colour) is never set by a spawner; a value outside 0-2 draws nothing.
    static constexpr int kTints[3][3] = {{145, 145, 255}, {255, 255, 130}, {255, 130, 130}};
    const int64_t v = Trunc64(e.Value1);
    if (t == 1) {
        if (v >= 0 && v < 3) {
            e.TintR = kTints[v][0];
            e.TintG = kTints[v][1];
            e.TintB = kTints[v][2];
        }
        e.Alpha = 245;
        e.Speed = e.X;
        e.Vy = e.Y;
    }
    e.Rotation = WrapAdd(e.Rotation, 1200);
    if (t <= 20) e.AddAlpha(-10);
    if (v >= 0 && v < 3)
        SheetDraw(56, R(96 + 80 * (t / 6), 735, 80, 80), R(e.Speed, e.Vy, 80, 80), TintColour(e, e.Alpha),
                  e.Rotation);
    if (t >= 20) e.Clear();
}

void StripPair(cEffect& e, int t) {
    const stRect a = R(260 + 64 * (t / 5), 186, 64, 32);
    const stRect b = R(260 + 64 * (t / 5), 218, 64, 32);
    if (t == 1) e.Angle = static_cast<float>(KitRand() % 2000);
    Sheet(a, At(ScreenX(e), ScreenY(e), -4, 0, 64, 32), White(250 - 10 * t), EffectAngle(e.Angle));
    if (t == 1) e.Angle = static_cast<float>(-(KitRand() % 2000));
    Sheet(b, At(ScreenX(e), ScreenY(e), 4, 0, 64, 32), White(250 - 10 * t), EffectAngle(e.Angle));
    if (t >= 19) e.Clear();
}

void VanishPuff(cEffect& e, int t) {
    const int p = e.PauseFrame;
    Move(e);
    if (t == 1) e.Alpha = 255;
    const int f = 18 + p / 7;
    e.Sprite = static_cast<uint16_t>(f);
    SheetDraw(33, R(40.0f * static_cast<float>(f), 80, 40, 80), At(ScreenX(e), ScreenY(e), -20, -40, 40, 80),
              Grey64(255), e.Rotation);
    if (f >= 20) e.Clear();
}

void TimeCastFlare(cEffect& e, int t) {
    const int p = e.PauseFrame;
    if (t == 1) e.Alpha = 255;
    const int f = 9 + p / 8;
    e.Sprite = static_cast<uint16_t>(f);
    SheetDraw(33, R(80.0f * static_cast<float>(f), 2400, 80, 80),
              At(ScreenX(e), ScreenY(e), -40, -40, 80, 80), Grey64(255), e.Rotation, 39777);
    if (f >= 23) e.Clear();
}

void Splash(cEffect& e, int t) {
    const int p = e.PauseFrame;
    if (t == 1) {
        e.Alpha = 160;
        e.WindowHalfWidth = Trunc(e.Speed);
        e.WindowHalfHeight = Trunc(static_cast<float>(e.WindowHalfWidth) * 0.32f);
    }
    Sheet(R(950.0f + 273.0f * static_cast<float>(p / 4), 677, 273, 83),
          At(ScreenX(e), ScreenY(e), static_cast<float>(-(e.WindowHalfWidth / 2)),
             static_cast<float>(-(e.WindowHalfHeight / 2)), static_cast<float>(e.WindowHalfWidth),
             static_cast<float>(e.WindowHalfHeight)),
          White(e.Alpha), EffectAngle(e.Angle));
    if (t >= 5) e.AddAlpha(-11);
    if (t >= 15) e.Clear();
}

void ChargeFlare(cEffect& e, int t) {
    if (t == 1) e.Alpha = 255;
    e.AddAlpha(-10);
    const bool early = t <= 3;
    SheetDraw(33, early ? R(560, 1680, 40, 120) : R(600, 1680, 80, 120),
              At(ScreenX(e), ScreenY(e), 0, 0, early ? 40 : 80, 120), White(e.Alpha), 0, 39762,
              e.Speed != 0 ? 1 : 0);
    if (t >= 9) e.Clear();
}

// Streaks and lines from the sheet.

// Kind 2: a thin line that flies along its angle until it leaves on the left, 400 frames.
void ThinLine(cEffect& e, int t) {
    e.WindowHalfWidth = 610;
    Move(e);
    Sheet(R(0, 1017, 610, 3), At(ScreenX(e), ScreenY(e), 0, 0, 610, 3), White(255), EffectAngle(e.Angle),
          42367);
    if (t >= 400 || e.X <= -610) e.Clear();
}

void Beam(cEffect& e, int t) {
    e.WindowHalfWidth = 1260;
    Move(e);
    Sheet(R(0, 735, 860, 14), At(ScreenX(e), ScreenY(e), 0, 0, 860, 14),
          e.Angle != 0 ? stColor(255, 180, 180, 255) : stColor(255, 255, 180, 180), EffectAngle(e.Angle),
          33767);
    if (t >= 220) e.Clear();
}

// Kind 11: a band that flies along its angle as it fades, 86 frames.
void FadingBand(cEffect& e, int t) {
    Move(e);
    Sheet(R(196, 0, 188, 20), At(ScreenX(e), ScreenY(e), -94, -10, 188, 20), White(210 - 2 * t),
          EffectAngle(e.Angle));
    if (t >= 86) e.Clear();
}

// Kind 17: a tinted dash that points at the heroine, 12 frames.
void HeroineDash(cEffect& e, int t) {
    Move(e);
    e.Angle = static_cast<float>(GetAngleF(g_Player.PrevX - e.X, g_Player.PrevY - e.Y));
    if (t == 1) RandomTint(e, 80, 250);
    Sheet(R(409, 250, 65, 12), At(ScreenX(e), ScreenY(e), -65, -6, 130, 12), TintColour(e, 11 * t + 100),
          EffectAngle(e.Angle));
    if (t >= 12) e.Clear();
}

// Kinds 21, 23 and 52: a line that lengthens along its angle as it fades.
void LengtheningLine(cEffect& e, int t) {
    const int step = e.Kind == EffectKind::ShortStreak ? 4 : 15;
    if (t == 1) e.Alpha = 200;
    e.WindowHalfWidth = step * t;
    e.WindowHalfHeight = 3;
    Move(e);
    e.AddAlpha(-9);
    const int srcStep = e.Kind == 23 ? 5 : step;
    const int width = e.Kind == 23 ? 2 * t : 4 * t;
    Sheet(R(607 - srcStep * t, 1017, srcStep * t, 3), At(ScreenX(e), ScreenY(e), -2 * t, 0, width, 3),
          White(e.Alpha), EffectAngle(e.Angle), 39767);
    if (t >= (e.Kind == EffectKind::LongStreak ? 25 : e.Kind == 23 ? 15 : 6)) e.Clear();
}

void HitStreak(cEffect& e, int t) {
    if (t == 1) {
        e.Alpha = 180;
        RandomTint(e, 0, 190, 20);
    }
    e.WindowHalfWidth = 15 * t;
    e.WindowHalfHeight = 3;
    Move(e);
    e.AddAlpha(-6);
    Sheet(R(884, 0, 68, 30), At(ScreenX(e), ScreenY(e), -2 * t, 0, 4 * t, 30), TintColour(e, e.Alpha),
          EffectAngle(e.Angle), 39767);
    if (t >= 25) e.Clear();
}

// Kind 84: a speck stretched over the whole screen, a flash that fades, 30 frames.
void ScreenFlash(cEffect& e, int t) {
    if (t == 1) {
        e.Rotation = GetRandomInt(0, 65535);
        e.Alpha = 0;
    }
    Move(e);
    e.AddAlpha(t <= 2 ? 30 : -8);
    Sheet(R(928, 0, 12, 12), R(0, 0, 1930, 980), White(e.Alpha), e.Rotation, 33267);
    if (t >= 30) e.Clear();
}

void ScanLine(cEffect& e, int t) {
    if (t == 1) {
        e.Alpha = 0;
        if (GetRandomInt(0, 1) == 0) {
            e.X = RandomWhole(0, 1100);
            e.Y = 150;
            e.Angle = 16384;
        } else {
            e.X = 0;
            e.Y = RandomWhole(0, 720);
        }
    }
    if (t <= 49)
        e.AddAlpha(1);
    else if (t >= 100 && t <= 199)
        e.AddAlpha(-1);
    Sheet(R(836, 9, 10, 14), R(e.X, e.Y, 1200, 42), stColor(e.Alpha, 255, 40, 0), EffectAngle(e.Angle),
          42367);
    if (t >= 201) e.Clear();
}

// Kinds 72, 77, 89, 91: spinning leaves and petals. Value4 (the spin) is read before the first frame sets
// it, so the first frame turns by what the slot's previous effect left there.
void SpinningLeaf(cEffect& e, int t, int spinLow, int spinHigh, int sizeLow, int sizeHigh, int alpha,
                  const stRect& src, int end) {
    e.Rotation = WrapAdd(e.Rotation, Trunc(e.Value4));
    Move(e);
    if (t == 1) {
        e.Value4 = RandomWhole(spinLow, spinHigh);
        RandomTint(e, 128, 256);
        e.Value2 = RandomWhole(sizeLow, sizeHigh);
    }
    e.Alpha = AtLeastZero(alpha);
    Sheet(src, At(ScreenX(e), ScreenY(e), -e.Value2 / 2, -e.Value2, e.Value2, 2 * e.Value2),
          TintColour(e, e.Alpha), e.Rotation);
    if (t >= end) e.Clear();
}

// Kinds 74-76: pulse in place, drift out 1 pixel a frame while fading, until T reaches Angle.
void Pulse(cEffect& e, int t, int direction) {
    e.Rotation = WrapAdd(e.Rotation, -400);
    MoveAlong(e, direction, e.Speed);
    if (t == 1) {
        e.WindowHalfWidth = GetRandomInt(5, 12);
        e.Alpha = 0;
    }
    e.AddAlpha(e.Speed == 0 ? 8 : -8);
    if (e.Alpha >= 255) e.Speed = 1;
    if (e.Alpha <= 0) e.Speed = 0;
    Sheet(R(550, 317, 50, 50), SizeCentred(ScreenX(e), ScreenY(e), e.WindowHalfWidth), White(e.Alpha),
          e.Rotation);
    if (static_cast<float>(t) >= e.Angle) e.Clear();
}

// Motes, bubbles, shards and leaves.

void HitMote(cEffect& e, int t) {
    Move(e);
    if (t == 1) RandomTint(e, 100, 250);
    Sheet(R(591, 400, 40, 40),
          At(ScreenX(e), ScreenY(e), -2 - t * 0.5f, -2 - t * 0.5f, static_cast<float>(16 - t),
             static_cast<float>(16 - t)),
          TintColour(e, 180 - 9 * t), EffectAngle(e.Angle));
    if (t >= 15) e.Clear();
}

void ConfettiDot(cEffect& e, int t) {
    Move(e);
    if (t == 1) {
        e.TintR = KitRand() % 220 + 30;
        e.TintG = KitRand() % 220 + 30;
        e.TintB = KitRand() % 220 + 30;
    }
    Sheet(R(110, 43, 24, 24), At(ScreenX(e), ScreenY(e), -2 - t, -2 - t, 2 * t + 11, 2 * t + 11),
          TintColour(e, 180 - 3 * t), EffectAngle(e.Angle));
    if (t >= 20) e.Clear();
}

// Kind 33: a tinted orb that fades along its angle, 30 frames.
void TintedOrb(cEffect& e, int t) {
    if (t == 1) {
        e.Alpha = 230;
        RandomTint(e, 0, 190, 20);
    }
    Move(e);
    e.AddAlpha(-7);
    Sheet(R(952, 0, 29, 29), At(ScreenX(e), ScreenY(e), -14, -14, 29, 29), TintColour(e, e.Alpha),
          EffectAngle(e.Angle), 39767);
    if (t >= 30) e.Clear();
}

// Kinds 37 and 55: a small and a large bit that fall and spin, 300 frames.
void UnseenFallingBit(cEffect& e, int t) {
    // Image set 61 is never filled: these fall and spin but show nothing.
    const bool small = e.Kind == 37;
    if (t == 1) e.Vy = 0;
    Move(e);
    e.Vy += small ? 0.5f : 0.3f;
    e.Y += e.Vy;
    e.Rotation = WrapAdd(e.Rotation, 1200);
    SheetDraw(61, small ? R(80, 47, 20, 20) : R(123, 72, 20, 23),
              At(ScreenX(e), ScreenY(e), 0, 0, 20, small ? 20 : 23), White(255), e.Rotation);
    if (t >= 300) e.Clear();
}

// Kind 53: a fleck that falls swaying and dims, never ending by itself.
void SwayingFleck(cEffect& e, int t) {
    // The tint is never set: it shows the slot's previous colour.
    if (t == 1) {
        e.Vy = static_cast<float>(KitRand() % 4 + 2);
        e.Value1 = static_cast<float>(KitRand() % 20 + 8);
        e.Alpha = 180;
    }
    e.Angle += 700;
    e.Y += e.Vy;
    e.X += GetCos(EffectAngle(e.Angle));
    if (e.Alpha > 10) e.Alpha -= 1;
    Sheet(R(224, 98, 32, 32), At(ScreenX(e), ScreenY(e), -16, -16, e.Value1, e.Value1),
          TintColour(e, e.Alpha), EffectAngle(e.Angle));
}

// Kind 67: a turning ring at the heroine that flickers, 60 frames.
void HeroineAura(cEffect& e, int t) {
    e.Rotation = WrapAdd(e.Rotation, 800);
    if (t == 1) {
        e.Alpha = 28;
    } else {
        e.Alpha = ClampToInt(int64_t{e.Alpha} + 18);
        if (e.Alpha >= 230) e.Alpha -= 200;
    }
    SheetDraw(61, R(100, 0, 70, 70),
              R(g_Player.PrevX - 35 - g_Camera.X, g_Player.PrevY - 35 - g_Camera.Y, 70, 70),
              stColor(e.Alpha, 255, 255, 205), e.Rotation);
    if (t >= 60) e.Clear();
}

void Leaf(cEffect& e, int t) { SpinningLeaf(e, t, 200, 556, 10, 40, 180 - t, R(727, 375, 107, 42), 180); }

void Petal(cEffect& e, int t) {
    SpinningLeaf(e, t, -556, -223, 10, 40, 2 * (60 - t), R(834, 374, 95, 43), 60);
}

// Kind 89: a spinning petal along its angle, 40 frames.
void MidPetal(cEffect& e, int t) {
    SpinningLeaf(e, t, -556, -223, 10, 30, 4 * (40 - t), R(834, 374, 95, 43), 40);
}

void PetalFlick(cEffect& e, int t) {
    SpinningLeaf(e, t, -556, -223, 7, 14, 15 * (10 - t), R(834, 374, 95, 43), 10);
}

void SinkingMote(cEffect& e, int t) {
    e.Rotation = WrapAdd(e.Rotation, -400);
    MoveAlong(e, 0x4000, e.Speed);
    if (t == 1) {
        e.WindowHalfWidth = GetRandomInt(5, 12);
        e.Alpha = 180;
    }
    e.AddAlpha(-10);
    Sheet(R(550, 317, 50, 50), SizeCentred(ScreenX(e), ScreenY(e), e.WindowHalfWidth), White(e.Alpha),
          e.Rotation);
    if (e.Alpha <= 0) e.Clear();
}

// Kind 74: a pulse that drifts left.
void PulseLeft(cEffect& e, int t) { Pulse(e, t, 0x8000); }

// Kind 75: a pulse that drifts right.
void PulseRight(cEffect& e, int t) { Pulse(e, t, 0); }

// Kind 76: a pulse that drifts up.
void PulseUp(cEffect& e, int t) { Pulse(e, t, 0xC000); }

// Kind 94: a tinted flick that follows the heroine, 10 frames.
void HeroineFlick(cEffect& e, int t) {
    Move(e);
    e.X += g_Player.Vx;
    e.Y += g_Player.Vy;
    if (t == 1) {
        RandomTint(e, 128, 256);
        e.Value2 = 11;
        e.Angle += RandomWhole(-5000, 5000);
    }
    e.Alpha = AtLeastZero(240 - 23 * t);
    Sheet(R(0, 333, 45, 11), At(ScreenX(e), ScreenY(e), -2 * e.Value2, -e.Value2 / 2, 4 * e.Value2, e.Value2),
          TintColour(e, e.Alpha), EffectAngle(e.Angle));
    if (t >= 10) e.Clear();
}

// Kind 96: one of four sparkles of set 52 along its angle, 180 frames.
void RandomSparkle(cEffect& e, int t) {
    static constexpr stRect kSources[4] = {
        {382, 548, 36, 36}, {653, 517, 34, 34}, {1045, 556, 46, 46}, {1644, 504, 54, 54}};
    Move(e);
    if (t == 1) {
        e.Value2 = RandomWhole(10, 60);
        e.Value3 = RandomWhole(0, 3);
    }
    if (const stRect* src = Pick(kSources, Trunc64(e.Value3)))
        SheetDraw(52, *src, SizeCentredF(ScreenX(e), ScreenY(e), e.Value2), White(255 - 2 * t),
                  EffectAngle(e.Angle));
    if (t >= 180) e.Clear();
}

void GlowMote(cEffect& e, int t) {
    // No spawn sets Value1 (the goals start it): its speed is the slot's previous value.
    static constexpr stRect kSources[2] = {{528, 0, 36, 36}, {33, 471, 19, 19}};
    MoveBy(e, e.Value1);
    if (t == 1) {
        RandomTint(e, 128, 256);
        e.Alpha = 0;
        e.Value2 = RandomWhole(1, 2);
        e.Value3 = RandomWhole(9, 26);
        e.Value4 = RandomWhole(-600, 600);
    }
    if (t <= 90 || (t >= 93 && t <= 160))
        e.AddAlpha(1);
    else if (t == 91)
        e.Alpha = 230;
    else if (t == 92)
        e.Alpha = 80;
    else if (t == 161)
        e.Alpha = 250;
    else if (t == 162)
        e.Alpha = 140;
    else
        e.AddAlpha(-9);
    e.Rotation = WrapAdd(e.Rotation, Trunc(e.Value4));
    if (const stRect* src = Pick(kSources, Trunc64(e.Value2) - 1))
        Sheet(*src, SizeCentredF(ScreenX(e), ScreenY(e), e.Value3), TintColour(e, e.Alpha), e.Rotation);
    if (t >= 183) e.Clear();
}

void DriftingFlake(cEffect& e, int t) {
    if (t == 1) {
        e.Alpha = 50;
        e.X = g_Camera.X + RandomWhole(0, 1100);
        e.Y = g_Camera.Y - 50;
        e.Speed = GetRandomFloat(1, 3);
        e.Value3 = GetRandomFloat(12, 30);
    }
    e.Angle += 200;
    if (t >= 450 && t <= 499) e.AddAlpha(-1);
    e.X += GetCos(EffectAngle(e.Angle));
    e.Y += e.Speed;
    Sheet(R(0, 0, 100, 100), At(ScreenX(e), ScreenY(e), 0, 0, e.Value3, e.Value3), White(e.Alpha),
          EffectAngle(e.Angle), 42367);
    if (t >= 501) e.Clear();
}

void PanelBubble(cEffect& e, int t) {
    if (t == 1) {
        WhiteTint(e);
        e.Alpha = 0;
        e.Speed = GetRandomFloat(0, 0.8f) - 0.4f;
        e.Vy = -1 - 0.1f * RandomWhole(0, 11);
        e.Value1 = static_cast<float>(GetRandomInt(0, 50) + 4);
    }
    if (e.Vy < 2.5f) e.Vy += 0.001f;
    e.Y += e.Vy;
    e.Angle += 400;
    e.X += GetCos(EffectAngle(e.Angle)) * e.Speed;
    Sheet(R(1125, 575, 80, 80), At(ScreenX(e), ScreenY(e), -10, -10, e.Value1, e.Value1),
          TintColour(e, e.Alpha), 0, 42367);
    BubbleFade(e, t);
    if (t >= 400 || e.Y <= -1200) e.Clear();
}

void CurrentBubble(cEffect& e, int t) {
    if (t == 1) {
        WhiteTint(e);
        e.Alpha = 0;
        e.Speed += GetRandomFloat(0, 1);
        e.Value1 = static_cast<float>(GetRandomInt(0, 12) + 4);
    }
    Move(e);
    Sheet(R(1125, 575, 80, 80), At(ScreenX(e), ScreenY(e), -10, -10, e.Value1, e.Value1),
          TintColour(e, e.Alpha), 0, 42367);
    BubbleFade(e, t);
    e.Value3 = InsideWater(e, false) ? 1.0f : 0.0f;
    if (t >= 400 || e.Y <= -1200 || e.Value3 == 0) e.Clear();
}

void WaterBubble(cEffect& e, int t) {
    if (t == 1) {
        WhiteTint(e);
        e.Alpha = 150;
        e.Speed = GetRandomFloat(-0.3f, 0.3f);
        e.Vy = GetRandomFloat(-0.5f, 0.5f) - 1;
        e.Value1 = static_cast<float>(GetRandomInt(0, 6) + 3);
    }
    e.Y += e.Vy;
    e.Angle += 400;
    e.X += GetCos(EffectAngle(e.Angle)) * e.Speed;
    Sheet(R(1125, 575, 80, 80), At(ScreenX(e), ScreenY(e), -10, -10, e.Value1, e.Value1),
          TintColour(e, e.Alpha), 0, 39762);
    BubbleFade(e, t);
    e.Value3 = InsideWater(e, true) ? 1.0f : 0.0f;
    if (t >= 60 || e.Y <= g_GameState.ViewTop - 100 || e.Value3 == 0) e.Clear();
}

// Labels, pictures and screen images.

// Kind 68: one of seven small labels, fading in and out, 60 frames.
void PopLabel(cEffect& e, int t) {
    // Value1 (which label) is never set by a spawner; a value outside 0-6 draws nothing.
    static constexpr stRect kLabels[7] = {{528, 0, 100, 28},  {628, 0, 100, 28}, {528, 28, 100, 28},
                                          {628, 28, 100, 28}, {728, 0, 100, 28}, {728, 28, 100, 28},
                                          {828, 0, 100, 28}};
    if (t == 1) e.Alpha = 0;
    if (t >= 1 && t <= 30)
        e.AddAlpha(20);
    else if (t >= 31 && t <= 60)
        e.AddAlpha(-10);
    if (const stRect* src = Pick(kLabels, Trunc64(e.Value1)))
        Sheet(*src, At(ScreenX(e), ScreenY(e), -50, -14, 100, 28), stColor(e.Alpha, 255, 255, 205),
              e.Rotation);
    if (t >= 60) e.Clear();
}

// Kind 78: a picture that slides 4 pixels a frame, fading in and out, 30 frames.
void SlidingPicture(cEffect& e, int t) {
    if (t == 1) e.Alpha = 0;
    MoveBy(e, 4);
    e.AddAlpha(t <= 15 ? 10 : -10);
    Sheet(R(293, 262, 127, 91), At(ScreenX(e), ScreenY(e), -63, -45, 127, 91), White(e.Alpha), 16384);
    if (t >= 30) e.Clear();
}

// Kind 79: one of three tags that slides 6 pixels a frame, fading in and out, 30 frames.
void SlidingTag(cEffect& e, int t) {
    if (t == 1) e.Alpha = 0;
    MoveBy(e, 6);
    e.Rotation = e.Angle == 16384 ? 32768 : 0;
    e.AddAlpha(t <= 15 ? 10 : -10);
    Sheet(e.Speed == 2 ? R(0, 628, 102, 54) : R(102 * e.Speed, 574, 102, 54),
          At(ScreenX(e), ScreenY(e), -51, -27, 102, 54), White(e.Alpha), e.Rotation);
    if (t >= 30) e.Clear();
}

// Kind 86: a blot of set 50 drifting left or up until it leaves the screen.
void DriftingBlot(cEffect& e, int t) {
    // The spawner's alpha step picks the drift and the size; another value draws nothing.
    static constexpr stRect kSources[4] = {
        {1742, 364, 43, 43}, {1742, 364, 43, 43}, {1785, 364, 28, 28}, {1785, 364, 28, 28}};
    if (t == 1) {
        e.Alpha = 10;
        switch (e.AlphaStep) {
            case 0:
            case 1:
                e.Angle = e.AlphaStep == 0 ? 32768 : -16384;
                e.Value2 = RandomWhole(30, 43);
                break;
            case 2:
            case 3:
                e.Angle = e.AlphaStep == 2 ? 32768 : -16384;
                e.Value2 = RandomWhole(10, 27);
                break;
            default:
                break;
        }
    }
    MoveBy(e, 1.4f);
    e.AddAlpha(15);
    if (const stRect* src = Pick(kSources, e.AlphaStep))
        SheetDraw(50, *src, R(e.X, e.Y, e.Value2, e.Value2), White(e.Alpha), 0);
    if (e.X <= -60 || e.Y <= -60) e.Clear();
}

// Kind 87: a speck of set 50 drifting left or up, never ending by itself.
void DriftingSpeck(cEffect& e, int t) {
    if (t == 1) {
        e.Alpha = 100;
        // Another alpha step keeps the spawn angle.
        if (e.AlphaStep == 0 || e.AlphaStep == 2) e.Angle = 32768;
        if (e.AlphaStep == 1 || e.AlphaStep == 3) e.Angle = -16384;
        e.Value3 = RandomWhole(0, 7);
        e.Value2 = RandomWhole(3, 16);
    }
    MoveBy(e, 2);
    e.AddAlpha(15);
    SheetDraw(50, R(1614 + 16 * e.Value3, 364, 16, 16), R(e.X, e.Y, e.Value2, e.Value2), White(e.Alpha), 0);
}

// Kinds 113-115: the rising labels of a heal, 114 and an extra life or a secret moon.
void RisingLabel(cEffect& e, int t) {
    static constexpr stRect kSources[3] = {{1400, 120, 104, 36}, {1400, 156, 140, 36}, {1400, 192, 140, 36}};
    const stRect& src = kSources[e.Kind - 113];
    if (t <= 100) e.Y -= 1;
    if (t == 1) e.Alpha = 240;
    if (t >= 90) e.Alpha = e.Alpha - 8 < 0 ? 0 : e.Alpha - 8;
    SheetDraw(39, src, At(ScreenX(e), ScreenY(e), -src.w / 2, -18, src.w, 36), White(e.Alpha), 0, 39767);
    if (t >= (e.Kind == EffectKind::HealLabel ? 180 : 120)) e.Clear();
}

void ResultHalo(cEffect& e, int t) {
    if (t == 1) e.Alpha = 255;
    Move(e);
    e.Rotation = WrapAdd(e.Rotation, 200);
    e.WindowHalfWidth = 208;
    SheetDraw(53, R(289, 203, 208, 208), SizeCentred(ScreenX(e), ScreenY(e), 208), White(255), e.Rotation,
              33217);
    if (t >= 400) e.Clear();
}

void ResultSparkle(cEffect& e, int t) {
    // The spawner's Value2 picks the size; another value draws nothing.
    static constexpr stRect kSources[4] = {
        {0, 203, 123, 123}, {123, 203, 83, 83}, {206, 203, 56, 56}, {262, 203, 27, 27}};
    static constexpr int kSizes[4][2] = {{110, 130}, {70, 90}, {2, 21}, {3, 14}};
    const int64_t v = Trunc64(e.Value2);
    const stRect* src = Pick(kSources, v);
    if (t == 1 && src) e.WindowHalfWidth = GetRandomInt(kSizes[v][0], kSizes[v][1]);
    Move(e);
    if (src)
        SheetDraw(53, *src, SizeCentred(ScreenX(e), ScreenY(e), e.WindowHalfWidth), White(e.Alpha), 0, 33217);
    if (t % 2 == 0) e.WindowHalfWidth = WrapAdd(e.WindowHalfWidth, 1);
    e.AddAlpha(-3);
    if (t >= 80) e.Clear();
}

// Kind 135: a frame of sheet 33 shown for 4 frames.
void FlashFrame(cEffect& e, int t) {
    // Value1 (the flip) is never set by a spawner.
    if (t == 1) e.Alpha = 255;
    SheetDraw(33, R(480, 2840, 160, 120), At(ScreenX(e), ScreenY(e), 0, 0, 160, 120), White(e.Alpha), 0,
              39772, e.Value1 != 0 ? 1 : 0);
    if (t >= 4) e.Clear();
}

// Kind 202: a bar of set 8 scaled about its middle.
void StretchBar(cEffect& e, int t) {
    Move(e);
    e.Scale += e.ScaleStep;
    if (e.AlphaStep != 0)
        e.AddAlpha(e.AlphaStep);
    else if (e.Life > 0 && int64_t{t} > int64_t{e.Life} - 20)
        e.AddAlpha(-10);
    else if (e.Life <= 0 && t > 20)
        e.AddAlpha(-5);
    SheetDraw(8, R(0, 744, 121, 8), R(e.X - 60.5f * e.Scale, e.Y, 121 * e.Scale, 8), White(e.Alpha),
              EffectAngle(e.Angle), 33272);
    if ((e.Life == 0 && t >= 50) || (e.Life > 0 && t >= e.Life)) e.Clear();
}

void LevelUp(cEffect& e, int t) {
    if (t == 1) {
        e.Keep = 1;
        e.Vy = -0.8f;
        e.Alpha = 255;
        e.X = 0;
        e.Y = 0;
    }
    e.Y += e.Vy;
    SheetDraw(44, R(1628, 80, 133, 43),
              R(g_Player.PrevX - 62 - g_Camera.X, g_Player.PrevY + e.Y - 30 - g_Camera.Y, 133, 43),
              White(e.Alpha), 0, 33267);
    if (t >= 90) e.Clear();
}

constexpr stEffectStepRow kImageRows[] = {
    {1, FastWideningRing},
    {EffectKind::LandingPuff, LandingPuff},
    {EffectKind::StompRing, StompRing},
    {EffectKind::SpinStar, SpinStar},
    {EffectKind::FlashRing, FlashRing},
    {EffectKind::BreakPuff, BreakPuff},
    {EffectKind::HitPuff, HitPuff},
    {EffectKind::TumbleSpark, TumbleSpark},
    {EffectKind::WideRing, WideRing},
    {EffectKind::BlueStar, BlueStar},
    {EffectKind::AlertRing, AlertRing},
    {EffectKind::SmallRing, SmallRing},
    {39, FadingBar},
    {41, StretchingBar},
    {42, CounterSpinRing},
    {43, BurstFlash},
    {44, RisingFlash},
    {47, SpinningOrb},
    {49, ShrinkingDot},
    {EffectKind::GatherDot, ShrinkingDot},
    {54, LargeGlowPulse},
    {EffectKind::StarGlint, StarGlint},
    {62, TurningGlow},
    {EffectKind::StarPop, StarPop},
    {EffectKind::DefeatWave, DefeatWave},
    {EffectKind::SpinningRing, SpinningRing},
    {EffectKind::BounceFlash, BounceFlash},
    {EffectKind::HitFlash, HitFlash},
    {EffectKind::Firework, Firework},
    {EffectKind::ExpandingRing, ExpandingRing},
    {90, ShrinkingStar},
    {92, GrowingDrop},
    {93, TinySpark},
    {80, TinySpark},
    {EffectKind::BlueFleck, BlueFleck},
    {121, BlueFleck},
    {EffectKind::Ripple, Ripple},
    {6, BlastStrip},
    {EffectKind::Smoke, Smoke},
    {32, ScreenPinnedStrip},
    {EffectKind::TumbleBit, TumbleBit},
    {EffectKind::TumbleBitLong, TumbleBitLong},
    {EffectKind::TrailSpark, TrailSpark},
    {EffectKind::PaleSwirl, PaleSwirl},
    {99, ThinSwirlColumn},
    {61, TintedBurst},
    {EffectKind::StripPair, StripPair},
    {EffectKind::VanishPuff, VanishPuff},
    {EffectKind::TimeCastFlare, TimeCastFlare},
    {EffectKind::Splash, Splash},
    {EffectKind::ChargeFlare, ChargeFlare},
    {2, ThinLine},
    {EffectKind::Beam, Beam},
    {11, FadingBand},
    {17, HeroineDash},
    {EffectKind::LongStreak, LengtheningLine},
    {23, LengtheningLine},
    {EffectKind::ShortStreak, LengtheningLine},
    {EffectKind::HitStreak, HitStreak},
    {84, ScreenFlash},
    {EffectKind::ScanLine, ScanLine},
    {EffectKind::HitMote, HitMote},
    {EffectKind::ConfettiDot, ConfettiDot},
    {33, TintedOrb},
    {37, UnseenFallingBit},
    {55, UnseenFallingBit},
    {53, SwayingFleck},
    {67, HeroineAura},
    {EffectKind::Leaf, Leaf},
    {EffectKind::Petal, Petal},
    {89, MidPetal},
    {EffectKind::PetalFlick, PetalFlick},
    {EffectKind::SinkingMote, SinkingMote},
    {74, PulseLeft},
    {75, PulseRight},
    {76, PulseUp},
    {94, HeroineFlick},
    {96, RandomSparkle},
    {EffectKind::GlowMote, GlowMote},
    {EffectKind::DriftingFlake, DriftingFlake},
    {EffectKind::PanelBubble, PanelBubble},
    {EffectKind::CurrentBubble, CurrentBubble},
    {EffectKind::WaterBubble, WaterBubble},
    {68, PopLabel},
    {78, SlidingPicture},
    {79, SlidingTag},
    {86, DriftingBlot},
    {87, DriftingSpeck},
    {EffectKind::HealLabel, RisingLabel},
    {114, RisingLabel},
    {EffectKind::BonusLabel, RisingLabel},
    {EffectKind::ResultHalo, ResultHalo},
    {EffectKind::ResultSparkle, ResultSparkle},
    {135, FlashFrame},
    {202, StretchBar},
    {EffectKind::LevelUp, LevelUp},
};
static_assert(EffectStepRowsValid(kImageRows));

constexpr EffectStepTable kImageSteps = MakeEffectStepTable(kImageRows);

}  // namespace

bool RunImageEffectKind(cEffect& e) { return RunEffectStep(kImageSteps, e); }
