// Aqua of the world-3 boss: water balls, wall dashes, jumps with ground pounds, punches and aimed shots, the
// duet with her sister's umbrella, the heroine's parasol throwing her back, and the ice and blocks she breaks
// on her way.
#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "assets/sound_catalogue.h"
#include "assets/voice_cues.h"
#include "engine/math_util.h"
#include "game/bosses/aqua_attacks.h"
#include "game/bosses/boss_3world.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/core/object_types.h"
#include "game/effects/effect_kind.h"
#include "game/player/magic_kind.h"
#include "game/player/player.h"
#include "game/stage/camera.h"
#include "game/stage/map.h"
#include "game/state/game_state.h"

namespace {

constexpr int kMarinKind = 274;
constexpr int kSpikeBallKind = 37;
constexpr int kIcePallKind = 511;
constexpr int kBrakeBlockKind = 74;
constexpr int kBrakeBlockFireKind = 75;
constexpr int kIceBulletKind = 421;
// The two Type values are passed to SpawnObject when something new is made, while the Kind values
// above are compared with objects already in the list.
constexpr int kWaterBallType = 510;
constexpr int kBigBubbleType = 216;

void Make(float x, float y, int type, float speed, float angle) {
    cCharacterManagerObj.SpawnObject(
        {.x = x, .y = y, .type = type, .speed = speed, .angle = angle, .startActive = 1.0f});
}

// Takes the smaller and larger of Top and Bottom first, because the two can be swapped under
// reversed gravity, as KnockSpikeBalls also allows for. Touching edges count as an overlap.
bool BoxesOverlap(const cEnemyObjectBase& a, const cEnemyObjectBase& b) {
    if (!(a.Right >= b.Left && b.Right >= a.Left)) return false;
    const float aTop = std::min(a.Top, a.Bottom), aBottom = std::max(a.Top, a.Bottom);
    const float bTop = std::min(b.Top, b.Bottom), bBottom = std::max(b.Top, b.Bottom);
    return aBottom >= bTop && bBottom >= aTop;
}

// The dash pose's run: every 5th frame AnimFrame + 1, back to 3 when it reaches 5.
void DashAnim(cEnemyObjectBase& o) {
    // From AnimFrame 1, where the wind-up leaves the pose, the run shows 2, 3, 4, 3, 4 and so on,
    // so frames 0 to 2 are not seen again during the dash.
    if (o.Frame % 5 != 0) return;
    ++o.AnimFrame;
    if (o.AnimFrame >= 5) o.AnimFrame = 3;
}

// Her impacts: the shake, the pound sound, one shockwave pair at `wave`, 20 pairs of dust; the pose held at
// AnimFrame 3.
aqua::stPound Impact(int shakeFrames, float wave, int frames) {
    aqua::stPound pound;
    pound.shakeMagnitude = 8;
    pound.shakeFrames = shakeFrames;
    pound.wave = wave;
    pound.fountainShots = 0;
    pound.dustPairs = 20;
    pound.impactFrames = frames;
    pound.animCap = 3;
    return pound;
}

}  // namespace

World3Boss_Aqua::World3Boss_Aqua() {
    // The row is applied first so that the three assignments after it win over whatever it wrote
    // to the same fields.
    ApplyWorld3Boss_AquaRow(*this);
    Angle16 = 0;
    HurtsPlayer = 0;
    StandsOnObjects = 0;
}

// Walks the whole list without stopping, so the last match wins. With no sister present the result
// is 0, and DuetLeap then heads left for any positive DrawX.
float World3Boss_Aqua::GetMarinX() {
    float x = 0;
    for (auto& object : cCharacterManagerObj.Objects)
        if (object->Kind == kMarinKind) x = object->X;
    return x;
}

void World3Boss_Aqua::TakeDamage(float damage) {
    // SisterDamage picks one of these by the boss's phase index, clamped to 0 to 2, when she goes
    // down.
    static const int kCues[3] = {16, 18, 19};
    SisterDamage(damage, static_cast<int>(ePose::Dizzy), &PlayAquaVoice, kCues);
}

