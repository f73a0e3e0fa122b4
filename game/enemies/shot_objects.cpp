// The factory-made shots' behaviour: thrown balls, bombs and burst shells with their bursts, wind, shock
// waves, the lightning strike, splitting water balls, the boss orbs, the water spark, the ice crystal and
// the sword's hit box.
#include "game/enemies/shot_objects.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "assets/voice_cues.h"
#include "engine/atlas_table.h"
#include "engine/draw_queue.h"
#include "engine/image_set.h"
#include "engine/math_util.h"
#include "game/bosses/boss_3world.h"
#include "game/bosses/boss_base.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/effects/effect_kind.h"
#include "game/effects/effect_recipes.h"
#include "game/player/player.h"
#include "game/stage/camera.h"
#include "game/stage/map.h"
#include "game/state/game_state.h"

namespace {

constexpr int kShockWaveType = 407;
constexpr int kWaterBallType = 412;
constexpr int kFireShot = 40;
constexpr int kWaterShot = 45;
constexpr int kThornShot = 46;
constexpr int kMaxBurstShots = 600;  // the whole enemy-shot pool

// Made by the factory at (x, y), active at once, with speed, angle and int parameter.
void SpawnShot(float x, float y, int type, int param, float speed, float angle) {
    // The factory stores speed as Vx and angle as Angle. A thrown water ball reads Angle as its
    // vertical speed, so for it the angle argument is a throw, not a direction.
    cCharacterManagerObj.SpawnObject(
        {.x = x, .y = y, .type = type, .param = param, .speed = speed, .angle = angle, .startActive = 1.0f});
}

// The number of shots a burst throws: the whole part of the count, 6 for 0, none for a negative count, at
// most the pool's 600 (stage data reaches it through the spawn zones).
int BurstCount(float count) {
    const int n = Trunc(count);
    // Tested after the truncation, so a count of 0.9 also gives the 6 shots, while 7.8 gives 7.
    if (n == 0) return 6;
    // A negative count ends as 0, and the loop in Burst then does not run, so its division by the
    // count is not reached with 0.
    return std::clamp(n, 0, kMaxBurstShots);
}

// Vx loses `step` a frame toward 0 and stops within 0.1 of it.
void Friction(cEnemyObjectBase& o, float step) {
    // The 0.1 band is wider than the steps passed in (0.05 and 0.03), so a step cannot carry Vx
    // past 0 and leave it swinging from side to side. With 0.05, 0.12 goes to 0.07 and then to 0.
    if (o.Vx > 0.1f) {
        o.Vx -= step;
    } else if (o.Vx < -0.1f) {
        o.Vx += step;
    } else {
        o.Vx = 0;
    }
}

// The six-fold sparks of a burst's first frame: per sixth of a turn a Glint at 20 px along it, another Glint
// and a VariantParticle at random offsets up to 10 px; each a random angle. Random draws in this order:
// angle, then the offsets x, y and the angle of each.
void BurstSparks(const cEnemyObjectBase& o) {
    for (int i = 0; i < 6; ++i) {
        // 10922 is a sixth of the 65536 units of a full turn, rounded down, so the last spark sits
        // at 54610.
        const int a = i * 10922;
        SpawnEffect({.x = o.X + GetCos(a) * 20.0f,
                     .y = o.Y + GetSin(a) * 20.0f,
                     .kind = EffectKind::Glint,
                     .angle = RandomAngle()});
        BombGlints(o.X, o.Y);
    }
}

// One frame of a burst (state 1): the blast grows 5 px a frame up to 40 and hurts, carrying `element`; on
// its first frame the sparks and a ring of `shots` pooled shots of `shotKind` (none for 0; 6 shots when 0),
// evenly spread.
void Burst(cEnemyObjectBase& o, int element, int shotKind, float shots) {
    // Grows from the radius the shell had before it burst: from 12 it would go 17, 22, 27, 32, 37
    // and then 40.
    o.Radius = std::min(o.Radius + 5.0f, 40.0f);
    o.HitElement = element;
    o.HurtsPlayer = 1;
    // The ring depends on Frame being 1 on the first Act of the burst, so whatever starts the
    // burst has to restart Frame along with State.
    if (o.Frame != 1) return;
    BurstSparks(o);
    if (shotKind == 0) return;
    const int n = BurstCount(shots);
    for (int i = 0; i < n; ++i) {
        // Divided as floats so that the rounding does not pile up: 6 shots stand about 10922.67
        // apart, 8 shots 8192 apart.
        const float angle = 65536.0f / static_cast<float>(n) * static_cast<float>(i);
        cCharacterManagerObj.CreateEnemyBullet(o.X, o.Y + 4.0f, 1, shotKind, 5.0f, angle, 0, 0, 0, 0, 1.0f);
    }
}

// An ice or water hit puts a fuse out.
bool Defused(const cEnemyObjectBase& o) { return o.HitElement == 5 || o.HitElement == 6; }

// Screen position of the draw position.
stPoint Screen(const cEnemyObjectBase& o, float dy = 0) {
    return {o.DrawX - g_Camera.X, o.DrawY - g_Camera.Y + dy};
}

// A negative entry is drawn as entry 0, because the cast to unsigned would turn -1 into a huge
// index. The wind, the water spark and the crystal pass priority 39767 in place of the default.
void Sprite(int set, int entry, const stPoint& p, float scaleX, float scaleY, stColor colour, int angle,
            uint16_t priority = 38767, int flip = 0) {
    DrawAtlasSpriteEx(set, static_cast<uint32_t>(entry < 0 ? 0 : entry), &p, priority, angle, flip, 0.5f,
                      0.5f, scaleX, scaleY, colour, 0, true, 0, 0, 1, 1);
}

// A rotation counter turned by `step` and kept above -65536.
int TurnKeptAbove(int angle, int step) {
    // Adding a full turn leaves the direction unchanged: -65100 turned by -700 is -65800, which
    // becomes -264. Just the lower end is handled, which suits the callers here, as they turn by
    // -700.
    angle = WrapAdd(angle, step);
    if (angle <= -65536) angle += 65536;
    return angle;
}

}  // namespace

