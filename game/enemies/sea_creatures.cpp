// The sea creatures' swimming, falling out of the water, leaping, chasing and riding, and their sprites.
#include "game/enemies/sea_creatures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/draw_queue.h"
#include "game/enemies/creature_common.h"
#include "game/player/player.h"

using namespace creature;

namespace {

// Each creature's Act moves it once a frame and its Draw picks the sprite from the resulting
// heading and speed, mostly through the shared helpers below. The swimmers choose between swimming
// and falling by the water marks SparkleTimer and SparkleHold, and AlwaysActiveParam carries the
// fall speed from one frame to the next. For the dolphins, CheckCollision decides whether the
// heroine rides and the next Act carries her with that result. Angles are 16-bit, 65536 to a full
// turn, and y grows downward.
constexpr uint16_t kPriority = 39767;

// Out of the water: the fall speed (AlwaysActiveParam) grows 0.3 a frame up to 10.
void FallOutOfWater(cEnemyObjectBase& o) {
    // From rest the speed reaches the cap on the 34th frame (33 x 0.3 = 9.9). Only Y moves, so the
    // fall is straight down, and most callers zero the field in water so that the next fall starts
    // from rest.
    o.AlwaysActiveParam = std::min(o.AlwaysActiveParam + 0.3f, 10.0f);
    o.Y += o.AlwaysActiveParam;
}

// Facing the motion along the heading: 2 (mirrored) when it runs right, else 3.
void FaceHeading(cEnemyObjectBase& o) { o.Dir = Cos(o.Angle) * o.Vx > 0 ? 2 : 3; }

// Frames first .. first + 2, the next every 7 counts (a frame below `entry` starts at `first`).
void SwimFrames(cEnemyObjectBase& o, int first, int entry) {
    // AnimFrame widens to int here, so an entry of -1 never matches. With first 6 and entry 4,
    // frame 5 passes and stays up until the next step makes it 6.
    if (o.AnimFrame <= entry || o.AnimFrame > first + 2) o.AnimFrame = static_cast<uint16_t>(first);
    if (o.AnimCounter % 7 == 0) {
        ++o.AnimFrame;
        if (o.AnimFrame > first + 2) o.AnimFrame = static_cast<uint16_t>(first);
    }
}

void DrawFish(cEnemyObjectBase& o, int set, int first, int entry) {
    FaceHeading(o);
    SwimFrames(o, first, entry);
    o.DrawAnimFrame(set);
}

// The swordfish: from rest up to its spawn speed, 0.1 a frame.
void ActKajiki(cEnemyObjectBase& o) {
    if (o.Frame <= 1) o.Vx = 0;
    // The test comes before the step, so the speed ends just above the spawn speed: for 2 it
    // settles near 2.1.
    if (o.Vx <= o.HomeVx) o.Vx += 0.1f;
    o.MoveAlongAngle();
}

void DrawKajiki(cEnemyObjectBase& o, float row) {
    FaceHeading(o);
    if (o.AnimCounter >= 27) o.AnimCounter = 0;
    // Counts 0-26 give cells 0 to 3, at x 356, 505, 654 and 803; the last cell lasts 6 counts, the
    // others 7.
    o.SrcRect.Set(356.0f + 149.0f * static_cast<float>(o.AnimCounter / 7), row, 149, 70);
    o.DstRect.Set(std::trunc(o.DrawX - 74 - g_Camera.X), std::trunc(o.DrawY - 35 - g_Camera.Y), 149, 70);
    o.DrawImageRect(38);
}

// The dolphins' swim, leap and dive back.
void ActDolphin(cDolphin& o, uint8_t riding) {
    // With the flag down any leftover count is cleared, so below, 0 or less means out of water and
    // 1 or more means in water.
    if (!o.SparkleHold) o.SparkleTimer = 0;
    if (o.Frame <= 1) o.RestVy() = Sin(o.Angle) * o.Vx;
    if (o.StaysInMap() == 1.0f) o.BoundsCheck = 1;
    if (o.Moves() == 0) {
        if (o.State == cDolphin::kSwim) {
            o.MoveAlongAngle();
            // Vy follows the heading while swimming, so the leap starts with the vertical speed
            // the swim had.
            o.Vy = Sin(o.Angle) * o.Vx;
            // The wait until frame 5 keeps a dolphin spawned with a count of 0 from leaping before
            // water has marked it.
            if (o.SparkleTimer <= 0 && o.Frame >= 5) o.State = cDolphin::kLeap;
        } else if (o.State == cDolphin::kLeap) {
            o.X += Cos(o.Angle) * o.Vx;
            o.Y += o.Vy;
            // Gravity for the leap: leaving the water at Vy -4, it takes 20 frames to reach the
            // top.
            o.Vy = std::min(o.Vy + 0.2f, 20.0f);
            if (o.SparkleTimer >= 1) o.State = cDolphin::kDiveBack;
        } else if (o.State == cDolphin::kDiveBack) {
            o.X += Cos(o.Angle) * o.Vx;
            // The water turns the dive by 0.2 a frame but never past RestVy: entering at 4 with a
            // RestVy of -4 takes 40 frames. From here it goes back to kLeap, not to kSwim.
            o.Vy = std::max(o.Vy - 0.2f, o.RestVy());
            o.Y += o.Vy;
            if (o.SparkleTimer <= 0) o.State = cDolphin::kLeap;
        }
    }
    o.RefreshHitBox();
    o.EmitSparkle();
    if (riding && !g_Player.GoalReached) o.CarryPlayer();
}

// The heroine on the dolphin: snapped onto its top when she comes down onto it (normal gravity only), then
// riding while her feet stay within 3 px of its top.
void CollideDolphin(cEnemyObjectBase& o, uint8_t& riding) {
    cPlayer& p = g_Player;
    const bool across = o.Right > p.BoxLeft && p.BoxRight > o.Left;
    if (Sign() == 1) {
        // The dolphin's own vertical speed widens the landing range, so that she is not missed
        // when both move in one frame.
        const float d = std::fabs(Sin(o.Angle) * o.Vx);
        // With the top at 400 and d = 3, her feet may be anywhere from 397 to 405. She must be
        // moving down or level and not stand on ground.
        if (across && p.BoxBottom + d >= o.Top && o.Top + 2 >= p.BoxBottom - d && p.Y - p.PrevY >= 0 &&
            !p.OnGround) {
            riding = 1;
            p.PlaceAtY(o.Top - static_cast<float>(p.HalfHeight));
            // The riding test below reads BoxBottom, so her box must follow the new position
            // first.
            p.RefreshHitBox();
        }
        // The flag is worked out afresh on every pass, so it drops once she walks off the side or
        // moves upward.
        riding = across && o.Top - 3 <= p.BoxBottom && p.BoxBottom <= o.Top + 3 && p.Vy >= 0 ? 1 : 0;
    } else {
        riding = across && o.Top - 3 <= p.BoxBottom && p.BoxBottom <= o.Top + 3 && p.Vy <= 0 ? 1 : 0;
    }
    if (o.Hp > 0 && (o.Damageable || o.HitWithoutHp)) o.HitTestPlayerShots();
    if (!o.NoContact) o.CollideWithObjects();
}

// The dolphins' two tail frames, quicker with the speed.
void DrawDolphin(cEnemyObjectBase& o, int first, int least) {
    FaceHeading(o);
    if (o.AnimFrame < first || o.AnimFrame > first + 1) o.AnimFrame = static_cast<uint16_t>(first);
    if (o.AnimCounter >= SpeedGap(o, 8, least)) {
        o.AnimCounter = 0;
        o.AnimFrame = static_cast<uint16_t>(o.AnimFrame == first ? first + 1 : first);
    }
    o.DrawAnimFrame(125);
}

}  // namespace