void World3Boss_Aqua::Draw() {
    static const int kSets[8] = {187, 188, 192, 191, 189, 190, 193, 0};
    static const int kFrames[8] = {6, 6, 0, 2, 0, 0, 4, 0};
    // Read before DrawSister can advance AnimFrame, so the offset belongs to the frame as the
    // pattern left it. Frames 0 and 1 use no vertical offset, later ones use 6.
    const int dashY = AnimFrame <= 1 ? 0 : 6;
    const int offsets[16][2] = {{0, -4}, {0, -4}, {0, 3},      {0, 3},      {0, 1}, {0, 1}, {0, -6}, {0, -6},
                                {-5, 1}, {5, 1},  {10, dashY}, {10, dashY}, {0, 2}, {0, 0}, {0, 0},  {0, 0}};
    // AnimFrame is passed by value as the star frame too, so the stars over her follow her own
    // animation instead of a separate counter such as Marin's StarFrame.
    DrawSister(kSets, kFrames, offsets, static_cast<int>(ePose::Dizzy), AnimFrame);
}

// ---- the bursts ------------------------------------------------------------------------------------------

namespace {

// The flash sits 24 px from her centre towards the struck object and is turned by 32768, half a
// turn, so it points back at her. Seven particles then leave from 4 px out, at speeds 8 to 14,
// spread up to 4000 angle units to either side of the same direction.
void KnockSparks(const cEnemyObjectBase& aqua, const cEnemyObjectBase& o) {
    const int a = GetAngleF(o.DrawX - aqua.DrawX, o.DrawY - aqua.DrawY);
    SpawnEffect({.x = aqua.DrawX + GetCos(a) * 24,
                 .y = aqua.DrawY + GetSin(a) * 24,
                 .kind = EffectKind::BounceFlash,
                 .angle = a + 32768});
    for (int k = 0; k < 7; ++k) {
        const float speed = RandomWhole(8, 14);
        const int angle = a + GetRandomInt(-4000, 4000);
        SpawnEffect({.x = aqua.DrawX + GetCos(a) * 4,
                     .y = aqua.DrawY + GetSin(a) * 4,
                     .kind = EffectKind::VariantParticle,
                     .speed = speed,
                     .angle = angle});
    }
}

}  // namespace

// ---- the pattern machine ---------------------------------------------------------------------------------

void World3Boss_Aqua::Act() {
    // Done before the pattern runs, so a fall below the map is undone first and the pattern
    // already works from the new position above the view.
    if (DrawY > static_cast<float>(g_Map.HeightPx)) SetPosition(640, g_GameState.ViewTop - 50);
    RunPattern();
    AfterPattern();
}

void World3Boss_Aqua::AfterPattern() {
    // The pattern has just moved her, so the box must be rebuilt before the overlap test below
    // uses it.
    RefreshHitBox();
    // The threshold separates her moves: walks at 3 or 4 pass ice bullets without effect, while
    // jumps at 6 and dashes or the catapult at 8 hit them.
    if (std::fabs(Vx) >= 6) {
        for (size_t i = 0; i < cCharacterManagerObj.Objects.size(); ++i) {
            cEnemyObjectBase& o = *cCharacterManagerObj.Objects[i];
            if (o.Kind != kIceBulletKind || !(o.Hp > 0) || !BoxesOverlap(*this, o)) continue;
            o.TakeDamage(10.0f);
            o.Invincible = 100;
        }
    }
    // Facing follows the sign of Vx on every frame, so a speed that changes while she walks turns
    // her as well. A Vx of 0 gives facing 0.
    if (InPose(ePose::Walk)) SetPose(ePose::Walk, Vx < 0 ? 1 : 0);
    // Keeps her out of the lowest 110 px of the map by lifting her 12 px per frame. With HeightPx
    // 1000 and Y 895, the limit is 890 and Y becomes 883. The box is rebuilt again because Y has
    // changed after the first refresh.
    if (Y >= static_cast<float>(g_Map.HeightPx) - 110) {
        Y -= 12;
        RefreshHitBox();
    }
}

