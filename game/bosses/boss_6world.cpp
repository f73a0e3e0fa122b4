// The world-6 boss Coela: life cycle, drawing, the attacks of her four phases, the phase ends that rebuild
// the arena higher up, the defeat and the result.
#include "game/bosses/boss_6world.h"

#include <algorithm>
#include <cmath>

#include "assets/sound_catalogue.h"
#include "assets/voice_cues.h"
#include "engine/draw_queue.h"
#include "engine/image_set.h"
#include "engine/math_util.h"
#include "engine/sound/sound_player.h"
#include "engine/trace.h"
#include "engine/wipe_manager.h"
#include "frontend/achievements.h"
#include "frontend/stage_select.h"
#include "game/bosses/boss_5world.h"
#include "game/bosses/boss_rows.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/effects/effect_kind.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/stage/camera.h"
#include "game/stage/map.h"
#include "game/stage/map_hit_object_base.h"
#include "game/stage/stage.h"
#include "game/state/game_state.h"

namespace {

constexpr int kWaterKind = 12;
constexpr int kDecoyKind = 500;
constexpr int kScrewLaserKind = 426;
constexpr int kHomingShotKind = 431;
constexpr int kIntroTalk = 19;
constexpr int kDefeatTalk = 20;
constexpr int kIntroFrames = 60;
constexpr int kWipePattern = 17;
constexpr int kResultArea = 5;
constexpr int kGravityHintMessage = 26;
constexpr uint16_t kOverlayPriority = 38767;

// The progress flags of the result, in the order they are earned.
constexpr int kUnhurtFlag = 26;
constexpr int kLastBossFlag = 24;
constexpr int kQuickFlag = 31;
constexpr int kFewMissesFlag = 30;
constexpr int kNoShoppingFlag = 32;

// Object types the boss makes.
constexpr int kJellyfishType = 1;
constexpr int kMedalMakerType = 10;
constexpr int kRedFishType = 85;
constexpr int kSwordfishType = 106;
constexpr int kStarCannonType = 123;
constexpr int kBirdType = 189;
constexpr int kHintBalloonType = 208;
constexpr int kBigBubbleType = 216;
constexpr int kWallType = 217;
constexpr int kWindType = 406;
constexpr int kThunderType = 411;
constexpr int kWaterBallType = 412;
constexpr int kCrystalType = 424;
constexpr int kScrewLaserType = 426;
constexpr int kReflectingShotType = 427;
constexpr int kHomingShotType = 431;
constexpr int kChainType = 432;
constexpr int kBubbleType = 506;

// Enemy shot move modes.
constexpr int kStraight = 1;
constexpr int kAccelerating = 7;
constexpr int kTurning = 12;

// The floor of phase 2: chip 247 at row 31 (centre y 1260), 42 columns.
constexpr int kFloorChip = 247;
constexpr float kFloorY = 1260;
constexpr int kFloorRow = 31;
constexpr int kFloorColumns = 42;

// An object made active at (x, y) with the spawn values the boss passes; the rest 0.
void Make(float x, float y, int type, int param, float speed, float angle, float param2 = 0,
          float alwaysActive = 0) {
    cCharacterManagerObj.CreateObject(x, y, type, param, speed, angle, param2, 0, 0, 0, 0, 0, 0, 0, 0, 0,
                                      alwaysActive, 1.0f);
}

void Shot(float x, float y, int move, int kind, float speed, float angle, float rate, float life, float turn,
          int flag) {
    cCharacterManagerObj.CreateEnemyBullet(x, y, move, kind, speed, angle, rate, life, turn, flag, 1.0f);
}

// `v` moved by `step` toward 0, and 0 once it is within `within`.
float Settle(float v, float step, float within) {
    if (std::fabs(v) <= within) return 0;
    return v > 0 ? v - step : v + step;
}

// Vy steering her into the band of y from `low` to `high`: 0.2 a frame while outside it, up to `top`, and
// settled (Settle by `step` within `within`) inside it.
float SteerIntoBand(float y, float vy, float low, float high, float top, float step, float within) {
    if (y > high) return vy > -top ? vy - 0.2f : vy;
    if (y < low) return vy < top ? vy + 0.2f : vy;
    return Settle(vy, step, within);
}

// Every live active water of the stage still below `limit` rises by 5.
void RaiseWaterTo(float limit) {
    for (auto& object : cCharacterManagerObj.Objects) {
        cEnemyObjectBase& o = *object;
        if (o.Kind == kWaterKind && o.IsActive && !o.IsDead && o.Y > limit) o.Y -= 5;
    }
}

void KillKind(int kind) {
    for (auto& object : cCharacterManagerObj.Objects) {
        cEnemyObjectBase& o = *object;
        if (o.Kind == kind && o.IsActive && !o.IsDead) o.IsDead = 1;
    }
}

const cEnemyObjectBase* LiveDecoy() {
    for (auto& object : cCharacterManagerObj.Objects)
        if (object->Kind == kDecoyKind && object->IsActive && !object->IsDead) return object.get();
    return nullptr;
}

// The background darkens a step: red and green down to 20, blue down to 40, on every layer.
void DarkenBackground() {
    for (int layer = 0; layer < 3; ++layer) {
        g_Stage.LayerRed[layer] = std::max(20, g_Stage.LayerRed[layer] - 1);
        g_Stage.LayerGreen[layer] = std::max(20, g_Stage.LayerGreen[layer] - 1);
        g_Stage.LayerBlue[layer] = std::max(40, g_Stage.LayerBlue[layer] - 1);
    }
}

// The eight (or fourteen) wind rows from one edge: y from `top` down in steps of 50.
void WindRows(bool fromLeft, float top, int rows, float speed, float param2) {
    const float x = fromLeft ? g_GameState.ViewLeft : g_GameState.ViewRight;
    const float angle = fromLeft ? 0.0f : 32768.0f;
    for (int k = 0; k < rows; ++k)
        Make(x, top - 50.0f * static_cast<float>(k), kWindType, 1, speed, angle, param2);
}

}  // namespace

Boss_6World::Boss_6World() : cTalkingBoss(kIntroTalk, kDefeatTalk) {
    ApplyBoss_6WorldRow(*this);
    Bind(&Boss_6World::Intro);
}

void Boss_6World::Step(int step) {
    State = step;
    Frame = AnimCounter = 0;
    AnimFrame = 0;
}

void Boss_6World::LoadParameters() {
    ReadBossTables("txt/world06bossHP.txt", "txt/world06bossPiyori.txt");
    const float hp = PhaseHp[0] * (g_GlobalSave.EnjoyMode == 1 ? 0.8f : 1.0f);
    Hp = hp;
    if (g_GlobalSave.EnjoyMode != 1) MaxHp = hp;
    Lives = 4;
    DrawAngle = 0;
}

