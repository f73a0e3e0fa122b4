// The whole program paced in real time: the window title settles at about 60 frames per second. It
// measures the wall clock, so it runs only when asked (label soak: ./test.sh -L soak) on an idle machine;
// the pacing arithmetic itself is tested on a simulated clock in tests/app/frame_pump_test.cpp.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "tests/headless/run_game.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using headless::ReadLines;
using headless::RunGame;

TEST(ShellPacing, PacedRunShowsAboutSixtyFramesPerSecondInTheTitle) {
    const testsupport::TempFolder folder("paced");
    const fs::path save = folder / "save";
    ASSERT_EQ(RunGame(NUKU_GAME_EXE, "--frames 120 --save-dir " + save.string()), 0);
    // The title is logged when it first shows and once more when the loop ends.
    std::string lastTitle;
    for (const std::string& line : ReadLines(save / "log.txt")) {
        if (line.rfind("window title: ", 0) == 0) lastTitle = line;
    }
    ASSERT_FALSE(lastTitle.empty()) << "the title never showed a frame rate";
    const size_t open = lastTitle.rfind("FPS[");
    ASSERT_NE(open, std::string::npos);
    const int fps = std::atoi(lastTitle.c_str() + open + 4);
    EXPECT_GE(fps, 59) << lastTitle;
    EXPECT_LE(fps, 61) << lastTitle;
}

}  // namespace
