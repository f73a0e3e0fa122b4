// Whole-program talk scenes through --talk ID: the opening played to its end by Decide presses (with
// golden pictures of its text with ruby and of the open backlog), the label of a message of two speakers on
// the talk screen and in the backlog (golden), every scene id ended by repeated Esc without a script error,
// the id whose file does not exist, an empty compiled library, scenes that loop on long library calls or on
// long single instructions, message handlers of xpcall that loop or work long, a skip-all of a scene that
// never ends, scenes that make too much through the script API (and what they made released), SIGTERM while
// a script never yields (also inside one library call that never returns, during a skip-all, and in a
// message handler's loop), SIGHUP as well, scenes whose finalizers fail, and a chain of finalizers set by the
// story scene of 1_0's upper floor that fails while the talk point's scene plays (sample/play/talk_1_0.txt).
// And one started in play: a talk point's scene on the hub, asked for by a tap of Up (golden).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/png_io.h"
#include "tests/headless/background_game.h"
#include "tests/headless/run_game.h"
#include "tests/headless/scene_game.h"
#include "tests/headless/stage_run.h"
#include "tests/support/golden.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using headless::ChildrenProcessorSeconds;
using headless::MirrorReplacing;
using headless::stSceneGame;

// Bound of a whole run below that should take seconds: a run that hangs fails its test.
constexpr int kRunSeconds = 300;
// Bounds of the processor time of the runs that a script limit ends (see the tests).
constexpr double kSingleInstructionsProcessorSeconds = 60;
constexpr double kHandlerProcessorSeconds = 60;
// The environment of a game whose talk scripts' hook runs only when the watchdog's poke (or a limit that has
// been hit) sets it to run at the next instruction: the count event of every 1,000 instructions is out of
// reach (tests/support/only_pokes_preload.cpp). The sanitizer's runtime then is not the first library
// loaded, which it is told to accept.
const std::string kOnlyPokes = "ASAN_OPTIONS=detect_leaks=1:verify_asan_link_order=0 LD_PRELOAD='" +
                               std::string(NUKU_ONLY_POKES_PRELOAD) + "'";

// One headless run of --talk ID with the keys of `input` (one line a frame).
class TalkRun {
public:
    TalkRun(int id, const std::string& input, const std::string& extra = "") : m_Folder("talk") {
        fs::create_directories(m_Folder / "save");
        std::ofstream(m_Folder / "keys.txt") << input;
        m_Exit = headless::RunGame(NUKU_GAME_EXE,
                                   "--talk " + std::to_string(id) +
                                       " --wait-loads --turbo --seed 1 --frames 4000 --input '" +
                                       (m_Folder / "keys.txt").string() + "' --save-dir '" +
                                       (m_Folder / "save").string() + "' " + extra,
                                   "", NUKU_BINARY_DIR, (m_Folder / "out.txt").string());
    }
    int Exit() const { return m_Exit; }
    std::string Output() const { return headless::ReadAll(m_Folder / "out.txt"); }
    // The frame of the log line "talk: scene ID finished at frame N", or -1.
    long FinishedAt(int id) const {
        const std::string prefix = "talk: scene " + std::to_string(id) + " finished at frame ";
        for (const std::string& line : headless::ReadLines(m_Folder / "save" / "log.txt")) {
            const size_t at = line.find(prefix);
            if (at != std::string::npos) return std::stol(line.substr(at + prefix.size()));
        }
        return -1;
    }
    const fs::path& Folder() const { return m_Folder.Path(); }

private:
    testsupport::TempFolder m_Folder;
    int m_Exit = -1;
};

// `line` for one frame, then `gap` empty frames, `times` times.
std::string Presses(const std::string& line, int gap, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += line + "\n*" + std::to_string(gap) + "\n";
    return out;
}

void ExpectPictureMatches(const fs::path& shot, const std::string& reference) {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(LoadPngRgba(shot.string(), w, h, rgba)) << shot;
    golden::ExpectMatchesReference(reference, w, h, rgba, 12, rgba.size() / 4 / 200);
}

// The update prompt hands over to the title at the end of frame 1, so the scene starts in frame 2 and
// shows its first line (Kiri, with ruby, a 2.5 s voice) at once; with one reveal frame a character it is
// whole well before frame 45. Decide on frame 60 brings Tobi's line; Up on frame 100 opens the backlog
// (the two lines so far); Decide on frame 130 closes it, and each later Decide shows the next line.
TEST(TalkScene, TheOpeningPlaysToItsEndByDecidePresses) {
    std::string input = "*59\nZ\n*39\nUP\n*29\n";
    input += Presses("Z", 40, 12);
    const testsupport::TempFolder pictures("talkshot");
    const fs::path ruby = pictures / "ruby.png", backlog = pictures / "backlog.png";
    const TalkRun run(0, input,
                      "--screenshot 45:'" + ruby.string() + "' --screenshot 115:'" + backlog.string() + "'");
    ASSERT_EQ(run.Exit(), 0);
    EXPECT_GT(run.FinishedAt(0), 130);
    EXPECT_EQ(run.Output().find("ERROR:"), std::string::npos) << run.Output();
    ExpectPictureMatches(ruby, "talk_opening_ruby.png");
    ExpectPictureMatches(backlog, "talk_opening_backlog.png");
}

