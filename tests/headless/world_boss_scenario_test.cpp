// The world-1 and world-2 bosses in whole-program runs: stages 1_5 and 2_5 entered through --stage with
// --boss-damage 40 and a replayed Decide or Down press every ten frames to carry both talk scenes, read back
// through the boss trace (NUKU_TRACE_BOSS), the save files written at exit, and pictures of the talk, the
// battle, the phase end and the victory pose kept with the test output.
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

using headless::KeepPicture;
using headless::TraceInt;
using headless::TraceRecord;

// The boss lines of the log and the frame of the stage trace each came after.
struct stBossLine {
    int frame;
    TraceRecord fields;
};

std::vector<stBossLine> BossLines(const std::filesystem::path& log) {
    std::vector<stBossLine> out;
    int frame = -1;
    for (const std::string& line : headless::ReadLines(log)) {
        TraceRecord fields;
        if (ParseTraceLine(line, "stage", fields)) frame = TraceInt(fields, "frame");
        if (ParseTraceLine(line, "boss", fields)) out.push_back({frame, fields});
    }
    return out;
}

// The first boss line holding `key` (with `value` when given) at or after index `from`; -1 when none.
int Find(const std::vector<stBossLine>& lines, const std::string& key, const std::string& value = "",
         int from = 0) {
    for (size_t i = static_cast<size_t>(from); i < lines.size(); ++i) {
        const auto it = lines[i].fields.find(key);
        if (it != lines[i].fields.end() && (value.empty() || it->second == value)) return static_cast<int>(i);
    }
    return -1;
}

// Level 5 (hazard 5 in stage 5, enemy level 0) in easy mode: phase 0 has 60 x 0.8 x (0.25 + 3.5) = 180 HP,
// phase 1 80 x 0.8 x 3.75 = 240. The result records the win in the slot and the settings and returns the
// run to world 1 stage 0, which saves both files.
TEST(WorldBossStage, WorldOneBossIsBeatenAndTheRunReturnsToTheStart) {
    testsupport::TempFolder input("boss15");
    {
        std::ofstream file(input / "decide.txt");
        // Decide carries the lines; Down picks an answer when the defeat talk offers a choice.
        for (int i = 0; i < 100; ++i) file << "Z *2\n*8\nDOWN *2\n*8\n";
    }
    const std::filesystem::path folder = input.Path();
    const auto shot = [&](int frame, const std::string& name) {
        return " --screenshot " + std::to_string(frame) + ":'" + (folder / name).string() + "'";
    };
    headless::StageRun run("1:5", 800, "NUKU_TRACE_STAGE=1 NUKU_TRACE_BOSS=1",
                           "--boss-damage 40 --input '" + (input / "decide.txt").string() + "'" +
                               shot(90, "talk.png") + shot(130, "battle.png") + shot(200, "phase_end.png") +
                               shot(600, "victory.png"));
    ASSERT_EQ(0, run.Exit());
    const std::vector<stBossLine> lines = BossLines(run.Log());
    ASSERT_FALSE(lines.empty());
    for (const stBossLine& l : lines) EXPECT_EQ(TraceInt(l.fields, "kind"), 251);

    const int intro = Find(lines, "state", "IntroTalk");
    ASSERT_GE(intro, 0);
    const int talk1 = Find(lines, "scenario", "1", intro);
    ASSERT_GE(talk1, 0);
    const int battle = Find(lines, "state", "Battle", talk1);
    ASSERT_GE(battle, 0);
    const int phase0 = Find(lines, "phase", "0");
    ASSERT_GE(phase0, 0);
    EXPECT_EQ(TraceInt(lines[phase0].fields, "hp_x100"), 18000);
    const int end0 = Find(lines, "phase_end", "0", battle);
    ASSERT_GE(end0, 0);
    const int phase1 = Find(lines, "phase", "1", end0);
    ASSERT_GE(phase1, 0);
    EXPECT_EQ(TraceInt(lines[phase1].fields, "hp_x100"), 24000);
    const int end1 = Find(lines, "phase_end", "1", phase1);
    ASSERT_GE(end1, 0);
    const int defeat = Find(lines, "state", "DefeatTalk", end1);
    ASSERT_GE(defeat, 0);
    EXPECT_GE(Find(lines, "scenario", "3", defeat), 0);
    const int finished = Find(lines, "state", "Finished", defeat);
    ASSERT_GE(finished, 0);
    const int back = Find(lines, "substate", "7", finished);  // ReturnToStart
    ASSERT_GE(back, 0);

    const std::string slots = headless::ReadAll(run.Folder() / "save" / "save.dat");
    CSaveData save;
    ASSERT_TRUE(save.ReadFrom(reinterpret_cast<const uint8_t*>(slots.data()), slots.size()));
    EXPECT_EQ(save.WorldProgress[0], 1);
    EXPECT_EQ(save.StageCleared[0][1][5], 1);
    const std::string settingsBytes = headless::ReadAll(run.Folder() / "save" / "globalsave.dat");
    CGlobalSaveData settings;
    ASSERT_TRUE(
        settings.ReadFrom(reinterpret_cast<const uint8_t*>(settingsBytes.data()), settingsBytes.size()));
    EXPECT_EQ(settings.ProgressFlags[4], 1);

    KeepPicture(folder / "talk.png", "boss_1_5_talk.png");
    KeepPicture(folder / "battle.png", "boss_1_5_battle.png");
    KeepPicture(folder / "phase_end.png", "boss_1_5_phase_end.png");
    KeepPicture(folder / "victory.png", "boss_1_5_victory.png");
}

