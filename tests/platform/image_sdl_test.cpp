// The SDL kit's image slice, offscreen: decoding, sub-images sharing pixels, asynchronous loads,
// colour key, and corrupt or truncated files failing cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "platform/kit.h"
#include "platform/png_io.h"
#include "platform/sdl/image_store.h"
#include "tests/support/png_fixtures.h"

// No leak check, as for every unit test (tests/CMakeLists.txt says why), also when the executable is run
// by hand. (Linked into the executable of every real-kit unit test.)
extern "C" const char* __asan_default_options() { return "detect_leaks=0"; }

namespace {

constexpr int kW = 8, kH = 6;

// Pixel (x, y) of the test picture, 0xAARRGGBB: every pixel differs.
uint32_t Expected(int x, int y) {
    return 0xFF000000u | (uint32_t(x * 30) << 16) | (uint32_t(y * 40) << 8) | 200u;
}

std::vector<uint8_t> PictureRgba() {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const uint32_t p = Expected(x, y);
            rgba.insert(rgba.end(), {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p), uint8_t(p >> 24)});
        }
    return rgba;
}

// An uncompressed 32-bit TGA, top row first.
std::vector<uint8_t> PictureTga(int width = kW, int height = kH) {
    std::vector<uint8_t> b = {0,
                              0,
                              2,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              0,
                              uint8_t(width),
                              uint8_t(width >> 8),
                              uint8_t(height),
                              uint8_t(height >> 8),
                              32,
                              0x28};
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const uint32_t p = Expected(x, y);
            b.insert(b.end(), {uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16), uint8_t(p >> 24)});
        }
    return b;
}

std::vector<uint8_t> ReadBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Polls a handle once per frame, as the load lists do; the frames it took, or -1 when it never settled.
// The bound only stops a load that never ends (50 s of frames), never a slow one on a loaded machine.
int FramesUntilSettled(int handle, int maxFrames = 3000) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (IsHandleLoading(handle) != 1) return frame;
        ProcessWindowMessages();
        WaitMilliseconds(16);
    }
    return -1;
}

class ImageSdlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // One folder per process: ctest runs the cases of this file in parallel processes.
        dir = std::string(NUKU_BINARY_DIR) + "/test_data/image_sdl_" +
              std::to_string(std::random_device{}()) + "/";
        std::filesystem::create_directories(dir);
        SetLogOutputEnabled(false);
        ASSERT_EQ(InitKit(), 0);
        const std::vector<uint8_t> rgba = PictureRgba();
        ASSERT_TRUE(SavePngRgba(dir + "picture.png", kW, kH, rgba.data()));
        WriteBytes(dir + "picture.tga", PictureTga());
        const std::vector<uint8_t> png = ReadBytes(dir + "picture.png");
        ASSERT_GT(png.size(), 60u);
        WriteBytes(dir + "truncated.png", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2));
        std::vector<uint8_t> corrupt = png;
        for (size_t i = 33; i < corrupt.size(); ++i) corrupt[i] ^= 0x5A;  // everything after the header chunk
        WriteBytes(dir + "corrupt.png", corrupt);
        WriteBytes(dir + "empty.png", {});
        const std::vector<uint8_t> tga = PictureTga();
        WriteBytes(dir + "truncated.tga", std::vector<uint8_t>(tga.begin(), tga.begin() + 18 + 40));
        WriteBytes(dir + "header_only.tga", std::vector<uint8_t>(tga.begin(), tga.begin() + 18));
        const std::string text = "this is not a picture at all";
        WriteBytes(dir + "corrupt.tga", std::vector<uint8_t>(text.begin(), text.end()));
        WriteBytes(dir + "huge.tga", PictureTga(60000, 60000));
        // A run-length TGA whose last packet promises more pixels than the file holds.
        std::vector<uint8_t> rle = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, kW, 0, kH, 0, 32, 0x28};
        rle.insert(rle.end(), {0x80 | 7, 1, 2, 3, 255, 0x7F, 9, 9});
        WriteBytes(dir + "truncated_rle.tga", rle);
    }
    static void TearDownTestSuite() {
        sdlkit::ShutdownImages();
        ShutdownKit();
        std::error_code ignored;
        std::filesystem::remove_all(dir, ignored);
    }
    void TearDown() override {
        SetAsyncLoadEnabled(0);
        SetImageHoldEnabled(0);
        SetColorKeyEnabled(0);
        SetColorKey(0, 0, 0);
    }

    static std::string dir;
};
std::string ImageSdlTest::dir;

TEST_F(ImageSdlTest, PngAndTgaDecodeToTheSamePixels) {
    for (const char* name : {"picture.png", "picture.tga"}) {
        const int handle = LoadImageFile(dir + name);
        ASSERT_GT(handle, 0) << name;
        int w = 0, h = 0;
        ASSERT_EQ(GetImageSize(handle, &w, &h), 0);
        EXPECT_EQ(w, kW);
        EXPECT_EQ(h, kH);
        std::vector<uint32_t> argb;
        ASSERT_TRUE(sdlkit::ReadImagePixels(handle, argb)) << name;
        for (int y = 0; y < kH; ++y)
            for (int x = 0; x < kW; ++x)
                ASSERT_EQ(argb[y * kW + x], Expected(x, y)) << name << " " << x << "," << y;
        EXPECT_EQ(DeleteImage(handle), 0);
    }
}

