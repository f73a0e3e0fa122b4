// The whole program with replayed key scripts: in 1_0 the pause panel over the HUD against its golden
// picture, then the pause menu's quit row back to the title; the view following the running heroine; in 1_4
// ten falls into the pit, the game-over shade and letters and the way back to the title; read from the stage
// trace, the pictures and save.dat.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "game/save/save_data.h"
#include "platform/png_io.h"
#include "tests/headless/run_game.h"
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

// A rectangle of the screen, logical pixels: left, top, right and bottom (exclusive).
struct stArea {
    int left, top, right, bottom;
};

// Every colour channel of `areas` in the picture `shaded` is the one of `plain` darkened by a black fill of
// alpha `alpha` (of 255): plain x (255 - alpha) / 255, within 2 for the blend's rounding.
void ExpectShadedBy(const fs::path& plain, const fs::path& shaded, int alpha,
                    const std::vector<stArea>& areas) {
    int w = 0, h = 0, sw = 0, sh = 0;
    std::vector<uint8_t> before, after;
    ASSERT_TRUE(LoadPngRgba(plain.string(), w, h, before)) << plain;
    ASSERT_TRUE(LoadPngRgba(shaded.string(), sw, sh, after)) << shaded;
    ASSERT_EQ(w, sw);
    ASSERT_EQ(h, sh);
    for (const stArea& a : areas) {
        int worst = 0;
        for (int y = a.top; y < a.bottom; ++y)
            for (int x = a.left; x < a.right; ++x)
                for (int c = 0; c < 3; ++c) {
                    const size_t i = (static_cast<size_t>(y) * w + x) * 4 + c;
                    const double want = before[i] * (255.0 - alpha) / 255.0;
                    worst = std::max(worst, static_cast<int>(std::lround(std::fabs(after[i] - want))));
                }
        EXPECT_LE(worst, 2) << "area " << a.left << "," << a.top << " - " << a.right << "," << a.bottom
                            << " is not shaded by alpha " << alpha;
    }
}

