// The SDL kit's life cycle, screen modes, clear colour, screenshots and log, run offscreen.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <link.h>
#include <sys/resource.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "platform/kit_core.h"
#include "platform/kit_quit.h"
#include "platform/os.h"
#include "platform/png_io.h"
#include "platform/sdl/sdl_kit.h"
#include "tests/support/standard_streams.h"

namespace {

namespace fs = std::filesystem;

fs::path Folder(const std::string& name) {
    const fs::path p =
        fs::temp_directory_path() / ("nuku_core_" + std::to_string(os::GetProcessId()) + "_" + name);
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}

std::vector<std::string> Lines(const fs::path& file) {
    std::vector<std::string> lines;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Clears to `rgb`, saves the back buffer and returns the pixel at (x, y) as 0xRRGGBB.
uint32_t ClearAndRead(const fs::path& png, int r, int g, int b, int x, int y, int* w, int* h) {
    SetClearColor(r, g, b);
    EXPECT_EQ(ClearScreen(), 0);
    EXPECT_TRUE(SaveScreenshot(png.string()));
    EXPECT_EQ(PresentScreen(), 0);
    std::vector<uint8_t> rgba;
    if (!LoadPngRgba(png.string(), *w, *h, rgba)) return 0xFFFFFFFFu;
    const size_t i = (static_cast<size_t>(y) * *w + x) * 4;
    return (uint32_t(rgba[i]) << 16) | (uint32_t(rgba[i + 1]) << 8) | rgba[i + 2];
}

TEST(KitCore, FailedStartWritesNoLogAndLeavesTheKitStopped) {
    const fs::path folder = Folder("fail");
    const std::string saved = std::getenv("SDL_VIDEODRIVER") ? std::getenv("SDL_VIDEODRIVER") : "";
    setenv("SDL_VIDEODRIVER", "no_such_driver", 1);
    SetLogOutputEnabled(true);
    SetLogFolder(folder.string() + "/");
    KitLog("before the start");
    // Lines are held back until the kit first starts; once it has started in this process (an earlier
    // test in a shuffled run), they are written at once. Either way the failed start adds nothing.
    const std::vector<std::string> before = Lines(folder / "log.txt");
    EXPECT_EQ(InitKit(), -1);
    EXPECT_FALSE(IsKitStarted());
    EXPECT_EQ(Lines(folder / "log.txt"), before);
    EXPECT_EQ(ClearScreen(), -1);
    EXPECT_FALSE(SaveScreenshot((folder / "x.png").string()));
    setenv("SDL_VIDEODRIVER", saved.empty() ? "offscreen" : saved.c_str(), 1);
    fs::remove_all(folder);
}

TEST(KitCore, WindowedAndFullScreenModesKeepTheGamesBackBufferSize) {
    const fs::path folder = Folder("modes");
    SetLogOutputEnabled(true);
    SetLogFolder(folder.string() + "/");
    ChangeWindowMode(true);
    ASSERT_EQ(SetScreenMode(1280, 720, 32, 60), 0);
    KitLog("line written before the start");
    ASSERT_EQ(InitKit(), 0);
    KitLog("line written after the start");
    int w = 0, h = 0;
    EXPECT_EQ(ClearAndRead(folder / "a.png", 255, 0, 0, 1279, 719, &w, &h), 0xFF0000u);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    // (The offscreen driver's surfaces never grow past their first size, so the modes below stay within it.)
    ASSERT_EQ(SetScreenMode(960, 540, 32, 60), 0);
    EXPECT_EQ(ClearAndRead(folder / "a2.png", 255, 255, 0, 959, 539, &w, &h), 0xFFFF00u);
    EXPECT_EQ(w, 960);

    // Desktop full screen: the game's picture is scaled into the desktop (1024x768 offscreen), and the
    // back buffer the game draws in keeps the game's size.
    ChangeWindowMode(false);
    ASSERT_EQ(SetScreenMode(800, 450, 32, 60), 0);
    EXPECT_EQ(ClearAndRead(folder / "b.png", 0, 0, 255, 799, 449, &w, &h), 0x0000FFu);
    EXPECT_EQ(w, 800);
    EXPECT_EQ(h, 450);
    // A game window larger than the desktop stays windowed and keeps its size.
    ASSERT_EQ(SetScreenMode(1280, 720, 32, 60), 0);
    EXPECT_EQ(ClearAndRead(folder / "c.png", 0, 255, 0, 1279, 719, &w, &h), 0x00FF00u);
    EXPECT_EQ(w, 1280);
    EXPECT_EQ(h, 720);
    ChangeWindowMode(true);
    EXPECT_EQ(SetDrawTarget(-2), 0);
    EXPECT_EQ(SetDrawTarget(12345), -1);  // not a draw target
    EXPECT_EQ(ProcessWindowMessages(), 0);
    EXPECT_EQ(ShutdownKit(), 0);
    EXPECT_FALSE(IsKitStarted());

    std::vector<std::string> log;  // the game's lines, without the kit's own
    for (const std::string& line : Lines(folder / "log.txt")) {
        if (line.rfind("kit:", 0) != 0) log.push_back(line);
    }
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log[0], "line written before the start");
    EXPECT_EQ(log[1], "line written after the start");
    fs::remove_all(folder);
}

// The GL drivers loaded in this process (Mesa's are named *_dri.so), in load order.
std::vector<std::string> LoadedGlDrivers() {
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found) {
            const std::string_view name = info->dlpi_name ? info->dlpi_name : "";
            if (name.ends_with("_dri.so")) static_cast<std::vector<std::string>*>(found)->emplace_back(name);
            return 0;
        },
        &drivers);
    return drivers;
}

