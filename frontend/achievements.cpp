// The achievement checks in their least form: nothing is raised yet.
#include "frontend/achievements.h"

void CheckStarShardAchievements() {}

void CheckAllStagesAchievements() {}
