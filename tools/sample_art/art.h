// Drawing helpers shared by the sample-picture generators (atlas_packer, image_maker): an RGBA canvas with
// anti-aliased shapes blended over what is already there, soft glows, and text set with FreeType from a
// TrueType file, outlined so that it stays legible over any picture. Everything is deterministic: the same
// calls give the same bytes.
#pragma once

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace sampleart {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
};

// 0xRRGGBB with an alpha.
inline Rgba Hex(uint32_t rgb, uint8_t a = 255) {
    return Rgba{static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb),
                a};
}

// The colour scaled toward black (k < 1) or white (k > 1, the excess mixed with white).
inline Rgba Shade(Rgba c, double k) {
    auto ch = [k](uint8_t v) {
        const double out = k <= 1.0 ? v * k : v + (255 - v) * (k - 1.0);
        return static_cast<uint8_t>(std::clamp(std::lround(out), 0L, 255L));
    };
    return Rgba{ch(c.r), ch(c.g), ch(c.b), c.a};
}

inline Rgba WithAlpha(Rgba c, uint8_t a) {
    c.a = a;
    return c;
}

// An 8-bit RGBA picture, rows top to bottom, straight (not premultiplied) alpha. Drawing is clipped to the
// clip rectangle (the whole canvas unless set).
struct Canvas {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    int clipX0 = 0, clipY0 = 0, clipX1 = 0, clipY1 = 0;

    Canvas() = default;
    Canvas(int width, int height)
        : w(width),
          h(height),
          px(static_cast<size_t>(width) * height * 4, 0),
          clipX1(width),
          clipY1(height) {}

    void Clip(int x, int y, int cw, int ch) {
        clipX0 = std::max(0, x), clipY0 = std::max(0, y);
        clipX1 = std::min(w, x + cw), clipY1 = std::min(h, y + ch);
    }
    void NoClip() { clipX0 = 0, clipY0 = 0, clipX1 = w, clipY1 = h; }