// The test picture as a true-colour TGA of `bits` (24 or 32) per pixel, rows top-down or bottom-up, plain
// or run-length coded in raw packets of five pixels (so packets run across rows).
std::vector<uint8_t> PictureTgaOf(int bits, bool topDown, bool runLength) {
    std::vector<uint8_t> b(18, 0);
    b[2] = runLength ? 10 : 2;
    b[12] = kW;
    b[14] = kH;
    b[16] = uint8_t(bits);
    b[17] = uint8_t((topDown ? 0x20 : 0) | (bits == 32 ? 8 : 0));
    std::vector<uint8_t> pixels;
    for (int row = 0; row < kH; ++row) {
        const int y = topDown ? row : kH - 1 - row;
        for (int x = 0; x < kW; ++x) {
            const uint32_t p = Expected(x, y);
            pixels.insert(pixels.end(), {uint8_t(p), uint8_t(p >> 8), uint8_t(p >> 16)});
            if (bits == 32) pixels.push_back(uint8_t(p >> 24));
        }
    }
    if (!runLength) {
        b.insert(b.end(), pixels.begin(), pixels.end());
        return b;
    }
    const size_t size = bits / 8;
    for (size_t at = 0, left = kW * kH; left > 0;) {
        const size_t n = std::min<size_t>(5, left);
        b.push_back(uint8_t(n - 1));
        b.insert(b.end(), pixels.begin() + at * size, pixels.begin() + (at + n) * size);
        at += n;
        left -= n;
    }
    return b;
}

// Every kind of true-colour TGA gives the same pixels: 24 bits (opaque) and 32, rows either way, plain and
// run-length coded; a repeating packet fills its pixels with one colour.
TEST_F(ImageSdlTest, TrueColourTgaKindsDecodeToTheSamePixels) {
    for (int bits : {24, 32})
        for (bool topDown : {false, true})
            for (bool runLength : {false, true}) {
                const std::string name = "kind_" + std::to_string(bits) + (topDown ? "_down" : "_up") +
                                         (runLength ? "_rle" : "") + ".tga";
                WriteBytes(dir + name, PictureTgaOf(bits, topDown, runLength));
                const int handle = LoadImageFile(dir + name);
                ASSERT_GT(handle, 0) << name;
                std::vector<uint32_t> argb;
                ASSERT_TRUE(sdlkit::ReadImagePixels(handle, argb)) << name;
                ASSERT_EQ(argb.size(), size_t(kW * kH));
                for (int y = 0; y < kH; ++y)
                    for (int x = 0; x < kW; ++x)
                        ASSERT_EQ(argb[y * kW + x], Expected(x, y)) << name << " " << x << "," << y;
                DeleteImage(handle);
            }
    // 48 pixels of B 1, G 2, R 3, A 200 in one repeating packet.
    std::vector<uint8_t> flat = {0, 0, 10, 0, 0, 0, 0, 0, 0, 0, 0, 0, kW, 0, kH, 0, 32, 0x28};
    flat.insert(flat.end(), {0x80 | (kW * kH - 1), 1, 2, 3, 200});
    WriteBytes(dir + "flat.tga", flat);
    const int handle = LoadImageFile(dir + "flat.tga");
    ASSERT_GT(handle, 0);
    std::vector<uint32_t> argb;
    ASSERT_TRUE(sdlkit::ReadImagePixels(handle, argb));
    for (uint32_t p : argb) ASSERT_EQ(p, 0xC8030201u);
    DeleteImage(handle);
}

TEST_F(ImageSdlTest, SubImagePixelEqualsThePagePixelAtItsOffset) {
    const int page = LoadImageFile(dir + "picture.png");
    ASSERT_GT(page, 0);
    const int sub = CreateSubImage(3, 2, 4, 3, page);
    ASSERT_GT(sub, 0);
    const int subOfSub = CreateSubImage(1, 1, 2, 2, sub);
    ASSERT_GT(subOfSub, 0);
    std::vector<uint32_t> argb;
    ASSERT_TRUE(sdlkit::ReadImagePixels(sub, argb));
    ASSERT_EQ(argb.size(), 12u);
    EXPECT_EQ(argb[0], Expected(3, 2));
    EXPECT_EQ(argb[11], Expected(6, 4));
    ASSERT_TRUE(sdlkit::ReadImagePixels(subOfSub, argb));
    EXPECT_EQ(argb[0], Expected(4, 3));
    const sdlkit::KitImage* pageImage = sdlkit::FindImage(page);
    const unsigned texture = pageImage->texture;
    const sdlkit::KitImage* subImage = sdlkit::FindImage(sub);
    EXPECT_NE(texture, 0u);
    EXPECT_EQ(subImage->texture, texture);  // shares the page's texture
    EXPECT_EQ(subImage->x, 3);
    EXPECT_EQ(subImage->y, 2);
    EXPECT_EQ(subImage->texWidth, kW);
    EXPECT_EQ(subImage->page, page);
    // The pixels live on while a sub-image uses them.
    EXPECT_EQ(DeleteImage(page), 0);
    EXPECT_EQ(IsHandleLoading(page), -1);
    ASSERT_TRUE(sdlkit::ReadImagePixels(sub, argb));
    EXPECT_EQ(argb[0], Expected(3, 2));
    DeleteImage(sub);
    DeleteImage(subOfSub);
}

