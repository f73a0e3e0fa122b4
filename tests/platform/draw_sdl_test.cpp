// The SDL kit's renderer, offscreen: the arithmetic of every blend mode on pixels, brightness, batching,
// rectangles and radial gauges.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_image.h"
#include "platform/os.h"
#include "platform/png_io.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/sdl/image_store.h"
#include "platform/sdl/sdl_kit.h"

namespace {

struct Rgb {
    int r, g, b;
};

// The picture every case starts from (the clear colour) and the texel drawn over it.
constexpr Rgb kDst{100, 150, 200};
constexpr Rgb kSrc{200, 100, 40};

std::string DataDir() {
    return std::string(NUKU_BINARY_DIR) + "/test_data/draw_sdl_" + std::to_string(os::GetProcessId()) + "/";
}

class DrawSdlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // One folder a process: ctest runs the cases of this file side by side, and a picture half
        // written by one process must never be read by another.
        const std::string dir = DataDir();
        std::filesystem::create_directories(dir);
        SetLogOutputEnabled(false);
        SetAsyncLoadEnabled(0);
        ASSERT_EQ(SetScreenMode(320, 240, 32, 60), 0);
        ASSERT_EQ(InitKit(), 0);
        opaque = MakeSolid(dir + "opaque.png", 16, 16, 255);
        half = MakeSolid(dir + "half.png", 16, 16, 128);
        other = MakeSolid(dir + "other.png", 4, 4, 255);
        // 64x64, all one colour, for the gauges.
        gauge = MakeSolid(dir + "gauge.png", 64, 64, 255);
        ASSERT_GT(opaque, 0);
        ASSERT_GT(half, 0);
        ASSERT_GT(other, 0);
        ASSERT_GT(gauge, 0);
    }
    static void TearDownTestSuite() {
        sdlkit::ShutdownImages();
        ShutdownKit();
    }
    static int MakeSolid(const std::string& path, int w, int h, int alpha) {
        std::vector<uint8_t> rgba;
        for (int i = 0; i < w * h; ++i)
            rgba.insert(rgba.end(), {uint8_t(kSrc.r), uint8_t(kSrc.g), uint8_t(kSrc.b), uint8_t(alpha)});
        if (!SavePngRgba(path, w, h, rgba.data())) return -1;
        return LoadImageFile(path);
    }
    void SetUp() override {
        SetDrawTarget(-2);
        SetClearColor(kDst.r, kDst.g, kDst.b);
        ASSERT_EQ(ClearScreen(), 0);
        SetDrawFilterMode(0);
        SetBlendMode(kit::BlendAlpha, 255);
        SetDrawBrightness(255, 255, 255);
    }
    static Rgb Pixel(int x, int y) {
        std::vector<uint8_t> rgba;
        int w = 0, h = 0;
        EXPECT_TRUE(sdlkit::ReadDrawTargetPixels(rgba, &w, &h));
        EXPECT_EQ(w, 320);
        EXPECT_EQ(h, 240);
        if (x < 0 || y < 0 || x >= w || y >= h) return {-1, -1, -1};
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
        return {p[0], p[1], p[2]};
    }
    static void ExpectNear(Rgb got, Rgb want, const std::string& what, int tolerance = 2) {
        EXPECT_NEAR(got.r, want.r, tolerance) << what << " red";
        EXPECT_NEAR(got.g, want.g, tolerance) << what << " green";
        EXPECT_NEAR(got.b, want.b, tolerance) << what << " blue";
    }
    static void Quad(int image, float x, float y, float size) {
        ASSERT_EQ(DrawImageQuad(x, y, x + size, y, x + size, y + size, x, y + size, image, 1), 0);
    }
    static inline int opaque = -1, half = -1, other = -1, gauge = -1;
};

TEST_F(DrawSdlTest, BlendModeArithmetic) {
    // Expected values worked out from the arithmetic in kit_draw.h with d = (100, 150, 200) and
    // c = (200, 100, 40); a = texel alpha x parameter / 255.
    struct Case {
        const char* what;
        int mode, param;
        Rgb brightness;
        bool halfAlpha;
        Rgb want;
    } cases[] = {
        {"none ignores the parameter", 0, 128, {255, 255, 255}, false, {200, 100, 40}},
        {"alpha, opaque", 1, 255, {255, 255, 255}, false, {200, 100, 40}},
        {"alpha, parameter 128", 1, 128, {255, 255, 255}, false, {150, 125, 120}},
        {"alpha, texel alpha 128", 1, 255, {255, 255, 255}, true, {150, 125, 120}},
        {"alpha with brightness", 1, 255, {128, 255, 0}, false, {100, 100, 0}},
        {"add clamps", 2, 255, {255, 255, 255}, false, {255, 250, 240}},
        {"add, parameter 128", 2, 128, {255, 255, 255}, false, {200, 200, 220}},
        {"subtract clamps at 0", 3, 255, {255, 255, 255}, false, {0, 50, 160}},
        {"multiply", 8, 255, {255, 255, 255}, false, {78, 59, 31}},
        {"screen", 9, 255, {255, 255, 255}, false, {222, 191, 209}},
        {"inverse", 10, 255, {255, 255, 255}, false, {55, 155, 215}},
        {"shade, opaque", 11, 255, {255, 255, 255}, false, {0, 0, 0}},
        {"shade, parameter 128", 11, 128, {255, 255, 255}, false, {50, 75, 100}},
        {"alpha x4, brightness 64 draws the texel", 12, 255, {64, 64, 64}, false, {200, 100, 40}},
        {"alpha x4, brightness 128 doubles and clamps", 12, 255, {128, 128, 128}, false, {255, 201, 80}},
        {"alpha x4, brightness 64 half alpha", 12, 128, {64, 64, 64}, false, {150, 125, 120}},
        {"add x4, brightness 64", 13, 255, {64, 64, 64}, false, {255, 250, 240}},
        {"premultiplied", 14, 255, {255, 255, 255}, false, {200, 100, 40}},
        {"half add", 15, 255, {255, 255, 255}, false, {200, 200, 220}},
    };
    // 16 pixels a side, and 96 (large enough for an opaque picture to be drawn without blending where the
    // mode allows it: the arithmetic must not change).
    for (const float size : {16.0f, 96.0f}) {
        for (const Case& c : cases) {
            const std::string what = std::string(c.what) + (size > 16 ? ", large" : "");
            ASSERT_EQ(ClearScreen(), 0);
            ASSERT_EQ(SetBlendMode(c.mode, c.param), 0) << what;
            SetDrawBrightness(c.brightness.r, c.brightness.g, c.brightness.b);
            Quad(c.halfAlpha ? half : opaque, 10, 10, size);
            ExpectNear(Pixel(18, 18), c.want, what);
            ExpectNear(Pixel(150, 150), kDst, what + " outside the quad");
        }
    }
}

