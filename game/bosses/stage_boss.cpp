// The boss as the object core sees it (game/core/stage_boss.h): g_Boss as an object, and its replacement
// by the factory.
#include "game/core/stage_boss.h"

#include "game/bosses/boss_base.h"
#include "game/core/object_create_routines.h"

cEnemyObjectBase* StageBoss() { return g_Boss.get(); }

cEnemyObjectBase* ReplaceStageBoss(eObjectClass cls) {
    g_Boss.reset();
    g_Boss = CreateBossOfClass(cls);
    return g_Boss.get();
}
