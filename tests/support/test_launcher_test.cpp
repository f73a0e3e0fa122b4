// The test launcher (tests/support/test_launcher.sh) runs a test once more when its only trouble is
// LeakSanitizer's own fatal error, and never when the run holds a report or a failed assertion. Each case
// is a stand-in test: a command that prints what a test's output holds and exits as that test did.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

const std::string kLauncher = std::string(NUKU_SOURCE_DIR) + "/tests/support/test_launcher.sh";
const std::string kRetryLine =
    "test launcher: LeakSanitizer's own fatal error and nothing else wrong: the test runs once more\n";

// What the test's output holds: gtest's last lines of a test that passed, ...
const std::string kPassed =
    "[==========] 1 test from 1 test suite ran. (812 ms total)\n[  PASSED  ] 1 test.\n";
// ... the leak check's tracer crashing at the exit, the sanitizer's own fatal error ...
const std::string kTracerCrashed =
    "Tracer caught signal 11: addr=0x1078 pc=0x7f3a2c4b1e2f sp=0x7f3a1f7fed00\n"
    "==48213==LeakSanitizer has encountered a fatal error.\n"
    "==48213==HINT: For debugging, try setting environment variable LSAN_OPTIONS=verbosity=1:log_threads=1\n"
    "==48213==HINT: LeakSanitizer does not work under ptrace (strace, gdb, etc)\n";
// ... the same in a game the test started, which the headless runner tells and then ends the test with ...
const std::string kGameTracerCrashed =
    "[ RUN      ] LastBossStage.FourPhasesTheLastStand\n"
    "the game's sanitizer wrote (game.51234):\n"
    "Tracer caught signal 11: addr=0x1078 pc=0x7f3a2c4b1e2f sp=0x7f3a1f7fed00\n"
    "==51234==LeakSanitizer has encountered a fatal error.\n"
    "==51234==HINT: For debugging, try setting environment variable LSAN_OPTIONS=verbosity=1:log_threads=1\n"
    "==51234==HINT: LeakSanitizer does not work under ptrace (strace, gdb, etc)\n"
    "the game's leak check did not run: the test ends here\n";
// ... and the reports and failures that no second run may hide.
const std::string kLeak =
    "\n=================================================================\n"
    "==48213==ERROR: LeakSanitizer: detected memory leaks\n\n"
    "Direct leak of 56 byte(s) in 1 object(s) allocated from:\n"
    "    #0 0x7f3a2c4b1e2f in __interceptor_malloc\n\n"
    "SUMMARY: AddressSanitizer: 56 byte(s) leaked in 1 allocation(s).\n";
const std::string kGameLeak =
    "the game's sanitizer wrote (game.51234):\n"
    "==51234==ERROR: LeakSanitizer: detected memory leaks\n"
    "Direct leak of 56 byte(s) in 1 object(s) allocated from:\n"
    "tests/headless/run_game.h:90: Failure\nFailed\nthe game's sanitizer wrote the lines above\n";
const std::string kUseAfterFree =
    "==48213==ERROR: AddressSanitizer: heap-use-after-free on address 0x602000000010 at pc 0x7f3a2c4b1e2f\n";
const std::string kRuntimeError =
    "engine/math_util.cpp:40:12: runtime error: 3e+09 is outside the range of representable values of type "
    "'int'\n";
const std::string kWarning = "==48213==WARNING: AddressSanitizer failed to allocate 0x10000000 bytes\n";
const std::string kFailedAssertion =
    "tests/headless/stage_run.h:101: Failure\nExpected equality of these values:\n  run.Exit()\n"
    "    Which is: 1\n  0\n[  FAILED  ] LastBossStage.FourPhasesTheLastStand (61234 ms)\n";

// A stand-in test: its first run prints `first` and exits with `firstExit`, every later run prints `again`
// and exits with `againExit`. What the launcher then does: its exit code, the runs it made, its output.
struct stCase {
    const char* name;
    std::string first;
    int firstExit;
    std::string again;
    int againExit;
    int exit;
    int runs;
};

