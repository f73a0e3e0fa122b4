// Thread pokes: a poke runs its handler on the poked thread and on no other, the same signal sent without a
// poke runs nothing (from the program's start on), and the waits a poked thread makes (a sleep, a read of a
// pipe, a condition variable with a predicate) go on through pokes as if none had come. Waits for a poke are
// generous bounds (a poke comes within microseconds).
#include "platform/thread_poke.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Pokes run on each thread, counted by the handler on the thread it runs on.
[[gnu::tls_model("initial-exec")]] thread_local std::atomic<int> t_Pokes{0};
std::atomic<int> g_AllPokes{0};

void CountPoke() {
    t_Pokes.fetch_add(1, std::memory_order_relaxed);
    g_AllPokes.fetch_add(1, std::memory_order_relaxed);
}

// Four more handlers, only to fill the table.
template <int N>
void Other() {}

int CountPokeNumber() {
    static const int number = os::RegisterPokeHandler(CountPoke);
    return number;
}

// Whether `condition` held within 30 s.
template <typename F>
bool Within30Seconds(F condition) {
    for (int i = 0; i < 3000 && !condition(); ++i) std::this_thread::sleep_for(10ms);
    return condition();
}

// A thread's poke target, handed from the thread to the one that pokes it under a lock (so that a thread
// sanitizer sees the thread's start come before the pokes, as the game's steps hand theirs over).
class Handoff {
public:
    void Give() {
        {
            const std::lock_guard hold(m_Lock);
            m_Target = os::CurrentPokeableThread();
            m_Given = true;
        }
        m_Wake.notify_one();
    }
    os::stPokeableThread Take() {
        std::unique_lock hold(m_Lock);
        m_Wake.wait(hold, [this] { return m_Given; });
        return m_Target;
    }

private:
    std::mutex m_Lock;
    std::condition_variable m_Wake;
    bool m_Given = false;
    os::stPokeableThread m_Target;
};

// A thread that waits until told to end, poked three times meanwhile, ran each poke's handler once itself;
// no handler ran on this thread. A poke's signal that does not come (delayed by a sanitizer's runtime, which
// hands a signal over at the thread's next call into it) is sent again after 100 ms: the mailbox holds the
// handler's bit until the handler runs.
TEST(ThreadPoke, APokeRunsItsHandlerOnThePokedThreadOnly) {
    ASSERT_GE(CountPokeNumber(), 0);
    std::atomic<bool> end{false};
    std::atomic<int> ranThere{0};
    Handoff handoff;
    std::thread waiter([&] {
        handoff.Give();
        while (!end) std::this_thread::sleep_for(1ms);
        ranThere = t_Pokes.load();
    });
    const os::stPokeableThread target = handoff.Take();
    const int before = g_AllPokes, here = t_Pokes;
    for (int i = 0; i < 3; ++i) {
        bool ran = false;
        for (int tries = 0; tries < 300 && !ran; ++tries) {
            ASSERT_TRUE(os::PokeThread(target, CountPokeNumber()));
            for (int wait = 0; wait < 10 && !ran; ++wait) {
                std::this_thread::sleep_for(10ms);
                ran = g_AllPokes >= before + i + 1;
            }
        }
        ASSERT_TRUE(ran) << i;
    }
    end = true;
    waiter.join();
    EXPECT_EQ(ranThere, 3);
    EXPECT_EQ(t_Pokes, here);  // none ran on this thread
    EXPECT_EQ(g_AllPokes, before + 3);
}

// The same signal sent without a poke (kill, as another process would send it; pthread_kill) finds no
// handler asked for and runs nothing; a number that no handler has is not sent.
TEST(ThreadPoke, TheSignalWithoutAPokeRunsNothing) {
    ASSERT_GE(CountPokeNumber(), 0);
    const int before = g_AllPokes;
    ASSERT_EQ(::kill(::getpid(), SIGRTMIN + os::kPokeSignalOffset), 0);
    ASSERT_EQ(pthread_kill(pthread_self(), SIGRTMIN + os::kPokeSignalOffset), 0);
    // A signal the process sends itself is handled before kill returns, on this thread or on another one
    // that does not block it; a while is left for the other.
    std::this_thread::sleep_for(100ms);
    EXPECT_EQ(g_AllPokes, before);
    EXPECT_FALSE(os::PokeThread(os::CurrentPokeableThread(), -1));
    EXPECT_FALSE(os::PokeThread(os::CurrentPokeableThread(), os::kMaxPokeHandlers));
    EXPECT_EQ(g_AllPokes, before);
}

// A stray poke from the program's start, in a process of its own (the test's program run again for it),
// whose poke signal has its default action, as a fresh program's has: before the action is installed, a
// poke of a number no handler has or of a thread without a mailbox sends nothing; the start installs the
// action; then the signal sent by kill, to this thread and to a thread that never asked for a poke finds no
// handler asked for and does nothing. The process ends as it means to (0), not by the signal.
TEST(ThreadPoke, AStrayPokeFromTheStartIsHarmless) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            const int poke = SIGRTMIN + os::kPokeSignalOffset;
            struct sigaction byDefault {};
            byDefault.sa_handler = SIG_DFL;
            ::sigaction(poke, &byDefault, nullptr);
            const bool sent =
                os::PokeThread(os::CurrentPokeableThread(), 0) || os::PokeThread(os::stPokeableThread{}, 0);
            if (!os::InstallPokeAction()) std::_Exit(2);
            ::kill(::getpid(), poke);
            ::pthread_kill(::pthread_self(), poke);
            std::thread never([poke] { ::pthread_kill(::pthread_self(), poke); });
            never.join();
            std::_Exit(sent ? 3 : 0);
        },
        ::testing::ExitedWithCode(0), "");
}

