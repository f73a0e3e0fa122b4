// The land animals' walking, throwing and shooting, the soap bubble's drift and burst, and their sprites.
#include "game/enemies/land_animals.h"

#include <cmath>
#include <cstdint>

#include "assets/sound_catalogue.h"
#include "engine/draw_queue.h"
#include "game/core/object_kit.h"
#include "game/enemies/creature_common.h"
#include "game/player/player.h"

using namespace creature;

namespace {

constexpr uint16_t kPriority = 39767;
constexpr uint16_t kBubblePriority = 38767;
constexpr int kSheet = 37;  // the shared small-creature sheet
constexpr int kBombType = 408;
constexpr int kRollingSpikeType = 37;
constexpr int kBubbleType = 506;

// Takes the object's three colour parts but sets the first one to 255, so whatever stands in
// Color[0] does not reach the sprite.
stColor OpaqueTint(const cEnemyObjectBase& o) { return stColor(255, o.Color[1], o.Color[2], o.Color[3]); }

// A part of the creature sheet into a screen rectangle.
void SheetDraw(const stRect& src, const stRect& dst, stColor colour, int flip) {
    DrawImageRectEx(kSheet, &src, &dst, kPriority, 0, 0.5f, 0.5f, colour, flip);
}

// Gives 2 or 0 so that it can be added to a sideways flip of 0 or 1: a sprite mirrored both ways
// gets 1 + 2 = 3.
int GravityFlip() { return Sign() == -1 ? 2 : 0; }

}  // namespace

// --- 194 ---------------------------------------------------------------------------------------------

void PunchUsagi::Act() {
    if (State == kWalk) {
        // InHop is set by kLeap and stays set through the flight, which runs in kWalk; the landing
        // clears it, so the turn is made once per hop.
        if (InHop() == 1.0f && Landed) {
            // Down from a hop: it turns toward the heroine.
            InHop() = 0;
            const bool right = IsRightOfPlayer(false);
            // Vx changes sign only when it leads away from her: on her right, 3 becomes -3, while
            // -3 stays. A Vx of 0 fits neither case.
            if ((Vx > 0 && right) || (Vx < 0 && !right)) Vx = -Vx;
        }
        MoveWithGravity();
        // The walk ends with Frame at 120 or more, so the exact tests at 40 and 60 in kAttack rely
        // on SetState starting Frame again.
        if (GetDistanceToPlayer(false) <= 260 && Frame >= 120) SetState(kAttack);
    } else if (State == kAttack) {
        if (Attack() == 0) {
            MoveFall();
            // The colour changes 20 frames before the shot as a warning. Both tests use ==, so
            // each happens once per attack, and the rabbit then stands until frame 120.
            if (Frame == 40) SetColor(233, 233, 233);
            if (Frame == 60) Shot(AheadX(*this, 25), DrawY - 2, 1, 47, 7, FacingAngle(*this));
            if (Frame >= 120) SetState(kWalk);
        } else if (Attack() == 10) {
            // Attack 10 spends one frame in kAttack; the crouch of kLeap begins on the next call,
            // because the states form one else-if chain.
            SetState(kLeap);
        }
    } else if (State == kLeap) {
        MoveFall();
        if (Frame >= 30 && Landed) {
            Vy = -11;
            InHop() = 1.0f;
            // Y is moved by hand, so the hit box must be refreshed before anything tests it. If it
            // still counted as landed on the next frame, kWalk would take the hop as finished at
            // once.
            Y -= 11;
            RefreshHitBox();
            SetState(kWalk);
        }
    }
}

void PunchUsagi::Draw() {
    DrawOffsetY = -10;
    Scale = 1;
    Dir = Vx > 0 ? 2 : 3;
    if (State == kAttack) {
        DrawOffsetX = Dir == 2 ? -20.0f : 20.0f;
        StepFrame(*this, 5, 7);
        DrawAnimFrame(147);
        return;
    }
    StepFrame(*this, SpeedGap(*this, 9, 2), 6);
    DrawAnimFrame(146);
}

