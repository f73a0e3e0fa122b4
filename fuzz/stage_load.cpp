// Fuzz target: fuzzed stage files built into a stage with the whole game linked (on the recording kit): the
// reader, then every map of an accepted file through the stage loader's build (chips, the factory's
// CreateObject for each record, the heroine's start, the colour switch sync), the chip edges and the camera
// and route reset; and each record's type id and spawn values handed to CreateObject directly as a spawn
// zone would (so ids outside 1-299 reach the factory too). Built with -DNUKU_FUZZ=ON (clang), where the
// game library carries the fuzzer's coverage and ASan/UBSan. With STAGE_FUZZ_SEEDS=DIR set, the sample
// stages (packed from sample/stages) are written into DIR first.
#include <cstdint>
#include <cstdlib>

#include "engine/scene.h"
#include "frontend/stage_select.h"
#include "fuzz/stage_seeds.h"
#include "game/camera.h"
#include "game/character_manager.h"
#include "game/game_state.h"
#include "game/stage.h"
#include "game/stage_info.h"
#include "game/stage_loader.h"
#include "platform/record/record_kit.h"

namespace {

// Objects handed to CreateObject directly per map: enough to reach every branch, few enough that one
// input stays fast.
constexpr size_t kDirectCreates = 64;

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (const char* dir = std::getenv("STAGE_FUZZ_SEEDS")) WriteStageSeeds(dir);
    // As at game start: the pools exist, and a stage is built in the in-game scene.
    cCharacterManagerObj.FillPools();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    CStageInfo info;
    if (!info.Parse(data, size)) return 0;
    CharacterManager& cm = cCharacterManagerObj;
    g_Scene = eScene::InGame;
    g_StageSelect.World = 1;
    g_StageSelect.Stage = 0;
    for (const CMapModel& map : info.Model.Maps) {
        // What LoadStage does after reading the file, for each map in turn.
        g_Stage.ClearStageObjects();
        g_Stage.AreaNumber = map.AreaIndex;
        cm.NextObjectId = 0;
        BuildStageMap(map);
        SyncColorSwitches();
        cm.UpdateMapHitObjectEdges();
        ResetCameraAndScroll();
        // Spawn zones hand any id and any spawn values to the factory.
        size_t n = 0;
        for (const CObjectChip& o : map.Objects) {
            if (n++ == kDirectCreates) break;
            cm.CreateObject(static_cast<float>(o.Column) * 40.0f, static_cast<float>(o.Row) * 40.0f, o.Type,
                            static_cast<int>(o.Param), o.Vx, o.Angle, o.Param2, o.ParamD, o.ParamE, o.ParamF,
                            o.ParamA, o.ParamB, o.ParamC, static_cast<float>(o.ParamG),
                            static_cast<float>(o.Respawn), static_cast<float>(o.ActivateScroll),
                            static_cast<float>(o.AlwaysActive), static_cast<float>(o.StartActive));
        }
    }
    g_Stage.ClearStageObjects();
    // The recording kit keeps every log line and sound request; start each input from nothing.
    reckit::ResetAll();
    return 0;
}
