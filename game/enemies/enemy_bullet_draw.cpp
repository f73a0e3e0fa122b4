// The pooled enemy shot's picture: a glow and a body by shot kind, which also set the shot's hit radius and
// element (so a kind's radius applies from its first draw).
#include <array>
#include <cstddef>
#include <cstdint>

#include "engine/draw_queue.h"
#include "engine/image_set.h"
#include "engine/math_util.h"
#include "game/core/object_kit.h"
#include "game/effects/effect_parts.h"
#include "game/enemies/enemy_bullet.h"
#include "game/stage/camera.h"

namespace {

constexpr int kGlowSet = 57;    // "img/addeffect.png"
constexpr int kBulletSet = 40;  // "img/dot/enemybullet.png"
constexpr int kEnemySet = 37;   // "img/dot/commonenemy.png"
constexpr uint16_t kBodyPriority = 39762;
constexpr uint16_t kFrontPriority = 38767;

// A rectangle of a plain image set drawn w x h centred on (px, py) (the offset is half the size in whole
// pixels), turned by angle about its centre.
void Picture(int set, const stRect& src, float px, float py, int w, int h, stColor colour, int angle,
             uint16_t priority) {
    const stRect dst{px - static_cast<float>(w / 2), py - static_cast<float>(h / 2), static_cast<float>(w),
                     static_cast<float>(h)};
    QueueImageDraw(&g_ImageSets[static_cast<size_t>(set)], &src, &dst, priority, angle, 0.5f, 0.5f, colour,
                   0);
}

// The glow of addeffect.png, w x h centred.
void Glow(float px, float py, int w, int h, stColor colour, int angle) {
    Picture(kGlowSet, stRect{550, 190, 100, 100}, px, py, w, h, colour, angle, kBodyPriority);
}

// An atlas entry centred on (px, py).
void Sprite(int set, int entry, float px, float py, float scale, stColor colour, int angle,
            uint16_t priority) {
    const stPoint pos{px, py};
    DrawAtlasSpriteEx(set, static_cast<uint32_t>(entry < 0 ? 0 : entry), &pos, priority, angle, 0, 0.5f, 0.5f,
                      scale, scale, colour, 0, true, 0, 0, 1, 1);
}

// What every look reads: the kind, the screen position and the alpha at the start of the draw.
struct stShotView {
    int k;
    float px, py;
    int a;
};

// Shot kind 1.
void IceShardLook(EnemyBullet& b, const stShotView& v) {
    b.Radius = 20;
    b.Element = 5;  // ice
    Glow(v.px, v.py, 60, 60, stColor(255, 100, 140, 255), b.Angle16);
    b.DrawAngle = WrapAdd(b.DrawAngle, 900);
    Sprite(99, 0, v.px, v.py, 1.0f, stColor(190, 64, 64, 64), b.DrawAngle, kFrontPriority);
}

// Shot kind 3.
void GlowOrbLook(EnemyBullet& b, const stShotView& v) {
    b.Radius = 24;
    Glow(v.px, v.py, 70, 70, stColor(v.a, 100, 255, 255), b.Angle16);
    Picture(kGlowSet, stRect{650, 191, 77, 77}, v.px, v.py, 56, 56, White(v.a), b.DrawAngle, kBodyPriority);
}

// Shot kinds 4-7.
void RoundShotLook(EnemyBullet& b, const stShotView& v) {
    b.Radius = 19;
    Glow(v.px, v.py, 70, 70, stColor(v.a, 100, 255, 255), b.DrawAngle);
    Picture(kBulletSet, stRect{static_cast<float>((v.k - 4) * 49), 0, 49, 49}, v.px, v.py, 49, 49, White(v.a),
            b.DrawAngle, kBodyPriority);
}

// Shot kinds 8-11.
void NeedleLook(EnemyBullet& b, const stShotView& v) {
    b.Radius = 12;
    // Needles point along their actual step once they fall.
    b.DrawAngle =
        b.Vy == 0.0f ? b.Angle16 : GetAngleF(GetCos(b.Angle16) * b.Vx, GetSin(b.Angle16) * b.Vx + b.Vy);
    Glow(v.px, v.py, 80, 50, stColor(v.a, 100, 255, 255), b.DrawAngle);
    Picture(kBulletSet, stRect{static_cast<float>((v.k - 8) * 50), 49, 50, 28}, v.px, v.py, 50, 28,
            White(v.a), b.DrawAngle, kBodyPriority);
}

// Shot kinds 12-15.
void RollingShotLook(EnemyBullet& b, const stShotView& v) {
    b.Radius = 22;
    Glow(v.px, v.py, 70, 70, stColor(v.a, 100, 255, 255), b.Angle16);
    b.DrawAngle = Trunc(static_cast<float>(b.DrawAngle) - b.Vx * 100.0f);
    Picture(kBulletSet, stRect{static_cast<float>(72 + (v.k - 12) * 50), 78, 50, 50}, v.px, v.py, 50, 50,
            White(v.a), b.DrawAngle, kBodyPriority);
}

// Shot kinds 16-19.
void SpinningShotLook(EnemyBullet& b, const stShotView& v) {
    b.Radius = 23;
    Glow(v.px, v.py, 80, 80, stColor(v.a, 100, 100, 255), b.Angle16);
    b.DrawAngle = WrapAdd(b.DrawAngle, -600);
    Picture(kBulletSet, stRect{static_cast<float>(72 + (v.k - 16) * 52), 129, 52, 52}, v.px, v.py, 52, 52,
            White(v.a), b.DrawAngle, kBodyPriority);
}

// Shot kinds 20-23.
void PulsingColumnLook(EnemyBullet& b, const stShotView& v) {
    b.Radius = 23;
    Glow(v.px, v.py, 80, 80, stColor(v.a, 255, 255, 120), b.Angle16);
    // A pulsing column, anchored by its top-left corner.
    const stRect src{static_cast<float>(281 + (v.k - 20) * 57), 76, 57, 60};
    const stRect dst{v.px - 28, v.py - static_cast<float>(b.PulseHeight / 2), 57,
                     static_cast<float>(b.PulseHeight)};
    QueueImageDraw(&g_ImageSets[kBulletSet], &src, &dst, kBodyPriority, b.Angle16, 0.5f, 0.5f, White(v.a), 0);
    b.PulseHeight += b.PulseGrowing ? 7 : -7;
    if (b.PulseHeight <= 4) b.PulseGrowing = 1;
    if (b.PulseHeight >= 60) b.PulseGrowing = 0;
}

// Shot kinds 24-27.
void LargeSpinningShotLook(EnemyBullet& b, const stShotView& v) {
    b.Radius = 23;
    Glow(v.px, v.py, 100, 100, stColor(v.a, 100, 255, 255), b.Angle16);
    b.DrawAngle = WrapAdd(b.DrawAngle, -800);
    Picture(kBulletSet, stRect{static_cast<float>(200 + (v.k - 24) * 74), 1, 74, 74}, v.px, v.py, 74, 74,
            White(v.a), b.DrawAngle, kBodyPriority);
}

// Shot kinds 28-31.
void BoulderLook(EnemyBullet& b, const stShotView& v) {
    // Big rolling boulders pass through walls.
    b.Radius = 50;
    b.DrawAngle = Trunc(static_cast<float>(b.DrawAngle) + b.Vx * 300.0f);
    Picture(kBulletSet, stRect{static_cast<float>((v.k - 28) * 114), 182, 114, 114}, v.px, v.py, 114, 114,
            White(v.a), b.DrawAngle, kBodyPriority);
    b.NoContact = 1;
}

// Shot kinds 32-35.
void BlueOrbLook(EnemyBullet& b, const stShotView& v) {
    b.Radius = 24;
    Glow(v.px, v.py, 70, 70, stColor(v.a, 100, 100, 255), b.Angle16);
    Picture(kBulletSet, stRect{static_cast<float>(497 + (v.k - 32) * 114), 1, 58, 58}, v.px, v.py, 58, 58,
            White(v.a), b.DrawAngle, kBodyPriority);
}

// Shot kind 36.
void BubbleGlowLook(EnemyBullet& b, const stShotView& v) {
    b.Radius = 19;
    Glow(v.px, v.py, 70, 70, stColor(v.a, 100, 255, 255), b.Angle16);
    Sprite(73, 1, v.px, v.py, 1.0f, stColor(v.a, 64, 64, 64), b.Angle16, kBodyPriority);
}

// Shot kind 37.
void BallLook(EnemyBullet& b, const stShotView& v) {
    b.Radius = 20;
    b.Element = 8;  // ball
    Glow(v.px, v.py, 60, 60, stColor(255, 255, 140, 180), b.Angle16);
    b.DrawAngle = Trunc(static_cast<float>(b.DrawAngle) + GetCos(b.Angle16) * b.Vx * 360.0f);
    Picture(kEnemySet, stRect{1077, 0, 58, 58}, v.px, v.py, 58, 58, stColor(255, 64, 64, 64), b.DrawAngle,
            kFrontPriority);
}

// Shot kind 38.
void LeafLook(EnemyBullet& b, const stShotView& v) {
    b.Radius = 10;
    b.Element = 3;  // blade
    const stRect src{444, 0, 84, 23};
    Glow(v.px, v.py, 60, 60, stColor(255, 255, 140, 180), b.Angle16);
    Picture(kGlowSet, src, v.px, v.py, 84, 23, White(v.a), b.Angle16, kBodyPriority);
    // A falling leaf leans toward straight down (also while paused: it is the drawing that turns it).
    if (b.Frame >= 20) b.Angle16 += b.Angle16 < 16384 ? 10 : (b.Angle16 > 16384 ? -10 : 0);
    Picture(kGlowSet, src, v.px, v.py, 84, 23, stColor(255, 64, 64, 64), b.Angle16, kFrontPriority);
}

// Shot kind 39.
void ThunderLook(EnemyBullet& b, const stShotView& v) {
    b.Radius = 20;
    b.Element = 7;  // thunder
    const stColor colour(v.a, 80, 80, 25);
    Sprite(77, b.AnimFrame, v.px, v.py, 0.7f, colour, b.Angle16, kFrontPriority);
    const int second = b.AnimFrame + 2 > 4 ? b.AnimFrame + 2 - 4 : b.AnimFrame + 2;
    Sprite(77, second, v.px, v.py - GetSin(b.Angle16) * 20.0f, 0.7f, colour, b.Angle16, kFrontPriority);
    if (b.AnimCounter >= 3 && b.AnimCounter % 4 == 0) ++b.AnimFrame;
    if (b.AnimFrame >= 5) b.AnimFrame = 1;
}

// Shot kinds 40 and 41.
void FireLook(EnemyBullet& b, const stShotView& v) {
    b.Radius = v.k == 40 ? 20 : 40;
    b.Element = 4;  // fire
    const int size = v.k == 40 ? 1 : 2;
    Glow(v.px, v.py, 100, 100, stColor(255, 255, 100, 80), b.Angle16);
    if (b.AnimCounter >= 11) b.AnimCounter = 0;
    Picture(kBulletSet, stRect{static_cast<float>(457 + (b.AnimCounter / 4) * 78), 216, 78, 52}, v.px, v.py,
            78 * size, 52 * size, White(v.a), b.Angle16, kBodyPriority);
}

// Shot kind 45.
void WaterDropLook(EnemyBullet& b, const stShotView& v) {
    b.Radius = 15;
    b.Element = 6;  // water
    Glow(v.px, v.py, 60, 60, stColor(255, 255, 140, 180), b.Angle16);
    b.AnimFrame = static_cast<uint16_t>(GetRandomInt(0, 3));
    b.DrawAngle = WrapAdd(b.DrawAngle, 3000);
    Sprite(72, b.AnimFrame, v.px, v.py, 1.0f, stColor(255, 64, 64, 64), b.DrawAngle, kFrontPriority);
}

// Shot kind 46.
void SpinningBladeLook(EnemyBullet& b, const stShotView& v) {
    b.Radius = 15;
    b.Element = 3;  // blade
    b.DrawAngle = WrapAdd(b.DrawAngle, 600);
    Sprite(78, 0, v.px, v.py, 0.5f, stColor(v.a, 64, 64, 64), b.DrawAngle, kFrontPriority);
}

// Shot kinds 47 and 48.
void BubbleLook(EnemyBullet& b, const stShotView& v) {
    if (v.k == 47 || b.Frame <= 1) b.Radius = 15;  // v.a big bubble keeps the radius its shooter gave it
    b.Element = 6;                                 // water
    if (b.AnimCounter % 4 == 0) ++b.AnimFrame;
    if (b.AnimFrame >= 3) b.AnimFrame = 0;
    const float scale = v.k == 47 ? 2.0f : 2.0f * b.Radius / 15.0f;
    Sprite(92, b.AnimFrame, v.px, v.py, scale, stColor(255, 64, 64, 64), b.Angle16, kFrontPriority);
    if (v.k == 48)
        Sprite(89, b.AnimFrame, v.px, v.py, b.Scale, stColor(v.a, 70, 70, 128), b.Angle16, kFrontPriority);
}

// Shot kind 49.
void FadingBladeLook(EnemyBullet& b, const stShotView& v) {
    b.Radius = 20;
    b.Element = 3;  // blade
    Sprite(73, 2, v.px, v.py, 1.2f, stColor(v.a, 64, 64, 64), b.Angle16, kFrontPriority);
    if (static_cast<float>(b.Frame) >= b.RespawnParam - 10.0f) {
        b.Alpha -= 20;
        if (b.Alpha <= 0) b.End();
    }
}

// Shot kind 50.
void DustRingLook(EnemyBullet& b, const stShotView& v) {
    b.Radius = 15;
    Sprite(75, 1, v.px, v.py, b.Scale, stColor(210, 64, 50, 48), b.Angle16, kFrontPriority);
    b.Scale += 0.2f;
    if (b.Scale >= 1.5f) b.Scale = 0.2f;
    b.NoContact = 1;
}

// Shot kind 51.
void WideRingLook(EnemyBullet& b, const stShotView& v) {
    b.Radius = 30;
    Sprite(75, 1, v.px, v.py, b.Scale, stColor(230, 45, 40, 88), b.Angle16, kFrontPriority);
    b.Scale += 0.4f;
    if (b.Scale >= 3.0f) b.Scale = 0.2f;
    b.NoContact = 0;
}

using ShotLook = void (*)(EnemyBullet& b, const stShotView& v);

// The shot kinds each look draws, first to last.
struct stShotLookRow {
    int first, last;
    ShotLook look;
};

constexpr stShotLookRow kShotLookRows[] = {
    {1, 1, IceShardLook},        {3, 3, GlowOrbLook},
    {4, 7, RoundShotLook},       {8, 11, NeedleLook},
    {12, 15, RollingShotLook},   {16, 19, SpinningShotLook},
    {20, 23, PulsingColumnLook}, {24, 27, LargeSpinningShotLook},
    {28, 31, BoulderLook},       {32, 35, BlueOrbLook},
    {36, 36, BubbleGlowLook},    {37, 37, BallLook},
    {38, 38, LeafLook},          {39, 39, ThunderLook},
    {40, 41, FireLook},          {45, 45, WaterDropLook},
    {46, 46, SpinningBladeLook}, {47, 48, BubbleLook},
    {49, 49, FadingBladeLook},   {50, 50, DustRingLook},
    {51, 51, WideRingLook},
};

constexpr int kShotKindLimit = 52;
using ShotLookTable = std::array<ShotLook, kShotKindLimit>;

constexpr ShotLookTable MakeShotLookTable() {
    ShotLookTable table{};
    for (const stShotLookRow& row : kShotLookRows)
        for (int k = row.first; k <= row.last; ++k) table[static_cast<size_t>(k)] = row.look;
    return table;
}
constexpr ShotLookTable kShotLooks = MakeShotLookTable();

}  // namespace

void EnemyBullet::Draw() {
    const int k = Dir;
    // Kinds 0, 2, 42-44 and above 51 draw nothing and keep their radius and element.
    if (k < 0 || k >= kShotKindLimit || kShotLooks[static_cast<size_t>(k)] == nullptr) return;
    kShotLooks[static_cast<size_t>(k)](*this, stShotView{k, DrawX - g_Camera.X, DrawY - g_Camera.Y, Alpha});
}
