// Every boss beaten by input: each boss stage entered through --stage and played by a recorded input file
// (sample/play/boss_W_S.txt, found with tools/replay_search) with seed 1 and no damage option, read back
// through the boss trace (NUKU_TRACE_BOSS: the boss lines and one bossframe line a frame), the stage trace
// (the lives, the sub-states) and the save files written at exit. The expected HP are the boss tables'
// values scaled as the phase set-up scales them; the fights themselves are whatever the recorded input did.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/trace.h"
#include "game/save/save_data.h"
#include "tests/headless/stage_run.h"

namespace {

using headless::TraceInt;
using headless::TraceRecord;

// One line of the log as its topic and pairs, with the in-game frame of the stage line before it.
struct stLine {
    std::string topic;
    TraceRecord fields;
    int frame = -1;
};

// A replay of sample/play/`file` on stage `stage` ("W:S") for `frames` main-loop frames, and what its log
// holds.
class BossReplay {
public:
    BossReplay(const std::string& stage, const std::string& file, int frames, const std::string& extra = "")
        : m_Run(stage, frames, "NUKU_TRACE_STAGE=1 NUKU_TRACE_BOSS=1",
                "--draw none --input '" + std::string(NUKU_SOURCE_DIR) + "/sample/play/" + file + "' " +
                    extra) {
        int frame = -1;
        for (const std::string& line : m_Run.LogLines()) {
            for (const char* topic : {"boss", "bossframe", "stage"}) {
                TraceRecord fields;
                if (!ParseTraceLine(line, topic, fields)) continue;
                if (std::string(topic) == "stage") {
                    frame = TraceInt(fields, "frame");
                    m_Stage.push_back(fields);
                } else if (std::string(topic) == "boss") {
                    m_Boss.push_back({topic, fields, frame});
                } else {
                    m_Frames.push_back(fields);
                }
            }
        }
    }
    int Exit() const { return m_Run.Exit(); }
    const std::filesystem::path& Folder() const { return m_Run.Folder(); }
    // The boss lines in order.
    const std::vector<stLine>& Boss() const { return m_Boss; }
    // The bossframe lines in order.
    const std::vector<TraceRecord>& Frames() const { return m_Frames; }
    // The stage lines in order.
    const std::vector<TraceRecord>& Stage() const { return m_Stage; }

