// Benchmark: reading the hub 1_0, the stage every run starts in, through the picture archive with
// CStageInfo::Load, and the whole LoadStage (read, chips, objects, background and chip-set requests) after
// a clear-out. It is not the largest sample stage: the test room 9_0 and the tall 9_1 are. Run from a folder
// holding the generated sample game (the build folder). Prints microseconds per load.
// usage: SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy bench_stage_load [loads, default 500] [game folder]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/file/vfs.h"
#include "engine/image_set.h"
#include "engine/resource/async_loader.h"
#include "engine/sound/sound_player.h"
#include "frontend/stage_select.h"
#include "game/core/character_manager.h"
#include "game/scene/game_state.h"
#include "game/stage/stage.h"
#include "game/stage/stage_info.h"
#include "game/stage/stage_loader.h"
#include "platform/kit.h"
#include "platform/os.h"

namespace {

double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

int main(int argc, char** argv) {
    const int loads = argc > 1 ? std::max(1, std::atoi(argv[1])) : 500;
    const std::string folder = argc > 2 ? argv[2] : os::GetCurrentFolder();
    ResetFileSystemForTests();
    g_BasePath = folder;
    os::ChangeCurrentFolder(folder);
    RegisterMountSlot(14, "data2", "data2.bin");
    RegisterMountSlot(15, "data", "data.bin");
    SetLogOutputEnabled(false);
    SetScreenMode(320, 180, 32, 60);
    if (InitKit() != 0) {
        std::fprintf(stderr, "bench_stage_load: the kit did not start (set SDL_VIDEODRIVER=offscreen)\n");
        return 1;
    }
    InstallVfsStreamCallbacks();
    for (int slot = 0; slot < 16; ++slot) MountSlot(slot);
    g_ImageSetCount = 280;
    g_ImageSets.assign(280, stImageSet{});
    g_SoundEnabled = false;
    cCharacterManagerObj.FillPools();

    CStageInfo info;
    if (!info.Load(u"stage/1_0.dsm")) {
        std::fprintf(stderr, "bench_stage_load: stage/1_0.dsm not found below %s\n", folder.c_str());
        return 1;
    }
    double start = Now();
    for (int i = 0; i < loads; ++i) info.Load(u"stage/1_0.dsm");
    const double read = (Now() - start) / loads;

    g_StageSelect.World = 1;
    g_StageSelect.Stage = 0;
    double total = 0;
    for (int i = 0; i < loads; ++i) {
        g_GameState.ClearStageObjects();
        start = Now();
        LoadStage();
        total += Now() - start;
        // The chip-set request of every load waits on the list: let it finish between loads.
        while (!g_GameState.StageLoadList.IsAllLoaded()) Vorlen::Resource::StepAsyncLoaders();
    }
    std::printf("stage 1_0: CStageInfo::Load %.1f us, LoadStage %.1f us (%zu chips)\n", read * 1e6,
                total / loads * 1e6, cCharacterManagerObj.MapHitObjects.size());
    g_GameState.ClearStageObjects();
    g_GameState.StageLoadList.ReleaseAllWaiting(5000);
    for (stImageSet& set : g_ImageSets) ReleaseImageSet(&set);
    ShutdownKit();
    return 0;
}
