// The world-2 boss Aqua: life cycle, drawing, the attacks of both phases, the phase ends and the result.
#include "game/bosses/boss_2world.h"

#include <algorithm>
#include <cmath>

#include "assets/sound_catalogue.h"
#include "assets/voice_cues.h"
#include "engine/draw_queue.h"
#include "engine/math_util.h"
#include "engine/sound/sound_player.h"
#include "game/bosses/aqua_attacks.h"
#include "game/bosses/boss_rows.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/effects/effect_kind.h"
#include "game/player/magic_kind.h"
#include "game/player/player.h"
#include "game/stage/camera.h"
#include "game/stage/map.h"
#include "game/state/game_state.h"

namespace {

constexpr int kWaterKind = 12;
constexpr int kIntroFrames = 60;
constexpr int kIntroTalk = 4;
constexpr int kDefeatTalk = 6;
constexpr int kNoDamageFlag = 10;
constexpr int kWorldBeatenFlag = 8;
constexpr int kWipePattern = 17;
constexpr int kStarSet = 91;

void SetAquaAura(cBossBase& b) { b.SetAura(90, 8, 0, 150, 1.0f); }

}  // namespace

Boss_2World::Boss_2World() : cTalkingBoss(kIntroTalk, kDefeatTalk) {
    ApplyBoss_2WorldRow(*this);
    Bind(&Boss_2World::Intro);
}

// An equal x counts as left. FaceHer and FaceAway both decide through this test, so they give
// opposite facings in that case too.
bool Boss_2World::HeroineOnLeft() const { return g_Player.PrevX <= DrawX; }

void Boss_2World::FaceHer(ePose pose) { SetPose(pose, HeroineOnLeft() ? 1 : 0); }

void Boss_2World::FaceAway(ePose pose) { SetPose(pose, HeroineOnLeft() ? 0 : 1); }

void Boss_2World::LoadParameters() {
    ReadBossTables("txt/world02bossHP.txt", "txt/world02bossPiyori.txt");
    MaxHp = PhaseHp[0];
    TrailingDelay = 0;
    Lives = 2;
    g_Camera.Lock();
    DrawAngle = 0;
}

// Set 1 has six actions and set 2 has seven. Frame and State are reset even when nothing matches:
// SelectAction(1, 7) leaves the current action bound and restarts it from its first step.
void Boss_2World::SelectAction(int set, int number) {
    static void (Boss_2World::*const kSet1[])() = {&Boss_2World::Action1_1, &Boss_2World::Action1_2,
                                                   &Boss_2World::Action1_3, &Boss_2World::Action1_4,
                                                   &Boss_2World::Action1_5, &Boss_2World::Action1_6};
    static void (Boss_2World::*const kSet2[])() = {
        &Boss_2World::Action2_1, &Boss_2World::Action2_2, &Boss_2World::Action2_3, &Boss_2World::Action2_4,
        &Boss_2World::Action2_5, &Boss_2World::Action2_6, &Boss_2World::Action2_7};
    Frame = 0;
    State = kFirstStep;
    if (set == 1 && number >= 1 && number <= 6) Bind(kSet1[number - 1]);
    if (set == 2 && number >= 1 && number <= 7) Bind(kSet2[number - 1]);
}

void Boss_2World::UpdateBoss() {
    BeginBossFrame();
    if (Stunned()) {
        SetPose(ePose::Dizzy, Facing());
        StunnedFrame(2);
    } else {
        RunCurrentAction();
    }
    // Velocities are applied here for actions and stun alike, so the attacks steer by setting Vx
    // and Vy and do not add them to the position themselves. A speed left set keeps moving her on
    // later frames, which is why the steps clear it explicitly.
    X += Vx;
    Y += Vy;
    RefreshHitBox();
    // Tested before EndPhaseWhenBeaten, since the end of a phase leaves HP at 1 and this condition
    // would then no longer hold.
    if (Hp <= 0) g_Camera.StartShake(15, 14);
    EndPhaseWhenBeaten(2);
}

void Boss_2World::CheckCollision() { CheckCollisionClearingContact(); }

