// Linked into every test executable that runs with the leak check (tests/CMakeLists.txt): after the last
// test the program waits for its other threads to go, and fails, naming them, when some stay. A thread of
// the game's or of a test's still running, or still ending, when the process exits is stopped in mid-exit
// by the leak check, whose tracer can crash on it: the kit's shutdown joins the game's threads, and a test
// joins every thread it starts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/os.h"

namespace {

// A joined thread leaves the kernel within milliseconds, on a loaded machine too.
constexpr int kOtherThreadsGoneMs = 10000;

class ThreadsAtExit : public testing::Environment {
public:
    void TearDown() override {
        const std::vector<std::string> left = os::WaitUntilOnlyThread(kOtherThreadsGoneMs);
        std::string names;
        for (const std::string& thread : left) names += (names.empty() ? "" : ", ") + thread;
        EXPECT_TRUE(left.empty()) << "threads still running after the last test: " << names;
    }
};

[[maybe_unused]] testing::Environment* const g_ThreadsAtExit =
    testing::AddGlobalTestEnvironment(new ThreadsAtExit);

}  // namespace