// Talk 1 (the talk point of 1_0) opens with one message of two speakers, Kiri and Tobi. The message's
// label, Kiri's display name, "<tume>&</tume>" and Tobi's, each part in proportional placement, is both the
// talk screen's one name label and the label of its backlog entry: frame 45 shows "キリ&トビ" as the name
// label, centred on x 153 with its glyphs' top at y 513, each name once and readable; Up on frame 60 opens
// the backlog, and frame 90 shows the same label centred on x 161 at y 489, its five glyphs side by side at
// their own advances, with the talk screen's label behind the panel.
TEST(TalkScene, AMessageOfTwoSpeakersIsLabelledWithBothNamesOnTheScreenAndInTheBacklog) {
    const testsupport::TempFolder pictures("talkshot");
    const fs::path screen = pictures / "screen.png", backlog = pictures / "backlog.png";
    const TalkRun run(1, "*59\nUP\n*60\n",
                      "--screenshot 45:'" + screen.string() + "' --screenshot 90:'" + backlog.string() + "'");
    ASSERT_EQ(run.Exit(), 0);
    EXPECT_EQ(run.Output().find("ERROR:"), std::string::npos) << run.Output();
    ExpectPictureMatches(screen, "talk_two_speakers.png");
    ExpectPictureMatches(backlog, "talk_two_speakers_backlog.png");
}

// The talk point "! STORY" on the first screen of the hub (--stage 1:0): she lands in the first 60 frames,
// rolls right for 48 and comes to rest on it. Up goes down on frame 149 and its counter reads 1 on frame 150,
// where the talk point asks for its scene (the sub-state turns to the talk, 12). A person's tap of 9 frames
// holds Up to frame 157, 7 frames into the scene; held from the press that asked for the scene, it is no push
// there, and Up in a talk is the backlog's key: the backlog stays shut and frame 200 shows the scene lit, its
// first line whole, as a tap of 2 frames (up before the scene's first frame) shows it.
TEST(TalkScene, ATapOfUpAtATalkPointStartsItsSceneWithTheBacklogShut) {
    const testsupport::TempFolder folder("talktap");
    const fs::path shot = folder / "tap.png";
    const headless::StageRun run("1:0", 200, "NUKU_TRACE_STAGE=1",
                                 headless::RouteOption(folder, "*60\nRIGHT *48\n*40\nUP *9\n*300\n") +
                                     "--screenshot '200:" + shot.string() + "'");
    ASSERT_EQ(run.Exit(), 0);
    std::vector<int> talks;
    for (const headless::TraceRecord& r : run.Trace("substate"))
        if (headless::TraceInt(r, "to") == 12) talks.push_back(headless::TraceInt(r, "frame"));
    EXPECT_EQ(talks, std::vector<int>{150});
    ExpectPictureMatches(shot, "talk_point_tap.png");
}

// Every id of the scene table (and the ids without a script) ends under Esc pressed every other frame
// (skip-all), or by itself, and no scene script reports an error.
class TalkSceneIds : public ::testing::TestWithParam<int> {};

TEST_P(TalkSceneIds, EndsUnderRepeatedEscWithoutAnError) {
    const int id = GetParam();
    const TalkRun run(id, Presses("ESCAPE", 1, 1000));
    ASSERT_EQ(run.Exit(), 0);
    EXPECT_GE(run.FinishedAt(id), 2) << run.Output();
    EXPECT_EQ(run.Output().find("ERROR:"), std::string::npos) << run.Output();
}

INSTANTIATE_TEST_SUITE_P(EveryId, TalkSceneIds,
                         ::testing::Values(0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18,
                                           19, 20, 21, 22, 26, 30, 31, 32, 33, -1));

TEST(TalkScene, AMissingScriptIsReportedAndTheProgramEnds) {
    const TalkRun run(23, "\n");
    ASSERT_EQ(run.Exit(), 0);
    EXPECT_NE(run.Output().find("Error: cannot fopen talk/script/scenario/.lua: No such file or directory"),
              std::string::npos)
        << run.Output();
    EXPECT_EQ(run.FinishedAt(23), 2);
}

// Plays scene `id` of `game` (--talk ID, at most 600 frames, with the environment assignments `env` and,
// when given, the keys of `keys`, one line a frame) and expects the program to quit with exit 0 in time, its
// output to hold one script report, `error`, the log to say the scene finished ("talk: scene ID finished " +
// `finished`) and the settings to be saved.
void ExpectOneReportAndTheSceneEnds(const stSceneGame& game, int id, const std::string& error,
                                    const std::string& finished, const std::string& env = "",
                                    const std::string& keys = "") {
    const fs::path out = game.Root / "out.txt";
    std::string input;
    if (!keys.empty()) {
        std::ofstream(game.Root / "keys.txt") << keys;
        input = " --input '" + (game.Root / "keys.txt").string() + "'";
    }
    const int code = headless::RunGameWithin(kRunSeconds, (game.Game / "nukunuku").string(),
                                             "--talk " + std::to_string(id) +
                                                 " --turbo --wait-loads --frames 600 --save-dir '" +
                                                 game.Save.string() + "'" + input,
                                             env, "", out.string());
    const std::string output = headless::ReadAll(out);
    ASSERT_NE(code, headless::kRunTimedOut) << "the run did not end within " << kRunSeconds << " s\n"
                                            << output;
    EXPECT_EQ(code, 0) << output;
    const size_t first = output.find("ERROR:");
    EXPECT_EQ(output.find(error), first) << output;
    EXPECT_EQ(output.find("ERROR:", first + 1), std::string::npos) << output;
    const std::string log = headless::ReadAll(game.Save / "log.txt");
    EXPECT_NE(log.find("talk: scene " + std::to_string(id) + " finished " + finished), std::string::npos)
        << log;
    EXPECT_TRUE(fs::exists(game.Save / "globalsave.dat"));
}

