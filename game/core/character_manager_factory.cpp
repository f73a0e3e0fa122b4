// The object factory: CharacterManager::CreateObject (positional) and SpawnObject (the named record) turn a
// type id and its spawn values into a stage object in the object lists, a coin from the pool, or the boss in
// the boss slot.
#include <cmath>
#include <memory>
#include <utility>

#include "engine/scene.h"
#include "game/core/character_manager.h"
#include "game/core/object_create_routines.h"
#include "game/core/object_kit.h"
#include "game/core/object_types.h"
#include "game/core/stage_boss.h"
#include "game/stage/stage_info.h"
#include "game/state/game_state.h"
#include "platform/kit_core.h"

static_assert(CharacterManager::ObjectLimit == kMaxMapObjects, "a stage the reader accepts builds whole");

namespace {

// A block marks its cell of the collision grid: Solid when it is solid, then Platform when it is a platform.
// The cell comes from the spawn position, not the adjusted one: the cell whose centre the stage loader
// passed. The grid ignores cells outside it; a position without a cell (not finite, or past the int range
// of pixels) marks nothing and leaves GridCol and GridRow at -1.
void MarkBlockCell(cEnemyObjectBase& o, float x, float y) {
    if (!(std::fabs(x) < 2147483648.0f && std::fabs(y) < 2147483648.0f)) return;
    const int col = BlockGridCell(x), row = BlockGridCell(y);
    if (o.IsSolid) g_GameState.SetGridCell(col, row, eGridCell::Solid);
    if (o.IsPlatformBlock) g_GameState.SetGridCell(col, row, eGridCell::Platform);
    o.GridCol = col;
    o.GridRow = row;
}

bool IsSpawnZone(int type) { return type >= 93 && type <= 96; }
bool IsWorldMapObject(int type) { return type >= 240 && type <= 243; }

}  // namespace

void ApplySpawnValues(cEnemyObjectBase& o, const stObjectSpawn& s) {
    o.Param = s.param;
    o.Vx = s.speed;
    o.Angle = s.angle;
    o.Param2 = s.param2;
    o.ParamD = s.paramD;
    o.ParamE = s.paramE;
    o.ParamF = s.paramF;
    o.ParamA = s.paramA;
    o.ParamB = s.paramB;
    o.ParamC = s.paramC;
    o.ParamG = s.paramG;
    o.RespawnParam = s.respawn;
    o.ActivateScrollParam = s.activateScroll;
    o.AlwaysActiveParam = s.alwaysActive;
    o.StartActiveParam = s.startActive;
}

bool CharacterManager::MadeBeyondLimit(int type) {
    const eObjectClass c = FindObjectType(type).Class;
    return c == eObjectClass::MagicMedal || c == eObjectClass::OneUP || c == eObjectClass::LifeUP;
}

void CharacterManager::SpawnObject(const stObjectSpawn& spawn) { Spawn(spawn, false); }

void CharacterManager::SpawnPaidPickup(const stObjectSpawn& spawn) { Spawn(spawn, true); }

void CharacterManager::Spawn(const stObjectSpawn& spawn, bool paid) {
    const float x = spawn.x, y = spawn.y;
    const int type = spawn.type;
    const stObjectTypeRow row = FindObjectType(type);
    switch (row.Makes) {
        case eObjectMakes::Nothing:
            return;
        case eObjectMakes::PoolCoin:
            DropCoin(x, y, 1, 0.0f, 0.0f);
            return;
        case eObjectMakes::Boss: {
            // The old boss goes first, so that it is never alive beside the new one.
            cEnemyObjectBase* boss = ReplaceStageBoss(row.Class);
            if (!boss) return;
            // A boss takes the spawn values and nothing else of an object's set-up.
            boss->SetPosition(x, y);
            ApplySpawnValues(*boss, spawn);
            return;
        }
        case eObjectMakes::Object:
            break;
    }
    // The heroine's chatter balloon waits while any balloon is open.
    if (type == static_cast<int>(eObjectType::ShortMessageObj) && g_GameState.BalloonOpen) return;
    const size_t room = MadeBeyondLimit(type) ? ObjectLimit + PickupsBeyondLimit : ObjectLimit;
    if (g_Scene == eScene::InGame && !paid && Objects.size() >= room) {
        if (!ObjectLimitLogged) {
            KitLog("stage: %zu live objects, the most a stage holds: type %d and any later one not made",
                   Objects.size(), type);
            ObjectLimitLogged = true;
        }
        return;
    }

    std::unique_ptr<cEnemyObjectBase> o = CreateObjectOfClass(row.Class);
    // A class without a create routine makes nothing, and spends no id.
    if (!o) return;
    o->Id = NextObjectId;
    o->TypeId = type;
    ApplySpawnValues(*o, spawn);
    o->HomeParam = spawn.param;
    o->HomeVx = spawn.speed;
    o->HomeParamA = spawn.paramA;
    if (IsWorldMapObject(type)) {
        // The world-map cell (80-pixel cells) as floats.
        o->Angle = (x - 40.0f) / 80.0f;
        o->Param2 = (y - 40.0f) / 80.0f;
    }
    // The floats only ever set flags; a constructor may have set them already. The spawn zones decide for
    // themselves when they are always active or ride the scroll.
    if (spawn.startActive >= 1.0f) o->IsActive = 1;
    if (!IsSpawnZone(type)) {
        if (spawn.alwaysActive >= 1.0f) o->AlwaysActive = 1;
        if (spawn.activateScroll >= 1.0f) o->ActivateScroll = 1;
    }
    if (spawn.respawn >= 1.0f) o->Respawns = 1;

    // The placement column of the type table (Place=...); an offset of 0 leaves its coordinate untouched.
    switch (row.Place) {
        case eObjectPlace::SpawnPoint:
            o->SetPosition(x, y);
            break;
        case eObjectPlace::Offset:
            o->SetPosition(row.PlaceDx != 0.0f ? x + row.PlaceDx : x,
                           row.PlaceDy != 0.0f ? y + row.PlaceDy : y);
            break;
        case eObjectPlace::CellCorner:
            o->SetPosition(x - 20.0f + o->HalfWidth, y - 20.0f + o->HalfHeight);
            break;
    }
    o->ScaleByLevel();
    if (o->IsSolidBlock) MarkBlockCell(*o, x, y);

    if (g_Scene == eScene::InGame) {
        Objects.push_back(std::move(o));
    } else if (g_Scene == eScene::Title || g_Scene == eScene::StageSelect) {
        WorldMapObjects.push_back(std::move(o));
    }
    // In any other scene the object is destroyed here; its id is spent all the same.
    ++NextObjectId;
}
