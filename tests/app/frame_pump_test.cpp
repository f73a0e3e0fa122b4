// Frame pacing, the frame-rate title and the screen mapping, on the recording kit's clock, and the standard
// streams' frame.
#include "app/frame_pump.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <string>
#include <vector>

#include "app/game_main.h"
#include "app/startup.h"
#include "app/test_options.h"
#include "engine/screen.h"
#include "frontend/title.h"
#include "platform/os.h"
#include "platform/record/record_draw.h"
#include "platform/record/record_kit.h"
#include "tests/support/standard_streams.h"

namespace {

class FramePacing : public ::testing::Test {
protected:
    void SetUp() override {
        reckit::ResetCore();
        reckit::ResetDraw();
        g_FramePacingArmed = true;
        g_UpdateWorkTime = 0;
        g_LastFrameTime = 0;
        g_FrameIndex = 0;
        g_FrameStartTime = 0;
        g_TotalFrames = 0;
        g_FpsFrames = 0;
        g_LastFpsTime = 0;
        g_MeasuredFps = 0;
        g_TitleShown.clear();
        g_TitleBaseLogged.clear();
        g_FramePacingDisabled = false;
        g_VSyncEnabled = true;
        g_RefreshRate = 60;
        g_WindowTitle = "Game";
        reckit::Core().timeUs = 1000;
        reckit::Core().usPerClockRead = 1;  // busy waits see the clock move
    }
    static int64_t Now() { return reckit::Core().timeUs; }
};

TEST(FrameBudget, SpreadsTheRemainderSoASecondIsExactlyOneMillionMicroseconds) {
    EXPECT_EQ(GetFrameBudgetUs(1, 60), 16666);
    EXPECT_EQ(GetFrameBudgetUs(2, 60), 16667);
    EXPECT_EQ(GetFrameBudgetUs(3, 60), 16667);
    EXPECT_EQ(GetFrameBudgetUs(0, 60), 16667);
    int64_t sum = 0;
    for (int k = 0; k < 60; ++k) {
        const int64_t budget = GetFrameBudgetUs(k, 60);
        EXPECT_TRUE(budget == 16666 || budget == 16667) << k;
        sum += budget;
    }
    EXPECT_EQ(sum, 1000000);
}

TEST_F(FramePacing, StartsOnlyOnceArmedWhenVSyncIsOn) {
    g_FramePacingArmed = false;
    LimitFrameRate();
    EXPECT_EQ(g_LastFrameTime, 0);
    g_FramePacingArmed = true;
    LimitFrameRate();
    EXPECT_NE(g_LastFrameTime, 0);
}

TEST_F(FramePacing, RunsWithoutArmingWhenVSyncIsOff) {
    g_FramePacingArmed = false;
    g_VSyncEnabled = false;
    LimitFrameRate();
    EXPECT_NE(g_LastFrameTime, 0);
}

TEST_F(FramePacing, WaitsForAShortFrameOrTenFramesBeforeStarting) {
    g_UpdateWorkTime = 5000;  // 5 ms of work is not short
    for (int i = 0; i < 10; ++i) {
        LimitFrameRate();
        EXPECT_EQ(g_LastFrameTime, 0) << "call " << i;
    }
    LimitFrameRate();  // the eleventh call has counted ten frames
    EXPECT_NE(g_LastFrameTime, 0);

    SetUp();
    g_UpdateWorkTime = 4999;
    LimitFrameRate();
    EXPECT_NE(g_LastFrameTime, 0);
}

TEST_F(FramePacing, HoldsAFrameToItsBudgetSleepingAllButTwoMilliseconds) {
    LimitFrameRate();  // starts pacing
    const int64_t start = g_LastFrameTime;
    reckit::Core().timeUs += 4000;  // 4 ms of frame work
    LimitFrameRate();               // frame index 1: budget 16666
    ASSERT_EQ(reckit::Core().waits.size(), 1u);
    // remaining = 16666 - 4001 (one clock read) = 12665: sleep 12 - 2 = 10 ms, busy-wait the rest.
    EXPECT_EQ(reckit::Core().waits[0], 10);
    EXPECT_GE(g_LastFrameTime - start, 16666);
    EXPECT_LT(g_LastFrameTime - start, 16666 + 5);
}

TEST_F(FramePacing, BusyWaitsOnlyBelowThreeMillisecondsLeft) {
    LimitFrameRate();
    const int64_t start = g_LastFrameTime;
    reckit::Core().timeUs += 14000;
    LimitFrameRate();
    EXPECT_TRUE(reckit::Core().waits.empty());
    EXPECT_GE(g_LastFrameTime - start, 16666);
}

TEST_F(FramePacing, AnOverrunningFrameWaitsNothingAndTheNextHasItsFullBudget) {
    LimitFrameRate();
    reckit::Core().timeUs += 20000;  // 20 ms in the scene
    LimitFrameRate();
    EXPECT_TRUE(reckit::Core().waits.empty());
    const int64_t afterOverrun = g_LastFrameTime;
    LimitFrameRate();  // frame index 2: budget 16667, measured from the end of the overrun
    EXPECT_GE(g_LastFrameTime - afterOverrun, 16667);
}

TEST_F(FramePacing, TurboNeverWaits) {
    g_FramePacingDisabled = true;
    LimitFrameRate();
    const int64_t before = Now();
    LimitFrameRate();
    EXPECT_TRUE(reckit::Core().waits.empty());
    EXPECT_LT(Now() - before, 100);
}

TEST_F(FramePacing, TitleShowsTheMeasuredRateOnceASecond) {
    g_LastFpsTime = Now();
    std::vector<std::string> titles;
    int calls = 0;
    for (int frame = 0; frame < 200; ++frame) {
        LimitFrameRate();
        if (reckit::Core().titleChanges != calls) {
            calls = reckit::Core().titleChanges;
            titles.push_back(reckit::Core().windowTitle);
        }
    }
    // The first second also counts the frame that started the pacing; from then on each second holds
    // exactly sixty held frames.
    ASSERT_EQ(titles.size(), 3u);  // about 3.3 seconds of frames
    EXPECT_EQ(titles[1], "Game FPS[60]");
    EXPECT_EQ(titles[2], "Game FPS[60]");
    EXPECT_EQ(g_MeasuredFps, 60);
}

// The rate changes from second to second; the log gets the title when the rest of it changes, and once
// more at the end.
TEST_F(FramePacing, TitleIsLoggedWhenMoreThanItsRateChanges) {
    g_FramePacingDisabled = true;  // no waits: the clock moves only as the test says
    reckit::Core().usPerClockRead = 0;
    g_LastFpsTime = Now();
    auto frames = [](int n, int64_t stepUs) {
        for (int i = 0; i < n; ++i) {
            reckit::Core().timeUs += stepUs;
            LimitFrameRate();
        }
    };
    LimitFrameRate();    // pacing starts here, and this frame counts
    frames(100, 10000);  // one second later: 101 frames
    frames(50, 20000);   // the next second: 50
    g_WindowTitle = "Other";
    frames(40, 25000);  // and 40
    EXPECT_EQ(reckit::Core().titleChanges, 3);
    EXPECT_EQ(reckit::Core().windowTitle, "Other FPS[40]");
    LogWindowTitle();
    std::vector<std::string> logged;
    for (const std::string& line : reckit::Core().log)
        if (line.rfind("window title: ", 0) == 0) logged.push_back(line);
    EXPECT_EQ(logged, (std::vector<std::string>{"window title: Game FPS[101]", "window title: Other FPS[40]",
                                                "window title: Other FPS[40]"}));
}

TEST_F(FramePacing, AppFrameEndsOnQuitRequestClosedWindowOrFrameLimit) {
    g_FramePacingDisabled = true;
    EXPECT_TRUE(AppFrame());
    g_QuitRequested = true;
    EXPECT_FALSE(AppFrame());
    g_QuitRequested = false;
    reckit::Core().pendingMessageResult = -1;  // the window was closed
    EXPECT_FALSE(AppFrame());
    reckit::Core().pendingMessageResult = 0;
    g_TestOptions.frames = 3;
    g_LoopFrames = 2;
    EXPECT_TRUE(AppFrame());
    g_LoopFrames = 3;
    EXPECT_FALSE(AppFrame());
    g_TestOptions.frames = -1;
    g_LoopFrames = 0;
}

// The waits the standard streams' writer asked for, in ms: a stand-in that never finds room.
std::vector<int> g_StreamWaits;
bool NeverRoom(int, int64_t limitNs, int64_t* waitedNs) {
    g_StreamWaits.push_back(static_cast<int>(limitNs / 1'000'000));
    *waitedNs = limitNs;
    return false;
}

// The writer's waits for a full standard output or error are bounded a frame, and each AppFrame starts a
// frame of them. A frame's bound of 40 ms, as much as one write's, and a stand-in wait that never finds
// room: a page (4096 bytes, PIPE_BUF) fills standard output's pipe of one page and the next one waits its
// 40 ms, and is dropped. Once the pipe's reader has read, a page goes in again, and the next one waits 40 ms
// again in the frame AppFrame has started; in the same frame none would be left.
TEST_F(FramePacing, AppFrameGivesTheStandardStreamsWaitsAFramesBoundAgain) {
    g_FramePacingDisabled = true;
    testsupport::stPipe pipe;
    ASSERT_GE(pipe.Read, 0);
    if (::fcntl(pipe.Write, F_SETPIPE_SZ, 4096) != 4096) GTEST_SKIP() << "no pipe of one page here";
    const std::string page(4096, 'x');
    g_StreamWaits.clear();
    std::vector<bool> whole;
    {
        const testsupport::StreamInPlace in(STDOUT_FILENO, pipe.Write);
        os::SetStandardStreamWaits({40'000'000, 40'000'000, NeverRoom});
        whole.push_back(os::WriteStandardOutput(page));
        whole.push_back(os::WriteStandardOutput(page));
        char read[4096];
        whole.push_back(::read(pipe.Read, read, sizeof read) == static_cast<ssize_t>(sizeof read));
        whole.push_back(AppFrame());
        whole.push_back(os::WriteStandardOutput(page));
        whole.push_back(os::WriteStandardOutput(page));
        os::SetStandardStreamWaits({});
    }
    EXPECT_EQ(whole, (std::vector<bool>{true, false, true, true, true, false}));
    EXPECT_EQ(g_StreamWaits, (std::vector<int>{40, 40}));
}

TEST(FrameEnd, ArmsPacingOnlyAfterTheLoopStarted) {
    g_FrameEndHook = OnFrameEnd;  // as AppMain sets it
    reckit::ResetCore();
    reckit::ResetDraw();
    g_WindowWidth = 1280;
    g_WindowHeight = 720;
    UpdateScreenScale(-1);
    g_FramePacingArmed = false;
    g_LoopStarted = false;
    EndFrame();
    EXPECT_TRUE(reckit::Draw().calls.empty());  // no bars at the logical size
    EXPECT_FALSE(g_FramePacingArmed);
    g_LoopStarted = true;
    EndFrame();
    EXPECT_TRUE(g_FramePacingArmed);
    g_LoopStarted = false;
    g_FrameEndHook = nullptr;
}

}  // namespace
