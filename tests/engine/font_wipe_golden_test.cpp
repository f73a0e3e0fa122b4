// Golden screenshots on the real kit (offscreen): a line of Japanese text in the baked main font, drawn
// proportional and fixed-pitch, under two wipe patterns (blinds and the tile grid) part-way through.
// The reference pictures live in tests/golden/ (tests/support/golden.h compares and, on request, rewrites).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "engine/draw_queue.h"
#include "engine/font_sprite.h"
#include "engine/image_set.h"
#include "engine/wipe_manager.h"
#include "platform/kit.h"
#include "platform/png_io.h"
#include "tests/support/golden.h"

namespace {

const std::string kOutDir = golden::OutputDir();
// ctest may run both tests at once, each in its own process: every process bakes its own font.
const std::string kRunTag = std::to_string(std::random_device{}());
const std::string kFontPath = kOutDir + "golden_font_" + kRunTag + ".lfw";

// Bakes the sample game's main font (VL Gothic at 26 pixels) with the build's font baker.
bool BakeFont() {
    const std::string command = std::string("\"") + NUKU_BINARY_DIR +
                                "/font_baker\" --ttf /usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf"
                                " --size 26 --charset \"" +
                                NUKU_SOURCE_DIR + "/tools/font_baker/charset.txt\" --out \"" + kFontPath +
                                "\" > /dev/null";
    return std::system(command.c_str()) == 0;
}

// The wipe picture (image set 28): three coloured 400 x 300 panels, the dark blocks at the top-left
// corner and the light block at (401, 301).
std::vector<uint8_t> WipePicture(int w, int h) {
    std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * 4, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            uint8_t r = 0, g = 0, b = 0;
            if (x < 400) {
                const int panel = y / 300;
                r = static_cast<uint8_t>(panel == 0 ? 200 : 40);
                g = static_cast<uint8_t>(panel == 1 ? 180 : 60);
                b = static_cast<uint8_t>(panel == 2 ? 220 : 90);
            }
            if (x < 50 && y < 50) r = g = b = 0;                              // dark block
            if (x >= 401 && x < 420 && y >= 301 && y < 320) r = g = b = 255;  // light block
            p[0] = r;
            p[1] = g;
            p[2] = b;
            p[3] = 255;
        }
    return rgba;
}

class FontWipeGolden : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        std::filesystem::create_directories(kOutDir);
        SetLogOutputEnabled(false);
        ChangeWindowMode(true);
        SetScreenMode(1280, 720, 32, 60);
        started = InitKit() == 0;
        if (!started) return;
        SetClearColor(24, 32, 64);
        g_ImageSets.assign(280, stImageSet{});
        const std::vector<uint8_t> pic = WipePicture(420, 900);
        const std::string wipePath = kOutDir + "golden_wipe_" + kRunTag + ".png";
        SavePngRgba(wipePath, 420, 900, pic.data());
        LoadImageSet(wipePath, &g_ImageSets[28], false, 1, g_TransColor);
        InitFontSlots();
        fontLoaded = BakeFont() && LoadFontSprite(kFontPath, &g_FontSlots[0]);
    }
    static void TearDownTestSuite() {
        ReleaseFontSlots();
        for (stImageSet& s : g_ImageSets) ReleaseImageSet(&s);
        if (started) ShutdownKit();
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(kOutDir, ec))
            if (entry.path().filename().string().find(kRunTag) != std::string::npos)
                std::filesystem::remove(entry.path(), ec);
    }

    // Draws `frames` frames of the pattern with the text line, screenshots the last and compares it.
    void Check(int pattern, int frames, const std::string& name) {
        ASSERT_TRUE(started) << "the kit did not start offscreen";
        ASSERT_TRUE(fontLoaded) << "could not bake or load " << kFontPath
                                << " (is the font_baker tool built?)";
        cWipeManager wipe;
        wipe.WipeSet(static_cast<cWipeManager::WipePaternNum>(pattern));
        const std::string actual = kOutDir + "shot_" + kRunTag + "_" + name;
        for (int f = 0; f < frames; ++f) {
            ClearScreen();
            ClearDrawQueue();
            Vorlen::CFontSprite2D* font = g_FontSlots[0];
            font->DrawStringProportional(u"ぺるの：魔法の星を探せ！ Stage 1-2", 420, 300, 100,
                                         stColor(255, 255, 255, 255));
            font->DrawString(u"「風」と「炎」の魔法　ABC xyz 0123", 420, 360, 100,
                             stColor(255, 255, 220, 120));
            wipe.Draw();
            FlushDrawQueue();
            if (f == frames - 1) {
                ASSERT_TRUE(SaveScreenshot(actual));
            }
            PresentScreen();
        }
        int w = 0, h = 0;
        std::vector<uint8_t> got;
        ASSERT_TRUE(LoadPngRgba(actual, w, h, got));
        // Anti-aliased glyph edges may shift a little between drivers: allow one pixel in a thousand to
        // differ by more than a small step.
        golden::ExpectMatchesReference(name, w, h, got, 24, static_cast<size_t>(w) * h / 1000);
    }

    static bool started;
    static bool fontLoaded;
};
bool FontWipeGolden::started = false;
bool FontWipeGolden::fontLoaded = false;

TEST_F(FontWipeGolden, TextUnderClosingBlinds) { Check(cWipeManager::LeftBlind, 13, "font_wipe_blinds.png"); }

TEST_F(FontWipeGolden, TextUnderTileGrid) { Check(12, 16, "font_wipe_tiles.png"); }

}  // namespace
