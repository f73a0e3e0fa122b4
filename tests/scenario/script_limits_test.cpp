// The talk scripts' running time, worked out by hand: what an owner has left after its last step, grown by
// the frames' share (8 ms a frame) up to a step's time (5 s), and whether a step may begin. And the poke:
// steps poked thousands of times a second each still end on their own limit, with their own result, and
// an event of a poke whose flag an earlier event took counts nothing against the budget.
#include "scenario/lua/script_limits.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <thread>

#include "tests/support/game_fixture.h"

namespace {

constexpr int64_t kMs = 1'000'000;  // nanoseconds

class ScriptLimitsTest : public testsupport::GameFixture {};

TEST_F(ScriptLimitsTest, AnOwnersRunningTimeGrowsBackByTheFramesShare) {
    const struct {
        bool listed;        // the owner spent some time; else it has all of it
        int64_t leftMs;     // what its last step left
        int64_t lastFrame;  // the frame of that step
        int64_t frame;      // now
        int64_t expectMs;
    } cases[] = {
        {false, 0, 0, 100, 5000},
        {true, 1000, 10, 10, 1000},
        {true, 1000, 10, 20, 1080},  // 10 frames of 8 ms
        {true, -100, 0, 5, -60},     // a step that went 100 ms past it
        {true, 4990, 0, 1, 4998},
        {true, 4990, 0, 2, 5000},  // 5006 is more than a step's time
        {true, 4984, 7, 9, 5000},  // exactly a step's time
        {true, 0, 0, 625, 5000},   // 625 frames of 8 ms
        {true, 0, 0, 624, 4992},
        {true, -1000, 3, INT64_C(1) << 60, 5000},  // no overflow, however long ago
    };
    for (const auto& c : cases) {
        stScriptLimits limits;
        if (c.listed) limits.RunningTimes[7] = stRunningTime{c.leftMs * kMs, c.lastFrame};
        limits.Frame = c.frame;
        EXPECT_EQ(ScriptRunningTimeLeftNs(limits, 7), c.expectMs * kMs)
            << c.leftMs << " ms at frame " << c.lastFrame << ", now " << c.frame;
        EXPECT_EQ(ScriptRunningTimeLeftNs(limits, 8), 5000 * kMs);  // another owner has all of it
    }
}

// A frame's tick forgets the owners whose running time has grown back whole, and keeps the others.
TEST_F(ScriptLimitsTest, TheTickForgetsOwnersWithTheirWholeTimeBack) {
    stScriptLimits limits;
    limits.RunningTimes[1] = stRunningTime{4992 * kMs, 0};  // whole after one frame
    limits.RunningTimes[2] = stRunningTime{4000 * kMs, 0};
    ScriptFrameTick(limits);
    EXPECT_EQ(limits.Frame, 1);
    EXPECT_EQ(limits.RunningTimes.count(1), 0u);
    ASSERT_EQ(limits.RunningTimes.count(2), 1u);
    EXPECT_EQ(ScriptRunningTimeLeftNs(limits, 2), 4008 * kMs);
}

// A step may take a whole step's time (5 s) while its owner has some running time left, however little,
// and none (it fails at its first instruction) when its owner has none. Steps of a skip-all's span share
// that span's time.
TEST_F(ScriptLimitsTest, AStepMayTakeAStepsTimeUnlessItsOwnerHasNoneLeft) {
    stScriptLimits limits;
    lua_State* L = NewLimitedLuaState(limits);
    ASSERT_NE(L, nullptr);
    limits.RunningTimes[2] = stRunningTime{1 * kMs, 0};
    limits.RunningTimes[3] = stRunningTime{0, 0};
    limits.RunningTimes[4] = stRunningTime{-50 * kMs, 0};
    const struct {
        int64_t owner;
        int64_t limitMs;
        bool overdrawn;
    } cases[] = {{1, 5000, false}, {2, 5000, false}, {3, 0, true}, {4, 0, true}};
    for (const auto& c : cases) {
        limits.Owner = c.owner;
        const int64_t left = ScriptRunningTimeLeftNs(limits, c.owner);
        ArmScriptBudget(L, limits);
        EXPECT_TRUE(limits.SpanOpen);
        EXPECT_EQ(limits.SpanLimitNs, c.limitMs * kMs) << c.owner;
        EXPECT_EQ(limits.SpanOverdrawn, c.overdrawn) << c.owner;
        EXPECT_EQ(limits.Stepping, L);
        EndScriptStep(limits);
        EXPECT_FALSE(limits.SpanOpen);
        EXPECT_EQ(limits.Stepping, nullptr);
        // The step's processor time is charged to its owner.
        EXPECT_EQ(limits.RunningTimes.count(c.owner), 1u) << c.owner;
        EXPECT_LE(ScriptRunningTimeLeftNs(limits, c.owner), left) << c.owner;
    }
    limits.Owner = 5;
    BeginScriptSpan(limits);
    for (int step = 0; step < 3; ++step) {
        ArmScriptBudget(L, limits);
        EXPECT_TRUE(limits.SpanIsSkipAll);
        EndScriptStep(limits);
        EXPECT_TRUE(limits.SpanOpen);
    }
    EndScriptSpan(limits);
    EXPECT_FALSE(limits.SpanOpen);
    EXPECT_EQ(limits.RunningTimes.count(5), 1u);
    CloseLimitedLuaState(L, limits);
}

std::atomic<bool> g_Closing{false};
bool Closing() { return g_Closing.load(); }

// A limited state with the base library, as the talk player makes it; closed when it goes.
struct stLimitedState {
    stScriptLimits Limits;
    lua_State* L = nullptr;
    stLimitedState() {
        Limits.QuitPending = Closing;
        L = NewLimitedLuaState(Limits);
        if (!L) return;
        luaL_requiref(L, "_G", luaopen_base, 1);
        lua_settop(L, 0);
    }
    ~stLimitedState() {
        if (L) CloseLimitedLuaState(L, Limits);
    }
    // Runs `code` as a step of its own on a new thread of the state, as owner `owner`: "ok " and its one
    // result (as tostring gives it), or "error " and the message.
    std::string Step(const std::string& code, int64_t owner) {
        lua_State* thread = lua_newthread(L);
        if (luaL_loadbuffer(thread, code.data(), code.size(), "=stress") != LUA_OK)
            return std::string("load ") + lua_tostring(thread, -1);
        Limits.Owner = owner;
        ArmScriptBudget(thread, Limits);
        const int status = lua_resume(thread, nullptr, 0);
        EndScriptStep(Limits);
        const char* text = lua_tostring(thread, -1);
        std::string out = std::string(status == LUA_OK ? "ok " : "error ") + (text ? text : "(none)");
        lua_pop(L, 1);
        return out;
    }
};

// A thread that pokes the step of `limits` as the watchdog does, but every 100 microseconds, until it goes.
class FastPoker {
public:
    explicit FastPoker(stScriptLimits& limits)
        : m_Thread([this, &limits] {
              while (!m_Stop.load()) {
                  PokeScriptStep(limits);
                  std::this_thread::sleep_for(std::chrono::microseconds(100));
              }
          }) {}
    ~FastPoker() {
        m_Stop = true;
        m_Thread.join();
    }

private:
    std::atomic<bool> m_Stop{false};
    std::thread m_Thread;
};

// Steps of a script that calls and returns (a recursion 150 levels deep), makes garbage and collects (each
// full collection frees call records the recursion left), run while they are poked thousands of times a
// second: each ends on its own limit, with its own report, or finishes with its result. The other limits
// are out of reach in each (a budget without end, a step's time of an hour, a depth of 100,000).
TEST_F(ScriptLimitsTest, StepsPokedThousandsOfTimesASecondEndOnTheirOwnLimits) {
    const char* const kBody =
        "local function depth(n) if n == 0 then return 0 end return 1 + depth(n - 1) end\n"
        "local function round() local sum = depth(150) local t = {} for i = 1, 50 do t[i] = {i} end "
        "collectgarbage() return sum end\n";
    const struct {
        const char* name;
        std::string code;
        int64_t budget;
        int64_t timeMs;
        int depth;
        bool closing;
        std::string out;  // the step's result, or the start of its error
    } cases[] = {
        {"finishes",
         std::string(kBody) + "local sum = 0 for i = 1, 200 do sum = sum + round() end return sum", INT64_MAX,
         3'600'000, 100'000, false, "ok 30000"},
        {"budget", std::string(kBody) + "while true do round() end", 2'000'000, 3'600'000, 100'000, false,
         "error stress:"},
        {"time", std::string(kBody) + "while true do round() end", INT64_MAX, 100, 100'000, false,
         "error stress:"},
        {"depth", std::string(kBody) + "while true do round() depth(2000) end", INT64_MAX, 3'600'000, 1000,
         false, "error stress:"},
        {"closing", std::string(kBody) + "while true do round() end", INT64_MAX, 3'600'000, 100'000, true,
         "error stress:"},
    };
    const struct {
        const char* name;
        const char* says;  // what the error says
    } reports[] = {
        {"budget", "the script ran more than 2000000 instructions without waiting"},
        {"time", "the script ran more than 0.1 seconds without waiting"},
        {"depth", "the script's calls went more than 1000 levels deep"},
        {"closing", "the game is closing"},
    };
    stLimitedState state;
    ASSERT_NE(state.L, nullptr);
    const FastPoker poker(state.Limits);
    int64_t owner = 0;
    for (int round = 0; round < 5; ++round) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " round " + std::to_string(round));
            state.Limits.InstructionBudget = c.budget;
            state.Limits.StepTimeLimitMs = c.timeMs;
            state.Limits.CallDepthLimit = c.depth;
            g_Closing = c.closing;
            const std::string out = state.Step(c.code, ++owner);
            g_Closing = false;
            EXPECT_EQ(out.rfind(c.out, 0), 0u) << out;
            for (const auto& r : reports)
                EXPECT_EQ(out.find(r.says) != std::string::npos, std::string(r.name) == c.name) << out;
        }
    }
}

