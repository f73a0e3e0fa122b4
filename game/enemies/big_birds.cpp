// The big birds' cruise, their triggers and attacks, and their nine-frame sprites.
#include "game/enemies/big_birds.h"

#include <cmath>

#include "game/enemies/creature_common.h"
#include "game/enemies/enemy_bullet.h"
#include "game/player/player.h"

using namespace creature;

namespace {

// Drives five kinds of large bird, each cruising along its heading until a distance to the heroine
// or a frame count starts its attack. Attack() selects the variant and State the phase, while
// Frame times the steps inside a phase, so those timings need Frame to start again when the state
// changes. Some variants go back to cruising afterwards and others fly off for good. Dir links
// behaviour to drawing: 0 and 1 show the cruise, 10 and 11 the attack, with the odd values facing
// left.
constexpr int kFireShot = 40;

// Along the heading, facing it.
void Cruise(cEnemyObjectBase& o) {
    // Vx is the speed along the angle and may be negative, so the facing comes from the sign of
    // its product with the cosine, not from the angle alone.
    o.MoveAlongAngle();
    o.Dir = Cos(o.Angle) * o.Vx <= 0 ? 1 : 0;
}

// Facing the heroine for an attack: 11 when she is to the left (or level), else 10.
void AttackFacing(cEnemyObjectBase& o) { o.Dir = g_Player.PrevX <= o.DrawX ? 11 : 10; }

// Up when it is below her, else down; left when it is right of her, else right.
float VerticalToward(const cEnemyObjectBase& o) { return o.Y > g_Player.PrevY ? 49152.0f : 16384.0f; }
// With 65536 units to a turn and Y growing downwards, 0 is right, 16384 down, 32768 left and 49152
// up. A tie gives right here and down in VerticalToward.
float HorizontalToward(const cEnemyObjectBase& o) { return o.X > g_Player.PrevX ? 32768.0f : 0.0f; }

// The attack of the cruise-then-stop kind: kAttack with Dir + 10, its volley counter reset and a flash.
void StopAndFlash(cBigBird& o, int dir) {
    // The caller passes the finished attack facing, 10 or 11. Volleys must be cleared here because
    // the attacks that count their volleys stop at a cap and would otherwise fire nothing the
    // second time.
    o.Dir = dir;
    o.AnimFrame = 0;
    o.Volleys() = 0;
    o.State = cBigBird::kAttack;
    o.Frame = o.AnimCounter = 0;
    FlashTint(o, 255);
}

// The fire bird's three shots, along its angle and 1500 either side.
void ThreeWayFire(cEnemyObjectBase& o) {
    PlaySeWithCooldown(30);
    const float y = o.DrawY - 25.0f * static_cast<float>(Sign());
    // The middle shot goes first; 1500 units are about 8 degrees, so the fan is some 16 degrees
    // wide.
    for (float d : {0.0f, -1500.0f, 1500.0f})
        Shot(AheadX(o, 15), y, 7, kFireShot, 4, o.Angle + d, 0.04f, 200);
}

void DrawBigBird(cEnemyObjectBase& o, int set) {
    if (o.Dir == 0 || o.Dir == 1) {
        // Five cruise pictures, 0 to 4, last 8 counts each, so the counter wraps at 40.
        if (o.AnimCounter >= 40) o.AnimCounter = 0;
        o.AnimFrame = static_cast<uint16_t>(o.AnimCounter / 8);
    } else if (o.Dir == 10 || o.Dir == 11) {
        // Attack pictures 5 to 8 last 6 counts each: a count of 23 gives 8, and 24 gives 9, which
        // wraps to 5. A count carried over from the cruise, such as 39, is caught by the same
        // test.
        int frame = 5 + o.AnimCounter / 6;
        if (frame >= 9) {
            frame = 5;
            o.AnimCounter = 0;
        }
        o.AnimFrame = static_cast<uint16_t>(frame);
    } else {
        o.AnimFrame = 0;
    }
    o.DrawAnimFrame(set);
}

}  // namespace

// --- 189 ---------------------------------------------------------------------------------------------

