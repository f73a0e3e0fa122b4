// The map of a stage: its size, its chip set and the drawn sizes of the three background layers.
#pragma once

// Width and height of one background layer picture, pixels.
struct stLayerSize {
    float Width = 2048.0f;
    float Height = 2048.0f;
};

class cMapBase {
public:
    // Empties image set 27, remembers the number and, for a number with a picture, requests it into set 27
    // on the stage load list (nearest filter, blend 1). Other numbers leave set 27 empty: the chip-set
    // chips are then invisible but still collide.
    void SetChipset(int number);

    int ChipsetNumber = 0;  // the chip set chosen last
    int WidthPx = 0;        // map size, pixels
    int HeightPx = 0;
    stLayerSize LayerSize[3];  // far, mid, near (eBackgroundLayer), set by the background selector
};

extern cMapBase g_Map;