TEST_F(DrawSdlTest, UnknownBlendModeIsRefusedAndKeepsTheMode) {
    ASSERT_EQ(SetBlendMode(kit::BlendAdd, 255), 0);
    for (int mode : {-1, 4, 5, 6, 7, 16, 99}) EXPECT_EQ(SetBlendMode(mode, 255), -1) << mode;
    Quad(opaque, 0, 0, 8);
    ExpectNear(Pixel(4, 4), {255, 250, 240}, "still adding");
}

TEST_F(DrawSdlTest, NoBlendSkipsTransparentTexels) {
    const std::string path = DataDir() + "clear.png";
    std::vector<uint8_t> rgba(4 * 4 * 4, 0);
    ASSERT_TRUE(SavePngRgba(path, 4, 4, rgba.data()));
    const int clear = LoadImageFile(path);
    ASSERT_GT(clear, 0);
    SetBlendMode(kit::BlendNone, 255);
    Quad(clear, 0, 0, 16);
    ExpectNear(Pixel(8, 8), kDst, "transparent texel");
    DeleteImage(clear);
}

TEST_F(DrawSdlTest, TransparencyOffTakesTheTexelsAsOpaque) {
    // The texel's alpha is 128: with transparency off only the blend parameter fades the picture.
    struct Case {
        const char* what;
        int mode, param;
        Rgb brightness, want;
    } cases[] = {
        {"alpha", kit::BlendAlpha, 255, {255, 255, 255}, kSrc},
        {"alpha, parameter 128", kit::BlendAlpha, 128, {255, 255, 255}, {150, 125, 120}},
        {"alpha x4, brightness 64", kit::BlendAlphaX4, 255, {64, 64, 64}, kSrc},
        {"none", kit::BlendNone, 255, {255, 255, 255}, kSrc},
    };
    for (const float size : {16.0f, 96.0f}) {
        for (const Case& c : cases) {
            ASSERT_EQ(ClearScreen(), 0);
            SetBlendMode(c.mode, c.param);
            SetDrawBrightness(c.brightness.r, c.brightness.g, c.brightness.b);
            const float end = 10 + size;
            ASSERT_EQ(DrawImageQuad(10, 10, end, 10, end, end, 10, end, half, 0), 0);
            ExpectNear(Pixel(18, 18), c.want, std::string(c.what) + (size > 16 ? ", large" : ""));
        }
    }
}

// A large picture opaque but for one see-through texel (alpha 0): drawn 1:1 under alpha blending, that
// texel still shows what lies under it, its opaque neighbours the picture; the same picture's opaque part
// alone, drawn large, covers what lies under it.
TEST_F(DrawSdlTest, LargeQuadsBlendWhereTheirPictureIsSeeThrough) {
    const std::string path = DataDir() + "holed.png";
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x)
            rgba.insert(rgba.end(), {uint8_t(kSrc.r), uint8_t(kSrc.g), uint8_t(kSrc.b),
                                     uint8_t(x == 70 && y == 70 ? 0 : 255)});
    ASSERT_TRUE(SavePngRgba(path, 80, 80, rgba.data()));
    const int holed = LoadImageFile(path);
    ASSERT_GT(holed, 0);
    for (int filter : {0, 1}) {
        ASSERT_EQ(ClearScreen(), 0);
        SetDrawFilterMode(filter);
        Quad(holed, 0, 0, 80);
        ExpectNear(Pixel(70, 70), kDst, "the see-through texel, filter " + std::to_string(filter));
        ExpectNear(Pixel(68, 70), kSrc, "its neighbour, filter " + std::to_string(filter));
        ExpectNear(Pixel(10, 10), kSrc, "the opaque part, filter " + std::to_string(filter));
    }
    SetDrawFilterMode(0);
    ASSERT_EQ(ClearScreen(), 0);
    ASSERT_EQ(DrawImagePartQuad(0, 0, 192, 0, 192, 192, 0, 192, holed, 0, 0, 64, 64, 1), 0);
    ExpectNear(Pixel(150, 150), kSrc, "a large cut of the opaque part");
    DeleteImage(holed);
}

