// What the talk scenes make the game log: each owner's lines within 64 KiB, then the one line that says the
// rest is not logged, worked out by hand; the game's own lines and other threads' never cut; the talk
// player's scenes, start-up scripts and finalizers held to it; and every kind of script report in the log.
#include "scenario/scene_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/kit_core.h"
#include "platform/record/record_kit.h"
#include "scenario/scene_limits.h"
#include "tests/scenario/talk_fixture.h"

namespace {

using talktest::TalkFixture;

class SceneLogTest : public TalkFixture {
protected:
    // A line of `chars` bytes written through the kit (each takes chars + 1 of its owner's bound).
    static void Line(size_t chars, char c = 'x') { KitLog("%s", std::string(chars, c).c_str()); }
    static const std::vector<std::string>& Log() { return reckit::Core().log; }
    // The bytes the log's lines take with their line ends.
    static size_t Bytes(const std::vector<std::string>& lines) {
        size_t bytes = 0;
        for (const std::string& line : lines) bytes += line.size() + 1;
        return bytes;
    }
};

// 65 lines of 1,000 bytes fit in 65,536; the 66th does not: the dropped line takes its place, and nothing
// more of that owner is written. Another owner has its own bound; the lines outside a scope and another
// thread's lines are the game's own, written whatever the owner has used.
TEST_F(SceneLogTest, AnOwnersLinesPastTheBoundAreDroppedAfterOneLineSaysSo) {
    SceneLog log;
    stScriptLimits limits;
    {
        const SceneLog::Scope scope(log, limits);
        limits.Owner = 1;
        for (int i = 0; i < 67; ++i) Line(999);
        ASSERT_EQ(Log().size(), 66u);
        EXPECT_EQ(Log()[64], std::string(999, 'x'));
        EXPECT_EQ(Log()[65], kLogDroppedLine);
        limits.Owner = 2;
        Line(3, 'b');
        limits.Owner = 1;
        Line(3, 'a');
        std::thread other([] { Line(3, 't'); });
        other.join();
        {
            const SceneLog::Scope inner(log, limits);  // nested: the same gate again
            Line(3, 'n');
        }
        Line(3, 'c');
    }
    Line(3, 'g');
    EXPECT_EQ(std::vector<std::string>(Log().begin() + 66, Log().end()),
              (std::vector<std::string>{"bbb", "ttt", "ggg"}));
}

// The bound is on bytes with their line ends: 64 lines of 1,023 bytes and their ends take 65,536 exactly,
// and a line of none takes one more.
TEST_F(SceneLogTest, LinesThatFillTheBoundExactlyAreAllWritten) {
    SceneLog log;
    stScriptLimits limits;
    const SceneLog::Scope scope(log, limits);
    for (int i = 0; i < 64; ++i) Line(1023);
    EXPECT_EQ(Log().size(), 64u);
    Line(0);
    ASSERT_EQ(Log().size(), 65u);
    EXPECT_EQ(Log().back(), kLogDroppedLine);
}

// The last eight owners that logged are remembered: an owner that filled its bound is forgotten only once
// eight others have logged since, and then starts again from nothing.
TEST_F(SceneLogTest, TheLastEightOwnersAreRemembered) {
    for (const int others : {7, 8}) {
        SCOPED_TRACE(others);
        reckit::Core().log.clear();
        SceneLog log;
        stScriptLimits limits;
        const SceneLog::Scope scope(log, limits);
        limits.Owner = 1;
        for (int i = 0; i < 66; ++i) Line(999);
        for (int owner = 2; owner < 2 + others; ++owner) {
            limits.Owner = owner;
            Line(1);
        }
        limits.Owner = 1;
        Line(3, 'a');
        EXPECT_EQ(Log().back() == "aaa", others == 8);
    }
}

// The talk player's own use: a scene that catches the failures of a registration in a loop (a folder of
// 512 bytes: each logs a line that names it) logs 64 KiB of them, then the dropped line, and its report is
// past the bound too; the next scene logs its report; the game's own lines between them are written.
TEST_F(SceneLogTest, AScenesFailuresInALoopStopAtTheBoundAndTheNextSceneHasItsOwn) {
    ASSERT_TRUE(MakeLayer());
    WriteScript("talk/script/scenario/flood.lua",
                "local d = 'x' for i = 1, 9 do d = d .. d end\n"
                "for i = 1, 200 do pcall(g_ADVObject.regChara, g_ADVObject, 'a', d, 'A') end\n"
                "error('flooded')\n");
    WriteScript("talk/script/scenario/after.lua", "error('after')\n");
    reckit::Core().log.clear();
    testing::internal::CaptureStdout();
    StartScene("talk/script/scenario/flood.lua");
    Frame();
    EXPECT_TRUE(Layer->ScriptFinished);
    const std::vector<std::string> flood = Log();
    KitLog("the game's own line");
    StartScene("talk/script/scenario/after.lua");
    Frame();
    testing::internal::GetCapturedStdout();
    ASSERT_GE(flood.size(), 2u);
    EXPECT_EQ(flood.back(), kLogDroppedLine);
    const std::vector<std::string> kept(flood.begin(), flood.end() - 1);
    EXPECT_LE(Bytes(kept), kLogBytesPerScene);
    EXPECT_GT(Bytes(kept), kLogBytesPerScene - 1024);  // a line takes at most the kit's 1,024 bytes
    for (const std::string& line : kept)
        EXPECT_NE(line.find(std::string(64, 'x')), std::string::npos) << line;
    const std::vector<std::string> after(Log().begin() + static_cast<long>(flood.size()), Log().end());
    EXPECT_EQ(after,
              (std::vector<std::string>{
                  "the game's own line", "talk: ERROR: talk/script/scenario/after.lua:1: after",
                  "talk: Backtrace:", "talk: #1 -- (called at line 1 in talk/script/scenario/after.lua)"}));
}

// Every kind of report that a talk script's failure writes to the standard output is in the log too, a line
// "talk: <line>" for each of its lines that holds anything: a scene's error (with its backtrace), a scene
// file that would not load, a start-up script's error (its value a text or a number), a finalizer's.
TEST_F(SceneLogTest, EveryScriptReportIsInTheLogToo) {
    const struct {
        const char* what;
        const char* regData;  // the start-up script
        const char* scene;    // null: no scene file
        const char* first;    // the report's first line
    } cases[] = {
        {"a scene's error", "", "local function f() error('boom') end\nf()\n",
         "ERROR: talk/script/scenario/s.lua:1: boom"},
        {"a scene file missing", "", nullptr,
         "Error: cannot fopen talk/script/scenario/s.lua: No such file or directory"},
        {"a start-up script's error", "error('broken')\n", nullptr,
         "ERROR: talk/script/regData.lua:1: broken"},
        {"a start-up script's error value", "error(5)\n", nullptr, "ERROR: 5"},
        {"a finalizer's error", "",
         "setmetatable({}, {__gc = function() error('late', 0) "
         "end})\ncollectgarbage()\ng_ADVObject:wait(1)\n",
         "ERROR: error in __gc metamethod set by talk/script/scenario/s.lua (late)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        WriteScript("talk/script/regData.lua", c.regData);
        std::filesystem::remove(Game() / "data/talk/script/scenario/s.lua");
        if (c.scene) WriteScript("talk/script/scenario/s.lua", c.scene);
        reckit::Core().log.clear();
        testing::internal::CaptureStdout();
        if (MakeLayer()) {
            StartScene("talk/script/scenario/s.lua");
            Frame();
            Frame();
        }
        const std::string out = testing::internal::GetCapturedStdout();
        std::vector<std::string> printed, logged;
        for (size_t at = 0, end; at < out.size(); at = end + 1) {
            end = out.find('\n', at);
            if (end == std::string::npos) end = out.size();
            if (end > at) printed.push_back("talk: " + out.substr(at, end - at));
        }
        for (const std::string& line : Log())
            if (line.rfind("talk: ", 0) == 0) logged.push_back(line);
        ASSERT_FALSE(printed.empty());
        EXPECT_EQ(printed[0], std::string("talk: ") + c.first);
        EXPECT_EQ(logged, printed);
    }
}

}  // namespace