    // Sets a pixel outright (no blending).
    void Put(int x, int y, Rgba c) {
        if (x < clipX0 || y < clipY0 || x >= clipX1 || y >= clipY1) return;
        uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
    // Blends colour c with `coverage` (0-1) over the pixel ("over" with straight alpha).
    void Blend(int x, int y, Rgba c, double coverage = 1.0) {
        if (x < clipX0 || y < clipY0 || x >= clipX1 || y >= clipY1 || coverage <= 0.0) return;
        uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
        const double sa = std::min(1.0, coverage) * c.a / 255.0;
        if (sa <= 0.0) return;
        const double da = p[3] / 255.0;
        const double oa = sa + da * (1.0 - sa);
        auto mix = [&](uint8_t s, uint8_t d) {
            return static_cast<uint8_t>(std::lround((s * sa + d * da * (1.0 - sa)) / oa));
        };
        p[0] = mix(c.r, p[0]), p[1] = mix(c.g, p[1]), p[2] = mix(c.b, p[2]);
        p[3] = static_cast<uint8_t>(std::lround(oa * 255.0));
    }
    uint8_t Alpha(int x, int y) const { return px[(static_cast<size_t>(y) * w + x) * 4 + 3]; }
};

inline void FillRect(Canvas& c, double x, double y, double w, double h, Rgba col) {
    const int x0 = static_cast<int>(std::floor(x)), y0 = static_cast<int>(std::floor(y));
    const int x1 = static_cast<int>(std::ceil(x + w)), y1 = static_cast<int>(std::ceil(y + h));
    for (int py = std::max(y0, c.clipY0); py < std::min(y1, c.clipY1); ++py) {
        const double cy = std::clamp(std::min(py + 1.0, y + h) - std::max<double>(py, y), 0.0, 1.0);
        for (int px = std::max(x0, c.clipX0); px < std::min(x1, c.clipX1); ++px) {
            const double cx = std::clamp(std::min(px + 1.0, x + w) - std::max<double>(px, x), 0.0, 1.0);
            c.Blend(px, py, col, cx * cy);
        }
    }
}

// A frame `t` pixels thick inside the rectangle.
inline void Frame(Canvas& c, double x, double y, double w, double h, double t, Rgba col) {
    FillRect(c, x, y, w, t, col);
    FillRect(c, x, y + h - t, w, t, col);
    FillRect(c, x, y + t, t, h - 2 * t, col);
    FillRect(c, x + w - t, y + t, t, h - 2 * t, col);
}

// Shapes given by a signed distance (negative inside), drawn with a one-pixel soft edge over their bounds.
template <typename Dist>
void FillShape(Canvas& c, double x0, double y0, double x1, double y1, Rgba col, Dist dist) {
    const int ix0 = std::max(c.clipX0, static_cast<int>(std::floor(x0)) - 1);
    const int iy0 = std::max(c.clipY0, static_cast<int>(std::floor(y0)) - 1);
    const int ix1 = std::min(c.clipX1, static_cast<int>(std::ceil(x1)) + 1);
    const int iy1 = std::min(c.clipY1, static_cast<int>(std::ceil(y1)) + 1);
    for (int py = iy0; py < iy1; ++py)
        for (int px = ix0; px < ix1; ++px) {
            const double d = dist(px + 0.5, py + 0.5);
            const double cover = std::clamp(0.5 - d, 0.0, 1.0);
            if (cover > 0.0) c.Blend(px, py, col, cover);
        }
}

// Approximate signed distance to an ellipse, good enough for a one-pixel edge.
inline double EllipseDist(double px, double py, double cx, double cy, double rx, double ry) {
    rx = std::max(rx, 0.5), ry = std::max(ry, 0.5);
    const double nx = (px - cx) / rx, ny = (py - cy) / ry;
    const double k = std::sqrt(nx * nx + ny * ny);
    if (k == 0.0) return -std::min(rx, ry);
    const double gx = nx / rx, gy = ny / ry;
    return (k - 1.0) * k / std::sqrt(gx * gx + gy * gy) / std::max(k, 1e-9);
}

inline void FillEllipse(Canvas& c, double cx, double cy, double rx, double ry, Rgba col) {
    FillShape(c, cx - rx, cy - ry, cx + rx, cy + ry, col,
              [=](double x, double y) { return EllipseDist(x, y, cx, cy, rx, ry); });
}

inline void Ring(Canvas& c, double cx, double cy, double rx, double ry, double t, Rgba col) {
    FillShape(c, cx - rx, cy - ry, cx + rx, cy + ry, col, [=](double x, double y) {
        return std::fabs(EllipseDist(x, y, cx, cy, rx - t / 2, ry - t / 2)) - t / 2;
    });
}

inline void FillRoundRect(Canvas& c, double x, double y, double w, double h, double r, Rgba col) {
    r = std::min({r, w / 2, h / 2});
    const double cx = x + w / 2, cy = y + h / 2, hx = w / 2 - r, hy = h / 2 - r;
    FillShape(c, x, y, x + w, y + h, col, [=](double px, double py) {
        const double qx = std::fabs(px - cx) - hx, qy = std::fabs(py - cy) - hy;
        const double ox = std::max(qx, 0.0), oy = std::max(qy, 0.0);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0) - r;
    });
}

// A thick line with round ends.
inline void Line(Canvas& c, double x0, double y0, double x1, double y1, double width, Rgba col) {
    const double r = width / 2;
    FillShape(c, std::min(x0, x1) - r, std::min(y0, y1) - r, std::max(x0, x1) + r, std::max(y0, y1) + r, col,
              [=](double px, double py) {
                  const double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
                  const double t =
                      len2 > 0 ? std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.0, 1.0) : 0.0;
                  const double ex = px - (x0 + t * dx), ey = py - (y0 + t * dy);
                  return std::sqrt(ex * ex + ey * ey) - r;
              });
}

