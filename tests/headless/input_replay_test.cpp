// The whole program replaying keys with --input: the traced words of player 1 show the press on the
// first held frame, the hold on the following ones and the release after the last.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "tests/headless/run_game.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

struct TracedFrame {
    std::string current, pressed, held, released;
};

// The "input frame=N current=.. pressed=.. held=.. released=.." lines of the log, by frame.
std::map<int, TracedFrame> ReadTrace(const fs::path& log) {
    std::map<int, TracedFrame> frames;
    for (const headless::TraceRecord& r : headless::ReadTrace(log, "input")) {
        if (!r.count("frame")) continue;
        frames[std::atoi(r.at("frame").c_str())] =
            TracedFrame{r.at("current"), r.at("pressed"), r.at("held"), r.at("released")};
    }
    return frames;
}

TEST(InputReplay, HeldKeyShowsPressHoldAndReleaseInTheTrace) {
    const testsupport::TempFolder folder("replay");
    const fs::path dir = folder.Path();
    fs::create_directories(dir / "save");
    const fs::path input = dir / "keys.txt";
    // Frames 0-1 nothing, 2-5 cursor right (4 frames), 6 right and up, 7 onwards nothing.
    std::ofstream(input) << "\n\nRIGHT *4\nRIGHT UP\n";

    ASSERT_EQ(headless::RunGame(NUKU_GAME_EXE,
                                "--frames 10 --turbo --wait-loads --seed 1 --input '" + input.string() +
                                    "' --save-dir '" + (dir / "save").string() + "'",
                                "NUKU_TRACE_INPUT=1", NUKU_BINARY_DIR, (dir / "out.txt").string()),
              0);

    const auto frames = ReadTrace(dir / "save" / "log.txt");
    struct Expect {
        int frame;
        const char *current, *pressed, *held, *released;
    };
    const Expect expected[] = {
        {0, "-", "-", "-", "-"},         {1, "-", "-", "-", "-"},         {2, "Right", "Right", "-", "-"},
        {3, "Right", "-", "Right", "-"}, {5, "Right", "-", "Right", "-"}, {6, "Up,Right", "Up", "Right", "-"},
        {7, "-", "-", "-", "Up,Right"},  {8, "-", "-", "-", "-"},
    };
    for (const Expect& e : expected) {
        const auto it = frames.find(e.frame);
        ASSERT_NE(it, frames.end()) << "no trace of frame " << e.frame;
        EXPECT_EQ(it->second.current, e.current) << e.frame;
        EXPECT_EQ(it->second.pressed, e.pressed) << e.frame;
        EXPECT_EQ(it->second.held, e.held) << e.frame;
        EXPECT_EQ(it->second.released, e.released) << e.frame;
    }
}

TEST(InputReplay, NormalRunsWriteNoInputTrace) {
    const testsupport::TempFolder folder("replay");
    const fs::path dir = folder.Path();
    fs::create_directories(dir / "save");
    // An empty value switches the trace off like an unset one.
    ASSERT_EQ(
        headless::RunGame(NUKU_GAME_EXE, "--frames 5 --turbo --save-dir '" + (dir / "save").string() + "'",
                          "NUKU_TRACE_INPUT=", NUKU_BINARY_DIR),
        0);
    EXPECT_TRUE(ReadTrace(dir / "save" / "log.txt").empty());
}

}  // namespace
