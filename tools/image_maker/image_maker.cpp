// Image maker: writes the plain placeholder pictures of the sample game (backgrounds, sheets, chip sets,
// the wipe picture) from a list of "style width height path" lines.
// usage: image_maker LIST OUT_DIR
// Styles: sheet (a tinted grid with a frame, a colour of its own per file), glow (soft white blobs for
// additive effects), chips and chips80 (40- and 80-pixel chips, the slope cells drawn as slopes), wipe (the
// blocks and panels of the screen wipes), backdrop (a vertical sky gradient with hills), layout (a sheet with
// the rectangles of a layout list drawn on it: "layout W H PATH LAYOUT_LIST", the list beside LIST).
// Layout list lines: "box X Y W H RRGGBB LABEL..." (a framed box of that colour, the label in small capitals
// at its top left), "pose X Y W H RRGGBB LABEL..." (such a box with a figure facing right and an arrow
// pointing right) and "digits X Y W H RRGGBB" (ten boxes of W x H side by side, showing 0 to 9).
// Talk styles: overlay (a layout over a transparent picture: "overlay W H PATH LAYOUT_LIST"), with the
// further layout lines "panel X Y W H RRGGBB" (a translucent dark panel in a frame of that colour), "body X Y
// W H RRGGBB" (a character's body without a face: head outline, neck, shoulders and dress), "faces X Y W H
// RRGGBB COLUMNS COUNT" (COUNT numbered face cells of W x H, COLUMNS a row, each framed by one-pixel lines
// shared with its neighbours: cell i starts at ((W + 1) * col + 1, (H + 1) * row + 1) from X, Y) and
// "figures X Y W H RRGGBB COLUMNS COUNT" (whole numbered characters in cells of W x H without gaps).
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/png_io.h"

namespace {

struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    Picture(int width, int height) : w(width), h(height), px(static_cast<size_t>(width) * height * 4, 0) {}
    void Set(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        if (x < 0 || y < 0 || x >= w || y >= h) return;
        uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
        p[0] = r, p[1] = g, p[2] = b, p[3] = a;
    }
    void Fill(int x0, int y0, int fw, int fh, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        for (int y = y0; y < y0 + fh; ++y)
            for (int x = x0; x < x0 + fw; ++x) Set(x, y, r, g, b, a);
    }
};

// A stable colour of its own for every file name (FNV-1a of the name, turned into a mid-bright hue).
void ColourOf(const std::string& name, uint8_t& r, uint8_t& g, uint8_t& b) {
    uint32_t hash = 2166136261u;
    for (unsigned char c : name) hash = (hash ^ c) * 16777619u;
    const double hue = (hash % 360) / 60.0;
    const double f = hue - std::floor(hue);
    const double v = 220, lo = 90, up = lo + (v - lo) * f, down = v - (v - lo) * f;
    double rgb[3];
    switch (static_cast<int>(hue) % 6) {
        case 0:
            rgb[0] = v, rgb[1] = up, rgb[2] = lo;
            break;
        case 1:
            rgb[0] = down, rgb[1] = v, rgb[2] = lo;
            break;
        case 2:
            rgb[0] = lo, rgb[1] = v, rgb[2] = up;
            break;
        case 3:
            rgb[0] = lo, rgb[1] = down, rgb[2] = v;
            break;
        case 4:
            rgb[0] = up, rgb[1] = lo, rgb[2] = v;
            break;
        default:
            rgb[0] = v, rgb[1] = lo, rgb[2] = down;
            break;
    }
    r = static_cast<uint8_t>(rgb[0]), g = static_cast<uint8_t>(rgb[1]), b = static_cast<uint8_t>(rgb[2]);
}

