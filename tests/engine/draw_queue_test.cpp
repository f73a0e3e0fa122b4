// Draw queue on the recording kit: queueing checks, the priority order, and where Image, Atlas and Gauge
// requests land in the window.
#include "engine/draw_queue.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/atlas_table.h"
#include "engine/image_set.h"
#include "engine/screen.h"
#include "platform/kit.h"
#include "platform/record/record_draw.h"
#include "platform/record/record_image.h"
#include "tests/support/game_fixture.h"

namespace {

// Entry 0: untrimmed 100x40 at (10, 20) on page 0. Entry 1: 30x20 stored at (200, 300) with trim (5, 4)
// inside a 40x30 frame. Entry 2: on page 1.
const stAtlasTable kTable = {
    {
        {10, 20, 100, 40, 0, 0, 100, 40, 0},
        {200, 300, 30, 20, 5, 4, 40, 30, 0},
        {0, 0, 16, 16, 0, 0, 16, 16, 1},
    },
    {"img/test-0.png", "img/test-1.png"},
};

struct Quad {
    float x[4], y[4];
};

class DrawQueueTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        SetScreen(1280, 720, 1.0, 0, 0);
        // A plain set in slot 2 and an atlas set in slot 70 (blend index 1 and 6).
        plain = &g_ImageSets[2];
        plain->handles = {reckit::CreateImage(256, 128)};
        plain->blendMode = 1;
        atlas = &g_ImageSets[70];
        atlas->atlas = &kTable;
        atlas->pageHandles = {reckit::CreateImage(512, 512), reckit::CreateImage(64, 64)};
        for (const stAtlasRect& r : kTable.rects)
            atlas->handles.push_back(CreateSubImage(r.x, r.y, r.w, r.h, atlas->pageHandles[r.page]));
        atlas->blendMode = 6;
    }
    void TearDown() override {
        SetScreen(1280, 720, 1.0, 0, 0);
        GameFixture::TearDown();
    }
    static void SetScreen(int w, int h, double scale, float barX, float barY) {
        g_WindowWidth = w;
        g_WindowHeight = h;
        g_ScreenScale = scale;
        g_LetterboxX = barX;
        g_LetterboxY = barY;
    }
    static void Atlas(uint32_t entry, float x, float y, int angle, int flip, float sx, float sy, bool centred,
                      float cl = 0, float ct = 0, float cr = 1, float cb = 1, uint16_t priority = 100) {
        const stPoint pos(x, y);
        DrawAtlasSpriteEx(70, entry, &pos, priority, angle, flip, 0.5f, 0.5f, sx, sy, stColor(0xFFFFFFFFu), 0,
                          centred, cl, ct, cr, cb);
    }
    // Runs the queue and returns the one quad drawn.
    static reckit::DrawCall RunOne() {
        FlushDrawQueue();
        const auto& calls = reckit::Draw().calls;
        EXPECT_EQ(calls.size(), 1u);
        return calls.empty() ? reckit::DrawCall{} : calls.back();
    }
    static void ExpectQuad(const reckit::DrawCall& call, const Quad& q) {
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(call.x[i], q.x[i], 1e-3) << "corner " << i;
            EXPECT_NEAR(call.y[i], q.y[i], 1e-3) << "corner " << i;
        }
    }
    stImageSet* plain = nullptr;
    stImageSet* atlas = nullptr;
};

TEST_F(DrawQueueTest, EqualPrioritiesKeepQueueOrderAndLargerPrioritiesDrawFirst) {
    const stRect src{0, 0, 10, 10};
    const uint16_t priorities[] = {10, 10, 20, 10, 5, 20};
    for (int i = 0; i < 6; ++i) {
        const stRect dst{static_cast<float>(i * 100), 0, 10, 10};
        DrawImageRect(2, &src, &dst, priorities[i], stColor(0xFFFFFFFFu));
    }
    FlushDrawQueue();
    const auto& calls = reckit::Draw().calls;
    ASSERT_EQ(calls.size(), 6u);
    const int expectedOrder[] = {2, 5, 0, 1, 3, 4};
    for (int i = 0; i < 6; ++i) EXPECT_FLOAT_EQ(calls[i].x[0], expectedOrder[i] * 100.0f) << "draw " << i;
    EXPECT_EQ(g_DrawQueue.size(), 6u) << "executing leaves the queue filled";
}

