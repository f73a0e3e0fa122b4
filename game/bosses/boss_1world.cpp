// The world-1 boss Marin: life cycle, collision with the parasol and the sinking water, drawing, the
// attacks of both phases, the phase ends and the result.
#include "game/bosses/boss_1world.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "assets/sound_catalogue.h"
#include "assets/voice_cues.h"
#include "engine/draw_queue.h"
#include "engine/math_util.h"
#include "engine/sound/sound_player.h"
#include "game/bosses/boss_rows.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/effects/effect_kind.h"
#include "game/player/player.h"
#include "game/stage/camera.h"
#include "game/stage/map.h"
#include "game/state/game_state.h"

namespace {

constexpr int kWaterKind = 12;
constexpr int kJellyfishKind = 1;
constexpr int kSpikeBallKind = 37;
// Type numbers go to the spawner through Make, while the Kind numbers above are matched against
// objects already in the list. The jellyfish and the spike ball carry the same number in both
// roles, so changing one constant does not change its partner.
constexpr int kJellyfishType = 1;
constexpr int kSpikeBallType = 37;
constexpr int kHermitCrabType = 100;
constexpr int kBigBubbleType = 216;
constexpr int kBubbleShotType = 506;
constexpr int kIntroFrames = 60;
constexpr int kIntroTalk = 1;
constexpr int kDefeatTalk = 3;
constexpr int kNoDamageFlag = 6;
constexpr int kWorldBeatenFlag = 4;
constexpr int kWipePattern = 15;
constexpr int kStarSet = 91;

// Makes an object of `type` at (x, y), created active, with speed and angle.
void Make(float x, float y, int type, float speed, float angle) {
    cCharacterManagerObj.SpawnObject(
        {.x = x, .y = y, .type = type, .speed = speed, .angle = angle, .startActive = 1.0f});
}

// The x of the next jellyfish of the falling line, kept as a float in work word 3.
float LineX(const int (&work)[9]) {
    // The slot is an int that holds the bit pattern of a float, so it must be read with LineX and
    // written with SetLineX; taken as a plain int it gives a meaningless number. memcpy moves the
    // bits without breaking the aliasing rules and relies on float and int having the same size.
    float x = 0;
    std::memcpy(&x, &work[3], sizeof x);
    return x;
}
void SetLineX(int (&work)[9], float x) { std::memcpy(&work[3], &x, sizeof x); }

}  // namespace

// Y grows downward, so subtracting lifts the water. The limit is tested before the step, so the
// last step can pass it slightly: with HomeY 1000 the limit is 300, and water at 301 still moves
// to 299 and then stops. The attacks below call this on every third frame, which outpaces the
// sinking of 1 pixel per 15 frames.
void RaiseBossWater() {
    for (auto& object : cCharacterManagerObj.Objects) {
        if (object->Kind != kWaterKind || !object->IsActive) continue;
        if (object->Y > object->HomeY - 700) object->Y -= 2;
    }
}

void SinkBossWater() {
    const float lowest = static_cast<float>(g_Map.HeightPx) - 50;
    for (auto& object : cCharacterManagerObj.Objects) {
        if (object->Kind != kWaterKind || !object->IsActive) continue;
        // Water already at or below the limit stays where it is, and std::min ends the last step
        // exactly on it: on a map 1500 pixels high the limit is 1450, so water at 1449.5 goes to
        // 1450 and not beyond.
        if (object->Y < lowest) object->Y = std::min(object->Y + 1, lowest);
    }
}