// The driver keeps blocks for the life of the process that only its own globals point to; unloaded when
// the kit stops, it would leave them pointed to by nothing (a leak report at exit in the sanitizer build).
TEST(KitCore, TheGlDriverStaysLoadedAfterTheKitStops) {
    SetLogOutputEnabled(false);
    ChangeWindowMode(true);
    ASSERT_EQ(SetScreenMode(640, 360, 32, 60), 0);
    ASSERT_EQ(InitKit(), 0);
    const std::vector<std::string> drivers = LoadedGlDrivers();
    EXPECT_EQ(ShutdownKit(), 0);
    if (drivers.empty()) GTEST_SKIP() << "the GL here is not a DRI driver";
    EXPECT_EQ(LoadedGlDrivers(), drivers);
}

// Whether the signal's handler is its default.
bool HasDefaultHandler(int signal) {
    struct sigaction action {};
    return sigaction(signal, nullptr, &action) == 0 && (action.sa_flags & SA_SIGINFO) == 0 &&
           action.sa_handler == SIG_DFL;
}

// SIGTERM and SIGINT reach SDL's handler through the kit's: the first starts the grace period (of
// kQuitGraceSeconds) and becomes the quit event of the next ProcessWindowMessages, which ends the grace
// period. The quit taken, the later ones (SIGINT, then SIGTERM again) still become the quit event but start
// no grace period, which would end the process in the middle of the shutdown. SIGALRM is not the kit's: it
// keeps its default handler throughout. Once the kit has stopped both quit signals have their default
// handlers again, and the kit started again starts a grace period at the next one. (The end of a grace
// period that is not ended ends the process: the talk scene test shows it on the whole game.)
TEST(KitCore, QuitSignalsBecomeTheQuitEventAndItEndsTheirGracePeriod) {
    SetLogOutputEnabled(false);
    ChangeWindowMode(true);
    ASSERT_EQ(SetScreenMode(640, 360, 32, 60), 0);
    ASSERT_TRUE(HasDefaultHandler(SIGTERM));
    ASSERT_TRUE(HasDefaultHandler(SIGINT));
    ASSERT_TRUE(HasDefaultHandler(SIGALRM));
    const struct {
        int signal;
        bool grace;  // it starts the grace period
    } cases[] = {{SIGTERM, true}, {SIGINT, false}, {SIGTERM, false}};
    for (int start = 1; start <= 2; ++start) {
        ASSERT_EQ(InitKit(), 0) << start;
        EXPECT_TRUE(HasDefaultHandler(SIGALRM)) << start;
        EXPECT_EQ(ProcessWindowMessages(), 0) << start;
        EXPECT_EQ(sdlkit::QuitGraceMillisecondsLeft(), -1) << start;
        for (const auto& c : cases) {
            ASSERT_EQ(std::raise(c.signal), 0) << start << " " << c.signal;
            const int left = sdlkit::QuitGraceMillisecondsLeft();
            if (c.grace) {
                EXPECT_GE(left, 1000) << start << " " << c.signal;
                EXPECT_LE(left, kQuitGraceSeconds * 1000) << start << " " << c.signal;
            } else {
                EXPECT_EQ(left, -1) << start << " " << c.signal;
            }
            EXPECT_EQ(ProcessWindowMessages(), -1) << start << " " << c.signal;
            EXPECT_EQ(sdlkit::QuitGraceMillisecondsLeft(), -1) << start << " " << c.signal;
            EXPECT_EQ(ProcessWindowMessages(), 0) << start << " " << c.signal;
        }
        EXPECT_TRUE(HasDefaultHandler(SIGALRM)) << start;
        EXPECT_EQ(ShutdownKit(), 0) << start;
        EXPECT_TRUE(HasDefaultHandler(SIGTERM)) << start;
        EXPECT_TRUE(HasDefaultHandler(SIGINT)) << start;
        EXPECT_TRUE(HasDefaultHandler(SIGALRM)) << start;
    }
}

