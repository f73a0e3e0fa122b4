// The talk scripts' xpcall: Lua 5.3's checks, results and messages (worked out from Lua 5.3's xpcall and
// message handling: the handler gets the error value and its first result is the error; a handler that
// fails in turn ends in "error in error handling"; a memory error reaches no handler), a yield across it, and
// the limits: a message handler is not called for a limit's error, so a handler that loops or works long
// cannot hold the step once a limit has ended it, and a handler of the script's own error runs under every
// bound.
#include "scenario/lua/script_protected_call.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/record/record_quit.h"
#include "scenario/lua/script_limits.h"
#include "tests/scenario/processor_time_bound.h"
#include "tests/scenario/talk_fixture.h"

namespace {

using namespace talktest;

constexpr int64_t kNoBudget = INT64_MAX;
constexpr int64_t kAnHourMs = 3'600'000;

class ScriptProtectedCallTest : public TalkFixture {
protected:
    void SetUp() override {
        TalkFixture::SetUp();
        ASSERT_TRUE(MakeLayer());
    }

    // Plays scene `text` until frame `last`: what the standard output got meanwhile.
    std::string Play(const std::string& text, int last) {
        WriteScript("talk/script/scenario/s.lua", text);
        StartScene("talk/script/scenario/s.lua");
        testing::internal::CaptureStdout();
        while (FrameNumber < last) Frame();
        return testing::internal::GetCapturedStdout();
    }
};

TEST_F(ScriptProtectedCallTest, ChecksResultsAndMessagesAreLuas) {
    const struct {
        const char* code;
        const char* out;  // RunLua's words: "ok" and the results
    } cases[] = {
        {"return pcall(xpcall)", "ok false bad argument #2 to 'xpcall' (function expected, got no value)"},
        {"return pcall(xpcall, print)",
         "ok false bad argument #2 to 'xpcall' (function expected, got no value)"},
        {"return pcall(xpcall, print, 1)",
         "ok false bad argument #2 to 'xpcall' (function expected, got number)"},
        // The function's results after true; its arguments are the ones after the handler.
        {"return xpcall(function(...) return ... end, print, 1, 2, 3)", "ok true 1 2 3"},
        {"return select('#', xpcall(function() end, print))", "ok 1"},
        // An error: false and the handler's first result, the handler given the error value as it is.
        {"return xpcall(error, function(e) return 'h:' .. e end, 'boom', 0)", "ok false h:boom"},
        {"return xpcall(error, function(e) return 1, 2 end, 'x')", "ok false 1"},
        {"return xpcall(error, function() end, 'x')", "ok false nil"},
        {"local t = {} local ok, e = xpcall(error, function(e) return e end, t) return ok, e == t",
         "ok false true"},
        {"return xpcall(nil, function(e) return 'h:' .. e end)", "ok false h:attempt to call a nil value"},
        {"return xpcall(error, tostring, 12)", "ok false 12"},
        // A handler that fails fails again for its own error, until Lua gives up.
        {"return xpcall(error, error, 'boom')", "ok false error in error handling"},
        {"return xpcall(error, function(e) error('again', 0) end)", "ok false error in error handling"},
        // A memory error reaches no handler.
        {"return xpcall(function() local s = 'x' while true do s = s .. s end end, function(e) return 'h' "
         "end)",
         "ok false not enough memory"},
        // Nested: each handler handles the errors of its own call.
        {"return xpcall(function() local ok, e = xpcall(error, function(e) return 'in:' .. e end, 'a', 0) "
         "error(e .. '/b', 0) end, function(e) return 'out:' .. e end)",
         "ok false out:in:a/b"},
    };
    for (const auto& c : cases) EXPECT_EQ(RunLua(c.code), c.out) << c.code;
}

// The game's handler finds the script's handler in the frame of the xpcall whose error it handles: calls in
// progress on two threads, each stopped inside its xpcall by a yield and resumed in the other order, with
// calls made meanwhile on the main thread, nested ones among them; each error reaches the handler of its
// own call.
TEST_F(ScriptProtectedCallTest, CallsInProgressOnTwoThreadsKeepTheirOwnHandlers) {
    lua_State* L = Layer->MainState;
    lua_register(L, "yield", [](lua_State* S) -> int { return lua_yield(S, 0); });
    lua_State* threads[2] = {};
    int refs[2] = {};
    const char* const chunks[2] = {
        "return xpcall(function() yield() error('a', 0) end, function(e) return 'A:' .. e end)",
        "return xpcall(function() yield() error('b', 0) end, function(e) return 'B:' .. e end)"};
    for (int i = 0; i < 2; ++i) {
        threads[i] = lua_newthread(L);
        refs[i] = luaL_ref(L, LUA_REGISTRYINDEX);
        ASSERT_EQ(luaL_loadstring(threads[i], chunks[i]), LUA_OK);
        ASSERT_EQ(lua_resume(threads[i], nullptr, 0), LUA_YIELD);
    }
    EXPECT_EQ(
        RunLua("return xpcall(function() return xpcall(error, function(e) return 'in:' .. e end, 'c', 0) "
               "end, tostring)"),
        "ok true false in:c");
    for (int i : {1, 0}) {
        ASSERT_EQ(lua_resume(threads[i], nullptr, 0), LUA_OK);
        ASSERT_EQ(lua_gettop(threads[i]), 2);
        EXPECT_FALSE(lua_toboolean(threads[i], 1));
        EXPECT_STREQ(lua_tostring(threads[i], 2), i == 0 ? "A:a" : "B:b");
        luaL_unref(L, LUA_REGISTRYINDEX, refs[i]);
    }
    EXPECT_EQ(RunLua("return xpcall(error, function(e) return 'main:' .. e end, 'd', 0)"), "ok false main:d");
}

// A wait inside the called function yields across xpcall and comes back into it; an error after the wait
// still reaches the handler.
TEST_F(ScriptProtectedCallTest, AWaitYieldsAcrossIt) {
    const std::string out = Play(
        "local ok, v = xpcall(function() g_ADVObject:wait(1) return 'after' end, print)\n"
        "g_ADVObject:messageNoName(tostring(ok) .. ' ' .. v, nil)\n"
        "ok, v = xpcall(function() g_ADVObject:wait(1) error('late', 0) end, function(e) return 'h:' .. e "
        "end)\n"
        "g_ADVObject:messageNoName(tostring(ok) .. ' ' .. v, nil)\n",
        4);
    EXPECT_EQ(out, "");
    EXPECT_TRUE(Layer->Recorder->Called("ShowMessage 0 true after 0 0"));
    Frame({kKeyEnter});
    for (int i = 0; i < 5; ++i) Frame();
    EXPECT_TRUE(Layer->Recorder->Called("ShowMessage 0 false h:late 0 0"));
}

// A message handler that loops, or works 2e9 loop turns, ends on the limit the case sets (the others out of
// reach) with that limit's report naming the handler's line, and has run once (the script's own error), not
// again for the limit's; so does a closing game. An error raised by the game's own loop in C
// (CheckScriptStep) for a limit calls no handler at all. The scene ends, and the next one plays.
TEST_F(ScriptProtectedCallTest, AHandlerRunsUnderTheLimitsAndNotForTheirErrors) {
    const char* const kLoop =
        "xpcall(error, function(e) handled = (handled or 0) + 1 while true do end end)\n";
    const struct {
        const char* script;
        int64_t budget;
        int64_t timeMs;
        bool closing;
        const char* error;  // the report's first line
        const char* handled;
    } cases[] = {
        {kLoop, kNoBudget, 200, false,
         "ERROR: talk/script/scenario/s.lua:1: the script ran more than 0.2 seconds without waiting\n",
         "ok 1"},
        {kLoop, 3'000'000, kAnHourMs, false,
         "ERROR: talk/script/scenario/s.lua:1: the script ran more than 3000000 instructions without "
         "waiting\n",
         "ok 1"},
        {kLoop, kNoBudget, kAnHourMs, true, "ERROR: talk/script/scenario/s.lua:1: the game is closing\n",
         "ok 1"},
        {"xpcall(error, function(e) handled = (handled or 0) + 1 for i = 1, 2e9 do end return e end)\n",
         kNoBudget, 200, false,
         "ERROR: talk/script/scenario/s.lua:1: the script ran more than 0.2 seconds without waiting\n",
         "ok 1"},
        {"xpcall(checked_spin, function(e) handled = (handled or 0) + 1 while true do end end)\n", kNoBudget,
         200, false,
         "ERROR: talk/script/scenario/s.lua:1: the script ran more than 0.2 seconds without waiting\n",
         "ok nil"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const ProcessorTimeBound bound(600);
        ASSERT_TRUE(MakeLayer());
        FrameNumber = 0;
        Layer->ScriptLimits.InstructionBudget = c.budget;
        Layer->ScriptLimits.StepTimeLimitMs = c.timeMs;
        // A C function that loops without end, looking at the step as the game's own loops do.
        lua_pushcfunction(Layer->MainState, [](lua_State* L) -> int {
            for (;;) CheckScriptStep(L);
        });
        lua_setglobal(Layer->MainState, "checked_spin");
        reckit::QuitPending() = c.closing;
        const std::string out = Play(c.script, 1);
        reckit::QuitPending() = false;
        EXPECT_EQ(out.rfind(c.error, 0), 0u) << out.substr(0, 300);
        EXPECT_TRUE(Layer->ScriptFinished);
        EXPECT_EQ(Layer->Coroutine, nullptr);
        EXPECT_EQ(RunLua("return handled"), c.handled);
        EXPECT_EQ(Play("g_ADVObject:messageNoName('next', nil)\n", 2), "");
        EXPECT_TRUE(Layer->Recorder->Called("ShowMessage 0 next 0 0"));
    }
}

}  // namespace
