// The spells' stage objects: what each does in play frames and what it draws.
#include "game/player/spell_objects.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/draw_queue.h"
#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/core/object_types.h"
#include "game/effects/effect_kind.h"
#include "game/enemies/enemy_bullet.h"
#include "game/player/player.h"
#include "game/stage/camera.h"
#include "game/state/game_state.h"

namespace {

constexpr uint16_t kMarkerPriority = 38767;

constexpr int kRollingNeedle = 36;  // eMagicKind: the ball's row of the damage table

}  // namespace

// ---------------------------------------------------------------------------------------------------------
// WarpPoint

WarpPoint::WarpPoint() { ApplyWarpPointRow(*this); }

// The angles advance here, so the marker turns once per drawn frame: the outer sprite forward by
// 200 at a fixed size, the inner one back by 100 at the object's own Scale.
void WarpPoint::Draw() {
    const stPoint pos = ScreenOf(*this);
    DrawAngle += 200;
    AtlasSprite(80, 0, pos, kMarkerPriority, DrawAngle, 1.4f, 1.4f, stColor(0x78404040u));
    Angle16 -= 100;
    const stPoint inner{pos.x + 3, pos.y - 2};
    AtlasSprite(78, 0, inner, kMarkerPriority, Angle16, Scale, Scale, stColor(0x40404028u));
}

// --- ChargeCursorobj --------------------------------------------------------------------------------

ChargeCursorobj::ChargeCursorobj() { ApplyChargeCursorobjRow(*this); }

void ChargeCursorobj::Draw() {
    const int pose = g_Player.ActionState;
    // The class has no Act of its own, so the end is decided while drawing; the early return keeps
    // the cross off the screen in that last frame.
    if (pose == 14 || pose == 15) {
        IsDead = 1;
        return;
    }
    Angle16 = WrapAngle(Angle16 + 300);
    const stPoint pos{DrawX - g_Camera.X, DrawY - g_Camera.Y};
    DrawAtlasSpriteEx(71, 0, &pos, 39762, Angle16, 0, 0.5f, 0.5f, 1.0f, 1.0f, stColor(255, 64, 64, 64), 0,
                      true, 0, 0, 1, 1);
}

// --- DecoiObj -------------------------------------------------------------------------------------

DecoiObj::DecoiObj() {
    // The row comes first so that the values below have the last word. The 15 HP set here last
    // only until Act's first frames put in 20 or 35.
    ApplyDecoiObjRow(*this);
    MaxHp = 15.0f;
    HurtsPlayer = 0;
    IsRideable = 0;
    Dir = 0;
}

void DecoiObj::Act() {
    if (Invincible > 0) Invincible -= 1;
    // This must stay ahead of the Angle default below: a decoy with Angle 0 gets 20 HP here, and
    // only 720 gives 35. One with no sideways speed gets no upward throw.
    if (Frame <= 1) {
        if (Vx != 0) Vy = -8.0f * static_cast<float>(Sign());
        Hp = MaxHp = Angle == 720.0f ? 35.0f : 20.0f;
    }
    SlowDown(Vx, 0.1f);
    if (Angle == 0) Angle = 480;
    // Angle is the lifetime in frames. The test is strict, so the default of 480 ends the decoy at
    // frame 481.
    if (static_cast<float>(Frame) > Angle) {
        SpawnEffect({.x = DrawX, .y = DrawY, .kind = EffectKind::VanishPuff});
        IsDead = 1;
    }
    MoveWithGravity();
}

void DecoiObj::CheckCollision() {
    const bool normal = Sign() == 1;
    auto& bullets = cCharacterManagerObj.EnemyBullets;
    for (size_t i = 0; i < bullets.size(); ++i) {
        EnemyBullet& b = *bullets[i];
        if (!b.IsActive || b.Hp <= 0) continue;
        const bool insideX = Left < b.DrawX && b.DrawX < Right;
        // When Sign() is not 1 the box is upside down, with Top the larger value, so the bounds
        // trade places.
        const bool insideY = normal ? Top < b.DrawY && b.DrawY < Bottom : Bottom < b.DrawY && b.DrawY < Top;
        if (!insideX || !insideY) continue;
        SetColor(150, 100, 64);
        // The loop does not stop when the HP runs out, so every live bullet inside the box is used
        // up in the same pass.
        TakeDamage(static_cast<float>(b.ShotPower));
        b.End();
    }
    CollideWithObjects();
}