// --- 105, 106 ----------------------------------------------------------------------------------------

void NormalKajiki::Act() { ActKajiki(*this); }
void NormalKajiki::Draw() { DrawKajiki(*this, 235); }
void AngleKajiki::Act() { ActKajiki(*this); }
void AngleKajiki::Draw() { DrawKajiki(*this, 305); }

// --- 80 ----------------------------------------------------------------------------------------------

void HadeFish_Ao::Act() {
    if (SparkleTimer < 0) {
        FallOutOfWater(*this);
        return;
    }
    AlwaysActiveParam = 0;
    MoveAlongAngle();
    // After 100 frames about 13% of the stroke's speed is left (0.98 to the power 100); it then
    // glides at that speed until frame 120.
    if (Frame <= 100) Vx -= Vx * 0.02f;
    if (Frame == 120) {
        // The next stroke.
        Frame = 0;
        Vx = HomeVx;
    }
}

void HadeFish_Ao::Draw() { DrawFish(*this, 126, 0, -1); }

// --- 81 ----------------------------------------------------------------------------------------------

void HadeFish_Aka::Act() {
    float& fall = AlwaysActiveParam;
    if (SparkleTimer < 0) {
        // Clearing Vx makes the next upward swim gather speed from rest.
        Vx = 0;
        fall += 0.2f * static_cast<float>(Sign());
        if (Sign() == 1) {
            fall = std::min(fall, 10.0f);
        } else {
            fall = std::max(fall, -10.0f);
        }
        Y += fall;
        RefreshHitBox();
    } else {
        // A fall carries on into the water and fades there: from 10 it takes 50 frames to die out.
        if (fall > 0) fall -= 0.2f;
        // 49152 is three quarters of a turn, straight up. It is set every frame because the leap
        // below turns the heading round.
        Angle = 49152;
        Y += fall;
        if (Rises() == 0) {
            MoveAlongAngle();
            Vx += 0.03f;
        }
    }
    // A positive count with the flag down means it was in water until the last collision pass.
    if (SparkleTimer > 0 && !SparkleHold) {
        // Out of the water: a leap against gravity.
        SparkleTimer = -2;
        // Under normal gravity 0.2 is added back a frame, so it rises for about 50 frames and some
        // 245 px.
        fall = -10;
        Angle += 32768;
        MoveAlongAngle();
    }
}