// --- 405 ---------------------------------------------------------------------------------------------

void EnemyBullet_BoundBall::Act() {
    // The throw: the spawn angle value is the vertical speed.
    if (Frame <= 1) Vy = Vx2 = Angle;
    MoveWithGravity();
    if (Frame >= 600) IsDead = 1;
}

void EnemyBullet_BoundBall::Draw() {
    // The spin follows the horizontal speed: at Vx 3 it turns 600 units a draw, a little over 3
    // degrees. Because of fabs it turns the same way whether the ball flies left or right.
    DrawAngle = Trunc(static_cast<float>(DrawAngle) + std::fabs(Vx) * 200.0f);
    Sprite(80, 0, Screen(*this), 0.8f, 0.8f, stColor(240, 84, 54, 54), DrawAngle);
}

// --- 406 ---------------------------------------------------------------------------------------------

void EnemyBullet_Wind::Act() {
    MoveAlongAngle();
    cPlayer& p = g_Player;
    if (Whirlwind() == 1) {
        HurtsPlayer = 1;
        BoxHit = 1;
        // The default is written back into Param2, so the end test at the bottom of this method
        // sees 180. Left at 0, the whirlwind would be gone on its first Act.
        if (WhirlFrames() == 0.0f) WhirlFrames() = 180;
        HalfWidth = 28;
        HalfHeight = 39;
    }
    // Three quarters of a turn points up, as y grows downward. The exact compare works because
    // 49152 is a whole number a float holds exactly. This branch moves her directly, while the
    // other one builds up her push speed.
    if (IsUpdraft()) {
        if (GetDistanceToPlayerX() <= 30 && GetDistanceToPlayerY() <= 80) {
            const float lift = p.OnWaterSurface ? 2.2f : 1.1f;
            if (Sign() == 1) {
                // Her speed is raised just while she is not already rising faster than 5, but the
                // direct lift below goes on every frame she is in range. With Sign other than 1
                // both work downward.
                if (p.Vy >= -5.0f) p.AddVy(-(0.8f));
                p.MoveByY(-(lift));
            } else {
                if (p.Vy <= 5.0f) p.AddVy(0.8f);
                p.MoveByY(lift);
            }
            // MoveByY has just changed her position, so her hit box is brought back in line with
            // it.
            p.RefreshHitBox();
        }
        if (Frame >= 160) IsDead = 1;
    } else if (GetDistanceToPlayer(true) <= 50 && p.DamageInvincibleTime <= 70) {
        // She is pushed by one unit along the gust's angle, split into x and y. Each axis is
        // limited separately and before the addition, so a push of 10 can still become 11. While
        // more than 70 frames of her invincibility remain, the gust leaves her alone.
        const int a = ObjectAngleIndex(Angle);
        if (p.PushVx >= -10.0f && p.PushVx <= 10.0f) p.AddPushVx(GetCos(a));
        if (p.PushVy >= -10.0f && p.PushVy <= 10.0f) p.AddPushVy(GetSin(a));
    }
    // This limit is for whirlwinds. An updraft already ends at frame 160 above, even with a longer
    // whirlwind count, and a plain gust has no time limit in this method.
    if (Whirlwind() == 1 && static_cast<float>(Frame) >= WhirlFrames()) {
        for (int i = 0; i < 5; ++i)
            SpawnEffect({.x = X, .y = Y, .kind = EffectKind::Glint, .speed = 3.0f, .angle = RandomAngle()});
        IsDead = 1;
    }
}

