// The mermaids' wait-and-cast cycles, their medal table and their eight-frame sprites.
#include "game/enemies/mermaids.h"

#include <cstdint>

#include "assets/voice_cues.h"
#include "game/core/character_manager.h"
#include "game/enemies/creature_common.h"
#include "game/enemies/witches.h"
#include "game/state/game_state.h"

using creature::PlayerAngle;
using creature::Shot;
using namespace witch_cast;

namespace {

constexpr int kFireShot = 40;

int Type(eObjectType t) { return static_cast<int>(t); }

// The medal of the switch, one row per class and Param (a Param without a row leaves Medals as it is).
struct stMermaidMedal {
    // Compared with the object's own Kind, so a row works only for the class that carries that
    // number.
    int Kind;
    int Variant;  // the spell variant; -1: any other variant
    // Must not be negative, because MedalFor returns -1 to say that no row fits.
    int Medal;
};

constexpr stMermaidMedal kMermaidMedals[] = {
    {231, 2, 11}, {231, -1, 1},                                            // red: MagicalBomb, else Fire
    {232, 0, 3},  {232, 1, 31}, {232, 5, 18},                              // blue
    {233, 0, 16}, {233, 1, 39}, {233, 2, 12}, {233, 3, 38}, {233, 4, 15},  // yellow
    {234, 0, 36}, {234, 1, 40}, {234, 2, 21}, {234, 3, 20},                // plain
    {236, 0, 2},  {236, 1, 32}, {236, 2, 10},                              // strong
};

// -1 when the class has no medal for the Param.
int MedalFor(int kind, int param) {
    // The any-variant row is only remembered while the scan goes on, so an exact row wins wherever
    // it stands in the table. Kind 231 with Param 2 gives 11 and with Param 4 gives 1; kind 232
    // with Param 2 has neither sort of row and gives -1.
    int other = -1;
    for (const stMermaidMedal& m : kMermaidMedals) {
        if (m.Kind != kind) continue;
        if (m.Variant == param) return m.Medal;
        if (m.Variant == -1) other = m.Medal;
    }
    return other;
}

// With the switch at 0 the medal goes, except for the yellow one, which keeps its Thunder.
void MedalSetUp(cCaster& o, bool keepsMedal = false) {
    // Runs at the start of every mermaid's Act, but the branch for 1 is taken once, since it moves
    // the switch on to 2.
    if (o.MedalSwitch() == 1.0f) {
        const int medal = MedalFor(o.Kind, o.Spell());
        if (medal >= 0) o.Medals = medal;
        // Copied even when no row was found, so HomeMedals then takes the medals the mermaid
        // already had.
        o.HomeMedals = o.Medals;
        // 2 matches neither branch, so later changes to Medals are left alone.
        o.MedalSwitch() = 2;
    } else if (o.MedalSwitch() == 0.0f && !keepsMedal) {
        // Repeated in each Act while the switch stays 0; HomeMedals is not touched.
        o.Medals = 0;
    }
}

// Dir 1 when the heroine (or a decoy) is to the left, else 0.
void IdleFacing(cEnemyObjectBase& o) { o.Dir = o.IsRightOfPlayer(false) ? 1 : 0; }

// Frame 0 restarts the wait and lets the Act methods take the idle facing again. Some of them also
// call this just to clear the counters before a cast, and must then set State afterwards.
void BackToWaiting(cEnemyObjectBase& o) {
    o.State = cCaster::kWait;
    o.Frame = 0;
    o.AnimCounter = 0;
    o.AnimFrame = 0;
}

// Used by the yellow one's spells in place of BackToWaiting; its Act leaves the rest once Frame
// reaches 30.
void Rest(cEnemyObjectBase& o) {
    o.State = cCaster::kRest;
    o.Frame = 0;
    o.AnimCounter = 0;
    o.AnimFrame = 0;
}

// The Param2 wait: 0 becomes `standard`; true once Frame has reached it.
bool WaitOver(cCaster& o, float standard) {
    // The default is written back into the field, so later waits find it there and `standard` no
    // longer counts.
    if (o.CastWait() == 0) o.CastWait() = standard;
    return static_cast<float>(o.Frame) >= o.CastWait();
}

// DrawX -/+ d by bit 0 of Dir (the red one's and the yellow spray's spawn side).
float SideX(const cEnemyObjectBase& o, float d) { return (o.Dir & 1) != 0 ? o.DrawX - d : o.DrawX + d; }

// --- red ---------------------------------------------------------------------------------------------

void RedSpell(Mermaid_Aka& o) {
    // RedCast calls this on a single frame, so a spell throws everything at once.
    switch (o.Spell()) {
        case 0:
            // Both shots leave on the same heading and differ only in the 6 and the 4.
            Shot(o.DrawX, o.DrawY + 4, 1, kFireShot, 6, CastAngle(o));
            Shot(o.DrawX, o.DrawY + 4, 1, kFireShot, 4, CastAngle(o));
            break;
        case 1: {
            // The aim is taken once so that the pair lies evenly around it. 1000 of the 65536
            // units in a turn is about 5.5 degrees to each side.
            const float a = PlayerAngle(o);
            Shot(o.DrawX, o.DrawY + 4, 1, kFireShot, 6, a - 1000);
            Shot(o.DrawX, o.DrawY + 4, 1, kFireShot, 6, a + 1000);
            break;
        }
        case 2: {
            // The farther the heroine, the harder the throw (101.99 while she flies back: distance 9999).
            const float s = o.GetDistanceToPlayerX() / 100.0f + 2.0f;
            // Left is odd in both numberings, 1 idle and 11 casting, so bit 0 reads either one.
            const bool left = (o.Dir & 1) != 0;
            // The horizontal throw takes its sign from the facing: at a distance of 300, s is 5,
            // thrown as -5 to the left and 5 to the right.
            Spawn(SideX(o, 20), o.DrawY - 10, Type(eObjectType::EnemyBullet_Bomb), 0, left ? -s : s,
                  -10 * Sign());
            break;
        }
        case 3:
            Spawn(SideX(o, 20), o.DrawY - 10, Type(eObjectType::EnemyBullet_Sakuretudan), 0, 6,
                  PlayerAngle(o));
            break;
        case 4: {
            // Filled in before the division below, which would otherwise divide by zero.
            if (o.RingDirections() == 0) o.RingDirections() = 6;
            // A mermaid placed standing still walks at 3 from its first ring on.
            if (o.Vx == 0) o.Vx = 3.0f;
            // Always ten shots, whatever the number of directions.
            const int step = 65536 / o.RingDirections();
            // With 6 directions the step is 10922, so shots 0 to 5 make the ring and shots 6 to 9
            // go round again over the first four. Shot 6 has angle 65532, 4 units short of a full
            // turn because the division drops the remainder.
            for (int i = 0; i < 10; ++i)
                Shot(o.DrawX, o.DrawY + 4, 1, kFireShot, o.Vx, static_cast<float>(step * i));
            break;
        }
        default:
            break;
    }
    // Outside the switch, so the sound plays for a Param without a spell as well.
    PlaySeWithCooldown(30);
}

// She is faced anew on each frame, so the throw on frame 40 uses the side she is on then. The
// flash and the throw are tied to exact frames: a Frame value that is passed over loses that step.
void RedCast(Mermaid_Aka& o) {
    FaceHeroine(o);
    if (o.Frame == 19) FlashTint(o, 200);
    if (o.Frame == 40) RedSpell(o);
    if (o.Frame >= 95) {
        o.State = cCaster::kWait;
        o.Frame = 0;
        o.AnimCounter = 0;
    }
}

// --- blue --------------------------------------------------------------------------------------------

void BlueIce(Mermaid_Ao& o) {
    if (o.Frame == 30) {
        FlashTint(o, 200);
        FaceHeroine(o);
    }
    // The water test is made every frame: a mermaid that enters or leaves the water switches branch.
    if (o.SparkleHold) {
        // In water from start to end this gives 15 bullets, on frames 30, 45 and so on to 240,
        // each with its own CastAngle.
        if (o.Frame >= 20 && o.Frame % 15 == 0) {
            Spawn(CastAheadX(o, 40), o.DrawY, Type(eObjectType::IceBullet), 0, 5, CastAngle(o));
            PlaySeWithCooldown(33);
        }
    } else {
        // The aim is stored on the first frame of a volley, before its first shot, so the whole
        // volley follows one line even if she moves. A mermaid that leaves the water in mid-volley
        // shoots along the angle stored last.
        if (o.Frame == 30 || o.Frame == 180) o.VolleyAngle() = o.GetAngleToPlayer(false);
        const bool volley = (o.Frame >= 30 && o.Frame <= 60) || (o.Frame >= 180 && o.Frame <= 210);
        // Each volley is seven shots, on frames 30 to 60 and again on 180 to 210.
        if (volley && o.Frame % 5 == 0) {
            Shot(o.DrawX, o.DrawY + 4, 1, 1, 2, static_cast<float>(o.VolleyAngle()), 0, 500);
            PlaySeWithCooldown(33);
        }
    }
    if (o.Frame >= 250) BackToWaiting(o);
}

void BlueBubbles(cEnemyObjectBase& o, bool aimed) {
    if (o.Frame == 5) {
        FlashTint(o, 200);
        FaceHeroine(o);
    }
    if (o.Frame >= 30 && o.Frame % 15 == 0) {
        if (aimed) {
            Spawn(o.DrawX, o.DrawY - 10, Type(eObjectType::BulletBubble), 2, 2, PlayerAngle(o));
        } else {
            // Left, right and up: angles run from 0 at the right through 16384 down to 32768 at
            // the left.
            for (float a : {32768.0f, 0.0f, 49152.0f})
                Spawn(o.DrawX, o.DrawY - 10, Type(eObjectType::BulletBubble), 0, 2, a);
        }
        PlaySeWithCooldown(31);
    }
    // Tested after the shooting, because frame 45 also fires the second and last round; ending
    // first would leave only the round of frame 30.
    if (o.Frame >= 45) BackToWaiting(o);
}

void BlueWater(cEnemyObjectBase& o) {
    if (o.Frame == 50) {
        FaceHeroine(o);
        FlashTint(o, 200);
    }
    // The aim is taken here, ten frames after she was faced, so the shot follows her even if she
    // has changed sides since.
    if (o.Frame == 60) {
        Shot(o.DrawX, o.DrawY + 4, 1, 45, 8, PlayerAngle(o), 0, 120);
        PlaySeWithCooldown(31);
    }
    if (o.Frame >= 80) {
        o.State = cCaster::kWait;
        o.Frame = 0;
    }
}

// Each spell ends the cast itself by putting State back to kWait; nothing here does it for them.
void BlueCast(Mermaid_Ao& o) {
    switch (o.Spell()) {
        case 0:
            BlueIce(o);
            break;
        case 1:
            BlueBubbles(o, false);
            break;
        case 2:
            BlueBubbles(o, true);
            break;
        case 5:
            BlueWater(o);
            break;
        default:
            break;  // no spell: it stays casting
    }
}

// --- yellow ------------------------------------------------------------------------------------------

void YellowCast(Mermaid_Ki& o) {
    // A walking one faces its heading on every frame. A standing one keeps the side that Act gave
    // it when the cast began.
    if (o.Vx != 0) o.Dir = o.Vx < 0 ? 11 : 10;
    const cGameState& g = g_GameState;
    const int f = o.Frame;
    switch (o.Spell()) {
        case 0:
            // The march starts from where the mermaid is on frame 40, and her later movement does
            // not shift it. Strikes come on frames 40, 100 and 160, so from x = 500 facing right
            // they land at 580, 660 and 740.
            if (f == 40) o.StrikeX() = o.DrawX;
            if (f >= 40 && (f + 20) % 60 == 0) {
                // Each strike lands 80 px further ahead.
                o.StrikeX() += o.Dir == 11 ? -80.0f : 80.0f;
                // The bolt starts 160 px outside the view and crosses it: downward (16384) with
                // GravitySign 1, else upward from below (49152).
                if (g.GravitySign == 1) {
                    Shot(o.StrikeX(), g.ViewTop - 160, 1, 39, 16, 16384);
                } else {
                    Shot(o.StrikeX(), g.ViewBottom + 160, 1, 39, 16, 49152);
                }
                PlaySeWithCooldown(55);
            }
            if (f >= 180) Rest(o);
            break;
        case 1:
            if (f == 30 || f == 60) {
                PlaySeWithCooldown(1);
                Shot(CastAheadX(o, 20), o.DrawY - 10 * Sign(), 7, 36, 10, CastAngle(o), -0.2f);
            }
            if (f >= 90) Rest(o);
            break;
        case 2:
            // One shot on every second frame from 20 through 140, 61 in all, each at a new random
            // angle.
            if (f >= 20 && f <= 140 && f % 2 == 0) {
                PlaySeWithCooldown(28);
                const int r = RandomAngle();
                Shot(SideX(o, 20), o.DrawY - 17 * Sign(), 1, 50, 6, static_cast<float>(r), 0, 25);
            }
            if (f >= 170) Rest(o);
            break;
        case 3:
            // Eight stars, on frames 30 to 135; 20 and 140 are not multiples of 15.
            if (f >= 20 && f <= 140 && f % 15 == 0) {
                PlaySeWithCooldown(0);
                const int r = RandomBelow(4001);
                // With r from 0 to 4000 the angle lies between 14384 and 18384, at most 2000
                // (about 11 degrees) either side of straight down.
                Shot(CastAheadX(o, 80), g.ViewTop - 60, 1, 46, 4, static_cast<float>(14384 + r));
            }
            if (f >= 170) Rest(o);
            break;
        case 4:
            if (f == 20 || f == 40 || f == 60 || f == 80) {
                PlaySeWithCooldown(0);
                // A crawler reads its angle as the hand it keeps to the surface.
                Shot(CastAheadX(o, 5), o.DrawY - 15, 9, 50, 8, o.Dir == 11 ? 1.0f : 0.0f);
            }
            if (f >= 170) Rest(o);
            break;
        default:
            break;  // no spell: it stays casting
    }
}

// --- plain -------------------------------------------------------------------------------------------

void PlainCast(Mermaid_Normal& o) {
    const int f = o.Frame;
    switch (o.Spell()) {
        case 0:
            // Comes first because the spike below takes its direction from Dir.
            CastHeadingOrHeroine(o);
            if (f == 30) {
                Spawn(o.DrawX, o.DrawY - 10, Type(eObjectType::Toge_Move), 0, o.Dir == 11 ? -4.0f : 4.0f, 0,
                      -6 * Sign());
                PlaySeWithCooldown(2);
            }
            if (f >= 40) BackToWaiting(o);
            break;
        case 1:
            FaceHeroine(o);
            // Resets the ring for each cast. Without it the count would stay at 8 after the first
            // ring and no later cast would throw a blade. The first blade goes the way she faces,
            // 32768 for left and 0 for right.
            if (f == 1) {
                o.Angle16 = o.Dir == 11 ? 32768 : 0;
                o.BladesThrown() = 0;
            }
            // Eight blades 8192 apart; the angle keeps growing past a full turn.
            if (f >= 30 && f % 8 == 0 && o.BladesThrown() <= 7) {
                PlaySeWithCooldown(51);
                Shot(o.DrawX, o.DrawY + 4, 7, 49, 0.2f, static_cast<float>(o.Angle16), 0.08f, 240);
                o.Angle16 += 8192;
                ++o.BladesThrown();
            }
            // The blades leave on frames 32, 40 and so on to 88, so the ring is complete well
            // before this.
            if (f >= 120) BackToWaiting(o);
            break;
        case 2:
        case 3:
            FaceHeroine(o);
            if (f == 30) {
                // Params 2 and 3 share all but this value, 0 for the first and 1 for the second.
                Spawn(o.DrawX, o.DrawY - 15, Type(eObjectType::SpeedField), o.Spell() == 2 ? 0 : 1, 3,
                      PlayerAngle(o), 120);
                PlaySeWithCooldown(2);
            }
            if (f >= 40) BackToWaiting(o);
            break;
        default:
            break;  // no spell: it stays casting
    }
}

// --- strong ------------------------------------------------------------------------------------------

void StrongCast(cCaster& o) {
    CastHeadingOrHeroine(o);
    const int f = o.Frame;
    switch (o.Spell()) {
        case 0:
            // Each flash comes 20 frames ahead of what it announces, the gust on 30 and the first
            // blade on 100.
            if (f == 10 || f == 80) FlashTint(o, 200);
            if (f == 30) {
                Spawn(o.DrawX, o.DrawY - 10, Type(eObjectType::EnemyBullet_Wind), 0, 3, CastAngle(o));
                PlaySeWithCooldown(1);
            }
            // Every blade is aimed afresh, so the three follow her as she moves.
            if (f == 100 || f == 150 || f == 200) {
                Shot(o.DrawX, o.DrawY + 4, 7, 49, 0.4f, PlayerAngle(o), 0.08f, 240);
                PlaySeWithCooldown(51);
            }
            if (f >= 260) BackToWaiting(o);
            break;
        case 1:
            // Runs after CastHeadingOrHeroine, so for this spell the facing toward her is the one
            // that stands.
            FaceHeroine(o);
            if (f == 40) FlashTint(o, 200);
            if (f == 60) {
                const float a = PlayerAngle(o);
                Shot(o.DrawX, o.DrawY + 4, 1, 28, 3, a - 1000, 0, 600);
                Shot(o.DrawX, o.DrawY + 4, 1, 28, 3, a + 1000, 0, 600);
                PlaySeWithCooldown(31);
            }
            if (f >= 80) BackToWaiting(o);
            break;
        default:
            break;  // no spell (Param 2 too): it stays casting
    }
}

// Shared by all five, which differ only in the image set. The offset, scale and frame are settled
// before DrawAnimFrame draws with them.
void DrawMermaid(cEnemyObjectBase& o, int imageSet) {
    o.DrawHpBar();
    o.DrawOffsetY = -13;
    o.Scale = 1.0f;
    PickMermaidFrame(o);
    o.DrawAnimFrame(imageSet);
}

}  // namespace