void Boss_6World::SelectAction(int set, int number) {
    static void (Boss_6World::*const kSet1[])() = {
        &Boss_6World::Action1_1, &Boss_6World::Action1_2, &Boss_6World::Action1_3, &Boss_6World::Action1_4,
        &Boss_6World::Action1_5, &Boss_6World::Action1_6, &Boss_6World::Action1_7, &Boss_6World::Action1_8};
    static void (Boss_6World::*const kSet2[])() = {&Boss_6World::Action2_1, &Boss_6World::Action2_2,
                                                   &Boss_6World::Action2_3, &Boss_6World::Action2_4,
                                                   &Boss_6World::Action2_5, &Boss_6World::Action2_6};
    static void (Boss_6World::*const kSet3[])() = {
        &Boss_6World::Action3_1, &Boss_6World::Action3_2, &Boss_6World::Action3_3, &Boss_6World::Action3_4,
        &Boss_6World::Action3_5, &Boss_6World::Action3_6, &Boss_6World::Action3_7};
    static void (Boss_6World::*const kSet4[])() = {&Boss_6World::Action4_1, &Boss_6World::Action4_2,
                                                   &Boss_6World::Action4_3, &Boss_6World::Action4_4};
    Vx = Vy = 0;
    Frame = 0;
    State = 0;
    LastActionNumber = number;
    if (set == 1 && number >= 1 && number <= 8) Bind(kSet1[number - 1]);
    if (set == 2 && number >= 1 && number <= 6) Bind(kSet2[number - 1]);
    if (set == 3 && number >= 1 && number <= 7) Bind(kSet3[number - 1]);
    if (set == 4 && number >= 1 && number <= 4) Bind(kSet4[number - 1]);
    if (set == 4 && number == 8) Bind(&Boss_6World::Action4_8);
    if (g_TraceBoss) cTraceLine("boss").Add("kind", Kind).Add("set", set).Add("action", number).Write();
}

void Boss_6World::SelectRandomAction(int set, int low, int high) {
    Boss_5World::SelectRandomAction(*this, set, low, high);
}

void Boss_6World::CheckCollision() { Boss_5World::CheckCollision(*this); }

void Boss_6World::UpdateBoss() {
    BeginBossFrame();
    if (Stunned()) {
        if (StunTimer == StunFrames[PhaseSlot()]) PlayCoelaVoice(4);
        SetPose(ePose::Stunned, Facing());
        // Phases 0-2 go back to their decide action; in phase 3 the running action starts over from the
        // step 0 and frame 0 the stun's end left.
        StunnedFrame(3);
    } else {
        RunCurrentAction();
    }
    X += Vx;
    Y += Vy;
    RefreshHitBox();
    if (Hp <= 0) g_Camera.StartShake(15, 14);
    EndPhaseWhenBeaten(4);
}

void Boss_6World::Draw() {
    struct stPose {
        int set, every, wrapAt, wrapTo, dx, dy;
    };
    // By Dir / 2; set 0 marks a pose without a picture.
    static const stPose kPoses[9] = {
        {203, 8, 12, 0, 0, 0}, {204, 8, 6, 0, -15, -5}, {206, 8, 4, 0, 0, 0},
        {205, 8, 4, 0, 0, 0},  {207, 6, 4, 1, 0, 0},    {208, 4, 11, 10, 12, 0},
        {210, 8, 4, 0, 0, 0},  {0, 0, 0, 0, 0, 0},      {209, 0, 0, 0, 0, 0},
    };
    if (Dir != LastPose) AnimCounter = 0;
    LastPose = Dir;
    if (BossState == static_cast<int>(eBossState::Battle)) DrawBossHud();
    const int pose = Dir / 2;
    if (pose >= 0 && pose <= 8 && kPoses[pose].set != 0) {
        const stPose& p = kPoses[pose];
        DrawOffsetX = static_cast<float>(Facing() != 0 ? -p.dx : p.dx);
        DrawOffsetY = static_cast<float>(p.dy);
        ++AnimCounter;
        if (InPose(ePose::Stunned)) {
            AnimFrame = 0;
        } else {
            if (AnimCounter % p.every == 0) ++AnimFrame;
            if (AnimFrame >= p.wrapAt) {
                AnimFrame = static_cast<uint16_t>(p.wrapTo);
                if (InPose(ePose::Sword)) SetPose(ePose::Float, Facing());  // the swing is over
            }
        }
        DrawAnimFrame(p.set);
        if (InPose(ePose::Stunned)) {
            if (AnimCounter % 8 == 0) ++StunStarFrame;
            if (StunStarFrame >= 4) StunStarFrame = 0;
            const stPoint pos{DrawX - g_Camera.X, DrawY - 30 - g_Camera.Y};
            QueueAtlasDraw(&g_ImageSets[91], static_cast<uint32_t>(StunStarFrame), &pos, kOverlayPriority, 0,
                           0, 0.5f, 0.5f, 1.5f, 1.5f, stColor(0xff404040u), 0, true, 0, 0, 1, 1);
        }
    }
    DrawAura();
    if (BossState != static_cast<int>(eBossState::Battle)) return;
    const bool outside = DrawX < g_GameState.ViewLeft - 40 || DrawX > g_GameState.ViewRight + 40 ||
                         DrawY < g_GameState.ViewTop - 40 || DrawY > g_GameState.ViewBottom + 40;
    if (!outside) return;
    const stPoint pos{std::clamp(DrawX - g_Camera.X, 20.0f, 1260.0f),
                      std::clamp(DrawY - g_Camera.Y, 20.0f, 700.0f)};
    QueueAtlasDraw(&g_ImageSets[98], 0, &pos, kOverlayPriority, GetAngleToPlayer(false) + 0x8000, 0, 0.5f,
                   0.5f, 1.0f, 1.0f, stColor(0xff404040u), 0, true, 0, 0, 1, 1);
}

// ---- life cycle ----------------------------------------------------------------------------------------

void Boss_6World::Intro() {
    // Only while she is on screen; the walk-in starts once the heroine is not more than 50 px below her.
    // Once it has started, the line no longer stops it: each counted frame walks the held heroine 2 px
    // down, and a walk that began less than 120 px above the line would otherwise carry her across it and
    // stop the count for good, with her held and the pause refused.
    if (!InWidenedView() || (Frame == 0 && !(g_Player.PrevY < DrawY + 50))) return;
    ++Frame;
    WalkHeroineIn(2);
    Vx = 0;
    SetPose(ePose::Float, 1);
    if (Frame <= 1) LoadParameters();
    if (Frame < kIntroFrames) return;
    BeginIntroTalk(0.4f, 0);
}

void Boss_6World::Result() {
    if (Frame <= 1) {
        const int slot = g_SaveData.CurrentSlot();
        RaiseWorldProgress();
        struct stEarned {
            int flag;
            bool earned;
        };
        const stEarned flags[] = {
            {kUnhurtFlag, g_GameState.NoDamageFlag == 1},
            {kLastBossFlag, true},
            {kQuickFlag, g_SaveData.PlaySeconds[slot] <= 7200},
            {kFewMissesFlag, g_SaveData.MissCount[slot] <= 20},
            {kNoShoppingFlag, g_SaveData.MoneySpent[slot] <= 0},
        };
        bool sounded = false;
        for (const stEarned& e : flags) {
            if (!e.earned || g_GlobalSave.ProgressFlags[e.flag] != 0) continue;
            if (!sounded) PlaySound(g_SeSecretmoon);
            sounded = true;
            SetProgressFlag(e.flag);
        }
        RecordStageClear();
        CheckStarShardAchievements();
        CheckAllStagesAchievements();
        g_Player.HoldForWin();
    }
    if (DrawX > g_Player.PrevX) SetPose(ePose::Float, 1);
    VictoryPose();
    if (Frame >= 60) {
        cWipeManagerObj.WipeSet(static_cast<cWipeManager::WipePaternNum>(kWipePattern));
        SetGameSubState(eGameSubState::ChangeMap);
        g_Stage.AreaNumber = kResultArea;
    }
}

// ---- shared pieces of the attacks ---------------------------------------------------------------------

bool Boss_6World::LastStandDue() {
    if (!(Hp < MaxHp / 1.8f)) return false;
    SelectAction(4, 8);
    return true;
}

