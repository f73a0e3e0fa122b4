// Finalizers (__gc) of the talk scripts' tables, played by the scenario layer on the recording kit: they
// run once, at the end of the frame whose collection found their table, with Lua's rules of marking;
// one that fails, loops or fills the memory ends its scene like a script error and the layer goes on; a
// closing state runs none of them.
#include "scenario/lua/script_finalizers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/scenario/talk_fixture.h"

namespace {

using namespace talktest;

class ScriptFinalizersTest : public TalkFixture {
protected:
    void SetUp() override {
        TalkFixture::SetUp();
        ASSERT_TRUE(MakeLayer());
    }

    // Plays scene `text` until frame `last` (no keys held): what the standard output got meanwhile.
    std::string Play(const std::string& text, int last) {
        WriteScript("talk/script/scenario/s.lua", text);
        StartScene("talk/script/scenario/s.lua");
        testing::internal::CaptureStdout();
        while (FrameNumber < last) Frame();
        return testing::internal::GetCapturedStdout();
    }

    // Runs `code` in a scene thread, then `collections` times a full collection and a frame (its safe
    // point); then "ok" and the results of `result` (RunLua's words).
    std::string AfterCollections(const std::string& code, int collections, const std::string& result) {
        EXPECT_EQ(RunLua(code).rfind("ok", 0), 0u) << code;
        for (int i = 0; i < collections; ++i) {
            RunLua("collectgarbage()");
            Frame();
        }
        return RunLua(result);
    }