void DecoiObj::Draw() {
    // The step comes before the screen test, so the animation keeps running out of view.
    if (AnimCounter % 8 == 0) AnimFrame = static_cast<uint16_t>((AnimFrame + 1) % 3);
    const float sx = DrawX - HalfWidth - g_Camera.X, sy = DrawY - HalfHeight - g_Camera.Y;
    if (!OnScreenish(sx, sy)) return;
    const stRect src{720.0f + 40.0f * static_cast<float>(AnimFrame % 3), 400, 40, 80};
    const stRect dst{sx, sy, 40, 80};
    DrawImageRectEx(33, &src, &dst, 39767, 0, 0.5f, 0.5f, Tint(*this), Sign() == -1 ? 2 : 0);
}

// --- KorokoroBall ---------------------------------------------------------------------------------

KorokoroBall::KorokoroBall() {
    ApplyKorokoroBallRow(*this);
    Hp = 1.0f;
    Damageable = 0;
    IsSolid = 0;
    HurtsPlayer = 0;
    Bounce = 0.8f;
    Invincible = 11;
    Dir = 0;
}

void KorokoroBall::Act() {
    // Angle is the launch speed here. CheckCollision later adds wall touches to the same field, so
    // the count starts from that value.
    if (Frame <= 1) Vy = Angle;
    MoveWithGravity();
}

void KorokoroBall::Burst() {
    for (int k = 0; k < 3; ++k) {
        // Angle, then speed: the order this burst has always drawn in.
        const int angle = RandomAngle();
        // Braced initialisers run in the order written, so a RandomAngle() call moved in here
        // would draw after the speed and change the random sequence.
        SpawnEffect({.x = DrawX,
                     .y = DrawY,
                     .kind = EffectKind::Glint,
                     .speed = static_cast<float>(5 + RandomBelow(2)),
                     .angle = angle});
    }
}

void KorokoroBall::CheckCollision() {
    const cPlayer& p = g_Player;
    // With attack power 10 and a table value of 2 this gives 2, or 3 for the doubled spell.
    const float damage =
        p.AttackPower * 0.1f * p.MagicDamage[kRollingNeedle] * (Doubled() == 1 ? 1.5f : 1.0f);
    auto& objects = cCharacterManagerObj.Objects;
    for (size_t i = 0; i < objects.size(); ++i) {
        cEnemyObjectBase& o = *objects[i];
        if (o.Id == Id || !o.Damageable || !o.IsActive) continue;
        bool hit = false;
        if (o.BoxHit) {
            // A box is hit by the ball's centre alone, edges excluded; fmin and fmax accept Top
            // and Bottom in either order.
            hit = o.Left < DrawX && DrawX < o.Right && std::fmin(o.Top, o.Bottom) < DrawY &&
                  DrawY < std::fmax(o.Top, o.Bottom);
        } else {
            hit = std::hypot(X - o.DrawX, Y - o.DrawY) <= Radius + o.Radius;
        }
        if (!hit) continue;
        Burst();
        o.TakeDamage(damage);
        // There is no break: one pass damages each object touched, with a burst for each, and the
        // steps below still run.
        IsDead = 1;
    }
    CollideWithObjects();
    if (WallTouch) Angle += 1;
    const float wallLimit = Doubled() == 1 ? 8.0f : 5.0f;
    // Counting from 0, the sixth touch ends a plain ball and the ninth a doubled one; 900 frames
    // end either.
    if (Angle > wallLimit || Frame >= 900) {
        Burst();
        IsDead = 1;
    }
}

void KorokoroBall::Draw() {
    if (NoSpin() == 0) {
        // The turn follows the sideways speed: Vx 2 adds 1000, and a negative Vx turns it back.
        Angle16 = Trunc(static_cast<double>(Angle16) + 500.0 * static_cast<double>(Vx));
        if (Angle16 >= 65536) Angle16 -= 65536;
        if (Angle16 <= -65536) Angle16 += 65536;
    }
    const stPoint pos{DrawX - g_Camera.X, DrawY - g_Camera.Y};
    if (!OnScreenish(pos.x, pos.y)) return;
    // Param also picks the sprite, so the doubled ball has its own picture.
    DrawAtlasSpriteEx(155, static_cast<uint32_t>(Doubled()), &pos, 39767, Angle16, 0, 0.5f, 0.5f, 1, 1,
                      Tint(*this), 0, true, 0, 0, 1, 1);
}
