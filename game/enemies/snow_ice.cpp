// The snow, ice and ball family: burning vines, melting and breaking ice, the snowman's throws, the ball
// rabbits' bounces, the crusher's cycle, the fuzzball's push and the big bubble's bursts, and their sprites.
#include "game/enemies/snow_ice.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/draw_queue.h"
#include "game/bosses/boss_base.h"
#include "game/core/object_kit.h"
#include "game/effects/effect_kind.h"
#include "game/enemies/creature_common.h"
#include "game/enemies/enemy_bullet.h"
#include "game/player/player.h"
#include "game/stage/map_hit_object_base.h"

using namespace creature;

namespace {

// Runs a family of stage objects as small state machines timed by Frame. CheckCollision gathers
// contacts through HitElement, Landed and box tests, and starts a new state by setting Frame to
// that state's starting count. Act reads the state and Frame to move the object, spawn effects and
// other objects, and finally set IsDead, while Draw turns the result into a sprite. Fire, ice and
// water link the objects: one carries an Element, and another finds it in HitElement and burns,
// melts, freezes or recovers. Code that compares box edges must allow for reversed gravity, where
// Top has the larger y.
constexpr uint16_t kPriority = 39767;
constexpr uint16_t kBlockPriority = 39762;
constexpr uint16_t kBubblePriority = 38767;
constexpr int kFire = 4;
constexpr int kIce = 5;
constexpr int kWater = 6;
// Type ids passed to SpawnObject. 420 is SnowBall_Small and 425 is IceBlock, so these must change
// together with the ids of those classes.
constexpr int kSnowBallType = 420;
constexpr int kIceBlockType = 425;
constexpr int kBubbleType = 506;
// Compared with a bullet's Dir, which holds the shot's kind here and not a facing.
constexpr int kBubbleShotKind = 47;

// A random offset of -20 to 20 px.

void CentredSprite(int set, int entry, const cEnemyObjectBase& o, uint16_t priority, stColor colour,
                   int angle = 0, float scale = 1.0f) {
    // The vine passes its truncated spawn angle as the entry, which can be negative; the cast
    // below would turn -1 into a huge unsigned index.
    if (entry < 0) return;
    const stPoint pos{ScreenX(o), ScreenY(o)};
    DrawAtlasSpriteEx(set, static_cast<uint32_t>(entry), &pos, priority, angle, 0, 0.5f, 0.5f, scale, scale,
                      colour, 0, true, 0, 0, 1, 1);
}

stColor Neutral() { return stColor(255, 64, 64, 64); }

// The ball rabbits' roll: facing their motion, frames 0 to 7 turning faster with the speed.
void DrawBall(cEnemyObjectBase& o, float scale) {
    // A ball with no sideways speed counts as moving left and takes 3.
    o.Dir = o.Vx > 0 ? 2 : 3;
    o.Scale = scale;
    StepFrame(o, SpeedGap(o, 9, 2), 8);
    o.DrawAnimFrame(148);
}

// Box edges of an object or a chip as the ice block's tests see them.
struct stBox {
    // Under reversed gravity top is the larger y and bottom the smaller, so code using these must
    // not assume top < bottom.
    float top, bottom, left, right;
};

// Within 5 px side to side and overlapping up and down (Top is the edge against gravity).
bool Touches(const stBox& own, const stBox& other) {
    // The 5 px slack widens both sides: with own.left at 100, a box whose right edge is at 95
    // still touches.
    if (!(other.right >= own.left - 5 && other.left <= own.right + 5)) return false;
    if (Sign() == 1) return other.bottom >= own.top && other.top <= own.bottom;
    return other.top >= own.bottom && other.bottom <= own.top;
}

bool Contains(const stBox& b, float x, float y) {
    // Sorting the two edges first makes the test hold for either gravity. Unlike Touches it gives
    // no slack, so the point must really lie inside.
    const float lo = std::min(b.top, b.bottom), hi = std::max(b.top, b.bottom);
    return x >= b.left && x <= b.right && y >= lo && y <= hi;
}

stBox BoxOf(const cEnemyObjectBase& o) { return {o.Top, o.Bottom, o.Left, o.Right}; }

}  // namespace

// --- 141 ---------------------------------------------------------------------------------------------