void Sheet(Picture& p, const std::string& name) {
    uint8_t r, g, b;
    ColourOf(name, r, g, b);
    for (int y = 0; y < p.h; ++y) {
        for (int x = 0; x < p.w; ++x) {
            const bool line = x % 64 == 0 || y % 64 == 0;
            const bool stripe = ((x + y) / 16) % 8 == 0;
            const int k = line ? 60 : stripe ? 85 : 100;
            p.Set(x, y, static_cast<uint8_t>(r * k / 100), static_cast<uint8_t>(g * k / 100),
                  static_cast<uint8_t>(b * k / 100), 255);
        }
    }
    for (int i = 0; i < 3; ++i) {  // a dark frame
        p.Fill(0, i, p.w, 1, 30, 30, 40, 255), p.Fill(0, p.h - 1 - i, p.w, 1, 30, 30, 40, 255);
        p.Fill(i, 0, 1, p.h, 30, 30, 40, 255), p.Fill(p.w - 1 - i, 0, 1, p.h, 30, 30, 40, 255);
    }
}

void Glow(Picture& p) {
    const int cell = 64;
    for (int y = 0; y < p.h; ++y) {
        for (int x = 0; x < p.w; ++x) {
            const double dx = (x % cell) - cell / 2.0 + 0.5, dy = (y % cell) - cell / 2.0 + 0.5;
            const double d = std::sqrt(dx * dx + dy * dy) / (cell / 2.0);
            const double a = d >= 1.0 ? 0.0 : (1.0 - d) * (1.0 - d);
            p.Set(x, y, 255, 255, 255, static_cast<uint8_t>(a * 255));
        }
    }
}

// Which way a chip cell slopes: 0 not at all, 1 rising to the right, 2 falling to the right.
int SlopeOfCell(int cell) {
    switch (cell) {
        case 4:
        case 64:
        case 65:
            return 1;
        case 5:
        case 84:
        case 85:
            return 2;
        default:
            return 0;
    }
}

// Chips in cells of `size` pixels (40, or 80 for chip set 50), numbered row by row, 20 to a row. The
// slope cells are clear above their diagonal.
void Chips(Picture& p, const std::string& name, int size) {
    uint8_t r, g, b;
    ColourOf(name, r, g, b);
    const int band = size / 5;
    for (int y = 0; y < p.h; ++y) {
        for (int x = 0; x < p.w; ++x) {
            const int cx = x % size, cy = y % size;
            const int slope = SlopeOfCell((y / size) * 20 + x / size);
            const int surface = slope == 1 ? size - 1 - cx : slope == 2 ? cx : 0;
            if (cy < surface) {
                p.Set(x, y, 0, 0, 0, 0);
                continue;
            }
            const bool edge = cx < 2 || cy < 2 || cx > size - 3 || cy > size - 3 || cy - surface < 2;
            const bool top = cy - surface < band;
            const int k = edge ? 50 : top ? 120 : (((x / size) + (y / size)) % 2 ? 90 : 100);
            p.Set(x, y, static_cast<uint8_t>(std::min(255, r * k / 100)),
                  static_cast<uint8_t>(std::min(255, g * k / 100)),
                  static_cast<uint8_t>(std::min(255, b * k / 100)), 255);
        }
    }
}

// The wipes cut a dark block (0, 0, 50, 50), a small dark block (0, 0, 20, 20), a light block
// (401, 301, 19, 19), three 400 x 300 panels at (0, 0), (0, 300) and (0, 600), and the checker wipe a
// rectangle (400, 0, 8t, 6t) that grows by one step a frame until the black sweep has covered the
// screen at t = 76: (400, 0, 608, 456), so the picture is 1008 or more wide.
void Wipe(Picture& p) {
    // Everything the wipes cover the screen with is black; the checker is black and clear squares of
    // 24 pixels; the light block is white.
    p.Fill(0, 0, 400, 900, 0, 0, 0, 255);
    for (int y = 0; y < 480 && y < p.h; y += 24) {
        for (int x = 400; x < p.w; x += 24) {
            if (((x - 400) / 24 + y / 24) % 2 == 0) p.Fill(x, y, 24, 24, 0, 0, 0, 255);
        }
    }
    p.Fill(400, 300, 21, 21, 255, 255, 255, 255);
}

