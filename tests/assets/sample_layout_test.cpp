// The sample pictures lie where the game draws them: the HUD's spell icons, gauge rings, selection ring and
// easy badge inside the HUD panel (25, 20, 234, 115), the speakers' faces beside their plate and clear of its
// text, the shop's sign board below the top of the screen. The places are the drawing's own
// (game/scene/game_state_hud.cpp, frontend/shop_draw.cpp); the pictures are those of the built sample folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "assets/atlas_tables.h"
#include "platform/png_io.h"

namespace {

namespace fs = std::filesystem;

const fs::path kData = fs::path(NUKU_BINARY_DIR) / "data";

struct Picture {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    bool Clear(int x, int y) const { return rgba[(static_cast<size_t>(y) * w + x) * 4 + 3] == 0; }
};

Picture Load(const std::string& path) {
    Picture p;
    EXPECT_TRUE(LoadPngRgba((kData / path).string(), p.w, p.h, p.rgba)) << path;
    return p;
}

// A screen rectangle, right and bottom edges excluded (pixels).
struct Box {
    double left, top, right, bottom;
};

// The HUD panel: image set 44's (0, 0, 234, 115) drawn at (25, 20).
constexpr Box kPanel{25, 20, 25 + 234, 20 + 115};

// Pixels of the source rectangle (sx, sy, w, h) that are not clear and, with the rectangle's corner put at
// (x, y) on the screen, do not lie wholly inside `box`; `drawn` counts the pixels that are not clear.
size_t PixelsOutside(const Picture& p, int sx, int sy, int w, int h, double x, double y, const Box& box,
                     size_t* drawn = nullptr) {
    size_t outside = 0;
    for (int py = 0; py < h; ++py)
        for (int px = 0; px < w; ++px) {
            if (p.Clear(sx + px, sy + py)) continue;
            if (drawn) ++*drawn;
            const double left = x + px, top = y + py;
            if (left < box.left || top < box.top || left + 1 > box.right || top + 1 > box.bottom) ++outside;
        }
    return outside;
}

// Pixels that are not clear in the one-pixel frame round the source rectangle (sx, sy, w, h): a rectangle
// drawn on half pixels (an odd size about a whole-pixel centre) or turned samples half a pixel beyond its
// edges, so a picture beside it would show as a line.
size_t FramePixelsDrawn(const Picture& p, int sx, int sy, int w, int h) {
    size_t drawn = 0;
    for (int x = sx - 1; x <= sx + w; ++x)
        for (int y = sy - 1; y <= sy + h; ++y) {
            const bool frame = x == sx - 1 || x == sx + w || y == sy - 1 || y == sy + h;
            if (frame && x >= 0 && y >= 0 && x < p.w && y < p.h && !p.Clear(x, y)) ++drawn;
        }
    return drawn;
}

TEST(SampleLayout, SpellIconsStayInsideTheHudPanel) {
    // Spell m's 86-pixel cell of image set 45 at ((m mod 10) x 86, (m div 10) x 86), drawn at (60, 26) for
    // slot 0 and (11, 56) for slot 1.
    const Picture magic = Load("img/system/magic.png");
    ASSERT_GE(magic.w, 860);
    ASSERT_GE(magic.h, 430);
    const double slots[2][2] = {{60, 26}, {11, 56}};
    for (int m = 0; m < 50; ++m) {
        for (const auto& slot : slots) {
            SCOPED_TRACE("spell " + std::to_string(m) + " at " + std::to_string(slot[0]));
            size_t drawn = 0;
            EXPECT_EQ(
                PixelsOutside(magic, m % 10 * 86, m / 10 * 86, 86, 86, slot[0], slot[1], kPanel, &drawn), 0u);
            if (m == 8) {
                EXPECT_GT(drawn, 0u);  // the Ball, the spell a run starts with, has its icon
            }
        }
    }
}

TEST(SampleLayout, GaugeRingsStayInsideTheHudPanelWithClearEdges) {
    // Image set 44: the cooldown arc (0, 115), the ready arc (89, 115) and the full ring (178, 115), cut
    // 88 x 88 for slot 0 centred at (93, 60) and 89 x 89 for slot 1 centred at (63, 109).
    const Picture sheet = Load("img/system/main_set.png");
    for (int sx : {0, 89, 178}) {
        SCOPED_TRACE("gauge cell at x " + std::to_string(sx));
        size_t drawn = 0;
        EXPECT_EQ(PixelsOutside(sheet, sx, 115, 88, 88, 93 - 44, 60 - 44, kPanel, &drawn), 0u);
        EXPECT_GT(drawn, 0u);
        EXPECT_EQ(PixelsOutside(sheet, sx, 115, 89, 89, 63 - 44.5, 109 - 44.5, kPanel), 0u);
        EXPECT_EQ(FramePixelsDrawn(sheet, sx, 115, 89, 89), 0u);
    }
}

TEST(SampleLayout, SelectionRingStaysInsideTheHudPanelAsItTurns) {
    // Image set 57's (482, 60, 115, 115) drawn at (45, 11) round slot 0 and at (-4, 41) round slot 1, turned
    // about its centre: every pixel of it must stay inside the panel at every angle, so within the distance
    // from the centre (53.5, 98.5) of slot 1's ring to the panel's nearest edge, its left at 25.
    const Picture effects = Load("img/addeffect.png");
    const double reach =
        std::min({53.5 - kPanel.left, kPanel.right - 53.5, 98.5 - kPanel.top, kPanel.bottom - 98.5});
    ASSERT_DOUBLE_EQ(reach, 28.5);
    size_t drawn = 0, beyond = 0;
    for (int y = 60; y < 175; ++y)
        for (int x = 482; x < 597; ++x) {
            if (effects.Clear(x, y)) continue;
            ++drawn;
            // The far corner of the pixel from the ring's centre (539.5, 117.5).
            const double dx = std::fabs(x + 0.5 - 539.5) + 0.5, dy = std::fabs(y + 0.5 - 117.5) + 0.5;
            if (std::hypot(dx, dy) > reach) ++beyond;
        }
    EXPECT_GT(drawn, 0u);
    EXPECT_EQ(beyond, 0u);
    EXPECT_EQ(FramePixelsDrawn(effects, 482, 60, 115, 115), 0u);
}

TEST(SampleLayout, EasyBadgeStaysInsideTheHudPanelClearOfTheDigits) {
    // Entry 0 of image set 226 at (145, 51); the lives' three digits at (185, 60), 12 x 20 each, and the
    // money's six at (165, 90).
    ASSERT_EQ(g_Atlas226.rects.size(), 1u);
    const stAtlasRect& r = g_Atlas226.rects[0];
    const Picture page = Load(g_Atlas226.pages[r.page]);
    const double x = 145 + r.trimX, y = 51 + r.trimY;
    size_t drawn = 0;
    EXPECT_EQ(PixelsOutside(page, r.x, r.y, r.w, r.h, x, y, kPanel, &drawn), 0u);
    EXPECT_GT(drawn, 0u);
    for (const Box& digits : {Box{185, 60, 185 + 36, 80}, Box{165, 90, 165 + 72, 110}}) {
        size_t inDigits = 0;
        for (int py = 0; py < r.h; ++py)
            for (int px = 0; px < r.w; ++px) {
                const double sx = x + px, sy = y + py;
                if (!page.Clear(r.x + px, r.y + py) && sx + 1 > digits.left && sx < digits.right &&
                    sy + 1 > digits.top && sy < digits.bottom)
                    ++inDigits;
            }
        EXPECT_EQ(inDigits, 0u) << "over the digits from " << digits.left << ", " << digits.top;
    }
}

TEST(SampleLayout, SpeakerFacesEndBeforeThePlateTextAndAboveTheFoot) {
    // The active plate settles at (75, 671); the face, entry kind - 1 of image set 225, is drawn at (75 - 63,
    // 671 - 28); the balloon's text starts at x 115; the screen is 720 high.
    ASSERT_EQ(g_Atlas225.rects.size(), 7u);
    for (size_t e = 0; e < g_Atlas225.rects.size(); ++e) {
        SCOPED_TRACE("face " + std::to_string(e));
        const stAtlasRect& r = g_Atlas225.rects[e];
        const Picture page = Load(g_Atlas225.pages[r.page]);
        size_t drawn = 0;
        EXPECT_EQ(PixelsOutside(page, r.x, r.y, r.w, r.h, 12.0 + r.trimX, 643.0 + r.trimY,
                                Box{0, 0, 115, 720}, &drawn),
                  0u);
        EXPECT_GT(drawn, static_cast<size_t>(r.w) * r.h / 2);  // a face, not a speck
    }
}

TEST(SampleLayout, ShopSignHangsItsBoardBelowTheTopOfTheScreen) {
    // Entry 5 of image set 267 hangs with its corner at (963, -163) once it has stopped swinging: its rows
    // 0-162 are above the screen and may hold only the two ropes; the board is in the rows below.
    ASSERT_GE(g_Atlas267.rects.size(), 6u);
    const stAtlasRect& r = g_Atlas267.rects[5];
    const Picture page = Load(g_Atlas267.pages[r.page]);
    ASSERT_EQ(r.trimY, 0);
    ASSERT_GT(r.h, 163);
    auto runsOf = [&](int row, int* widest) {
        int runs = 0, run = 0;
        *widest = 0;
        for (int x = 0; x <= r.w; ++x) {
            const bool on = x < r.w && !page.Clear(r.x + x, r.y + row);
            run = on ? run + 1 : 0;
            if (run == 1) ++runs;
            *widest = std::max(*widest, run);
        }
        return runs;
    };
    for (int row = 0; row < 163; ++row) {
        int widest = 0;
        EXPECT_LE(runsOf(row, &widest), 2) << "row " << row;
        EXPECT_LE(widest, 10) << "row " << row;
    }
    int widest = 0;
    runsOf(163 + 30, &widest);
    EXPECT_GE(widest, r.w / 2);
}

}  // namespace