// A large picture drawn unscaled on whole pixels, upright or mirrored, shows its very texels under either
// filter: every pixel centre lies on a texel centre, where bilinear filtering takes nothing of the
// neighbours. The picture has see-through texels, so it is blended.
TEST_F(DrawSdlTest, UnscaledPicturesOnWholePixelsShowTheirVeryTexels) {
    constexpr int kW = 96, kH = 80;
    auto texel = [](int x, int y) {
        return Rgb{(x * 37 + y * 11) % 256, (x * 5 + y * 71) % 256, (x * y * 13 + 7) % 256};
    };
    auto seeThrough = [](int x, int y) { return x % 17 == 3 && y % 13 == 5; };
    const std::string path = DataDir() + "texels.png";
    std::vector<uint8_t> rgba;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const Rgb t = texel(x, y);
            rgba.insert(rgba.end(),
                        {uint8_t(t.r), uint8_t(t.g), uint8_t(t.b), uint8_t(seeThrough(x, y) ? 0 : 255)});
        }
    ASSERT_TRUE(SavePngRgba(path, kW, kH, rgba.data()));
    const int texels = LoadImageFile(path);
    ASSERT_GT(texels, 0);
    constexpr int kLeft = 37, kTop = 21;
    for (int filter : {0, 1})
        for (bool mirrored : {false, true}) {
            const std::string what = "filter " + std::to_string(filter) + (mirrored ? ", mirrored" : "");
            ASSERT_EQ(ClearScreen(), 0);
            SetDrawFilterMode(filter);
            const float l = kLeft, t = kTop, r = kLeft + kW, b = kTop + kH;
            if (mirrored)
                ASSERT_EQ(DrawImageQuad(r, t, l, t, l, b, r, b, texels, 1), 0);
            else
                ASSERT_EQ(DrawImageQuad(l, t, r, t, r, b, l, b, texels, 1), 0);
            std::vector<uint8_t> shown;
            int w = 0, h = 0;
            ASSERT_TRUE(sdlkit::ReadDrawTargetPixels(shown, &w, &h));
            int wrong = 0;
            for (int y = 0; y < kH; ++y)
                for (int x = 0; x < kW; ++x) {
                    const int tx = mirrored ? kW - 1 - x : x;
                    const Rgb want = seeThrough(tx, y) ? kDst : texel(tx, y);
                    const uint8_t* p = &shown[(static_cast<size_t>(kTop + y) * w + kLeft + x) * 4];
                    if (p[0] != want.r || p[1] != want.g || p[2] != want.b) ++wrong;
                }
            EXPECT_EQ(wrong, 0) << what << ": pixels that are not their texel";
        }
    SetDrawFilterMode(0);
    DeleteImage(texels);
}

// A large picture that is see-through (alpha 0) but for a 16 x 16 patch: drawn large under alpha
// blending, the patch lands where the arithmetic puts it and nothing else changes, with bilinear filtering
// too; a picture with nothing to show is not drawn at all.
TEST_F(DrawSdlTest, LargeQuadsDrawOnlyWhereTheirPictureShows) {
    const std::string path = DataDir() + "patch.png";
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const bool patch = x >= 96 && x < 112 && y >= 32 && y < 48;
            rgba.insert(rgba.end(),
                        {uint8_t(kSrc.r), uint8_t(kSrc.g), uint8_t(kSrc.b), uint8_t(patch ? 255 : 0)});
        }
    ASSERT_TRUE(SavePngRgba(path, 128, 128, rgba.data()));
    const int patch = LoadImageFile(path);
    ASSERT_GT(patch, 0);
    for (int filter : {0, 1}) {
        const std::string what = "filter " + std::to_string(filter);
        ASSERT_EQ(ClearScreen(), 0);
        SetDrawFilterMode(filter);
        // 128 x 128 drawn at (10, 20) at twice the size: the patch lands on (202, 84)-(234, 116).
        ASSERT_EQ(DrawImageQuad(10, 20, 266, 20, 266, 276, 10, 276, patch, 1), 0);
        ExpectNear(Pixel(218, 100), kSrc, what + ": inside the patch");
        ExpectNear(Pixel(196, 100), kDst, what + ": left of the patch");
        ExpectNear(Pixel(218, 78), kDst, what + ": above the patch");
        ExpectNear(Pixel(40, 200), kDst, what + ": far from the patch");
    }
    SetDrawFilterMode(0);
    ASSERT_EQ(ClearScreen(), 0);
    sdlkit::FlushDraws();
    const uint64_t before = sdlkit::GetDrawCallCount();
    ASSERT_EQ(DrawImagePartQuad(0, 0, 256, 0, 256, 200, 0, 200, patch, 0, 64, 128, 64, 1), 0);
    ExpectNear(Pixel(100, 100), kDst, "a cut with nothing to show");
    EXPECT_EQ(sdlkit::GetDrawCallCount() - before, 0u) << "a cut with nothing to show is not drawn";
    DeleteImage(patch);
}

