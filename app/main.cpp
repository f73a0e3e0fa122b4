// Entry point of the game.
#include <string>
#include <vector>

#include "app/game_main.h"
#include "platform/os.h"

namespace {

#if defined(NUKU_ADDRESS_SANITIZER)
// The leak check of the sanitizer build, at the process's exit, stops every other thread from a tracer
// thread of its own, and that tracer can crash on a thread that is still ending. The kit's shutdown joins
// the game's threads (SDL's and the GL's end with their context), but a thread joined a moment ago can
// still be leaving the kernel: the process exits once they have all gone. One still there after this long
// is a thread that nothing joined, a fault like a leak: it is named on standard error and the exit code
// is 1, as a leak's.
constexpr int kOtherThreadsGoneMs = 5000;

int ExitCodeOnceAlone(int code) {
    const std::vector<std::string> left = os::WaitUntilOnlyThread(kOtherThreadsGoneMs);
    if (left.empty()) return code;
    std::string names;
    for (const std::string& thread : left) names += (names.empty() ? "" : ", ") + thread;
    os::WriteStandardError("threads still running at the program's exit: " + names + "\n");
    return code == 0 ? 1 : code;
}
#else
int ExitCodeOnceAlone(int code) { return code; }
#endif

}  // namespace

int main(int argc, char** argv) { return ExitCodeOnceAlone(AppMain(argc, argv)); }