void Tsuta::CheckCollision() {
    HitTestPlayerShots();
    HitTestEnemyShots();
    CollideWithObjects();
    // Requiring kGrowing keeps a second fire hit from setting Frame back to 0, which would make a
    // burning vine last longer.
    if (HitElement == kFire && State == kGrowing) {
        State = kBurning;
        Frame = 0;
        PlaySeWithCooldown(49);
    }
}

void Tsuta::Act() {
    if (State == kBurning) {
        if (Frame >= 40) Element = kFire;  // what touches it catches fire, the next vine among them
        if (Frame % 3 == 0) {
            const float dx = RandomWhole(-20, 20);
            const float dy = RandomWhole(-20, 20);
            SpawnEffect({.x = DrawX + dx,
                         .y = DrawY + dy,
                         .kind = EffectKind::Flame,
                         .speed = 2.0f,
                         .angle = 49152,
                         .alpha = 0});
        }
        // Comes before the check for water: a vine that reaches frame 60 is gone even if it is put
        // out in the same call, since nothing below clears IsDead.
        if (Frame >= 60) IsDead = 1;
        if (HitElement == kWater || HitElement == kIce) {
            State = kGrowing;
            Frame = 0;
        }
    }
    if (State == kGrowing) {
        SetColor(64, 64, 64);
    } else {
        // The tint builds up from the 64 set while growing: 30 burning frames add 60 to Color[1]
        // and 15 to Color[2]. Going back to kGrowing resets it.
        Color[1] += 2;
        if (Frame % 2 == 0) Color[2] += 1;
    }
    // AnimFrame is an unsigned 16-bit value, so the angle is clamped first; a negative one would
    // otherwise wrap round to a high frame.
    AnimFrame = static_cast<uint16_t>(std::clamp(Trunc(Angle), 0, 65535));
    RefreshHitBox();
}

void Tsuta::Draw() {
    // The spawn angle's whole part is the sprite; one outside the set draws nothing.
    CentredSprite(66, Trunc(Angle), *this, kBlockPriority, stColor(255, Color[1], Color[2], Color[3]));
}

// --- 425 ---------------------------------------------------------------------------------------------

void IceBlock::Act() {
    if (Melting() == 0) {
        Element = kIce;
        // Unheated it melts away at once on its 180th frame (the melting step below ends it).
        if (Frame >= 180) Melting() = 1;
    }
    // A separate if and not an else, so a block that turned to melting just above runs this step
    // in the same call. Its Frame of 180 is already past 40, which ends it without the drip.
    if (Melting() == 1) {
        if (Frame % 7 == 0) {
            const float dx = RandomWhole(-20, 20);
            const float dy = RandomWhole(-20, 20);
            SpawnEffect(
                {.x = DrawX + dx, .y = DrawY + dy, .kind = EffectKind::Shard, .angle = 16384, .alpha = 0});
        }
        if (Frame >= 40) IsDead = 1;
    }
    RefreshHitBox();
}

void IceBlock::CheckCollision() {
    HitTestPlayerShots();
    CollideWithObjects();
    // Setting Frame to 0 is what gives a heated block its 40 melting frames. Testing Melting keeps
    // further fire hits from starting the count again.
    if (HitElement == kFire && Melting() == 0) {
        Melting() = 1;
        Frame = 0;
    }
}

void IceBlock::Draw() { CentredSprite(67, 0, *this, kBlockPriority, Neutral()); }

// --- 420 ---------------------------------------------------------------------------------------------

void SnowBall_Small::Act() {
    // Frame 12 of set 132, the sheet that also holds the snowman's frames 6 and 7.
    AnimFrame = 12;
    Scale = 0.3f;
    MoveAlongAngle();
    FallSpeed() += 0.07f;
    Y += FallSpeed();
    // The cap comes after the move, so at full speed the ball drops 14.07 px a frame: 14 plus the
    // 0.07 just added. This is on top of the motion along its angle.
    if (FallSpeed() > 14) FallSpeed() = 14;
    if (Touched) IsDead = 1;
}

void SnowBall_Small::Draw() { DrawAnimFrame(132); }

// --- 148 ---------------------------------------------------------------------------------------------

void PushKedama_Big::Act() { MoveWithGravity(); }