// A handler registered again keeps its number; the table holds kMaxPokeHandlers handlers, then refuses.
TEST(ThreadPoke, HandlersAreNumberedOnceUpToTheTablesSize) {
    ASSERT_EQ(os::kMaxPokeHandlers, 4);
    const int count = CountPokeNumber();
    ASSERT_GE(count, 0);
    EXPECT_EQ(os::RegisterPokeHandler(CountPoke), count);
    // This file registers no handler but these: whatever ran before, CountPoke and three of them fill it.
    const int numbers[] = {os::RegisterPokeHandler(Other<1>), os::RegisterPokeHandler(Other<2>),
                           os::RegisterPokeHandler(Other<3>)};
    for (int n : numbers) {
        EXPECT_GE(n, 0);
        EXPECT_LT(n, os::kMaxPokeHandlers);
        EXPECT_NE(n, count);
    }
    EXPECT_NE(numbers[0], numbers[1]);
    EXPECT_NE(numbers[1], numbers[2]);
    EXPECT_NE(numbers[0], numbers[2]);
    EXPECT_EQ(os::RegisterPokeHandler(Other<4>), -1);
    EXPECT_EQ(os::RegisterPokeHandler(nullptr), -1);
    EXPECT_EQ(os::RegisterPokeHandler(Other<2>), numbers[1]);
}

// Pokes a thread every 200 microseconds while `wait` runs on it, and once the thread has run a poke that
// came after its wait began, calls `release` on another thread (the end of the wait, but for a sleep): the
// pokes the thread ran and the time its wait took. (A thread sanitizer hands a signal over at the thread's
// next call into its runtime: a wait inside the kernel may see only the first.)
template <typename Wait, typename Release>
std::pair<int, Clock::duration> PokedWhile(Wait wait, Release release) {
    std::atomic<int> waitingFrom{-1};
    std::atomic<bool> done{false};
    int ran = 0;
    Clock::duration took{};
    Handoff handoff;
    std::thread waiter([&] {
        handoff.Give();
        const Clock::time_point start = Clock::now();
        waitingFrom = g_AllPokes.load();
        wait();
        took = Clock::now() - start;
        ran = t_Pokes.load();
        done = true;
    });
    std::thread releaser([&] {
        Within30Seconds([&] {
            const int from = waitingFrom;
            return from >= 0 && g_AllPokes > from;
        });
        release();
    });
    const os::stPokeableThread target = handoff.Take();
    while (!done) {
        os::PokeThread(target, CountPokeNumber());
        std::this_thread::sleep_for(200us);
    }
    waiter.join();
    releaser.join();
    return {ran, took};
}

// A sleep sleeps its whole time through the pokes (the sleep returns early on each, and sleeps the rest).
TEST(ThreadPoke, ASleepSleepsItsWholeTimeThroughPokes) {
    ASSERT_GE(CountPokeNumber(), 0);
    const auto [pokes, took] = PokedWhile([] { std::this_thread::sleep_for(300ms); }, [] {});
    EXPECT_GT(pokes, 0);
    EXPECT_GE(took, 300ms);
}

// A read of a pipe that is written once the reading thread has run a poke during the read gets the bytes,
// not an error: the poke's action restarts it.
TEST(ThreadPoke, AReadOfAPipeGoesOnThroughPokes) {
    ASSERT_GE(CountPokeNumber(), 0);
    int ends[2];
    ASSERT_EQ(::pipe(ends), 0);
    char got[2] = {};
    ssize_t read = 0;
    const auto [pokes, took] =
        PokedWhile([&] { read = ::read(ends[0], got, 2); },
                   [&] { [[maybe_unused]] const ssize_t n = ::write(ends[1], "ok", 2); });
    ::close(ends[0]);
    ::close(ends[1]);
    EXPECT_GT(pokes, 0);
    EXPECT_EQ(read, 2);
    EXPECT_EQ(std::string(got, 2), "ok");
}

// A wait on a condition variable with its predicate ends when the predicate holds (set once the waiting
// thread has run a poke during the wait), not at a poke.
TEST(ThreadPoke, AConditionVariablesWaitGoesOnThroughPokes) {
    ASSERT_GE(CountPokeNumber(), 0);
    std::mutex lock;
    std::condition_variable wake;
    bool set = false, seen = false;
    const auto [pokes, took] = PokedWhile(
        [&] {
            std::unique_lock hold(lock);
            wake.wait(hold, [&] { return set; });
            seen = set;
        },
        [&] {
            {
                const std::lock_guard hold(lock);
                set = true;
            }
            wake.notify_one();
        });
    EXPECT_GT(pokes, 0);
    EXPECT_TRUE(seen);
}

}  // namespace