void Backdrop(Picture& p, const std::string& name) {
    uint8_t r, g, b;
    ColourOf(name, r, g, b);
    for (int y = 0; y < p.h; ++y) {
        const double t = static_cast<double>(y) / p.h;
        for (int x = 0; x < p.w; ++x) {
            const double hill = p.h * (0.7 + 0.08 * std::sin(x * 0.006) + 0.04 * std::sin(x * 0.017 + 1.0));
            if (y > hill) {
                p.Set(x, y, static_cast<uint8_t>(r * 0.45), static_cast<uint8_t>(g * 0.55),
                      static_cast<uint8_t>(b * 0.4), 255);
            } else {
                p.Set(x, y, static_cast<uint8_t>(120 + (r - 120) * t),
                      static_cast<uint8_t>(170 + (g - 170) * t), static_cast<uint8_t>(235 + (b - 235) * t),
                      255);
            }
        }
    }
}

// Small capitals, digits and '-' in 3 x 5 cells (rows top down, bit 2 the left column), drawn twice as large.
int GlyphRows(char c, uint8_t rows[5]) {
    static const struct {
        char c;
        uint8_t r[5];
    } kGlyphs[] = {
        {'0', {7, 5, 5, 5, 7}}, {'1', {2, 6, 2, 2, 7}}, {'2', {7, 1, 7, 4, 7}}, {'3', {7, 1, 7, 1, 7}},
        {'4', {5, 5, 7, 1, 1}}, {'5', {7, 4, 7, 1, 7}}, {'6', {7, 4, 7, 5, 7}}, {'7', {7, 1, 1, 1, 1}},
        {'8', {7, 5, 7, 5, 7}}, {'9', {7, 5, 7, 1, 7}}, {'A', {2, 5, 7, 5, 5}}, {'B', {6, 5, 6, 5, 6}},
        {'C', {3, 4, 4, 4, 3}}, {'D', {6, 5, 5, 5, 6}}, {'E', {7, 4, 6, 4, 7}}, {'F', {7, 4, 6, 4, 4}},
        {'G', {3, 4, 5, 5, 3}}, {'H', {5, 5, 7, 5, 5}}, {'I', {7, 2, 2, 2, 7}}, {'J', {1, 1, 1, 5, 2}},
        {'K', {5, 5, 6, 5, 5}}, {'L', {4, 4, 4, 4, 7}}, {'M', {5, 7, 7, 5, 5}}, {'N', {6, 5, 5, 5, 5}},
        {'O', {2, 5, 5, 5, 2}}, {'P', {6, 5, 6, 4, 4}}, {'Q', {2, 5, 5, 6, 3}}, {'R', {6, 5, 6, 5, 5}},
        {'S', {3, 4, 2, 1, 6}}, {'T', {7, 2, 2, 2, 2}}, {'U', {5, 5, 5, 5, 7}}, {'V', {5, 5, 5, 5, 2}},
        {'W', {5, 5, 7, 7, 5}}, {'X', {5, 5, 2, 5, 5}}, {'Y', {5, 5, 2, 2, 2}}, {'Z', {7, 1, 2, 4, 7}},
        {'-', {0, 0, 7, 0, 0}},
    };
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    for (const auto& g : kGlyphs) {
        if (g.c != c) continue;
        for (int i = 0; i < 5; ++i) rows[i] = g.r[i];
        return 1;
    }
    return 0;
}

// Text in the small capitals, `scale` pixels a dot, clipped to the box (x0, y0, w, h).
void Text(Picture& p, const std::string& text, int x, int y, int scale, int x0, int y0, int w, int h) {
    for (char c : text) {
        uint8_t rows[5];
        if (GlyphRows(c, rows)) {
            for (int row = 0; row < 5; ++row) {
                for (int col = 0; col < 3; ++col) {
                    if (!(rows[row] & (4 >> col))) continue;
                    for (int dy = 0; dy < scale; ++dy) {
                        for (int dx = 0; dx < scale; ++dx) {
                            const int px = x + col * scale + dx, py = y + row * scale + dy;
                            if (px >= x0 && py >= y0 && px < x0 + w && py < y0 + h)
                                p.Set(px, py, 20, 20, 30, 255);
                        }
                    }
                }
            }
        }
        x += 4 * scale;
    }
}

