// The base of the bosses (least form until the bosses are built) and the single boss slot.
#pragma once

#include <memory>

#include "game/enemy_object_base.h"

class cBossBase : public cEnemyObjectBase {};

// The one live boss, outside the object lists; empty when the stage has none. Filled only by the object
// factory, emptied by the stage clear-out.
extern std::unique_ptr<cBossBase> g_Boss;