// The bounce replaces the object's vertical speed but only adds to its sideways speed, in
// proportion to its distance from the boss. With divisor 15, an object 30 pixels to her right
// gains 2 in Vx, and one straight above her gains nothing. The zone is built from the boss's hit
// box, so that must be current when this is called.
void ParasolBounce(cEnemyObjectBase& boss, float widen, float zoneLift, float bounceVy, float divisor) {
    const float sign = SignF();
    const float left = boss.Left - widen, right = boss.Right + widen;
    // Top and Bottom are accepted in either order. The box is shifted, not stretched: one from 100
    // to 160 with a lift of 30 and sign 1 gives a zone from 70 to 130.
    const float top = std::min(boss.Top, boss.Bottom) - zoneLift * sign;
    const float bottom = std::max(boss.Top, boss.Bottom) - zoneLift * sign;
    for (auto& object : cCharacterManagerObj.Objects) {
        cEnemyObjectBase& o = *object;
        if (o.Kind != kJellyfishKind && o.Kind != kSpikeBallKind) continue;
        // This test also stops a repeat bounce on the next frame. After a bounce with bounceVy -7
        // and sign 1 the object moves upward, and it qualifies again only once it falls faster
        // than 2.
        if (!(o.Vy > 2.0f)) continue;
        const float oTop = std::min(o.Top, o.Bottom), oBottom = std::max(o.Top, o.Bottom);
        if (o.Right < left || o.Left > right || oBottom < top || oTop > bottom) continue;
        o.Vy = bounceVy * sign;
        o.Vx += (o.DrawX - boss.DrawX) / divisor;
        PlaySoundCooled(g_SeBane, 21, 3);
        const int a = GetAngleF(o.DrawX - boss.DrawX, o.DrawY - boss.DrawY);
        // The angle a points from the boss to the object, so the flash sits on the circle of her
        // Radius on that side. Adding 32768, half a turn in 16-bit angles, points it back at her.
        SpawnEffect({.x = boss.DrawX + boss.Radius * GetCos(a),
                     .y = boss.DrawY + boss.Radius * GetSin(a),
                     .kind = EffectKind::BounceFlash,
                     .angle = a + 32768});
        for (int k = 0; k < 7; ++k) {
            const float r = boss.Radius - 20;
            // Angle, then speed: the order this spray has always drawn in.
            const int angle = a - 4000 + RandomBelow(8001);
            const float speed = static_cast<float>(8 + RandomBelow(7));
            // The position uses a, not the random angle, so the seven particles leave one point 20
            // pixels inside the radius and fan out within 4000 units, about 22 degrees, to either
            // side.
            SpawnEffect({.x = boss.DrawX + r * GetCos(a),
                         .y = boss.DrawY + r * GetSin(a),
                         .kind = EffectKind::VariantParticle,
                         .speed = speed,
                         .angle = angle});
        }
    }
}

Boss_1World::Boss_1World() : cTalkingBoss(kIntroTalk, kDefeatTalk) {
    ApplyBoss_1WorldRow(*this);
    Bind(&Boss_1World::Intro);
}

bool Boss_1World::RightOfHeroine() const { return DrawX > g_Player.PrevX; }

float Boss_1World::FacingSpeed() const { return DrawX < g_Player.PrevX ? 0.1f : -0.1f; }

// Pass withSound as false when several are dropped at once and the caller plays the sound itself,
// as the spiral of Action2_7 does for its pairs.
void Boss_1World::Jellyfish(float x, float y, float speed, bool withSound) {
    if (withSound) PlaySoundCooled(g_SePuni, 25, 6);
    Make(x, y, kJellyfishType, speed, 0);
}

void Boss_1World::Drop(float x, float y, float speed, float angle) {
    cCharacterManagerObj.CreateEnemyBullet(x, y, 4, 8, speed, angle, 0, 0, 0, 0, 1.0f);
}

void Boss_1World::LoadParameters() {
    ReadBossTables("txt/world01bossHP.txt", nullptr);
    MaxHp = PhaseHp[0];
    TrailingDelay = 0;
    Lives = 2;
    g_Camera.Lock();
    DrawAngle = 0;
    g_GameState.NoDamageFlag = 1;
}

// Numbers count from 1. Frame and State are reset before the range check, so an unknown set or
// number keeps the bound action but restarts it from its first step. The caller's own code still
// runs to its end after this returns, and a caller that wants another starting step must set State
// afterwards, as Action1_1 does for the jellyfish line.
void Boss_1World::SelectAction(int set, int number) {
    static void (Boss_1World::*const kSet1[])() = {
        &Boss_1World::Action1_1, &Boss_1World::Action1_2, &Boss_1World::Action1_3, &Boss_1World::Action1_4,
        &Boss_1World::Action1_5, &Boss_1World::Action1_6, &Boss_1World::Action1_7};
    static void (Boss_1World::*const kSet2[])() = {
        &Boss_1World::Action2_1, &Boss_1World::Action2_2, &Boss_1World::Action2_3, &Boss_1World::Action2_4,
        &Boss_1World::Action2_5, &Boss_1World::Action2_6, &Boss_1World::Action2_7};
    Frame = 0;
    State = kFirstStep;
    if (number < 1 || number > 7) return;
    if (set == 1) Bind(kSet1[number - 1]);
    if (set == 2) Bind(kSet2[number - 1]);
}

