// The kit's drawing: draw state (filter, blend, brightness, depth), textured quads, filled rectangles
// and radial gauges, into the draw target SetDrawTarget chose (the back buffer).
// Coordinates are window pixels, (0, 0) the top-left corner, y down. A draw given a coordinate that is not
// finite (NaN, an infinity) or farther than kMaxDrawCoordinate from 0 is refused: it returns -1 and draws
// nothing (no window is near that size; a quad reaching that far comes only from a position gone wrong).
//
// Colour arithmetic. A drawn pixel starts as the image's texel (rgb, alpha ta, each 0..1). The brightness
// (r, g, b, 0..255) multiplies it: c = min(1, texel.rgb * brightness / 255 * k), where k is 4 in blend modes
// 12 and 13 and 1 in every other mode (so brightness 64 draws the picture unchanged under 12 and 13, and
// higher values brighten it up to four times). The blend parameter p (0..255) scales the texel's alpha:
// a = ta * p / 255. With d the pixel already on the target, the blend modes write:
//   0  none          d = c where ta > 0 (p ignored; fully transparent texels leave d)
//   1  alpha         d = c * a + d * (1 - a)
//   2  add           d = d + c * a                      (clamped to 1)
//   3  subtract      d = d - c * a                      (clamped to 0)
//   8  multiply      d = d * (c * a + (1 - a))          (darkens by the picture, faded by a)
//   9  screen        d = d + c * a * (1 - d)            (brightens without overshoot)
//   10 inverse       d = (1 - c) * a + d * (1 - a)      (alpha blend of the negative picture)
//   11 shade         d = d * (1 - a)                    (darkens by the picture's shape; colour ignored)
//   12 alpha x4      as 1 with k = 4
//   13 add x4        as 2 with k = 4
//   14 premultiplied d = c * p / 255 + d * (1 - a)      (for pictures whose colour carries their alpha)
//   15 half add      d = d + c * a / 2
// Any other mode number is refused (-1) and leaves the mode unchanged.
#pragma once

#include <cstdint>

namespace kit {
// Blend mode numbers of SetBlendMode.
enum BlendMode : int {
    BlendNone = 0,
    BlendAlpha = 1,
    BlendAdd = 2,
    BlendSubtract = 3,
    BlendMultiply = 8,
    BlendScreen = 9,
    BlendInverse = 10,
    BlendShade = 11,
    BlendAlphaX4 = 12,
    BlendAddX4 = 13,
    BlendPremultiplied = 14,
    BlendHalfAdd = 15,
};
// True for the mode numbers SetBlendMode accepts.
inline bool IsKnownBlendMode(int mode) { return (mode >= 0 && mode <= 3) || (mode >= 8 && mode <= 15); }

// The farthest a draw's coordinate may lie from 0, in window pixels: 2^24, where a float still holds every
// whole pixel, and the kit's own pixel arithmetic stays inside the int range.
constexpr float kMaxDrawCoordinate = 16777216.0f;
// True when every one of the `count` coordinates is finite and within kMaxDrawCoordinate (NaN fails).
inline bool AreDrawableCoordinates(const float* values, int count) {
    for (int i = 0; i < count; ++i) {
        if (!(values[i] >= -kMaxDrawCoordinate && values[i] <= kMaxDrawCoordinate)) return false;
    }
    return true;
}
}  // namespace kit

// Sampling of the following draws: 0 nearest neighbour, 1 bilinear. Other values are ignored.
void SetDrawFilterMode(int mode);
// Blend mode (see the table above) and its parameter 0..255 (values outside are clamped). 0 or -1.
int SetBlendMode(int mode, int param);
// Brightness multiplied into the following draws, 0..255 per channel (values outside are clamped).
void SetDrawBrightness(int red, int green, int blue);
// Depth of the following draws, 0..1. Depth testing is never on, so it changes nothing drawn.
void SetDrawDepth(float depth);

// Draws the whole image `image` stretched onto the quad with corners (x1, y1) top-left, (x2, y2) top-right,
// (x3, y3) bottom-right, (x4, y4) bottom-left of the picture, in window pixels. With `transparent` 0 the
// image's alpha is taken as opaque. 0, or -1 for an unknown or not yet loaded image or a refused coordinate.
int DrawImageQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, int image,
                  int transparent);
// The same draw for the rectangle (srcX, srcY, srcWidth, srcHeight) of `image`, in its pixels: what
// CreateSubImage of that rectangle, DrawImageQuad of the cut and DeleteImage of it would draw, without
// making a handle (the draw queue's path for every sprite). 0, or -1 when the image is unknown or not yet
// loaded, the rectangle is empty or reaches outside the image, or a coordinate is refused.
int DrawImagePartQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                      int image, int srcX, int srcY, int srcWidth, int srcHeight, int transparent);
// Rectangle from (x1, y1) to (x2, y2) in window pixels (the far edges excluded), colour 0xAARRGGBB
// (alpha used by the blend mode like an image's), filled or a one-pixel outline. The brightness is not
// applied. 0, or -1 when the kit has not started or a coordinate is refused.
int DrawRectangle(float x1, float y1, float x2, float y2, uint32_t colour, int filled);
// Pie of the image centred on (centreX, centreY), window pixels, `scale` window pixels per image pixel:
// the part swept clockwise from the top, starting at startPercent and ending at percent (100 = a full
// turn). Starts past 100 wrap round; an arc longer than 100 draws the whole image; an end at or before
// the start draws nothing. Drawn as a triangle fan. 0, or -1 for an unknown image.
int DrawRadialGauge(int centreX, int centreY, double percent, int image, double startPercent,
                    double scale = 1.0);
