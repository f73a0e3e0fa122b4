// Pokes: a bit in the poked thread's mailbox, and the real-time signal sent to that thread.
#include "platform/thread_poke.h"

#include <signal.h>

#include <cerrno>
#include <mutex>

namespace os {

namespace {

std::atomic<PokeHandler> g_Handlers[kMaxPokeHandlers] = {};
static_assert(std::atomic<PokeHandler>::is_always_lock_free, "the signal's handler reads them");
std::mutex g_Registering;
bool g_Installed = false;  // under g_Registering

// The handlers asked of this thread and not run yet, a bit each. Of the initial-exec model, so that the
// signal's handler reads it without allocating.
[[gnu::tls_model("initial-exec")]] thread_local std::atomic<unsigned> t_Mailbox{0};
static_assert(std::atomic<unsigned>::is_always_lock_free, "the signal's handler takes it");

int PokeSignal() { return SIGRTMIN + kPokeSignalOffset; }

// The signal's handler: runs the handlers of the bits in this thread's mailbox. The signal sent some other
// way (kill, another process) finds the mailbox empty and does nothing.
void OnPoke(int) {
    const int savedErrno = errno;
    const unsigned asked = t_Mailbox.exchange(0, std::memory_order_acquire);
    for (int n = 0; n < kMaxPokeHandlers; ++n)
        if (asked & (1u << n))
            if (const PokeHandler handler = g_Handlers[n].load(std::memory_order_acquire)) handler();
    errno = savedErrno;
}

// Under g_Registering. Installed again at every call of InstallPokeAction: the same action, whatever was
// put in its place meanwhile.
bool InstallLocked() {
    struct sigaction action {};
    action.sa_handler = OnPoke;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    if (PokeSignal() > SIGRTMAX || sigaction(PokeSignal(), &action, nullptr) != 0) return false;
    g_Installed = true;
    return true;
}

}  // namespace

bool InstallPokeAction() {
    const std::lock_guard lock(g_Registering);
    return InstallLocked();
}

int RegisterPokeHandler(PokeHandler handler) {
    if (!handler) return -1;
    const std::lock_guard lock(g_Registering);
    if (!g_Installed && !InstallLocked()) return -1;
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

stPokeableThread CurrentPokeableThread() { return stPokeableThread{pthread_self(), &t_Mailbox}; }

bool PokeThread(const stPokeableThread& thread, int handler) {
    // A number without a handler would send the signal to no purpose, perhaps before its action is installed.
    if (handler < 0 || handler >= kMaxPokeHandlers || !thread.Mailbox ||
        !g_Handlers[handler].load(std::memory_order_acquire))
        return false;
    thread.Mailbox->fetch_or(1u << handler, std::memory_order_release);
    return pthread_kill(thread.Thread, PokeSignal()) == 0;
}

}  // namespace os