// A frame whose last opaque quad covers the whole target draws only from that quad on: what lay under
// it (and the clear) is never drawn, and the picture is the same. A see-through or smaller quad hides
// nothing.
TEST_F(DrawSdlTest, WhatAnOpaqueQuadCoversWholeIsNotDrawn) {
    const std::string path = DataDir() + "screen.png";
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 64 * 64; ++i) rgba.insert(rgba.end(), {10, 20, 30, 255});
    ASSERT_TRUE(SavePngRgba(path, 64, 64, rgba.data()));
    const int screen = LoadImageFile(path);
    ASSERT_GT(screen, 0);
    auto fullScreen = [&](int image) {
        ASSERT_EQ(DrawImageQuad(0, 0, 320, 0, 320, 240, 0, 240, image, 1), 0);
    };
    struct Case {
        const char* what;
        int mode, param;
        bool halfPicture;
        uint64_t calls;  // draw calls of the frame: the quad under it, then the full-screen quad
        Rgb under, elsewhere;
    } cases[] = {
        {"opaque alpha covers", kit::BlendAlpha, 255, false, 1, {10, 20, 30}, {10, 20, 30}},
        {"no blending covers", kit::BlendNone, 255, false, 1, {10, 20, 30}, {10, 20, 30}},
        {"parameter 128 hides nothing", kit::BlendAlpha, 128, false, 2, {105, 60, 35}, {55, 85, 115}},
        {"see-through picture hides nothing", kit::BlendAlpha, 255, true, 2, kSrc, {150, 125, 120}},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(ClearScreen(), 0);
        sdlkit::FlushDraws();
        const uint64_t before = sdlkit::GetDrawCallCount();
        SetBlendMode(kit::BlendAlpha, 255);
        Quad(opaque, 10, 10, 16);
        SetBlendMode(c.mode, c.param);
        fullScreen(c.halfPicture ? half : screen);
        ExpectNear(Pixel(18, 18), c.under, std::string(c.what) + ": over the small quad");
        ExpectNear(Pixel(200, 200), c.elsewhere, std::string(c.what) + ": elsewhere");
        EXPECT_EQ(sdlkit::GetDrawCallCount() - before, c.calls) << c.what;
    }
    // One pixel short of the right edge: the small quad stays drawn.
    ASSERT_EQ(ClearScreen(), 0);
    sdlkit::FlushDraws();
    const uint64_t before = sdlkit::GetDrawCallCount();
    SetBlendMode(kit::BlendAlpha, 255);
    Quad(opaque, 304, 10, 16);
    ASSERT_EQ(DrawImageQuad(0, 0, 319, 0, 319, 240, 0, 240, screen, 1), 0);
    ExpectNear(Pixel(319, 18), kSrc, "the column the large quad leaves");
    EXPECT_EQ(sdlkit::GetDrawCallCount() - before, 2u);
    DeleteImage(screen);
}

// Later opaque quads that cover a band along an edge of the target, or the whole target only together,
// hide what lies under them: the quads under them are drawn only where they still show (up to the pixel
// next to the cover's edge), or not at all, and the picture is what drawing everything would give.
TEST_F(DrawSdlTest, WhatLaterOpaqueQuadsCoverIsNotDrawn) {
    const std::string path = DataDir() + "cover.png";
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 64 * 64; ++i) rgba.insert(rgba.end(), {10, 20, 30, 255});
    ASSERT_TRUE(SavePngRgba(path, 64, 64, rgba.data()));
    const int cover = LoadImageFile(path);
    ASSERT_GT(cover, 0);
    const Rgb kCover{10, 20, 30};
    auto coverQuad = [&](float left, float top, float right, float bottom) {
        ASSERT_EQ(DrawImageQuad(left, top, right, top, right, bottom, left, bottom, cover, 1), 0);
    };
    // The right part (x 100-320, every row): the small quad across its edge keeps its columns 92-99.
    Quad(opaque, 92, 10, 16);
    Quad(half, 200, 100, 16);
    coverQuad(100, 0, 320, 240);
    ExpectNear(Pixel(99, 18), kSrc, "the last column left of the cover");
    ExpectNear(Pixel(100, 18), kCover, "the first column of the cover");
    ExpectNear(Pixel(208, 108), kCover, "the see-through quad under the cover");
    ExpectNear(Pixel(50, 200), kDst, "left of the cover, nothing drawn");
    // The top band (rows 0-119, every column): the small quad keeps its rows 120-127.
    ASSERT_EQ(ClearScreen(), 0);
    Quad(opaque, 10, 112, 16);
    coverQuad(0, 0, 320, 120);
    ExpectNear(Pixel(18, 119), kCover, "the last row of the cover");
    ExpectNear(Pixel(18, 120), kSrc, "the first row below the cover");
    // Two quads side by side cover everything: only they are drawn (each on its own, so that either could
    // be cut to what the other leaves).
    ASSERT_EQ(ClearScreen(), 0);
    sdlkit::FlushDraws();
    const uint64_t before = sdlkit::GetDrawCallCount();
    Quad(opaque, 150, 100, 16);
    coverQuad(0, 0, 160, 240);
    coverQuad(160, 0, 320, 240);
    ExpectNear(Pixel(158, 108), kCover, "under the left half");
    ExpectNear(Pixel(162, 108), kCover, "under the right half");
    EXPECT_EQ(sdlkit::GetDrawCallCount() - before, 2u);
    // Two opaque quads of one picture, the later over the right part of the earlier: the earlier is cut to
    // the columns left of it, and the picture is the same.
    ASSERT_EQ(ClearScreen(), 0);
    Quad(opaque, 92, 10, 16);
    coverQuad(0, 0, 320, 240);
    coverQuad(100, 0, 320, 240);
    ExpectNear(Pixel(99, 18), kCover, "left of the later quad");
    ExpectNear(Pixel(100, 18), kCover, "the later quad");
    ExpectNear(Pixel(50, 200), kCover, "the earlier quad");
    DeleteImage(cover);
}

