// Drawn people of the sample game, shared by atlas_packer (the talk bar's speaker faces) and image_maker (the
// talk scenes' characters): a head with its hair, eyes, brows and mouth set by an expression, and shoulders
// in a dress, in flat colours with dark outlines. A character is described in words ("hair=603020
// style=twintails ornament=ribbon"), an expression by its name ("smile", "angry").
#pragma once

#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "tools/sample_art/art.h"

namespace sampleart {

// How the hair falls behind the face.
enum class Hairdo { Bob, Long, Twintails, Ponytail, Short, Bun };
// What sits in the hair.
enum class Ornament { None, Ribbon, Flower, Pin, Star };
// The face a character pulls. Shadow is a figure in the dark: no face, two glowing eyes.
enum class Expression {
    Smile,
    Happy,
    Surprised,
    Sad,
    Angry,
    Worried,
    Laugh,
    Blush,
    Neutral,
    Wink,
    Sleepy,
    Shadow
};

struct Character {
    Rgba hair{110, 70, 45, 255};
    Rgba skin{252, 226, 204, 255};
    Rgba eyes{90, 60, 50, 255};  // the irises
    Rgba dress{200, 120, 160, 255};
    Rgba accent{230, 40, 60, 255};  // the ornament
    Hairdo hairdo = Hairdo::Bob;
    Ornament ornament = Ornament::None;
};

// A head: the centre of the face oval and its half-width in pixels (the oval is 1.08 times as tall).
struct Head {
    double cx = 0, cy = 0, r = 0;
};

inline bool ExpressionByName(const std::string& name, Expression* out) {
    static const std::pair<const char*, Expression> kNames[] = {
        {"smile", Expression::Smile}, {"happy", Expression::Happy},   {"surprised", Expression::Surprised},
        {"sad", Expression::Sad},     {"angry", Expression::Angry},   {"worried", Expression::Worried},
        {"laugh", Expression::Laugh}, {"blush", Expression::Blush},   {"neutral", Expression::Neutral},
        {"wink", Expression::Wink},   {"sleepy", Expression::Sleepy}, {"shadow", Expression::Shadow},
    };
    for (const auto& [word, expression] : kNames) {
        if (name == word) {
            *out = expression;
            return true;
        }
    }
    return false;
}

// Reads the words of a character ("hair=RRGGBB", "skin=", "eyes=", "dress=", "accent=", "style=bob|long|
// twintails|ponytail|short|bun", "ornament=none|ribbon|flower|pin|star") and the expression names among them
// into `expressions`, in order. False, with `bad` set to the word, on a word it does not know.
inline bool ParseCharacter(const std::string& words, Character* who, std::vector<Expression>* expressions,
                           std::string* bad) {
    std::istringstream in(words);
    std::string word;
    auto colour = [](const std::string& hex, Rgba* out) {
        if (hex.size() != 6 || hex.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos)
            return false;
        *out = Hex(static_cast<uint32_t>(std::strtoul(hex.c_str(), nullptr, 16)));
        return true;
    };
    while (in >> word) {
        const size_t eq = word.find('=');
        const std::string key = eq == std::string::npos ? word : word.substr(0, eq);
        const std::string value = eq == std::string::npos ? std::string() : word.substr(eq + 1);
        Expression expression;
        bool ok = true;
        if (eq == std::string::npos) {
            ok = ExpressionByName(word, &expression);
            if (ok) expressions->push_back(expression);
        } else if (key == "hair") {
            ok = colour(value, &who->hair);
        } else if (key == "skin") {
            ok = colour(value, &who->skin);
        } else if (key == "eyes") {
            ok = colour(value, &who->eyes);
        } else if (key == "dress") {
            ok = colour(value, &who->dress);
        } else if (key == "accent") {
            ok = colour(value, &who->accent);
        } else if (key == "style") {
            static const std::pair<const char*, Hairdo> kStyles[] = {
                {"bob", Hairdo::Bob},           {"long", Hairdo::Long},   {"twintails", Hairdo::Twintails},
                {"ponytail", Hairdo::Ponytail}, {"short", Hairdo::Short}, {"bun", Hairdo::Bun}};
            ok = false;
            for (const auto& [name, style] : kStyles)
                if (value == name) who->hairdo = style, ok = true;
        } else if (key == "ornament") {
            static const std::pair<const char*, Ornament> kOrnaments[] = {{"none", Ornament::None},
                                                                          {"ribbon", Ornament::Ribbon},
                                                                          {"flower", Ornament::Flower},
                                                                          {"pin", Ornament::Pin},
                                                                          {"star", Ornament::Star}};
            ok = false;
            for (const auto& [name, ornament] : kOrnaments)
                if (value == name) who->ornament = ornament, ok = true;
        } else {
            ok = false;
        }
        if (!ok) {
            *bad = word;
            return false;
        }
    }
    return true;
}

namespace faceparts {

using Points = std::vector<std::pair<double, double>>;

inline const Rgba kLine{70, 40, 40, 255};  // outlines of skin and features
inline const Rgba kMouth{150, 50, 60, 255};

inline Rgba HairLine(const Character& who) { return Shade(who.hair, 0.45); }
inline double LineWidth(const Head& h) { return std::max(1.0, h.r * 0.06); }

}  // namespace faceparts

// Draws the hair that lies behind the face: the crown and whatever falls from it (sides of a bob, long
// hair, tails, a bun), outlined in a darker shade of the hair. `hairLength` is how far below the face's
// centre long hair reaches, in head radii.
inline void DrawBackHair(Canvas& c, const Head& h, const Character& who, double hairLength = 2.6) {
    const double r = h.r, t = faceparts::LineWidth(h);
    const Rgba line = faceparts::HairLine(who);
    // Each shape twice: grown by the outline width in the line colour, then filled; all the outlines first,
    // so that the shapes merge into one outlined silhouette.
    auto shapes = [&](double grow, Rgba col) {
        FillEllipse(c, h.cx, h.cy - 0.12 * r, 1.16 * r + grow, 1.12 * r + grow, col);
        switch (who.hairdo) {
            case Hairdo::Bob:
                FillRoundRect(c, h.cx - 1.18 * r - grow, h.cy - 0.3 * r - grow, 2.36 * r + 2 * grow,
                              1.25 * r + 2 * grow, 0.45 * r, col);
                break;
            case Hairdo::Long:
                FillRoundRect(c, h.cx - 1.2 * r - grow, h.cy - 0.3 * r - grow, 2.4 * r + 2 * grow,
                              (hairLength + 0.3) * r + 2 * grow, 0.6 * r, col);
                break;
            case Hairdo::Twintails:
                for (int side = -1; side <= 1; side += 2)
                    FillEllipse(c, h.cx + side * 1.42 * r, h.cy + 0.75 * r, 0.42 * r + grow, 1.0 * r + grow,
                                col);
                break;
            case Hairdo::Ponytail:
                FillEllipse(c, h.cx + 1.25 * r, h.cy + 0.35 * r, 0.4 * r + grow, 1.05 * r + grow, col);
                break;
            case Hairdo::Bun:
                FillEllipse(c, h.cx, h.cy - 1.3 * r, 0.45 * r + grow, 0.4 * r + grow, col);
                break;
            case Hairdo::Short:
                break;
        }
    };
    shapes(t, line);
    shapes(0, who.hair);
    if (who.hairdo == Hairdo::Twintails) {
        // The ties of the tails.
        for (int side = -1; side <= 1; side += 2)
            OutlinedEllipse(c, h.cx + side * 1.2 * r, h.cy - 0.05 * r, 0.16 * r, 0.16 * r, t, who.accent,
                            Shade(who.accent, 0.45));
    }
}

// The neck, the shoulders and a dress with a white collar, below the head down to `bottom`; the dress
// widens to `halfWidth` on each side at the bottom. A tall figure (more than three head radii below the
// waist) gets a bodice with a sash, a skirt and arms hanging at her sides.
inline void DrawShoulders(Canvas& c, const Head& h, const Character& who, double bottom, double halfWidth) {
    const double r = h.r, t = faceparts::LineWidth(h);
    const double chin = h.cy + 1.08 * r, neckBottom = chin + 0.3 * r;
    const Rgba dressLine = Shade(who.dress, 0.4), white{250, 248, 240, 255};
    FillRect(c, h.cx - 0.2 * r - t, chin - 0.4 * r, 0.4 * r + 2 * t, 0.75 * r, faceparts::kLine);
    FillRect(c, h.cx - 0.2 * r, chin - 0.4 * r, 0.4 * r, 0.75 * r, Shade(who.skin, 0.9));
    const double shoulder = std::min(halfWidth, 1.45 * r);
    const double waist = neckBottom + 2.3 * r;
    const bool tall = bottom > waist + 3 * r;
    if (tall) {
        // The skirt from the waist to the bottom, a lighter hem, then the bodice over it.
        const double waistHalf = 0.95 * r;
        OutlinedPolygon(c,
                        {{h.cx - waistHalf, waist},
                         {h.cx + waistHalf, waist},
                         {h.cx + halfWidth, bottom},
                         {h.cx - halfWidth, bottom}},
                        2 * t, Shade(who.dress, 0.9), dressLine);
        const double hem = bottom - 0.45 * r, k = (hem - waist) / (bottom - waist);
        const double hemHalf = waistHalf + (halfWidth - waistHalf) * k;
        FillPolygon(c,
                    {{h.cx - hemHalf, hem},
                     {h.cx + hemHalf, hem},
                     {h.cx + halfWidth - t, bottom - t},
                     {h.cx - halfWidth + t, bottom - t}},
                    Shade(who.dress, 1.3));
        for (int fold = -2; fold <= 2; ++fold)
            Line(c, h.cx + fold * 0.35 * r, waist + 0.5 * r, h.cx + fold * (halfWidth * 0.35), hem - 0.3 * r,
                 std::max(1.0, t * 0.7), Shade(who.dress, 0.7));
    }
    const double bodyBottom = tall ? waist + 0.2 * r : bottom;
    const double bodyHalf = tall ? 1.0 * r : halfWidth;
    const faceparts::Points dress = {{h.cx - 0.3 * r, neckBottom},
                                     {h.cx + 0.3 * r, neckBottom},
                                     {h.cx + shoulder, neckBottom + 0.35 * r},
                                     {h.cx + shoulder + 0.15 * r, neckBottom + 0.9 * r},
                                     {h.cx + bodyHalf, bodyBottom},
                                     {h.cx - bodyHalf, bodyBottom},
                                     {h.cx - shoulder - 0.15 * r, neckBottom + 0.9 * r},
                                     {h.cx - shoulder, neckBottom + 0.35 * r}};
    OutlinedPolygon(c, dress, 2 * t, who.dress, dressLine);
    // A round white collar and buttons down the front.
    for (int side = -1; side <= 1; side += 2)
        OutlinedPolygon(c,
                        {{h.cx, neckBottom + 0.02 * r},
                         {h.cx + side * 0.45 * r, neckBottom - 0.02 * r},
                         {h.cx + side * 0.5 * r, neckBottom + 0.3 * r},
                         {h.cx + side * 0.12 * r, neckBottom + 0.42 * r}},
                        t, white, Shade(white, 0.6));
    for (double by = neckBottom + 0.75 * r; by < bodyBottom - 0.5 * r; by += 0.55 * r)
        FillEllipse(c, h.cx, by, 0.07 * r, 0.07 * r, Shade(who.dress, 0.55));
    if (!tall) return;
    // The sash at the waist with its bow, and the arms: sleeves down the sides, the hands at the hips.
    FillRoundRect(c, h.cx - 1.02 * r, waist - 0.2 * r, 2.04 * r, 0.4 * r, 0.1 * r, dressLine);
    FillRoundRect(c, h.cx - 0.98 * r, waist - 0.16 * r, 1.96 * r, 0.32 * r, 0.08 * r, who.accent);
    for (int side = -1; side <= 1; side += 2) {
        OutlinedPolygon(c,
                        {{h.cx, waist},
                         {h.cx + side * 0.4 * r, waist - 0.3 * r},
                         {h.cx + side * 0.45 * r, waist + 0.3 * r}},
                        t, who.accent, Shade(who.accent, 0.45));
        const double sx = h.cx + side * (shoulder + 0.02 * r), sy = neckBottom + 0.5 * r;
        const double hx = h.cx + side * (shoulder + 0.3 * r), hy = waist + 0.5 * r;
        Line(c, sx, sy, hx, hy, 0.56 * r + 2 * t, dressLine);
        Line(c, sx, sy, hx, hy, 0.56 * r, Shade(who.dress, 0.85));
        OutlinedEllipse(c, hx, hy + 0.32 * r, 0.27 * r, 0.29 * r, t, who.skin, faceparts::kLine);
    }
    FillEllipse(c, h.cx, waist, 0.16 * r, 0.16 * r, Shade(who.accent, 0.8));
}

// The face: the skin oval, the fringe over the forehead, the brows, eyes and mouth of the expression, the
// cheeks and the ornament. Draws inside the square of 1.3 radii round the face's centre (the face cells of a
// character sheet are cut there), the ornament above it up to 1.4 radii.
inline void DrawFace(Canvas& c, const Head& h, const Character& who, Expression e) {
    using faceparts::kLine;
    using faceparts::kMouth;
    const double r = h.r, t = faceparts::LineWidth(h), cx = h.cx, cy = h.cy;
    if (e == Expression::Shadow) {
        // A figure in the dark: the face in shadow, two glowing eyes.
        FillEllipse(c, cx, cy, r, 1.08 * r, Rgba{36, 30, 60, 255});
        for (int side = -1; side <= 1; side += 2) {
            Glow(c, cx + side * 0.4 * r, cy + 0.15 * r, 0.3 * r, 0.3 * r, Rgba{255, 240, 170, 200}, 1.5);
            FillEllipse(c, cx + side * 0.4 * r, cy + 0.15 * r, 0.1 * r, 0.14 * r, Rgba{255, 250, 210, 255});
        }
        return;
    }
    OutlinedEllipse(c, cx, cy, r, 1.08 * r, t, who.skin, kLine);
    // The fringe: the top of the crown with locks hanging over the forehead, longer at the temples.
    faceparts::Points fringe = ArcPoints(cx, cy - 0.12 * r, 1.1 * r, 1.08 * r, M_PI * 1.02, M_PI * 1.98);
    const double locks[][2] = {{1.04, 0.4},    {0.86, -0.32},  {0.62, -0.16}, {0.4, -0.46},
                               {0.16, -0.2},   {-0.06, -0.5},  {-0.3, -0.18}, {-0.52, -0.46},
                               {-0.74, -0.16}, {-0.88, -0.32}, {-1.04, 0.4}};
    for (const auto& lock : locks) fringe.emplace_back(cx + lock[0] * r, cy + lock[1] * r);
    OutlinedPolygon(c, fringe, t, who.hair, faceparts::HairLine(who));
    FillEllipse(c, cx - 0.35 * r, cy - 0.72 * r, 0.32 * r, 0.08 * r, WithAlpha(Shade(who.hair, 1.5), 150));

    // Brows: the inner end down when angry, up when sad or worried, both raised when surprised.
    const double browY = cy - 0.04 * r;
    double inner = 0, outer = 0;
    switch (e) {
        case Expression::Angry:
            inner = 0.1 * r, outer = -0.06 * r;
            break;
        case Expression::Sad:
        case Expression::Worried:
            inner = -0.1 * r, outer = 0.04 * r;
            break;
        case Expression::Surprised:
            inner = outer = -0.1 * r;
            break;
        default:
            break;
    }
    const Rgba brow = Shade(who.hair, 0.55);
    for (int side = -1; side <= 1; side += 2) {
        const double ex = cx + side * 0.4 * r;
        Line(c, ex - side * 0.15 * r, browY + inner, ex + side * 0.15 * r, browY + outer,
             std::max(1.0, 0.07 * r), brow);
    }

    // Eyes.
    const double eyeY = cy + 0.24 * r, erx = 0.13 * r, ery = 0.2 * r, lid = std::max(1.0, 0.07 * r);
    auto openEye = [&](double ex) {
        FillEllipse(c, ex, eyeY, erx, ery, kLine);
        FillEllipse(c, ex, eyeY + 0.04 * r, erx * 0.72, ery * 0.68, who.eyes);
        FillEllipse(c, ex, eyeY + 0.06 * r, erx * 0.36, ery * 0.36, Shade(who.eyes, 0.35));
        FillEllipse(c, ex - erx * 0.3, eyeY - ery * 0.35, erx * 0.32, erx * 0.32, Rgba{255, 255, 255, 255});
        Arc(c, ex, eyeY, erx * 1.15, ery * 1.02, M_PI * 1.15, M_PI * 1.85, lid, kLine);
    };
    auto happyEye = [&](double ex) {  // shut in a smile: an arch
        Arc(c, ex, eyeY + 0.1 * r, erx * 1.2, ery * 0.8, M_PI * 1.15, M_PI * 1.85, lid, kLine);
    };
    auto restingEye = [&](double ex) {  // shut and calm: a curve hanging down
        Arc(c, ex, eyeY - 0.04 * r, erx * 1.2, ery * 0.55, M_PI * 0.15, M_PI * 0.85, lid, kLine);
    };
    for (int side = -1; side <= 1; side += 2) {
        const double ex = cx + side * 0.4 * r;
        switch (e) {
            case Expression::Happy:
            case Expression::Laugh:
                happyEye(ex);
                break;
            case Expression::Sleepy:
                restingEye(ex);
                break;
            case Expression::Wink:
                side < 0 ? openEye(ex) : happyEye(ex);
                break;
            case Expression::Surprised:
                OutlinedEllipse(c, ex, eyeY, erx * 1.15, ery * 1.1, lid, Rgba{255, 255, 255, 255}, kLine);
                FillEllipse(c, ex, eyeY + 0.02 * r, erx * 0.45, ery * 0.4, kLine);
                break;
            case Expression::Angry:
            case Expression::Sad: {
                openEye(ex);
                // A lid cut slanting down to the nose when angry, to the temple when sad.
                const double in = e == Expression::Angry ? -side : side;
                const double hiX = ex - in * erx * 1.5, loX = ex + in * erx * 1.5;
                FillPolygon(c, {{hiX, eyeY - ery * 1.5}, {loX, eyeY - ery * 1.5}, {loX, eyeY - ery * 0.2}},
                            who.skin);
                Line(c, hiX + in * erx * 0.3, eyeY - ery * 1.0, loX - in * erx * 0.3, eyeY - ery * 0.25, lid,
                     kLine);
                break;
            }
            default:
                openEye(ex);
                break;
        }
    }

    // Cheeks.
    const bool rosy = e == Expression::Happy || e == Expression::Laugh || e == Expression::Blush ||
                      e == Expression::Smile || e == Expression::Wink;
    if (rosy) {
        const uint8_t alpha = e == Expression::Blush ? 190 : 110;
        for (int side = -1; side <= 1; side += 2) {
            FillEllipse(c, cx + side * 0.6 * r, cy + 0.5 * r, 0.17 * r, 0.09 * r, Rgba{250, 120, 130, alpha});
            if (e == Expression::Blush)
                for (int k = -1; k <= 1; ++k)
                    Line(c, cx + side * 0.6 * r + k * 0.08 * r - 0.03 * r, cy + 0.54 * r,
                         cx + side * 0.6 * r + k * 0.08 * r + 0.03 * r, cy + 0.45 * r,
                         std::max(1.0, 0.03 * r), Rgba{220, 80, 100, 200});
        }
    }

    // Mouth.
    const double my = cy + 0.68 * r, mw = std::max(1.0, 0.06 * r);
    switch (e) {
        case Expression::Smile:
        case Expression::Wink:
            Arc(c, cx, my - 0.12 * r, 0.2 * r, 0.13 * r, M_PI * 0.2, M_PI * 0.8, mw, kMouth);
            break;
        case Expression::Blush:
            Arc(c, cx, my - 0.08 * r, 0.12 * r, 0.08 * r, M_PI * 0.2, M_PI * 0.8, mw, kMouth);
            break;
        case Expression::Happy:
        case Expression::Laugh: {
            const double mr = e == Expression::Laugh ? 0.27 * r : 0.2 * r;
            const double top = my - (e == Expression::Laugh ? 0.1 : 0.06) * r;
            FillArcSegment(c, cx, top, mr + t * 0.6, mr * 0.95 + t * 0.6, 0, M_PI, kLine);
            FillArcSegment(c, cx, top, mr, mr * 0.95, 0, M_PI, kMouth);
            FillEllipse(c, cx, top + mr * 0.68, mr * 0.5, mr * 0.22, Rgba{240, 130, 140, 255});
            break;
        }
        case Expression::Surprised:
            OutlinedEllipse(c, cx, my + 0.02 * r, 0.1 * r, 0.14 * r, t * 0.8, kMouth, kLine);
            break;
        case Expression::Sad:
            Arc(c, cx, my + 0.12 * r, 0.18 * r, 0.11 * r, M_PI * 1.2, M_PI * 1.8, mw, kMouth);
            break;
        case Expression::Angry:
            FillArcSegment(c, cx, my + 0.1 * r, 0.22 * r + t * 0.6, 0.13 * r + t * 0.6, M_PI, 2 * M_PI,
                           kLine);
            FillArcSegment(c, cx, my + 0.1 * r, 0.22 * r, 0.13 * r, M_PI, 2 * M_PI, kMouth);
            break;
        case Expression::Worried: {
            faceparts::Points wave;
            for (int i = 0; i <= 12; ++i) {
                const double u = i / 12.0;
                wave.emplace_back(cx - 0.2 * r + 0.4 * r * u, my + std::sin(u * 2 * M_PI) * 0.04 * r);
            }
            Stroke(c, wave, false, mw, kMouth);
            break;
        }
        case Expression::Sleepy:
            OutlinedEllipse(c, cx, my, 0.06 * r, 0.07 * r, t * 0.8, kMouth, kLine);
            break;
        default:
            Line(c, cx - 0.13 * r, my, cx + 0.13 * r, my, mw, kMouth);
            break;
    }
    if (e == Expression::Worried) {
        // A drop of sweat at the temple.
        const double dx = cx + 0.95 * r, dy = cy - 0.25 * r, s = 0.14 * r;
        OutlinedPolygon(c, {{dx, dy - 1.6 * s}, {dx + s, dy}, {dx, dy + s}, {dx - s, dy}},
                        std::max(1.0, t * 0.6), Rgba{170, 220, 255, 255}, Rgba{60, 110, 170, 255});
    }
    if (e == Expression::Angry) {
        // A cross of throbbing veins over the brow.
        const double ax = cx - 0.7 * r, ay = cy - 0.8 * r, s = 0.12 * r;
        for (int k = 0; k < 4; ++k) {
            const double a = k * M_PI / 2 + M_PI / 4;
            Arc(c, ax + std::cos(a) * s * 1.4, ay + std::sin(a) * s * 1.4, s, s, a + M_PI * 0.75,
                a + M_PI * 1.25, std::max(1.0, 0.06 * r), Rgba{230, 40, 50, 255});
        }
    }

    // The ornament, in the hair above the right eye.
    const Rgba accentLine = Shade(who.accent, 0.45);
    switch (who.ornament) {
        case Ornament::Ribbon: {
            const double bx = cx + 0.5 * r, by = cy - 1.02 * r, s = 0.28 * r;
            for (int side = -1; side <= 1; side += 2)
                OutlinedPolygon(
                    c, {{bx, by}, {bx + side * 1.4 * s, by - 0.8 * s}, {bx + side * 1.5 * s, by + 0.7 * s}},
                    t, who.accent, accentLine);
            OutlinedEllipse(c, bx, by, 0.35 * s, 0.35 * s, t, Shade(who.accent, 1.2), accentLine);
            break;
        }
        case Ornament::Flower: {
            const double fx = cx - 0.62 * r, fy = cy - 0.82 * r, s = 0.15 * r;
            for (int k = 0; k < 5; ++k) {
                const double a = -M_PI / 2 + k * 2 * M_PI / 5;
                OutlinedEllipse(c, fx + std::cos(a) * s, fy + std::sin(a) * s, s * 0.85, s * 0.85, t * 0.7,
                                who.accent, accentLine);
            }
            FillEllipse(c, fx, fy, s * 0.55, s * 0.55, Rgba{255, 220, 90, 255});
            break;
        }
        case Ornament::Pin:
            Line(c, cx + 0.45 * r, cy - 0.5 * r, cx + 0.85 * r, cy - 0.66 * r, std::max(1.5, 0.09 * r),
                 who.accent);
            Line(c, cx + 0.5 * r, cy - 0.66 * r, cx + 0.82 * r, cy - 0.42 * r, std::max(1.5, 0.09 * r),
                 who.accent);
            break;
        case Ornament::Star:
            Star(c, cx + 0.62 * r, cy - 0.78 * r, 0.24 * r, 0.11 * r, 5, accentLine, 0.2);
            Star(c, cx + 0.62 * r, cy - 0.78 * r, 0.19 * r, 0.085 * r, 5, who.accent, 0.2);
            break;
        case Ornament::None:
            break;
    }
}

// Head and shoulders: the hair behind, the neck and the dress down to `bottom` (widening to `halfWidth` each
// side), then the face. A shadow is all in the dark but for its eyes.
inline void DrawBust(Canvas& c, const Head& head, const Character& who, Expression e, double bottom,
                     double halfWidth, double hairLength = 2.6) {
    Character look = who;
    if (e == Expression::Shadow) look.hair = look.dress = look.accent = Rgba{30, 24, 50, 255};
    DrawBackHair(c, head, look, hairLength);
    DrawShoulders(c, head, look, bottom, halfWidth);
    DrawFace(c, head, look, e);
}

// A talking character from the waist up filling the box (x, y, w, h): the head at the top, the dress to the
// bottom edge.
inline Head FigureHead(double x, double y, double w, double h) {
    const double r = std::min(w * 0.16, h * 0.1);
    return Head{x + w / 2, y + 1.35 * r + std::max(2.0, h * 0.015), r};
}

inline void DrawFigure(Canvas& c, double x, double y, double w, double h, const Character& who,
                       Expression e) {
    DrawBust(c, FigureHead(x, y, w, h), who, e, y + h, w * 0.42);
}

// A speaker's portrait in an oval of her colour filling the box (x, y, w, h): the frame, and inside it her
// head and shoulders cut by the oval. `words` describe her (ParseCharacter); the first expression among them
// is the face she shows (a smile when none is given). Words it does not know draw the frame alone.
inline void DrawPortraitInOval(Canvas& c, double x, double y, double w, double h, Rgba colour,
                               const std::string& words) {
    const double cx = x + w / 2, cy = y + h / 2, rx = w / 2 - 0.5, ry = h / 2 - 0.5;
    const double t = std::max(2.0, std::min(w, h) * 0.045);
    OutlinedEllipse(c, cx, cy, rx, ry, t, colour, Shade(colour, 0.4));
    FillEllipse(c, cx, cy - ry * 0.3, rx * 0.7, ry * 0.45, WithAlpha(Shade(colour, 1.35), 150));
    Character who;
    std::vector<Expression> expressions;
    std::string bad;
    if (!ParseCharacter(words, &who, &expressions, &bad)) return;
    const Expression e = expressions.empty() ? Expression::Smile : expressions.front();
    const int lw = static_cast<int>(std::ceil(w)), lh = static_cast<int>(std::ceil(h));
    Canvas layer(lw, lh);
    const Head head{lw / 2.0, lh * 0.47, std::min(w * 0.22, h * 0.25)};
    DrawBust(layer, head, who, e, lh, w * 0.38, 1.6);
    const int ix = static_cast<int>(std::floor(x)), iy = static_cast<int>(std::floor(y));
    CompositeInEllipse(c, layer, ix, iy, cx, cy, rx - t, ry - t);
    Ring(c, cx, cy, rx, ry, t, Shade(colour, 0.4));
}

}  // namespace sampleart
