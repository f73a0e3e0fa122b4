// The last boss in a whole-program run: stage 6_8 entered through --stage with --boss-damage 60 and a
// replayed route that presses Decide for the talk scenes and keeps jumping up the platform steps, so the
// heroine is above y 1222 when the first phase end waits for her. Read back through the boss and stage
// traces (NUKU_TRACE_BOSS, NUKU_TRACE_STAGE), the settings file written at exit, and pictures of the talk,
// the battle and the last stand kept with the test output.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/trace.h"
#include "game/save/save_data.h"
#include "tests/headless/boss_run.h"
#include "tests/headless/stage_run.h"
#include "tests/support/temp_folder.h"

namespace {

using headless::BossLines;
using headless::Find;
using headless::KeepPicture;
using headless::TraceInt;
using headless::TraceRecord;

// Level 8 (hazard 8 in stage 8, enemy level 0) in easy mode: each phase has its table HP x 0.8 x
// (0.64 + 5.6) = x 4.992: 80, 90, 100 and 110 give 399.36, 449.28, 499.2 and 549.12.
TEST(LastBossStage, FourPhasesTheLastStandAndTheHandOverToAreaFive) {
    testsupport::TempFolder input("boss68");
    // Decide (Z) every 30 frames carries the talk scenes; the jump (X) held 16 of every 30 frames climbs
    // the steps and keeps her on the top row.
    std::string route;
    for (int i = 0; i < 60; ++i) route += "Z X *2\nX *14\n*14\n";
    const std::filesystem::path folder = input.Path();
    const auto shot = [&](int frame, const std::string& name) {
        return " --screenshot " + std::to_string(frame) + ":'" + (folder / name).string() + "'";
    };
    headless::StageRun run("6:8", 1600, "NUKU_TRACE_STAGE=1 NUKU_TRACE_BOSS=1",
                           "--boss-damage 60 " + headless::RouteOption(input, route) + shot(90, "talk.png") +
                               shot(760, "battle.png") + shot(1010, "last_stand.png"));
    ASSERT_EQ(0, run.Exit());
    const std::vector<TraceRecord> lines = BossLines(run.Log());
    ASSERT_FALSE(lines.empty());
    for (const TraceRecord& l : lines) EXPECT_EQ(TraceInt(l, "kind"), 261);

    const int intro = Find(lines, "state", "IntroTalk");
    ASSERT_GE(intro, 0);
    const int talk19 = Find(lines, "scenario", "19", intro);
    ASSERT_GE(talk19, 0);
    const int battle = Find(lines, "state", "Battle", talk19);
    ASSERT_GE(battle, 0);
    const int expectedHp[4] = {39936, 44928, 49920, 54912};
    int from = 0;
    for (int phase = 0; phase < 4; ++phase) {
        const int line = Find(lines, "phase", std::to_string(phase), from);
        ASSERT_GE(line, 0) << phase;
        EXPECT_NEAR(TraceInt(lines[static_cast<size_t>(line)], "maxhp_x100"), expectedHp[phase], 1) << phase;
        from = line + 1;
    }
    int lastStand = -1;
    for (int i = from; i < static_cast<int>(lines.size()) && lastStand < 0; ++i) {
        if (TraceInt(lines[static_cast<size_t>(i)], "set") == 4 &&
            TraceInt(lines[static_cast<size_t>(i)], "action") == 8)
            lastStand = i;
    }
    ASSERT_GE(lastStand, 0);
    const int finished = Find(lines, "state", "Finished", lastStand);
    ASSERT_GE(finished, 0);
    const int defeat = Find(lines, "state", "DefeatTalk", finished);
    ASSERT_GE(defeat, 0);
    EXPECT_GE(Find(lines, "scenario", "20", defeat), 0);
    const int result = Find(lines, "state", "Finished", defeat);
    ASSERT_GE(result, 0);
    EXPECT_GE(Find(lines, "substate", "6", result), 0);  // ChangeMap

    // The same stage is built again in area 5, the heroine at that map's start (cell 4, 14).
    std::vector<std::string> built;
    for (const std::string& line : run.LogLines())
        if (line.rfind("stage: stage/6_8.dsm area 5", 0) == 0) built.push_back(line);
    ASSERT_EQ(built.size(), 1u);
    bool arrived = false;
    for (const TraceRecord& r : run.Trace("stage")) {
        if (TraceInt(r, "area") != 5 || TraceInt(r, "sub") != 1) continue;
        EXPECT_DOUBLE_EQ(headless::TraceNumber(r, "x"), 180);
        EXPECT_DOUBLE_EQ(headless::TraceNumber(r, "y"), 580);
        arrived = true;
        break;
    }
    EXPECT_TRUE(arrived);

    const std::string settingsBytes = headless::ReadAll(run.Folder() / "save" / "globalsave.dat");
    CGlobalSaveData settings;
    ASSERT_TRUE(
        settings.ReadFrom(reinterpret_cast<const uint8_t*>(settingsBytes.data()), settingsBytes.size()));
    EXPECT_EQ(settings.ProgressFlags[24], 1);

    KeepPicture(folder / "talk.png", "boss_6_8_talk.png");
    KeepPicture(folder / "battle.png", "boss_6_8_battle.png");
    KeepPicture(folder / "last_stand.png", "boss_6_8_last_stand.png");
}

}  // namespace
