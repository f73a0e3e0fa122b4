// The turning beam: charge, turn, points, the hurt at full charge, and its sprites.
#include "game/gimmicks/screw_laser.h"

#include <cmath>

#include "engine/draw_queue.h"
#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/core/object_types.h"
#include "game/player/player.h"
#include "game/stage/camera.h"
#include "game/state/game_state.h"

namespace {

// A row of points is swung around the object's draw position and hurts the heroine where one comes
// near her. Act updates the charge, the angle and then the points; CheckCollision and Draw read
// those same arrays, so hits and sprites agree. The charge lives in Color[0], and collision waits
// until it is exactly full.
constexpr int kFullCharge = 255;
constexpr int kChargeFrame = 120;
constexpr int kFadeFrame = 2061;
constexpr float kReach = 20.0f;  // px from a point to her centre

}  // namespace

ScrewLaser::ScrewLaser() { ApplyScrewLaserRow(*this); }

// Clamping keeps the index inside the point arrays: 55 becomes 39, and -3 becomes 0, which leaves
// one point at the pivot.
int ScrewLaser::LastPoint() const { return std::clamp(Trunc(LastPointSetting()), 0, kPoints - 1); }

void ScrewLaser::Act() {
    int& charge = Color[0];
    if (Frame <= 1) charge = 40;
    if (Frame >= kFadeFrame) {
        // The first step leaves 215, so the beam stops hurting as soon as it starts to fade.
        charge -= 40;
        if (charge <= 0) IsDead = 1;
    } else if (Frame >= kChargeFrame) {
        // The cap must land on 255 exactly, because CheckCollision tests for equality.
        charge = charge + 20 > kFullCharge ? kFullCharge : charge + 20;
    }
    float a = Angle + (g_GameState.SlowFrames > 0 ? Vx * 0.5f : Vx);
    a = std::isfinite(a) ? std::fmod(a, 65536.0f) : 0.0f;
    // fmod keeps the sign, so a backward turn to -100 becomes 65436.
    Angle = a < 0 ? a + 65536.0f : a;
    const int index = ObjectAngleIndex(Angle);
    for (int i = 0; i <= LastPoint(); ++i) {
        PointX[i] = DrawX + GetCos(index) * 40.0f * static_cast<float>(i);
        PointY[i] = DrawY + GetSin(index) * 40.0f * static_cast<float>(i);
    }
}

void ScrewLaser::CheckCollision() {
    if (Color[0] != kFullCharge) return;
    cPlayer& p = g_Player;
    for (int i = 0; i <= LastPoint(); ++i) {
        // Tested for each point, so a hit in this loop that sets Returning ends it.
        if (p.Returning) return;
        if (std::hypot(PointX[i] - p.PrevX, PointY[i] - (p.PrevY + p.CenterOffsetY)) > kReach) continue;
        // This look ignores her invincible time.
        if (Look() == 2) {
            SpawnHitBurst(p.PrevX, p.PrevY);
            p.TakeHit(1000);
        } else if (p.DamageInvincibleTime <= 0) {
            p.TakeHit(50 * g_GameState.HazardLevel);
        }
    }
}

void ScrewLaser::Draw() {
    const int last = LastPoint();
    if (Frame % 5 == 0) {
        const int i = RandomBelow(last + 1);
        SpawnEffect({.x = PointX[i],
                     .y = PointY[i],
                     .kind = EffectKind::SmallGlint,
                     .speed = 2,
                     .angle = RandomAngle()});
    }
    DrawAngle = ObjectAngleIndex(Angle) + (Look() == 0 || Look() == 2 ? 24576 : 8192);
    // Alpha is fixed at 255, so the charge does not show as transparency.
    const stColor tint(255, static_cast<uint8_t>(Color[1]), static_cast<uint8_t>(Color[2]),
                       static_cast<uint8_t>(Color[3]));
    for (int i = 0; i <= last; ++i) {
        const stPoint pos{PointX[i] - g_Camera.X, PointY[i] - g_Camera.Y};
        DrawAtlasSpriteEx(176, static_cast<uint32_t>(int64_t{Look()} + 4), &pos, 39767, DrawAngle, 0, 0.5f,
                          0.5f, 1.0f, 1.0f, tint, 0, true, 0, 0, 1, 1);
    }
}
