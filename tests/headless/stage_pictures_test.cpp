// Golden pictures of whole-program stage runs: the first frames of the showcase stage 1_0 and of the
// gallery 9_0 (one object of every factory id), the door hall 1_9 with the sign over every door, and the two
// doors the stage-1 boss of 1_3 opens.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/png_io.h"
#include "tests/headless/stage_run.h"
#include "tests/support/golden.h"
#include "tests/support/temp_folder.h"

namespace {

using headless::StageRun;
using headless::TraceInt;

// The in-game scene first draws on main-loop frame 3: the update prompt hands over on frame 1, the title
// sees its common pictures on frame 2 (--wait-loads finished them at the frame's top) and --stage enters
// the stage at the end of it; the in-game pictures are finished at the top of frame 3. That frame is
// wholly under the stage's opening wipe (from black: alpha 255 - 10 x its frame, from 0 on frame 3); the
// wipe is gone (255 - 10 x 26 < 0) on frame 3 + 26 = 29, the first frame that shows the stage.
constexpr int kFirstInGameFrame = 3;
constexpr int kFirstClearFrame = 29;

void ExpectFirstFramesMatch(const std::string& stage, const std::string& reference) {
    const testsupport::TempFolder pictures("shot");
    const std::string first = (pictures / "first.png").string();
    const std::string clear = (pictures / "clear.png").string();
    StageRun run(stage, kFirstClearFrame, "NUKU_TRACE_STAGE=1",
                 "--screenshot " + std::to_string(kFirstInGameFrame) + ":'" + first + "' --screenshot " +
                     std::to_string(kFirstClearFrame) + ":'" + clear + "'");
    ASSERT_EQ(run.Exit(), 0);
    const std::vector<headless::TraceRecord> frames = run.Trace();
    ASSERT_EQ(frames.size(), static_cast<size_t>(kFirstClearFrame - kFirstInGameFrame + 1));
    EXPECT_EQ(TraceInt(frames[0], "frame"), kFirstInGameFrame);
    EXPECT_EQ(TraceInt(frames[0], "ready"), 1);      // drawn, not the grey loading fill
    EXPECT_EQ(TraceInt(frames.back(), "wipe"), 18);  // Blank: the opening wipe has ended

    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(LoadPngRgba(first, w, h, rgba));
    size_t lit = 0;
    for (size_t i = 0; i + 3 < rgba.size(); i += 4) lit += (rgba[i] | rgba[i + 1] | rgba[i + 2]) > 8 ? 1 : 0;
    EXPECT_EQ(lit, 0u) << "the first drawn frame is all under the opening wipe";
    ASSERT_TRUE(LoadPngRgba(clear, w, h, rgba));
    golden::ExpectMatchesReference(reference, w, h, rgba, 12, rgba.size() / 4 / 200);
}

TEST(StagePictures, TheStartOfStage10) { ExpectFirstFramesMatch("1:0", "run_1_0_start.png"); }

TEST(StagePictures, TheStartOfTheGallery90) { ExpectFirstFramesMatch("9:0", "run_9_0_start.png"); }

// The door hall 1_9 climbed as the soak climbs it (tests/headless/soak_input.h): from rest at its start (32
// frames in) a roll right under its stack of platforms and four jumps straight up leave her at rest on the
// upper floor above the stack (x 450) on frame 1458, the view at the hall's top left: the upper floor's doors
// to 1_2 ... 8_1, each under its sign, the signs whole below the HUD's panel and the play time, and below
// them the signs of the floor's hub door (1_5) and of the door back to 1_0. A roll right then leaves her at
// rest at the upper floor's last door (x 2307) on frame 1841, the view at the hall's top right: the doors to
// 8_2 ... 8_8, 9_1 and the test room 9_0, and the signs of the floor's doors to 7_1-7_4.
TEST(StagePictures, EveryDoorOfTheDoorHall19IsSigned) {
    constexpr int kLeftEnd = 1458, kRightEnd = 1841;
    std::string route = "*32\nRIGHT *16\n*150\n";
    for (int i = 0; i < 4; ++i) route += "X *20\n*280\n";
    route += "*60\nRIGHT *233\n*150\n";
    const testsupport::TempFolder pictures("door_hall");
    const std::string left = (pictures / "left.png").string();
    const std::string right = (pictures / "right.png").string();
    StageRun run("1:9", kRightEnd, "NUKU_TRACE_STAGE=1",
                 headless::RouteOption(pictures, route) + " --screenshot " + std::to_string(kLeftEnd) + ":'" +
                     left + "' --screenshot " + std::to_string(kRightEnd) + ":'" + right + "'");
    ASSERT_EQ(run.Exit(), 0);
    for (const headless::TraceRecord& r : run.Trace()) EXPECT_EQ(TraceInt(r, "stage"), 9);
    for (const auto& [file, reference] : {std::pair<std::string, const char*>{left, "hub_1_9_upper_left.png"},
                                          {right, "hub_1_9_upper_right.png"}}) {
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        ASSERT_TRUE(LoadPngRgba(file, w, h, rgba)) << file;
        golden::ExpectMatchesReference(reference, w, h, rgba, 12, rgba.size() / 4 / 200);
    }
}

// 1_3 with its boss beaten at once (--boss-damage 1000, as the soak's second run and the doors scenario): it
// vanishes on frame 107 and reopens both doors, "1_8 GOAL" (column 25) and "1_0 HUB" (column 29). On frame
// 200 each is drawn at a door's size (look 3, 64 x 86 px, from 62 px above its cell's middle, so its foot is
// on the floor's top at y 640) under its sign; the heroine rests at her start.
TEST(StagePictures, TheDoorsTheStage1BossOpensStandOnTheFloor) {
    constexpr int kShot = 200;
    const testsupport::TempFolder pictures("boss_doors");
    const std::string shot = (pictures / "doors.png").string();
    StageRun run("1:3", kShot, "NUKU_TRACE_STAGE=1 NUKU_TRACE_BOSS=1",
                 "--boss-damage 1000 --screenshot " + std::to_string(kShot) + ":'" + shot + "'");
    ASSERT_EQ(run.Exit(), 0);
    int reopened = 0;
    for (const headless::TraceRecord& r : run.Trace("boss")) {
        if (r.count("doors_reopened")) reopened = TraceInt(r, "doors_reopened");
    }
    EXPECT_EQ(reopened, 2);
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(LoadPngRgba(shot, w, h, rgba));
    golden::ExpectMatchesReference("stage_1_3_doors.png", w, h, rgba, 12, rgba.size() / 4 / 200);
}

}  // namespace