void World3Boss_Aqua::RunPattern() {
    switch (Pattern()) {
        case 0:
            Idle();
            break;
        case 1:
            WaterBalls();
            break;
        case 2:
            WallDash(false);
            break;
        case 3:
            JumpAndPound();
            break;
        case 4:
            Punches();
            break;
        case 5:
            // Pattern 5 is a second number for the jump, which makes it twice as likely in the
            // draw. It has to be rewritten to 3 because JumpAndPound applies her speed only while
            // Pattern() is 3.
            StartPattern(3);
            JumpAndPound();
            break;
        case 6:
            WallDash(true);
            break;
        case 7:
            AimedShots();
            break;
        case 8:
            Duet();
            break;
        case 20:
            // The down state: contact does no harm, she drops straight down without sideways
            // speed, and she keeps turning to the heroine's side.
            HurtsPlayer = 0;
            Vx = 0;
            MoveFall();
            SetPose(ePose::Dizzy, g_Player.PrevX <= DrawX ? 1 : 0);
            break;
        default:
            break;
    }
}

// On true the pattern and step have already been replaced, so the caller has to return at once.
// Carrying on would run the old pattern's code against the new pattern's State and Frame.
bool World3Boss_Aqua::HitWallToJump() {
    if (!WallTouch) return false;
    StartPattern(3);
    return true;
}

void World3Boss_Aqua::Idle() {
    HurtsPlayer = 0;
    if (AtFrame(1) || Frame % 120 == 0) {
        const bool right = IsRightOfPlayer(false);
        Vx = right ? -3.0f : 3.0f;
        SetPose(ePose::Walk, right ? 1 : 0);
    }
    MoveWithGravity();
    if (Frame >= 200) {
        // Above half Hp the draw gives 1 to 7; at half or below it gives 1 to 8, which adds the
        // duet. It cannot give 0, so the nested RunPattern does not come back into Idle. That call
        // runs the new pattern's Frame 0 within the same frame.
        StartPattern(Hp > MaxHp / 2 ? RandomBelow(7) + 1 : RandomBelow(8) + 1);
        RunPattern();
    }
}

void World3Boss_Aqua::WaterBalls() {
    HurtsPlayer = 0;
    // Tested before moving and on every frame, so a wall touch ends the pattern even after she has
    // stopped to throw.
    if (HitWallToJump()) return;
    MoveWithGravity();
    if (AtFrame(1)) {
        Medals = 18;
        const bool right = IsRightOfPlayer(false);
        Vx = right ? -4.0f : 4.0f;
        SetPose(ePose::Walk, right ? 1 : 0);
    }
    if (AtFrame(100)) {
        Vx = 0;
        WorkCount = 0;
        SetPose(ePose::Punch, IsRightOfPlayer(false) ? 1 : 0);
        Aura();
        PlayAquaVoice(2);
    }
    if (Frame >= 100) {
        AnimCounter = 0;
        // The pose doubles as the timer: five steps of 5 frames make one throw every 25 frames. If
        // the pose starts at 0 on Frame 100, balls leave on frames 120, 145, 170 and 195.
        // WorkCount 0 to 3 passes the test below, so there are four balls, each aimed afresh.
        if (Frame % 5 == 0 && WorkCount <= 4) ++AnimFrame;
        if (AnimFrame >= 5 && WorkCount <= 3) {
            ++WorkCount;
            PlaySeWithCooldown(1);
            Make(DrawX, DrawY, kWaterBallType, 3.0f, static_cast<float>(GetAngleToPlayer(false)));
            AnimFrame = 0;
        }
    }
    if (Frame >= 210) {
        StartPattern(0);
        AnimFrame = 0;
    }
}

void World3Boss_Aqua::WallTest(bool withSound) {
    // A dash that starts beside a view edge gets ten frames to get away, otherwise it would crash
    // on the spot.
    if (Frame < 10) return;
    if (Left < g_GameState.ViewLeft) {
        // Puts her side 10 px inside the view, so the edge test no longer holds. With ViewLeft 0
        // and HalfWidth 20, X becomes 30 and her left side 10.
        X = g_GameState.ViewLeft + 10 + HalfWidth;
        SetState(kDashCrash);
        SetPose(ePose::Dizzy, 1);
        // Only the plain dash sounds its crash here. The dash through spikes plays the same sound
        // in its kDashCrash step, so each crash is heard once.
        if (withSound) PlaySound(g_SeAquaGroundpunch);
    } else if (Right > g_GameState.ViewRight) {
        X = g_GameState.ViewRight - 10 - HalfWidth;
        SetState(kDashCrash);
        SetPose(ePose::Dizzy, 0);
        if (withSound) PlaySound(g_SeAquaGroundpunch);
    }
}