// A box of colour rgb with a dark two-pixel frame and its label.
void Box(Picture& p, int x, int y, int w, int h, uint32_t rgb, const std::string& label, int scale) {
    const uint8_t r = rgb >> 16 & 0xFF, g = rgb >> 8 & 0xFF, b = rgb & 0xFF;
    p.Fill(x, y, w, h, 30, 30, 40, 255);
    p.Fill(x + 2, y + 2, w - 4, h - 4, r, g, b, 255);
    Text(p, label, x + 4, y + 4, scale, x + 2, y + 2, w - 4, h - 4);
}

// A standing figure in the box, facing right (its eye and an arrow under it point that way), so a picture
// of the game shows which cell was drawn and whether it was mirrored or turned upside down.
void Figure(Picture& p, int x, int y, int w, int h) {
    const int s = std::max(1, std::min(w, h) / 20);  // stroke
    const int cx = x + w / 2;
    const int head = std::max(3, std::min(w, h) / 9);
    const int headY = y + h / 4 + head;
    for (int dy = -head; dy <= head; ++dy) {
        for (int dx = -head; dx <= head; ++dx) {
            if (dx * dx + dy * dy <= head * head) p.Set(cx + dx, headY + dy, 20, 20, 30, 255);
        }
    }
    const int eye = std::max(1, head / 2);
    p.Fill(cx + head - eye - 1, headY - eye / 2, eye, eye, 250, 250, 250, 255);
    const int bottom = y + h - h / 6, neck = headY + head, hip = neck + (bottom - neck) / 2;
    p.Fill(cx - s, neck, 2 * s, hip - neck, 20, 20, 30, 255);
    p.Fill(cx - w / 5, neck + (hip - neck) / 4, 2 * (w / 5), s, 20, 20, 30, 255);
    for (int i = 0; i < bottom - hip; ++i) {
        p.Fill(cx - s - i / 3, hip + i, s, 1, 20, 20, 30, 255);
        p.Fill(cx + i / 3, hip + i, s, 1, 20, 20, 30, 255);
    }
    // The arrow along the bottom edge, toward the right.
    const int ay = y + h - 3 - 2 * s, tip = x + w - 4;
    p.Fill(x + 4, ay, tip - x - 4, s, 200, 30, 30, 255);
    for (int i = 0; i < 3 * s + 1; ++i) p.Fill(tip - i, ay - i, 1, 2 * i + s, 200, 30, 30, 255);
}

// A filled ellipse in the box (x, y, w, h).
void Ellipse(Picture& p, int x, int y, int w, int h, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    const double cx = x + w / 2.0, cy = y + h / 2.0, rx = w / 2.0, ry = h / 2.0;
    for (int py = y; py < y + h; ++py)
        for (int px = x; px < x + w; ++px) {
            const double dx = (px + 0.5 - cx) / rx, dy = (py + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1.0) p.Set(px, py, r, g, b, a);
        }
}

