// The stage select in its least form: a blank frame.
#include "frontend/stage_select.h"

#include "app/frame_pump.h"
#include "engine/draw_queue.h"

cStageSelect g_StageSelect;

void cStageSelect::InitStageSelect() {
    SetUp = true;
    ImagesReady = false;
}

void UpdateStageSelectScene() {
    if (!BeginFrame(0xFFFFFFFFu)) return;
    ClearDrawQueue();
    FlushDrawQueue();
    EndFrame();
}