void World3Boss_Aqua::KnockSpikeBalls() {
    const bool reversed = g_GameState.GravitySign == -1;
    for (size_t i = 0; i < cCharacterManagerObj.Objects.size(); ++i) {
        cEnemyObjectBase& o = *cCharacterManagerObj.Objects[i];
        if (o.Kind != kSpikeBallKind) continue;
        if (!(o.Right >= Left - 10 && Right + 10 >= o.Left)) continue;
        // Under reversed gravity Top is the larger Y of a box, so both comparisons are mirrored.
        // The horizontal test reaches 10 px beyond her on each side.
        const bool vertical =
            reversed ? (o.Top >= Bottom && Top >= o.Bottom) : (o.Bottom >= Top && Bottom >= o.Top);
        if (!vertical) continue;
        // The ball takes 60% of her speed and its direction, so a dash at 8 sends it off at 4.8
        // ahead of her. She still outruns it, and the hit repeats for as long as they overlap.
        o.Vx = Vx * 0.6f;
        PlaySeWithCooldown(21);
        KnockSparks(*this, o);
    }
}

// Pattern 2 calls this with false and pattern 6 with true. Both wind up for 20 frames without
// hurting, run until a view edge stops them, then stay dizzy before going idle. The true variant
// also knocks spike balls and gives way to the jump on a wall touch.
void World3Boss_Aqua::WallDash(bool throughSpikes) {
    if (throughSpikes && HitWallToJump()) return;
    const int facing = g_Player.PrevX <= DrawX ? 1 : 0;
    switch (State) {
        case kDashWindUp:
            MoveFall();
            if (AtFrame(1)) {
                Aura();
                HurtsPlayer = 0;
                SetColor(255, 255, 255);
                Medals = 6;
                SetPose(ePose::Dash, facing);
                AnimFrame = 0;
            }
            if (Frame >= 8) AnimFrame = 1;
            if (Frame >= 20) {
                if (throughSpikes) {
                    PlayAquaVoice(0);
                    PlaySound(g_SeAquaDash);
                } else {
                    PlaySound(g_SeAquaDash);
                    Aura();
                    PlayAquaVoice(0);
                }
                SetState(kDashRun);
                HurtsPlayer = 1;
            }
            break;
        case kDashRun:
            MoveWithGravity();
            // The direction was fixed by the pose chosen on the wind-up's first frame, so the
            // heroine can slip behind her during the run. Vx is rewritten after the move on each
            // frame, and must be set before BreakObstacles, which uses its sign to tell what is
            // ahead.
            Vx = InPose(ePose::Dash, 0) ? 8.0f : -8.0f;
            if (throughSpikes) SetPose(ePose::Dash, Vx == 8.0f ? 0 : 1);
            aqua::DashTrail(*this);
            BreakObstacles();
            DashAnim(*this);
            WallTest(!throughSpikes);
            if (throughSpikes) KnockSpikeBalls();
            break;
        case kDashCrash:
            if (Frame <= 1) {
                if (throughSpikes) {
                    PlaySound(g_SeAquaGroundpunch);
                    PlayAquaVoice(WorkCount == 0 ? 15 : 13);
                    ++WorkCount;
                } else {
                    PlayAquaVoice(13);
                }
                g_Camera.StartShake(8, 12);
                // Stops her only now, one step after WallTest, so KnockSpikeBalls still had the
                // dash speed on the frame of the crash.
                Vx = 0;
                aqua::CrashStars(*this);
            }
            HurtsPlayer = 0;
            if (Frame >= (throughSpikes ? 100 : 120)) StartPattern(0);
            break;
        default:
            break;
    }
}