void EnemyBullet_Wind::Draw() {
    // Three frame counters run from 0 to 4 at different rates, on every third, every second and
    // every draw, so that the stacked puffs do not change in step.
    const int tick = AnimCounter;
    if (tick % 3 == 0) ++AnimFrame;
    if (AnimFrame >= 5) AnimFrame = 0;
    if (tick % 2 == 0) ++PuffFrameA;
    if (PuffFrameA >= 5) PuffFrameA = 0;
    ++PuffFrameB;
    if (PuffFrameB >= 5) PuffFrameB = 0;
    Dir = Vx <= 0 ? 3 : 2;
    // The flip value is a pair of bits: 1 for Dir 2 (Vx above 0) and 2 for Sign -1. A gust with
    // both gets 3.
    const int flip = ((Dir & 1) == 0 ? 1 : 0) + (Sign() == -1 ? 2 : 0);
    const float s = Whirlwind() == 1 ? 2.5f : (IsUpdraft() ? 2.0f : 1.5f);
    const float sign = static_cast<float>(Sign());
    const stColor tint(255, 56, 56, 56);
    // The offset is in pixels from the gust's position and Sign decides whether it runs down or
    // up. Sizes shrink along the stack: a plain gust, with s at 1.5, goes from 1.9 to 0.8.
    struct Puff {
        float at, scale;
        int frame;
    } const puffs[] = {{0, s + 0.4f, AnimFrame},
                       {13, s, PuffFrameA},
                       {20, s - 0.4f, PuffFrameA},
                       {28, s - 0.5f, PuffFrameB},
                       {35, s - 0.7f, PuffFrameB}};
    // An updraft repeats the whole stack 50 px further on, so its puffs reach from 0 to 85 px.
    const int columns = IsUpdraft() ? 2 : 1;
    for (int c = 0; c < columns; ++c) {
        for (const Puff& puff : puffs) {
            Sprite(97, puff.frame, Screen(*this, sign * (puff.at + 50.0f * static_cast<float>(c))),
                   puff.scale, puff.scale, tint, 0, 39767, flip);
        }
    }
    if (tick % 2 == 0) {
        const int dx = GetRandomInt(-15, 15);
        const int dy = GetRandomInt(0, 50);
        SpawnEffect({.x = X + static_cast<float>(dx),
                     .y = Y + static_cast<float>(dy),
                     .kind = EffectKind::GreyVariantParticle,
                     .speed = 2.0f,
                     .angle = 49152,
                     .alpha = 150,
                     .alphaStep = -9,
                     .scale = 0.3f});
    }
    if (Whirlwind() == 1 && Frame % 14 == 0) {
        SpawnEffect({.x = X, .y = Y, .kind = EffectKind::Glint, .angle = RandomAngle()});
        SpawnEffect({.x = X, .y = Y, .kind = EffectKind::ShortStreak, .angle = RandomAngle()});
    }
}

// --- 407 ---------------------------------------------------------------------------------------------

void EnemyBullet_Shougekiha::Act() {
    MoveWithGravity();
    if (Frame % 5 == 0) SpawnEffect({.x = X, .y = Y, .kind = EffectKind::ShockwaveDust});
    // The 80 px margin lets the wave run out past the map's sides before it is removed.
    if (WallTouch || X <= -80.0f || X >= static_cast<float>(g_Map.WidthPx) + 80.0f || Frame >= 1200)
        IsDead = 1;
}

