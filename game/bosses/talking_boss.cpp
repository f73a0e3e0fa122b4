// The shared life cycle of the talking bosses: intro pieces, the talk end, the frame steps around the
// current action, the defeat talk and the result's records.
#include "game/bosses/talking_boss.h"

#include "assets/sound_catalogue.h"
#include "engine/sound/sound_player.h"
#include "engine/wipe_manager.h"
#include "frontend/achievements.h"
#include "frontend/stage_select.h"
#include "game/core/character_manager.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/stage/camera.h"
#include "game/state/game_state.h"

namespace {

constexpr int kLifeUpType = 430;
constexpr int kVictoryPose = 105;
constexpr float kViewWidth = 1280;
constexpr float kViewHeight = 720;
constexpr float kViewWiden = 120;

}  // namespace

cTalkingBoss::cTalkingBoss(int introScenario, int defeatScenario)
    : IntroScenario(introScenario), DefeatScenario(defeatScenario) {}

// ---- intro ---------------------------------------------------------------------------------------------

bool cTalkingBoss::InWidenedView() const {
    // The widening is not even: with the camera at X 1000, DrawX passes from 880 up to just below
    // 2280, so the right edge gains nothing, while the top and bottom gain 120 plus HalfHeight.
    const float x = g_Camera.X, y = g_Camera.Y;
    return x - kViewWiden <= DrawX && DrawX < x + kViewWidth && y - HalfHeight - kViewWiden <= DrawY &&
           DrawY < y + kViewHeight + kViewWiden + HalfHeight;
}

void cTalkingBoss::WalkHeroineIn(int heroineState) {
    NotDamageable = 1;
    g_Player.HoldForTalk(heroineState);
    // Set again on each walk-in frame, so the battle starts as unhurt; RecordWin reads this flag
    // at the end.
    g_GameState.NoDamageFlag = 1;
    g_Player.MoveBy(2, 2);
}

// Without setupPhase, HP and NotDamageable stay as the intro left them, so a boss that used
// WalkHeroineIn is still not damageable when the talk starts.
void cTalkingBoss::BeginIntroTalk(float multiplier, int heroineState, bool setupPhase) {
    DamageMultiplier = multiplier;
    Frame = 0;
    PhaseIndex = 0;
    if (setupPhase) {
        SetupPhase(0);
        // Filled after SetupPhase, so both bars take the MaxHp in force once that call has run.
        Hp = TrailingHp = MaxHp;
        NotDamageable = 0;
    }
    SetBossState(eBossState::IntroTalk);
    g_Player.SetPose(heroineState);
    StartTalk(IntroScenario);
    Bind(&cTalkingBoss::OnIntroTalkEnd);
}

void cTalkingBoss::BindFirstAction() { SelectAction(static_cast<int>(eBossActionSet::Set1), 1); }

void cTalkingBoss::OnIntroTalkEnd() {
    BindFirstAction();
    SetBossState(eBossState::Battle);
    g_Player.ReleaseHold();
    g_GameState.StateFrames = -5;
}

// ---- frame steps ---------------------------------------------------------------------------------------

void cTalkingBoss::BeginBossFrame() {
    // The comparison relies on the numeric order of eBossState. Counting happens before the action
    // runs, so a routine bound together with Frame = 0 sees Frame 1 on its first call.
    if (BossState >= static_cast<int>(eBossState::IntroTalk)) ++Frame;
    if (BossState == static_cast<int>(eBossState::Battle)) OnBattleFrame();
    // An action that shifts the drawing must set its offset again every frame.
    DrawOffsetX = DrawOffsetY = 0;
    DecayStunGauge();
}

// Call this only while the boss is stunned: in a phase below the limit, a call without a stun
// would restart the set each time. With rebindPhases 2, phases 0 and 1 restart in sets 1 and 2,
// while phase 2 keeps its current action.
void cTalkingBoss::StunnedFrame(int rebindPhases) {
    UpdateStun();
    // The phase's set starts over from its first action and step.
    if (!Stunned() && PhaseIndex < rebindPhases) SelectAction(PhaseIndex + 1, 1);
}

void cTalkingBoss::RunCurrentAction() {
    if (HitStop > 0) return;
    // Bind assigns to CurrentAction, which would destroy the closure still running if it were
    // called in place.
    const std::function<void()> action = CurrentAction;
    if (action) action();
}

