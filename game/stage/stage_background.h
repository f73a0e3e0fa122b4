// The stage background selector: turns a stage's background number into the picture of image set 11
// and the settings of the three parallax layers (far, mid, near) that the background drawer uses.
#pragma once

class cStageBackground {
public:
    // Chooses background `number` for the stage being built: resets the far and mid tints to 64 and the
    // animation counter; when the number differs from the loaded one, resets the layer sizes (2048 x
    // 2048) and alphas (255), holds the scene until the new pictures are in, empties sets 16, 15, 14, 13,
    // 12, 11, 19 and 59 and requests the number's pictures on the stage load list; last, reads the layer
    // sizes from set 11 (entry 0 far, 1 mid, 2 near) where it can. Numbers: 0, 10, 20, 30, 31, 40-43,
    // 50, 60, 61, 70, 100, 110, 120, 150 have pictures; 11, 80 and 90 have none; any other number loads
    // nothing and leaves the layer switches alone.
    void SetBackground(int number);

    // The background number in use (read by the drawer and the camera). Starts as 1, a number no
    // background has, so that the first selection loads its pictures even when it is background 0.
    int CurrentBackground = 1;
    int LoadedBackground = 1;  // the number whose pictures are in set 11; a call with it does not reload
    int FrameCounter = 0;      // animation counter of the background drawer, frames
};

extern cStageBackground g_StageBackground;