// The same for `script` played as the opening scene (talk 0).
void ExpectOneReportAndTheSceneEnds(const std::string& script, const std::string& error,
                                    const std::string& finished, const std::string& keys = "") {
    SCOPED_TRACE(script);
    const stSceneGame game(script);
    ExpectOneReportAndTheSceneEnds(game, 0, error, finished, "", keys);
}

// An empty compiled library (talk/script/lib.bin, which stands in for lib.lua) fails the talk player's
// start with one report that names it, as a missing lib.lua does: the opening scene (--talk 0) then ends in
// its first frame, 2, without a script of its own running, and the program quits with exit 0.
TEST(TalkScene, AnEmptyCompiledLibraryIsReportedAtTheStart) {
    const testsupport::TempFolder root("talkgame");
    const fs::path game = root / "game", save = root / "save";
    fs::create_directories(game);
    fs::create_directories(save);
    fs::copy_file(NUKU_GAME_EXE, game / "nukunuku");
    MirrorReplacing(fs::path(NUKU_BINARY_DIR) / "data", game / "data", "talk/script/lib.bin", "");
    fs::create_symlink(fs::path(NUKU_BINARY_DIR) / "data2.bin", game / "data2.bin");
    const fs::path out = root / "out.txt";
    const int code = headless::RunGameWithin(
        kRunSeconds, (game / "nukunuku").string(),
        "--talk 0 --turbo --wait-loads --frames 600 --save-dir '" + save.string() + "'", "", "",
        out.string());
    const std::string output = headless::ReadAll(out);
    ASSERT_NE(code, headless::kRunTimedOut) << "the run did not end within " << kRunSeconds << " s\n"
                                            << output;
    EXPECT_EQ(code, 0) << output;
    const size_t first = output.find("ERROR:");
    EXPECT_EQ(output.find("ERROR: Error: talk/script/lib.bin is empty\n"), first) << output;
    EXPECT_NE(first, std::string::npos) << output;
    EXPECT_EQ(output.find("ERROR:", first + 1), std::string::npos) << output;
    const std::string log = headless::ReadAll(save / "log.txt");
    EXPECT_NE(log.find("talk: scene 0 finished at frame 2"), std::string::npos) << log;
}

// Scenes that loop on library calls, each a few instructions that do much work (a full collection over
// 20,000 live tables, a concatenation of 200,000 strings, a sort of 200,000 numbers), would take minutes
// to reach the instruction budget: the step's time (5 s of the game's thread) ends each with the report
// naming the loop's line, the scene ends and the program quits with exit 0, its saves written.
TEST(TalkScene, LoopsOfLongLibraryCallsEndTheSceneAndTheProgramQuits) {
    const char* const kError =
        "ERROR: talk/script/scenario/talk_00_opening.lua:2: the script ran more than 5 seconds without "
        "waiting\n";
    const char* const scripts[] = {
        "local keep = {} for i = 1, 20000 do keep[i] = {i} end\nwhile true do collectgarbage() end\n",
        "local t = {} for i = 1, 200000 do t[i] = 'x' end\nwhile true do local s = table.concat(t) end\n",
        "local t = {} for i = 1, 200000 do t[i] = (i * 7919) % 200000 end\nwhile true do table.sort(t) end\n",
    };
    for (const char* script : scripts) ExpectOneReportAndTheSceneEnds(script, kError, "at frame 2");
}

// Scenes that loop on single instructions that each take long without calling a library function (a
// concatenation copying 16 MB, a comparison of two 16 MB strings, a field read through a chain of 1,990
// __index tables, a new table while the collector, its pause 0 and its step multiplier a million, goes over
// 300,000 live tables at every allocation, a load whose Lua reader hands over 8 MB of code) would hold the
// frame for minutes to days within the instruction budget: the step's time (5 s of the game's thread),
// looked at by the watchdog's poke at the next instruction, ends each with the report naming the loop's
// line; the scene ends and the program quits with exit 0, its saves written. The game runs with the hook's
// count event out of reach (kOnlyPokes), so that only the poke can end the loops: without it they would
// never end. The whole run takes at most kSingleInstructionsProcessorSeconds of processor time (some 10 s
// under the sanitizers).
struct stLongInstructions {
    const char* name;
    const char* script;
};

class TalkSceneSingleInstructions : public ::testing::TestWithParam<stLongInstructions> {};

TEST_P(TalkSceneSingleInstructions, EndTheSceneOnTheStepsTimeAndTheProgramQuits) {
    SCOPED_TRACE(GetParam().script);
    const stSceneGame game(GetParam().script);
    const double before = ChildrenProcessorSeconds();
    ExpectOneReportAndTheSceneEnds(game, 0,
                                   "ERROR: talk/script/scenario/talk_00_opening.lua:2: the script ran more "
                                   "than 5 seconds without waiting\n",
                                   "at frame 2", kOnlyPokes);
    EXPECT_LT(ChildrenProcessorSeconds() - before, kSingleInstructionsProcessorSeconds);
}

