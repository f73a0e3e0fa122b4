// Screen wipes on the recording kit: the sprites each pattern queues frame by frame, the field updates,
// and the effects the veils spawn.
#include "engine/wipe_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <utility>
#include <vector>

#include "app/game_main.h"
#include "engine/atlas_table.h"
#include "engine/draw_queue.h"
#include "engine/image_set.h"
#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "platform/record/record_image.h"
#include "tests/support/game_fixture.h"

namespace {

// Each test picks a pattern with WipeSet, draws it frame by frame through Frame, and reads the
// sprites left in the global draw queue together with the manager's public fields. The fixture
// supplies the two image sets the patterns draw from, a plain picture in set 28 and a two-entry
// atlas in set 231, so no game files are needed.
class WipeTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        stImageSet& plain = g_ImageSets[28];
        // Large enough for the cut-outs at the edges: the light block at x 401 is 19 wide and ends
        // at 420, and the panel at y 600 is 300 high and ends at 900.
        plain.handles = {reckit::CreateImage(420, 900)};
        plain.ownsHandles = false;
        // Two entries, because the patterns tell entry 0 from entry 1 and the tests check which
        // one was queued.
        atlas.rects = {{0, 0, 4, 4, 0, 0, 4, 4, 0}, {8, 0, 4, 4, 0, 0, 4, 4, 0}};
        atlas.pages = {"img/system/wipe_atlas.png"};
        stImageSet& sys = g_ImageSets[231];
        // The set points at the fixture's atlas and does not copy it, so the atlas has to stay
        // alive while sprites are drawn.
        sys.atlas = &atlas;
        sys.handles = {1, 1};
        sys.ownsHandles = false;
        LinkLayers();  // the veils spawn through the app's link into the object manager
        // A fixed seed makes the random places and sizes of the spawned effects the same on every
        // run.
        SeedRandom(12345);
        w = cWipeManager{};
    }
    // One frame of the pattern's draw pass; the queue holds that frame's sprites afterwards.
    void Frame() {
        g_DrawQueue.clear();
        // Draw also advances the pattern's counter and positions, so one call is one frame and
        // calling it twice would skip a picture.
        w.Draw();
    }
    std::vector<const cEffect*> EffectsOfKind(int kind) const {
        std::vector<const cEffect*> out;
        // The pool also holds slots not in use, whose Kind says nothing, so Active is tested
        // first.
        for (const cEffect* e : cCharacterManagerObj.Effects)
            if (e->Active && e->Kind == kind) out.push_back(e);
        return out;
    }

    cWipeManager w;
    stAtlasTable atlas;
};

void ExpectRect(const stRect& r, float x, float y, float wd, float h, const char* what) {
    EXPECT_FLOAT_EQ(r.x, x) << what;
    EXPECT_FLOAT_EQ(r.y, y) << what;
    EXPECT_FLOAT_EQ(r.w, wd) << what;
    EXPECT_FLOAT_EQ(r.h, h) << what;
}

TEST_F(WipeTest, WipeSetStartsATransition) {
    // Values left by an earlier transition, which WipeSet has to clear.
    w.Frame = 9;
    w.PosX = 3;
    w.PosY = 4;
    w.Alpha = 7;
    w.WipeSet(cWipeManager::Check);
    EXPECT_EQ(w.Frame, 0);
    EXPECT_EQ(w.PosX, 0.0f);
    EXPECT_EQ(w.PosY, 0.0f);
    EXPECT_EQ(w.Alpha, 255);
    EXPECT_EQ(w.Pattern, cWipeManager::Check);
}

TEST_F(WipeTest, AddAlphaClampsToAByte) {
    // 100 + INT_MAX does not fit an int, so the limits must be applied without a plain int
    // addition first.
    const std::pair<int, int> cases[] = {{-300, 0},  {300, 255},     {50, 150},    {-100, 0},
                                         {155, 255}, {INT_MAX, 255}, {INT_MIN, 0}, {0, 100}};
    for (const auto& [delta, expected] : cases) {
        w.Alpha = 100;
        w.AddAlpha(delta);
        EXPECT_EQ(w.Alpha, expected) << delta;
    }
}

