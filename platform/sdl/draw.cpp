// SDL kit: the drawing operations on top of the OpenGL sprite renderer and the image store.
#include <algorithm>
#include <cmath>

#include "platform/kit_draw.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/sdl/image_store.h"

namespace {

using sdlkit::gl::Vertex;

int g_Red = 255, g_Green = 255, g_Blue = 255;
float g_Depth = 0;

// The colour multiplier of a picture under the current blend mode and brightness, 0..255 per channel
// (the renderer multiplies by 4 in blend modes 12 and 13).
struct Colour {
    uint8_t c[4];
};

Colour PictureColour() {
    const int mode = sdlkit::gl::GetBlendMode();
    const int alpha = mode == kit::BlendNone ? 255 : sdlkit::gl::GetBlendParam();
    return Colour{{uint8_t(g_Red), uint8_t(g_Green), uint8_t(g_Blue), uint8_t(alpha)}};
}

Vertex MakeVertex(float x, float y, float u, float v, const Colour& c) {
    return Vertex{x, y, u, v, c.c[0], c.c[1], c.c[2], c.c[3]};
}

// A ready image, or null.
const sdlkit::KitImage* ReadyImage(int handle) {
    const sdlkit::KitImage* image = sdlkit::FindImage(handle);
    if (!image || image->loadState != 0 || image->texture == 0 || image->texWidth <= 0 ||
        image->texHeight <= 0)
        return nullptr;
    return image;
}

void PushQuad(unsigned texture, bool ignoreAlpha, bool opaque, const float* xs, const float* ys, float u0,
              float v0, float u1, float v1, const Colour& c) {
    Vertex* v = sdlkit::gl::AppendQuads(texture, ignoreAlpha, opaque, 1);
    v[0] = MakeVertex(xs[0], ys[0], u0, v0, c);
    v[1] = MakeVertex(xs[1], ys[1], u1, v0, c);
    v[2] = MakeVertex(xs[2], ys[2], u1, v1, c);
    v[3] = MakeVertex(xs[3], ys[3], u0, v1, c);
}

// Whether quads of the current draw state with vertex alpha `alpha` may be drawn without blending when
// their picture is opaque where it is sampled, and the quad is large enough to be worth the check.
bool MayDrawOpaque(const float* xs, const float* ys, uint8_t alpha) {
    if (alpha != 255 || !sdlkit::gl::ModeAllowsOpaque(sdlkit::gl::GetBlendMode())) return false;
    return std::fabs((xs[2] - xs[0]) * (ys[2] - ys[0])) >= sdlkit::gl::kOpaqueCheckArea;
}

// True when every texel a quad of the rectangle (left, top, width, height) of `img`'s page samples has
// alpha 255 (with bilinear filtering the texels just outside the rectangle are sampled too).
bool SamplesOpaque(const sdlkit::KitImage& img, int left, int top, int width, int height, bool ignoreAlpha) {
    if (ignoreAlpha) return true;
    if (!img.opacity) return false;
    const int m = sdlkit::gl::GetFilter() == 1 ? 1 : 0;
    return img.opacity->IsOpaqueExactly(left - m, top - m, left + width + m, top + height + m);
}

// True when a quad of vertex alpha `alpha` under the current blend mode leaves every pixel as it was:
// alpha 0 in any mode but none (which draws alpha 255 whatever the parameter) adds, subtracts, screens
// and shades nothing and multiplies by 1, so full-screen fades at their end cost nothing.
bool ChangesNothing(uint8_t alpha) { return alpha == 0 && sdlkit::gl::GetBlendMode() != kit::BlendNone; }

// What a large picture quad that is not opaque needs: drawn plainly (0), drawn only inside the window
// rectangle `window` (left, top, right, bottom) outside which every pixel would sample nothing but texels of
// alpha 0 and so stay as it is (1), or not drawn at all, since every texel it samples has alpha 0 (-1).
// The rectangle (left, top, width, height) is what the quad samples of `img`'s page.
int ShownPart(const sdlkit::KitImage& img, const float* xs, const float* ys, int left, int top, int width,
              int height, bool ignoreAlpha, int* window) {
    if (ignoreAlpha || !img.opacity || !sdlkit::gl::ModeSkipsClearTexels(sdlkit::gl::GetBlendMode()))
        return 0;
    if (std::fabs((xs[2] - xs[0]) * (ys[2] - ys[0])) < sdlkit::gl::kOpaqueCheckArea) return 0;
    // One texel around the rectangle: bilinear filtering samples it at the edges.
    int l = 0, t = 0, r = 0, b = 0;
    if (!img.opacity->ShownBounds(left - 1, top - 1, left + width + 1, top + height + 1, &l, &t, &r, &b))
        return -1;
    // Only an upright quad maps texel columns and rows to window columns and rows.
    if (ys[0] != ys[1] || ys[2] != ys[3] || xs[0] != xs[3] || xs[1] != xs[2]) return 0;
    const float sx = (xs[1] - xs[0]) / static_cast<float>(width),
                sy = (ys[3] - ys[0]) / static_cast<float>(height);
    const float wx0 = xs[0] + static_cast<float>(l - 1 - left) * sx,
                wx1 = xs[0] + static_cast<float>(r + 1 - left) * sx;
    const float wy0 = ys[0] + static_cast<float>(t - 1 - top) * sy,
                wy1 = ys[0] + static_cast<float>(b + 1 - top) * sy;
    int targetW = 0, targetH = 0;
    sdlkit::gl::GetTargetSize(&targetW, &targetH);
    auto clampX = [&](float v) { return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(targetW))); };
    auto clampY = [&](float v) { return static_cast<int>(std::clamp(v, 0.0f, static_cast<float>(targetH))); };
    window[0] = clampX(std::floor(std::min(wx0, wx1)) - 1);
    window[1] = clampY(std::floor(std::min(wy0, wy1)) - 1);
    window[2] = clampX(std::ceil(std::max(wx0, wx1)) + 1);
    window[3] = clampY(std::ceil(std::max(wy0, wy1)) + 1);
    if (window[0] >= window[2] || window[1] >= window[3]) return -1;  // shown only off the target
    // Worth a batch of its own only when it spares a quarter of the quad's pixels on the target.
    const float quadW = static_cast<float>(clampX(std::max(xs[0], xs[1])) - clampX(std::min(xs[0], xs[1])));
    const float quadH = static_cast<float>(clampY(std::max(ys[0], ys[3])) - clampY(std::min(ys[0], ys[3])));
    const float shown = static_cast<float>(window[2] - window[0]) * static_cast<float>(window[3] - window[1]);
    return shown < 0.75f * quadW * quadH ? 1 : 0;
}