// A face in the box (x, y, w, h) with expression `n` (eyes open, closed, wide; mouth smiling, flat, open,
// frowning), its number in the corner; the rest of the box stays transparent.
void DrawFace(Picture& p, int x, int y, int w, int h, int n) {
    Ellipse(p, x + w / 8, y + h / 10, w * 3 / 4, h * 4 / 5, 250, 224, 200, 255);
    const int eyeY = y + h * 2 / 5, eyeW = std::max(2, w / 10), eyeH = std::max(2, h / 8);
    for (int side = 0; side < 2; ++side) {
        const int ex = x + (side ? w * 3 / 5 : w * 3 / 10);
        switch (n % 3) {
            case 0:
                Ellipse(p, ex, eyeY, eyeW, eyeH, 40, 40, 60, 255);
                break;
            case 1:  // closed
                p.Fill(ex, eyeY + eyeH / 2, eyeW, std::max(1, h / 40), 40, 40, 60, 255);
                break;
            default:  // wide
                Ellipse(p, ex - 1, eyeY - 2, eyeW + 2, eyeH + 4, 255, 255, 255, 255);
                Ellipse(p, ex + 1, eyeY, eyeW - 2, eyeH, 40, 40, 60, 255);
                break;
        }
    }
    const int mx = x + w * 2 / 5, my = y + h * 7 / 10, mw = w / 5, line = std::max(1, h / 40);
    switch (n / 3 % 4) {
        case 0:  // smile
            for (int i = 0; i < mw; ++i) {
                const double t = (i - mw / 2.0) / (mw / 2.0);
                p.Fill(mx + i, my + static_cast<int>((1 - t * t) * h / 20), 1, line, 170, 50, 60, 255);
            }
            break;
        case 1:
            p.Fill(mx, my, mw, line, 170, 50, 60, 255);
            break;
        case 2:
            Ellipse(p, mx + mw / 4, my - h / 30, mw / 2, h / 10, 150, 40, 50, 255);
            break;
        default:  // frown
            for (int i = 0; i < mw; ++i) {
                const double t = (i - mw / 2.0) / (mw / 2.0);
                p.Fill(mx + i, my + static_cast<int>(t * t * h / 20), 1, line, 170, 50, 60, 255);
            }
            break;
    }
    const std::string label = std::to_string(n);
    Text(p, label, x + 2, y + 2, std::max(1, h / 40), x, y, w, h);
}

// A body without a face (the face cell is laid over it): head outline, neck, shoulders, dress.
void DrawBody(Picture& p, int x, int y, int w, int h, uint32_t rgb) {
    const uint8_t r = rgb >> 16 & 0xFF, g = rgb >> 8 & 0xFF, b = rgb & 0xFF;
    Ellipse(p, x + w / 4, y, w / 2, h / 4, 90, 60, 40, 255);  // hair
    p.Fill(x + w * 9 / 20, y + h / 4, w / 10, h / 20, 250, 224, 200, 255);
    Ellipse(p, x + w / 10, y + h * 3 / 10, w * 4 / 5, h / 5, r, g, b, 255);
    for (int row = y + h * 2 / 5; row < y + h; ++row) {  // a dress widening downwards
        const int half = w / 4 + (row - y - h * 2 / 5) * w / 4 / std::max(1, h * 3 / 5);
        p.Fill(x + w / 2 - half, row, 2 * half, 1, r, g, b, 255);
    }
    p.Fill(x + w / 2 - 1, y + h * 2 / 5, 2, h * 3 / 5, r / 2, g / 2, b / 2, 255);
}

