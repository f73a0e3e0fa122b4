// Golden screenshot on the real kit (offscreen) of a talk scene's drawables through the layered draw list
// and the two back ends: pictures on three layers (one turned, one half faded by an effect, one moved by
// an effect) and a line of text drawables with a colour change in the middle.
// The reference is tests/golden/talk_draw.png (NUKU_UPDATE_GOLDEN=1 rewrites it).
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/draw_queue.h"
#include "engine/image_set.h"
#include "platform/kit.h"
#include "platform/png_io.h"
#include "scenario/adv_allocator.h"
#include "scenario/draw_effect.h"
#include "scenario/draw_function_layer.h"
#include "scenario/draw_physical_layer.h"
#include "scenario/font_physical_layer.h"
#include "scenario/image_draw_object.h"
#include "scenario/string_draw_object.h"
#include "scenario/text_draw_object.h"
#include "tests/support/golden.h"

namespace {

const std::string kOutDir = golden::OutputDir();
const std::string kRunTag = std::to_string(std::random_device{}());
const std::string kFontPath = kOutDir + "talk_golden_font_" + kRunTag + ".lfw";
const std::string kPicturePath = kOutDir + "talk_golden_picture_" + kRunTag + ".png";

// The sample game's main font (VL Gothic at 26 pixels), baked with the build's font baker.
bool BakeFont() {
    const std::string command = std::string("\"") + NUKU_BINARY_DIR +
                                "/font_baker\" --ttf /usr/share/fonts/truetype/vlgothic/VL-Gothic-Regular.ttf"
                                " --size 26 --charset \"" +
                                NUKU_SOURCE_DIR + "/tools/font_baker/charset.txt\" --out \"" + kFontPath +
                                "\" > /dev/null";
    return std::system(command.c_str()) == 0;
}

// A 64 x 64 picture: four coloured quadrants inside a white rim, so turns and mirrors show.
std::vector<uint8_t> QuadrantPicture() {
    std::vector<uint8_t> px(64 * 64 * 4);
    const uint8_t colours[4][3] = {{230, 40, 40}, {40, 200, 60}, {50, 80, 230}, {240, 220, 40}};
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            uint8_t* p = &px[(static_cast<size_t>(y) * 64 + x) * 4];
            const bool rim = x < 3 || y < 3 || x >= 61 || y >= 61;
            const int q = (x >= 32) + 2 * (y >= 32);
            p[0] = rim ? 255 : colours[q][0];
            p[1] = rim ? 255 : colours[q][1];
            p[2] = rim ? 255 : colours[q][2];
            p[3] = 255;
        }
    return px;
}

// A picture drawable of the whole 64 x 64 picture drawn `size` pixels square at (x, y).
std::shared_ptr<ImageDrawObject> Picture(stImageSet* picture, float x, float y, float size) {
    auto d = MakeADVShared<ImageDrawObject>(CADVPoint(x, y), picture, CADVRect(0, 0, 64, 64), 0xFFFFFFFFu);
    d->Base.Sx = d->Base.Sy = size;
    return d;
}

// A line of text drawables laid out with the font layer's advances, as the message layout does.
std::shared_ptr<StringDrawObject> TextLine(FontPhysicalLayer& font, float x, float y,
                                           const std::vector<std::string>& pieces, uint32_t changeColour) {
    auto line = MakeADVShared<StringDrawObject>(CADVPoint(x, y));
    float pen = x;
    for (size_t i = 0; i < pieces.size(); ++i) {
        if (i > 0) {  // the pieces alternate in colour: the change holds for what follows it
            line->Children.push_back(
                MakeADVShared<TextChangeObject>(26, 0, i % 2 == 1 ? changeColour : 0xFFFFFFFFu));
        }
        const std::string& s = pieces[i];
        for (size_t at = 0; at < s.size();) {
            size_t n = 1;
            while (at + n < s.size() && (static_cast<uint8_t>(s[at + n]) & 0xC0) == 0x80) ++n;
            const std::string ch = s.substr(at, n);
            line->Children.push_back(
                MakeADVShared<TextDrawObject>(CADVPoint(pen, y), ch.c_str(), static_cast<uint32_t>(n)));
            int32_t w = 0, h = 0;
            font.MeasureChar(ch.c_str(), &w, &h);
            pen += static_cast<float>(w);
            at += n;
        }
    }
    line->Children.push_back(MakeADVShared<TextChangeObject>(26, 0, 0xFFFFFFFFu));
    return line;
}

