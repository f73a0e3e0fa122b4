// The bulk loaders on the real kit over the sample game folder: every picture of the common, in-game,
// stage-select and boss phases arrives through the file system (folders and the picture archive), and
// every sprite of every sheet is cut out of its page.
#include <gtest/gtest.h>

#include <string>

#include "assets/asset_loader.h"
#include "engine/atlas_table.h"
#include "engine/file/vfs.h"
#include "engine/image_set.h"
#include "engine/resource/async_loader.h"
#include "engine/resource/resource_cache.h"
#include "engine/sound/sound_player.h"
#include "frontend/title.h"
#include "game/scene/game_state.h"
#include "platform/kit.h"

using Vorlen::Resource::AsyncLoadResourceList;

namespace {

// Names the first failed picture of a list, or "" when every finished picture arrived.
std::string FirstFailure(const AsyncLoadResourceList& list) {
    for (std::size_t i = 0; i < list.Size(); ++i) {
        if (list[i].kind == Vorlen::Resource::Handle && list[i].finished && !list[i].success) {
            return "entry " + std::to_string(i) + " (handle " + std::to_string(list[i].handle) + ")";
        }
    }
    return "";
}

TEST(AssetLoaderSdl, EveryPhaseLoadsFromTheSampleFolderAndEverySpriteIsCut) {
    ResetFileSystemForTests();
    g_BasePath = std::string(NUKU_BINARY_DIR) + "/";
    RegisterMountSlot(14, "data2", "data2.bin");
    RegisterMountSlot(15, "data", "data.bin");
    SetLogOutputEnabled(false);
    ASSERT_EQ(InitKit(), 0);
    InstallVfsStreamCallbacks();
    for (int slot = 0; slot < 16; ++slot) MountSlot(slot);
    g_ImageSetCount = 280;
    g_ImageSets.assign(280, stImageSet{});
    g_SoundEnabled = false;  // the players are the catalogue's business; pictures only here

    LoadCommonResources();
    LoadGameResources();
    AsyncLoadResourceList stageSelect;
    RequestStageSelectImages(stageSelect);
    g_GameState.LoadMarinVoices();
    g_GameState.LoadAquaVoices();
    g_GameState.LoadLamdaeVoices();
    g_GameState.LoadCoelaVoices();

    bool done = false;
    // A minute of 5 ms waits: a bound against loads that never end, never one against a loaded machine.
    for (int frame = 0; frame < 12000 && !done; ++frame) {
        ProcessWindowMessages();
        Vorlen::Resource::StepAsyncLoaders();
        done = g_Title.CommonImageList.IsAllLoaded() && g_GameState.StageLoadList.IsAllLoaded() &&
               stageSelect.IsAllLoaded();
        if (!done) WaitMilliseconds(5);
    }
    ASSERT_TRUE(done) << "the pictures did not arrive";
    EXPECT_EQ(FirstFailure(g_Title.CommonImageList), "");
    EXPECT_EQ(FirstFailure(g_GameState.StageLoadList), "");
    EXPECT_EQ(FirstFailure(stageSelect), "");

    int sheets = 0, pictures = 0;
    for (std::size_t slot = 0; slot < g_ImageSets.size(); ++slot) {
        const stImageSet& set = g_ImageSets[slot];
        if (set.IsEmpty()) continue;
        if (set.atlas) {
            ++sheets;
            for (std::size_t entry = 0; entry < set.handles.size(); ++entry) {
                EXPECT_GT(set.handles[entry], 0) << "slot " << slot << " entry " << entry;
            }
        } else {
            ++pictures;
            int w = 0, h = 0;
            EXPECT_TRUE(GetImageSetEntrySize(static_cast<int>(slot), &w, &h, 0)) << "slot " << slot;
        }
    }
    // The slots of the common, in-game, stage-select and boss phases: 189 sheets, 23 plain pictures.
    EXPECT_EQ(sheets, 189);
    EXPECT_EQ(pictures, 23);

    g_Title.CommonImageList.ReleaseAll();
    g_GameState.StageLoadList.ReleaseAll();
    stageSelect.ReleaseAll();
    g_ImageSets.clear();
    Vorlen::Resource::ClearResourceCache();
    UnmountAll();
    ShutdownKit();
}

}  // namespace