// A rectangle or picture of alpha 0 changes no pixel in any blend mode but none, and is not drawn.
TEST_F(DrawSdlTest, AlphaZeroDrawsNothing) {
    for (int mode : {kit::BlendAlpha, kit::BlendAdd, kit::BlendSubtract, kit::BlendMultiply, kit::BlendScreen,
                     kit::BlendInverse, kit::BlendShade, kit::BlendAlphaX4, kit::BlendAddX4,
                     kit::BlendPremultiplied, kit::BlendHalfAdd}) {
        ASSERT_EQ(ClearScreen(), 0);
        sdlkit::FlushDraws();
        const uint64_t before = sdlkit::GetDrawCallCount();
        SetBlendMode(mode, 0);
        ASSERT_EQ(DrawRectangle(0, 0, 320, 240, 0xFFFFFFFFu, 1), 0);
        Quad(opaque, 10, 10, 16);
        ExpectNear(Pixel(18, 18), kDst, "mode " + std::to_string(mode));
        EXPECT_EQ(sdlkit::GetDrawCallCount() - before, 0u) << "mode " << mode;
    }
    // Under no blending the parameter does not count: the rectangle is drawn.
    ASSERT_EQ(ClearScreen(), 0);
    SetBlendMode(kit::BlendNone, 0);
    ASSERT_EQ(DrawRectangle(0, 0, 320, 240, 0xFF0A141Eu, 1), 0);
    ExpectNear(Pixel(18, 18), {10, 20, 30}, "no blending");
}

TEST_F(DrawSdlTest, QuadCornersMapTheImage) {
    // A 2x1 picture, red on the left, blue on the right, drawn mirrored by giving the corners swapped.
    const std::string path = DataDir() + "two.png";
    const uint8_t rgba[] = {255, 0, 0, 255, 0, 0, 255, 255};
    ASSERT_TRUE(SavePngRgba(path, 2, 1, rgba));
    const int two = LoadImageFile(path);
    ASSERT_GT(two, 0);
    ASSERT_EQ(DrawImageQuad(40, 0, 0, 0, 0, 20, 40, 20, two, 1), 0);
    ExpectNear(Pixel(5, 10), {0, 0, 255}, "left of the mirrored quad");
    ExpectNear(Pixel(35, 10), {255, 0, 0}, "right of the mirrored quad");
    // A sub-image draws only its own rectangle of the page.
    const int right = CreateSubImage(1, 0, 1, 1, two);
    ASSERT_GT(right, 0);
    Quad(right, 100, 100, 10);
    ExpectNear(Pixel(105, 105), {0, 0, 255}, "sub-image");
    DeleteImage(right);
    DeleteImage(two);
}

TEST_F(DrawSdlTest, PartOfAnImageDrawsAsItsCutWould) {
    // A 2x2 picture: red, blue on the top row, green, white below; cut from a sub-image of the bottom row.
    const std::string path = DataDir() + "four.png";
    const uint8_t rgba[] = {255, 0, 0, 255, 0, 0, 255, 255, 0, 255, 0, 255, 255, 255, 255, 255};
    ASSERT_TRUE(SavePngRgba(path, 2, 2, rgba));
    const int four = LoadImageFile(path);
    ASSERT_GT(four, 0);
    const int bottom = CreateSubImage(0, 1, 2, 1, four);
    ASSERT_GT(bottom, 0);
    auto part = [](int image, int x, int y, int w, int h, float at) {
        return DrawImagePartQuad(at, 0, at + 10, 0, at + 10, 10, at, 10, image, x, y, w, h, 1);
    };
    ASSERT_EQ(part(four, 1, 0, 1, 1, 0), 0);
    ASSERT_EQ(part(four, 0, 1, 1, 1, 20), 0);
    ASSERT_EQ(part(bottom, 1, 0, 1, 1, 40), 0);
    ExpectNear(Pixel(5, 5), {0, 0, 255}, "top right texel");
    ExpectNear(Pixel(25, 5), {0, 255, 0}, "bottom left texel");
    ExpectNear(Pixel(45, 5), {255, 255, 255}, "right texel of the bottom row");
    // The rectangles CreateSubImage refuses draw nothing.
    struct Case {
        const char* what;
        int image, x, y, w, h;
    } refused[] = {
        {"past the right edge", four, 1, 0, 2, 1}, {"past the bottom", bottom, 0, 0, 1, 2},
        {"negative x", four, -1, 0, 1, 1},         {"zero width", four, 0, 0, 0, 1},
        {"unknown image", 0x7FFFFF, 0, 0, 1, 1},   {"no image", -1, 0, 0, 1, 1},
    };
    ASSERT_EQ(ClearScreen(), 0);
    for (const Case& c : refused) EXPECT_EQ(part(c.image, c.x, c.y, c.w, c.h, 60), -1) << c.what;
    ExpectNear(Pixel(65, 5), kDst, "nothing drawn");
    DeleteImage(bottom);
    DeleteImage(four);
}

TEST_F(DrawSdlTest, ConsecutiveQuadsSharingTextureBlendAndFilterAreOneDrawCall) {
    sdlkit::FlushDraws();
    uint64_t before = sdlkit::GetDrawCallCount();
    for (int i = 0; i < 100; ++i) {
        SetDrawBrightness(i, 255, 255);  // brightness rides on the vertices
        SetBlendMode(kit::BlendAlpha, i);
        Quad(opaque, float(i), 0, 4);
    }
    sdlkit::FlushDraws();
    EXPECT_EQ(sdlkit::GetDrawCallCount() - before, 1u);

    struct Case {
        const char* what;
        void (*change)(int i);
        uint64_t calls;
    } cases[] = {
        {"alternating textures", [](int i) { Quad(i % 2 ? opaque : other, 0, 0, 4); }, 10},
        {"alternating blend",
         [](int i) {
             SetBlendMode(i % 2 ? kit::BlendAdd : kit::BlendAlpha, 255);
             Quad(opaque, 0, 0, 4);
         },
         10},
        {"alternating filter",
         [](int i) {
             SetDrawFilterMode(i % 2);
             Quad(opaque, 0, 0, 4);
         },
         10},
    };
    for (const Case& c : cases) {
        SetBlendMode(kit::BlendAlpha, 255);
        SetDrawFilterMode(0);
        sdlkit::FlushDraws();
        before = sdlkit::GetDrawCallCount();
        for (int i = 0; i < 10; ++i) c.change(i);
        sdlkit::FlushDraws();
        EXPECT_EQ(sdlkit::GetDrawCallCount() - before, c.calls) << c.what;
    }
}

