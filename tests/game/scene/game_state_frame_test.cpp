// The in-game frame on the recording kit: the order of a play frame, of the first frame after a change, of a
// hit-stop and a time-stop frame and of the draw pass, seen through recording stage objects, a recording
// boss, enemy shot and coin; the pause key, the money catch-up, enemy shots against the heroine, the game
// over, the return to the start, the talk sub-state, the load gate and the notice of a failed save.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/scene.h"
#include "engine/wipe_manager.h"
#include "frontend/stage_select.h"
#include "game/bosses/boss_base.h"
#include "game/core/character_manager.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/save/save_failure.h"
#include "game/scene/game_state.h"
#include "game/scene/save_failure_banner.h"
#include "game/stage/camera.h"
#include "game/stage/stage.h"
#include "platform/record/record_draw.h"
#include "scenario/adv_manager.h"
#include "tests/support/game_fixture.h"
#include "tests/support/talk_recorder.h"

namespace {

std::vector<std::string> g_Trace;

// Records the hooks the frame calls, with the object's name.
template <class Base>
class Recorder : public Base {
public:
    explicit Recorder(std::string name) : m_Name(std::move(name)) {
        this->IsActive = 1;
        this->AlwaysActive = 1;
    }
    void Act() override { Log("Act"); }
    void CheckCollision() override { Log("CheckCollision"); }
    void UpdateStatus() override { Log("UpdateStatus"); }
    void Draw() override { Log("Draw"); }
    void DrawHpBar() override { Log("DrawHpBar"); }
    void DrawExtra() override { Log("DrawExtra"); }
    void EmitMedalSparkle() override { Log("EmitMedalSparkle"); }

protected:
    void Log(const char* hook) { g_Trace.push_back(m_Name + "." + hook); }

private:
    std::string m_Name;
};

class RecordingBoss : public Recorder<cBossBase> {
public:
    RecordingBoss() : Recorder<cBossBase>("boss") {}
    void UpdateBoss() override { Log("UpdateBoss"); }
};

// An object whose first Act appends another object: the pass must visit the newcomer too.
class Spawner : public Recorder<cEnemyObjectBase> {
public:
    Spawner() : Recorder<cEnemyObjectBase>("spawner") {}
    void Act() override {
        Log("Act");
        if (!m_Done) {
            m_Done = true;
            cCharacterManagerObj.Objects.push_back(std::make_unique<Recorder<cEnemyObjectBase>>("newcomer"));
        }
    }

private:
    bool m_Done = false;
};

cEnemyObjectBase& AddRecorder(const std::string& name) {
    cCharacterManagerObj.Objects.push_back(std::make_unique<Recorder<cEnemyObjectBase>>(name));
    return *cCharacterManagerObj.Objects.back();
}

// Puts a recording object in place of a pooled one (the fixture renews the pools after the test).
template <class T>
void ReplacePooled(std::vector<T*>& pool, size_t index, T* recorder) {
    delete pool[index];
    pool[index] = recorder;
}

std::vector<std::string> Only(const std::vector<std::string>& trace, const std::vector<std::string>& hooks) {
    std::vector<std::string> out;
    for (const std::string& line : trace) {
        for (const std::string& hook : hooks) {
            if (line.size() > hook.size() &&
                line.compare(line.size() - hook.size(), hook.size(), hook) == 0 &&
                line[line.size() - hook.size() - 1] == '.') {
                out.push_back(line);
            }
        }
    }
    return out;
}

class InGameSceneTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        g_Trace.clear();
        g_Scene = eScene::InGame;
        g_GameState.SubState = g_GameState.PrevSubState = eGameSubState::Play;
        g_GameState.StateFrames = 5;
        g_GameState.BalloonOpen = 1;  // no chatter balloon unless a test asks for it
        g_StageSelect.World = 1;
        g_StageSelect.Stage = 2;
    }
    void TearDown() override {
        g_Trace.clear();
        GameFixture::TearDown();
    }
    // One object, one enemy shot, one coin and the boss, all recording.
    void AddEveryKind() {
        AddRecorder("a");
        ReplacePooled<EnemyBullet>(cCharacterManagerObj.EnemyBullets, 0, new Recorder<EnemyBullet>("bullet"));
        ReplacePooled<Coin>(cCharacterManagerObj.Coins, 0, new Recorder<Coin>("coin"));
        g_Boss = std::make_unique<RecordingBoss>();
        // Keep the pooled recorders on screen so the activation pass leaves them in use.
        for (cEnemyObjectBase* o : {static_cast<cEnemyObjectBase*>(cCharacterManagerObj.EnemyBullets[0]),
                                    static_cast<cEnemyObjectBase*>(cCharacterManagerObj.Coins[0])}) {
            o->X = o->DrawX = 600;
            o->Y = o->DrawY = 300;
        }
    }
};

