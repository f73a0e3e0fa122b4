// The talk scripts' memory limit (the state's allocator), instruction budget, call time and call depth (a
// hook on instruction counts, calls and returns).
#include "scenario/lua/script_limits.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/os.h"

namespace {

constexpr int kHookEvents = LUA_MASKCOUNT | LUA_MASKCALL | LUA_MASKRET;

int64_t MonotonicNs() {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// Whether the function the hook's call event enters is a C function (pushing it allocates nothing).
bool EntersCFunction(lua_State* L, lua_Debug* ar) {
    if (ar->event != LUA_HOOKCALL || !lua_getinfo(L, "f", ar)) return false;
    const bool c = lua_iscfunction(L, -1) != 0;
    lua_pop(L, 1);
    return c;
}

// The limit, if any, that the hook's event finds passed.
eScriptLimitHit CheckLimits(lua_State* L, lua_Debug* ar, stScriptLimits& limits) {
    const bool count = ar->event == LUA_HOOKCOUNT;
    const bool entersC = EntersCFunction(L, ar);
    // Lua calls and returns with no C function running only need the clock at a count event.
    if (!count && !entersC && limits.CallStartNs < 0) return eScriptLimitHit::None;
    const int64_t now = MonotonicNs();
    if (limits.CallStartNs >= 0) limits.CallTimeNs += now - limits.CallStartNs;
    limits.CallStartNs = entersC ? now : -1;
    if (count) {
        limits.InstructionsRun += limits.HookStep;
        lua_Debug deepest;
        // Level CallDepthLimit exists when more than that many calls are open (level 0 is the one running).
        if (lua_getstack(L, limits.CallDepthLimit, &deepest)) return eScriptLimitHit::CallDepth;
    }
    if (limits.QuitPending && now >= limits.NextQuitCheckNs) {
        limits.NextQuitCheckNs = now + kScriptQuitCheckMs * 1'000'000;
        if (limits.QuitPending()) return eScriptLimitHit::Closing;
    }
    if (count && limits.InstructionsRun > limits.InstructionBudget) return eScriptLimitHit::Budget;
    const int64_t limitNs = limits.CallTimeLimitMs * 1'000'000;
    if (limits.CallTimeNs >= limitNs && now >= limits.NextCpuCheckNs) {
        // The thread's processor time grows no faster than the monotonic clock: it cannot reach the limit
        // before what it still lacks has passed.
        const int64_t cpu = os::GetThreadCpuNanoseconds() - limits.StepStartCpuNs;
        if (cpu >= limitNs) return eScriptLimitHit::CallTime;
        limits.NextCpuCheckNs = now + (limitNs - cpu);
    }
    return eScriptLimitHit::None;
}

void* LimitedAlloc(void* ud, void* ptr, size_t osize, size_t nsize) {
    auto& limits = *static_cast<stScriptLimits*>(ud);
    const size_t old = ptr ? osize : 0;  // without a block, osize names the kind of object
    if (nsize == 0) {
        std::free(ptr);
        limits.MemoryInUse -= old;
        return nullptr;
    }
    // Only growth is refused: Lua counts on shrinking never failing.
    if (nsize > old && !limits.Closing &&
        (limits.MemoryInUse >= limits.MemoryLimit || nsize - old > limits.MemoryLimit - limits.MemoryInUse))
        return nullptr;
    void* block = std::realloc(ptr, nsize);
    if (block) limits.MemoryInUse = limits.MemoryInUse - old + nsize;
    return block;
}

void LimitHook(lua_State* L, lua_Debug* ar) {
    stScriptLimits& limits = ScriptLimitsOf(L);
    // Calls and returns count on the armed thread only: the host's own calls on the main thread, between
    // and after steps, are no script's (and must not fail for a script's limit).
    if (ar->event != LUA_HOOKCOUNT && L != limits.Stepping) return;
    if (limits.Hit == eScriptLimitHit::None) {
        limits.Hit = CheckLimits(L, ar, limits);
        if (limits.Hit == eScriptLimitHit::None) return;
        // From here on every instruction fails, so a script that catches the error with pcall cannot go on
        // past its next instruction outside the protected call.
        lua_sethook(L, LimitHook, LUA_MASKCOUNT, 1);
    }
    // The message names the line running now (luaL_error would name its caller's line): at a C function's
    // call or return, the line of the Lua function that called it.
    lua_Debug running;
    bool named = false;
    for (int level = 0; level < 2 && !named && lua_getstack(L, level, &running); ++level) {
        if (lua_getinfo(L, "Sl", &running) && running.currentline > 0) {
            lua_pushfstring(L, "%s:%d: ", running.short_src, running.currentline);
            named = true;
        }
    }
    if (!named) lua_pushliteral(L, "");
    switch (limits.Hit) {
        case eScriptLimitHit::CallDepth:
            lua_pushfstring(L, "the script's calls went more than %d levels deep", limits.CallDepthLimit);
            break;
        case eScriptLimitHit::Closing:
            lua_pushliteral(L, "the game is closing");
            break;
        case eScriptLimitHit::CallTime: {
            char seconds[32];
            std::snprintf(seconds, sizeof seconds, "%g", static_cast<double>(limits.CallTimeLimitMs) / 1000);
            lua_pushfstring(L, "the script spent more than %s seconds in library calls without waiting",
                            seconds);
            break;
        }
        default:
            lua_pushfstring(L, "the script ran more than %I instructions without waiting",
                            static_cast<lua_Integer>(limits.InstructionBudget));
            break;
    }
    lua_concat(L, 2);
    lua_error(L);
}

int Panic(lua_State* L) {
    const char* message = lua_tostring(L, -1);
    std::fprintf(stderr, "talk scripts: unprotected Lua error: %s\n", message ? message : "(no message)");
    std::fflush(stderr);
    return 0;  // Lua aborts the process
}

}  // namespace

stScriptLimits& ScriptLimitsOf(lua_State* L) {
    void* ud = nullptr;
    lua_getallocf(L, &ud);
    return *static_cast<stScriptLimits*>(ud);
}

lua_State* NewLimitedLuaState(stScriptLimits& limits) {
    lua_State* L = lua_newstate(LimitedAlloc, &limits);
    if (!L) return nullptr;
    lua_atpanic(L, Panic);
    lua_sethook(L, LimitHook, kHookEvents, limits.HookStep);
    return L;
}

void ArmScriptBudget(lua_State* thread, stScriptLimits& limits) {
    limits.Stepping = thread;
    limits.InstructionsRun = 0;
    limits.Hit = eScriptLimitHit::None;
    const int64_t now = MonotonicNs();
    limits.CallTimeNs = 0;
    limits.CallStartNs = -1;
    limits.StepStartCpuNs = os::GetThreadCpuNanoseconds();
    limits.NextCpuCheckNs = now;
    limits.NextQuitCheckNs = now + kScriptQuitCheckMs * 1'000'000;
    lua_sethook(thread, LimitHook, kHookEvents, limits.HookStep);
}

void CloseLimitedLuaState(lua_State* L, stScriptLimits& limits) {
    limits.Closing = true;
    lua_close(L);
    limits.Closing = false;
    limits.FinalizersLost = 0;
}

int CallProtected(lua_State* L, lua_CFunction body, void* data, int nargs, int nresults) {
    // A light C function and a light userdata: pushing them allocates nothing and runs no collection.
    lua_pushcfunction(L, body);
    lua_pushlightuserdata(L, data);
    lua_rotate(L, -(nargs + 2), 2);
    return lua_pcall(L, nargs + 1, nresults, 0);
}