struct stLaunched {
    int exit = -1;
    int runs = 0;
    std::string output;
};

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

stLaunched Launch(const testsupport::TempFolder& folder, const stCase& c) {
    std::ofstream(folder / "first.txt", std::ios::binary) << c.first;
    std::ofstream(folder / "again.txt", std::ios::binary) << c.again;
    const std::string runs = (folder / "runs").string();
    std::ofstream(folder / "stand_in.sh")
        << "echo run >> '" << runs << "'\n"
        << "if [ \"$(wc -l < '" << runs << "')\" -eq 1 ]; then\n"
        << "  cat '" << (folder / "first.txt").string() << "'; exit " << c.firstExit << "\n"
        << "fi\n"
        << "cat '" << (folder / "again.txt").string() << "'; exit " << c.againExit << "\n";
    const std::string command = "'" + kLauncher + "' sh '" + (folder / "stand_in.sh").string() + "' > '" +
                                (folder / "output.txt").string() + "' 2>&1";
    const int status = std::system(command.c_str());
    stLaunched launched;
    launched.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(ReadFile(folder / "runs"));
    for (std::string line; std::getline(lines, line);) ++launched.runs;
    launched.output = ReadFile(folder / "output.txt");
    return launched;
}

TEST(TestLauncher, RunsATestOnceMoreOnlyWhenTheLeakChecksOwnFatalErrorIsAllThatWentWrong) {
    const stCase cases[] = {
        {"a test that passes", kPassed, 0, kPassed, 0, 0, 1},
        {"a failed assertion", kFailedAssertion, 1, kPassed, 0, 1, 1},
        // The fault this is for: the tracer crashed after the test passed; the second run passes.
        {"the tracer crashed, then the test passes", kPassed + kTracerCrashed, 1, kPassed, 0, 0, 2},
        {"the tracer crashed twice", kPassed + kTracerCrashed, 1, kPassed + kTracerCrashed, 1, 1, 2},
        {"the tracer crashed, then an assertion failed", kPassed + kTracerCrashed, 1, kFailedAssertion, 1, 1,
         2},
        {"a game's tracer crashed, then the test passes", kGameTracerCrashed, 1, kPassed, 0, 0, 2},
        // A report, a failure or anything else of the sanitizer's beside the fatal error: never again.
        {"a leak", kPassed + kLeak, 1, kPassed, 0, 1, 1},
        {"a game's leak, then the tracer crashed", kGameLeak + kPassed + kTracerCrashed, 1, kPassed, 0, 1, 1},
        {"a use after free and the fatal error", kUseAfterFree + kTracerCrashed, 1, kPassed, 0, 1, 1},
        {"a runtime error and the fatal error", kRuntimeError + kPassed + kTracerCrashed, 1, kPassed, 0, 1,
         1},
        {"a warning and the fatal error", kWarning + kPassed + kTracerCrashed, 1, kPassed, 0, 1, 1},
        {"a failed assertion and the fatal error", kFailedAssertion + kTracerCrashed, 1, kPassed, 0, 1, 1},
        {"a game's fatal error after a failed assertion", kFailedAssertion + kGameTracerCrashed, 1, kPassed,
         0, 1, 1},
    };
    for (const stCase& c : cases) {
        SCOPED_TRACE(c.name);
        const testsupport::TempFolder folder("launcher");
        const stLaunched launched = Launch(folder, c);
        EXPECT_EQ(launched.exit, c.exit);
        EXPECT_EQ(launched.runs, c.runs);
        // Every run's output reaches CTest, the second after the line that says why it runs.
        const std::string expected = c.first + (c.runs == 2 ? kRetryLine + c.again : "");
        EXPECT_EQ(launched.output, expected);
    }
}

}  // namespace
