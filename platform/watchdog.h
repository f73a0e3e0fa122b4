// A watchdog: a thread of its own that pokes long work running on another thread, so that the work looks
// at its clocks even while one step of it (one instruction of a script) takes long. The poke runs on the
// watchdog's thread; what must happen on the work's own thread, the poke asks of it with a thread poke
// (platform/thread_poke.h). The watchdog itself takes no signal.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace os {

class Watchdog {
public:
    // Called on the watchdog's thread, with the target given to Arm, while the watchdog's lock is held:
    // it must be short, must not block and must not call back into the watchdog.
    using Poke = void (*)(void* target);

    explicit Watchdog(Poke poke);
    // Stops the thread and waits for it.
    ~Watchdog();
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;

    // From now on pokes `target` first `firstNs` nanoseconds after this call, then every `periodNs`
    // (monotonic clock), until Disarm. The thread starts with the first Arm. Cheap when the thread is
    // already awake (a lock, no system call): an armed step a frame costs it nothing noticeable.
    void Arm(void* target, int64_t firstNs, int64_t periodNs);
    // No poke of the armed target after this returns (one running now is waited for).
    void Disarm();

private:
    void Run();

    Poke m_Poke;
    std::mutex m_Lock;
    std::condition_variable m_Wake;
    std::thread m_Thread;
    void* m_Target = nullptr;  // null when disarmed
    uint64_t m_Arming = 0;     // counts the Arm calls: a poke belongs to the arming that set its time
    std::chrono::steady_clock::time_point m_Next{};  // when the armed target is poked next
    std::chrono::nanoseconds m_Period{0};
    // What the thread waits for: a time (the next poke of an arming, perhaps one disarmed since), or, when
    // the thread has not started or sleeps until the next Arm, the end of time.
    std::chrono::steady_clock::time_point m_WaitsUntil = std::chrono::steady_clock::time_point::max();
    bool m_Stop = false;
};

}  // namespace os
