// The stage flow on the recording kit: the stage start with and without a checkpoint, the stage change and
// the change-map frames. The stage loader here is a recording stand-in that notes what it was asked to load
// and puts the test's colour objects and route into the list, as a stage file would.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "assets/bgm_player.h"
#include "assets/sound_catalogue.h"
#include "engine/wipe_manager.h"
#include "frontend/shop_manager.h"
#include "frontend/stage_select.h"
#include "frontend/title.h"
#include "game/core/character_manager.h"
#include "game/core/object_types.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/scene/game_state.h"
#include "game/stage/auto_scroll.h"
#include "game/stage/camera.h"
#include "game/stage/stage.h"
#include "game/stage/stage_loader.h"
#include "tests/support/game_fixture.h"

namespace {

struct stLoad {
    int world, stage, area;
};
std::vector<stLoad> g_Loads;
std::function<void()> g_BuildStage;

}  // namespace

// The recording loader: the game's stage files are not part of these tests.
void LoadStage() {
    g_Loads.push_back({g_StageSelect.World, g_StageSelect.Stage, g_Stage.AreaNumber});
    if (g_BuildStage) g_BuildStage();
}

namespace {

cEnemyObjectBase& AddObject(int kind, float angle, int param) {
    auto object = std::make_unique<cEnemyObjectBase>();
    object->Kind = kind;
    object->Angle = angle;
    object->Param = param;
    cCharacterManagerObj.Objects.push_back(std::move(object));
    return *cCharacterManagerObj.Objects.back();
}

class StageFlowTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        g_Loads.clear();
        g_BuildStage = nullptr;
        g_StageSelect.World = 2;
        g_StageSelect.Stage = 4;
    }
    void TearDown() override {
        g_BuildStage = nullptr;
        // The boss sets' voice players live for the run in the game; here they end with the test.
        for (eSoundSet set : {eSoundSet::Marin, eSoundSet::Aqua, eSoundSet::Lamdae, eSoundSet::Coela}) {
            for (const stSoundCatalogueEntry& entry : GetSoundCatalogueSet(set)) {
                if (*entry.Global != nullptr) (*entry.Global)->Release();
                *entry.Global = nullptr;
            }
        }
        GameFixture::TearDown();
    }
    // A checkpoint saved in world 2, stage 3, area 2, on a route stage.
    void SaveRouteCheckpoint() {
        g_GameState.CheckpointActive = 1;
        g_GameState.CheckpointStage = 3;
        g_Stage.CheckpointArea = 2;
        g_GameState.CheckpointHazardLevel = 3;
        g_GameState.CheckpointGravity = -1;
        g_GameState.CheckpointColorSwitches[0] = 1;
        g_GameState.CheckpointColorSwitches[1] = 0;
        g_Camera.CheckpointX = 2400;
        g_Camera.CheckpointY = 80;
        g_Camera.CheckpointMode = 1;
        g_AutoScrollCheckpoint.Speed = 2;
        g_AutoScrollCheckpoint.Angle = 0;
        g_AutoScrollCheckpoint.Group = 0;
        g_AutoScrollCheckpoint.Index = 4;
        g_Player.CheckpointX = 2500.75f;
        g_Player.CheckpointY = 300.5f;
    }
};

TEST_F(StageFlowTest, ACheckpointRestartsInWorldOneAtItsStageAndArea) {
    SaveRouteCheckpoint();
    g_BuildStage = [] {
        AddObject(131, 0, 0);  // a colour switch of colour 0
        AddObject(151, 1, 1);  // a colour block of colour 1
        AddObject(131, 0, 0);  // a Tsuta of colour 0 is restored alike
        AddObject(174, 3, 1);  // no colour 3: untouched
    };
    g_GameState.StartStage();
    ASSERT_EQ(g_Loads.size(), 1u);
    EXPECT_EQ(g_Loads[0].world, 1);
    EXPECT_EQ(g_Loads[0].stage, 3);
    EXPECT_EQ(g_Loads[0].area, 2);
    const auto& objects = cCharacterManagerObj.Objects;
    EXPECT_EQ(objects[0]->Param, 1);
    EXPECT_EQ(objects[1]->Param, 0);
    EXPECT_EQ(objects[2]->Param, 1);
    EXPECT_EQ(objects[3]->Param, 1);
    EXPECT_EQ(g_GameState.GravitySign, -1);
    EXPECT_EQ(g_GameState.HazardLevel, 3);
    EXPECT_EQ(g_GameState.NoDamageFlag, 0);
    EXPECT_EQ(g_Player.X, 2500.0f);  // truncated
    EXPECT_EQ(g_Player.Y, 300.0f);
    EXPECT_EQ(g_Player.DamageInvincibleTime, 30);
    // The route stage resumes exactly where the checkpoint was: the camera reset does not undo it.
    EXPECT_EQ(g_Camera.X, 2400.0f);
    EXPECT_EQ(g_Camera.Y, 80.0f);
    EXPECT_EQ(g_Camera.Mode, eCameraMode::AutoScroll);
    EXPECT_EQ(g_AutoScroll.Speed, 2.0f);
    EXPECT_EQ(g_AutoScroll.Index, 4);
    EXPECT_EQ(g_GameState.SubState, eGameSubState::Play);
}

