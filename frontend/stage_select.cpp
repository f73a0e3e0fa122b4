// The stage select in its least form: a blank frame.
#include "frontend/stage_select.h"

#include "assets/asset_loader.h"
#include "assets/stage_background.h"
#include "engine/draw_queue.h"
#include "engine/scene_frame.h"
#include "game/game_state.h"

cStageSelect g_StageSelect;

void cStageSelect::InitStageSelect() {
    SetUp = true;
    ImagesReady = false;
    // A number no background has, so the next selection always loads its pictures.
    g_StageBackground.CurrentBackground = 1;
    g_StageBackground.LoadedBackground = 1;
    RequestStageSelectImages(LoadList);
    if (MapArea == 1) g_StageBackground.SetBackground(40);
    LoadGameResources();
}

void UpdateStageSelectScene() { DrawSceneFrame(0xFFFFFFFFu, nullptr); }