// The batches of one flush each draw with their own texture and scissor, whatever the batch before them
// left bound: pictures taking turns, a picture cut to where it shows between plain quads, and a clear in
// the middle of the frame.
TEST_F(DrawSdlTest, EveryBatchOfAFrameDrawsWithItsOwnTextureAndScissor) {
    const std::string dir = DataDir();
    auto solid = [&](const std::string& name, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
        std::vector<uint8_t> rgba;
        for (int i = 0; i < 8 * 8; ++i) rgba.insert(rgba.end(), {r, g, b, a});
        EXPECT_TRUE(SavePngRgba(dir + name, 8, 8, rgba.data()));
        return LoadImageFile(dir + name);
    };
    const int red = solid("red.png", 255, 0, 0, 255), green = solid("green.png", 0, 255, 0, 255);
    ASSERT_GT(red, 0);
    ASSERT_GT(green, 0);
    // 128 x 128, see-through but for a 16 x 16 patch at (96, 32): drawn at (10, 20) twice the size it is
    // cut to the window round (202, 84)-(234, 116).
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            const bool shown = x >= 96 && x < 112 && y >= 32 && y < 48;
            rgba.insert(rgba.end(),
                        {uint8_t(kSrc.r), uint8_t(kSrc.g), uint8_t(kSrc.b), uint8_t(shown ? 255 : 0)});
        }
    ASSERT_TRUE(SavePngRgba(dir + "patch_only.png", 128, 128, rgba.data()));
    const int patch = LoadImageFile(dir + "patch_only.png");
    ASSERT_GT(patch, 0);
    for (int round = 0; round < 2; ++round) {
        const std::string what = "round " + std::to_string(round) + ": ";
        ASSERT_EQ(ClearScreen(), 0);
        Quad(red, 0, 0, 8);
        Quad(green, 20, 0, 8);
        Quad(red, 40, 0, 8);
        ASSERT_EQ(DrawImageQuad(10, 20, 266, 20, 266, 276, 10, 276, patch, 1), 0);
        Quad(green, 100, 200, 8);  // far outside the patch's window
        Quad(green, 60, 0, 8);
        ExpectNear(Pixel(4, 4), {255, 0, 0}, what + "the first red quad");
        ExpectNear(Pixel(24, 4), {0, 255, 0}, what + "the green quad");
        ExpectNear(Pixel(44, 4), {255, 0, 0}, what + "red again");
        ExpectNear(Pixel(218, 100), kSrc, what + "the patch");
        ExpectNear(Pixel(104, 204), {0, 255, 0}, what + "the quad after the cut picture");
        ExpectNear(Pixel(64, 4), {0, 255, 0}, what + "the last quad");
        // A clear between two quads of the same picture: the second still draws.
        Quad(green, 0, 100, 8);
        ASSERT_EQ(ClearScreen(), 0);
        Quad(green, 0, 120, 8);
        ExpectNear(Pixel(4, 104), kDst, what + "the quad before the clear");
        ExpectNear(Pixel(4, 124), {0, 255, 0}, what + "the quad after the clear");
    }
    DeleteImage(red);
    DeleteImage(green);
    DeleteImage(patch);
}

TEST_F(DrawSdlTest, LargeAndRepeatedBatchesDrawEveryQuad) {
    // 70,000 quads in one batch outgrow the first vertex and index buffers; repeated smaller batches then
    // run round the vertex stream. The last quad of every batch must land.
    const int counts[] = {70000, 30000, 30000, 30000, 5};
    for (int round = 0; round < 5; ++round) {
        ASSERT_EQ(ClearScreen(), 0);
        sdlkit::FlushDraws();
        const uint64_t before = sdlkit::GetDrawCallCount();
        for (int i = 0; i < counts[round] - 1; ++i) Quad(opaque, 300, 0, 1);
        const float x = 10.0f + round * 20;
        Quad(opaque, x, 200, 8);
        ExpectNear(Pixel(static_cast<int>(x) + 4, 204), kSrc, "last quad of round " + std::to_string(round));
        EXPECT_EQ(sdlkit::GetDrawCallCount() - before, 1u) << round;
    }
}

TEST_F(DrawSdlTest, Rectangles) {
    SetBlendMode(kit::BlendNone, 255);
    SetDrawBrightness(0, 0, 0);  // rectangles do not take the brightness
    ASSERT_EQ(DrawRectangle(10, 10, 30, 20, 0xFF204060u, 1), 0);
    ExpectNear(Pixel(20, 15), {0x20, 0x40, 0x60}, "inside");
    ExpectNear(Pixel(30, 15), kDst, "far edge excluded");
    ASSERT_EQ(DrawRectangle(50, 50, 70, 70, 0xFFFFFFFFu, 0), 0);
    ExpectNear(Pixel(50, 60), {255, 255, 255}, "outline left");
    ExpectNear(Pixel(69, 60), {255, 255, 255}, "outline right");
    ExpectNear(Pixel(60, 60), kDst, "outline inside");
    SetBlendMode(kit::BlendAlpha, 255);
    ASSERT_EQ(DrawRectangle(100, 100, 110, 110, 0x80000000u, 1), 0);
    ExpectNear(Pixel(105, 105), {50, 75, 100}, "half black");
}