const std::vector<std::string> kUpdateHooks = {"UpdateBoss", "Act", "CheckCollision", "UpdateStatus"};
const std::vector<std::string> kDrawHooks = {"Draw", "DrawHpBar", "DrawExtra", "EmitMedalSparkle"};

TEST_F(InGameSceneTest, APlayFrameRunsBossObjectsShotsCoinsCollisionsAndStatusInOrder) {
    AddEveryKind();
    g_GameState.Update();
    const std::vector<std::string> expected = {
        "boss.UpdateBoss",  // step 12
        "a.Act",
        "bullet.Act",
        "coin.Act",               // steps 13, 14
        "a.CheckCollision",       // step 16, the manager's pass
        "bullet.CheckCollision",  // step 17
        "coin.CheckCollision",    // step 20
        "boss.CheckCollision",    // step 21
        "a.UpdateStatus",
        "coin.UpdateStatus",
        "boss.UpdateStatus",  // step 23
    };
    EXPECT_EQ(Only(g_Trace, kUpdateHooks), expected);
}

// The heroine's and the camera's steps are the game's own (not stand-ins): where they fall in the frame shows
// in what the recording hooks see of them. Her physics (step 11) has moved her before the boss's update; her
// contacts are cleared (step 15) before the manager's collision pass; the camera follows her and her history
// is taken (steps 22, 23) only after every collision and before the status pass.
TEST_F(InGameSceneTest, TheHeroineAndTheCameraStepsFallBetweenTheRecordedHooks) {
    struct stSeen {
        float startY, startCamX;
        std::vector<std::string> marks;
    };
    static stSeen seen;
    seen = {};
    class Watcher : public Recorder<cEnemyObjectBase> {
    public:
        Watcher() : Recorder<cEnemyObjectBase>("w") {}
        void Act() override { Mark("Act"); }
        void CheckCollision() override { Mark("CheckCollision"); }
        void UpdateStatus() override { Mark("UpdateStatus"); }

    private:
        static void Mark(const char* hook) {
            const cPlayer& p = g_Player;
            seen.marks.push_back(std::string(hook) + (p.Y != seen.startY ? " moved" : " still") +
                                 (p.SideContact ? " contact" : " cleared") +
                                 (p.PrevY == p.Y ? " history" : " no-history") +
                                 (g_Camera.X != seen.startCamX ? " camera" : " no-camera"));
        }
    };
    cCharacterManagerObj.Objects.push_back(std::make_unique<Watcher>());
    // In the air well inside the view, right of where the camera wants her, touching a wall last frame.
    cPlayer& p = g_Player;
    p.X = p.PrevX = 900;
    p.Y = p.PrevY = 300;
    p.Vy = 0;
    p.SideContact = 1;
    p.RefreshHitBox();
    g_Camera.X = 0;
    g_Camera.Y = 0;
    seen.startY = p.Y;
    seen.startCamX = g_Camera.X;
    g_GameState.Update();
    const std::vector<std::string> expected = {
        "Act moved contact no-history no-camera",
        "CheckCollision moved cleared no-history no-camera",
        "UpdateStatus moved cleared history camera",
    };
    EXPECT_EQ(seen.marks, expected);
}

TEST_F(InGameSceneTest, TheDrawPassDrawsObjectsShotsCoinsBossInOrderAfterTheUpdate) {
    AddEveryKind();
    cCharacterManagerObj.Objects[0]->Damageable = 1;
    AddRecorder("b");  // not damageable: no HP bar, no extra
    g_GameState.Update();
    const std::vector<std::string> expected = {
        "a.Draw",      "a.DrawHpBar", "a.DrawExtra", "a.EmitMedalSparkle", "b.Draw", "b.EmitMedalSparkle",
        "bullet.Draw", "coin.Draw",   "boss.Draw",
    };
    EXPECT_EQ(Only(g_Trace, kDrawHooks), expected);
    // The update comes first: the last update hook is before the first draw.
    EXPECT_EQ(g_Trace.back(), "boss.Draw");
}

