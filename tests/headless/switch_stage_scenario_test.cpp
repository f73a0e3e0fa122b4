// The whole program in the gimmick stage 7_2 from replayed input files, read back through the stage and
// player traces: walking into the appearing-block switch makes the bridge over the pit (its Kind-129 blocks
// Param 1), she crosses, and the blocks go back when the switch's 600 frames have run out; stepping on the
// colour switch in the floor switches the colour blocks of its group; taking the Fire medal puts Fire into
// slot 0 and hangs the medal over her for the 50-frame hit stop.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/headless/stage_run.h"
#include "tests/support/temp_folder.h"

namespace {

using headless::TracedObject;
using headless::TracedObjects;
using headless::TraceRecord;

int Int(const TraceRecord& r, const std::string& key) { return headless::TraceInt(r, key); }
double Number(const TraceRecord& r, const std::string& key) { return headless::TraceNumber(r, key); }

// The Params of the traced objects of `kind` in list order, as "0 1 1 ".
std::string Params(const TraceRecord& r, int kind) {
    std::string out;
    for (const TracedObject& t : TracedObjects(r))
        if (t.Kind == kind) out += std::to_string(t.Param) + " ";
    return out;
}

struct Replay {
    const char* Name;
    const char* Route;
    int Frames;
    const char* Kinds;
    const char* Options;
    // Checks the stage and player traces of the run.
    std::function<void(const std::vector<TraceRecord>&, const std::vector<TraceRecord>&)> Check;
};

// The bridge: six appearing blocks over the pit (columns 33-38, x 1300-1540) and the switch at column 30
// (x 1220, y 620) with Angle 600. She rolls right from the start (column 12); as she comes up to the switch
// it is pressed: all six take Param 1 in that frame. The timer of 600 loses its first frame at the end of the
// press frame, so they are back to 0 on the 599th frame after it; meanwhile she rolls over the pit on them
// (her centre 30 above their top, y 610) to the floor beyond (x over 1560).
void CheckBridge(const std::vector<TraceRecord>& stage, const std::vector<TraceRecord>& player) {
    size_t press = 0;
    for (size_t i = 0; i < stage.size() && press == 0; ++i)
        if (Params(stage[i], 129) == "1 1 1 1 1 1 ") press = i;
    ASSERT_GT(press, 0u);
    EXPECT_EQ(Params(stage[press - 1], 129), "0 0 0 0 0 0 ");
    // Her rolling ball's own hit (a weapon-8 shot around her) reaches the switch before she does: pressed
    // while she comes up to it.
    EXPECT_LT(Number(stage[press], "x"), 1220.0);
    EXPECT_GT(Number(stage[press], "x"), 1100.0);
    ASSERT_GT(stage.size(), press + 600);
    EXPECT_EQ(Params(stage[press + 598], 129), "1 1 1 1 1 1 ");
    EXPECT_EQ(Params(stage[press + 599], 129), "0 0 0 0 0 0 ");
    bool crossed = false;
    for (size_t i = press; i < press + 599; ++i) {
        const double x = Number(stage[i], "x"), y = Number(stage[i], "y");
        if (x > 1300 && x < 1540) {
            EXPECT_NEAR(y, 610.0, 0.5) << Int(stage[i], "frame");
        }
        crossed |= x > 1560;
    }
    EXPECT_TRUE(crossed);
    EXPECT_FALSE(player.empty());
}

// The colour switch set in the floor at column 16 (x 660): walking onto it switches group 0 (the blocks at
// x 740-820 and the switch itself) to Param 1; group 1 (x 900-980, and the shot switch) stays 0; rolling on
// along the floor and standing still do not switch it back.
void CheckColourSwitch(const std::vector<TraceRecord>& stage, const std::vector<TraceRecord>&) {
    size_t press = 0;
    for (size_t i = 0; i < stage.size() && press == 0; ++i)
        if (Params(stage[i], 151) == "1 1 1 0 0 0 ") press = i;
    ASSERT_GT(press, 0u);
    EXPECT_EQ(Params(stage[press - 1], 151), "0 0 0 0 0 0 ");
    EXPECT_EQ(Params(stage[press], 131), "1 ");
    EXPECT_EQ(Params(stage[press], 174), "0 ");
    for (size_t i = press; i < stage.size(); ++i)
        EXPECT_EQ(Params(stage[i], 151), "1 1 1 0 0 0 ") << Int(stage[i], "frame");
}

// The Fire medal left of the start (column 7), fallen to the floor: on the frame she takes it the medal turns
// State 1 and slot 0 holds Fire (1), the old Ball (8) in slot 1; the medal hangs over her for the 50-frame
// hit stop (50 stage lines with it in State 1) and is gone on the first play frame after.
void CheckFireMedal(const std::vector<TraceRecord>& stage, const std::vector<TraceRecord>& player) {
    auto taken = [](const TraceRecord& r) {
        for (const TracedObject& t : TracedObjects(r))
            if (t.Kind == 13 && t.State == 1) return true;
        return false;
    };
    size_t first = 0;
    for (size_t i = 0; i < stage.size() && first == 0; ++i)
        if (taken(stage[i])) first = i;
    ASSERT_GT(first, 0u);
    size_t last = first;
    while (last + 1 < stage.size() && taken(stage[last + 1])) ++last;
    EXPECT_EQ(last - first + 1, 50u);
    ASSERT_GT(stage.size(), last + 1);
    for (const TracedObject& t : TracedObjects(stage[last + 1]))
        EXPECT_NE(t.Param, 1);  // the other medals lie far right
    // The player lines: Ball in both slots until the pick-up, then Fire in slot 0 for good.
    size_t change = 0;
    for (size_t i = 0; i < player.size() && change == 0; ++i)
        if (player[i].at("magic") != "8,8") change = i;
    ASSERT_GT(change, 0u);
    for (size_t i = change; i < player.size(); ++i) EXPECT_EQ(player[i].at("magic"), "1,8");
}

TEST(SwitchStage, Replays) {
    const Replay replays[] = {
        {"bridge", "*20\nRIGHT *140\n*660\n", 820, "129", "", CheckBridge},
        // Walking (Fire in both slots): the rolling ball would bounce over the switch.
        {"colour switch", "*20\nRIGHT *45\n*60\n", 130, "131,151,174", "--magic 1,1", CheckColourSwitch},
        {"Fire medal", "*20\nLEFT *40\n*80\n", 140, "13", "", CheckFireMedal},
    };
    for (const Replay& r : replays) {
        SCOPED_TRACE(r.Name);
        testsupport::TempFolder input("route");
        headless::StageRun run("7:2", r.Frames, headless::TraceKindsEnv(r.Kinds),
                               headless::RouteOption(input, r.Route) + r.Options);
        ASSERT_EQ(0, run.Exit());
        r.Check(run.Trace("stage"), run.Trace("player"));
    }
}

}  // namespace
