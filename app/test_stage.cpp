// The --stage test option.
#include "app/test_stage.h"

#include "app/test_options.h"
#include "engine/scene.h"
#include "frontend/stage_select.h"
#include "frontend/title.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/scene/game_state.h"
#include "game/stage/stage.h"
#include "platform/kit_core.h"

namespace {
bool g_TestStageEntered = false;
}

void EnterTestStage(int world, int stage) {
    // The title's new game in slot 0, without its save (a test run starts from nothing on disk).
    g_SaveData.Slot = 0;
    g_Title.SlotCursor = 0;
    g_SaveData.InitSlotDefaults();
    if (g_TestOptions.hasMoney) {
        // --money: the run starts with coins to spend, the HUD showing them from the first frame.
        g_SaveData.Money = g_TestOptions.money;
        g_SaveData.SlotMoney[0] = g_TestOptions.money;
    }
    ResetPlayerForNewGame();
    // What the title does before handing over: the stage select's and the in-game pictures.
    g_StageSelect.InitStageSelect();
    g_GameState.CheckpointActive = 0;
    // The run's start places the game-over letters; the door-like entry below keeps them.
    g_GameState.ResetGameOver();
    g_StageSelect.World = world;
    g_StageSelect.Stage = stage;
    g_Stage.AreaNumber = 0;
    // The factory files objects by scene: the stage is built in the in-game scene.
    g_Scene = eScene::InGame;
    g_GameState.ChangeStage();
    KitLog("test option --stage: a new run in slot 0 enters world %d stage %d", world, stage);
}

void UpdateTestStageOption() {
    if (!g_TestOptions.hasStage || g_TestStageEntered) return;
    if (g_Scene != eScene::Title || !g_Title.CommonImagesReady) return;
    g_TestStageEntered = true;
    EnterTestStage(g_TestOptions.stageWorld, g_TestOptions.stageNumber);
}

void ResetTestStageOption() { g_TestStageEntered = false; }