// Slot 0 of the save.dat a run wrote at its exit.
std::unique_ptr<CSaveData> SavedSlots(const StageRun& run) {
    std::ifstream in(run.Folder() / "save" / "save.dat", std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto slots = std::make_unique<CSaveData>();
    EXPECT_TRUE(slots->ReadFrom(bytes.data(), bytes.size()));
    return slots;
}

// The sub-state and scene changes of a run, as "substate F: A -> B" and "scene F: A -> B".
std::vector<std::string> Changes(const StageRun& run) {
    std::vector<std::string> changes;
    for (const std::string topic : {"substate", "scene"}) {
        for (const TraceRecord& r : run.Trace(topic)) {
            auto get = [&r](const char* key) { return r.count(key) ? r.at(key) : std::string("?"); };
            changes.push_back(topic + " " + get("frame") + ": " + get("from") + " -> " + get("to"));
        }
    }
    return changes;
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
    const fs::path input = folder / "keys.txt";
    std::ofstream(input) << headless::KeyScript(
        {{40, "ESCAPE"}, {62, "DOWN"}, {66, "DOWN"}, {70, "Z"}, {74, "UP"}, {78, "Z"}});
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
    EXPECT_EQ(Changes(run),
              (std::vector<std::string>{"substate 3: 0 -> 1", "substate 41: 1 -> 2", "substate 79: 2 -> 8",
                                        "scene 1: 8 -> 0", "scene 2: 0 -> 5", "scene 80: 5 -> 0"}));

    // Slot 0 after the quit and the shutdown's save: the quit gives 10 lives and a play time of 0. The
    // slot's clock ticked once in play, on frame 60 (every 60th main-loop frame), before the quit cleared
    // it; its next tick would be frame 120, and the title never counts it.
    const std::unique_ptr<CSaveData> slots = SavedSlots(run);
    EXPECT_EQ(slots->Lives[0], 10);
    EXPECT_EQ(slots->PlaySeconds[0], 0);

    // One picture only: the HUD alone is the start picture of 1_0 (stage_pictures_test).
    ExpectShotMatches(pause, "in_game_pause.png");
}

TEST(InGameMenusScenario, TheViewFollowsTheRunningHeroineByItsBand) {
    // RIGHT held from the first frame: she runs right through 1_0. The view stands still until the heroine,
    // where she stood the frame before, is 440 pixels or more right of its left edge and moving right; from
    // then on it moves by her step, plus the drift of 1 pixel a frame while its left edge is 480 pixels or
    // more behind her. Frame 4 puts the view on the start; 176 frames end before she reaches the wall
    // near x 1345 (her rolling run meets it on frame 180).
    const testsupport::TempFolder folder("running");
    const fs::path input = folder / "keys.txt";
    std::ofstream(input) << "RIGHT *176\n";
    const fs::path running = folder / "running.png";
    const StageRun run("1:0", 176, "NUKU_TRACE_STAGE=1",
                       "--input '" + input.string() + "' --screenshot 150:'" + running.string() + "'");
    ASSERT_EQ(run.Exit(), 0);

    const std::vector<TraceRecord> frames = run.Trace();
    ASSERT_GT(frames.size(), 170u);
    int followed = 0;
    for (size_t i = 1; i < frames.size(); ++i) {
        const TraceRecord& before = frames[i - 1];
        const TraceRecord& now = frames[i];
        if (TraceInt(before, "frame") < 4) continue;
        const double ox = headless::TraceNumber(before, "x"), view = headless::TraceNumber(before, "camX");
        const double px = headless::TraceNumber(now, "x");
        const double dx = px - ox;
        ASSERT_GE(dx, 0.0) << "frame " << TraceInt(now, "frame");
        double expected = view;
        if (ox >= view + 440.0 && dx > 0.0) {
            expected = view + dx + (view <= px - 480.0 ? 1.0 : 0.0);
            ++followed;
        }
        // The trace rounds to hundredths: three rounded values meet here.
        EXPECT_NEAR(headless::TraceNumber(now, "camX"), expected, 0.025)
            << "frame " << TraceInt(now, "frame");
    }
    EXPECT_GT(followed, 60);  // she crosses the band's edge well before frame 130
    ExpectShotMatches(running, "in_game_running.png");
}

TEST(InGameMenusScenario, TenFallsIntoThePitEndTheRunAndDecideLeadsBackToTheTitle) {
    // 1_4 starts the heroine over its pit: every fall costs a life and flies her back, and she falls again.
    // The key script sits on the game-over frames of this run, whose tenth fall is on main-loop frame 2163
    // (checked first: if the heroine's moves change, the script must move with it). The frame of the fall
    // sets GameOver and draws game-over frame 0; every later frame counts one, so game-over frame n is
    // main-loop frame 2163 + n:
    //   2162: the last play frame, the view the game over keeps (the camera stands while she falls);
    //   2227 (64): the picture: the shade at 100 (2 a frame from game-over frame 0, 100 from frame 49 on),
    //     letters 0-3 kicked on frames 1, 15, 30, 45 and back at rest, letter 4 kicked on 60, letters 5-8
    //     not yet;
    //   Z on 2253-2254: its counter reads 1 on 2254, game-over frame 91, the first one over 90: phase 3,
    //     wipe 13, the count starts again from 0;
    //   2315: the count is 61, over 60: QuitToTitle with slot 0's lives back at 10, and the save;
    //   2316: the in-game frame of QuitToTitle hands over to the title.
    constexpr int kTenthFall = 2163;
    const testsupport::TempFolder folder("gameover");
    const fs::path input = folder / "keys.txt";
    std::ofstream(input) << headless::KeyScript({{kTenthFall + 90, "Z"}});
    const fs::path letters = folder / "gameover.png";
    const fs::path play = folder / "play.png";
    const StageRun run("1:4", kTenthFall + 170, "NUKU_TRACE_STAGE=1",
                       "--input '" + input.string() + "' --screenshot " + std::to_string(kTenthFall - 1) +
                           ":'" + play.string() + "' --screenshot " + std::to_string(kTenthFall + 64) + ":'" +
                           letters.string() + "'");
    ASSERT_EQ(run.Exit(), 0);

    // Ten lives lost one at a time, the last one on the frame the run is over.
    const std::vector<TraceRecord> frames = run.Trace();
    std::vector<int> lives;
    int lastLoss = -1;
    for (const TraceRecord& f : frames) {
        if (TraceInt(f, "frame") > kTenthFall + 151) break;  // the quit gives the 10 lives back
        const int n = TraceInt(f, "lives");
        if (lives.empty() || n != lives.back()) {
            lives.push_back(n);
            lastLoss = TraceInt(f, "frame");
        }
    }
    ASSERT_EQ(lives, (std::vector<int>{10, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
    ASSERT_EQ(lastLoss, kTenthFall);
    EXPECT_EQ(SubStateAt(frames, kTenthFall - 1), 1);
    EXPECT_EQ(SubStateAt(frames, kTenthFall), 4);  // GameOver
    EXPECT_NE(ValueAt(frames, kTenthFall + 90, "wipe"), 13);
    EXPECT_EQ(ValueAt(frames, kTenthFall + 91, "wipe"), 13);
    EXPECT_EQ(SubStateAt(frames, kTenthFall + 151), 4);
    EXPECT_EQ(SubStateAt(frames, kTenthFall + 152), 8);  // QuitToTitle
    EXPECT_EQ(ValueAt(frames, kTenthFall + 152, "lives"), 10);
    EXPECT_EQ(SubStateAt(frames, kTenthFall + 154), -1);
    EXPECT_EQ(Changes(run), (std::vector<std::string>{"substate 3: 0 -> 1", "substate 2163: 1 -> 4",
                                                      "substate 2315: 4 -> 8", "scene 1: 8 -> 0",
                                                      "scene 2: 0 -> 5", "scene 2316: 5 -> 0"}));
    EXPECT_EQ(SavedSlots(run)->Lives[0], 10);
    // The black full-screen fill at alpha 100 of 255 lies over the stage (the HUD's clock and the letters
    // are drawn in front of it): the floor on both sides of the pit and the sky below the HUD read 155/255
    // of their play colours. Away from the letters, the falling heroine and her sparkles.
    ExpectShadedBy(play, letters, 100, {{2, 482, 178, 518}, {1062, 482, 1278, 518}, {300, 120, 1000, 190}});
    ExpectShotMatches(letters, "in_game_over.png");
}

}  // namespace
