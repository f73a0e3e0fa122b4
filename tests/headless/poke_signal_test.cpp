// The whole program sent the poke's signal (SIGRTMIN+4, platform/thread_poke.h) from its start, long before a
// talk scene asks for a poke: a stray signal that does nothing, and the game plays on and quits with its
// saves.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "game/save/save_data.h"
#include "platform/os.h"
#include "platform/thread_poke.h"
#include "tests/headless/background_game.h"
#include "tests/headless/run_game.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// Bound of each wait for a background game's start, log line or end, which take seconds.
constexpr int kWaitSeconds = 120;

// The signals whose action process `pid` has set (SigCgt of /proc/PID/status), bit N - 1 for signal N; 0
// when it cannot be read.
uint64_t CaughtSignals(pid_t pid) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("SigCgt:", 0) == 0) return std::stoull(line.substr(7), nullptr, 16);
    return 0;
}

// Whether process `pid` runs `exe`: its exec has happened (before, it is a copy of the test's process, whose
// signal actions are the test's).
bool Runs(pid_t pid, const fs::path& exe) {
    std::error_code error;
    return fs::read_symlink("/proc/" + std::to_string(pid) + "/exe", error) == exe;
}

// The game is sent the poke's signal at once: as soon as its start has set the signal's action (looked for
// every millisecond from its exec on), or once its kit has started should the action not be set by then (the
// talk player, which asks for pokes, comes later); and again once its main loop runs. No talk scene plays in
// the run, so no poke is ever asked for: each signal does nothing, and the run ends at its last frame with
// exit 0 and the three save files.
TEST(PokeSignal, SentFromTheProgramsStartItChangesNothing) {
    const testsupport::TempFolder root("poke");
    const fs::path save = root / "save", out = root / "out.txt";
    fs::create_directories(save);
    const int poke = SIGRTMIN + os::kPokeSignalOffset;
    const uint64_t caught = uint64_t{1} << (poke - 1);
    const fs::path exe = fs::canonical(NUKU_GAME_EXE);
    headless::BackgroundGame game(
        NUKU_GAME_EXE,
        {"--frames", "300", "--turbo", "--wait-loads", "--draw", "none", "--save-dir", save.string()}, out);
    ASSERT_TRUE(game.Started());
    const pid_t pid = game.Pid();
    bool sent = false, caughtWhenSent = false;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(kWaitSeconds);
    while (!sent && std::chrono::steady_clock::now() < end) {
        if (Runs(pid, exe)) {
            caughtWhenSent = (CaughtSignals(pid) & caught) != 0;
            if (caughtWhenSent ||
                headless::ReadAll(save / "log.txt").find("shell: kit started") != std::string::npos) {
                ::kill(pid, poke);
                sent = true;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(sent) << headless::ReadAll(out);
    EXPECT_TRUE(caughtWhenSent) << "the start set no action for the signal";
    // Again once the main loop runs, unless the game has ended (looked at without taking its status).
    while (std::chrono::steady_clock::now() < end) {
        if (headless::ReadAll(save / "log.txt").find("shell: main loop") != std::string::npos) {
            game.Signal(poke);
            break;
        }
        siginfo_t ended{};
        if (::waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
            ended.si_pid == pid)
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    int status = 0;
    ASSERT_TRUE(game.WaitForEnd(kWaitSeconds, status)) << "still running";
    ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << (WIFSIGNALED(status) ? WTERMSIG(status) : 0)
                                   << "\n"
                                   << headless::ReadAll(out);
    EXPECT_EQ(WEXITSTATUS(status), 0) << headless::ReadAll(out);
    EXPECT_NE(headless::ReadAll(save / "log.txt").find("shell: main loop ended after 300 frames"),
              std::string::npos);
    const std::vector<uint8_t> slots = headless::ReadBytes(save / "save.dat");
    auto read = std::make_unique<CSaveData>();
    EXPECT_TRUE(read->ReadFrom(slots.data(), slots.size()));
    const std::vector<uint8_t> global = headless::ReadBytes(save / "globalsave.dat");
    CGlobalSaveData settings;
    EXPECT_TRUE(settings.ReadFrom(global.data(), global.size()));
    EXPECT_EQ(headless::ReadBytes(save / "resultsave2.dat").size(), 453u);
}

}  // namespace