void Boss_2World::Draw() {
    struct stPose {
        int set, frames;  // frames 0: the action sets the frame
        float dx, dy;
    };
    static const stPose kPoses[7] = {{187, 6, 0, 0},  {188, 6, 0, 3},  {192, 0, 0, 1}, {191, 2, 0, -6},
                                     {189, 0, -5, 1}, {190, 0, 10, 0}, {193, 4, 0, 2}};
    DrawEmote();
    const int pose = std::clamp(Dir / 2, 0, 6);
    const stPose& p = kPoses[pose];
    DrawOffsetX = p.dx;
    DrawOffsetY = p.dy;
    if (InPose(ePose::Punch, 1)) DrawOffsetX = 5;
    if (InPose(ePose::Dash) && AnimFrame > 1) DrawOffsetX = 6;
    if (InPose(ePose::Dizzy, 1)) DrawOffsetY = 0;
    if (BossState == static_cast<int>(eBossState::Battle)) DrawBossHud();
    // Entries with 0 frames show whatever AnimFrame the action wrote, which lets the punches and
    // dashes time their effects by picture. The other entries step on every 8th draw.
    if (p.frames > 0) {
        ++AnimCounter;
        if (AnimCounter % 8 == 0) AnimFrame = static_cast<uint16_t>((AnimFrame + 1) % p.frames);
        // The index may come from a longer pose: a 5 left by a 6-frame strip lies outside a
        // 2-frame one and restarts at 0.
        if (AnimFrame >= p.frames) AnimFrame = 0;
    }
    DrawAnimFrame(p.set);
    if (InPose(ePose::Dizzy)) {
        const stPoint at{DrawX - g_Camera.X, DrawY - 35 - g_Camera.Y};
        DrawAtlasSprite(kStarSet, AnimFrame, &at, 38767, 0, 1.5f, 1.5f, stColor{0xff404040u}, 0, true, 0, 0,
                        1, 1);
    }
    DrawAura();
}

// ---- life cycle ----------------------------------------------------------------------------------------

void Boss_2World::Intro() {
    // Frame does not advance until she is inside the widened view, so the parameters, the walk and
    // the talk all wait for that.
    if (!InWidenedView()) return;
    ++Frame;
    SetPose(ePose::Stand, 0);
    // Any slot value other than 1 reads slot 0. With that magic equipped, the same 80 is added
    // both to the heroine's walk-in and to the talk's start, so the two calls have to be changed
    // together.
    const bool small = g_Player.EquippedMagic[g_Player.SelectedMagicSlot == 1 ? 1 : 0] == MagicKind::Minimum;
    WalkHeroineIn(small ? 82 : 2);
    if (Frame <= 1) LoadParameters();
    Vx = -3;
    SetPose(ePose::Walk, 1);
    MoveWithGravity();
    if (Frame < kIntroFrames) return;
    SetPose(ePose::Stand, 1);
    // Without this, UpdateBoss would go on adding the walking speed to X.
    Vx = 0;
    BeginIntroTalk(0.4f, small ? 80 : 0);
}

void Boss_2World::PhaseEnd1() {
    Vy = 2.0f;
    HurtsPlayer = 0;
    NotDamageable = 1;
    if (Frame <= 1) {
        PlayAquaVoice(18);
        // The new phase's HP fills up from the 1 the phase end left.
        SetupPhase(1);
        Hp = TrailingHp = 1.0f;
        FaceHer(ePose::Dizzy);
    }
    if (Frame >= 20) {
        // The water climbs 7 pixels a frame from frame 20 to frame 151, 132 steps or 924 pixels in
        // all, with no upper limit tested here.
        for (auto& object : cCharacterManagerObj.Objects)
            if (object->Kind == kWaterKind && object->IsActive && !object->IsDead) object->Y -= 7;
    }
    if (Frame >= 60) {
        // The bar gains 1 per frame from frame 60 and reaches at most 92 by frame 150; the block
        // after frame 150 sets the full value for a larger MaxHp.
        Hp = std::min(Hp + 1, MaxHp);
        TrailingHp = Hp;
    }
    if (Frame >= 80) {
        // Between 900 and 1000 Vx keeps its last value, so she paces: going right she passes 900
        // and turns only at 1000, then goes left until 900.
        if (X >= 1000) Vx = -3.0f;
        if (X <= 900) Vx = 3.0f;
        SetPose(ePose::Walk, Vx > 0 ? 0 : 1);
    }
    if (Frame > 150) {
        Hp = TrailingHp = MaxHp;
        // Assigned, not added, so raises gathered during the first phase, including one from a
        // crash that was cut short, do not carry over.
        DamageMultiplier = 0.4f;
        Angle16 = 0;
        NotDamageable = 0;
        Angle = 32768.0f;
        SelectAction(2, 1);
    }
}