void Boss_1World::UpdateBoss() {
    BeginBossFrame();
    if (Stunned()) {
        // The voice is tied to the timer still reading the phase's full stun length, so it does
        // not repeat through the rest of the stun.
        if (StunTimer == StunFrames[PhaseSlot()]) PlayMarinVoice(15);
        SetPose(ePose::Down, FacingHer());
        StunnedFrame(2);
    } else {
        RunCurrentAction();
    }
    RefreshHitBox();
    EndPhaseWhenBeaten(2);
}

void Boss_1World::CheckCollision() {
    ClearContactFlags();
    if (Frame % 15 == 0) SinkBossWater();
    // ParasolBounce reads the hit box edges, so they are brought up to date first. The arguments
    // place the zone 30 pixels against gravity and widen it by 20 on both sides.
    RefreshHitBox();
    ParasolBounce(*this, 20, 30, -7, 15);
    cBossBase::CheckCollision();
}

void Boss_1World::Draw() {
    struct stPose {
        int set, frames, dx, dy;
    };
    static const stPose kPoses[8] = {{181, 6, 0, 0},  {180, 6, 0, -3},  {181, 6, 0, 0},    {183, 4, 0, -4},
                                     {182, 2, 0, -6}, {185, 4, 40, 11}, {184, 4, 20, -10}, {186, 1, 0, 0}};
    ++AnimCounter;
    // Dir holds the pose and the facing together, and halving it drops the facing. Dir 13 gives
    // entry 6: picture set 184 with 4 frames, drawn 20 pixels to the left because the x offset is
    // mirrored for facing 1. The clamp keeps an unexpected Dir inside the table.
    const int pose = std::clamp(Dir / 2, 0, 7);
    const stPose& p = kPoses[pose];
    DrawOffsetX = static_cast<float>(Facing() != 0 ? -p.dx : p.dx);
    DrawOffsetY = static_cast<float>(p.dy);
    if (BossState == static_cast<int>(eBossState::Battle)) DrawBossHud();
    // A picture lasts 8 draws. With AnimCounter at 50 and a 4-frame pose, 50 / 8 is 6 and 6 % 4
    // shows frame 2.
    AnimFrame = static_cast<uint16_t>(pose == 7 ? 0 : (AnimCounter / 8) % p.frames);
    DrawAnimFrame(p.set);
    if (pose == 7) {
        // The stun stars over her head.
        StarFrame = (AnimCounter / 8) % 4;
        const stPoint at{DrawX - g_Camera.X, DrawY - 35 - g_Camera.Y};
        DrawAtlasSprite(kStarSet, static_cast<uint32_t>(StarFrame), &at, 38767, 0, 1.5f, 1.5f,
                        stColor{0xff404040u}, 0, true, 0, 0, 1, 1);
    }
    DrawAura();
}

// ---- life cycle ----------------------------------------------------------------------------------------

void Boss_1World::Intro() {
    // Intro advances Frame by itself. The parameters are loaded on the count of 1, not in the
    // constructor, and the talk begins once the count reaches 60.
    ++Frame;
    WalkHeroineIn(2);
    Vx = -2;
    SetPose(ePose::Walk, 1);
    MoveWithGravity();
    if (AtFrame(1)) LoadParameters();
    if (Frame < kIntroFrames) return;
    SetPose(ePose::Stand, 1);
    BeginIntroTalk(0.5f, 0);
}

