// A fixed scene through the draw queue and the SDL renderer, offscreen, compared with a reference picture:
// atlas sprites in every blend index, turned, flipped, scaled, trimmed and clipped, a radial gauge and
// the letterbox bars of a window whose proportions differ from the logical screen.
// The frame end draws the bars; its hook reads the finished picture before the flip.
// Set NUKU_UPDATE_GOLDEN=1 to rewrite the reference after a deliberate change (and look at it).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/atlas_table.h"
#include "engine/draw_queue.h"
#include "engine/image_set.h"
#include "engine/screen.h"
#include "platform/kit.h"
#include "platform/kit_image.h"
#include "platform/os.h"
#include "platform/png_io.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/sdl/image_store.h"
#include "tests/support/golden.h"

namespace {

constexpr int kWindowW = 480, kWindowH = 320;

// The sheet (sprites apart by transparent pixels, as the packer leaves them): a 32x32 sprite in four
// coloured quadrants with a white rim at (0, 0); a 24x24 soft cyan
// dot at (36, 0) that is a 32x32 frame trimmed by 4 on each side; a 64x64 orange disc at (64, 0).
std::vector<uint8_t> SheetPixels(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * h * 4, 0);
    auto set = [&](int x, int y, int r, int g, int b, int a) {
        uint8_t* p = &px[(static_cast<size_t>(y) * w + x) * 4];
        p[0] = uint8_t(r), p[1] = uint8_t(g), p[2] = uint8_t(b), p[3] = uint8_t(a);
    };
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const bool rim = x < 2 || y < 2 || x >= 30 || y >= 30;
            const int q = (x >= 16) + 2 * (y >= 16);
            const int colours[4][3] = {{230, 40, 40}, {40, 200, 60}, {50, 80, 230}, {240, 220, 40}};
            if (rim)
                set(x, y, 255, 255, 255, 255);
            else
                set(x, y, colours[q][0], colours[q][1], colours[q][2], 255);
        }
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 24; ++x) {
            const double d = std::hypot(x - 11.5, y - 11.5) / 12.0;
            set(36 + x, y, 60, 230, 240, static_cast<int>(std::lround(255 * std::max(0.0, 1.0 - d))));
        }
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const double d = std::hypot(x - 31.5, y - 31.5);
            if (d < 32) set(64 + x, y, d > 28 ? 120 : 250, d > 28 ? 60 : 150, 20, 255);
        }
    return px;
}

const stAtlasTable kSheet = {
    {
        {0, 0, 32, 32, 0, 0, 32, 32, 0},
        {36, 0, 24, 24, 4, 4, 32, 32, 0},
    },
    {"sheet.png"},
};

class DrawGoldenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // One folder a process: ctest runs cases side by side.
        dir = std::string(NUKU_BINARY_DIR) + "/test_data/draw_golden_" + std::to_string(os::GetProcessId()) +
              "/";
        std::filesystem::create_directories(dir);
        SetLogOutputEnabled(false);
        SetAsyncLoadEnabled(0);
        ASSERT_EQ(SetScreenMode(kWindowW, kWindowH, 32, 60), 0);
        ASSERT_EQ(InitKit(), 0);
        const std::vector<uint8_t> sheet = SheetPixels(128, 64);
        ASSERT_TRUE(SavePngRgba(dir + "sheet.png", 128, 64, sheet.data()));
        page = LoadImageFile(dir + "sheet.png");
        ASSERT_GT(page, 0);
        g_ImageSets.assign(280, stImageSet{});
        // The sheet as a plain set (slot 2, also the gauge set 44) and as an atlas in slots 66-77,
        // one per blend index 0-11.
        for (int slot : {2, 44}) {
            g_ImageSets[slot].handles = {page};
            g_ImageSets[slot].blendMode = 1;
            g_ImageSets[slot].bilinear = true;
        }
        for (int index = 0; index < 12; ++index) {
            stImageSet& set = g_ImageSets[66 + index];
            set.atlas = &kSheet;
            set.pageHandles = {page};
            for (const stAtlasRect& r : kSheet.rects)
                set.handles.push_back(CreateSubImage(r.x, r.y, r.w, r.h, page));
            set.blendMode = index;
            set.bilinear = index % 2 == 1;
        }
        // Logical 1280x720 in a 480x320 window: scale 0.375 with bars of 25 pixels above and below.
        g_LogicalWidth = 1280;
        g_LogicalHeight = 720;
        g_WindowWidth = kWindowW;
        g_WindowHeight = kWindowH;
        UpdateScreenScale(-1);
        ASSERT_DOUBLE_EQ(g_ScreenScale, 0.375);
        ASSERT_FLOAT_EQ(g_LetterboxY, 25.0f);
    }
    void TearDown() override {
        ClearDrawQueue();
        g_ImageSets.clear();
        g_FrameEndHook = nullptr;
        g_WindowWidth = 1280;
        g_WindowHeight = 720;
        UpdateScreenScale(-1);
        sdlkit::ShutdownImages();
        ShutdownKit();
    }
    std::string dir;
    int page = -1;
};

