// Spiked balls: how each one hurts her, the moving ball's fall and life, the chain's turn, and their
// sprites from the spike-ball sheet (set 155).
#include "game/gimmicks/spike_balls.h"

#include <cmath>
#include <cstdint>

#include "engine/draw_queue.h"
#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/core/object_types.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/stage/camera.h"
#include "game/state/game_state.h"

namespace {

// Moves, draws and tests spiked balls in three forms: a still one, a flying one with an optional
// life span, and a chain turning about its first ball. Each CheckCollision compares its own shape
// with her box or centre, then chooses the harm by Variant, by her invincibility and, for the
// deadly single balls, by EnjoyMode in the save. The chain's Act fills BallX and BallY, which its
// CheckCollision and Draw read, so Act has to run before them.
constexpr int kSheet = 155;
constexpr uint16_t kPriority = 39767;
constexpr float kBallReach = 20.0f;  // px from a chain ball to her centre

// Takes world positions and subtracts the camera itself. A negative entry draws nothing, which
// also keeps it from becoming a huge unsigned index.
void DrawBall(int entry, float x, float y, int angle, float scale, const stColor& tint) {
    if (entry < 0) return;
    const stPoint pos{x - g_Camera.X, y - g_Camera.Y};
    DrawAtlasSpriteEx(kSheet, static_cast<uint32_t>(entry), &pos, kPriority, angle, 0, 0.5f, 0.5f, scale,
                      scale, tint, 0, true, 0, 0, 1, 1);
}

}  // namespace

// --- TogeBall ---------------------------------------------------------------------------------------

TogeBall::TogeBall() { ApplyTogeBallRow(*this); }

void TogeBall::CheckCollision() {
    cPlayer& p = g_Player;
    if (p.StarInvincibleTime > 0 || p.GoalReached) return;
    // Her edges with and against gravity: under reversed gravity BoxTop is the lower one.
    const bool normal = g_GameState.GravitySign != -1;
    const float top = normal ? p.BoxTop : p.BoxBottom;
    const float bottom = normal ? p.BoxBottom : p.BoxTop;
    if (!(top < DrawY + 10 && bottom > DrawY - 10 && p.BoxLeft < DrawX + 10 && p.BoxRight > DrawX - 10))
        return;
    // At hazard level 3 this is 6.
    const int damage = 2 * g_GameState.HazardLevel;
    if (Variant() != 2) {
        if (p.DamageInvincibleTime <= 0) p.TakeHit(damage);
    } else if (g_GlobalSave.EnjoyMode == 1) {
        if (p.DamageInvincibleTime <= 0) {
            p.StartFlyBack();
            p.TakeHit(damage);
        }
    } else {
        // The harder mode (play holds the easy one on): a life even during the invincibility after a hit.
        if (p.DamageInvincibleTime <= 0) SpawnHitBurst(p.PrevX, p.PrevY);
        // Must come before TakeHit, which costs nothing while she is invincible.
        p.SetDamageInvincibility(0);
        p.TakeHit(9999);
    }
}

void TogeBall::Draw() { DrawBall(Variant(), DrawX, DrawY, 0, 1.0f, Tint(*this)); }

// --- Toge_Move --------------------------------------------------------------------------------------

Toge_Move::Toge_Move() { ApplyToge_MoveRow(*this); }

void Toge_Move::Act() {
    // The starting speed is written again through Frame 1; from then on gravity and bounces own
    // Vy.
    if (Frame <= 1) Vy = StartVy();
    if (Variant() >= 3 && Variant() <= 5) {
        // CheckCollision tests this radius, which lies slightly inside the 40 px half box.
        Radius = 38;
        Scale = 2;
        HalfWidth = HalfHeight = 40;
    }
    MoveWithGravity();
    // Angle is a life in frames here, not a turn. The turn of the picture is kept in Angle16.
    if (Angle != 0 && static_cast<float>(Frame) >= Angle) {
        SpawnEffect({.x = DrawX, .y = DrawY, .kind = EffectKind::SmallRing, .alpha = 0});
        IsDead = 1;
    }
}