// Two files of the same bytes read at once with the same colour key hold one page: one texture, which lives
// while either handle does. Another colour key, or other bytes, make a page of their own.
TEST_F(ImageSdlTest, FilesOfTheSameBytesReadAtOnceShareOnePage) {
    WriteBytes(dir + "copy.tga", PictureTga());
    const int first = LoadImageFile(dir + "picture.tga");
    const int copy = LoadImageFile(dir + "copy.tga");
    const int other = LoadImageFile(dir + "picture.png");
    ASSERT_GT(first, 0);
    ASSERT_GT(copy, 0);
    ASSERT_GT(other, 0);
    EXPECT_NE(copy, first);
    const unsigned texture = sdlkit::FindImage(first)->texture;
    EXPECT_NE(texture, 0u);
    EXPECT_EQ(sdlkit::FindImage(copy)->texture, texture);
    EXPECT_EQ(sdlkit::FindImage(copy)->page, copy);  // each handle is a page of its own to the game
    EXPECT_NE(sdlkit::FindImage(other)->texture, texture);
    SetColorKeyEnabled(1);
    SetColorKey(30, 40, 200);  // the colour of pixel (1, 1)
    const int keyed = LoadImageFile(dir + "copy.tga");
    ASSERT_GT(keyed, 0);
    EXPECT_NE(sdlkit::FindImage(keyed)->texture, texture);
    std::vector<uint32_t> argb;
    ASSERT_TRUE(sdlkit::ReadImagePixels(keyed, argb));
    EXPECT_EQ(argb[1 * kW + 1] >> 24, 0u);
    EXPECT_EQ(DeleteImage(first), 0);
    ASSERT_TRUE(sdlkit::ReadImagePixels(copy, argb));
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) ASSERT_EQ(argb[y * kW + x], Expected(x, y)) << x << "," << y;
    DeleteImage(copy);
    DeleteImage(other);
    DeleteImage(keyed);
}

TEST_F(ImageSdlTest, SubImageOutsideItsSourceIsRefused) {
    const int page = LoadImageFile(dir + "picture.png");
    EXPECT_EQ(CreateSubImage(5, 0, 4, 1, page), -1);
    EXPECT_EQ(CreateSubImage(0, 0, 0, 1, page), -1);
    EXPECT_EQ(CreateSubImage(-1, 0, 2, 2, page), -1);
    EXPECT_EQ(CreateSubImage(0, 0, 1, 1, 0x0FFFFFF0), -1);
    DeleteImage(page);
}

TEST_F(ImageSdlTest, AsynchronousPngLoadCompletesAndUploadsOnTheMainThread) {
    SetAsyncLoadEnabled(1);
    const int handle = LoadImageFile(dir + "picture.png");
    ASSERT_GT(handle, 0);
    const int frames = FramesUntilSettled(handle);
    ASSERT_GE(frames, 0);
    EXPECT_EQ(IsHandleLoading(handle), 0);
    int w = 0, h = 0;
    ASSERT_EQ(GetImageSize(handle, &w, &h), 0);
    EXPECT_EQ(w, kW);
    const sdlkit::KitImage* image = sdlkit::FindImage(handle);
    ASSERT_NE(image, nullptr);
    EXPECT_NE(image->texture, 0u);  // uploaded on the main thread
    std::vector<uint32_t> argb;
    ASSERT_TRUE(sdlkit::ReadImagePixels(handle, argb));
    EXPECT_EQ(argb[kW + 1], Expected(1, 1));
    DeleteImage(handle);
}

TEST_F(ImageSdlTest, OnceTheGameLoadsPicturesGetTheirTextureAsTheyArrive) {
    // At the title a picture becomes a texture at its first draw; once the game's scenes load (the held
    // pictures are asked for) every picture still waiting becomes one, and so does every picture loaded in
    // the background from then on, as it arrives.
    sdlkit::ShutdownImages();  // a store as the kit starts with it, whatever the cases before did
    SetAsyncLoadEnabled(1);
    const int waiting = sdlkit::CountPicturesAwaitingTexture();
    const int early = LoadImageFile(dir + "picture.png");
    ASSERT_GE(FramesUntilSettled(early), 0);
    EXPECT_EQ(sdlkit::CountPicturesAwaitingTexture(), waiting + 1) << "loaded before the game: not drawn yet";
    DecodeHeldImages();
    EXPECT_EQ(sdlkit::CountPicturesAwaitingTexture(), 0) << "the game loads: every waiting one is made";
    const int late = LoadImageFile(dir + "picture.tga");
    ASSERT_GE(FramesUntilSettled(late), 0);
    EXPECT_EQ(sdlkit::CountPicturesAwaitingTexture(), 0) << "loaded after: made as it arrives";
    // A run that is not drawing this frame (only some of its frames are drawn) keeps to the first draw.
    SetBackBufferDrawing(false);
    const int undrawn = LoadImageFile(dir + "picture.png");
    ASSERT_GE(FramesUntilSettled(undrawn), 0);
    EXPECT_EQ(sdlkit::CountPicturesAwaitingTexture(), 1) << "loaded while frames are not drawn";
    SetBackBufferDrawing(true);
    for (const int handle : {early, late, undrawn}) {
        std::vector<uint32_t> argb;
        ASSERT_TRUE(sdlkit::ReadImagePixels(handle, argb));
        EXPECT_EQ(argb[kW + 1], Expected(1, 1));
        DeleteImage(handle);
    }
}

TEST_F(ImageSdlTest, HandleDeletedWhileLoadingIsForgotten) {
    SetAsyncLoadEnabled(1);
    const int handle = LoadImageFile(dir + "picture.png");
    ASSERT_GT(handle, 0);
    EXPECT_EQ(DeleteImage(handle), 0);
    WaitMilliseconds(50);
    sdlkit::PumpImageLoads();
    EXPECT_EQ(IsHandleLoading(handle), -1);
    EXPECT_EQ(sdlkit::FindImage(handle), nullptr);
}