INSTANTIATE_TEST_SUITE_P(
    Loops, TalkSceneSingleInstructions,
    ::testing::Values(
        stLongInstructions{
            "Concatenation",
            "local s = 'x' for i = 1, 24 do s = s .. s end\nwhile true do local x = s .. 'a' end\n"},
        stLongInstructions{
            "Comparison",
            "local s = 'x' for i = 1, 24 do s = s .. s end local a, b = s .. '1', s .. '2' s = nil\n"
            "while true do if a == b then end end\n"},
        stLongInstructions{"IndexChain",
                           "local t = {x = 1} for i = 1, 1990 do t = setmetatable({}, {__index = t}) end\n"
                           "while true do local v = t.x end\n"},
        stLongInstructions{
            "CollectorStep",
            "local keep = {} for i = 1, 300000 do keep[i] = {} end collectgarbage('setpause', 0) "
            "collectgarbage('setstepmul', 1000000)\nwhile true do local t = {} end\n"},
        stLongInstructions{"LoadWithAReader",
                           "local code = 'a=1 ' for i = 1, 21 do code = code .. code end\n"
                           "while true do local given = false load(function() if given then return nil end "
                           "given = true return code end) end\n"}),
    [](const ::testing::TestParamInfo<stLongInstructions>& info) { return std::string(info.param.name); });

// Menu (skip-all) on frame 10 of a scene that waits after each sort of 5,000 numbers by a Lua comparison:
// the skip resumes it again and again, each resume with a fresh instruction budget, and would hold the
// frame for minutes before its 100,000 resumes. Its resumes together take one step's time (5 s), then the
// scene ends with the skip's report in that frame, and the program quits with exit 0.
TEST(TalkScene, ASkipAllOfASceneThatNeverEndsEndsOnTheStepsTime) {
    ExpectOneReportAndTheSceneEnds(
        "g_ADVObject:messageNoName('x', nil)\nlocal t = {} for i = 1, 5000 do t[i] = (i * 7919) % 20011 end "
        "while true do table.sort(t, function(a, b) return a > b end) g_ADVObject:wait(1) end\n",
        "ERROR: talk/script/scenario/talk_00_opening.lua:2: skip-all: the scene still runs after 5 seconds\n",
        "at frame 10", "*9\nESCAPE\n");
}

