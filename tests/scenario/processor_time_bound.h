// A bound on the processor time of a test case that would otherwise never end when the mechanism under test
// fails (a script loop that only the watchdog's poke can end): past the bound the test program ends with a
// message naming the case, instead of hanging until the test runner's time-out. Processor time, not the
// clock's: a loaded machine does not bring it nearer.
#pragma once

#include <gtest/gtest.h>
#include <pthread.h>
#include <time.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace talktest {

class ProcessorTimeBound {
public:
    // Watches the processor time the calling thread uses from now on, until this goes.
    explicit ProcessorTimeBound(int seconds) {
        clockid_t clock{};
        if (pthread_getcpuclockid(pthread_self(), &clock) != 0) return;
        const int64_t limit = Now(clock) + int64_t{seconds} * 1'000'000'000;
        const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
        m_Watch = std::thread([this, clock, limit, seconds, test] {
            std::unique_lock lock(m_Lock);
            while (!m_Done) {
                m_Wake.wait_for(lock, std::chrono::milliseconds(50));
                if (!m_Done && Now(clock) > limit) {
                    std::fprintf(stderr, "%s.%s: more than %d s of processor time; ended\n",
                                 test ? test->test_suite_name() : "?", test ? test->name() : "?", seconds);
                    std::fflush(stderr);
                    std::abort();
                }
            }
        });
    }
    ~ProcessorTimeBound() {
        {
            const std::lock_guard lock(m_Lock);
            m_Done = true;
        }
        m_Wake.notify_one();
        if (m_Watch.joinable()) m_Watch.join();
    }
    ProcessorTimeBound(const ProcessorTimeBound&) = delete;
    ProcessorTimeBound& operator=(const ProcessorTimeBound&) = delete;

private:
    static int64_t Now(clockid_t clock) {
        timespec t{};
        clock_gettime(clock, &t);
        return int64_t{t.tv_sec} * 1'000'000'000 + t.tv_nsec;
    }

    std::mutex m_Lock;
    std::condition_variable m_Wake;
    bool m_Done = false;
    std::thread m_Watch;
};

}  // namespace talktest