void Boss_2World::PhaseEnd2() {
    HurtsPlayer = 0;
    NotDamageable = 1;
    g_Player.GrantStarInvincibility(10);
    SetBossState(eBossState::Finished);
    if (Frame <= 1) {
        SetupPhase(2);
        g_GameState.SlowFrames = 120;
        PlayAquaVoice(14);
        FaceHer(ePose::Dizzy);
    }
    if (AtFrame(60)) {
        PlaySound(g_SeBossbrake);
        BreakUpBurst(DrawX, DrawY, {.flashAlpha = 180});
    }
    if (Frame > 140) {
        DamageMultiplier = 0.5f;
        // Bind alone does not restart the counters as SelectAction does, so they are cleared for
        // the talk here.
        Frame = 0;
        State = kFirstStep;
        Bind(&cTalkingBoss::DefeatTalk);
    }
}

void Boss_2World::Result() {
    // Result is called again on each frame up to the scene change; this condition keeps the win
    // from being recorded more than once.
    if (Frame <= 1) RecordWin(kNoDamageFlag, true, kWorldBeatenFlag);
    if (DrawX > g_Player.PrevX) SetPose(ePose::Dizzy, 1);
    VictoryPose();
    if (Frame >= 60) ReturnToStartAfterWin(kWipePattern);
}

// ---- shared steps of the attacks -----------------------------------------------------------------------

bool Boss_2World::JumpLanded(int minFrame, float level, bool voiceAtLevel) {
    Vy += 0.2f;
    const bool above = GetDistanceToPlayerX() <= 23;
    if (!above && !(Frame >= minFrame && Y > level)) return false;
    Vx = Vy = 0;
    AnimFrame = 0;
    if (above) {
        SetEmote(1);
        PlayAquaVoice(12);
    } else if (voiceAtLevel) {
        PlayAquaVoice(7);
    }
    if (InPose(ePose::Jump)) SetPose(ePose::Pound, Facing());
    return true;
}

// Returns true on the frame the wall is hit, after moving her back inside, stopping her and
// changing the step. On a map 3000 pixels wide with margin 10 and HalfWidth 40 she is put at X
// 2950, so her right edge is 10 pixels inside. With dizzyPose false the dash pose and its facing
// survive, which Action2_6 needs in order to turn her round.
bool Boss_2World::DashHitsWall(float margin, int next, bool dizzyPose, bool sound) {
    // A dash that begins beside a wall gets ten frames to move away from it before the wall
    // counts.
    if (Frame < 10) return false;
    const float width = static_cast<float>(g_Map.WidthPx);
    if (Left < 0) {
        if (dizzyPose) SetPose(ePose::Dizzy, 1);
        X = margin + HalfWidth;
    } else if (Right > width) {
        if (dizzyPose) SetPose(ePose::Dizzy, 0);
        X = width - margin - HalfWidth;
    } else {
        return false;
    }
    // The frame's move would carry her back past the wall.
    Vx = 0;
    if (sound) PlaySound(g_SeAquaGroundpunch);
    Step(next);
    return true;
}

// The frame moves on at multiples of 5 and then swings between 3 and 4: from the wind-up's 1 it
// goes 2, 3, 4, 3, 4.
void Boss_2World::DashAnim() {
    if (Frame % 5 != 0) return;
    ++AnimFrame;
    if (AnimFrame >= 5) AnimFrame = 3;
}

// ---- phase 0 -------------------------------------------------------------------------------------------

