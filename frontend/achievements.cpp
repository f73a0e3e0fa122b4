// The achievement flags: the setter with banner 3, and the stage and star-fragment checks over the current
// slot's per-stage tables.
#include "frontend/achievements.h"

#include "game/save/save_data.h"
#include "game/scene/game_state.h"

namespace {

constexpr int kAchievementBanner = 3;  // "ぺるのコレクションを達成！"

// One world of a check: stages 1 to LastStage are counted; Needed is what sets Flag.
struct stWorldGoal {
    int World;
    int LastStage;
    int Needed;
    int Flag;
};

// Stage check: every numbered stage cleared. World 4's stage 10 is the flat entry 50 of the tables, which
// is also world 5's stage 0.
constexpr stWorldGoal kStageGoals[] = {
    {1, 6, 6, 7}, {2, 7, 7, 11}, {3, 7, 7, 15}, {4, 10, 10, 19}, {5, 9, 9, 23}, {6, 8, 8, 27},
};
// Star check: three fragments per stage. World 3 counts six stages here, though its stage check counts
// seven.
constexpr stWorldGoal kStarGoals[] = {
    {1, 6, 18, 5}, {2, 7, 21, 9}, {3, 6, 18, 13}, {4, 10, 30, 17}, {5, 9, 27, 21}, {6, 8, 24, 25},
};

bool FlagSet(int id) { return g_GlobalSave.ProgressFlags[id] != 0; }

// Whether every world flag of a check is set.
template <int N>
bool AllWorldFlagsSet(const stWorldGoal (&goals)[N]) {
    for (const stWorldGoal& goal : goals) {
        if (!FlagSet(goal.Flag)) return false;
    }
    return true;
}

// Stage `stage` of `world` counts as cleared in slot s when either clear table holds 1 or more for it.
bool StageCleared(int s, int world, int stage) {
    const int* first = StageTableEntry(g_SaveData.StageCleared[s], world, stage);
    const int* second = StageTableEntry(g_SaveData.StageCleared2[s], world, stage);
    return (first && *first >= 1) || (second && *second >= 1);
}

// The star fragments slot s holds in `stage` of `world`: the sum of its three entries.
long long FragmentsHeld(int s, int world, int stage) {
    const auto* moons = StageTableEntry(g_SaveData.MoonFlags[s], world, stage);
    if (!moons) return 0;
    long long sum = 0;
    for (int value : *moons) sum += value;
    return sum;
}

}  // namespace

void SetProgressFlag(int id) {
    if (id < 0 || id >= kProgressFlagCount || FlagSet(id)) return;
    ForceProgressFlag(id);
}

void ForceProgressFlag(int id) {
    if (id < 0 || id >= kProgressFlagCount) return;
    g_GlobalSave.ProgressFlags[id] = 1;
    g_GameState.ShowBanner(kAchievementBanner);
}

void CheckStarShardAchievements() {
    const int s = g_SaveData.CurrentSlot();
    for (const stWorldGoal& goal : kStarGoals) {
        if (FlagSet(goal.Flag)) continue;
        long long held = 0;
        for (int stage = 1; stage <= goal.LastStage; ++stage) held += FragmentsHeld(s, goal.World, stage);
        if (held >= goal.Needed) SetProgressFlag(goal.Flag);
    }
    if (AllWorldFlagsSet(kStarGoals)) SetProgressFlag(kAllStarsFlag);
}

void CheckAllStagesAchievements() {
    const int s = g_SaveData.CurrentSlot();
    for (const stWorldGoal& goal : kStageGoals) {
        if (FlagSet(goal.Flag)) continue;
        int cleared = 0;
        for (int stage = 1; stage <= goal.LastStage; ++stage)
            cleared += StageCleared(s, goal.World, stage) ? 1 : 0;
        if (cleared >= goal.Needed) SetProgressFlag(goal.Flag);
    }
    if (AllWorldFlagsSet(kStageGoals)) SetProgressFlag(kAllStagesFlag);
}