// The order holds however the queue was filled: requests put into g_DrawQueue directly, a queue emptied
// directly and filled again, a second flush of the same queue, requests queued after a flush.
TEST_F(DrawQueueTest, TheOrderHoldsHoweverTheQueueWasFilled) {
    const stRect src{0, 0, 10, 10};
    auto queue = [&](int x, uint16_t priority) {
        const stRect dst{static_cast<float>(x), 0, 10, 10};
        DrawImageRect(2, &src, &dst, priority, stColor(0xFFFFFFFFu));
    };
    auto drawnOrder = [] {
        std::vector<int> xs;
        for (const reckit::DrawCall& call : reckit::Draw().calls) xs.push_back(static_cast<int>(call.x[0]));
        reckit::Draw().calls.clear();
        return xs;
    };
    // Queued in order, then one put in directly that draws before them.
    queue(1, 5);
    queue(2, 5);
    stDrawRequest direct = g_DrawQueue.back();
    direct.priority = 9;
    direct.dst.x = 3;
    g_DrawQueue.push_back(direct);
    FlushDrawQueue();
    EXPECT_EQ(drawnOrder(), (std::vector<int>{3, 1, 2}));
    FlushDrawQueue();
    EXPECT_EQ(drawnOrder(), (std::vector<int>{3, 1, 2})) << "flushed again";
    // Emptied directly and filled again out of order, the last request in order after the one before it.
    g_DrawQueue.clear();
    queue(4, 1);
    queue(5, 9);
    queue(6, 1);
    queue(10, 1);  // queued on three requests, as many as the queue held when it was emptied
    FlushDrawQueue();
    EXPECT_EQ(drawnOrder(), (std::vector<int>{5, 4, 6, 10}));
    // Queued after a flush without emptying: sorted together with what the queue held.
    queue(7, 9);
    FlushDrawQueue();
    EXPECT_EQ(drawnOrder(), (std::vector<int>{5, 7, 4, 6, 10}));
    // Emptied through the queue and filled in order.
    ClearDrawQueue();
    queue(8, 3);
    queue(9, 2);
    FlushDrawQueue();
    EXPECT_EQ(drawnOrder(), (std::vector<int>{8, 9}));
}

// The kit taking draws without keeping them (the stage-frame benchmark's measure of the game's share):
// no call, no temporary cut made or deleted, the draw state still set; recording again keeps them.
TEST_F(DrawQueueTest, AKitKeepingNoDrawsLeavesNoTrace) {
    const stRect src{0, 0, 10, 10}, dst{0, 0, 10, 10};
    const int liveImages = reckit::LiveImageCount();
    reckit::Draw().recording = false;
    DrawImageRect(2, &src, &dst, 100, stColor(0xFFFFFFFFu));
    Atlas(1, 50, 60, 0, 0, 1, 1, true);
    FlushDrawQueue();
    EXPECT_TRUE(reckit::Draw().calls.empty());
    EXPECT_TRUE(reckit::Images().deleted.empty());
    EXPECT_EQ(reckit::LiveImageCount(), liveImages);
    EXPECT_EQ(reckit::Draw().blendMode, 12)
        << "the atlas set's blend index 6 (brightening alpha), drawn last";
    reckit::Draw().recording = true;
    FlushDrawQueue();
    EXPECT_EQ(reckit::Draw().calls.size(), 2u);
}

TEST_F(DrawQueueTest, LateRequestsSortAfterOthersOfTheirPriority) {
    stDrawRequest late;
    late.kind = eDrawRequestKind::Image;
    late.set = plain;
    late.priority = 7;
    late.late = 1;
    late.src = {0, 0, 10, 10};
    late.dst = {1, 0, 10, 10};
    PushDrawRequest(late);
    const stRect src{0, 0, 10, 10}, dst{2, 0, 10, 10};
    DrawImageRect(2, &src, &dst, 7, stColor(0xFFFFFFFFu));
    FlushDrawQueue();
    ASSERT_EQ(reckit::Draw().calls.size(), 2u);
    EXPECT_FLOAT_EQ(reckit::Draw().calls[0].x[0], 2.0f);
    EXPECT_FLOAT_EQ(reckit::Draw().calls[1].x[0], 1.0f);
}

