// The stage-1 boss in a whole-program run: stage 1_3 entered through --stage with --boss-damage 2, read back
// through the boss trace (NUKU_TRACE_BOSS) beside the stage trace, with a picture of the battle and one
// after the vanish kept with the test output.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/trace.h"
#include "tests/headless/boss_run.h"
#include "tests/headless/stage_run.h"
#include "tests/support/temp_folder.h"

namespace {

using headless::KeepPicture;
using headless::TraceInt;
using headless::TraceRecord;

// One line of the log as its topic and pairs (other lines are skipped).
struct stLine {
    std::string topic;
    TraceRecord fields;
};

std::vector<stLine> BossAndStageLines(const std::filesystem::path& log) {
    std::vector<stLine> out;
    for (const std::string& line : headless::ReadLines(log)) {
        for (const char* topic : {"boss", "stage"}) {
            TraceRecord fields;
            if (ParseTraceLine(line, topic, fields)) out.push_back({topic, fields});
        }
    }
    return out;
}

// Level 3 (hazard 3, enemy level 0): phase 0 has 20 x 0.8 x (0.09 + 2.1) = 35.04 HP. Each play frame from
// the one that starts the battle takes 2 x 0.8 = 1.6, so the 22nd damaging frame leaves 35.04 - 35.2 < 0,
// and the attack's HP test of the next frame ends the phase. Phase 1 is set up on the drift's first frame
// (50 x 0.8 x 2.19 = 87.6); after 60 drift frames the boss reopens the one door and vanishes.
TEST(BossStage, StageOneBossFallsToTheDamageOption) {
    const testsupport::TempFolder pictures("boss_1_3");
    const std::filesystem::path battle = pictures / "battle.png";
    const std::filesystem::path after = pictures / "after.png";
    headless::StageRun run("1:3", 200, "NUKU_TRACE_STAGE=1 NUKU_TRACE_BOSS=1",
                           "--boss-damage 2 --screenshot 60:'" + battle.string() + "' --screenshot 190:'" +
                               after.string() + "'");
    ASSERT_EQ(0, run.Exit());
    const std::vector<stLine> lines = BossAndStageLines(run.Log());

    // The boss lines in order, and the stage frames between the battle's start and the phase end.
    std::vector<TraceRecord> boss;
    int framesBetween = -1;
    for (const stLine& l : lines) {
        if (l.topic == "boss") {
            boss.push_back(l.fields);
            if (l.fields.count("state") && l.fields.at("state") == "Battle") framesBetween = 0;
            if (l.fields.count("phase_end")) {
                EXPECT_EQ(framesBetween, 22);
            }
        } else if (framesBetween >= 0 && boss.back().count("phase_end") == 0) {
            ++framesBetween;
        }
    }
    ASSERT_EQ(boss.size(), 6u);
    EXPECT_EQ(boss[0].at("state"), "Battle");
    EXPECT_EQ(boss[0].at("from"), "Waiting");
    EXPECT_EQ(TraceInt(boss[1], "phase"), 0);
    EXPECT_EQ(TraceInt(boss[1], "hp_x100"), 3504);
    EXPECT_EQ(TraceInt(boss[1], "maxhp_x100"), 3504);
    EXPECT_EQ(TraceInt(boss[2], "phase_end"), 0);
    EXPECT_EQ(TraceInt(boss[2], "lives"), 0);
    EXPECT_EQ(TraceInt(boss[3], "phase"), 1);
    EXPECT_EQ(TraceInt(boss[3], "hp_x100"), 8760);
    EXPECT_EQ(TraceInt(boss[4], "doors_reopened"), 2);  // back to 1_0 and on to 1_8
    EXPECT_EQ(TraceInt(boss[5], "vanished"), 1);
    for (const TraceRecord& r : boss) EXPECT_EQ(TraceInt(r, "kind"), 250);

    KeepPicture(battle, "boss_1_3_battle.png");
    KeepPicture(after, "boss_1_3_after.png");
}

}  // namespace
