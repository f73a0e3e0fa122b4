// The scenario layer's frame loop driven by scripted keys: script start, advance and finish, waits, the
// hidden window, Skip, skip-all, choices, automatic mode, the backlog, failures and reset.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "platform/os.h"
#include "platform/record/record_quit.h"
#include "scenario/adv_draw_layer.h"
#include "scenario/lua/lua_binding.h"
#include "tests/scenario/processor_time_bound.h"
#include "tests/scenario/talk_fixture.h"

namespace {

using namespace talktest;

using Keys = std::map<int, std::set<int>>;  // frame -> keys held in that frame

const char* const kTwoMessages =
    "g_ADVObject:messageNoName('one', nil)\ng_ADVObject:messageNoName('two', nil)\n";

// Limits out of reach, for a case about another limit: a budget without end, a step's time of an hour, and a
// hook step that no loop reaches (only a poke runs the hook).
constexpr int64_t kNoBudget = INT64_MAX;
constexpr int64_t kAnHourMs = 3'600'000;
constexpr int kNoCountEvent = INT_MAX;

class BasicADVLayerTest : public TalkFixture {
protected:
    void SetUp() override {
        TalkFixture::SetUp();
        ASSERT_TRUE(MakeLayer());
    }

    // Writes scene `text`, starts it and runs frames 1..last with `keys`; returns "<frame> <call>" for every
    // talk-screen call that starts with `prefix`.
    std::vector<std::string> Play(const std::string& text, int last, const Keys& keys = {},
                                  const std::string& prefix = "ShowMessage") {
        WriteScript("talk/script/scenario/s.lua", text);
        StartScene("talk/script/scenario/s.lua");
        return Continue(last, keys, prefix);
    }
    std::vector<std::string> Continue(int last, const Keys& keys = {},
                                      const std::string& prefix = "ShowMessage") {
        std::vector<std::string> out;
        while (FrameNumber < last) {
            const auto found = keys.find(FrameNumber + 1);
            const size_t before = Layer->Recorder->Calls.size();
            Frame(found == keys.end() ? std::set<int>{} : found->second);
            for (size_t i = before; i < Layer->Recorder->Calls.size(); ++i)
                if (Layer->Recorder->Calls[i].rfind(prefix, 0) == 0)
                    out.push_back(std::to_string(FrameNumber) + " " + Layer->Recorder->Calls[i]);
        }
        return out;
    }
    // Plays `script` (a set-up line, then a loop on line 2) in a new layer and expects the step's time (0.2 s
    // here) to end it: the time's report naming its line 2, the scene over and, once it is stopped, the
    // state's memory back (within 1 MB) and the next scene plays. The other limits are out of reach: the
    // budget has no end, and the set-up line, which may take long on a slow build, runs as a step of its own
    // (it waits a frame at its end) with an hour's room. With `onlyPokes`, the count event is out of reach
    // too: only the watchdog's poke runs the hook, so nothing else can end the loop (the case is bounded by
    // its processor time instead, far above what it takes).
    void ExpectEndsOnTheStepsTime(const char* script, bool onlyPokes = false) {
        SCOPED_TRACE(script);
        const ProcessorTimeBound bound(600);
        ASSERT_TRUE(MakeLayer());
        FrameNumber = 0;
        const size_t before = Layer->ScriptLimits.MemoryInUse;
        Layer->ScriptLimits.InstructionBudget = kNoBudget;
        Layer->ScriptLimits.StepTimeLimitMs = kAnHourMs;
        if (onlyPokes) Layer->ScriptLimits.HookStep = kNoCountEvent;
        const std::string text = script;
        const size_t setUp = text.find('\n');
        testing::internal::CaptureStdout();
        Play(text.substr(0, setUp) + " g_ADVObject:wait(1)" + text.substr(setUp), 1);
        Layer->ScriptLimits.StepTimeLimitMs = 200;
        Continue(3);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(
            out.rfind("ERROR: talk/script/scenario/s.lua:2: the script ran more than 0.2 seconds without "
                      "waiting\n",
                      0),
            0u)
            << out.substr(0, 300);
        EXPECT_TRUE(Layer->ScriptFinished);
        EXPECT_EQ(Layer->Coroutine, nullptr);
        Layer->Reset();
        EXPECT_LT(Layer->ScriptLimits.MemoryInUse, before + (size_t{1} << 20));
        EXPECT_EQ(Play(kTwoMessages, 4), (std::vector<std::string>{Shown(4, "one")}));
    }

    // The global spin (ms): works that many milliseconds of the thread's processor time in one library call,
    // and counts its calls in Spins.
    void RegisterSpin() {
        Spins = 0;
        lua_pushlightuserdata(Layer->MainState, &Spins);
        lua_pushcclosure(
            Layer->MainState,
            [](lua_State* L) -> int {
                const int64_t until = os::GetThreadCpuNanoseconds() + luaL_checkinteger(L, 1) * 1'000'000;
                while (os::GetThreadCpuNanoseconds() < until) {
                }
                ++*static_cast<int*>(lua_touserdata(L, lua_upvalueindex(1)));
                return 0;
            },
            1);
        lua_setglobal(Layer->MainState, "spin");
    }
    int Spins = 0;