// A filled polygon (even-odd), anti-aliased by 4 x 4 samples a pixel.
inline void FillPolygon(Canvas& c, const std::vector<std::pair<double, double>>& pts, Rgba col) {
    if (pts.size() < 3) return;
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const auto& [x, y] : pts)
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    const int ix0 = std::max(c.clipX0, static_cast<int>(std::floor(x0)));
    const int iy0 = std::max(c.clipY0, static_cast<int>(std::floor(y0)));
    const int ix1 = std::min(c.clipX1, static_cast<int>(std::ceil(x1)));
    const int iy1 = std::min(c.clipY1, static_cast<int>(std::ceil(y1)));
    auto inside = [&](double x, double y) {
        bool in = false;
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const auto& [xi, yi] = pts[i];
            const auto& [xj, yj] = pts[j];
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) in = !in;
        }
        return in;
    };
    for (int py = iy0; py < iy1; ++py)
        for (int px = ix0; px < ix1; ++px) {
            int n = 0;
            for (int sy = 0; sy < 4; ++sy)
                for (int sx = 0; sx < 4; ++sx) n += inside(px + (sx + 0.5) / 4, py + (sy + 0.5) / 4) ? 1 : 0;
            if (n) c.Blend(px, py, col, n / 16.0);
        }
}

// A thick line along the points (closed back to the first when `closed`), round at its ends and corners,
// drawn as one shape so that its overlapping pieces do not darken a translucent colour.
inline void Stroke(Canvas& c, const std::vector<std::pair<double, double>>& pts, bool closed, double width,
                   Rgba col) {
    if (pts.empty()) return;
    const double r = width / 2;
    double x0 = 1e9, y0 = 1e9, x1 = -1e9, y1 = -1e9;
    for (const auto& [x, y] : pts)
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    const size_t segments = closed && pts.size() > 2 ? pts.size() : pts.size() - 1;
    FillShape(c, x0 - r, y0 - r, x1 + r, y1 + r, col, [&](double px, double py) {
        double best = 1e9;
        if (pts.size() == 1) best = std::hypot(px - pts[0].first, py - pts[0].second);
        for (size_t i = 0; i < segments; ++i) {
            const auto& [ax, ay] = pts[i];
            const auto& [bx, by] = pts[(i + 1) % pts.size()];
            const double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
            const double t = len2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0, 1.0) : 0.0;
            best = std::min(best, std::hypot(px - (ax + t * dx), py - (ay + t * dy)));
        }
        return best - r;
    });
}

// The points of an elliptical arc round (cx, cy) from angle a0 to a1 (radians; 0 points right and angles
// grow clockwise on the screen, so pi / 2 points down), one point every few degrees.
inline std::vector<std::pair<double, double>> ArcPoints(double cx, double cy, double rx, double ry, double a0,
                                                        double a1) {
    const int n = std::max(2, static_cast<int>(std::fabs(a1 - a0) / (M_PI / 36)) + 1);
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i <= n; ++i) {
        const double a = a0 + (a1 - a0) * i / n;
        pts.emplace_back(cx + rx * std::cos(a), cy + ry * std::sin(a));
    }
    return pts;
}

// A thick elliptical arc with round ends (angles as in ArcPoints).
inline void Arc(Canvas& c, double cx, double cy, double rx, double ry, double a0, double a1, double width,
                Rgba col) {
    Stroke(c, ArcPoints(cx, cy, rx, ry, a0, a1), false, width, col);
}

// The part of an ellipse between the arc from a0 to a1 and its chord, filled (a half-ellipse when the angles
// are pi apart): open mouths, lids, fringes.
inline void FillArcSegment(Canvas& c, double cx, double cy, double rx, double ry, double a0, double a1,
                           Rgba col) {
    FillPolygon(c, ArcPoints(cx, cy, rx, ry, a0, a1), col);
}

