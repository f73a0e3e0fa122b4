// The boss slot.
#include "game/bosses/boss_base.h"

std::unique_ptr<cBossBase> g_Boss;