TEST_F(InGameSceneTest, TheFirstFrameAfterAChangeOnlyCountsAndDraws) {
    AddEveryKind();
    g_GameState.PrevSubState = eGameSubState::Pause;
    g_GameState.TimeStopFrames = 5;
    g_GameState.SlowFrames = 2;
    g_GameState.AppearBlockTimer = 9;
    g_GameState.Update();
    EXPECT_EQ(g_GameState.StateFrames, -1);
    EXPECT_TRUE(Only(g_Trace, kUpdateHooks).empty());
    EXPECT_FALSE(Only(g_Trace, {"Draw"}).empty());
    EXPECT_EQ(g_GameState.TimeStopFrames, 4);
    EXPECT_EQ(g_GameState.SlowFrames, 1);
    EXPECT_EQ(g_GameState.AppearBlockTimer, 9);  // no timed switches on it
}

TEST_F(InGameSceneTest, AHitStopFrameRunsOnlyThePauseKeyAndTheTimedSwitches) {
    AddEveryKind();
    g_GameState.HitStopFrames = 3;
    g_GameState.AppearBlockTimer = 9;
    g_ButtonHoldFrames[static_cast<int>(eKeySlot::Menu)] = 1;
    g_Boss->BossState = static_cast<int>(eBossState::Battle);
    g_GameState.Update();
    EXPECT_TRUE(Only(g_Trace, kUpdateHooks).empty());
    EXPECT_EQ(g_GameState.HitStopFrames, 2);
    EXPECT_EQ(g_GameState.AppearBlockTimer, 8);
    EXPECT_EQ(g_GameState.SubState, eGameSubState::Pause);
}

TEST_F(InGameSceneTest, ATimeStopHoldsObjectsAndEnemyShotsButNotCoinsBossOrStatus) {
    AddEveryKind();
    g_GameState.TimeStopFrames = 10;
    g_GameState.Update();
    const std::vector<std::string> expected = {
        "boss.UpdateBoss",     "coin.Act",       "a.CheckCollision",  "coin.CheckCollision",
        "boss.CheckCollision", "a.UpdateStatus", "coin.UpdateStatus", "boss.UpdateStatus",
    };
    EXPECT_EQ(Only(g_Trace, kUpdateHooks), expected);
    EXPECT_EQ(g_GameState.TimeStopFrames, 9);
}

TEST_F(InGameSceneTest, ObjectsAppendedDuringAPassAreVisitedByIt) {
    cCharacterManagerObj.Objects.push_back(std::make_unique<Spawner>());
    g_GameState.Update();
    const std::vector<std::string> acts = Only(g_Trace, {"Act"});
    EXPECT_EQ(acts, (std::vector<std::string>{"spawner.Act", "newcomer.Act"}));
}

TEST_F(InGameSceneTest, PauseKeyOpensOnlyWhereTheStageAllowsIt) {
    struct Case {
        int bossState;  // -1: no boss
        int world, stage, area;
        float prevY;
        int held;
        bool pauses;
    };
    const Case cases[] = {
        {-1, 1, 2, 0, 0, 1, true},    {-1, 1, 2, 0, 0, 2, false},  // held on: only the press frame
        {-1, 1, 2, 0, 0, 0, false},   {-1, 6, 8, 5, 0, 1, false},  // world 6 stage 8 area 5
        {-1, 6, 8, 4, 0, 1, true},    {2, 1, 2, 0, 0, 1, true},    // boss in battle
        {0, 1, 2, 0, 0, 1, false},    {1, 1, 2, 0, 0, 1, false},    {3, 1, 2, 0, 0, 1, false},
        {4, 1, 2, 0, 0, 1, false},    {0, 6, 8, 0, 2041, 1, true},  // below y 2040 in 6:8
        {0, 6, 8, 0, 2040, 1, false}, {0, 6, 7, 0, 2041, 1, false},
    };
    for (const Case& c : cases) {
        testsupport::ResetGameGlobals();
        SetUp();
        AddRecorder("a");
        if (c.bossState >= 0) {
            g_Boss = std::make_unique<RecordingBoss>();
            g_Boss->BossState = c.bossState;
        }
        g_StageSelect.World = c.world;
        g_StageSelect.Stage = c.stage;
        g_Stage.AreaNumber = c.area;
        g_Player.PrevY = c.prevY;
        g_ButtonHoldFrames[static_cast<int>(eKeySlot::Menu)] = c.held;
        g_GameState.Update();
        EXPECT_EQ(g_GameState.SubState == eGameSubState::Pause, c.pauses)
            << c.bossState << " " << c.world << ":" << c.stage << " area " << c.area << " y " << c.prevY
            << " held " << c.held;
        if (c.pauses) {
            EXPECT_EQ(g_GameState.StateFrames, 0);
            // The rest of the frame still plays.
            EXPECT_EQ(Only(g_Trace, {"Act"}).size(), 1u);
        }
    }
}