namespace {

// One light effect 203 over the screen: x 0..1280, y top..top + span.
void Light(float top, float span, int angle, int alpha, float scaleBase, int life) {
    const float x = 1280 * RandomUnit();
    const float y = top + span * RandomUnit();
    const float speed = 3 + 4 * RandomUnit();
    const int sprite = RandomBelow(14);
    const float scale = scaleBase + 0.6f * RandomUnit();
    SpawnEffect({.x = x,
                 .y = y,
                 .kind = EffectKind::KeptSprite,
                 .speed = speed,
                 .angle = angle,
                 .sprite = sprite,
                 .alpha = alpha,
                 .alphaStep = -2,
                 .scale = scale,
                 .life = life});
}

}  // namespace

void Boss_6World::GravityCast() {
    const int f = Facing();
    if (AtFrame(1)) {
        Vx = Vy = 0;
        RaiseDamageMultiplier(0.1f);
        Medals = 41;
        SetPose(ePose::Chant, f);
        PlayCoelaVoice(10);
        PlaySound(g_SeCoelaGravity);
    }
    if (Frame % 2 == 0) {
        const int r = RandomAngle();
        const float x = DrawX - 4 + 8.0f * static_cast<float>(f) + 110 * GetCos(r);
        const float y = DrawY + 110 * GetSin(r);
        SpawnEffect({.x = x,
                     .y = y,
                     .kind = EffectKind::VariantParticle,
                     .speed = 6.0f,
                     .angle = r + 0x8000,
                     .alpha = 10,
                     .alphaStep = 8,
                     .scale = 1.2f,
                     .life = 17});
    }
    DarkenBackground();
    if (Frame <= 160) Light(100, 660, g_GameState.GravitySign == 1 ? 0xC000 : 0x4000, 120, 0.2f, 80);
    if (AtFrame(160)) {
        g_GameState.SetGravitySign(g_GameState.GravitySign == 1 ? -1 : 1);
        PlaySoundCooled(g_SeGravitychange, 24, 10);
    }
    if (Frame >= 350) Step(1);
}

void Boss_6World::CornerGlide() {
    const float width = static_cast<float>(g_Map.WidthPx);
    const bool right = Corner() == 1 || Corner() == 3;
    const bool low = Corner() == 2 || Corner() == 3;
    const float xLow = right ? width - 250 : 230, xHigh = right ? width - 230 : 250;
    const float yLow = low ? 870 : 550, yHigh = low ? 890 : 570;
    Vx = DrawX < xLow ? 2.0f : DrawX > xHigh ? -2.0f : 0.0f;
    Vy = DrawY < yLow ? 2.0f : DrawY > yHigh ? -2.0f : 0.0f;
    SetPose(ePose::Move, Vx <= 0 ? 1 : 0);
}

void Boss_6World::SwordSwing() {
    // Reach in front of her by the blade's frame 3-7.
    static const float kReach[5] = {20, 36, 33, 59, 59};
    const int f = Facing();
    if (InPose(ePose::Sword) && AnimFrame >= 3 && AnimFrame <= 7) {
        const float reach = kReach[AnimFrame - 3];
        const float x = g_Player.X, y = g_Player.Y;
        const bool inFront = f == 0 ? DrawX <= x && x <= DrawX + reach : DrawX - reach <= x && x <= DrawX;
        if (inFront && DrawY - 5 <= y && y <= DrawY + 30) g_Player.TakeHit(1);
    }
    if (AtFrame(55) && GetDistanceToPlayer(true) <= 160 && g_Player.Returning == 0) {
        PlaySoundCooled(g_SeBane, 21, 3);
        const int a = GetAngleToPlayer(true);
        g_Player.BlowAway(a, 25, 20);
        SpawnEffect({.x = DrawX + Radius * GetCos(a),
                     .y = DrawY + Radius * GetSin(a),
                     .kind = EffectKind::BounceFlash,
                     .angle = a + 0x8000});
        const float r = Radius - 20;
        for (int k = 0; k < 14; ++k) {
            const float speed = static_cast<float>(13 + RandomBelow(10));
            const int angle = a - 6000 + RandomBelow(12001);
            SpawnEffect({.x = DrawX + r * GetCos(a),
                         .y = DrawY + r * GetSin(a),
                         .kind = EffectKind::VariantParticle,
                         .speed = speed,
                         .angle = angle});
        }
    }
    if (Frame >= 50 && Frame <= 62 && Frame % 3 == 0)
        SpawnEffect({.x = DrawX,
                     .y = DrawY,
                     .kind = EffectKind::GlowRing,
                     .sprite = 3,
                     .alpha = 100,
                     .alphaStep = -5,
                     .scale = 0.1f,
                     .scaleStep = 0.3f,
                     .life = 15});
}

// ---- phase 0 -------------------------------------------------------------------------------------------

void Boss_6World::Action1_1() {
    HurtsPlayer = 0;
    if (AtFrame(1)) {
        if (g_Player.PrevX > DrawX) {
            SetPose(ePose::Move, 0);
            Vx = 2.0f;
        } else if (g_Player.PrevX < DrawX) {
            SetPose(ePose::Move, 1);
            Vx = -2.0f;
        }
        if (g_Player.PrevY > DrawY) Vy = 2.0f;
        RaiseDamageMultiplier(0.02f);
    }
    if (Frame >= 60 && StunGauge >= StunThreshold[PhaseSlot()] / 1.8f) {
        Vx = Vy = 0;
        static const int kPicks[3] = {8, 3, 5};
        SelectAction(1, kPicks[RandomBelow(3)]);
    } else if (Frame >= 130) {
        Vx = Vy = 0;
        SelectRandomAction(1, 2, GetDistanceToPlayer(false) <= 160 ? 8 : 7);
    }
}

void Boss_6World::Action1_2() {
    if (State == 0) {
        if (AtFrame(1)) {
            RaiseDamageMultiplier(0.02f);
            Medals = 38;
            Vx = 0;
        }
        if (Frame >= 30) {
            Vy -= 0.2f;
            if (DrawX > g_Player.PrevX) {
                SetPose(ePose::Raise, 0);
                Vx = -0.1f;
            } else {
                SetPose(ePose::Raise, 1);
                Vx = 0.1f;
            }
        }
        if (Frame >= 50) {
            PlayCoelaVoice(17);
            PlaySound(g_SeStardust);
            Step(1);
        }
        return;
    }
    if (State == 1) {
        Vy = std::min(Vy + 0.05f, 0.0f);
        Vx = Settle(Vx, 0.05f, 0.1f);
        if (Vy < 0) return;
        Step(2);
        SetPose(ePose::Cast, Facing());
        PlaySoundCooled(g_SeStardust, 61, 14);
    }
    // Step 2: a star every 4th frame from the frame she stops rising, 43 in all.
    if (Frame % 4 == 0 && Frame <= 168) {
        const float x = DrawX - 900 + 1800 * RandomUnit();
        const float speed = 3 + 4 * RandomUnit();
        const float angle = static_cast<float>(14384 + RandomBelow(4001));
        Shot(x, g_GameState.ViewTop - 60, kStraight, 46, speed, angle, 0, 0, 0, 0);
    }
    if (AtFrame(170)) SelectAction(1, 1);
}