void HadeFish_Aka::Draw() { DrawFish(*this, 126, 6, 4); }

// --- 82 ----------------------------------------------------------------------------------------------

void HadeFish_Ki::Act() {
    if (SparkleTimer < 0) {
        FallOutOfWater(*this);
    } else {
        AlwaysActiveParam = 0;
        if (State == kSwim) {
            MoveAlongAngle();
            if (Frame >= 240) {
                SetState(kHome);
                Angle16 = Trunc(Angle);
            }
        } else if (State == kHome) {
            MoveHoming(150);
            if (Frame >= 240) SetState(kSwim);
        }
    }
    if (SparkleTimer > 0 && !SparkleHold) {
        // At the surface: the step is undone and the heading mirrored top to bottom.
        SparkleTimer = 0;
        Y = DrawY;
        if (Angle < 0) {
            Angle = -Angle;
        } else if (Angle > 0) {
            // Straight up, 49152, becomes straight down, 16384. A heading of exactly 0 is level
            // and needs no change.
            Angle = 65536.0f - Angle;
        }
    }
}

void HadeFish_Ki::Draw() { DrawFish(*this, 126, 3, 1); }

// --- 83-86 -------------------------------------------------------------------------------------------

void MaruFish_Green::Act() {
    if (!SparkleHold) {
        MoveFall();
        return;
    }
    AlwaysActiveParam = 0;
    MoveShuttleAlongAngle(0.1f);
}

void MaruFish_Green::Draw() { DrawFish(*this, 127, 0, -1); }