TEST_F(DrawSdlTest, RadialGaugeArcs) {
    // A 64x64 picture centred on (100, 100): quadrants sampled at (+-16, +-16), clockwise from the top.
    const Rgb on = kSrc, off = kDst;
    struct Case {
        const char* what;
        double start, end, scale;
        Rgb topRight, bottomRight, bottomLeft, topLeft;
    } cases[] = {
        {"first quarter", 0, 25, 1, on, off, off, off},
        {"three quarters", 0, 75, 1, on, on, on, off},
        {"arc over the top, past 100", 75, 125, 1, on, off, off, on},
        {"start past a full turn wraps", 150, 175, 1, off, off, on, off},
        {"longer than a turn is all", 10, 200, 1, on, on, on, on},
        {"end before start is nothing", 50, 40, 1, off, off, off, off},
        {"scaled by 0.5", 0, 100, 0.5, on, on, on, on},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(ClearScreen(), 0);
        ASSERT_EQ(DrawRadialGauge(100, 100, c.end, gauge, c.start, c.scale), 0) << c.what;
        ExpectNear(Pixel(110, 90), c.topRight, std::string(c.what) + " top right");
        ExpectNear(Pixel(110, 110), c.bottomRight, std::string(c.what) + " bottom right");
        ExpectNear(Pixel(90, 110), c.bottomLeft, std::string(c.what) + " bottom left");
        ExpectNear(Pixel(90, 90), c.topLeft, std::string(c.what) + " top left");
    }
    // The scale sizes the picture: at 2 it reaches 64 pixels out, at 1 only 32.
    ASSERT_EQ(ClearScreen(), 0);
    ASSERT_EQ(DrawRadialGauge(100, 100, 100, gauge, 0, 1.0), 0);
    ExpectNear(Pixel(150, 100), off, "scale 1");
    ASSERT_EQ(DrawRadialGauge(100, 100, 100, gauge, 0, 2.0), 0);
    ExpectNear(Pixel(150, 100), on, "scale 2");
    // Just right of the top centre is drawn from 0 %, just left of it is not.
    ASSERT_EQ(ClearScreen(), 0);
    ASSERT_EQ(DrawRadialGauge(100, 100, 10, gauge, 0, 1.0), 0);
    ExpectNear(Pixel(102, 72), on, "right of top");
    ExpectNear(Pixel(97, 72), off, "left of top");
}

// A corner that is not finite or lies beyond 2^24 pixels refuses the whole draw (-1, nothing drawn), for
// pictures, cuts and rectangles, small and large (a large picture quad takes the kit's see-through path,
// whose pixel arithmetic a position gone wrong once reached); a rectangle reaching exactly 2^24 is drawn.
TEST_F(DrawSdlTest, DrawsWithAFarOrNonFiniteCornerAreRefused) {
    const std::string path = DataDir() + "holed_far.png";
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 80; ++y)
        for (int x = 0; x < 80; ++x)
            rgba.insert(rgba.end(), {uint8_t(kSrc.r), uint8_t(kSrc.g), uint8_t(kSrc.b),
                                     uint8_t(x == 70 && y == 70 ? 0 : 255)});
    ASSERT_TRUE(SavePngRgba(path, 80, 80, rgba.data()));
    const int holed = LoadImageFile(path);
    ASSERT_GT(holed, 0);
    const float kNaN = std::numeric_limits<float>::quiet_NaN(), kInf = std::numeric_limits<float>::infinity();
    const float kBeyond = 16777216.0f * 2;
    // Corners x1 y1 x2 y2 x3 y3 x4 y4 of an upright quad around (0, 0) - (200, 200), one value changed,
    // or the whole quad moved.
    struct Case {
        const char* what;
        float c[8];
    } cases[] = {
        {"NaN left top x", {kNaN, 0, 200, 0, 200, 200, 0, 200}},
        {"NaN bottom left y", {0, 0, 200, 0, 200, 200, 0, kNaN}},
        {"infinite right", {0, 0, kInf, 0, kInf, 200, 0, 200}},
        {"every x infinite", {kInf, 0, kInf, 0, kInf, 200, kInf, 200}},
        {"every y minus infinite", {0, -kInf, 200, -kInf, 200, -kInf, 0, -kInf}},
        {"float's ends", {-3.4e38f, 0, 3.4e38f, 0, 3.4e38f, 200, -3.4e38f, 200}},
        {"beyond 2^24 down", {0, 0, 200, 0, 200, kBeyond, 0, kBeyond}},
        {"beyond 2^24 left", {-kBeyond, 0, 200, 0, 200, 200, -kBeyond, 200}},
    };
    for (const Case& k : cases) {
        const float* c = k.c;
        for (int image : {holed, opaque}) {
            ASSERT_EQ(ClearScreen(), 0);
            EXPECT_EQ(DrawImageQuad(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], image, 1), -1) << k.what;
            EXPECT_EQ(
                DrawImagePartQuad(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], image, 0, 0, 16, 16, 1), -1)
                << k.what;
            ExpectNear(Pixel(100, 100), kDst, std::string(k.what) + ": nothing drawn");
        }
        // A rectangle from the top-left corner's x and y to the bottom-right corner's x and the bottom-left
        // corner's y (each case's changed value is among them).
        for (int filled : {1, 0}) {
            ASSERT_EQ(ClearScreen(), 0);
            EXPECT_EQ(DrawRectangle(c[0], c[1], c[4], c[7], 0xFF204060u, filled), -1) << k.what;
            ExpectNear(Pixel(100, 100), kDst, std::string(k.what) + ": no rectangle");
            ExpectNear(Pixel(0, 0), kDst, std::string(k.what) + ": no outline");
        }
    }
    ASSERT_EQ(ClearScreen(), 0);
    EXPECT_EQ(DrawRectangle(-16777216.0f, -16777216.0f, 16777216.0f, 16777216.0f, 0xFF204060u, 1), 0);
    ExpectNear(Pixel(100, 100), {0x20, 0x40, 0x60}, "a rectangle reaching 2^24 on every side");
    DeleteImage(holed);
}

