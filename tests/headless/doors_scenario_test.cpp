// Whole-program runs through the doors of the sample stages, from a replayed input file, read back through
// the stage trace (NUKU_TRACE_STAGE with NUKU_TRACE_KINDS) and the save files written at exit: the door of
// 1_0 to the hub 1_9, its door back to 1_0, the hub door to 1_5, and both goals (behind the stage-1 boss of
// 1_3: its door to 1_8, whose goal gate and whose floor on to the dream goal of 1_6) ending the run with the
// clear result and the way back to the title.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/save/save_data.h"
#include "tests/headless/run_game.h"
#include "tests/headless/stage_run.h"
#include "tests/support/temp_folder.h"

namespace {

using headless::TraceRecord;

int Int(const TraceRecord& r, const std::string& key) { return headless::TraceInt(r, key); }

// An input route built from segments of one line a main-loop frame, counting the frames as it goes.
class Route {
public:
    // Holds `keys` ("" for nothing) for n frames; returns the route's first frame of the segment.
    int Hold(const std::string& keys, int n, const std::string& note = "") {
        const int first = m_Frames + 1;
        m_Text += keys + " *" + std::to_string(n) + (note.empty() ? "" : " ; " + note) + "\n";
        m_Frames += n;
        return first;
    }
    int Frames() const { return m_Frames; }
    const std::string& Text() const { return m_Text; }

private:
    std::string m_Text;
    int m_Frames = 0;
};

// The way from the start of 1_0 to the hub 1_9 (default keys: arrows, Jump on X, Decide on Z). A button
// acts on the second frame of its press (its hold counter reads 1 there). With the Ball spell she rolls:
// she jumps over the jellyfish and the spring and rolls into the interior block, bounces back and comes to
// rest in front of the door to 1_9 (column 38, x 1520-1560).
struct stToHub {
    int upFrame;  // the frame the door acts on
};
stToHub WalkToHub(Route& route) {
    route.Hold("RIGHT", 165, "roll right along the floor of 1_0");
    route.Hold("RIGHT X", 12, "jump over the jellyfish and the spring");
    route.Hold("RIGHT", 120, "into the interior block: she bounces back");
    route.Hold("", 100, "comes to rest at the door");
    const int up = route.Hold("UP", 3, "enter");
    return {up + 1};
}

// The in-game frames of a run's stage trace.
class DoorsScenario : public ::testing::Test {
protected:
    void Run(const Route& route, int frames, const std::string& kinds, const std::string& stage = "1:0",
             const std::string& extra = "") {
        m_Run = std::make_unique<headless::StageRun>(stage, frames,
                                                     "NUKU_TRACE_STAGE=1 NUKU_TRACE_KINDS=" + kinds,
                                                     headless::RouteOption(m_Input, route.Text()) + extra);
        ASSERT_EQ(0, m_Run->Exit());
        for (const TraceRecord& r : m_Run->Trace()) m_Frames[Int(r, "frame")] = r;
        m_Changes = m_Run->Trace("substate");
        m_Scenes = m_Run->Trace("scene");
    }
    const TraceRecord& At(int frame) {
        static const TraceRecord none;
        const auto it = m_Frames.find(frame);
        return it == m_Frames.end() ? none : it->second;
    }
    // The frames on which the sub-state became `to`, in order.
    std::vector<int> ChangesTo(int to) const {
        std::vector<int> frames;
        for (const TraceRecord& r : m_Changes)
            if (Int(r, "to") == to) frames.push_back(Int(r, "frame"));
        return frames;
    }
    // The door hand-over: ChangeMap on frame f, the wipe 7 on its first frame (f + 1), the next stage loaded
    // on its 60th (f + 60), which ends it.
    void ExpectMapChange(int f, int world, int stage) {
        SCOPED_TRACE(f);
        EXPECT_EQ(Int(At(f - 1), "sub"), 1);
        EXPECT_EQ(Int(At(f), "sub"), 6);
        EXPECT_EQ(Int(At(f), "world"), world);
        EXPECT_EQ(Int(At(f), "stage"), stage);
        EXPECT_EQ(Int(At(f + 1), "wipe"), 7);
        EXPECT_EQ(Int(At(f + 59), "sub"), 6);
        EXPECT_EQ(Int(At(f + 60), "sub"), 1);
        EXPECT_EQ(Int(At(f + 60), "hazard"), stage);
    }
    CSaveData SavedSlots() const {
        const std::string bytes = headless::ReadAll(m_Run->Folder() / "save" / "save.dat");
        CSaveData save;
        EXPECT_TRUE(save.ReadFrom(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        return save;
    }
    CGlobalSaveData SavedSettings() const {
        const std::string bytes = headless::ReadAll(m_Run->Folder() / "save" / "globalsave.dat");
        CGlobalSaveData settings;
        EXPECT_TRUE(settings.ReadFrom(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()));
        return settings;
    }

    testsupport::TempFolder m_Input{"doors"};
    std::unique_ptr<headless::StageRun> m_Run;
    std::map<int, TraceRecord> m_Frames;
    std::vector<TraceRecord> m_Changes, m_Scenes;
};

TEST_F(DoorsScenario, TheDoorOf10LeadsToTheHubWhoseDoorsLeadBackTo10AndTo15) {
    Route route;
    const stToHub hub = WalkToHub(route);
    // 1_9 is loaded on frame hub.upFrame + 60. From there: 28 frames (as a run entering 1_9 directly), then
    // right into the step beyond the door back to 1_0: she bounces back to rest at it (column 28, x
    // 1120-1160).
    route.Hold("", hub.upFrame + 60 + 28 - route.Frames());
    route.Hold("RIGHT", 110, "into the step");
    route.Hold("", 100, "comes to rest at the door to 1_0");
    const int up10 = route.Hold("UP", 3) + 1;
    // 1_0 again from up10 + 60, at its start: the same way to the hub as a run that starts there (whose
    // play begins on frame 3).
    route.Hold("", up10 + 60 - 2 - route.Frames());
    const int before = route.Frames();
    const stToHub again = WalkToHub(route);
    // Back in 1_9: rest, then left to the hub door.
    route.Hold("", 60 + 28 + 210, "rest at the start of 1_9");
    route.Hold("LEFT", 42, "roll left and stop at the hub door (column 2, x 80-120)");
    route.Hold("", 120);
    const int upHub = route.Hold("UP", 3) + 1;
    route.Hold("", 80);
    Run(route, route.Frames(), "202");

    // (1) The door of 1_0: ChangeMap on the Up frame, 1_9 on the 60th frame; she starts at its P (column 6,
    // row 18: 260, 740).
    ExpectMapChange(hub.upFrame, 1, 9);
    EXPECT_EQ(Int(At(hub.upFrame + 60), "world"), 1);
    EXPECT_EQ(Int(At(hub.upFrame + 60), "stage"), 9);
    EXPECT_EQ(Int(At(hub.upFrame + 60), "area"), 0);
    EXPECT_EQ(headless::TraceNumber(At(hub.upFrame + 60), "x"), 260.0);
    EXPECT_EQ(headless::TraceNumber(At(hub.upFrame + 60), "y"), 740.0);
    // (2) The door back to 1_0 on its Up frame, and the door of 1_0 once more.
    ExpectMapChange(up10, 1, 0);
    const std::vector<int> changes = ChangesTo(6);
    ASSERT_EQ(changes.size(), 4u);
    EXPECT_EQ(changes[0], hub.upFrame);
    EXPECT_EQ(changes[1], up10);
    EXPECT_EQ(changes[2], again.upFrame);
    EXPECT_GT(again.upFrame, before);
    ExpectMapChange(again.upFrame, 1, 9);
    // The hub door (open: the best stage is 9) waits for its own Frame, long past 60, so the hand-over is the
    // frame after the Up frame; its wipe 15 started on the Up frame.
    EXPECT_EQ(changes[3], upHub + 1);
    EXPECT_EQ(Int(At(upHub), "wipe"), 15);
    EXPECT_EQ(Int(At(upHub + 1), "world"), 1);
    EXPECT_EQ(Int(At(upHub + 1), "stage"), 5);
    EXPECT_EQ(Int(At(upHub + 61), "sub"), 1);
    EXPECT_EQ(Int(At(upHub + 61), "stage"), 5);

    // The slot written at exit keeps best stage 9: neither 1_0 again nor 1_5 changes it.
    EXPECT_EQ(SavedSlots().BestStage[0], 9);
}

TEST_F(DoorsScenario, TheDoorOf10AloneLeavesTheSlotAtTheHub) {
    Route route;
    const stToHub hub = WalkToHub(route);
    route.Hold("", 70);
    Run(route, route.Frames(), "200");
    ExpectMapChange(hub.upFrame, 1, 9);
    const CSaveData save = SavedSlots();
    EXPECT_EQ(save.World[0], 1);
    EXPECT_EQ(save.Stage[0], 9);
    EXPECT_EQ(save.BestStage[0], 9);
}

// Decide presses on the clear result until the run is back on the title: the result's walk, title letters
// and wait take about 300 frames before the panel takes a press; the first press skips its wait, the next
// leaves, and 120 frames later the scene quits to the title.
void PressThroughTheResult(Route& route) {
    for (int i = 0; i < 16; ++i) {
        route.Hold("Z", 2);
        route.Hold("", 38);
    }
    route.Hold("", 60);
}

// 1_3 with the boss beaten at once (--boss-damage: it vanishes on frame 107 and both doors reopen): she rolls
// right from the start and comes to rest at the door to 1_8 (column 25, x 1000-1040), and Up there.
constexpr const char* kBeatTheBoss = " --boss-damage 1000";
int PastTheBossTo18(Route& route) {
    route.Hold("", 110, "the boss vanishes; both doors reopen");
    route.Hold("RIGHT", 110, "roll right");
    route.Hold("", 150, "comes to rest at the door to 1_8");
    return route.Hold("UP", 3) + 1;
}

TEST_F(DoorsScenario, TheGoalGateEndsTheRunAndSetsAchievement1) {
    Route route;
    const int up18 = PastTheBossTo18(route);
    // 1_8 from up18 + 60: she drops to the floor at the start, then jumps onto the platform row carrying the
    // goal gate (row 13, columns 12-27) and rolls along it into the gate (column 22).
    route.Hold("", up18 + 60 + 150 - route.Frames(), "rest at the start of 1_8");
    route.Hold("RIGHT", 20);
    route.Hold("RIGHT X", 20, "jump up through the platform row");
    const int run = route.Hold("RIGHT", 100, "along it to the goal gate");
    PressThroughTheResult(route);
    Run(route, route.Frames(), "210", "1:3", kBeatTheBoss);

    ExpectMapChange(up18, 1, 8);
    const std::vector<int> clear = ChangesTo(5);
    ASSERT_EQ(clear.size(), 1u);
    EXPECT_GT(clear[0], run);
    EXPECT_EQ(Int(At(clear[0]), "stage"), 8);
    // The gate's state 1 from the frame it was reached.
    EXPECT_NE(At(clear[0]).at("objects").find("210:1:"), std::string::npos);
    const std::vector<int> quit = ChangesTo(8);
    ASSERT_EQ(quit.size(), 1u);
    EXPECT_GT(quit[0], clear[0]);
    // The title (scene 0) follows the quit; scenes 8 -> 0 -> 5 at the start, then 5 -> 0.
    ASSERT_GE(m_Scenes.size(), 3u);
    EXPECT_EQ(Int(m_Scenes[2], "from"), 5);
    EXPECT_EQ(Int(m_Scenes[2], "to"), 0);
    EXPECT_GE(Int(m_Scenes[2], "frame"), quit[0]);
    EXPECT_EQ(SavedSettings().ProgressFlags[1], 1);
}

TEST_F(DoorsScenario, TheDreamGoalEndsTheRunWithoutTheAchievement) {
    Route route;
    const int up18 = PastTheBossTo18(route);
    // 1_8 from up18 + 60: along its floor (under the gate's platform row) into the area exit before the right
    // wall, on to 1_6; there she comes to rest from the start's drop and rolls right into the dream goal.
    route.Hold("", up18 + 60 + 150 - route.Frames(), "rest at the start of 1_8");
    route.Hold("RIGHT", 200, "along the floor into the area exit");
    route.Hold("", 100, "1_6 loads; she drops at its start");
    const int run = route.Hold("RIGHT", 150, "into the dream goal");
    PressThroughTheResult(route);
    Run(route, route.Frames(), "214", "1:3", kBeatTheBoss);

    ExpectMapChange(up18, 1, 8);
    const std::vector<int> changes = ChangesTo(6);
    ASSERT_EQ(changes.size(), 2u);
    ExpectMapChange(changes[1], 1, 6);
    const std::vector<int> clear = ChangesTo(5);
    ASSERT_EQ(clear.size(), 1u);
    EXPECT_GT(clear[0], run);
    EXPECT_EQ(Int(At(clear[0]), "stage"), 6);
    EXPECT_NE(At(clear[0]).at("objects").find("214:1:"), std::string::npos);
    const std::vector<int> quit = ChangesTo(8);
    ASSERT_EQ(quit.size(), 1u);
    ASSERT_GE(m_Scenes.size(), 3u);
    EXPECT_EQ(Int(m_Scenes[2], "to"), 0);
    EXPECT_EQ(SavedSettings().ProgressFlags[1], 0);
}

TEST(CheckpointScenario, TheRunRestartsAtTheFlagWhichIsRaisedWithoutASecondCheer) {
    // On the way to the door of 1_0 she rolls past the checkpoint flag (column 30, row 32: 1220, 1300) and
    // takes it; at rest she opens the pause (ESCAPE), goes down to its quit row, opens the confirmation on
    // No, moves up to Yes and quits; on the title (its menu takes input from its 41st frame) Decide on
    // Start, then Decide on slot 0, the slot of the run: the run starts 60 frames later at the checkpoint.
    Route route;
    route.Hold("RIGHT", 165);
    route.Hold("RIGHT X", 12);
    route.Hold("RIGHT", 120);
    route.Hold("", 100);
    const int pause = route.Hold("ESCAPE", 2) + 1;
    route.Hold("", 18);
    route.Hold("DOWN", 2);
    route.Hold("", 2);
    route.Hold("DOWN", 2);
    route.Hold("", 2);
    route.Hold("Z", 2);
    route.Hold("", 2);
    route.Hold("UP", 2);
    route.Hold("", 2);
    const int quit = route.Hold("Z", 2) + 1;
    route.Hold("", 70);
    route.Hold("Z", 2, "Start");
    route.Hold("", 28);
    const int slot = route.Hold("Z", 2, "slot 0") + 1;
    route.Hold("", 120);

    const testsupport::TempFolder folder("checkpoint");
    std::filesystem::create_directories(folder / "save");
    std::ofstream(folder / "save" / "KeyMap.ini") << headless::kDefaultKeyMap;
    std::ofstream(folder / "route.txt") << route.Text();
    ASSERT_EQ(
        0, headless::RunGame(
               NUKU_GAME_EXE,
               "--stage 1:0 --wait-loads --turbo --seed 1 --frames " + std::to_string(route.Frames()) +
                   " --save-dir '" + (folder / "save").string() + "' --input '" +
                   (folder / "route.txt").string() + "'",
               "NUKU_TRACE_STAGE=1 NUKU_TRACE_KINDS=72,208", NUKU_BINARY_DIR, (folder / "out.txt").string()));
    std::map<int, TraceRecord> frames;
    for (const TraceRecord& r : headless::ReadTrace(folder / "save" / "log.txt", "stage"))
        frames[Int(r, "frame")] = r;
    auto objects = [&frames](int frame) {
        return frames.count(frame) ? frames[frame]["objects"] : std::string();
    };

    // Taken before the pause: state 1.
    EXPECT_EQ(objects(pause - 1).find("72:1:1220.00:1300.00"), 0u) << objects(pause - 1);
    EXPECT_EQ(Int(frames[pause], "sub"), 2);
    EXPECT_EQ(Int(frames[quit], "sub"), 8);
    // The run starts again 60 frames after the slot's Decide, the scene switching at the end of that frame:
    // its first in-game frame (slot + 61) puts her at the flag's restart point (DrawX, DrawY - 10).
    const int start = slot + 61;
    ASSERT_TRUE(frames.count(start));
    EXPECT_EQ(Int(frames[start], "stage"), 0);
    EXPECT_EQ(headless::TraceNumber(frames[start], "x"), 1220.0);
    EXPECT_EQ(headless::TraceNumber(frames[start], "y"), 1290.0);
    // From the next frame (its first Act) the flag is raised without a save: state 2, and through its
    // Frame 10 and beyond no cheer balloon joins the one chat balloon (message 104) of the play start, made
    // at her position on that frame.
    for (int f = start + 1; f <= start + 40; ++f) {
        SCOPED_TRACE(f);
        const std::string list = objects(f);
        EXPECT_EQ(list.find("72:2:1220.00:1300.00"), 0u) << list;
        // Entries of kind 208: at the start of the list or after a comma (an entry's type and Param fields
        // may read "208:" too).
        const std::string listed = "," + list;
        size_t balloons = 0;
        for (size_t at = listed.find(",208:"); at != std::string::npos; at = listed.find(",208:", at + 1))
            ++balloons;
        EXPECT_EQ(balloons, 1u) << list;
    }
}

}  // namespace