TEST_F(DrawQueueTest, QueueingChecks) {
    const stRect src{0, 0, 10, 10};
    struct Case {
        const char* what;
        stRect src, dst;
        uint32_t colour;
        size_t queued;
    } cases[] = {
        {"alpha 0", src, {0, 0, 10, 10}, 0x00FFFFFFu, 0},
        {"alpha 1", src, {0, 0, 10, 10}, 0x01FFFFFFu, 1},
        {"source width 0", {0, 0, 0, 10}, {0, 0, 10, 10}, 0xFFFFFFFFu, 0},
        {"source height negative", {0, 0, 10, -1}, {0, 0, 10, 10}, 0xFFFFFFFFu, 0},
        {"destination height 0", src, {0, 0, 10, 0}, 0xFFFFFFFFu, 0},
        {"destination width 0 is queued", src, {0, 0, 0, 10}, 0xFFFFFFFFu, 1},
    };
    for (const Case& c : cases) {
        ClearDrawQueue();
        DrawImageRect(2, &c.src, &c.dst, 1, stColor(c.colour));
        EXPECT_EQ(g_DrawQueue.size(), c.queued) << c.what;
    }
    ClearDrawQueue();
    DrawImageRect(3, &src, &src, 1, stColor(0xFFFFFFFFu));    // empty set
    DrawImageRect(-1, &src, &src, 1, stColor(0xFFFFFFFFu));   // slot out of range
    DrawImageRect(280, &src, &src, 1, stColor(0xFFFFFFFFu));  // slot out of range
    const stPoint pos(0, 0);
    DrawAtlasSprite(70, 3, &pos, 1, 0, 1, 1, stColor(0xFFFFFFFFu), 0, false, 0, 0, 1,
                    1);  // entry out of range
    DrawAtlasSprite(70, 0, &pos, 1, 0, 1, 1, stColor(0x00FFFFFFu), 0, false, 0, 0, 1, 1);  // alpha 0
    DrawAtlasSprite(71, 0, &pos, 1, 0, 1, 1, stColor(0xFFFFFFFFu), 0, false, 0, 0, 1, 1);  // empty set
    EXPECT_TRUE(g_DrawQueue.empty());
    // More handles than atlas entries: the table's count is the limit.
    atlas->handles.push_back(reckit::CreateImage(4, 4));
    DrawAtlasSprite(70, 3, &pos, 1, 0, 1, 1, stColor(0xFFFFFFFFu), 0, false, 0, 0, 1, 1);
    EXPECT_TRUE(g_DrawQueue.empty());
}

TEST_F(DrawQueueTest, ImageAngleQuarterTurnsAboutDestinationCentre) {
    const stRect src{0, 0, 40, 20}, dst{100, 100, 40, 20};
    DrawImageRectEx(2, &src, &dst, 1, 0x4000, 0.5f, 0.5f, stColor(0xFFFFFFFFu), 0);
    // Corners (-20,-10) (20,-10) (20,10) (-20,10) about the centre (120, 110) turn to (10,-20) (10,20)
    // (-10,20) (-10,-20).
    ExpectQuad(RunOne(), {{130, 130, 110, 110}, {90, 130, 130, 90}});
}

TEST_F(DrawQueueTest, ImageFlipAndScale) {
    struct Case {
        int flip;
        stRect dst;
        Quad quad;
    } cases[] = {
        {0, {0, 0, 40, 20}, {{0, 40, 40, 0}, {0, 0, 20, 20}}},
        {1, {0, 0, 40, 20}, {{40, 0, 0, 40}, {0, 0, 20, 20}}},
        {2, {0, 0, 40, 20}, {{0, 40, 40, 0}, {20, 20, 0, 0}}},
        // Twice as wide, half as high, both flips: the corners swap about the centre (40, 5).
        {3, {0, 0, 80, 10}, {{80, 0, 0, 80}, {10, 10, 0, 0}}},
    };
    for (const Case& c : cases) {
        reckit::ResetDraw();
        ClearDrawQueue();
        const stRect src{16, 8, 40, 20};
        DrawImageRectOfSet(plain, &src, &c.dst, 1, stColor(0xFFFFFFFFu), c.flip);
        const reckit::DrawCall call = RunOne();
        SCOPED_TRACE(c.flip);
        ExpectQuad(call, c.quad);
        EXPECT_EQ(call.sourcePage, plain->handles[0]);
        EXPECT_EQ(call.sourceX, 16);
        EXPECT_EQ(call.sourceY, 8);
        EXPECT_EQ(call.sourceW, 40);
        EXPECT_EQ(call.sourceH, 20);
    }
}

