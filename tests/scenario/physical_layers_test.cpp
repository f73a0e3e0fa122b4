// The talk scene's picture and font back ends, read from the requests they put in the draw queue:
// layer priorities, angles, glyph placement, text colour and the font table.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "engine/draw_queue.h"
#include "engine/font_sprite.h"
#include "engine/image_set.h"
#include "platform/kit_core.h"
#include "platform/kit_handles.h"
#include "platform/kit_image.h"
#include "platform/record/record_draw.h"
#include "platform/record/record_image.h"
#include "platform/record/record_kit.h"
#include "scenario/adv_allocator.h"
#include "scenario/draw_function_layer.h"
#include "scenario/draw_physical_layer.h"
#include "scenario/font_physical_layer.h"
#include "scenario/text_draw_object.h"
#include "tests/support/game_fixture.h"
#include "tests/support/lfw_file.h"

namespace {

// ---- Picture back end ----

TEST(DrawPhysicalLayerTest, LayerPriorities) {
    struct Case {
        int32_t layer;
        uint16_t want;
    } cases[] = {
        {-12, 32847}, {0, 32967},     {12, 33087},  // 32967 + 10 x layer
        {2, 32987},   {3, 32997},     {4, 33007},   // layer 3 in front of 4, behind 2
        {3257, 1},    {-3297, 65533},               // 65537 and -3 as unsigned 16-bit values
    };
    for (const Case& c : cases) EXPECT_EQ(GetADVLayerPriority(c.layer), c.want) << "layer " << c.layer;
}

TEST(DrawPhysicalLayerTest, RadiansToAngleUnits) {
    constexpr double kTwoPi = 2 * std::numbers::pi;
    struct Case {
        double radians;
        int32_t want;
    } cases[] = {
        {0.5, 5215},           // 0.5 x 65535 / 2 pi = 5215.4
        {kTwoPi + 0.5, 5215},  // whole turns drop out
        {-0.5, -5215},         // the sign stays
        {-kTwoPi - 0.5, -5215},
        {std::numbers::pi, 32767},  // 32767.5 truncated
        {0, 0},
        {NAN, 0},
        {INFINITY, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(RadiansToADVAngle(c.radians), c.want) << c.radians;
}

class PictureTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        picture.handles = {1};  // never drawn through the kit here: the requests are read back
    }
    void TearDown() override {
        picture.handles.clear();
        GameFixture::TearDown();
    }
    stImageSet picture;
    DrawPhysicalLayer draw;
};

TEST_F(PictureTest, RotatedDrawQueuesTheCellAtTheLayersPriority) {
    draw.DrawImageRotated(&picture, CADVRect(10, 20, 64, 32), 12, CADVRect(4, 8, 16, 8), 0x80FF0000u, 0.5,
                          true);
    ASSERT_EQ(g_DrawQueue.size(), 1u);
    const stDrawRequest& r = g_DrawQueue[0];
    EXPECT_EQ(r.set, &picture);
    EXPECT_EQ(r.priority, 33087);
    EXPECT_EQ(r.angle, 5215);
    EXPECT_EQ(r.flip, 1);
    EXPECT_EQ(r.colour.argb, 0x80FF0000u);
    EXPECT_EQ(r.src.x, 4);
    EXPECT_EQ(r.src.y, 8);
    EXPECT_EQ(r.src.w, 16);
    EXPECT_EQ(r.src.h, 8);
    EXPECT_EQ(r.dst.x, 10);
    EXPECT_EQ(r.dst.y, 20);
    EXPECT_EQ(r.dst.w, 64);
    EXPECT_EQ(r.dst.h, 32);
}

TEST_F(PictureTest, PlainAndAtDrawsUseTheCellSizeAndTheirColour) {
    const CADVRect cell(0, 0, 24, 12);
    draw.DrawImage(&picture, CADVRect(1, 2, 48, 24), -1, cell, 0x40FFFFFFu, false);
    draw.DrawImageAt(&picture, 7, 9, 0, cell, 0xFF00FF00u, true);
    draw.DrawImageRotatedAt(&picture, 3, 5, 0, cell, 0xFFFFFFFFu, -0.5, false);
    ASSERT_EQ(g_DrawQueue.size(), 3u);
    EXPECT_EQ(g_DrawQueue[0].priority, 32957);
    EXPECT_EQ(g_DrawQueue[0].angle, 0);
    EXPECT_EQ(g_DrawQueue[0].colour.argb, 0x40FFFFFFu);
    EXPECT_EQ(g_DrawQueue[0].dst.w, 48);
    EXPECT_EQ(g_DrawQueue[1].dst.x, 7);
    EXPECT_EQ(g_DrawQueue[1].dst.y, 9);
    EXPECT_EQ(g_DrawQueue[1].dst.w, 24);
    EXPECT_EQ(g_DrawQueue[1].dst.h, 12);
    EXPECT_EQ(g_DrawQueue[1].colour.argb, 0xFF00FF00u);
    EXPECT_EQ(g_DrawQueue[1].flip, 1);
    EXPECT_EQ(g_DrawQueue[2].angle, -5215);
    EXPECT_EQ(g_DrawQueue[2].dst.x, 3);
    EXPECT_EQ(g_DrawQueue[2].dst.w, 24);
}

TEST_F(PictureTest, NullPictureDrawsNothing) {
    const CADVRect cell(0, 0, 24, 12);
    draw.DrawImage(nullptr, cell, 0, cell, 0xFFFFFFFFu, false);
    draw.DrawImageAt(nullptr, 0, 0, 0, cell, 0xFFFFFFFFu, false);
    draw.DrawImageRotated(nullptr, cell, 0, cell, 0xFFFFFFFFu, 1, false);
    draw.DrawImageRotatedAt(nullptr, 0, 0, 0, cell, 0xFFFFFFFFu, 1, false);
    EXPECT_TRUE(g_DrawQueue.empty());
    draw.ReleaseImage(nullptr);
}

// A screen: a set of one image the kit draws into, which is drawn from like any picture and goes with
// its set.
TEST_F(PictureTest, ScreenIsADrawTargetDrawnFromAndReleasedWithItsSet) {
    stImageSet* screen = draw.CreateScreen(320, 180);
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->handles.size(), 1u);
    EXPECT_TRUE(screen->bilinear);
    EXPECT_EQ(screen->blendMode, 1);
    EXPECT_TRUE(screen->ownsHandles);
    const int target = screen->handles[0];
    const reckit::RecImage* image = reckit::FindImage(target);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->drawTarget);
    EXPECT_TRUE(image->alpha);
    EXPECT_EQ(image->width, 320);
    EXPECT_EQ(image->height, 180);
    EXPECT_EQ(image->loadState, 0);

    // A picture drawn into the screen, then the screen drawn onto the back buffer.
    stImageSet face;
    face.handles = {reckit::CreateImage(64, 32)};
    ASSERT_EQ(SetDrawTarget(target), 0);
    draw.DrawImageRotatedAt(&face, 10, 20, 0, CADVRect(0, 0, 64, 32), 0xFFFFFFFFu, 0, false);
    FlushDrawQueue();
    ClearDrawQueue();
    ASSERT_EQ(SetDrawTarget(-2), 0);
    draw.DrawImageRotatedAt(screen, 0, 0, 0, CADVRect(0, 0, 320, 180), 0xFFFFFFFFu, 0, false);
    FlushDrawQueue();
    const auto& calls = reckit::Draw().calls;
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].target, target);
    EXPECT_EQ(calls[0].sourcePage, face.handles[0]);
    EXPECT_EQ(calls[1].target, -2);
    EXPECT_EQ(calls[1].sourcePage, target);
    EXPECT_EQ(calls[1].sourceW, 320);
    EXPECT_EQ(calls[1].sourceH, 180);
    EXPECT_EQ(reckit::Core().drawTargets, (std::vector<int>{target, -2}));

    // Only a screen is a target: not a loaded picture, not a cut of a screen.
    const int cut = CreateSubImage(0, 0, 8, 8, target);
    EXPECT_EQ(SetDrawTarget(face.handles[0]), -1);
    EXPECT_EQ(SetDrawTarget(cut), -1);
    EXPECT_EQ(reckit::Core().drawTarget, -2);
    DeleteImage(cut);
    DeleteImage(face.handles[0]);
    face.handles.clear();

    // Released while it is the target: its image goes and the back buffer is the target again.
    ASSERT_EQ(SetDrawTarget(target), 0);
    const int live = reckit::LiveImageCount();
    draw.ReleaseImage(screen);
    EXPECT_EQ(reckit::LiveImageCount(), live - 1);
    EXPECT_EQ(reckit::FindImage(target), nullptr);
    EXPECT_EQ(reckit::Core().drawTarget, -2);
}

