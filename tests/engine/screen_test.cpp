// The screen mapping and the frame start and end on the recording kit: scale and letterbox bars for window
// sizes, the bars' rectangles, the clear colour, and the frame-end hook before the flip.
#include "engine/screen.h"

#include <gtest/gtest.h>

#include "platform/record/record_draw.h"
#include "platform/record/record_kit.h"

namespace {

struct ScaleCase {
    int windowW, windowH;
    double scale;
    float barX, barY;
};

class ScreenScale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(ScreenScale, FitsTheLogicalScreenWithBars) {
    const ScaleCase c = GetParam();
    g_LogicalWidth = 1280;
    g_LogicalHeight = 720;
    g_WindowWidth = c.windowW;
    g_WindowHeight = c.windowH;
    UpdateScreenScale(-1);
    EXPECT_DOUBLE_EQ(g_ScreenScale, c.scale);
    EXPECT_FLOAT_EQ(g_LetterboxX, c.barX);
    EXPECT_FLOAT_EQ(g_LetterboxY, c.barY);
}

INSTANTIATE_TEST_SUITE_P(
    WindowSizes, ScreenScale,
    ::testing::Values(ScaleCase{1280, 720, 1.0, 0.0f, 0.0f}, ScaleCase{1024, 576, 0.8, 0.0f, 0.0f},
                      ScaleCase{960, 540, 0.75, 0.0f, 0.0f}, ScaleCase{1280, 800, 1.0, 0.0f, 40.0f},
                      ScaleCase{1000, 720, 0.78125, 0.0f, 78.75f}, ScaleCase{1600, 720, 1.0, 160.0f, 0.0f}));

TEST(ScreenScaleOption, KeepsZeroToNineAndTurnsOthersIntoMinusOne) {
    UpdateScreenScale(9);
    EXPECT_EQ(g_WindowSizeOption, 9);
    UpdateScreenScale(10);
    EXPECT_EQ(g_WindowSizeOption, -1);
    UpdateScreenScale(0);
    EXPECT_EQ(g_WindowSizeOption, 0);
}

TEST(EndFrameBars, DrawsTopAndBottomBarsWithTwoExtraPixels) {
    reckit::ResetCore();
    reckit::ResetDraw();
    g_WindowWidth = 1280;
    g_WindowHeight = 800;
    UpdateScreenScale(-1);
    ASSERT_TRUE(EndFrame());
    const auto& calls = reckit::Draw().calls;
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FLOAT_EQ(calls[0].y[0], 0.0f);
    EXPECT_FLOAT_EQ(calls[0].y[1], 40.0f);
    EXPECT_FLOAT_EQ(calls[1].y[0], 760.0f);
    EXPECT_FLOAT_EQ(calls[1].y[1], 802.0f);
    EXPECT_FLOAT_EQ(calls[1].x[1], 1280.0f);
    EXPECT_EQ(calls[0].colour, 0xFF000000u);
    EXPECT_EQ(calls[0].blendMode, 0);
    EXPECT_EQ(reckit::Core().presents, 1);
}

struct SideBarCase {
    int windowW, windowH;
    float left, rightFrom, rightTo;  // left bar 0..left; right bar rightFrom..rightTo, in window pixels
};

class SideBars : public ::testing::TestWithParam<SideBarCase> {};

// The right bar starts at the truncated right edge of the picture and reaches 2 pixels past the window.
TEST_P(SideBars, DrawTheLeftBarAndTheRightBarFromTheTruncatedPictureEdge) {
    const SideBarCase c = GetParam();
    reckit::ResetCore();
    reckit::ResetDraw();
    g_LogicalWidth = 1280;
    g_LogicalHeight = 720;
    g_WindowWidth = c.windowW;
    g_WindowHeight = c.windowH;
    UpdateScreenScale(-1);
    ASSERT_TRUE(EndFrame());
    const auto& calls = reckit::Draw().calls;
    ASSERT_EQ(calls.size(), 2u);
    for (const auto& bar : calls) {
        EXPECT_EQ(bar.kind, reckit::DrawKind::Rectangle);
        EXPECT_EQ(bar.colour, 0xFF000000u);
        EXPECT_EQ(bar.filled, 1);
        EXPECT_EQ(bar.blendMode, 0);
        EXPECT_EQ(bar.blendParam, 255);
        EXPECT_EQ(bar.red + bar.green + bar.blue, 0);  // brightness 0, 0, 0
        EXPECT_FLOAT_EQ(bar.y[0], 0.0f);
        EXPECT_FLOAT_EQ(bar.y[1], static_cast<float>(c.windowH));
    }
    EXPECT_FLOAT_EQ(calls[0].x[0], 0.0f);
    EXPECT_NEAR(calls[0].x[1], c.left, 1e-3);
    EXPECT_FLOAT_EQ(calls[1].x[0], c.rightFrom);
    EXPECT_NEAR(calls[1].x[1], c.rightTo, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Windows, SideBars,
                         // 1600x720: scale 1, bars of 160, picture edge 1440. 1000x500: scale 500/720, bars
                         // of (1000 - 888.889) / 2 = 55.556, picture edge int(944.444) = 944.
                         ::testing::Values(SideBarCase{1600, 720, 160.0f, 1440.0f, 1602.0f},
                                           SideBarCase{1000, 500, 55.5556f, 944.0f, 1001.5556f}));

TEST(BeginFrameColour, SetsTheKitClearColourOnlyWhenItChanges) {
    reckit::ResetCore();
    g_ClearColor = 0xFF000000u;
    EXPECT_TRUE(BeginFrame(0xFFFFFFFFu));
    EXPECT_EQ(reckit::Core().clearR, 255);
    EXPECT_EQ(g_ClearColor, 0xFFFFFFFFu);
    reckit::Core().clearR = 7;
    BeginFrame(0xFFFFFFFFu);
    EXPECT_EQ(reckit::Core().clearR, 7);
    EXPECT_EQ(reckit::Core().clears, 2);
    g_ClearColor = 0xFF000000u;
}

// The hook sees the finished picture (bars drawn) and runs before the flip, once per frame.
TEST(FrameEndHook, RunsOnceAfterTheBarsAndBeforeTheFlip) {
    reckit::ResetCore();
    reckit::ResetDraw();
    g_LogicalWidth = 1280;
    g_LogicalHeight = 720;
    g_WindowWidth = 1280;
    g_WindowHeight = 800;
    UpdateScreenScale(-1);
    static size_t drawsSeen;
    static int presentsSeen;
    static int calls;
    drawsSeen = 0;
    presentsSeen = -1;
    calls = 0;
    g_FrameEndHook = [] {
        ++calls;
        drawsSeen = reckit::Draw().calls.size();
        presentsSeen = reckit::Core().presents;
    };
    ASSERT_TRUE(EndFrame());
    g_FrameEndHook = nullptr;
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(drawsSeen, 2u);  // top and bottom bars
    EXPECT_EQ(presentsSeen, 0);
    EXPECT_EQ(reckit::Core().presents, 1);
    g_WindowHeight = 720;
    UpdateScreenScale(-1);
}

}  // namespace
