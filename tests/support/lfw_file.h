// Bitmap-font files for the font tests: an ".lfw" file built in memory from glyph records.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/font_sprite.h"

namespace testsupport {

// One glyph record of an ".lfw" file, in file order.
struct GlyphSpec {
    uint32_t cp;
    int sheet, offsetX, advance, extra;
    int left, top, right, bottom;
};

// Little-endian values appended to a byte buffer.
inline void Put16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
}
inline void Put32(std::vector<uint8_t>& v, uint32_t x) {
    Put16(v, x & 0xFFFF);
    Put16(v, x >> 16);
}

// An ".lfw" file: the header (font size, sheet count, the two stored values 7 and 9, and `claimedCount`,
// which defaults to the records given), then the records.
inline std::vector<uint8_t> MakeLfw(int size, int sheets, const std::vector<GlyphSpec>& glyphs,
                                    int64_t claimedCount = -1, uint32_t magic = Vorlen::stLfwFile::Magic) {
    std::vector<uint8_t> v;
    Put32(v, magic);
    v.push_back(static_cast<uint8_t>(size));
    v.push_back(static_cast<uint8_t>(sheets));
    Put16(v, 7);
    Put16(v, 9);
    Put32(v, static_cast<uint32_t>(claimedCount < 0 ? static_cast<int64_t>(glyphs.size()) : claimedCount));
    for (const GlyphSpec& g : glyphs) {
        Put32(v, g.cp);
        v.push_back(static_cast<uint8_t>(static_cast<int8_t>(g.sheet)));
        v.push_back(static_cast<uint8_t>(static_cast<int8_t>(g.offsetX)));
        v.push_back(static_cast<uint8_t>(static_cast<int8_t>(g.advance)));
        v.push_back(static_cast<uint8_t>(static_cast<int8_t>(g.extra)));
        Put16(v, static_cast<uint16_t>(g.left));
        Put16(v, static_cast<uint16_t>(g.top));
        Put16(v, static_cast<uint16_t>(g.right));
        Put16(v, static_cast<uint16_t>(g.bottom));
    }
    return v;
}

}  // namespace testsupport