void Mermaid_Aka::Act() {
    MedalSetUp(*this);
    if (State == kWait) {
        MoveWithGravity();
        // The facing is taken only as the wait begins; she may pass behind the mermaid later
        // without turning it.
        if (Frame <= 1) IdleFacing(*this);
        if (!WaitOver(*this, 180)) return;
        // It casts in this same Act, with Frame 0.
        State = kCast;
        Frame = 0;
        AnimCounter = 0;
    }
    // A separate test rather than an else, so the wait above can run on into the cast. Movement is
    // called only in the wait, so this Act does not walk it during a cast.
    if (State == kCast) RedCast(*this);
}
void Mermaid_Aka::Draw() { DrawMermaid(*this, 140); }

void Mermaid_Ao::Act() {
    // Ahead of the State test, so it goes on falling in the cast too.
    MoveFall();
    MedalSetUp(*this);
    if (State == kWait) {
        if (Frame <= 1) {
            IdleFacing(*this);
            // Has to be filled in before the test below, where a 0 would end the wait at once.
            if (CastWait() == 0) CastWait() = 230;
        }
        if (static_cast<float>(Frame) < CastWait()) return;
        // It casts in this same Act, with Frame 0.
        BackToWaiting(*this);
        // After BackToWaiting, which sets kWait itself; the other order would undo the cast.
        State = kCast;
    }
    if (State == kCast) BlueCast(*this);
}
void Mermaid_Ao::Draw() { DrawMermaid(*this, 141); }

