// The stage record: the area being played and the three background layers (far, mid, near) with their
// offsets, tints and switches; the background pass. (The stage clear-out is the stage flow's,
// cGameState::ClearStageObjects.)
#pragma once

#include <cstdint>

// Layer order of the per-layer arrays.
enum eBackgroundLayer : int { FarLayer = 0, MidLayer = 1, NearLayer = 2 };

class cStage {
public:
    int AreaNumber = 0;      // the area of the stage being played
    int CheckpointArea = 0;  // the area saved with the checkpoint
    // Layer offsets, world pixels, moved by the camera; top-left corners of the drawn pictures.
    float FarLayerX = 0.0f, FarLayerY = 0.0f;
    float MidLayerX = 0.0f, MidLayerY = 0.0f;
    float NearLayerX = 0.0f, NearLayerY = 0.0f;
    // Per layer (eBackgroundLayer): alpha 0-255 and tint; of the colours only the low byte is used.
    int LayerAlpha[3] = {255, 255, 255};
    int LayerRed[3] = {64, 64, 64};
    int LayerGreen[3] = {64, 64, 64};
    int LayerBlue[3] = {64, 64, 64};
    uint8_t MidLayerEnabled = 0;  // the far layer is always drawn
    uint8_t NearLayerEnabled = 0;
    int BackgroundSpin = 0;  // 16-bit angle counter of the large background sprite
};

extern cStage g_Stage;

// The background pass, first in the in-game draw: the far layer, the mid and near layers when switched on
// (each wrapped and clamped into its picture, shifted by the camera shake), the ambient background effects
// of the background number and the large spinning sprite of the backgrounds that have it. Image set 11
// holds the layers (entries 0 far, 1 mid, 2 near), priority 42767.
void DrawStageBackground();
