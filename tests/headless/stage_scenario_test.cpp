// The whole program entering sample stages through the test option --stage W:S with --wait-loads, read back
// through the stage trace (NUKU_TRACE_STAGE, NUKU_TRACE_KINDS) and the stage loader's log lines; the gallery
// 9_0 keeps play going after a jump from its start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

#include "engine/file/vfs.h"
#include "tests/headless/stage_run.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

using headless::StageRun;
using headless::TraceRecord;

int Int(const TraceRecord& r, const std::string& key) { return headless::TraceInt(r, key); }
double Num(const TraceRecord& r, const std::string& key) { return headless::TraceNumber(r, key); }

bool StartsWith(const std::string& s, const std::string& prefix) { return s.rfind(prefix, 0) == 0; }

// The log lines starting with `prefix`.
std::vector<std::string> LinesStartingWith(const std::vector<std::string>& log, const std::string& prefix) {
    std::vector<std::string> found;
    for (const std::string& line : log) {
        if (StartsWith(line, prefix)) found.push_back(line);
    }
    return found;
}

// How far the heroine has fallen on each in-game frame of a new game (Ball in both slots). The first one is
// the stage start's (stateFrames -1), where nothing moves; from the next on her speed grows by the ball's
// apex gravity 0.35 while it is within 1.5, then by 0.75 (0.35, 0.70, 1.05, 1.40, 1.75, 2.50), and she moves
// by it each frame.
constexpr double kBallFall[] = {0, 0.35, 1.05, 2.10, 3.50, 5.25, 7.75};

TEST(StageScenario, TheRunEntersStage10AndTracesItsColourSwitchesAndBlocks) {
    // The sample's stages are packed into data2.bin, which is searched before the folders: the stage
    // loads through the archive.
    Vorlen::File::COskaArchiveFileList archive(std::string(NUKU_BINARY_DIR) + "/data2.bin");
    ASSERT_TRUE(archive.Load());
    ASSERT_GE(archive.Find("stage/1_0.dsm"), 0);
    const StageRun run("1:0", 6, "NUKU_TRACE_STAGE=1 NUKU_TRACE_KINDS=131,151");
    ASSERT_EQ(run.Exit(), 0);
    const std::vector<std::string> log = run.LogLines();

    // Loaded once. Counted by hand from sample/stages/1_0.txt, main map (recount when the stage grows):
    // chips: every chip cell below 500 (356 '#' (the spring's pit takes one from the floor), 40 'X', 52 '_'
    // (the stair of platforms adds 20), 8 '=', 4 '-', 3 'I', 2 ':', two each of '/', '\\', 'a', 'b', one each
    // of ';', 'S', 'w', 'x', 'y', 'z', 'd', 'e'; 'N' is chip 500 and makes nothing) = 481; list objects: K,
    // T, 3 t, R, G, 3 r, 3 g, D and the object lines 1, 61, 125, 200 = 18, the pick-ups and events: three
    // moons 212, 15, 16, two rings 125, 207, 270 and 227 = 10, the four shop doors 213 and their four signs
    // 19, the doors 200 to 1_3, 1_5, 2_5, 3_5, 5_5 and 6_8, and the two area exits 201 at the edges; 44; with
    // the signs 19 over the doors (B over the door to 1_1, and 1_9, 1_3, 2_5, 5_5, 1_5, 3_5 and 6_8) 52; with
    // the opening's talk point 270 and the two signs 19 of the area exits 55 (the coins of type 17 are pool
    // coins, the start P no object).
    const std::vector<std::string> built = LinesStartingWith(log, "stage: stage/1_0.dsm");
    ASSERT_EQ(built.size(), 1u);
    EXPECT_EQ(built[0], "stage: stage/1_0.dsm area 0 built: 481 chips, 55 objects");

    // Scenes: the update prompt hands to the title on frame 1; the common pictures are finished at the top
    // of frame 2 (--wait-loads), so the title sees them on frame 2 and the option enters the stage then.
    const std::vector<TraceRecord> scenes = run.Trace("scene");
    ASSERT_EQ(scenes.size(), 2u);
    EXPECT_EQ(Int(scenes[0], "frame"), 1);
    EXPECT_EQ(Int(scenes[0], "from"), 8);
    EXPECT_EQ(Int(scenes[0], "to"), 0);
    EXPECT_EQ(Int(scenes[1], "frame"), 2);
    EXPECT_EQ(Int(scenes[1], "to"), 5);

    // In-game frames 3 to 6; the in-game pictures requested on frame 2 are finished at the top of frame 3.
    const std::vector<TraceRecord> frames = run.Trace();
    ASSERT_EQ(frames.size(), 4u);
    for (size_t i = 0; i < frames.size(); ++i) {
        const TraceRecord& f = frames[i];
        EXPECT_EQ(Int(f, "frame"), 3 + static_cast<int>(i));
        EXPECT_EQ(Int(f, "ready"), 1);
        EXPECT_EQ(Int(f, "sub"), 1);  // Play
        EXPECT_EQ(Int(f, "stateFrames"), static_cast<int>(i) - 1);
        EXPECT_EQ(Int(f, "world"), 1);
        EXPECT_EQ(Int(f, "stage"), 0);
        EXPECT_EQ(Int(f, "area"), 0);
        EXPECT_EQ(Int(f, "hazard"), 0);
        EXPECT_EQ(Int(f, "lives"), 10);
        // The heroine's start P at column 2, row 31: (2 x 40 + 20, 31 x 40 + 20), then falling.
        EXPECT_EQ(Num(f, "x"), 100.0);
        EXPECT_NEAR(Num(f, "y"), 1260.0 + kBallFall[i], 0.005);  // the trace rounds to hundredths
        // Kinds 131 and 151 in list order (the chip block row by row): blocks r at columns 46-48 and g at
        // 50-52 of row 13 (y 540), then switches R at column 40 and G at 44 of row 16 (y 660).
        const std::string objects = f.count("objects") ? f.at("objects") : "";
        const char* const expected[] = {
            "151:0:1860.00:540.00", "151:0:1900.00:540.00", "151:0:1940.00:540.00", "151:0:2020.00:540.00",
            "151:0:2060.00:540.00", "151:0:2100.00:540.00", "131:0:1620.00:660.00", "131:0:1780.00:660.00"};
        size_t at = 0;
        for (const char* e : expected) {
            const size_t found = objects.find(e, at);
            EXPECT_NE(found, std::string::npos) << e << " in " << objects;
            if (found != std::string::npos) at = found + 1;
        }
        EXPECT_EQ(std::count(objects.begin(), objects.end(), ','), 7) << objects;
    }
}

