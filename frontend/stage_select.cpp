// The stage-select record's once-per-run set-up.
#include "frontend/stage_select.h"

#include "assets/asset_loader.h"
#include "game/scene/game_state.h"
#include "game/stage/stage_background.h"

cStageSelect g_StageSelect;

void cStageSelect::InitStageSelect() {
    SetUp = true;
    ImagesReady = false;
    // A number no background has as the one loaded, so the next switch always loads its pictures.
    g_StageBackground.LoadedBackground = 1;
    RequestStageSelectImages(LoadList);
    if (MapArea == 1) g_StageBackground.SetBackground(40);
    LoadGameResources();
}