TEST_F(WipeTest, NoneFadesFromBlackAndTurnsBlankAtFrame26) {
    for (int pattern : {cWipeManager::None, cWipeManager::NoneWhite}) {
        w.WipeSet(static_cast<cWipeManager::WipePaternNum>(pattern));
        // The alpha falls by 10 a frame: frame 25 still shows 5, and frame 26 would give -5, which
        // is held at 0.
        for (int f = 0; f < 26; ++f) {
            Frame();
            // ASSERT and not EXPECT, because the next line reads element 0 of the queue.
            ASSERT_EQ(g_DrawQueue.size(), 1u) << f;
            const stDrawRequest& r = g_DrawQueue[0];
            EXPECT_EQ(r.colour.Alpha(), 255 - 10 * f) << f;
            EXPECT_EQ(w.Alpha, 255 - 10 * f) << f;
            EXPECT_EQ(r.priority, 32767);
            if (pattern == cWipeManager::None)
                ExpectRect(r.src, 0, 0, 50, 50, "dark block");
            else
                ExpectRect(r.src, 401, 301, 19, 19, "light block");
            ExpectRect(r.dst, 0, 0, 1280, 720, "screen");
            EXPECT_EQ(w.Pattern, pattern);
        }
        Frame();  // f = 26: alpha 0, nothing visible, and the pattern ends
        EXPECT_TRUE(g_DrawQueue.empty());
        EXPECT_EQ(w.Alpha, 0);
        EXPECT_EQ(w.Pattern, cWipeManager::Blank);
        // The counter also advances in the frame that ends the pattern: frames 0 to 26 are 27
        // calls.
        EXPECT_EQ(w.Frame, 27);
    }
}

TEST_F(WipeTest, NormalReachesFullBlackAtFrame37AndStays) {
    w.WipeSet(cWipeManager::Normal);
    // The alpha is 7 per frame: 7 x 36 = 252, and 7 x 37 = 259 is held at 255.
    const std::pair<int, int> expected[] = {{1, 7}, {10, 70}, {36, 252}, {37, 255}, {80, 255}};
    int f = 0;
    for (const auto& [frame, alpha] : expected) {
        // f is the next frame to draw, so the loop runs up to and including the wanted one and
        // leaves its sprites in the queue.
        while (f <= frame) {
            Frame();
            ++f;
        }
        ASSERT_EQ(g_DrawQueue.size(), 1u) << frame;
        EXPECT_EQ(g_DrawQueue[0].colour.Alpha(), alpha) << frame;
        ExpectRect(g_DrawQueue[0].dst, 0, 0, 1920, 1080, "whole 1920 x 1080 area");
    }
    EXPECT_EQ(w.Alpha, 0);  // the fade is not stored in Alpha
}

// Sorted, merged horizontal spans of the queued rectangles that have some width.
std::vector<std::pair<float, float>> Covered() {
    std::vector<std::pair<float, float>> spans;
    for (const stDrawRequest& r : g_DrawQueue)
        if (r.dst.w > 0) spans.push_back({r.dst.x, r.dst.x + r.dst.w});
    // Sorting by left edge lets one pass merge the spans, since a new span can then only touch the
    // last merged one.
    std::sort(spans.begin(), spans.end());
    std::vector<std::pair<float, float>> merged;
    for (const auto& s : spans) {
        // Spans that just touch are joined: 1200 to 1248 and 1248 to 1296 become one, while a
        // start at 1249 leaves a gap.
        if (!merged.empty() && s.first <= merged.back().second)
            merged.back().second = std::max(merged.back().second, s.second);
        else
            merged.push_back(s);
    }
    return merged;
}

bool CoversScreen() {
    // After merging, a covered screen means one single span from 0 or less to 1280 or more.
    for (const auto& [a, b] : Covered())
        if (a <= 0 && b >= 1280) return true;
    return false;
}

