// Fuzz target: fuzzed stage files built into a stage with the whole game linked (on the recording kit): the
// reader, then every map of an accepted file through the stage loader's build (chips, the factory's
// CreateObject for each record, the heroine's start, the colour switch sync), the chip edges and the camera
// and route reset; each record's type id and spawn values handed to CreateObject directly as a spawn zone
// would (so ids outside 1-299 reach the factory too); then a few play frames of the built map, each with its
// draw pass through the recording kit (so a stage value that makes an Act or a Draw loop too long shows as
// the fuzzer's time-out). Every input starts from the game's globals as a test starts. Built with
// -DNUKU_FUZZ=ON (clang), where the game library carries the fuzzer's coverage and ASan/UBSan. With
// STAGE_FUZZ_SEEDS=DIR set, the sample stages (packed from sample/stages) are written into DIR first.
#include <cstdint>
#include <cstdlib>

#include "engine/scene.h"
#include "frontend/stage_select.h"
#include "fuzz/stage_seeds.h"
#include "game/core/character_manager.h"
#include "game/scene/game_state.h"
#include "game/stage/camera.h"
#include "game/stage/stage.h"
#include "game/stage/stage_info.h"
#include "game/stage/stage_loader.h"
#include "platform/record/record_draw.h"
#include "platform/record/record_kit.h"
#include "tests/support/game_fixture.h"

namespace {

// The game's globals back to their start, as a test starts, but the boss sets: the game requests each
// once a run (their flags are never cleared), and a second request would replace the sound players of the
// first without freeing them.
void ResetGlobals() {
    const cGameState& s = g_GameState;
    const uint8_t loaded[4] = {s.MarinSetLoaded, s.AquaSetLoaded, s.LamdaeSetLoaded, s.CoelaSetLoaded};
    testsupport::ResetGameGlobals();
    g_GameState.MarinSetLoaded = loaded[0];
    g_GameState.AquaSetLoaded = loaded[1];
    g_GameState.LamdaeSetLoaded = loaded[2];
    g_GameState.CoelaSetLoaded = loaded[3];
}

// Objects handed to CreateObject directly per map: enough to reach every branch, few enough that one
// input stays fast.
constexpr size_t kDirectCreates = 64;
// Play frames per map, each running every active object's Act and Draw.
constexpr int kPlayFrames = 4;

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
    // Nothing of the previous input stays (objects, heroine, camera, game state, the kit's records).
    ResetGlobals();
    CharacterManager& cm = cCharacterManagerObj;
    g_Scene = eScene::InGame;
    g_StageSelect.World = 1;
    g_StageSelect.Stage = 0;
    for (const CMapModel& map : info.Model.Maps) {
        // What LoadStage does after reading the file, for each map in turn.
        g_GameState.ClearStageObjects();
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
        // Play from the heroine's start: update and draw, the draws recorded and then dropped.
        g_GameState.SubState = g_GameState.PrevSubState = eGameSubState::Play;
        g_GameState.StateFrames = -1;
        for (int frame = 0; frame < kPlayFrames && g_Scene == eScene::InGame; ++frame) {
            g_GameState.Update();
            reckit::Draw().calls.clear();
        }
    }
    ResetGlobals();
    return 0;
}