// A filled ellipse inside an outline `t` pixels wide.
inline void OutlinedEllipse(Canvas& c, double cx, double cy, double rx, double ry, double t, Rgba fill,
                            Rgba outline) {
    FillEllipse(c, cx, cy, rx, ry, outline);
    FillEllipse(c, cx, cy, std::max(0.5, rx - t), std::max(0.5, ry - t), fill);
}

// A filled polygon with its edge drawn over it, `t` pixels wide (half of it outside the shape).
inline void OutlinedPolygon(Canvas& c, const std::vector<std::pair<double, double>>& pts, double t, Rgba fill,
                            Rgba outline) {
    FillPolygon(c, pts, fill);
    Stroke(c, pts, true, t, outline);
}

// Lays `layer` over the canvas with its top-left corner at (x, y), each pixel's alpha multiplied by its
// coverage of the ellipse (cx, cy, rx, ry) in canvas coordinates: a picture seen through an oval window.
inline void CompositeInEllipse(Canvas& c, const Canvas& layer, int x, int y, double cx, double cy, double rx,
                               double ry) {
    for (int ly = 0; ly < layer.h; ++ly)
        for (int lx = 0; lx < layer.w; ++lx) {
            const uint8_t* s = &layer.px[(static_cast<size_t>(ly) * layer.w + lx) * 4];
            if (s[3] == 0) continue;
            const double d = EllipseDist(x + lx + 0.5, y + ly + 0.5, cx, cy, rx, ry);
            const double cover = std::clamp(0.5 - d, 0.0, 1.0);
            c.Blend(x + lx, y + ly, Rgba{s[0], s[1], s[2], s[3]}, cover);
        }
}

// A star of `points` points, the first pointing up.
inline void Star(Canvas& c, double cx, double cy, double outer, double inner, int points, Rgba col,
                 double turn = 0.0) {
    std::vector<std::pair<double, double>> pts;
    for (int i = 0; i < points * 2; ++i) {
        const double a = turn - M_PI / 2 + i * M_PI / points;
        const double r = i % 2 ? inner : outer;
        pts.emplace_back(cx + r * std::cos(a), cy + r * std::sin(a));
    }
    FillPolygon(c, pts, col);
}

// A soft round glow: alpha falls from the centre as (1 - d)^power.
inline void Glow(Canvas& c, double cx, double cy, double rx, double ry, Rgba col, double power = 2.0) {
    const int x0 = std::max(c.clipX0, static_cast<int>(cx - rx)),
              x1 = std::min(c.clipX1, static_cast<int>(cx + rx) + 1);
    const int y0 = std::max(c.clipY0, static_cast<int>(cy - ry)),
              y1 = std::min(c.clipY1, static_cast<int>(cy + ry) + 1);
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) {
            const double dx = (px + 0.5 - cx) / rx, dy = (py + 0.5 - cy) / ry;
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d < 1.0) c.Blend(px, py, col, std::pow(1.0 - d, power));
        }
}

// A vertical gradient.
inline void VGradient(Canvas& c, int x, int y, int w, int h, Rgba top, Rgba bottom) {
    for (int py = 0; py < h; ++py) {
        const double t = h > 1 ? static_cast<double>(py) / (h - 1) : 0.0;
        auto m = [t](uint8_t a, uint8_t b) { return static_cast<uint8_t>(std::lround(a + (b - a) * t)); };
        FillRect(c, x, y + py, w, 1,
                 Rgba{m(top.r, bottom.r), m(top.g, bottom.g), m(top.b, bottom.b), m(top.a, bottom.a)});
    }
}