// Pictures load with their stored samples (no gamma or colour-space conversion): the game's art looks as
// drawn and a colour key meets the stored colour.
TEST_F(ImageSdlTest, PngPicturesLoadWithTheirStoredSamples) {
    for (const pngfixture::Case& c : pngfixture::StoredValueCases()) {
        SCOPED_TRACE(c.name);
        const std::string path = dir + "stored.png";
        ASSERT_TRUE(pngfixture::Write(path, c.layout));
        const int handle = LoadImageFile(path);
        ASSERT_GT(handle, 0);
        std::vector<uint32_t> argb;
        ASSERT_TRUE(sdlkit::ReadImagePixels(handle, argb));
        ASSERT_EQ(argb.size() * 4, c.rgba.size());
        for (size_t i = 0; i < argb.size(); ++i) {
            const uint8_t* p = &c.rgba[4 * i];
            const uint32_t expected =
                uint32_t(p[3]) << 24 | uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
            EXPECT_EQ(argb[i], expected) << "pixel " << i;
        }
        DeleteImage(handle);
    }
    // The colour key meets the grey picture's stored 200, which colour management would have moved.
    SetColorKeyEnabled(1);
    SetColorKey(200, 200, 200);
    const std::string path = dir + "keyed.png";
    ASSERT_TRUE(pngfixture::Write(path, pngfixture::StoredValueCases()[0].layout));
    const int handle = LoadImageFile(path);
    std::vector<uint32_t> argb;
    ASSERT_TRUE(sdlkit::ReadImagePixels(handle, argb));
    EXPECT_EQ(argb, (std::vector<uint32_t>{0xFF010101u, 0x00C8C8C8u}));
    DeleteImage(handle);
}

TEST_F(ImageSdlTest, ColourKeyedPixelsLoadTransparent) {
    SetColorKeyEnabled(1);
    SetColorKey(60, 40, 200);  // the colour of pixel (2, 1)
    const int handle = LoadImageFile(dir + "picture.png");
    std::vector<uint32_t> argb;
    ASSERT_TRUE(sdlkit::ReadImagePixels(handle, argb));
    EXPECT_EQ(argb[kW + 2] >> 24, 0u);
    EXPECT_EQ(argb[kW + 3] >> 24, 0xFFu);
    EXPECT_TRUE(sdlkit::FindImage(handle)->colorKeyed);
    DeleteImage(handle);
}

TEST_F(ImageSdlTest, BadFilesGiveMinusOneSynchronouslyAndAsynchronously) {
    const char* names[] = {"truncated.png", "corrupt.png",       "empty.png",
                           "truncated.tga", "header_only.tga",   "corrupt.tga",
                           "huge.tga",      "truncated_rle.tga", "missing.png"};
    for (int async = 0; async <= 1; ++async) {
        SetAsyncLoadEnabled(async);
        for (const char* name : names) {
            const int handle = LoadImageFile(dir + name);
            if (handle == -1) continue;
            ASSERT_EQ(async, 1) << name << " loaded synchronously";
            EXPECT_GE(FramesUntilSettled(handle), 0) << name;
            EXPECT_EQ(IsHandleLoading(handle), -1) << name;
            int w = 0, h = 0;
            EXPECT_EQ(GetImageSize(handle, &w, &h), -1) << name;
            EXPECT_EQ(CreateSubImage(0, 0, 1, 1, handle), -1) << name;
            DeleteImage(handle);
        }
    }
}

// A held picture is ready with its size and cuts at once, keeps no pixels until its decode is asked for,
// then decodes on the workers to the pixels of a picture loaded as usual (colour key included).
TEST_F(ImageSdlTest, HeldPicturesAreReadyAtOnceAndDecodeWhenAsked) {
    SetColorKeyEnabled(1);
    SetColorKey(60, 40, 200);  // the colour of pixel (2, 1)
    const int plain = LoadImageFile(dir + "picture.png");
    std::vector<uint32_t> expected;
    ASSERT_TRUE(sdlkit::ReadImagePixels(plain, expected));
    DeleteImage(plain);
    ASSERT_EQ(CountHeldImages(), 0);

    for (int async = 0; async <= 1; ++async) {
        SCOPED_TRACE(async ? "asynchronous" : "at once");
        SetAsyncLoadEnabled(async);
        SetImageHoldEnabled(1);
        const int png = LoadImageFile(dir + "picture.png");
        const int tga = LoadImageFile(dir + "picture.tga");
        SetImageHoldEnabled(0);
        ASSERT_GT(png, 0);
        ASSERT_GT(tga, 0);
        ASSERT_GE(FramesUntilSettled(png), 0);
        ASSERT_GE(FramesUntilSettled(tga), 0);
        EXPECT_EQ(IsHandleLoading(png), 0);
        EXPECT_EQ(IsImageHeld(png), 1);
        EXPECT_EQ(IsImageHeld(tga), 1);
        EXPECT_EQ(CountHeldImages(), 2);
        int w = 0, h = 0;
        ASSERT_EQ(GetImageSize(png, &w, &h), 0);
        EXPECT_EQ(w, kW);
        EXPECT_EQ(h, kH);
        const int cut = CreateSubImage(1, 1, 2, 2, png);
        EXPECT_GT(cut, 0);
        EXPECT_EQ(IsImageHeld(cut), 1);

        EXPECT_EQ(DecodeHeldImages(), 2);
        EXPECT_EQ(DecodeHeldImages(), 0);  // queued once
        FinishAsyncLoads();
        EXPECT_EQ(CountHeldImages(), 0);
        EXPECT_EQ(IsImageHeld(png), 0);
        EXPECT_EQ(IsImageHeld(cut), 0);
        std::vector<uint32_t> argb;
        ASSERT_TRUE(sdlkit::ReadImagePixels(png, argb));
        EXPECT_EQ(argb, expected);
        ASSERT_TRUE(sdlkit::ReadImagePixels(cut, argb));
        EXPECT_EQ(argb[0], expected[kW + 1]);
        EXPECT_TRUE(sdlkit::FindImage(tga)->colorKeyed);
        ASSERT_TRUE(sdlkit::ReadImagePixels(tga, argb));
        EXPECT_EQ(argb, expected);  // the TGA holds the same picture
        DeleteImage(cut);
        DeleteImage(png);
        DeleteImage(tga);
    }
}

