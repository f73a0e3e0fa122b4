// Image maker: writes the plain pictures of the sample game (backgrounds, sheets, chip sets, the wipe
// picture, the menu and HUD sheets, the heroine's poses) from a list of "style width height path" lines.
// usage: image_maker LIST OUT_DIR [--font FONT.ttf | --numbered]
// The pictures show what the game draws from them: words on the menu entries, digits where the game
// counts, the heroine in each pose, scenery behind the stages. With --numbered every picture is the plain
// placeholder instead (labelled boxes, grids), the look developers check rectangles with.
// Styles: sheet (a tinted grid with a frame, a colour of its own per file; in the pictures' look: soft
// rounded tiles of 40 pixels), glow (soft white blobs for additive effects), chips and chips80 (40- and
// 80-pixel chips, the slope cells drawn as slopes), wipe (the blocks and panels of the screen wipes),
// backdrop (a sky with hills; in the pictures' look: sky, clouds and two ranges of hills), layout (a sheet
// with the rectangles of a layout list drawn on it: "layout W H PATH LAYOUT_LIST", the list beside LIST).
// Layout list lines: "box X Y W H RRGGBB LABEL..." (a box of that colour with a dark rim 3 pixels wide and
// its label: in small capitals at its top left, in the pictures' look centred, at most half the box high),
// "pose X Y W H RRGGBB LABEL..." (the heroine in the pose LABEL, "N-k" for pose N frame k, facing right; the
// placeholder adds the box and an arrow pointing right) and "digits X Y W H RRGGBB" (ten cells of W x H
// side by side, showing 0 to 9; in the pictures' look white digits outlined in dark, on nothing).
// "base sheet|glow|clear|scenery" (the first line: what lies under the rectangles, sheet when left out;
// the placeholders put the plain sheet under clear, and the backdrop under scenery). Lines of the pictures'
// look only (skipped by --numbered): "look KIND X Y W H [RRGGBB] [TEXT]" (a picture of
// tools/sample_art/looks.h in the box; "#k" at the end of the words picks animation frame k), "lbox X Y W H
// RRGGBB LABEL" (a box as above) and "clear X Y W H" (the box made transparent).
// Talk styles: overlay (a layout over a transparent picture: "overlay W H PATH LAYOUT_LIST"), with the
// further layout lines "panel X Y W H RRGGBB" (a translucent dark panel in a frame of that colour), "body X Y
// W H RRGGBB face=FX,FY,FW,FH WORDS" (a character in a dress of that colour with a face without features:
// her hair, neck, shoulders and dress, the head under the face cell's box FX, FY, FW, FH of the body),
// "faces X Y W H RRGGBB COLUMNS COUNT WORDS" (COUNT face cells of W x H, COLUMNS a row, each framed by
// one-pixel lines shared with its neighbours: cell i starts at ((W + 1) * col + 1, (H + 1) * row + 1) from X,
// Y) and "figures X Y W H RRGGBB COLUMNS COUNT WORDS" (whole characters in cells of W x H without gaps).
// WORDS describe the character and the expression of each cell in turn, repeated when there are fewer
// (tools/sample_art/faces.h: "hair=RRGGBB style=long ornament=ribbon smile happy surprised"); the numbered
// placeholders draw the numbered faces and bodies instead.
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
#include "tools/sample_art/faces.h"
#include "tools/sample_art/looks.h"

