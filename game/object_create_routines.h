// The create routine of every class the factory makes: the class's own constructor once it is built,
// until then a placeholder carrying the class's starting values.
#pragma once

#include <memory>

#include "game/bosses/boss_base.h"
#include "game/enemy_object_base.h"
#include "game/object_types.h"

// A new object of class `cls` for type id `type` (the id only names a placeholder), with its constructor
// values and nothing else: no spawn values, position or id yet. Never null.
std::unique_ptr<cEnemyObjectBase> CreateObjectOfClass(eObjectClass cls, int type);
// The same for a boss class of the boss slot.
std::unique_ptr<cBossBase> CreateBossOfClass(eObjectClass cls, int type);