// Works only while the parasol sits in the selected magic slot. The boxes may be up to 20 px apart
// sideways, and her Bottom must lie strictly between p.Y - 67 and p.Y - 33: with p.Y 500, between
// 433 and 467. On true her step has changed, so callers must return without testing the landing.
bool World3Boss_Aqua::ParasolRebound(int kind) {
    const cPlayer& p = g_Player;
    if (p.EquippedMagic[p.SelectedMagicSlot == 1 ? 1 : 0] != MagicKind::AquaParasol) return false;
    if (!(p.BoxRight + 20 > Left && Right > p.BoxLeft - 20)) return false;
    if (!(p.Y - 67 < Bottom && Bottom < p.Y - 33)) return false;
    if (kind == 3) {
        Vy = 0;
        const bool left = DrawX < g_GameState.ViewCenterX;
        // Throws her towards the middle of the view, so a rebound near an edge does not carry her
        // out of it.
        Vx = left ? 6.0f : -6.0f;
        SetPose(ePose::Jump, left ? 0 : 1);
        PlayAquaVoice(11);
        Y -= 7;
        Vy = -13;
        HitStop = 1;
        Invincible = 20;
        PlaySeWithCooldown(21);
        SetState(kJumpFly);
    } else {
        Y -= 7;
        Vy = 0;
        HitStop = 1;
        if (kind == 6) PlayAquaVoice(11);
        PlaySeWithCooldown(21);
        // Speeds are not set here because DuetLeap does that on the next frame, aiming her at her
        // sister again.
        SetState(kDuetLeap);
    }
    // g_Boss can be null, so it is tested before its Frame is moved to 50.
    if (g_Boss) g_Boss->Frame = 50;
    return true;
}

// Changes only the jump pose and keeps the facing, so calling it when she is already in another
// pose does nothing.
void World3Boss_Aqua::PoundPose() {
    if (InPose(ePose::Jump)) SetPose(ePose::Pound, Facing());
}

// Goes from take-off through flight, drop and impact to recovery. It does its own gravity and
// movement at the end instead of calling MoveWithGravity, so she can hang still in the air before
// the drop.
void World3Boss_Aqua::JumpAndPound() {
    switch (State) {
        case kJumpTakeOff: {
            if (AtFrame(1)) {
                Aura();
                HurtsPlayer = 0;
                Medals = 10;
            }
            const bool right = g_Player.PrevX > DrawX;
            Vx = right ? 6.0f : -6.0f;
            SetPose(ePose::Jump, right ? 0 : 1);
            PlaySeWithCooldown(19);
            PlayAquaVoice(1);
            Y -= 6;
            // With 0.2 added per frame in flight, the rise from -13 ends after 65 frames, and she
            // falls from there.
            Vy = -13;
            SetState(kJumpFly);
            break;
        }
        case kJumpFly:
            Vy += 0.2f;
            BreakObstacles();
            // The pound needs 20 frames in the air, the heroine within 23 px sideways and below
            // her. Failing that, after 50 frames she pounds anyway below Y 560, without the cue,
            // or goes idle if she has landed.
            if (Frame >= 20 && GetDistanceToPlayerX() <= 23 && g_Player.PrevY > Y) {
                Vx = Vy = 0;
                SetState(kJumpDrop);
                PoundPose();
                Aura();
                PlaySeWithCooldown(22);
                PlayAquaVoice(12);
            } else if (Frame >= 50 && Y > 560) {
                Vx = Vy = 0;
                SetState(kJumpDrop);
                PoundPose();
            } else if (Frame >= 50 && Landed) {
                StartPattern(0);
            }
            break;
        case kJumpDrop:
            PoundDrop(15, 3, kJumpImpact);
            break;
        case kJumpImpact:
            if (aqua::PoundImpact(*this, Impact(10, 4, 50))) {
                SetState(kJumpRecover);
                AnimFrame = 3;
            }
            break;
        case kJumpRecover:
            aqua::AnimCap(*this, 6, 6);
            if (Frame >= 60) StartPattern(0);
            break;
        default:
            break;
    }
    // The step may have just called StartPattern(0). The test keeps the jump's speed from moving
    // her once more after that.
    if (Pattern() == 3) {
        X += Vx;
        Y += Vy;
    }
}