void Boss_2World::Action1_1() {
    if (State != kFirstStep) return;
    HurtsPlayer = 0;
    Vy += static_cast<float>(g_GameState.GravitySign) * Gravity;
    if (AtFrame(1)) {
        FaceHer(ePose::Stand);
        Vx = 0;
        const float dx = g_Player.PrevX - DrawX;
        // She walks only if the heroine is more than 400 pixels away when the action begins;
        // nearer than that she stands and waits for the choice.
        if (dx > 400) {
            SetPose(ePose::Walk, 0);
            Vx = 4.0f;
        } else if (dx < -400) {
            SetPose(ePose::Walk, 1);
            Vx = -4.0f;
        }
        RaiseDamageMultiplier(0.05f);
    }
    // The gauge has to reach two thirds of the threshold: for a threshold of 90 that is 60. She
    // then punches or jumps away.
    if (Frame > 30 && StunGauge >= StunThreshold[PhaseSlot()] / 1.5f)
        SelectAction(1, RandomBelow(2) == 0 ? 2 : 6);
    // This is a separate test, yet it cannot override the choice above, because SelectAction has
    // already set Frame to 0. From 200 pixels on she takes the jump or the dash, nearer the single
    // punch or the jump away.
    if (Frame >= 60) {
        if (GetDistanceToPlayerX() >= 200)
            SelectAction(1, 3 + RandomBelow(2));
        else if (GetDistanceToPlayerX() <= 200)
            SelectAction(1, 5 + RandomBelow(2));
    }
    if (Vx < 0) SetPose(ePose::Walk, 1);
    if (Vx > 0) SetPose(ePose::Walk, 0);
}

void Boss_2World::Action1_2() {
    switch (State) {
        case kPunchApproach:
            if (AtFrame(1)) {
                RaiseDamageMultiplier(0.05f);
                Medals = 4;
                SetColor(255, 255, 255);
                Vx = Vy = 0;
                FaceHer(ePose::Walk);
                // UpdateBoss applies this speed on frames 1 to 29, so the approach covers 174
                // pixels before frame 30 stops it.
                Vx = TowardHer(6.0f);
            }
            if (AtFrame(30)) {
                Step(kPunchWindUp);
                Vx = 0;
                AnimFrame = 0;
                AnimCounter = 0;
            }
            break;
        case kPunchWindUp:
            if (AtFrame(10)) {
                SetColor(255, 255, 255);
                AnimFrame = 1;
                FaceHer(ePose::Punch);
            }
            if (AtFrame(30)) {
                Step(kPunchBeat);
                AnimFrame = 0;
                WorkCount = 0;
                FaceHer(ePose::Punch);
            }
            break;
        case kPunchBeat:
            // PunchBeat tells when a punch is due. WorkCount picks the voice first and is raised
            // afterwards, so the third punch gets the last entry of the table. Her facing was
            // fixed in the wind-up and is not renewed between punches.
            if (aqua::PunchBeat(*this, 3)) {
                static const int kVoices[3] = {7, 7, 4};
                PlayAquaVoice(kVoices[std::clamp(WorkCount, 0, 2)]);
                PlaySound(g_SeAquaPunch);
                const int f = Facing();
                aqua::PunchShot(DrawX, DrawY + 30 - static_cast<float>(60 * f), f, 120);
                aqua::CloseSparks(*this, f);
                ++WorkCount;
            }
            if (WorkCount >= 3) Step(kPunchDone);
            break;
        default:
            SelectAction(1, 1);
            break;
    }
}

// Carries the steps after the take-off, which the calling action must handle itself. A step's
// helper reports when it is finished and only then does the state move on; once the recovery is
// over, the action given by set and number begins.
void Boss_2World::JumpPound(const stJumpPound& jump, int set, int number) {
    switch (State) {
        case kJumpFly:
            if (JumpLanded(jump.minFrame, jump.level, jump.voiceAtLevel)) Step(kJumpHover);
            break;
        case kJumpHover:
            if (aqua::PoundHover(*this)) Step(kJumpPound);
            break;
        case kJumpPound:
            if (aqua::PoundImpact(*this, jump.pound)) Step(kJumpRecover);
            break;
        default:
            if (aqua::PoundRecover(*this, jump.recoverFrames)) SelectAction(set, number);
            break;
    }
}