TEST_F(PictureTest, ScreenThatCannotBeMadeIsNullAndKeepsNothing) {
    const int live = reckit::LiveImageCount();
    EXPECT_EQ(draw.CreateScreen(0, 64), nullptr);
    EXPECT_EQ(draw.CreateScreen(64, -1), nullptr);
    reckit::Images().failDrawTargets = true;
    EXPECT_EQ(draw.CreateScreen(64, 64), nullptr);
    EXPECT_EQ(reckit::LiveImageCount(), live);
}

TEST_F(PictureTest, LoadImageMakesAFilteredAlphaSetAndReleaseFreesIt) {
    reckit::AddImageFile("talk/face.png", 64, 32);
    // The loader's transparent colour is green: a picture loaded with any other key would be keyed with it.
    reckit::Images().colorKeyEnabled = true;
    SetColorKey(0, 255, 0);
    g_TransColor = 0x00FF00;
    stImageSet* loaded = draw.LoadImage("talk/face.png");
    ASSERT_NE(loaded, nullptr);
    ASSERT_EQ(loaded->handles.size(), 1u);
    EXPECT_TRUE(loaded->bilinear);
    EXPECT_EQ(loaded->blendMode, 1);
    EXPECT_TRUE(loaded->ownsHandles);
    const reckit::RecImage* image = reckit::FindImage(loaded->handles[0]);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 64);
    EXPECT_EQ(image->colorKey, 0x00FF00u);  // the loader's transparent colour at load time
    draw.ReleaseImage(loaded);
    EXPECT_EQ(reckit::LiveImageCount(), 0);
    EXPECT_EQ(draw.LoadImage("talk/no_such_picture.png"), nullptr);
    EXPECT_EQ(reckit::LiveImageCount(), 0);
}

