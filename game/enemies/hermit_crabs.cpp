// The hermit crabs' walking, hiding, jumping and charging, their ledge turn and their sprite rows.
#include "game/enemies/hermit_crabs.h"

#include <cmath>

#include "game/player/player.h"
#include "game/stage/camera.h"
#include "game/state/game_state.h"

namespace {

constexpr int kCrabSet = 38;  // "img/dot/sakana_set.png"

// Draws the crab from its sprite row: the walking cycle (four frames of eight counts, facing its motion)
// or the still shell.
void DrawCrab(cEnemyObjectBase& o, float row, bool animated, bool faceWhenStill) {
    if (animated || faceWhenStill) o.Dir = o.Vx <= 0 ? 3 : 2;
    if (animated) {
        if (o.AnimCounter >= 32) o.AnimCounter = 0;
        o.SrcRect.Set(192.0f + 41.0f * static_cast<float>(o.AnimCounter / 8), row, 41, 34);
    } else {
        o.SrcRect.Set(151, row, 41, 34);
    }
    o.DstRect.Set(std::trunc(o.DrawX - 20.0f - g_Camera.X), std::trunc(o.DrawY - 13.0f - g_Camera.Y), 41, 34);
    o.DrawImageRect(kCrabSet);
}

}  // namespace

void NormalYadokari::Act() {
    if (State == kWalk) {
        MoveWithGravity();
        if (Angle == 0.0f) Angle = 180;
        if (static_cast<float>(Frame) >= Angle) SetState(kHide);
    }
    // Hiding starts in the frame the walk ends.
    if (State == kHide) {
        MoveFall();
        if (HideFrames() == 0.0f) HideFrames() = 120;
        if (static_cast<float>(Frame) >= HideFrames()) SetState(kWalk);
    }
    EmitSparkle();
}

void NormalYadokari::Draw() { DrawCrab(*this, 235, State == kWalk, false); }

void JumpYadokari::Act() {
    if (State == kWalk) {
        // A 200-frame cycle: 120 walking, 80 standing.
        if (Frame <= 120) {
            MoveWithGravity();
        } else {
            MoveFall();
        }
        if (Frame >= 200) Frame = 0;
        // Only her first jump frame counts: a jump already under way when she comes near does not.
        if (GetDistanceToPlayerX() <= 160 && GetDistanceToPlayerY() <= 120 && g_Player.JumpFrame == 1) {
            SetState(kJump);
            Vy = -11.0f * static_cast<float>(g_GameState.GravitySign);
        }
    } else if (State == kJump) {
        MoveWithGravity();
        if (LeastAirFrames() == 0.0f) LeastAirFrames() = 150;
        if (static_cast<float>(Frame) >= LeastAirFrames() && Landed) SetState(kWalk);
    }
    EmitSparkle();
}

void JumpYadokari::Draw() { DrawCrab(*this, 269, State == kJump, true); }

void ChakuchiHannouYadokari::Act() {
    if (State == kWalk) {
        MoveWithGravity();
        if (Angle == 0.0f) Angle = 180;
        if (static_cast<float>(Frame) >= Angle) SetState(kHide);
    } else if (State == kHide) {
        MoveFall();
        if (HideFrames() == 0.0f) HideFrames() = 120;
        if (static_cast<float>(Frame) >= HideFrames()) SetState(kWalk);
    }
    const cPlayer& p = g_Player;
    if (p.OnGround && GetDistanceToPlayerY() <= 30 && State <= kHide) {
        SetState(kCharge);
        SetEmote(1);  // the surprise balloon
    }
    if (State == kCharge) {
        Vx = Vx > 0 ? 6.0f : -6.0f;
        if (!(p.OnGround && GetDistanceToPlayerY() <= 40)) {
            // The charge ends: it hides again and will walk on at its own speed in the way it faces.
            State = kHide;
            const float home = std::fabs(HomeVx);
            Vx = HomeVx == 0.0f ? 0.0f : (Vx <= 0 ? -home : home);
        }
        MoveWithGravity();
    }
    EmitSparkle();
}

void ChakuchiHannouYadokari::CheckCollision() {
    // The ledge turn, without the contact switch: it turns at floor edges also while charging.
    if (Hp > 0 && (Damageable || HitWithoutHp)) HitTestPlayerShots();
    CollideWithObjects();
    bool test = false;
    if (Landed) {
        LedgeTimer = 0;
        test = true;
    } else {
        test = LedgeTimer == 0;
        ++LedgeTimer;
    }
    if (test && IsAtLedge()) Vx = -Vx;
}

void ChakuchiHannouYadokari::Draw() {
    DrawEmote();
    DrawCrab(*this, 303, State != kHide, false);
}