TEST_F(DrawQueueTest, AtlasClipRightHalfKeepsLeftHalf) {
    Atlas(0, 100, 100, 0, 0, 1, 1, false, 0, 0, 0.5f, 1);
    const reckit::DrawCall call = RunOne();
    EXPECT_EQ(call.sourcePage, atlas->pageHandles[0]);
    EXPECT_EQ(call.sourceX, 10);
    EXPECT_EQ(call.sourceY, 20);
    EXPECT_EQ(call.sourceW, 50);
    EXPECT_EQ(call.sourceH, 40);
    ExpectQuad(call, {{100, 150, 150, 100}, {100, 100, 140, 140}});
}

TEST_F(DrawQueueTest, AtlasPlacementFlipScaleTrimAndClip) {
    struct Case {
        const char* what;
        uint32_t entry;
        float x, y;
        int flip;
        float sx, sy;
        bool centred;
        float cl, ct, cr, cb;
        int srcX, srcY, srcW, srcH;
        Quad quad;
    } cases[] = {
        // Trimmed entry 1: corners (5-20, 4-15) = (-15, -11) to (15, 9) about the frame centre.
        {"top-left placement keeps the trim offset",
         1,
         0,
         0,
         0,
         1,
         1,
         false,
         0,
         0,
         1,
         1,
         200,
         300,
         30,
         20,
         {{5, 35, 35, 5}, {4, 4, 24, 24}}},
        {"centred",
         1,
         100,
         100,
         0,
         1,
         1,
         true,
         0,
         0,
         1,
         1,
         200,
         300,
         30,
         20,
         {{85, 115, 115, 85}, {89, 89, 109, 109}}},
        {"left-right flip mirrors about the frame centre",
         1,
         0,
         0,
         1,
         1,
         1,
         false,
         0,
         0,
         1,
         1,
         200,
         300,
         30,
         20,
         {{35, 5, 5, 35}, {4, 4, 24, 24}}},
        {"top-bottom flip",
         1,
         100,
         100,
         2,
         1,
         1,
         true,
         0,
         0,
         1,
         1,
         200,
         300,
         30,
         20,
         {{85, 115, 115, 85}, {111, 111, 91, 91}}},
        {"scaled about the frame centre",
         1,
         100,
         100,
         0,
         2,
         0.5f,
         true,
         0,
         0,
         1,
         1,
         200,
         300,
         30,
         20,
         {{70, 130, 130, 70}, {94.5f, 94.5f, 104.5f, 104.5f}}},
        {"scaled top-left placement",
         1,
         0,
         0,
         3,
         2,
         0.5f,
         false,
         0,
         0,
         1,
         1,
         200,
         300,
         30,
         20,
         {{70, 10, 10, 70}, {13, 13, 3, 3}}},
        // L = 10: dx = 5 - 10 = -5, width 25, left edge 205, offset 0.
        {"left clip moves the rest to the frame's left edge",
         1,
         0,
         0,
         0,
         1,
         1,
         false,
         0.25f,
         0,
         1,
         1,
         205,
         300,
         25,
         20,
         {{0, 25, 25, 0}, {4, 4, 24, 24}}},
        // B = 15: height min(20, 15), offset (5, 4) stays.
        {"bottom clip",
         1,
         0,
         0,
         0,
         1,
         1,
         false,
         0,
         0,
         1,
         0.5f,
         200,
         300,
         30,
         15,
         {{5, 35, 35, 5}, {4, 4, 19, 19}}},
        // T = 15: dy = 4 - 15 = -11, height 20 - 11 = 9 from row 311, drawn at the frame's top edge.
        {"top clip moves the rest to the frame's top edge",
         1,
         0,
         0,
         0,
         1,
         1,
         false,
         0,
         0.5f,
         1,
         1,
         200,
         311,
         30,
         9,
         {{5, 35, 35, 5}, {0, 0, 9, 9}}},
        // L = 4 lies inside the 5-pixel trim margin: dx = 1, the whole picture moves 4 pixels left.
        {"left clip inside the trim margin shifts the picture",
         1,
         0,
         0,
         0,
         1,
         1,
         false,
         0.1f,
         0,
         1,
         1,
         200,
         300,
         30,
         20,
         {{1, 31, 31, 1}, {4, 4, 24, 24}}},
        // R = 20 bounds the width (20), not the right edge: the picture still starts at its trim, 5.
        {"right clip bounds the width, not the right edge",
         1,
         0,
         0,
         0,
         1,
         1,
         false,
         0,
         0,
         0.5f,
         1,
         200,
         300,
         20,
         20,
         {{5, 25, 25, 5}, {4, 4, 24, 24}}},
        {"second page", 2, 0, 0, 0, 1, 1, false, 0, 0, 1, 1, 0, 0, 16, 16, {{0, 16, 16, 0}, {0, 0, 16, 16}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        reckit::ResetDraw();
        ClearDrawQueue();
        Atlas(c.entry, c.x, c.y, 0, c.flip, c.sx, c.sy, c.centred, c.cl, c.ct, c.cr, c.cb);
        const reckit::DrawCall call = RunOne();
        EXPECT_EQ(call.sourcePage, atlas->pageHandles[kTable.rects[c.entry].page]);
        EXPECT_EQ(call.sourceX, c.srcX);
        EXPECT_EQ(call.sourceY, c.srcY);
        EXPECT_EQ(call.sourceW, c.srcW);
        EXPECT_EQ(call.sourceH, c.srcH);
        ExpectQuad(call, c.quad);
    }
}

TEST_F(DrawQueueTest, OddFramesSplitAtWholePixels) {
    // Frame 5x7: halves 2 and 3 in whole pixels, the odd column and row on the right and bottom.
    struct Case {
        bool centred;
        float scale;
        Quad quad;
    };
    const Case cases[] = {
        {true, 1, {{98, 103, 103, 98}, {47, 47, 54, 54}}},
        // By its top-left corner: exactly at the position, not half a pixel off.
        {false, 1, {{100, 105, 105, 100}, {50, 50, 57, 57}}},
        {false, 2, {{100, 110, 110, 100}, {50, 50, 64, 64}}},
    };
    static const stAtlasTable kOdd = {{{0, 0, 5, 7, 0, 0, 5, 7, 0}}, {"img/odd-0.png"}};
    stImageSet& odd = g_ImageSets[71];
    odd.atlas = &kOdd;
    odd.pageHandles = {reckit::CreateImage(16, 16)};
    odd.handles = {CreateSubImage(0, 0, 5, 7, odd.pageHandles[0])};
    odd.blendMode = 6;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "centred " << c.centred << " scale " << c.scale);
        ClearDrawQueue();
        reckit::ResetDraw();
        const stPoint pos(100, 50);
        DrawAtlasSpriteEx(71, 0, &pos, 100, 0, 0, 0.5f, 0.5f, c.scale, c.scale, stColor(0xFFFFFFFFu), 0,
                          c.centred, 0, 0, 1, 1);
        ExpectQuad(RunOne(), c.quad);
    }
}

