// The object factory: CharacterManager::CreateObject turns a type id and its spawn values into a stage
// object in the object lists, a coin from the pool, or the boss in the boss slot.
#include <cmath>
#include <memory>
#include <utility>

#include "engine/scene.h"
#include "game/core/character_manager.h"
#include "game/core/object_create_routines.h"
#include "game/core/object_types.h"
#include "game/core/stage_boss.h"
#include "game/state/game_state.h"

namespace {

// The collision-grid column or row of a spawn coordinate: (v - 20) / 40 truncated toward zero, the cell
// whose centre the stage loader passed. False when v is not finite or the cell does not fit an int.
bool CellOf(float v, int& cell) {
    const float c = (v - 20.0f) / 40.0f;
    if (!std::isfinite(c) || c < -2147483648.0f || c >= 2147483648.0f) return false;
    cell = static_cast<int>(c);
    return true;
}

// A block marks its cell of the collision grid: Solid when it is solid, then Platform when it is a platform.
// The cell comes from the spawn position, not the adjusted one. The grid ignores cells outside it; a
// position without a cell (not finite, beyond any int) marks nothing and leaves GridCol and GridRow at -1.
void MarkBlockCell(cEnemyObjectBase& o, float x, float y) {
    int col = 0, row = 0;
    if (!CellOf(x, col) || !CellOf(y, row)) return;
    if (o.IsSolid) g_GameState.SetGridCell(col, row, eGridCell::Solid);
    if (o.IsPlatformBlock) g_GameState.SetGridCell(col, row, eGridCell::Platform);
    o.GridCol = col;
    o.GridRow = row;
}

bool IsSpawnZone(int type) { return type >= 93 && type <= 96; }
bool IsWorldMapObject(int type) { return type >= 240 && type <= 243; }

}  // namespace

void CharacterManager::CreateObject(float x, float y, int type, int param, float s1, float s2, float s3,
                                    int s4, int s5, int s6, int s7, int s8, int s9, float s10, float s11,
                                    float s12, float s13, float s14) {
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
            boss->SetPosition(x, y);
            boss->Vx = s1;
            boss->ParamA = s7;
            boss->ParamB = s8;
            boss->Angle = s2;
            boss->ParamC = s9;
            boss->Param2 = s3;
            boss->ActivateScrollParam = s12;
            boss->ParamD = s4;
            boss->ParamG = s10;
            boss->AlwaysActiveParam = s13;
            boss->ParamE = s5;
            boss->Param = param;
            boss->ParamF = s6;
            boss->RespawnParam = s11;
            boss->StartActiveParam = s14;
            return;
        }
        case eObjectMakes::Object:
            break;
    }
    // The heroine's chatter balloon waits while any balloon is open.
    if (type == static_cast<int>(eObjectType::ShortMessageObj) && g_GameState.BalloonOpen) return;

    std::unique_ptr<cEnemyObjectBase> o = CreateObjectOfClass(row.Class);
    // A class without a create routine makes nothing, and spends no id.
    if (!o) return;
    o->Id = NextObjectId;
    o->TypeId = type;
    o->Param = o->HomeParam = param;
    o->Vx = o->HomeVx = s1;
    o->ParamA = o->HomeParamA = s7;
    o->ParamB = s8;
    o->ParamC = s9;
    o->ParamD = s4;
    o->ParamE = s5;
    o->ParamF = s6;
    o->Angle = s2;
    o->Param2 = s3;
    o->ParamG = s10;
    o->RespawnParam = s11;
    o->ActivateScrollParam = s12;
    o->AlwaysActiveParam = s13;
    o->StartActiveParam = s14;
    if (IsWorldMapObject(type)) {
        // The world-map cell (80-pixel cells) as floats.
        o->Angle = (x - 40.0f) / 80.0f;
        o->Param2 = (y - 40.0f) / 80.0f;
    }
    // The floats only ever set flags; a constructor may have set them already. The spawn zones decide for
    // themselves when they are always active or ride the scroll.
    if (s14 >= 1.0f) o->IsActive = 1;
    if (!IsSpawnZone(type)) {
        if (s13 >= 1.0f) o->AlwaysActive = 1;
        if (s12 >= 1.0f) o->ActivateScroll = 1;
    }
    if (s11 >= 1.0f) o->Respawns = 1;

    if (type == static_cast<int>(eObjectType::GoalGeat) ||
        type == static_cast<int>(eObjectType::GoalGeat211)) {
        o->SetPosition(x, y + 30.0f);
    } else if (type == static_cast<int>(eObjectType::PushKedama_Big) ||
               type == static_cast<int>(eObjectType::DossunKedama)) {
        // Top-left corner on the cell's top-left corner.
        o->SetPosition(x - 20.0f + o->HalfWidth, y - 20.0f + o->HalfHeight);
    } else if (type == static_cast<int>(eObjectType::HosikuzuLaserHoudai)) {
        o->SetPosition(x + 20.0f, y + 20.0f);
    } else if (IsSpawnZone(type)) {
        o->SetPosition(x, y - 20.0f);
    } else {
        o->SetPosition(x, y);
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
