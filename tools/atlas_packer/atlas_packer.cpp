// Atlas packer: lays out every entry of every atlas table the game expects, packs them onto the page
// images, and writes the page PNGs and the generated table source (assets/atlas_tables.h/.cpp). The
// places and sizes come from the numbered placeholder of each entry ("slot:entry", trimmed where it has
// transparent margins), so they never depend on the pictures: the pages show either the pictures of the
// look list (what each sprite is: a jellyfish, a door, a digit, a glow) or, with --numbered, the numbered
// placeholders themselves. Running it twice gives the same bytes.
//
// usage: atlas_packer [--game-dir DIR] [--source-dir DIR] [--looks FILE --font FONT.ttf | --numbered]
//   --game-dir DIR    writes the page images under DIR/data/img/
//   --source-dir DIR  writes DIR/assets/atlas_tables.h and DIR/assets/atlas_tables.cpp
//   --looks FILE      the look list (tools/atlas_packer/looks.txt) the pages are drawn from
//   --font FONT.ttf   the face of the words on the sprites
//   --numbered        draws the numbered placeholders instead (no look list, no font)
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "looks.h"
#include "platform/png_io.h"
#include "tables.h"

namespace fs = std::filesystem;
using namespace atlaspacker;

namespace {

constexpr int kPageWidth = 2048;
constexpr int kPageHeight = 2048;  // sprite pages are at most 2048 x 2048: the game cuts nothing beyond
constexpr int kPad = 2;  // transparent pixels between packed sprites (bilinear sampling stays inside)

// A picture in 8-bit RGBA, rows top to bottom.
struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    Picture() = default;
    Picture(int width, int height) : w(width), h(height), px(static_cast<size_t>(width) * height * 4, 0) {}
    void Set(int x, int y, uint32_t rgba) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
        p[0] = rgba >> 24;
        p[1] = (rgba >> 16) & 0xFF;
        p[2] = (rgba >> 8) & 0xFF;
        p[3] = rgba & 0xFF;
    }
    void Fill(int x0, int y0, int x1, int y1, uint32_t rgba) {
        x0 = std::max(x0, 0), y0 = std::max(y0, 0), x1 = std::min(x1, w), y1 = std::min(y1, h);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) Set(x, y, rgba);
    }
    uint8_t Alpha(int x, int y) const { return px[(static_cast<size_t>(y) * w + x) * 4 + 3]; }
};

// A 3x5 pixel font for the labels: digits, ':', 'b', 'g', '_'. Each row is 3 bits, most significant left.
const std::map<char, std::array<uint8_t, 5>> kGlyphs = {
    {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
    {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 2, 2}},
    {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {':', {0, 2, 0, 2, 0}}, {'b', {4, 4, 7, 5, 7}},
    {'g', {7, 5, 7, 1, 7}}, {'_', {0, 0, 0, 0, 7}},
};

void DrawText(Picture& pic, int x, int y, const std::string& text, int scale, uint32_t rgba) {
    for (char ch : text) {
        auto it = kGlyphs.find(ch);
        if (it != kGlyphs.end())
            for (int row = 0; row < 5; ++row)
                for (int col = 0; col < 3; ++col)
                    if (it->second[row] & (4 >> col))
                        pic.Fill(x + col * scale, y + row * scale, x + (col + 1) * scale,
                                 y + (row + 1) * scale, rgba);
        x += 4 * scale;
    }
}

// Deterministic hash for sizes and colours (FNV-1a).
uint32_t Hash(const std::string& s, int n) {
    uint32_t h = 2166136261u;
    for (char c : s + "#" + std::to_string(n)) h = (h ^ static_cast<uint8_t>(c)) * 16777619u;
    return h;
}

int Range(uint32_t h, int lo, int hi) {
    return lo + static_cast<int>(h % static_cast<uint32_t>(hi - lo + 1));
}

uint32_t HsvColour(double hue, double sat, double val) {
    const double h6 = std::fmod(hue, 1.0) * 6.0;
    const int i = static_cast<int>(h6);
    const double f = h6 - i, p = val * (1 - sat), q = val * (1 - sat * f), t = val * (1 - sat * (1 - f));
    double r = val, g = t, b = p;
    switch (i % 6) {
        case 1:
            r = q, g = val, b = p;
            break;
        case 2:
            r = p, g = val, b = t;
            break;
        case 3:
            r = p, g = q, b = val;
            break;
        case 4:
            r = t, g = p, b = val;
            break;
        case 5:
            r = val, g = p, b = q;
            break;
        default:
            break;
    }
    auto byte = [](double v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); };
    return byte(r) << 24 | byte(g) << 16 | byte(b) << 8 | 0xFFu;
}