// Held pictures decoded ahead (the title's wipe before play) are no longer held once their decode is in,
// and each becomes a texture as it arrives; a picture the title loaded as it is still waits for its first
// draw, until DecodeHeldImages makes every waiting one.
TEST_F(ImageSdlTest, HeldPicturesDecodedAheadBecomeTexturesAsTheyArrive) {
    sdlkit::ShutdownImages();  // a store as the kit starts with it, whatever the cases before did
    SetAsyncLoadEnabled(1);
    const int plain = LoadImageFile(dir + "picture.png");
    ASSERT_GE(FramesUntilSettled(plain), 0);
    SetImageHoldEnabled(1);
    const int png = LoadImageFile(dir + "picture.png");
    const int tga = LoadImageFile(dir + "picture.tga");
    SetImageHoldEnabled(0);
    ASSERT_GE(FramesUntilSettled(png), 0);
    ASSERT_GE(FramesUntilSettled(tga), 0);
    EXPECT_EQ(CountHeldImages(), 2);
    EXPECT_EQ(sdlkit::CountPicturesAwaitingTexture(), 1) << "the plain picture, not drawn yet";
    EXPECT_EQ(DecodeHeldImagesAhead(), 2);
    EXPECT_EQ(DecodeHeldImagesAhead(), 0);  // queued once
    FinishAsyncLoads();
    EXPECT_EQ(CountHeldImages(), 0);
    EXPECT_EQ(IsImageHeld(png), 0);
    EXPECT_EQ(IsImageHeld(tga), 0);
    EXPECT_EQ(sdlkit::CountPicturesAwaitingTexture(), 1) << "the held ones are made; the plain one waits";
    EXPECT_EQ(DecodeHeldImages(), 0) << "nothing is left to queue";
    EXPECT_EQ(sdlkit::CountPicturesAwaitingTexture(), 0) << "the game loads: the plain one is made too";
    for (const int handle : {plain, png, tga}) {
        std::vector<uint32_t> argb;
        ASSERT_TRUE(sdlkit::ReadImagePixels(handle, argb));
        EXPECT_EQ(argb[kW + 1], Expected(1, 1));
        DeleteImage(handle);
    }
}

// The rare fallback: a held picture drawn (or read back) before its decode was asked for decodes then.
TEST_F(ImageSdlTest, HeldPictureDrawnEarlyDecodesThen) {
    SetImageHoldEnabled(1);
    const int handle = LoadImageFile(dir + "picture.png");
    SetImageHoldEnabled(0);
    ASSERT_GT(handle, 0);
    ASSERT_EQ(IsImageHeld(handle), 1);
    const sdlkit::KitImage* image = sdlkit::FindImage(handle);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->loadState, 0);
    EXPECT_NE(image->texture, 0u);
    EXPECT_NE(image->opacity, nullptr);
    EXPECT_EQ(IsImageHeld(handle), 0);
    EXPECT_EQ(CountHeldImages(), 0);
    std::vector<uint32_t> argb;
    ASSERT_TRUE(sdlkit::ReadImagePixels(handle, argb));
    EXPECT_EQ(argb[kW + 1], Expected(1, 1));
    // A decode asked for and drawn before it arrived: the late result is dropped.
    SetImageHoldEnabled(1);
    const int second = LoadImageFile(dir + "picture.tga");
    SetImageHoldEnabled(0);
    EXPECT_EQ(DecodeHeldImages(), 1);
    ASSERT_NE(sdlkit::FindImage(second), nullptr);
    EXPECT_EQ(IsImageHeld(second), 0);
    FinishAsyncLoads();
    ASSERT_TRUE(sdlkit::ReadImagePixels(second, argb));
    EXPECT_EQ(argb[kW + 1], Expected(1, 1));
    DeleteImage(second);
    DeleteImage(handle);
}

