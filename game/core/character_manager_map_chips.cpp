// CharacterManager's map chips: the chip classes, the hit boxes with their grid cells, and the edge pass.
#include <memory>

#include "game/core/character_manager.h"
#include "game/stage/map.h"
#include "game/stage/map_edge_index.h"
#include "game/state/game_state.h"

namespace {

// What a chip number makes (before the 80-pixel rule of chip set 50).
struct stChipClass {
    bool solid = false;
    bool platform = false;
    int halfWidth = 20;
    int slopeA = 0, slopeB = 0;
};

stChipClass ClassOf(int c) {
    stChipClass k;
    if ((c >= 200 && c <= 219) || c == 221 || (c >= 240 && c <= 247) || (c >= 260 && c <= 264)) {
        k.platform = true;
        return k;
    }
    if (c == 220 || (c >= 229 && c <= 239) || (c >= 249 && c <= 259)) return k;  // drawn, never collides
    k.solid = true;
    switch (c) {
        case 4:
            k.slopeA = 45;
            break;
        case 5:
            k.slopeB = 45;
            break;
        case 64:
        case 65:
            k.halfWidth = 40, k.slopeA = 30;
            break;
        case 84:
        case 85:
            k.halfWidth = 40, k.slopeB = 30;
            break;
        case 104:
        case 105:
        case 124:
        case 125:
            k.halfWidth = 40;
            break;
        default:
            break;
    }
    return k;
}

// The chips that chip sets from 50 up draw and collide as 80 x 80.
bool IsBigChip(int c) {
    const int col = c % 20;
    return c >= 1 && c <= 87 && col >= 1 && col <= 7 && (c / 20 <= 4);
}

}  // namespace

void CharacterManager::CreateMapHitObject(int column, int row, int chip) {
    if (chip <= 0) return;
    auto o = std::make_unique<cMapHitObjectBase>();
    o->ChipNumber = o->DrawChip = chip;
    o->HalfSize = o->HalfWidth = 20;
    const stChipClass k = ClassOf(chip);
    o->IsPlatform = k.platform;
    o->Collides = o->IsSolid = k.solid;
    o->HalfWidth = k.halfWidth;
    o->SlopeAngleA = k.slopeA;
    o->SlopeAngleB = k.slopeB;
    if (g_Map.ChipsetNumber >= 50 && IsBigChip(chip)) o->HalfSize = 40;
    o->DrawHalfWidth = o->DrawHalfHeight = o->HalfSize;

    if (o->Collides) g_GameState.SetGridCell(column, row, eGridCell::Solid);
    if (o->IsPlatform) g_GameState.SetGridCell(column, row, eGridCell::Platform);
    if (o->HalfSize == 40) {
        // Cells beyond the grid (an 80-pixel chip in its last column or row) are left alone; the
        // column + 1 of the largest int would not be a column at all.
        if (column < kGridColumns) g_GameState.SetGridCell(column + 1, row, eGridCell::Solid);
        if (row < kGridRows) g_GameState.SetGridCell(column, row + 1, eGridCell::Solid);
        if (column < kGridColumns && row < kGridRows)
            g_GameState.SetGridCell(column + 1, row + 1, eGridCell::Solid);
    }
    o->SetGridPosition(&column, &row);
    MapHitObjects.push_back(std::move(o));
}

void CharacterManager::UpdateMapHitObjectEdges() {
    // The index holds every solid chip not flagged for removal.
    cMapEdgeIndex index;
    index.Reset(MapHitObjects.size());
    for (const auto& chip : MapHitObjects) {
        if (chip->IsSolid && !chip->RemoveFlag) index.Add(chip->Left, chip->X, chip->Y, chip->HalfSize == 40);
    }
    for (const auto& chip : MapHitObjects) {
        if (chip->IsSolid) chip->UpdateEdgeFlag(index);
    }
}