void EnemyBullet_Shougekiha::Draw() {
    m_Pulse += State == kGrow ? 0.05f : -0.05f;
    // State is assigned directly and not through SetState, because restarting Frame here would
    // keep Act from reaching its limit of 1200 frames.
    if (m_Pulse >= 0.6f) State = kShrink;
    if (m_Pulse <= 0.1f) State = kGrow;
    Sprite(75, 1, Screen(*this, 25), 0.8f * m_Pulse, 1.2f * m_Pulse, stColor(120, 64, 64, 64), 0);
}

// --- 408 ---------------------------------------------------------------------------------------------

void EnemyBullet_Bomb::Act() {
    Friction(*this, 0.05f);
    if (State == kFuse) {
        if (Frame == 1) Vy = Angle;
        // Checked before the fuse can run out, so a bomb put out on its last frame vanishes
        // without a blast. It belongs to the fuse state alone, as Burst later overwrites
        // HitElement with the blast's own element.
        if (Defused(*this)) {
            IsDead = 1;
            return;
        }
        MoveWithGravity();
        if (Frame >= 200 || Touched) SetState(kBlast);
        return;
    }
    // Shot kind 0 means a blast without a ring of shots.
    Burst(*this, 9, 0, 0);
    if (Frame == 1) {
        g_SoundCooldown.PlaySeWithCooldown(48);
    } else if (Frame % 3 == 0) {
        BombGlints(X, Y);
    }
    // The blast breaks the breakable blocks it reaches.
    auto& objects = cCharacterManagerObj.Objects;
    for (size_t i = 0; i < objects.size(); ++i) {
        cEnemyObjectBase& o = *objects[i];
        if (!o.IsActive || (o.Kind != 74 && o.Kind != 75 && o.Kind != 79)) continue;
        const float dx = o.DrawX - DrawX, dy = o.DrawY - DrawY;
        // Two circles touch when their centres are no further apart than the sum of the radii: a
        // blast of 40 reaches a block of radius 16 at 56 px. The blast's radius has already grown
        // for this frame.
        if (std::sqrt(dx * dx + dy * dy) <= Radius + o.Radius) o.HitElement = 9;
    }
    // Even from radius 0 the blast is at its full 40 px by frame 8, so it stays at full size for
    // the rest of its 18 frames.
    if (Frame >= 18) IsDead = 1;
}

void EnemyBullet_Bomb::Draw() {
    if (State != kFuse) return;
    // The picture stands still for the first 40 counts, then advances every fifth one. Starting at
    // 0 it shows frame 1 at count 45 and frame 8 at count 80, and from there swaps between 8 and
    // 9.
    if (AnimCounter > 40 && AnimCounter % 5 == 0) ++AnimFrame;
    if (AnimFrame >= 10) AnimFrame = 8;  // the last two frames flash
    const stImageSet& set = g_ImageSets[144];
    float height = 0;
    // Without an atlas, or with a frame beyond its rectangles, the height stays 0 and the lookup
    // is skipped.
    if (set.atlas && AnimFrame < set.atlas->rects.size()) height = set.atlas->rects[AnimFrame].h;
    // Anchored by its top-left corner.
    const stPoint p{DrawX - g_Camera.X - 12.0f, DrawY - g_Camera.Y - height + 20.0f};
    DrawAtlasSpriteEx(144, AnimFrame, &p, 38767, DrawAngle, 0, 0.5f, 0.5f, 1.2f, 1.2f,
                      stColor(255, 80, 60, 80), 0, false, 0, 0, 1, 1);
}

// --- 410 ---------------------------------------------------------------------------------------------

void EnemyBullet_Sakuretudan::Act() {
    Friction(*this, 0.03f);
    if (State == kFuse) {
        if (Frame == 1) Vy = Angle;
        if (Defused(*this)) {
            IsDead = 1;
            return;
        }
        // Vx is the speed along Angle, so the friction above slows the shell on its course: thrown
        // at 3, it comes to rest after nearly 100 frames and waits there for the fuse.
        MoveAlongAngle();
        if (Frame >= 200 || Touched) SetState(kBurst);
        return;
    }
    Burst(*this, 9, kFireShot, ShotCount());
    // The burst lasts two Acts: the first throws the ring, and the second just grows the hurting
    // radius once more.
    if (Frame >= 2) IsDead = 1;
}