void BigBird_siro::Act() {
    // A variant outside 0 to 3 does not even move. Variant 0 passes this test but matches no
    // trigger below, so it cruises on.
    if (Attack() < 0 || Attack() > 3) return;
    if (State == kCruise) {
        Cruise(*this);
        // The trigger axis is across the dive axis: variant 1 waits until she is within 60 px
        // sideways and then dives up or down, variant 2 until she is within 60 px in height and
        // then dives sideways.
        if (Attack() == 1 && GetDistanceToPlayerX() <= 60) {
            AttackFacing(*this);
            SetState(kAttack);
            SetEmote(1);
        } else if (Attack() == 2 && GetDistanceToPlayerY() <= 60) {
            SetState(kAttack);
            SetEmote(1);
        } else if (Attack() == 3 && Frame >= 120) {
            SetState(kAttack);
        }
        return;
    }
    if (State != kAttack || Attack() == 0) return;
    // The aim is taken once, after 40 frames of standing still, so the dive does not follow her if
    // she moves later.
    if (Frame == 40) {
        if (Attack() == 1) {
            Angle = VerticalToward(*this);
        } else if (Attack() == 2) {
            AttackFacing(*this);
            Angle = HorizontalToward(*this);
        } else {
            Angle = PlayerAngle(*this);
            Dir = Cos(Angle) * Vx <= 0 ? 1 : 0;
        }
    }
    // This must follow the aiming above, so that the first step on frame 40 already uses the new
    // angle. The attack has no way back to the cruise.
    if (Frame >= 40) MoveAlongAngle();
}

void BigBird_siro::Draw() {
    DrawEmote();
    DrawBigBird(*this, 134);
}

// --- 190 ---------------------------------------------------------------------------------------------

void BigBird_Fire::Act() {
    if (Attack() == 0) {
        if (State == kCruise) {
            Cruise(*this);
            if (Frame >= 240) {
                SetState(kAttack);
                FlashTint(*this, 255);
                AttackFacing(*this);
                // 10922 is a sixth of a turn, the place of the first fireball on the ring.
                RingAngle() = 10922;
            }
        } else if (State == kAttack) {
            // Taken once and shared by the whole ring, so the fireballs later fly off in parallel.
            if (Frame == 1) Angle16 = GetAngleToPlayer(false);
            // Frames 20 to 120 place six fireballs, at 10922, 21844 and so on to 65532, which
            // closes the circle. The sixth is placed on frame 120, before the state changes below.
            if (Frame >= 20 && Frame % 20 == 0) {
                // A fireball waiting on a circle of 80 px, aimed where she was on the first frame.
                PlaySeWithCooldown(30);
                const float a = static_cast<float>(RingAngle());
                Shot(DrawX + 80 * Cos(a), DrawY + 80 * Sin(a), 7, kFireShot, 0, static_cast<float>(Angle16),
                     0, 400);
                RingAngle() = WrapAdd(RingAngle(), 10922);
            }
            if (Frame >= 120) SetState(kRelease);
        } else if (State == kRelease) {
            if (Frame == 30) {
                // The ring flies off: every waiting fireball near it, its own or another's.
                PlaySeWithCooldown(34);
                FlashTint(*this, 255);
                for (EnemyBullet* b : cCharacterManagerObj.EnemyBullets) {
                    // A Vx of 0 marks a fireball as still waiting, so fire shots already in flight
                    // keep their speed. The reach of 100 px leaves 20 beyond the ring's radius of
                    // 80.
                    if (b->IsActive && b->Dir == kFireShot && b->Vx == 0.0f &&
                        std::hypot(b->DrawX - X, b->DrawY - Y) <= 100) {
                        b->Vx = 3;
                    }
                }
            }
            if (Frame >= 120) SetState(kCruise);
        }
        return;
    }
    if (Attack() < 1 || Attack() > 3) return;
    if (State == kCruise) {
        Cruise(*this);
        if (Attack() == 1 && GetDistanceToPlayerX() <= 60) {
            AttackFacing(*this);
            SetState(kAttack);
            FlashTint(*this, 255);
        } else if (Attack() == 2 && GetDistanceToPlayerY() <= 60) {
            FlashTint(*this, 255);
            SetState(kAttack);
        } else if (Attack() == 3 && Frame >= 180) {
            FlashTint(*this, 255);
            SetState(kAttack);
        }
        return;
    }
    if (State != kAttack) return;
    if (Attack() == 1 || Attack() == 2) {
        // Facing and angle are settled before ThreeWayFire, which reads both the heading and the
        // position ahead of the bird.
        if (Frame == 30) {
            if (Attack() == 1) {
                Angle = VerticalToward(*this);
            } else {
                Dir = g_Player.PrevX > DrawX ? 10 : 11;
                Angle = HorizontalToward(*this);
            }
            ThreeWayFire(*this);
        }
        if (Frame >= 240) MoveAlongAngle();  // it leaves along that line
        return;
    }
    // Param 3: six spread shots from frame 30, one every 15 frames.
    if (Frame == 30) {
        Angle = PlayerAngle(*this);
        Dir = Cos(Angle) * Vx <= 0 ? 11 : 10;
        Volleys() = 0;
    }
    // Volleys is zeroed just above on frame 30, so the first shot leaves in that same call. The
    // cap ends the fire after frame 105, though the state lasts until 240.
    if (Frame >= 30 && Frame % 15 == 0 && Volleys() <= 5) {
        PlaySeWithCooldown(30);
        // Gives -2000 to 2000, about 11 degrees either side of the angle fixed on frame 30.
        const float spread = static_cast<float>(GetRandomInt(0, 4000) - 2000);
        Shot(AheadX(*this, 15), DrawY - 25.0f * static_cast<float>(Sign()), 7, kFireShot, 2, Angle + spread,
             0.04f, 250);
        ++Volleys();
    }
    if (Frame >= 240) SetState(kCruise);
}