    // Whether the recording screen showed the message `text` (messageNoName).
    bool ShowedMessage(const std::string& text) const {
        return Layer->Recorder->Called("ShowMessage 0 " + text + " 0 0");
    }
};

const char* const kTwoMessages =
    "g_ADVObject:messageNoName('one', nil)\ng_ADVObject:messageNoName('two', nil)\n";

size_t Count(const std::string& text, const std::string& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

// A finalizer runs neither inside the collection that finds its table (collectgarbage() returns first)
// nor more than once: at the end of that frame, so the next frame sees what it did.
TEST_F(ScriptFinalizersTest, AFinalizerRunsOnceAtTheEndOfTheFrameOfItsCollection) {
    Play(
        "local t = setmetatable({}, {__gc = function(o) ran = (ran or 0) + 1 end})\n"
        "t = nil\ncollectgarbage()\nseen = tostring(ran)\ng_ADVObject:waitMust(100)\n",
        1);
    EXPECT_EQ(RunLua("return seen, ran"), "ok nil 1");
    for (int i = 0; i < 3; ++i) {
        RunLua("collectgarbage()");
        Frame();
    }
    EXPECT_EQ(RunLua("return ran"), "ok 1");
    EXPECT_FALSE(Layer->ScriptFinished);
}

// The replaced setmetatable gives Lua's results and errors, and leaves the metatable as the script set
// it.
TEST_F(ScriptFinalizersTest, SetmetatableKeepsLuasResultsAndErrors) {
    const struct {
        const char* code;
        const char* out;
    } cases[] = {
        {"local mt = {__gc = print} local t = {}\n"
         "return setmetatable(t, mt) == t, getmetatable(t) == mt, getmetatable(t).__gc == print, "
         "rawget(mt, '__gc') == print",
         "ok true true true true"},
        {"local t = setmetatable({}, {__gc = print}) return getmetatable(setmetatable(t, nil))", "ok nil"},
        {"return pcall(setmetatable, 1, {})",
         "ok false bad argument #1 to 'setmetatable' (table expected, got number)"},
        {"return pcall(setmetatable, {}, 1)",
         "ok false bad argument #2 to 'setmetatable' (nil or table expected)"},
        {"return pcall(setmetatable, setmetatable({}, {__metatable = 1, __gc = print}), {})",
         "ok false cannot change a protected metatable"},
        {"setmetatable(1, {})",
         "error: [string \"setmetatable(1, {})\"]:1: bad argument #1 to 'setmetatable' "
         "(table expected, got number)"},
    };
    for (const auto& c : cases) EXPECT_EQ(RunLua(c.code), c.out) << c.code;
}

// Lua's rules of marking: a table is marked when its metatable has __gc as it is set, once; its finalizer
// is the __gc of the metatable it has when it runs; the finalizers of one collection run in the reverse
// order of marking; a finalizer that sets the metatable of its table again marks it again.
TEST_F(ScriptFinalizersTest, TablesAreMarkedAndFinalizedByLuasRules) {
    const struct {
        const char* code;
        int collections;
        const char* out;  // the global `log` afterwards
    } cases[] = {
        {"log = '' local mt = {} setmetatable({}, mt) mt.__gc = function() log = log .. 'x' end", 2, "ok "},
        {"log = '' local mt = {__gc = function(o) log = log .. o.i end}\n"
         "for i = 1, 4 do setmetatable({i = i}, mt) end",
         1, "ok 4321"},
        {"log = '' local mt = {__gc = function() log = log .. 'x' end}\n"
         "local t = setmetatable({}, mt) setmetatable(t, mt) setmetatable(t, mt)",
         2, "ok x"},
        {"log = '' local t = setmetatable({}, {__gc = function() log = log .. 'a' end})\n"
         "setmetatable(t, {__gc = function() log = log .. 'b' end})",
         1, "ok b"},
        {"log = '' setmetatable(setmetatable({}, {__gc = print}), {})", 1, "ok "},
        {"log = '' setmetatable({}, {__gc = 1})", 1, "ok "},
        {"log = '' local mt = {}\n"
         "mt.__gc = function(o) log = log .. 'x' if #log < 3 then setmetatable(o, mt) end end\n"
         "setmetatable({}, mt)",
         5, "ok xxx"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(MakeLayer());
        EXPECT_EQ(AfterCollections(c.code, c.collections, "return log"), c.out) << c.code;
    }
}

// Finalizers that fail, never end (also catching the failure), cannot wait or keep making finalized
// tables until the memory limit: the first failure of a batch is reported as a script error worded as
// Lua words a finalizer's, the scene ends, the rest of the batch and what is still pending are dropped
// (one report), the state's memory comes back, and the next scene plays.
TEST_F(ScriptFinalizersTest, FailingFinalizersEndTheSceneLikeScriptErrors) {
    const std::string kErrorIn = "ERROR: error in __gc metamethod (talk/script/scenario/s.lua:1: ";
    const struct {
        const char* finalizer;
        const char* error;  // the report's first line, from its start
    } cases[] = {
        {"error('boom')", "boom)\n"},
        {"error({})", "ERROR: error in __gc metamethod (no message)\n"},
        {"while true do end", "the script ran more than 3000000 instructions without waiting)\n"},
        {"while true do pcall(function() while true do end end) end",
         "the script ran more than 3000000 instructions without waiting)\n"},
        {"g_ADVObject:wait(1)",
         "ERROR: error in __gc metamethod (attempt to yield across a C-call boundary)\n"},
        // Each finalizer makes two finalized tables that keep its table and 1.6 kB: their count doubles
        // from batch to batch until the memory (8 MB above what the state held) runs out in the third.
        {"local data = {} for i = 1, 100 do data[i] = i end\n"
         "setmetatable({o, data}, getmetatable(o)) setmetatable({o, data}, getmetatable(o))",
         "ERROR: not enough memory\n"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(MakeLayer());
        FrameNumber = 0;
        Layer->ScriptLimits.InstructionBudget = 3'000'000;
        const size_t before = Layer->ScriptLimits.MemoryInUse;
        Layer->ScriptLimits.MemoryLimit = before + (size_t{8} << 20);
        const std::string script = std::string("local mt = {__gc = function(o) ") + c.finalizer +
                                   " end}\n"
                                   "for i = 1, 1000 do setmetatable({}, mt) end\n"
                                   "while true do collectgarbage() g_ADVObject:waitMust(1) end\n";
        const std::string out = Play(script, 40);
        const std::string expected = c.error[0] == 'E' ? c.error : kErrorIn + c.error;
        EXPECT_EQ(out.rfind(expected, 0), 0u) << c.finalizer << "\n" << out.substr(0, 300);
        EXPECT_EQ(Count(out, "ERROR:"), 1u) << c.finalizer << "\n" << out.substr(0, 600);
        EXPECT_LT(std::count(out.begin(), out.end(), '\n'), 30) << c.finalizer;
        EXPECT_TRUE(Layer->ScriptFinished) << c.finalizer;
        EXPECT_EQ(Layer->Coroutine, nullptr) << c.finalizer;
        EXPECT_LT(Layer->ScriptLimits.MemoryInUse, before + (size_t{256} << 10)) << c.finalizer;
        EXPECT_EQ(Play(kTwoMessages, FrameNumber + 1), "") << c.finalizer;
        EXPECT_TRUE(ShowedMessage("one")) << c.finalizer;
    }
}

// Closing the state (the layer's end, or a new start-up of its scripts) runs no script finalizer, so
// finalizers that never end cannot hold it: neither those of tables still alive nor those already found
// by a collection, nor with the state at its memory limit.
TEST_F(ScriptFinalizersTest, ClosingTheStateRunsNoFinalizer) {
    const char* const kPending =
        "local mt = {__gc = function() g_ADVObject:messageNoName('ran', nil) while true do end end}\n"
        "kept = setmetatable({}, mt)\nfor i = 1, 100 do setmetatable({}, mt) end\ncollectgarbage()\n";
    const char* const kFull =
        "local mt = {__gc = function() local t = {} for i = 1, 1000 do t[i] = i end while true do end end}\n"
        "kept = {}\nfor i = 1, 1000 do kept[i] = setmetatable({}, mt) setmetatable({}, mt) end\n"
        "collectgarbage()\n";
    for (const char* code : {kPending, kFull}) {
        for (const bool restart : {false, true}) {
            ASSERT_TRUE(MakeLayer());
            EXPECT_EQ(RunLua(code), "ok") << code;
            // Nothing more fits: a finalizer that ran now would fail at its first allocation.
            Layer->ScriptLimits.MemoryLimit = Layer->ScriptLimits.MemoryInUse;
            if (restart) {
                EXPECT_TRUE(Layer->InitLua()) << code;
                Layer->ScriptLimits.MemoryLimit = kScriptMemoryLimit;
                Frame();
                EXPECT_EQ(RunLua("return kept"), "ok nil") << code;
            }
            EXPECT_FALSE(ShowedMessage("ran")) << code;
            Layer.reset();
        }
    }
}

}  // namespace