void Mermaid_Ki::Act() {
    MoveFall();
    MedalSetUp(*this, true);
    if (State == kWait) {
        if (Frame <= 1) IdleFacing(*this);
        if (!WaitOver(*this, 180)) return;
        BackToWaiting(*this);
        State = kCast;
        FlashTint(*this, 200);
        // Only for a standing one, since YellowCast sets Dir only when Vx is not 0.
        if (Vx == 0) FaceHeroine(*this);
        // The first YellowCast therefore comes in the next Act.
        return;
    }
    if (State == kCast) {
        YellowCast(*this);
        return;
    }
    // The full wait follows the rest, so with the standard 180 about 210 frames lie between the
    // end of one cast and the start of the next.
    if (State == kRest && Frame >= 30) BackToWaiting(*this);
}
void Mermaid_Ki::Draw() { DrawMermaid(*this, 142); }

void Mermaid_Normal::Act() {
    MoveFall();
    MedalSetUp(*this);
    if (State == kWait) {
        if (Frame <= 1) {
            // A moving one faces its heading; only one standing still looks toward her.
            if (Vx < 0) {
                Dir = 11;
            } else if (Vx > 0) {
                Dir = 10;
            } else {
                IdleFacing(*this);
            }
        }
        if (!WaitOver(*this, 180)) return;
        BackToWaiting(*this);
        State = kCast;
        FlashTint(*this, 200);
        // Leaving here matters to the blade ring, which is reset when PlainCast sees Frame 1.
        return;
    }
    PlainCast(*this);
}
void Mermaid_Normal::Draw() { DrawMermaid(*this, 139); }

void Mermaid_Strong::Act() {
    MedalSetUp(*this);
    if (State == kWait) {
        MoveFall();
        if (Frame <= 1) {
            if (Vx < 0) {
                Dir = 1;
            } else if (Vx > 0) {
                Dir = 0;
            } else {
                IdleFacing(*this);
            }
        }
        if (!WaitOver(*this, 180)) return;
        // Only Frame is cleared; the animation counters run on from the wait into the cast.
        State = kCast;
        Frame = 0;
        return;
    }
    StrongCast(*this);
}
void Mermaid_Strong::Draw() { DrawMermaid(*this, 143); }