// --- 126 ---------------------------------------------------------------------------------------------

void Enemy_Hana::Act() {
    if (State == kWait) {
        if (Frame >= 240) {
            State = kShoot;
            Frame = 0;
        }
        return;
    }
    if (State != kShoot) return;
    if (Pattern() == 0) {
        if (Frame == 30) {
            // Four shots at 43152, 47152, 51152 and 55152. A full turn is 65536 and 49152 points
            // straight up, so the fan leans equally to both sides.
            for (int a = 43152; a <= 55152; a += 4000)
                Shot(DrawX, DrawY - 15, 4, 5, 8, static_cast<float>(a));
        }
        if (Frame >= 50) {
            State = kWait;
            Frame = 0;
        }
    } else if (Pattern() == 1) {
        // The lower bound shuts out frame 0, which is also a multiple of 60. Shots leave at 60,
        // 120 and so on up to 360, six in all before the wait returns at 400.
        if (Frame >= 30 && Frame % 60 == 0) {
            const float r = GetRandomFloat(0.0f, 1.0f);
            // The random part spans 44152 to 54152, up to 5000 to either side of straight up.
            Shot(DrawX, DrawY - 15, 4, 5, 8, 44152.0f + 10000.0f * r);
        }
        if (Frame >= 400) {
            State = kWait;
            Frame = 0;
        }
    }
}

void Enemy_Hana::Draw() {
    DrawOffsetY = -15;
    AnimFrame = 0;
    DrawAnimFrame(130);
}

// --- 46 ----------------------------------------------------------------------------------------------

void TeatimeUsagi::Act() { MoveFall(); }

void TeatimeUsagi::Draw() {
    AnimFrame = 0;
    DrawAnimFrame(145);
}

// --- 40, 41, 145 -------------------------------------------------------------------------------------

void Patainu::Act() {
    const bool medal = MedalSwitch() == 1.0f;
    if (medal) Medals = 11;  // MagicalBomb, set again every frame
    if (Walk() == 0) {
        if (State == kStart) {
            // This must run once: the speed is kept in PaceSpeed, cut to a whole number (2.7
            // becomes 2), before Vx is cleared. Without the change to kPace, the next frame would
            // overwrite it with the current Vx.
            PaceSpeed() = Trunc(Vx);
            Vx = 0;
            State = kPace;
        }
        MoveShuttleAlongAngle(0.2f);
    } else {
        MoveAlongAngle();
    }
    // The bombs, the tint and the spikes all count on this one clock, which is advanced before
    // they test it.
    Clock() = WrapAdd(Clock(), 1);
    if (medal) {
        if (Clock() % 240 == 0) {
            PlaySeWithCooldown(25);
            SpawnObject(DrawX, DrawY, kBombType, 0, 0, 0);
        }
        if (Clock() % 15 == 0) SetColor(90, 90, 64);
    }
    if (SpikeEvery() == 0.0f) SpikeEvery() = 200;
    if (Trait() == 1) {
        // A whole part of 0 (a Param2 between 0 and 1) counts as 200, like 0 itself.
        int every = Trunc(SpikeEvery());
        // Needed besides the test against 0.0 above: 0.5 passes that one but truncates to 0, and a
        // remainder by 0 is undefined.
        if (every == 0) every = 200;
        if (Clock() % every == 0) {
            PlaySeWithCooldown(25);
            SpawnObject(DrawX, DrawY, kRollingSpikeType, 0, 0, 300);
            SpawnEffect({.x = DrawX,
                         .y = DrawY,
                         .kind = EffectKind::GlowRing,
                         .sprite = 3,
                         .alpha = 200,
                         .alphaStep = -5,
                         .scale = 0.1f,
                         .scaleStep = 0.06f,
                         .life = 40});
        }
    } else if (Trait() == 4) {
        Medals = 9;  // Light
    }
}

