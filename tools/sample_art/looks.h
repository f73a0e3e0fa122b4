// The pictures of the sample sprites and sheets, shared by atlas_packer and image_maker: simple shapes in a
// family colour, eyes where something looks at the heroine, words where the game shows words, soft glows
// for light, and stage scenery. Each picture is drawn inside a box; nothing is drawn outside it.
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tools/sample_art/art.h"
#include "tools/sample_art/faces.h"

namespace sampleart {

// A picture kind with its colour and words (see DrawLook for the kinds).
struct Look {
    std::string kind;  // empty: nothing
    Rgba colour{200, 200, 200, 255};
    std::string text;  // words ("|" breaks a line)
};

// Takes a leading colour word off `words` ("RRGGBB" or "RRGGBBAA" followed by a blank or the end) into
// `out`; false, with nothing changed, when the words do not start with one.
inline bool TakeColour(std::string& words, Rgba* out) {
    const size_t end = words.find(' ');
    const size_t n = end == std::string::npos ? words.size() : end;
    if ((n != 6 && n != 8) ||
        words.substr(0, n).find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
        return false;
    const uint32_t v = static_cast<uint32_t>(std::stoul(words.substr(0, n), nullptr, 16));
    *out = n == 6 ? Hex(v) : Hex(v >> 8, static_cast<uint8_t>(v & 0xFF));
    words = end == std::string::npos ? std::string() : words.substr(end + 1);
    return true;
}

namespace lookparts {

inline const Rgba kInk{24, 20, 32, 255};
inline const Rgba kWhite{255, 255, 255, 255};

// Eyes looking to the right, centred at (cx, cy), `r` the eye radius.
inline void Eyes(Canvas& c, double cx, double cy, double r, double gap) {
    for (int side = -1; side <= 1; side += 2) {
        const double ex = cx + side * gap;
        FillEllipse(c, ex, cy, r, r * 1.25, kWhite);
        FillEllipse(c, ex - r * 0.35, cy + r * 0.1, r * 0.6, r * 0.75, kInk);
        FillEllipse(c, ex - r * 0.15, cy - r * 0.35, r * 0.22, r * 0.22, kWhite);
    }
}

inline void Smile(Canvas& c, double cx, double cy, double w, double t) {
    for (int i = 0; i <= 8; ++i) {
        const double a0 = M_PI * (0.15 + 0.7 * i / 8.0), a1 = M_PI * (0.15 + 0.7 * (i + 1) / 8.0);
        if (i == 8) break;
        Line(c, cx + std::cos(a0) * w / 2, cy + std::sin(a0) * w / 4, cx + std::cos(a1) * w / 2,
             cy + std::sin(a1) * w / 4, t, kInk);
    }
}

// A round creature filling the box: shaded body, eyes, a small smile. `squash` < 1 flattens it.
inline void Blob(Canvas& c, Rgba col, double x, double y, double w, double h, double squash) {
    const double rx = w * 0.46, ry = h * 0.46 * squash;
    const double cx = x + w / 2, cy = y + h - ry - h * 0.04;
    FillEllipse(c, cx, cy, rx + 1.5, ry + 1.5, Shade(col, 0.35));
    FillEllipse(c, cx, cy, rx, ry, col);
    FillEllipse(c, cx, cy + ry * 0.35, rx * 0.85, ry * 0.55, Shade(col, 0.85));
    FillEllipse(c, cx - rx * 0.35, cy - ry * 0.45, rx * 0.25, ry * 0.18, Shade(col, 1.5));
    const double m = std::min(rx, ry);
    Eyes(c, cx - rx * 0.12, cy - ry * 0.12, std::max(1.5, m * 0.2), m * 0.34);
    if (m > 10) Smile(c, cx - rx * 0.12, cy + ry * 0.28, m * 0.5, std::max(1.0, m / 14));
}

inline void Jelly(Canvas& c, Rgba col, double x, double y, double w, double h, int entry) {
    const double cx = x + w / 2, top = y + h * 0.05, domeH = h * 0.55, rx = w * 0.45;
    // Tentacles, swaying by frame.
    for (int i = 0; i < 4; ++i) {
        const double tx = cx - rx * 0.6 + i * rx * 0.4;
        const double sway = ((entry + i) % 2 ? 1 : -1) * w * 0.05;
        Line(c, tx, top + domeH * 0.8, tx + sway, y + h * 0.95, std::max(1.5, w * 0.07), Shade(col, 0.7));
    }
    FillShape(c, cx - rx, top, cx + rx, top + domeH, Shade(col, 0.35), [=](double px, double py) {
        const double e = EllipseDist(px, py, cx, top + domeH, rx + 1.5, domeH + 1.5);
        return std::max(e, py - (top + domeH));
    });
    FillShape(c, cx - rx, top, cx + rx, top + domeH, col, [=](double px, double py) {
        const double e = EllipseDist(px, py, cx, top + domeH, rx, domeH);
        return std::max(e, py - (top + domeH));
    });
    FillEllipse(c, cx - rx * 0.4, top + domeH * 0.35, rx * 0.2, domeH * 0.15, Shade(col, 1.6));
    const double m = std::min(rx, domeH);
    Eyes(c, cx - rx * 0.1, top + domeH * 0.62, std::max(1.5, m * 0.18), m * 0.32);
}

inline void Crab(Canvas& c, Rgba col, double x, double y, double w, double h) {
    const double cx = x + w / 2;
    const Rgba shell = Shade(col, 1.2), claw = Shade(col, 0.8);
    // Shell: a spiral cone on the back.
    // Facing left: the shell behind on the right, the claws in front on the left.
    FillEllipse(c, cx + w * 0.05, y + h * 0.42, w * 0.38, h * 0.36, Shade(shell, 0.4));
    FillEllipse(c, cx + w * 0.05, y + h * 0.42, w * 0.35, h * 0.33, shell);
    Ring(c, cx + w * 0.05, y + h * 0.42, w * 0.2, h * 0.18, std::max(1.0, w / 25), Shade(shell, 0.6));
    // Body and claws.
    FillEllipse(c, cx - w * 0.1, y + h * 0.72, w * 0.34, h * 0.2, claw);
    FillEllipse(c, cx - w * 0.4, y + h * 0.6, w * 0.1, h * 0.12, claw);
    FillEllipse(c, cx + w * 0.3, y + h * 0.7, w * 0.1, h * 0.1, claw);
    Eyes(c, cx - w * 0.18, y + h * 0.62, std::max(1.5, std::min(w, h) * 0.07), std::min(w, h) * 0.1);
}

inline void Fish(Canvas& c, Rgba col, double x, double y, double w, double h, bool stripes) {
    // Facing left: the head on the left, the tail on the right.
    const double cx = x + w * 0.45, cy = y + h / 2;
    FillPolygon(c, {{x + w * 0.98, y + h * 0.15}, {x + w * 0.7, cy}, {x + w * 0.98, y + h * 0.85}},
                Shade(col, 0.7));
    FillEllipse(c, cx, cy, w * 0.42 + 1, h * 0.4 + 1, Shade(col, 0.35));
    FillEllipse(c, cx, cy, w * 0.42, h * 0.4, col);
    if (stripes)
        for (int i = 0; i < 3; ++i)
            FillRect(c, cx - w * 0.25 + i * w * 0.15, cy - h * 0.3, std::max(1.0, w * 0.05), h * 0.6,
                     Shade(col, 0.6));
    FillEllipse(c, cx, cy + h * 0.15, w * 0.3, h * 0.12, Shade(col, 1.3));
    const double r = std::max(1.5, std::min(w, h) * 0.1);
    FillEllipse(c, cx - w * 0.22, cy - h * 0.1, r, r, kWhite);
    FillEllipse(c, cx - w * 0.25, cy - h * 0.1, r * 0.55, r * 0.55, kInk);
}

inline void Bird(Canvas& c, Rgba col, double x, double y, double w, double h, int entry) {
    // Facing left: the beak on the left.
    const double cx = x + w * 0.52, cy = y + h * 0.55;
    FillEllipse(c, cx, cy, w * 0.36 + 1, h * 0.34 + 1, Shade(col, 0.35));
    FillEllipse(c, cx, cy, w * 0.36, h * 0.34, col);
    const double up = entry % 2 ? -1 : 1;
    FillPolygon(c, {{cx + w * 0.1, cy}, {cx + w * 0.45, cy - up * h * 0.35}, {cx - w * 0.1, cy - h * 0.05}},
                Shade(col, 0.75));
    FillPolygon(c,
                {{cx - w * 0.3, cy - h * 0.12}, {x + w * 0.02, cy - h * 0.02}, {cx - w * 0.3, cy + h * 0.08}},
                Rgba{250, 190, 40, 255});
    const double r = std::max(1.5, std::min(w, h) * 0.09);
    FillEllipse(c, cx - w * 0.18, cy - h * 0.14, r, r, kWhite);
    FillEllipse(c, cx - w * 0.2, cy - h * 0.14, r * 0.55, r * 0.55, kInk);
}

// A girl seen from the front: hair, face with eyes, a dress of the colour; `hat` adds a witch's hat.
inline void Girl(Canvas& c, Rgba col, double x, double y, double w, double h, bool hat, Rgba hair) {
    const double cx = x + w / 2;
    const double headR = std::min(w * 0.3, h * 0.2);
    const double headY = y + h * (hat ? 0.36 : 0.25);
    // Dress.
    FillPolygon(c,
                {{cx - w * 0.12, headY + headR * 0.8},
                 {cx + w * 0.12, headY + headR * 0.8},
                 {cx + w * 0.42, y + h * 0.96},
                 {cx - w * 0.42, y + h * 0.96}},
                Shade(col, 0.35));
    FillPolygon(c,
                {{cx - w * 0.1, headY + headR * 0.9},
                 {cx + w * 0.1, headY + headR * 0.9},
                 {cx + w * 0.38, y + h * 0.94},
                 {cx - w * 0.38, y + h * 0.94}},
                col);
    FillRect(c, cx - w * 0.04, headY + headR, w * 0.08, h * 0.5, Shade(col, 1.3));
    // Hair behind, face, eyes.
    FillEllipse(c, cx, headY + headR * 0.2, headR * 1.2, headR * 1.25, hair);
    FillEllipse(c, cx, headY + headR * 0.15, headR * 0.92, headR * 0.92, Rgba{252, 226, 204, 255});
    FillEllipse(c, cx, headY - headR * 0.55, headR * 1.0, headR * 0.45, hair);
    Eyes(c, cx, headY + headR * 0.2, std::max(1.2, headR * 0.2), headR * 0.38);
    if (hat) {
        FillEllipse(c, cx, headY - headR * 0.7, headR * 1.7, headR * 0.32, Shade(col, 0.5));
        FillPolygon(c,
                    {{cx - headR * 0.9, headY - headR * 0.75},
                     {cx + headR * 0.9, headY - headR * 0.75},
                     {cx + headR * 0.5, y + h * 0.02}},
                    Shade(col, 0.6));
    }
}

inline void Orb(Canvas& c, Rgba col, double x, double y, double w, double h) {
    const double cx = x + w / 2, cy = y + h / 2, rx = w / 2, ry = h / 2;
    Glow(c, cx, cy, rx, ry, col, 1.2);
    FillEllipse(c, cx, cy, rx * 0.45, ry * 0.45, Shade(col, 1.5));
    FillEllipse(c, cx - rx * 0.12, cy - ry * 0.12, rx * 0.18, ry * 0.18, kWhite);
}

inline void Sparkle(Canvas& c, Rgba col, double x, double y, double w, double h) {
    const double cx = x + w / 2, cy = y + h / 2, r = std::min(w, h) * 0.4;
    Glow(c, cx, cy, w / 2, h / 2, WithAlpha(col, 90), 2.5);
    FillPolygon(c,
                {{cx, cy - r},
                 {cx + r * 0.18, cy - r * 0.18},
                 {cx + r, cy},
                 {cx + r * 0.18, cy + r * 0.18},
                 {cx, cy + r},
                 {cx - r * 0.18, cy + r * 0.18},
                 {cx - r, cy},
                 {cx - r * 0.18, cy - r * 0.18}},
                Shade(col, 1.4));
    FillEllipse(c, cx, cy, r * 0.15, r * 0.15, kWhite);
}

inline void Door(Canvas& c, Rgba col, double x, double y, double w, double h) {
    // Frame, two panels, a knob and a small window: the door stands on the box's bottom edge.
    const double t = std::max(2.0, w * 0.1);
    FillRoundRect(c, x, y, w, h, w * 0.45, Shade(col, 0.35));
    FillRoundRect(c, x + t, y + t, w - 2 * t, h - t, (w - 2 * t) * 0.45, col);
    FillRoundRect(c, x + t * 1.8, y + h * 0.5, w - 3.6 * t, h * 0.38, 2, Shade(col, 0.8));
    FillEllipse(c, x + w / 2, y + h * 0.28, w * 0.16, w * 0.16, Rgba{255, 240, 170, 255});
    FillEllipse(c, x + w - t * 2.2, y + h * 0.55, std::max(1.5, w * 0.06), std::max(1.5, w * 0.06),
                Rgba{250, 210, 60, 255});
}

inline void Arrow(Canvas& c, Rgba col, double x, double y, double w, double h, int dir) {
    // dir: 0 down, 1 left, 2 right, 3 up.
    const double cx = x + w / 2, cy = y + h / 2, s = std::min(w, h) * 0.45;
    std::vector<std::pair<double, double>> pts = {{-1, -0.35}, {0.1, -0.35}, {0.1, -0.8}, {1, 0},
                                                  {0.1, 0.8},  {0.1, 0.35},  {-1, 0.35}};
    std::vector<std::pair<double, double>> out;
    for (auto [px, py] : pts) {
        double ax = px, ay = py;
        if (dir == 1) ax = -px;
        if (dir == 0) ax = -py, ay = px;
        if (dir == 3) ax = py, ay = -px;
        out.emplace_back(cx + ax * s, cy + ay * s);
    }
    FillPolygon(c, out, col);
}

inline void Spikes(Canvas& c, Rgba col, double x, double y, double w, double h) {
    const int n = std::max(2, static_cast<int>(w / 10));
    for (int i = 0; i < n; ++i) {
        const double x0 = x + w * i / n, x1 = x + w * (i + 1) / n;
        FillPolygon(c, {{x0, y + h}, {(x0 + x1) / 2, y}, {x1, y + h}}, i % 2 ? Shade(col, 0.8) : col);
    }
}

inline void SpikeBall(Canvas& c, Rgba col, double x, double y, double w, double h) {
    const double cx = x + w / 2, cy = y + h / 2, r = std::min(w, h) / 2;
    Star(c, cx, cy, r, r * 0.62, 10, Shade(col, 0.6));
    FillEllipse(c, cx, cy, r * 0.62, r * 0.62, col);
    FillEllipse(c, cx - r * 0.2, cy - r * 0.2, r * 0.18, r * 0.18, Shade(col, 1.6));
}

inline void Block(Canvas& c, Rgba col, double x, double y, double w, double h) {
    const double b = std::max(1.5, std::min(w, h) * 0.12);
    FillRect(c, x, y, w, h, Shade(col, 0.45));
    FillRect(c, x, y, w - b, h - b, Shade(col, 1.35));
    FillRect(c, x + b, y + b, w - 2 * b, h - 2 * b, col);
    Frame(c, x, y, w, h, 1, Shade(col, 0.3));
}

inline void Heart(Canvas& c, Rgba col, double x, double y, double w, double h) {
    const double cx = x + w / 2, s = std::min(w, h);
    FillEllipse(c, cx - s * 0.22, y + h / 2 - s * 0.15, s * 0.26, s * 0.26, col);
    FillEllipse(c, cx + s * 0.22, y + h / 2 - s * 0.15, s * 0.26, s * 0.26, col);
    FillPolygon(c,
                {{cx - s * 0.46, y + h / 2 - s * 0.08},
                 {cx + s * 0.46, y + h / 2 - s * 0.08},
                 {cx, y + h / 2 + s * 0.44}},
                col);
    FillEllipse(c, cx - s * 0.24, y + h / 2 - s * 0.22, s * 0.08, s * 0.08, Shade(col, 1.6));
}

inline void Moon(Canvas& c, Rgba col, double x, double y, double w, double h) {
    const double cx = x + w / 2, cy = y + h / 2, r = std::min(w, h) * 0.46;
    Glow(c, cx, cy, w / 2, h / 2, WithAlpha(col, 120), 2.0);
    Star(c, cx, cy, r, r * 0.45, 5, Shade(col, 0.5));
    Star(c, cx, cy + r * 0.05, r * 0.85, r * 0.38, 5, col);
    FillEllipse(c, cx - r * 0.15, cy - r * 0.15, r * 0.12, r * 0.12, kWhite);
}

}  // namespace lookparts

// Paints `look` for frame `entry` (the animation frame picks small variations) into the box (x, y, w, h).
// Kinds: creatures blob animal jelly crab fish stripefish bird witch girl (TEXT: hair colour) eel snow;
// things door leftdoor block crystal spikeball spikes lift switch arrow (entries 0-3: down, left, right, up)
// heart moon star bubble bomb umbrella chain cloud; light shot glow softglow spark ring beam dark; words
// panel frame text glyph letter icon; people speaker (TEXT: her words, tools/sample_art/faces.h); plain fill
// bar.
inline void DrawLook(Canvas& c, const Look& look, int entry, double x, double y, double w, double h,
                     TextFace& font) {
    using namespace lookparts;
    const std::string& k = look.kind;
    const Rgba col = look.colour;
    const double m = std::min(w, h);
    if (k.empty() || k == "none") return;
    if (k == "fill") {
        FillRect(c, x, y, w, h, col);
    } else if (k == "bar") {
        VGradient(c, static_cast<int>(x), static_cast<int>(y), static_cast<int>(std::ceil(w)),
                  static_cast<int>(std::ceil(h)), Shade(col, 1.35), Shade(col, 0.8));
    } else if (k == "panel" || k == "plate") {
        const double r = std::min(m * 0.25, 18.0), t = std::max(1.5, std::min(m * 0.06, 5.0));
        FillRoundRect(c, x, y, w, h, r, Shade(col, 0.4));
        FillRoundRect(c, x + t, y + t, w - 2 * t, h - 2 * t, r - t / 2, col);
        FillRoundRect(c, x + t * 2, y + t * 2, w - 4 * t, std::min((h - 4 * t) * 0.4, 24.0), r / 2,
                      Shade(col, 1.18));
        if (!look.text.empty())
            font.DrawFit(c, look.text, x + t * 2, y + t * 2, w - 4 * t, h - 4 * t, kWhite, Shade(col, 0.25),
                         std::max(1.0, m / 18), true, static_cast<int>(h * 0.6));
    } else if (k == "frame") {
        const double t = std::max(2.0, std::min(m * 0.1, 6.0));
        FillRoundRect(c, x, y, w, h, std::min(m * 0.25, 14.0), WithAlpha(col, 70));
        FillShape(c, x, y, x + w, y + h, col, [=](double px, double py) {
            const double r = std::min(m * 0.25, 14.0);
            const double cx = x + w / 2, cy = y + h / 2, hx = w / 2 - r, hy = h / 2 - r;
            const double qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
            const double d =
                std::sqrt(std::max(qx, 0.0) * std::max(qx, 0.0) + std::max(qy, 0.0) * std::max(qy, 0.0)) +
                std::min(std::max(qx, qy), 0.0) - r;
            return std::fabs(d + t / 2) - t / 2;
        });
    } else if (k == "text" || k == "glyph") {
        const bool big = k == "glyph";
        font.DrawFit(c, look.text, x, y, w, h, col, kInk, big ? std::max(1.5, m / 12) : std::max(1.0, m / 16),
                     true, static_cast<int>(h * (big ? 1.1 : 0.8)));
    } else if (k == "letter") {
        // A big letter with a thick dark outline and a light inner edge.
        font.DrawFit(c, look.text, x, y, w, h, col, kInk, std::max(2.0, m / 10), true,
                     static_cast<int>(h * 1.05));
    } else if (k == "blob" || k == "animal") {
        const double squash = entry % 4 == 1 ? 0.88 : entry % 4 == 3 ? 1.0 : 0.94;
        Blob(c, col, x, y, w, h, squash);
        if (k == "animal") {
            const double cx = x + w / 2;
            for (int s = -1; s <= 1; s += 2)
                FillEllipse(c, cx + s * w * 0.2, y + h * 0.18, w * 0.08, h * 0.16, Shade(col, 0.8));
        }
    } else if (k == "jelly") {
        Jelly(c, col, x, y, w, h, entry);
    } else if (k == "crab") {
        Crab(c, col, x, y, w, h);
    } else if (k == "fish" || k == "stripefish") {
        Fish(c, col, x, y, w, h, k == "stripefish");
    } else if (k == "bird") {
        Bird(c, col, x, y, w, h, entry);
    } else if (k == "witch") {
        Girl(c, col, x, y, w, h, true, Shade(col, 0.5));
    } else if (k == "girl") {
        Girl(c, col, x, y, w, h, false,
             look.text.empty() ? Rgba{120, 80, 60, 255} : Hex(std::stoul(look.text, nullptr, 16)));
    } else if (k == "shot") {
        Orb(c, col, x, y, w, h);
    } else if (k == "glow") {
        Glow(c, x + w / 2, y + h / 2, w / 2, h / 2, col, 1.6);
    } else if (k == "softglow") {
        Glow(c, x + w / 2, y + h / 2, w / 2, h / 2, WithAlpha(col, 140), 2.5);
    } else if (k == "spark") {
        Sparkle(c, col, x, y, w, h);
    } else if (k == "ring") {
        const double t = std::max(1.5, m * 0.08);
        Glow(c, x + w / 2, y + h / 2, w / 2, h / 2, WithAlpha(col, 60), 3.0);
        Ring(c, x + w / 2, y + h / 2, w / 2 - 1, h / 2 - 1, t, col);
    } else if (k == "star") {
        Star(c, x + w / 2, y + h / 2 + m * 0.04, m * 0.5, m * 0.22, 5, Shade(col, 0.5));
        Star(c, x + w / 2, y + h / 2 + m * 0.04, m * 0.42, m * 0.18, 5, col);
    } else if (k == "bubble") {
        FillEllipse(c, x + w / 2, y + h / 2, w / 2 - 0.5, h / 2 - 0.5, WithAlpha(col, 70));
        Ring(c, x + w / 2, y + h / 2, w / 2 - 0.5, h / 2 - 0.5, std::max(1.5, m * 0.06), WithAlpha(col, 220));
        FillEllipse(c, x + w * 0.34, y + h * 0.32, w * 0.1, h * 0.08, WithAlpha(kWhite, 230));
    } else if (k == "heart") {
        Heart(c, col, x, y, w, h);
    } else if (k == "moon") {
        Moon(c, col, x, y, w, h);
    } else if (k == "block") {
        Block(c, col, x, y, w, h);
    } else if (k == "crystal") {
        const double cx = x + w / 2, cy = y + h / 2;
        FillPolygon(c, {{cx, y}, {x + w, cy}, {cx, y + h}, {x, cy}}, Shade(col, 0.5));
        FillPolygon(c, {{cx, y + h * 0.1}, {x + w * 0.88, cy}, {cx, y + h * 0.9}, {x + w * 0.12, cy}}, col);
        FillPolygon(c, {{cx, y + h * 0.1}, {x + w * 0.88, cy}, {cx, cy}}, Shade(col, 1.4));
    } else if (k == "spikeball") {
        SpikeBall(c, col, x, y, w, h);
    } else if (k == "spikes") {
        // Entry (frame) 0 points up, 1 left, 2 down, 3 right; each spike dark-edged.
        const int dir = entry % 4;
        const int n = std::max(2, static_cast<int>((dir % 2 ? h : w) / 10));
        for (int i = 0; i < n; ++i) {
            const double a0 = static_cast<double>(i) / n, a1 = static_cast<double>(i + 1) / n,
                         am = (a0 + a1) / 2;
            std::vector<std::pair<double, double>> tri;
            if (dir == 0) tri = {{x + w * a0, y + h}, {x + w * am, y + h * 0.1}, {x + w * a1, y + h}};
            if (dir == 2) tri = {{x + w * a0, y}, {x + w * am, y + h * 0.9}, {x + w * a1, y}};
            if (dir == 1) tri = {{x + w, y + h * a0}, {x + w * 0.1, y + h * am}, {x + w, y + h * a1}};
            if (dir == 3) tri = {{x, y + h * a0}, {x + w * 0.9, y + h * am}, {x, y + h * a1}};
            FillPolygon(c, tri, Shade(col, 0.45));
            for (auto& [px, py] : tri)
                px += (dir == 3 ? -1 : dir == 1 ? 1 : 0), py += (dir == 0 ? 1 : dir == 2 ? -1 : 0);
            FillPolygon(c, tri, i % 2 ? Shade(col, 0.85) : col);
        }
    } else if (k == "spring") {
        // A coil under a plate on a base: frame 0 at rest, 1-3 pressed down and springing back.
        const double squeeze[4] = {1.0, 0.45, 0.7, 1.15};
        const double q = squeeze[entry % 4];
        const double base = y + h - h * 0.15, top = base - h * 0.55 * q;
        FillRoundRect(c, x + w * 0.1, base, w * 0.8, h * 0.15, 2, Shade(col, 0.5));
        const int coils = 4;
        for (int i = 0; i < coils; ++i) {
            const double y0 = base - (base - top) * i / coils, y1 = base - (base - top) * (i + 1) / coils;
            Line(c, x + w * 0.25, y0, x + w * 0.75, (y0 + y1) / 2, std::max(2.0, w * 0.08),
                 Rgba{200, 200, 210, 255});
            Line(c, x + w * 0.75, (y0 + y1) / 2, x + w * 0.25, y1, std::max(2.0, w * 0.08),
                 Rgba{160, 160, 175, 255});
        }
        FillRoundRect(c, x + w * 0.05, top - h * 0.14, w * 0.9, h * 0.16, 3, Shade(col, 0.5));
        FillRoundRect(c, x + w * 0.08, top - h * 0.13, w * 0.84, h * 0.12, 3, col);
    } else if (k == "ladder") {
        const Rgba wood = col, dark = Shade(col, 0.55);
        FillRect(c, x + w * 0.15, y, w * 0.14, h, dark);
        FillRect(c, x + w * 0.71, y, w * 0.14, h, dark);
        for (int i = 0; i < 3; ++i)
            FillRect(c, x + w * 0.15, y + h * (0.12 + i / 3.0), w * 0.7, h * 0.1, wood);
    } else if (k == "belt") {
        // A conveyor: a dark belt with chevrons moving by frame, rollers at the ends.
        FillRoundRect(c, x, y + h * 0.2, w, h * 0.6, h * 0.3, Shade(col, 0.35));
        for (int i = -1; i < 3; ++i) {
            const double cx = x + (i + 0.5) * w / 2 + (entry % 4) * w / 8;
            FillPolygon(c,
                        {{cx - w * 0.1, y + h * 0.32},
                         {cx + w * 0.05, y + h * 0.5},
                         {cx - w * 0.1, y + h * 0.68},
                         {cx - w * 0.02, y + h * 0.68},
                         {cx + w * 0.13, y + h * 0.5},
                         {cx - w * 0.02, y + h * 0.32}},
                        col);
        }
    } else if (k == "flag") {
        // The checkpoint: a pole with a flag that rises by frame (0: down, 5: at the top).
        const double px = x + w * 0.25;
        FillRect(c, px - 2, y + h * 0.05, 4, h * 0.95, Rgba{90, 90, 100, 255});
        FillEllipse(c, px, y + h * 0.05, 3.5, 3.5, Rgba{250, 210, 60, 255});
        const double t = std::min(entry, 5) / 5.0;
        const double fy = y + h * (0.62 - 0.5 * t);
        FillPolygon(c, {{px + 2, fy}, {x + w * 0.95, fy + h * 0.14}, {px + 2, fy + h * 0.3}}, col);
        Star(c, px + w * 0.22, fy + h * 0.15, h * 0.09, h * 0.04, 5, kWhite);
    } else if (k == "pole") {
        VGradient(c, static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h),
                  Shade(col, 1.3), Shade(col, 0.7));
        FillEllipse(c, x + w / 2, y + w / 2, w / 2, w / 2, Rgba{250, 210, 60, 255});
    } else if (k == "goalflag") {
        // The goal: a big banner hanging from the top of the box, with a star and the word.
        FillPolygon(c,
                    {{x + 2, y + h * 0.06},
                     {x + w, y + h * 0.12},
                     {x + w * 0.75, y + h * 0.2},
                     {x + w, y + h * 0.28},
                     {x + 2, y + h * 0.3}},
                    col);
        Star(c, x + w * 0.45, y + h * 0.18, h * 0.06, h * 0.027, 5, kWhite);
        font.DrawFit(c, look.text.empty() ? "GOAL" : look.text, x + 4, y + h * 0.32, w - 6, h * 0.08, kWhite,
                     Shade(col, 0.3), 1.5, true, static_cast<int>(h * 0.07));
    } else if (k == "shopboard") {
        // The shop's list board (drawn at (238, 0)): the rows are written from (222, 123), the money from
        // (114, 382) and the leave row at (538, 380); the board carries the captions beside them.
        DrawLook(c, Look{"panel", col, ""}, entry, x, y, w, h, font);
        font.DrawFit(c, look.text, x + 20, y + 60, w - 40, 50, Rgba{255, 230, 140, 255}, kInk, 1.5, true, 40);
        font.DrawFit(c, "おかね", x + 60, y + 346, 120, 28, Rgba{255, 230, 140, 255}, kInk, 1.2, true, 22);
        FillEllipse(c, x + 102, y + 393, 8, 8, Rgba{248, 200, 48, 255});
    } else if (k == "torso") {
        // Shoulders and a dress filling the box (a head is laid over it from elsewhere).
        const double cx = x + w / 2;
        FillPolygon(c,
                    {{cx - w * 0.22, y}, {cx + w * 0.22, y}, {cx + w * 0.48, y + h}, {cx - w * 0.48, y + h}},
                    Shade(col, 0.45));
        FillPolygon(
            c, {{cx - w * 0.2, y + 3}, {cx + w * 0.2, y + 3}, {cx + w * 0.45, y + h}, {cx - w * 0.45, y + h}},
            col);
        FillEllipse(c, cx, y + h * 0.04, w * 0.12, h * 0.05, Rgba{252, 226, 204, 255});
        FillRect(c, cx - w * 0.03, y + h * 0.1, w * 0.06, h * 0.9, Shade(col, 1.3));
    } else if (k == "portrait") {
        // The shopkeeper's portrait: hair round the place where the face picture is laid (centre at
        // 61 % across, 38 % down), her dress below it.
        const double fx = x + w * 0.61, fy = y + h * 0.38, r = std::min(w, h) * 0.27;
        const Rgba hair = look.text.empty() ? Rgba{96, 64, 32, 255}
                                            : Hex(static_cast<uint32_t>(std::stoul(look.text, nullptr, 16)));
        FillPolygon(c,
                    {{fx - r * 0.5, fy + r * 0.8},
                     {fx + r * 0.5, fy + r * 0.8},
                     {fx + r * 1.6, y + h},
                     {fx - r * 1.6, y + h}},
                    Shade(col, 0.45));
        FillPolygon(c,
                    {{fx - r * 0.45, fy + r * 0.85},
                     {fx + r * 0.45, fy + r * 0.85},
                     {fx + r * 1.5, y + h},
                     {fx - r * 1.5, y + h}},
                    col);
        FillEllipse(c, fx, fy, r * 1.2, r * 1.15, hair);
        FillEllipse(c, fx, fy + r * 0.1, r * 0.85, r * 0.8, Rgba{252, 226, 204, 255});
    } else if (k == "cornertag") {
        // A small plate with its word in the box's bottom right corner, 60 x 18 at most; the rest stays
        // clear.
        const double tw = std::min(w, 60.0), th = std::min(h, 18.0);
        const double tx = x + w - tw, ty = y + h - th;
        FillRoundRect(c, tx, ty, tw, th, 5, Shade(col, 0.4));
        FillRoundRect(c, tx + 1.5, ty + 1.5, tw - 3, th - 3, 4, col);
        font.DrawFit(c, look.text, tx + 3, ty + 1, tw - 6, th - 2, kWhite, Shade(col, 0.3), 1.0, true,
                     static_cast<int>(th * 0.8));
    } else if (k == "hudpanel") {
        // The HUD's plate: translucent, with a thin light rim.
        const double r = std::min(m * 0.2, 16.0);
        FillRoundRect(c, x, y, w, h, r, WithAlpha(Shade(col, 2.2), 235));
        FillRoundRect(c, x + 2, y + 2, w - 4, h - 4, r - 1.5, WithAlpha(Shade(col, 0.4), 245));
        FillRoundRect(c, x + 3, y + 3, w - 6, h - 6, r - 2, WithAlpha(col, 225));
    } else if (k == "hangsign") {
        // A board hanging from two ropes. The shop draws it with its top 163 pixels above the screen, so the
        // ropes fill the top part and the board with its words the bottom part (from 58 % down).
        const double top = y + h * 0.58;
        Line(c, x + w * 0.25, y, x + w * 0.3, top + 6, std::max(2.0, w * 0.02), Rgba{120, 90, 60, 255});
        Line(c, x + w * 0.75, y, x + w * 0.7, top + 6, std::max(2.0, w * 0.02), Rgba{120, 90, 60, 255});
        FillRoundRect(c, x + 2, top, w - 4, y + h - 2 - top, 10, Shade(col, 0.4));
        FillRoundRect(c, x + 6, top + 4, w - 12, y + h - 10 - top, 8, col);
        for (int side = -1; side <= 1; side += 2)
            FillEllipse(c, x + w / 2 + side * w * 0.2, top + 8, 3.5, 3.5, Rgba{200, 170, 110, 255});
        font.DrawFit(c, look.text, x + 12, top + 12, w - 24, y + h - 20 - top, kWhite, Shade(col, 0.3),
                     std::max(1.0, m / 60), true, static_cast<int>((y + h - top) * 0.4));
    } else if (k == "speaker") {
        // A speaker's face in an oval of her colour; TEXT her words (tools/sample_art/faces.h).
        DrawPortraitInOval(c, x, y, w, h, col, look.text);
    } else if (k == "face") {
        // A face filling the box: frame 0 smiling, 1 surprised, 2 laughing (eyes closed).
        const double cx = x + w / 2, cy = y + h / 2, rx = w * 0.46, ry = h * 0.46;
        FillEllipse(c, cx, cy, rx, ry, Rgba{252, 226, 204, 255});
        FillEllipse(c, cx, cy - ry * 0.75, rx * 0.95, ry * 0.35, col);
        const double er = std::min(rx, ry) * 0.12;
        for (int side = -1; side <= 1; side += 2) {
            const double ex = cx + side * rx * 0.38, ey = cy - ry * 0.05;
            if (entry % 3 == 2)
                Line(c, ex - er, ey, ex + er, ey - er * 0.6, std::max(1.5, er * 0.5), kInk);
            else
                FillEllipse(c, ex, ey, er * 0.8, er * (entry % 3 == 1 ? 1.4 : 1.1), kInk);
        }
        if (entry % 3 == 1)
            FillEllipse(c, cx, cy + ry * 0.45, er * 0.9, er * 1.2, Rgba{170, 60, 70, 255});
        else
            Smile(c, cx, cy + ry * 0.35, rx * (entry % 3 == 2 ? 0.7 : 0.5), std::max(1.5, er * 0.4));
    } else if (k == "water") {
        // Water: a blue that deepens downward, light ripples across it.
        VGradient(c, static_cast<int>(x), static_cast<int>(y), static_cast<int>(w), static_cast<int>(h),
                  WithAlpha(Shade(col, 1.25), 190), WithAlpha(Shade(col, 0.7), 225));
        for (double py = y + 12; py < y + h; py += 48)
            for (double px = x + std::fmod(py * 0.7, 64.0); px < x + w; px += 128)
                Line(c, px, py, px + 36, py, 2, WithAlpha(kWhite, 110));
    } else if (k == "signpost") {
        // A wooden board on a post, its words on the board.
        FillRect(c, x + w / 2 - w * 0.06, y + h * 0.5, w * 0.12, h * 0.5, Rgba{120, 80, 40, 255});
        FillRoundRect(c, x + 1, y + 1, w - 2, h * 0.6, 4, Shade(col, 0.45));
        FillRoundRect(c, x + 3, y + 3, w - 6, h * 0.6 - 4, 3, col);
        if (!look.text.empty())
            font.DrawFit(c, look.text, x + 4, y + 4, w - 8, h * 0.6 - 6, kWhite, Shade(col, 0.3), 1.2, true,
                         static_cast<int>(h * 0.3));
    } else if (k == "coin") {
        // A gold coin; the frames turn its shine.
        const double cx = x + w / 2, cy = y + h / 2, r = std::min(w, h) * 0.46;
        const double squeeze = 0.55 + 0.45 * std::fabs(std::cos(entry * M_PI / 6));
        FillEllipse(c, cx, cy, r * squeeze, r, Shade(col, 0.55));
        FillEllipse(c, cx, cy, r * squeeze * 0.84, r * 0.84, col);
        FillEllipse(c, cx, cy, r * squeeze * 0.45, r * 0.55, Shade(col, 1.25));
        FillEllipse(c, cx - r * squeeze * 0.3, cy - r * 0.35, r * 0.14, r * 0.2, kWhite);
    } else if (k == "plank") {
        // A lift's tile: frame 0 the left end, 1 the middle, 2 the right end.
        const int part = entry % 3;
        const double r = h * 0.18;
        const double x0 = part == 0 ? x + 2 : x - r, x1 = part == 2 ? x + w - 2 : x + w + r;
        FillRoundRect(c, x0, y + h * 0.25, x1 - x0, h * 0.5, r, Shade(col, 0.45));
        FillRoundRect(c, x0 + 1.5, y + h * 0.25 + 1.5, x1 - x0 - 3, h * 0.5 - 3, r, col);
        FillRect(c, x, y + h * 0.28, w, h * 0.08, Shade(col, 1.3));
        if (part != 1) FillEllipse(c, part == 0 ? x + 10 : x + w - 10, y + h / 2, 3, 3, Shade(col, 0.4));
    } else if (k == "door") {
        // Doors stand on the bottom of the box, as wide as it allows up to two thirds of their height.
        const double dw = std::min(w, h * 0.7);
        Door(c, col, x + (w - dw) / 2, y, dw, h);
    } else if (k == "leftdoor") {
        // A door in the left 64 pixels of the box (where the game's door box lies), its foot at the bottom.
        const double dw = std::min({w, 64.0, h * 0.75});
        Door(c, col, x, y + std::max(0.0, h - dw / 0.75), dw, std::min(h, dw / 0.75));
    } else if (k == "arrow") {
        Arrow(c, col, x, y, w, h, entry % 4);
    } else if (k == "lift") {
        FillRoundRect(c, x, y + h * 0.3, w, h * 0.4, m * 0.15, Shade(col, 0.4));
        FillRoundRect(c, x + 1, y + h * 0.3 + 1, w - 2, h * 0.4 - 3, m * 0.15, col);
    } else if (k == "switch") {
        FillRoundRect(c, x, y + h * 0.55, w, h * 0.45, 3, Shade(col, 0.4));
        FillEllipse(c, x + w / 2, y + h * 0.55, w * 0.35, h * 0.3, col);
        FillEllipse(c, x + w * 0.42, y + h * 0.45, w * 0.1, h * 0.08, Shade(col, 1.6));
    } else if (k == "icon") {
        FillEllipse(c, x + w / 2, y + h / 2, w / 2 - 0.5, h / 2 - 0.5, Shade(col, 0.4));
        FillEllipse(c, x + w / 2, y + h / 2, w / 2 - m * 0.08, h / 2 - m * 0.08, col);
        if (!look.text.empty())
            font.DrawFit(c, look.text, x + w * 0.15, y + h * 0.15, w * 0.7, h * 0.7, kWhite, Shade(col, 0.3),
                         std::max(1.0, m / 20), true, static_cast<int>(h * 0.6));
    } else if (k == "tinyicon") {
        // A small badge (half the box) at its centre.
        const double r = std::min(w, h) * 0.25;
        FillEllipse(c, x + w / 2, y + h / 2, r, r, Shade(col, 0.4));
        FillEllipse(c, x + w / 2, y + h / 2, r * 0.84, r * 0.84, col);
        if (!look.text.empty())
            font.DrawFit(c, look.text, x + w / 2 - r * 0.7, y + h / 2 - r * 0.7, r * 1.4, r * 1.4, kWhite,
                         Shade(col, 0.3), 1.0, true, static_cast<int>(r * 1.4));
    } else if (k == "bomb") {
        FillEllipse(c, x + w / 2, y + h * 0.58, w * 0.4, h * 0.38, Shade(col, 0.3));
        FillEllipse(c, x + w * 0.42, y + h * 0.5, w * 0.1, h * 0.08, Shade(col, 1.8));
        Line(c, x + w * 0.6, y + h * 0.25, x + w * 0.75, y + h * 0.08, std::max(1.5, m * 0.06),
             Rgba{200, 160, 90, 255});
        Glow(c, x + w * 0.77, y + h * 0.08, m * 0.12, m * 0.12, Rgba{255, 200, 60, 255}, 1.0);
    } else if (k == "beam") {
        for (int py = 0; py < static_cast<int>(h); ++py) {
            const double t = std::fabs((py + 0.5) / h - 0.5) * 2;
            FillRect(c, x, y + py, w, 1,
                     WithAlpha(t < 0.3 ? Shade(col, 1.6) : col, static_cast<uint8_t>(255 * (1 - t * t))));
        }
    } else if (k == "dark") {
        // Darkness with a round soft hole at the centre: the light around her.
        const double cx = x + w / 2, cy = y + h / 2, r = m * 0.28;
        for (int py = static_cast<int>(y); py < static_cast<int>(y + h); ++py)
            for (int px = static_cast<int>(x); px < static_cast<int>(x + w); ++px) {
                const double d = std::hypot(px + 0.5 - cx, py + 0.5 - cy) / r;
                const double a = std::clamp((d - 0.55) / 0.45, 0.0, 1.0);
                c.Blend(px, py, Rgba{4, 4, 12, 255}, a * 0.97);
            }
    } else if (k == "cloud") {
        const Rgba white = WithAlpha(kWhite, 235);
        FillEllipse(c, x + w * 0.3, y + h * 0.6, w * 0.25, h * 0.3, white);
        FillEllipse(c, x + w * 0.55, y + h * 0.45, w * 0.3, h * 0.4, white);
        FillEllipse(c, x + w * 0.75, y + h * 0.62, w * 0.22, h * 0.28, white);
        FillRect(c, x + w * 0.25, y + h * 0.65, w * 0.55, h * 0.25, white);
    } else if (k == "eel") {
        const double cx = x + w / 2;
        FillRoundRect(c, cx - w * 0.3, y + 2, w * 0.6, h - 2, w * 0.3, Shade(col, 0.4));
        FillRoundRect(c, cx - w * 0.26, y + 3, w * 0.52, h - 4, w * 0.26, col);
        for (double py = y + w * 0.8; py < y + h; py += w * 0.7)
            FillEllipse(c, cx, py, w * 0.1, w * 0.1, Shade(col, 0.7));
        Eyes(c, cx, y + w * 0.35, std::max(1.5, w * 0.09), w * 0.14);
    } else if (k == "umbrella") {
        FillShape(c, x, y, x + w, y + h * 0.6, col, [=](double px, double py) {
            const double e = EllipseDist(px, py, x + w / 2, y + h * 0.6, w / 2, h * 0.55);
            return std::max(e, py - (y + h * 0.6));
        });
        Line(c, x + w / 2, y + h * 0.55, x + w / 2, y + h * 0.95, std::max(1.5, w * 0.05), Shade(col, 0.4));
    } else if (k == "snow") {
        FillEllipse(c, x + w / 2, y + h * 0.68, w * 0.4, h * 0.3, col);
        FillEllipse(c, x + w / 2, y + h * 0.3, w * 0.28, h * 0.22, col);
        Eyes(c, x + w * 0.52, y + h * 0.28, std::max(1.5, m * 0.05), m * 0.09);
    } else if (k == "chain") {
        const int n = std::max(1, static_cast<int>(std::max(w, h) / std::max(6.0, m)));
        for (int i = 0; i < n; ++i) {
            const double cx = w >= h ? x + (i + 0.5) * w / n : x + w / 2,
                         cy = w >= h ? y + h / 2 : y + (i + 0.5) * h / n;
            Ring(c, cx, cy, m * 0.45, m * 0.45, std::max(1.5, m * 0.14), col);
        }
    } else {
        // An unknown kind: a soft glow, so nothing shows a box.
        Glow(c, x + w / 2, y + h / 2, w / 2, h / 2, col, 1.6);
    }
}

// A stage background: sky, clouds and two ranges of hills in a palette picked by `name`, in the box
// (x, y, w, h); the hills' waves fit the width, so the picture repeats sideways.
inline void DrawScenery(Canvas& c, const std::string& stem, int x, int y, int w, int h) {
    using namespace lookparts;
    // A colour set per background: sky top and bottom, far hills, near hills; picked by the stem's hash.
    uint32_t hash = 2166136261u;
    for (unsigned char ch : stem) hash = (hash ^ ch) * 16777619u;
    struct Palette {
        uint32_t skyTop, skyBottom, far, near, cloud;
    };
    static const Palette kPalettes[] = {
        {0x5FA8E8, 0xBFE4FA, 0x86B8A0, 0x5C9E62, 0xFFFFFF},  // day by the sea
        {0x3E6FC0, 0xA8D0F0, 0x8AA0C8, 0x5878A8, 0xF4F8FF},  // blue hills
        {0xE89A70, 0xFBD8A8, 0xB08888, 0x7A6070, 0xFFF0E0},  // evening
        {0x1C2448, 0x4A5890, 0x34406A, 0x222C50, 0xB8C0E8},  // night
        {0x9AD0F0, 0xE8F6FC, 0xC8DCE8, 0xA0B8C8, 0xFFFFFF},  // snow
        {0x70C0A8, 0xD0F0E0, 0x7AB890, 0x4A8C64, 0xFFFFFF},  // forest
    };
    const Palette& p = kPalettes[hash % (sizeof kPalettes / sizeof kPalettes[0])];
    VGradient(c, x, y, w, h, Hex(p.skyTop), Hex(p.skyBottom));
    // Clouds: soft white ovals, evenly spread so the picture tiles sideways.
    const int clouds = std::max(2, w / 420);
    for (int i = 0; i < clouds; ++i) {
        const double cx = x + (i + 0.5) * w / clouds + ((hash >> (i % 16)) % 97) - 48;
        const double cy = y + h * (0.12 + 0.1 * ((hash >> (i + 3)) % 3));
        const double s = h * 0.06;
        for (int k = 0; k < 4; ++k)
            FillEllipse(c, cx + (k - 1.5) * s * 1.3, cy + (k % 2) * s * 0.3, s * 1.4, s * 0.9,
                        Hex(p.cloud, 220));
    }
    // Two ranges of hills; their waves fit the width a whole number of times, so the edges meet.
    const double tw = 2 * M_PI / w;
    for (int px = x; px < x + w; ++px) {
        const double u = (px - x) * tw;
        const double far = y + h * (0.62 + 0.06 * std::sin(u * 3 + 1.0) + 0.03 * std::sin(u * 7));
        const double near = y + h * (0.78 + 0.05 * std::sin(u * 2 + 2.0) + 0.025 * std::sin(u * 9 + 0.5));
        FillRect(c, px, far, 1, y + h - far, Hex(p.far));
        FillRect(c, px, near, 1, y + h - near, Hex(p.near));
    }
}

}  // namespace sampleart