    // Lines "<frame> ShowMessage 0 <text> 0 0" of messageNoName calls.
    static std::string Shown(int frame, const std::string& text) {
        return std::to_string(frame) + " ShowMessage 0 " + text + " 0 0";
    }
};

TEST_F(BasicADVLayerTest, StartRunsToTheFirstYieldInItsFrame) {
    EXPECT_EQ(Play(kTwoMessages, 3), (std::vector<std::string>{Shown(1, "one")}));
    EXPECT_TRUE(Layer->Recorder->Called("StartScript"));
    EXPECT_FALSE(Layer->ScriptFinished);
    // Decide on frame 4 advances: the second message, then the end on frame 5.
    EXPECT_EQ(Continue(5, {{4, {kKeyEnter}}, {5, {}}}), (std::vector<std::string>{Shown(4, "two")}));
    EXPECT_FALSE(Layer->ScriptFinished);
    Continue(6, {{6, {kKeyEnter}}});
    EXPECT_TRUE(Layer->ScriptFinished);
    EXPECT_EQ(Layer->Coroutine, nullptr);
}

// Decide while the text is being revealed shows it whole without advancing, and turns automatic mode off.
TEST_F(BasicADVLayerTest, DecideWhileBusyFinishesWithoutAdvancing) {
    Play(kTwoMessages, 1);
    Layer->MessageSetting.autoMode = true;
    Layer->Recorder->Busy = 1;
    EXPECT_TRUE(Continue(2, {{2, {kKeyEnter}}}).empty());
    EXPECT_FALSE(Layer->MessageSetting.autoMode);
    EXPECT_TRUE(Layer->Recorder->Called("SetAutoIcon 0"));
    Layer->Recorder->Busy = 0;
    EXPECT_EQ(Continue(4, {{4, {kKeyEnter}}}), (std::vector<std::string>{Shown(4, "two")}));
}

// wait (60) from frame 1 counts down on frames 2-61 and resumes on frame 62; Decide on frame 2 cuts it and
// the scene resumes on the next idle frame, 3. waitMust is not cut.
TEST_F(BasicADVLayerTest, WaitIsCutByDecideAndWaitMustIsNot) {
    const struct {
        const char* call;
        Keys keys;
        int shownAt;
    } cases[] = {
        {"wait", {}, 62},
        {"wait", {{2, {kKeyEnter}}}, 3},
        {"waitMust", {}, 62},
        {"waitMust", {{2, {kKeyEnter}}}, 62},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(MakeLayer());
        FrameNumber = 0;
        const std::string script =
            std::string("g_ADVObject:") + c.call + "(60)\ng_ADVObject:messageNoName('after', nil)\n";
        EXPECT_EQ(Play(script, 70, c.keys), (std::vector<std::string>{Shown(c.shownAt, "after")})) << c.call;
    }
}

// The first 30 Message-mode updates after the start frame ignore HideWindow; the 31st (frame 32) takes it.
TEST_F(BasicADVLayerTest, HideWindowIsTakenFromThe31stUpdate) {
    const struct {
        int pressedAt;
        bool hidden;
    } cases[] = {{31, false}, {32, true}};
    for (const auto& c : cases) {
        ASSERT_TRUE(MakeLayer());
        FrameNumber = 0;
        Play(kTwoMessages, c.pressedAt, {{c.pressedAt, {kKeyI}}});
        EXPECT_EQ(Layer->WindowHidden, c.hidden) << c.pressedAt;
        EXPECT_EQ(Layer->Recorder->Called("HideWindow"), c.hidden) << c.pressedAt;
    }
}

// Hidden: waits stop, Skip, Auto and Backlog do nothing; Decide shows the window again.
TEST_F(BasicADVLayerTest, HiddenWindowStopsWaitsUntilDecide) {
    Play("g_ADVObject:wait(100)\ng_ADVObject:messageNoName('after', nil)\n", 32, {{32, {kKeyI}}});
    ASSERT_TRUE(Layer->WindowHidden);
    const int waitLeft = Layer->WaitFrames;
    EXPECT_TRUE(
        Continue(40, {{34, {kKeyCtrl}}, {35, {kKeyCtrl}}, {37, {kKeySpace}}, {39, {kKeyUp}}}).empty());
    EXPECT_EQ(Layer->WaitFrames, waitLeft);
    EXPECT_FALSE(Layer->MessageSetting.autoMode);
    EXPECT_EQ(Layer->Mode, eADVMode::Message);
    Continue(41, {{41, {kKeyEnter}}});
    EXPECT_FALSE(Layer->WindowHidden);
    EXPECT_TRUE(Layer->Recorder->Called("ShowWindow"));
}

// Skip repeats after 5 frames every 5: held from frame 2, hold frames 10, 15, 20 are frames 11, 16, 21. The
// press frame (hold frame 1) has no Hold bit and does not advance.
TEST_F(BasicADVLayerTest, HeldSkipAdvancesOnHoldFrames10And15And20) {
    Keys keys;
    for (int f = 2; f <= 21; ++f) keys[f] = {kKeyCtrl};
    EXPECT_EQ(Play("for i = 1, 9 do g_ADVObject:messageNoName(tostring(i), nil) end\n", 21, keys),
              (std::vector<std::string>{Shown(1, "1"), Shown(11, "2"), Shown(16, "3"), Shown(21, "4")}));
    EXPECT_TRUE(Layer->Skipping);
}

TEST_F(BasicADVLayerTest, StopFastHoldsSkipUntilReleased) {
    Keys keys;
    for (int f = 2; f <= 21; ++f) keys[f] = {kKeyCtrl};
    EXPECT_EQ(
        Play("g_ADVObject:stopFast()\nfor i = 1, 9 do g_ADVObject:messageNoName(tostring(i), nil) end\n", 21,
             keys),
        (std::vector<std::string>{Shown(1, "1")}));
    EXPECT_TRUE(Layer->StopFast);
    Continue(22);
    EXPECT_FALSE(Layer->StopFast);
}

// Skip-all: the rest of the scene in one frame, no voice, only the last music change.
TEST_F(BasicADVLayerTest, SkipAllRunsTheSceneInOneFrame) {
    const char* script =
        "g_ADVObject:messageNoName('start', nil)\n"
        "g_ADVObject:messageWithVoice('ann', 'spoken', 3, nil)\n"
        "g_ADVObject:changeBGM(1)\n"
        "g_ADVObject:wait(100)\n"
        "g_ADVObject:setSelectMessage({'a', 'b'})\n"
        "g_ADVObject:changeBGM(10 + g_ADVObject:getSelectResult())\n"
        "g_ADVObject:messageNoName('end', nil)\n";
    EXPECT_EQ(Play(script, 2, {{2, {kKeyEsc}}}), (std::vector<std::string>{Shown(1, "start")}));
    EXPECT_TRUE(Layer->ScriptFinished);
    EXPECT_FALSE(Layer->SkipAll);
    // getSelectResult gives 0 during skip-all: 10 + 0.
    EXPECT_EQ(Layer->Events, (std::vector<std::string>{"ChangeBGM 10"}));
    EXPECT_FALSE(Layer->Recorder->Called("ShowSelection a b"));
}

// A busy screen is interrupted before a start, before each resume and when skip-all starts: the start
// frame interrupts twice (start, then the first resume), Esc on frame 2 once more.
TEST_F(BasicADVLayerTest, StartResumeAndSkipAllWhileBusyInterruptTheScreen) {
    Layer->Recorder->Busy = 1;
    Play(kTwoMessages, 1);
    EXPECT_EQ(Layer->Events, (std::vector<std::string>(2, "OnInterrupt")));
    Continue(2, {{2, {kKeyEsc}}});
    EXPECT_TRUE(Layer->ScriptFinished);
    EXPECT_EQ(Layer->Events, (std::vector<std::string>(3, "OnInterrupt")));
}

// Down from no selection highlights 0; Up wraps to the last; Down wraps to the first; Decide takes it.
TEST_F(BasicADVLayerTest, ChoiceCursorWrapsAndDecideTakesIt) {
    const char* script =
        "g_ADVObject:setSelectMessage({'a', 'b', 'c'})\n"
        "local r = g_ADVObject:getSelectResult()\n"
        "g_ADVObject:clearSelectMessage()\n"
        "g_ADVObject:messageNoName('took ' .. r, nil)\n";
    const std::vector<std::string> calls = Play(
        script, 7,
        {{2, {kKeyEnter}}, {3, {kKeyDown}}, {4, {kKeyUp}}, {5, {kKeyDown}}, {6, {kKeyUp}}, {7, {kKeyEnter}}},
        "");
    std::vector<std::string> choice;
    for (const std::string& line : calls)
        if (line.find("elect") != std::string::npos || line.find("ShowMessage") != std::string::npos)
            choice.push_back(line);
    EXPECT_EQ(choice,
              (std::vector<std::string>{"1 ClearSelection", "1 ShowSelection a b c", "3 SelectChoice 0",
                                        "4 UnselectChoice 0", "4 SelectChoice 2", "5 UnselectChoice 2",
                                        "5 SelectChoice 0", "6 UnselectChoice 0", "6 SelectChoice 2",
                                        "7 ClearSelection", "7 ShowMessage 0 took 2 0 0"}));
    // Decide on frame 2, with nothing highlighted, did nothing; every cursor step and the decision clicked.
    EXPECT_EQ(Layer->Events, (std::vector<std::string>(5, "PlaySE 0")));
    EXPECT_EQ(Layer->Mode, eADVMode::Message);
}

TEST_F(BasicADVLayerTest, AutoModeAdvancesWhenIdleAndIgnoresInput) {
    const char* script =
        "g_ADVObject:setAutoMode(true, nil, nil, nil)\n"
        "g_ADVObject:messageNoName('one', nil)\n"
        "g_ADVObject:messageNoName('two', nil)\n";
    Layer->Recorder->Busy = 1;
    EXPECT_EQ(Play(script, 3, {{2, {kKeyEnter}}, {3, {kKeyEsc}}}),
              (std::vector<std::string>{Shown(1, "one")}));
    EXPECT_EQ(Layer->Mode, eADVMode::Auto);
    Layer->Recorder->Busy = 0;
    EXPECT_EQ(Continue(4), (std::vector<std::string>{Shown(4, "two")}));
}

// The Space key toggles automatic mode in Message mode; then an idle screen advances by itself.
TEST_F(BasicADVLayerTest, AutoKeyTogglesAutomaticMode) {
    EXPECT_EQ(Play(kTwoMessages, 3, {{2, {kKeySpace}}}),
              (std::vector<std::string>{Shown(1, "one"), Shown(3, "two")}));
    EXPECT_TRUE(Layer->Recorder->Called("SetAutoIcon 1"));
}

// Opening the backlog cuts a wait (the scene goes on behind it) but not a waitMust; Cancel closes it.
TEST_F(BasicADVLayerTest, BacklogCutsAWaitNotAWaitMust) {
    const struct {
        const char* call;
        int shownAt;
    } cases[] = {{"wait", 3}, {"waitMust", 62}};
    for (const auto& c : cases) {
        ASSERT_TRUE(MakeLayer());
        FrameNumber = 0;
        const std::string script =
            std::string("g_ADVObject:") + c.call + "(60)\ng_ADVObject:messageNoName('after', nil)\n";
        EXPECT_EQ(Play(script, 70, {{2, {kKeyUp}}}), (std::vector<std::string>{Shown(c.shownAt, "after")}))
            << c.call;
        EXPECT_EQ(Layer->Mode, eADVMode::Backlog) << c.call;
        EXPECT_TRUE(Layer->Recorder->Called("OpenBacklog")) << c.call;
        Continue(72, {{71, {kKeyDown}}, {72, {kKeyX}}});
        EXPECT_TRUE(Layer->Recorder->Called("ScrollBacklog 1")) << c.call;
        EXPECT_TRUE(Layer->Recorder->Called("CloseBacklog")) << c.call;
        EXPECT_EQ(Layer->Mode, eADVMode::Message) << c.call;
    }
}

// In the backlog Up and Down scroll it: Up, which opened it, does not close it. Decide or Cancel close it.
TEST_F(BasicADVLayerTest, InTheBacklogUpAndDownScrollAndDecideOrCancelClose) {
    const struct {
        int key;
        const char* call;  // the talk-screen call of the press
        eADVMode after;
    } cases[] = {
        {kKeyUp, "ScrollBacklog 0", eADVMode::Backlog},
        {kKeyDown, "ScrollBacklog 1", eADVMode::Backlog},
        {kKeyEnter, "CloseBacklog", eADVMode::Message},
        {kKeyX, "CloseBacklog", eADVMode::Message},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        ASSERT_TRUE(MakeLayer());
        FrameNumber = 0;
        Play("g_ADVObject:waitMust(600)\n", 4, {{2, {kKeyUp}}});
        ASSERT_EQ(Layer->Mode, eADVMode::Backlog);
        const std::vector<std::string> calls = Continue(5, {{5, {c.key}}}, "");
        const auto made = [&](const std::string& call) {
            return std::any_of(calls.begin(), calls.end(),
                               [&](const std::string& line) { return line == "5 " + call; });
        };
        EXPECT_TRUE(made(c.call));
        EXPECT_EQ(made("CloseBacklog"), c.after == eADVMode::Message);
        EXPECT_EQ(Layer->Mode, c.after);
    }
}

// A missing script, a runtime error and a scene that never ends under skip-all each end the scene with a
// report on the standard output.
TEST_F(BasicADVLayerTest, FailedScenesEndWithAReport) {
    testing::internal::CaptureStdout();
    StartScene("talk/script/scenario/none.lua");
    Frame();
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "Error: cannot fopen talk/script/scenario/none.lua: No such file or directory\n");
    EXPECT_TRUE(Layer->ScriptFinished);
    EXPECT_TRUE(Layer->Recorder->Called("StartScript"));

