// The whole program in the gimmick stages 7_3 and 7_4 from replayed input files, read back through the
// stage and player traces and the save written at exit: the gravity switches turn the world over and back
// (she stands on the ceiling in between), the pause's Restart from the ceiling starts 1_0 in normal gravity,
// standing on the laser turret costs one life, and touching the branch marker of 7_4 turns the view onto
// route 1.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/save/save_data.h"
#include "tests/headless/stage_run.h"
#include "tests/support/temp_folder.h"

namespace {

using headless::TraceRecord;

int Int(const TraceRecord& r, const std::string& key) { return headless::TraceInt(r, key); }
double Number(const TraceRecord& r, const std::string& key) { return headless::TraceNumber(r, key); }

struct Replay {
    const char* Name;
    const char* Stage;
    const char* Route;  // the input file
    int Frames;
    const char* Kinds;
    // Checks the stage and player traces (one record per in-game frame each) and the save at exit.
    std::function<void(const std::vector<TraceRecord>& stage, const std::vector<TraceRecord>& player,
                       const CSaveData& save)>
        Check;
};

// 7_3: she rolls right from column 10 on the floor (her centre at y 610) into the low corridor (its ceiling's
// underside at y 560). The reversing switch (column 18, centre (740, 620)) turns gravity to -1 and she falls
// up onto the ceiling: touching it her centre is at 560 + 30 = 590, and until the restoring switch she stays
// between the ceiling and the floor. Rolling on she meets the restoring switch (column 26, centre
// (1060, 580)): gravity +1 again, and she comes to rest on the floor (610) once she lets go. Play frame n is
// main-loop frame n + 3.
void CheckGravitySwitches(const std::vector<TraceRecord>& stage, const std::vector<TraceRecord>& player,
                          const CSaveData& save) {
    ASSERT_FALSE(stage.empty());
    const int first = Int(stage.front(), "frame");
    // The stage record of the same frame as a player record.
    const auto stageOf = [&](const TraceRecord& p) -> const TraceRecord* {
        const int i = Int(p, "frame") + 3 - first;
        return i >= 0 && static_cast<size_t>(i) < stage.size() ? &stage[static_cast<size_t>(i)] : nullptr;
    };
    size_t flipped = 0, restored = 0;
    for (size_t i = 0; i < player.size(); ++i) {
        const TraceRecord* s = stageOf(player[i]);
        ASSERT_NE(s, nullptr) << i;
        if (!flipped && Int(*s, "gravity") == -1) flipped = i;
        if (flipped && !restored && Int(*s, "gravity") == 1) restored = i;
    }
    ASSERT_GT(flipped, 0u);
    ASSERT_GT(restored, flipped);
    EXPECT_NEAR(Number(*stageOf(player[flipped]), "x"), 740.0, 36.0);
    EXPECT_NEAR(Number(*stageOf(player[restored]), "x"), 1060.0, 36.0);
    int onCeiling = 0;
    for (size_t i = flipped; i < restored; ++i) {
        EXPECT_GE(Int(player[i], "y"), 59000) << i;
        EXPECT_LE(Int(player[i], "y"), 61000) << i;
        onCeiling += Int(player[i], "ground") == 1 && Int(player[i], "y") == 59000;
    }
    EXPECT_GE(onCeiling, 2);
    // At rest on the floor under normal gravity at the end.
    EXPECT_EQ(Int(stage.back(), "gravity"), 1);
    EXPECT_EQ(Int(player.back(), "ground"), 1);
    EXPECT_EQ(Int(player.back(), "y"), 61000);
    EXPECT_EQ(Int(player.back(), "vx"), 0);
    EXPECT_EQ(save.Lives[0], 10);
}

// 7_3: she rolls into the low corridor past the reversing switch and stays on its ceiling (gravity -1), then
// takes the pause's Restart (Down to its row, Decide, Down to Yes, Decide). The return to the start runs on
// the 63rd frame after the one the confirmation's Decide answered (the return's first frame counts -1, it
// waits until the count is above 60) and loads 1_0 with the checkpoint dropped: normal gravity from that
// frame on, since 1_0 has no switch to turn it back.
void CheckRestartAfterReversal(const std::vector<TraceRecord>& stage, const std::vector<TraceRecord>&,
                               const CSaveData&) {
    size_t answered = 0;
    for (size_t i = 0; i < stage.size() && answered == 0; ++i)
        if (Int(stage[i], "sub") == 7) answered = i;
    ASSERT_GT(answered, 0u);
    EXPECT_EQ(Int(stage[answered - 1], "sub"), 2);
    EXPECT_EQ(Int(stage[answered - 1], "gravity"), -1);
    EXPECT_EQ(Int(stage[answered - 1], "world"), 7);
    ASSERT_GT(stage.size(), answered + 63 + 30);
    for (size_t i = answered; i < answered + 63; ++i) EXPECT_EQ(Int(stage[i], "sub"), 7) << i;
    const TraceRecord& back = stage[answered + 63];
    EXPECT_EQ(Int(back, "frame"), Int(stage[answered], "frame") + 63);
    EXPECT_EQ(Int(back, "sub"), 1);
    EXPECT_EQ(Int(back, "world"), 1);
    EXPECT_EQ(Int(back, "stage"), 0);
    for (size_t i = answered + 63; i < stage.size(); ++i) EXPECT_EQ(Int(stage[i], "gravity"), 1) << i;
}

// 7_3: she rolls left against the wall (columns 0-5, its face at x 240) and comes to rest on the laser turret
// in the floor (column 6, centre (260, 660)), her box across the beam's line x 260 and her centre 50 px above
// the turret's, inside the 240 px the block at row 10 leaves of the beam. Off 60 frames, warning 30, then
// the beam: one life. After flying back (to where she stood) she rolls right out of the beam before her
// invincibility ends, and the run ends before the next firing.
void CheckLaser(const std::vector<TraceRecord>& stage, const std::vector<TraceRecord>&,
                const CSaveData& save) {
    ASSERT_FALSE(stage.empty());
    EXPECT_EQ(Int(stage.front(), "lives"), 10);
    int drops = 0;
    for (size_t i = 1; i < stage.size(); ++i) {
        const int drop = Int(stage[i - 1], "lives") - Int(stage[i], "lives");
        if (drop == 0) continue;
        drops += drop;
        EXPECT_LT(std::fabs(Number(stage[i - 1], "x") - 260.0), 30.0);
        EXPECT_GT(Int(stage[i], "frame"), 60 + 30);
    }
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(save.Lives[0], 9);
}

// 7_4: route 0 moves the view right 1 px a frame along the top (y 20). Walking right she comes within
// 134 px of the branch marker (centre (580, 620)): route 1 from its point 0 (index 0, speed 3) toward its
// point 1 at (2420, 140): the view then moves about 3 px a frame to the right and sinks.
void CheckBranch(const std::vector<TraceRecord>& stage, const std::vector<TraceRecord>&, const CSaveData&) {
    size_t branch = 0;
    for (size_t i = 0; i < stage.size() && branch == 0; ++i)
        if (Int(stage[i], "scrollGroup") == 1) branch = i;
    ASSERT_GT(branch, 10u);
    for (size_t i = 2; i < branch; ++i) {
        EXPECT_EQ(Int(stage[i], "scrollGroup"), 0) << i;
        EXPECT_NEAR(Number(stage[i], "camX") - Number(stage[i - 1], "camX"), 1.0, 0.011) << i;
        EXPECT_DOUBLE_EQ(Number(stage[i], "camY"), 20.0) << i;
    }
    EXPECT_LE(std::fabs(Number(stage[branch], "x") - 580.0), 134.0);
    EXPECT_EQ(Int(stage[branch], "scrollIndex"), 0);
    EXPECT_DOUBLE_EQ(Number(stage[branch], "scrollSpeed"), 3.0);
    ASSERT_GT(stage.size(), branch + 40);
    for (size_t i = branch + 2; i < branch + 40; ++i) {
        EXPECT_EQ(Int(stage[i], "scrollGroup"), 1) << i;
        const double dx = Number(stage[i], "camX") - Number(stage[i - 1], "camX");
        EXPECT_GT(dx, 2.9) << i;
        EXPECT_LE(dx, 3.01) << i;
    }
    EXPECT_GT(Number(stage[branch + 39], "camY"), Number(stage[branch], "camY") + 2.0);
}

class GimmickStages : public ::testing::TestWithParam<Replay> {};

TEST_P(GimmickStages, Replay) {
    const Replay& r = GetParam();
    const testsupport::TempFolder input("route");
    const headless::StageRun run(r.Stage, r.Frames, headless::TraceKindsEnv(r.Kinds),
                                 headless::RouteOption(input, r.Route));
    ASSERT_EQ(0, run.Exit());
    const std::string bytes = headless::ReadAll(run.Folder() / "save" / "save.dat");
    CSaveData save;
    ASSERT_TRUE(save.ReadFrom(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
    r.Check(run.Trace("stage"), run.Trace("player"), save);
}

INSTANTIATE_TEST_SUITE_P(
    Replays, GimmickStages,
    ::testing::Values(
        Replay{"GravitySwitches", "7:3", "*20\nRIGHT *90\n*110\n", 220, "137", CheckGravitySwitches},
        Replay{"RestartAfterTheReversingSwitch", "7:3",
               "*20\nRIGHT *40\n*60\nESCAPE *2\n*10\nDOWN *2\n*4\nZ *2\n*10\nDOWN *2\n*4\nZ *2\n"
               "*100\n",
               300, "137", CheckRestartAfterReversal},
        Replay{"StandingInTheLaserBeam", "7:3", "*20\nLEFT *80\n*40\nRIGHT *30\n*60\n", 230, "102",
               CheckLaser},
        Replay{"BranchTurnsTheView", "7:4", "*20\nRIGHT *40\n*80\n", 140, "226", CheckBranch}),
    [](const ::testing::TestParamInfo<Replay>& info) { return std::string(info.param.Name); });

}  // namespace
