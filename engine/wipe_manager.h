// Full-screen transitions (fades, sliding panels, blinds, tile grid, rising bands, darkening veils).
// One global object holds the current transition; every scene's draw pass calls Draw once per frame.
#pragma once

// The transition player. Most patterns hold their last picture until replaced; None and NoneWhite fade
// out and then switch themselves to Blank.
class cWipeManager {
public:
    // Int-based: talk scripts may set any number (unknown patterns draw nothing).
    enum WipePaternNum : int {
        None = 0,              // fade from black
        NoneWhite = 1,         // fade from white
        Normal = 2,            // fade to black in 37 frames
        LeftSide = 3,          // panel sliding in from the left, repeating
        Check = 4,             // growing panel, then black sweeping right
        LeftFeed = 5,          // panel fading in, then black over it
        LeftBlind = 6,         // black blinds closing from the left
        LeftFeed_white = 7,    // as LeftFeed, ending in white
        LeftBlind_White = 10,  // white blinds closing from the left
        Blank = 18,            // nothing drawn
    };

    // Starts a transition: Frame 0, PosX = PosY = 0, Alpha 255.
    void WipeSet(WipePaternNum pattern);
    // Alpha += delta, clamped to 0-255.
    void AddAlpha(int delta);
    // Queues the current pattern's sprites (logical 1280 x 720 screen), then Frame += 1 (held at INT_MAX).
    void Draw();

    int Frame = 0;       // frames since the transition started; 0 in its first drawn frame
    int Pattern = None;  // WipePaternNum (13 to 17 have no name)
    float PosX = 0.0f;   // position of the moving part, pixels
    float PosY = 0.0f;
    float BandY[4] = {};  // band tops of patterns 13 and 14, pixels
    int Alpha = 0;        // current opacity 0-255
    int BlindFrames = 0;  // frames a blind takes to close (10)
};

extern cWipeManager cWipeManagerObj;

// How the veil patterns (15 to 17) start their sparkles and petals: the object manager's effect spawner
// (x, y world pixels, kind, speed pixels per frame, 16-bit angle, sprite, alpha, alpha step, scale, scale
// step, life frames). The app fills it (LinkLayers); left null, the veils spawn nothing.
struct stWipeLinks {
    void (*CreateEffect)(float x, float y, int kind, float speed, int angle, int sprite, int alpha,
                         int alphaStep, float scale, float scaleStep, int life) = nullptr;
};
extern stWipeLinks g_WipeLinks;