// Away from the heroine both the speed and the facing are reversed, so she looks where she is
// flying. The final Step makes the take-off last a single frame, and the next call of the action
// goes on in the flight step.
void Boss_2World::Leap(bool towardHer, float vy, int voice) {
    if (towardHer) {
        Vx = TowardHer(6.0f);
        FaceHer(ePose::Jump);
    } else {
        Vx = -TowardHer(6.0f);
        FaceAway(ePose::Jump);
    }
    Vy = vy;
    PlayAquaVoice(voice);
    Step(kJumpFly);
}

void Boss_2World::Action1_3() {
    static const stJumpPound kJump{50, 1240, true, {8, 12, 7, 0, 5, 20, 70}, 14};
    // Until the leap has happened State is the take-off and the code below runs; from the next
    // frame on, this line hands control to JumpPound.
    if (State != kJumpTakeOff) return JumpPound(kJump, 1, 1);
    if (AtFrame(1)) {
        SetAquaAura(*this);
        Medals = 12;
    }
    Leap(true, -13.0f, 1);
}

void Boss_2World::DashWindUp(int dashFrame) {
    if (AtFrame(1)) {
        Vx = 0;
        SetAquaAura(*this);
        SetColor(255, 255, 255);
        Medals = 6;
        // This facing decides the direction of the whole dash, since DashRun reads it from the
        // pose and does not look at the heroine again. Contact starts to hurt only when the run
        // begins.
        FaceHer(ePose::Dash);
        AnimFrame = 0;
    }
    if (Frame >= 8) AnimFrame = 1;
    if (Frame >= dashFrame) {
        PlayAquaVoice(0);
        PlaySound(g_SeAquaDash);
        Step(kDashRun);
        HurtsPlayer = 1;
    }
}

void Boss_2World::DashRun(float speed, void (*trail)(const cEnemyObjectBase&), const stWallStop& stop) {
    // The speed is set before the wall test, because DashHitsWall clears it on impact; the other
    // order would push her on into the wall for one more frame.
    Vx = InPose(ePose::Dash, 0) ? speed : -speed;
    trail(*this);
    DashAnim();
    DashHitsWall(stop.margin, stop.next, stop.dizzyPose, stop.sound);
}

void Boss_2World::Action1_4() {
    switch (State) {
        case kDashWindUp:
            DashWindUp(40);
            break;
        case kDashRun:
            DashRun(8, &aqua::DashTrail, {10, kDashCrash, true, true});
            break;
        default:
            if (Frame <= 1) {
                // The crash makes her take more damage while she recovers. The raise must be
                // matched by the -0.4 on leaving at frame 180, or it would add up with every dash.
                RaiseDamageMultiplier(0.4f);
                g_Camera.StartShake(8, 12);
                Vx = 0;
                aqua::CrashStars(*this);
            }
            if (AtFrame(15)) PlayAquaVoice(13);
            HurtsPlayer = 0;
            if (Frame >= 180) {
                RaiseDamageMultiplier(-0.4f);
                SelectAction(1, 1);
            }
            break;
    }
}

void Boss_2World::Action1_5() {
    switch (State) {
        case kShotPunchWindUp:
            if (AtFrame(1)) {
                RaiseDamageMultiplier(0.05f);
                Medals = 4;
                SetColor(255, 255, 255);
                Vx = Vy = 0;
                FaceHer(ePose::Punch);
                AnimFrame = 0;
            }
            if (Frame >= 8) AnimFrame = 1;
            if (Frame >= 40) {
                Step(kShotPunch);
                WorkCount = 0;
            }
            break;
        case kShotPunch:
            if (aqua::PunchBeat(*this, 5)) {
                PlaySound(g_SeAquaPunch);
                PlayAquaVoice(7);
                const int f = Facing();
                // Facing 0 puts the shot 30 pixels to her right and facing 1 puts it 30 to her
                // left, as 30 - 60 is -30.
                aqua::PunchShot(DrawX + 30 - static_cast<float>(60 * f), DrawY, f, 120);
                aqua::FistSparks(*this, f);
                ++WorkCount;
            }
            if (WorkCount >= 1) Step(kShotPunchDone);
            break;
        default:
            SelectAction(1, 1);
            break;
    }
}