TEST(StageScenario, Stage14TracesItsWorldStageAreaAndHazardLevel) {
    const StageRun run("1:4", 5);
    ASSERT_EQ(run.Exit(), 0);
    const std::vector<TraceRecord> frames = run.Trace();
    ASSERT_FALSE(frames.empty());
    ASSERT_LE(frames.size(), std::size(kBallFall));
    for (size_t i = 0; i < frames.size(); ++i) {
        const TraceRecord& f = frames[i];
        EXPECT_EQ(Int(f, "world"), 1);
        EXPECT_EQ(Int(f, "stage"), 4);
        EXPECT_EQ(Int(f, "area"), 0);
        // Entered as a door does: the hazard level is the stage number.
        EXPECT_EQ(Int(f, "hazard"), 4);
        // The start P at column 20, row 2 of sample/stages/1_4.txt, then falling.
        EXPECT_EQ(Num(f, "x"), 820.0);
        EXPECT_NEAR(Num(f, "y"), 100.0 + kBallFall[i], 0.005);
    }
}

TEST(StageScenario, AMissingStageIsLoggedOnceAndTheRunGoesOn) {
    // World 2 stage 0 has no file in the sample folder (and no purpose in the stage plan).
    ASSERT_FALSE(fs::exists(fs::path(NUKU_SOURCE_DIR) / "sample" / "stages" / "2_0.txt"));
    const StageRun run("2:0", 12);
    ASSERT_EQ(run.Exit(), 0);
    const std::vector<std::string> log = run.LogLines();
    EXPECT_EQ(LinesStartingWith(log, "stage: stage/2_0.dsm").size(), 1u);
    EXPECT_EQ(LinesStartingWith(log, "stage: stage/2_0.dsm not built: missing").size(), 1u);
    // The stage restarts every play frame, and the run still reaches its last frame.
    const std::vector<TraceRecord> frames = run.Trace();
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(Int(frames.back(), "frame"), 12);
    EXPECT_EQ(Int(frames.back(), "world"), 2);
    EXPECT_EQ(Int(frames.back(), "stage"), 0);
    bool ended = false;
    for (const std::string& line : log) ended = ended || line == "shell: main loop ended after 12 frames";
    EXPECT_TRUE(ended);
}

