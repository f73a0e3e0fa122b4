// PNG files written and read back as plain RGBA pictures.
#include "platform/png_io.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/png_fixtures.h"

namespace {

std::string TempPath(const char* name) {
    // The process id keeps concurrent runs apart.
    return (std::filesystem::temp_directory_path() / ("nuku_png_" + std::to_string(::getpid()) + "_" + name))
        .string();
}

TEST(PngIo, RoundTripKeepsEveryPixelAndSize) {
    const uint8_t pixels[2 * 3 * 4] = {255, 0, 0, 255, 0,  255, 0,  128, 0,  0,  255, 0,
                                       1,   2, 3, 4,   10, 20,  30, 40,  99, 98, 97,  96};
    const std::string path = TempPath("roundtrip.png");
    ASSERT_TRUE(SavePngRgba(path, 3, 2, pixels));
    int w = 0, h = 0;
    std::vector<uint8_t> read;
    ASSERT_TRUE(LoadPngRgba(path, w, h, read));
    EXPECT_EQ(w, 3);
    EXPECT_EQ(h, 2);
    ASSERT_EQ(read.size(), sizeof pixels);
    EXPECT_TRUE(std::equal(read.begin(), read.end(), pixels));
    std::remove(path.c_str());
}

TEST(PngIo, RejectsMissingAndNonPngFilesWithoutTouchingOutputs) {
    const std::string path = TempPath("garbage.png");
    std::ofstream(path) << "not a picture at all";
    int w = 7, h = 9;
    std::vector<uint8_t> read{1, 2};
    EXPECT_FALSE(LoadPngRgba(path, w, h, read));
    EXPECT_FALSE(LoadPngRgba(TempPath("does_not_exist.png"), w, h, read));
    EXPECT_EQ(w, 7);
    EXPECT_EQ(h, 9);
    EXPECT_EQ(read.size(), 2u);
    std::remove(path.c_str());
}

// A picture that cannot be written says why: the step that failed with the system's reason, or the size
// refused; nothing is left under the temporary name.
TEST(PngIo, AWriteThatFailsGivesItsReason) {
    const uint8_t pixel[4] = {1, 2, 3, 255};
    const std::string folder = TempPath("write_failures");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder + "/taken.png");
    const struct {
        std::string path;
        int width;
        std::string reason;
    } cases[] = {
        {folder + "/missing/shot.png", 1, std::string("open: ") + std::strerror(ENOENT)},
        {folder + "/taken.png", 1, std::string("rename: ") + std::strerror(EISDIR)},
        {folder + "/wide.png", 16385, "no picture of 16385x1 pixels to write"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        EXPECT_FALSE(SavePngRgba(c.path, c.width, 1, pixel, &error));
        EXPECT_EQ(error, c.reason);
        EXPECT_FALSE(std::filesystem::exists(c.path + ".tmp"));
    }
    std::filesystem::remove_all(folder);
}

// Files as real pictures come: what is stored is what the game gets, from a file and from memory.
TEST(PngIo, DecodesTheStoredSamplesWithoutColourManagement) {
    for (const pngfixture::Case& c : pngfixture::StoredValueCases()) {
        SCOPED_TRACE(c.name);
        const std::string path = TempPath("stored.png");
        ASSERT_TRUE(pngfixture::Write(path, c.layout));
        int w = 0, h = 0;
        std::vector<uint8_t> read;
        ASSERT_TRUE(LoadPngRgba(path, w, h, read));
        EXPECT_EQ(w, c.layout.width);
        EXPECT_EQ(h, c.layout.height);
        EXPECT_EQ(read, c.rgba);

        std::ifstream in(path, std::ios::binary);
        const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                         std::istreambuf_iterator<char>());
        std::vector<uint8_t> decoded;
        ASSERT_TRUE(DecodePngRgba(bytes.data(), bytes.size(), w, h, decoded));
        EXPECT_EQ(decoded, c.rgba);
        // The loaders' decoder, into a buffer it does not clear first, gives the same samples.
        PixelBuffer pixels;
        int pw = 0, ph = 0;
        ASSERT_TRUE(DecodePngPixels(bytes.data(), bytes.size(), pw, ph, pixels));
        ASSERT_EQ(pw, c.layout.width);
        ASSERT_EQ(ph, c.layout.height);
        EXPECT_EQ(std::vector<uint8_t>(pixels.get(), pixels.get() + c.rgba.size()), c.rgba);
        PixelBuffer untouchedPixels;
        EXPECT_FALSE(DecodePngPixels(bytes.data(), bytes.size() / 2, pw, ph, untouchedPixels));
        EXPECT_EQ(untouchedPixels, nullptr);
        // Cut short anywhere after the signature, the bytes are refused and nothing is touched.
        for (size_t cut : {size_t(8), size_t(20), bytes.size() / 2, bytes.size() - 13}) {
            std::vector<uint8_t> untouched{9};
            EXPECT_FALSE(DecodePngRgba(bytes.data(), cut, w, h, untouched)) << cut;
            EXPECT_EQ(untouched, std::vector<uint8_t>{9});
        }
        // More pixels than the caller allows are refused.
        EXPECT_FALSE(DecodePngRgba(bytes.data(), bytes.size(), w, h, decoded,
                                   static_cast<size_t>(c.layout.width * c.layout.height) - 1));
        std::remove(path.c_str());
    }
}