// A checkpoint flag a stage puts far out: she touches it (within its reach, 20 above its middle), then the
// stage restarts at it. Her restart point is the flag's middle and 10 above; its whole pixels saturate at the
// int's ends, which the float gives as +-2^31, as a start there. The flag sits on the cell centre the loader
// hands the factory: 40 x cell + 20 as a float, 256 apart past 2^31. (Far out on both axes no touch counts:
// her centre and the flag's rounded point 10 above its middle fall on the same floats, which reads as a
// restart there.)
TEST_F(StageFlowTest, AFlagPastTheIntRangeRestartsHerAtTheIntsEnd) {
    struct stCase {
        const char* what;
        int column, row;
        float heroineDx;  // her centre right of the flag's middle (pixels)
        float x, y;       // where the restart puts her
    };
    const stCase cases[] = {
        {"a sane cell", 10, 10, 5, 420, 410},
        // 2,147,483,580 is the float 2,147,483,520, the last below 2^31: still whole pixels of the int range.
        {"the last column inside the int range", 53687089, 10, 0, 2147483520.0f, 410},
        // 2,400,000,020 is the float 2,400,000,000.
        {"column 60,000,000", 60000000, 10, 0, 2147483648.0f, 410},
        {"row -60,000,000", 10, -60000000, 5, 420, -2147483648.0f},
        // 85,899,345,900 is the float 85,899,345,920.
        {"column 2^31 - 1", 2147483647, 10, 0, 2147483648.0f, 410},
    };
    for (const stCase& c : cases) {
        SCOPED_TRACE(c.what);
        SetUp();
        g_Scene = eScene::InGame;
        cEnemyObjectBase* flag = testsupport::Spawn({.x = static_cast<float>(int64_t{c.column} * 40 + 20),
                                                     .y = static_cast<float>(int64_t{c.row} * 40 + 20),
                                                     .type = static_cast<int>(eObjectType::ChuukanPoint)});
        ASSERT_NE(flag, nullptr);
        g_Player.PrevX = flag->DrawX + c.heroineDx;
        g_Player.PrevY = flag->DrawY - 20;
        flag->Act();
        ASSERT_EQ(g_GameState.CheckpointActive, 1);
        g_GameState.StartStage();
        EXPECT_EQ(g_Player.X, c.x);
        EXPECT_EQ(g_Player.Y, c.y);
    }
}

TEST_F(StageFlowTest, GravityIsRestoredWithoutTheFlipEffect) {
    SaveRouteCheckpoint();
    g_GameState.StartStage();
    for (const cEffect* effect : cCharacterManagerObj.Effects) EXPECT_NE(effect->Kind, 165);
}

TEST_F(StageFlowTest, AStartWithoutCheckpointBeginsAtAreaZeroAndCountsTheStart) {
    g_Stage.AreaNumber = 3;
    g_Title.SlotCursor = 2;
    g_GameState.HitStopFrames = 5;
    g_GameState.TimeStopFrames = 5;
    g_GameState.AppearBlockTimer = 5;
    g_GameState.StateFrames = 44;
    g_GameState.StartStage();
    ASSERT_EQ(g_Loads.size(), 1u);
    EXPECT_EQ(g_Loads[0].world, 2);
    EXPECT_EQ(g_Loads[0].stage, 4);
    EXPECT_EQ(g_Loads[0].area, 0);
    EXPECT_EQ(g_GameState.NoDamageFlag, 1);
    EXPECT_EQ(g_SaveData.StageStarts[2][2][4], 1);
    EXPECT_EQ(g_ResultSaveData.StageStarts[2][4], 1);
    EXPECT_EQ(g_GlobalSave.StageStartCount, 1);
    EXPECT_EQ(g_GameState.HitStopFrames + g_GameState.TimeStopFrames + g_GameState.AppearBlockTimer, 0);
    EXPECT_EQ(g_GameState.StateFrames, 0);
    EXPECT_EQ(g_GameState.GameOverLetterX[8], 1032.0f);
    EXPECT_EQ(g_GameState.GameOverLetterY[0], 730.0f);
    EXPECT_EQ(g_Player.Level, 1);
    // The Aqua set is what world 2 asks for.
    EXPECT_EQ(g_GameState.AquaSetLoaded, 1);
    EXPECT_EQ(g_GameState.MarinSetLoaded, 0);
}