// A message handler of xpcall that loops without end, one of 2e9 loop turns that then returns, and the
// loop inside a finalizer (__gc), played as the talk point's scene (talk_05.lua, talk 13, as the game plays
// it: --turbo --wait-loads --seed 1 --frames 300). Each handler is called for the script's own error and
// runs under the game's limits: whichever of the budget (a hundred million instructions) and the step's time
// (5 s) comes first on this build ends it, with that limit's report naming the handler's line, and the
// handler is not called again for the limit's error (it prints a line each time it starts: once). The scene
// ends, the program quits with exit 0 and its saves written, within kHandlerProcessorSeconds of processor
// time.
TEST(TalkScene, AMessageHandlerEndsOnTheLimitsAndTheGameGoesOn) {
    const std::string kAt = "talk/script/scenario/talk_05.lua:1: the script ran more than ";
    const struct {
        const char* script;
        std::string error;  // the report's start; the limit's words follow
        const char* after;  // what follows the limit's words
    } cases[] = {
        {"xpcall(error, function(e) print('the handler runs') while true do end end)\n", "ERROR: " + kAt,
         " without waiting\n"},
        {"xpcall(error, function(e) print('the handler runs') for i = 1, 2e9 do end return e end)\n",
         "ERROR: " + kAt, " without waiting\n"},
        {"setmetatable({}, {__gc = function() xpcall(error, function(e) print('the handler runs') while true "
         "do end end) end})\ncollectgarbage()\ng_ADVObject:waitMust(100000)\n",
         "ERROR: error in __gc metamethod set by talk/script/scenario/talk_05.lua (" + kAt,
         " without waiting)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const stSceneGame game(c.script, "talk_05.lua");
        const fs::path out = game.Root / "out.txt";
        const double before = ChildrenProcessorSeconds();
        const int code = headless::RunGameWithin(
            kRunSeconds, (game.Game / "nukunuku").string(),
            "--talk 13 --turbo --wait-loads --seed 1 --frames 300 --save-dir '" + game.Save.string() + "'",
            "", "", out.string());
        const double seconds = ChildrenProcessorSeconds() - before;
        const std::string output = headless::ReadAll(out);
        ASSERT_NE(code, headless::kRunTimedOut) << "the run did not end within " << kRunSeconds << " s\n"
                                                << output;
        EXPECT_EQ(code, 0) << output;
        const size_t first = output.find("ERROR:");
        EXPECT_EQ(output.find(c.error), first) << output;
        const std::string rest = first == std::string::npos ? "" : output.substr(first + c.error.size());
        EXPECT_TRUE(rest.rfind("100000000 instructions" + std::string(c.after), 0) == 0 ||
                    rest.rfind("5 seconds" + std::string(c.after), 0) == 0)
            << output;
        EXPECT_EQ(output.find("ERROR:", first + 1), std::string::npos) << output;
        const size_t handled = output.find("the handler runs\n");
        EXPECT_NE(handled, std::string::npos) << output;
        EXPECT_EQ(output.find("the handler runs\n", handled + 1), std::string::npos) << output;
        EXPECT_NE(headless::ReadAll(game.Save / "log.txt").find("talk: scene 13 finished at frame "),
                  std::string::npos);
        for (const char* file : {"save.dat", "globalsave.dat", "resultsave2.dat"})
            EXPECT_TRUE(fs::exists(game.Save / file)) << file;
        EXPECT_LT(seconds, kHandlerProcessorSeconds) << output;
    }
}

// Scenes that make too much through the script API, played as the talk point's scene (talk_05.lua, talk
// 13): 100,000 entries of the picture cache over 50 resumes, by a 4 KiB name each and by short names, and
// 20,000 pictures drawn a frame. Each ends with the report naming what it made too much of: the first name
// of 4,097 bytes; the 257th entry of the cache (the talk screen's 9 pictures and the sample characters' 5
// are in it); a drawable beyond the 16,384 alive, in the first resume. The program quits with exit 0 and its
// saves written, and once the scene has been stopped the talk player holds the pictures, drawables and
// effect room it held as the scene was asked for (NUKU_TRACE_TALK).
TEST(TalkScene, ScenesThatMakeTooMuchEndWithTheirReportAndWhatTheyMadeGoes) {
    const char* const kName = "local name = 'x' for i = 1, 12 do name = name .. name end\n";
    const struct {
        std::string script;
        std::string error;
    } cases[] = {
        {std::string(kName) +
             "for r = 0, 49 do for i = 1, 2000 do g_ADVObject:createCache(name .. (r * 2000 + i)) end "
             "g_ADVObject:wait(1) end\n",
         "ERROR: c-string: 'a picture path too long: 4097 bytes, at most 1024'\n"},
        {"for r = 0, 49 do for i = 1, 2000 do g_ADVObject:createCache('p' .. (r * 2000 + i)) end "
         "g_ADVObject:wait(1) end\n",
         "ERROR: c-string: 'too many pictures in the picture cache: 257, at most 256'\n"},
        {"while true do for i = 1, 20000 do g_ADVObject:drawImage(5, 'talk/auto.png', CADVPoint(0, 0), "
         "CADVRect(0, 0, 1, 1), false) end g_ADVObject:wait(1) end\n",
         "ERROR: c-string: 'too many draw objects: 16384 alive, at most 16384'\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const stSceneGame game(c.script, "talk_05.lua");
        ExpectOneReportAndTheSceneEnds(game, 13, c.error, "at frame ", "NUKU_TRACE_TALK=1");
        const std::vector<headless::TraceRecord> talk = headless::ReadTrace(game.Save / "log.txt", "talk");
        ASSERT_EQ(talk.size(), 2u);
        EXPECT_EQ(talk[0].at("event"), "start");
        EXPECT_EQ(talk[1].at("event"), "stop");
        for (const char* held : {"pictures", "drawables", "effect_room"})
            EXPECT_EQ(talk[1].at(held), talk[0].at(held)) << held;
    }
}

// A scene that catches the failures of a registration in a loop (a folder of 512 bytes: each failure logs
// lines that name it), at once or waiting a frame every 20 calls, once made the log grow by megabytes a
// second for as long as it played. What it makes the game log stays within 64 KiB of those lines, the one
// line that says the rest is not logged comes once, after them, and the game's own lines go on after it;
// the program quits with exit 0.
TEST(TalkScene, AScenesFailuresInALoopMakeTheGameLogAtMost64KiB) {
    const std::string kDroppedLine =
        "talk: the scene has logged 64 KiB of failures; the rest of its failures are not logged";
    const std::string kFolder = "local d = 'x' for i = 1, 9 do d = d .. d end\n";
    const char* const loops[] = {
        "for i = 1, 200 do pcall(g_ADVObject.regChara, g_ADVObject, 'a', d, 'A') end\n",
        "for i = 1, 400 do pcall(g_ADVObject.regChara, g_ADVObject, 'a', d, 'A') "
        "if i % 20 == 0 then g_ADVObject:wait(1) end end\n",
    };
    for (const char* loop : loops) {
        SCOPED_TRACE(loop);
        const stSceneGame game(kFolder + loop);
        const fs::path out = game.Root / "out.txt";
        const int code = headless::RunGameWithin(
            kRunSeconds, (game.Game / "nukunuku").string(),
            "--talk 0 --turbo --wait-loads --frames 600 --save-dir '" + game.Save.string() + "'", "", "",
            out.string());
        EXPECT_EQ(code, 0) << headless::ReadAll(out);
        const std::vector<std::string> log = headless::ReadLines(game.Save / "log.txt");
        size_t sceneBytes = 0, dropped = 0, lastScene = 0, droppedAt = 0, finishedAt = 0;
        for (size_t i = 0; i < log.size(); ++i) {
            if (log[i].find(std::string(64, 'x')) != std::string::npos) {
                sceneBytes += log[i].size() + 1;
                lastScene = i;
            }
            if (log[i] == kDroppedLine) {
                ++dropped;
                droppedAt = i;
            }
            if (log[i].rfind("talk: scene 0 finished at frame ", 0) == 0) finishedAt = i;
        }
        EXPECT_LE(sceneBytes, size_t{64} << 10);
        EXPECT_GT(sceneBytes, size_t{62} << 10);  // a line of a 512-byte folder takes well under 2 KiB
        EXPECT_EQ(dropped, 1u);
        EXPECT_LT(lastScene, droppedAt);
        EXPECT_LT(droppedAt, finishedAt);
        // The game's own lines of a run take a few KiB.
        EXPECT_LT(fs::file_size(game.Save / "log.txt"), size_t{80} << 10);
    }
}

// The game of `game` started on its opening scene (--talk 0) without a frame limit and sent `signal` once
// the scene has started, then waited for, at most two minutes (then killed): into `run`, whether the scene
// started, whether the game ended by itself, its wait status and its output. With `keys`, the game reads
// its keys from a named pipe that holds them (one line a frame), and the signal comes once the game has
// asked for the line of frame `signalFrame` (after that frame's look at the window's events: only a look
// inside the frame can see the signal then). The signal comes `afterMs` milliseconds after that.
struct stTerminatedRun {
    bool Started = false;
    bool Ended = false;
    int Status = 0;
    std::string Output;
};

void RunUntilSignal(const stSceneGame& game, stTerminatedRun& run, int signal, const std::string& keys = "",
                    int signalFrame = 0, int afterMs = 0, const std::vector<std::string>& env = {}) {
    const fs::path out = game.Root / "out.txt", pipe = game.Root / "keys.pipe";
    std::vector<std::string> options = {"--talk",   "0",      "--turbo",    "--wait-loads",
                                        "--frames", "100000", "--save-dir", game.Save.string()};
    if (!keys.empty()) {
        ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
        options.insert(options.end(), {"--input", pipe.string()});
    }
    headless::BackgroundGame process((game.Game / "nukunuku").string(), options, out, env);
    ASSERT_TRUE(process.Started());
    if (!keys.empty()) {
        run.Started = headless::WriteIntoPipe(pipe, keys, 120) &&
                      headless::WaitForText(
                          out, "input stream: frame " + std::to_string(signalFrame - 1) + " ended", 120);
    } else {
        run.Started = headless::WaitForText(game.Save / "log.txt", "test option --talk: scene 0 starts", 120);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
    process.Signal(signal);
    // Killed when it goes, should it still run two minutes after the signal.
    run.Ended = process.WaitForEnd(120, run.Status);
    run.Output = headless::ReadAll(out);
}

// A scene script that never yields holds the main loop inside Lua; SIGTERM still ends the game. A plain
// loop, a loop of long library calls (a sort of 200,000 numbers, a few instructions a call), a loop of
// long single instructions (a concatenation copying 16 MB) and a skip-all (Menu on frame 3) of a scene
// whose resumes each sort by a Lua comparison fail with "the game is closing" at the script's next look
// (the watchdog's poke, every 100 ms of the step, also between the skip's resumes): the signal comes well
// inside their budget or time (a hundred million instructions, some tenths of a second at the least; 5 s).
// The loop ends and the shutdown writes the save files as always, exit 0. So does a script inside one
// library call that loops in C (a move of 10^15 elements), which the game's own loop looks at as it goes. A
// frame held inside one call that never returns (a stand-in for Lua's lua_resume preloaded into the game,
// tests/support/frame_never_ends_preload.cpp) is never looked at: the game ends by the signal itself once
// that frame has spent kQuitGraceSeconds (5 s) of processor time, saying so on standard error, without its
// shutdown but with the saves of a recent frame (tests/headless/quit_grace_test.cpp shows which).
TEST(TalkScene, SigtermEndsTheGameWhileAScriptNeverYields) {
    const std::vector<std::string> kFrameNeverEnds = {
        "ASAN_OPTIONS=detect_leaks=0:verify_asan_link_order=0",
        std::string("LD_PRELOAD=") + NUKU_FRAME_NEVER_ENDS_PRELOAD};
    const struct {
        const char* script;
        bool shutdown;     // the loop ends and the game shuts down; else the signal ends the process
        const char* keys;  // "": no keys, the signal once the scene starts; else the signal on frame 3
    } cases[] = {
        {"while true do end\n", true, ""},
        {"local t = {} for i = 1, 200000 do t[i] = (i * 7919) % 200000 end\nwhile true do table.sort(t) "
         "end\n",
         true, ""},
        {"local s = 'x' for i = 1, 24 do s = s .. s end\nwhile true do local x = s .. 'a' end\n", true, ""},
        {"g_ADVObject:messageNoName('x', nil)\nlocal t = {} for i = 1, 5000 do t[i] = (i * 7919) % 20011 end "
         "while true do table.sort(t, function(a, b) return a > b end) g_ADVObject:wait(1) end\n",
         true, "\n\nESCAPE\n"},
        {"table.move({}, 1, 1e15, 2)\n", true, ""},
        {"while true do end\n", false, ""},
    };
    for (const auto& c : cases) {
        const stSceneGame game(c.script);
        stTerminatedRun run;
        ASSERT_NO_FATAL_FAILURE(RunUntilSignal(game, run, SIGTERM, c.keys, 3, 0,
                                               c.shutdown ? std::vector<std::string>{} : kFrameNeverEnds))
            << c.script;
        ASSERT_TRUE(run.Started) << c.script << "\n" << run.Output;
        ASSERT_TRUE(run.Ended) << c.script << "\nstill running two minutes after SIGTERM";
        if (c.shutdown) {
            ASSERT_TRUE(WIFEXITED(run.Status)) << c.script << "\n" << run.Status;
            EXPECT_EQ(WEXITSTATUS(run.Status), 0) << c.script;
            EXPECT_NE(run.Output.find("ERROR: talk/script/scenario/talk_00_opening.lua:"), std::string::npos)
                << c.script << "\n"
                << run.Output;
            EXPECT_NE(run.Output.find("the game is closing"), std::string::npos) << c.script << "\n"
                                                                                 << run.Output;
            for (const char* file : {"save.dat", "globalsave.dat", "resultsave2.dat"})
                EXPECT_TRUE(fs::exists(game.Save / file)) << c.script << " " << file;
        } else {
            ASSERT_TRUE(WIFSIGNALED(run.Status)) << c.script << "\n" << run.Status;
            EXPECT_EQ(WTERMSIG(run.Status), SIGTERM) << c.script;
            EXPECT_NE(run.Output.find("kit: the game has not taken the quit signal within its grace period"),
                      std::string::npos)
                << c.script << "\n"
                << run.Output;
            for (const char* file : {"save.dat", "globalsave.dat", "resultsave2.dat"})
                EXPECT_TRUE(fs::exists(game.Save / file)) << c.script << " " << file;
        }
    }
}

// A hangup (SIGHUP: the terminal the game was started from has closed) is a quit like SIGTERM: a scene
// script that never yields, in a plain loop or a loop of long single instructions (a concatenation copying
// 16 MB), fails with "the game is closing" at its next look, and the shutdown writes the save files, exit 0.
TEST(TalkScene, SighupEndsTheGameWhileAScriptNeverYields) {
    for (const char* script :
         {"while true do end\n",
          "local s = 'x' for i = 1, 24 do s = s .. s end\nwhile true do local x = s .. 'a' end\n"}) {
        const stSceneGame game(script);
        stTerminatedRun run;
        ASSERT_NO_FATAL_FAILURE(RunUntilSignal(game, run, SIGHUP)) << script;
        ASSERT_TRUE(run.Started) << script << "\n" << run.Output;
        ASSERT_TRUE(run.Ended) << script << "\nstill running two minutes after SIGHUP";
        ASSERT_TRUE(WIFEXITED(run.Status)) << script << "\n" << run.Status << "\n" << run.Output;
        EXPECT_EQ(WEXITSTATUS(run.Status), 0) << script;
        EXPECT_NE(run.Output.find("the game is closing"), std::string::npos) << script << "\n" << run.Output;
        for (const char* file : {"save.dat", "globalsave.dat", "resultsave2.dat"})
            EXPECT_TRUE(fs::exists(game.Save / file)) << script << " " << file;
    }
}

// SIGTERM 1.5 s into a message handler of xpcall that loops without end on long single instructions (a
// concatenation copying 4 MB: neither the budget nor the step's time ends it within 1.5 s of the clock,
// which the game's processor time cannot outrun): the poke after the signal fails the handler with "the game
// is closing", the handler is not called again for it, the scene ends with the report, and the game shuts
// down as always: exit 0 and the three save files written.
TEST(TalkScene, SigtermInAMessageHandlersLoopEndsTheGameWithItsSaves) {
    const stSceneGame game(
        "xpcall(error, function(e) local s = 'x' for i = 1, 22 do s = s .. s end while true do local x = s "
        ".. 'a' "
        "end end)\n");
    stTerminatedRun run;
    ASSERT_NO_FATAL_FAILURE(RunUntilSignal(game, run, SIGTERM, "", 0, 1500));
    ASSERT_TRUE(run.Started) << run.Output;
    ASSERT_TRUE(run.Ended) << "still running two minutes after SIGTERM";
    ASSERT_TRUE(WIFEXITED(run.Status)) << run.Status << "\n" << run.Output;
    EXPECT_EQ(WEXITSTATUS(run.Status), 0) << run.Output;
    EXPECT_NE(run.Output.find("ERROR: talk/script/scenario/talk_00_opening.lua:1: the game is closing\n"),
              std::string::npos)
        << run.Output;
    for (const char* file : {"save.dat", "globalsave.dat", "resultsave2.dat"})
        EXPECT_TRUE(fs::exists(game.Save / file)) << file;
}

// Scenes whose finalizers (__gc) fail, never end, loop on long library calls, or keep making finalized
// tables until the memory limit: each failure is reported as a script error naming the scene's script,
// which set the finalizer (once: the rest of its batch is dropped), the scene, whose own fault it is, ends
// with it, and the program quits with exit 0; its shutdown, which closes the script state with finalized
// tables still alive, ends too.
TEST(TalkScene, FailingFinalizersEndTheSceneAndTheProgramQuits) {
    const std::string kSetBy =
        "ERROR: error in __gc metamethod set by talk/script/scenario/talk_00_opening.lua (";
    const std::string kIn = kSetBy + "talk/script/scenario/talk_00_opening.lua:1: ";
    const struct {
        const char* script;
        std::string error;
    } cases[] = {
        {"for i = 1, 1000 do setmetatable({}, {__gc = function() error('boom') end}) end\n"
         "collectgarbage()\ng_ADVObject:waitMust(100000)\n",
         kIn + "boom)\n"},
        {"kept = setmetatable({}, {__gc = function() while true do end end})\n"
         "setmetatable({}, getmetatable(kept))\ncollectgarbage()\ng_ADVObject:waitMust(100000)\n",
         kIn + "the script ran more than 100000000 instructions without waiting)\n"},
        {"setmetatable({}, {__gc = function() local keep = {} for i = 1, 20000 do keep[i] = {i} end "
         "while true do collectgarbage() end end})\ncollectgarbage()\ng_ADVObject:waitMust(100000)\n",
         kIn + "the script ran more than 5 seconds without waiting)\n"},
        // Each finalizer makes two finalized tables that keep its table and a new 64 kB string: their
        // count doubles with each collection until the state's 64 MB are full, some 10 collections on.
        {"local chunk = 'x' for i = 1, 16 do chunk = chunk .. chunk end\n"
         "local mt = {__gc = function(o) local data = chunk .. 'x'\n"
         "setmetatable({o, data}, getmetatable(o)) setmetatable({o, data}, getmetatable(o)) end}\n"
         "kept = setmetatable({}, mt)\nsetmetatable({}, mt)\n"
         "while true do collectgarbage() g_ADVObject:waitMust(1) end\n",
         kSetBy + "not enough memory)\n"},
    };
    for (const auto& c : cases) ExpectOneReportAndTheSceneEnds(c.script, c.error, "at frame ");
}

// The story scene of 1_0's upper floor (talk_04_start02.lua, sample/play/talk_1_0.txt plays it before the
// talk point's scene, talk_05.lua, twice) given a first line that starts a chain of finalizers: each makes
// the next finalized table and collects, so that one link runs at the end of each frame of a talk, and one
// raises an error. The story scene is over before that, and the chain fails while the talk point's scene
// plays: it is reported once, naming the story scene's script, and the talk point's scene, which did not
// set it, plays on. Every talk starts and ends on the frame it does without the chain. In the first case
// the 150th link fails. In the second the talk point's scene keeps a finalized table of its own, which
// prints a line, and the link that finds it kept lets go of it: the next link fails, and the talk point's
// finalizer, found by the same collection, still runs after it (once: the second talk keeps its own to the
// end).
TEST(TalkScene, AFinalizerChainOfTheStorySceneNeverCutsTheTalkPointsSceneShort) {
    const fs::path scenes = fs::path(NUKU_BINARY_DIR) / "data/talk/script/scenario";
    const std::string original = headless::ReadAll(scenes / "talk_04_start02.lua");
    const std::string talkPoint = headless::ReadAll(scenes / "talk_05.lua");
    ASSERT_EQ(original.rfind("\xEF\xBB\xBF", 0), 0u);
    ASSERT_EQ(talkPoint.rfind("\xEF\xBB\xBF", 0), 0u);
    const struct {
        const char* chain;      // the story scene's first line
        const char* talkPoint;  // the talk point's first line, "" for none
        const char* error;      // the one report
        const char* ran;        // a line the output holds after the report, "" for none
    } cases[] = {
        {"do local n = 0 local mt mt = {__gc = function() n = n + 1 if n == 150 then error('link 150') end "
         "setmetatable({}, mt) collectgarbage() end} setmetatable({}, mt) collectgarbage() end\n",
         "",
         "ERROR: error in __gc metamethod set by talk/script/scenario/talk_04_start02.lua "
         "(talk/script/scenario/talk_04_start02.lua:1: link 150)\n",
         ""},
        {"do local fail = false local mt mt = {__gc = function() if fail then error('the link after') end "
         "if held then held = nil fail = true end setmetatable({}, mt) collectgarbage() end} "
         "setmetatable({}, mt) collectgarbage() end\n",
         "held = setmetatable({}, {__gc = function() print('the talk point\\'s finalizer ran') end})\n",
         "ERROR: error in __gc metamethod set by talk/script/scenario/talk_04_start02.lua "
         "(talk/script/scenario/talk_04_start02.lua:1: the link after)\n",
         "the talk point's finalizer ran\n"},
    };
    const std::string replay =
        "--draw none --input '" + std::string(NUKU_SOURCE_DIR) + "/sample/play/talk_1_0.txt'";
    const headless::StageRun plain("1:0", 4300, "NUKU_TRACE_STAGE=1", replay);
    ASSERT_EQ(plain.Exit(), 0);
    // The frames of the sub-state changes into and out of a talk (12) of a run, in order.
    const auto talkFrames = [](const std::vector<headless::TraceRecord>& changes) {
        std::vector<int> frames;
        for (const headless::TraceRecord& r : changes)
            if (headless::TraceInt(r, "from") == 12 || headless::TraceInt(r, "to") == 12)
                frames.push_back(headless::TraceInt(r, "frame"));
        return frames;
    };
    const std::vector<int> without = talkFrames(plain.Trace("substate"));
    // Three talks: the story scene, then the talk point's scene twice. The story scene is over before the
    // 150th link, which comes while the talk point's first scene plays.
    ASSERT_EQ(without.size(), 6u);
    ASSERT_LT(without[1] - without[0], 150);
    ASSERT_GT(without[1] - without[0] + without[3] - without[2], 150);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.chain);
        stSceneGame game(c.chain + original.substr(3), "talk_04_start02.lua");
        if (c.talkPoint[0]) game.Replace("talk_05.lua", c.talkPoint + talkPoint.substr(3));
        const fs::path out = game.Root / "out.txt";
        const int code =
            headless::RunGameWithin(kRunSeconds, (game.Game / "nukunuku").string(),
                                    "--stage 1:0 --wait-loads --turbo --seed 1 --frames 4300 --save-dir '" +
                                        game.Save.string() + "' " + replay,
                                    "NUKU_TRACE_STAGE=1", "", out.string());
        const std::string output = headless::ReadAll(out);
        ASSERT_EQ(code, 0) << output;
        EXPECT_EQ(talkFrames(headless::ReadTrace(game.Save / "log.txt", "substate")), without) << output;
        const size_t first = output.find("ERROR:");
        EXPECT_EQ(output.find(c.error), first) << output;
        EXPECT_EQ(output.find("ERROR:", first + 1), std::string::npos) << output;
        if (c.ran[0]) {
            const size_t ran = output.find(c.ran);
            EXPECT_NE(ran, std::string::npos) << output;
            EXPECT_GT(ran, first) << output;
            EXPECT_EQ(output.find(c.ran, ran + 1), std::string::npos) << output;
        }
    }
}

}  // namespace
