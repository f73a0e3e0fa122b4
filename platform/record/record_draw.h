// The recording kit's drawing slice: every draw with the draw state it was made in, for the unit tests.
#pragma once

#include <cstdint>
#include <vector>

namespace reckit {

enum class DrawKind { Quad, Rectangle, Gauge };

// One recorded draw. Coordinates are window pixels as the kit received them.
struct DrawCall {
    DrawKind kind = DrawKind::Quad;
    float x[4] = {},
          y[4] = {};  // Quad: top-left, top-right, bottom-right, bottom-left; Rectangle: x[0..1], y[0..1]
    int image = -1;   // Quad and Gauge: the image drawn (for a part draw, the image it was cut from)
    // Quad and Gauge: where the pixels come from when the draw is made (the page handle and the rectangle
    // in it: for a part draw, the part), since the draw queue deletes its temporary sub-images right after
    // drawing.
    int sourcePage = 0;
    int sourceX = 0, sourceY = 0, sourceW = 0, sourceH = 0;
    int transparent = 0;                              // Quad
    uint32_t colour = 0;                              // Rectangle
    int filled = 0;                                   // Rectangle
    double percent = 0, startPercent = 0, scale = 1;  // Gauge; centre in x[0], y[0]
    // The draw state at the time of the call.
    int blendMode = 0, blendParam = 255;
    int red = 255, green = 255, blue = 255;
    int filter = 0;
    float depth = 0;
    int target = -2;  // the draw target it went into (-2 the back buffer, else the image handle)
};

struct DrawState {
    int blendMode = 0, blendParam = 255;
    int red = 255, green = 255, blue = 255;
    int filter = 0;
    float depth = 0;
    std::vector<DrawCall> calls;
    // False: the draw calls are accepted (return 0) and leave no trace, not even the temporary cut of a
    // partial draw. The stage-frame benchmark times the game's own share of drawing with it.
    bool recording = true;
};

DrawState& Draw();
// Puts the drawing slice back into its starting state.
void ResetDraw();

}  // namespace reckit