// Runs once per frame until Frame passes 150, and she cannot be damaged until then. HP starts at 1
// and gains 1 per frame from frame 60, so it stands at 92 on frame 150 if MaxHp allows; the
// assignment at the end supplies whatever a larger MaxHp still lacks. SelectAction comes last
// because it restarts Frame for the new phase.
void Boss_1World::PhaseEnd1() {
    Vy = 2.0f;
    NotDamageable = 1;
    if (Frame <= 1) {
        // The new phase's HP fills up from the 1 the phase end left (a hit that came after the phase end
        // in the same frame is not carried over).
        SetupPhase(1);
        Hp = TrailingHp = 1.0f;
        PlayMarinVoice(2);
        SetPose(ePose::Down, RightOfHeroine() ? 1 : 0);
    }
    if (Frame >= 60) {
        Hp = std::min(Hp + 1, MaxHp);
        TrailingHp = Hp;
    }
    if (Frame >= 80) SetPose(ePose::Sink, X > 900 ? 1 : 0);
    if (Frame > 150) {
        Hp = MaxHp;
        DamageMultiplier = 0.5f;
        Angle16 = 0;
        NotDamageable = 0;
        Angle = 32768;
        SelectAction(2, 1);
    }
}

void Boss_1World::PhaseEnd2() {
    NotDamageable = 1;
    // Granted again on every frame of this phase end, so the short protection does not run out
    // while the scene plays.
    g_Player.GrantStarInvincibility(10);
    if (RightOfHeroine()) SetPose(ePose::Down, 1);
    SetBossState(eBossState::Finished);
    if (Frame <= 1) {
        PlayMarinVoice(17);
        SetupPhase(2);
    }
    if (AtFrame(60)) {
        PlaySound(g_SeBossbrake);
        BreakUpBurst(DrawX, DrawY, {.angleFirst = true});
        // Drawn ahead of the braces on purpose: members of a braced initializer are evaluated in
        // order, so a random call written at .angle would come after the one in .speed and change
        // the sequence of random numbers.
        const int angle = RandomAngle();
        SpawnEffect({.x = DrawX,
                     .y = DrawY,
                     .kind = EffectKind::Spark,
                     .speed = 4 + 8 * RandomUnit(),
                     .angle = angle,
                     .sprite = 4,
                     .alpha = 180,
                     .alphaStep = -4,
                     .scale = -0.02f});
    }
    if (Frame > 180) {
        DamageMultiplier = 0.5f;
        // The talk is bound directly and not through SelectAction, so the frame count and the step
        // have to be reset by hand here.
        Frame = 0;
        State = kFirstStep;
        NotDamageable = 1;
        Bind(&cTalkingBoss::DefeatTalk);
    }
}

void Boss_1World::OnDefeatTalkStart() {
    if (RightOfHeroine()) SetPose(ePose::Down, 1);
}

void Boss_1World::Result() {
    // Result runs on every frame until the scene changes, so the win is recorded on the first one
    // only.
    if (Frame <= 1) RecordWin(kNoDamageFlag, true, kWorldBeatenFlag);
    if (RightOfHeroine()) SetPose(ePose::Down, 1);
    VictoryPose();
    if (Frame >= 60) ReturnToStartAfterWin(kWipePattern);
}

// ---- attacks -------------------------------------------------------------------------------------------

void Boss_1World::WalkToCentre() {
    // The band from 695 to 705 keeps her from jittering around the centre. Inside it the pose is
    // left alone, so a cast pose survives there, while outside it the walk pose replaces whatever
    // the action had set. The step is applied to X right here.
    if (X < 695) {
        Vx = 1;
        SetPose(ePose::Walk, 0);
    } else if (X > 705) {
        Vx = -1;
        SetPose(ePose::Walk, 1);
    } else {
        Vx = 0;
    }
    X += Vx;
}

