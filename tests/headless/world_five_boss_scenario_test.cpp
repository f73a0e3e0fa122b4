// The world-5 boss in a whole-program run: stage 5_5 entered through --stage with --boss-damage 30, a copy
// of the game with the stand-in share library and the game data beside it, and a replay that presses Decide
// (Z) again and again (two frames down, two up: a press counts on its second frame) and Menu (ESCAPE) once
// while the result panel is up. Read back through the boss, sub-state and scene traces, the message the
// stand-in received and the save file; pictures of the fight and the panel are kept with the test output.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/trace.h"
#include "game/save/save_data.h"
#include "tests/headless/boss_run.h"
#include "tests/headless/stage_run.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;
using headless::Find;
using headless::KeepPicture;
using headless::TraceInt;
using headless::TraceRecord;

// The result starts on main-loop frame 88 of this run (seed 1, the replay below) and its panel 140 frames
// later; the Menu press falls in the panel's 60th frame, well before Decide can close it (from its 180th).
constexpr int kResultFrame = 88;
constexpr int kMenuFrame = kResultFrame + 140 + 60;
constexpr int kFrames = 1000;

TEST(WorldFiveBossStage, TheDefeatShowsThePanelSharesOnceAndReturnsToTheTitle) {
    testsupport::TempFolder folder("boss55");
    const fs::path game = folder / "game";
    fs::create_directories(game);
    fs::copy_file(NUKU_GAME_EXE, game / "nukunuku");
    fs::copy_file(NUKU_SHARE_STUB, game / "TwitterPost.so");
    // The game data is found beside the executable.
    for (const char* data : {"data", "data2.bin"}) {
        const fs::path built = fs::path(NUKU_BINARY_DIR) / data;
        if (fs::exists(built)) fs::create_symlink(built, game / data);
    }
    const fs::path save = folder / "save";
    fs::create_directories(save);
    {
        std::ofstream route(folder / "route.txt");
        for (int frame = 1; frame <= kFrames; ++frame) {
            std::string keys = (frame - 1) % 4 < 2 ? "Z" : "";
            if (frame == kMenuFrame) keys += keys.empty() ? "ESCAPE" : " ESCAPE";
            route << keys << "\n";
        }
    }
    const auto shot = [&](int frame, const std::string& name) {
        return " --screenshot '" + std::to_string(frame) + ":" + (folder / name).string() + "'";
    };
    const int exit = headless::RunGame(
        (game / "nukunuku").string(),
        "--stage 5:5 --wait-loads --turbo --seed 1 --boss-damage 30 --frames " + std::to_string(kFrames) +
            " --save-dir '" + save.string() + "' --input '" + (folder / "route.txt").string() + "'" +
            shot(80, "fight.png") + shot(kMenuFrame, "panel.png"),
        "NUKU_TRACE_STAGE=1 NUKU_TRACE_BOSS=1", game.string(), (folder / "out.txt").string());
    ASSERT_EQ(exit, 0);
    const fs::path log = save / "log.txt";

    // Level 5 (hazard 5 in stage 5, enemy level 0) in easy mode: 120 x 0.8 x (0.25 + 3.5) = 360.
    const std::vector<TraceRecord> boss = headless::ReadTrace(log, "boss");
    for (const TraceRecord& r : boss) EXPECT_EQ(TraceInt(r, "kind"), 259);
    const int battle = Find(boss, "state", "Battle");
    ASSERT_GE(battle, 0);
    const int phase = Find(boss, "phase", "0");
    ASSERT_GE(phase, 0);
    EXPECT_EQ(TraceInt(boss[static_cast<size_t>(phase)], "hp_x100"), 36000);
    const int finished = Find(boss, "state", "Finished", battle);
    ASSERT_GE(finished, 0);
    const int result = Find(boss, "substate", "13", finished);
    ASSERT_GE(result, 0);
    EXPECT_GE(Find(boss, "substate", "8", result), 0);

    // The sub-states by main-loop frame: the result on the frame the replay was made for, then the way out.
    const std::vector<TraceRecord> subs = headless::ReadTrace(log, "substate");
    const int toResult = Find(subs, "to", "13");
    ASSERT_GE(toResult, 0);
    EXPECT_EQ(TraceInt(subs[static_cast<size_t>(toResult)], "frame"), kResultFrame);
    const int toTitle = Find(subs, "to", "8", toResult);
    ASSERT_GE(toTitle, 0);
    const std::vector<TraceRecord> scenes = headless::ReadTrace(log, "scene");
    const int title = Find(scenes, "to", "0", 1);
    ASSERT_GE(title, 0);
    EXPECT_EQ(TraceInt(scenes[static_cast<size_t>(title)], "frame"),
              TraceInt(subs[static_cast<size_t>(toTitle)], "frame"));

    // One message, one "--" line after it.
    const std::vector<std::string> posted = headless::ReadLines(save / "share_post.txt");
    int messages = 0;
    for (const std::string& line : posted) messages += line == "--" ? 1 : 0;
    EXPECT_EQ(messages, 1);
    ASSERT_FALSE(posted.empty());
    EXPECT_NE(posted[0].find("くりあ"), std::string::npos);

    const std::string slots = headless::ReadAll(save / "save.dat");
    CSaveData saved;
    ASSERT_TRUE(saved.ReadFrom(reinterpret_cast<const uint8_t*>(slots.data()), slots.size()));
    EXPECT_EQ(saved.WorldProgress[0], 5);

    KeepPicture(folder / "fight.png", "boss_5_5_fight.png");
    KeepPicture(folder / "panel.png", "boss_5_5_panel.png");
}

}  // namespace