TEST_F(DrawQueueTest, AtlasAngleTurnsAboutFrameCentre) {
    Atlas(0, 200, 100, 0x4000, 0, 1, 1, true);
    // (-50,-20) (50,-20) (50,20) (-50,20) turn to (20,-50) (20,50) (-20,50) (-20,-50).
    ExpectQuad(RunOne(), {{220, 220, 180, 180}, {50, 150, 150, 50}});
}

TEST_F(DrawQueueTest, TurnComesAfterFlipAndScale) {
    // A quarter turn maps a corner offset (px, py) to (-py, px).
    {
        // Image 40x20 into (100, 100, 40, 20), mirrored left-right: (20,-10) (-20,-10) (-20,10) (20,10)
        // turn to (10,20) (10,-20) (-10,-20) (-10,20) about (120, 110).
        const stRect src{0, 0, 40, 20}, dst{100, 100, 40, 20};
        DrawImageRectEx(2, &src, &dst, 1, 0x4000, 0.5f, 0.5f, stColor(0xFFFFFFFFu), 1);
        ExpectQuad(RunOne(), {{130, 130, 110, 110}, {130, 90, 90, 130}});
    }
    {
        // Entry 0 (100x40) centred at (200, 100), scaled (2, 0.5): (-100,-10) (100,-10) (100,10) (-100,10)
        // turn to (10,-100) (10,100) (-10,100) (-10,-100).
        reckit::ResetDraw();
        ClearDrawQueue();
        Atlas(0, 200, 100, 0x4000, 0, 2, 0.5f, true);
        ExpectQuad(RunOne(), {{210, 210, 190, 190}, {0, 200, 200, 0}});
    }
    {
        // Top-left placement: the half frame (50, 20) is added after the turn.
        reckit::ResetDraw();
        ClearDrawQueue();
        Atlas(0, 0, 0, 0x4000, 0, 1, 1, false);
        ExpectQuad(RunOne(), {{70, 70, 30, 30}, {-30, 70, 70, -30}});
    }
}

