// The whole program run headless: start-up, the frame loop, pacing, shutdown order, quit signals and hangups,
// and the relaunches.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/save/save_data.h"
#include "platform/os.h"
#include "platform/png_io.h"
#include "tests/headless/background_game.h"
#include "tests/headless/run_game.h"

namespace {

namespace fs = std::filesystem;

fs::path FreshFolder(const std::string& name) {
    const fs::path p =
        fs::temp_directory_path() / ("nuku_shell_" + std::to_string(os::GetProcessId()) + "_" + name);
    fs::remove_all(p);
    return p;
}

// Bound of each run of the tests below, which take a second or two: a run that hangs fails its test.
constexpr int kRunSeconds = 300;

using headless::ReadAll;
using headless::ReadLines;
using headless::RunGame;

// Index of the first line starting with prefix, or -1.
int FindLine(const std::vector<std::string>& lines, const std::string& prefix) {
    for (size_t i = 0; i < lines.size(); ++i) {
        if (lines[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
    }
    return -1;
}

TEST(Shell, TurboRunExitsZeroCreatesTheSaveFolderAndShutsDownInOrder) {
    const fs::path root = FreshFolder("turbo");
    const fs::path save = root / "nested" / "save";
    ASSERT_EQ(RunGame(NUKU_GAME_EXE, "--frames 180 --turbo --save-dir " + save.string()), 0);
    ASSERT_TRUE(fs::is_directory(save));
    const std::vector<std::string> log = ReadLines(save / "log.txt");
    const std::vector<std::string> order = {
        "shell: kit started",
        "shell: framework ready",
        "shell: game ready",
        "shell: main loop",
        "shell: main loop ended after 180 frames",
        "shell: shutdown: save settings and slots",
        "shell: shutdown: common image list",
        "shell: shutdown: image sets",
        "shell: shutdown: effect pool",
        "shell: shutdown: sound players",
        "shell: shutdown: scenario player",
        "shell: shutdown: share library",
        "shell: framework shutdown: sound off",
        "shell: framework shutdown: fonts",
        "shell: framework shutdown: draw queue",
        "shell: framework shutdown: image-set table",
        "shell: framework shutdown: mounts",
        "shell: framework shutdown: kit",
    };
    int previous = -1;
    for (const std::string& step : order) {
        const int at = FindLine(log, step);
        EXPECT_GT(at, previous) << step;
        previous = at;
    }
    EXPECT_TRUE(fs::exists(save / "globalsave.dat"));
    fs::remove_all(root);
}

// Bound of each wait for a background game's log line or end, which take a few seconds.
constexpr int kWaitSeconds = 120;

// SIGALRM is none of the game's business: sent to a running game that was sent no quit signal, it ends
// the process by its default action, and nothing is said of a quit signal's grace period.
TEST(Shell, SigalrmEndsTheGameByItsDefaultActionAndSaysNothingOfAGracePeriod) {
    const fs::path root = FreshFolder("alarm"), save = root / "save", out = root / "out.txt";
    fs::create_directories(root);
    headless::BackgroundGame game(
        NUKU_GAME_EXE, {"--draw", "none", "--frames", "1000000", "--save-dir", save.string()}, out);
    ASSERT_TRUE(game.Started());
    ASSERT_TRUE(headless::WaitForText(save / "log.txt", "shell: main loop", kWaitSeconds)) << ReadAll(out);
    game.Signal(SIGALRM);
    int status = 0;
    ASSERT_TRUE(game.WaitForEnd(kWaitSeconds, status)) << "still running after SIGALRM";
    const std::string output = ReadAll(out);
    ASSERT_TRUE(WIFSIGNALED(status)) << status << "\n" << output;
    EXPECT_EQ(WTERMSIG(status), SIGALRM) << output;
    EXPECT_EQ(output.find("grace"), std::string::npos) << output;
    fs::remove_all(root);
}

// Runs the game with each save file's write slowed by 2 s, sends it `first` once its frame loop runs (0:
// none; the loop then ends after its 60 frames), then `during` as its shutdown's saves begin, and expects
// the shutdown to end as after one quit: exit 0, the three save files whole (each reads back; no stage was
// played, so the results are their 453 bytes), no temporary file left, the kit shut down last.
void ExpectTheSavesWrittenWhole(const char* name, int first, int during) {
    const fs::path root = FreshFolder(name), save = root / "save", out = root / "out.txt";
    fs::create_directories(root);
    headless::BackgroundGame game(NUKU_GAME_EXE,
                                  {"--draw", "none", "--frames", first != 0 ? "1000000" : "60", "--save-dir",
                                   save.string(), "--save-flush-delay", "2000"},
                                  out);
    ASSERT_TRUE(game.Started());
    if (first != 0) {
        ASSERT_TRUE(headless::WaitForText(save / "log.txt", "shell: main loop", kWaitSeconds))
            << ReadAll(out);
        game.Signal(first);
    }
    ASSERT_TRUE(
        headless::WaitForText(save / "log.txt", "shell: shutdown: save settings and slots", kWaitSeconds))
        << ReadAll(out);
    game.Signal(during);
    EXPECT_FALSE(fs::exists(save / "resultsave2.dat")) << "the saves had ended before the signal";
    int status = 0;
    ASSERT_TRUE(game.WaitForEnd(kWaitSeconds, status)) << "still running after the saves' signal";
    const std::string output = ReadAll(out);
    ASSERT_TRUE(WIFEXITED(status)) << status << "\n" << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;

    const std::vector<uint8_t> global = headless::ReadBytes(save / "globalsave.dat");
    CGlobalSaveData settings;
    EXPECT_TRUE(settings.ReadFrom(global.data(), global.size()));
    const std::vector<uint8_t> slots = headless::ReadBytes(save / "save.dat");
    auto read = std::make_unique<CSaveData>();
    EXPECT_TRUE(read->ReadFrom(slots.data(), slots.size()));
    EXPECT_EQ(headless::ReadBytes(save / "resultsave2.dat").size(), 453u);
    for (const fs::directory_entry& e : fs::directory_iterator(save))
        EXPECT_EQ(e.path().filename().string().find(".tmp"), std::string::npos) << e.path();
    EXPECT_GE(FindLine(ReadLines(save / "log.txt"), "shell: framework shutdown: kit"), 0);
    fs::remove_all(root);
}

// Once the frame loop has ended (it took a quit signal, or its frames ran out), the shutdown writes the
// save files whatever quit signals come: none of them starts a grace period that would end the process in
// the middle of the saves. The shutdown writes four files (the settings, then the slots, the settings
// again and the results), 8 s at 2 s each; a grace period started by the signal sent as they begin would
// end the process 5 s later, with one or two files still to write.
TEST(Shell, QuitSignalsDuringTheShutdownNeverCutItsSavesShort) {
    const struct {
        const char* name;
        int first;   // the quit signal the frame loop takes; 0: the loop ends after its 60 frames
        int during;  // the signal sent as the saves begin
    } cases[] = {{"sigterm_twice", SIGTERM, SIGTERM}, {"frames_then_sigint", 0, SIGINT}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExpectTheSavesWrittenWhole(c.name, c.first, c.during);
    }
}

// A hangup is a quit like SIGTERM, in play (--stage 1:0): SIGHUP sent to the game, or the terminal that holds
// its standard output and error closed (the game leads a session of its own on a pseudo-terminal, as one
// started from a terminal window's shell; closing the terminal's other side sends it SIGHUP, and its writes
// there fail from then on). The game ends with exit 0 and its save files. In the second case the settings
// file is refused at the shutdown (a folder stands under its name, and under its ".unreadable" name a folder
// with a file in it): the lines that say so on the terminal that has gone fail, said once in the log, and
// the save slots and the results are still written.
TEST(Shell, AHangupEndsTheGameWithItsSaves) {
    const struct {
        const char* name;
        bool terminal;  // the terminal closed; else SIGHUP sent
    } cases[] = {{"sighup", false}, {"terminal_closed", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path root = FreshFolder(c.name), save = root / "save";
        const fs::path settings = save / "globalsave.dat", aside = save / "globalsave.dat.unreadable";
        fs::create_directories(save);
        const std::vector<std::string> options = {"--draw",   "none",    "--stage",    "1:0",
                                                  "--frames", "1000000", "--save-dir", save.string()};
        std::optional<headless::BackgroundGame> game;
        int master = -1;
        if (c.terminal) {
            fs::create_directories(settings);
            fs::create_directories(aside);
            std::ofstream(aside / "kept") << "kept";
            master = ::posix_openpt(O_RDWR | O_NOCTTY);
            if (master < 0) GTEST_SKIP() << "no pseudo-terminal here: " << std::strerror(errno);
            ASSERT_EQ(::fcntl(master, F_SETFD, FD_CLOEXEC), 0);
            ASSERT_EQ(::grantpt(master), 0);
            ASSERT_EQ(::unlockpt(master), 0);
            const int terminal = ::open(::ptsname(master), O_RDWR | O_NOCTTY | O_CLOEXEC);
            ASSERT_GE(terminal, 0);
            game.emplace(NUKU_GAME_EXE, options, headless::stGameStreams{terminal, terminal, true});
            ::close(terminal);
        } else {
            game.emplace(NUKU_GAME_EXE, options, root / "out.txt");
        }
        ASSERT_TRUE(game->Started());
        ASSERT_TRUE(headless::WaitForText(save / "log.txt", "shell: main loop", kWaitSeconds))
            << ReadAll(save / "log.txt");
        if (c.terminal) {
            ::close(master);
        } else {
            game->Signal(SIGHUP);
        }
        int status = 0;
        ASSERT_TRUE(game->WaitForEnd(kWaitSeconds, status)) << "still running after the hangup";
        const std::string log = ReadAll(save / "log.txt");
        ASSERT_TRUE(WIFEXITED(status)) << status << "\n" << log;
        EXPECT_EQ(WEXITSTATUS(status), 0) << log;
        EXPECT_NE(log.find("shell: framework shutdown: kit"), std::string::npos) << log;
        const std::vector<uint8_t> slots = headless::ReadBytes(save / "save.dat");
        auto read = std::make_unique<CSaveData>();
        EXPECT_TRUE(read->ReadFrom(slots.data(), slots.size()));
        EXPECT_FALSE(headless::ReadBytes(save / "resultsave2.dat").empty());
        const std::string failed = std::string("standard error: a write failed (") + std::strerror(EIO) +
                                   "); the game goes on without it";
        if (c.terminal) {
            EXPECT_NE(log.find("save: could not move " + settings.string() + " aside ("), std::string::npos)
                << log;
            const size_t first = log.find(failed);
            EXPECT_NE(first, std::string::npos) << log;
            EXPECT_EQ(log.find(failed, first + 1), std::string::npos) << log;
            EXPECT_TRUE(fs::is_directory(settings));
            EXPECT_EQ(ReadAll(aside / "kept"), "kept");
        } else {
            const std::vector<uint8_t> global = headless::ReadBytes(settings);
            CGlobalSaveData written;
            EXPECT_TRUE(written.ReadFrom(global.data(), global.size()));
            EXPECT_EQ(log.find("standard error:"), std::string::npos) << log;
        }
        fs::remove_all(root);
    }
}

TEST(Shell, EndingWhileTheCommonLoadsRunNeitherFailsNorHangs) {
    const fs::path save = FreshFolder("early") / "save";
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(RunGame(NUKU_GAME_EXE, "--frames 1 --turbo --save-dir " + save.string()), 0);
    // A hang, not a slow machine: the loads it waits for take seconds, minutes on a machine full of other
    // work.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::minutes(5));
    EXPECT_GE(FindLine(ReadLines(save / "log.txt"), "shell: framework shutdown: kit"), 0);
    fs::remove_all(save.parent_path());
}

TEST(Shell, AnInputReplayThatCannotBeReadStopsTheRunWithAnError) {
    const fs::path save = FreshFolder("badinput") / "save";
    const fs::path err = save.parent_path() / "stderr.txt";
    fs::create_directories(save.parent_path());
    const int code =
        RunGame(NUKU_GAME_EXE, "--frames 5 --turbo --input /nonexistent/keys.txt --save-dir " + save.string(),
                "", "", err.string());
    EXPECT_NE(code, 0);
    EXPECT_NE(ReadAll(err).find("/nonexistent/keys.txt"), std::string::npos);
    EXPECT_FALSE(fs::exists(save / "globalsave.dat"));
    fs::remove_all(save.parent_path());
}

// What is no file (a folder, a link that leads nowhere, a device) is no replay either: the program stops
// before it starts, with exit code 2 and the reason on standard error.
TEST(Shell, AnInputReplayThatIsNoFileStopsTheRunWithExitCode2AndTheReason) {
    const fs::path root = FreshFolder("inputkinds");
    fs::create_directories(root / "folder");
    fs::create_symlink(root / "loop", root / "loop");
    fs::create_symlink("/dev/zero", root / "zero");
    const struct {
        const char* name;
        std::string reason;
    } cases[] = {
        {"folder", "not a plain file"}, {"loop", std::strerror(ELOOP)}, {"zero", "not a plain file"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path save = root / (std::string("save_") + c.name);
        const fs::path err = root / (std::string("stderr_") + c.name + ".txt");
        const std::string input = (root / c.name).string();
        EXPECT_EQ(
            headless::RunGameWithin(kRunSeconds, NUKU_GAME_EXE,
                                    "--frames 5 --turbo --input " + input + " --save-dir " + save.string(),
                                    "", "", err.string()),
            2);
        const std::string said = ReadAll(err);
        EXPECT_NE(said.find("input replay: cannot open '" + input + "' (" + c.reason + ")"),
                  std::string::npos)
            << said;
        EXPECT_NE(said.find("--input " + input + ": the file cannot be replayed"), std::string::npos) << said;
        EXPECT_FALSE(fs::exists(save / "globalsave.dat"));
    }
    fs::remove_all(root);
}

// A screenshot that cannot be written is a failed run: it still plays to its end, but logs the reason,
// says it on standard error and exits with code 3.
TEST(Shell, AScreenshotThatCannotBeWrittenEndsTheRunWithExitCode3AndTheReason) {
    const fs::path root = FreshFolder("shotfail");
    fs::create_directories(root / "taken.png");
    const struct {
        fs::path path;
        std::string reason;
    } cases[] = {
        {root / "missing" / "shot.png", std::string("open: ") + std::strerror(ENOENT)},
        {root / "taken.png", std::string("rename: ") + std::strerror(EISDIR)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const fs::path save = root / "save";
        const fs::path err = root / "stderr.txt";
        fs::remove_all(save);
        EXPECT_EQ(headless::RunGameWithin(
                      kRunSeconds, NUKU_GAME_EXE,
                      "--frames 3 --turbo --screenshot 2:" + c.path.string() + " --save-dir " + save.string(),
                      "", "", err.string()),
                  3);
        const std::string failed = "screenshot frame 2: " + c.path.string() + " failed (" + c.reason + ")";
        const std::string log = ReadAll(save / "log.txt");
        EXPECT_NE(log.find(failed), std::string::npos) << log;
        EXPECT_NE(log.find("shell: main loop ended after 3 frames"), std::string::npos) << log;
        const std::string said = ReadAll(err);
        EXPECT_NE(said.find("--screenshot 2:" + c.path.string() + ": not written (" + c.reason + ")"),
                  std::string::npos)
            << said;
    }
    fs::remove_all(root);
}

// A folder where the log is appended silences the log; standard error says so, once.
TEST(Shell, ALogThatCannotBeWrittenIsSaidOnceOnStandardError) {
    const fs::path root = FreshFolder("logfolder");
    const fs::path save = root / "save";
    fs::create_directories(save / "log.txt");
    const fs::path err = root / "stderr.txt";
    ASSERT_EQ(
        headless::RunGameWithin(kRunSeconds, NUKU_GAME_EXE, "--frames 30 --turbo --save-dir " + save.string(),
                                "", "", err.string()),
        0);
    const std::string said = ReadAll(err);
    const std::string line = "log: " + (save / "log.txt").string() + " cannot be written (" +
                             std::strerror(EISDIR) + "); the game runs without its log\n";
    const size_t first = said.find(line);
    EXPECT_NE(first, std::string::npos) << said;
    EXPECT_EQ(said.find("log: ", first + 1), std::string::npos) << said;
    EXPECT_TRUE(fs::is_directory(save / "log.txt"));
    EXPECT_TRUE(fs::is_regular_file(save / "globalsave.dat"));
    fs::remove_all(root);
}

TEST(Shell, KitStartFailureExitsZeroAndWritesNoFile) {
    const fs::path save = FreshFolder("nokit") / "save";
    EXPECT_EQ(RunGame(NUKU_GAME_EXE, "--frames 10 --turbo --save-dir " + save.string(),
                      "SDL_VIDEODRIVER=no_such_driver"),
              0);
    EXPECT_FALSE(fs::exists(save / "log.txt"));
    EXPECT_FALSE(fs::exists(save / "globalsave.dat"));
    fs::remove_all(save.parent_path());
}

TEST(Shell, PidOfASleepingChildDelaysTheStartUntilItEnds) {
    const fs::path save = FreshFolder("pid") / "save";
    const auto start = std::chrono::steady_clock::now();
    const uint32_t child = os::StartProcess("/bin/sleep", {"1"});
    ASSERT_NE(child, 0u);
    ASSERT_EQ(RunGame(NUKU_GAME_EXE,
                      "--frames 1 --turbo --save-dir " + save.string() + " -pid " + std::to_string(child)),
              0);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(990));
    fs::remove_all(save.parent_path());
}

TEST(Shell, ScreenshotOptionSavesTheRequestedFrames) {
    const fs::path root = FreshFolder("shots");
    fs::create_directories(root);
    const fs::path first = root / "first.png", third = root / "third.png";
    ASSERT_EQ(
        RunGame(NUKU_GAME_EXE, "--frames 4 --turbo --save-dir " + (root / "save").string() +
                                   " --screenshot 1:" + first.string() + " --screenshot 3:" + third.string()),
        0);
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(LoadPngRgba(first.string(), w, h, rgba));
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    EXPECT_EQ(rgba[3], 255);  // the window is opaque
    EXPECT_TRUE(LoadPngRgba(third.string(), w, h, rgba));
    fs::remove_all(root);
}

struct StoredModeCase {
    int displayMode;
    int width, height;
    const char* logLine;
};

class StoredDisplayMode : public ::testing::TestWithParam<StoredModeCase> {};

TEST_P(StoredDisplayMode, OpensTheWindowOfTheSettingsFile) {
    const StoredModeCase c = GetParam();
    const fs::path root = FreshFolder("mode" + std::to_string(c.displayMode));
    fs::create_directories(root / "save");
    CGlobalSaveData settings;
    settings.DisplayMode = c.displayMode;
    const std::vector<uint8_t> bytes = settings.Pack();
    std::ofstream(root / "save" / "globalsave.dat", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    const fs::path shot = root / "shot.png";
    ASSERT_EQ(RunGame(NUKU_GAME_EXE, "--frames 2 --turbo --save-dir " + (root / "save").string() +
                                         " --screenshot 2:" + shot.string()),
              0);
    EXPECT_NE(ReadAll(root / "save" / "log.txt").find(c.logLine), std::string::npos) << c.logLine;
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(LoadPngRgba(shot.string(), w, h, rgba));
    EXPECT_EQ(w, c.width);
    EXPECT_EQ(h, c.height);
    fs::remove_all(root);
}

INSTANTIATE_TEST_SUITE_P(
    Modes, StoredDisplayMode,
    ::testing::Values(StoredModeCase{3, 1024, 576, "1024x576 windowed"},
                      StoredModeCase{4, 960, 540, "960x540 windowed"},
                      // The settings reader may refuse 7; either way the window is the default one.
                      StoredModeCase{7, 1280, 720, "1280x720 windowed"}),
    [](const ::testing::TestParamInfo<StoredModeCase>& info) {
        return "Mode" + std::to_string(info.param.displayMode);
    });

// A copy of the game in its own folder, so updater files beside it touch nothing else.
fs::path CopyGame(const fs::path& folder) {
    fs::create_directories(folder);
    const fs::path exe = folder / "nukunuku";
    fs::copy_file(NUKU_GAME_EXE, exe, fs::copy_options::overwrite_existing);
    return exe;
}

TEST(Shell, SaveFolderIsCreatedBesideTheExecutableWhateverTheCurrentFolder) {
    const fs::path root = FreshFolder("default_save");
    const fs::path exe = CopyGame(root / "game");
    fs::create_directories(root / "elsewhere");
    ASSERT_EQ(RunGame(exe.string(), "--frames 2 --turbo", "", (root / "elsewhere").string()), 0);
    EXPECT_TRUE(fs::exists(root / "game" / "save" / "log.txt"));
    EXPECT_TRUE(fs::exists(root / "game" / "save" / "globalsave.dat"));
    EXPECT_FALSE(fs::exists(root / "elsewhere" / "save"));
    fs::remove_all(root);
}

TEST(Shell, WaitingUpdaterCopyIsPutInPlace) {
    const fs::path root = FreshFolder("updater");
    const fs::path exe = CopyGame(root);
    std::ofstream(root / "Peruno2_Updater.exe") << "old";
    std::ofstream(root / "Peruno2_Updater.exe.new") << "new";
    ASSERT_EQ(RunGame(exe.string(), "--frames 2 --turbo --save-dir " + (root / "save").string()), 0);
    EXPECT_EQ(ReadAll(root / "Peruno2_Updater.exe"), "new");
    EXPECT_FALSE(fs::exists(root / "Peruno2_Updater.exe.new"));
    // The first scene creates the updater's two data files.
    EXPECT_TRUE(fs::exists(root / "UpdateURL.dat"));
    EXPECT_TRUE(fs::exists(root / "Version.dat"));
    fs::remove_all(root);
}

TEST(Shell, FailedUpdaterReplacementRelaunchesTwiceAndThenRuns) {
    // A ".new" copy without the updater itself cannot be put in place.
    const fs::path root = FreshFolder("relaunch");
    const fs::path exe = CopyGame(root);
    std::ofstream(root / "Peruno2_Updater.exe.new") << "new";
    const fs::path save = root / "save";
    // The first instance relaunches itself and exits 0 at once, before the kit starts.
    ASSERT_EQ(RunGame(exe.string(), "--frames 3 --turbo --save-dir " + save.string()), 0);
    // The "-update" instance relaunches once more; the third instance runs the game.
    std::vector<std::string> log;
    // Up to five minutes: the detached instances load the common set before they end, slowly on a busy
    // machine.
    for (int i = 0; i < 3000 && FindLine(log, "shell: framework shutdown: kit") < 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        log = ReadLines(save / "log.txt");
    }
    ASSERT_GE(FindLine(log, "shell: framework shutdown: kit"), 0) << "no instance ran the game";
    EXPECT_GE(FindLine(log, "updater: replacement failed"), 0);
    EXPECT_TRUE(fs::exists(root / "Peruno2_Updater.exe.new"));
    // No further instance follows.
    std::this_thread::sleep_for(std::chrono::milliseconds(1500));
    EXPECT_EQ(ReadLines(save / "log.txt").size(), log.size());
    fs::remove_all(root);
}

}  // namespace

namespace {

// A copy of the game with the stand-in share library beside it, and its save folder.
struct ShareSetUp {
    fs::path root, exe, save;
    explicit ShareSetUp(const std::string& name, bool besideExe = true) {
        root = FreshFolder(name);
        exe = CopyGame(root / "game");
        save = root / "save";
        const fs::path target = besideExe ? root / "game" / "TwitterPost.so" : root / "TwitterPost.so";
        fs::copy_file(NUKU_SHARE_STUB, target, fs::copy_options::overwrite_existing);
    }
    ~ShareSetUp() { fs::remove_all(root); }
    int Run(const std::string& env = "") const {
        // Started from `root`, so a library in the current folder would be found by a relative search.
        return RunGame(exe.string(), "--frames 2 --turbo --save-dir " + save.string(), env, root.string());
    }
};

TEST(ShareLibrary, GetsTheConsumerSettingsFromTheEnvironmentAndNeverLogsThem) {
    ShareSetUp s("share_env");
    ASSERT_EQ(s.Run("NUKU_SHARE_CONSUMER_KEY=Key25Letters NUKU_SHARE_CONSUMER_SECRET=Secret50Letters"), 0);
    ASSERT_EQ(ReadLines(s.save / "share_init.txt"),
              std::vector<std::string>{"key=Key25Letters secret=Secret50Letters"});
    const std::string log = ReadAll(s.save / "log.txt");
    EXPECT_NE(log.find("share library loaded"), std::string::npos);
    EXPECT_EQ(log.find("Key25Letters"), std::string::npos);
    EXPECT_EQ(log.find("Secret50Letters"), std::string::npos);
}

TEST(ShareLibrary, ReadsTheSettingsFileAndPassesEmptyStringsWithoutSettings) {
    ShareSetUp s("share_file");
    fs::create_directories(s.save);
    std::ofstream(s.save / "share.ini") << "[Consumer]\nKey = fromfile\nSecret=alsofromfile\n";
    ASSERT_EQ(s.Run("NUKU_SHARE_CONSUMER_KEY= NUKU_SHARE_CONSUMER_SECRET="), 0);
    EXPECT_EQ(ReadLines(s.save / "share_init.txt"),
              std::vector<std::string>{"key=fromfile secret=alsofromfile"});
    fs::remove(s.save / "share.ini");
    ASSERT_EQ(s.Run("NUKU_SHARE_CONSUMER_KEY= NUKU_SHARE_CONSUMER_SECRET="), 0);
    EXPECT_EQ(ReadLines(s.save / "share_init.txt"), std::vector<std::string>{"key= secret="});
}

TEST(ShareLibrary, IsNeverLoadedFromTheCurrentFolder) {
    ShareSetUp s("share_cwd", /*besideExe=*/false);
    ASSERT_EQ(s.Run(), 0);
    EXPECT_FALSE(fs::exists(s.save / "share_init.txt"));
}

}  // namespace
