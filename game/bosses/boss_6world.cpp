// The world-6 boss Coela: her life cycle (the walk-in and intro, the choice of actions, the frame step) and
// the defeat's result. Her attacks, phase ends, last stand and drawing are in the boss_6world_*.cpp files.
#include "game/bosses/boss_6world.h"

#include "assets/sound_catalogue.h"
#include "assets/voice_cues.h"
#include "engine/trace.h"
#include "engine/wipe_manager.h"
#include "frontend/achievements.h"
#include "frontend/stage_select.h"
#include "game/bosses/boss_rows.h"
#include "game/core/object_kit.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/stage/camera.h"
#include "game/stage/stage.h"
#include "game/state/game_state.h"

namespace {

constexpr int kIntroTalk = 19;
constexpr int kDefeatTalk = 20;
constexpr int kIntroFrames = 60;
constexpr int kWipePattern = 17;
constexpr int kResultArea = 5;

// The progress flags of the result, in the order they are earned.
constexpr int kUnhurtFlag = 26;
constexpr int kLastBossFlag = 24;
constexpr int kQuickFlag = 31;
constexpr int kFewMissesFlag = 30;
constexpr int kNoShoppingFlag = 32;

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
    SelectRandomActionRedrawingLast(set, low, high);
}

void Boss_6World::CheckCollision() { CheckCollisionClearingContact(); }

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
