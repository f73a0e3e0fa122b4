// The game's exit in the sanitizer build (app/main.cpp): it waits for its other threads to have gone, and
// one that stays, a stand-in for a library thread that nothing joins (tests/support/thread_stays_preload.cpp,
// preloaded into the game), is named on standard error and makes the exit code 1, as a leak does.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "tests/headless/run_game.h"
#include "tests/support/temp_folder.h"

namespace {

// Bound of the run: a start, one frame and the shutdown take a second or two, the wait for the thread 5 s.
constexpr int kRunSeconds = 300;

TEST(ProgramExit, AThreadThatStaysIsNamedOnStandardErrorAndTheExitCodeIsOne) {
#if !defined(NUKU_ADDRESS_SANITIZER)
    GTEST_SKIP() << "the game waits for its threads at its exit in the sanitizer build only";
#endif
    const testsupport::TempFolder folder("exit");
    const std::string output = (folder / "output.txt").string();
    const int exit = headless::RunGameWithin(
        kRunSeconds, NUKU_GAME_EXE, "--frames 1 --turbo --save-dir '" + (folder / "save").string() + "'",
        "ASAN_OPTIONS=detect_leaks=1:verify_asan_link_order=0 LD_PRELOAD='" +
            std::string(NUKU_THREAD_STAYS_PRELOAD) + "'",
        "", output);
    EXPECT_EQ(exit, 1);
    const std::string prefix = "threads still running at the program's exit: ";
    std::vector<std::string> said;
    for (const std::string& line : headless::ReadLines(output))
        if (line.rfind(prefix, 0) == 0) said.push_back(line.substr(prefix.size()));
    ASSERT_EQ(said.size(), 1u) << headless::ReadAll(output);
    EXPECT_TRUE(std::regex_match(said[0], std::regex(R"(stays-on \([0-9]+\))"))) << said[0];
}

}  // namespace