// Read at once, a held picture shares the page of a live picture of the same bytes (decoded, so it is held
// no more); a picture wanted now whose bytes are a held page's decodes that page and shares it.
TEST_F(ImageSdlTest, HeldPicturesReadAtOnceShareThePagesOfTheSameBytes) {
    WriteBytes(dir + "twin_a.png", ReadBytes(dir + "picture.png"));
    WriteBytes(dir + "twin_b.png", ReadBytes(dir + "picture.png"));
    const int decoded = LoadImageFile(dir + "picture.png");
    SetImageHoldEnabled(1);
    const int twinA = LoadImageFile(dir + "twin_a.png");
    SetImageHoldEnabled(0);
    ASSERT_GT(twinA, 0);
    EXPECT_EQ(IsImageHeld(twinA), 0);
    EXPECT_EQ(sdlkit::FindImage(twinA)->texture, sdlkit::FindImage(decoded)->texture);  // one page
    DeleteImage(twinA);
    DeleteImage(decoded);

    SetImageHoldEnabled(1);
    const int held = LoadImageFile(dir + "twin_a.png");
    SetImageHoldEnabled(0);
    ASSERT_EQ(IsImageHeld(held), 1);
    const int wanted = LoadImageFile(dir + "twin_b.png");
    ASSERT_GT(wanted, 0);
    EXPECT_EQ(IsImageHeld(held), 0);
    EXPECT_EQ(CountHeldImages(), 0);
    std::vector<uint32_t> argb;
    ASSERT_TRUE(sdlkit::ReadImagePixels(wanted, argb));
    EXPECT_EQ(argb[kW + 1], Expected(1, 1));
    EXPECT_EQ(sdlkit::FindImage(wanted)->texture, sdlkit::FindImage(held)->texture);
    DeleteImage(wanted);
    DeleteImage(held);
}

// A file the kit cannot read fails as it would unheld; one whose header is sound but whose pixels are not
// is ready while held and fails when it decodes.
TEST_F(ImageSdlTest, HeldPicturesFailOnABadHeaderAtOnceAndOnBadPixelsAtTheDecode) {
    SetImageHoldEnabled(1);
    for (const char* name : {"empty.png", "truncated.tga", "huge.tga", "corrupt.tga", "missing.png"})
        EXPECT_EQ(LoadImageFile(dir + name), -1) << name;
    const int corrupt = LoadImageFile(dir + "corrupt.png");
    SetImageHoldEnabled(0);
    ASSERT_GT(corrupt, 0);
    EXPECT_EQ(IsHandleLoading(corrupt), 0);
    const int cut = CreateSubImage(0, 0, 2, 2, corrupt);
    EXPECT_GT(cut, 0);
    EXPECT_EQ(DecodeHeldImages(), 1);
    FinishAsyncLoads();
    EXPECT_EQ(CountHeldImages(), 0);
    EXPECT_EQ(IsHandleLoading(corrupt), -1);
    EXPECT_EQ(IsHandleLoading(cut), -1);
    int w = 0, h = 0;
    EXPECT_EQ(GetImageSize(corrupt, &w, &h), -1);
    DeleteImage(cut);
    DeleteImage(corrupt);
}

// A file-stream hook serving one picture from memory under a path no folder has.
struct MemoryStream {
    std::vector<uint8_t> bytes;
    size_t at = 0;
};
std::vector<uint8_t> g_HookPicture;

FileStreamCallbacks MemoryHook() {
    FileStreamCallbacks hook;
    hook.Open = [](const char* path, int, int, int) -> void* {
        if (std::string(path) != "virtual/picture.png") return nullptr;
        return new MemoryStream{g_HookPicture, 0};
    };
    hook.Close = [](void* s) {
        delete static_cast<MemoryStream*>(s);
        return 0;
    };
    hook.Tell = [](void* s) -> int64_t { return s ? int64_t(static_cast<MemoryStream*>(s)->at) : -1; };
    hook.Seek = [](void* s, int64_t offset, int origin) {
        auto* m = static_cast<MemoryStream*>(s);
        const int64_t base = origin == 0 ? 0 : origin == 1 ? int64_t(m->at) : int64_t(m->bytes.size());
        if (base + offset < 0) return -1;
        m->at = size_t(base + offset);
        return 0;
    };
    hook.Read = [](void* buffer, size_t size, size_t count, void* s) -> size_t {
        auto* m = static_cast<MemoryStream*>(s);
        if (size == 0 || m->at >= m->bytes.size()) return 0;
        const size_t n = std::min(count, (m->bytes.size() - m->at) / size);
        std::memcpy(buffer, m->bytes.data() + m->at, n * size);
        m->at += n * size;
        return n;
    };
    hook.Eof = [](void* s) {
        return static_cast<MemoryStream*>(s)->at >= static_cast<MemoryStream*>(s)->bytes.size() ? -1 : 0;
    };
    hook.IdleCheck = [](void*) { return 1; };
    return hook;
}

TEST_F(ImageSdlTest, PicturesAreReadThroughTheFileStreamHook) {
    g_HookPicture = ReadBytes(dir + "picture.png");
    SetFileStreamCallbacks(MemoryHook());
    for (int async = 0; async <= 1; ++async) {
        SetAsyncLoadEnabled(async);
        const int handle = LoadImageFile("virtual/picture.png");
        ASSERT_GT(handle, 0) << "async " << async;
        ASSERT_GE(FramesUntilSettled(handle), 0);
        std::vector<uint32_t> argb;
        ASSERT_TRUE(sdlkit::ReadImagePixels(handle, argb)) << "async " << async;
        EXPECT_EQ(argb[5 * kW + 7], Expected(7, 5));
        DeleteImage(handle);
    }
    SetFileStreamCallbacks(FileStreamCallbacks{});
    EXPECT_EQ(LoadImageFile("virtual/picture.png"), -1);
}

// Reads through MemoryHook wait at this gate, so a test can hold an asynchronous load in flight.
std::atomic<bool> g_ReadGateOpen{true};