void EnemyBullet_Sakuretudan::Draw() {
    DrawAngle = WrapAdd(DrawAngle, -1200);
    const stPoint p = Screen(*this);
    const stRect src{124, 129, 52, 52};
    // The 52 px picture is enlarged to 76 px, and half of that, 38, is taken off to centre it.
    const stRect dst{p.x - 38, p.y - 38, 76, 76};
    QueueImageDraw(&g_ImageSets[40], &src, &dst, 39762, DrawAngle, 0.5f, 0.5f, stColor(Alpha, 255, 255, 255),
                   0);
}

// --- 411 ---------------------------------------------------------------------------------------------

void EnemyBullet_ThunderBrake::Act() {
    // Read before this frame's move, so a strike that lands while moving below turns into its
    // waves on the following Act.
    if (Landed) {
        // Two shock waves start 40 px apart and run toward each other.
        SpawnShot(X - 20.0f, Y - 20.0f, kShockWaveType, 0, 6.0f, 0);
        SpawnShot(X + 20.0f, Y - 20.0f, kShockWaveType, 0, -6.0f, 0);
        IsDead = 1;
        return;
    }
    // During the warning the strike does not move; glints fall from 50 px above the view to mark
    // the place. The hit box is refreshed by hand because no move call is made.
    if (Frame <= 60) {
        if (Frame % 3 == 0)
            SpawnEffect({.x = X,
                         .y = g_GameState.ViewTop - 50.0f,
                         .kind = EffectKind::Glint,
                         .speed = 12.0f,
                         .angle = 16384});
        if (Frame % 6 == 0) g_SoundCooldown.PlaySeWithCooldown(28);
        if (Frame == 60) g_SoundCooldown.PlaySeWithCooldown(36);
        RefreshHitBox();
        return;
    }
    MoveAlongAngle();
}

void EnemyBullet_ThunderBrake::Draw() {
    if (AnimCounter >= 3 && AnimCounter % 4 == 0) ++AnimFrame;
    // Entry 0 of set 77 is the water spark's picture, so the strike cycles through 1 to 4.
    if (AnimFrame >= 5 || AnimFrame < 1) AnimFrame = 1;
    Sprite(77, AnimFrame, Screen(*this), 1.5f, 1.0f, stColor(Alpha, 80, 80, 25), Trunc(Angle));
}

// --- 412 ---------------------------------------------------------------------------------------------

void EnemyBullet_BallWater::Act() {
    // The big ball leaves here, before the landing test, so it does not split.
    if (Size() == 3) {
        BoundsCheck = 0;
        Damageable = 0;
        MoveAlongAngle();
        return;
    }
    if (Size() < 0 || Size() > 3) return;
    if (Frame <= 1) Vy = Angle;
    MoveWithGravity();
    if (!Landed) return;
    // Each landing splits the ball into two smaller ones thrown up either way: 1 + 2 + 4 balls in all.
    if (Size() < 2) {
        g_SoundCooldown.PlaySeWithCooldown(29);
        const float speed = Size() == 0 ? 5.0f : 4.0f;
        const float throwUp = Size() == 0 ? -11.0f : -8.0f;
        // The vertical throw travels in the angle argument and becomes Vy on the new ball's first
        // Act. Starting 20 px higher lifts the pair off the floor the parent has just hit.
        SpawnShot(X, Y - 20.0f, kWaterBallType, Size() + 1, speed, throwUp);
        SpawnShot(X, Y - 20.0f, kWaterBallType, Size() + 1, -speed, throwUp);
    }
    IsDead = 1;
}

void EnemyBullet_BallWater::Draw() {
    float scale = 6;
    // The collision radius is chosen here with the drawn scale, so a change to one size should
    // look at both values.
    switch (Size()) {
        case 1:
            scale = 4, Radius = 25;
            break;
        case 2:
            scale = 2, Radius = 10;
            break;
        case 3:
            scale = 6.5f, Radius = 60;
            break;
        default:
            Radius = 50;
            break;
    }
    if (Size() == 3) DrawAngle = TurnKeptAbove(DrawAngle, -700);
    Sprite(72, 0, Screen(*this), scale, scale, stColor(255, 64, 64, 64), DrawAngle);
    if (Size() == 3) Sprite(78, 0, Screen(*this), 1.5f, 1.5f, stColor(Color[0], 80, 56, 56), DrawAngle);
}