TEST_F(WipeTest, LeftBlindCoversTheScreenOnceBlind26IsFull) {
    w.WipeSet(cWipeManager::LeftBlind);
    // Blind n has been opening for t = f - n frames. It is 5t wide at 48n + 10 - t, and from t =
    // 10 on it fills the 48 pixels from 48n. Blind -1 starts one frame ahead, at -48 + 10 - 1 =
    // -39.
    Frame();  // f = 0: blinds -1 and 0; blind 0 has no width yet
    ASSERT_EQ(g_DrawQueue.size(), 2u);
    ExpectRect(g_DrawQueue[0].dst, -39, 0, 5, 1080, "blind -1 growing");
    ExpectRect(g_DrawQueue[1].dst, 10, 0, 0, 1080, "blind 0 not yet open");
    ExpectRect(g_DrawQueue[0].src, 0, 0, 20, 20, "small dark block");
    EXPECT_EQ(w.BlindFrames, 10);
    for (int f = 1; f < 35; ++f) Frame();
    // Blind 26 is at t = 9 here: it starts at 1248 + 10 - 9 = 1249, and the pixel column before it
    // is still open.
    Frame();  // f = 35: blind 25 full up to 1248, blind 26 grown from 1249: a one-pixel gap
    EXPECT_EQ(g_DrawQueue.size(), 37u);
    EXPECT_FALSE(CoversScreen());
    Frame();  // f = 36: blind 26 full (1248 to 1296)
    EXPECT_TRUE(CoversScreen());
    // Blind -1 is queued first, so blind n is at index n + 1.
    ExpectRect(g_DrawQueue[27].dst, 1248, 0, 48, 1080, "blind 26 full");
    for (int f = 37; f < 60; ++f) Frame();
    EXPECT_EQ(g_DrawQueue.size(), 42u);  // blinds -1 to 40, all full
    EXPECT_TRUE(CoversScreen());
}

TEST_F(WipeTest, LeftBlindWhiteWidensByThree) {
    w.WipeSet(cWipeManager::LeftBlind_White);
    // Five calls draw frames 0 to 4. Index 1 below is blind 0, since blind -1 comes before it.
    for (int f = 0; f <= 4; ++f) Frame();
    // f = 4: blind 0 grows to 3 x 4 at 49 x 0 - 4 + 10.
    ExpectRect(g_DrawQueue[1].dst, 6, 0, 12, 1080, "blind 0 growing");
    ExpectRect(g_DrawQueue[1].src, 401, 301, 19, 19, "light block");
}

TEST_F(WipeTest, LeftSideSlidesAndRepeatsEvery51Frames) {
    w.WipeSet(cWipeManager::LeftSide);
    Frame();
    ASSERT_EQ(g_DrawQueue.size(), 2u);
    ExpectRect(g_DrawQueue[0].src, 0, 0, 400, 300, "panel");
    ExpectRect(g_DrawQueue[0].dst, -1260, 0, 1920, 1080, "panel");
    ExpectRect(g_DrawQueue[1].src, 0, 0, 100, 300, "strip");
    // The strip lies one screen width to the left of the panel: -1260 - 1280 = -2540.
    ExpectRect(g_DrawQueue[1].dst, -2540, 0, 1920, 1080, "strip");
    for (int f = 1; f <= 50; ++f) Frame();
    // The slide moves 20 pixels a frame: -1260 + 50 x 20 = -260.
    EXPECT_EQ(w.PosX, -260.0f);
    EXPECT_EQ(w.Frame, 51);
    Frame();  // f = 51 starts the slide again
    EXPECT_EQ(w.PosX, -1260.0f);
    // The counter went back to 0 for the restart and was then advanced once.
    EXPECT_EQ(w.Frame, 1);
}

TEST_F(WipeTest, CheckGrowsThenSweepsBlack) {
    w.WipeSet(cWipeManager::Check);
    Frame();  // t = 0: an empty rectangle, nothing queued
    EXPECT_TRUE(g_DrawQueue.empty());
    for (int t = 1; t <= 41; ++t) Frame();
    // PosX serves as this pattern's step count t, because Frame is held low and cannot tell how
    // far the wipe is.
    EXPECT_EQ(w.PosX, 41.0f);
    EXPECT_EQ(w.Frame, 2);  // held at 1 before each increment
    ASSERT_EQ(g_DrawQueue.size(), 2u);
    ExpectRect(g_DrawQueue[0].src, 400, 0, 328, 246, "growing panel source");
    // The panel grows by 16 x 12 pixels a step and its source by 8 x 6: at t = 41 that is 656 x
    // 492 from 328 x 246.
    ExpectRect(g_DrawQueue[0].dst, 0, 0, 656, 492, "growing panel");
    ExpectRect(g_DrawQueue[1].dst, 0, 0, 36, 720, "black sweep");
}

