// Finalizers (__gc) of the talk scripts' tables, played by the scenario layer on the recording kit: they
// run once, at the end of the frame whose collection found their table, with Lua 5.3's rules of marking
// and calling; one that fails, loops or fills the memory is reported naming the script that set it, and
// ends its own scene like a script error, never another scene; a closing state runs none of them.
#include "scenario/lua/script_finalizers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "tests/scenario/processor_time_bound.h"
#include "tests/scenario/talk_fixture.h"

namespace {

using namespace talktest;

class ScriptFinalizersTest : public TalkFixture {
protected:
    void SetUp() override {
        TalkFixture::SetUp();
        ASSERT_TRUE(MakeLayer());
    }

    // Plays scene `text` (as scenario/`name`) until frame `last` (no keys held): what the standard output
    // got meanwhile.
    std::string Play(const std::string& text, int last, const std::string& name = "s.lua") {
        WriteScript("talk/script/scenario/" + name, text);
        StartScene("talk/script/scenario/" + name);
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

// Lua 5.3's rules of marking: a table is marked when its metatable has __gc as it is set, once; its
// finalizer is the __gc of the metatable it has when it runs, called only when it is a function (a
// callable table, a number or false marks the table and is then passed over without an error); the
// finalizers of one collection run in the reverse order of marking; a finalizer that sets the metatable of
// its table again marks it again.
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
        {"log = '' setmetatable({}, {__gc = false})", 1, "ok "},
        {"log = '' local call = setmetatable({}, {__call = function() log = log .. 'x' end})\n"
         "setmetatable({}, {__gc = call})",
         2, "ok "},
        {"log = '' local call = setmetatable({}, {__call = function() log = log .. 'x' end})\n"
         "local mt = {__gc = call} setmetatable({}, mt) mt.__gc = function() log = log .. 'f' end",
         1, "ok f"},
        {"log = '' local mt = {}\n"
         "mt.__gc = function(o) log = log .. 'x' if #log < 3 then setmetatable(o, mt) end end\n"
         "setmetatable({}, mt)",
         5, "ok xxx"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(MakeLayer());
        testing::internal::CaptureStdout();
        EXPECT_EQ(AfterCollections(c.code, c.collections, "return log"), c.out) << c.code;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "") << c.code;
    }
}

// Finalizers that fail, never end (also catching the failure, or in a message handler of xpcall, which is
// called once for the script's own error and not again for the limit's), loop on long library calls, cannot
// wait or keep making finalized tables until the memory limit: the first failure of a batch is reported as
// a script error worded as Lua words a finalizer's, with the script that set the finalizer; the scene,
// which set it, ends; the rest of the batch and what is still pending are dropped (one report), the
// state's memory comes back, and the next scene plays. Each case sets the limit it is about (a budget of 3
// million instructions, a step's time of 0.2 s, the memory) and puts the others out of reach (an error
// has the budget); the case is bounded by its processor time.
TEST_F(ScriptFinalizersTest, FailingFinalizersEndTheSceneLikeScriptErrors) {
    const std::string kIn = "ERROR: error in __gc metamethod set by talk/script/scenario/s.lua (";
    constexpr int64_t kBudget = 3'000'000, kNoBudget = INT64_MAX;
    constexpr int64_t kTimeMs = 200, kAnHourMs = 3'600'000;
    const char* const kBudgetError =
        "talk/script/scenario/s.lua:1: the script ran more than 3000000 instructions without waiting)\n";
    const char* const kTimeError =
        "talk/script/scenario/s.lua:1: the script ran more than 0.2 seconds without waiting)\n";
    const struct {
        const char* finalizer;
        int64_t budget;
        int64_t timeMs;
        const char* error;  // the report's first line after kIn
        int handled;        // the times the finalizers' message handler ran (its global count), -1: none
    } cases[] = {
        {"error('boom')", kBudget, kAnHourMs, "talk/script/scenario/s.lua:1: boom)\n", -1},
        {"error({})", kBudget, kAnHourMs, "no message)\n", -1},
        {"while true do end", kBudget, kAnHourMs, kBudgetError, -1},
        {"while true do pcall(function() while true do end end) end", kBudget, kAnHourMs, kBudgetError, -1},
        {"local keep = {} for i = 1, 20000 do keep[i] = {i} end while true do collectgarbage() end",
         kNoBudget, kTimeMs, kTimeError, -1},
        {"g_ADVObject:wait(1)", kBudget, kAnHourMs, "attempt to yield across a C-call boundary)\n", -1},
        // Each finalizer makes two finalized tables that keep its table and 1.6 kB: their count doubles
        // from batch to batch until the memory (8 MB above what the state held) runs out in the third.
        {"local data = {} for i = 1, 100 do data[i] = i end\n"
         "setmetatable({o, data}, getmetatable(o)) setmetatable({o, data}, getmetatable(o))",
         kNoBudget, kAnHourMs, "not enough memory)\n", -1},
        // The handler loops: the limit ends it, and it is not called again for the limit's error.
        {"xpcall(error, function(e) handled = (handled or 0) + 1 while true do end end)", kNoBudget, kTimeMs,
         kTimeError, 1},
        {"xpcall(error, function(e) handled = (handled or 0) + 1 while true do end end)", kBudget, kAnHourMs,
         kBudgetError, 1},
        // A handler of 2e9 loop turns that then returns: the step's time ends its first call.
        {"xpcall(error, function(e) handled = (handled or 0) + 1 for i = 1, 2e9 do end return e end)",
         kNoBudget, kTimeMs, kTimeError, 1},
    };
    for (const auto& c : cases) {
        const ProcessorTimeBound bound(600);
        ASSERT_TRUE(MakeLayer());
        FrameNumber = 0;
        Layer->ScriptLimits.InstructionBudget = c.budget;
        Layer->ScriptLimits.StepTimeLimitMs = c.timeMs;
        const size_t before = Layer->ScriptLimits.MemoryInUse;
        Layer->ScriptLimits.MemoryLimit = before + (size_t{8} << 20);
        const std::string script = std::string("local mt = {__gc = function(o) ") + c.finalizer +
                                   " end}\n"
                                   "for i = 1, 1000 do setmetatable({}, mt) end\n"
                                   "while true do collectgarbage() g_ADVObject:waitMust(1) end\n";
        const std::string out = Play(script, 40);
        EXPECT_EQ(out.rfind(kIn + c.error, 0), 0u) << c.finalizer << "\n" << out.substr(0, 300);
        EXPECT_EQ(Count(out, "ERROR:"), 1u) << c.finalizer << "\n" << out.substr(0, 600);
        EXPECT_LT(std::count(out.begin(), out.end(), '\n'), 30) << c.finalizer;
        EXPECT_TRUE(Layer->ScriptFinished) << c.finalizer;
        EXPECT_EQ(Layer->Coroutine, nullptr) << c.finalizer;
        EXPECT_LT(Layer->ScriptLimits.MemoryInUse, before + (size_t{256} << 10)) << c.finalizer;
        EXPECT_EQ(RunLua("return handled"), c.handled < 0 ? "ok nil" : "ok " + std::to_string(c.handled))
            << c.finalizer;
        EXPECT_EQ(Play(kTwoMessages, FrameNumber + 1), "") << c.finalizer;
        EXPECT_TRUE(ShowedMessage("one")) << c.finalizer;
    }
}

// All scenes share one state, and a finalizer may fail long after the scene that set it has ended: its
// failure is reported naming the script that set it, drops what is pending, and ends only a scene that
// set it itself. The first scene (first.lua, or the start-up script lib.lua) leaves finalized tables
// behind: three whose finalizer fails, kept alive until the second scene lets them go, or the start of a
// chain in which each finalizer makes the next table and collects, one link a frame, the fifth failing
// some frames into the second scene. The second scene (second.lua) lets go of `left` and collects, waits
// 3 frames and sets `after`, then waits on: it goes on past the failure. Its own failing finalizer still
// ends it.
TEST_F(ScriptFinalizersTest, AFinalizerFailureEndsOnlyTheSceneThatSetIt) {
    const char* const kLeft =
        "local mt = {__gc = function() error('left behind') end}\n"
        "left = {} for i = 1, 3 do left[i] = setmetatable({}, mt) end\n";
    const char* const kChain =
        "local n = 0 local mt\n"
        "mt = {__gc = function() n = n + 1 if n == 5 then error('link 5') end setmetatable({}, mt) "
        "collectgarbage() end}\n"
        "setmetatable({}, mt) collectgarbage()\n";
    const char* const kSecond =
        "left = nil collectgarbage()\ng_ADVObject:waitMust(3)\nafter = true\n"
        "g_ADVObject:waitMust(100)\n";
    const char* const kOwn =
        "local t = setmetatable({}, {__gc = function() error('own') end})\nt = nil collectgarbage()\n"
        "g_ADVObject:waitMust(3)\nafter = true\ng_ADVObject:waitMust(100)\n";
    const struct {
        const char* lib;     // lib.lua ("" for the fixture's)
        const char* first;   // first.lua, played at frame 1 ("" for none)
        const char* second;  // second.lua, started at frame 3
        const char* error;   // the report's first line
        bool goesOn;         // the second scene runs on past the failure
    } cases[] = {
        {"", kLeft, kSecond,
         "ERROR: error in __gc metamethod set by talk/script/scenario/first.lua "
         "(talk/script/scenario/first.lua:1: left behind)\n",
         true},
        {"", kChain, kSecond,
         "ERROR: error in __gc metamethod set by talk/script/scenario/first.lua "
         "(talk/script/scenario/first.lua:2: link 5)\n",
         true},
        {kLeft, "", kSecond,
         "ERROR: error in __gc metamethod set by talk/script/lib.lua (talk/script/lib.lua:1: left behind)\n",
         true},
        {"", "", kOwn,
         "ERROR: error in __gc metamethod set by talk/script/scenario/second.lua "
         "(talk/script/scenario/second.lua:1: own)\n",
         false},
    };
    for (const auto& c : cases) {
        if (c.lib[0]) WriteScript("talk/script/lib.lua", c.lib);
        ASSERT_TRUE(MakeLayer());
        FrameNumber = 0;
        std::string out = c.first[0] ? Play(c.first, 2, "first.lua") : "";
        EXPECT_TRUE(Layer->ScriptFinished) << c.second;
        out += Play(c.second, 12, "second.lua");
        EXPECT_EQ(out.rfind(c.error, 0), 0u) << c.second << "\n" << out.substr(0, 300);
        EXPECT_EQ(Count(out, "ERROR:"), 1u) << c.second << "\n" << out.substr(0, 600);
        EXPECT_EQ(Layer->ScriptFinished, !c.goesOn) << c.second;
        EXPECT_EQ(RunLua("return after"), c.goesOn ? "ok true" : "ok nil") << c.second;
        WriteScript("talk/script/lib.lua", "libLoaded = true\n");
    }
}

// Each owner's finalizers (the owner: the scene that set them, counted by its starts) run as a step of
// their own, with a budget of their own (3,000,000 instructions here), whatever another owner's did
// before them in the batch: a failure drops only its own owner's finalizers and ends only a scene that is
// that owner. The first scene (first.lua, frames 1-2) leaves a finalized table, or starts a chain in which
// each finalizer makes the next table and collects, one link a frame (link k at the end of frame k). The
// second (second.lua, from frame 3) sets one of its own and lets go of what the first left (the chain's
// fourth link lets go of it instead), so that one collection finds both owners' tables and the next safe
// point runs them in one batch, the table marked last first (Lua's reverse order of marking). The
// finalizers count an empty loop of 2,000,000 (2,900,000, 500,000) instructions first: two of them take
// more than one budget.
TEST_F(ScriptFinalizersTest, EachOwnersFinalizersRunAsAStepOfTheirOwn) {
    const struct {
        const char* first;
        const char* second;
        const char* error;  // the report's first line, "" for none
        const char* ran;    // the global `ran` afterwards: the finalizers that ran, in order
        bool goesOn;        // the second scene runs on past the batch
    } cases[] = {
        // The chain fails at link 5 after spending two thirds of its budget; the second scene's
        // finalizer, let go of by link 4, runs after it, within a budget of its own.
        {"local n = 0 local mt\n"
         "mt = {__gc = function() n = n + 1 if n == 4 then held = nil end if n == 5 then "
         "for i = 1, 2000000 do end error('link 5') end setmetatable({}, mt) collectgarbage() end}\n"
         "setmetatable({}, mt) collectgarbage()\n",
         "held = setmetatable({}, {__gc = function() for i = 1, 2000000 do end ran = (ran or '') .. 'second "
         "' "
         "end})\ng_ADVObject:waitMust(3)\nafter = true\ng_ADVObject:waitMust(100)\n",
         "ERROR: error in __gc metamethod set by talk/script/scenario/first.lua "
         "(talk/script/scenario/first.lua:2: link 5)\n",
         "ok second ", true},
        // The second scene's finalizer spends nearly a whole budget; the first scene's runs after it.
        {"light = setmetatable({}, {__gc = function() for i = 1, 500000 do end ran = (ran or '') .. 'first ' "
         "end})\n",
         "local heavy = setmetatable({}, {__gc = function() for i = 1, 2900000 do end "
         "ran = (ran or '') .. 'second ' end})\nheavy = nil light = nil collectgarbage()\n"
         "g_ADVObject:waitMust(3)\nafter = true\ng_ADVObject:waitMust(100)\n",
         "", "ok second first ", true},
        // The second scene's own finalizer fails: that scene ends, and the first scene's runs after it.
        {"left = setmetatable({}, {__gc = function() ran = (ran or '') .. 'first ' end})\n",
         "local own = setmetatable({}, {__gc = function() error('own') end})\n"
         "own = nil left = nil collectgarbage()\ng_ADVObject:waitMust(3)\nafter = true\n"
         "g_ADVObject:waitMust(100)\n",
         "ERROR: error in __gc metamethod set by talk/script/scenario/second.lua "
         "(talk/script/scenario/second.lua:1: own)\n",
         "ok first ", false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(MakeLayer());
        FrameNumber = 0;
        Layer->ScriptLimits.InstructionBudget = 3'000'000;
        std::string out = Play(c.first, 2, "first.lua");
        EXPECT_TRUE(Layer->ScriptFinished) << c.second;
        out += Play(c.second, 12, "second.lua");
        if (c.error[0]) {
            EXPECT_EQ(out.rfind(c.error, 0), 0u) << c.second << "\n" << out.substr(0, 300);
            EXPECT_EQ(Count(out, "ERROR:"), 1u) << c.second << "\n" << out.substr(0, 600);
        } else {
            EXPECT_EQ(out, "") << c.second;
        }
        EXPECT_EQ(RunLua("return ran"), c.ran) << c.second;
        EXPECT_EQ(Layer->ScriptFinished, !c.goesOn) << c.second;
        EXPECT_EQ(RunLua("return after"), c.goesOn ? "ok true" : "ok nil") << c.second;
    }
}

// One batch runs the finalizers of at most kFinalizerOwnersPerBatch owners (3): those of the owners after
// them wait at the head of the pending list and run at the next safe point, before what was found after
// them. Scenes 1 to 4 each keep a finalized table, which logs the scene's number; scene 5 lets go of all
// four and collects: the table marked last comes first, so the batch at the end of that frame runs scenes
// 4, 3 and 2. A collection then finds scene 5's own table: the next batch runs scene 1's, then scene 5's.
TEST_F(ScriptFinalizersTest, FinalizersOfOwnersPastABatchsLimitRunFirstAtTheNextSafePoint) {
    ASSERT_EQ(kFinalizerOwnersPerBatch, 3);
    FrameNumber = 0;
    for (int scene = 1; scene <= 4; ++scene) {
        const std::string n = std::to_string(scene);
        EXPECT_EQ(Play("keep = keep or {}\nkeep[" + n +
                           "] = setmetatable({}, {__gc = function() log = (log or '') "
                           ".. '" +
                           n + "' end})\n",
                       scene, "s" + n + ".lua"),
                  "");
    }
    EXPECT_EQ(
        Play(
            "mine = setmetatable({}, {__gc = function() log = log .. '5' end})\nkeep = nil collectgarbage()\n"
            "g_ADVObject:waitMust(100)\n",
            5, "s5.lua"),
        "");
    EXPECT_EQ(RunLua("return log"), "ok 432");
    EXPECT_EQ(RunLua("mine = nil collectgarbage()"), "ok");
    Frame();
    EXPECT_EQ(RunLua("return log"), "ok 43215");
    Frame();
    EXPECT_EQ(RunLua("return log"), "ok 43215");
    EXPECT_FALSE(Layer->ScriptFinished);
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
