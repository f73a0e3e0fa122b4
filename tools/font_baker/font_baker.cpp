// Font baker: rasterises a TrueType font with FreeType into an ".lfw" glyph table and its ".tga" sheets.
//
// usage: font_baker --ttf FONT.ttf --size PIXELS --out DIR/NAME.lfw [--charset FILE] [--sheet-size PIXELS]
//
// Always baked: printable ASCII, hiragana, katakana, CJK punctuation and full-width forms; --charset adds
// every character of a UTF-8 file (lines starting with '#' are comments). Sheets are 32-bit RLE TGA
// files, white with the glyph coverage as alpha, named NAME_00.tga, NAME_01.tga, ... beside the table.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace {

// One baked character, kept in memory until the table is written. The rectangle is in sheet pixels
// with right and bottom exclusive, so right - left is the cell width. On disk sheet, offsetX,
// advance and extra shrink to one signed byte each, so values must stay within -128 to 127.
struct Glyph {
    uint32_t codePoint;
    int sheet;  // -1: no picture
    int offsetX, advance, extra;
    int left, top, right, bottom;
};

struct Sheet {
    int size;
    // Row-major without padding: pixel (x, y) is at y * size + x.
    std::vector<uint8_t> alpha;  // size x size coverage
};

// Decodes UTF-8 text into code points; malformed bytes are skipped.
std::vector<uint32_t> DecodeUtf8(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        const uint8_t b = static_cast<uint8_t>(s[i]);
        // The lead byte's high bits give the sequence length; 0xE3 >> 4 is 14, so three bytes. A
        // stray continuation byte matches no pattern and gives 0.
        int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            ++i;
            continue;
        }
        // Keeps the payload bits of the lead byte; the loop appends six more per continuation
        // byte. E3 81 82 goes 0x3, 0xC1, 0x3042.
        uint32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        bool ok = true;
        for (int k = 1; k < len; ++k) {
            const uint8_t c = static_cast<uint8_t>(s[i + k]);
            if ((c & 0xC0) != 0x80) ok = false;
            cp = cp << 6 | (c & 0x3F);
        }
        // A broken sequence advances by one byte only, so valid characters right behind the bad
        // lead byte are still decoded: E3 41 42 yields 'A' and 'B'.
        i += ok ? len : 1;
        if (ok) out.push_back(cp);
    }
    return out;
}

// Low byte first whatever the host's byte order; bits above 16 are dropped.
void PutU16(std::vector<uint8_t>& v, uint32_t x) {
    v.push_back(static_cast<uint8_t>(x));
    v.push_back(static_cast<uint8_t>(x >> 8));
}
void PutU32(std::vector<uint8_t>& v, uint32_t x) {
    PutU16(v, x & 0xFFFF);
    PutU16(v, x >> 16);
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose comes first in the expression so the file is closed even after a short write, and
    // because flushing buffered bytes can itself fail.
    return std::fclose(f) == 0 && ok;
}

// 32-bit run-length TGA, top-left origin, white pixels with the coverage as alpha.
bool WriteTga(const std::string& path, const Sheet& sheet) {
    std::vector<uint8_t> out;
    // Type 10 is run-length true colour. Width and height are stored low byte first (512 becomes
    // 0, 2), and 0x28 combines eight alpha bits with the top-left origin.
    const uint8_t header[18] = {0,
                                0,
                                10,
                                0,
                                0,
                                0,
                                0,
                                0,
                                0,
                                0,
                                0,
                                0,
                                static_cast<uint8_t>(sheet.size),
                                static_cast<uint8_t>(sheet.size >> 8),
                                static_cast<uint8_t>(sheet.size),
                                static_cast<uint8_t>(sheet.size >> 8),
                                32,
                                0x28};
    out.insert(out.end(), header, header + 18);
    auto pixel = [&](uint8_t a) {
        out.push_back(255);
        out.push_back(255);
        out.push_back(255);
        out.push_back(a);
    };
    for (int y = 0; y < sheet.size; ++y) {  // packets never cross a row
        const uint8_t* row = &sheet.alpha[static_cast<size_t>(y) * sheet.size];
        int x = 0;
        while (x < sheet.size) {
            int run = 1;
            while (x + run < sheet.size && run < 128 && row[x + run] == row[x]) ++run;
            // A run packet stores its length minus one in seven bits, hence the limit of 128,
            // followed by a single pixel.
            if (run >= 2) {
                out.push_back(static_cast<uint8_t>(0x80 | (run - 1)));
                pixel(row[x]);
                x += run;
                continue;
            }
            // The pixel at x already differs from its neighbour or ends the row, so it is always
            // literal. The packet grows until two equal pixels lie ahead: 5 7 9 9 9 becomes a
            // literal packet of two, then a run of three.
            int raw = 1;
            while (x + raw < sheet.size && raw < 128 &&
                   !(x + raw + 1 < sheet.size && row[x + raw] == row[x + raw + 1]))
                ++raw;
            out.push_back(static_cast<uint8_t>(raw - 1));
            for (int k = 0; k < raw; ++k) pixel(row[x + k]);
            x += raw;
        }
    }
    return WriteFile(path, out);
}