// The frame of a placeholder sprite: a filled box in the table's colour with a visible outline, a centre
// cross at the frame centre and the "label:entry" text; transparent margins where it is trimmed.
Picture DrawPlaceholder(const TableDef& t, int tableIndex, int entry, int fw, int fh, int mL, int mT, int mR,
                        int mB) {
    Picture pic(fw, fh);
    const double hue = std::fmod(tableIndex * 0.61803398875, 1.0);
    const uint32_t fill = HsvColour(hue, 0.55 + 0.1 * (entry % 3), 0.65 + 0.1 * (entry % 4));
    const uint32_t dark = 0x101010FFu, light = 0xFFFFFFFFu;
    const int x0 = mL, y0 = mT, x1 = fw - mR, y1 = fh - mB;
    if (fw < 4 || fh < 4) {
        // Too thin for an outline (a bar stretched by scale): a plain fill.
        pic.Fill(mL, mT, fw - mR, fh - mB, fill);
        return pic;
    }
    if (t.style == SizeStyle::Background) {
        // A large two-tone checker so scrolling shows.
        const uint32_t other = HsvColour(hue, 0.35, 0.45);
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) pic.Set(x, y, ((x / 128 + y / 128) & 1) ? fill : other);
    } else {
        pic.Fill(x0, y0, x1, y1, fill);
    }
    const int border = std::max(1, std::min(x1 - x0, y1 - y0) / 24);
    pic.Fill(x0, y0, x1, y0 + border, dark);
    pic.Fill(x0, y1 - border, x1, y1, dark);
    pic.Fill(x0, y0, x0 + border, y1, dark);
    pic.Fill(x1 - border, y0, x1, y1, dark);
    const int cx = fw / 2, cy = fh / 2, thick = std::max(1, border);
    const int arm =
        t.quiet ? std::min(8, std::max(2, std::min(fw, fh) / 8)) : std::max(2, std::min(fw, fh) / 8);
    pic.Fill(cx - arm, cy - thick / 2 - 1, cx + arm + 1, cy + (thick + 1) / 2 + 1, dark);
    pic.Fill(cx - thick / 2 - 1, cy - arm, cx + (thick + 1) / 2 + 1, cy + arm + 1, dark);
    pic.Fill(cx - arm + 1, cy - thick / 2, cx + arm, cy + (thick + 1) / 2, light);
    pic.Fill(cx - thick / 2, cy - arm + 1, cx + (thick + 1) / 2, cy + arm, light);
    const std::string text = t.label + ":" + std::to_string(entry);
    const int textW = static_cast<int>(text.size()) * 4 - 1;
    const int innerW = x1 - x0 - 2 * border - 2, innerH = y1 - y0 - 2 * border - 2;
    int scale = std::max(1, std::min(innerW / (textW + 2), innerH / 12));
    if (t.quiet) scale = std::min(scale, 3);
    DrawText(pic, x0 + border + 1 + scale, y0 + border + 1 + scale, text, scale, light);
    return pic;
}

struct Placed {
    int x, y, w, h, trimX, trimY, frameW, frameH, page;  // page: index into the table's pages
};

struct Item {
    int table, entry;
    Picture stored;  // the trimmed pixels
    int trimX, trimY, frameW, frameH;
};

struct PageState {
    std::vector<std::array<int, 4>> used;  // x, y, w, h (with padding) already taken
    int shelfX = kPad, shelfY = kPad, shelfH = 0;
    int width = kPageWidth, height = 0;
    Picture pic;
};

bool Overlaps(const std::array<int, 4>& a, int x, int y, int w, int h) {
    return x < a[0] + a[2] && a[0] < x + w && y < a[1] + a[3] && a[1] < y + h;
}

