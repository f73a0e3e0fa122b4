// The jellyfish's bodies: the walking rules of each kind, the ledge turn, the electric shock, the big ones'
// knock-back, and the one drawing they share.
#include "game/enemies/jellyfish.h"

#include <cmath>
#include <cstdint>

#include "assets/voice_cues.h"
#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/effects/effect_kind.h"
#include "game/effects/effect_parts.h"
#include "game/player/player.h"
#include "game/state/game_state.h"

namespace {

constexpr float kShockRange = 141;  // pixels across
constexpr int kShockFrames = 150;
constexpr float kKnockRange = 40;  // pixels
constexpr float kKnockSpeed = 13;  // pixels a frame

void ActWithGravity(cEnemyObjectBase& o) { o.MoveWithGravity(); }

// A hop of 9 px a frame on every landing, whatever the gravity.
void ActJump(cEnemyObjectBase& o) {
    o.MoveWithGravity();
    if (o.Landed) o.Vy = -9.0f * static_cast<float>(o.GravityMode);
}

// At a floor edge it jumps (Angle, -10 when 0, against gravity) instead of walking over.
void ActFallDistance(cEnemyObjectBase& o) {
    if (o.Landed && o.IsAtLedge()) {
        if (o.Angle == 0.0f) o.Angle = -10.0f;
        o.Vy = static_cast<float>(g_GameState.GravitySign) * o.Angle;
    }
    o.MoveWithGravity();
}

void ActTough(cJellyfish& o) {
    if (o.Mode() == 0) o.MoveWithGravity();
}

// The electric jellyfish, small (with its ledge rule) or big (hurting only while electrified).
void ActBiribiri(cJellyfish& o, bool big) {
    if (o.Mode() == 2) {
        o.MoveWithGravity();
        return;
    }
    if (o.Mode() != 0) return;
    if (o.State == cJellyfish::kWalk) {
        o.IsRideable = 1;
        if (big) o.HurtsPlayer = 0;
        o.MoveWithGravity();
        if (!big) {
            // AirFrames counts the frames in the air; on the first one a jellyfish with Angle 1 or more
            // turns.
            if (!o.Landed) {
                CountUp(o.AirFrames());
                if (o.AirFrames() == 1 && o.Angle >= 1.0f && o.IsAtLedge()) o.Vx = -o.Vx;
            } else {
                o.AirFrames() = 0;
            }
        }
        // The heroine's distance is tested every 10 frames.
        if (o.Frame >= 10) {
            o.Frame = 0;
            if (o.GetDistanceToPlayerX() <= kShockRange) {
                o.State = cJellyfish::kElectrified;
                o.Frame = 0;
            }
        }
        return;
    }
    // Electrified: stands, sparks, cannot be stood on.
    o.IsRideable = 0;
    if (big) o.HurtsPlayer = 1;
    if (o.Frame % 3 == 0) {
        const int a1 = RandomAngle();
        SpawnEffect({.x = o.DrawX, .y = o.DrawY, .kind = EffectKind::Glint, .speed = 3.0f, .angle = a1});
        const int a2 = RandomAngle();
        SpawnEffect(
            {.x = o.DrawX, .y = o.DrawY, .kind = EffectKind::ShortStreak, .speed = 4.0f, .angle = a2});
    }
    if (o.Frame % 6 == 0) g_SoundCooldown.PlaySeWithCooldown(28);
    if (o.Frame >= kShockFrames) {
        // Back to walking; -150 puts the next distance test 160 frames away.
        o.State = cJellyfish::kWalk;
        o.Frame = -150;
    }
}

// The ledge turn of the walkers that do not fall: after the shot test and the push out of boxes, a
// jellyfish that landed this frame, or whose first frame in the air this is, turns at a floor edge.
void LedgeTurn(cEnemyObjectBase& o, int& ledgeTimer, bool contactTest) {
    if (o.Hp > 0 && (o.Damageable || o.HitWithoutHp)) o.HitTestPlayerShots();
    if (!contactTest || o.NoContact == 0) o.CollideWithObjects();
    bool test = false;
    if (o.Landed) {
        ledgeTimer = 0;
        test = true;
    } else {
        test = ledgeTimer == 0;
        ++ledgeTimer;
    }
    if (test && o.IsAtLedge()) o.Vx = -o.Vx;
}

// A big jellyfish pushes the heroine away from itself at 13 px a frame while she is within 40 px.
void KnockBack(cEnemyObjectBase& o) {
    cPlayer& p = g_Player;
    if (o.GetDistanceToPlayer(true) > kKnockRange || p.StarInvincibleTime > 0) return;
    const bool right = p.X > o.DrawX;
    g_SoundCooldown.PlaySeWithCooldown(21);
    p.SetVx(right ? kKnockSpeed : -kKnockSpeed);
    const float x = right ? o.DrawX + o.Radius : o.DrawX - o.Radius;
    SpawnEffect({.x = x, .y = o.DrawY, .kind = EffectKind::BounceFlash, .angle = right ? 32768 : 0});
    for (int i = 0; i < 6; ++i) {
        const int r1 = RandomBelow(12001);
        const uint32_t r2 = NextRandom();
        const int angle = right ? r1 - 6000 : r1 + 26768;
        const float f = 7.0f + 7.0f * static_cast<float>(r2 % 100000001) / 100000000.0f;
        SpawnEffect({.x = x, .y = o.DrawY, .kind = EffectKind::VariantParticle, .speed = f, .angle = angle});
    }
}

void CheckBigKurageCollision(cEnemyObjectBase& o) {
    if (o.Hp > 0 && (o.Damageable || o.HitWithoutHp)) o.HitTestPlayerShots();
    if (o.NoContact == 0) o.CollideWithObjects();
    KnockBack(o);
}

// Four frames; the faster it moves the faster they turn (a frame lasts 7 - |Vx| draws, at least 2).
void DrawKurage(cEnemyObjectBase& o, int imageSet, bool big, float offsetY = 0) {
    o.Dir = o.Vx <= 0 ? 3 : 2;
    // Taken as a 16-bit signed value (a huge speed wraps); NaN reads as 0.
    const int p16 = static_cast<int16_t>(Trunc64(7.0f - std::fabs(o.Vx)));
    const int period = p16 < 2 ? 2 : p16;
    if (o.AnimCounter >= period) {
        o.AnimCounter = 0;
        ++o.AnimFrame;
        if (o.AnimFrame >= 4) o.AnimFrame = 0;
    }
    if (offsetY != 0) o.DrawOffsetY = offsetY;
    if (big) o.Scale = 2.0f;
    o.DrawAnimFrame(imageSet);
}

}  // namespace

