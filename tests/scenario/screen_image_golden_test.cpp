// Golden screenshot on the real kit (offscreen) of a talk-scene screen image: pictures drawn into an image
// made by the picture back end's CreateScreen, on a frame that does not draw the back buffer, and then the
// image drawn onto the back buffer twice (as it is, and mirrored and scaled down).
// The reference is tests/golden/screen_image.png (NUKU_UPDATE_GOLDEN=1 rewrites it).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/draw_queue.h"
#include "engine/image_set.h"
#include "platform/kit.h"
#include "platform/png_io.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/sdl/image_store.h"
#include "scenario/draw_physical_layer.h"
#include "tests/support/golden.h"

namespace {

constexpr int kWindowW = 320, kWindowH = 200;

// A 32 x 32 picture: four coloured quadrants inside a white rim of 3, so turns and mirrors show.
const uint8_t kQuadrants[4][3] = {{230, 40, 40}, {40, 200, 60}, {50, 80, 230}, {240, 220, 40}};

std::vector<uint8_t> QuadrantPicture() {
    std::vector<uint8_t> px(32 * 32 * 4);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * 32 + x) * 4];
            const bool rim = x < 3 || y < 3 || x >= 29 || y >= 29;
            const int q = (x >= 16) + 2 * (y >= 16);
            p[0] = rim ? 255 : kQuadrants[q][0];
            p[1] = rim ? 255 : kQuadrants[q][1];
            p[2] = rim ? 255 : kQuadrants[q][2];
            p[3] = 255;
        }
    return px;
}

struct Rgb {
    int r, g, b;
};

Rgb At(const std::vector<uint8_t>& rgba, int x, int y) {
    const uint8_t* p = &rgba[(static_cast<size_t>(y) * kWindowW + x) * 4];
    return {p[0], p[1], p[2]};
}

void ExpectNear(Rgb got, Rgb want, const char* what) {
    EXPECT_NEAR(got.r, want.r, 2) << what;
    EXPECT_NEAR(got.g, want.g, 2) << what;
    EXPECT_NEAR(got.b, want.b, 2) << what;
}

TEST(ScreenImageGolden, DrawnIntoThenDrawnOntoTheBackBuffer) {
    const std::string dir = golden::OutputDir();
    std::filesystem::create_directories(dir);
    const std::string picturePath =
        dir + "screen_image_picture_" + std::to_string(std::random_device{}()) + ".png";
    SetLogOutputEnabled(false);
    SetAsyncLoadEnabled(0);
    ASSERT_EQ(SetScreenMode(kWindowW, kWindowH, 32, 60), 0);
    ASSERT_EQ(InitKit(), 0) << "the kit did not start offscreen";
    std::vector<uint8_t> got;
    {
        const std::vector<uint8_t> pixels = QuadrantPicture();
        ASSERT_TRUE(SavePngRgba(picturePath, 32, 32, pixels.data()));
        DrawPhysicalLayer draw;
        stImageSet* picture = draw.LoadImage(picturePath);
        ASSERT_NE(picture, nullptr);
        stImageSet* screen = draw.CreateScreen(160, 96);
        ASSERT_NE(screen, nullptr);
        const CADVRect whole(0, 0, 32, 32), screenRect(0, 0, 160, 96);

        // Into the screen, on a frame whose back buffer is not drawn: the picture as it is at (8, 8) and
        // turned by half a radian and mirrored, 64 pixels square, at (88, 16).
        SetBackBufferDrawing(false);
        ASSERT_EQ(SetDrawTarget(screen->handles[0]), 0);
        ClearDrawQueue();
        draw.DrawImageAt(picture, 8, 8, 0, whole, 0xFFFFFFFFu, false);
        draw.DrawImageRotated(picture, CADVRect(88, 16, 64, 64), 0, whole, 0xFFFFFFFFu, 0.5, true);
        FlushDrawQueue();
        ASSERT_EQ(SetDrawTarget(-2), 0);
        SetBackBufferDrawing(true);

        // The back buffer: the screen at (16, 16), and a mirrored copy scaled to 120 x 72 at (184, 100).
        SetClearColor(24, 32, 64);
        ASSERT_EQ(ClearScreen(), 0);
        ClearDrawQueue();
        draw.DrawImageAt(screen, 16, 16, 1, screenRect, 0xFFFFFFFFu, false);
        draw.DrawImageRotated(screen, CADVRect(184, 100, 120, 72), 0, screenRect, 0xFFFFFFFFu, 0, true);
        FlushDrawQueue();
        int w = 0, h = 0;
        ASSERT_TRUE(sdlkit::ReadDrawTargetPixels(got, &w, &h));
        ASSERT_EQ(w, kWindowW);
        ASSERT_EQ(h, kWindowH);
        ClearDrawQueue();
        draw.ReleaseImage(screen);
        draw.ReleaseImage(picture);
    }
    sdlkit::ShutdownImages();
    ShutdownKit();
    std::error_code ec;
    std::filesystem::remove(picturePath, ec);

    // Upright both ways: the picture's quadrants keep their places. Inside the rim its red quadrant is
    // pixels 3 to 15, so 16 + 8 + 3 = 27 to 39 on the back buffer; green is 40 to 52 across, blue 40 to
    // 52 down.
    ExpectNear(At(got, 33, 33), {230, 40, 40}, "red, top-left");
    ExpectNear(At(got, 46, 33), {40, 200, 60}, "green, top-right");
    ExpectNear(At(got, 33, 46), {50, 80, 230}, "blue, bottom-left");
    // The screen's empty part shows what is behind it.
    ExpectNear(At(got, 20, 100), {24, 32, 64}, "empty part of the screen");
    // The mirrored copy at three quarters: screen x s lands at 184 + (160 - s) x 0.75 and y at
    // 100 + y x 0.75, so red (screen 11 to 23) at 286 to 295, green (24 to 36) at 277 to 286, y 108 to 117.
    ExpectNear(At(got, 290, 112), {230, 40, 40}, "red, mirrored to the right");
    ExpectNear(At(got, 281, 112), {40, 200, 60}, "green, mirrored to the left");
    for (size_t i = 3; i < got.size(); i += 4) got[i] = 255;
    // Turned and scaled edges may differ a little between drivers: one pixel in two hundred.
    golden::ExpectMatchesReference("screen_image.png", kWindowW, kWindowH, got, 16, got.size() / 4 / 200);
}

}  // namespace