// The frame loop that ends by itself begins the shutdown: a grace period that runs is over, and the quit
// signals that come after it start none, though they are still the quit event.
TEST(KitCore, NoQuitSignalStartsAGracePeriodOnceTheShutdownHasBegun) {
    SetLogOutputEnabled(false);
    ChangeWindowMode(true);
    ASSERT_EQ(SetScreenMode(640, 360, 32, 60), 0);
    ASSERT_EQ(InitKit(), 0);
    ASSERT_EQ(std::raise(SIGTERM), 0);
    EXPECT_GE(sdlkit::QuitGraceMillisecondsLeft(), 1000);
    BeginShutdown();
    EXPECT_EQ(sdlkit::QuitGraceMillisecondsLeft(), -1);
    for (const int signal : {SIGINT, SIGTERM}) {
        ASSERT_EQ(std::raise(signal), 0) << signal;
        EXPECT_EQ(sdlkit::QuitGraceMillisecondsLeft(), -1) << signal;
    }
    EXPECT_EQ(ProcessWindowMessages(), -1);
    EXPECT_EQ(ShutdownKit(), 0);
    EXPECT_TRUE(HasDefaultHandler(SIGTERM));
    EXPECT_TRUE(HasDefaultHandler(SIGINT));
}

// SDL knows nothing of SIGHUP (the terminal the game was started from has closed); the kit takes it as a
// quit signal of its own while the kit runs: it starts the grace period, IsQuitPending says so (and takes
// nothing), and the next ProcessWindowMessages takes it as the quit, ending the grace period; the one after
// finds nothing. Once the kit has stopped SIGHUP has its default action again. A SIGHUP that is ignored as
// the kit starts (a game started under nohup) stays ignored, and raised it changes nothing.
TEST(KitCore, SighupIsAQuitSignalUnlessItIsIgnored) {
    SetLogOutputEnabled(false);
    ChangeWindowMode(true);
    ASSERT_EQ(SetScreenMode(640, 360, 32, 60), 0);
    ASSERT_TRUE(HasDefaultHandler(SIGHUP));
    ASSERT_EQ(InitKit(), 0);
    EXPECT_FALSE(HasDefaultHandler(SIGHUP));
    EXPECT_FALSE(IsQuitPending());
    ASSERT_EQ(std::raise(SIGHUP), 0);
    const int left = sdlkit::QuitGraceMillisecondsLeft();
    EXPECT_GE(left, 1000);
    EXPECT_LE(left, kQuitGraceSeconds * 1000);
    EXPECT_TRUE(IsQuitPending());
    EXPECT_TRUE(IsQuitPending());
    EXPECT_EQ(ProcessWindowMessages(), -1);
    EXPECT_EQ(sdlkit::QuitGraceMillisecondsLeft(), -1);
    EXPECT_FALSE(IsQuitPending());
    EXPECT_EQ(ProcessWindowMessages(), 0);
    EXPECT_EQ(ShutdownKit(), 0);
    EXPECT_TRUE(HasDefaultHandler(SIGHUP));

    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    ASSERT_EQ(sigaction(SIGHUP, &ignore, nullptr), 0);
    ASSERT_EQ(InitKit(), 0);
    struct sigaction during {};
    sigaction(SIGHUP, nullptr, &during);
    EXPECT_EQ(during.sa_handler, SIG_IGN);
    ASSERT_EQ(std::raise(SIGHUP), 0);
    EXPECT_EQ(sdlkit::QuitGraceMillisecondsLeft(), -1);
    EXPECT_FALSE(IsQuitPending());
    EXPECT_EQ(ProcessWindowMessages(), 0);
    EXPECT_EQ(ShutdownKit(), 0);
    struct sigaction byDefault {};
    byDefault.sa_handler = SIG_DFL;
    sigemptyset(&byDefault.sa_mask);
    sigaction(SIGHUP, &byDefault, nullptr);
}

