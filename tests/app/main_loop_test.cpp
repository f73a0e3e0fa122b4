// The main loop's bookkeeping: play-time clocks, held-button counters and the scene dispatch.
#include <gtest/gtest.h>

#include "app/game_main.h"
#include "engine/input.h"
#include "engine/scene.h"
#include "game/save/save_data.h"
#include "game/scene/game_state.h"
#include "platform/record/record_kit.h"
#include "tests/support/game_fixture.h"

namespace {

// Runs main-loop frames on preset globals and checks what they leave behind: the second counters,
// the hold counts, the scene and the kit's draw totals. A test sets the scene and counters first,
// then calls RunMainLoopFrame directly or through RunFrames. Starting FrameCount at 59 lets a
// single frame complete a second.
class MainLoop : public testsupport::GameFixture {
protected:
    void SetUp() override {
        // The base goes first, so that nothing it sets up can replace the scene chosen here.
        GameFixture::SetUp();
        g_Scene = 4;  // no handler: only the bookkeeping runs
    }
    static void RunFrames(int n) {
        for (int i = 0; i < n; ++i) RunMainLoopFrame();
    }
};

TEST_F(MainLoop, AddsASecondEverySixtyFrames) {
    RunFrames(59);
    EXPECT_EQ(g_GlobalSave.PlaySeconds, 0);
    EXPECT_EQ(g_SaveData.FrameCount, 59);
    // The sixtieth frame completes the second, and the frame count returns to 0 instead of
    // reaching 60.
    RunFrames(1);
    EXPECT_EQ(g_GlobalSave.PlaySeconds, 1);
    EXPECT_EQ(g_SaveData.FrameCount, 0);
}

TEST_F(MainLoop, OnlyTheTotalCountsOutsideTheInGameScene) {
    RunFrames(60);
    EXPECT_EQ(g_GlobalSave.PlaySeconds, 1);
    EXPECT_EQ(g_SaveData.PlaySeconds[0], 0);
}

// The slot and sub-state before a frame that completes a second, and the seconds slots 0 and 2
// must hold after it.
struct SlotCase {
    int slot;
    eGameSubState subState;
    int expectedSlot0, expectedSlot2;
};

class SlotClock : public MainLoop, public ::testing::WithParamInterface<SlotCase> {};

TEST_P(SlotClock, CountsOnlyForAValidSlotOutsideTheClearResult) {
    const SlotCase c = GetParam();
    g_Scene = eScene::InGame;
    g_SaveData.Slot = c.slot;
    g_GameState.SubState = c.subState;
    g_SaveData.FrameCount = 59;  // the next frame completes a second
    g_Scene = eScene::InGame;
    // The in-game handler draws a frame on the recording kit; the clocks are what is checked.
    RunMainLoopFrame();
    // The total gains its second in every case, even where no slot does.
    EXPECT_EQ(g_GlobalSave.PlaySeconds, 1);
    EXPECT_EQ(g_SaveData.PlaySeconds[0], c.expectedSlot0);
    EXPECT_EQ(g_SaveData.PlaySeconds[2], c.expectedSlot2);
}

// Slots 0 and 2 count, the latter during a pause; a cleared game stops slot 0, and the invalid
// slots 3 and -1 leave both checked clocks at 0.
INSTANTIATE_TEST_SUITE_P(Cases, SlotClock,
                         ::testing::Values(SlotCase{0, eGameSubState::Play, 1, 0},
                                           SlotCase{2, eGameSubState::Pause, 0, 1},
                                           SlotCase{0, eGameSubState::GameClear, 0, 0},
                                           SlotCase{3, eGameSubState::Play, 0, 0},
                                           SlotCase{-1, eGameSubState::Play, 0, 0}));

TEST_F(MainLoop, BothClocksStopAt3599999Seconds) {
    g_Scene = eScene::InGame;
    // 3599999 seconds are 999 hours, 59 minutes and 59 seconds.
    g_GlobalSave.PlaySeconds = 3599999;
    g_SaveData.PlaySeconds[0] = 3599999;
    g_SaveData.FrameCount = 59;
    RunMainLoopFrame();
    EXPECT_EQ(g_GlobalSave.PlaySeconds, 3599999);
    EXPECT_EQ(g_SaveData.PlaySeconds[0], 3599999);
    // One second below the limit still counts, so the limit itself can be reached.
    g_GlobalSave.PlaySeconds = 3599998;
    g_SaveData.FrameCount = 59;
    RunMainLoopFrame();
    EXPECT_EQ(g_GlobalSave.PlaySeconds, 3599999);
}

TEST_F(MainLoop, HeldButtonCountsZeroOnPressFrameThenUpToFourAndResetsOnRelease) {
    // A button down for five frames: the held word has its bit from the second frame on.
    const uint32_t decide = KeyBit(eKeySlot::Decide);
    const uint32_t heldWords[6] = {0, decide, decide, decide, decide, 0};
    const int expected[6] = {0, 1, 2, 3, 4, 0};
    for (int frame = 0; frame < 6; ++frame) {
        // The count follows this word: it is empty in frame 0, which gives 0, and frame 4 is the
        // fourth with the bit, which gives 4.
        g_Input.players[0].held = heldWords[frame];
        RunMainLoopFrame();
        EXPECT_EQ(g_ButtonHoldFrames[static_cast<int>(eKeySlot::Decide)], expected[frame])
            << "frame " << frame;
        EXPECT_EQ(g_ButtonHoldFrames[static_cast<int>(eKeySlot::Cancel)], 0);
    }
}

TEST_F(MainLoop, SceneWithoutHandlerNeitherDrawsNorFlips) {
    g_Scene = 6;
    RunFrames(3);
    EXPECT_EQ(reckit::Core().clears, 0);
    EXPECT_EQ(reckit::Core().presents, 0);
}

TEST_F(MainLoop, UpdatePromptHandsOverToTheTitleOnItsFirstFrame) {
    g_Scene = eScene::UpdatePrompt;
    RunMainLoopFrame();
    EXPECT_EQ(g_Scene, eScene::Title);
    EXPECT_EQ(reckit::Core().presents, 1);
}

}  // namespace