TEST_F(WipeTest, FeedsFadeInAPanelThenCoverIt) {
    struct Case {
        int pattern, frame;
        int alpha;       // Alpha and the panel's alpha
        int coverAlpha;  // 0: not queued
        float panelY;
    };
    // LeftFeed gains 10 a frame and the white one 5. The cover follows at the same rate from frame
    // 25 on: 10 x (26 - 25) = 10, 10 x (40 - 25) = 150, 5 x (30 - 25) = 25.
    const Case cases[] = {
        {cWipeManager::LeftFeed, 10, 100, 0, 300},       {cWipeManager::LeftFeed, 26, 255, 10, 300},
        {cWipeManager::LeftFeed, 40, 255, 150, 300},     {cWipeManager::LeftFeed_white, 30, 150, 25, 600},
        {cWipeManager::LeftFeed_white, 20, 100, 0, 600},
    };
    for (const Case& c : cases) {
        w.WipeSet(static_cast<cWipeManager::WipePaternNum>(c.pattern));
        for (int f = 0; f <= c.frame; ++f) Frame();
        EXPECT_EQ(w.Alpha, c.alpha) << c.pattern << "@" << c.frame;
        // The count must hold before index 1 is read below.
        ASSERT_EQ(g_DrawQueue.size(), c.coverAlpha ? 2u : 1u) << c.pattern << "@" << c.frame;
        EXPECT_EQ(g_DrawQueue[0].colour.Alpha(), c.alpha);
        ExpectRect(g_DrawQueue[0].src, 0, c.panelY, 400, 300, "panel");
        if (c.coverAlpha) {
            EXPECT_EQ(g_DrawQueue[1].colour.Alpha(), c.coverAlpha);
        }
    }
}

TEST_F(WipeTest, TileGridTurnsColumnsInFromBothSides) {
    w.WipeSet(static_cast<cWipeManager::WipePaternNum>(12));
    Frame();  // f = 0: no column has started
    EXPECT_TRUE(g_DrawQueue.empty());
    Frame();  // f = 1: column 0 at d = 1, 34 rows on both sides
    ASSERT_EQ(g_DrawQueue.size(), 68u);
    const stDrawRequest& a = g_DrawQueue[0];
    EXPECT_EQ(a.priority, 32766);
    EXPECT_EQ(a.angle, 1638);
    // At d = 1 of 10 a tile has a tenth of its 32 pixels and sits in the middle of its cell: (32 -
    // 3.2) / 2 = 14.4. The mirror tile has the same offset in the cell at 1888.
    ExpectRect(a.dst, 14.4f, 14.4f, 3.2f, 3.2f, "first tile");
    ExpectRect(g_DrawQueue[1].dst, 1902.4f, 14.4f, 3.2f, 3.2f, "its mirror");
    for (int f = 2; f <= 11; ++f) Frame();
    // Column c starts at frame c + 1, so eleven columns of 34 rows on two sides are queued by
    // frame 11.
    EXPECT_EQ(g_DrawQueue.size(), 11u * 68u);  // columns 0 to 10 have started
    ExpectRect(g_DrawQueue[0].dst, 0, 0, 32, 32, "column 0 full");
    ExpectRect(g_DrawQueue[1].dst, 1888, 0, 32, 32, "its mirror full");
    EXPECT_EQ(g_DrawQueue[0].angle, 0);
}

