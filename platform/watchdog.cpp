// The watchdog's thread: asleep while nothing is armed, awake at each poke's time while something is.
#include "platform/watchdog.h"

namespace os {

using Clock = std::chrono::steady_clock;

Watchdog::Watchdog(Poke poke) : m_Poke(poke) {}

Watchdog::~Watchdog() {
    {
        const std::lock_guard lock(m_Lock);
        m_Stop = true;
    }
    m_Wake.notify_one();
    if (m_Thread.joinable()) m_Thread.join();
}

void Watchdog::Arm(void* target, int64_t firstNs, int64_t periodNs) {
    const std::lock_guard lock(m_Lock);
    m_Target = target;
    ++m_Arming;
    m_Next = Clock::now() + std::chrono::nanoseconds(firstNs);
    m_Period = std::chrono::nanoseconds(periodNs > 0 ? periodNs : 1);
    if (!m_Thread.joinable()) {
        m_Thread = std::thread(&Watchdog::Run, this);
        return;
    }
    // A thread that wakes before the first poke's time finds the new arming then: it is left alone.
    if (m_Next < m_WaitsUntil) m_Wake.notify_one();
}

void Watchdog::Disarm() {
    const std::lock_guard lock(m_Lock);
    m_Target = nullptr;
}

void Watchdog::Run() {
    std::unique_lock lock(m_Lock);
    while (!m_Stop) {
        if (!m_Target) {
            m_WaitsUntil = Clock::time_point::max();
            m_Wake.wait(lock, [this] { return m_Stop || m_Target; });
            continue;
        }
        const uint64_t arming = m_Arming;
        m_WaitsUntil = m_Next;
        m_Wake.wait_until(lock, m_WaitsUntil, [this, arming] { return m_Stop || m_Arming != arming; });
        // Disarmed meanwhile, or armed again (the new arming's time is looked at in the next round).
        if (m_Stop || !m_Target || m_Arming != arming) continue;
        const Clock::time_point now = Clock::now();
        if (now < m_Next) continue;
        m_Poke(m_Target);
        // A late wake (a loaded machine) does not make up for the pokes it missed.
        m_Next = std::max(m_Next + m_Period, now + m_Period / 2);
    }
}

}  // namespace os