void Patainu::Draw() {
    if (AnimCounter >= 36) AnimCounter = 0;
    stRect src, dst;
    src.Set(55.0f * static_cast<float>(AnimCounter / 9), 230, 55, 35);
    dst.Set(std::trunc(DrawX - 27 - g_Camera.X), DrawY - 17 - g_Camera.Y, 55, 35);
    // The speed runs along Angle, so the sign of Vx alone does not tell left from right: a cosine
    // of -1 with Vx -2 gives 2, a move to the right.
    SheetDraw(src, dst, Tint(*this), Cos(Angle) * Vx > 0 ? 1 : 0);
}

// --- 43 ----------------------------------------------------------------------------------------------

void Hamstar::Act() {
    // Values 0 and 1 both move it and differ in the medal; with another value it stands still and
    // Medals is left alone.
    if (KeepsMedal() == 0) {
        Medals = 0;
        MoveAlongAngle();
    } else if (KeepsMedal() == 1) {
        MoveAlongAngle();
    }
}

void Hamstar::Draw() {
    stRect src, dst;
    src.Set(KeepsMedal() == 1 ? 500.0f : 380.0f, 0, 60, 40);
    dst.Set(std::trunc(DrawX - 30 - g_Camera.X), DrawY - 20 - g_Camera.Y, 60, 40);
    // The sideways test is the reverse of Patainu's: here the unflipped picture serves for moving
    // right.
    SheetDraw(src, dst, Tint(*this), (Cos(Angle) * Vx > 0 ? 0 : 1) + GravityFlip());
}

// --- 87 ----------------------------------------------------------------------------------------------

void Tako::Act() {
    SwayAngle() += 200;
    // The sway is added on top of the movement along Angle. At 200 a frame a full turn of 65536
    // takes about 328 frames, and the steps of at most 1 px add up to roughly 52 px to each side.
    X += Cos(SwayAngle());
    MoveAlongAngle();
    if (MedalSwitch() == 1.0f) {
        static constexpr int kMedals[4] = {3, 18, 31, 28};  // Ice, ChargeWater, AquaBubble, ControlBubble
        // The range test guards the four-entry table; another Attack leaves Medals as it is.
        if (Attack() >= 0 && Attack() <= 3) Medals = kMedals[Attack()];
    }
    if (CycleFrames() == 0) CycleFrames() = 230;
    // Taken in 64 bits so that cycle + 120 cannot overflow for a very large CycleFrames.
    const int64_t cycle = CycleFrames();
    const int64_t frame = Frame;
    if (frame == cycle) FlashTint(*this, 255);
    const cGameState& g = g_GameState;
    const bool near = DrawX >= g.ViewLeft - 120 && DrawX <= g.ViewRight + 120 && DrawY >= g.ViewTop - 120 &&
                      DrawY <= g.ViewBottom + 120;
    if (near) {
        // With the default 230 it flashes at 230 and fires at 250. The >= lets a shot that came
        // due out of view go off as soon as the view is near.
        if (Attack() == 0 && frame >= cycle + 20) {
            Shot(DrawX, DrawY - 2, 1, 1, 3, static_cast<float>(GetAngleToPlayer(false)));
            Frame = 0;
            PlaySeWithCooldown(33);
        } else if (Attack() == 1 && frame >= cycle + 40) {
            Shot(DrawX, DrawY - 2, 1, 45, 7, static_cast<float>(GetAngleToPlayer(false)));
            Frame = 0;
            // Attack 2 fires three times in a cycle, at 250, 290 and 330 for the default, so it
            // must not reset Frame here. A bubble whose frame passes out of view is skipped.
            PlaySeWithCooldown(1);
        } else if (Attack() == 2 && (frame == cycle + 20 || frame == cycle + 60 || frame == cycle + 100)) {
            SpawnObject(DrawX, DrawY - 5, kBubbleType, 2, 1, static_cast<float>(GetAngleToPlayer(false)));
            PlaySeWithCooldown(1);
        } else if (Attack() == 3 && frame >= cycle + 40) {
            SpawnObject(DrawX, DrawY - 5, kBubbleType, 3, 1, static_cast<float>(GetAngleToPlayer(false)));
            Frame = 0;
            PlaySeWithCooldown(1);
        }
    }
    // Stands outside the view test so that the three-bubble cycle starts over even when nothing
    // was fired.
    if (Attack() == 2 && frame > cycle + 120) Frame = 0;
}