// A poke's event whose flag an earlier event took is told by its count of 1: it counts nothing against the
// budget. count_only() sets the count to 1 as a poke does, without the flag, 100,000 times in a loop of some
// 500,000 instructions, well within the budget of 3 million: counted as whole hook steps, they would be 100
// million. And the count goes back to the hook's step: the loop after it is counted as before.
TEST_F(ScriptLimitsTest, APokesEventWithoutItsFlagCountsNothing) {
    stLimitedState state;
    ASSERT_NE(state.L, nullptr);
    lua_pushcfunction(state.L, [](lua_State* L) -> int {
        lua_sethook(L, lua_gethook(L), lua_gethookmask(L), 1);
        return 0;
    });
    lua_setglobal(state.L, "count_only");
    state.Limits.InstructionBudget = 3'000'000;
    state.Limits.StepTimeLimitMs = 3'600'000;
    EXPECT_EQ(state.Step("for i = 1, 100000 do count_only() end return 'done'", 1), "ok done");
    EXPECT_EQ(state.Limits.Hit, eScriptLimitHit::None);
    EXPECT_EQ(state.Step("count_only() for i = 1, 1e7 do end return 'done'", 2).rfind("error ", 0), 0u);
    EXPECT_EQ(state.Limits.Hit, eScriptLimitHit::Budget);
}

