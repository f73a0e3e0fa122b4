// Benchmark: the talk scripts' own library functions against Lua's: table.sort by its default comparison
// (1,000 numbers, 1,000 strings, a list of 10 numbers), xpcall of an empty function without an error, and
// print of a short line, each in a talk state (limited, with its hook and watchdog, the libraries as a talk
// state opens them, one armed step a run) and in a plain Lua state. Each case is a Lua chunk that does its
// setup n times (a fresh copy of the list to sort) with or without the call measured; a figure is the
// difference of the two runs over n, so that the setup and the loop fall out.
//
// bench_talk_script_library [rounds]: processor time a call, min / median / max of the rounds, talk state
// and plain, and the ratio of the medians. The standard output takes print's lines: send it to /dev/null or
// a file (a terminal that reads slowly would be measured too), the figures go to the standard error.
// bench_talk_script_library --count CASE talk|plain N on|off: one run of a case and nothing else, for
// callgrind (bench/RESULTS.md): the instructions of the runs with and without the call, over N.
// bench_talk_script_library --chunk CASE: the case's chunk, to run as `lua5.3 FILE N on|off`.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <lua.hpp>
#include <string>
#include <vector>

#include "platform/os.h"
#include "scenario/lua/script_library.h"
#include "scenario/lua/script_limits.h"

namespace {

// The chunks take (n, "on" or "off") as a script run by lua5.3 takes its arguments.
const char kArguments[] = "local n, on = tonumber((...)), select(2, ...) == 'on'\n";

// A list of `count` numbers or strings in an order that sorting moves about (a multiplier prime to the
// modulus), made once before the loop; each round sorts a fresh copy.
std::string SortChunk(int count, bool strings) {
    return std::string(kArguments) + "local template = {} for i = 1, " + std::to_string(count) +
           " do local v = (i * 7919) % 10007 template[i] = " + (strings ? "'item ' .. v" : "v") +
           " end\n"
           "for i = 1, n do local t = {} for j = 1, #template do t[j] = template[j] end if on then "
           "table.sort(t) end end\n";
}

const struct {
    const char* name;
    std::string chunk;
    int calls;  // a run's n in the timing rounds
} kCases[] = {
    {"sort-numbers", SortChunk(1000, false), 100},
    {"sort-strings", SortChunk(1000, true), 100},
    {"sort-short", SortChunk(10, false), 20000},
    {"xpcall",
     std::string(kArguments) + "local f, h = function() end, function(e) return e end\n"
                               "for i = 1, n do if on then xpcall(f, h) end end\n",
     200000},
    // A scene prints 64 KiB, then only the line that says the rest is dropped: a run is a scene of its own
    // and prints at most 2,000 lines of 29 bytes.
    {"print",
     std::string(kArguments) + "for i = 1, n do if on then print('a line of the benchmark', i) end end\n",
     2000},
};

// Lets the frames pass that give the scene's running time back whole after a step (at FrameShareUs a
// frame), as bench_talk_script_calls does.
void GiveBackFrames(stScriptLimits& limits) {
    const int64_t whole = limits.StepTimeLimitMs * 1'000'000;
    const int64_t perFrame = std::max<int64_t>(limits.FrameShareUs * 1000, 1);
    const int64_t missing = whole - ScriptRunningTimeLeftNs(limits, limits.Owner);
    const int64_t frames = missing > 0 ? (missing + perFrame - 1) / perFrame : 0;
    for (int64_t frame = 0; frame < frames; ++frame) ScriptFrameTick(limits);
}

// One run of `chunk` on `L` (as a step of its own when `limits` is given): seconds of processor time.
double RunOnce(lua_State* L, stScriptLimits* limits, const std::string& chunk, int n, bool on) {
    lua_State* thread = lua_newthread(L);
    if (luaL_loadstring(thread, chunk.c_str()) != LUA_OK) {
        std::fprintf(stderr, "talk script library: %s\n", lua_tostring(thread, -1));
        std::exit(1);
    }
    lua_pushinteger(thread, n);
    lua_pushstring(thread, on ? "on" : "off");
    if (limits) {
        ++limits->Owner;  // a scene of its own: its own 64 KiB of print
        ArmScriptBudget(thread, *limits);
    }
    const int64_t start = os::GetThreadCpuNanoseconds();
    const int status = lua_resume(thread, nullptr, 2);
    const double seconds = static_cast<double>(os::GetThreadCpuNanoseconds() - start) / 1e9;
    if (limits) {
        EndScriptStep(*limits);
        GiveBackFrames(*limits);
    }
    if (status != LUA_OK) {
        std::fprintf(stderr, "talk script library: %s\n", lua_tostring(thread, -1));
        std::exit(1);
    }
    lua_pop(L, 1);
    lua_gc(L, LUA_GCCOLLECT, 0);  // each run starts from the same heap, outside the measured time
    return seconds;
}

struct stStates {
    stScriptLimits Limits;
    lua_State* Talk = nullptr;
    lua_State* Plain = nullptr;

