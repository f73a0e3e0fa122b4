// Small PNG files written with libpng's low-level writer, with the chunks and depths real files carry
// (gAMA, 16-bit samples, Adam7 interlacing, tRNS), for the decoders' tests.
#pragma once

#include <png.h>

#include <csetjmp>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace pngfixture {

struct Layout {
    int width = 1, height = 1;
    int bitDepth = 8;                     // 8 or 16
    int colourType = PNG_COLOR_TYPE_RGB;  // PNG_COLOR_TYPE_GRAY or PNG_COLOR_TYPE_RGB
    bool interlaced = false;              // Adam7
    int gamma = 0;                        // gAMA in 1/100000 units (100000 = 1.0); 0: no chunk
    bool transparent = false;             // tRNS with the colour in trns
    std::vector<uint16_t> trns;           // one value (grey) or three (RGB), at bitDepth
    std::vector<uint16_t> samples;        // width x height pixels of 1 or 3 samples each, rows top first
};

// Writes the picture; false on failure.
inline bool Write(const std::string& path, const Layout& s) {
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) return false;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png ? png_create_info_struct(png) : nullptr;
    const int perPixel = s.colourType == PNG_COLOR_TYPE_GRAY ? 1 : 3;
    const size_t bytesPerSample = s.bitDepth == 16 ? 2 : 1;
    std::vector<uint8_t> bytes;
    for (uint16_t v : s.samples) {
        if (bytesPerSample == 2) bytes.push_back(static_cast<uint8_t>(v >> 8));
        bytes.push_back(static_cast<uint8_t>(v));
    }
    std::vector<png_bytep> rows;
    const size_t rowBytes = static_cast<size_t>(s.width) * perPixel * bytesPerSample;
    for (int y = 0; y < s.height; ++y) rows.push_back(bytes.data() + y * rowBytes);
    volatile bool ok = false;
    if (png && info && bytes.size() == rowBytes * s.height && setjmp(png_jmpbuf(png)) == 0) {
        png_init_io(png, file);
        png_set_IHDR(png, info, s.width, s.height, s.bitDepth, s.colourType,
                     s.interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                     PNG_FILTER_TYPE_DEFAULT);
        if (s.gamma) png_set_gAMA_fixed(png, info, s.gamma);
        if (s.transparent) {
            png_color_16 colour{};
            if (perPixel == 1) {
                colour.gray = s.trns.at(0);
            } else {
                colour.red = s.trns.at(0);
                colour.green = s.trns.at(1);
                colour.blue = s.trns.at(2);
            }
            png_set_tRNS(png, info, nullptr, 0, &colour);
        }
        png_write_info(png, info);
        png_write_image(png, rows.data());
        png_write_end(png, nullptr);
        ok = true;
    }
    png_destroy_write_struct(&png, &info);
    return std::fclose(file) == 0 && ok;
}

// A case: the file and the RGBA bytes it holds as stored (8-bit, the high byte of 16-bit samples).
struct Case {
    const char* name;
    Layout layout;
    std::vector<uint8_t> rgba;
};

// The pictures that colour management or a faulty reader gets wrong, with their stored values.
inline std::vector<Case> StoredValueCases() {
    std::vector<Case> cases;
    {
        // Grey with gAMA 1.0: a colour-managed reader turns stored 1 into 21.
        Case c{"grey with gAMA 1.0", {}, {1, 1, 1, 255, 200, 200, 200, 255}};
        c.layout.width = 2;
        c.layout.colourType = PNG_COLOR_TYPE_GRAY;
        c.layout.gamma = 100000;
        c.layout.samples = {1, 200};
        cases.push_back(c);
    }
    {
        // 16-bit RGB without gAMA or sRGB: a reader that takes it for linear light turns 8 into 56.
        Case c{"16-bit RGB without colour chunks", {}, {8, 128, 255, 255, 0, 0x12, 0xAB, 255}};
        c.layout.width = 2;
        c.layout.bitDepth = 16;
        c.layout.samples = {0x0808, 0x8080, 0xFFFF, 0x0000, 0x1234, 0xABCD};
        cases.push_back(c);
    }
    {
        // 16-bit RGB, Adam7, 3 x 3 (pixel i: red 20 i + 8, green 200 - 10 i, blue 0x80 with low byte i)
        // with tRNS on pixel 4's exact colour. Pixel 8 differs from pixel 4 only in the low byte of each
        // sample: the same 8-bit colour, but opaque, since tRNS compares all 16 bits.
        Case c{"interlaced 16-bit RGB with tRNS", {}, {}};
        c.layout.width = 3;
        c.layout.height = 3;
        c.layout.bitDepth = 16;
        c.layout.interlaced = true;
        c.layout.transparent = true;
        for (int i = 0; i < 9; ++i) {
            const int p = i == 8 ? 4 : i;
            const uint16_t low = static_cast<uint16_t>(i == 8 ? 0x77 : p);
            c.layout.samples.push_back(static_cast<uint16_t>(((20 * p + 8) << 8) | low));
            c.layout.samples.push_back(static_cast<uint16_t>(((200 - 10 * p) << 8) | low));
            c.layout.samples.push_back(static_cast<uint16_t>((0x80 << 8) | low));
            c.rgba.insert(c.rgba.end(), {static_cast<uint8_t>(20 * p + 8), static_cast<uint8_t>(200 - 10 * p),
                                         0x80, static_cast<uint8_t>(i == 4 ? 0 : 255)});
        }
        c.layout.trns = {(88 << 8) | 4, (160 << 8) | 4, (0x80 << 8) | 4};  // pixel 4: 20 x 4 + 8, 200 - 40
        cases.push_back(c);
    }
    return cases;
}

}  // namespace pngfixture