void Toge_Move::CheckCollision() {
    CollideWithObjects();
    cPlayer& p = g_Player;
    if (p.StarInvincibleTime > 0 || p.Returning || p.GoalReached) return;
    // Two circles: with HitRadius 10 and Radius 38 she is touched up to 48 px away.
    if (GetDistanceToPlayer(true) > static_cast<float>(p.HitRadius) + Radius) return;
    const bool deadly = Variant() == 2 || Variant() == 5;
    if (!deadly) {
        if (p.DamageInvincibleTime <= 0) {
            SpawnHitBurst(p.PrevX, p.PrevY);
            p.TakeHit(1);
        }
    } else if (g_GlobalSave.EnjoyMode == 1) {
        // Sent back on every touch; a life only when she is not invincible.
        if (p.DamageInvincibleTime <= 0) SpawnHitBurst(p.PrevX, p.PrevY);
        p.TakeHit(1);
        p.StartFlyBack();
    } else {
        if (p.DamageInvincibleTime <= 0) SpawnHitBurst(p.PrevX, p.PrevY);
        // Clearing the invincibility first makes the hit count even just after another one.
        p.SetDamageInvincibility(0);
        p.TakeHit(10);
    }
}

void Toge_Move::Draw() {
    if (NoSpin() == 0) {
        const float spun = static_cast<float>(Angle16) + 500.0f * Vx;
        // One wrap is enough while a step stays below a full turn. From 65400 at Vx 2 the sum is
        // 66400, which becomes 864; negative turns are kept as they are.
        int a = Trunc(spun);
        if (a >= 65536) a -= 65536;
        if (a <= -65536) a += 65536;
        Angle16 = a;
    }
    // The big variants 3 to 5 use the same sprites 0 to 2 at twice the size.
    if (Variant() >= 3)
        DrawBall(Variant() - 3, DrawX, DrawY, Angle16, 2.0f, Tint(*this));
    else
        DrawBall(Variant(), DrawX, DrawY, Angle16, 1.0f, Tint(*this));
}

// --- Togeball_Bar -----------------------------------------------------------------------------------

Togeball_Bar::Togeball_Bar() { ApplyTogeball_BarRow(*this); }

// A Param2 of 3.7 gives 3, so balls 0 to 3 exist. The clamp keeps every loop inside the 40 entries
// of BallX and BallY.
int Togeball_Bar::LastBall() const { return std::clamp(Trunc(ExtraBalls()), 0, kBalls - 1); }

void Togeball_Bar::Act() {
    Angle = WrapTurn(Angle + (g_GameState.SlowFrames > 0 ? Vx * 0.5f : Vx));
    const int index = ObjectAngleIndex(Angle);
    for (int i = 0; i <= LastBall(); ++i) {
        // Ball 0 has no offset and stays on the pivot; ball 3 circles it at 120 px.
        BallX[i] = DrawX + 40.0f * static_cast<float>(i) * GetCos(index);
        BallY[i] = DrawY + 40.0f * static_cast<float>(i) * GetSin(index);
    }
}

void Togeball_Bar::CheckCollision() {
    cPlayer& p = g_Player;
    for (int i = 0; i <= LastBall(); ++i) {
        // Asked again for each ball, so that the rest of the chain leaves her alone if a hit has
        // sent her back.
        if (p.Returning) return;
        if (std::hypot(BallX[i] - p.PrevX, BallY[i] - (p.PrevY + p.CenterOffsetY)) > kBallReach) continue;
        // The deadly chain does not look at her invincibility here but leaves that to TakeHit.
        if (Variant() == 2) {
            SpawnHitBurst(p.PrevX, p.PrevY);
            p.TakeHit(1000);
        } else if (p.DamageInvincibleTime <= 0) {
            // At hazard level 2 this is 100.
            p.TakeHit(50 * g_GameState.HazardLevel);
        }
    }
}

void Togeball_Bar::Draw() {
    // Each picture spins on its own at twice the chain's Vx, apart from the turn in Angle that
    // places the balls.
    const float turned = static_cast<float>(DrawAngle) + 2.0f * Vx;
    DrawAngle = Trunc(turned) & 0xFFFF;
    for (int i = 0; i <= LastBall(); ++i)
        DrawBall(Variant(), BallX[i], BallY[i], DrawAngle, 1.0f, Tint(*this));
}