TEST(StageScenario, TwoRunsGiveTheSameTrace) {
    const std::string env = "NUKU_TRACE_STAGE=1 NUKU_TRACE_KINDS=131,151,225";
    const StageRun first("1:0", 40, env);
    const StageRun second("1:0", 40, env);
    ASSERT_EQ(first.Exit(), 0);
    ASSERT_EQ(second.Exit(), 0);
    const auto a = LinesStartingWith(first.LogLines(), "stage frame=");
    const auto b = LinesStartingWith(second.LogLines(), "stage frame=");
    ASSERT_EQ(a.size(), 38u);  // in-game frames 3 to 40
    EXPECT_EQ(a, b);
}

// The upper floor of 1_0 is reached with the keyboard: sample/play/climb_1_0.txt rolls the ball under the
// lowest platform of the stair and jumps straight up from each platform's shared column. She comes to rest
// on each platform in turn (her centre 30 above its top: rows 30, 27, 24, 21 and 19, tops 1200, 1080, 960,
// 840 and 760), then on the upper floor (top 680) right of its left end (x 1440), where the story scene high
// up at its right end starts its talk (sub-state 12); no life is lost on the way.
TEST(StageScenario, TheStairOf1_0LeadsToTheUpperFloor) {
    const StageRun run("1:0", 2700, "NUKU_TRACE_STAGE=1 NUKU_TRACE_PLAYER=1",
                       "--input '" NUKU_SOURCE_DIR "/sample/play/climb_1_0.txt'");
    ASSERT_EQ(run.Exit(), 0);
    // The platforms' standing heights (hundredths) in the order she must reach them, then the upper floor.
    const int stair[] = {117000, 105000, 93000, 81000, 73000, 65000};
    size_t next = 0;
    for (const TraceRecord& p : run.Trace("player")) {
        EXPECT_EQ(Int(p, "lives"), 10) << Int(p, "frame");
        if (next < std::size(stair) && Int(p, "ground") == 1 && Int(p, "y") == stair[next] &&
            (next + 1 < std::size(stair) || Int(p, "x") > 144000))
            ++next;
    }
    EXPECT_EQ(next, std::size(stair));
    int talk = 0;
    for (const TraceRecord& r : run.Trace("substate")) talk += Int(r, "to") == 12 ? 1 : 0;
    EXPECT_EQ(talk, 1);
}

// The gallery 9_0 keeps the world-5 boss (259) in its boss slot: its intro holds nobody, so a jump from the
// start (which, with the last boss there, carried her across its walk-in line and held her for good) leaves
// play going. Menu pressed from input line 200 on opens the pause (the boss, in the gallery's last row, is
// in battle by then: 60 frames in view), and her own frames count on to the pause.
TEST(StageScenario, TheGalleryKeepsPlayGoingAfterAJump) {
    const testsupport::TempFolder input("gallery");
    const StageRun run("9:0", 260, "NUKU_TRACE_STAGE=1 NUKU_TRACE_PLAYER=1 NUKU_TRACE_BOSS=1",
                       headless::RouteOption(input, "X *15\n*184\nESCAPE *2\n*60\n"));
    ASSERT_EQ(run.Exit(), 0);
    const std::vector<TraceRecord> bossFrames = run.Trace("bossframe");
    ASSERT_FALSE(bossFrames.empty());
    for (const TraceRecord& b : bossFrames) ASSERT_EQ(Int(b, "kind"), 259) << Int(b, "frame");
    int pausedAt = 0;
    for (const TraceRecord& r : run.Trace("substate"))
        if (pausedAt == 0 && Int(r, "from") == 1 && Int(r, "to") == 2) pausedAt = Int(r, "frame");
    EXPECT_GE(pausedAt, 200);
    EXPECT_LE(pausedAt, 202);
    ASSERT_GT(pausedAt, 0);
    const std::vector<TraceRecord> stage = run.Trace();
    const auto at = std::find_if(stage.begin(), stage.end(),
                                 [&](const TraceRecord& f) { return Int(f, "frame") == pausedAt; });
    ASSERT_NE(at, stage.end());
    EXPECT_EQ(Int(*at, "sub"), 2);
    // Her frame count (from the stage start) went on to the frame before the pause.
    const std::vector<TraceRecord> player = run.Trace("player");
    ASSERT_FALSE(player.empty());
    EXPECT_GE(Int(player.back(), "frame"), pausedAt - 10);
}

}  // namespace