void BigBird_Fire::Draw() { DrawBigBird(*this, 135); }

// --- 191 ---------------------------------------------------------------------------------------------

void BigBird_Water::Act() {
    if (Attack() != 0 && Attack() != 1) return;
    if (State == kCruise) {
        Cruise(*this);
        // Cruise has just set Dir to 0 or 1, so both forms give 10 or 11.
        if (Frame >= 240) StopAndFlash(*this, Attack() == 0 ? Dir + 10 : (Dir & 1) + 10);
        return;
    }
    if (State != kAttack) return;
    // The first multiple of 9 past 30 is 36. Variant 0 then fires seven volleys, up to frame 90,
    // and variant 1 nine drops, up to frame 108.
    if (Frame >= 30 && Frame % 9 == 0) {
        if (Attack() == 0 && Volleys() <= 6) {
            // Six shots a sixth of a turn apart, from 0 to 54610; the bound leaves out a seventh
            // that would nearly repeat the first.
            for (int a = 0; a <= 54610; a += 10922)
                Shot(DrawX, DrawY + 4, 1, 1, 3, static_cast<float>(a), 0, 90);
            PlaySeWithCooldown(33);
            ++Volleys();
        } else if (Attack() == 1 && Volleys() <= 8) {
            // A drop thrown up within 3000 either side of straight up.
            Shot(DrawX, DrawY - 50, 4, 8, 8, static_cast<float>(46152 + GetRandomInt(0, 6000)));
            ++Volleys();
        }
    }
    if (Frame >= 200) SetState(kCruise);
}

void BigBird_Water::Draw() { DrawBigBird(*this, 136); }

// --- 192 ---------------------------------------------------------------------------------------------