    testing::internal::CaptureStdout();
    Play("g_ADVObject:messageNoName('x', nil)\nlocal t = nil\nt.x = 1\n", FrameNumber + 2,
         {{FrameNumber + 2, {kKeyEnter}}});
    out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("ERROR: talk/script/scenario/s.lua:3: attempt to index a nil value (local 't')\n", 0),
              0u)
        << out;
    EXPECT_TRUE(Layer->ScriptFinished);
    EXPECT_EQ(Layer->Coroutine, nullptr);

    // The skip's time out of reach: its count of resumes ends it, however long they take.
    Layer->ScriptLimits.StepTimeLimitMs = kAnHourMs;
    testing::internal::CaptureStdout();
    Play("while true do g_ADVObject:wait(1) end\n", FrameNumber + 2, {{FrameNumber + 2, {kKeyEsc}}});
    out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("ERROR: skip-all: the scene still runs after 100000 resumes\n", 0), 0u) << out;
    EXPECT_TRUE(Layer->ScriptFinished);
    EXPECT_EQ(Layer->Coroutine, nullptr);
}

// A scene that never waits, one that catches its failure and loops on, one that fills its memory and one
// that recurses without end each fail like a script error within their limits (the budget lowered here so
// that the runs are short, the step's time out of reach): the report, the scene's end, the state's memory
// back, and the next scene plays.
TEST_F(BasicADVLayerTest, RunawayScenesEndLikeScriptErrors) {
    const struct {
        const char* script;
        size_t memory;      // the limit above what the state holds before the scene
        const char* error;  // the report's first line, from its start
    } cases[] = {
        {"while true do end\n", kScriptMemoryLimit / 2,
         "ERROR: talk/script/scenario/s.lua:1: the script ran more than 3000000 instructions without "
         "waiting"},
        {"while true do pcall(function() while true do end end) end\n", kScriptMemoryLimit / 2,
         "ERROR: talk/script/scenario/s.lua:1: the script ran more than 3000000 instructions without "
         "waiting"},
        {"local t = {}\nfor i = 1, 1e9 do t[i] = {i} end\n", size_t{8} << 20, "ERROR: not enough memory"},
        // The call depth limit ends it some 1,000 levels down, long before Lua's own limit of a million
        // stack slots (some 50 MB): 2 MB are plenty.
        {"local function deeper(n) return 1 + deeper(n + 1) end\ndeeper(1)\n", size_t{2} << 20,
         "ERROR: talk/script/scenario/s.lua:1: the script's calls went more than 1000 levels deep\n"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(MakeLayer());
        FrameNumber = 0;
        Layer->ScriptLimits.InstructionBudget = 3'000'000;
        Layer->ScriptLimits.StepTimeLimitMs = kAnHourMs;
        const size_t before = Layer->ScriptLimits.MemoryInUse;
        Layer->ScriptLimits.MemoryLimit = before + c.memory;
        testing::internal::CaptureStdout();
        Play(c.script, 1);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(out.rfind(c.error, 0), 0u) << out.substr(0, 300);
        EXPECT_LT(std::count(out.begin(), out.end(), '\n'), 30) << c.script;
        EXPECT_TRUE(Layer->ScriptFinished) << c.script;
        EXPECT_EQ(Layer->Coroutine, nullptr) << c.script;
        EXPECT_LT(Layer->ScriptLimits.MemoryInUse, before + (size_t{256} << 10)) << c.script;
        EXPECT_EQ(Play(kTwoMessages, 2), (std::vector<std::string>{Shown(2, "one")})) << c.script;
    }
}

// Scenes that loop on library calls that each do much work in one instruction (a full collection over
// 20,000 live tables, a concatenation of 200,000 strings, a sort of 200,000 numbers, collections of a
// nearly empty state) fail like a script error once the step has taken its time (lowered here to 0.2 s; the
// budget, which each would take minutes to reach, is out of reach). The report names the loop's line, the
// scene ends, and the next scene plays.
TEST_F(BasicADVLayerTest, LoopsOfLongLibraryCallsEndLikeScriptErrors) {
    const char* const scripts[] = {
        "local keep = {} for i = 1, 20000 do keep[i] = {i} end\nwhile true do collectgarbage() end\n",
        "local t = {} for i = 1, 200000 do t[i] = 'x' end\nwhile true do local s = table.concat(t) end\n",
        "local t = {} for i = 1, 200000 do t[i] = (i * 7919) % 200000 end\nwhile true do table.sort(t) end\n",
        "local x = 1\nwhile true do collectgarbage() end\n",
    };
    for (const char* script : scripts) ExpectEndsOnTheStepsTime(script);
}

// Loops whose single instructions each take long, but call no library function for it: a concatenation
// that copies a 16 MB string, a comparison of two 16 MB strings that differ at their end, a field read
// through a chain of 1,990 __index tables, a new table while the collector (its pause 0 and its step
// multiplier a million) goes over 300,000 live tables at every allocation, and a load whose reader (a Lua
// function) hands over 8 MB of code. Counted every 1,000 instructions they would take minutes to days;
// here the count event is out of reach, so that only the watchdog's poke runs the hook, at the next
// instruction: the step's time (0.2 s here) ends each with the time's report naming the loop's line; the
// scene ends, its memory comes back, and the next scene plays.
TEST_F(BasicADVLayerTest, LoopsOfLongSingleInstructionsEndOnTheStepsTime) {
    const char* const scripts[] = {
        "local s = 'x' for i = 1, 24 do s = s .. s end\nwhile true do local x = s .. 'a' end\n",
        "local s = 'x' for i = 1, 24 do s = s .. s end local a, b = s .. '1', s .. '2' s = nil\n"
        "while true do if a == b then end end\n",
        "local t = {x = 1} for i = 1, 1990 do t = setmetatable({}, {__index = t}) end\n"
        "while true do local v = t.x end\n",
        "local keep = {} for i = 1, 300000 do keep[i] = {} end collectgarbage('setpause', 0) "
        "collectgarbage('setstepmul', 1000000)\nwhile true do local t = {} end\n",
        "local code = 'a=1 ' for i = 1, 21 do code = code .. code end\n"
        "while true do local given = false load(function() if given then return nil end given = true "
        "return code end) end\n",
    };
    for (const char* script : scripts) ExpectEndsOnTheStepsTime(script, true);
}

// A skip-all resumes the scene until it ends, each resume with a fresh instruction budget; a scene that
// waits after each sort of 5,000 numbers by a Lua comparison never ends. The skip's resumes together take
// one step's time (0.2 s here), then the scene ends with the skip's report, in the frame of the Menu press.
TEST_F(BasicADVLayerTest, ASkipAllOfASceneThatNeverEndsEndsOnTheStepsTime) {
    Layer->ScriptLimits.StepTimeLimitMs = 200;
    testing::internal::CaptureStdout();
    Play(
        "g_ADVObject:messageNoName('x', nil)\nlocal t = {} for i = 1, 5000 do t[i] = (i * 7919) % 20011 end "
        "while true do table.sort(t, function(a, b) return a > b end) g_ADVObject:wait(1) end\n",
        2, {{2, {kKeyEsc}}});
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(
        out.rfind("ERROR: talk/script/scenario/s.lua:2: skip-all: the scene still runs after 0.2 seconds\n",
                  0),
        0u)
        << out.substr(0, 300);
    EXPECT_TRUE(Layer->ScriptFinished);
    EXPECT_FALSE(Layer->SkipAll);
    EXPECT_FALSE(Layer->ScriptLimits.SpanOpen);
}

// A scene's steps share its running time: each frame gives back 8 ms of it, up to the step's time (0.2 s
// here), and a step may begin only while the scene has some left. A scene that works 150 ms before each
// wait of one frame (resumed every other frame) has 50 ms left after frame 1, 66 ms on frame 3, where it
// works 150 ms again, and is 68 ms short on frame 5: that resume fails at its first instruction with the
// report, after two pieces of work. A scene that works 5 ms every other frame spends less than the 16 ms
// it gets back and plays on: 20 pieces in 40 frames.
TEST_F(BasicADVLayerTest, AScenesStepsShareItsRunningTime) {
    const struct {
        int workMs;
        int pieces;
        bool ends;
    } cases[] = {{150, 2, true}, {5, 20, false}};
    for (const auto& c : cases) {
        ASSERT_TRUE(MakeLayer());
        FrameNumber = 0;
        Layer->ScriptLimits.StepTimeLimitMs = 200;
        RegisterSpin();
        testing::internal::CaptureStdout();
        Play("local n = 0\nwhile true do spin(" + std::to_string(c.workMs) + ") g_ADVObject:wait(1) end\n",
             40);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(Spins, c.pieces) << c.workMs;
        EXPECT_EQ(Layer->ScriptFinished, c.ends) << c.workMs;
        if (c.ends)
            EXPECT_EQ(
                out.rfind(
                    "ERROR: talk/script/scenario/s.lua:2: the scene's scripts have taken more than their "
                    "share of time (8 ms a frame, up to 0.2 seconds at once)\n",
                    0),
                0u)
                << out.substr(0, 300);
        else
            EXPECT_EQ(out, "");
    }
}

// The instruction budget ends a script of plain Lua, however long its instructions take: here the budget is
// cut to a tenth (as the fuzz target cuts it), some 1.6 s under the sanitizers for the loop that makes a
// table every three instructions, and the step's time is out of reach. A bare loop, a loop of Lua calls,
// that loop of tables and a loop of the cheapest library calls each end with the budget's report.
TEST_F(BasicADVLayerTest, PlainLuaMeetsTheBudgetBeforeTheStepsTime) {
    const char* const scripts[] = {
        "while true do end\n",
        "local function f() end while true do f() end\n",
        "local t while true do t = {} end\n",
        "local abs = math.abs while true do abs(1) end\n",
    };
    for (const char* script : scripts) {
        ASSERT_TRUE(MakeLayer());
        FrameNumber = 0;
        Layer->ScriptLimits.InstructionBudget = kScriptInstructionBudget / 10;
        Layer->ScriptLimits.StepTimeLimitMs = kAnHourMs;
        testing::internal::CaptureStdout();
        Play(script, 1);
        const std::string out = testing::internal::GetCapturedStdout();
        EXPECT_EQ(
            out.rfind("ERROR: talk/script/scenario/s.lua:1: the script ran more than 10000000 instructions "
                      "without waiting\n",
                      0),
            0u)
            << script << "\n"
            << out.substr(0, 300);
        EXPECT_TRUE(Layer->ScriptFinished) << script;
    }
}

// A scene that recurses without end fails with the script error a thousand-odd levels down (with the
// game's whole budget and memory: no crash, no hang), the report short, even where the script catches the
// error; recursions well within the limit run to their end and the scene goes on.
TEST_F(BasicADVLayerTest, CallDepthLimitEndsEndlessRecursionAndLetsBoundedOnesRun) {
    // On one line, so that the report names line 1 wherever the check finds the recursion.
    const char* const kDepth =
        "local function depth(n, last) if n == last then return n end return depth(n + 1, last) + 0 end\n";
    const struct {
        const char* call;
        const char* out;  // the report's first line, or the message the scene shows
    } cases[] = {
        {"depth(1, math.huge)",
         "ERROR: talk/script/scenario/s.lua:1: the script's calls went more than 1000 levels deep"},
        // Caught, the error comes back at the next instruction outside the protected call.
        {"while true do pcall(depth, 1, math.huge) end",
         "ERROR: talk/script/scenario/s.lua:2: the script's calls went more than 1000 levels deep"},
        {"g_ADVObject:messageNoName(tostring(depth(1, 150)), nil)", "1 ShowMessage 0 150 0 0"},
        {"g_ADVObject:messageNoName(tostring(depth(1, 900)), nil)", "1 ShowMessage 0 900 0 0"},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(MakeLayer());
        FrameNumber = 0;
        testing::internal::CaptureStdout();
        const std::vector<std::string> shown = Play(std::string(kDepth) + c.call + "\n", 1);
        const std::string out = testing::internal::GetCapturedStdout();
        const std::string first = shown.empty() ? out.substr(0, out.find('\n')) : shown[0];
        EXPECT_EQ(first, c.out) << out.substr(0, 300);
        EXPECT_LT(std::count(out.begin(), out.end(), '\n'), 30) << c.call;
        // Failed, the scene is over; else it waits at its message.
        EXPECT_EQ(Layer->ScriptFinished, shown.empty()) << c.call;
    }
}

// The report of a deep stack lists the first 10 and the last 11 levels and says how many it skipped.
TEST_F(BasicADVLayerTest, DeepStackReportStaysShort) {
    testing::internal::CaptureStdout();
    Play(
        "local function deeper(n)\n  if n == 500 then error('bottom') end\n  return 1 + deeper(n + 1)\nend\n"
        "deeper(1)\n",
        1);
    const std::string out = testing::internal::GetCapturedStdout();
    std::vector<std::string> lines;
    for (size_t at = 0, end; (end = out.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(out.substr(at, end - at));
    // "ERROR: ...", "", "Backtrace:", 10 levels, the skip line, 11 levels, the closing empty line. Level 0
    // is error itself, levels 1-500 the calls of deeper (n = 500 down to 1), 501 the main chunk: of 501
    // levels 21 are listed.
    ASSERT_EQ(lines.size(), 3u + 10u + 1u + 11u + 1u) << out.substr(0, 2000);
    EXPECT_EQ(lines[0], "ERROR: talk/script/scenario/s.lua:2: bottom");
    EXPECT_EQ(lines[3].rfind("#1 <", 0), 0u) << lines[3];
    EXPECT_EQ(lines[12].rfind("#10 <", 0), 0u) << lines[12];
    EXPECT_EQ(lines[13], "... (skipping 480 levels)");
    EXPECT_EQ(lines[14].rfind("#491 <", 0), 0u) << lines[14];
    EXPECT_EQ(lines[24].rfind("#501 -- (called at line 5 in ", 0), 0u) << lines[24];
    EXPECT_TRUE(Layer->ScriptFinished);
}

// A closing game (window closed, SIGTERM) fails a scene that never waits at its next check (the watchdog's
// poke, every 100 ms of the step; its budget and time are out of reach here, the case bounded by its
// processor time instead): a plain loop, a skip-all of a scene that waits between long loops, a loop of long
// library calls (a few instructions a call), a loop of long single instructions, and a skip-all of a scene
// whose resumes each take some milliseconds (a sort by a Lua comparison, then a wait), asked between its
// resumes.
TEST_F(BasicADVLayerTest, ClosingGameEndsAScriptThatNeverWaits) {
    const struct {
        const char* script;
        Keys keys;
    } cases[] = {
        {"while true do end\n", {}},
        {"g_ADVObject:messageNoName('x', nil)\nwhile true do for i = 1, 1e8 do end g_ADVObject:wait(1) end\n",
         {{2, {kKeyEsc}}}},
        {"local t = {} for i = 1, 200000 do t[i] = (i * 7919) % 200000 end\nwhile true do table.sort(t) "
         "end\n",
         {}},
        {"local s = 'x' for i = 1, 24 do s = s .. s end\nwhile true do local x = s .. 'a' end\n", {}},
        {"g_ADVObject:messageNoName('x', nil)\nlocal t = {} for i = 1, 5000 do t[i] = (i * 7919) % 20011 end "
         "while true do table.sort(t, function(a, b) return a > b end) g_ADVObject:wait(1) end\n",
         {{2, {kKeyEsc}}}},
    };
    for (const auto& c : cases) {
        const ProcessorTimeBound bound(600);
        ASSERT_TRUE(MakeLayer());
        FrameNumber = 0;
        // The other limits out of reach: only the closing game's check ends the scene.
        Layer->ScriptLimits.InstructionBudget = kNoBudget;
        Layer->ScriptLimits.StepTimeLimitMs = kAnHourMs;
        reckit::QuitPending() = true;
        testing::internal::CaptureStdout();
        Play(c.script, 2, c.keys);
        const std::string out = testing::internal::GetCapturedStdout();
        reckit::QuitPending() = false;
        EXPECT_EQ(out.rfind("ERROR: talk/script/scenario/s.lua:", 0), 0u) << out.substr(0, 300);
        EXPECT_NE(out.find("the game is closing"), std::string::npos) << out.substr(0, 300);
        EXPECT_TRUE(Layer->ScriptFinished);
    }
}

// A scene's compile is a step of the scene: a limit it meets ends it between the pieces of the file, before
// any of the scene runs, and the report names the scene. Here the next scene has no running time left, which
// its step finds at once.
TEST_F(BasicADVLayerTest, ASceneThatCompilesIsAStepOfTheScene) {
    testing::internal::CaptureStdout();
    Play("print('ran')\n", 1);
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "ran\n");
    stScriptLimits& limits = Layer->ScriptLimits;
    limits.RunningTimes[limits.Owner + 1] = stRunningTime{-1'000'000'000, limits.Frame};
    testing::internal::CaptureStdout();
    FrameNumber = 0;
    Play("print('ran')\n", 1);
    EXPECT_EQ(
        testing::internal::GetCapturedStdout(),
        "talk/script/scenario/s.lua: the scene's scripts have taken more than their share of time (8 ms a "
        "frame, up to 5 seconds at once)\n");
    EXPECT_TRUE(Layer->ScriptFinished);
}

TEST_F(BasicADVLayerTest, WithoutALuaStateAStartOnlyTellsTheScreen) {
    WriteScript("talk/script/regData.lua", "error('broken')\n");
    testing::internal::CaptureStdout();
    EXPECT_FALSE(MakeLayer());
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "ERROR: talk/script/regData.lua:1: broken\n\nBacktrace:\n\n");
    EXPECT_EQ(Layer->MainState, nullptr);
    StartScene("talk/script/scenario/s.lua");
    Frame();
    EXPECT_TRUE(Layer->Recorder->Called("StartScript"));
    EXPECT_TRUE(Layer->ScriptFinished);
}

// A layer that adds script names of its own once the script API is registered, as the game's layer does,
// over a state of `s_Limit` bytes.
class NamingLayer : public TestLayer {
public:
    NamingLayer(std::shared_ptr<IDrawPhysicalLayer> draw, std::shared_ptr<IFontPhysicalLayer> font,
                std::shared_ptr<InputFunctionLayer> input)
        : TestLayer(std::move(draw), std::move(font), std::move(input)) {
        ScriptLimits.MemoryLimit = s_Limit;
    }
    void RegisterLuaFunctions() override {
        RegisterLuaEnum(MainState, "eNamed", {{"one", 1}});
        SetLuaGlobalObject<BasicADVLayer>(MainState, "g_Named", this);
    }
    static inline size_t s_Limit = kScriptMemoryLimit;
};

// The host sets its state up (libraries, the script API, the layer's own names) before any script runs and
// with room above the limit: start-up scripts that leave _G raising in its metamethods and the memory full
// cannot make the set-up raise (an abort), and a limit below what the set-up takes fails only the scripts.
TEST_F(BasicADVLayerTest, TheStatesSetUpRaisesNothingWhateverTheStartUpScriptsLeave) {
    const struct {
        const char* what;
        size_t limit;
        const char* regData;
        const char* report;  // the start's report, from its start; empty: it starts
    } cases[] = {
        {"_G raising and the memory full", size_t{4} << 20,
         "keep = false\n"
         "setmetatable(_G, {__index = function() error('no') end, __newindex = function() error('no') end})\n"
         "pcall(function() while true do keep = {keep} end end)\n",
         ""},
        {"a limit below the set-up", size_t{16} << 10, "", "ERROR: not enough memory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteScript("talk/script/regData.lua", c.regData);
        NamingLayer::s_Limit = c.limit;
        testing::internal::CaptureStdout();
        const bool started = MakeLayer<NamingLayer>();
        const std::string out = testing::internal::GetCapturedStdout();
        NamingLayer::s_Limit = kScriptMemoryLimit;
        EXPECT_EQ(started, c.report[0] == '\0');
        EXPECT_EQ(out.rfind(c.report, 0), 0u) << out;
        if (!started) continue;
        Layer->ScriptLimits.MemoryLimit = kScriptMemoryLimit;
        EXPECT_EQ(Play("if rawget(_G, 'g_Named') == nil or eNamed.one ~= 1 then error('not named') end\n"
                       "g_ADVObject:messageNoName('named', nil)\n",
                       1),
                  (std::vector<std::string>{Shown(1, "named")}));
    }
}

// An empty compiled lib.bin is not taken for lib.lua: the start fails with the report that names it, as a
// missing lib.lua fails with its own, and no scene runs without the library.
TEST_F(BasicADVLayerTest, AnEmptyCompiledLibraryFailsTheStartNamingIt) {
    const struct {
        const char* what;
        bool lua;         // lib.lua is there (with the fixture's text)
        const char* bin;  // lib.bin's bytes (nullptr: no lib.bin)
        const char* report;
    } cases[] = {
        {"empty lib.bin", true, "", "ERROR: Error: talk/script/lib.bin is empty\n\nBacktrace:\n\n"},
        {"no lib.lua", false, nullptr,
         "ERROR: Error: cannot fopen talk/script/lib.lua: No such file or directory\n\nBacktrace:\n\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::filesystem::path talk = Game() / "data/talk/script";
        std::filesystem::remove(talk / "lib.lua");
        std::filesystem::remove(talk / "lib.bin");
        if (c.lua) WriteScript("talk/script/lib.lua", "libLoaded = true\n");
        if (c.bin) WriteFile("talk/script/lib.bin", c.bin);
        testing::internal::CaptureStdout();
        EXPECT_FALSE(MakeLayer());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), c.report);
        EXPECT_EQ(Layer->MainState, nullptr);
    }
}

// Reset empties positions, backlog and mirrors, restores overridden waits and clears WaitMust; the Lua
// state and its globals stay.
TEST_F(BasicADVLayerTest, ResetEndsTheSceneAndKeepsTheState) {
    Play(
        "g_ADVObject:setMirror(2, true)\nkept = 5\ng_ADVObject:setAutoMode(true, 1, 1, 1)\n"
        "g_ADVObject:messageNoName('x', nil)\ng_ADVObject:waitMust(5)\n",
        1);
    Layer->Positions[1].Used = true;
    Layer->Positions[1].CharaName = "ann";
    Layer->WaitMust = true;
    Layer->Reset();
    EXPECT_TRUE(Layer->ScriptFinished);
    EXPECT_FALSE(Layer->WaitMust);
    EXPECT_TRUE(Layer->Backlog.empty());
    EXPECT_TRUE(Layer->Mirrors.empty());
    EXPECT_FALSE(Layer->Positions[1].Used);
    EXPECT_EQ(Layer->Positions[1].Face, -1);
    EXPECT_EQ(Layer->Positions.size(), 4u);
    EXPECT_EQ(Layer->MessageSetting.charWait, stMessageSetting{}.charWait);
    EXPECT_FALSE(Layer->MessageSetting.autoMode);
    EXPECT_EQ(Layer->Mode, eADVMode::Message);
    EXPECT_TRUE(Layer->Recorder->Called("Reset"));
    EXPECT_EQ(RunLua("return kept"), "ok 5");
}

}  // namespace