TEST_F(InGameSceneTest, ShownMoneyFollowsTheRealMoney) {
    struct Case {
        int money, shown, after;
    };
    const Case cases[] = {
        {100, 90, 91},   {100, 100, 100}, {100, 300, 299},  // 100 + 200 = 300 is not below 300
        {100, 301, 295}, {0, 1000, 994},  {0, 5, 4},
    };
    for (const Case& c : cases) {
        g_SaveData.Money = c.money;
        g_SaveData.SlotMoney[0] = c.shown;
        g_GameState.SubState = g_GameState.PrevSubState = eGameSubState::Pause;  // every sub-state
        g_GameState.Update();
        EXPECT_EQ(g_SaveData.SlotMoney[0], c.after) << c.money << " " << c.shown;
    }
}

TEST_F(InGameSceneTest, EnemyShotsHitTheHeroineOnlyInsideTheViewAndWhileShePlays) {
    // With the star invincibility a touching shot is removed with effect 9: the removal shows the hit.
    struct Case {
        float bx, by, px, py;
        int damageInvincible;
        bool hits;
    };
    // View (0, 0)-(1280, 720); shot radius 10, heroine radius 10: hit at a distance of 20 or less.
    const Case cases[] = {
        {500, 300, 500, 320, 0, true},    {500, 300, 500, 321, 0, false},
        {-10, 300, -10, 300, 0, false},                                      // DrawX + Radius = 0 is not > 0
        {-9, 300, -9, 300, 0, true},      {1290, 300, 1290, 300, 0, false},  // 1280 is not < 1280
        {500, 730, 500, 730, 0, false},   {500, -10, 500, -10, 0, false},
        {-100, 300, -100, 300, 0, false}, {500, -100, 500, -100, 0, false},  // at -100 she is away
        {500, 300, 500, 300, 1, false},  // hurt invincibility: no test at all
    };
    for (const Case& c : cases) {
        testsupport::ResetGameGlobals();
        SetUp();
        AddRecorder("a");
        EnemyBullet& b = *cCharacterManagerObj.EnemyBullets[0];
        b.IsActive = 1;
        b.X = b.DrawX = c.bx;
        b.Y = b.DrawY = c.by;
        b.Radius = 10;
        b.VanishOffScreen = 0;
        g_Player.X = c.px;
        g_Player.Y = c.py;
        g_Player.HitRadius = 10;
        // She stays where the case puts her: no input, motion or collision of her own this frame (frozen
        // and flying back).
        g_Player.ControlFrozen = 1;
        g_Player.Returning = 1;
        g_Player.StarInvincibleTime = 50;
        g_Player.DamageInvincibleTime = c.damageInvincible;
        g_GameState.TimeStopFrames = 2;  // the shot neither moves nor runs its own collision
        g_GameState.Update();
        EXPECT_EQ(b.IsActive == 0, c.hits) << c.bx << "," << c.by << " / " << c.px << "," << c.py;
    }
}