// ---- Font back end ----

using testsupport::MakeLfw;

// A 26-pixel font parsed from memory, its one sheet a stand-in handle: its glyph draws go to the queue
// and are read back, never drawn. 'A' is 9 pixels wide (advance 11), 'W' 14 (advance 15), "あ" 20
// (advance 25), "。" 10 with x offset 4, the space 6.
class MemoryFont : public Vorlen::CFontSprite2D {
public:
    MemoryFont() {
        const std::vector<uint8_t> bytes = MakeLfw(26, 1,
                                                   {{'A', 0, 1, 11, 0, 0, 0, 9, 26},
                                                    {'W', 0, 0, 15, 0, 10, 0, 24, 26},
                                                    {' ', 0, 0, 6, 0, 30, 0, 36, 26},
                                                    {0x3042, 0, 0, 25, 0, 40, 0, 60, 26},
                                                    {0x3002, 0, 4, 25, 0, 70, 0, 80, 26}});
        CreateSheetTableFromMemory("memory.lfw", bytes.data(), bytes.size(), "", nullptr);
        Sheets[0].handles = {1};
    }
    ~MemoryFont() override { Sheets[0].handles.clear(); }
};

class FontLayerTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        font.Fonts[26u << 16] = new MemoryFont();  // what LoadFont("font.lfw", 26) stores
        ASSERT_TRUE(font.SetFont(26, 0));
    }
    // x of the glyph drawn for `utf8` at (x, y), or NAN when nothing was queued.
    float DrawnX(const char* utf8, float x, float y = 50) {
        ClearDrawQueue();
        font.DrawChar(utf8, x, y, 0, 0xFFFFFFFFu);
        return g_DrawQueue.empty() ? NAN : g_DrawQueue[0].dst.x;
    }
    FontPhysicalLayer font;
};