void Tako::Draw() {
    AnimFrame = 0;
    DrawAnimFrame(128);
    // The sign above it shows its attack.
    const int entry = Attack() % 3;
    // The remainder of a negative Attack can be negative (-1 % 3 is -1), and the cast to uint32_t
    // would turn that into a huge entry number.
    if (entry < 0) return;
    const stPoint pos{ScreenX(*this) - 10 + 20.0f * static_cast<float>(Dir % 2), ScreenY(*this) - 100};
    DrawAtlasSpriteEx(129, static_cast<uint32_t>(entry), &pos, kPriority, 0, 0, 0.5f, 0.5f, Scale, Scale,
                      OpaqueTint(*this), 0, true, 0, 0, 1, 1);
}

// --- 47 ----------------------------------------------------------------------------------------------

void PrairieDog::Act() {
    MoveFall();
    if (State == kWait) {
        if (WaitFrames() == 0) WaitFrames() = 150;
        // Frame keeps counting while she is far away, so after a long wait it rises as soon as she
        // comes within 500 px.
        if (GetDistanceToPlayerX() <= 500 && Frame >= WaitFrames()) {
            State = kRise;
            Frame = AnimCounter = 0;
        }
    } else if (State == kRise) {
        if (Frame == 20) FlashTint(*this, 255);
        if (Frame == 30) {
            const float d = GetDistanceToPlayerX();
            const bool up = Sign() == 1;
            const float base = up ? 49152.0f : 16384.0f;
            // Tilted toward the heroine by 16 x her distance across.
            const bool herRight = g_Player.PrevX >= DrawX;
            // Upright, with her 200 px to the right: 49152 + 3200 = 52352. With gravity reversed
            // the same place gives 16384 - 3200 = 13184; the sign swaps because right lies on the
            // other side of straight down.
            const float angle = herRight == up ? base + 16 * d : base - 16 * d;
            PlaySeWithCooldown(1);
            // It stands still, so Vx serves as the shot's speed, where the other calls pass a
            // fixed number.
            Shot(DrawX, DrawY - 5, 4, 37, Vx, angle);
        }
        if (Frame >= 50) {
            State = kSink;
            Frame = AnimCounter = 0;
        }
    } else if (State == kSink) {
        if (Frame >= 30) {
            State = kWait;
            Frame = AnimCounter = 0;
        }
    }
}

void PrairieDog::Draw() {
    // Holding the counter at 23 keeps the fourth sprite (23 / 6 = 3) on show. Rising runs x from
    // 440 to 590, and sinking runs back.
    if (AnimCounter > 23) AnimCounter = 23;
    float x = 440;
    if (State == kRise) x = 440.0f + 50.0f * static_cast<float>(AnimCounter / 6);
    if (State == kSink) x = 590.0f - 50.0f * static_cast<float>(AnimCounter / 6);
    if (!Landed) x = 440;
    stRect src, dst;
    src.Set(x, 230, 50, 55);
    const float dy = Sign() == -1 ? 15.0f : 35.0f;
    dst.Set(std::trunc(DrawX - 25 - g_Camera.X), std::trunc(DrawY - dy - g_Camera.Y), 50, 55);
    SheetDraw(src, dst, OpaqueTint(*this), GravityFlip());
}

// --- 48 ----------------------------------------------------------------------------------------------

void ArrowGirl::Act() {
    MoveWithGravity();
    if (State == kWait) {
        if (WaitFrames() == 0) WaitFrames() = 140;
        if (GetDistanceToPlayerX() <= 500 && Frame >= WaitFrames()) {
            State = kDraw;
            Frame = AnimCounter = 0;
        }
    } else if (State == kDraw) {
        // She turns toward the heroine only while drawing; this method leaves Dir alone in kLoose,
        // 14 frames in which the heroine may cross over.
        Dir = g_Player.PrevX <= DrawX ? 1 : 0;
        if (Frame >= 40) {
            State = kLoose;
            Frame = AnimCounter = 0;
        }
    } else if (State == kLoose) {
        if (Frame == 8) FlashTint(*this, 255);
        if (Frame >= 14) {
            Shot(DrawX, DrawY - 2, 1, 38, 10, FacingAngle(*this));
            if (g_SeArrow != nullptr) g_SeArrow->Play();
            State = kWait;
            // AnimCounter can be left as it is: kWait draws the fixed sprite at x 0, and leaving
            // kWait clears it.
            Frame = 0;
        }
    }
}