// The boxes of a layout list over a sheet (over nothing for an overlay). False on a malformed line.
bool Layout(Picture& p, const std::filesystem::path& list, const std::string& name, bool overlay = false) {
    if (!overlay) Sheet(p, name);
    std::ifstream in(list);
    if (!in) {
        std::fprintf(stderr, "image_maker: cannot read %s\n", list.string().c_str());
        return false;
    }
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string kind, colour, label, word;
        int x = 0, y = 0, w = 0, h = 0;
        if (!(words >> kind >> x >> y >> w >> h >> colour) || w < 6 || h < 6 || colour.size() != 6 ||
            colour.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
            std::fprintf(stderr, "image_maker: %s:%d: bad line\n", list.string().c_str(), lineNo);
            return false;
        }
        const uint32_t rgb = static_cast<uint32_t>(std::stoul(colour, nullptr, 16));
        while (words >> word) label += (label.empty() ? "" : " ") + word;
        if (kind == "box") {
            Box(p, x, y, w, h, rgb, label, 2);
        } else if (kind == "pose") {
            Box(p, x, y, w, h, rgb, label, w >= 80 ? 2 : 1);
            Figure(p, x, y, w, h);
        } else if (kind == "digits") {
            for (int d = 0; d < 10; ++d) {
                Box(p, x + d * w, y, w, h, rgb, "", 2);
                // The digit as large as the cell allows.
                const int scale = std::max(1, std::min((w - 4) / 3, (h - 4) / 5));
                Text(p, std::string(1, static_cast<char>('0' + d)), x + d * w + (w - 3 * scale) / 2,
                     y + (h - 5 * scale) / 2, scale, x + d * w, y, w, h);
            }
        } else if (kind == "panel") {
            p.Fill(x, y, w, h, rgb >> 16 & 0xFF, rgb >> 8 & 0xFF, rgb & 0xFF, 255);
            p.Fill(x + 3, y + 3, w - 6, h - 6, 16, 18, 40, 215);
            Text(p, label, x + 8, y + 8, 2, x + 3, y + 3, w - 6, h - 6);
        } else if (kind == "body") {
            DrawBody(p, x, y, w, h, rgb);
        } else if (kind == "faces" || kind == "figures") {
            std::istringstream counts(label);
            int columns = 0, count = 0;
            if (!(counts >> columns >> count) || columns < 1 || count < 1) {
                std::fprintf(stderr, "image_maker: %s:%d: bad cell counts\n", list.string().c_str(), lineNo);
                return false;
            }
            for (int i = 0; i < count; ++i) {
                const int col = i % columns, row = i / columns;
                if (kind == "faces") {
                    // One-pixel lines around every cell, shared between neighbours.
                    const int cx = x + (w + 1) * col, cy = y + (h + 1) * row;
                    p.Fill(cx, cy, w + 2, h + 2, 20, 20, 30, 255);
                    p.Fill(cx + 1, cy + 1, w, h, 0, 0, 0, 0);
                    DrawFace(p, cx + 1, cy + 1, w, h, i);
                } else {
                    // The body's head is the top quarter of the body box; the face sits inside it.
                    const int cx = x + w * col, cy = y + h * row;
                    const int bx = cx + w / 8, by = cy + h / 8, bw = w * 3 / 4, bh = h * 7 / 8;
                    DrawBody(p, bx, by, bw, bh, rgb);
                    DrawFace(p, bx + bw / 3, by + bh / 40, bw / 3, bh / 5, i);
                }
            }
        } else {
            std::fprintf(stderr, "image_maker: %s:%d: unknown kind %s\n", list.string().c_str(), lineNo,
                         kind.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: image_maker LIST OUT_DIR\n");
        return 2;
    }
    std::ifstream list(argv[1]);
    if (!list) {
        std::fprintf(stderr, "image_maker: cannot read %s\n", argv[1]);
        return 1;
    }
    const std::filesystem::path out = argv[2];
    std::string line;
    int lineNo = 0, written = 0;
    while (std::getline(list, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream in(line);
        std::string style, path;
        int w = 0, h = 0;
        if (!(in >> style >> w >> h >> path) || w <= 0 || h <= 0 || w > 4096 || h > 4096 ||
            path.find("..") != std::string::npos || path[0] == '/') {
            std::fprintf(stderr, "image_maker: %s:%d: bad line\n", argv[1], lineNo);
            return 1;
        }
        Picture p(w, h);
        if (style == "sheet")
            Sheet(p, path);
        else if (style == "glow")
            Glow(p);
        else if (style == "chips")
            Chips(p, path, 40);
        else if (style == "chips80")
            Chips(p, path, 80);
        else if (style == "wipe")
            Wipe(p);
        else if (style == "backdrop")
            Backdrop(p, path);
        else if (style == "layout" || style == "overlay") {
            std::string layoutList;
            if (!(in >> layoutList) || layoutList.find("..") != std::string::npos || layoutList[0] == '/' ||
                !Layout(p, std::filesystem::path(argv[1]).parent_path() / layoutList, path,
                        style == "overlay"))
                return 1;
        } else {
            std::fprintf(stderr, "image_maker: %s:%d: unknown style %s\n", argv[1], lineNo, style.c_str());
            return 1;
        }
        const std::filesystem::path file = out / path;
        std::error_code ec;
        std::filesystem::create_directories(file.parent_path(), ec);
        if (!SavePngRgba(file.string(), w, h, p.px.data())) {
            std::fprintf(stderr, "image_maker: cannot write %s\n", file.string().c_str());
            return 1;
        }
        ++written;
    }
    std::printf("image_maker: %d pictures\n", written);
    return 0;
}