using testsupport::StreamInPlace;

// The grace period's rule: it lasts until the frame thread has spent kQuitGraceSeconds (5 s) of processor
// time since the signal, however long the clock runs meanwhile, and at most kQuitGraceBackstopSeconds (60 s)
// by the clock. What it returns is the least clock time it can still last, since the thread's processor
// time grows no faster than the clock. Worked by hand, in seconds (processor spent, clock passed -> left).
TEST(KitCore, TheQuitGraceCountsTheFrameThreadsProcessorTimeWithABackstopByTheClock) {
    constexpr int64_t kMs = 1'000'000;
    const struct {
        int64_t processorMs, clockMs, leftMs;
    } cases[] = {
        {0, 0, 5000},        // just signalled
        {1000, 1000, 4000},  // a frame that spins
        {500, 8000, 4500},   // a slow frame, asleep most of 8 s: the clock's 5 s end nothing
        {300, 45000, 4700},  // a frame on a machine under heavy load
        {100, 58000, 2000},  // the backstop is nearer
        {4999, 5200, 1},     // a millisecond of processor time left
        {5000, 5000, 0},     // the frame's processor time spent
        {7000, 9000, 0},     // and more (a look that came late)
        {0, 60000, 0},       // a frame blocked for good: the backstop
        {0, 75000, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sdlkit::QuitGraceLeftNs(c.processorMs * kMs, c.clockMs * kMs), c.leftMs * kMs)
            << c.processorMs << " ms of processor time, " << c.clockMs << " ms by the clock";
}

// The calling thread's own processor time, in nanoseconds.
int64_t ThreadProcessorNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The grace period is counted in the processor time of the frame thread, the one that started the kit (here
// the test's): 1.5 s by the clock in which that thread sleeps while another thread of the process spins use
// next to none of it, where the clock's count had 3.5 s left. 1.1 s of the frame thread's own spinning
// takes more than a second off.
TEST(KitCore, TheQuitGraceCountsOnlyTheFrameThreadsProcessorTime) {
    SetLogOutputEnabled(false);
    ChangeWindowMode(true);
    ASSERT_EQ(SetScreenMode(640, 360, 32, 60), 0);
    ASSERT_EQ(InitKit(), 0);
    ASSERT_EQ(std::raise(SIGTERM), 0);
    std::thread spinner([] {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
        while (std::chrono::steady_clock::now() < end) {
        }
    });
    spinner.join();
    const int afterSleep = sdlkit::QuitGraceMillisecondsLeft();
    const int64_t start = ThreadProcessorNs();
    while (ThreadProcessorNs() - start < 1'100'000'000) {
    }
    const int afterSpin = sdlkit::QuitGraceMillisecondsLeft();
    EXPECT_EQ(ProcessWindowMessages(), -1);
    EXPECT_EQ(ShutdownKit(), 0);
    EXPECT_GE(afterSleep, 4000);
    EXPECT_LE(afterSleep, kQuitGraceSeconds * 1000);
    EXPECT_LE(afterSpin, afterSleep - 1000);
    EXPECT_GE(afterSpin, 1000);
}

// Before it ends the process, the grace runs the game's saver on a thread of its own. A frame thread stuck
// while it logs may hold the log's lock for good: the saver's lines do not wait for it but go to standard
// error, and the saver finishes well within its bound (15 s).
TEST(KitCore, TheGraceSaverDoesNotWaitForALogThatAStuckThreadHolds) {
    const fs::path folder = Folder("grace_saver");
    SetLogOutputEnabled(true);
    SetLogFolder(folder.string() + "/");
    ChangeWindowMode(true);
    ASSERT_EQ(SetScreenMode(640, 360, 32, 60), 0);
    ASSERT_EQ(InitKit(), 0);
    static std::atomic<int> lines{0};
    lines = 0;
    SetQuitGraceSaver([] {
        KitLog("saver: the first line");
        ++lines;
        KitLog("saver: the second line");
        ++lines;
    });
    testsupport::stPipe error;
    ASSERT_GE(error.Read, 0);
    int linesWhenDone = -1;
    {
        std::unique_lock held(sdlkit::LogLockForTests());
        const StreamInPlace in(STDERR_FILENO, error.Write);
        std::future<void> saver = std::async(std::launch::async, [] { sdlkit::RunQuitGraceSaver(); });
        const bool returned = saver.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
        linesWhenDone = lines.load();
        held.unlock();
        if (!returned) std::_Exit(1);
    }
    testsupport::stPipe::Close(error.Write);
    std::string said;
    char buffer[256];
    for (ssize_t n; (n = read(error.Read, buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<size_t>(n));
    SetQuitGraceSaver(nullptr);
    EXPECT_EQ(ShutdownKit(), 0);
    EXPECT_EQ(linesWhenDone, 2);
    EXPECT_EQ(said, "saver: the first line\nsaver: the second line\n");
    for (const std::string& line : Lines(folder / "log.txt"))
        EXPECT_EQ(line.rfind("saver:", 0), std::string::npos) << line;
    fs::remove_all(folder);
}

// A pipe whose reader has gone: the writing end, or -1.
int PipeWithoutReader() {
    testsupport::stPipe pipe;
    testsupport::stPipe::Close(pipe.Read);
    const int end = pipe.Write;
    pipe.Write = -1;
    return end;
}

// The started kit sends what the game's writer of its standard streams could not write to its log: a
// standard output whose reader has gone fails the writes to it (the kit's start ignores SIGPIPE), said
// once in the log however many fail.
TEST(KitCore, AStandardOutputThatHasGoneIsSaidOnceInTheLog) {
    const fs::path folder = Folder("stdout_gone");
    SetLogOutputEnabled(true);
    SetLogFolder(folder.string() + "/");
    ChangeWindowMode(true);
    ASSERT_EQ(SetScreenMode(640, 360, 32, 60), 0);
    ASSERT_EQ(InitKit(), 0);
    const int gone = PipeWithoutReader();
    ASSERT_GE(gone, 0);
    bool first = true, second = true;
    {
        const StreamInPlace in(STDOUT_FILENO, gone);
        first = os::WriteStandardOutput("a report\n");
        second = os::WriteStandardOutput("another report\n");
    }
    close(gone);
    EXPECT_EQ(ShutdownKit(), 0);
    EXPECT_FALSE(first);
    EXPECT_FALSE(second);
    const std::string said = std::string("standard output: a write failed (") + std::strerror(EPIPE) +
                             "); the game goes on without it";
    int times = 0;
    for (const std::string& line : Lines(folder / "log.txt")) times += line == said ? 1 : 0;
    EXPECT_EQ(times, 1);
    fs::remove_all(folder);
}

// A log that cannot be opened is said on standard error; a standard error whose reader has gone fails that
// line in its turn, whose note goes back to the log that cannot be opened. Neither ends the process or holds
// it (the log's lock is let go before the line is written): the lines logged return.
TEST(KitCore, ALogRefusedOnAStandardErrorThatHasGoneNeitherEndsNorHoldsTheGame) {
    const fs::path folder = Folder("log_refused");
    fs::create_directories(folder / "refused" / "log.txt");
    SetLogOutputEnabled(true);
    SetLogFolder(folder.string() + "/");
    ChangeWindowMode(true);
    ASSERT_EQ(SetScreenMode(640, 360, 32, 60), 0);
    ASSERT_EQ(InitKit(), 0);
    const int gone = PipeWithoutReader();
    ASSERT_GE(gone, 0);
    bool returned = false;
    {
        const StreamInPlace in(STDERR_FILENO, gone);
        SetLogFolder((folder / "refused").string() + "/");
        std::future<void> logging = std::async(std::launch::async, [] {
            KitLog("a line for the log that cannot be opened");
            KitLog("and another");
        });
        returned = logging.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
        // A thread held on the log's lock would hold the process's end too.
        if (!returned) std::_Exit(1);
        SetLogFolder(folder.string() + "/");
    }
    close(gone);
    EXPECT_EQ(ShutdownKit(), 0);
    EXPECT_TRUE(returned);
    EXPECT_TRUE(fs::is_directory(folder / "refused" / "log.txt"));
    fs::remove_all(folder);
}

// Sets the process's file size limit (a disk that fills up after `bytes` more bytes of the log) and lets
// a write past it fail with EFBIG instead of ending the process with SIGXFSZ, as the game does at its start;
// the destructor undoes both.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        getrlimit(RLIMIT_FSIZE, &m_Saved);
        m_SavedSignal = std::signal(SIGXFSZ, SIG_DFL);
        os::FailWritesPastTheFileSizeLimit();
        rlimit limit = m_Saved;
        limit.rlim_cur = bytes;
        ok = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_Saved);
        std::signal(SIGXFSZ, m_SavedSignal);
    }
    bool ok = false;

private:
    rlimit m_Saved{};
    void (*m_SavedSignal)(int) = SIG_DFL;
};

// A log that the file system stops taking (a full disk) ends where it was cut, and standard error says
// so once, for every line lost after it too.
TEST(KitCore, ALogThatCannotBeWrittenFurtherIsSaidOnceOnStandardError) {
    const fs::path folder = Folder("full");
    const fs::path log = folder / "log.txt";
    SetLogOutputEnabled(true);
    SetLogFolder(folder.string() + "/");
    ChangeWindowMode(true);
    ASSERT_EQ(SetScreenMode(640, 360, 32, 60), 0);
    ASSERT_EQ(InitKit(), 0);
    // Lines enough that the limit below stays far above anything standard error's capture writes.
    for (int i = 0; i < 100; ++i) KitLog("line %03d written before the disk fills up", i);
    const uintmax_t before = fs::file_size(log);
    ASSERT_GT(before, 4000u);
    const std::string cut = "the line the disk cuts after ten bytes";
    std::string said;
    {
        FileSizeLimit limit(before + 10);
        ASSERT_TRUE(limit.ok);
        testing::internal::CaptureStderr();
        KitLog("%s", cut.c_str());
        KitLog("a line after it");
        KitLog("and another");
        said = testing::internal::GetCapturedStderr();
    }
    EXPECT_EQ(said, "log: " + log.string() + " cannot be written (" + std::strerror(EFBIG) +
                        "); the game runs without its log from here on\n");
    // What was written before stays; the log ends inside the cut line and nothing follows it.
    EXPECT_EQ(fs::file_size(log), before + 10);
    const std::vector<std::string> lines = Lines(log);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), cut.substr(0, 10));
    // The log stays closed for the rest of the run, also once the disk has room again.
    KitLog("a line once the disk has room");
    EXPECT_EQ(fs::file_size(log), before + 10);
    EXPECT_EQ(ShutdownKit(), 0);
    fs::remove_all(folder);
}

TEST(KitClock, MicrosecondsNeverReadZeroAndWaitsLastAtLeastTheirTime) {
    const int64_t a = GetTimeUs();
    EXPECT_GT(a, 0);
    WaitMilliseconds(5);
    EXPECT_GE(GetTimeUs() - a, 5000);
    EXPECT_GE(GetTimeMs(), 0);
}

}  // namespace