TEST_F(DrawQueueTest, CentredSpriteLandsAtScreenCentreIn960x540Window) {
    SetScreen(960, 540, 0.75, 0, 0);
    Atlas(0, 640, 360, 0, 0, 1, 1, true);
    // Logical corners (590, 340) to (690, 380), times 0.75.
    ExpectQuad(RunOne(), {{442.5f, 517.5f, 517.5f, 442.5f}, {255, 255, 285, 285}});
}

TEST_F(DrawQueueTest, LetterboxBarsOffsetEveryDraw) {
    SetScreen(1280, 800, 1.0, 0, 40);
    Atlas(0, 0, 0, 0, 0, 1, 1, false);
    ExpectQuad(RunOne(), {{0, 100, 100, 0}, {40, 40, 80, 80}});
}

TEST_F(DrawQueueTest, ExecuteSetsFilterBlendBrightnessAndDepth) {
    const stPoint pos(0, 0);
    atlas->bilinear = true;
    DrawAtlasSprite(70, 0, &pos, 32767, 0, 1, 1, stColor(0x80402010u), 0, false, 0, 0, 1, 1);
    const reckit::DrawCall call = RunOne();
    EXPECT_EQ(call.filter, 1);
    EXPECT_EQ(call.blendMode, 12) << "blend index 6 draws with the brightening alpha mode";
    EXPECT_EQ(call.blendParam, 0x80);
    EXPECT_EQ(call.red, 0x40);
    EXPECT_EQ(call.green, 0x20);
    EXPECT_EQ(call.blue, 0x10);
    EXPECT_NEAR(call.depth, 32767 / 65535.0f, 1e-6);
}

TEST_F(DrawQueueTest, BlendIndexOutsideTableKeepsKitMode) {
    plain->blendMode = 12;
    SetBlendMode(2, 99);
    const stRect src{0, 0, 10, 10};
    DrawImageRect(2, &src, &src, 1, stColor(0xFFFFFFFFu));
    const reckit::DrawCall call = RunOne();
    EXPECT_EQ(call.blendMode, 2);
    EXPECT_EQ(call.blendParam, 99);
}

TEST_F(DrawQueueTest, TemporarySubImagesAreDeletedAfterDrawing) {
    const int live = reckit::LiveImageCount();
    const stRect src{0, 0, 10, 10};
    DrawImageRect(2, &src, &src, 1, stColor(0xFFFFFFFFu));
    Atlas(1, 0, 0, 0, 0, 1, 1, false);
    FlushDrawQueue();
    EXPECT_EQ(reckit::Draw().calls.size(), 2u);
    EXPECT_EQ(reckit::LiveImageCount(), live);
}

