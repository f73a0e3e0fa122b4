// Building a stage from its stage file.
#include "game/stage/stage_loader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <set>
#include <string>

#include "assets/bgm_player.h"
#include "engine/file/text.h"
#include "engine/math_util.h"
#include "frontend/stage_select.h"
#include "game/core/character_manager.h"
#include "game/stage/heroine_view.h"
#include "game/stage/map.h"
#include "game/stage/stage.h"
#include "game/stage/stage_background.h"
#include "game/stage/stage_info.h"
#include "game/state/game_state.h"
#include "platform/kit_core.h"

namespace {

constexpr int kCell = 40;

// Centre of a 40-pixel cell, world pixels (64-bit: any int column of a file stays exact).
int64_t CellCentre(int cell) { return static_cast<int64_t>(cell) * kCell + kCell / 2; }

// An int within the int range: the heroine's start takes whole pixels.
int ClampToInt(int64_t v) {
    if (v > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (v < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(v);
}

// The colour (0-2) in an object's Angle, truncated toward zero, or -1 when it has none of them.
int ColourOf(const cEnemyObjectBase& o) {
    if (!(o.Angle > -1.0f && o.Angle < 3.0f)) return -1;  // also NaN
    return Trunc(o.Angle);
}

// Stages that built no object and have said so in the log.
std::set<std::string> g_BuiltEmpty;

// A box of the stage as the start placement sees it: its edges (either order), whether she stands on it.
struct stStartBox {
    float top, bottom, left, right;
    bool ground;  // solid or platform, flat
    bool solid;
};

template <typename Fn>
void ForEachStartBox(Fn fn) {
    const CharacterManager& manager = cCharacterManagerObj;
    for (const auto& c : manager.MapHitObjects) {
        const bool flat = c->SlopeAngleA == 0 && c->SlopeAngleB == 0;
        fn(stStartBox{c->Top, c->Bottom, c->Left, c->Right, (c->IsSolid || c->IsPlatform) && flat,
                      c->IsSolid != 0});
    }
    for (const auto& o : manager.Objects) {
        const bool flat = o->SlopeA == 0 && o->SlopeB == 0;
        fn(stStartBox{o->Top, o->Bottom, o->Left, o->Right, (o->IsSolid || o->IsPlatformBlock) && flat,
                      o->IsSolid != 0});
    }
}

// The start puts the centre of her body on the centre of its 40-pixel cell, and the body is 60 tall: its
// lowest 10 pixels reach into the cell below. With a floor or a spring in that cell she would start inside
// it and fall through. Such a start is raised until her feet rest on the top she stands in (under reversed
// gravity: lowered until her head rests under the bottom); a start clear of every floor keeps its place, and
// so does one whose raised body would run into something solid.
void LiftStartOutOfGround() {
    const int sign = g_GameState.GravitySign == -1 ? -1 : 1;
    const float hw = heroine::BodyHalfWidth(), hh = heroine::BodyHalfHeight();
    const float x = heroine::X(), y = heroine::Y();
    bool found = false;
    float surface = 0;  // the nearest ground edge between her centre and her feet
    ForEachStartBox([&](const stStartBox& b) {
        if (!b.ground || !(b.right > x - hw && b.left < x + hw)) return;
        const float edge = sign == 1 ? std::min(b.top, b.bottom) : std::max(b.top, b.bottom);
        if (sign * (edge - y) <= 0 || sign * (edge - y) >= hh) return;
        if (!found || sign * (edge - surface) < 0) surface = edge;
        found = true;
    });
    if (!found) return;
    const float placed = sign == 1 ? std::floor(surface - hh) : std::ceil(surface + hh);
    bool blocked = false;
    ForEachStartBox([&](const stStartBox& b) {
        if (!b.solid || !(b.right > x - hw && b.left < x + hw)) return;
        const float upper = std::min(b.top, b.bottom), lower = std::max(b.top, b.bottom);
        if (lower > placed - hh && upper < placed + hh) blocked = true;
    });
    if (blocked) return;
    heroine::PlaceAt(Trunc(x), Trunc(placed));
}

}  // namespace

void SyncColorSwitches() {
    auto& objects = cCharacterManagerObj.Objects;
    for (int colour = 0; colour < 3; ++colour) {
        bool on = false;
        for (const auto& o : objects) {
            if ((o->Kind == 131 || o->Kind == 174) && ColourOf(*o) == colour && o->Param == 1) on = true;
        }
        if (!on) continue;
        for (const auto& o : objects) {
            if ((o->Kind == 131 || o->Kind == 151 || o->Kind == 174) && ColourOf(*o) == colour) o->Param = 1;
        }
    }
}

void BuildStageMap(const CMapModel& map) {
    CharacterManager& manager = cCharacterManagerObj;
    // The reader refused sizes whose pixels do not fit an int.
    g_Map.WidthPx = map.WidthInChips * kCell;
    g_Map.HeightPx = map.HeightInChips * kCell;
    g_StageBackground.SetBackground(map.BackgroundNumber);
    g_Map.SetChipset(map.ChipsetNumber != 0 ? map.ChipsetNumber : map.BackgroundNumber);
    g_BgmPlayer.Play(map.BgmNumber != 0 ? map.BgmNumber : 2);

    // Row by row: a column reaching the width starts the next row; the walk ends at the height. Chips of
    // 500 and up make nothing but take their cell.
    int column = 0, row = 0;
    for (const CMapChip& chip : map.Chips) {
        if (column == map.WidthInChips) {
            column = 0;
            ++row;
            if (row == map.HeightInChips) break;
        }
        if (chip.ChipNumber < 500) manager.CreateMapHitObject(column, row, chip.ChipNumber);
        ++column;
    }

    bool placed = false;
    for (const CObjectChip& o : map.Objects) {
        if (o.Type >= 1 && o.Type <= 299) {
            // The record's values go on in the factory's positional order s1-s14 (the loader's test records
            // them through CreateObject).
            manager.CreateObject(static_cast<float>(CellCentre(o.Column)),
                                 static_cast<float>(CellCentre(o.Row)), o.Type, Trunc(o.Param), o.Vx, o.Angle,
                                 o.Param2, o.ParamD, o.ParamE, o.ParamF, o.ParamA, o.ParamB, o.ParamC,
                                 static_cast<float>(o.ParamG), static_cast<float>(o.Respawn),
                                 static_cast<float>(o.ActivateScroll), static_cast<float>(o.AlwaysActive),
                                 static_cast<float>(o.StartActive));
        } else if (o.Type == 300) {
            heroine::PlaceAt(ClampToInt(CellCentre(o.Column)), ClampToInt(CellCentre(o.Row)));
            placed = true;
        }
    }
    if (placed) LiftStartOutOfGround();
}

void LoadStage() {
    CharacterManager& manager = cCharacterManagerObj;
    manager.NextObjectId = 0;
    manager.ObjectLimitLogged = false;
    char path[64];
    std::snprintf(path, sizeof path, "stage/%d_%d.dsm", g_StageSelect.World, g_StageSelect.Stage);
    CStageInfo info;
    if (info.Load(Utf8ToUtf16(path))) {
        const CMapModel* map = info.FindMap(g_Stage.AreaNumber);
        if (map == nullptr) map = info.FindMainMap();
        if (map == nullptr) LogStageNotBuilt(path, "no map of area 0");
        if (map != nullptr) {
            BuildStageMap(*map);
            // A stage that builds no object is started again every play frame: its line is written once.
            if (!manager.Objects.empty() || g_BuiltEmpty.insert(path).second) {
                KitLog("stage: %s area %d built: %zu chips, %zu objects", path, map->AreaIndex,
                       manager.MapHitObjects.size(), manager.Objects.size());
            }
        }
    }
    SyncColorSwitches();
}
