// The create routine of every class the factory makes: the class's own constructor. It names every family's
// header, so it sits on the top floor: the factory (CharacterManager::CreateObject) reaches it through this
// header, which tools/object_types defines in game/scene/object_create_routines.cpp.
#pragma once

#include <memory>

#include "game/core/enemy_object_base.h"
#include "game/core/object_types.h"

class cBossBase;

// A new object of class `cls`, with its constructor values and nothing else: no spawn values, position or
// id yet. Null for a class that has no list object (None, the boss classes).
std::unique_ptr<cEnemyObjectBase> CreateObjectOfClass(eObjectClass cls);
// The same for a boss class of the boss slot; null for any other class. The boss floor includes
// game/bosses/boss_base.h for the complete type.
std::unique_ptr<cBossBase> CreateBossOfClass(eObjectClass cls);
