// The whole program replaying keys with --input: the traced words of player 1 show the press on the
// first held frame, the hold on the following ones and the release after the last.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "tests/scenario/run_game.h"

namespace {

namespace fs = std::filesystem;

struct TracedFrame {
    std::string current, pressed, held, released;
};

// Reads "input frame=N current=.. pressed=.. held=.. released=.." lines of the log.
std::map<int, TracedFrame> ReadTrace(const fs::path& log) {
    std::map<int, TracedFrame> frames;
    std::ifstream in(log);
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind("input frame=", 0) != 0) continue;
        std::istringstream words(line.substr(6));
        std::string word;
        TracedFrame f;
        int frame = -1;
        while (words >> word) {
            const size_t eq = word.find('=');
            if (eq == std::string::npos) continue;
            const std::string key = word.substr(0, eq), value = word.substr(eq + 1);
            if (key == "frame") frame = std::atoi(value.c_str());
            if (key == "current") f.current = value;
            if (key == "pressed") f.pressed = value;
            if (key == "held") f.held = value;
            if (key == "released") f.released = value;
        }
        if (frame >= 0) frames[frame] = f;
    }
    return frames;
}

TEST(InputReplay, HeldKeyShowsPressHoldAndReleaseInTheTrace) {
    const fs::path dir = fs::path(NUKU_BINARY_DIR) / "scenario_input_replay";
    fs::remove_all(dir);
    fs::create_directories(dir / "save");
    const fs::path input = dir / "keys.txt";
    // Frames 0-1 nothing, 2-5 cursor right (4 frames), 6 right and up, 7 onwards nothing.
    std::ofstream(input) << "\n\nRIGHT *4\nRIGHT UP\n";

    ASSERT_EQ(scenario::RunGame(NUKU_GAME_EXE,
                                "--frames 10 --turbo --seed 1 --input '" + input.string() + "' --save-dir '" +
                                    (dir / "save").string() + "'",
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
    const fs::path dir = fs::path(NUKU_BINARY_DIR) / "scenario_input_quiet";
    fs::remove_all(dir);
    fs::create_directories(dir / "save");
    // An empty value switches the trace off like an unset one.
    ASSERT_EQ(scenario::RunGame(NUKU_GAME_EXE, "--frames 5 --turbo --save-dir '" + (dir / "save").string() + "'",
                                "NUKU_TRACE_INPUT=", NUKU_BINARY_DIR),
              0);
    EXPECT_TRUE(ReadTrace(dir / "save" / "log.txt").empty());
}

}  // namespace
