// The scene-frame bracket on the recording kit: clear, a fresh draw queue, the scene's draws sorted and
// drawn, the frame end; nothing at all when the clear fails.
#include "engine/scene_frame.h"

#include <gtest/gtest.h>

#include "engine/draw_queue.h"
#include "engine/screen.h"
#include "platform/record/record_draw.h"
#include "platform/record/record_image.h"
#include "tests/support/game_fixture.h"

namespace {

class SceneFrame : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        g_ImageSets[2].handles = {reckit::CreateImage(64, 64)};
        g_ImageSets[2].ownsHandles = false;
    }
    static void DrawTwo() {
        const stRect src{0, 0, 8, 8};
        const stRect back{0, 0, 8, 8}, front{100, 0, 8, 8};
        // Queued front first: the queue draws the larger priority (further back) first.
        DrawImageRect(2, &src, &front, 10, stColor(0xFFFFFFFFu));
        DrawImageRect(2, &src, &back, 20, stColor(0xFFFFFFFFu));
    }
};

TEST_F(SceneFrame, ClearsDrawsTheQueueSortedAndShowsTheFrame) {
    // A request left in the queue from before the frame is dropped, not drawn.
    const stRect src{0, 0, 8, 8}, stale{500, 500, 8, 8};
    DrawImageRect(2, &src, &stale, 5, stColor(0xFFFFFFFFu));
    g_ClearColor = 0xFF000000u;
    ASSERT_TRUE(DrawSceneFrame(0xFFFFFFFFu, DrawTwo));
    EXPECT_EQ(reckit::Core().clears, 1);
    EXPECT_EQ(reckit::Core().clearR, 255);  // the new clear colour reached the kit
    EXPECT_EQ(reckit::Core().presents, 1);
    const auto& calls = reckit::Draw().calls;
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_FLOAT_EQ(calls[0].x[0], 0.0f);    // priority 20 first
    EXPECT_FLOAT_EQ(calls[1].x[0], 100.0f);  // then priority 10
}

TEST_F(SceneFrame, AFailedClearDrawsNothingAndShowsNoFrame) {
    reckit::Core().failClear = true;
    bool called = false;
    EXPECT_FALSE(DrawSceneFrame(0xFFFFFFFFu, [&] { called = true; }));
    EXPECT_FALSE(called);
    EXPECT_TRUE(reckit::Draw().calls.empty());
    EXPECT_EQ(reckit::Core().presents, 0);
}

TEST_F(SceneFrame, AnEmptyDrawStillShowsTheFrame) {
    ASSERT_TRUE(DrawSceneFrame(0xFFFFFFFFu, nullptr));
    EXPECT_EQ(reckit::Core().clears, 1);
    EXPECT_EQ(reckit::Core().presents, 1);
}

}  // namespace
