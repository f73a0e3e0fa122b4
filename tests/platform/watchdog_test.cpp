// The watchdog: pokes its target while armed, the first after the given time, none once disarmed, and a new
// arming's first poke is measured from that arming. Waits are generous bounds (a poke comes within
// milliseconds); no test needs a poke to come by a given time except within those bounds.
#include "platform/watchdog.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

std::atomic<int> g_Pokes{0};
std::atomic<void*> g_Poked{nullptr};

void CountPoke(void* target) {
    g_Poked = target;
    ++g_Pokes;
}

// Whether `pokes` pokes have come within 30 s.
bool PokedWithin(int pokes) {
    for (int i = 0; i < 3000 && g_Pokes < pokes; ++i) std::this_thread::sleep_for(10ms);
    return g_Pokes >= pokes;
}

class WatchdogTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_Pokes = 0;
        g_Poked = nullptr;
    }
};

TEST_F(WatchdogTest, PokesItsTargetEveryPeriodWhileArmed) {
    os::Watchdog watchdog(CountPoke);
    int target = 0;
    watchdog.Arm(&target, 1'000'000, 1'000'000);
    ASSERT_TRUE(PokedWithin(3));
    EXPECT_EQ(g_Poked.load(), &target);
    watchdog.Disarm();
}

TEST_F(WatchdogTest, NoPokeComesAfterDisarm) {
    os::Watchdog watchdog(CountPoke);
    int target = 0;
    watchdog.Arm(&target, 1'000'000, 1'000'000);
    ASSERT_TRUE(PokedWithin(1));
    watchdog.Disarm();
    const int pokes = g_Pokes;
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(g_Pokes, pokes);
}

// An arming whose first poke lies an hour away is not poked (the thread waits for it), and one armed
// after it with a short first time is poked at once: the thread is woken for an earlier time.
TEST_F(WatchdogTest, ANewArmingIsPokedOnItsOwnTime) {
    os::Watchdog watchdog(CountPoke);
    int first = 0, second = 0;
    watchdog.Arm(&first, int64_t{3600} * 1'000'000'000, 1'000'000);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(g_Pokes, 0);
    watchdog.Arm(&second, 1'000'000, int64_t{3600} * 1'000'000'000);
    ASSERT_TRUE(PokedWithin(1));
    EXPECT_EQ(g_Poked.load(), &second);
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(g_Pokes, 1);
}

// A watchdog never armed starts no thread; one armed stops its thread when it goes, armed or not.
TEST_F(WatchdogTest, GoesWhileArmed) {
    { os::Watchdog idle(CountPoke); }
    int target = 0;
    {
        os::Watchdog watchdog(CountPoke);
        watchdog.Arm(&target, 1'000'000, 1'000'000);
    }
    const int pokes = g_Pokes;
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(g_Pokes, pokes);
}

}  // namespace
