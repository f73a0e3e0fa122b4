// The whole program with a standard output or error that does not take its text: a pipe whose reader has
// gone, and one whose reader never reads. The game's writes there fail or are dropped, said once in the log,
// and it plays on and quits with its saves.
#include "tests/support/standard_streams.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game/save/save_data.h"
#include "platform/os.h"
#include "tests/headless/background_game.h"
#include "tests/headless/run_game.h"

namespace {

namespace fs = std::filesystem;

// Bound of each wait for a background game's log line or end, which take seconds.
constexpr int kWaitSeconds = 120;

fs::path FreshFolder(const std::string& name) {
    const fs::path p =
        fs::temp_directory_path() / ("nuku_streams_" + std::to_string(os::GetProcessId()) + "_" + name);
    fs::remove_all(p);
    fs::create_directories(p / "save");
    return p;
}

using testsupport::stPipe;

// How many times `text` stands in `all`.
int Count(const std::string& all, const std::string& text) {
    int n = 0;
    for (size_t at = all.find(text); at != std::string::npos; at = all.find(text, at + 1)) ++n;
    return n;
}

// The three save files of a run that started with none and played no stage: each reads back, the results
// their 453 bytes.
void ExpectTheThreeSaves(const fs::path& save) {
    const std::vector<uint8_t> slots = headless::ReadBytes(save / "save.dat");
    auto read = std::make_unique<CSaveData>();
    EXPECT_TRUE(read->ReadFrom(slots.data(), slots.size()));
    const std::vector<uint8_t> global = headless::ReadBytes(save / "globalsave.dat");
    CGlobalSaveData settings;
    EXPECT_TRUE(settings.ReadFrom(global.data(), global.size()));
    EXPECT_EQ(headless::ReadBytes(save / "resultsave2.dat").size(), 453u);
}

// A standard output whose reader has gone (the game piped into a program that has ended, `nukunuku | true`,
// or a launcher that stopped reading). --talk 23, an id without a script, reports the missing script on
// standard output, and with a named pipe of keys the game says there which frame has ended before it reads
// each line. Every one of those writes fails, the first is said once in the log, the scene ends in its first
// frame (2) and the game quits with exit 0 and its three save files.
TEST(StandardStreams, AStandardOutputWhoseReaderHasGoneFailsItsWritesAndTheGamePlaysOn) {
    const fs::path root = FreshFolder("gone_out"), save = root / "save", keys = root / "keys.pipe";
    ASSERT_EQ(::mkfifo(keys.c_str(), 0600), 0);
    stPipe out;
    ASSERT_GE(out.Read, 0);
    stPipe::Close(out.Read);
    const int err = ::open((root / "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(err, 0);
    headless::BackgroundGame game(NUKU_GAME_EXE,
                                  {"--talk", "23", "--turbo", "--wait-loads", "--frames", "600", "--input",
                                   keys.string(), "--save-dir", save.string()},
                                  headless::stGameStreams{out.Write, err, false});
    ::close(err);
    stPipe::Close(out.Write);
    ASSERT_TRUE(game.Started());
    EXPECT_TRUE(headless::WriteIntoPipe(keys, std::string(10, '\n'), kWaitSeconds));
    int status = 0;
    ASSERT_TRUE(game.WaitForEnd(kWaitSeconds, status)) << "still running";
    const std::string log = headless::ReadAll(save / "log.txt");
    ASSERT_TRUE(WIFEXITED(status)) << status << "\n" << log << headless::ReadAll(root / "err.txt");
    EXPECT_EQ(WEXITSTATUS(status), 0) << headless::ReadAll(root / "err.txt");
    EXPECT_NE(log.find("talk: scene 23 finished at frame 2"), std::string::npos) << log;
    EXPECT_EQ(Count(log, std::string("standard output: a write failed (") + std::strerror(EPIPE) +
                             "); the game goes on without it\n"),
              1)
        << log;
    EXPECT_EQ(log.find("standard error:"), std::string::npos) << log;
    ExpectTheThreeSaves(save);
    fs::remove_all(root);
}

// A standard error whose reader has gone while the shutdown refuses a save file: the settings file can be
// neither replaced nor moved aside (a folder stands under its name, and under its ".unreadable" name a
// folder with a file in it), which each of the shutdown's two writes of it says on standard error. Those
// lines fail, said once in the log, and the shutdown goes on: the save slots and the results are written,
// the folders stay as they were, exit 0.
TEST(StandardStreams, AStandardErrorWhoseReaderHasGoneNeverCostsTheSaves) {
    const fs::path root = FreshFolder("gone_err"), save = root / "save";
    const fs::path settings = save / "globalsave.dat", aside = save / "globalsave.dat.unreadable";
    fs::create_directories(settings);
    fs::create_directories(aside);
    std::ofstream(aside / "kept") << "kept";
    stPipe err;
    ASSERT_GE(err.Read, 0);
    stPipe::Close(err.Read);
    const int out = ::open((root / "out.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(out, 0);
    headless::BackgroundGame game(NUKU_GAME_EXE,
                                  {"--frames", "30", "--turbo", "--wait-loads", "--seed", "1", "--draw",
                                   "none", "--save-dir", save.string()},
                                  headless::stGameStreams{out, err.Write, false});
    ::close(out);
    stPipe::Close(err.Write);
    ASSERT_TRUE(game.Started());
    int status = 0;
    ASSERT_TRUE(game.WaitForEnd(kWaitSeconds, status)) << "still running";
    const std::string log = headless::ReadAll(save / "log.txt");
    ASSERT_TRUE(WIFEXITED(status)) << status << "\n" << log;
    EXPECT_EQ(WEXITSTATUS(status), 0) << log;
    EXPECT_EQ(Count(log, "save: could not move " + settings.string() + " aside ("), 2) << log;
    EXPECT_EQ(Count(log, std::string("standard error: a write failed (") + std::strerror(EPIPE) +
                             "); the game goes on without it\n"),
              1)
        << log;
    const std::vector<uint8_t> slots = headless::ReadBytes(save / "save.dat");
    auto read = std::make_unique<CSaveData>();
    EXPECT_TRUE(read->ReadFrom(slots.data(), slots.size()));
    EXPECT_EQ(headless::ReadBytes(save / "resultsave2.dat").size(), 453u);
    EXPECT_TRUE(fs::is_directory(settings));
    EXPECT_EQ(headless::ReadAll(aside / "kept"), "kept");
    fs::remove_all(root);
}

// A standard output whose reader lives but never reads (`nukunuku | sleep 1000` once 64 KiB have filled its
// pipe; here the pipe is full from the start) never holds the game. With a named pipe of 40 frames of keys
// the game says before each line which frame has ended: the first such line ("input stream: frame 0 ended"
// and its line end, 28 bytes) is dropped and said once in the log, the later ones are dropped without a word,
// and the game plays on past the keys' end (NUKU_TRACE_INPUT logs each frame) until SIGTERM, which it takes
// with exit 0 and its three save files.
TEST(StandardStreams, AStandardOutputThatIsNeverReadNeverHoldsTheGame) {
    const fs::path root = FreshFolder("full_out"), save = root / "save", keys = root / "keys.pipe";
    ASSERT_EQ(::mkfifo(keys.c_str(), 0600), 0);
    stPipe out;
    ASSERT_GE(out.Read, 0);
    // Filled without waiting, then blocking again: the flag belongs to the pipe's end, which the game shares.
    const int flags = ::fcntl(out.Write, F_GETFL);
    ASSERT_EQ(::fcntl(out.Write, F_SETFL, flags | O_NONBLOCK), 0);
    const std::string page(4096, 'x');
    while (::write(out.Write, page.data(), page.size()) > 0) {
    }
    while (::write(out.Write, "x", 1) > 0) {
    }
    ASSERT_EQ(errno, EAGAIN);
    ASSERT_EQ(::fcntl(out.Write, F_SETFL, flags), 0);
    const int err = ::open((root / "err.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    ASSERT_GE(err, 0);
    headless::BackgroundGame game(NUKU_GAME_EXE,
                                  {"--frames", "1000000", "--turbo", "--wait-loads", "--draw", "none",
                                   "--input", keys.string(), "--save-dir", save.string()},
                                  headless::stGameStreams{out.Write, err, false}, {"NUKU_TRACE_INPUT=1"});
    ::close(err);
    stPipe::Close(out.Write);
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(headless::WriteIntoPipe(keys, std::string(40, '\n'), kWaitSeconds));
    ASSERT_TRUE(headless::WaitForText(save / "log.txt", "input frame=100 ", kWaitSeconds))
        << headless::ReadAll(save / "log.txt");
    game.Signal(SIGTERM);
    int status = 0;
    ASSERT_TRUE(game.WaitForEnd(kWaitSeconds, status)) << "still running after SIGTERM";
    const std::string log = headless::ReadAll(save / "log.txt");
    ASSERT_TRUE(WIFEXITED(status)) << status << "\n" << headless::ReadAll(root / "err.txt");
    EXPECT_EQ(WEXITSTATUS(status), 0) << headless::ReadAll(root / "err.txt");
    EXPECT_EQ(Count(log, "standard output: not taking text"), 1) << log;
    EXPECT_NE(log.find("standard output: not taking text; 28 bytes dropped (what it does not take later is "
                       "dropped too)\n"),
              std::string::npos)
        << log;
    EXPECT_EQ(log.find("standard output: a write failed"), std::string::npos) << log;
    const size_t ended = log.find("shell: main loop ended after ");
    ASSERT_NE(ended, std::string::npos) << log;
    EXPECT_GE(std::stol(log.substr(ended + std::strlen("shell: main loop ended after "))), 100);
    ExpectTheThreeSaves(save);
    fs::remove_all(root);
}

}  // namespace