    stStates() {
        // A run under callgrind takes fifty times the processor time: the step's time is lifted, every
        // look at it is still made.
        Limits.StepTimeLimitMs = 3'600'000;
        Talk = NewLimitedLuaState(Limits);
        OpenTalkScriptLibraries(Talk);
        Plain = luaL_newstate();
        luaL_requiref(Plain, "_G", luaopen_base, 1);
        luaL_requiref(Plain, LUA_MATHLIBNAME, luaopen_math, 1);
        luaL_requiref(Plain, LUA_TABLIBNAME, luaopen_table, 1);
        lua_settop(Plain, 0);
    }
    ~stStates() {
        lua_close(Plain);
        CloseLimitedLuaState(Talk, Limits);
    }
    stStates(const stStates&) = delete;
    stStates& operator=(const stStates&) = delete;
};

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void Report(const char* name, const char* state, std::vector<double> ns) {
    std::sort(ns.begin(), ns.end());
    std::fprintf(stderr, "%-13s %-6s %10.1f / %10.1f / %10.1f ns a call\n", name, state, ns.front(),
                 ns[ns.size() / 2], ns.back());
}

const std::string* FindCase(const char* name) {
    for (const auto& c : kCases)
        if (std::strcmp(c.name, name) == 0) return &c.chunk;
    std::fprintf(stderr, "talk script library: no case %s\n", name);
    std::exit(2);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--chunk") == 0) {
        std::fputs(FindCase(argv[2])->c_str(), stdout);
        return 0;
    }
    stStates states;
    if (argc == 6 && std::strcmp(argv[1], "--count") == 0) {
        const std::string& chunk = *FindCase(argv[2]);
        const bool talk = std::strcmp(argv[3], "talk") == 0;
        RunOnce(talk ? states.Talk : states.Plain, talk ? &states.Limits : nullptr, chunk, std::atoi(argv[4]),
                std::strcmp(argv[5], "on") == 0);
        return 0;
    }
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 15;
    std::fprintf(stderr, "talk script library, %d rounds (min / median / max of the processor time a call)\n",
                 rounds);
    for (const auto& c : kCases) {
        std::vector<double> talk, plain;
        // Taking turns, so that a change of the machine's load falls on both.
        for (int r = 0; r < rounds; ++r) {
            const auto perCall = [&](lua_State* L, stScriptLimits* limits) {
                const double with = RunOnce(L, limits, c.chunk, c.calls, true);
                const double without = RunOnce(L, limits, c.chunk, c.calls, false);
                return (with - without) / c.calls * 1e9;
            };
            talk.push_back(perCall(states.Talk, &states.Limits));
            plain.push_back(perCall(states.Plain, nullptr));
        }
        Report(c.name, "talk", talk);
        Report(c.name, "plain", plain);
        std::fprintf(stderr, "%-13s talk / plain %.2f\n", c.name, Median(talk) / Median(plain));
    }
    return 0;
}