// --- 427, 431 ----------------------------------------------------------------------------------------

void CoelaHanshaBullet::Act() {
    MoveAlongAngleBouncing();
    if (Frame >= 1800) {
        // Color[0] is the alpha it is drawn with. From 255 the fade takes 13 frames, and the orb
        // already stops hurting on the first of them.
        Color[0] -= 20;
        HurtsPlayer = 0;
        if (Color[0] <= 0) IsDead = 1;
    }
}

void CoelaHanshaBullet::Draw() {
    DrawAngle = Trunc(static_cast<float>(DrawAngle) + std::fabs(Vx) * 200.0f);
    Sprite(80, 0, Screen(*this), 1.2f, 1.2f, stColor(Color[0], 84, 84, 40), DrawAngle);
}

void CoelaTuibiBullet::Act() {
    if (Frame <= 1200) {
        MoveHoming(150);
    } else {
        MoveAlongAngle();
    }
    // Not tied to the homing, so thorns are still left on the straight flight after frame 1200: 40
    // by then and 50 by frame 1500.
    if (Frame % 30 == 0) {
        cCharacterManagerObj.CreateEnemyBullet(X, Y, 1, kThornShot, 0, 0, 0, 480, 0, 0, 1.0f);
    }
    if (Frame >= 1500) {
        Color[0] -= 10;
        if (Color[0] <= 0) IsDead = 1;
    }
}

void CoelaTuibiBullet::Draw() {
    DrawAngle = TurnKeptAbove(DrawAngle, -700);
    Sprite(78, 0, Screen(*this), 1.0f, 1.0f, stColor(Color[0], 80, 56, 56), DrawAngle);
}

// --- 509 ---------------------------------------------------------------------------------------------

void WaterSpark::CheckCollision() {
    // The ring gains 10 px a frame and is at its full 100 px by frame 10 at the latest. Growing it
    // before the tests lets them use this frame's size.
    Radius = std::min(Radius + 10.0f, 100.0f);
    Element = 7;
    if (Frame % 10 == 0) g_SoundCooldown.PlaySeWithCooldown(28);
    // A flicker every 10 frames: alpha drops to 142, then climbs by 22 a frame and is back at 255
    // six frames later.
    Alpha = Frame % 10 == 0 ? 142 : std::min(Alpha + 22, 255);
    auto within = [this](float x, float y, float r) {
        const float dx = x - DrawX, dy = y - DrawY;
        return std::sqrt(dx * dx + dy * dy) <= Radius + r;
    };
    cPlayer& p = g_Player;
    if (within(p.PrevX, p.PrevY, static_cast<float>(p.HitRadius))) p.TakeHit(g_GameState.HazardLevel);
    if (g_Boss && g_Boss->IsActive && g_Boss->BossState == static_cast<int>(eBossState::Battle) &&
        within(g_Boss->DrawX, g_Boss->DrawY, g_Boss->Radius)) {
        // One hit per invincibility: the spark lasts 40 frames, the boss blinks 20.
        if (g_Boss->Invincible <= 0) {
            g_Boss->ReceiveDamage(5, 15);
            g_Boss->Invincible = 20;
        }
    }
    auto& objects = cCharacterManagerObj.Objects;
    for (size_t i = 0; i < objects.size(); ++i) {
        cEnemyObjectBase& o = *objects[i];
        if (&o == this || !o.IsActive || !o.Damageable || o.Hp <= 0) continue;
        // An enemy still blinking from a hit is passed over, so the 20 frames set below keep the
        // ring from hurting it on every frame.
        if (!within(o.DrawX, o.DrawY, o.Radius) || o.Invincible > 0) continue;
        o.TakeDamage(p.AttackPower * 5.0f);
        o.Invincible = 20;
    }
    if (Frame >= 40) IsDead = 1;
}