void Boss_6World::Action1_3() {
    switch (State) {
        case 0:
            if (AtFrame(1)) {
                Vx = 0;
                Aura();
                SetPose(ePose::Raise, RightOfHer() ? 1 : 0);
                Medals = 31;
                Step(1);
            }
            break;
        case 1:
            if (Frame <= 30) Vy -= 0.1f;
            if (AtFrame(30)) {
                SetColor(255, 255, 255);
                SavedAngle = static_cast<float>(GetAngleToPlayer(false));
                SetPose(ePose::Cast, Facing());
                PlayCoelaVoice(9);
            }
            if (Frame > 30) Vy = std::min(Vy + 0.05f, 0.0f);
            if (Frame >= 40 && Frame <= 65 && Frame % 5 == 0) {
                PlaySoundCooled(g_SeBubble, 62, 6);
                Make(DrawX, DrawY - 20, kBubbleType, 0, 3.0f, SavedAngle);
                Make(DrawX, DrawY - 20, kBubbleType, 0, 3.0f, SavedAngle + 0x8000);
                SavedAngle += 5000;
            }
            if (Frame >= 90) Step(2);
            break;
        case 2:
            if (AtFrame(20, 30, 40)) {
                PlaySoundCooled(g_SeBubble, 62, 6);
                Make(DrawX, DrawY - 20, kBigBubbleType, 0, 4.0f, static_cast<float>(GetAngleToPlayer(false)));
            }
            if (Frame >= 80) Step(3);
            break;
        default:
            SelectAction(1, 1);
            break;
    }
}

void Boss_6World::Action1_4() {
    switch (State) {
        case 0:
            if (AtFrame(1)) {
                Vx = 0;
                SetPose(ePose::Raise, RightOfHer() ? 1 : 0);
                Medals = 2;
                Aura();
                PlayCoelaVoice(11);
                Step(1);
            }
            break;
        case 1: {
            const int f = Facing();
            if (AtFrame(10)) SetColor(244, 244, 244);
            if (AtFrame(20)) {
                SetPose(ePose::Cast, f);
                PlaySoundCooled(g_SeIce, 33, 15);
                WindRows(f == 0, 1960, 8, 5.0f, 170.0f);
            }
            if (AtFrame(70)) SetPose(ePose::Raise, f);
            if (AtFrame(150)) {
                PlaySoundCooled(g_SeIce, 33, 15);
                WindRows(f == 1, 1960, 8, 5.0f, 170.0f);
                SetPose(ePose::Cast, f);
                Step(2);
            }
            break;
        }
        default:
            SelectAction(1, 1);
            break;
    }
}

void Boss_6World::Action1_5() {
    if (State == 0) {
        if (AtFrame(1)) {
            RaiseDamageMultiplier(0.03f);
            PlayCoelaVoice(16);
            Medals = 15;
            Vx = 0;
            Vy = 1.0f;
            SetPose(ePose::Raise, g_Player.PrevX <= DrawX ? 1 : 0);
            AnimFrame = 0;
        }
        if (Frame >= 8) AnimFrame = 1;
        if (Frame >= 40) {
            SetColor(255, 255, 255);
            Step(1);
            SetPose(ePose::Cast, Facing());
        }
        return;
    }
    if (AtFrame(30, 120)) Make(g_Player.PrevX, g_GameState.ViewTop - 60, kThunderType, 0, 14.0f, 16384);
    if (Frame >= 140) SelectAction(1, 1);
}

void Boss_6World::Action1_6() {
    switch (State) {
        case 0:
            if (AtFrame(1)) {
                Aura();
                Medals = 18;
                if (DrawX > g_Player.PrevX) {
                    SetPose(ePose::Move, 0);
                    Vx = 2.0f;
                } else {
                    SetPose(ePose::Move, 1);
                    Vx = -2.0f;
                }
            }
            if (Frame > 40) {
                Step(1);
                SetPose(ePose::Raise, Facing());
                PlayCoelaVoice(13);
            }
            break;
        case 1:
            Vx = 0;
            if (AtFrame(10)) SetColor(255, 255, 255);
            if (Frame >= 20 && Frame <= 180 && Frame % 40 == 20) {
                PlaySoundCooled(g_SePuni, 25, 6);
                Make(g_GameState.ViewLeft - 40, DrawY - 20, kJellyfishType, 0, 2.0f, 0);
                Make(g_GameState.ViewRight + 40, DrawY - 20, kJellyfishType, 0, -2.0f, 0);
            }
            if (Frame > 220) Step(2);
            break;
        default:
            SelectAction(1, 1);
            break;
    }
}

void Boss_6World::Action1_7() {
    switch (State) {
        case 0:
            if (AtFrame(1)) {
                PlayCoelaVoice(9);
                Aura();
                Medals = 37;
                Vx = DrawX > g_Player.PrevX ? -1.5f : 1.5f;
            }
            SetPose(ePose::Move, Vx <= 0 ? 1 : 0);
            if (Frame > 40) {
                Vx = 0;
                Step(1);
                SetPose(ePose::Cast, Facing());
            }
            break;
        case 1:
            if (AtFrame(10)) SetColor(220, 220, 220);
            if (AtFrame(40)) {
                PlaySoundCooled(g_SeWater02, 27, 5);
                Make(DrawX, DrawY - 20, kWaterBallType, 0, (g_Player.PrevX - DrawX) * 0.012f, -14.0f);
            }
            if (Frame >= 80) Step(2);
            break;
        default:
            SelectAction(1, 5);
            break;
    }
}

void Boss_6World::Action1_8() {
    if (State == 0) {
        if (AtFrame(1)) {
            Aura();
            Medals = 4;
            Vx = g_Player.PrevX > DrawX ? 3.0f : -3.0f;
            Vy = DrawY > g_Player.PrevY ? -2.0f : 2.0f;
            SetPose(ePose::Move, Vx <= 0 ? 1 : 0);
        }
        if (AtFrame(20)) {
            SetColor(244, 244, 244);
            Vx = 0;
        }
        if (Frame > 40) {
            Step(1);
            PlayCoelaVoice(1);
            SetPose(ePose::Sword, Facing());
            PlaySoundCooled(g_SeSword02, 37, 15);
        }
        return;
    }
    SwordSwing();
    if (Frame >= 70) SelectAction(1, 1);
}

// ---- phase 1 -------------------------------------------------------------------------------------------

void Boss_6World::Action2_1() {
    HurtsPlayer = 0;
    if (AtFrame(1)) {
        if (g_Player.PrevX > DrawX) {
            SetPose(ePose::Move, 0);
            Vx = 2.0f;
        } else {
            SetPose(ePose::Move, 1);
            Vx = -2.0f;
        }
        RaiseDamageMultiplier(0.02f);
    }
    if (Frame >= 60) SelectRandomAction(2, 2, 3);
}

void Boss_6World::Action2_2() {
    switch (State) {
        case 0:
            if (AtFrame(1)) {
                Vx = 0;
                SetPose(ePose::Raise, RightOfHer() ? 1 : 0);
                Medals = 2;
                Aura();
                Step(1);
            }
            break;
        case 1: {
            const int f = Facing();
            if (AtFrame(10)) {
                SetPose(ePose::Cast, f);
                PlayCoelaVoice(11);
            }
            if (AtFrame(20)) WindRows(f == 0, 1200, 14, 2.0f, 790.0f);
            if (AtFrame(100)) SetPose(ePose::Float, f);
            if (AtFrame(160)) SetPose(ePose::Raise, f);
            if (AtFrame(220)) {
                SetColor(220, 220, 220);
                SetPose(ePose::Cast, f);
            }
            if (AtFrame(250)) {
                PlaySoundCooled(g_SeMagicWindSlash, 51, 6);
                WindRows(f == 1, 640, 14, 2.0f, 680.0f);
            }
            if (Frame >= 390) Step(2);
            break;
        }
        default:
            SelectAction(2, 3);
            break;
    }
}