// Level 5 in easy mode: phase 0 has 70 x 0.8 x 3.75 = 210 HP, phase 1 90 x 0.8 x 3.75 = 270. The win is
// recorded as world 2 beaten (flag 8) and the run returns to world 1 stage 0.
TEST(WorldBossStage, WorldTwoBossIsBeatenAndTheRunReturnsToTheStart) {
    testsupport::TempFolder input("boss25");
    {
        std::ofstream file(input / "decide.txt");
        for (int i = 0; i < 100; ++i) file << "Z *2\n*8\nDOWN *2\n*8\n";
    }
    const std::filesystem::path folder = input.Path();
    const auto shot = [&](int frame, const std::string& name) {
        return " --screenshot " + std::to_string(frame) + ":'" + (folder / name).string() + "'";
    };
    headless::StageRun run("2:5", 800, "NUKU_TRACE_STAGE=1 NUKU_TRACE_BOSS=1",
                           "--boss-damage 40 --input '" + (input / "decide.txt").string() + "'" +
                               shot(100, "talk.png") + shot(352, "battle.png") + shot(420, "phase_end.png") +
                               shot(740, "victory.png"));
    ASSERT_EQ(0, run.Exit());
    const std::vector<stBossLine> lines = BossLines(run.Log());
    ASSERT_FALSE(lines.empty());
    for (const stBossLine& l : lines) EXPECT_EQ(TraceInt(l.fields, "kind"), 253);

    const int intro = Find(lines, "state", "IntroTalk");
    ASSERT_GE(intro, 0);
    const int talk = Find(lines, "scenario", "4", intro);
    ASSERT_GE(talk, 0);
    const int battle = Find(lines, "state", "Battle", talk);
    ASSERT_GE(battle, 0);
    const int phase0 = Find(lines, "phase", "0");
    ASSERT_GE(phase0, 0);
    EXPECT_EQ(TraceInt(lines[phase0].fields, "hp_x100"), 21000);
    const int end0 = Find(lines, "phase_end", "0", battle);
    ASSERT_GE(end0, 0);
    const int phase1 = Find(lines, "phase", "1", end0);
    ASSERT_GE(phase1, 0);
    EXPECT_EQ(TraceInt(lines[phase1].fields, "hp_x100"), 27000);
    const int end1 = Find(lines, "phase_end", "1", phase1);
    ASSERT_GE(end1, 0);
    const int defeat = Find(lines, "state", "DefeatTalk", end1);
    ASSERT_GE(defeat, 0);
    EXPECT_GE(Find(lines, "scenario", "6", defeat), 0);
    const int finished = Find(lines, "state", "Finished", defeat);
    ASSERT_GE(finished, 0);
    EXPECT_GE(Find(lines, "substate", "7", finished), 0);  // ReturnToStart

    const std::string slots = headless::ReadAll(run.Folder() / "save" / "save.dat");
    CSaveData save;
    ASSERT_TRUE(save.ReadFrom(reinterpret_cast<const uint8_t*>(slots.data()), slots.size()));
    EXPECT_EQ(save.WorldProgress[0], 2);
    EXPECT_EQ(save.StageCleared[0][2][5], 1);
    const std::string settingsBytes = headless::ReadAll(run.Folder() / "save" / "globalsave.dat");
    CGlobalSaveData settings;
    ASSERT_TRUE(
        settings.ReadFrom(reinterpret_cast<const uint8_t*>(settingsBytes.data()), settingsBytes.size()));
    EXPECT_EQ(settings.ProgressFlags[8], 1);

    KeepPicture(folder / "talk.png", "boss_2_5_talk.png");
    KeepPicture(folder / "battle.png", "boss_2_5_battle.png");
    KeepPicture(folder / "phase_end.png", "boss_2_5_phase_end.png");
    KeepPicture(folder / "victory.png", "boss_2_5_victory.png");
}

}  // namespace