void NormalKurage::Act() {
    MoveWithGravity();
    if (Mode() == 1) BoundsCheck = 1;
}
void NormalKurage::Draw() { DrawKurage(*this, 100, false, 2.0f); }

void NotFallKurage::Act() {
    if (Mode() == 0 || Mode() == 2) MoveWithGravity();
}
void NotFallKurage::CheckCollision() { LedgeTurn(*this, LedgeTimer, true); }
void NotFallKurage::Draw() { DrawKurage(*this, 101, false); }

void FallDistanceKurage::Act() { ActFallDistance(*this); }
void FallDistanceKurage::Draw() { DrawKurage(*this, 103, false); }

void JumpKurage::Act() { ActJump(*this); }
void JumpKurage::Draw() { DrawKurage(*this, 102, false); }

void ToughKurage::Act() { ActTough(*this); }
void ToughKurage::Draw() { DrawKurage(*this, 104, false); }

void BiribiriKurage::Act() { ActBiribiri(*this, false); }
void BiribiriKurage::Draw() { DrawKurage(*this, 106, false); }

void DistanceKurage::Act() {
    if (State == kWaitForHer) {
        if (Angle == 0.0f) Angle = 200;
        if (GetDistanceToPlayerX() <= Angle) {
            State = kWalkOn;
            // Placed moving right, it turns toward a heroine on its left.
            if (IsRightOfPlayer(false)) Vx = -Vx;
        }
        return;
    }
    MoveWithGravity();
}
void DistanceKurage::Draw() { DrawKurage(*this, 105, false); }

void NormalKurage_Big::Act() { ActWithGravity(*this); }
void NormalKurage_Big::CheckCollision() { CheckBigKurageCollision(*this); }
void NormalKurage_Big::Draw() { DrawKurage(*this, 100, true); }

void NotFallKurage_Big::Act() { ActWithGravity(*this); }
void NotFallKurage_Big::CheckCollision() {
    LedgeTurn(*this, LedgeTimer, true);
    KnockBack(*this);
}
void NotFallKurage_Big::Draw() { DrawKurage(*this, 101, true); }

void DistanceKurage_Big::Act() { ActJump(*this); }
void DistanceKurage_Big::CheckCollision() { CheckBigKurageCollision(*this); }
void DistanceKurage_Big::Draw() { DrawKurage(*this, 102, true); }

void FallDistanceKurage_Big::Act() { ActFallDistance(*this); }
void FallDistanceKurage_Big::CheckCollision() { CheckBigKurageCollision(*this); }
void FallDistanceKurage_Big::Draw() { DrawKurage(*this, 103, true); }

void ToughKurage_Big::Act() { ActTough(*this); }
void ToughKurage_Big::CheckCollision() { CheckBigKurageCollision(*this); }
void ToughKurage_Big::Draw() { DrawKurage(*this, 104, true); }

void BiribiriKurage_Big::Act() { ActBiribiri(*this, true); }
void BiribiriKurage_Big::CheckCollision() { CheckBigKurageCollision(*this); }
void BiribiriKurage_Big::Draw() { DrawKurage(*this, 106, true); }