void World3Boss_Aqua::Punches() {
    if (HitWallToJump()) return;
    // Runs before the step code, so a speed set in a step takes effect on the following frame.
    MoveWithGravity();
    const int facing = g_Player.PrevX <= DrawX ? 1 : 0;
    switch (State) {
        case kPunchApproach:
            if (AtFrame(1)) {
                const bool right = IsRightOfPlayer(false);
                Vx = right ? -4.0f : 4.0f;
                SetPose(ePose::Walk, right ? 1 : 0);
                // Hops only if the heroine is more than 120 px above: with DrawY 500, a PrevY of
                // 370 passes and 390 does not.
                if (DrawY - 120 > g_Player.PrevY) Vy = -10;
            }
            if (Frame > 60) SetState(kPunchWindUp);
            break;
        case kPunchWindUp:
            Vx = 0;
            Aura();
            if (AtFrame(1)) {
                SetColor(255, 255, 255);
                Medals = 3;
                SetPose(ePose::Punch, facing);
                AnimFrame = 0;
            }
            if (Frame >= 8) AnimFrame = 1;
            if (Frame >= 40) {
                SetState(kPunchBeat);
                WorkCount = 0;
            }
            break;
        case kPunchBeat:
            if (aqua::PunchBeat(*this, 5)) {
                static const int kVoices[3] = {7, 7, 2};
                PlaySound(g_SeAquaPunch);
                // WorkCount is 0, 1 and 2 for the three punches, so the last one gets its own cue.
                // The clamp keeps the index inside the table.
                PlayAquaVoice(kVoices[std::clamp(WorkCount, 0, 2)]);
                PlaySeWithCooldown(1);
                aqua::PunchShot(DrawX, DrawY, Facing(), 70);
                ++WorkCount;
            }
            if (WorkCount >= 3) SetState(kPunchRest);
            break;
        case kPunchRest:
            if (Frame > 50) StartPattern(0);
            break;
        default:
            break;
    }
}

void World3Boss_Aqua::AimedShots() {
    if (HitWallToJump()) return;
    switch (State) {
        case kAimedWalk:
            MoveWithGravity();
            if (AtFrame(1)) {
                HurtsPlayer = 0;
                Vx = -4;
                SetPose(ePose::Walk, 1);
            }
            // Whichever comes first ends the walk, so she cannot walk for longer than 180 frames
            // if something keeps her from the left side.
            if (X < g_GameState.ViewLeft + 120 || Frame > 180) SetState(kAimedStand);
            break;
        case kAimedStand:
            if (AtFrame(1)) SetPose(ePose::Stand, 0);
            if (Frame >= 50) {
                SetState(kAimedVolley);
                SetColor(220, 220, 220);
                Aura();
                SetPose(ePose::Punch, 0);
                WorkCount = 0;
            }
            break;
        case kAimedVolley:
            if (aqua::PunchBeat(*this, 5)) {
                PlaySound(g_SeAquaPunch);
                PlayAquaVoice(WorkCount < 4 ? 7 : 6);
                // The angle is taken at the moment of each of the five shots, so the volley
                // follows a moving heroine.
                aqua::AcceleratingShot(*this, 1.0f, static_cast<float>(GetAngleToPlayer(false)), 0.02f, 800);
                ++WorkCount;
            }
            if (WorkCount >= 5) SetState(kAimedDone);
            break;
        case kAimedDone:
            StartPattern(0);
            break;
        default:
            break;
    }
}

// Shared by the jump and the duet's big drop. She hangs for 40 frames, then gains 3 per frame:
// from rest 3, 6, 9, 12, 15, with one more step to 16 for the big drop. Contact hurts only once
// the fall has begun, and the callers' patterns do the actual moving.
void World3Boss_Aqua::PoundDrop(float maxVy, int reboundKind, int impactStep) {
    aqua::AnimEvery(*this, 5, 2);
    if (Frame >= 40) {
        Vy = std::min(Vy + 3, maxVy);
        HurtsPlayer = 1;
        // A rebound has just given her a new step. Going on to the landing test could replace it
        // with the impact.
        if (ParasolRebound(reboundKind)) return;
    }
    if (Landed) {
        Vx = Vy = 0;
        SetState(impactStep);
    }
}

void World3Boss_Aqua::Duet() {
    switch (State) {
        case kDuetLeap:
            DuetLeap();
            break;
        case kDuetFlight:
            DuetFlight();
            break;
        case kDuetDrop:
            DuetDrop();
            break;
        case kDuetImpact:
            // The pose reaches its cap 3 by Frame 15 and holds it: the same as animating up to Frame 30 only.
            if (aqua::PoundImpact(*this, Impact(10, 3, 70))) {
                SetState(kDuetRecover);
                AnimFrame = 4;
            }
            break;
        case kDuetRecover:
            if (aqua::PoundRecover(*this, 40)) StartPattern(0);
            break;
        case kDuetCatapult:
            DuetCatapult();
            break;
        case kDuetBigDrop:
            PoundDrop(16, 6, kDuetBigImpact);
            break;
        case kDuetBigImpact:
            DuetBigImpact();
            break;
        case kDuetWalk:
            if (AtFrame(1) || Frame % 60 == 0) {
                const bool right = IsRightOfPlayer(false);
                Vx = right ? -3.0f : 3.0f;
                SetPose(ePose::Walk, right ? 1 : 0);
            }
            break;
        default:
            break;
    }
    if (Pattern() == 8) {
        X += Vx;
        Y += Vy;
    }
}

