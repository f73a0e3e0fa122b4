// The stage-select record: the world and stage being played, the saved world-map position, and the
// once-per-run set-up of the stage-select images and the in-game resources (no world-map scene runs).
#pragma once

#include <cstdint>

#include "engine/resource/async_load_list.h"

class cStageSelect {
public:
    // Queues the stage-select images on LoadList, switches to background 40 when the saved area is 1, then
    // the in-game resources. Once per program run, at the first run start from the title.
    void InitStageSelect();

    int World = 1;  // the stage to play: world and stage
    int Stage = 1;
    int MapArea = 0;    // world-map area
    int WalkerCol = 0;  // walker cell column and row
    int WalkerRow = 0;
    float WalkerX = 100.0f;  // walker position, pixels
    float WalkerY = 300.0f;
    bool ImagesReady = false;
    uint8_t FreeCamera = 0;
    bool SetUp = false;
    Vorlen::Resource::AsyncLoadResourceList LoadList;
};

extern cStageSelect g_StageSelect;