TEST_F(DrawSdlTest, UnknownImagesDrawNothing) {
    EXPECT_EQ(DrawImageQuad(0, 0, 1, 0, 1, 1, 0, 1, -1, 1), -1);
    EXPECT_EQ(DrawImageQuad(0, 0, 1, 0, 1, 1, 0, 1, 0x7FFFFF, 1), -1);
    EXPECT_EQ(DrawRadialGauge(0, 0, 50, -1, 0), -1);
}

// Images made as draw targets: drawn into upright (their top row at y 0, as on the back buffer), also on a
// frame that does not draw the back buffer, and drawn from like a loaded picture.
TEST_F(DrawSdlTest, ImageTargetsAreDrawnIntoUprightAndDrawnFrom) {
    EXPECT_EQ(CreateRenderTargetImage(0, 8, true), -1);
    EXPECT_EQ(CreateRenderTargetImage(8, -1, true), -1);
    const int screen = CreateRenderTargetImage(40, 30, true);
    const int dark = CreateRenderTargetImage(4, 3, false);
    ASSERT_GT(screen, 0);
    ASSERT_GT(dark, 0);
    int w = 0, h = 0;
    ASSERT_EQ(GetImageSize(screen, &w, &h), 0);
    EXPECT_EQ(w, 40);
    EXPECT_EQ(h, 30);
    EXPECT_EQ(IsHandleLoading(screen), 0);
    // Empty at first: transparent, or opaque black without an alpha channel.
    std::vector<uint32_t> argb;
    ASSERT_TRUE(sdlkit::ReadImagePixels(screen, argb));
    EXPECT_EQ(argb, std::vector<uint32_t>(40 * 30, 0u));
    ASSERT_TRUE(sdlkit::ReadImagePixels(dark, argb));
    EXPECT_EQ(argb, std::vector<uint32_t>(4 * 3, 0xFF000000u));
    // Only such an image is a target: not a loaded picture, not a cut of a target, not an unknown handle.
    const int cut = CreateSubImage(0, 0, 10, 10, screen);
    ASSERT_GT(cut, 0);
    for (int handle : {opaque, cut, 0x7FFFFF}) EXPECT_EQ(SetDrawTarget(handle), -1) << handle;
    EXPECT_EQ(sdlkit::GetCurrentDrawTarget(), -2);

    // A green block in the screen's top-left 10 x 5, on a frame whose back buffer is not drawn.
    ASSERT_EQ(SetDrawTarget(screen), 0);
    SetBackBufferDrawing(false);
    ASSERT_EQ(DrawRectangle(0, 0, 10, 5, 0xFF00FF00u, 1), 0);
    SetBackBufferDrawing(true);
    ASSERT_EQ(SetDrawTarget(-2), 0);
    ASSERT_TRUE(sdlkit::ReadImagePixels(screen, argb));
    EXPECT_EQ(argb[0], 0xFF00FF00u);
    EXPECT_EQ(argb[4 * 40 + 9], 0xFF00FF00u);  // (9, 4)
    EXPECT_EQ(argb[5 * 40 + 0], 0u);           // (0, 5)
    EXPECT_EQ(argb[0 * 40 + 10], 0u);          // (10, 0)
    EXPECT_EQ(argb[29 * 40 + 0], 0u);          // the bottom row

    // Drawn at (100, 50) on the back buffer: the block at the top-left, the rest transparent.
    ASSERT_EQ(DrawImageQuad(100, 50, 140, 50, 140, 80, 100, 80, screen, 1), 0);
    ExpectNear(Pixel(100, 50), {0, 255, 0}, "block top-left");
    ExpectNear(Pixel(109, 54), {0, 255, 0}, "block bottom-right");
    ExpectNear(Pixel(100, 56), kDst, "below the block");
    ExpectNear(Pixel(110, 50), kDst, "right of the block");
    ExpectNear(Pixel(139, 79), kDst, "the screen's far corner");

    // Deleting the target in force makes the back buffer the target again.
    ASSERT_EQ(SetDrawTarget(screen), 0);
    EXPECT_EQ(DeleteImage(screen), 0);
    EXPECT_EQ(sdlkit::GetCurrentDrawTarget(), -2);
    ASSERT_EQ(DrawRectangle(0, 0, 4, 4, 0xFFFF0000u, 1), 0);
    ExpectNear(Pixel(1, 1), {255, 0, 0}, "drawn on the back buffer");
    // A cut outlives the target's handle and still draws the block.
    ASSERT_EQ(DrawImageQuad(200, 10, 210, 10, 210, 20, 200, 20, cut, 1), 0);
    ExpectNear(Pixel(205, 12), {0, 255, 0}, "cut");
    ExpectNear(Pixel(205, 17), kDst, "cut below the block");
    EXPECT_EQ(DeleteImage(cut), 0);
    EXPECT_EQ(DeleteImage(dark), 0);
}

}  // namespace
