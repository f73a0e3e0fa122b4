// Small value types of the drawing code: a packed ARGB colour, a float rectangle and a float point.
#pragma once

#include <cstdint>

// A 32-bit colour 0xAARRGGBB. Alpha is the blend parameter of a draw; red, green and blue multiply the
// picture (255 draws it unchanged in the ordinary blend modes, 64 in the brightening modes 12 and 13).
struct stColor {
    uint32_t argb = 0xFFFFFFFFu;

    constexpr stColor() = default;
    // From a packed 0xAARRGGBB value.
    constexpr stColor(uint32_t packed) : argb(packed) {}
    // Packs the low 8 bits of each channel.
    constexpr stColor(int alpha, int red, int green, int blue)
        : argb((static_cast<uint32_t>(alpha) & 0xFFu) << 24 | (static_cast<uint32_t>(red) & 0xFFu) << 16 |
               (static_cast<uint32_t>(green) & 0xFFu) << 8 | (static_cast<uint32_t>(blue) & 0xFFu)) {}

    constexpr int Alpha() const { return static_cast<int>(argb >> 24); }
    constexpr int Red() const { return static_cast<int>((argb >> 16) & 0xFFu); }
    constexpr int Green() const { return static_cast<int>((argb >> 8) & 0xFFu); }
    constexpr int Blue() const { return static_cast<int>(argb & 0xFFu); }
};

// A rectangle in pixels: top-left corner (x, y), width w and height h.
struct stRect {
    float x = 0, y = 0, w = 0, h = 0;

    void Set(float nx, float ny, float nw, float nh) {
        x = nx;
        y = ny;
        w = nw;
        h = nh;
    }
};

// A point in pixels.
struct stPoint {
    float x = 0, y = 0;

    constexpr stPoint() = default;
    constexpr stPoint(float nx, float ny) : x(nx), y(ny) {}
};
