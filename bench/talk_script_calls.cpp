// Benchmark: calls per second of a talk script under the talk scripts' limits (the limited state with its
// hook and watchdog, one armed step per run, and the libraries as a talk state has them), against the same
// loops in a plain Lua state without any hook. Three loops: calls of an empty Lua function, of the cheapest
// library function (math.abs) and of one that works (table.unpack of three values). Prints millions of calls
// per second of the thread's processor time (so that a busy machine moves the figures less), min / median /
// max of the rounds.
//
// The limited runs are the steps of one scene, which share its running time as a scene's resumes do: each
// run spends some, and before the next one the frames pass that give back what it spent (ScriptFrameTick),
// as they would while the scene waits. So every run starts with the scene's whole running time, and the runs
// are measured under the limits a scene plays under.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <lua.hpp>
#include <vector>

#include "platform/os.h"
#include "scenario/lua/script_library.h"
#include "scenario/lua/script_limits.h"

namespace {

constexpr int kCallsPerRun = 2'000'000;

const struct {
    const char* name;
    const char* script;  // loops kCallsPerRun (its argument n) times
} kLoops[] = {
    {"Lua function", "local n = ... local function f() end for i = 1, n do f() end"},
    {"math.abs", "local n = ... local abs = math.abs for i = 1, n do abs(1) end"},
    {"table.unpack", "local n = ... local unpack, t = table.unpack, {1, 2, 3} for i = 1, n do unpack(t) end"},
};

// Lets the frames pass that give the scene's running time back whole after a step (at FrameShareUs a
// frame), outside the measured time.
void GiveBackFrames(stScriptLimits& limits) {
    const int64_t whole = limits.StepTimeLimitMs * 1'000'000;
    const int64_t perFrame = std::max<int64_t>(limits.FrameShareUs * 1000, 1);
    const int64_t missing = whole - ScriptRunningTimeLeftNs(limits, limits.Owner);
    const int64_t frames = missing > 0 ? (missing + perFrame - 1) / perFrame : 0;
    for (int64_t frame = 0; frame < frames; ++frame) ScriptFrameTick(limits);
}

// One run of `script` on `L` as a step of its own (armed when `limits` is given): seconds of processor time.
double RunOnce(lua_State* L, stScriptLimits* limits, const char* script) {
    lua_State* thread = lua_newthread(L);
    if (luaL_loadstring(thread, script) != LUA_OK) {
        std::fprintf(stderr, "talk script calls: %s\n", lua_tostring(thread, -1));
        std::exit(1);
    }
    lua_pushinteger(thread, kCallsPerRun);
    if (limits) ArmScriptBudget(thread, *limits);
    const int64_t start = os::GetThreadCpuNanoseconds();
    const int status = lua_resume(thread, nullptr, 1);
    const double seconds = static_cast<double>(os::GetThreadCpuNanoseconds() - start) / 1e9;
    if (limits) {
        EndScriptStep(*limits);
        GiveBackFrames(*limits);
    }
    if (status != LUA_OK) {
        std::fprintf(stderr, "talk script calls: %s\n", lua_tostring(thread, -1));
        std::exit(1);
    }
    lua_pop(L, 1);
    return seconds;
}

void Report(const char* loop, const char* state, std::vector<double> seconds) {
    std::sort(seconds.begin(), seconds.end());
    const auto rate = [](double s) { return kCallsPerRun / s / 1e6; };
    std::printf("%-13s %-8s %6.1f / %6.1f / %6.1f M calls/s\n", loop, state, rate(seconds.back()),
                rate(seconds[seconds.size() / 2]), rate(seconds.front()));
}

}  // namespace

int main(int argc, char** argv) {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    stScriptLimits limits;
    lua_State* limited = NewLimitedLuaState(limits);
    lua_State* plain = luaL_newstate();
    // The limited state has the talk scripts' libraries, the game's own functions among them; the plain one
    // Lua's own.
    OpenTalkScriptLibraries(limited);
    luaL_requiref(plain, "_G", luaopen_base, 1);
    luaL_requiref(plain, LUA_MATHLIBNAME, luaopen_math, 1);
    luaL_requiref(plain, LUA_TABLIBNAME, luaopen_table, 1);
    lua_settop(plain, 0);
    std::printf("talk script calls, %d rounds of %d calls (min / median / max)\n", rounds, kCallsPerRun);
    for (const auto& loop : kLoops) {
        std::vector<double> withLimits, without;
        // Taking turns, so that a change of the machine's load falls on both.
        for (int r = 0; r < rounds; ++r) {
            withLimits.push_back(RunOnce(limited, &limits, loop.script));
            without.push_back(RunOnce(plain, nullptr, loop.script));
        }
        Report(loop.name, "limited", withLimits);
        Report(loop.name, "plain", without);
    }
    lua_close(plain);
    CloseLimitedLuaState(limited, limits);
    return 0;
}
