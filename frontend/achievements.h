// The achievement checks the stages and results run (least form until the collection is built).
#pragma once

// Raises the per-world moon achievements from the save data (after every checkpoint and shop visit).
void CheckStarShardAchievements();
// Raises the per-world stage achievements from the save data (the clear result and the shop).
void CheckAllStagesAchievements();