TEST_F(WipeTest, BandsRiseWhileScrollingLeft) {
    w.WipeSet(static_cast<cWipeManager::WipePaternNum>(13));
    Frame();  // f = 0: PosY 720 - 17, PosX -14, Alpha 50 + 5
    EXPECT_EQ(w.PosY, 703.0f);
    EXPECT_EQ(w.PosX, -14.0f);
    EXPECT_EQ(w.Alpha, 55);
    // The four bands hang at fixed distances of 0, 300, 160 and 460 below PosY, here 703.
    const float bands[4] = {703, 1003, 863, 1163};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(w.BandY[i], bands[i]) << i;
    ASSERT_EQ(g_DrawQueue.size(), 8u);
    // Sprites come in pairs, the second 1280 to the right of the first, so the screen stays
    // covered while PosX scrolls left. The first two bands use entry 1 and the last two entry 0,
    // stretched to a full panel.
    for (size_t i = 0; i < 8; ++i) {
        const stDrawRequest& r = g_DrawQueue[i];
        EXPECT_EQ(r.kind, eDrawRequestKind::Atlas);
        EXPECT_EQ(r.entry, i < 4 ? 1u : 0u) << i;
        EXPECT_EQ(r.scaleX, i < 4 ? 4.0f : 1280.0f) << i;
        EXPECT_EQ(r.scaleY, i < 4 ? 4.0f : 950.0f) << i;
        EXPECT_EQ(r.x, i % 2 == 0 ? -14.0f : 1266.0f) << i;
        EXPECT_EQ(r.y, bands[i / 2]) << i;
        // The top byte is the alpha: 0x37 is 55.
        EXPECT_EQ(r.colour.argb, 0x37000000u) << i;
        EXPECT_FALSE(r.centred);
    }
    for (int f = 1; f < 100; ++f) Frame();
    // 100 frames of 17 would take PosY to 720 - 1700 = -980; this pattern holds it at -680, and
    // the bands at -160.
    EXPECT_EQ(w.PosY, -680.0f);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(w.BandY[i], -160.0f) << i;
    EXPECT_EQ(w.Alpha, 255);
}

TEST_F(WipeTest, GreyBandsHaveNoLowerLimitAndWrapPosX) {
    w.WipeSet(static_cast<cWipeManager::WipePaternNum>(14));
    for (int f = 0; f < 91; ++f) Frame();
    // 91 steps of -14. The next one would pass -1280, a whole screen width, so the jump back to 0
    // does not show.
    EXPECT_EQ(w.PosX, -1274.0f);
    Frame();  // -1288 goes back to 0
    EXPECT_EQ(w.PosX, 0.0f);
    EXPECT_EQ(w.Alpha, 255);  // 50 + 4 per frame, clamped
    EXPECT_EQ(g_DrawQueue[0].colour.argb, 0xFF404040u);
    for (int f = 92; f < 100; ++f) Frame();
    // Unlike pattern 13, this one is not stopped at -680 and goes on to -980.
    EXPECT_EQ(w.PosY, 720.0f - 17.0f * 100.0f);
}