// Decodes UTF-8 into code points; malformed bytes are skipped.
inline std::vector<uint32_t> Utf8(const std::string& s) {
    std::vector<uint32_t> out;
    for (size_t i = 0; i < s.size();) {
        const uint8_t b = static_cast<uint8_t>(s[i]);
        const int len = b < 0x80 ? 1 : (b >> 5) == 6 ? 2 : (b >> 4) == 14 ? 3 : (b >> 3) == 30 ? 4 : 0;
        if (len == 0 || i + len > s.size()) {
            ++i;
            continue;
        }
        uint32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        for (int k = 1; k < len; ++k) cp = cp << 6 | (static_cast<uint8_t>(s[i + k]) & 0x3F);
        out.push_back(cp);
        i += len;
    }
    return out;
}

// Text set from a TrueType face. Lines are separated by '|' or '\n'. Sizes are pixel heights of the em.
class TextFace {
public:
    TextFace() = default;
    TextFace(const TextFace&) = delete;
    TextFace& operator=(const TextFace&) = delete;
    ~TextFace() {
        if (m_Face) FT_Done_Face(m_Face);
        if (m_Lib) FT_Done_FreeType(m_Lib);
    }
    bool Load(const std::string& path) {
        if (FT_Init_FreeType(&m_Lib) != 0) return false;
        return FT_New_Face(m_Lib, path.c_str(), 0, &m_Face) == 0;
    }
    bool Loaded() const { return m_Face != nullptr; }

    // Width and height of the text block at `size` (bold adds a little).
    void Measure(const std::string& text, int size, bool bold, double* width, double* height) {
        double w = 0, line = 0;
        int lines = 1;
        for (uint32_t cp : Utf8(text)) {
            if (cp == '|' || cp == '\n') {
                w = std::max(w, line), line = 0, ++lines;
                continue;
            }
            line += Advance(cp, size, bold);
        }
        *width = std::max(w, line);
        *height = lines * LineHeight(size);
    }

    // Draws the text with its first baseline at (x, y): every glyph's coverage, widened by `outline`
    // pixels in the outline colour, then the fill over it. Lines are centred on x when `centre` is set.
    void Draw(Canvas& c, const std::string& text, double x, double y, int size, Rgba fill, Rgba outlineCol,
              double outline, bool bold, bool centre) {
        const std::vector<uint32_t> cps = Utf8(text);
        // Coverage of the whole text block, then composited in two passes.
        std::vector<std::vector<uint32_t>> lines(1);
        for (uint32_t cp : cps) {
            if (cp == '|' || cp == '\n')
                lines.emplace_back();
            else
                lines.back().push_back(cp);
        }
        const int pad = static_cast<int>(std::ceil(outline)) + 2;
        double blockW = 0;
        std::vector<double> widths;
        for (const auto& l : lines) {
            double lw = 0;
            for (uint32_t cp : l) lw += Advance(cp, size, bold);
            widths.push_back(lw);
            blockW = std::max(blockW, lw);
        }
        const double lh = LineHeight(size);
        const int mw = static_cast<int>(std::ceil(blockW)) + 2 * pad + size;
        const int mh = static_cast<int>(std::ceil(lh * lines.size())) + 2 * pad + size;
        const double originX = centre ? x - blockW / 2 : x;
        const double originY = y - Ascent(size);
        std::vector<float> mask(static_cast<size_t>(mw) * mh, 0.0f);
        for (size_t li = 0; li < lines.size(); ++li) {
            double pen = pad + (centre ? (blockW - widths[li]) / 2 : 0.0);
            const double base = pad + Ascent(size) + li * lh;
            for (uint32_t cp : lines[li]) {
                if (LoadGlyph(cp, size, bold)) {
                    const FT_Bitmap& bm = m_Face->glyph->bitmap;
                    const int gx = static_cast<int>(std::lround(pen)) + m_Face->glyph->bitmap_left;
                    const int gy = static_cast<int>(std::lround(base)) - m_Face->glyph->bitmap_top;
                    for (unsigned r = 0; r < bm.rows; ++r)
                        for (unsigned col = 0; col < bm.width; ++col) {
                            const int mx = gx + static_cast<int>(col), my = gy + static_cast<int>(r);
                            if (mx < 0 || my < 0 || mx >= mw || my >= mh) continue;
                            float& m = mask[static_cast<size_t>(my) * mw + mx];
                            m = std::max(m, bm.buffer[r * bm.pitch + col] / 255.0f);
                        }
                }
                pen += Advance(cp, size, bold);
            }
        }
        const int dx0 = static_cast<int>(std::lround(originX)) - pad,
                  dy0 = static_cast<int>(std::lround(originY)) - pad;
        if (outline > 0) {
            const int r = static_cast<int>(std::ceil(outline));
            for (int my = 0; my < mh; ++my)
                for (int mx = 0; mx < mw; ++mx) {
                    float best = 0;
                    for (int oy = -r; oy <= r && best < 1.0f; ++oy)
                        for (int ox = -r; ox <= r; ++ox) {
                            const double d = std::sqrt(static_cast<double>(ox * ox + oy * oy));
                            if (d > outline + 0.5) continue;
                            const int sx = mx + ox, sy = my + oy;
                            if (sx < 0 || sy < 0 || sx >= mw || sy >= mh) continue;
                            const float k = static_cast<float>(std::clamp(outline + 0.5 - d, 0.0, 1.0));
                            best = std::max(best, mask[static_cast<size_t>(sy) * mw + sx] * k);
                        }
                    if (best > 0) c.Blend(dx0 + mx, dy0 + my, outlineCol, best);
                }
        }
        for (int my = 0; my < mh; ++my)
            for (int mx = 0; mx < mw; ++mx) {
                const float m = mask[static_cast<size_t>(my) * mw + mx];
                if (m > 0) c.Blend(dx0 + mx, dy0 + my, fill, m);
            }
    }