// True when a quad of the rectangle of `width` x `height` texels puts every texel on one window pixel:
// upright (mirrored or turned half round too), unscaled and on whole pixels. Every pixel centre then
// samples a texel centre, where bilinear filtering gives the texel itself, so the quad may be sampled
// nearest, which a software rasteriser fetches in a quarter of the reads.
bool MapsTexelsOntoPixels(const float* xs, const float* ys, int width, int height) {
    return ys[0] == ys[1] && ys[2] == ys[3] && xs[0] == xs[3] && xs[1] == xs[2] &&
           std::fabs(xs[1] - xs[0]) == static_cast<float>(width) &&
           std::fabs(ys[3] - ys[0]) == static_cast<float>(height) && xs[0] == std::floor(xs[0]) &&
           ys[0] == std::floor(ys[0]);
}

// A picture quad of at least kOpaqueCheckArea pixels, under the current filter: drawn opaquely, only where
// it shows, or not at all (see ShownPart).
void PushLargePictureQuadFiltered(const sdlkit::KitImage& img, bool ignoreAlpha, const float* xs,
                                  const float* ys, int left, int top, int width, int height, float u0,
                                  float v0, float u1, float v1, const Colour& c) {
    if (MayDrawOpaque(xs, ys, c.c[3]) && SamplesOpaque(img, left, top, width, height, ignoreAlpha)) {
        PushQuad(img.texture, ignoreAlpha, true, xs, ys, u0, v0, u1, v1, c);
        return;
    }
    int window[4];
    switch (ShownPart(img, xs, ys, left, top, width, height, ignoreAlpha, window)) {
        case -1:
            return;
        case 1: {
            Vertex* v = sdlkit::gl::AppendScissoredQuad(img.texture, ignoreAlpha, window[0], window[1],
                                                        window[2], window[3]);
            v[0] = MakeVertex(xs[0], ys[0], u0, v0, c);
            v[1] = MakeVertex(xs[1], ys[1], u1, v0, c);
            v[2] = MakeVertex(xs[2], ys[2], u1, v1, c);
            v[3] = MakeVertex(xs[3], ys[3], u0, v1, c);
            return;
        }
        default:
            PushQuad(img.texture, ignoreAlpha, false, xs, ys, u0, v0, u1, v1, c);
    }
}