TEST(TalkDrawGolden, LayersEffectsAndText) {
    std::filesystem::create_directories(kOutDir);
    SetLogOutputEnabled(false);
    ChangeWindowMode(true);
    SetScreenMode(1280, 720, 32, 60);
    ASSERT_EQ(InitKit(), 0) << "the kit did not start offscreen";
    SetClearColor(24, 32, 64);
    SetAsyncLoadEnabled(0);
    {
        const std::vector<uint8_t> pixels = QuadrantPicture();
        ASSERT_TRUE(SavePngRgba(kPicturePath, 64, 64, pixels.data()));
        auto draw = std::make_shared<DrawPhysicalLayer>();
        auto font = std::make_shared<FontPhysicalLayer>();
        ASSERT_TRUE(BakeFont()) << "could not bake " << kFontPath << " (is the font_baker tool built?)";
        ASSERT_TRUE(font->LoadFont(kFontPath, 26));
        ASSERT_TRUE(font->SetFont(26, 0));
        stImageSet* picture = draw->LoadImage(kPicturePath);
        ASSERT_NE(picture, nullptr);

        DrawFunctionLayer list(draw, font);
        // Back: a large picture on layer 10. Middle: a turned one on layer 5, moved 200 pixels right by
        // an effect. Front: one on layer 0 faded to half by an effect. The front ones are added first:
        // the layers, not the insertion order, decide what covers what.
        auto front = Picture(picture, 560, 300, 256);
        DrawEffect fade;
        fade.alpha(0, 10, -128, 0);  // 255 - 128 = 127 once finished
        front->SetDrawEffect(fade);
        list.AddObject(0, front);
        auto middle = Picture(picture, 200, 180, 256);
        middle->SetAngle(0.5);
        DrawEffect slide;
        slide.move(0, 10, 200, 0, 0);
        middle->SetDrawEffect(slide);
        list.AddObject(5, middle);
        list.AddObject(10, Picture(picture, 120, 80, 480));
        auto mirrored = MakeADVShared<ImageDrawObject>(CADVPoint(1000, 80), picture, CADVRect(0, 0, 32, 64),
                                                       0xFFFFFFFFu, true);
        list.AddObject(10, mirrored);
        // The text on layer 2, in front of the two back pictures, behind the faded one.
        list.AddObject(
            2, TextLine(*font, 140, 620, {"ぺるの：", "魔法の星", "を探せ！ Stage 1-2"}, 0xFFFF6040u));
        list.AddObject(2, TextLine(*font, 140, 660, {"ABC ", "xyz", " 0123。"}, 0xFF60FF60u));

        const std::string actual = kOutDir + "talk_golden_screen_" + kRunTag + ".png";
        for (int frame = 0; frame < 12; ++frame) {  // effects end at frame 10 and are baked
            list.UpdateObjects(false);
            ClearScreen();
            ClearDrawQueue();
            list.DrawAll();
            FlushDrawQueue();
            if (frame == 11) {
                ASSERT_TRUE(SaveScreenshot(actual));
            }
            PresentScreen();
        }
        EXPECT_EQ(front->BaseColor >> 24, 127u);
        EXPECT_EQ(middle->Base.p.Px, 400);
        ClearDrawQueue();
        list.Objects.clear();
        draw->ReleaseImage(picture);

        int w = 0, h = 0;
        std::vector<uint8_t> got;
        ASSERT_TRUE(LoadPngRgba(actual, w, h, got));
        // Glyph and turned edges may shift a little between drivers: one pixel in a thousand may differ.
        golden::ExpectMatchesReference("talk_draw.png", w, h, got, 24, static_cast<size_t>(w * h / 1000));
    }
    ShutdownKit();
    std::error_code ec;  // the baked font, its sheets and the picture (the screenshot stays for a look)
    for (const auto& entry : std::filesystem::directory_iterator(kOutDir, ec))
        if (entry.path().filename().string().find("talk_golden_") != std::string::npos &&
            entry.path().filename().string().find(kRunTag) != std::string::npos)
            std::filesystem::remove(entry.path(), ec);
}

}  // namespace
