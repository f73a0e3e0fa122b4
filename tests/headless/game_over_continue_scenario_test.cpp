// A game over followed by a continue in the whole program: in 1_4 the heroine takes the checkpoint on the
// left ledge, rolls into the pit until her lives run out, and the run chosen again from the title starts at
// that checkpoint. Read from the stage trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include "tests/headless/run_game.h"
#include "tests/headless/stage_run.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using headless::TraceInt;
using headless::TraceRecord;

// 1_4: she starts over the pit (820, 100); rolling left as she falls she lands on the left ledge and takes
// its checkpoint (column 4, row 29: centre (180, 1180)), which stores the restart point (180, 1170), the
// stage (4) and its hazard level (4). Rolling right she drops into the pit again and again, each fall a
// life, each time flown back to the ledge, until the tenth (checked first: main-loop frame 1264) starts
// the game over. Game-over frame n is main-loop frame 1264 + n: Z on 1354-1355 counts on frame 91, the
// first one over 90; 61 frames later (1416) the quit to the title, with the slot's lives back at 10. The
// title's menu takes Decide 40 drawn frames after it shows: Z on 1477-1478 (Start), Z on 1510-1511 (slot 0,
// the slot of the run). The run starts 60 frames after that Decide, its first in-game frame (1572) at the
// checkpoint, still active after the game over: world 1, stage 4, hazard 4, the heroine at (180, 1170),
// 10 lives.
TEST(GameOverContinueScenario, AfterTheGameOverTheRunContinuesAtTheCheckpoint) {
    constexpr int kTenthFall = 1264;
    const testsupport::TempFolder folder("continue");
    fs::create_directories(folder / "save");
    std::ofstream(folder / "save" / "KeyMap.ini") << headless::kDefaultKeyMap;
    std::ofstream(folder / "keys.txt") << "LEFT *120\n*100\nRIGHT *1133\nZ *2\n*121\nZ *2\n*31\nZ *2\n*100\n";
    ASSERT_EQ(0,
              headless::RunGame(
                  NUKU_GAME_EXE,
                  "--stage 1:4 --wait-loads --turbo --draw none --seed 1 --frames 1611 --save-dir '" +
                      (folder / "save").string() + "' --input '" + (folder / "keys.txt").string() + "'",
                  "NUKU_TRACE_STAGE=1 NUKU_TRACE_KINDS=72", NUKU_BINARY_DIR, (folder / "out.txt").string()));
    std::map<int, TraceRecord> frames;
    for (const TraceRecord& r : headless::ReadTrace(folder / "save" / "log.txt", "stage"))
        frames[TraceInt(r, "frame")] = r;

    // The checkpoint is taken on the way down (state 1 from then on).
    ASSERT_TRUE(frames.count(kTenthFall - 1));
    EXPECT_NE(frames[kTenthFall - 1]["objects"].find("72:1:180.00:1180.00"), std::string::npos)
        << frames[kTenthFall - 1]["objects"];
    EXPECT_EQ(TraceInt(frames[kTenthFall - 1], "lives"), 1);
    EXPECT_EQ(TraceInt(frames[kTenthFall - 1], "sub"), 1);
    EXPECT_EQ(TraceInt(frames[kTenthFall], "lives"), 0);
    EXPECT_EQ(TraceInt(frames[kTenthFall], "sub"), 4);  // GameOver
    EXPECT_EQ(TraceInt(frames[kTenthFall + 151], "sub"), 4);
    EXPECT_EQ(TraceInt(frames[kTenthFall + 152], "sub"), 8);  // QuitToTitle
    EXPECT_EQ(TraceInt(frames[kTenthFall + 152], "lives"), 10);

    // No in-game frame between the quit and the continued run.
    for (int f = kTenthFall + 154; f < 1572; ++f) EXPECT_FALSE(frames.count(f)) << f;
    ASSERT_TRUE(frames.count(1572));
    const TraceRecord& start = frames[1572];
    EXPECT_EQ(TraceInt(start, "world"), 1);
    EXPECT_EQ(TraceInt(start, "stage"), 4);
    EXPECT_EQ(TraceInt(start, "hazard"), 4);
    EXPECT_EQ(TraceInt(start, "lives"), 10);
    EXPECT_EQ(headless::TraceNumber(start, "x"), 180.0);
    EXPECT_EQ(headless::TraceNumber(start, "y"), 1170.0);
}

}  // namespace