TEST_F(DrawQueueTest, GaugeIsPlacedAndSizedWithTheScreenScale) {
    stImageSet& gaugeSet = g_ImageSets[kGaugeImageSet];
    gaugeSet.handles = {reckit::CreateImage(128, 128)};
    gaugeSet.blendMode = 1;
    struct Case {
        int w, h;
        double scale;
        float barX, barY;
        float x, y;
    } cases[] = {
        {1280, 720, 1.0, 0, 0, 100, 200},
        {960, 540, 0.75, 0, 0, 75, 150},
        {1024, 576, 0.8, 0, 0, 80, 160},
        {1280, 800, 1.0, 0, 40, 100, 240},
    };
    for (const Case& c : cases) {
        reckit::ResetDraw();
        ClearDrawQueue();
        SetScreen(c.w, c.h, c.scale, c.barX, c.barY);
        const stRect src{8, 16, 64, 32};
        const stPoint centre(100, 200);
        QueueGaugeDraw(&src, &centre, 0, stColor(0xFFFFFFFFu), 0.0, 75.0, 10.0);
        ASSERT_EQ(g_DrawQueue.size(), 1u);
        EXPECT_EQ(g_DrawQueue[0].priority, 33267);
        FlushDrawQueue();
        ASSERT_EQ(reckit::Draw().calls.size(), 1u);
        const reckit::DrawCall& call = reckit::Draw().calls[0];
        EXPECT_EQ(call.kind, reckit::DrawKind::Gauge);
        EXPECT_FLOAT_EQ(call.x[0], c.x) << c.w;
        EXPECT_FLOAT_EQ(call.y[0], c.y) << c.w;
        EXPECT_DOUBLE_EQ(call.scale, c.scale);
        EXPECT_DOUBLE_EQ(call.percent, 75.0);
        EXPECT_DOUBLE_EQ(call.startPercent, 10.0);
        EXPECT_EQ(call.sourceX, 8);
        EXPECT_EQ(call.sourceW, 64);
    }
}

TEST_F(DrawQueueTest, GaugeChecks) {
    const stRect src{0, 0, 64, 32}, empty{0, 0, 0, 32};
    const stPoint centre(0, 0);
    QueueGaugeDraw(&src, &centre, 0, stColor(0xFFFFFFFFu), 0, 50, 0);  // set 44 empty
    g_ImageSets[kGaugeImageSet].handles = {reckit::CreateImage(128, 128)};
    QueueGaugeDraw(&src, &centre, 0, stColor(0x00FFFFFFu), 0, 50, 0);
    QueueGaugeDraw(&empty, &centre, 0, stColor(0xFFFFFFFFu), 0, 50, 0);
    EXPECT_TRUE(g_DrawQueue.empty());
}

TEST_F(DrawQueueTest, ExecutingLeavesTheQueueInDrawOrder) {
    const stRect src{0, 0, 10, 10};
    const uint16_t priorities[] = {3, 9, 3, 9, 1};
    for (int i = 0; i < 5; ++i) {
        const stRect dst{static_cast<float>(i), 0, 10, 10};
        DrawImageRect(2, &src, &dst, priorities[i], stColor(0xFFFFFFFFu));
    }
    FlushDrawQueue();
    ASSERT_EQ(g_DrawQueue.size(), 5u);
    const float expectedX[] = {1, 3, 0, 2, 4};
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(g_DrawQueue[i].dst.x, expectedX[i]) << "position " << i;
    // Flushing again draws the same picture in the same order.
    reckit::ResetDraw();
    FlushDrawQueue();
    ASSERT_EQ(reckit::Draw().calls.size(), 5u);
    for (int i = 0; i < 5; ++i) EXPECT_FLOAT_EQ(reckit::Draw().calls[i].x[0], expectedX[i]) << "draw " << i;
}

TEST_F(DrawQueueTest, UnrepresentableNumbersDrawNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    Atlas(1, 0, 0, 0, 0, 1, 1, false, nan, 0, 1, 1);
    Atlas(1, 0, 0, 0, 0, 1, 1, false, 1e30f, 0, 1, 1);
    const stRect src{nan, 0, 10, 10}, dst{0, 0, 10, 10};
    DrawImageRect(2, &src, &dst, 1, stColor(0xFFFFFFFFu));
    const stRect huge{0, 3e9f, 10, 10};
    DrawImageRect(2, &huge, &dst, 1, stColor(0xFFFFFFFFu));
    EXPECT_EQ(g_DrawQueue.size(), 4u);
    FlushDrawQueue();
    EXPECT_TRUE(reckit::Draw().calls.empty());
}