void MaruFish_Blue::Act() {
    if (!SparkleHold) {
        MoveFall();
        return;
    }
    AlwaysActiveParam = 0;
    if (Course() == 0) {
        MoveAlongAngle();
    } else if (Course() == 1) {
        // The default is stored in the field itself; at 1000 a frame a full circle takes about 66
        // frames.
        if (TurnStep() == 0.0f) TurnStep() = 1000;
        MoveAlongAngleTurning(Trunc(TurnStep()));
    }
}

void MaruFish_Blue::Draw() { DrawFish(*this, 127, 3, 2); }

void MaruFish_Red::Act() {
    if (!SparkleHold) {
        MoveFall();
        return;
    }
    AlwaysActiveParam = 0;
    if (State == kSwim) {
        // Set every frame, because a chase leaves its own speed in Vx.
        Vx = HomeVx;
        MoveAlongAngle();
        if (SightRange() == 0.0f) SightRange() = 160;
        // With the default sight of 160 and the chase ending at 280, a distance of 200 changes
        // neither state, so it does not flicker between them.
        if (GetDistanceToPlayer(false) <= SightRange()) {
            State = kChase;
            Frame = 0;
            // The chase starts from rest and needs about 150 frames to reach its top speed of 3.
            Vx = 0;
            SetEmote(1);
        }
    } else if (State == kChase) {
        Vx = std::min(Vx + 0.02f, 3.0f);
        MoveHoming(3000);
        if (GetDistanceToPlayer(false) >= 280) {
            State = kSwim;
            Frame = 0;
        }
    }
}

void MaruFish_Red::Draw() {
    // It turns its sprite only every 30 frames.
    if (Frame % 30 == 0) FaceHeading(*this);
    SwimFrames(*this, 6, 5);
    DrawAnimFrame(127);
    DrawEmote();
}

void MaruFish_Black::Act() {
    // After its turn it falls until a Water marks it again: the latch keeps the turn from repeating in the
    // air every frame.
    if (SparkleHold) WorkFlag1 = 0;
    // A count of 0 also means falling, so one spawned in the air drops until water marks it.
    if (SparkleTimer == 0 || WorkFlag1) {
        FallOutOfWater(*this);
        return;
    }
    AlwaysActiveParam = 0;
    if (Swims() == 0) MoveAlongAngle();
    if (SparkleTimer == -1) {
        Angle += 32768;
        SparkleTimer = 0;
        // With the heading reversed, this step cancels the swim step made above and puts it back
        // at the water's edge.
        MoveAlongAngle();
        WorkFlag1 = 1;
    }
}

void MaruFish_Black::Draw() { DrawFish(*this, 127, 9, 8); }

// --- 88, 89 ------------------------------------------------------------------------------------------

void Iruka_Blue::Act() { ActDolphin(*this, Riding); }
// Riding goes in by reference here and is written; Act only reads a copy of it.
void Iruka_Blue::CheckCollision() { CollideDolphin(*this, Riding); }
void Iruka_Blue::Draw() { DrawDolphin(*this, 3, 6); }
void Iruka_Pink::Act() { ActDolphin(*this, Riding); }
void Iruka_Pink::CheckCollision() { CollideDolphin(*this, Riding); }
void Iruka_Pink::Draw() { DrawDolphin(*this, 0, 5); }

// --- 42 ----------------------------------------------------------------------------------------------

void Bird::Act() {
    if (Flight() == 0) {
        MoveAlongAngle();
    } else if (Flight() == 1) {
        MoveAlongAngle();
        // Its test rectangle is 1070 px wide, not the screen's 1280.
        const bool outside =
            X < g_Camera.X || X > g_Camera.X + 1070 || Y < g_Camera.Y || Y > g_Camera.Y + 720;
        // The frame test leaves it 60 frames to fly back in before it may aim again.
        if (outside && Frame > 60) {
            Angle = static_cast<float>(GetAngleToPlayer(false));
            Frame = 0;
        }
    } else if (Flight() == 2) {
        if (Frame <= 180) MoveHoming(1000);
    }
}