void PushKedama_Big::CheckCollision() {
    if (GravityMode == 1) CollideWithObjects();
    cPlayer& p = g_Player;
    // Run twice on the same box: a carried or pushed heroine moves by twice its speed.
    for (int pass = 0; pass < 2; ++pass) {
        const bool overlap =
            p.BoxRight >= DrawX - HalfWidth && Right >= p.BoxLeft && p.BoxBottom > Top && Bottom > p.BoxTop;
        if (!overlap) continue;
        // Her previous centre is compared with the top edge, so under normal gravity she rides if
        // it was above the box and she is on the ground. Riding is tested before pushing, so one
        // pass never does both.
        const bool above = Sign() == 1 ? Top > p.PrevY : p.PrevY > Bottom;
        if (above && p.OnGround) {
            // A rider is only shifted; a pushed heroine below also has the speed added to her own.
            p.MoveByX(Vx);
        } else if ((p.PrevX > Right && Vx > 0) || (Left > p.PrevX && Vx < 0)) {
            p.AddVx(Vx);
            p.MoveByX(Vx);
        }
    }
}

void PushKedama_Big::Draw() {
    // The fuzz sprite stretched over the whole box, placed in the view like every other object.
    stRect src, dst;
    src.Set(740, 300, 40, 40);
    // The smaller of Top and Bottom is the upper edge on screen under either gravity; the width
    // and height then cover the full box.
    dst.Set(Left - g_Camera.X, std::min(Top, Bottom) - g_Camera.Y, 2 * HalfWidth, 2 * HalfHeight);
    DrawImageRectEx(37, &src, &dst, kPriority, 0, 0.5f, 0.5f, stColor(Color[0], Color[1], Color[2], Color[3]),
                    Sign() == -1 ? 2 : 0);
}

// --- 198 ---------------------------------------------------------------------------------------------

void Yukidaruma::Act() {
    // The offset is used once and then zeroed; left in place it would set Frame back on every call
    // and the cycle would never advance. With an offset of 100 and a cycle of 140, the first throw
    // comes 40 frames later.
    if (StartFrame() != 0) {
        Frame = StartFrame();  // a start offset into the cycle
        StartFrame() = 0;
    }
    // Must come before the walk state: the remainder taken there would divide by zero.
    if (CycleFrames() == 0) CycleFrames() = 140;
    if (State == kWalk) {
        AnimFrame = 6;
        MoveWithGravity();
        // Zero is a multiple too, so a walking call that finds Frame at 0 goes straight to
        // throwing.
        if (Frame % CycleFrames() == 0) {
            State = kThrow;
            Frame = 0;
        }
    } else if (State == kThrow) {
        MoveFall();
        AnimFrame = 7;
        // Off screen only the flash, the facing and the shots are skipped. The state still ends at
        // frame 60, so the cycle keeps its timing.
        const bool onScreen = DrawY >= g_Camera.Y && DrawY <= g_Camera.Y + 720 && DrawX >= g_Camera.X &&
                              DrawX <= g_Camera.X + 1070;
        if (onScreen) {
            const auto face = [this] { Dir = DrawX > g_Player.PrevX ? 1 : 0; };
            if (Frame == 1) {
                FlashTint(*this, 255);
                face();
            }
            const bool volley = Pattern() == 0 && Frame == 30;
            // Any Pattern other than 0 or 1 goes through the throwing pose without a shot.
            const bool single = Pattern() == 1 && (Frame == 30 || Frame == 40 || Frame == 50);
            if (volley || single) {
                SpawnEffect({.x = DrawX, .y = DrawY, .kind = EffectKind::SmallRing});
                AnimCounter = 0;
                face();
            }
            if (volley) {
                // A full turn is 65536, so 3000 is about 16.5 degrees: one ball at the heroine and
                // one to either side of her.
                for (int d : {0, 3000, -3000}) {
                    const float a = static_cast<float>(GetAngleToPlayer(false) + d);
                    SpawnObject(DrawX, DrawY - 10, kSnowBallType, 0, 6, a);
                }
            }
            if (single) {
                // The angle is taken anew for each of the three shots, so they follow her as she
                // moves. They fly at 8, against 6 for the volley.
                SpawnObject(DrawX, DrawY - 10, kSnowBallType, 10, 8,
                            static_cast<float>(GetAngleToPlayer(false)));
            }
        }
        if (Frame >= 60) {
            State = kWalk;
            Frame = 0;
        }
    }
    // Its own fall on top of the walk.
    if (!Landed) {
        // From rest this takes about 40 frames to reach 8. Landing clears it, so the next drop
        // starts slowly again.
        if (Vy < 8) Vy += 0.2f;
    } else {
        Vy = 0;
    }
    Y += Vy;
    RefreshHitBox();
}