void Boss_6World::Action2_3() {
    const float prevY = g_Player.PrevY;
    switch (State) {
        case 0:
            Vx = RightOfHer() ? 4.0f : -4.0f;
            SetPose(ePose::Move, Vx <= 0 ? 1 : 0);
            Step(1);
            Medals = 39;
            break;
        case 1: {
            WorkCount = 0;
            const float width = static_cast<float>(g_Map.WidthPx);
            if (X > width - 80) {
                Step(2);
                SetPose(ePose::Raise, 1);
            } else if (X < 80) {
                Step(2);
                SetPose(ePose::Raise, 0);
            }
            Vy = SteerIntoBand(DrawY, Vy, prevY - 2, prevY + 6, 4, 0.8f, 1.0f);
            break;
        }
        case 2:
            Vx = 0;
            if (Frame <= 65)
                Vy = SteerIntoBand(DrawY, Vy, prevY - 8, prevY + 8, 4, 0.1f, 0.5f);
            else
                Vy = Settle(Vy, 0.2f, 0.5f);
            ShotFans();
            break;
        default:
            if (Frame >= 60) SelectAction(2, 4);
            break;
    }
}

void Boss_6World::ShotFans() {
    const int f = Facing();
    if (AtFrame(70)) {
        SetColor(220, 220, 220);
        Aura();
        SetPose(ePose::Cast, f);
    }
    if (Frame < 100) return;
    Frame = 0;
    ++WorkCount;
    PlayCoelaVoice(WorkCount <= 5 ? 0 : 16);
    PlaySoundCooled(g_SeShotM2, 1, 5);
    ActionWork[0] = DrawX > 1280 ? 32768 : 0;
    for (int i = 0; i < 8; ++i) {
        Shot(DrawX - 80 + 160.0f * static_cast<float>(f), DrawY, kAccelerating, 36,
             0.5f + 2.2f * static_cast<float>(i), static_cast<float>(ActionWork[0]), 0.01f, 240, 440, 1);
    }
    if (WorkCount >= 6) Step(3);
}

namespace {

// The hold of the crystals' cast: y kept within 545..575.
float HoldCrystalHeight(float y, float vy) {
    if (y > 575) return -4.0f;
    if (y < 545) return 4.0f;
    return Settle(vy, 1.0f, 1.0f);
}

}  // namespace

void Boss_6World::Action2_4() {
    switch (State) {
        case 0:
            Vy = HoldCrystalHeight(DrawY, Vy);
            if (DrawX > 808) {
                Vx = -4.0f;
                SetPose(ePose::Move, 1);
            } else if (DrawX < 792) {
                Vx = 4.0f;
                SetPose(ePose::Move, 0);
            } else {
                Step(1);
                SetPose(ePose::Move, Vx <= 0 ? 1 : 0);
            }
            Medals = 18;
            break;
        case 1: {
            Vx = 0;
            Vy = HoldCrystalHeight(DrawY, Vy);
            const int f = Facing();
            if (AtFrame(1)) {
                SetPose(ePose::Raise, f);
                Aura();
                SetColor(220, 220, 220);
                PlayCoelaVoice(9);
            }
            if (AtFrame(55)) SetPose(ePose::Cast, f);
            if (AtFrame(70)) {
                PlaySoundCooled(g_SeBubble, 31, 7);
                RaiseDamageMultiplier(0.02f);
                Make(480, 480, kCrystalType, 0, 0, 0);
                Make(1120, 480, kCrystalType, 0, 0, 0);
                Make(240, 880, kCrystalType, 0, 0, 0);
                Make(1360, 880, kCrystalType, 0, 0, 0);
            }
            if (AtFrame(140)) SetPose(ePose::Float, f);
            if (Frame >= 240) Step(2);
            break;
        }
        default:
            SelectAction(2, 5);
            break;
    }
}

void Boss_6World::Action2_5() {
    switch (State) {
        case 0:
            if (AtFrame(10)) SetPose(ePose::Raise, Facing());
            if (Frame >= 30) {
                Step(1);
                Medals = 13;
            }
            break;
        case 1:
            if (AtFrame(1)) {
                Aura();
                SetColor(220, 220, 220);
                PlayCoelaVoice(17);
            }
            if (AtFrame(10)) SetPose(ePose::Cast, Facing());
            if (AtFrame(30)) {
                PlaySoundCooled(g_SeFreeze, 22, 8);
                Make(840, 560, kScrewLaserType, 0, 53.0f, 0, 30.0f);
                Make(840, 560, kScrewLaserType, 1, 53.0f, 32768, 30.0f);
            }
            if (Frame >= 1260) Step(2);
            break;
        default:
            SelectAction(2, 6);
            break;
    }
}

void Boss_6World::Action2_6() {
    switch (State) {
        case 0:
            if (AtFrame(1)) {
                Aura();
                Vx = (NextRandom() & 2u) == 0 ? 2.0f : -2.0f;
                SetPose(ePose::Move, Vx <= 0 ? 1 : 0);
                Medals = 40;
            }
            if (Frame >= 60) {
                Step(1);
                Vx = 0;
                SetPose(ePose::Raise, 1);
                PlayCoelaVoice(13);
            }
            break;
        case 1:
            if (AtFrame(30)) {
                SetColor(255, 255, 255);
                SetPose(ePose::Cast, 1);
            }
            if (AtFrame(60)) {
                PlaySoundCooled(g_SePuni, 25, 6);
                for (float angle : {21845.0f, 43690.0f, 65535.0f})
                    Make(DrawX, DrawY, kBirdType, 3, 2.0f, angle);
            }
            if (AtFrame(180)) SetPose(ePose::Float, 1);
            if (Frame >= 1040) Step(2);
            break;
        default:
            SelectAction(2, 1);
            break;
    }
}

// ---- phase ends ----------------------------------------------------------------------------------------

// The refills start from the 1 HP the phase end left: SetupPhase sets the new phase's max HP and level, the
// HP climbs to it. A hit that came after the phase end in the same frame is not carried over.
namespace {

void SetupPhaseFromOne(cBossBase& boss, int phase) {
    boss.SetupPhase(phase);
    boss.Hp = boss.TrailingHp = 1.0f;
}

void Refill(cBossBase& boss, float perFrame) {
    boss.Hp = std::min(boss.Hp + perFrame, boss.MaxHp);
    boss.TrailingHp = boss.Hp;
}

}  // namespace

void Boss_6World::PhaseEnd1() {
    HurtsPlayer = 0;
    NotDamageable = 1;
    const int away = DrawX > g_Player.PrevX ? 1 : 0;
    if (State == 0) {
        if (AtFrame(1)) {
            ClearBattleObjects();
            SetupPhaseFromOne(*this, 1);
            PlayCoelaVoice(4);
            SetPose(ePose::Stunned, away);
        }
        if (AtFrame(120)) SetPose(ePose::Hurt, away);
        if (Frame < 120) return;
        Vy -= 0.2f;
        if (Y <= 1100) {
            Vy = 0;
            Step(1);
            SetPose(ePose::Float, Facing());
            return;
        }
        RaiseWaterTo(960);
        Light(400, 360, 0xC000, 150, 0.4f, 120);
        return;
    }
    RaiseWaterTo(960);
    SetPose(ePose::Float, away);
    if (AtFrame(10)) {
        Make(480, 1937, kStarCannonType, 0, 6.0f, 49152, 740.0f);
        Make(1120, 1937, kStarCannonType, 0, 6.0f, 49152, 740.0f);
        Make(640, 1880, kMedalMakerType, 27, 0, 0);
        Make(960, 1880, kMedalMakerType, 27, 0, 0);
    }
    if (Frame >= 60) Refill(*this, 1);
    if (Frame > 150 && g_Player.PrevY < 1222) {
        DamageMultiplier = 0.5f;
        NotDamageable = 0;
        State = 0;
        Frame = 0;
        Bind(&Boss_6World::Action2_1);
    }
}