TEST_F(InGameSceneTest, GameOverTakesDecideFromFrame91AndQuitsToTheTitle61FramesLater) {
    AddRecorder("a");
    g_GameState.SubState = eGameSubState::GameOver;
    g_SaveData.Slot = 1;
    g_SaveData.Lives[1] = 0;
    g_StageSelect.World = 3;
    g_Stage.AreaNumber = 2;
    g_GameState.HazardLevel = 4;
    cCharacterManagerObj.Effects[3]->Active = 1;
    const int decide = static_cast<int>(eKeySlot::Decide);
    for (int frame = 1; frame <= 90; ++frame) {
        g_ButtonHoldFrames[decide] = frame == 90 ? 1 : 0;
        g_GameState.Update();
    }
    EXPECT_EQ(g_GameState.GameOverPhase, 2);
    EXPECT_EQ(g_GameState.GameOverFrames, 90);
    EXPECT_EQ(cCharacterManagerObj.Effects[3]->Active, 0);
    g_ButtonHoldFrames[decide] = 1;  // frame 91
    g_GameState.Update();
    EXPECT_EQ(g_GameState.GameOverPhase, 3);
    EXPECT_EQ(g_GameState.GameOverFrames, 0);
    EXPECT_EQ(cWipeManagerObj.Pattern, 13);
    g_ButtonHoldFrames[decide] = 0;
    for (int frame = 1; frame <= 60; ++frame) g_GameState.Update();
    EXPECT_EQ(g_GameState.SubState, eGameSubState::GameOver);
    g_GameState.Update();  // the 61st frame of the wipe
    EXPECT_EQ(g_GameState.SubState, eGameSubState::QuitToTitle);
    EXPECT_EQ(g_StageSelect.World, 1);
    EXPECT_EQ(g_StageSelect.Stage, 0);
    EXPECT_EQ(g_Stage.AreaNumber, 0);
    EXPECT_EQ(g_GameState.HazardLevel, -1);
    EXPECT_EQ(g_SaveData.Lives[1], 10);
}

TEST_F(InGameSceneTest, TalkReturnsToPlayOnceTheScriptHasFinished) {
    AddRecorder("a");
    g_GameState.SubState = eGameSubState::Talk;
    g_GameState.Update();
    const testsupport::TalkRecorder& adv = testsupport::Talks();
    EXPECT_EQ(adv.Updates, 1);
    EXPECT_EQ(adv.Stops, 1);
    EXPECT_EQ(adv.Draws, 0);  // the frame's draw pass already sees Play: no talk overlay
    EXPECT_EQ(g_GameState.SubState, eGameSubState::Play);
    EXPECT_TRUE(Only(g_Trace, {"Act"}).empty());
}

TEST_F(InGameSceneTest, EasyModeIsForcedEveryFrameAndTheViewFollowsTheCamera) {
    AddRecorder("a");
    g_GlobalSave.EnjoyMode = 0;
    g_Camera.X = 200;
    g_Camera.Y = 40;
    g_GameState.SubState = g_GameState.PrevSubState = eGameSubState::Pause;
    g_GameState.Update();
    EXPECT_EQ(g_GlobalSave.EnjoyMode, 1);
    EXPECT_EQ(g_GameState.ViewLeft, 200.0f);
    EXPECT_EQ(g_GameState.ViewRight, 1480.0f);
    EXPECT_EQ(g_GameState.ViewTop, 40.0f);
    EXPECT_EQ(g_GameState.ViewBottom, 760.0f);
    EXPECT_EQ(g_GameState.ViewCenterX, 840.0f);
    EXPECT_EQ(g_GameState.ViewCenterY, 400.0f);
}

TEST_F(InGameSceneTest, NoStageWorldIsDrawnOnTheFrameTheSceneLeft) {
    AddRecorder("a");
    g_GameState.SubState = g_GameState.PrevSubState = eGameSubState::QuitToTitle;
    g_Scene = eScene::Title;  // as the quit to the title leaves it
    g_GameState.Update();
    EXPECT_TRUE(Only(g_Trace, kDrawHooks).empty());
}

// A save that failed is told in the next frame that draws, whatever the sub-state (a game over, a pause, a
// shop, a talk, ...), not only in play.
TEST_F(InGameSceneTest, AFailedSaveIsToldInTheNextFrameOfEverySubState) {
    const eGameSubState states[] = {
        eGameSubState::Play, eGameSubState::Pause,      eGameSubState::Config,
        eGameSubState::Shop, eGameSubState::GameOver,   eGameSubState::GameClear,
        eGameSubState::Talk, eGameSubState::BossResult, eGameSubState::ReturnToStart};
    for (const eGameSubState state : states) {
        SCOPED_TRACE(static_cast<int>(state));
        TearDown();
        SetUp();
        AddRecorder("a");
        g_GameState.SubState = g_GameState.PrevSubState = state;
        NoteSaveFailure();
        g_GameState.Update();
        EXPECT_EQ(g_GameState.Banner.Active, 1);
        EXPECT_EQ(g_GameState.Banner.Number, kSaveFailedBanner);
        EXPECT_EQ(g_GameState.Banner.Frames, 1);  // drawn in this frame
    }
}

}  // namespace