void Boss_1World::Action1_1() {
    if (State == kFirstStep) {
        const bool towardHer = Hp > MaxHp / 2;
        // Above half HP she walks toward the heroine, at half or below away from her. With 30 of
        // 100 HP and the heroine on the right, the comparison is true == false, so Vx becomes -2.
        // The direction is only renewed when Frame is a multiple of 60.
        if (Frame % 60 == 0) Vx = (DrawX < g_Player.PrevX) == towardHer ? 2.0f : -2.0f;
        if (AtFrame(1)) RaiseDamageMultiplier(0.05f);
        if (StunGauge >= StunThreshold[PhaseSlot()] / 2 && Frame > 30) {
            SelectAction(1, RandomBelow(2) == 0 ? 2 : 5);
        } else if (Frame >= 120) {
            const float dx = GetDistanceToPlayerX();
            const int r = RandomBelow(4);
            if (dx >= 240) {
                if (r == 0) SelectAction(1, 6);
                if (r == 1) SelectAction(1, 5);
                if (r == 2) {
                    // The order matters: SelectAction sets State back to the first step, so the
                    // side of the line is written after it. Action1_3 reads its starting x from
                    // the work word filled here and never sets one itself.
                    SelectAction(1, 3);
                    const bool right = RightOfHeroine();
                    SetLineX(ActionWork, right ? g_GameState.ViewRight : g_GameState.ViewLeft);
                    State = right ? kRainLeftward : kRainRightward;
                }
                if (r == 3) SelectAction(1, 4);
            } else {
                SelectAction(1, r <= 1 ? 4 : 5);
            }
        }
    }
    if (Vx < 0) SetPose(ePose::Walk, 1);
    if (Vx > 0) SetPose(ePose::Walk, 0);
    MoveWithGravity();
}

// During a flight Vx is the speed along Angle, not a horizontal speed, and Vy is an extra fall
// added on top. The climb lasts until endFrame, counted from the reset in the first step. The
// descent brakes Vx by 0.1 a frame, builds up the fall and drains the stun gauge by 1 a frame
// until she lands, when action 1 of walkSet takes over.
void Boss_1World::Flight(int medal, int endFrame, bool crabs, int walkSet) {
    if (AtFrame(1)) {
        RaiseDamageMultiplier(0.05f);
        Medals = medal;
    }
    bool landed = false;
    switch (State) {
        case kFlightStart:
            Vx = Vy = 0;
            Frame = 0;
            PlayMarinVoice(16);
            State = DrawX < 720 ? kFlightRight : kFlightLeft;
            break;
        case kFlightRight:
        case kFlightLeft:
            if (Vx <= 5) Vx += 0.12f;
            // Both courses climb at the same slope, about 41 degrees: 58152 is 7384 short of a
            // full turn, up to the right, and 40152 is 7384 past half a turn, up to the left.
            Angle = State == kFlightRight ? 58152.0f : 40152.0f;
            if (Frame >= endFrame) State = kFlightDescend;
            break;
        case kFlightDescend:
            Vx = std::max(0.0f, Vx - 0.1f);
            if (Vy <= 3) Vy += 0.06f;
            Y += Vy;
            StunGauge = std::max(0.0f, StunGauge - 1);
            if (Landed) {
                SelectAction(walkSet, 1);
                Vy = 0;
                landed = true;
            }
            break;
        default:
            break;
    }
    const int angle = Trunc(Angle);
    X += GetCos(angle) * Vx;
    Y += GetSin(angle) * Vx;
    SetPose(Vy + GetSin(angle) * Vx < 0 ? ePose::Rise : ePose::Sink, Vx == 0 ? 1 : 0);
    if (crabs && !landed && (AtFrame(90, 120, 150, 180))) {
        // The crabs come in pairs from 40 pixels outside both view edges and walk inward, hence
        // the opposite speeds.
        Make(g_GameState.ViewLeft - 40, g_GameState.ViewBottom - 160, kHermitCrabType, 2, 0);
        Make(g_GameState.ViewRight + 40, g_GameState.ViewBottom - 160, kHermitCrabType, -2, 0);
    }
}

void Boss_1World::Action1_2() { Flight(18, 140, false, 1); }

void Boss_1World::Action1_3() {
    if (AtFrame(1)) {
        Medals = 37;
        Aura();
    }
    if (AtFrame(40)) {
        CastPose();
        PlayMarinVoice(5);
    }
    if (Frame % 50 == 0) {
        const float x = LineX(ActionWork);
        Jellyfish(x, g_GameState.ViewTop - 40, FacingSpeed(), true);
        // The next x is stored for the following drop. Starting at 400 and going right gives 400,
        // 520, 640 and so on, with 13 drops from frame 50 to frame 650.
        SetLineX(ActionWork, x + (State == kRainLeftward ? -120.0f : 120.0f));
    }
    if (Frame > 650) SelectAction(1, 1);
}