// Shelf packing left to right, top to bottom, around the rectangles already taken.
void PlaceOnShelf(PageState& page, int w, int h, int* outX, int* outY) {
    for (;;) {
        if (page.shelfX + w + kPad > page.width) {
            page.shelfY += page.shelfH + kPad;
            page.shelfX = kPad;
            page.shelfH = 0;
        }
        bool moved = false;
        for (const auto& u : page.used)
            if (Overlaps(u, page.shelfX - kPad, page.shelfY - kPad, w + 2 * kPad, h + 2 * kPad)) {
                page.shelfX = u[0] + u[2] + kPad;
                moved = true;
                break;
            }
        if (moved) continue;
        *outX = page.shelfX;
        *outY = page.shelfY;
        page.shelfX += w + kPad;
        page.shelfH = std::max(page.shelfH, h);
        return;
    }
}

// Frame and trim of an entry's placeholder.
void EntryShape(const TableDef& t, int entry, int* fw, int* fh, int m[4]) {
    const uint32_t h = Hash(t.name, entry);
    switch (t.style) {
        case SizeStyle::Dot:
            *fw = Range(h, 24, 96), *fh = Range(h >> 8, 24, 96);
            break;
        case SizeStyle::Boss:
            *fw = Range(h, 64, 192), *fh = Range(h >> 8, 64, 192);
            break;
        case SizeStyle::System:
            *fw = Range(h, 48, 200), *fh = Range(h >> 8, 24, 120);
            break;
        case SizeStyle::MagicInfo:
            *fw = Range(h, 64, 160), *fh = Range(h >> 8, 32, 64);
            break;
        case SizeStyle::StaffRoll:
            *fw = Range(h, 200, 400), *fh = Range(h >> 8, 32, 64);
            break;
        case SizeStyle::Cloud:
            *fw = Range(h, 256, 512), *fh = Range(h >> 8, 128, 256);
            break;
        case SizeStyle::Background:
            *fw = 2048, *fh = 1024;
            break;
    }
    m[0] = m[1] = m[2] = m[3] = 0;
    for (const SizedEntry& sized : t.sized) {
        if (sized.entry == entry) {
            *fw = sized.frameW, *fh = sized.frameH;
            return;
        }
    }
    // About one sprite in five has transparent margins that the packer trims away.
    if (t.style != SizeStyle::Background && (h >> 16) % 5 == 0)
        for (int i = 0; i < 4; ++i) m[i] = Range(h >> (18 + 3 * i), 1, 8);
}

// Cuts the transparent margins off a frame: the stored pixels and their offset in the frame.
Picture Trim(const Picture& frame, int* trimX, int* trimY) {
    int x0 = frame.w, y0 = frame.h, x1 = 0, y1 = 0;
    for (int y = 0; y < frame.h; ++y)
        for (int x = 0; x < frame.w; ++x)
            if (frame.Alpha(x, y)) {
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1),
                y1 = std::max(y1, y + 1);
            }
    if (x1 <= x0) x0 = y0 = 0, x1 = y1 = 1;  // an empty frame keeps one pixel
    Picture out(x1 - x0, y1 - y0);
    for (int y = 0; y < out.h; ++y)
        std::copy_n(&frame.px[(static_cast<size_t>(y + y0) * frame.w + x0) * 4], out.w * 4,
                    &out.px[static_cast<size_t>(y) * out.w * 4]);
    *trimX = x0;
    *trimY = y0;
    return out;
}

void Blit(Picture& dst, const Picture& src, int x, int y) {
    for (int row = 0; row < src.h; ++row)
        std::copy_n(&src.px[static_cast<size_t>(row) * src.w * 4], src.w * 4,
                    &dst.px[(static_cast<size_t>(row + y) * dst.w + x) * 4]);
}

// Repeats the edge pixels of the rectangle (x, y, w, h) of `pic` one pixel outwards (corners included), so
// bilinear sampling at the rectangle's edges meets the same colour instead of the clear padding.
void ExtrudeEdges(Picture& pic, int x, int y, int w, int h) {
    for (int py = y - 1; py <= y + h; ++py)
        for (int px = x - 1; px <= x + w; ++px) {
            if (px >= x && px < x + w && py >= y && py < y + h) continue;
            if (px < 0 || py < 0 || px >= pic.w || py >= pic.h) continue;
            const int sx = std::clamp(px, x, x + w - 1), sy = std::clamp(py, y, y + h - 1);
            std::copy_n(&pic.px[(static_cast<size_t>(sy) * pic.w + sx) * 4], 4,
                        &pic.px[(static_cast<size_t>(py) * pic.w + px) * 4]);
        }
}

