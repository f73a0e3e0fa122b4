// The shared life cycle of the talking bosses on a recording boss: the widened view of the in-view intros,
// the intro's end and the talk end, the phase end's LifeUP and binding, the stun's restart of the phase's
// set, the defeat talk, and the records of a win in both flag forms.
#include "game/bosses/talking_boss.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

#include "frontend/stage_select.h"
#include "game/core/character_manager.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/scene/game_state.h"
#include "game/stage/camera.h"
#include "scenario/adv_manager.h"
#include "tests/game/bosses/boss_fixture.h"
#include "tests/support/talk_recorder.h"

namespace {

// Gives -1 when no talk has been requested yet, because calling back() on an empty vector is
// undefined; a missing talk then fails as -1 against the expected id.
int LastScenario() {
    const auto& ids = testsupport::Talks().RequestedIds;
    return ids.empty() ? -1 : ids.back();
}

// Records the routines the life cycle reaches.
class RecordingBoss : public cTalkingBoss {
public:
    // The two ids are the talks the tests look for: 7 once BeginIntroTalk has run, 8 once
    // DefeatTalk has. Only two phases get HP, matching the count of 2 the tests pass to
    // EndPhaseWhenBeaten and StunnedFrame.
    RecordingBoss() : cTalkingBoss(7, 8) {
        HalfHeight = 34;
        PhaseHp[0] = 200;
        PhaseHp[1] = 250;
    }
    void Act() override {}
    void Draw() override {}
    // Notes the request and binds nothing, so CurrentAction stays whatever it was before the call.
    void SelectAction(int set, int number) override {
        Frame = State = 0;
        Selected.emplace_back(set, number);
    }
    // Each routine logs its own number: 1 to 3 for the phase ends, 50 for the start of the defeat
    // talk, 100 for the result. Tests read the order of calls from Log.
    void PhaseEnd1() override { Log.push_back(1); }
    void PhaseEnd2() override { Log.push_back(2); }
    void PhaseEnd3() override { Log.push_back(3); }
    void Result() override { Log.push_back(100); }
    void OnDefeatTalkStart() override { Log.push_back(50); }

    using cTalkingBoss::BeginIntroTalk;
    using cTalkingBoss::EndPhaseWhenBeaten;
    using cTalkingBoss::InWidenedView;
    using cTalkingBoss::RecordWin;
    using cTalkingBoss::StunnedFrame;
    using cTalkingBoss::WalkHeroineIn;

    std::vector<std::pair<int, int>> Selected;
    std::vector<int> Log;
};

class TalkingBossTest : public bosstest::BossFixture {
protected:
    void SetUp() override {
        BossFixture::SetUp();
        g_GameState.HazardLevel = 1;
        g_GlobalSave.EnjoyMode = 0;
        g_StageSelect.World = 3;
        g_StageSelect.Stage = 5;
        testsupport::PlaceHeroine(200, 560);
    }
    // Runs a copy, because the action may bind its successor to CurrentAction while it is still
    // running, as the defeat talk does. A failed ASSERT_TRUE leaves only this helper; the calling
    // test goes on.
    void Run() {
        const auto action = boss.CurrentAction;
        ASSERT_TRUE(action);
        action();
    }