void World3Boss_Aqua::DuetLeap() {
    HurtsPlayer = 0;
    if (AtFrame(1)) {
        Aura();
        Medals = 8;
    }
    // Also the restart point after a parasol rebound in the duet, which is why direction, pose and
    // speed are all worked out again here. The step lasts a single frame.
    const bool right = GetMarinX() > DrawX;
    Vx = right ? 6.0f : -6.0f;
    SetPose(ePose::Jump, right ? 0 : 1);
    PlayAquaVoice(11);
    PlaySeWithCooldown(19);
    Vy = -15;
    SetState(kDuetFlight);
}

void World3Boss_Aqua::DuetFlight() {
    Vy += 0.2f;
    BreakObstacles();
    // At 6 px per frame she cannot jump over the 20 px wide window around her sister. If they do
    // not meet, she drops over the heroine after 60 frames, or on passing Y 1160 after 50.
    if (Frame >= 10 && std::fabs(DrawX - GetMarinX()) <= 10) {
        SetState(kDuetDrop);
    } else if (Frame >= 60 && GetDistanceToPlayerX() <= 10) {
        SetState(kDuetDrop);
        PlayAquaVoice(12);
        PlaySeWithCooldown(22);
    } else if (Frame >= 50 && Y > 1160) {
        SetState(kDuetDrop);
    }
}

void World3Boss_Aqua::DuetDrop() {
    aqua::AnimEvery(*this, 5, 2);
    if (Frame <= 1) {
        Aura();
        Vx = Vy = 0;
        PoundPose();
    }
    if (Frame >= 40) {
        Vy = std::min(Vy + 3, 15.0f);
        HurtsPlayer = 1;
        for (size_t i = 0; i < cCharacterManagerObj.Objects.size(); ++i) {
            const cEnemyObjectBase& m = *cCharacterManagerObj.Objects[i];
            if (m.Kind != kMarinKind) continue;
            if (!(m.Right >= Left && Right >= m.Left)) continue;
            // Her feet must be 20 to 40 px above Marin's Y. The band is 20 px deep and she falls
            // at most 15 px per frame, so she cannot pass a sister who stands still without being
            // caught.
            if (!(Bottom >= m.Y - 40 && Bottom <= m.Y - 20)) continue;
            PlaySeWithCooldown(21);
            SetState(kDuetCatapult);
            Make(m.X, Bottom, kBigBubbleType, 2.0f, static_cast<float>(GetAngleToPlayer(false)));
            break;
        }
        // The break above leaves only the loop. Without this return, the rebound or the landing
        // could overwrite the catapult step just set.
        if (State != kDuetDrop) return;
        if (ParasolRebound(2)) return;
    }
    if (Landed) {
        Vx = Vy = 0;
        SetState(kDuetImpact);
        PlayAquaVoice(7);
    }
}

// Vx and Vy are rewritten on each frame with no gravity, so she climbs steadily at 13 px per frame
// while steering towards the heroine at 8. Once within 20 px sideways and above her, she stops and
// goes into the big drop.
void World3Boss_Aqua::DuetCatapult() {
    HurtsPlayer = 0;
    if (AtFrame(1)) {
        Aura();
        PlayAquaVoice(1);
    }
    const bool right = g_Player.PrevX > DrawX;
    Vx = right ? 8.0f : -8.0f;
    SetPose(ePose::Jump, right ? 0 : 1);
    PlaySeWithCooldown(19);
    Vy = -13;
    if (GetDistanceToPlayerX() <= 20 && g_Player.PrevY > Y) {
        Vx = Vy = 0;
        SetState(kDuetBigDrop);
        PlayAquaVoice(12);
        Aura();
        PlaySeWithCooldown(22);
        PoundPose();
    }
}