void Boss_2World::Action1_6() {
    static const stJumpPound kJump{80, 1140, true, {15, 8, 2, 0, 5, 20, 120}, 44};
    // The jump away is followed by action 4, so she gains distance, pounds the ground and then
    // dashes back in.
    if (State != kJumpTakeOff) return JumpPound(kJump, 1, 4);
    if (AtFrame(1)) {
        SetAquaAura(*this);
        Medals = 31;
    }
    Leap(false, -13.0f, 1);
}

// ---- phase 1 -------------------------------------------------------------------------------------------

void Boss_2World::Action2_1() {
    Vy += static_cast<float>(g_GameState.GravitySign) * Gravity;
    if (State == kFirstStep) {
        HurtsPlayer = 0;
        if (AtFrame(1)) {
            Vx = TowardHer(4.0f);
            RaiseDamageMultiplier(0.05f);
        }
        // The HP condition leaves the low-HP case to the next line. At 20 HP or less the finale is
        // chosen at frame 30, before the distance choice at frame 60 can come up.
        if (Hp > 20 && Frame > 30 && StunGauge >= StunThreshold[PhaseSlot()] / 1.5f)
            SelectAction(2, RandomBelow(2) == 0 ? 2 : 4);
        if (Frame >= 30 && Hp <= 20) SelectAction(2, 7);
        if (Frame >= 60) {
            if (GetDistanceToPlayerX() >= 200)
                SelectAction(2, 2 + RandomBelow(3));
            else if (GetDistanceToPlayerX() <= 200)
                SelectAction(2, 5 + RandomBelow(2));
        }
        if (Vx < 0) SetPose(ePose::Walk, 1);
        if (Vx > 0) SetPose(ePose::Walk, 0);
    }
    // Runs after the choice above and corrects the walk pose while she is in the air. With Vx at 0
    // the pose stays as it was.
    if (Landed) {
        if (Vx < 0) SetPose(ePose::Walk, 1);
        if (Vx > 0) SetPose(ePose::Walk, 0);
    } else {
        if (Vx < 0) SetPose(ePose::Pound, 1);
        if (Vx > 0) SetPose(ePose::Pound, 0);
    }
}

// This jump does not go through JumpPound: the hover step fires eight shots, aimed anew each time,
// and the step named kJumpPound is a plain fall here, without an impact.
void Boss_2World::Action2_2() {
    switch (State) {
        case kJumpTakeOff:
            if (AtFrame(1)) {
                SetAquaAura(*this);
                Medals = 18;
            }
            Leap(false, -11.0f, 6);
            break;
        case kJumpFly:
            Vy += 0.2f;
            if (Frame >= 50 && Y > 1240) {
                Vx = Vy = 0;
                WorkCount = 0;
                Step(kJumpHover);
                FaceAway(ePose::Punch);
            }
            break;
        case kJumpHover:
            if (aqua::PunchBeat(*this, 5)) {
                if (WorkCount == 0) PlayAquaVoice(11);
                PlaySound(g_SeAquaPunch);
                aqua::AcceleratingShot(*this, 1.0f, static_cast<float>(GetAngleToPlayer(false)), 0.02f, 600);
                ++WorkCount;
            }
            if (WorkCount >= 8) Step(kJumpPound);
            break;
        default:
            Vy = std::min(Vy + 0.2f, 10.0f);
            if (Frame <= 1) FaceAway(ePose::Jump);
            if (Landed) {
                FaceAway(ePose::Stand);
                // Landing alone does not end the action; she stands until 180 frames of this step
                // have passed.
                if (Frame >= 180) SelectAction(2, 1);
            }
            break;
    }
}