void Boss_1World::Action1_4() {
    if (AtFrame(1)) {
        Aura();
        Medals = 37;
    }
    if (AtFrame(50)) {
        CastPose();
        PlayMarinVoice(5);
    }
    // Drops come at frames 70, 140, 210 and 280, within 60 pixels of her own x, so they fall
    // around her parasol, where ParasolBounce can throw them outward.
    if (Frame % 70 == 0)
        Jellyfish(DrawX - 60 + static_cast<float>(RandomBelow(121)), g_GameState.ViewTop - 40, FacingSpeed(),
                  true);
    if (Frame > 300) SelectAction(1, 1);
}

void Boss_1World::Action1_5() {
    if (AtFrame(1)) {
        Medals = 37;
        Aura();
    }
    if (AtFrame(30)) {
        CastPose();
        PlayMarinVoice(13);
    }
    // The angles run from 46152 to 52152, centred on 49152, which is straight up, with about 16
    // degrees to either side.
    if (Frame > 50 && Frame % 10 == 0)
        Drop(DrawX, DrawY - 50, 8, static_cast<float>(46152 + RandomBelow(6001)));
    if (Frame > 100 && Frame % 3 == 0) RaiseBossWater();
    if (Frame > 300) SelectAction(1, 1);
}

void Boss_1World::Action1_6() {
    if (AtFrame(1)) {
        Aura();
        Medals = 31;
    }
    if (AtFrame(10)) SetPose(ePose::Bubble, FacingHer());
    if (AtFrame(30)) {
        PlayMarinVoice(3);
        const bool right = RightOfHeroine();
        // The two angles mirror each other: 1000 units past half a turn goes left and slightly up,
        // -1000 goes right and slightly up.
        Make(DrawX, DrawY - 20, kBigBubbleType, 2, right ? 33768.0f : -1000.0f);
        SetPose(ePose::Bubble, right ? 1 : 0);
    }
    if (Frame > 40) SelectAction(1, 1);
}

void Boss_1World::Action2_1() {
    if (Frame % 15 == 0) Vx = DrawX < g_Player.PrevX ? 2.0f : -2.0f;
    // The tests are in order of priority: low HP leads to the spiral rain, a half-full stun gauge
    // to an escape flight or the rain, and only then does the 120-frame wait pick one of actions 2
    // to 5. Action2_7 leads back here through Action2_5, so at 25 HP or less the spiral comes
    // round again.
    if (Hp <= 25 && Frame >= 20) {
        SelectAction(2, 7);
    } else if (StunGauge >= StunThreshold[PhaseSlot()] / 2 && Frame >= 30) {
        SelectAction(2, RandomBelow(2) == 0 ? 6 : 4);
    } else if (Frame >= 120) {
        SelectAction(2, 2 + RandomBelow(4));
        RaiseDamageMultiplier(0.1f);
    }
    MoveWithGravity();
    if (OnGround)
        SetPose(ePose::Walk, Vx < 0 ? 1 : 0);
    else
        SetPose(ePose::Sink, Vx < 0 ? 1 : 0);
}

void Boss_1World::Action2_2() {
    if (AtFrame(1)) {
        PlayMarinVoice(9);
        Medals = 40;
        Vy = 0;
    }
    if (Frame <= 60 && Frame % 15 == 0) {
        Vx = DrawX < g_Player.PrevX ? -2.0f : 2.0f;
        X += Vx;
    }
    for (auto& object : cCharacterManagerObj.Objects) {
        // Water with a smaller Y lies above her, so she swims up. Vy starts at 0, and this action
        // does not bring it back to 0 once it has become -2.
        if (object->Kind == kWaterKind && object->IsActive && object->Y < Y) Vy = -2;
    }
    Y += Vy;
    SetPose(Vy < 0 ? ePose::Rise : ePose::Sink, 0);
    if (AtFrame(60)) Aura();
    if (Frame >= 80 && Frame % 30 == 0)
        Make(DrawX, DrawY - 20, kBubbleShotType, 2, static_cast<float>(GetAngleToPlayer(false)));
    if (Frame >= 230) SelectAction(2, 1);
}

