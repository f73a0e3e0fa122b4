// Pokes: the real-time signal, queued to one thread with the number of the handler it runs.
#include "platform/thread_poke.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <mutex>

namespace os {

namespace {

std::atomic<PokeHandler> g_Handlers[kMaxPokeHandlers] = {};
static_assert(std::atomic<PokeHandler>::is_always_lock_free, "the signal's handler reads them");
std::mutex g_Registering;
bool g_Installed = false;  // under g_Registering

int PokeSignal() { return SIGRTMIN + kPokeSignalOffset; }

// The signal's handler: runs the handler whose number the poke carries. A signal of the same number sent
// some other way (kill, another process) carries none and does nothing.
void OnPoke(int, siginfo_t* info, void*) {
    const int savedErrno = errno;
    if (info && info->si_code == SI_QUEUE && info->si_pid == getpid()) {
        const int n = info->si_value.sival_int;
        if (n >= 0 && n < kMaxPokeHandlers)
            if (const PokeHandler handler = g_Handlers[n].load(std::memory_order_acquire)) handler();
    }
    errno = savedErrno;
}

}  // namespace

int RegisterPokeHandler(PokeHandler handler) {
    if (!handler) return -1;
    const std::lock_guard lock(g_Registering);
    if (!g_Installed) {
        struct sigaction action {};
        action.sa_sigaction = OnPoke;
        action.sa_flags = SA_SIGINFO | SA_RESTART;
        sigemptyset(&action.sa_mask);
        if (PokeSignal() > SIGRTMAX || sigaction(PokeSignal(), &action, nullptr) != 0) return -1;
        g_Installed = true;
    }
    for (int n = 0; n < kMaxPokeHandlers; ++n) {
        const PokeHandler registered = g_Handlers[n].load(std::memory_order_relaxed);
        if (registered == handler) return n;
        if (!registered) {
            g_Handlers[n].store(handler, std::memory_order_release);
            return n;
        }
    }
    return -1;
}

stPokeableThread CurrentPokeableThread() { return stPokeableThread{pthread_self()}; }

bool PokeThread(const stPokeableThread& thread, int handler) {
    if (handler < 0 || handler >= kMaxPokeHandlers) return false;
    sigval value{};
    value.sival_int = handler;
    return pthread_sigqueue(thread.Thread, PokeSignal(), value) == 0;
}

}  // namespace os