// PushLargePictureQuadFiltered, sampled nearest where that gives the same texels. Out of line, so that the
// sprite path of PushPictureQuad stays small enough to be inlined into the drawing functions.
[[gnu::noinline]] void PushLargePictureQuad(const sdlkit::KitImage& img, bool ignoreAlpha, const float* xs,
                                            const float* ys, int left, int top, int width, int height,
                                            float u0, float v0, float u1, float v1, const Colour& c) {
    const int filter = sdlkit::gl::GetFilter();
    if (filter == 1 && MapsTexelsOntoPixels(xs, ys, width, height)) sdlkit::gl::SetFilter(0);
    PushLargePictureQuadFiltered(img, ignoreAlpha, xs, ys, left, top, width, height, u0, v0, u1, v1, c);
    sdlkit::gl::SetFilter(filter);
}

// Pushes a picture quad: a small one blended, a large one as PushLargePictureQuad says.
void PushPictureQuad(const sdlkit::KitImage& img, bool ignoreAlpha, const float* xs, const float* ys,
                     int left, int top, int width, int height, const Colour& c) {
    if (ChangesNothing(c.c[3])) return;
    const float tw = static_cast<float>(img.texWidth), th = static_cast<float>(img.texHeight);
    const float u0 = left / tw, v0 = top / th, u1 = (left + width) / tw, v1 = (top + height) / th;
    // A quad too small to be checked (most sprites) goes straight into the batch, blended.
    if (std::fabs((xs[2] - xs[0]) * (ys[2] - ys[0])) < sdlkit::gl::kOpaqueCheckArea) {
        PushQuad(img.texture, ignoreAlpha, false, xs, ys, u0, v0, u1, v1, c);
        return;
    }
    PushLargePictureQuad(img, ignoreAlpha, xs, ys, left, top, width, height, u0, v0, u1, v1, c);
}

void PushRect(float x1, float y1, float x2, float y2, const Colour& c) {
    if (ChangesNothing(c.c[3])) return;
    const float xs[4] = {x1, x2, x2, x1}, ys[4] = {y1, y1, y2, y2};
    PushQuad(0, false, MayDrawOpaque(xs, ys, c.c[3]), xs, ys, 0, 0, 1, 1, c);
}

// The point where the ray from the centre at `turn` (0 top, clockwise, 1 a full turn) leaves the
// rectangle of half-size (hw, hh); relative to the centre, y down.
void EdgePoint(double turn, double hw, double hh, double* px, double* py) {
    const double angle = turn * 2.0 * M_PI;
    const double dx = std::sin(angle), dy = -std::cos(angle);
    const double tx = std::fabs(dx) > 1e-12 ? hw / std::fabs(dx) : 1e300;
    const double ty = std::fabs(dy) > 1e-12 ? hh / std::fabs(dy) : 1e300;
    const double t = std::min(tx, ty);
    *px = dx * t;
    *py = dy * t;
}

}  // namespace

void SetDrawFilterMode(int mode) {
    if (mode == 0 || mode == 1) sdlkit::gl::SetFilter(mode);
}

int SetBlendMode(int mode, int param) {
    if (!kit::IsKnownBlendMode(mode)) return -1;
    sdlkit::gl::SetBlend(mode, std::clamp(param, 0, 255));
    return 0;
}

void SetDrawBrightness(int red, int green, int blue) {
    g_Red = std::clamp(red, 0, 255);
    g_Green = std::clamp(green, 0, 255);
    g_Blue = std::clamp(blue, 0, 255);
}

void SetDrawDepth(float depth) { g_Depth = depth; }

int DrawImageQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, int image,
                  int transparent) {
    const sdlkit::KitImage* img = ReadyImage(image);
    if (!img) return -1;
    const float xs[4] = {x1, x2, x3, x4}, ys[4] = {y1, y2, y3, y4};
    if (!kit::AreDrawableCoordinates(xs, 4) || !kit::AreDrawableCoordinates(ys, 4)) return -1;
    PushPictureQuad(*img, transparent == 0, xs, ys, img->x, img->y, img->width, img->height, PictureColour());
    return 0;
}

int DrawImagePartQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                      int image, int srcX, int srcY, int srcWidth, int srcHeight, int transparent) {
    // The checks of CreateSubImage on a loaded picture (a cut of a picture still loading would not draw).
    if (srcWidth <= 0 || srcHeight <= 0 || srcX < 0 || srcY < 0) return -1;
    const sdlkit::KitImage* img = ReadyImage(image);
    if (!img || srcX > img->width - srcWidth || srcY > img->height - srcHeight) return -1;
    const float xs[4] = {x1, x2, x3, x4}, ys[4] = {y1, y2, y3, y4};
    if (!kit::AreDrawableCoordinates(xs, 4) || !kit::AreDrawableCoordinates(ys, 4)) return -1;
    PushPictureQuad(*img, transparent == 0, xs, ys, img->x + srcX, img->y + srcY, srcWidth, srcHeight,
                    PictureColour());
    return 0;
}

int DrawRectangle(float x1, float y1, float x2, float y2, uint32_t colour, int filled) {
    const float corners[4] = {x1, y1, x2, y2};
    if (!kit::AreDrawableCoordinates(corners, 4)) return -1;
    Colour c{{uint8_t(colour >> 16), uint8_t(colour >> 8), uint8_t(colour), 255}};
    if (sdlkit::gl::GetBlendMode() != kit::BlendNone)
        c.c[3] = uint8_t(((colour >> 24) * static_cast<uint32_t>(sdlkit::gl::GetBlendParam()) + 127) / 255);
    const float left = std::min(x1, x2), right = std::max(x1, x2);
    const float top = std::min(y1, y2), bottom = std::max(y1, y2);
    if (filled) {
        PushRect(left, top, right, bottom, c);
    } else {
        PushRect(left, top, right, top + 1, c);
        PushRect(left, bottom - 1, right, bottom, c);
        PushRect(left, top + 1, left + 1, bottom - 1, c);
        PushRect(right - 1, top + 1, right, bottom - 1, c);
    }
    return 0;
}

int DrawRadialGauge(int centreX, int centreY, double percent, int image, double startPercent, double scale) {
    const sdlkit::KitImage* img = ReadyImage(image);
    if (!img) return -1;
    if (!std::isfinite(percent) || !std::isfinite(startPercent) || !std::isfinite(scale)) return -1;
    double start = startPercent / 100.0, end = percent / 100.0;
    if (end <= start) return 0;
    if (end - start >= 1.0) {
        start = 0;
        end = 1;
    } else {
        // An arc that starts past a full turn is the same arc one turn earlier.
        const double turns = std::floor(start);
        start -= turns;
        end -= turns;
    }
    const double hw = img->width * scale / 2.0, hh = img->height * scale / 2.0;
    if (hw <= 0 || hh <= 0) return 0;
    // The arc's corners: the boundary turns at the picture's corners (and their repeats one turn on).
    const double cornerTurn = std::atan2(hw, hh) / (2.0 * M_PI);
    const double corners[4] = {cornerTurn, 0.5 - cornerTurn, 0.5 + cornerTurn, 1.0 - cornerTurn};
    std::vector<double> turns{start};
    for (int lap = 0; lap < 2; ++lap)
        for (double corner : corners)
            if (corner + lap > start && corner + lap < end) turns.push_back(corner + lap);
    std::sort(turns.begin(), turns.end());
    turns.push_back(end);

    const float tw = static_cast<float>(img->texWidth), th = static_cast<float>(img->texHeight);
    const double u0 = img->x / tw, v0 = img->y / th;
    const double du = img->width / tw, dv = img->height / th;
    const Colour c = PictureColour();
    auto vertexAt = [&](double px, double py) {
        const double u = u0 + (px / (2 * hw) + 0.5) * du, v = v0 + (py / (2 * hh) + 0.5) * dv;
        return MakeVertex(static_cast<float>(centreX + px), static_cast<float>(centreY + py),
                          static_cast<float>(u), static_cast<float>(v), c);
    };
    const Vertex centre = vertexAt(0, 0);
    std::vector<Vertex> tris;
    tris.reserve(turns.size() * 3);
    for (size_t i = 0; i + 1 < turns.size(); ++i) {
        double ax, ay, bx, by;
        EdgePoint(turns[i], hw, hh, &ax, &ay);
        EdgePoint(turns[i + 1], hw, hh, &bx, &by);
        tris.push_back(centre);
        tris.push_back(vertexAt(ax, ay));
        tris.push_back(vertexAt(bx, by));
    }
    sdlkit::gl::PushTriangles(img->texture, false, tris.data(), static_cast<int>(tris.size()));
    return 0;
}
