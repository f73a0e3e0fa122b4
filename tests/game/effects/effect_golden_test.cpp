// Effects of every table group drawn by the SDL renderer (offscreen) from the sample game's pictures and
// atlases, at fixed frames, compared with a reference picture: ring, strip, streak, mote, label, the
// heroine's picture sheet, atlas particles, the boss banner, a damage number and a burst emitter.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "assets/atlas_tables.h"
#include "engine/atlas_table.h"
#include "engine/draw_queue.h"
#include "engine/image_set.h"
#include "engine/math_util.h"
#include "engine/screen.h"
#include "game/core/character_manager.h"
#include "game/effects/effect.h"
#include "game/stage/camera.h"
#include "platform/kit.h"
#include "platform/png_io.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/sdl/image_store.h"
#include "tests/assets/slot_map_expected.h"
#include "tests/support/golden.h"

namespace {

constexpr int kWindowW = 640, kWindowH = 360;  // the logical screen at half size
const std::string kData = std::string(NUKU_BINARY_DIR) + "/data/";

const stAtlasTable* TableNamed(const char* name) {
    for (const stNamedAtlasTable& t : g_AtlasTables)
        if (std::strcmp(t.name, name) == 0) return t.table;
    return nullptr;
}

class EffectGoldenTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetLogOutputEnabled(false);
        SetAsyncLoadEnabled(0);
        ASSERT_EQ(SetScreenMode(kWindowW, kWindowH, 32, 60), 0);
        ASSERT_EQ(InitKit(), 0);
        g_ImageSets.assign(280, stImageSet{});
        // The slots the drawn kinds use, filled from the sample folder with the game's filter and blend.
        const int used[] = {33, 39, 57, 80, 85, 236, 239};
        for (const slotmap::ExpectedSlot& row : slotmap::kExpectedSlots) {
            bool wanted = false;
            for (int slot : used) wanted |= slot == row.slot;
            if (!wanted) continue;
            stImageSet& set = g_ImageSets[static_cast<size_t>(row.slot)];
            set.bilinear = row.bilinear;
            set.blendMode = row.blend;
            if (!row.atlas) {
                const int image = LoadImageFile(kData + row.name);
                ASSERT_GT(image, 0) << row.name;
                set.handles = {image};
                continue;
            }
            const stAtlasTable* table = TableNamed(row.name);
            ASSERT_NE(table, nullptr) << row.name;
            set.atlas = table;
            set.pageHandles.clear();
            for (const std::string& page : table->pages) {
                set.pageHandles.push_back(LoadImageFile(kData + page));
                ASSERT_GT(set.pageHandles.back(), 0) << page;
            }
            for (const stAtlasRect& r : table->rects)
                set.handles.push_back(CreateSubImage(r.x, r.y, r.w, r.h, set.pageHandles[r.page]));
        }
        g_LogicalWidth = 1280;
        g_LogicalHeight = 720;
        g_WindowWidth = kWindowW;
        g_WindowHeight = kWindowH;
        g_ScreenScale = 0.5;
        g_LetterboxX = 0;
        g_LetterboxY = 0;
        cCharacterManagerObj.FillPools();
        for (cEffect* e : cCharacterManagerObj.Effects) *e = cEffect{};
        cCharacterManagerObj.EffectCursor = 0;
        g_Camera = cCamera{};
        SeedRandom(20);
    }
    void TearDown() override {
        ClearDrawQueue();
        for (cEffect* e : cCharacterManagerObj.Effects) *e = cEffect{};
        g_ImageSets.clear();
        g_ScreenScale = 1;
        g_WindowWidth = 1280;
        g_WindowHeight = 720;
        sdlkit::ShutdownImages();
        ShutdownKit();
    }
};

// Every effect spawned at once and run ten frames; the tenth frame's draws are the picture.
void DrawEffectsScene() {
    CharacterManager& m = cCharacterManagerObj;
    g_Camera.X = 100;  // world positions below are 100 pixels right of their screen positions
    m.CreateEffect(300, 150, 9, 0, 0, 0, 255, 0, 1, 0, 0);         // ring, T 10: 210 square, alpha 55
    m.CreateEffect(500, 150, 6, 0, 0, 0, 255, 0, 1, 0, 0);         // strip frame 2
    m.CreateEffect(700, 100, 21, 4, 8000, 0, 255, 0, 1, 0, 0);     // streak
    m.CreateEffect(900, 150, 24, 0, 0, 0, 255, 0, 1, 0, 0);        // mote
    m.CreateEffect(1100, 250, 113, 0, 0, 0, 255, 0, 1, 0, 0);      // label rising
    m.CreateEffect(300, 450, 134, 0, 0, 0, 255, 0, 1, 0, 0);       // the heroine's sheet, frame 10
    m.CreateEffect(500, 450, 45, 0, 0, 0, 255, 0, 1, 0, 0);        // flattened ring
    m.CreateEffect(700, 450, 57, 0, 16384, 4, 255, 0, 1, 0, 0);    // variant particle 4
    m.CreateEffect(900, 450, 201, 123.5f, 0, 0, 255, 0, 1, 0, 0);  // damage number 1235
    m.CreateEffect(1100, 450, 10, 0, 0, 0, 255, 0, 1, 0, 0);       // burst emitter
    m.CreateEffect(0, 0, 141, 0, 0, 0, 255, 0, 1, 0, 0);           // boss banner, x 680 at T 10
    for (int frame = 1; frame <= 10; ++frame) {
        ClearDrawQueue();
        m.DrawEffects();
    }
    SetClearColor(40, 40, 60);
    ClearScreen();
    FlushDrawQueue();
}

TEST_F(EffectGoldenTest, TableGroupsMatchReference) {
    DrawEffectsScene();
    std::vector<uint8_t> got;
    int w = 0, h = 0;
    ASSERT_TRUE(sdlkit::ReadDrawTargetPixels(got, &w, &h));
    ASSERT_EQ(w, kWindowW);
    ASSERT_EQ(h, kWindowH);
    for (size_t i = 3; i < got.size(); i += 4) got[i] = 255;
    // GL drivers differ a little at sprite edges: no channel off by more than 12 in all but 0.5 % of the
    // pixels.
    golden::ExpectMatchesReference("effect_groups.png", w, h, got, 12, got.size() / 4 / 200);
}

}  // namespace
