// The headless runner's sanitizer log (run_game.h, background_game.h): what the sanitizer says in a game a
// test starts reaches the test's output however the game's own output is sent, whatever sanitizer options
// the test gives; a report fails the test, and the leak check's own fatal error ends the test's process
// for the test launcher to run it once more. The games are stand-ins: a program of the build that leaks,
// and a script that writes the fatal error where the sanitizer would.
#include "tests/headless/run_game.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/headless/background_game.h"
#include "tests/support/temp_folder.h"

namespace {

// Bound of a stand-in's run, which takes a fraction of a second.
constexpr int kRunSeconds = 60;

// The options that make the leak check look only at the heap and the globals, not at the stale copies
// of the dropped pointer that the stand-in's stack or registers may still hold at its exit.
const std::string kHeapOnly = "LSAN_OPTIONS=use_stacks=0:use_registers=0";

TEST(HeadlessRunner, AGamesLeakReachesTheTestsOutputAndFailsTheTestHoweverTheGameIsRun) {
#if !defined(NUKU_ADDRESS_SANITIZER)
    GTEST_SKIP() << "no leak check without the sanitizers";
#endif
    const testsupport::TempFolder folder("leak");
    const std::string output = (folder / "output.txt").string();
    const struct {
        const char* name;
        std::function<int()> run;
    } runs[] = {
        {"RunGame, its output thrown away",
         [] { return headless::RunGame(NUKU_LEAK_STAND_IN, "", kHeapOnly); }},
        {"RunGame, its output in a file",
         [&] { return headless::RunGame(NUKU_LEAK_STAND_IN, "", kHeapOnly, "", output); }},
        {"RunGame, sanitizer options of the test's",
         [] {
             return headless::RunGame(NUKU_LEAK_STAND_IN, "",
                                      kHeapOnly + " ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=1");
         }},
        {"RunGameWithin",
         [] { return headless::RunGameWithin(kRunSeconds, NUKU_LEAK_STAND_IN, "", kHeapOnly); }},
        {"BackgroundGame, sanitizer options of the test's",
         [&] {
             int status = -1;
             headless::BackgroundGame game(NUKU_LEAK_STAND_IN, {}, output,
                                           {kHeapOnly, "ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=1"});
             return game.WaitForEnd(kRunSeconds, status) && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
         }},
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(r.name);
        int exit = -1;
        testing::internal::CaptureStderr();
        EXPECT_NONFATAL_FAILURE(exit = r.run(), "the game's sanitizer wrote the lines above");
        const std::string said = testing::internal::GetCapturedStderr();
        EXPECT_EQ(exit, 1);
        EXPECT_NE(said.find("ERROR: LeakSanitizer: detected memory leaks"), std::string::npos) << said;
        EXPECT_NE(said.find("Direct leak of 56 byte(s) in 1 object(s)"), std::string::npos) << said;
    }
}

// A stand-in for a game whose leak check's tracer crashed: it writes the sanitizer's lines into its log
// (the log_path of its ASAN_OPTIONS, ".PID" added, as the sanitizer does) and exits 1, as the sanitizer
// ends such a process.
std::string TracerCrashStandIn(const testsupport::TempFolder& folder) {
    const std::filesystem::path script = folder / "tracer_crash.sh";
    std::ofstream(script)
        << "#!/bin/sh\n"
        << "log=$(printf '%s\\n' \"$ASAN_OPTIONS\" | tr ':' '\\n' | sed -n 's/^log_path=//p' | tail -n 1)\n"
        << "printf 'Tracer caught signal 11: addr=0x1078 pc=0x7f3a2c4b1e2f sp=0x7f3a1f7fed00\\n"
        << "==%d==LeakSanitizer has encountered a fatal error.\\n"
        << "==%d==HINT: LeakSanitizer does not work under ptrace (strace, gdb, etc)\\n' $$ $$ > \"$log.$$\"\n"
        << "exit 1\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
    return script.string();
}

TEST(HeadlessRunnerDeathTest, AGamesLeakCheckThatNeverRanEndsTheTestsProcessWithExitCodeOne) {
    const testsupport::TempFolder folder("tracer_crash");
    const std::string game = TracerCrashStandIn(folder);
    const std::string told = "LeakSanitizer has encountered a fatal error.*the game's leak check did not run";
    EXPECT_EXIT(
        {
            headless::RunGame(game, "");
            std::exit(0);
        },
        testing::ExitedWithCode(1), told);
    EXPECT_EXIT(
        {
            headless::RunGameWithin(kRunSeconds, game, "",
                                    "ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=1");
            std::exit(0);
        },
        testing::ExitedWithCode(1), told);
    EXPECT_EXIT(
        {
            {
                headless::BackgroundGame background(game, {}, folder / "output.txt");
                int status = -1;
                background.WaitForEnd(kRunSeconds, status);
            }
            std::exit(0);
        },
        testing::ExitedWithCode(1), told);
}

}  // namespace