TEST(PngIo, LargePicturesDecodeIntoMappingsOfTheirOwn) {
    // Buffers of 2 MB and more are whole 2 MB pages of a mapping of their own, on a 2 MB boundary; smaller
    // ones come from malloc. Every byte asked for can be written.
    constexpr size_t kMb = size_t(1) << 20;
    const struct {
        size_t bytes, mapped;
    } cases[] = {
        {4096, 0}, {2 * kMb - 1, 0}, {2 * kMb, 2 * kMb}, {2 * kMb + 1, 4 * kMb}, {9 * kMb, 10 * kMb}};
    for (const auto& c : cases) {
        PixelBuffer buffer = AllocatePixels(c.bytes);
        ASSERT_NE(buffer, nullptr) << c.bytes;
        EXPECT_EQ(buffer.get_deleter().mappedBytes, c.mapped) << c.bytes;
        if (c.mapped) {
            EXPECT_EQ(reinterpret_cast<uintptr_t>(buffer.get()) % (2 * kMb), 0u) << c.bytes;
        }
        buffer.get()[0] = 1;
        buffer.get()[c.bytes - 1] = 2;
        EXPECT_EQ(buffer.get()[0] + buffer.get()[c.bytes - 1], 3) << c.bytes;
    }
    // A 1024 x 640 picture (2.5 MB decoded) decodes into such a buffer, every sample in place.
    const int w = 1024, h = 640;
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4);
    for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<uint8_t>(i * 7 + i / 4093);
    const std::string path = TempPath("large.png");
    ASSERT_TRUE(SavePngRgba(path, w, h, rgba.data()));
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    PixelBuffer pixels;
    int pw = 0, ph = 0;
    ASSERT_TRUE(DecodePngPixels(bytes.data(), bytes.size(), pw, ph, pixels));
    ASSERT_EQ(pw, w);
    ASSERT_EQ(ph, h);
    EXPECT_EQ(pixels.get_deleter().mappedBytes, 4 * kMb);
    EXPECT_EQ(std::vector<uint8_t>(pixels.get(), pixels.get() + rgba.size()), rgba);
    std::remove(path.c_str());
}

TEST(PngIo, RefusesEmptySizesAndUnwritablePaths) {
    const uint8_t pixel[4] = {0, 0, 0, 0};
    EXPECT_FALSE(SavePngRgba(TempPath("empty.png"), 0, 1, pixel));
    EXPECT_FALSE(SavePngRgba("/nonexistent-folder/x.png", 1, 1, pixel));
}

}  // namespace

// Large buffers are mappings of whole 2 MB pages. While freed ones are kept, the next buffer of no more
// bytes takes the smallest kept one that holds it, cut to its own size; small buffers come from the heap and
// are never kept; switched off, every kept buffer goes back.
TEST(PngIo, FreedPixelBuffersAreKeptForTheNextOnesWhileAsked) {
    constexpr size_t kMb = size_t(1) << 20;
    KeepFreedPixels(true);
    PixelBuffer first = AllocatePixels(5 * kMb);  // 6 MB: three whole pages
    ASSERT_NE(first.get(), nullptr);
    EXPECT_EQ(first.get_deleter().mappedBytes, 6 * kMb);
    uint8_t* const at = first.get();
    std::memset(at, 7, 5 * kMb);
    first.reset();
    EXPECT_EQ(KeptPixelBytes(), 6 * kMb);

    PixelBuffer second = AllocatePixels(3 * kMb);  // 4 MB, from the kept 6 MB
    EXPECT_EQ(second.get(), at);
    EXPECT_EQ(second.get_deleter().mappedBytes, 4 * kMb);
    EXPECT_EQ(KeptPixelBytes(), 0u);
    EXPECT_EQ(second.get()[3 * kMb - 1], 7) << "kept bytes are not cleared";

    PixelBuffer small = AllocatePixels(kMb);
    ASSERT_NE(small.get(), nullptr);
    EXPECT_EQ(small.get_deleter().mappedBytes, 0u);
    small.reset();
    EXPECT_EQ(KeptPixelBytes(), 0u);

    second.reset();
    EXPECT_EQ(KeptPixelBytes(), 4 * kMb);
    PixelBuffer larger = AllocatePixels(7 * kMb);  // 8 MB: no kept buffer holds it
    ASSERT_NE(larger.get(), nullptr);
    EXPECT_EQ(larger.get_deleter().mappedBytes, 8 * kMb);
    EXPECT_EQ(KeptPixelBytes(), 4 * kMb);

    KeepFreedPixels(false);
    EXPECT_EQ(KeptPixelBytes(), 0u);
    larger.reset();
    EXPECT_EQ(KeptPixelBytes(), 0u) << "not kept once switched off";
}
