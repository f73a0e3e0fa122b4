// Stage 1_0 of the sample game folder on the real kit, offscreen: the stage file loads through the
// archive, the background and the chip sets arrive, and the background pass and the chips draw the
// same picture as the reference at two camera positions (with a tolerance for GL drivers).
// NUKU_UPDATE_GOLDEN=1 rewrites the references after a deliberate change (look at them).
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/draw_queue.h"
#include "engine/file/vfs.h"
#include "engine/image_set.h"
#include "engine/resource/async_loader.h"
#include "engine/resource/resource_cache.h"
#include "engine/screen.h"
#include "engine/sound/sound_player.h"
#include "frontend/stage_select.h"
#include "game/core/character_manager.h"
#include "game/scene/game_state.h"
#include "game/stage/camera.h"
#include "game/stage/map.h"
#include "game/stage/stage.h"
#include "game/stage/stage_background.h"
#include "game/stage/stage_loader.h"
#include "platform/kit.h"
#include "platform/png_io.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/sdl/image_store.h"
#include "tests/support/golden.h"

namespace {

constexpr int kWindowW = 640, kWindowH = 360;

class StageGoldenTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetFileSystemForTests();
        g_BasePath = std::string(NUKU_BINARY_DIR);
        RegisterMountSlot(14, "data2", "data2.bin");
        RegisterMountSlot(15, "data", "data.bin");
        SetLogOutputEnabled(false);
        ASSERT_EQ(SetScreenMode(kWindowW, kWindowH, 32, 60), 0);
        ASSERT_EQ(InitKit(), 0);
        InstallVfsStreamCallbacks();
        for (int slot = 0; slot < 16; ++slot) MountSlot(slot);
        g_ImageSetCount = 280;
        g_ImageSets.assign(280, stImageSet{});
        g_SoundEnabled = false;
        // Logical 1280 x 720 in a 640 x 360 window.
        g_LogicalWidth = 1280;
        g_LogicalHeight = 720;
        g_WindowWidth = kWindowW;
        g_WindowHeight = kWindowH;
        g_ScreenScale = 0.5;
        g_LetterboxX = 0;
        g_LetterboxY = 0;
    }
    void TearDown() override {
        g_GameState.ClearStageObjects();
        ClearDrawQueue();
        g_GameState.StageLoadList.ReleaseAllWaiting(5000);
        for (stImageSet& set : g_ImageSets) ReleaseImageSet(&set);
        g_ImageSets.clear();
        Vorlen::Resource::ClearResourceCache();
        g_ScreenScale = 1;
        g_WindowWidth = 1280;
        g_WindowHeight = 720;
        sdlkit::ShutdownImages();
        ShutdownKit();
        ResetFileSystemForTests();
    }

    // Draws the background and the chips with the camera at (x, y) and compares with the reference.
    void Compare(float x, float y, const std::string& name) {
        g_Camera.X = x;
        g_Camera.Y = y;
        // The layers scroll slower than the map (the camera's business in the game; fixed here).
        g_Stage.FarLayerX = -x / 4;
        g_Stage.FarLayerY = y / 4;
        g_Stage.MidLayerX = -x / 2;
        g_Stage.MidLayerY = y / 2;
        SetClearColor(0, 0, 0);
        ClearScreen();
        ClearDrawQueue();
        DrawStageBackground();
        for (const auto& chip : cCharacterManagerObj.MapHitObjects) chip->Draw();
        FlushDrawQueue();
        std::vector<uint8_t> got;
        int w = 0, h = 0;
        ASSERT_TRUE(sdlkit::ReadDrawTargetPixels(got, &w, &h));
        ASSERT_EQ(w, kWindowW);
        ASSERT_EQ(h, kWindowH);
        // Small differences between GL drivers at chip edges: no channel off by more than 12 in all but
        // 0.5 % of the pixels.
        golden::ExpectMatchesReference(name, w, h, got, 12, got.size() / 4 / 200);
    }
};

TEST_F(StageGoldenTest, Stage1_0AtTwoCameraPositions) {
    SetAsyncLoadEnabled(0);
    ASSERT_TRUE(LoadImageSet("img/dot/mapchip.png", &g_ImageSets[26], false, 1, 0));
    g_GameState.ClearStageObjects();
    g_Stage.AreaNumber = 0;
    g_StageSelect.World = 1;
    g_StageSelect.Stage = 0;
    g_StageBackground = cStageBackground{};
    LoadStage();
    ASSERT_EQ(g_Map.WidthPx, 64 * 40);
    ASSERT_EQ(g_Map.HeightPx, 36 * 40);
    ASSERT_FALSE(cCharacterManagerObj.MapHitObjects.empty());
    bool loaded = false;
    for (int frame = 0; frame < 3000 && !loaded; ++frame) {
        ProcessWindowMessages();
        Vorlen::Resource::StepAsyncLoaders();
        loaded = g_GameState.StageLoadList.IsAllLoaded();
        if (!loaded) WaitMilliseconds(5);
    }
    ASSERT_TRUE(loaded) << "the stage's pictures did not arrive";
    ASSERT_FALSE(g_ImageSets[11].IsEmpty());
    ASSERT_FALSE(g_ImageSets[27].IsEmpty());
    ASSERT_EQ(g_Stage.MidLayerEnabled, 1);  // background 20 has a mid layer
    // The start screen (bottom left) and the upper right with the door and the colour blocks.
    Compare(0, 720, "stage_1_0_start.png");
    Compare(1280, 0, "stage_1_0_upper_right.png");
}

}  // namespace
