// The achievement flags (g_GlobalSave.ProgressFlags, shared by every slot): the one setter with its banner,
// and the two progress checks that count a slot's cleared stages and collected star fragments per world.
#pragma once

constexpr int kProgressFlagCount = 50;

// The flag the stage check sets once all six world stage flags are set (no other setter uses it).
constexpr int kAllStagesFlag = 34;
// The flag the star check sets once all six world star flags are set.
constexpr int kAllStarsFlag = 33;

// Sets achievement flag `id`: a flag at 0 becomes 1 and banner 3 starts; a set flag is left alone and
// nothing is announced. An id outside 0 to 49 does nothing. The flag reaches "globalsave.dat" with the next
// write of the settings (every slot save, and the shutdown).
void SetProgressFlag(int id);
// The forced form of the boss no-damage flags (6, 10) and the sheep's 18: the flag becomes 1 and banner 3
// starts whether it was set or not, so a repeated feat is announced again. An id outside 0 to 49 does
// nothing.
void ForceProgressFlag(int id);

// The star check, for the current slot: each world whose star flag is still 0 and whose stages hold every
// star fragment gets its flag, then flag 33 once all six are set. Run by every checkpoint save and by the
// last boss's result; a fragment taken since the last checkpoint is not counted yet.
void CheckStarShardAchievements();
// The stage check, for the current slot: each world whose stage flag is still 0 and whose numbered stages
// are all cleared (either clear table) gets its flag, then flag 34 once all six are set. Run by the clear
// result and by the last boss's result.
void CheckAllStagesAchievements();
