// The medal maker, the rolling ball and the credit pictures.
#include "game/gimmicks/maker_ball_credits.h"

#include <cmath>
#include <cstdint>

#include "engine/draw_queue.h"
#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/core/object_types.h"
#include "game/player/player.h"
#include "game/stage/camera.h"
#include "game/state/game_state.h"

namespace {

constexpr int kMedalKind = 13;
constexpr int kMedalType = 13;
constexpr int kPickUpPose = 106;
constexpr int kRollingNeedle = 36;  // eMagicKind: the ball's row of the damage table

// Every GravitySign except -1 counts as normal gravity, so callers can test the result against 1
// or multiply by it.
int Sign() { return g_GameState.GravitySign == -1 ? -1 : 1; }

// Converting a double outside the int range is undefined in C++, so NaN becomes 0 and large values
// stop at the int limits. The lowest limit is written as -2147483647 - 1 because 2147483648 alone
// does not fit an int.
int Trunc(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v);
}

stColor Tint(const cEnemyObjectBase& o) { return stColor(o.Color[0], o.Color[1], o.Color[2], o.Color[3]); }

// A sanity check, not a visibility test: it rejects NaN, infinity and coordinates 100000 px or
// more from the origin, but lets pictures somewhat outside the view through.
bool OnScreenish(float sx, float sy) {
    return std::isfinite(sx) && std::isfinite(sy) && std::fabs(sx) < 100000.0f && std::fabs(sy) < 100000.0f;
}

}  // namespace

// --- MedalMaker -----------------------------------------------------------------------------------

MedalMaker::MedalMaker() {
    // The row goes in first so that the assignments after it win over whatever the row holds.
    ApplyMedalMakerRow(*this);
    IsSolid = 0;
    Damageable = 0;
    HurtsPlayer = 0;
    AlwaysActive = 0;
    Vx = 0;
}

void MedalMaker::Act() {
    // The first half keeps 0 and the negative multiples of 60 out, so a Frame set below zero works
    // as a delay.
    if (Frame < 60 || Frame % 60 != 0) return;
    int n = 0;
    // The same value places the new medal and recognises it later, which is what lets the exact
    // float comparison in the loop match.
    const float medalY = DrawY - 65;
    for (const auto& o : cCharacterManagerObj.Objects) {
        if (o->Id == Id || o->Kind != kMedalKind || o->Param != Spell()) continue;
        n += 1;
        // A medal still on the stand counts 11 in total and so exceeds the limit of 5 alone; one
        // that has moved at all counts only 1.
        if (o->DrawX == DrawX && o->DrawY == medalY) n += 10;
    }
    if (n > 5) return;
    cCharacterManagerObj.CreateObject(DrawX, medalY, kMedalType, Spell(), 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0,
                                      0, 1.0f);
    SpawnEffect({.x = DrawX, .y = Top, .kind = EffectKind::SmokeRing, .alpha = 0});
    // Counting from -120, Frame needs 180 steps to reach 60, the next value that passes the test
    // at the top.
    Frame = -120;
}

void MedalMaker::Draw() {
    // While she is in this pose each draw puts Frame back to -90, so the next check comes 150
    // frames after the pose ends. This also replaces the -120 set by Act.
    if (g_Player.ActionState == kPickUpPose) Frame = -90;
    // The position is cut to whole pixels before the camera is subtracted; only the camera can add
    // a fraction.
    const float sx = static_cast<float>(Trunc(DrawX - 31)) - g_Camera.X;
    const float sy = static_cast<float>(Trunc(DrawY - 14)) - g_Camera.Y;
    if (OnScreenish(sx, sy)) {
        const stRect src{881, 1, 62, 29};
        const stRect dst{sx, sy, 62, 29};
        ::DrawImageRect(39, &src, &dst, 40269, stColor(0xFFFFFFFFu));
    }
    if (AnimCounter % 20 == 0) {
        SpawnEffect({.x = DrawX - 30 + static_cast<float>(RandomBelow(61)),
                     .y = Top + 15,
                     .kind = EffectKind::PaleSwirl,
                     .speed = 2,
                     .angle = 49152,
                     .alpha = 0});
    }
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
    // Angle arrives holding the launch's vertical speed, which must be in Vy before
    // MoveWithGravity uses it.
    if (Frame <= 1) Vy = Angle;
    MoveWithGravity();
}

void KorokoroBall::Burst() {
    for (int k = 0; k < 3; ++k) {
        // Angle, then speed: the order this burst has always drawn in.
        const int angle = RandomAngle();
        // Initializers run in written order, so calling RandomAngle inside this list would draw
        // the speed first and change the random sequence.
        SpawnEffect({.x = DrawX,
                     .y = DrawY,
                     .kind = EffectKind::Glint,
                     .speed = static_cast<float>(5 + RandomBelow(2)),
                     .angle = angle});
    }
}

