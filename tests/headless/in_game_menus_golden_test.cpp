// The whole program in stage 1_0 with a replayed key script: the pause panel over the HUD against its golden
// picture, then the pause menu's quit row back to the title, read from the stage trace and save.dat.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "game/save_data.h"
#include "platform/png_io.h"
#include "tests/headless/stage_run.h"
#include "tests/support/golden.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using headless::StageRun;
using headless::TraceInt;
using headless::TraceRecord;

// A value of the trace line of main-loop frame `frame`, or -1 when that frame has no in-game line.
int ValueAt(const std::vector<TraceRecord>& frames, int frame, const std::string& key) {
    for (const TraceRecord& f : frames) {
        if (TraceInt(f, "frame") == frame) return TraceInt(f, key);
    }
    return -1;
}
int SubStateAt(const std::vector<TraceRecord>& frames, int frame) { return ValueAt(frames, frame, "sub"); }

void ExpectShotMatches(const fs::path& shot, const std::string& reference) {
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(LoadPngRgba(shot.string(), w, h, rgba)) << shot;
    // The sample's placeholder pictures drawn by Mesa: a small tolerance for filtering differences.
    golden::ExpectMatchesReference(reference, w, h, rgba, 12, static_cast<size_t>(w) * h / 200);
}

TEST(InGameMenusScenario, PausePanelOverTheHudThenQuitToTheTitle) {
    // The input file's first line is read for main-loop frame 1 (NUKU_TRACE_INPUT labels it input frame 0).
    // --stage enters 1_0 on frame 2; the in-game scene runs from frame 3 and the opening wipe is gone from
    // frame 29. A menu key counts on its second held frame (its hold counter reads 1 there):
    //   ESCAPE 40-41: the pause opens on 41. The panel slides in from x 360 by 7 a drawn frame to 420
    //     (9 frames), its alpha by 25 to 255 (11 frames) and the cursor's by 20 (13 frames): at rest from
    //     frame 53, so frame 60 shows it still, over the play frame with the HUD;
    //   DOWN 62-63: row 1 (restart);  DOWN 66-67: row 2 (quit);  Z 70-71: the confirmation opens on No;
    //   UP 74-75: Yes;  Z 78-79: 79 - 71 = 8 frames into the confirmation (more than 2), so the quit is
    //   taken on 79 (sub-state QuitToTitle, wipe 14);
    //   frame 80: the in-game frame in QuitToTitle saves and hands over to the title scene.
    const testsupport::TempFolder folder("menus");
    std::string keys;
    int line = 1;  // the frame of the next line
    auto press = [&](int frame, const char* key) {
        for (; line < frame; ++line) keys += '\n';
        keys += std::string(key) + " *2\n";
        line += 2;
    };
    press(40, "ESCAPE");
    press(62, "DOWN");
    press(66, "DOWN");
    press(70, "Z");
    press(74, "UP");
    press(78, "Z");
    const fs::path input = folder / "keys.txt";
    std::ofstream(input) << keys;
    const fs::path pause = folder / "pause.png";
    const StageRun run("1:0", 90, "NUKU_TRACE_STAGE=1",
                       "--input '" + input.string() + "' --screenshot 60:'" + pause.string() + "'");
    ASSERT_EQ(run.Exit(), 0);

    const std::vector<TraceRecord> frames = run.Trace();
    EXPECT_EQ(SubStateAt(frames, 30), 1);  // Play
    EXPECT_EQ(SubStateAt(frames, 40), 1);
    EXPECT_EQ(SubStateAt(frames, 41), 2);  // Pause
    EXPECT_EQ(SubStateAt(frames, 60), 2);
    EXPECT_EQ(SubStateAt(frames, 78), 2);
    EXPECT_EQ(SubStateAt(frames, 79), 8);   // QuitToTitle
    EXPECT_EQ(SubStateAt(frames, 80), 8);   // the hand-over frame still ends in the in-game scene
    EXPECT_EQ(SubStateAt(frames, 81), -1);  // the title runs from frame 81
    EXPECT_EQ(ValueAt(frames, 79, "wipe"), 14);
    // Every sub-state change of the run (the stage start's Play on the first in-game frame) and the scene
    // changes: update prompt -> title on 1, title -> in-game on 2, in-game -> title on 80.
    std::vector<std::string> changes;
    for (const std::string topic : {"substate", "scene"}) {
        for (const TraceRecord& r : run.Trace(topic)) {
            auto get = [&r](const char* key) { return r.count(key) ? r.at(key) : std::string("?"); };
            changes.push_back(topic + " " + get("frame") + ": " + get("from") + " -> " + get("to"));
        }
    }
    EXPECT_EQ(changes,
              (std::vector<std::string>{"substate 3: 0 -> 1", "substate 41: 1 -> 2", "substate 79: 2 -> 8",
                                        "scene 1: 8 -> 0", "scene 2: 0 -> 5", "scene 80: 5 -> 0"}));

    // Slot 0 after the quit and the shutdown's save: the quit gives 10 lives and a play time of 0. The
    // slot's clock ticked once in play, on frame 60 (every 60th main-loop frame), before the quit cleared
    // it; its next tick would be frame 120, and the title never counts it.
    std::ifstream in(run.Folder() / "save" / "save.dat", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto slots = std::make_unique<CSaveData>();
    ASSERT_TRUE(slots->ReadFrom(bytes.data(), bytes.size()));
    EXPECT_EQ(slots->Lives[0], 10);
    EXPECT_EQ(slots->PlaySeconds[0], 0);

    // One picture only: the HUD alone is the start picture of 1_0 (stage_pictures_test).
    ExpectShotMatches(pause, "in_game_pause.png");
}

}  // namespace