TEST_F(FontLayerTest, FixedCellsCentreTheGlyph) {
    EXPECT_EQ(DrawnX("A", 100), 102);             // floor(100 + (13 - 9) x 0.5)
    EXPECT_EQ(DrawnX("\xE3\x81\x82", 100), 103);  // "あ": floor(100 + (26 - 20) x 0.5)
    EXPECT_EQ(DrawnX("\xE3\x80\x82", 100), 104);  // "。": 100 plus its own x offset 4
    EXPECT_EQ(DrawnX("W", 100.9f), 100);          // floor(100.9 + (13 - 14) x 0.5) = floor(100.4)
    ClearDrawQueue();
    font.DrawChar("A", 100, 50.7f, 0, 0xFFFFFFFFu);
    ASSERT_EQ(g_DrawQueue.size(), 1u);
    EXPECT_EQ(g_DrawQueue[0].dst.y, 50);
    EXPECT_EQ(g_DrawQueue[0].dst.w, 9);
    EXPECT_EQ(g_DrawQueue[0].dst.h, 26);
}

TEST_F(FontLayerTest, ProportionalPlacesTheGlyphAtThePen) {
    ASSERT_TRUE(font.SetFont(26, static_cast<int16_t>(0x8000)));
    EXPECT_EQ(DrawnX("A", 100.5f), 100.5f);
    EXPECT_EQ(DrawnX("\xE3\x80\x82", 100), 100);
}

TEST_F(FontLayerTest, SetFontNeedsALoadedKeyAndKeepsBit15) {
    Vorlen::CFontSprite2D* loaded = font.CurrentFont;
    ASSERT_TRUE(font.SetFont(26, static_cast<int16_t>(0x8000)));
    EXPECT_EQ(font.CurrentFont, loaded);
    EXPECT_EQ(static_cast<uint16_t>(font.GetFontFlags()), 0x8000);
    EXPECT_FALSE(font.SetFont(26, 1));  // no font under style 1
    EXPECT_FALSE(font.SetFont(12, 0));
    EXPECT_EQ(font.CurrentFont, loaded);
    EXPECT_EQ(font.GetFontSize(), 26);
    EXPECT_EQ(static_cast<uint16_t>(font.GetFontFlags()), 0x8000);
}

TEST_F(FontLayerTest, TextColourTimesDrawableColour) {
    struct Case {
        uint32_t text, drawable, want;
    } cases[] = {
        {0xFFFFFFFFu, 0x80FFFFFFu, 0x80FFFFFFu},  // (255 + 1) x 128 >> 8 = 128
        {0xFF000000u, 0xFFFFFFFFu, 0xFF000000u},  // (0 + 1) x 255 >> 8 = 0: black
        {0xFF000000u, 0x80123456u, 0x80000000u},
        {0x80808080u, 0xFFFFFFFFu, 0x80808080u},  // (128 + 1) x 255 >> 8 = 128
    };
    for (const Case& c : cases) {
        ClearDrawQueue();
        EXPECT_TRUE(font.SetColor(c.text));
        font.DrawChar("A", 0, 0, -3, c.drawable);
        ASSERT_EQ(g_DrawQueue.size(), 1u);
        EXPECT_EQ(g_DrawQueue[0].colour.argb, c.want) << std::hex << c.text << " x " << c.drawable;
        EXPECT_EQ(g_DrawQueue[0].priority, 32937);  // layer -3
    }
    EXPECT_EQ(font.GetColor(), 0x80808080u);
}