// The punch series of Action2_3 and Action2_5: the frame-8 pose, then from frame 30 a frame every 6th
// frame; on frame 5 `fire` with the series' voice, on frame 6 the wait step 2.
namespace {

template <class Fire>
void PunchSeries(Boss_2World& b, const int (&voices)[3], Fire fire) {
    // A punch starts from picture 1 at frame 8. Frames 36, 42 and 48 bring pictures 2 to 4, frame
    // 54 brings picture 5 and fires, and frame 60 moves on to the wait. The reset to 1 also lets a
    // repeated punch start over after picture 6.
    if (b.AtFrame(8)) b.AnimFrame = 1;
    if (b.Frame <= 30 || b.Frame % 6 != 0) return;
    ++b.AnimFrame;
    if (b.AnimFrame == 5) {
        PlayAquaVoice(voices[std::clamp(b.WorkCount, 0, 2)]);
        PlaySound(g_SeAquaPunch);
        fire();
        aqua::FistSparks(b, b.Facing());
        ++b.WorkCount;
    } else if (b.AnimFrame == 6) {
        b.SetActionStep(Boss_2World::kSeriesWait);
    }
}

}  // namespace

void Boss_2World::Action2_3() {
    static const int kVoices[3] = {7, 7, 9};
    switch (State) {
        case kSeriesWindUp:
            if (AtFrame(1)) {
                SetAquaAura(*this);
                Medals = 18;
                WorkCount = 0;
                Vx = 0;
            }
            if (AtFrame(20)) {
                SetColor(255, 255, 255);
                FaceHer(ePose::Punch);
                Step(kSeriesPunch);
            }
            break;
        case kSeriesPunch:
            PunchSeries(*this, kVoices, [this] {
                // The angle is 0 or 32768, so the shot goes straight right or left and does not
                // aim at the heroine.
                aqua::AcceleratingShot(*this, 7.0f, static_cast<float>(Facing() * 32768), 0.04f, 600);
            });
            break;
        default:
            // Checked first, so low HP breaks off the series after any punch and returns to
            // Action2_1, which picks the finale. Otherwise the step repeats until three punches
            // are done and then leads into the jump of Action2_4.
            if (Hp <= 20)
                SelectAction(2, 1);
            else if (AtFrame(60) && WorkCount >= 3)
                SelectAction(2, 4);
            else if (AtFrame(60))
                Step(kSeriesPunch);
            break;
    }
}

void Boss_2World::Action2_4() {
    static const stJumpPound kJump{50, 1240, false, {8, 10, 7, 16, 5, 20, 130}, 14};
    if (State != kJumpTakeOff) return JumpPound(kJump, 2, 1);
    if (AtFrame(1)) {
        SetAquaAura(*this);
        Medals = 12;
    }
    Leap(true, -13.0f, 1);
}

void Boss_2World::Action2_5() {
    static const int kVoices[3] = {7, 7, 2};
    switch (State) {
        case kSeriesWindUp:
            if (AtFrame(1)) {
                SetAquaAura(*this);
                Medals = 4;
                WorkCount = 0;
                Vx = 0;
            }
            if (Frame >= 20) {
                SetColor(255, 255, 255);
                FaceHer(ePose::Punch);
                Step(kSeriesPunch);
            }
            break;
        case kSeriesPunch:
            // Renewed on each frame of the punch, so she keeps turning with the heroine; Action2_3
            // holds the side chosen in its wind-up.
            FaceHer(ePose::Punch);
            PunchSeries(*this, kVoices, [this] {
                aqua::AcceleratingShot(*this, 1.5f, static_cast<float>(GetAngleToPlayer(false)), 0.01f, 1800);
            });
            break;
        default:
            if (Hp <= 20)
                SelectAction(2, 1);
            else if (AtFrame(50) && WorkCount >= 3)
                SelectAction(2, 6);
            else if (AtFrame(50))
                Step(kSeriesPunch);
            break;
    }
}