void Bird::Draw() {
    if (AnimCounter >= 14) AnimCounter = 0;
    stRect src, dst;
    src.Set(55.0f * static_cast<float>(AnimCounter / 7), 265, 55, 40);
    dst.Set(DrawX - 27 - g_Camera.X, DrawY - 20 - g_Camera.Y, 55, 40);
    // Bit 1 is set when it flies right or stands still, bit 2 under reversed gravity; flying right
    // upside down gives 3.
    const int flip = (Cos(Angle) * Vx >= 0 ? 1 : 0) + (Sign() == -1 ? 2 : 0);
    DrawImageRectEx(37, &src, &dst, kPriority, 0, 0.5f, 0.5f, stColor(Color[0], Color[1], Color[2], Color[3]),
                    flip);
}

// --- 195 ---------------------------------------------------------------------------------------------

void Manbou::Act() {
    // This comes before the water test, so any other Param neither swims nor falls.
    if (Swims() != 0) return;
    if (!SparkleHold) {
        // The fall speed is never reset: a second fall goes on at the speed the first reached.
        if (Vx > 0) Vx -= 0.1f;
        // The last 0.2 is cut to 0 in one go, and so is a negative speed.
        if (Vx <= 0.2f) Vx = 0;
        FallOutOfWater(*this);
        return;
    }
    // One bob takes about 109 frames, and at half a pixel a frame at most it spans about 17 px
    // from top to bottom.
    BobAngle() = std::fmod(BobAngle() + 600.0f, 65536.0f);
    Y += Sin(BobAngle()) * 0.5f;
    MoveAlongAngle();
    Dir = Cos(Angle) * Vx <= 0 ? 1 : 0;
}

void Manbou::Draw() {
    AnimFrame = 0;
    DrawAnimFrame(150);
}

// --- 196 ---------------------------------------------------------------------------------------------

void Tinanago::Act() {
    const float step = g_GameState.SlowFrames > 0 ? 0.5f : 1.0f;
    if (State == kHidden) {
        if (GetDistanceToPlayerX() <= 160) SetState(kRise);
    } else if (State == kRise) {
        if (HalfHeight < 116) {
            // At normal speed the half height grows as fast as the centre rises, so the lower edge
            // stays at the ground. From 10 to 116 takes 106 frames.
            HalfHeight += step;
            Y -= 1;
        }
        HalfHeight = std::min(HalfHeight, 116.0f);
        // It stays up out to 300 px though it rises only within 160, but sinks after 240 frames
        // even if she stays.
        if (GetDistanceToPlayerX() >= 300 || Frame >= 240) SetState(kSink);
    } else if (State == kSink) {
        if (HalfHeight > 10) {
            HalfHeight -= step;
            Y += 1;
        }
        HalfHeight = std::max(HalfHeight, 10.0f);
        // Sinking takes 106 frames, or 212 at the half step, so it is fully down before it can
        // rise again.
        if (Frame > 260) SetState(kHidden);
    }
    // The offset runs from 0 when hidden to -106 at full height.
    DrawOffsetY = 10 - HalfHeight;
    RefreshHitBox();
}

void Tinanago::Draw() {
    DrawOffsetX = -15;
    // Only the part above the ground: the top 2 x HalfHeight of the 232-px sprite.
    const stPoint pos{ScreenX(*this) - 15, ScreenY(*this) + DrawOffsetY};
    // The last argument is the share of the sprite's height shown: 20 of 232 px when hidden, all
    // of it at a half height of 116.
    DrawAtlasSpriteEx(151, 0, &pos, kPriority, 0, 0, 0.5f, 0.5f, 1, 1, stColor(255, 64, 64, 64), 0, true, 0,
                      0, 1, 2 * HalfHeight / 232.0f);
}