// A poke that comes between the steps of a span (a skip-all's), when no step runs to be poked, is taken at
// the next step's first instruction: a closing game fails a step of two instructions, far fewer than the
// hook's step of 1,000.
TEST_F(ScriptLimitsTest, APokeBetweenStepsIsTakenAtTheNextStepsFirstInstruction) {
    stLimitedState state;
    ASSERT_NE(state.L, nullptr);
    state.Limits.Owner = 1;
    BeginScriptSpan(state.Limits);
    g_Closing = true;
    PokeScriptStep(state.Limits);
    const std::string out = state.Step("return 'ran'", 1);
    g_Closing = false;
    EndScriptSpan(state.Limits);
    EXPECT_EQ(out, "error stress:1: the game is closing");
}

// A step resumed from the host's protected call (ResumeFromHost): what the step's own thread raises or
// yields comes back from its resume as ever; an error raised past that thread, by a call that runs code on
// the main thread or on another thread that does not run (an error, a loop past the budget, a yield, a full
// memory), comes back to the host with its value on the main thread, where Lua would have called the panic
// handler and aborted. The state goes on: a step after each runs.
TEST_F(ScriptLimitsTest, AnErrorRaisedPastTheStepsThreadComesBackToTheHost) {
    stLimitedState state;
    ASSERT_NE(state.L, nullptr);
    // on_main(f) calls f on the main thread, on_other(f) on a new thread, both unprotected, as a careless
    // call of the host's would; yield_now() yields the thread it runs on.
    lua_pushcfunction(state.L, [](lua_State* L) -> int {
        lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_MAINTHREAD);
        lua_State* main = lua_tothread(L, -1);
        lua_pushvalue(L, 1);
        lua_xmove(L, main, 1);
        lua_call(main, 0, 0);
        return 0;
    });
    lua_setglobal(state.L, "on_main");
    lua_pushcfunction(state.L, [](lua_State* L) -> int {
        lua_State* other = lua_newthread(L);
        lua_pushvalue(L, 1);
        lua_xmove(L, other, 1);
        lua_call(other, 0, 0);
        return 0;
    });
    lua_setglobal(state.L, "on_other");
    lua_pushcfunction(state.L, [](lua_State* L) -> int { return lua_yield(L, 0); });
    lua_setglobal(state.L, "yield_now");
    state.Limits.InstructionBudget = 100'000;
    state.Limits.MemoryLimit = state.Limits.MemoryInUse + (size_t{4} << 20);
    const struct {
        const char* code;
        int status;
        bool escaped;
        const char* value;  // the error value or result, from its start
    } cases[] = {
        {"return 'done'", LUA_OK, false, "done"},
        {"yield_now()", LUA_YIELD, false, ""},
        {"error('own', 0)", LUA_ERRRUN, false, "own"},
        {"on_main(function() error('main', 0) end)", LUA_ERRRUN, true, "main"},
        {"on_main(function() while true do end end)", LUA_ERRRUN, true,
         "stress:1: the script ran more than 100000 instructions without waiting"},
        {"on_main(function() yield_now() end)", LUA_ERRRUN, true,
         "attempt to yield from outside a coroutine"},
        {"on_main(function() local s = 'x' while true do s = s .. s end end)", LUA_ERRMEM, true,
         "not enough memory"},
        {"on_other(function() error('other', 0) end)", LUA_ERRRUN, true, "other"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        lua_State* thread = lua_newthread(state.L);
        ASSERT_EQ(luaL_loadbuffer(thread, c.code, std::strlen(c.code), "=stress"), LUA_OK);
        ArmScriptBudget(thread, state.Limits);
        bool escaped = false;
        const int status = ResumeFromHost(state.L, thread, 0, escaped);
        EndScriptStep(state.Limits);
        EXPECT_EQ(status, c.status);
        EXPECT_EQ(escaped, c.escaped);
        lua_State* holder = escaped ? state.L : thread;
        const char* value = lua_gettop(holder) > 0 ? lua_tostring(holder, -1) : "";
        EXPECT_EQ(std::string(value ? value : "(not a string)").rfind(c.value, 0), 0u)
            << (value ? value : "");
        if (escaped) lua_pop(state.L, 1);
        lua_pop(state.L, 1);  // the thread
        EXPECT_EQ(lua_gettop(state.L), 0);
        EXPECT_EQ(state.Step("return 'after'", 1), "ok after");
    }
}

}  // namespace