void Boss_2World::Action2_6() {
    switch (State) {
        case kDashWindUp:
            // (The wind-up frame stays 1 from frame 8: nothing else sets it in this pose.)
            DashWindUp(20);
            break;
        case kDashRun:
            // The first impact keeps the dash pose and plays its sound in DashHitsWall. The run
            // back does the reverse: it takes the dizzy pose, and the sound is played by the last
            // step.
            DashRun(8, &aqua::FastDashTrail, {5, kDashCrash, false, true});
            break;
        case kDashCrash:
            if (Frame <= 1) {
                PlayAquaVoice(15);
                HurtsPlayer = 0;
                Vx = 0;
                g_Camera.StartShake(8, 12);
                aqua::CrashStars(*this);
            }
            if (AtFrame(60)) {
                PlaySound(g_SeAquaDash);
                // The pose still shows the side of the first dash, so flipping it sends her back
                // across the map wherever the heroine stands.
                SetPose(ePose::Dash, InPose(ePose::Dash, 0) ? 1 : 0);
                PlayAquaVoice(0);
                Step(kDashRunBack);
            }
            break;
        case kDashRunBack:
            HurtsPlayer = 1;
            DashRun(10, &aqua::FastDashTrail, {5, kDashCrashAgain, true, false});
            break;
        default:
            if (Frame <= 1) {
                RaiseDamageMultiplier(0.4f);
                PlayAquaVoice(13);
                PlaySound(g_SeAquaGroundpunch);
                HurtsPlayer = 0;
                Vx = 0;
                g_Camera.StartShake(8, 12);
                aqua::CrashStars(*this);
            }
            if (Frame >= 180) {
                // Takes back the raise made on the first frame of this step.
                RaiseDamageMultiplier(-0.4f);
                SelectAction(2, 1);
            }
            break;
    }
}

void Boss_2World::Action2_7() {
    switch (State) {
        case kFinaleToCentre:
            // The target band is 20 pixels wide and a step is 6, so she cannot jump over it and
            // turn back and forth.
            if (DrawX < 630) {
                SetPose(ePose::Walk, 0);
                Vx = 6.0f;
            } else if (DrawX > 650) {
                SetPose(ePose::Walk, 1);
                Vx = -6.0f;
            } else {
                SetPose(ePose::Stand, Facing());
                Step(kFinaleBanner);
            }
            break;
        case kFinaleBanner:
            if (AtFrame(1)) {
                Vx = 0;
                Vy = -11.0f;
                SpawnEffect({.x = DrawX, .y = DrawY, .kind = EffectKind::BossBanner, .sprite = 2});
            }
            Vy += 0.2f;
            // Vy starts at -11 and gains 0.2 a frame, so it reaches 0 at frame 55: she stops at
            // the top of the rise, about 297 pixels up, and fires from there.
            if (Frame >= 55) {
                Vy = 0;
                WorkCount = 0;
                Step(kFinaleVolley);
                FaceAway(ePose::Punch);
            }
            break;
        case kFinaleVolley:
            if (Frame >= 20 && Frame % 5 == 0) {
                ++AnimFrame;
                if (AnimFrame >= 5) {
                    AnimFrame = 0;
                    if (WorkCount == 0) PlayAquaVoice(3);
                    PlaySound(g_SeAquaPunch);
                    const float angle = static_cast<float>(GetAngleToPlayer(false));
                    // Both shots share one angle, so the one with speed 5 runs ahead of the one
                    // with speed 1 along the same line. Setting Frame to 0 below brings back the
                    // 20-frame wait before the next pair; six pairs end the volley.
                    aqua::AcceleratingShot(*this, 1.0f, angle, 0.005f, 1800);
                    aqua::AcceleratingShot(*this, 5.0f, angle, 0.005f, 1800);
                    ++WorkCount;
                    Frame = 0;
                }
            }
            if (WorkCount >= 6) Step(kFinaleHover);
            break;
        case kFinaleHover:
            if (AtFrame(20)) {
                SetPose(ePose::Pound, Facing());
                PlayAquaVoice(6);
            }
            if (Frame >= 20 && aqua::PoundHover(*this)) Step(kFinalePound);
            break;
        case kFinalePound:
            if (aqua::PoundImpact(*this, {15, 11, 9, 24, 7, 25, 130})) {
                Step(kFinaleRecover);
                // Added once per finale, when the impact is finished; this action does not take it
                // back.
                RaiseDamageMultiplier(0.1f);
            }
            break;
        default:
            aqua::AnimCap(*this, 5, 6);
            if (AtFrame(20)) SetPose(ePose::Stand, Facing());
            // At 20 HP or less Action2_1 chooses the finale again after its 30 frames, so the end
            // of the fight alternates between a short walk and this attack.
            if (Frame >= 240) SelectAction(2, 1);
            break;
    }
}