void World3Boss_Aqua::DuetBigImpact() {
    if (AtFrame(1)) {
        PlayAquaVoice(3);
        HurtsPlayer = 0;
        g_Camera.StartShake(8, 12);
        PlaySound(g_SeAquaGroundpunch);
        aqua::ShockwavePair(*this, 8);
        aqua::ShockwavePair(*this, 3);
        // The spray: speed 8 + 5r, angle 49152 + GetRandomInt(-5000, 5000) = 44152 + R(10001).
        for (int k = 0; k < 24; ++k) aqua::FountainShot(*this, 5);
        aqua::PoundDust(*this, 20);
    }
    // The pose rises to 3 in the first 30 frames and holds there. From 150 it advances again on
    // multiples of 6, which leaves enough steps to reach 6 before she starts walking at 170.
    if (Frame <= 30) aqua::AnimCap(*this, 5, 3);
    if (Frame >= 150) aqua::AnimCap(*this, 6, 6);
    if (Frame >= 170) SetState(kDuetWalk);
}

// Ice pillars break when her Y lies within their height. Blocks and ice bullets break only when
// they are ahead, judged by the sign of Vx, so with Vx 0 they stay. Broken objects are only marked
// dead, which keeps the loop's index valid.
void World3Boss_Aqua::BreakObstacles() {
    CharacterManager& cm = cCharacterManagerObj;
    for (size_t i = 0; i < cm.Objects.size(); ++i) {
        cEnemyObjectBase& o = *cm.Objects[i];
        if (o.Kind == kIcePallKind) {
            if (!o.IsActive || !(o.Right >= Left && Right >= o.Left) || !(o.Top <= Y && Y <= o.Bottom))
                continue;
            for (int k = 0; k < 6; ++k)
                cm.CreateEnemyBullet(o.DrawX, o.DrawY, 4, 1, 10.0f,
                                     static_cast<float>(RandomBelow(10001) + 44152), 0, 240, 0, 0, 1.0f);
            o.IsDead = 1;
            PlaySoundCooled(g_SeCrystalbreak, 57, 6);
            continue;
        }
        const bool block = o.Kind == kBrakeBlockKind || o.Kind == kBrakeBlockFireKind;
        if (!block && o.Kind != kIceBulletKind) continue;
        // Reaches 15 px past her head, but the test at her feet is strict, so a block whose Top is
        // exactly level with them survives and she can stand on it.
        if (!(o.Bottom + 15 >= Top && DrawY + HalfHeight > o.Top)) continue;
        bool ahead = false;
        // With Right at 300, a block whose Left is 320 counts and one at 325 does not. The 25 px
        // reach exceeds her 8 px step, so blocks are cleared before she runs into them.
        if (Vx > 0) ahead = o.Right > Right && Right + 25 > o.Left;
        if (Vx < 0) ahead = Left > o.Left && o.Right > Left - 25;
        if (!ahead) continue;
        if (block) {
            PlaySoundCooled(g_SeBrakeblock, 60, 6);
            const int column = BlockGridCell(o.DrawX);
            const int row = BlockGridCell(o.DrawY);
            // A block placed off the grid has no cell to clear.
            if (column >= 0 && column < kGridColumns && row >= 0 && row < kGridRows)
                g_GameState.SetGridCell(column, row, eGridCell::Empty);
            o.IsDead = 1;
            // Called after the cell is emptied and the block marked dead, so the edges are updated
            // with the block already gone.
            cm.UpdateMapHitObjectEdges();
            for (int k = 0; k < 4; ++k)
                SpawnEffect({.x = o.DrawX,
                             .y = o.DrawY,
                             .kind = EffectKind::BlockPiece,
                             .speed = 5.0f,
                             .angle = RandomAngle(),
                             .sprite = 3});
        } else {
            PlaySoundCooled(g_SeCrystalbreak, 57, 6);
            o.IsDead = 1;
            for (int k = 1; k <= 11; ++k)
                SpawnEffect({.x = DrawX,
                             .y = DrawY,
                             .kind = EffectKind::VariantParticle,
                             .speed = 8.0f,
                             .angle = 5957 * k,
                             .sprite = 5});
        }
    }
}