void KorokoroBall::CheckCollision() {
    const cPlayer& p = g_Player;
    // AttackPower 20 with a table value of 1 gives 2 damage, or 3 for the doubled spell.
    const float damage =
        p.AttackPower * 0.1f * p.MagicDamage[kRollingNeedle] * (Doubled() == 1 ? 1.5f : 1.0f);
    auto& objects = cCharacterManagerObj.Objects;
    for (size_t i = 0; i < objects.size(); ++i) {
        cEnemyObjectBase& o = *objects[i];
        if (o.Id == Id || !o.Damageable || !o.IsActive) continue;
        bool hit = false;
        // Against a box only the ball's centre counts, not its radius, and it must lie strictly
        // inside. Top may be the larger number under reversed gravity, hence fmin and fmax.
        if (o.BoxHit) {
            hit = o.Left < DrawX && DrawX < o.Right && std::fmin(o.Top, o.Bottom) < DrawY &&
                  DrawY < std::fmax(o.Top, o.Bottom);
        } else {
            // Against a round target the two radii are added and touching is enough: radii of 10
            // and 20 hit at a distance of 30.
            hit = std::hypot(X - o.DrawX, Y - o.DrawY) <= Radius + o.Radius;
        }
        if (!hit) continue;
        Burst();
        o.TakeDamage(damage);
        // The loop goes on after a hit, so targets overlapping in the same frame each take full
        // damage and each give a burst.
        IsDead = 1;
    }
    CollideWithObjects();
    if (WallTouch) Angle += 1;
    const float wallLimit = Doubled() == 1 ? 8.0f : 5.0f;
    // The limit itself is still allowed: the plain ball bursts once Angle is above 5, the doubled
    // one above 8. Frame 900 ends either of them.
    if (Angle > wallLimit || Frame >= 900) {
        Burst();
        IsDead = 1;
    }
}

void KorokoroBall::Draw() {
    if (NoSpin() == 0) {
        // 65536 units are a full turn, so Vx 2 turns the ball by 1000 units, about 5.5 degrees,
        // per draw, and a negative Vx turns it the other way. One correction by 65536 is enough
        // while a step stays below a full turn.
        Angle16 = Trunc(static_cast<double>(Angle16) + 500.0 * static_cast<double>(Vx));
        if (Angle16 >= 65536) Angle16 -= 65536;
        if (Angle16 <= -65536) Angle16 += 65536;
    }
    const stPoint pos{DrawX - g_Camera.X, DrawY - g_Camera.Y};
    if (!OnScreenish(pos.x, pos.y)) return;
    // Param also selects the sprite frame, so the doubled ball has its own picture.
    DrawAtlasSpriteEx(155, static_cast<uint32_t>(Doubled()), &pos, 39767, Angle16, 0, 0.5f, 0.5f, 1, 1,
                      Tint(*this), 0, true, 0, 0, 1, 1);
}

// --- StaffRollObj ---------------------------------------------------------------------------------

int StaffRollMedal(int picture) {
    // Seven pictures carry a spell with another number; the rest carry the spell of their own
    // number. Picture 7 gives 41, picture 8 gives 8.
    switch (picture) {
        case 7:
            return 41;
        case 17:
            return 40;
        case 23:
            return 39;
        case 29:
            return 38;
        case 30:
            return 37;
        case 19:
            return 35;
        case 26:
            return 36;
        default:
            return picture;
    }
}

StaffRollObj::StaffRollObj() {
    ApplyStaffRollObjRow(*this);
    MaxHp = 50.0f;
    IsSolid = 0;
    HurtsPlayer = 0;
}

void StaffRollObj::Act() {
    if (Frame <= 1) {
        // The spawn record delivers the drift speed in Vx. It is moved to Vy and Vx is cleared, so
        // the picture has no sideways speed.
        Vy = Vx;
        Vx = 0;
        Medals = StaffRollMedal(Picture());
    }
    Y += Vy;
    // Top must belong to the new position before the code below sets her feet on it.
    RefreshHitBox();
    cPlayer& p = g_Player;
    // Rider comes from the last CheckCollision. She is no longer carried once her feet reach the
    // bottom of the view.
    if (Rider == 1 && g_GameState.ViewBottom > p.BoxBottom) {
        p.MarkOnGround();
        CarryPlayer();
        // The picture is neither solid nor a platform, so nothing else stops her fall: she stands on its
        // top, her fall of the frame taken back, and rises with it.
        if (Sign() == 1 && !p.Jumping) {
            // With Top at 100 and her feet at 104 she moves by -4. A jump is left out, or this
            // would pull her back onto the picture.
            p.MoveByY(Top - p.BoxBottom);
            if (p.Vy > 0) p.SetVy(0);
            p.RefreshHitBox();
        }
    }
}

void StaffRollObj::CheckCollision() {
    const cPlayer& p = g_Player;
    // The picture's own speed widens the landing band, so its movement in one frame does not lose
    // her. With Vy -1 and Top 200, feet from 196 to 204 count.
    const float a = std::fabs(Vy);
    const bool overX = Right > p.BoxLeft && p.BoxRight > Left;
    if (Sign() == 1) {
        Rider = overX && Top - a - 3 <= p.BoxBottom && p.BoxBottom <= Top + a + 3 &&
                (p.Vy >= 0 || p.OnGround == 1);
    } else {
        // Under reversed gravity falling means a negative Vy, and the band is the speed alone,
        // without the extra 3 px.
        Rider = overX && p.BoxBottom - a <= Top && Top <= p.BoxBottom + a && p.Vy <= 0;
    }
    HitTestPlayerShots();
}

void StaffRollObj::Draw() {
    const stPoint plate{DrawX - g_Camera.X, DrawY - g_Camera.Y};
    if (!OnScreenish(plate.x, plate.y)) return;
    DrawAtlasSpriteEx(179, 0, &plate, 40262, 0, 0, 0.5f, 0.5f, 1, 1, Tint(*this), 0, true, 0, 0, 1, 1);
    const stPoint picture{plate.x, plate.y - 2};
    // A negative picture number would turn into a huge unsigned frame, so it falls back to frame
    // 0.
    DrawAtlasSpriteEx(179, static_cast<uint32_t>(Picture() < 0 ? 0 : Picture()), &picture, 40257, 0, 0, 0.5f,
                      0.5f, 1, 1, Tint(*this), 0, true, 0, 0, 1, 1);
}