std::string RowText(const Placed& p) {
    std::ostringstream s;
    s << "{" << p.x << ", " << p.y << ", " << p.w << ", " << p.h << ", " << p.trimX << ", " << p.trimY << ", "
      << p.frameW << ", " << p.frameH << ", " << p.page << "}";
    return s.str();
}

bool WriteText(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
    return static_cast<bool>(out);
}

// The stored pixels of an entry drawn as its numbered placeholder.
Picture NumberedPixels(const TableDef& t, int tableIndex, int e, const Placed& p) {
    int mL = p.trimX, mT = p.trimY;
    Picture frame = DrawPlaceholder(t, tableIndex, e, p.frameW, p.frameH, mL, mT, p.frameW - p.trimX - p.w,
                                    p.frameH - p.trimY - p.h);
    if (p.frameW < p.trimX + p.w) {
        // A stored part wider than its frame does not occur; draw the stored size plainly.
        frame = DrawPlaceholder(t, tableIndex, e, p.w, p.h, 0, 0, 0, 0);
        mL = mT = 0;
    }
    Picture stored(p.w, p.h);
    for (int y = 0; y < p.h; ++y)
        for (int x = 0; x < p.w; ++x) {
            const int fx = x + mL, fy = y + mT;
            if (fx >= frame.w || fy >= frame.h) continue;
            const uint8_t* s = &frame.px[(static_cast<size_t>(fy) * frame.w + fx) * 4];
            stored.Set(x, y, uint32_t(s[0]) << 24 | uint32_t(s[1]) << 16 | uint32_t(s[2]) << 8 | s[3]);
        }
    return stored;
}

// The stored pixels of an entry drawn from its look: the picture is painted in the frame, inside the
// stored rectangle only, so the trim stays what the table gives. A background is a whole scenery.
Picture LookPixels(const TableDef& t, const Look& look, int e, const Placed& p, sampleart::TextFace& font) {
    const int fw = std::max(p.frameW, p.trimX + p.w), fh = std::max(p.frameH, p.trimY + p.h);
    sampleart::Canvas frame(fw, fh);
    frame.Clip(p.trimX, p.trimY, p.w, p.h);
    if (t.style == SizeStyle::Background)
        sampleart::DrawScenery(frame, t.label.substr(2), p.trimX, p.trimY, p.w, p.h);
    else
        sampleart::DrawLook(frame, look, e, p.trimX, p.trimY, p.w, p.h, font);
    Picture stored(p.w, p.h);
    for (int y = 0; y < p.h; ++y)
        std::copy_n(&frame.px[(static_cast<size_t>(y + p.trimY) * fw + p.trimX) * 4], p.w * 4,
                    &stored.px[static_cast<size_t>(y) * p.w * 4]);
    return stored;
}

}  // namespace