TEST_F(FontLayerTest, NothingIsDrawnForASpaceAnUnknownOrABadCharacter) {
    EXPECT_TRUE(std::isnan(DrawnX(" ", 0)));
    EXPECT_TRUE(std::isnan(DrawnX("Z", 0)));         // no glyph
    EXPECT_TRUE(std::isnan(DrawnX("\xE3\x81", 0)));  // cut sequence
    EXPECT_TRUE(std::isnan(DrawnX(nullptr, 0)));
    FontPhysicalLayer empty;  // no current font
    empty.DrawChar("A", 0, 0, 0, 0xFFFFFFFFu);
    EXPECT_TRUE(g_DrawQueue.empty());
}

TEST_F(FontLayerTest, MeasureCharAdvances) {
    struct Case {
        const char* text;
        bool proportional;
        int want;
    } cases[] = {
        {"A", false, 13},             // max(advance 11, half cell 13)
        {"W", false, 15},             // max(15, 13)
        {"\xE3\x81\x82", false, 26},  // max(25, 26)
        {" ", false, 13},             // a space is half the size
        {"Z", false, 26},             // no glyph: the advance stays the size, max(26, 13)
        {"A", true, 11},
        {" ", true, 13},
        {"\xE3\x81\x82", true, 25},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(font.SetFont(26, c.proportional ? static_cast<int16_t>(0x8000) : 0));
        int32_t w = -1, h = -1;
        EXPECT_TRUE(font.MeasureChar(c.text, &w, &h));
        EXPECT_EQ(w, c.want) << c.text << (c.proportional ? " proportional" : " fixed");
        EXPECT_EQ(h, 26);
    }
    int32_t w = -1, h = -1;
    EXPECT_FALSE(font.MeasureChar("\xFF", &w, &h));
    EXPECT_EQ(w, 26);
    EXPECT_EQ(h, 26);
}

TEST_F(FontLayerTest, LoadFontKeepsASizeAlreadyLoaded) {
    Vorlen::CFontSprite2D* loaded = font.Fonts[26u << 16];
    EXPECT_TRUE(font.LoadFont("no_such_font.lfw", 26));
    EXPECT_EQ(font.Fonts[26u << 16], loaded);
    EXPECT_FALSE(font.LoadFont("no_such_font.lfw", 12));
    EXPECT_EQ(font.Fonts.count(12u << 16), 0u);
}

TEST(FontLayerInDrawList, FontChangeHoldsForEverythingDrawnAfterItInTheFrame) {
    ClearDrawQueue();
    auto font = std::make_shared<FontPhysicalLayer>();
    font->Fonts[26u << 16] = new MemoryFont();
    ASSERT_TRUE(font->SetFont(26, 0));
    DrawFunctionLayer list(std::make_shared<DrawPhysicalLayer>(), font);
    auto before = MakeADVShared<TextDrawObject>(CADVPoint(100, 0), "A", 1);
    auto change = MakeADVShared<TextChangeObject>(26, 0x8000, 0xFF000000u);
    auto same = MakeADVShared<TextDrawObject>(CADVPoint(100, 30), "A", 1);
    auto other = MakeADVShared<TextDrawObject>(CADVPoint(100, 60), "A", 1);
    list.AddObject(0, before);
    list.AddObject(0, change);
    list.AddObject(0, same);
    list.AddObject(1, other);  // another drawable on another layer, drawn later
    list.UpdateObjects(false);
    list.DrawAll();
    ASSERT_EQ(g_DrawQueue.size(), 3u);
    EXPECT_EQ(g_DrawQueue[0].dst.x, 102);  // fixed cell, white
    EXPECT_EQ(g_DrawQueue[0].colour.argb, 0xFFFFFFFFu);
    for (int i : {1, 2}) {
        EXPECT_EQ(g_DrawQueue[i].dst.x, 100) << i;  // proportional, black
        EXPECT_EQ(g_DrawQueue[i].colour.argb, 0xFF000000u) << i;
    }
    ClearDrawQueue();
}

}  // namespace
