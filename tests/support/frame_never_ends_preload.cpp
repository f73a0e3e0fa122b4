// A stand-in for Lua's lua_resume that holds a frame, which a whole-program test preloads into a game
// (LD_PRELOAD) to keep a frame inside one call that no limit of the talk scripts can end. A frame held so is
// what a quit signal's grace period is for (platform/kit_quit.h): the game's own calls no longer hold one, a
// talk script's library calls included. Signals are still taken while it holds.
//
// By default the first resume never returns: it spins on the processor, as a script inside one long
// instruction does, so the grace's count of the frame thread's processor time runs out. NUKU_HELD_RESUME=N
// holds the N-th resume instead (1 the first; those before it and after it are Lua's own), and
// NUKU_HELD_RESUME=N:S holds it asleep for S seconds, using next to no processor time as a frame on a busy
// machine does, then runs Lua's own resume. Just before it holds, it says "stand-in: resume N held" on
// standard error, so that a test knows when to send its signal.
#include <dlfcn.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <lua.hpp>
#include <string>

namespace {

struct stHold {
    long Resume = 1;    // the resume held, 1 the first
    long Seconds = -1;  // asleep this long; -1: spinning for good
};

stHold ReadHold() {
    stHold hold;
    const char* value = std::getenv("NUKU_HELD_RESUME");
    if (value == nullptr || *value == '\0') return hold;
    char* end = nullptr;
    hold.Resume = std::strtol(value, &end, 10);
    if (end != nullptr && *end == ':') hold.Seconds = std::strtol(end + 1, nullptr, 10);
    return hold;
}

void SleepThroughSignals(long seconds) {
    timespec until{};
    clock_gettime(CLOCK_MONOTONIC, &until);
    until.tv_sec += seconds;
    while (clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &until, nullptr) == EINTR) {
    }
}

}  // namespace

extern "C" int lua_resume(lua_State* L, lua_State* from, int nargs) {
    using Resume = int (*)(lua_State*, lua_State*, int);
    static const stHold hold = ReadHold();
    static long calls = 0;
    if (++calls == hold.Resume) {
        const std::string line = "stand-in: resume " + std::to_string(calls) + " held\n";
        (void)!write(STDERR_FILENO, line.data(), line.size());
        if (hold.Seconds < 0) {
            volatile unsigned long spins = 0;
            for (;;) spins = spins + 1;
        }
        SleepThroughSignals(hold.Seconds);
    }
    static const auto lua = reinterpret_cast<Resume>(dlsym(RTLD_NEXT, "lua_resume"));
    return lua(L, from, nargs);
}