// Every coordinate becomes a whole pixel toward zero; a draw whose coordinate is NaN or at or past the int
// range's ends (the ends open: -2^31 itself is refused too) draws nothing. The gauge's centre shows the
// conversion as it is: at scale 1 without bars it is the float handed in, and the kit takes it unchecked.
TEST_F(DrawQueueTest, CoordinatesBecomeWholePixelsTowardZeroInsideTheIntRange) {
    g_ImageSets[kGaugeImageSet].handles = {reckit::CreateImage(128, 128)};
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float value;
        bool drawn;
        int64_t pixel;  // when drawn
    } cases[] = {
        {0.0f, true, 0},
        {-0.0f, true, 0},
        {1e-45f, true, 0},  // the least subnormal
        {-1e-45f, true, 0},
        {0.75f, true, 0},
        {-0.75f, true, 0},
        {1.5f, true, 1},
        {-1.5f, true, -1},
        {8388607.5f, true, 8388607},  // 2^23 - 0.5, the last float with a fraction
        {-8388607.5f, true, -8388607},
        {16777216.0f, true, 16777216},
        {2147483520.0f, true, 2147483520},  // 2^31 - 128, the float just below 2^31
        {-2147483520.0f, true, -2147483520},
        {2147483648.0f, false, 0},   // 2^31: no int holds it
        {-2147483648.0f, false, 0},  // -2^31: the int holds it, the open end does not
        {2147483904.0f, false, 0},   // 2^31 + 256, the float just above
        {-2147483904.0f, false, 0},
        {1e30f, false, 0},
        {-1e30f, false, 0},
        {std::numeric_limits<float>::max(), false, 0},
        {std::numeric_limits<float>::lowest(), false, 0},
        {inf, false, 0},
        {-inf, false, 0},
        {nan, false, 0},
        {-nan, false, 0},
    };
    const stRect src{8, 16, 64, 32};
    for (const Case& c : cases) {
        // The value as the centre's x, then as its y.
        for (const bool asX : {true, false}) {
            reckit::ResetDraw();
            ClearDrawQueue();
            const stPoint centre(asX ? c.value : 5.0f, asX ? 5.0f : c.value);
            QueueGaugeDraw(&src, &centre, 0, stColor(0xFFFFFFFFu), 0.0, 50.0, 0.0);
            ASSERT_EQ(g_DrawQueue.size(), 1u) << c.value;
            FlushDrawQueue();
            const auto& calls = reckit::Draw().calls;
            ASSERT_EQ(calls.size(), c.drawn ? 1u : 0u) << c.value << (asX ? " as x" : " as y");
            if (!c.drawn) continue;
            // Every pixel here is a float exactly, as the kit writes it down.
            EXPECT_EQ(calls[0].x[0], asX ? static_cast<float>(c.pixel) : 5.0f) << c.value;
            EXPECT_EQ(calls[0].y[0], asX ? 5.0f : static_cast<float>(c.pixel)) << c.value;
        }
    }
}

TEST_F(DrawQueueTest, AtlasDrawOnPlainSetDrawsTheImage) {
    const stPoint pos(30, 40);
    DrawAtlasSprite(2, 0, &pos, 1, 0, 2, 0.5f, stColor(0xFFFFFFFFu), 0, false, 0, 0, 1, 1);
    ASSERT_EQ(g_DrawQueue.size(), 1u);
    EXPECT_EQ(g_DrawQueue[0].kind, eDrawRequestKind::Image);
    // The whole 256x128 image, scaled into (30, 40) - (542, 104).
    ExpectQuad(RunOne(), {{30, 542, 542, 30}, {40, 40, 104, 104}});
}

TEST_F(DrawQueueTest, AtlasDrawOnPlainSetClipsColumnsFromThePosition) {
    // The 256x128 image with clips (0.25, 0.5, 0.75, 0.5): columns 64-191 of the whole height, drawn from
    // (30, 40) at twice the width and half the height: (30, 40) - (286, 104).
    const stPoint pos(30, 40);
    DrawAtlasSprite(2, 0, &pos, 1, 0, 2, 0.5f, stColor(0xFFFFFFFFu), 0, true, 0.25f, 0.5f, 0.75f, 0.5f);
    const reckit::DrawCall call = RunOne();
    EXPECT_EQ(call.sourceX, 64);
    EXPECT_EQ(call.sourceY, 0);
    EXPECT_EQ(call.sourceW, 128);
    EXPECT_EQ(call.sourceH, 128);
    ExpectQuad(call, {{30, 286, 286, 30}, {40, 40, 104, 104}});
}

}  // namespace
