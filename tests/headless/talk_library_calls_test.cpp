// Whole-program talk scenes stuck inside one library call that loops in C (a move of 2^62 elements, a
// sort of 20,000 slots of one 16 MB string, an insert or a remove under a __len that lies, a concatenation
// through a C function as __index, an unpack through a chain of __index tables, a load whose reader is
// collectgarbage): each ends its scene with the time's report and the program quits with its saves; SIGTERM
// during each ends the game with exit 0 and its saves. And a scene that prints 1 MB lines four times a
// frame prints one line saying the rest is dropped, once.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/headless/background_game.h"
#include "tests/headless/run_game.h"
#include "tests/headless/scene_game.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using headless::ChildrenProcessorSeconds;
using headless::stSceneGame;

// Bound of a whole run below that should take seconds: a run that hangs fails its test.
constexpr int kRunSeconds = 300;

struct stStuckCall {
    const char* name;
    const char* script;
};

// Each reproducer, a scene whose second line is one library call that would run for minutes or never end.
const stStuckCall kStuckCalls[] = {
    {"MoveOf2To62", "local t = {}\ntable.move(t, 1, 2^62, 1)\n"},
    {"SortOfLongStrings",
     "local s = 'x' for i = 1, 24 do s = s .. s end local t = {} for i = 1, 20000 do t[i] = s end\n"
     "table.sort(t)\n"},
    {"InsertUnderALyingLength",
     "local t = setmetatable({}, {__len = function() return 2^62 end})\ntable.insert(t, 1, 'x')\n"},
    {"RemoveUnderALyingLength",
     "local t = setmetatable({}, {__len = function() return 2^62 end})\ntable.remove(t, 1)\n"},
    {"ConcatThroughACFunction",
     "local t = setmetatable({}, {__index = table.concat})\ntable.concat(t, '', 1, 2^62)\n"},
    {"LoadReadByCollections",
     "local keep = {} for i = 1, 20000 do keep[i] = {i} end\nload(collectgarbage)\n"},
};

// Played as the talk point's scene (talk_05.lua, --talk 13), each reproducer ends its scene on the step's
// time (5 s) with one report; the program goes on and quits with exit 0, its saves written. The game's
// whole run takes 40 s of processor time at most (start-up and shutdown under the sanitizers, the step's 5 s
// and a round of the call): without the call's own looks at the step's time each runs minutes to forever.
class TalkLibraryCalls : public ::testing::TestWithParam<stStuckCall> {};

TEST_P(TalkLibraryCalls, EndTheSceneOnTheStepsTimeAndTheProgramQuits) {
    const stSceneGame game(GetParam().script, "talk_05.lua");
    const fs::path out = game.Root / "out.txt";
    const double before = ChildrenProcessorSeconds();
    const int code = headless::RunGameWithin(
        kRunSeconds, (game.Game / "nukunuku").string(),
        "--talk 13 --turbo --wait-loads --seed 1 --frames 300 --save-dir '" + game.Save.string() + "'", "",
        "", out.string());
    const double cpu = ChildrenProcessorSeconds() - before;
    const std::string output = headless::ReadAll(out);
    ASSERT_NE(code, headless::kRunTimedOut) << output;
    EXPECT_EQ(code, 0) << output;
    EXPECT_LT(cpu, 40.0);
    const size_t first = output.find("ERROR:");
    ASSERT_NE(first, std::string::npos) << output;
    const std::string line = output.substr(first, output.find('\n', first) - first);
    EXPECT_NE(line.find("the script ran more than 5 seconds without waiting"), std::string::npos) << output;
    EXPECT_EQ(output.find("ERROR:", first + 1), std::string::npos) << output;
    const std::string log = headless::ReadAll(game.Save / "log.txt");
    EXPECT_NE(log.find("talk: scene 13 finished at frame "), std::string::npos) << log;
    for (const char* file : {"save.dat", "globalsave.dat", "resultsave2.dat"})
        EXPECT_TRUE(fs::exists(game.Save / file)) << file;
}

// SIGTERM a second after the opening scene (--talk 0) has said that its call starts: the call fails with
// "the game is closing" at the watchdog's next poke, the loop ends and the shutdown writes the saves, exit 0.
// Without the call's looks the signal's grace (5 s) ends the process by the signal, without its saves.
TEST_P(TalkLibraryCalls, SigtermEndsTheGameWithItsSaves) {
    // The call's line says so first, so that the signal comes once the call runs.
    std::string script = GetParam().script;
    script.insert(script.find('\n') + 1, "print('the call starts') ");
    const stSceneGame game(script, "talk_00_opening.lua");
    const fs::path out = game.Root / "out.txt";
    headless::BackgroundGame process(
        (game.Game / "nukunuku").string(),
        {"--talk", "0", "--turbo", "--wait-loads", "--frames", "100000", "--save-dir", game.Save.string()},
        out);
    ASSERT_TRUE(process.Started());
    ASSERT_TRUE(headless::WaitForText(out, "the call starts", 120)) << headless::ReadAll(out);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    process.Signal(SIGTERM);
    int status = 0;
    ASSERT_TRUE(process.WaitForEnd(120, status)) << "still running two minutes after SIGTERM";
    const std::string output = headless::ReadAll(out);
    ASSERT_TRUE(WIFEXITED(status)) << status << "\n" << output;
    EXPECT_EQ(WEXITSTATUS(status), 0) << output;
    EXPECT_NE(output.find("the game is closing"), std::string::npos) << output;
    for (const char* file : {"save.dat", "globalsave.dat", "resultsave2.dat"})
        EXPECT_TRUE(fs::exists(game.Save / file)) << file;
}

INSTANTIATE_TEST_SUITE_P(Reproducers, TalkLibraryCalls, ::testing::ValuesIn(kStuckCalls),
                         [](const ::testing::TestParamInfo<stStuckCall>& info) {
                             return std::string(info.param.name);
                         });

// A scene that prints a 1 MB line four times a frame (300 frames, 1.2 GB without a bound) prints the line
// saying the rest is dropped once, and nothing more; the program quits with exit 0.
TEST(TalkLibraryPrint, AScenesPrintsStopAt64KiB) {
    const stSceneGame game(
        "local s = 'x' for i = 1, 20 do s = s .. s end\n"
        "while true do for i = 1, 4 do print(s) end g_ADVObject:wait(1) end\n",
        "talk_05.lua");
    const fs::path out = game.Root / "out.txt";
    const int code = headless::RunGameWithin(
        kRunSeconds, (game.Game / "nukunuku").string(),
        "--talk 13 --turbo --wait-loads --seed 1 --frames 300 --save-dir '" + game.Save.string() + "'", "",
        "", out.string());
    ASSERT_NE(code, headless::kRunTimedOut);
    EXPECT_EQ(code, 0);
    EXPECT_LT(fs::file_size(out), size_t{1} << 20);
    const std::string output = headless::ReadAll(out);
    const std::string dropped =
        "print: the scene wrote more than 64 KiB; the rest of its output is dropped\n";
    const size_t at = output.find(dropped);
    ASSERT_NE(at, std::string::npos) << output.substr(0, 2000);
    EXPECT_EQ(output.find(dropped, at + 1), std::string::npos);
    EXPECT_EQ(output.find("xxxxxxxx"), std::string::npos);
}

}  // namespace