FileStreamCallbacks GatedMemoryHook() {
    FileStreamCallbacks hook = MemoryHook();
    static size_t (*const read)(void*, size_t, size_t, void*) = hook.Read;
    hook.Read = [](void* buffer, size_t size, size_t count, void* s) -> size_t {
        while (!g_ReadGateOpen) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return read(buffer, size, count, s);
    };
    return hook;
}

TEST_F(ImageSdlTest, SubImagesOfALoadingPictureAreCheckedWhenItArrives) {
    g_HookPicture = ReadBytes(dir + "picture.png");
    g_ReadGateOpen = false;
    SetFileStreamCallbacks(GatedMemoryHook());
    SetAsyncLoadEnabled(1);
    const int page = LoadImageFile("virtual/picture.png");
    ASSERT_GT(page, 0);
    // The picture has no size yet: both cuts are taken now and judged when it arrives.
    const int inside = CreateSubImage(2, 1, 4, 3, page);
    const int faraway = CreateSubImage(INT_MAX - 1, INT_MAX - 1, INT_MAX, INT_MAX, page);
    EXPECT_EQ(IsHandleLoading(page), 1);
    g_ReadGateOpen = true;
    ASSERT_GT(inside, 0);
    ASSERT_GT(faraway, 0);
    EXPECT_EQ(IsHandleLoading(inside), 1);
    ASSERT_GE(FramesUntilSettled(page), 0);
    EXPECT_EQ(IsHandleLoading(inside), 0);
    EXPECT_EQ(IsHandleLoading(faraway), -1);
    int w = 0, h = 0;
    EXPECT_EQ(GetImageSize(faraway, &w, &h), -1);
    std::vector<uint32_t> argb;
    ASSERT_TRUE(sdlkit::ReadImagePixels(inside, argb));
    EXPECT_EQ(argb[0], Expected(2, 1));
    EXPECT_EQ(argb[11], Expected(5, 3));
    for (int handle : {faraway, inside, page}) DeleteImage(handle);
    SetFileStreamCallbacks(FileStreamCallbacks{});
}

TEST_F(ImageSdlTest, DeleteImageAnswersForUnknownAndSoundHandles) {
    EXPECT_EQ(DeleteImage(-1), -1);
    EXPECT_EQ(DeleteImage(0x0FFFFFF0), -1);
    EXPECT_EQ(DeleteImage(kit::SoundHandleBit | 12345), -1);  // handed to the sound slice, which knows none
    EXPECT_EQ(IsHandleLoading(0), -1);
}

// Where a picture is opaque is kept by 16 x 16 blocks: a 40 x 40 picture whose one see-through texel is
// (20, 5) has it in block column 1, row 0; every rectangle reaching into that block counts as see-through.
TEST(OpacityMap, RectanglesAreOpaqueUnlessTheyReachASeeThroughBlock) {
    std::vector<uint8_t> rgba(40 * 40 * 4, 255);
    rgba[(5 * 40 + 20) * 4 + 3] = 0;
    const sdlkit::OpacityMap map(rgba.data(), 40, 40);
    struct Case {
        int x0, y0, x1, y1;
        bool opaque;
    } cases[] = {
        {0, 0, 16, 16, true},     // block (0, 0) alone
        {0, 0, 17, 16, false},    // one column into block column 1
        {16, 0, 32, 16, false},   // the see-through block
        {21, 6, 30, 15, false},   // inside that block, beside the texel: whole blocks count
        {20, 5, 21, 6, false},    // the texel itself
        {32, 0, 40, 40, true},    // block column 2, every row
        {0, 16, 40, 40, true},    // block rows 1 and 2
        {-5, -5, 10, 10, true},   // clamped to the picture
        {10, 10, 10, 20, false},  // empty
        {0, 0, 40, 40, false},    // the whole picture
    };
    for (const Case& c : cases)
        EXPECT_EQ(map.IsOpaque(c.x0, c.y0, c.x1, c.y1), c.opaque)
            << c.x0 << "," << c.y0 << "-" << c.x1 << "," << c.y1;
}

// The texel-exact check on the same 40 x 40 picture (see-through only at (20, 5)): a rectangle counts as
// opaque unless it holds that texel, wherever the block grid runs; a run of opaque texels shorter than
// kMinRun (the 4 texels 21-24 between see-through texels at (20, 5) and (25, 5)) is not kept.
TEST(OpacityMap, TheExactCheckGoesByTexels) {
    std::vector<uint8_t> rgba(40 * 40 * 4, 255);
    rgba[(5 * 40 + 20) * 4 + 3] = 0;
    const sdlkit::OpacityMap map(rgba.data(), 40, 40);
    struct Case {
        int x0, y0, x1, y1;
        bool opaque;
    } cases[] = {
        {21, 6, 30, 15, true},    // inside the see-through block, beside the texel
        {0, 0, 17, 16, true},     // one column into block column 1, left of the texel
        {0, 5, 20, 6, true},      // row 5 up to the texel
        {21, 0, 40, 16, true},    // right of the texel, rows 0-15
        {20, 5, 21, 6, false},    // the texel itself
        {15, 0, 25, 10, false},   // around it
        {0, 0, 40, 40, false},    // the whole picture
        {0, 16, 40, 40, true},    // block rows 1 and 2
        {-5, -5, 10, 10, true},   // clamped to the picture
        {10, 10, 10, 20, false},  // empty
    };
    for (const Case& c : cases)
        EXPECT_EQ(map.IsOpaqueExactly(c.x0, c.y0, c.x1, c.y1), c.opaque)
            << c.x0 << "," << c.y0 << "-" << c.x1 << "," << c.y1;
    rgba[(5 * 40 + 25) * 4 + 3] = 0;
    const sdlkit::OpacityMap shortRun(rgba.data(), 40, 40);
    EXPECT_FALSE(shortRun.IsOpaqueExactly(21, 5, 25, 6)) << "a run of 4 texels";
    EXPECT_TRUE(shortRun.IsOpaqueExactly(26, 5, 40, 6)) << "the run of 14 texels right of (25, 5)";
    EXPECT_TRUE(shortRun.IsOpaqueExactly(0, 0, 20, 40)) << "left of both";
}