namespace {

// The picture being made: a canvas with the placeholder look's plain writes (no blending).
struct Picture : sampleart::Canvas {
    Picture(int width, int height) : sampleart::Canvas(width, height) {}
    void Set(int x, int y, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        Put(x, y, sampleart::Rgba{r, g, b, a});
    }
    void Fill(int x0, int y0, int fw, int fh, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        for (int y = y0; y < y0 + fh; ++y)
            for (int x = x0; x < x0 + fw; ++x) Set(x, y, r, g, b, a);
    }
};

// How the pictures are drawn: their own look (with the face of their words) or the numbered placeholders.
struct Look {
    bool numbered = false;
    sampleart::TextFace font;
};
Look g_Look;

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
    if (g_Look.numbered) Text(p, std::to_string(n), x + 2, y + 2, std::max(1, h / 40), x, y, w, h);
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

// The head whose face fills a face cell (x, y, w, h) of a character sheet: the face, its fringe and what it
// wears in the hair stay inside the cell; the body picture puts the same head under the same box.
sampleart::Head FaceCellHead(double x, double y, double w, double h) {
    const double r = std::min(w / 2.3, h / 2.5);
    return sampleart::Head{x + w / 2, y + 1.28 * r + 1, r};
}

// --- The pictures' look --------------------------------------------------------------------------------

sampleart::Rgba Rgb(uint32_t rgb) { return sampleart::Hex(rgb); }

// Soft rounded tiles of 40 pixels in the file's colour: what an unlisted part of a sprite sheet shows.
void LookSheet(Picture& p, const std::string& name) {
    uint8_t r, g, b;
    ColourOf(name, r, g, b);
    const sampleart::Rgba base{r, g, b, 170};
    for (int y = 0; y + 40 <= p.h; y += 40)
        for (int x = 0; x + 40 <= p.w; x += 40) {
            sampleart::FillRoundRect(p, x + 3, y + 3, 34, 34, 8, sampleart::Shade(base, 0.7));
            sampleart::FillRoundRect(p, x + 5, y + 5, 30, 28, 7, base);
        }
}

// Chips: each cell a block of the file's colour with mortar lines (two rows of bricks), a lit top band of
// eight pixels and a darker two-pixel rim; the slope cells are clear above their diagonal.
void LookChips(Picture& p, const std::string& name, int size) {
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
            // Mortar: a line across the middle and upright joints offset by half a brick in each row.
            const int half = size / 2;
            const bool mortar =
                !top && (cy == half || cy == half + 1 ||
                         (cy < half ? (cx == half || cx == half + 1) : (cx < 2 || cx >= size - 2)));
            const int k = edge ? 50 : top ? 120 : mortar ? 75 : (((x / size) + (y / size)) % 2 ? 90 : 100);
            p.Set(x, y, static_cast<uint8_t>(std::min(255, r * k / 100)),
                  static_cast<uint8_t>(std::min(255, g * k / 100)),
                  static_cast<uint8_t>(std::min(255, b * k / 100)), 255);
        }
    }
}

// A box of the pictures' look: a dark rim 3 pixels wide (45 % of the colour), the flat colour inside and
// the label centred in white outlined in dark, at most half the box high.
void LookBox(Picture& p, int x, int y, int w, int h, uint32_t rgb, const std::string& label) {
    const sampleart::Rgba col = Rgb(rgb);
    sampleart::FillRect(p, x, y, w, h, sampleart::Shade(col, 0.45));
    sampleart::FillRect(p, x + 3, y + 3, w - 6, h - 6, col);
    if (!label.empty())
        g_Look.font.DrawFit(p, label, x + 6, y + 4, w - 12, h - 8, sampleart::Rgba{255, 255, 255, 255},
                            sampleart::Rgba{24, 20, 32, 255}, std::max(1.0, std::min(w, h) / 22.0), true,
                            std::max(8, h / 2));
}

// One character per cell of w x h from x, y: white, outlined in dark, as large as the cell allows.
void LookGlyphs(Picture& p, int x, int y, int w, int h, const std::string& chars) {
    int i = 0;
    for (char ch : chars) {
        sampleart::Look look{"glyph", sampleart::Rgba{255, 255, 255, 255}, std::string(1, ch)};
        p.Clip(x + i * w, y, w, h);
        sampleart::DrawLook(p, look, 0, x + i * w, y, w, h, g_Look.font);
        p.NoClip();
        ++i;
    }
}