void BigBird_Thunder::Act() {
    // Setting the switch to 2 makes this choice happen once; with a switch other than 1, Medals
    // stays as it was.
    if (MedalSwitch() == 1.0f) {
        Medals = Attack() == 0 || Attack() == 2 ? 39 : 16;  // ForceRing or Thunder
        MedalSwitch() = 2.0f;
    }
    if (Attack() < 0 || Attack() > 2) return;
    if (State == kCruise) {
        Cruise(*this);
        if (Attack() == 1) {
            // The wait of 60 frames keeps a bird that has just gone back to cruising above her
            // from attacking again at once.
            if (Frame > 60 && GetDistanceToPlayerX() <= 60) {
                Dir = g_Player.PrevX > DrawX ? 10 : 11;
                SetState(kAttack);
                FlashTint(*this, 255);
            }
            return;
        }
        // Zero stands for a length not set and becomes 240 frames.
        if (CruiseFrames() == 0.0f) CruiseFrames() = 240;
        if (static_cast<float>(Frame) >= CruiseFrames()) StopAndFlash(*this, (Dir & 1) != 0 ? 11 : 10);
        return;
    }
    if (State != kAttack) return;
    if (Attack() == 0) {
        if (Frame == 30) {
            // One shot is aimed at her and the other two are a third of a turn to either side.
            for (int k : {0, 21845, 43690}) {
                Shot(DrawX, DrawY + 4, 12, 36, 3, PlayerAngle(*this) + static_cast<float>(k), 450, 400, 78);
            }
            PlaySeWithCooldown(1);
            ++Volleys();
        }
        if (Frame >= 200) SetState(kCruise);
    } else if (Attack() == 1) {
        if (Frame == 40 || Frame == 60 || Frame == 80) {
            // A bolt falling from 160 px above the view, within 60 px of it across.
            const float r = GetRandomFloat(0.0f, 1.0f);
            // r runs from 0 to 1 across a span of 120 px, so 0.25 starts the bolt 30 px left of
            // the bird; 16384 sends it straight down.
            Shot(DrawX - 60 + 120 * r, g_GameState.ViewTop - 160, 1, 39, 16, 16384);
        }
        if (Frame >= 140) SetState(kCruise);
    } else {
        if (Frame == 30) {
            // The four share a start and an angle and differ in speed, so they string out along
            // one line.
            for (float s : {2.0f, 4.0f, 6.0f, 8.0f}) {
                Shot(AheadX(*this, 20), DrawY - 15, 7, 36, s, PlayerAngle(*this), 0.01f, 240, 240);
            }
            PlaySeWithCooldown(1);
            ++Volleys();
        }
        if (Frame >= 150) SetState(kCruise);
    }
}

void BigBird_Thunder::Draw() { DrawBigBird(*this, 137); }

// --- 193 ---------------------------------------------------------------------------------------------

void BigBird_Strong::Act() {
    if (MedalSwitch() == 1.0f) {
        Medals = Attack() == 1 ? 13 : 21;  // MagicalArrow or Slow
        MedalSwitch() = 2.0f;
    }
    if (State == kCruise) {
        Cruise(*this);
        if (Attack() == 3) {
            Cruise(*this);  // twice its spawn speed
            if (Frame >= 120) SetState(kAttack);
            return;
        }
        if (Frame >= 240) StopAndFlash(*this, Dir + 10);
        return;
    }
    if (State != kAttack) return;
    if (Attack() == 0 || Attack() == 1) {
        // Refreshed on every frame of the attack, so the bird keeps turning towards her, unlike
        // the birds above that fix their facing.
        Dir = IsRightOfPlayer(false) ? 11 : 10;
        if (Frame == 40) {
            if (Attack() == 0) {
                SetColor(200, 200, 200);
            } else {
                FlashTint(*this, 255);
            }
        }
        if (Frame == 60) {
            // Aimed 20 frames after the colour cue of frame 40, at where she is by then.
            const float a = PlayerAngle(*this);
            if (Attack() == 0) {
                Shot(DrawX, DrawY + 4, 1, 28, 4, a, 0, 600);
                PlaySeWithCooldown(2);
            } else {
                // Ten shots about a tenth of a turn apart, the first straight at her and the last
                // at 58977 past that, make a full circle.
                for (int k = 0; k < 10; ++k) Shot(DrawX, DrawY - 10, 1, 38, 4, a + 6553.0f * k, 0, 600);
                PlaySeWithCooldown(1);
            }
        }
        if (Frame >= 80) SetState(kCruise);
    } else if (Attack() == 3) {
        if (Frame == 40) {
            // The heading is fixed once here, and Dir returns to 0 or 1, so the dash is drawn with
            // the cruise pictures.
            Angle = PlayerAngle(*this);
            Dir = Cos(Angle) * Vx <= 0 ? 1 : 0;
        }
        if (Frame >= 40) MoveAlongAngle();  // the dash, for good
    }
}

void BigBird_Strong::Draw() { DrawBigBird(*this, 138); }
