// The talk scripts' memory limit (the state's allocator), instruction budget, time and call depth (a hook
// on instruction counts, run at once when the watchdog pokes the step).
#include "scenario/lua/script_limits.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/os.h"
#include "platform/thread_poke.h"

namespace {

void LimitHook(lua_State* L, lua_Debug* ar);

// The Lua thread of the step that runs on this thread (ArmScriptBudget to EndScriptStep), null between
// steps: the one a poke's handler, which interrupts this thread, makes run the hook. Only this thread reads
// or writes it (the handler too runs on it); it is atomic so that the handler sees it whole, and of the
// initial-exec model so that reading it in the handler allocates nothing.
[[gnu::tls_model("initial-exec")]] thread_local std::atomic<lua_State*> t_Stepping{nullptr};
static_assert(std::atomic<lua_State*>::is_always_lock_free, "the poke's handler reads it");

// The poke's handler, on the thread of the step: the step's hook runs at its next instruction. lua_sethook
// may be called asynchronously, as from a signal, on the thread that runs the script. Another lua_sethook of
// this thread's own that it interrupts may leave a count of the hook's step instead of 1, but the watchdog
// has set the flag before it sent the poke, and each of this thread's own calls that sets a count other than
// 1 either comes before the thread can be poked (ArmScriptBudget) or is followed by a look at the flag (the
// hook): no poke goes unseen.
void RunHookAtNextInstruction() {
    lua_State* L = t_Stepping.load(std::memory_order_relaxed);
    std::atomic_signal_fence(std::memory_order_acquire);
    if (L) lua_sethook(L, LimitHook, LUA_MASKCOUNT, 1);
}

// The number of that handler (platform/thread_poke.h), -1 when it could not be registered: the pokes then
// only set the flag, which the hook takes at its next count.
int PokeHandlerNumber() {
    static const int number = os::RegisterPokeHandler(RunHookAtNextInstruction);
    return number;
}

// The watchdog's poke.
void PokeStep(void* target) { PokeScriptStep(*static_cast<stScriptLimits*>(target)); }

// The processor time the open span has taken so far.
int64_t SpanCpuNs(const stScriptLimits& limits) {
    return os::GetThreadCpuNanoseconds() - limits.SpanStartCpuNs;
}

// The limits a poke asks about (the game closing, the span's time), once the poke has been taken.
eScriptLimitHit CheckPokedLimits(stScriptLimits& limits) {
    if (limits.QuitPending && limits.QuitPending()) return eScriptLimitHit::Closing;
    if (limits.SpanOpen && limits.SpanOverdrawn) return eScriptLimitHit::RunningTime;
    if (limits.SpanOpen && SpanCpuNs(limits) >= limits.SpanLimitNs) return eScriptLimitHit::StepTime;
    return eScriptLimitHit::None;
}

// The limit, if any, that the hook's count event finds passed: every kScriptHookStep instructions, and at
// the instruction after a poke. A poke's event is told by its count of 1 as well as by the flag: a poke
// whose flag an earlier event took may set the count after that event, and every instruction would then
// count as a whole step of the budget. The count goes back to the hook's step before the flag is taken: a
// poke that comes in between has its flag taken now, one that comes after sets the count to 1 again.
eScriptLimitHit CheckLimits(lua_State* L, stScriptLimits& limits) {
    const bool countOfOne = lua_gethookcount(L) == 1 && limits.HookStep != 1;
    if (countOfOne) lua_sethook(L, LimitHook, LUA_MASKCOUNT, limits.HookStep);  // back to counting
    const bool poked = limits.Poked.exchange(false, std::memory_order_acquire) || countOfOne;
    if (!poked) limits.InstructionsRun += limits.HookStep;
    lua_Debug deepest;
    // Level CallDepthLimit exists when more than that many calls are open (level 0 is the one running).
    if (lua_getstack(L, limits.CallDepthLimit, &deepest)) return eScriptLimitHit::CallDepth;
    if (poked)
        if (const eScriptLimitHit hit = CheckPokedLimits(limits); hit != eScriptLimitHit::None) return hit;
    if (limits.InstructionsRun > limits.InstructionBudget) return eScriptLimitHit::Budget;
    return eScriptLimitHit::None;
}

// A number of seconds as the reports write it ("5", "0.2"). No C++ object: the text is pushed by a call
// that may raise.
struct stSeconds {
    char Text[32];
};
stSeconds Seconds(int64_t ms) {
    stSeconds seconds;
    std::snprintf(seconds.Text, sizeof seconds.Text, "%g", static_cast<double>(ms) / 1000);
    return seconds;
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

[[noreturn]] void RaiseLimitError(lua_State* L, stScriptLimits& limits);

void LimitHook(lua_State* L, lua_Debug*) {
    stScriptLimits& limits = ScriptLimitsOf(L);
    if (limits.Hit == eScriptLimitHit::None) {
        limits.Hit = CheckLimits(L, limits);
        if (limits.Hit == eScriptLimitHit::None) return;
        // From here on every instruction fails, so a script that catches the error with pcall cannot go on
        // past its next instruction outside the protected call.
        lua_sethook(L, LimitHook, LUA_MASKCOUNT, 1);
    }
    RaiseLimitError(L, limits);
}

// The error of the limit the step has run into, naming the line that runs now. It longjmps: no C++ object
// with a destructor lives here.
void RaiseLimitError(lua_State* L, stScriptLimits& limits) {
    // The message names the line running now (luaL_error would name its caller's line): in the hook, the
    // running function's; inside the game's own loop of a library function (CheckScriptStep), the line of
    // the script that called it, past the C functions between.
    lua_Debug running;
    int level = 0;
    bool named = false;
    while (lua_getstack(L, level++, &running) && lua_getinfo(L, "Sl", &running)) {
        if (running.currentline > 0) {
            lua_pushfstring(L, "%s:%d: ", running.short_src, running.currentline);
            named = true;
            break;
        }
        if (running.what[0] != 'C') break;
    }
    if (!named) lua_pushliteral(L, "");
    const stSeconds limit = Seconds(limits.StepTimeLimitMs);
    if (limits.Hit == eScriptLimitHit::StepTime && limits.SpanIsSkipAll) {
        lua_pushfstring(L, "skip-all: the scene still runs after %s seconds",
                        Seconds(limits.SpanLimitNs / 1'000'000).Text);
    } else {
        switch (limits.Hit) {
            case eScriptLimitHit::CallDepth:
                lua_pushfstring(L, "the script's calls went more than %d levels deep", limits.CallDepthLimit);
                break;
            case eScriptLimitHit::Closing:
                lua_pushliteral(L, "the game is closing");
                break;
            case eScriptLimitHit::StepTime:
                lua_pushfstring(L, "the script ran more than %s seconds without waiting", limit.Text);
                break;
            case eScriptLimitHit::RunningTime:
                lua_pushfstring(
                    L,
                    "the scene's scripts have taken more than their share of time (%d ms a frame, up "
                    "to %s seconds at once)",
                    static_cast<int>(limits.FrameShareUs / 1000), limit.Text);
                break;
            default:
                lua_pushfstring(L, "the script ran more than %I instructions without waiting",
                                static_cast<lua_Integer>(limits.InstructionBudget));
                break;
        }
    }
    lua_concat(L, 2);
    lua_error(L);
    std::abort();  // lua_error does not return
}

int Panic(lua_State* L) {
    const char* message = lua_tostring(L, -1);
    char line[512];
    std::snprintf(line, sizeof line, "talk scripts: unprotected Lua error: %s\n",
                  message ? message : "(no message)");
    os::WriteStandardError(line);
    return 0;  // Lua aborts the process
}

}  // namespace

void PokeScriptStep(stScriptLimits& limits) {
    // The flag first: the hook that the thread's handler makes run takes it.
    limits.Poked.store(true, std::memory_order_release);
    const std::lock_guard lock(limits.StepLock);
    if (limits.Stepping) os::PokeThread(limits.StepThread, PokeHandlerNumber());
}

void CheckScriptStep(lua_State* L) {
    stScriptLimits& limits = ScriptLimitsOf(L);
    if (limits.Hit == eScriptLimitHit::None) {
        if (!limits.Poked.exchange(false, std::memory_order_acquire)) return;
        limits.Hit = CheckPokedLimits(limits);
        if (limits.Hit == eScriptLimitHit::None) return;
        lua_sethook(L, LimitHook, LUA_MASKCOUNT, 1);
    }
    RaiseLimitError(L, limits);
}

stScriptLimits& ScriptLimitsOf(lua_State* L) {
    void* ud = nullptr;
    lua_getallocf(L, &ud);
    return *static_cast<stScriptLimits*>(ud);
}

lua_State* NewLimitedLuaState(stScriptLimits& limits) {
    lua_State* L = lua_newstate(LimitedAlloc, &limits);
    if (!L) return nullptr;
    lua_atpanic(L, Panic);
    lua_sethook(L, LimitHook, LUA_MASKCOUNT, limits.HookStep);
    PokeHandlerNumber();  // the signal's action installed before any step runs
    if (!limits.Watch) limits.Watch = std::make_unique<os::Watchdog>(PokeStep);
    return L;
}

namespace {

void OpenSpan(stScriptLimits& limits, bool skipAll) {
    limits.SpanOpen = true;
    limits.SpanIsSkipAll = skipAll;
    limits.SpanOwner = limits.Owner;
    limits.SpanOverdrawn = ScriptRunningTimeLeftNs(limits, limits.Owner) <= 0;
    limits.SpanLimitNs = limits.SpanOverdrawn ? 0 : limits.StepTimeLimitMs * 1'000'000;
    limits.Poked.store(false, std::memory_order_relaxed);
    limits.SpanStartCpuNs = os::GetThreadCpuNanoseconds();
    // The first poke comes when the span's time may be up, or at the first look for a closing game.
    const int64_t period = kScriptQuitCheckMs * 1'000'000;
    if (limits.Watch) limits.Watch->Arm(&limits, std::min(period, limits.SpanLimitNs), period);
}

void CloseSpan(stScriptLimits& limits) {
    if (!limits.SpanOpen) return;
    if (limits.Watch) limits.Watch->Disarm();
    limits.Poked.store(false, std::memory_order_relaxed);
    const int64_t used = SpanCpuNs(limits);
    const int64_t left = ScriptRunningTimeLeftNs(limits, limits.SpanOwner) - used;
    limits.RunningTimes[limits.SpanOwner] = stRunningTime{left, limits.Frame};
    limits.SpanOpen = limits.SpanIsSkipAll = limits.SpanOfStep = limits.SpanOverdrawn = false;
}

}  // namespace

void ArmScriptBudget(lua_State* thread, stScriptLimits& limits) {
    limits.InstructionsRun = 0;
    limits.Hit = eScriptLimitHit::None;
    if (!limits.SpanOpen) {
        OpenSpan(limits, false);
        limits.SpanOfStep = true;
    }
    // An owner that has no running time left fails at the step's first instruction.
    if (limits.SpanOverdrawn) limits.Poked.store(true, std::memory_order_relaxed);
    // Counting, set before a poke can reach the thread: from here on this thread's own lua_sethook calls set
    // a count of 1 only, as the poke's handler does, so that however they interleave the count is 1.
    lua_sethook(thread, LimitHook, LUA_MASKCOUNT, limits.HookStep);
    std::atomic_signal_fence(std::memory_order_release);
    t_Stepping.store(thread, std::memory_order_relaxed);
    {
        const std::lock_guard lock(limits.StepLock);
        limits.Stepping = thread;
        limits.StepThread = os::CurrentPokeableThread();
    }
    // A poke that came before the thread could be poked (between the steps of a span, or as the span opened)
    // is taken at the step's first instruction.
    if (limits.Poked.load(std::memory_order_acquire)) lua_sethook(thread, LimitHook, LUA_MASKCOUNT, 1);
}

void EndScriptStep(stScriptLimits& limits) {
    {
        const std::lock_guard lock(limits.StepLock);
        // No poke is sent to the thread once this is cleared; one sent before may still come, and finds
        // the thread between steps.
        if (limits.Stepping && t_Stepping.load(std::memory_order_relaxed) == limits.Stepping) {
            t_Stepping.store(nullptr, std::memory_order_relaxed);
            std::atomic_signal_fence(std::memory_order_seq_cst);
        }
        limits.Stepping = nullptr;
    }
    if (limits.SpanOfStep) CloseSpan(limits);
}

int EnterBoundCall(lua_State* L) {
    stScriptLimits& limits = ScriptLimitsOf(L);
    if (limits.InBoundCall) return 0;
    limits.InBoundCall = true;
    limits.MemoryLimit += kBoundCallReserve;
    return 1;
}

void LeaveBoundCall(lua_State* L, int entered) {
    stScriptLimits& limits = ScriptLimitsOf(L);
    if (!entered || !limits.InBoundCall) return;
    limits.InBoundCall = false;
    limits.MemoryLimit -= kBoundCallReserve;
}

void BeginScriptSpan(stScriptLimits& limits) {
    CloseSpan(limits);
    OpenSpan(limits, true);
}

void EndScriptSpan(stScriptLimits& limits) { CloseSpan(limits); }

int64_t ScriptRunningTimeLeftNs(const stScriptLimits& limits, int64_t owner) {
    const int64_t full = limits.StepTimeLimitMs * 1'000'000;
    const auto found = limits.RunningTimes.find(owner);
    if (found == limits.RunningTimes.end()) return full;
    const int64_t perFrame = std::max<int64_t>(limits.FrameShareUs, 0) * 1000;
    const int64_t missing = full - found->second.LeftNs;
    const int64_t frames = limits.Frame - found->second.Frame;
    // Counted without overflow however many frames have passed.
    if (missing <= 0 || (perFrame > 0 && frames >= missing / perFrame + 1)) return full;
    return found->second.LeftNs + frames * perFrame;
}

void ScriptFrameTick(stScriptLimits& limits) {
    ++limits.Frame;
    // An owner whose running time has grown back whole is forgotten (it has all of it again).
    for (auto it = limits.RunningTimes.begin(); it != limits.RunningTimes.end();)
        if (ScriptRunningTimeLeftNs(limits, it->first) >= limits.StepTimeLimitMs * 1'000'000)
            it = limits.RunningTimes.erase(it);
        else
            ++it;
}

void CloseLimitedLuaState(lua_State* L, stScriptLimits& limits) {
    // No step runs while the host closes the state; none is poked after it.
    EndScriptStep(limits);
    CloseSpan(limits);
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

int ResumeFromHost(lua_State* L, lua_State* thread, int nargs, bool& escaped) {
    struct stResume {
        lua_State* Thread = nullptr;
        int Args = 0;
        int Status = LUA_OK;
    } resume{thread, nargs};
    const auto body = [](lua_State* S) -> int {
        auto& r = *static_cast<stResume*>(lua_touserdata(S, 1));
        // No thread to resume from: the scene's C calls are counted from its own resume, as they always were.
        r.Status = lua_resume(r.Thread, nullptr, r.Args);
        return 0;
    };
    const int status = CallProtected(L, body, &resume);
    escaped = status != LUA_OK;
    return escaped ? status : resume.Status;
}