// The heroine in pose `label` ("N-k": pose N, frame k; or a name: LADDER, ITEM, WAVE) in the cell, facing
// right, her feet on the cell's bottom: brown hair with a red ribbon, a pink dress, arms and legs set by the
// pose. In the cast poses whose cell is moved toward her facing she stands behind the cell's centre.
void Heroine(Picture& p, int x, int y, int w, int h, const std::string& label) {
    using sampleart::Rgba;
    const Rgba hair{150, 90, 50, 255}, skin{252, 224, 200, 255}, dress{240, 110, 160, 255};
    const Rgba dressDark = sampleart::Shade(dress, 0.6), ink{24, 20, 32, 255}, ribbon{230, 40, 60, 255};
    const Rgba shoe{120, 60, 40, 255}, wand{250, 210, 80, 255};
    int pose = -1, frame = 0;
    if (std::isdigit(static_cast<unsigned char>(label[0]))) {
        pose = std::atoi(label.c_str());
        const size_t dash = label.find('-');
        frame = dash == std::string::npos ? 0 : std::atoi(label.c_str() + dash + 1);
    }
    p.Clip(x, y, w, h);
    if (label.rfind("ITEM", 0) == 0) {
        // The goal item: a big star with its light.
        sampleart::Glow(p, x + w / 2.0, y + h / 2.0, w / 2.0, h / 2.0, Rgba{255, 240, 150, 200}, 1.5);
        sampleart::Star(p, x + w / 2.0, y + h / 2.0 + 3, h * 0.45, h * 0.2, 5, Rgba{250, 200, 40, 255});
        p.NoClip();
        return;
    }
    if (label.rfind("WAVE", 0) == 0) {
        // The axe's wave: a crescent of light rising to the right.
        for (int i = 0; i < 6; ++i)
            sampleart::Ring(p, x + w * 0.2, y + h * 0.6, w * 0.7 - i * 2, h * 0.5 - i * 3, 3,
                            Rgba{200, 230, 255, static_cast<uint8_t>(230 - i * 30)});
        p.NoClip();
        return;
    }
    const bool small = pose >= 80 && pose <= 103;
    const bool back = pose == 60 || pose == 61 || label.rfind("LADDER", 0) == 0 || pose == 111 || pose == 112;
    const bool front = pose == 16 || pose == 17 || pose == 34 || pose == 35 || pose == 104 || pose == 105;
    // Figure size: 74 pixels tall in an 80-pixel cell, 36 in the small cells, up to 100 in the tall ones.
    const double fh = small ? h * 0.92 : std::min(h * 0.92, std::max(74.0, h * 0.78));
    double cx = x + w / 2.0;
    const bool shifted = (pose >= 28 && pose <= 31) || (pose >= 38 && pose <= 41) ||
                         (pose >= 44 && pose <= 45) || (pose >= 72 && pose <= 79);
    if (shifted) cx -= 20;
    const double s = fh / 74.0;  // unit: one pixel of the 74-pixel figure
    const double feet = y + h - 1;
    double crouch = 0, lean = 0, legSwing = 0, armFront = 0.35, armBack = -0.35;  // arm angles from down
    bool wandOut = false, curled = false, swim = false, hurt = false, tea = false, broom = false;
    const int group = pose >= 0 ? pose / 2 * 2 : -1;
    switch (group) {
        case 0:
            crouch = (frame % 3) * 0.01;
            break;
        case 2:
            legSwing = (frame % 2 ? 1 : -1) * 0.35;
            armFront = (frame % 2 ? -0.4 : 0.4);
            armBack = -armFront;
            break;
        case 4:
            legSwing = (frame % 2 ? 1 : -1) * 0.7;
            lean = 0.25;
            armFront = (frame % 2 ? -0.9 : 0.9);
            armBack = -armFront;
            break;
        case 6:
            armFront = 2.6;
            armBack = -2.6;
            legSwing = 0.15;
            break;
        case 8:
            armFront = 2.2;
            armBack = -2.0;
            crouch = 0.12;
            legSwing = 0.3;
            break;
        case 10:
            crouch = 0.1 + 0.08 * std::min(frame, 3);
            break;
        case 12:
            crouch = 0.3 - 0.1 * std::min(frame, 3);
            break;
        case 14:
            lean = -0.3;
            hurt = true;
            armFront = 1.8;
            armBack = -1.8;
            break;
        case 18:
            lean = -0.25;
            crouch = 0.3;
            legSwing = 0.8;
            armFront = 1.2;
            break;
        case 26:
            curled = true;
            break;
        case 52:
        case 54:
            swim = true;
            break;
        case 56:
            broom = true;
            crouch = 0.3;
            break;
        case 58:
            tea = true;
            crouch = 0.35;
            break;
        case 80:
        case 82:
        case 86:
        case 88:
        case 90:
        case 92:
        case 94:
        case 96:
        case 100:
        case 102:
            break;
        case 104:
        case 106:
            armFront = 2.8;
            armBack = -2.8;
            break;
        default:
            if (pose >= 28 && pose <= 51) wandOut = true, armFront = 1.6;
            if (pose >= 62 && pose <= 79) wandOut = true, armFront = 1.5;
            if (pose == 108 || pose == 110) armFront = 2.6, armBack = -2.6, wandOut = true;
            break;
    }
    if (small && group == 92) crouch = 0.25;
    if (curled) {
        // Curled up inside her ball: a round bundle of hair, dress and one eye.
        const double r = std::min(w, h) * 0.36, cy = y + h - r - 4;
        sampleart::FillEllipse(p, cx, cy, r, r, dress);
        sampleart::FillEllipse(p, cx + r * 0.2, cy - r * 0.35, r * 0.55, r * 0.5, hair);
        sampleart::FillEllipse(p, cx + r * 0.35, cy - r * 0.2, r * 0.38, r * 0.36, skin);
        sampleart::FillEllipse(p, cx + r * 0.5, cy - r * 0.22, r * 0.08, r * 0.12, ink);
        sampleart::FillEllipse(p, cx - r * 0.1, cy - r * 0.8, r * 0.25, r * 0.15, ribbon);
        p.NoClip();
        return;
    }
    if (swim) {
        // Lying in the water, head to the right, legs kicking behind.
        const double cy = y + h * 0.55, len = w * 0.8;
        sampleart::Line(p, cx - len * 0.5, cy + (frame % 2 ? 4 : -4) * s, cx - len * 0.15, cy, 6 * s, skin);
        sampleart::FillEllipse(p, cx, cy, len * 0.28, 10 * s, dress);
        sampleart::FillEllipse(p, cx + len * 0.32, cy - 4 * s, 11 * s, 11 * s, hair);
        sampleart::FillEllipse(p, cx + len * 0.36, cy - 2 * s, 8 * s, 8 * s, skin);
        sampleart::FillEllipse(p, cx + len * 0.4, cy - 3 * s, 1.6 * s, 2.4 * s, ink);
        sampleart::Line(p, cx + len * 0.1, cy, cx + len * 0.48, cy - (frame % 2 ? 10 : 2) * s, 4 * s, skin);
        p.NoClip();
        return;
    }
    const double bodyH = fh * (1 - crouch);
    const double hip = feet - bodyH * 0.36, shoulder = feet - bodyH * 0.66;
    const double headR = 11.5 * s, headY = shoulder - headR * 0.95;
    const double bodyX = cx + lean * 10 * s;
    // Legs.
    const double legLen = feet - hip;
    for (int side = -1; side <= 1; side += 2) {
        const double a = side * legSwing * 0.6;
        const double fx = bodyX + side * 3 * s + std::sin(a) * legLen, fy = hip + std::cos(a) * legLen;
        if (broom || tea) {
            sampleart::Line(p, bodyX, hip, bodyX + 10 * s, hip + 2 * s, 5 * s, skin);
            sampleart::Line(p, bodyX + 10 * s, hip + 2 * s, bodyX + 12 * s, feet - 2 * s, 5 * s, skin);
            break;
        }
        sampleart::Line(p, bodyX + side * 3 * s, hip, fx, fy - 3 * s, 5 * s, skin);
        sampleart::FillEllipse(p, fx + 1.5 * s, fy - 2.5 * s, 4.5 * s, 2.8 * s, shoe);
    }
    if (broom) {
        sampleart::Line(p, bodyX - 26 * s, hip + 4 * s, bodyX + 26 * s, hip - 2 * s, 4 * s,
                        Rgba{150, 100, 50, 255});
        sampleart::FillPolygon(p,
                               {{bodyX - 26 * s, hip - 2 * s},
                                {bodyX - 38 * s, hip - 6 * s},
                                {bodyX - 38 * s, hip + 14 * s},
                                {bodyX - 26 * s, hip + 10 * s}},
                               Rgba{220, 180, 90, 255});
    }
    if (tea) {
        sampleart::FillRect(p, bodyX - 22 * s, feet - 8 * s, 44 * s, 4 * s, Rgba{160, 110, 60, 255});
    }
    // Back arm, then the dress and the front arm.
    auto arm = [&](double angle, bool frontArm) {
        const double ax = bodyX + (frontArm ? 2 : -2) * s, ay = shoulder + 3 * s, len = 17 * s;
        const double hx = ax + std::sin(angle) * len, hy = ay + std::cos(angle) * len;
        sampleart::Line(p, ax, ay, hx, hy, 4.2 * s, frontArm ? skin : sampleart::Shade(skin, 0.85));
        if (frontArm && wandOut) {
            sampleart::Line(p, hx, hy, hx + std::sin(angle) * 10 * s, hy + std::cos(angle) * 10 * s, 2.2 * s,
                            wand);
            sampleart::Star(p, hx + std::sin(angle) * 12 * s, hy + std::cos(angle) * 12 * s, 5 * s, 2.2 * s,
                            5, wand);
        }
        if (frontArm && tea)
            sampleart::FillRoundRect(p, hx - 3 * s, hy - 5 * s, 7 * s, 6 * s, 1.5 * s,
                                     sampleart::Rgba{250, 250, 250, 255});
    };
    if (!back) arm(armBack, false);
    sampleart::FillPolygon(p,
                           {{bodyX - 6 * s, shoulder},
                            {bodyX + 6 * s, shoulder},
                            {bodyX + 14 * s, hip + 4 * s},
                            {bodyX - 14 * s, hip + 4 * s}},
                           dressDark);
    sampleart::FillPolygon(p,
                           {{bodyX - 5 * s, shoulder + 1 * s},
                            {bodyX + 5 * s, shoulder + 1 * s},
                            {bodyX + 12.5 * s, hip + 3 * s},
                            {bodyX - 12.5 * s, hip + 3 * s}},
                           dress);
    sampleart::FillRect(p, bodyX - 12 * s, hip - 1 * s, 24 * s, 3 * s, Rgba{255, 250, 250, 255});
    // Head: hair behind, face, bangs, ribbon.
    const double hx = bodyX + (front || back ? 0 : 1.5 * s);
    sampleart::FillEllipse(p, hx - (front || back ? 0 : 3 * s), headY + 2 * s, headR * 1.15, headR * 1.2,
                           hair);
    if (back) {
        sampleart::FillEllipse(p, hx, headY, headR * 1.05, headR, hair);
    } else {
        sampleart::FillEllipse(p, hx + (front ? 0 : 2 * s), headY + 1 * s, headR * 0.9, headR * 0.88, skin);
        sampleart::FillEllipse(p, hx - (front ? 0 : 2 * s), headY - headR * 0.55, headR * 1.0, headR * 0.5,
                               hair);
        if (hurt) {
            for (int k = -1; k <= 1; k += 2)
                sampleart::Line(p, hx + 5 * s - 2 * s, headY + k * 2 * s, hx + 5 * s + 2 * s,
                                headY - k * 2 * s, 1.4 * s, ink);
        } else if (front) {
            for (int k = -1; k <= 1; k += 2)
                sampleart::FillEllipse(p, hx + k * 4 * s, headY + 1 * s, 1.6 * s, 2.4 * s, ink);
        } else {
            sampleart::FillEllipse(p, hx + 6 * s, headY + 1 * s, 1.7 * s, 2.6 * s, ink);
            sampleart::FillEllipse(p, hx + 7.5 * s, headY + 5 * s, 1.6 * s, 0.8 * s,
                                   Rgba{230, 120, 120, 255});
        }
    }
    sampleart::FillEllipse(p, hx - 4 * s, headY - headR * 0.95, 5 * s, 3 * s, ribbon);
    sampleart::FillEllipse(p, hx + 2 * s, headY - headR * 0.95, 5 * s, 3 * s, ribbon);
    if (!back) arm(armFront, true);
    if (back) {
        // Both arms up the ladder or at the door.
        arm(2.6, false);
        arm(-2.6, false);
    }
    p.NoClip();
}