bool cTalkingBoss::EndPhaseWhenBeaten(int phaseEnds) {
    if (Hp > 0) return false;
    cCharacterManagerObj.SpawnObject({.x = DrawX,
                                      .y = DrawY,
                                      .type = kLifeUpType,
                                      .speed = 3.0f,
                                      .angle = static_cast<float>(GetAngleToPlayer(false)),
                                      .startActive = 1.0f});
    // EndPhase has to come before the lookup, which reads the PhaseIndex it leaves: index 1 binds
    // PhaseEnd1. An index outside 1 to phaseEnds binds nothing here, yet the result is still true.
    EndPhase();
    static void (cBossBase::*const kPhaseEnds[])() = {&cBossBase::PhaseEnd1, &cBossBase::PhaseEnd2,
                                                      &cBossBase::PhaseEnd3, &cBossBase::PhaseEnd4};
    if (PhaseIndex >= 1 && PhaseIndex <= phaseEnds && PhaseIndex <= 4) Bind(kPhaseEnds[PhaseIndex - 1]);
    return true;
}

// ---- defeat talk ---------------------------------------------------------------------------------------

void cTalkingBoss::DefeatTalk() {
    // The routine stays bound across the talk, so its second call takes the finishing path. State
    // must be 0 when it is first bound, or the talk is skipped.
    if (State == kTalkStarting) {
        OnDefeatTalkStart();
        SetBossState(eBossState::DefeatTalk);
        StartTalk(DefeatScenario);
        State = kTalkRunning;
        g_GameState.StateFrames = -5;
        return;
    }
    SetBossState(eBossState::Finished);
    g_GameState.StateFrames = -5;
    Frame = 0;
    Bind(&cTalkingBoss::Result);
}

// ---- result --------------------------------------------------------------------------------------------

void cTalkingBoss::RaiseWorldProgress() {
    const int slot = g_SaveData.CurrentSlot();
    // Replaying an earlier world must not lower the progress: 3 stays 3 after a win in world 2.
    if (g_SaveData.WorldProgress[slot] < g_StageSelect.World)
        g_SaveData.WorldProgress[slot] = g_StageSelect.World;
}

void cTalkingBoss::RecordStageClear() {
    const int slot = g_SaveData.CurrentSlot();
    const int world = g_StageSelect.World, stage = g_StageSelect.Stage;
    if (int* cleared = StageTableEntry(g_SaveData.StageCleared[slot], world, stage)) *cleared += 1;
    if (auto* moons = StageTableEntry(g_SaveData.MoonFlags[slot], world, stage)) {
        // Moons are only ever added, so one taken in an earlier clear stays recorded when this run
        // missed it.
        for (int m = 0; m < 3; ++m)
            if (g_GameState.MoonsTaken[m] >= 1) (*moons)[m] = 1;
    }
}

// Call it once per win, since each call adds to the stage's clear count.
void cTalkingBoss::RecordWin(int noDamageFlag, bool forcedNoDamage, int worldFlag) {
    RaiseWorldProgress();
    // Keeps the sound from starting twice when the no-damage flag and the world flag are both won
    // at once.
    bool sounded = false;
    if (g_GameState.NoDamageFlag == 1 && (forcedNoDamage || g_GlobalSave.ProgressFlags[noDamageFlag] == 0)) {
        if (g_SeSecretmoon) g_SeSecretmoon->Play();
        sounded = true;
        if (forcedNoDamage)
            ForceProgressFlag(noDamageFlag);
        else
            SetProgressFlag(noDamageFlag);
    }
    if (g_GlobalSave.ProgressFlags[worldFlag] == 0) {
        if (!sounded && g_SeSecretmoon) g_SeSecretmoon->Play();
        SetProgressFlag(worldFlag);
    }
    RecordStageClear();
    g_Player.HoldForWin();
}

void cTalkingBoss::VictoryPose() { g_Player.ShowPose(kVictoryPose); }

void cTalkingBoss::ReturnToStartAfterWin(int wipePattern) {
    g_Player.PlayVoice(4);
    cWipeManagerObj.WipeSet(static_cast<cWipeManager::WipePaternNum>(wipePattern));
    SetGameSubState(eGameSubState::ReturnToStart);
    g_GameState.StateFrames = 0;
}