    // The largest size up to `maxSize` at which the text fits the box (w x h, less the outline), at least
    // `minSize`; drawn centred in the box. Returns the size used.
    int DrawFit(Canvas& c, const std::string& text, double x, double y, double w, double h, Rgba fill,
                Rgba outlineCol, double outline, bool bold, int maxSize, int minSize = 6) {
        int size = std::max(minSize, maxSize);
        for (; size > minSize; --size) {
            double tw, th;
            Measure(text, size, bold, &tw, &th);
            if (tw + 2 * outline <= w && th + 2 * outline <= h) break;
        }
        double tw, th;
        Measure(text, size, bold, &tw, &th);
        const double top = y + (h - th) / 2;
        Draw(c, text, x + w / 2, top + Ascent(size), size, fill, outlineCol, outline, bold, true);
        return size;
    }

    double LineHeight(int size) const { return size * 1.15; }
    double Ascent(int size) const { return size * 0.88; }

private:
    bool LoadGlyph(uint32_t cp, int size, bool bold) {
        if (!m_Face) return false;
        if (size != m_Size) {
            FT_Set_Pixel_Sizes(m_Face, 0, static_cast<FT_UInt>(size));
            m_Size = size;
        }
        if (FT_Load_Char(m_Face, cp, FT_LOAD_NO_BITMAP) != 0) return false;
        if (bold && m_Face->glyph->format == FT_GLYPH_FORMAT_OUTLINE)
            FT_Outline_Embolden(&m_Face->glyph->outline, std::max(32, size * 4));
        return FT_Render_Glyph(m_Face->glyph, FT_RENDER_MODE_NORMAL) == 0;
    }
    double Advance(uint32_t cp, int size, bool bold) {
        if (cp == ' ') return size * 0.35;
        if (!LoadGlyph(cp, size, bold)) return 0.0;
        return m_Face->glyph->advance.x / 64.0 + (bold ? std::max(0.5, size * 0.06) : 0.0);
    }

    FT_Library m_Lib = nullptr;
    FT_Face m_Face = nullptr;
    int m_Size = 0;
};

}  // namespace sampleart