// The boxes of a layout list over a sheet (over nothing for an overlay). False on a malformed line.
bool Layout(Picture& p, const std::filesystem::path& list, const std::string& name, bool overlay = false) {
    std::ifstream in(list);
    if (!in) {
        std::fprintf(stderr, "image_maker: cannot read %s\n", list.string().c_str());
        return false;
    }
    std::string line;
    int lineNo = 0;
    bool based = overlay;
    auto base = [&](const std::string& kind) {
        based = true;
        if (kind == "glow")
            Glow(p);
        else if (kind == "scenery")
            g_Look.numbered ? Backdrop(p, name) : sampleart::DrawScenery(p, name, 0, 0, p.w, p.h);
        else if (g_Look.numbered)
            Sheet(p, name);
        else if (kind == "sheet")
            LookSheet(p, name);
        // clear: nothing under the rectangles
    };
    while (std::getline(in, line)) {
        ++lineNo;
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string kind;
        words >> kind;
        if (kind == "base") {
            std::string what;
            words >> what;
            if (what != "sheet" && what != "glow" && what != "clear" && what != "scenery") {
                std::fprintf(stderr, "image_maker: %s:%d: unknown base %s\n", list.string().c_str(), lineNo,
                             what.c_str());
                return false;
            }
            if (!based) base(what);
            continue;
        }
        if (!based) base("sheet");
        if (kind == "lbox") {
            // lbox X Y W H RRGGBB LABEL: the box of the pictures' look only.
            int x = 0, y = 0, w = 0, h = 0;
            std::string colour, label, word;
            if (!(words >> x >> y >> w >> h >> colour) || w < 6 || h < 6 || colour.size() != 6 ||
                colour.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
                std::fprintf(stderr, "image_maker: %s:%d: bad line\n", list.string().c_str(), lineNo);
                return false;
            }
            while (words >> word) label += (label.empty() ? "" : " ") + word;
            if (!g_Look.numbered)
                LookBox(p, x, y, w, h, static_cast<uint32_t>(std::stoul(colour, nullptr, 16)), label);
            continue;
        }
        if (kind == "look" || kind == "clear") {
            // look KIND X Y W H [RRGGBB] [TEXT]; clear X Y W H. The placeholder look skips both.
            std::string lookKind;
            if (kind == "look") words >> lookKind;
            int x = 0, y = 0, w = 0, h = 0;
            if (!(words >> x >> y >> w >> h) || w < 1 || h < 1) {
                std::fprintf(stderr, "image_maker: %s:%d: bad line\n", list.string().c_str(), lineNo);
                return false;
            }
            if (g_Look.numbered) continue;
            if (kind == "clear") {
                p.Fill(x, y, w, h, 0, 0, 0, 0);
                continue;
            }
            std::string rest, word;
            while (words >> word) rest += (rest.empty() ? "" : " ") + word;
            sampleart::Look look{lookKind, sampleart::Rgba{200, 200, 200, 255}, rest};
            if (sampleart::TakeColour(rest, &look.colour)) look.text = rest;
            // An animation frame may be given as "#k" at the end of the words.
            int frame = 0;
            const size_t hash = look.text.rfind('#');
            if (hash != std::string::npos && hash + 1 < look.text.size() &&
                std::isdigit(static_cast<unsigned char>(look.text[hash + 1]))) {
                frame = std::atoi(look.text.c_str() + hash + 1);
                look.text = look.text.substr(0, hash == 0 ? 0 : hash - 1);
            }
            p.Clip(x, y, w, h);
            sampleart::DrawLook(p, look, frame, x, y, w, h, g_Look.font);
            p.NoClip();
            continue;
        }
        std::string colour, label, word;
        int x = 0, y = 0, w = 0, h = 0;
        if (!(words >> x >> y >> w >> h >> colour) || w < 6 || h < 6 || colour.size() != 6 ||
            colour.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) {
            std::fprintf(stderr, "image_maker: %s:%d: bad line\n", list.string().c_str(), lineNo);
            return false;
        }
        const uint32_t rgb = static_cast<uint32_t>(std::stoul(colour, nullptr, 16));
        while (words >> word) label += (label.empty() ? "" : " ") + word;
        if (kind == "box") {
            if (g_Look.numbered)
                Box(p, x, y, w, h, rgb, label, 2);
            else
                LookBox(p, x, y, w, h, rgb, label);
        } else if (kind == "pose") {
            if (g_Look.numbered) {
                Box(p, x, y, w, h, rgb, label, w >= 80 ? 2 : 1);
                Figure(p, x, y, w, h);
            } else {
                p.Fill(x, y, w, h, 0, 0, 0, 0);
                Heroine(p, x, y, w, h, label);
            }
        } else if (kind == "digits") {
            if (!g_Look.numbered) {
                p.Fill(x, y, 10 * w, h, 0, 0, 0, 0);
                LookGlyphs(p, x, y, w, h, "0123456789");
                continue;
            }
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
            if (g_Look.numbered || label.empty())
                Text(p, label, x + 8, y + 8, 2, x + 3, y + 3, w - 6, h - 6);
            else
                g_Look.font.DrawFit(p, label, x + 8, y + 6, w - 16, std::min(h - 12, 40), Rgb(rgb),
                                    sampleart::Rgba{16, 18, 40, 255}, 1.5, true, 30);
        } else if (kind == "body" || kind == "faces" || kind == "figures") {
            // The character's words after the cell counts (faces, figures) or the face box (body): how she
            // looks and, for the cells, the expression of each in turn.
            std::istringstream rest(label);
            int columns = 1, count = 1;
            if (kind != "body" && (!(rest >> columns >> count) || columns < 1 || count < 1)) {
                std::fprintf(stderr, "image_maker: %s:%d: bad cell counts\n", list.string().c_str(), lineNo);
                return false;
            }
            std::string words, faceBox;
            for (std::string word; rest >> word;) {
                if (word.rfind("face=", 0) == 0)
                    faceBox = word.substr(5);
                else
                    words += (words.empty() ? "" : " ") + word;
            }
            sampleart::Character who;
            who.dress = Rgb(rgb);
            std::vector<sampleart::Expression> expressions;
            std::string bad;
            if (!sampleart::ParseCharacter(words, &who, &expressions, &bad)) {
                std::fprintf(stderr, "image_maker: %s:%d: unknown word %s\n", list.string().c_str(), lineNo,
                             bad.c_str());
                return false;
            }
            if (expressions.empty()) expressions.push_back(sampleart::Expression::Smile);
            if (kind == "body") {
                int fx = 0, fy = 0, fw = 0, fh = 0;
                if (!g_Look.numbered &&
                    (std::sscanf(faceBox.c_str(), "%d,%d,%d,%d", &fx, &fy, &fw, &fh) != 4 || fw < 10 ||
                     fh < 10)) {
                    std::fprintf(stderr, "image_maker: %s:%d: body needs face=X,Y,W,H\n",
                                 list.string().c_str(), lineNo);
                    return false;
                }
                if (g_Look.numbered) {
                    DrawBody(p, x, y, w, h, rgb);
                    continue;
                }
                // The hair, the body and a face without features (its cell is laid over it).
                const sampleart::Head head = FaceCellHead(x + fx, y + fy, fw, fh);
                p.Clip(x, y, w, h);
                sampleart::DrawBackHair(p, head, who, (y + h - head.cy) / head.r * 0.45);
                sampleart::DrawShoulders(p, head, who, y + h, w * 0.42);
                sampleart::OutlinedEllipse(p, head.cx, head.cy, head.r, 1.08 * head.r,
                                           sampleart::faceparts::LineWidth(head), who.skin,
                                           sampleart::faceparts::kLine);
                p.NoClip();
                continue;
            }
            for (int i = 0; i < count; ++i) {
                const int col = i % columns, row = i / columns;
                const sampleart::Expression expression =
                    expressions[static_cast<size_t>(i) % expressions.size()];
                if (kind == "faces") {
                    // One-pixel lines around every cell, shared between neighbours.
                    const int cx = x + (w + 1) * col, cy = y + (h + 1) * row;
                    p.Fill(cx, cy, w + 2, h + 2, 20, 20, 30, 255);
                    p.Fill(cx + 1, cy + 1, w, h, 0, 0, 0, 0);
                    if (g_Look.numbered) {
                        DrawFace(p, cx + 1, cy + 1, w, h, i);
                        continue;
                    }
                    p.Clip(cx + 1, cy + 1, w, h);
                    sampleart::DrawFace(p, FaceCellHead(cx + 1, cy + 1, w, h), who, expression);
                    p.NoClip();
                } else {
                    const int cx = x + w * col, cy = y + h * row;
                    if (g_Look.numbered) {
                        // The body's head is the top quarter of the body box; the face sits inside it.
                        const int bx = cx + w / 8, by = cy + h / 8, bw = w * 3 / 4, bh = h * 7 / 8;
                        DrawBody(p, bx, by, bw, bh, rgb);
                        DrawFace(p, bx + bw / 3, by + bh / 40, bw / 3, bh / 5, i);
                        continue;
                    }
                    p.Clip(cx, cy, w, h);
                    sampleart::DrawFigure(p, cx, cy, w, h, who, expression);
                    p.NoClip();
                }
            }
        } else {
            std::fprintf(stderr, "image_maker: %s:%d: unknown kind %s\n", list.string().c_str(), lineNo,
                         kind.c_str());
            return false;
        }
    }
    if (!based) base("sheet");
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3 || argc > 5 || (argc == 4 && std::string(argv[3]) != "--numbered") ||
        (argc == 5 && std::string(argv[3]) != "--font")) {
        std::fprintf(stderr, "usage: image_maker LIST OUT_DIR [--font FONT.ttf | --numbered]\n");
        return 2;
    }
    g_Look.numbered = argc != 5;
    if (argc == 3) std::fprintf(stderr, "image_maker: no --font: the numbered placeholders\n");
    if (argc == 5 && !g_Look.font.Load(argv[4])) {
        std::fprintf(stderr, "image_maker: cannot read the font %s\n", argv[4]);
        return 1;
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
        const bool numbered = g_Look.numbered;
        if (style == "sheet")
            numbered ? Sheet(p, path) : LookSheet(p, path);
        else if (style == "glow")
            Glow(p);
        else if (style == "chips")
            numbered ? Chips(p, path, 40) : LookChips(p, path, 40);
        else if (style == "chips80")
            numbered ? Chips(p, path, 80) : LookChips(p, path, 80);
        else if (style == "wipe")
            Wipe(p);
        else if (style == "backdrop")
            numbered ? Backdrop(p, path) : sampleart::DrawScenery(p, path, 0, 0, w, h);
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