// One phase end that lifts the fight a floor higher: its numbers.
struct Boss_6World::stLiftPhaseEnd {
    int phase;        // the phase it sets up
    int voice;        // her line as it starts
    bool openFloor;   // the floor at y 1260 opens and walls close it again
    bool killHoming;  // the homing shots go with the screw lasers
    int voice14At;    // her next line on this frame
    float refill;     // HP a frame from frame 60
    bool medals;      // 41 medals again on frame 120
    float waterTo;    // after frame 60 the water rises up to this y
    int lastFrame;    // after this frame the phase's first action
    void (Boss_6World::*first)();
};

void Boss_6World::LiftPhaseEnd(const stLiftPhaseEnd& end) {
    HurtsPlayer = 0;
    NotDamageable = 1;
    if (AtFrame(1)) {
        ClearBattleObjects();
        SetupPhaseFromOne(*this, end.phase);
        PlayCoelaVoice(end.voice);
        SetPose(ePose::Stunned, DrawX > g_Player.PrevX ? 1 : 0);
        KillKind(kScrewLaserKind);
        if (end.killHoming) KillKind(kHomingShotKind);
        if (end.openFloor) {
            for (auto& chip : cCharacterManagerObj.MapHitObjects)
                if (chip->ChipNumber == kFloorChip && chip->Y == kFloorY) chip->RemoveFlag = 1;
            for (int k = 0; k < kFloorColumns; ++k)
                Make(40.0f * static_cast<float>(k), kFloorY, kWallType, 0, 0, 0);
            for (int column = 0; column < kFloorColumns; ++column)
                g_GameState.SetGridCell(column, kFloorRow, eGridCell::Solid);
        }
    }
    if (AtFrame(end.voice14At)) PlayCoelaVoice(14);
    if (Frame >= 60) Refill(*this, end.refill);
    if (AtFrame(120)) {
        if (end.medals) Medals = 41;
        SetPose(ePose::Float, DrawX > g_Player.PrevX ? 1 : 0);
    }
    if (Frame > 60) {
        RaiseWaterTo(end.waterTo);
        Light(100, 660, 0xC000, 150, 0.4f, 120);
    }
    if (Frame > end.lastFrame) {
        NotDamageable = 0;
        DamageMultiplier = 0.2f;
        Frame = 0;
        State = 0;
        Bind(end.first);
    }
}

void Boss_6World::PhaseEnd2() {
    LiftPhaseEnd({2, 5, true, false, 90, 3, true, 480, 220, &Boss_6World::Action3_1});
}

void Boss_6World::PhaseEnd3() {
    LiftPhaseEnd({3, 6, false, true, 60, 5, false, 0, 190, &Boss_6World::Action4_1});
}

void Boss_6World::PhaseEnd4() {
    g_Player.GrantStarInvincibility(10);
    NotDamageable = 1;
    SetBossState(eBossState::Finished);
    if (AtFrame(1)) {
        g_GameState.SlowFrames = 298;
        g_GameState.SetGravitySign(1);
        ClearBattleObjects();
        SetupPhase(3);
        SetPose(ePose::Stunned, DrawX > g_Player.PrevX ? 1 : 0);
        PlayCoelaVoice(8);
    }
    if (AtFrame(50)) {
        PlaySound(g_SeBossbrake);
        BreakUpBurst(DrawX, DrawY, {});
    }
    if (AtFrame(120)) {
        PlaySound(g_SeBossbrake);
        BreakUpBurst(DrawX, DrawY,
                     {.sparks = 17, .sparkSpread = 9, .streaks = 31, .streakSpread = 8, .flashAlpha = 130});
        if (g_BgmStream) g_BgmStream->Stop();
    }
    if (Frame > 300) {
        DamageMultiplier = 0.4f;
        Frame = 0;
        State = 0;
        NotDamageable = 0;
        Bind(&Boss_6World::DefeatTalk);
    }
}

// ---- phase 2 -------------------------------------------------------------------------------------------

void Boss_6World::Action3_1() {
    HurtsPlayer = 0;
    if (AtFrame(1)) {
        Medals = 41;
        if (DrawX > 810) {
            SetPose(ePose::Move, 1);
            Vx = -2.0f;
        } else if (DrawX < 790) {
            SetPose(ePose::Move, 0);
            Vx = 2.0f;
        } else {
            Vx = 0;
        }
        if (DrawY < 550) Vy = 2.0f;
        if (DrawY > 570) Vy = -2.0f;
    }
    if (DrawX >= 790 && DrawX <= 810) Vx = 0;
    if (DrawY >= 550 && DrawY <= 570) Vy = 0;
    if (Frame >= 240) {
        RaiseDamageMultiplier(0.2f);
        SelectAction(3, 2);
    }
}

void Boss_6World::Action3_2() {
    if (State == 0) {
        if (AtFrame(60) && HintShown == 0) {
            HintShown = 1;
            Make(DrawX, DrawY, kHintBalloonType, kGravityHintMessage, 0, 0);
        }
        GravityCast();
        return;
    }
    SelectAction(3, 3);
}

void Boss_6World::Action3_3() {
    if (State == 0) {
        if (AtFrame(1)) {
            RaiseDamageMultiplier(0.03f);
            Medals = 41;
            Vx = RightOfHer() ? 2.0f : -2.0f;
        }
        SetPose(ePose::Move, Vx <= 0 ? 1 : 0);
        const float width = static_cast<float>(g_Map.WidthPx);
        if (!(X > width - 460 || X < 460)) return;
        Step(1);
    }
    Vy = SteerIntoBand(DrawY, Vy, 348, 372, 3, 0.8f, 1.0f);
    if (Frame <= 1) {
        Vx = Vy = 0;
        SetPose(ePose::Cast, RightOfHer() ? 1 : 0);
        Aura();
        PlayCoelaVoice(17);
    }
    const int f = Facing();
    if (AtFrame(20)) SetColor(233, 233, 233);
    if (AtFrame(40)) {
        PlaySoundCooled(g_SeShotM2, 1, 5);
        Make(DrawX + 20 - 40.0f * static_cast<float>(f), DrawY, kReflectingShotType, 0, 4.0f,
             8192.0f + 32768.0f * static_cast<float>(f));
    }
    if (Frame >= 180) SelectAction(3, 4);
}

void Boss_6World::Action3_4() {
    if (State == 0) {
        if (AtFrame(1)) {
            RaiseDamageMultiplier(0.03f);
            Medals = 41;
        }
        if (X >= 810) Vx = -2.0f;
        if (X <= 790) Vx = 2.0f;
        const float prevY = g_Player.PrevY;
        Vy = SteerIntoBand(DrawY, Vy, prevY - 12, prevY + 12, 2, 0.4f, 1.0f);
        SetPose(ePose::Move, Vx <= 0 ? 1 : 0);
        if (Frame < 180) return;
        Step(1);
    }
    if (Frame <= 1) {
        SetPose(ePose::Cast, Facing());
        Vx = Vy = 0;
        Aura();
        PlayCoelaVoice(11);
    }
    if (AtFrame(20)) SetColor(233, 233, 233);
    if (AtFrame(40)) {
        PlaySoundCooled(g_SeShotM, 2, 5);
        // A ring of 100 places with ten gaps of three: 70 shots.
        for (int k = 0; k < 100; ++k) {
            if (k % 10 >= 5 && k % 10 <= 7) continue;
            Shot(DrawX, DrawY - 2, kAccelerating, 45, 3.0f, 655.0f * static_cast<float>(k), 0.01f, 1800, 1800,
                 0);
        }
    }
    if (Frame >= 340) {
        if (GetDistanceToPlayerX() <= 300)
            SelectAction(3, 5);
        else
            SelectRandomAction(3, 6, 7);
    }
}