void Yukidaruma::Draw() {
    DrawOffsetY = State == kThrow ? 7.0f : 5.0f;
    DrawAnimFrame(132);
}

// --- 184 ---------------------------------------------------------------------------------------------

void Yukinko::Act() {
    // Gaining 0.1 a frame, it needs about 60 frames from rest to full speed and about 120 to turn
    // from 6 one way to 6 the other, so it slides past her before coming back.
    Vx += g_Player.PrevX > DrawX ? 0.1f : -0.1f;
    Vx = std::clamp(Vx, -6.0f, 6.0f);
    MoveWithGravity();
    Scale = 1.2f;
}

void Yukinko::Draw() {
    Dir = Vx > 0 ? 2 : 3;
    StepFrame(*this, SpeedGap(*this, 7, 2), 2);
    DrawAnimFrame(132);
}

// --- 147, 513 ----------------------------------------------------------------------------------------

void BallUsagi::Act() { MoveWithGravity(); }

void BallUsagi::Draw() { DrawBall(*this, 1); }

void BallUsagi_Boss::Act() {
    // Set before the move, so the bounce starts in the same frame.
    if (Landed) Vy = -12;
    MoveWithGravity();
}

void BallUsagi_Boss::Draw() {
    MidBossTitle = 17;
    DrawBossHud();
    DrawBall(*this, 3);
}

// --- 149 ---------------------------------------------------------------------------------------------

void DossunKedama::CheckCollision() {
    // Comes first because the phase changes below read Landed and OnGround. The steps from 0 to 1,
    // 1 to 2, 3 to 4 and 4 to 0 are made here; Act makes only the one from 2 to 3, when the wait
    // on the floor is over.
    CollideWithObjects();
    // Both distances must be within reach, and only a waiting block looks for her, so leaving and
    // returning during the fall changes nothing.
    if (Phase() == 0 && GetDistanceToPlayerX() <= static_cast<float>(ReachX()) &&
        GetDistanceToPlayerY() <= static_cast<float>(ReachY())) {
        SpawnEffect({.x = DrawX - 60, .y = DrawY, .kind = EffectKind::AlertRing, .angle = 9});
        Phase() = 1;
        Frame = 0;
    }
    if (Landed && Phase() == 1) {
        PlaySeWithCooldown(38);
        g_Camera.StartShake(8, 6);
        Vy = 0;
        Phase() = 2;
        Frame = 0;
    }
    if (Phase() == 3 && OnGround) {
        // Stopped under a ceiling.
        Phase() = 4;
        Frame = 0;
    }
    // Frame was set to 0 on entering phase 4, so the rest lasts 60 frames before the block can
    // drop again.
    if (Phase() == 4 && Frame >= 60) {
        Phase() = 0;
        Frame = 0;
    }
}

void DossunKedama::Act() {
    if (Phase() == 0) {
        // Phases 3 and 4 leave Vy alone here, so the rising speed of -2 is cleared on the return
        // to waiting; the block then hangs still.
        Vy = 0;
    } else if (Phase() == 1) {
        // Reaches 12 after about 20 frames of falling.
        if (Vy < 12) Vy += 0.6f;
    } else if (Phase() == 2 && Frame > 40) {
        Phase() = 3;
        Vy = -2;
    }
    Y += Vy;
    RefreshHitBox();
}

void DossunKedama::Draw() {
    AnimFrame = 0;
    DrawAnimFrame(149);
}

// --- 421 ---------------------------------------------------------------------------------------------

