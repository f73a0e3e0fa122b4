// The whole program run headless: it starts, runs a few frames and exits cleanly.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

TEST(Startup, RunsFramesHeadlessAndExitsZero) {
    std::string cmd = std::string("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ") + NUKU_GAME_EXE +
                      " --frames 30 --turbo";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
}
