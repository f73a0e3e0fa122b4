// The map of a stage: its size, its chip set and the drawn sizes of the three background layers.
// Least form: the fields the background selector writes and the chip set number.
#pragma once

// Width and height of one background layer picture, pixels.
struct stLayerSize {
    float Width = 2048.0f;
    float Height = 2048.0f;
};

class cMapBase {
public:
    int ChipsetNumber = 0;  // the chip set chosen last
    int WidthPx = 0;        // map size, pixels
    int HeightPx = 0;
    stLayerSize LayerSize[3];  // far, mid, near (eBackgroundLayer), set by the background selector
};

extern cMapBase g_Map;
