// The pooled enemy shot's picture: a glow and a body by shot kind, which also set the shot's hit radius and
// element (so a kind's radius applies from its first draw).
#include <cstdint>

#include "engine/draw_queue.h"
#include "engine/image_set.h"
#include "engine/math_util.h"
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

}  // namespace

void EnemyBullet::Draw() {
    const int k = Dir;
    const float px = DrawX - g_Camera.X;
    const float py = DrawY - g_Camera.Y;
    const int a = Alpha;
    if (k == 1) {
        Radius = 20;
        Element = 5;  // ice
        Glow(px, py, 60, 60, stColor(255, 100, 140, 255), Angle16);
        DrawAngle = WrapAdd(DrawAngle, 900);
        Sprite(99, 0, px, py, 1.0f, stColor(190, 64, 64, 64), DrawAngle, kFrontPriority);
    } else if (k == 3) {
        Radius = 24;
        Glow(px, py, 70, 70, stColor(a, 100, 255, 255), Angle16);
        Picture(kGlowSet, stRect{650, 191, 77, 77}, px, py, 56, 56, White(a), DrawAngle, kBodyPriority);
    } else if (k >= 4 && k <= 7) {
        Radius = 19;
        Glow(px, py, 70, 70, stColor(a, 100, 255, 255), DrawAngle);
        Picture(kBulletSet, stRect{static_cast<float>((k - 4) * 49), 0, 49, 49}, px, py, 49, 49, White(a),
                DrawAngle, kBodyPriority);
    } else if (k >= 8 && k <= 11) {
        Radius = 12;
        // Needles point along their actual step once they fall.
        DrawAngle = Vy == 0.0f ? Angle16 : GetAngleF(GetCos(Angle16) * Vx, GetSin(Angle16) * Vx + Vy);
        Glow(px, py, 80, 50, stColor(a, 100, 255, 255), DrawAngle);
        Picture(kBulletSet, stRect{static_cast<float>((k - 8) * 50), 49, 50, 28}, px, py, 50, 28, White(a),
                DrawAngle, kBodyPriority);
    } else if (k >= 12 && k <= 15) {
        Radius = 22;
        Glow(px, py, 70, 70, stColor(a, 100, 255, 255), Angle16);
        DrawAngle = EffectWhole(static_cast<float>(DrawAngle) - Vx * 100.0f);
        Picture(kBulletSet, stRect{static_cast<float>(72 + (k - 12) * 50), 78, 50, 50}, px, py, 50, 50,
                White(a), DrawAngle, kBodyPriority);
    } else if (k >= 16 && k <= 19) {
        Radius = 23;
        Glow(px, py, 80, 80, stColor(a, 100, 100, 255), Angle16);
        DrawAngle = WrapAdd(DrawAngle, -600);
        Picture(kBulletSet, stRect{static_cast<float>(72 + (k - 16) * 52), 129, 52, 52}, px, py, 52, 52,
                White(a), DrawAngle, kBodyPriority);
    } else if (k >= 20 && k <= 23) {
        Radius = 23;
        Glow(px, py, 80, 80, stColor(a, 255, 255, 120), Angle16);
        // A pulsing column, anchored by its top-left corner.
        const stRect src{static_cast<float>(281 + (k - 20) * 57), 76, 57, 60};
        const stRect dst{px - 28, py - static_cast<float>(PulseHeight / 2), 57,
                         static_cast<float>(PulseHeight)};
        QueueImageDraw(&g_ImageSets[kBulletSet], &src, &dst, kBodyPriority, Angle16, 0.5f, 0.5f, White(a), 0);
        PulseHeight += PulseGrowing ? 7 : -7;
        if (PulseHeight <= 4) PulseGrowing = 1;
        if (PulseHeight >= 60) PulseGrowing = 0;
    } else if (k >= 24 && k <= 27) {
        Radius = 23;
        Glow(px, py, 100, 100, stColor(a, 100, 255, 255), Angle16);
        DrawAngle = WrapAdd(DrawAngle, -800);
        Picture(kBulletSet, stRect{static_cast<float>(200 + (k - 24) * 74), 1, 74, 74}, px, py, 74, 74,
                White(a), DrawAngle, kBodyPriority);
    } else if (k >= 28 && k <= 31) {
        // Big rolling boulders pass through walls.
        Radius = 50;
        DrawAngle = EffectWhole(static_cast<float>(DrawAngle) + Vx * 300.0f);
        Picture(kBulletSet, stRect{static_cast<float>((k - 28) * 114), 182, 114, 114}, px, py, 114, 114,
                White(a), DrawAngle, kBodyPriority);
        NoContact = 1;
    } else if (k >= 32 && k <= 35) {
        Radius = 24;
        Glow(px, py, 70, 70, stColor(a, 100, 100, 255), Angle16);
        Picture(kBulletSet, stRect{static_cast<float>(497 + (k - 32) * 114), 1, 58, 58}, px, py, 58, 58,
                White(a), DrawAngle, kBodyPriority);
    } else if (k == 36) {
        Radius = 19;
        Glow(px, py, 70, 70, stColor(a, 100, 255, 255), Angle16);
        Sprite(73, 1, px, py, 1.0f, stColor(a, 64, 64, 64), Angle16, kBodyPriority);
    } else if (k == 37) {
        Radius = 20;
        Element = 8;  // ball
        Glow(px, py, 60, 60, stColor(255, 255, 140, 180), Angle16);
        DrawAngle = EffectWhole(static_cast<float>(DrawAngle) + GetCos(Angle16) * Vx * 360.0f);
        Picture(kEnemySet, stRect{1077, 0, 58, 58}, px, py, 58, 58, stColor(255, 64, 64, 64), DrawAngle,
                kFrontPriority);
    } else if (k == 38) {
        Radius = 10;
        Element = 3;  // blade
        const stRect src{444, 0, 84, 23};
        Glow(px, py, 60, 60, stColor(255, 255, 140, 180), Angle16);
        Picture(kGlowSet, src, px, py, 84, 23, White(a), Angle16, kBodyPriority);
        // A falling leaf leans toward straight down (also while paused: it is the drawing that turns it).
        if (Frame >= 20) Angle16 += Angle16 < 16384 ? 10 : (Angle16 > 16384 ? -10 : 0);
        Picture(kGlowSet, src, px, py, 84, 23, stColor(255, 64, 64, 64), Angle16, kFrontPriority);
    } else if (k == 39) {
        Radius = 20;
        Element = 7;  // thunder
        const stColor colour(a, 80, 80, 25);
        Sprite(77, AnimFrame, px, py, 0.7f, colour, Angle16, kFrontPriority);
        const int second = AnimFrame + 2 > 4 ? AnimFrame + 2 - 4 : AnimFrame + 2;
        Sprite(77, second, px, py - GetSin(Angle16) * 20.0f, 0.7f, colour, Angle16, kFrontPriority);
        if (AnimCounter >= 3 && AnimCounter % 4 == 0) ++AnimFrame;
        if (AnimFrame >= 5) AnimFrame = 1;
    } else if (k == 40 || k == 41) {
        Radius = k == 40 ? 20 : 40;
        Element = 4;  // fire
        const int size = k == 40 ? 1 : 2;
        Glow(px, py, 100, 100, stColor(255, 255, 100, 80), Angle16);
        if (AnimCounter >= 11) AnimCounter = 0;
        Picture(kBulletSet, stRect{static_cast<float>(457 + (AnimCounter / 4) * 78), 216, 78, 52}, px, py,
                78 * size, 52 * size, White(a), Angle16, kBodyPriority);
    } else if (k == 45) {
        Radius = 15;
        Element = 6;  // water
        Glow(px, py, 60, 60, stColor(255, 255, 140, 180), Angle16);
        AnimFrame = static_cast<uint16_t>(GetRandomInt(0, 3));
        DrawAngle = WrapAdd(DrawAngle, 3000);
        Sprite(72, AnimFrame, px, py, 1.0f, stColor(255, 64, 64, 64), DrawAngle, kFrontPriority);
    } else if (k == 46) {
        Radius = 15;
        Element = 3;  // blade
        DrawAngle = WrapAdd(DrawAngle, 600);
        Sprite(78, 0, px, py, 0.5f, stColor(a, 64, 64, 64), DrawAngle, kFrontPriority);
    } else if (k == 47 || k == 48) {
        if (k == 47 || Frame <= 1) Radius = 15;  // a big bubble keeps the radius its shooter gave it
        Element = 6;                             // water
        if (AnimCounter % 4 == 0) ++AnimFrame;
        if (AnimFrame >= 3) AnimFrame = 0;
        const float scale = k == 47 ? 2.0f : 2.0f * Radius / 15.0f;
        Sprite(92, AnimFrame, px, py, scale, stColor(255, 64, 64, 64), Angle16, kFrontPriority);
        if (k == 48) Sprite(89, AnimFrame, px, py, Scale, stColor(a, 70, 70, 128), Angle16, kFrontPriority);
    } else if (k == 49) {
        Radius = 20;
        Element = 3;  // blade
        Sprite(73, 2, px, py, 1.2f, stColor(a, 64, 64, 64), Angle16, kFrontPriority);
        if (static_cast<float>(Frame) >= RespawnParam - 10.0f) {
            Alpha -= 20;
            if (Alpha <= 0) End();
        }
    } else if (k == 50) {
        Radius = 15;
        Sprite(75, 1, px, py, Scale, stColor(210, 64, 50, 48), Angle16, kFrontPriority);
        Scale += 0.2f;
        if (Scale >= 1.5f) Scale = 0.2f;
        NoContact = 1;
    } else if (k == 51) {
        Radius = 30;
        Sprite(75, 1, px, py, Scale, stColor(230, 45, 40, 88), Angle16, kFrontPriority);
        Scale += 0.4f;
        if (Scale >= 3.0f) Scale = 0.2f;
        NoContact = 0;
    }
    // Kinds 0, 2, 42-44 and above 51 draw nothing and keep their radius and element.
}
