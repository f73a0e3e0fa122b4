// The whole program replaying keys with --input: the traced words of player 1 show the press on the
// first held frame, the hold on the following ones and the release after the last.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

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

// A named pipe as --input is read a line at a time: before each read the game prints which frame has ended
// (the frame's log lines are then written), and the end of the pipe holds nothing from then on. Frame 0
// holds nothing, 1-2 Right, 3 Up (the comment line is no frame), 4 onwards nothing.
TEST(InputReplay, NamedPipeIsReadALineAtATimeAfterEachFrameEnds) {
    const testsupport::TempFolder folder("replay_pipe");
    const fs::path dir = folder.Path();
    fs::create_directories(dir / "save");
    const fs::path pipe = dir / "keys";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    std::thread writer([&] { std::ofstream(pipe) << "\nRIGHT *2\n; a comment\nUP\n"; });
    const int exit = headless::RunGame(NUKU_GAME_EXE,
                                       "--frames 8 --turbo --wait-loads --seed 1 --input '" + pipe.string() +
                                           "' --save-dir '" + (dir / "save").string() + "'",
                                       "NUKU_TRACE_INPUT=1", NUKU_BINARY_DIR, (dir / "out.txt").string());
    // A game that never opened the pipe leaves the writer waiting: open the reading end to let it go.
    const int unblock = ::open(pipe.c_str(), O_RDONLY | O_NONBLOCK);
    writer.join();
    if (unblock >= 0) ::close(unblock);
    ASSERT_EQ(exit, 0);

    std::vector<std::string> ended;
    for (const std::string& line : headless::ReadLines(dir / "out.txt")) {
        if (line.rfind("input stream: ", 0) == 0) ended.push_back(line);
    }
    const std::vector<std::string> expectedEnds = {
        "input stream: frame 0 ended", "input stream: frame 1 ended", "input stream: frame 3 ended",
        "input stream: frame 4 ended"};
    EXPECT_EQ(ended, expectedEnds);

    const auto frames = ReadTrace(dir / "save" / "log.txt");
    const char* current[] = {"-", "Right", "Right", "Up", "-", "-"};
    for (int f = 0; f < 6; ++f) {
        const auto it = frames.find(f);
        ASSERT_NE(it, frames.end()) << "no trace of frame " << f;
        EXPECT_EQ(it->second.current, current[f]) << f;
    }
}

}  // namespace