// The set removes duplicates between these ranges and the charset file, and its ordering makes the
// table come out in ascending code point order.
std::set<uint32_t> DefaultCharacters() {
    std::set<uint32_t> s;
    for (uint32_t c = 0x21; c <= 0x7E; ++c) s.insert(c);      // ASCII (the space is never looked up)
    for (uint32_t c = 0x3000; c <= 0x303F; ++c) s.insert(c);  // CJK punctuation
    for (uint32_t c = 0x3041; c <= 0x3096; ++c) s.insert(c);  // hiragana
    for (uint32_t c = 0x309B; c <= 0x309E; ++c) s.insert(c);
    for (uint32_t c = 0x30A1; c <= 0x30FE; ++c) s.insert(c);  // katakana, middle dot, long vowel mark
    for (uint32_t c = 0xFF01; c <= 0xFF5E; ++c) s.insert(c);  // full-width forms
    for (uint32_t c : {0x00D7u, 0x00F7u, 0x2026u, 0x2190u, 0x2191u, 0x2192u, 0x2193u, 0x2605u, 0x2606u,
                       0x266Au, 0x25CBu, 0x25CFu, 0x25A0u, 0x25A1u, 0x25B2u, 0x25BCu})
        s.insert(c);
    return s;
}

int Usage() {
    std::fprintf(stderr,
                 "usage: font_baker --ttf FONT.ttf --size PIXELS --out DIR/NAME.lfw [--charset FILE] "
                 "[--sheet-size PIXELS]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::string ttf, out, charset;
    int size = 0, sheetSize = 512;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Every option takes a value, so an argument in last place is an error; this also keeps
        // argv[++i] in range.
        if (i + 1 >= argc) return Usage();
        if (a == "--ttf")
            ttf = argv[++i];
        else if (a == "--size")
            size = std::atoi(argv[++i]);
        else if (a == "--out")
            out = argv[++i];
        else if (a == "--charset")
            charset = argv[++i];
        else if (a == "--sheet-size")
            sheetSize = std::atoi(argv[++i]);
        else
            return Usage();
    }
    // atoi gives 0 for text that is no number, which the lower bounds reject. A sheet must hold
    // one cell plus a gutter on both sides, and size must fit the table's signed bytes.
    if (ttf.empty() || out.empty() || size < 4 || size > 120 || sheetSize < size + 2 || sheetSize > 4096)
        return Usage();

    std::set<uint32_t> wanted = DefaultCharacters();
    if (!charset.empty()) {
        std::ifstream in(charset, std::ios::binary);
        if (!in) {
            std::fprintf(stderr, "font_baker: cannot read %s\n", charset.c_str());
            return 1;
        }
        std::string line;
        while (std::getline(in, line)) {
            if (!line.empty() && line[0] == '#') continue;
            for (uint32_t c : DecodeUtf8(line))
                if (c > 0x20 && c != 0x7F && c != '\r') wanted.insert(c);
        }
    }

    FT_Library lib;
    FT_Face face;
    if (FT_Init_FreeType(&lib) != 0 || FT_New_Face(lib, ttf.c_str(), 0, &face) != 0) {
        std::fprintf(stderr, "font_baker: cannot open %s\n", ttf.c_str());
        return 1;
    }
    // Width 0 means the same as the height.
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(size));
    // Baseline inside the line of `size` pixels, in proportion to the face's ascent and descent.
    const long asc = face->ascender, desc = -face->descender;
    // Ascent and descent are in font units, which cancel out; half the divisor is added to round.
    // With size 24, ascent 880 and descent 120 this is (21120 + 500) / 1000 = 21.
    const int baseline = static_cast<int>((size * asc + (asc + desc) / 2) / (asc + desc));

    std::vector<Glyph> glyphs;
    std::vector<Sheet> sheets;
    // The pen is the top left corner of the next free cell; cells fill rows from left to right,
    // rows from top to bottom.
    int penX = 1, penY = 1;  // 1-pixel gutters keep bilinear sampling from bleeding between glyphs
    for (uint32_t cp : wanted) {
        if (cp == 0x3000) {  // ideographic space: a glyph without a picture
            glyphs.push_back({cp, -1, 0, size - 1, 0, 0, 0, 0, 0});
            continue;
        }
        // Characters the font lacks get no table entry, instead of the font's missing-glyph
        // picture.
        if (FT_Get_Char_Index(face, cp) == 0) continue;
        if (FT_Load_Char(face, cp, FT_LOAD_RENDER | FT_LOAD_TARGET_NORMAL) != 0) continue;
        const FT_GlyphSlot g = face->glyph;
        // The advance is in 1/64 pixels; adding 32 rounds it, so 864 (13.5 pixels) becomes 14.
        const int adv = std::max(1, static_cast<int>((g->advance.x + 32) >> 6));
        // Ink reaching left of the origin is shifted right to start at the cell's edge, so it
        // can't spill into the neighbouring cell.
        const int bl = std::max(0, g->bitmap_left);
        const int bw = static_cast<int>(g->bitmap.width);
        // The cell holds the wider of advance and ink, capped so that it fits a sheet between its
        // gutters.
        const int cw = std::min(std::max(adv, bl + bw), sheetSize - 2);
        const int ch = size;

        if (sheets.empty() || penX + cw + 1 > sheetSize) {
            penX = 1;
            penY += ch + 1;
        }
        // Checked after the row wrap, since that wrap may have pushed the pen past the bottom. The
        // first glyph also lands here and resets the pen.
        if (sheets.empty() || penY + ch + 1 > sheetSize) {
            if (sheets.size() == 32) {
                std::fprintf(stderr, "font_baker: more than 32 sheets needed\n");
                return 1;
            }
            sheets.push_back(
                {sheetSize, std::vector<uint8_t>(static_cast<size_t>(sheetSize) * sheetSize, 0)});
            penX = 1;
            penY = 1;
        }
        // Taken after the push_back above, which may move the existing sheets in memory.
        Sheet& sh = sheets.back();
        for (unsigned row = 0; row < g->bitmap.rows; ++row) {
            // bitmap_top counts upwards from the baseline: with baseline 21 and bitmap_top 18 the
            // first row lands at y = 3. Rows outside the cell are dropped, so they never touch
            // other glyphs.
            const int y = baseline - g->bitmap_top + static_cast<int>(row);
            if (y < 0 || y >= ch) continue;
            for (int col = 0; col < bw; ++col) {
                const int x = bl + col;
                if (x >= cw) break;
                // Bitmap rows are pitch bytes apart, which can exceed the width.
                const uint8_t a = g->bitmap.buffer[row * static_cast<unsigned>(g->bitmap.pitch) + col];
                sh.alpha[static_cast<size_t>(penY + y) * sheetSize + penX + x] = a;
            }
        }
        const int pitch = cp <= 255 ? size / 2 : size;  // the fixed-pitch cell the glyph is centred in
        // Negative when the cell is wider than its pitch: at size 24, a 14-pixel 'A' has pitch 12
        // and offset -1, while a 20-pixel kanji gets 2.
        const int offset = std::clamp((pitch - cw) / 2, -128, 127);
        // The advance is stored one less than its pixel width, as for the ideographic space above:
        // 14 becomes 13.
        glyphs.push_back({cp, static_cast<int>(sheets.size()) - 1, offset, std::min(adv - 1, 127), 0, penX,
                          penY, penX + cw, penY + ch});
        penX += cw + 1;
    }
    // The coverage has been copied into the sheets by now, so nothing below needs the face.
    FT_Done_Face(face);
    FT_Done_FreeType(lib);

    std::vector<uint8_t> lfw;
    // The header takes 14 bytes; a 16-byte record per glyph follows, in the order of the glyphs
    // vector.
    PutU32(lfw, 0x0057464C);
    lfw.push_back(static_cast<uint8_t>(size));
    lfw.push_back(static_cast<uint8_t>(sheets.size()));
    PutU16(lfw, static_cast<uint32_t>(baseline));  // value A: the baseline, for whoever looks
    PutU16(lfw, 0);
    PutU32(lfw, static_cast<uint32_t>(glyphs.size()));
    for (const Glyph& g : glyphs) {
        PutU32(lfw, g.codePoint);
        // Going through int8_t keeps the sign in the byte: sheet -1 is stored as 0xFF.
        lfw.push_back(static_cast<uint8_t>(static_cast<int8_t>(g.sheet)));
        lfw.push_back(static_cast<uint8_t>(static_cast<int8_t>(g.offsetX)));
        lfw.push_back(static_cast<uint8_t>(static_cast<int8_t>(g.advance)));
        lfw.push_back(static_cast<uint8_t>(static_cast<int8_t>(g.extra)));
        PutU16(lfw, static_cast<uint16_t>(g.left));
        PutU16(lfw, static_cast<uint16_t>(g.top));
        PutU16(lfw, static_cast<uint16_t>(g.right));
        PutU16(lfw, static_cast<uint16_t>(g.bottom));
    }
    if (!WriteFile(out, lfw)) {
        std::fprintf(stderr, "font_baker: cannot write %s\n", out.c_str());
        return 1;
    }
    // The extension is cut off to name the sheets: fonts/main.lfw gives fonts/main_00.tga.
    const size_t dot = out.rfind('.');
    const std::string stem = dot == std::string::npos ? out : out.substr(0, dot);
    for (size_t i = 0; i < sheets.size(); ++i) {
        char suffix[32];
        // The number is the index that Glyph::sheet holds, so sheets must be written in vector
        // order.
        std::snprintf(suffix, sizeof suffix, "_%02d.tga", static_cast<int>(i));
        // The table is already on disk here; a failure leaves it and any earlier sheets behind,
        // and only the exit code 1 tells that the set is incomplete.
        if (!WriteTga(stem + suffix, sheets[i])) {
            std::fprintf(stderr, "font_baker: cannot write %s%s\n", stem.c_str(), suffix);
            return 1;
        }
    }
    std::printf("font_baker: %s: %zu glyphs, %zu sheets, size %d\n", out.c_str(), glyphs.size(),
                sheets.size(), size);
    return 0;
}