TEST_F(StageFlowTest, MoonsAboveOneSurviveTheRestOfTheStartComesFromTheSaveData) {
    g_SaveData.MoonFlags[0][2][4][1] = 1;
    g_GameState.MoonsTaken[0] = 1;  // taken since the last checkpoint: lost
    g_GameState.MoonsTaken[1] = 0;
    g_GameState.MoonsTaken[2] = 2;
    g_GameState.StartStage();
    EXPECT_EQ(g_GameState.MoonsTaken[0], 0);
    EXPECT_EQ(g_GameState.MoonsTaken[1], 1);
    EXPECT_EQ(g_GameState.MoonsTaken[2], 2);
}

TEST_F(StageFlowTest, TheStartWipeOpensFromWhiteAfterAWhiteClosingWipe) {
    struct Case {
        int running, started;
    };
    const Case cases[] = {{7, 1},  {8, 1}, {10, 1}, {12, 1}, {14, 1}, {15, 1},
                          {17, 1}, {0, 0}, {2, 0},  {13, 0}, {18, 0}};
    for (const Case& c : cases) {
        cWipeManagerObj.Pattern = c.running;
        g_GameState.StartStage();
        EXPECT_EQ(cWipeManagerObj.Pattern, c.started) << c.running;
        cWipeManagerObj.Pattern = c.running;
        g_GameState.ChangeStage();
        EXPECT_EQ(cWipeManagerObj.Pattern, c.started) << c.running;
    }
}

TEST_F(StageFlowTest, AStageChangeSetsTheLevelAndKeepsTheRun) {
    g_SaveData.Slot = 1;
    g_SaveData.BestStage[1] = 6;
    g_GameState.CheckpointActive = 1;
    g_GameState.CheckpointStage = 2;
    g_ShopManager.SpellPicks[0] = 12;
    g_ShopManager.SpellPicks[2] = 3;
    g_Player.Level = 7;
    g_StageSelect.World = 6;
    g_StageSelect.Stage = 0;
    g_GameState.SubState = eGameSubState::ChangeMap;
    g_GameState.ChangeStage();
    ASSERT_EQ(g_Loads.size(), 1u);
    EXPECT_EQ(g_Loads[0].world, 6);  // no checkpoint restore on a change
    EXPECT_EQ(g_Loads[0].stage, 0);
    EXPECT_EQ(g_GameState.HazardLevel, 0);
    EXPECT_EQ(g_SaveData.BestStage[1], 6);  // never lowered
    EXPECT_EQ(g_GameState.CheckpointActive, 1);
    EXPECT_EQ(g_Player.Level, 7);
    EXPECT_EQ(g_ShopManager.SpellPicks[0] + g_ShopManager.SpellPicks[2], 0);
    EXPECT_EQ(g_GameState.SubState, eGameSubState::Play);
    EXPECT_EQ(g_GameState.LamdaeSetLoaded, 1);  // the new world's boss sets
    EXPECT_EQ(g_GameState.CoelaSetLoaded, 1);

    g_StageSelect.Stage = 10;
    g_GameState.ChangeStage();
    EXPECT_EQ(g_SaveData.BestStage[1], 10);
    EXPECT_EQ(g_GameState.HazardLevel, 10);
    g_StageSelect.Stage = -1;  // compared unsigned: above every stage number
    g_GameState.ChangeStage();
    EXPECT_EQ(g_SaveData.BestStage[1], -1);
}

TEST_F(StageFlowTest, ChangeMapWipesOnItsFirstFrameAndChangesOnItsSixtieth) {
    struct Case {
        int running;
        uint8_t inWater;
        int wipe;
    };
    const Case cases[] = {{0, 0, 7}, {0, 1, 17}, {13, 0, 13}, {13, 1, 13}};
    for (const Case& c : cases) {
        g_Loads.clear();
        cWipeManagerObj.Pattern = c.running;
        g_Player.InWater = c.inWater;
        g_GameState.ChangeMapFrames = 0;
        g_GameState.SubState = eGameSubState::ChangeMap;
        g_GameState.UpdateChangeMap();
        EXPECT_EQ(cWipeManagerObj.Pattern, c.wipe) << c.running << " " << int(c.inWater);
        for (int frame = 2; frame < 60; ++frame) g_GameState.UpdateChangeMap();
        EXPECT_TRUE(g_Loads.empty());
        g_GameState.UpdateChangeMap();
        EXPECT_EQ(g_Loads.size(), 1u);
        EXPECT_EQ(g_GameState.ChangeMapFrames, 0);
        EXPECT_EQ(g_GameState.SubState, eGameSubState::Play);
    }
}

}  // namespace