void Boss_6World::Action3_5() {
    switch (State) {
        case 0:
            if (AtFrame(1)) {
                RaiseDamageMultiplier(0.03f);
                Medals = 41;
                Vx = RightOfHer() ? 2.0f : -2.0f;
            }
            SetPose(ePose::Move, Vx <= 0 ? 1 : 0);
            if (Frame >= 160 && GetDistanceToPlayerX() <= 120) Step(1);
            break;
        case 1: {
            Vx = 0;
            const int f = Facing();
            if (AtFrame(1)) {
                SetPose(ePose::Chant, f);
                Aura();
                PlayCoelaVoice(2);
                SpawnEffect(
                    {.x = DrawX, .y = DrawY, .kind = EffectKind::DarkBand, .speed = 160.0f, .angle = 1600});
            }
            if (AtFrame(60)) SetColor(233, 233, 233);
            if (AtFrame(70)) {
                SetPose(ePose::Sword, f);  // the sword pose, without the swing's hit test
                PlaySoundCooled(g_SeSword02, 37, 15);
            }
            if (AtFrame(90)) {
                PlaySoundCooled(g_SeMagicWindSlash, 51, 6);
                for (int i = 0; i < 40; ++i) {
                    const float y = DrawY - 800 + 40.0f * static_cast<float>(i);
                    Make(DrawX, y, kWindType, 1, 5.0f, 32768, 30.0f);
                    Make(DrawX, y, kWindType, 1, 5.0f, 0, 30.0f);
                }
            }
            if (AtFrame(150)) SetPose(ePose::Float, f);
            if (Frame >= 330) Step(2);
            break;
        }
        default:
            SelectRandomAction(3, 6, 7);
            break;
    }
}

namespace {

// The four crystals of the corner cast around (x, y).
void CornerCrystals(float x, float y) {
    Make(x - 150, y - 150, kCrystalType, 1, 0, 0);
    Make(x + 150, y - 150, kCrystalType, 1, 0, 0);
    Make(x - 150, y + 150, kCrystalType, 1, 0, 0);
    Make(x + 150, y + 150, kCrystalType, 1, 0, 0);
}

void CastCornerCrystals(const cBossBase& b) {
    PlaySoundCooled(g_SePuni, 25, 6);
    CornerCrystals(b.DrawX, b.DrawY);
}

void CastHomingShot(const cBossBase& b) {
    PlaySoundCooled(g_SeShotM2, 1, 5);
    Make(b.DrawX, b.DrawY, kHomingShotType, 0, 3.0f, 32768.0f * static_cast<float>(b.Facing()));
}

}  // namespace

// One corner cast's numbers.
struct Boss_6World::stCornerCast {
    int glideEndVoice;  // her voice when the glide ends (-1: none)
    int raiseVoice;     // her voice as she raises her hand
    void (*cast)(const cBossBase&);
};

void Boss_6World::CornerCast(const stCornerCast& cast) {
    switch (State) {
        case 0:
            RaiseDamageMultiplier(0.03f);
            Medals = 41;
            Step(1);
            Corner() = static_cast<int>(3 * RandomUnit());
            break;
        case 1:
            CornerGlide();
            if (Frame >= 180) {
                if (cast.glideEndVoice >= 0) PlayCoelaVoice(cast.glideEndVoice);
                Step(2);
            }
            break;
        default: {
            if (Frame <= 1) {
                Vx = Vy = 0;
                SetPose(ePose::Float, RightOfHer() ? 1 : 0);
            }
            const int f = Facing();
            if (AtFrame(30)) {
                SetPose(ePose::Raise, f);
                Aura();
                PlayCoelaVoice(cast.raiseVoice);
            }
            if (AtFrame(60)) {
                SetPose(ePose::Cast, f);
                SetColor(244, 244, 244);
            }
            if (AtFrame(90)) cast.cast(*this);
            // Her frame count runs one by one through the step: the first frame from 490 is frame 490.
            if (Frame >= 490) SelectAction(3, 2);
            break;
        }
    }
}

void Boss_6World::Action3_6() { CornerCast({17, 9, &CastCornerCrystals}); }

void Boss_6World::Action3_7() { CornerCast({-1, 17, &CastHomingShot}); }

// ---- phase 3 -------------------------------------------------------------------------------------------

void Boss_6World::Action4_1() {
    if (State == 0) {
        GravityCast();
        if (State == 0) Vy = DrawY < 870 ? 2.0f : DrawY > 890 ? -2.0f : 0.0f;
    } else {
        SelectAction(4, 2);
    }
    LastStandDue();
}

void Boss_6World::Action4_2() {
    if (LastStandDue()) return;
    const int f = Facing();
    switch (State) {
        case 0:
            MoveToward(640.0f, 360.0f, 2.0f);
            SetPose(ePose::Move, Vx <= 0 ? 1 : 0);
            Vy = DrawY < 550 ? 1.0f : DrawY > 570 ? -1.0f : 0.0f;
            if (Frame >= 180) {
                RaiseDamageMultiplier(0.03f);
                Step(1);
                Vx = Vy = 0;
            }
            break;
        case 1:
            if (Frame <= 1) {
                SetPose(ePose::Chant, f);
                Aura();
            }
            if (AtFrame(40)) {
                SetColor(244, 244, 244);
                PlayCoelaVoice(18);
            }
            if (Frame >= 60) {
                if (Frame % 6 == 0) PlaySoundCooled(g_SeShotS, 0, 5);
                if (Frame % 2 == 0) {
                    const int kind = 8 + static_cast<int>(3 * RandomUnit());
                    const float angle = static_cast<float>(RandomAngle());
                    Shot(DrawX, DrawY - 2, kAccelerating, kind, 1.0f, angle, 0.04f, 0, 0, 0);
                }
            }
            if (AtFrame(170, 310)) {
                const int kind = AtFrame(170) ? 8 : 9;
                const int aim = GetAngleToPlayer(false);
                for (int i = 0; i < 17; ++i)
                    Shot(DrawX, DrawY - 2, kAccelerating, kind, 0.5f, static_cast<float>(aim + 3855 * i),
                         0.02f, 0, 0, 0);
            }
            if (Frame >= 400) {
                Step(2);
                SetPose(ePose::Float, f);
            }
            break;
        default:
            if (Frame >= 240) SelectAction(4, 3);
            break;
    }
}

void Boss_6World::Action4_3() {
    if (LastStandDue()) return;
    if (State == 0) {
        if (Frame <= 1) {
            RaiseDamageMultiplier(0.02f);
            Vx = DrawX > 800 ? 2.0f : -2.0f;
        }
        const float width = static_cast<float>(g_Map.WidthPx);
        if (DrawX > width - 160 || DrawX < 160) Vx = 0;
        SetPose(ePose::Move, Vx <= 0 ? 1 : 0);
        if (Vx == 0) Frame = 100;
        Vy = DrawY < 950 ? 1.0f : DrawY > 970 ? -1.0f : 0.0f;
        if (Frame < 100) return;
        Step(1);
        Vx = Vy = 0;
    }
    if (State == 1) {
        if (Frame <= 1) PlayCoelaVoice(16);
        SetPose(ePose::Raise, RightOfHer() ? 1 : 0);
        if (Frame < 60) return;
        Step(2);
    }
    const int f = Facing();
    if (AtFrame(60)) SetColor(244, 244, 244);
    if (AtFrame(100)) {
        PlaySoundCooled(g_SeFreeze, 22, 8);
        const float sx = static_cast<float>(f);
        struct stPoint2 {
            float x, y;
        };
        const stPoint2 points[4] = {{DrawX - 80 + 160 * sx, DrawY - 270},
                                    {DrawX - 80 + 160 * sx, DrawY + 270},
                                    {DrawX + 80 - 160 * sx, DrawY + 80},
                                    {DrawX + 80 - 160 * sx, DrawY - 80}};
        const float aimX = g_Player.PrevX, aimY = g_Player.PrevY + g_Player.CenterOffsetY;
        for (int param = 0; param < 4; ++param) {
            const stPoint2& p = points[param];
            int angle = GetAngleF(aimX - p.x, aimY - p.y);
            if (angle == 0) {
                if (const cEnemyObjectBase* decoy = LiveDecoy())
                    angle = GetAngleF(decoy->X - p.x, decoy->Y - p.y);
            }
            Make(p.x, p.y, kChainType, param, 0, static_cast<float>(angle), 40.0f);
        }
    }
    if (Frame >= 300) SelectAction(4, 4);
}