void DrawScene() {
    SetClearColor(50, 50, 50);
    ClearScreen();
    ClearDrawQueue();
    // The backdrop: the four-colour sprite stretched over the whole logical screen, furthest back.
    const stRect whole{2, 2, 28, 28}, screen{0, 0, 1280, 720};
    DrawImageRect(2, &whole, &screen, 60000, stColor(0xFFFFFFFFu));
    for (int index = 0; index < 12; ++index) {
        // Neutral colour: 255 in the ordinary modes, 64 in the brightening ones (indexes 6 and 7).
        const int neutral = (index == 6 || index == 7) ? 64 : 255;
        const stColor colour(200, neutral, neutral, neutral);
        const stPoint top(80.0f + index * 100, 150), middle(80.0f + index * 100, 330);
        DrawAtlasSprite(66 + index, 0, &top, 100, 0, 2, 2, colour, 0, true, 0, 0, 1, 1);
        DrawAtlasSprite(66 + index, 1, &middle, 100, 0, 3, 3, stColor(255, neutral, neutral, neutral), 0,
                        true, 0, 0, 1, 1);
    }
    // Turned, flipped, scaled, clipped; top-left placement.
    const int angles[] = {0, 0x2000, 0x4000, 0x6000};
    for (int i = 0; i < 4; ++i) {
        const stPoint pos(60.0f + i * 110, 460);
        DrawAtlasSpriteEx(67, 0, &pos, 90, angles[i], i, 0.5f, 0.5f, 2.5f, 2.5f, stColor(0xFFFFFFFFu), 0,
                          false, 0, 0, 1, 1);
    }
    const float clips[4][4] = {{0, 0, 0.5f, 1}, {0.25f, 0, 1, 1}, {0, 0, 1, 0.5f}, {0, 0.25f, 0.75f, 1}};
    for (int i = 0; i < 4; ++i) {
        const stPoint pos(520.0f + i * 110, 460);
        DrawAtlasSprite(67, 0, &pos, 90, 0, 2.5f, 2.5f, stColor(0xFFFFFFFFu), 0, false, clips[i][0],
                        clips[i][1], clips[i][2], clips[i][3]);
    }
    const stPoint wide(960, 470);
    DrawAtlasSprite(69, 1, &wide, 90, 0, 6, 2, stColor(0xFFFFFFFFu), 0, false, 0, 0, 1, 1);
    // A rotated image request with a tint, and the gauge.
    const stRect quarter{2, 2, 14, 14}, box{100, 600, 120, 60};
    DrawImageRectEx(2, &quarter, &box, 80, 0x1000, 0.5f, 0.5f, stColor(0xFF80FF80u), 2);
    const stRect disc{64, 0, 64, 64};
    const stPoint centre(1100, 600);
    QueueGaugeDraw(&disc, &centre, 0, stColor(0xFFFFFFFFu), 0, 112.5, 25);
    FlushDrawQueue();
}

// The picture as the frame end leaves it just before the flip.
std::vector<uint8_t> g_Shot;
int g_ShotW = 0, g_ShotH = 0;
bool g_ShotRead = false;

TEST_F(DrawGoldenTest, SceneMatchesReference) {
    DrawScene();
    g_ShotRead = false;
    g_FrameEndHook = [] { g_ShotRead = sdlkit::ReadDrawTargetPixels(g_Shot, &g_ShotW, &g_ShotH); };
    EndFrame();
    g_FrameEndHook = nullptr;
    ASSERT_TRUE(g_ShotRead);
    std::vector<uint8_t> got = g_Shot;
    const int w = g_ShotW, h = g_ShotH;
    ASSERT_EQ(w, kWindowW);
    ASSERT_EQ(h, kWindowH);
    for (size_t i = 3; i < got.size(); i += 4) got[i] = 255;
    // The bars are black whatever the driver.
    for (int x : {0, 200, 479})
        for (int y : {0, 24, 295, 319}) {
            const uint8_t* p = &got[(static_cast<size_t>(y) * w + x) * 4];
            EXPECT_EQ(p[0] + p[1] + p[2], 0) << x << "," << y;
        }
    // Small differences between GL drivers at sprite edges are allowed: no channel off by more than 12 in
    // all but 0.5 % of the pixels.
    golden::ExpectMatchesReference("draw_scene.png", w, h, got, 12, got.size() / 4 / 200);
}

}  // namespace
