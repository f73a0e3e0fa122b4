// The whole program running right through 1_0 with a replayed key script: the six coins of the floor raise
// the money one at a time, the first moon ever shows the collection banner, the second the moon banner, and
// the picture of the moon banner with the raised money on the HUD against its golden; the tall stage 9_1
// starts at its bottom with its background-change event. Read from the stage trace.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/png_io.h"
#include "tests/headless/stage_run.h"
#include "tests/support/golden.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using headless::StageRun;
using headless::TraceInt;
using headless::TraceNumber;
using headless::TraceRecord;

TEST(PickupsScenario, RunningRightTakesTheSixCoinsThenBothMoonsWithTheirBanners) {
    // RIGHT held for 200 frames: she rolls along the floor of 1_0 over the six coins (columns 22-27, x 880
    // to 1100) and, before the spring, over moon 0 (x 1300) and moon 1 (x 1340), both at y 1300. The banner
    // slides in by 20 pixels a frame from x -600: 33 frames after the second moon it stands, so the picture
    // is taken 40 frames after it.
    const testsupport::TempFolder folder("pickups");
    const fs::path input = folder / "keys.txt";
    std::ofstream(input) << "RIGHT *200\n";
    constexpr int kFrames = 240;
    const StageRun run("1:0", kFrames, "NUKU_TRACE_STAGE=1 NUKU_TRACE_KINDS=212",
                       "--input '" + input.string() + "'");
    ASSERT_EQ(run.Exit(), 0);
    const std::vector<TraceRecord> frames = run.Trace();
    ASSERT_GT(frames.size(), 200u);

    // The money goes up one coin at a time, to 6; every coin is taken before the first moon.
    int money = 0, moonsFrame[2] = {-1, -1};
    for (const TraceRecord& f : frames) {
        const int now = TraceInt(f, "money");
        ASSERT_TRUE(now == money || now == money + 1) << "frame " << TraceInt(f, "frame");
        money = now;
        const std::string moons = f.at("moons");
        if (moonsFrame[0] < 0 && moons.rfind("1,", 0) == 0) {
            moonsFrame[0] = TraceInt(f, "frame");
            EXPECT_EQ(money, 6);
            EXPECT_EQ(moons, "1,0,0");
            EXPECT_EQ(TraceInt(f, "banner"),
                      3);  // the first moon ever: "ぺるのコレクションを達成！" over banner 1
            // Taken within reach: 14 + 25 of her centre, plus her step of the frame.
            EXPECT_NEAR(TraceNumber(f, "x"), 1300.0, 39.0 + 11.0);
        }
        if (moonsFrame[1] < 0 && moons == "1,1,0") {
            moonsFrame[1] = TraceInt(f, "frame");
            EXPECT_EQ(TraceInt(f, "banner"), 1);  // "星のカケラをゲット！いいことあるかも！"
            EXPECT_NEAR(TraceNumber(f, "x"), 1340.0, 39.0 + 11.0);
        }
    }
    EXPECT_EQ(money, 6);
    ASSERT_GT(moonsFrame[0], 0);
    ASSERT_GT(moonsFrame[1], moonsFrame[0]);
    // Moons 0 and 1 are gone from the stage; moon 2 (up on the upper floor) is still there.
    const std::string objects = frames.back().at("objects");
    EXPECT_EQ(objects.find("212:0:1300.00"), std::string::npos) << objects;
    EXPECT_EQ(objects.find("212:0:1340.00"), std::string::npos) << objects;
    EXPECT_NE(objects.find("212:0:2340.00"), std::string::npos) << objects;

    // The picture: the moon banner in place and the money on the HUD.
    const fs::path shot = folder / "moon.png";
    const int shotFrame = moonsFrame[1] + 40;
    ASSERT_LT(shotFrame, kFrames);
    const StageRun again("1:0", shotFrame + 1, "NUKU_TRACE_STAGE=1",
                         "--input '" + input.string() + "' --screenshot " + std::to_string(shotFrame) + ":'" +
                             shot.string() + "'");
    ASSERT_EQ(again.Exit(), 0);
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(LoadPngRgba(shot.string(), w, h, rgba)) << shot;
    golden::ExpectMatchesReference("pickups_1_0_moon.png", w, h, rgba, 12, static_cast<size_t>(w) * h / 200);
}

TEST(PickupsScenario, TheTallStage91StartsAtItsBottomWithTheBackgroundChange) {
    // 9_1 is 380 rows tall (15200 pixels): she starts at row 377 (y 15100), below 14640, picture 0.
    const StageRun run("9:1", 40, "NUKU_TRACE_STAGE=1 NUKU_TRACE_KINDS=249");
    ASSERT_EQ(run.Exit(), 0);
    const std::vector<TraceRecord> frames = run.Trace();
    ASSERT_FALSE(frames.empty());
    const TraceRecord& last = frames.back();
    EXPECT_EQ(TraceInt(last, "world"), 9);
    EXPECT_EQ(TraceInt(last, "stage"), 1);
    EXPECT_GT(TraceNumber(last, "y"), 14640.0);
    // Always active, State 0, at its cell (column 16, row 377): 660, 15100.
    EXPECT_EQ(last.at("objects").rfind("249:0:660.00:15100.00:", 0), 0u) << last.at("objects");
}

}  // namespace