int main(int argc, char** argv) {
    std::string gameDir, sourceDir, looksPath, fontPath;
    bool numbered = false;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--game-dir" && i + 1 < argc) {
            gameDir = argv[++i];
        } else if (a == "--source-dir" && i + 1 < argc) {
            sourceDir = argv[++i];
        } else if (a == "--looks" && i + 1 < argc) {
            looksPath = argv[++i];
        } else if (a == "--font" && i + 1 < argc) {
            fontPath = argv[++i];
        } else if (a == "--numbered") {
            numbered = true;
        } else {
            std::fprintf(
                stderr,
                "usage: atlas_packer [--game-dir DIR] [--source-dir DIR] [--looks FILE --font FONT.ttf | "
                "--numbered]\n");
            return 2;
        }
    }
    LookBook looks;
    sampleart::TextFace font;
    if (!gameDir.empty() && !numbered) {
        std::string error;
        if (looksPath.empty() || fontPath.empty()) {
            std::fprintf(stderr, "atlas_packer: the pages need --looks and --font (or --numbered)\n");
            return 2;
        }
        if (!looks.Load(looksPath, &error)) {
            std::fprintf(stderr, "atlas_packer: %s\n", error.c_str());
            return 1;
        }
        if (!font.Load(fontPath)) {
            std::fprintf(stderr, "atlas_packer: cannot read the font %s\n", fontPath.c_str());
            return 1;
        }
    }
    const std::vector<TableDef> tables = AllTables();
    std::map<std::string, PageState> pages;
    std::vector<std::vector<Placed>> placed(tables.size());
    std::vector<Item> items;

    // Fixed rows first: their places are taken before anything is packed.
    for (size_t ti = 0; ti < tables.size(); ++ti) {
        const TableDef& t = tables[ti];
        placed[ti].assign(static_cast<size_t>(t.entries), Placed{-1, 0, 0, 0, 0, 0, 0, 0, 0});
        for (int e = 0; e < t.entries; ++e) {
            const int pageIndex = t.entryPages.empty() ? 0 : t.entryPages[static_cast<size_t>(e)];
            FixedRow row{e, 0, 0, 2048, 1024, 0, 0, 2048, 1024, pageIndex};
            bool fixed = t.style == SizeStyle::Background;
            for (const FixedRow& f : t.fixed)
                if (f.entry == e) row = f, fixed = true;
            if (!fixed) continue;
            placed[ti][static_cast<size_t>(e)] =
                Placed{row.x, row.y, row.w, row.h, row.trimX, row.trimY, row.frameW, row.frameH, row.page};
            PageState& page = pages[t.pages[static_cast<size_t>(row.page)]];
            page.used.push_back({row.x, row.y, row.w, row.h});
            page.width = std::max(page.width, row.x + row.w);
            page.height = std::max(page.height, row.y + row.h);
        }
    }
    // The other entries: drawn, trimmed, then packed tallest first.
    for (size_t ti = 0; ti < tables.size(); ++ti) {
        const TableDef& t = tables[ti];
        for (int e = 0; e < t.entries; ++e) {
            if (placed[ti][static_cast<size_t>(e)].x >= 0) continue;
            int fw = 0, fh = 0, m[4] = {};
            EntryShape(t, e, &fw, &fh, m);
            Item item{static_cast<int>(ti), e, {}, 0, 0, fw, fh};
            item.stored = Trim(DrawPlaceholder(t, static_cast<int>(ti), e, fw, fh, m[0], m[1], m[2], m[3]),
                               &item.trimX, &item.trimY);
            items.push_back(std::move(item));
        }
    }
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.stored.h > b.stored.h; });
    for (const Item& item : items) {
        const TableDef& t = tables[static_cast<size_t>(item.table)];
        const int pageIndex = t.entryPages.empty() ? 0 : t.entryPages[static_cast<size_t>(item.entry)];
        PageState& page = pages[t.pages[static_cast<size_t>(pageIndex)]];
        int x, y;
        PlaceOnShelf(page, item.stored.w, item.stored.h, &x, &y);
        page.height = std::max(page.height, y + item.stored.h + kPad);
        placed[static_cast<size_t>(item.table)][static_cast<size_t>(item.entry)] = Placed{
            x, y, item.stored.w, item.stored.h, item.trimX, item.trimY, item.frameW, item.frameH, pageIndex};
    }

    // Entries moved after packing: their packed place stays empty, every other sprite keeps its place.
    for (size_t ti = 0; ti < tables.size(); ++ti) {
        for (const FixedRow& row : tables[ti].moved) {
            placed[ti][static_cast<size_t>(row.entry)] =
                Placed{row.x, row.y, row.w, row.h, row.trimX, row.trimY, row.frameW, row.frameH, row.page};
            PageState& page = pages[tables[ti].pages[static_cast<size_t>(row.page)]];
            page.width = std::max(page.width, row.x + row.w);
            page.height = std::max(page.height, row.y + row.h + kPad);
        }
    }

    // A sprite that does not fit its page is refused instead of silently growing the page: a taller page
    // would leave the sprites below row 2048 uncut. Background pictures are whole pages of their own sizes.
    for (size_t ti = 0; ti < tables.size(); ++ti) {
        const TableDef& t = tables[ti];
        if (t.style == SizeStyle::Background) continue;
        for (int e = 0; e < t.entries; ++e) {
            const Placed& p = placed[ti][static_cast<size_t>(e)];
            if (p.x + p.w <= kPageWidth && p.y + p.h <= kPageHeight) continue;
            std::fprintf(stderr,
                         "atlas_packer: %s entry %d (%d x %d at %d, %d on %s) does not fit a %d x %d page\n",
                         t.name.c_str(), e, p.w, p.h, p.x, p.y, t.pages[static_cast<size_t>(p.page)].c_str(),
                         kPageWidth, kPageHeight);
            return 1;
        }
    }

    if (!gameDir.empty()) {
        for (auto& [path, page] : pages) {
            page.height = (page.height + 15) / 16 * 16;
            page.pic = Picture(page.width, page.height);
        }
        for (size_t ti = 0; ti < tables.size(); ++ti) {
            const TableDef& t = tables[ti];
            for (int e = 0; e < t.entries; ++e) {
                const Placed& p = placed[ti][static_cast<size_t>(e)];
                PageState& page = pages[t.pages[static_cast<size_t>(p.page)]];
                Picture stored = numbered ? NumberedPixels(t, static_cast<int>(ti), e, p)
                                          : LookPixels(t, looks.Find(t.label, e), e, p, font);
                Blit(page.pic, stored, p.x, p.y);
            }
        }
        // After every sprite is on its page: the rings lie in the padding that no sprite covers.
        for (size_t ti = 0; ti < tables.size(); ++ti) {
            const TableDef& t = tables[ti];
            for (int e : t.extruded) {
                const Placed& p = placed[ti][static_cast<size_t>(e)];
                ExtrudeEdges(pages[t.pages[static_cast<size_t>(p.page)]].pic, p.x, p.y, p.w, p.h);
            }
        }
        for (auto& [path, page] : pages) {
            const fs::path out = fs::path(gameDir) / "data" / path;
            std::error_code ec;
            fs::create_directories(out.parent_path(), ec);
            if (!SavePngRgba(out.string(), page.pic.w, page.pic.h, page.pic.px.data())) {
                std::fprintf(stderr, "atlas_packer: cannot write %s\n", out.string().c_str());
                return 1;
            }
        }
    }

    if (!sourceDir.empty()) {
        std::ostringstream h, c;
        const char* banner =
            "// Generated by tools/atlas_packer from its list of tables; do not edit by hand.\n";
        h << "// The sprite atlas tables: where every sprite of the game sits on its page image.\n"
          << banner << "#pragma once\n\n#include \"engine/atlas_table.h\"\n\n";
        for (const TableDef& t : tables) h << "extern const stAtlasTable " << t.name << ";\n";
        h << "\n// Every table with its name, in the order above.\nconstexpr int kAtlasTableCount = "
          << tables.size() << ";\nextern const stNamedAtlasTable g_AtlasTables[kAtlasTableCount];\n";
        c << "// The sprite atlas tables: where every sprite of the game sits on its page image.\n"
          << banner
          << "// Rows: x, y, w, h, trimX, trimY, frameW, frameH, page.\n#include \"assets/atlas_tables.h\"\n";
        for (size_t ti = 0; ti < tables.size(); ++ti) {
            const TableDef& t = tables[ti];
            c << "\nconst stAtlasTable " << t.name << " = {\n    {\n";
            for (const Placed& p : placed[ti]) c << "        " << RowText(p) << ",\n";
            c << "    },\n    {";
            for (size_t p = 0; p < t.pages.size(); ++p) c << (p ? ", " : "") << "\"" << t.pages[p] << "\"";
            c << "},\n};\n";
        }
        c << "\nconst stNamedAtlasTable g_AtlasTables[kAtlasTableCount] = {\n";
        for (const TableDef& t : tables) c << "    {\"" << t.name << "\", &" << t.name << "},\n";
        c << "};\n";
        const fs::path dir = fs::path(sourceDir) / "assets";
        std::error_code ec;
        fs::create_directories(dir, ec);
        if (!WriteText(dir / "atlas_tables.h", h.str()) || !WriteText(dir / "atlas_tables.cpp", c.str())) {
            std::fprintf(stderr, "atlas_packer: cannot write the table source under %s\n",
                         dir.string().c_str());
            return 1;
        }
    }
    return 0;
}