    RecordingBoss boss;
};

TEST_F(TalkingBossTest, WidenedViewEdges) {
    g_Camera.X = 1000;
    g_Camera.Y = 500;
    // x from 1000 - 120 to below 1000 + 1280; y from 500 - 34 - 120 to below 500 + 720 + 120 + 34.
    struct stCase {
        float x, y;
        bool in;
    };
    // Each pair brackets one edge half a pixel apart, with the other coordinate well inside. The
    // near edges belong to the view and the far ones do not: y = 346 (500 - 34 - 120) is in, y =
    // 1374 (500 + 720 + 120 + 34) is out.
    const stCase cases[] = {
        {880, 800, true},  {879.5f, 800, false},  {2279.5f, 800, true},  {2280, 800, false},
        {1500, 346, true}, {1500, 345.5f, false}, {1500, 1373.5f, true}, {1500, 1374, false},
    };
    for (const stCase& c : cases) {
        boss.DrawX = c.x;
        boss.DrawY = c.y;
        EXPECT_EQ(boss.InWidenedView(), c.in) << c.x << " " << c.y;
    }
}

TEST_F(TalkingBossTest, WalkInIntroTalkAndTalkEnd) {
    // From 200 to 320 over 60 calls is 2 pixels a call.
    for (int k = 0; k < 60; ++k) boss.WalkHeroineIn(2);
    EXPECT_FLOAT_EQ(g_Player.X, 320);
    EXPECT_FLOAT_EQ(g_Player.Y, 680);
    EXPECT_EQ(g_Player.ControlFrozen, 1);
    EXPECT_EQ(g_Player.ActionState, 2);
    EXPECT_EQ(g_GameState.NoDamageFlag, 1);
    EXPECT_EQ(boss.NotDamageable, 1);

    // With the phase set up: level 1 gives 200 x 0.71 = 142, full and damageable.
    boss.Frame = 60;
    // The phase is set up when the talk begins, not when it ends: HP is full and the boss
    // damageable while BossState is still IntroTalk.
    boss.BeginIntroTalk(0.4f, 80);
    EXPECT_FLOAT_EQ(boss.DamageMultiplier, 0.4f);
    EXPECT_EQ(boss.Frame, 0);
    EXPECT_EQ(boss.PhaseIndex, 0);
    EXPECT_NEAR(boss.Hp, 142, 1e-3);
    EXPECT_NEAR(boss.TrailingHp, 142, 1e-3);
    EXPECT_EQ(boss.NotDamageable, 0);
    EXPECT_EQ(boss.BossState, static_cast<int>(eBossState::IntroTalk));
    EXPECT_EQ(g_Player.ActionState, 80);
    EXPECT_EQ(LastScenario(), 7);
    EXPECT_EQ(g_GameState.SubState, eGameSubState::Talk);

    // Putting the sub-state back to Play by hand plays the part of the finished talk. The action
    // BeginIntroTalk left bound then opens the battle with action 1 of set 1 and gives control
    // back.
    g_GameState.SubState = eGameSubState::Play;
    Run();
    ASSERT_EQ(boss.Selected.size(), 1u);
    EXPECT_EQ(boss.Selected[0], std::make_pair(1, 1));
    EXPECT_EQ(boss.BossState, static_cast<int>(eBossState::Battle));
    EXPECT_EQ(g_Player.ControlFrozen, 0);
    EXPECT_EQ(g_GameState.StateFrames, -5);
}

TEST_F(TalkingBossTest, IntroTalkWithoutPhaseSetUpKeepsHp) {
    // 55 is neither 0 nor the 142 of a set-up phase, so either a reset or a refill would show.
    boss.Hp = 55;
    boss.NotDamageable = 1;
    boss.BeginIntroTalk(0.5f, 0, false);
    EXPECT_FLOAT_EQ(boss.Hp, 55);
    EXPECT_EQ(boss.NotDamageable, 1);
    EXPECT_EQ(boss.BossState, static_cast<int>(eBossState::IntroTalk));
    EXPECT_EQ(LastScenario(), 7);
}

TEST_F(TalkingBossTest, PhaseEndThrowsLifeUpAndBindsByPhase) {
    boss.Hp = 3;
    EXPECT_FALSE(boss.EndPhaseWhenBeaten(2));
    // Phase index after the end -> the routine bound (0 = none: the boss has two phase ends).
    const std::pair<int, int> cases[] = {{0, 1}, {1, 2}, {2, 0}};
    int lifeUps = 0;
    for (const auto& [phase, bound] : cases) {
        boss.PhaseIndex = phase;
        boss.Hp = 0;
        boss.Log.clear();
        // The -1 marks an action that was left alone: after the third phase end nothing new is
        // bound, so Run logs -1 instead of a phase end's number.
        boss.CurrentAction = [this] { boss.Log.push_back(-1); };
        // Made anew in each round, after the boss is prepared, so that the count covers what this
        // phase end creates.
        testsupport::ObjectWatch watch;
        EXPECT_TRUE(boss.EndPhaseWhenBeaten(2));
        for (auto* o : watch.New()) lifeUps += o->TypeId == 430 ? 1 : 0;
        EXPECT_EQ(boss.PhaseIndex, phase + 1);
        // The HP that ended the phase does not stay at 0; the boss leaves the call with 1.
        EXPECT_FLOAT_EQ(boss.Hp, 1);
        Run();
        ASSERT_EQ(boss.Log.size(), 1u);
        EXPECT_EQ(boss.Log[0], bound == 0 ? -1 : bound) << phase;
    }
    // One LifeUP for each of the three ends, including the one that binds no routine.
    EXPECT_EQ(lifeUps, 3);
}

TEST_F(TalkingBossTest, StunEndRestartsThePhasesFirstAction) {
    // Phase -> the action selected when the stun ends (none from phase 2 on with two phases).
    const std::pair<int, int> cases[] = {{0, 1}, {1, 2}, {2, 0}};
    for (const auto& [phase, set] : cases) {
        boss.PhaseIndex = phase;
        boss.Selected.clear();
        // A timer of 2 takes two calls to run out: the first must select nothing, the second ends
        // the stun.
        boss.StunTimer = 2;
        boss.StunnedFrame(2);
        EXPECT_TRUE(boss.Selected.empty());
        boss.StunnedFrame(2);
        if (set == 0) {
            EXPECT_TRUE(boss.Selected.empty()) << phase;
        } else {
            ASSERT_EQ(boss.Selected.size(), 1u) << phase;
            EXPECT_EQ(boss.Selected[0], std::make_pair(set, 1));
        }
    }
}

TEST_F(TalkingBossTest, DefeatTalkThenResult) {
    boss.Bind(&cTalkingBoss::DefeatTalk);
    boss.State = 0;
    // At frame 181 in state 0 a single run is enough to start the talk.
    boss.Frame = 181;
    Run();
    EXPECT_EQ(boss.Log, std::vector<int>{50});
    EXPECT_EQ(boss.BossState, static_cast<int>(eBossState::DefeatTalk));
    EXPECT_EQ(LastScenario(), 8);
    EXPECT_EQ(g_GameState.SubState, eGameSubState::Talk);
    EXPECT_EQ(boss.State, 1);
    EXPECT_EQ(g_GameState.StateFrames, -5);
    g_GameState.SubState = eGameSubState::Play;
    // Cleared so that the -5 checked below must come from the talk's end and not from its start.
    g_GameState.StateFrames = 0;
    Run();
    EXPECT_EQ(boss.BossState, static_cast<int>(eBossState::Finished));
    EXPECT_EQ(g_GameState.StateFrames, -5);
    EXPECT_EQ(boss.Frame, 0);
    // The previous run only bound the result routine; it takes one more run for 100 to appear in
    // the log.
    Run();
    EXPECT_EQ(boss.Log, (std::vector<int>{50, 100}));
}

TEST_F(TalkingBossTest, WinRecordsInBothFlagForms) {
    // The noDamage columns are progress flag 14 and the world columns flag 12, before and after
    // the win; banner is the expected Banner.Active.
    struct stCase {
        bool forced, unhurt;
        int noDamageBefore, worldBefore;
        int noDamageAfter, worldAfter, banner;
    };
    // Either record can raise the banner by itself. In the fifth row the player was hurt, so flag
    // 14 stays 0, but flag 12 goes from 0 to 1 and the banner shows; in the sixth flag 12 was
    // already 1, and it does not.
    const stCase cases[] = {
        // The forced form announces the no-damage win every time.
        {true, true, 1, 1, 1, 1, 1},
        {true, false, 0, 1, 0, 1, 0},
        // The common form only while the flag is 0.
        {false, true, 0, 0, 1, 1, 1},
        {false, true, 1, 1, 1, 1, 0},
        {false, false, 0, 0, 0, 1, 1},
        {false, false, 0, 1, 0, 1, 0},
    };
    const int slot = g_SaveData.CurrentSlot();
    int wins = 0;
    for (const stCase& c : cases) {
        g_GlobalSave.ProgressFlags[14] = c.noDamageBefore;
        g_GlobalSave.ProgressFlags[12] = c.worldBefore;
        // Every row shares the same globals, so a banner left by the row before would hide a
        // missing or an unwanted one.
        g_GameState.Banner.Active = 0;
        g_GameState.NoDamageFlag = c.unhurt ? 1 : 0;
        // Both start away from the values checked below, so RecordWin itself must freeze the
        // heroine and restart her animation.
        g_Player.ControlFrozen = 0;
        g_Player.AnimCounter = 9;
        RecordingBoss::RecordWin(14, c.forced, 12);
        ++wins;
        EXPECT_EQ(g_GlobalSave.ProgressFlags[14], c.noDamageAfter) << &c - cases;
        EXPECT_EQ(g_GlobalSave.ProgressFlags[12], c.worldAfter) << &c - cases;
        EXPECT_EQ(g_GameState.Banner.Active, c.banner) << &c - cases;
        EXPECT_EQ(g_Player.ControlFrozen, 1);
        EXPECT_EQ(g_Player.AnimCounter, 0);
    }
    // Six wins leave the world's progress at 3, while the cleared count of world 3, stage 5 grows
    // by one with each win.
    EXPECT_EQ(g_SaveData.WorldProgress[slot], 3);
    EXPECT_EQ(g_SaveData.StageCleared[slot][3][5], wins);
}

}  // namespace