void Boss_6World::Action4_4() {
    if (LastStandDue()) return;
    switch (State) {
        case 0:
            if (Frame <= 1) Vx = DrawX < 790 ? 2.0f : DrawX > 810 ? -2.0f : 0.0f;
            SetPose(ePose::Move, Vx <= 0 ? 1 : 0);
            if (DrawX > 790 && DrawX < 810) {
                Vx = 0;
                SetPose(ePose::Chant, Facing());
            }
            Vy = DrawY < 470 ? 2.0f : DrawY > 490 ? -2.0f : 0.0f;
            if (Frame >= 100) {
                Step(1);
                SetPose(ePose::Chant, Facing());
                Vx = Vy = 0;
            }
            break;
        case 1:
            if (Frame <= 1) PlayCoelaVoice(13);
            if (Frame >= 60) {
                Step(2);
                Aura();
            }
            break;
        default: {
            int& row = ActionWork[6];
            int& base = ActionWork[7];
            if (AtFrame(120)) {
                SetColor(244, 244, 244);
                row = 0;
                base = 1160;
            }
            if (Frame >= 150 && Frame <= 280 && Frame % 10 == 0) {
                PlaySoundCooled(g_SePuni, 25, 6);
                Make(-80, static_cast<float>(row), kSwordfishType, 0, 4.0f, 0, 0, 1.0f);
                if (Frame % 20 == 0)
                    Make(static_cast<float>(g_Map.WidthPx) - 40, static_cast<float>(base - row), kRedFishType,
                         0, 4.0f, 32768, 0, 1.0f);
                row += 80;
            }
            if (Frame >= 600) SelectAction(4, 1);
            break;
        }
    }
}

void Boss_6World::Action4_8() {
    if (State == 0 && !LastStandArrived()) return;
    LastStandVolleys();
}

bool Boss_6World::LastStandArrived() {
    if (Frame <= 1) {
        SpawnEffect({.x = DrawX, .y = DrawY, .kind = EffectKind::BossBanner});
        DamageMultiplier = 0.3f;
        PlayCoelaVoice(7);
        if (g_GameState.GravitySign == -1) g_GameState.SetGravitySign(1);
        BreakUpBurst(DrawX, DrawY, {});
        PlaySound(g_SeBossbrake);
    }
    Vx = DrawX < 794 ? 3.0f : DrawX > 806 ? -3.0f : 0.0f;
    Vy = DrawY < 550 ? 3.0f : DrawY > 570 ? -3.0f : 0.0f;
    const bool arrived = Vx == 0 && Vy == 0;
    if (!arrived && Frame < 420) {
        SetPose(ePose::Move, Vx <= 0 ? 1 : 0);
        return false;
    }
    Step(1);
    SetPose(ePose::Move, Vx <= 0 ? 1 : 0);
    return true;
}

void Boss_6World::LastStandVolleys() {
    AuraFrames = 200;
    AuraAlpha = 150;
    if (Frame % 120 == 0) RaiseDamageMultiplier(0.01f);
    if (Frame <= 1) {
        ActionWork[0] = RandomAngle();
        ActionWork[1] = ActionWork[0] + 3000;
        ActionWork[2] = ActionWork[0] + 1000;
        SpiralAngles[0] = ActionWork[0] + 5000;
        SpiralAngles[1] = ActionWork[0] + 7000;
        SetPose(ePose::Chant, Facing());
        Aura();
        PlayCoelaVoice(12);
    }
    LastStandGravity();
    LastStandSpirals();
}

void Boss_6World::LastStandGravity() {
    // The timed gravity flips: a warning from 200 frames before each.
    const bool normal = g_GameState.GravitySign == 1;
    const int warn = normal ? (Frame >= 7300 ? 7300 : 2800) : (Frame >= 8800 ? 8800 : 4300);
    if (AtFrame(warn)) PlaySound(g_SeCoelaGravity);
    if (Frame >= warn && Frame <= warn + 200) Light(100, 660, normal ? 0x4000 : 0xC000, 80, 0.2f, 80);
    if (AtFrame(warn + 200)) {
        g_GameState.SetGravitySign(normal ? -1 : 1);
        PlaySoundCooled(g_SeGravitychange, 24, 10);
        PlayCoelaVoice(10);
    }
}

void Boss_6World::LastStandSpirals() {
    // The five spirals: each angle word grows by its step just before each volley.
    struct stSpiral {
        int* word;
        int every, from, step, shots, kind;
        float speed, rate, turn;
        bool small;
    };
    const stSpiral spirals[5] = {
        {&ActionWork[0], 50, 0, 3600, 2, 8, 2.0f, 80.0f, 200.0f, true},
        {&ActionWork[1], 67, 440, 5777, 4, 9, 4.0f, 40.0f, 320.0f, true},
        {&ActionWork[2], 46, 1040, 7777, 1, 36, 3.0f, 80.0f, 110.0f, false},
        {&SpiralAngles[0], 63, 1840, 5000, 2, 46, 1.5f, 44.0f, 355.0f, false},
        {&SpiralAngles[1], 31, 2640, 2300, 1, 45, 2.0f, 33.0f, 295.0f, true},
    };
    static const int kOffsets[4] = {0, 0x8000, 0x4000, 0xC000};
    for (const stSpiral& s : spirals) {
        if (Frame < s.from || (Frame - s.from) % s.every != 0) continue;
        *s.word += s.step;
        for (int k = 0; k < s.shots; ++k)
            Shot(DrawX, DrawY - 2, kTurning, s.kind, s.speed, static_cast<float>(*s.word + kOffsets[k]),
                 s.rate, 0, s.turn, 1);
        if (s.small)
            PlaySoundCooled(g_SeShotS, 0, 5);
        else
            PlaySoundCooled(g_SeShotM2, 1, 5);
    }
    if (Frame % 600 == 0) {
        for (int i = 0; i < 10; ++i)
            Make(DrawX, DrawY - 2, kBubbleType, 0, 4.0f, static_cast<float>(ActionWork[0] + 6553 * i));
    }
    if (Frame >= 220 && Frame % 1900 == 0) {
        PlaySoundCooled(g_SeShotM, 2, 5);
        Make(DrawX, DrawY, kWaterBallType, 3, 0.6f, static_cast<float>(GetAngleToPlayer(false)));
    }
    if (Frame >= 5040 && Frame % 1650 == 0) {
        PlaySoundCooled(g_SeFreeze, 22, 8);
        const int a = GetAngleToPlayer(false);
        Make(DrawX + 30 * GetCos(a), DrawY + 30 * GetSin(a), kChainType, RandomBelow(4), 0,
             static_cast<float>(a), 40.0f);
    }
}