void IceBullet::Act() {
    MoveAlongAngle();
    if (Frame >= 4) IsSolid = 1;
    if (Frame >= 90) Vx -= 0.2f;
    // Stops the slowdown before it runs below zero: 0.4 less 0.2 leaves 0.2, which becomes 0.
    if (Vx <= 0.3f) Vx = 0;
    // CheckCollision can set Frame to 300; accepting 301 as well still shows the crack if the
    // counter has moved on once since then.
    if (Frame == 300 || Frame == 301) AnimFrame = 6;  // cracked
    if (Frame >= 400) Color[0] = std::max(Color[0] - 4, 0);
    // Steps on frames 411, 414, 417 and 420, so a cracked block goes from sprite 6 to 10 as it
    // disappears.
    if (Frame >= 411 && Frame % 3 == 0) ++AnimFrame;
    if (Frame >= 420) IsDead = 1;
    RefreshHitBox();
}

void IceBullet::StartBreak() {
    // CheckCollision calls this for as long as she touches the block. Without this test Frame
    // would be held at 300 and the block would never finish breaking.
    if (Frame >= 300) return;
    Frame = 300;
    // Twelve steps of 5461 make 65532, almost exactly a full turn, so the puffs spread evenly all
    // round.
    for (int k = 0; k < 12; ++k)
        SpawnEffect(
            {.x = DrawX, .y = DrawY, .kind = EffectKind::BreakPuff, .speed = 4.0f, .angle = k * 5461});
}

void IceBullet::CheckCollision() {
    const stBox own = BoxOf(*this);
    if (Frame >= 4) {
        // Anything it runs into stops it; the boss cracks it at 310, any other object at 300; a draw
        // position inside the other box ends it.
        const auto meet = [&](const stBox& other, int crackAt) {
            if (Touches(own, other)) {
                Vx = 0;
                // Frame is only ever moved forward here, so a block further into its break is not
                // set back. A crackAt of 0 stops the block without cracking it.
                if (crackAt > 0 && Frame < crackAt) {
                    AnimFrame = 6;
                    Frame = crackAt;
                }
            }
            if (Contains(other, DrawX, DrawY)) {
                IsSolid = 0;
                IsDead = 1;
            }
        };
        if (g_Boss && g_Boss->IsActive && g_Boss->BossState == static_cast<int>(eBossState::Battle)) {
            meet(BoxOf(*g_Boss), 310);
        }
        for (size_t i = 0; i < cCharacterManagerObj.Objects.size(); ++i) {
            const cEnemyObjectBase& o = *cCharacterManagerObj.Objects[i];
            if (&o == this || !o.IsActive) continue;
            // Any one of these properties is enough to take part; an object is passed over only
            // when it lacks all three and is marked NoContact.
            if (!o.Damageable && !o.IsSolid && !o.IsRideable && o.NoContact) continue;
            meet(BoxOf(o), 300);
        }
        for (const auto& chip : cCharacterManagerObj.MapHitObjects) {
            if (!chip->Collides) continue;
            // Map chips stop the slide but leave the block whole.
            meet({chip->Top, chip->Bottom, chip->Left, chip->Right}, 0);
        }
        // The heroine, by her previous position: a touch (or a head bump from below) starts the break.
        const cPlayer& p = g_Player;
        const float hw = static_cast<float>(p.HalfWidth), hh = static_cast<float>(p.HalfHeight);
        const float pl = p.PrevX - hw, pr = p.PrevX + hw;
        const bool across = pr >= Left && pl <= Right;
        bool hit = false;
        // The 0.1 px slack counts feet resting just above the top edge. The 3 px under the block
        // count only while she is off the ground, so walking closely beneath it does not break it.
        if (Sign() == 1) {
            const float pt = p.PrevY - hh, pb = p.PrevY + hh;
            hit = across &&
                  ((pb >= Top - 0.1f && pt <= Bottom) || (pb >= Top && pt <= Bottom + 3 && !p.OnGround));
        } else {
            const float pt = p.PrevY + hh, pb = p.PrevY - hh;  // her top and bottom against gravity
            hit = across && ((pb <= Top && pt >= Bottom) || (pb <= Top && pt >= Bottom - 3 && !p.OnGround));
        }
        if (hit) StartBreak();
    }
    // Cleared so that the ice test below sees only a hit from this call; an old one would take
    // another 30 frames off each time.
    HitElement = 0;
    HitTestPlayerShots();
    // Enemy shots in the view wear it down without being used up.
    if (X != -100 && Y != -100) {
        const float cx = g_Camera.X, cy = g_Camera.Y;
        for (const EnemyBullet* b : cCharacterManagerObj.EnemyBullets) {
            if (!b->IsActive) continue;
            const float r = b->Radius;
            if (b->DrawX + r < cx || b->DrawX - r > cx + 1280 || b->DrawY + r < cy || b->DrawY - r > cy + 720)
                continue;
            // Two circles touch when their centres are no further apart than the sum of their
            // radii.
            if (std::hypot(X - b->DrawX, Y - b->DrawY) <= Radius + r)
                TakeDamage(static_cast<float>(b->ShotPower));
        }
    }
    // A hit at frame 305 goes back to 275, leaving 145 frames until 420 and not 115. A hit at
    // frame 20 would give -10, so the count stops at 0 and the first sprite returns.
    if (HitElement == kIce) {
        // Fresh ice: 30 frames younger and whole again.
        Frame -= 30;
        Hp = MaxHp;
        if (Frame < 0) {
            Frame = 0;
            AnimFrame = 0;
        }
    }
}