TEST_F(WipeTest, VeilsSpawnTheirEffects) {
    struct Case {
        int pattern, frames, kind, count, alpha;
    };
    // Spawning stops while the veil goes on darkening, so more frames are drawn than there are
    // spawns.
    const Case cases[] = {
        {15, 20, 200, 7, 100},    // f = 0 to 6, Alpha 5 per frame
        {16, 130, 200, 41, 130},  // f = 0, 3, ..., 120, Alpha 1 per frame
        {17, 40, 203, 56, 200},   // two per frame for f = 0 to 27
    };
    for (const Case& c : cases) {
        // The pool's objects are cleared in place and the cursor set back, so that effects of the
        // previous case are not counted in this one.
        for (cEffect* e : cCharacterManagerObj.Effects) *e = cEffect{};
        cCharacterManagerObj.EffectCursor = 0;
        w.WipeSet(static_cast<cWipeManager::WipePaternNum>(c.pattern));
        // Frame runs only the wipe's draw pass and does not step the effects, so the checks below
        // see the values given at the spawn.
        for (int f = 0; f < c.frames; ++f) Frame();
        EXPECT_EQ(w.Alpha, c.alpha) << c.pattern;
        const auto effects = EffectsOfKind(c.kind);
        EXPECT_EQ(effects.size(), static_cast<size_t>(c.count)) << c.pattern;
        for (const cEffect* e : effects) {
            EXPECT_GE(e->X, 0.0f);
            EXPECT_LE(e->X, 1280.0f);
            EXPECT_GE(e->Y, 0.0f);
            EXPECT_EQ(e->Alpha, 150);
            // Kind 200 stands still and grows while it fades; kind 203 keeps its size and moves at
            // a fixed angle for a set life.
            if (c.kind == 200) {
                EXPECT_LE(e->Y, 720.0f);
                EXPECT_EQ(e->Speed, 0.0f);
                EXPECT_EQ(e->Angle, 0.0f);
                EXPECT_EQ(e->Sprite, 2);
                EXPECT_EQ(e->AlphaStep, -3);
                EXPECT_FLOAT_EQ(e->Scale, 0.1f);
                EXPECT_GE(e->ScaleStep, 0.05f);
                EXPECT_LE(e->ScaleStep, 0.15f);
                EXPECT_EQ(e->Life, 0);
            } else {
                EXPECT_LE(e->Y, 760.0f);
                EXPECT_GE(e->Speed, 3.0f);
                EXPECT_LE(e->Speed, 7.0f);
                EXPECT_EQ(e->Angle, static_cast<float>(0xC000));
                EXPECT_LT(e->Sprite, 14);
                EXPECT_EQ(e->AlphaStep, -2);
                EXPECT_GE(e->Scale, 0.4f);
                EXPECT_LE(e->Scale, 1.0f);
                EXPECT_EQ(e->ScaleStep, 0.0f);
                EXPECT_EQ(e->Life, 120);
            }
        }
        ASSERT_EQ(g_DrawQueue.size(), 1u);
        const stDrawRequest& veil = g_DrawQueue[0];
        EXPECT_EQ(veil.entry, 0u);
        EXPECT_EQ(veil.scaleX, 1280.0f);
        EXPECT_EQ(veil.scaleY, 800.0f);
        // The alpha goes into the top byte above a dark grey: 100 gives 0x64404040.
        EXPECT_EQ(veil.colour.argb, (static_cast<uint32_t>(c.alpha) << 24) | 0x404040u);
    }
}

TEST_F(WipeTest, TransitionsHeldForAVeryLongTimeKeepTheirLastPicture) {
    // Near the top of the frame counter the fades still read full and nothing overflows (the sanitised
    // build stops on signed overflow).
    struct Case {
        int pattern;
        size_t sprites;
        int lastAlpha;  // alpha of the last queued sprite
    };
    const Case cases[] = {
        {cWipeManager::Normal, 1, 255},
        {cWipeManager::LeftFeed, 2, 255},
        {cWipeManager::LeftFeed_white, 2, 255},
        {cWipeManager::LeftBlind, 42, 255},
    };
    for (const Case& c : cases) {
        w.WipeSet(static_cast<cWipeManager::WipePaternNum>(c.pattern));
        // Three frames from here would carry a plain counter past INT_MAX, so it has to stop
        // there. Products such as 7 x Frame must be limited before they are multiplied.
        w.Frame = INT_MAX - 1;
        for (int i = 0; i < 3; ++i) {
            Frame();
            ASSERT_EQ(g_DrawQueue.size(), c.sprites) << c.pattern;
            EXPECT_EQ(g_DrawQueue.back().colour.Alpha(), c.lastAlpha) << c.pattern;
        }
        EXPECT_EQ(w.Frame, INT_MAX) << c.pattern;
    }
}

TEST_F(WipeTest, PatternsWithoutPicturesStillCountFrames) {
    // Some of these numbers are outside the range of patterns; they too must draw nothing and keep
    // counting.
    for (int pattern : {8, 9, 11, 18, 19, 100, -1}) {
        w.WipeSet(static_cast<cWipeManager::WipePaternNum>(pattern));
        for (int f = 0; f < 5; ++f) Frame();
        EXPECT_TRUE(g_DrawQueue.empty()) << pattern;
        EXPECT_EQ(w.Frame, 5) << pattern;
        if (pattern == 8 || pattern == 9) {
            // WipeSet left Alpha at 255, so a 0 here was written by these two patterns themselves.
            EXPECT_EQ(w.Alpha, 0) << pattern;
        }
    }
}

}  // namespace