void WaterSpark::Draw() {
    if (AnimCounter % 3 == 0)
        SpawnEffect({.x = X, .y = Y, .kind = EffectKind::SmallGlint, .speed = 3.0f, .angle = RandomAngle()});
    DrawAngle = WrapAdd(DrawAngle, 1200);
    // The picture is scaled from the hit radius, so the two grow together: radius 100 draws at
    // 2.5.
    Sprite(77, 0, Screen(*this), Radius * 0.025f, Radius * 0.025f,
           stColor(Alpha, Color[1], Color[2], Color[3]), DrawAngle, 39767);
}

// --- 510 ---------------------------------------------------------------------------------------------

// The world-3 boss's umbrella bursts it with its own name for the state.
static_assert(static_cast<int>(Aqua_WaterBall::kBurst) == static_cast<int>(World3Boss_Marin::kBattedBurst));

void Aqua_WaterBall::Act() {
    Friction(*this, 0.03f);
    if (State == kFly) {
        MoveAlongAngle();
        // Vy is a vertical drift added on top of the flight along the angle. The position changes
        // after the move call, hence the refresh that follows.
        Y += Vy;
        RefreshHitBox();
        return;
    }
    // The boss bursts it (state 1 from outside).
    Burst(*this, 6, kWaterShot, ShotCount());
    // The ring is thrown at Frame 1 only, so the boss must restart Frame when it sets the state.
    // With Frame already at 2 or more the bubble would vanish without its shots.
    if (Frame >= 2) IsDead = 1;
}

void Aqua_WaterBall::Draw() {
    // Turns the picture to the real course, the flight along the angle plus the drift: heading
    // right at 3 with a drift of 3 down gives an eighth of a turn.
    const int a = GetAngleF(GetCos(Angle16) * Vx, GetSin(Angle16) * Vx + Vy);
    Sprite(72, 0, Screen(*this), 2.0f, 2.0f, stColor(255, 64, 64, 64), a);
}

// --- 512, 514 ----------------------------------------------------------------------------------------

void Lamdae_Crystalbit::Act() {
    if (State == kGather) {
        // Frame 1 sets the starting size, and from there it takes 17 steps of 0.05 to reach full
        // size, around frame 18. An earlier AimFrame sends it off smaller, as flying does not
        // change Scale.
        Scale = Frame == 1 ? 0.15f : std::min(Scale + 0.05f, 1.0f);
        DrawAngle = WrapAdd(DrawAngle, 1300);
        if (static_cast<float>(Frame) >= AimFrame()) {
            Vy = Vx;  // the speed it will fly at
            Vx = 0;
            SetState(kFly);
            g_SoundCooldown.PlaySeWithCooldown(0);
            for (int i = 0; i < 6; ++i)
                SpawnEffect({.x = X, .y = Y, .kind = EffectKind::Glint, .angle = i * 10922});
        }
        RefreshHitBox();
        return;
    }
    HurtsPlayer = 1;
    HitElement = 5;
    // The aim is taken once, on the first frame of flight, so she can step out of its line. The
    // spin stops here too, and the crystal points along its course.
    if (Frame == 1) {
        const int aim = GetAngleToPlayer(false);
        Angle = static_cast<float>(aim);
        DrawAngle = aim;
    }
    // Vy serves as the top speed saved while gathering, not as a vertical speed. From a
    // standstill, a crystal meant to fly at 6 needs 60 frames to get there.
    Vx = std::min(Vx + 0.1f, Vy);
    MoveAlongAngle();
    // A bit flying off is taken out 300 px beyond the view on any side (it is not pooled: nothing else
    // would).
    const cGameState& g = g_GameState;
    if (DrawX < g.ViewLeft - 300 || DrawX > g.ViewRight + 300 || DrawY < g.ViewTop - 300 ||
        DrawY > g.ViewBottom + 300) {
        IsDead = 1;
    }
}

void Lamdae_Crystalbit::Draw() {
    // Faint while it gathers and solid once it flies, which shows when it has been let go.
    Sprite(167, 1, Screen(*this), Scale, Scale, stColor(State == kGather ? 100 : 255, 64, 64, 64), DrawAngle,
           39767);
}

// It does not move by itself; it just keeps its hit box current for 15 frames and is then removed.
void Lamdae_SwordHantei::Act() {
    RefreshHitBox();
    if (Frame >= 15) IsDead = 1;
}
