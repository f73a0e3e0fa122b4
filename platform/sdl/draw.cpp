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

void PushQuad(unsigned texture, bool ignoreAlpha, const float* xs, const float* ys, float u0, float v0,
              float u1, float v1, const Colour& c) {
    Vertex* v = sdlkit::gl::AppendQuads(texture, ignoreAlpha, 1);
    v[0] = MakeVertex(xs[0], ys[0], u0, v0, c);
    v[1] = MakeVertex(xs[1], ys[1], u1, v0, c);
    v[2] = MakeVertex(xs[2], ys[2], u1, v1, c);
    v[3] = MakeVertex(xs[3], ys[3], u0, v1, c);
}

void PushRect(float x1, float y1, float x2, float y2, const Colour& c) {
    const float xs[4] = {x1, x2, x2, x1}, ys[4] = {y1, y1, y2, y2};
    PushQuad(0, false, xs, ys, 0, 0, 1, 1, c);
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
    const float tw = static_cast<float>(img->texWidth), th = static_cast<float>(img->texHeight);
    const Colour c = PictureColour();
    const float xs[4] = {x1, x2, x3, x4}, ys[4] = {y1, y2, y3, y4};
    PushQuad(img->texture, transparent == 0, xs, ys, img->x / tw, img->y / th, (img->x + img->width) / tw,
             (img->y + img->height) / th, c);
    return 0;
}

int DrawImagePartQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                      int image, int srcX, int srcY, int srcWidth, int srcHeight, int transparent) {
    // The checks of CreateSubImage on a loaded picture (a cut of a picture still loading would not draw).
    if (srcWidth <= 0 || srcHeight <= 0 || srcX < 0 || srcY < 0) return -1;
    const sdlkit::KitImage* img = ReadyImage(image);
    if (!img || srcX > img->width - srcWidth || srcY > img->height - srcHeight) return -1;
    const float tw = static_cast<float>(img->texWidth), th = static_cast<float>(img->texHeight);
    const int left = img->x + srcX, top = img->y + srcY;
    const float xs[4] = {x1, x2, x3, x4}, ys[4] = {y1, y2, y3, y4};
    PushQuad(img->texture, transparent == 0, xs, ys, left / tw, top / th, (left + srcWidth) / tw,
             (top + srcHeight) / th, PictureColour());
    return 0;
}

int DrawRectangle(float x1, float y1, float x2, float y2, uint32_t colour, int filled) {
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