void ArrowGirl::Draw() {
    DrawOffsetY = -5;
    float x = 0;
    if (State == kDraw) {
        if (AnimCounter > 35) AnimCounter = 35;
        x = 60.0f * static_cast<float>(AnimCounter / 6 + 1);
    } else if (State == kLoose) {
        if (AnimCounter > 17) AnimCounter = 17;
        // Starts on sprite 6, the one drawing ended on (35 / 6 + 1 = 6), so the change of state
        // shows no jump; it then holds sprite 8.
        x = 60.0f * static_cast<float>(AnimCounter / 6 + 6);
    }
    SrcRect.Set(x, 565, 60, 80);
    DstRect.Set(std::trunc(DrawX - 30 - g_Camera.X), DrawY - 40 - g_Camera.Y + DrawOffsetY, 60, 80);
    DrawImageRect(kSheet);
}

// --- 45 ----------------------------------------------------------------------------------------------

void MinimumKobito::Act() {
    if (State == kWalk) MoveWithGravity();
}

void MinimumKobito::Draw() {
    if (AnimCounter >= 54) AnimCounter = 0;
    stRect src, dst;
    src.Set(36.0f * static_cast<float>(AnimCounter / 6), 305, 36, 36);
    dst.Set(std::trunc(DrawX - 18 - g_Camera.X), DrawY - 18 - g_Camera.Y, 36, 36);
    SheetDraw(src, dst, Tint(*this), (Vx >= 0 ? 1 : 0) + GravityFlip());
}

// --- 506 ---------------------------------------------------------------------------------------------

void BulletBubble::Act() {
    if (Touched) {
        // It bursts on a wall, floor or ceiling; the rest of the frame still runs.
        IsDead = 1;
        for (int i = 0; i < 10; ++i) {
            const int a = RandomAngle();
            // Each shard starts 30 px from the centre and flies on along the same angle, so the
            // ring opens outward.
            SpawnEffect({.x = DrawX + 30 * GetCos(a),
                         .y = DrawY + 30 * GetSin(a),
                         .kind = EffectKind::FlatShard,
                         .speed = 6.0f,
                         .angle = a,
                         .sprite = 19});
        }
        PlaySeWithCooldown(29);
    }
    if (Motion() == 0) {
        Angle16 = Trunc(Angle);
        // Draw adds 100 on each call, so with one Act to one Draw this motion turns by -100,
        // against the spin of the others.
        DrawAngle = WrapAdd(DrawAngle, -200);
        MoveAlongAngle();
        // From a BobAngle of 0 and Sign() 1 the sine is negative first: the bubble rises about 70
        // px and sinks back within some 109 frames (65536 / 600). Reversed gravity mirrors this.
        BobAngle() -= 600.0f * static_cast<float>(Sign());
        Y += 2 * Sin(BobAngle());
    } else if (Motion() == 1) {
        MoveWithGravity();
    } else if (Motion() == 2) {
        SetColor(64, 64, 64);
        MoveAlongAngle();
    } else if (Motion() == 3) {
        SetColor(64, 64, 64);
        MoveHoming(200);
    }
}

void BulletBubble::Draw() {
    DrawAngle = WrapAdd(DrawAngle, 100);
    const stPoint pos{ScreenX(*this), ScreenY(*this)};
    DrawAtlasSpriteEx(73, 0, &pos, kBubblePriority, DrawAngle, 0, 0.5f, 0.5f, 1.2f, 1.2f, OpaqueTint(*this),
                      0, true, 0, 0, 1, 1);
}
