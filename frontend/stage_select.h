// The world-map stage select (eScene::StageSelect); least form until the world map is built.
#pragma once

#include <cstdint>

#include "engine/resource/async_load_list.h"

class cStageSelect {
public:
    // Marks the stage select as set up and clears its ready flag (its loads come with the world map).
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

// One frame of the stage select: update and draw.
void UpdateStageSelectScene();