void IceBullet::Draw() {
    CentredSprite(67, AnimFrame, *this, kPriority, stColor(Color[0], Color[1], Color[2], Color[3]));
}

// --- 216 ---------------------------------------------------------------------------------------------

void Awa_big::Act() {
    MoveAlongAngle();
    // At 400 a frame a full turn takes about 164 frames. The same angle drives the bobbing and, in
    // Draw, the sprite's rotation.
    Angle16 = WrapAdd(Angle16, 400);
    Y += 2 * GetSin(Angle16);
    // Each way between 1.0 and 1.6 takes about 60 frames, so a whole pulse lasts about 120.
    if (WorkFlag0 == 0) {
        Scale += 0.01f;
        if (Scale >= 1.6f) WorkFlag0 = 1;
    } else {
        Scale -= 0.01f;
        if (Scale <= 1.0f) WorkFlag0 = 0;
    }
    // Returning after Burst matters here and in the loop below: a second call in the same frame
    // would release another six bubbles.
    if (Frame >= 600) {
        Burst(false);
        return;
    }
    for (const EnemyBullet* b : cCharacterManagerObj.EnemyBullets) {
        // The 70 px reach is fixed and does not follow the pulsing Scale.
        if (b->IsActive && b->Dir == kBubbleShotKind && std::hypot(b->DrawX - X, b->DrawY - Y) <= 70) {
            Burst(true);
            return;
        }
    }
}

void Awa_big::Burst(bool byShot) {
    // Both ways release six bubbles 60 degrees apart and 18 particles 20 degrees apart. A shot
    // gives the particles uneven speeds from 13 upwards; bursting by age sends them all out at 17
    // as an even ring.
    if (byShot) {
        for (int k = 0; k < 6; ++k)
            SpawnObject(DrawX, DrawY, kBubbleType, 0, 3, static_cast<float>(k * 10922));
        for (int k = 0; k < 18; ++k) {
            const float f = static_cast<float>(13 + GetRandomInt(0, 9));
            SpawnEffect(
                {.x = DrawX, .y = DrawY, .kind = EffectKind::VariantParticle, .speed = f, .angle = k * 3640});
        }
    } else {
        for (int k = 0; k < 18; ++k)
            SpawnEffect({.x = DrawX,
                         .y = DrawY,
                         .kind = EffectKind::VariantParticle,
                         .speed = 17,
                         .angle = k * 3640});
        for (int k = 0; k < 6; ++k)
            SpawnObject(DrawX, DrawY, kBubbleType, 0, 3, static_cast<float>(k * 10922));
    }
    IsDead = 1;
}

void Awa_big::CheckCollision() {
    HitTestPlayerShots();
    CollideWithObjects();
    // Freezing skips Burst, so no small bubbles come out; the block takes over at the bubble's
    // draw position.
    if (HitElement == kIce) {
        // Frozen into an ice block.
        SpawnObject(DrawX, DrawY, kIceBlockType, 0, 0, 0);
        IsDead = 1;
    }
}

void Awa_big::Draw() { CentredSprite(73, 0, *this, kBubblePriority, Neutral(), Angle16, Scale); }