void Boss_1World::Action2_3() {
    if (AtFrame(1)) Medals = 37;
    if (Frame <= 30) WalkToCentre();
    if (AtFrame(30)) {
        Aura();
        CastPose();
        PlayMarinVoice(5);
    }
    if (Frame > 10 && Frame % 40 == 0)
        Jellyfish(DrawX - 50 + static_cast<float>(RandomBelow(101)), g_GameState.ViewTop - 40, FacingSpeed(),
                  true);
    if (Frame > 140) SelectAction(2, 1);
}

void Boss_1World::Action2_4() {
    if (AtFrame(1)) {
        Aura();
        Medals = 37;
    }
    if (Frame <= 200) WalkToCentre();
    if (AtFrame(5)) {
        CastPose();
        PlayMarinVoice(14);
    }
    // Drops start anywhere from 640 pixels left of her to 640 right of her and head straight down,
    // 16384 being a quarter turn.
    if (Frame % 10 == 0)
        Drop(DrawX - 640 + static_cast<float>(RandomBelow(1281)), g_GameState.ViewTop - 30, 0.4f, 16384);
    if (Frame > 40 && Frame % 3 == 0) RaiseBossWater();
    if (Frame > 210) SelectAction(2, 1);
}

void Boss_1World::Action2_5() {
    Y += Vy;
    if (Vy < 1) Vy += 0.1f;
    if (AtFrame(1)) {
        Aura();
        Medals = 37;
        PlayMarinVoice(7);
    }
    if (AtFrame(50)) CastPose();
    if (Frame % 50 == 0) {
        PlaySound(g_SePuni);
        Make(DrawX - 120 + static_cast<float>(RandomBelow(241)), g_GameState.ViewTop - 40, kSpikeBallType, 0,
             600);
    }
    if (Frame > 300) SelectAction(2, 1);
}

void Boss_1World::Action2_6() { Flight(40, 150, true, 2); }

void Boss_1World::Action2_7() {
    Y += Vy;
    if (State == kFloodGather) {
        if (Vy < 2) Vy += 0.1f;
        if (DrawX > 650)
            SetPose(ePose::Walk, 1);
        else if (DrawX < 630)
            SetPose(ePose::Walk, 0);
        else
            CastPose();
        if (AtFrame(1)) {
            SpawnEffect({.x = DrawX, .y = DrawY, .kind = EffectKind::BossBanner});
            Aura();
            Medals = 37;
        }
        if (Frame >= 120) {
            PlayMarinVoice(13);
            CastPose();
            State = kFloodSpiral;
            // The spiral counts from zero again, so its frame numbers do not depend on how long
            // the gathering took.
            Frame = AnimCounter = 0;
            AnimFrame = 0;
            SpiralRadius = 0;
            SpiralAngle = 16384;
        }
        return;
    }
    if (State == kFloodSpiral) {
        // The drops fall at mirrored distances c around her x. The angle starts at 16384, where
        // the cosine is 0, so the pairs begin close to her and swing outward; one turn takes about
        // 109 frames. On frame 120 the radius is 119 * 1.5 + 0.8, or 179.3.
        SpiralRadius += Frame < 120 ? 1.5f : 0.8f;
        SpiralAngle += 600;
        if (Frame <= 1000) {
            const float c = GetCos(SpiralAngle) * SpiralRadius;
            if (Frame % 8 == 0) {
                Drop(DrawX + c, g_GameState.ViewTop - 30, 0.4f, 16384);
                Drop(DrawX - c, g_GameState.ViewTop - 30, 0.4f, 16384);
            }
            if (Frame % 120 == 0) {
                PlaySound(g_SePuni);
                Jellyfish(DrawX + c, g_GameState.ViewTop - 40, 0.1f, false);
                Jellyfish(DrawX - c, g_GameState.ViewTop - 40, -0.1f, false);
            }
            if (Frame > 40 && Frame % 3 == 0) RaiseBossWater();
        }
        // Drops, jellyfish and rising water end after frame 1000, so the last 500 frames of this
        // step are a pause in which the water only sinks.
        if (Frame >= 1500) {
            State = kFloodRest;
            Frame = AnimCounter = 0;
            AnimFrame = 0;
        }
        return;
    }
    if (AtFrame(20)) SetPose(ePose::Stand, FacingHer());
    if (Frame >= 120) SelectAction(2, 5);
}