    // The first boss line holding `key` (with `value` when given) at or after index `from`; -1 when none.
    int Find(const std::string& key, const std::string& value = "", int from = 0) const {
        for (size_t i = static_cast<size_t>(std::max(from, 0)); i < m_Boss.size(); ++i) {
            const auto it = m_Boss[i].fields.find(key);
            if (it != m_Boss[i].fields.end() && (value.empty() || it->second == value))
                return static_cast<int>(i);
        }
        return -1;
    }
    // The lives of the first and the last stage line, and the least of any.
    int FirstLives() const { return m_Stage.empty() ? -1 : TraceInt(m_Stage.front(), "lives"); }
    int LeastLives() const {
        int least = 1 << 30;
        for (const TraceRecord& r : m_Stage) least = std::min(least, TraceInt(r, "lives"));
        return least;
    }
    // Whether any stage line shows the in-game sub-state `sub`.
    bool EverInSubState(int sub) const {
        for (const TraceRecord& r : m_Stage) {
            if (TraceInt(r, "sub") == sub) return true;
        }
        return false;
    }
    // The boss's HP (hundredths) in the last bossframe line of the frame before `frame` in phase `phase`;
    // -1 when there is none.
    int HpBefore(int frame, int phase) const {
        int hp = -1;
        for (const TraceRecord& r : m_Frames) {
            if (TraceInt(r, "frame") >= frame) break;
            if (TraceInt(r, "phase") == phase) hp = TraceInt(r, "hp_x100");
        }
        return hp;
    }

private:
    headless::StageRun m_Run;
    std::vector<stLine> m_Boss;
    std::vector<TraceRecord> m_Frames;
    std::vector<TraceRecord> m_Stage;
};

constexpr int kGameOver = 4;             // the in-game sub-state of a game over
constexpr int kWorldTwoFrames = 6370;    // the result of boss_2_5.txt returns to the start at frame 6268
constexpr int kWorldThreeFrames = 4130;  // the result of boss_3_5.txt returns to the start at frame 4027
constexpr int kWorldFiveFrames =
    3850;                              // Decide on the result of boss_5_5.txt reaches the title at frame 3632
constexpr int kWorldOneFrames = 4950;  // the result of boss_1_5.txt returns to the start at frame 4848
constexpr int kLastBossFrames = 19800;  // the result of boss_6_8.txt hands over to area 5 at frame 19727

// The run kept at least one of its ten lives and never saw a game over.
void ExpectLivesLeft(const BossReplay& run) {
    EXPECT_EQ(run.FirstLives(), 10);
    EXPECT_GE(run.LeastLives(), 1);
    EXPECT_FALSE(run.EverInSubState(kGameOver));
}

// Stage 1_3, level 3 (hazard 3, enemy level 0) in easy mode: the one phase has 20 x 0.8 x (0.09 + 2.1) =
// 35.04 HP. The input lands on its head again and again (a stomp takes 10 x 0.1 x 2 = 2, times the
// multiplier 0.8); at HP 0 the phase ends, phase 1 is set up for the drift (50 x 0.8 x 2.19 = 87.6), and
// after the drift the boss reopens both doors (back to 1_0, on to 1_8) and vanishes.
TEST(BossReplay, StageOneBossIsBeatenByInput) {
    const BossReplay run("1:3", "boss_1_3.txt", 1650);
    ASSERT_EQ(0, run.Exit());
    const auto& boss = run.Boss();
    ASSERT_EQ(boss.size(), 6u);
    for (const stLine& l : boss) EXPECT_EQ(TraceInt(l.fields, "kind"), 250);
    EXPECT_EQ(boss[0].fields.at("state"), "Battle");
    EXPECT_EQ(TraceInt(boss[1].fields, "phase"), 0);
    EXPECT_EQ(TraceInt(boss[1].fields, "hp_x100"), 3504);
    EXPECT_EQ(TraceInt(boss[2].fields, "phase_end"), 0);
    EXPECT_EQ(TraceInt(boss[2].fields, "lives"), 0);
    // The phase ended because the input took every HP: the last frame before the end showed 0.
    EXPECT_EQ(run.HpBefore(boss[2].frame + 1, 0), 0);
    EXPECT_EQ(TraceInt(boss[3].fields, "phase"), 1);
    EXPECT_EQ(TraceInt(boss[3].fields, "hp_x100"), 8760);
    EXPECT_EQ(TraceInt(boss[4].fields, "doors_reopened"), 2);  // back to 1_0 and on to 1_8
    EXPECT_EQ(TraceInt(boss[5].fields, "vanished"), 1);
    ASSERT_FALSE(run.Frames().empty());
    EXPECT_EQ(TraceInt(run.Frames().back(), "dead"), 1);
    ExpectLivesLeft(run);
}

// The save slot and the settings written at exit.
struct stSaves {
    CSaveData save;
    CGlobalSaveData settings;
};
stSaves ReadSaves(const BossReplay& run) {
    stSaves out;
    const std::string slots = headless::ReadAll(run.Folder() / "save" / "save.dat");
    EXPECT_TRUE(out.save.ReadFrom(reinterpret_cast<const uint8_t*>(slots.data()), slots.size()));
    const std::string settings = headless::ReadAll(run.Folder() / "save" / "globalsave.dat");
    EXPECT_TRUE(out.settings.ReadFrom(reinterpret_cast<const uint8_t*>(settings.data()), settings.size()));
    return out;
}

// A talking boss's fight from the intro talk `introTalk` through the phases of `phaseHp` (hundredths, as
// set up), each ended by the input taking its last HP, to the defeat talk `defeatTalk` and the result's
// return to world 1 stage 0.
void ExpectTalkingBossBeaten(const BossReplay& run, int kind, int introTalk, const std::vector<int>& phaseHp,
                             int defeatTalk) {
    ASSERT_FALSE(run.Boss().empty());
    for (const stLine& l : run.Boss()) EXPECT_EQ(TraceInt(l.fields, "kind"), kind);
    const int intro = run.Find("state", "IntroTalk");
    ASSERT_GE(intro, 0);
    ASSERT_GE(run.Find("scenario", std::to_string(introTalk), intro), 0);
    const int battle = run.Find("state", "Battle", intro);
    ASSERT_GE(battle, 0);
    int from = 0;
    int end = battle;
    for (size_t phase = 0; phase < phaseHp.size(); ++phase) {
        const int setUp = run.Find("phase", std::to_string(phase), from);
        ASSERT_GE(setUp, 0) << phase;
        EXPECT_EQ(TraceInt(run.Boss()[static_cast<size_t>(setUp)].fields, "hp_x100"), phaseHp[phase])
            << phase;
        end = run.Find("phase_end", std::to_string(phase), std::max(setUp, battle));
        ASSERT_GE(end, 0) << phase;
        const stLine& e = run.Boss()[static_cast<size_t>(end)];
        // Two life icons before the fight: one is left after the first phase, none after the second.
        EXPECT_EQ(TraceInt(e.fields, "lives"), static_cast<int>(phaseHp.size() - phase - 1)) << phase;
        EXPECT_EQ(run.HpBefore(e.frame + 1, static_cast<int>(phase)), 0) << phase;
        from = end + 1;
    }
    const int finished = run.Find("state", "Finished", end);
    ASSERT_GE(finished, 0);
    const int defeat = run.Find("state", "DefeatTalk", finished);
    ASSERT_GE(defeat, 0);
    EXPECT_GE(run.Find("scenario", std::to_string(defeatTalk), defeat), 0);
    const int result = run.Find("state", "Finished", defeat);
    ASSERT_GE(result, 0);
    EXPECT_GE(run.Find("substate", "7", result), 0);  // ReturnToStart
}

// Stage 1_5, level 5 (hazard 5, enemy level 0) in easy mode: phase 0 has 60 x 0.8 x (0.25 + 3.5) = 180 HP,
// phase 1 80 x 0.8 x 3.75 = 240. The input rolls the Ball through her again and again (she does not hurt to
// touch). The result records the win: world progress 1, one clear of 1_5, achievement 4, and achievement 6
// only without a hit taken.
TEST(BossReplay, WorldOneBossIsBeatenByInput) {
    const BossReplay run("1:5", "boss_1_5.txt", kWorldOneFrames);
    ASSERT_EQ(0, run.Exit());
    ExpectTalkingBossBeaten(run, 251, 1, {18000, 24000}, 3);
    ExpectLivesLeft(run);
    const stSaves saves = ReadSaves(run);
    EXPECT_EQ(saves.save.WorldProgress[0], 1);
    EXPECT_EQ(saves.save.StageCleared[0][1][5], 1);
    EXPECT_EQ(saves.settings.ProgressFlags[4], 1);
    if (run.LeastLives() < 10) {
        EXPECT_EQ(saves.settings.ProgressFlags[6], 0);
    }
}

// Stage 2_5, level 5 in easy mode: phase 0 has 70 x 0.8 x 3.75 = 210 HP, phase 1 90 x 0.8 x 3.75 = 270. The
// input keeps the Ball inside her through her dashes, punches and jumps. The result records world 2
// beaten: world progress 2, one clear of 2_5, achievement 8, and achievement 10 only without a hit taken.
TEST(BossReplay, WorldTwoBossIsBeatenByInput) {
    const BossReplay run("2:5", "boss_2_5.txt", kWorldTwoFrames);
    ASSERT_EQ(0, run.Exit());
    ExpectTalkingBossBeaten(run, 253, 4, {21000, 27000}, 6);
    ExpectLivesLeft(run);
    const stSaves saves = ReadSaves(run);
    EXPECT_EQ(saves.save.WorldProgress[0], 2);
    EXPECT_EQ(saves.save.StageCleared[0][2][5], 1);
    EXPECT_EQ(saves.settings.ProgressFlags[8], 1);
    if (run.LeastLives() < 10) {
        EXPECT_EQ(saves.settings.ProgressFlags[10], 0);
    }
}

// Stage 3_5 in easy mode with the table 50, 60, 70: the sisters fight phase 0 with 50 x 0.8 = 40 HP each and
// stand up at 60 and then 70. The input keeps the Ball inside the nearer sister (neither hurts to touch);
// each phase ends once both are down. The result records world 3 beaten (world progress 3, one clear of
// 3_5, achievement 12) and returns the run to world 1 stage 0.
TEST(BossReplay, WorldThreeTwinSistersAreBeatenByInput) {
    const BossReplay run("3:5", "boss_3_5.txt", kWorldThreeFrames);
    ASSERT_EQ(0, run.Exit());
    ASSERT_FALSE(run.Boss().empty());
    for (const stLine& l : run.Boss()) EXPECT_EQ(TraceInt(l.fields, "kind"), 255);
    const int intro = run.Find("state", "IntroTalk");
    ASSERT_GE(intro, 0);
    ASSERT_GE(run.Find("scenario", "7", intro), 0);
    const int battle = run.Find("state", "Battle", intro);
    ASSERT_GE(battle, 0);
    int from = battle;
    const int revivedHp[2] = {6000, 7000};
    for (int phase = 0; phase < 2; ++phase) {
        const int end = run.Find("phase_end", std::to_string(phase), from);
        ASSERT_GE(end, 0) << phase;
        // Both sisters stand up with the table's HP of the new phase.
        const int first = run.Find("revived", "", end);
        ASSERT_GE(first, 0) << phase;
        const int second = run.Find("revived", "", first + 1);
        ASSERT_GE(second, 0) << phase;
        EXPECT_EQ(TraceInt(run.Boss()[static_cast<size_t>(first)].fields, "sister_hp_x100"),
                  revivedHp[phase]);
        EXPECT_EQ(TraceInt(run.Boss()[static_cast<size_t>(second)].fields, "sister_hp_x100"),
                  revivedHp[phase]);
        from = second;
    }
    const int last = run.Find("phase_end", "2", from);
    ASSERT_GE(last, 0);
    const int finished = run.Find("state", "Finished", last);
    ASSERT_GE(finished, 0);
    const int defeat = run.Find("state", "DefeatTalk", finished);
    ASSERT_GE(defeat, 0);
    EXPECT_GE(run.Find("scenario", "8", defeat), 0);
    const int result = run.Find("state", "Finished", defeat);
    ASSERT_GE(result, 0);
    EXPECT_GE(run.Find("substate", "7", result), 0);  // ReturnToStart
    ExpectLivesLeft(run);
    const stSaves saves = ReadSaves(run);
    EXPECT_EQ(saves.save.WorldProgress[0], 3);
    EXPECT_EQ(saves.save.StageCleared[0][3][5], 1);
    EXPECT_EQ(saves.settings.ProgressFlags[12], 1);
}

// Stage 5_5, level 5 in easy mode: the one fight has 120 x 0.8 x (0.25 + 3.5) = 360 HP. The input keeps the
// Ball inside her; when the input has taken her last HP the fight ends (her second half runs as phase 1),
// the result panel opens (sub-state 13) and Decide on it quits to the title (sub-state 8) with world 5
// recorded.
TEST(BossReplay, WorldFiveBossIsBeatenByInput) {
    const BossReplay run("5:5", "boss_5_5.txt", kWorldFiveFrames);
    ASSERT_EQ(0, run.Exit());
    ASSERT_FALSE(run.Boss().empty());
    for (const stLine& l : run.Boss()) EXPECT_EQ(TraceInt(l.fields, "kind"), 259);
    const int battle = run.Find("state", "Battle");
    ASSERT_GE(battle, 0);
    const int phase = run.Find("phase", "0");
    ASSERT_GE(phase, 0);
    EXPECT_EQ(TraceInt(run.Boss()[static_cast<size_t>(phase)].fields, "hp_x100"), 36000);
    const int end = run.Find("phase_end", "", battle);
    ASSERT_GE(end, 0);
    const stLine& e = run.Boss()[static_cast<size_t>(end)];
    EXPECT_EQ(TraceInt(e.fields, "lives"), 0);
    EXPECT_EQ(run.HpBefore(e.frame + 1, TraceInt(e.fields, "phase_end")), 0);
    const int finished = run.Find("state", "Finished", end);
    ASSERT_GE(finished, 0);
    const int result = run.Find("substate", "13", finished);
    ASSERT_GE(result, 0);
    EXPECT_GE(run.Find("substate", "8", result), 0);  // QuitToTitle
    ExpectLivesLeft(run);
    const stSaves saves = ReadSaves(run);
    EXPECT_EQ(saves.save.WorldProgress[0], 5);
}

// Stage 6_8, level 8 (hazard 8, enemy level 0) in easy mode: the four phases have 80, 90, 100 and 110 x 0.8
// x (0.64 + 5.6) = 399.36, 449.28, 499.2 and 549.12 HP (four life icons before the fight, one fewer after
// each phase). The input bounces the Ball up the one-way platforms of the arena into her (she does not hurt
// to touch) through the four phases and the last stand; after her defeat talk (20) the result records the
// last boss beaten (world progress 6, one clear of 6_8, achievement 24, and achievement 26 only without a
// hit taken) and hands over to area 5 (sub-state ChangeMap).
TEST(BossReplay, LastBossIsBeatenByInput) {
    const BossReplay run("6:8", "boss_6_8.txt", kLastBossFrames);
    ASSERT_EQ(0, run.Exit());
    ASSERT_FALSE(run.Boss().empty());
    for (const stLine& l : run.Boss()) EXPECT_EQ(TraceInt(l.fields, "kind"), 261);
    const int intro = run.Find("state", "IntroTalk");
    ASSERT_GE(intro, 0);
    ASSERT_GE(run.Find("scenario", "19", intro), 0);
    const int battle = run.Find("state", "Battle", intro);
    ASSERT_GE(battle, 0);
    const int phaseHp[4] = {39936, 44928, 49920, 54912};
    int from = 0;
    int end = battle;
    for (int phase = 0; phase < 4; ++phase) {
        const int setUp = run.Find("phase", std::to_string(phase), from);
        ASSERT_GE(setUp, 0) << phase;
        EXPECT_EQ(TraceInt(run.Boss()[static_cast<size_t>(setUp)].fields, "hp_x100"), phaseHp[phase])
            << phase;
        end = run.Find("phase_end", std::to_string(phase), std::max(setUp, battle));
        ASSERT_GE(end, 0) << phase;
        const stLine& e = run.Boss()[static_cast<size_t>(end)];
        EXPECT_EQ(TraceInt(e.fields, "lives"), 3 - phase) << phase;
        // The phase ended because the input took every HP: the last frame before the end showed 0.
        EXPECT_EQ(run.HpBefore(e.frame + 1, phase), 0) << phase;
        from = end + 1;
    }
    // The last stand came before the last phase ended.
    int lastStand = -1;
    for (int i = battle; i < end && lastStand < 0; ++i) {
        const TraceRecord& f = run.Boss()[static_cast<size_t>(i)].fields;
        if (f.count("set") != 0 && TraceInt(f, "set") == 4 && TraceInt(f, "action") == 8) lastStand = i;
    }
    EXPECT_GE(lastStand, 0);
    const int finished = run.Find("state", "Finished", end);
    ASSERT_GE(finished, 0);
    const int defeat = run.Find("state", "DefeatTalk", finished);
    ASSERT_GE(defeat, 0);
    EXPECT_GE(run.Find("scenario", "20", defeat), 0);
    const int result = run.Find("state", "Finished", defeat);
    ASSERT_GE(result, 0);
    EXPECT_GE(run.Find("substate", "6", result), 0);  // ChangeMap
    ExpectLivesLeft(run);
    const stSaves saves = ReadSaves(run);
    EXPECT_EQ(saves.save.WorldProgress[0], 6);
    EXPECT_EQ(saves.save.StageCleared[0][6][8], 1);
    EXPECT_EQ(saves.settings.ProgressFlags[24], 1);
    if (run.LeastLives() < 10) {
        EXPECT_EQ(saves.settings.ProgressFlags[26], 0);
    }
}

// ---- The mid-bosses of stage 8_6 ----

// A mid-boss of stage 8_6: the room it stands in (counted from the heroine's, 0), the type id and Kind it
// is made with, its HP before the level scaling and its replay.
struct stMidBoss {
    const char* name;
    int room;
    int type;
    int kind;
    double baseHp;
    const char* file;
    int frames;
    bool door;  // the replay goes on through the room's door to 1_0
};

// Named in the test list by the mid-boss alone.
void PrintTo(const stMidBoss& m, std::ostream* os) { *os << m.name; }

// The factory scales a stage object's HP by its level: Level = the slot's enemy level (0) + the hazard level
// (the stage number, 6) + a random 0, 1 or 2, then HP x (Level x Level x 0.01 + Level x 0.7). So each
// mid-boss starts with one of three HP: 4.56, 5.39 or 6.24 times its base (levels 6, 7 and 8).
std::vector<double> ScaledHp(double base) {
    std::vector<double> out;
    for (int level = 6; level <= 8; ++level) out.push_back(base * (level * level * 0.01 + level * 0.7));
    return out;
}

class MidBossReplay : public ::testing::TestWithParam<stMidBoss> {};

// The nine big witches (one a room, 45 to 70 HP) and the dream sheep (140 HP, last room) of 8_6, each fought
// with the Ball of a new game (Ball in both slots): her rolling body hits what lies within 48 px of her
// middle, so bouncing on a mid-boss's head (they can be stood on but not stomped, and hurt to touch) or
// rolling just beside its box takes HP without touching it. The replay rolls from the start over the low
// walls to its room, fights until the mid-boss has no HP left, then rolls to the room's door, which the
// defeat unlocked, and goes through it to 1_0.
TEST_P(MidBossReplay, IsBeatenByInput) {
    const stMidBoss& m = GetParam();
    const headless::StageRun run(
        "8:6", m.frames, "NUKU_TRACE_STAGE=1 NUKU_TRACE_KINDS=" + std::to_string(m.kind),
        "--draw none --input '" + std::string(NUKU_SOURCE_DIR) + "/sample/play/" + m.file + "'");
    ASSERT_EQ(0, run.Exit());
    const std::vector<TraceRecord> stage = run.Trace();
    ASSERT_FALSE(stage.empty());
    double firstHp = -1;
    int lastWithHp = -1;
    int defeated = -1;
    double hpBefore = -1;
    for (size_t i = 0; i < stage.size(); ++i) {
        if (TraceInt(stage[i], "world") != 8) break;
        for (const headless::TracedObject& o : headless::TracedObjects(stage[i])) {
            if (o.Type != m.type) continue;
            if (firstHp < 0) firstHp = o.Hp;
            if (o.Hp > 0) {
                lastWithHp = static_cast<int>(i);
                hpBefore = o.Hp;
            } else if (defeated < 0) {
                defeated = static_cast<int>(i);
            }
        }
    }
    // It started with its scaled HP and the input took the last of it.
    bool tableHp = false;
    for (double hp : ScaledHp(m.baseHp)) tableHp = tableHp || std::abs(hp - firstHp) < 0.01;
    EXPECT_TRUE(tableHp) << firstHp;
    ASSERT_GE(defeated, 0);
    EXPECT_EQ(defeated, lastWithHp + 1);
    EXPECT_GT(hpBefore, 0);
    // She fought it in its room (the rooms are 1280 px wide, hers first).
    const double x = headless::TraceNumber(stage[static_cast<size_t>(defeated)], "x");
    EXPECT_GE(x, 1280.0 * m.room);
    EXPECT_LT(x, 1280.0 * (m.room + 1));
    EXPECT_EQ(TraceInt(stage.front(), "lives"), 10);
    int least = 10;
    for (const TraceRecord& r : stage) least = std::min(least, TraceInt(r, "lives"));
    EXPECT_GE(least, 1);
    for (const TraceRecord& r : stage) EXPECT_NE(TraceInt(r, "sub"), kGameOver);
    if (!m.door) return;
    // The door of its room opened: the run went on to 1_0.
    bool hub = false;
    for (size_t i = static_cast<size_t>(defeated); i < stage.size(); ++i) {
        hub = hub || (TraceInt(stage[i], "world") == 1 && TraceInt(stage[i], "stage") == 0);
    }
    EXPECT_TRUE(hub);
}

// Red 165 (45 HP), the ice maiden 166 (60; made with Kind 0), yellow 167, pink 168, purple 169, green 170,
// light blue 171 (60 each), black 172 (65), white 173 (70) and the sheep 197 (140).
const stMidBoss kMidBosses[] = {
    {"Red", 0, 165, 165, 45, "boss_8_6_red.txt", 2570, true},
    {"IceMaiden", 1, 166, 0, 60, "boss_8_6_icemaiden.txt", 6660, true},
    {"Yellow", 2, 167, 167, 60, "boss_8_6_yellow.txt", 3060, true},
    {"Pink", 3, 168, 168, 60, "boss_8_6_pink.txt", 4560, false},
    {"Purple", 4, 169, 169, 60, "boss_8_6_purple.txt", 4680, true},
    {"Green", 5, 170, 170, 60, "boss_8_6_green.txt", 10700, true},
    {"LightBlue", 6, 171, 171, 60, "boss_8_6_lightblue.txt", 6100, true},
    {"Black", 7, 172, 172, 65, "boss_8_6_black.txt", 7060, true},
    {"White", 8, 173, 173, 70, "boss_8_6_white.txt", 13500, true},
    {"Sheep", 9, 197, 197, 140, "boss_8_6_sheep.txt", 14330, true},
};

INSTANTIATE_TEST_SUITE_P(StageEightSix, MidBossReplay, ::testing::ValuesIn(kMidBosses),
                         [](const ::testing::TestParamInfo<stMidBoss>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