// One row of 40 texels, alphas by hand: 0-3 255 (a run of 4, too short to keep), 4 0x80, 5 0x7F (the OR of
// the two is 0xFF, yet neither is 255), 6-29 255 (a run of 24 across the first block border), 30 254, 31-39
// 255 (a run of 9 over the second border into the last, partial block).
TEST(OpacityMap, RunsAndBlocksOfMixedAlphasAcrossBlockBorders) {
    std::vector<uint8_t> rgba(40 * 4, 0);
    for (int x = 0; x < 40; ++x) rgba[static_cast<size_t>(x) * 4 + 3] = 255;
    rgba[4 * 4 + 3] = 0x80;
    rgba[5 * 4 + 3] = 0x7F;
    rgba[30 * 4 + 3] = 254;
    const sdlkit::OpacityMap map(rgba.data(), 40, 1);
    EXPECT_FALSE(map.IsOpaque(0, 0, 16, 1));
    EXPECT_FALSE(map.IsOpaque(16, 0, 32, 1));
    EXPECT_TRUE(map.IsOpaque(32, 0, 40, 1));
    EXPECT_TRUE(map.IsOpaqueExactly(6, 0, 30, 1));
    EXPECT_FALSE(map.IsOpaqueExactly(5, 0, 30, 1));
    EXPECT_FALSE(map.IsOpaqueExactly(6, 0, 31, 1));
    EXPECT_TRUE(map.IsOpaqueExactly(31, 0, 40, 1));
    EXPECT_FALSE(map.IsOpaqueExactly(30, 0, 40, 1));
    EXPECT_FALSE(map.IsOpaqueExactly(0, 0, 4, 1)) << "a run of 4 texels";
    EXPECT_FALSE(map.IsOpaqueExactly(4, 0, 6, 1));

    // Alpha 0 but for 0x80 and 0x7F side by side in the middle block: shown there, opaque nowhere.
    std::vector<uint8_t> faint(40 * 4, 0);
    faint[20 * 4 + 3] = 0x80;
    faint[21 * 4 + 3] = 0x7F;
    const sdlkit::OpacityMap faintMap(faint.data(), 40, 1);
    int left = -1, top = -1, right = -1, bottom = -1;
    ASSERT_TRUE(faintMap.ShownBounds(0, 0, 40, 1, &left, &top, &right, &bottom));
    EXPECT_EQ(left, 16);
    EXPECT_EQ(right, 32);
    EXPECT_EQ(top, 0);
    EXPECT_EQ(bottom, 1);
    EXPECT_FALSE(faintMap.ShownBounds(0, 0, 16, 1, &left, &top, &right, &bottom));
    EXPECT_FALSE(faintMap.IsOpaqueExactly(20, 0, 22, 1));
}

// The shown part of a rectangle: the blocks holding a texel with alpha above 0, clamped to the rectangle.
// A 40 x 40 picture, alpha 0 but for (20, 5) (block column 1, row 0) and, in the second case, (35, 30)
// (block column 2, row 1).
TEST(OpacityMap, ShownBoundsAreTheBlocksHoldingAVisibleTexel) {
    struct Case {
        bool second;
        int x0, y0, x1, y1;
        bool shown;
        int left, top, right, bottom;
    } cases[] = {
        {false, 0, 0, 40, 40, true, 16, 0, 32, 16},  // block (1, 0)
        {false, 0, 16, 40, 40, false, 0, 0, 0, 0},   // rows 1 and 2 show nothing
        {false, 18, 2, 25, 9, true, 18, 2, 25, 9},   // inside the block: clamped to the rectangle
        {false, 32, 0, 40, 16, false, 0, 0, 0, 0},   // the block beside it
        {true, 0, 0, 40, 40, true, 16, 0, 40, 32},   // blocks (1, 0) and (2, 1)
        {true, 0, 8, 40, 40, true, 16, 8, 40, 32},   // the top edge clamped
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> rgba(40 * 40 * 4, 0);
        rgba[(5 * 40 + 20) * 4 + 3] = 128;
        if (c.second) rgba[(30 * 40 + 35) * 4 + 3] = 255;
        const sdlkit::OpacityMap map(rgba.data(), 40, 40);
        int left = 0, top = 0, right = 0, bottom = 0;
        const std::string what = std::to_string(c.x0) + "," + std::to_string(c.y0) + "-" +
                                 std::to_string(c.x1) + "," + std::to_string(c.y1) +
                                 (c.second ? " (two texels)" : "");
        ASSERT_EQ(map.ShownBounds(c.x0, c.y0, c.x1, c.y1, &left, &top, &right, &bottom), c.shown) << what;
        if (!c.shown) continue;
        EXPECT_EQ(left, c.left) << what;
        EXPECT_EQ(top, c.top) << what;
        EXPECT_EQ(right, c.right) << what;
        EXPECT_EQ(bottom, c.bottom) << what;
    }
}

}  // namespace
