// The world-3 boss in a whole-program run: stage 3_5 entered through --stage with --boss-damage 5 (each
// play frame in Battle every live sister takes 5) and a replayed Decide press every ten frames to carry
// both talk scenes, read back through the boss trace (NUKU_TRACE_BOSS), the save files written at exit,
// and pictures of the talk, the battle, the phase end and the victory pose kept with the test output.
#include <gtest/gtest.h>

#include <algorithm>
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

using headless::BossLines;
using headless::Find;
using headless::KeepPicture;
using headless::TraceInt;
using headless::TraceRecord;

// Easy mode (the default of a fresh save) with the sample's table 50, 60, 70: the sisters fight phase 0
// with 50 x 0.8 = 40 HP each and stand up at 60 and then 70; at 5 a frame each phase ends after 8, 12 and
// 14 damaging frames. The result records the win and returns the run to world 1 stage 0, which saves both
// files.
TEST(WorldThreeBossStage, TwinSistersAreBeatenInThreePhasesAndTheRunReturnsToTheStart) {
    testsupport::TempFolder input("boss35");
    {
        std::ofstream file(input / "decide.txt");
        for (int i = 0; i < 200; ++i) file << "Z *2\n*8\n";
    }
    const std::filesystem::path folder = input.Path();
    const auto shot = [&](int frame, const std::string& name) {
        return " --screenshot " + std::to_string(frame) + ":'" + (folder / name).string() + "'";
    };
    headless::StageRun run("3:5", 800, "NUKU_TRACE_STAGE=1 NUKU_TRACE_BOSS=1",
                           "--boss-damage 5 --input '" + (input / "decide.txt").string() + "'" +
                               shot(70, "talk.png") + shot(108, "battle.png") + shot(200, "phase_end.png") +
                               shot(660, "victory.png"));
    ASSERT_EQ(0, run.Exit());
    const std::vector<TraceRecord> lines = BossLines(run.Log());
    ASSERT_FALSE(lines.empty());
    for (const TraceRecord& l : lines) EXPECT_EQ(TraceInt(l, "kind"), 255);

    const int intro = Find(lines, "state", "IntroTalk");
    ASSERT_GE(intro, 0);
    const int talk = Find(lines, "scenario", "7", intro);
    ASSERT_GE(talk, 0);
    const int battle = Find(lines, "state", "Battle", talk);
    ASSERT_GE(battle, 0);
    int from = battle;
    const int revivedHp[2] = {6000, 7000};
    for (int phase = 0; phase < 2; ++phase) {
        const int end = Find(lines, "phase_end", std::to_string(phase), from);
        ASSERT_GE(end, 0) << phase;
        // Both sisters stand up with the table's HP of the new phase.
        const int first = Find(lines, "revived", "", end);
        ASSERT_GE(first, 0) << phase;
        const int second = Find(lines, "revived", "", first + 1);
        ASSERT_GE(second, 0) << phase;
        EXPECT_EQ(TraceInt(lines[first], "sister_hp_x100"), revivedHp[phase]);
        EXPECT_EQ(TraceInt(lines[second], "sister_hp_x100"), revivedHp[phase]);
        EXPECT_NE(TraceInt(lines[first], "revived"), TraceInt(lines[second], "revived"));
        from = second;
    }
    const int last = Find(lines, "phase_end", "2", from);
    ASSERT_GE(last, 0);
    const int finished = Find(lines, "state", "Finished", last);
    ASSERT_GE(finished, 0);
    const int defeat = Find(lines, "state", "DefeatTalk", finished);
    ASSERT_GE(defeat, 0);
    EXPECT_GE(Find(lines, "scenario", "8", defeat), 0);
    const int result = Find(lines, "state", "Finished", defeat);
    ASSERT_GE(result, 0);
    EXPECT_GE(Find(lines, "substate", "7", result), 0);  // ReturnToStart

    const std::string slots = headless::ReadAll(run.Folder() / "save" / "save.dat");
    CSaveData save;
    ASSERT_TRUE(save.ReadFrom(reinterpret_cast<const uint8_t*>(slots.data()), slots.size()));
    EXPECT_EQ(save.WorldProgress[0], 3);
    EXPECT_EQ(save.StageCleared[0][3][5], 1);
    const std::string settingsBytes = headless::ReadAll(run.Folder() / "save" / "globalsave.dat");
    CGlobalSaveData settings;
    ASSERT_TRUE(
        settings.ReadFrom(reinterpret_cast<const uint8_t*>(settingsBytes.data()), settingsBytes.size()));
    EXPECT_EQ(settings.ProgressFlags[12], 1);

    KeepPicture(folder / "talk.png", "boss_3_5_talk.png");
    KeepPicture(folder / "battle.png", "boss_3_5_battle.png");
    KeepPicture(folder / "phase_end.png", "boss_3_5_phase_end.png");
    KeepPicture(folder / "victory.png", "boss_3_5_victory.png");
}

}  // namespace
