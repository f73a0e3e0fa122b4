// Bitmap fonts on the recording kit: ".lfw" parsing, sheet loading, layout of drawn and measured text,
// single characters and the font slots.
#include "engine/font_sprite.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "engine/draw_queue.h"
#include "engine/image_set.h"
#include "engine/resource/async_load_list.h"
#include "engine/resource/async_loader.h"
#include "engine/resource/resource_cache.h"
#include "platform/kit_core.h"
#include "platform/record/record_image.h"
#include "tests/support/lfw_file.h"

namespace {

using Vorlen::CFontSprite2D;
using Vorlen::stFontGlyph;
using Vorlen::stLfwFile;

using testsupport::GlyphSpec;
using testsupport::MakeLfw;

// The test font: size 24, one sheet. 'A' and 'B' are half-width letters, U+3042 a full-width kana,
// U+3000 a glyph without a picture, U+1F600 a glyph outside the 16-bit plane, 'X' names a sheet the
// font does not have. 'Z' has no glyph.
const std::vector<GlyphSpec> kGlyphs = {
    {'A', 0, 1, 13, 3, 0, 0, 12, 24},      {'B', 0, 2, 11, 0, 12, 0, 22, 24},
    {0x3042, 0, 0, 22, 0, 30, 0, 54, 24},  {0x3000, -1, 0, 23, 0, 0, 0, 0, 0},
    {0x1F600, 0, 0, 23, 0, 60, 0, 84, 24}, {'X', 5, 0, 11, 0, 90, 0, 100, 24},
};

// Fixture for the tests that need a font file on disk or look at the draw queue. It owns a temp
// folder per test and the `font` slot that LoadFontSprite fills. The recorded images, the resource
// cache and g_DrawQueue are global, so SetUp clears them before a test counts anything in them.
class FontTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The tests compare absolute numbers, such as LiveImageCount() == 2 or a queue size of 1,
        // so leftovers of an earlier test would make them fail.
        reckit::ResetImages();
        Vorlen::Resource::ClearResourceCache();
        g_DrawQueue.clear();
        // The test's own name is part of the folder name, so the files of one test in this fixture
        // cannot be picked up by another.
        dir = std::filesystem::temp_directory_path() /
              ("font_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        // With an error_code remove_all reports a failure instead of throwing, so a folder that
        // cannot be removed does not fail the test.
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
        g_DrawQueue.clear();
    }

    std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::string path = (dir / name).string();
        // The stream is a temporary that is flushed and closed at the end of this statement, so
        // the caller can load the returned path at once. Binary mode keeps the bytes unchanged.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    // Builds the name under which the loader looks for a sheet: Sheet("menu", 1) is menu_01.tga in
    // the test folder. It must stay in step with MakeFontSheetName, or the images registered here
    // are never found.
    std::string Sheet(const std::string& stem, int i) {
        char buf[16];
        std::snprintf(buf, sizeof buf, "_%02d.tga", i);
        return (dir / (stem + buf)).string();
    }
    // Loads the test font with its one sheet present.
    CFontSprite2D* LoadTestFont(int size = 24) {
        // `size` goes only into the header; the glyph records stay those of size 24. The sheet has
        // to be registered before the load, because a missing sheet makes LoadFontSprite fail.
        const std::string path = Write("font.lfw", MakeLfw(size, 1, kGlyphs));
        reckit::AddImageFile(Sheet("font", 0), 128, 32);
        // EXPECT rather than ASSERT, since ASSERT needs a function that returns void.
        EXPECT_TRUE(LoadFontSprite(path, &font));  // replaces (deletes) the font held before
        return font;
    }
    // Destination x of the queued requests in queue order. Characters that draw nothing, such as
    // spaces, tabs or glyphs without a picture, leave no element, so the list can be shorter than
    // the text.
    std::vector<float> DrawnX() const {
        std::vector<float> xs;
        for (const stDrawRequest& r : g_DrawQueue) xs.push_back(r.dst.x);
        return xs;
    }

    std::filesystem::path dir;
    // Owned by the fixture. Each further load into it deletes the old font, so copies of the
    // pointer go stale; a test that gives the font away must set this to null.
    CFontSprite2D* font = nullptr;

public:
    // Runs after TearDown. Deleting null is fine for tests that never loaded a font or whose load
    // failed.
    ~FontTest() override { delete font; }
};

// ---- Parsing ---------------------------------------------------------------------------------------

TEST(LfwParse, ReadsHeaderAndRecords) {
    stLfwFile f;
    // The field values all differ, so two swapped fields would show up, and -2 checks that the x
    // offset is read as signed. ValueA and ValueB are not passed here; MakeLfw writes the 7 and 9
    // expected below.
    const auto bytes = MakeLfw(24, 2, {{0x41, 1, -2, 13, 4, 5, 6, 17, 30}});
    ASSERT_TRUE(Vorlen::ParseLfw(bytes.data(), bytes.size(), &f));
    EXPECT_EQ(f.FontSize, 24);
    EXPECT_EQ(f.SheetCount, 2);
    EXPECT_EQ(f.ValueA, 7);
    EXPECT_EQ(f.ValueB, 9);
    ASSERT_EQ(f.Glyphs.size(), 1u);
    const stFontGlyph& g = f.Glyphs[0];
    EXPECT_EQ(g.CodePoint, 0x41u);
    EXPECT_EQ(g.Sheet, 1);
    EXPECT_EQ(g.OffsetX, -2);
    EXPECT_EQ(g.Advance, 13);
    EXPECT_EQ(g.Extra, 4);
    EXPECT_EQ(g.Left, 5);
    EXPECT_EQ(g.Top, 6);
    EXPECT_EQ(g.Right, 17);
    EXPECT_EQ(g.Bottom, 30);
}

TEST(LfwParse, RefusesMalformedFiles) {
    const std::vector<GlyphSpec> two = {kGlyphs[0], kGlyphs[1]};
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        bool ok;
    };
    std::vector<uint8_t> shortHeader = MakeLfw(24, 1, {});
    // One byte less than the 14-byte header.
    shortHeader.resize(13);
    std::vector<uint8_t> cutRecord = MakeLfw(24, 1, two);
    // The count still says two records while the second has lost its last byte, so the length
    // check must cover whole records.
    cutRecord.pop_back();
    // The fourth argument of MakeLfw sets the count field apart from the records written. A count
    // of 3 over two records is refused, a count of 1 is accepted and the surplus bytes are
    // ignored. With 0xFFFFFFFF a size worked out in 32 bits would wrap and could look small enough
    // to fit.
    const Case cases[] = {
        {"32 sheets are allowed", MakeLfw(24, 32, two), true},
        {"33 sheets are refused", MakeLfw(24, 33, two), false},
        {"wrong magic", MakeLfw(24, 1, two, -1, 0x0057464D), false},
        {"header shorter than 14 bytes", shortHeader, false},
        {"count one past the records", MakeLfw(24, 1, two, 3), false},
        {"last record cut by one byte", cutRecord, false},
        {"count that overflows a 32-bit size", MakeLfw(24, 1, two, 0xFFFFFFFF), false},
        {"count below the records present", MakeLfw(24, 1, two, 1), true},
        {"no glyphs", MakeLfw(24, 0, {}), true},
    };
    for (const Case& c : cases) {
        stLfwFile f;
        // A marker that no case has as its font size, so a refused parse that wrote to the output
        // would be noticed.
        f.FontSize = 99;
        EXPECT_EQ(Vorlen::ParseLfw(c.bytes.data(), c.bytes.size(), &f), c.ok) << c.name;
        if (!c.ok) {
            EXPECT_EQ(f.FontSize, 99) << c.name << ": a refused file changes nothing";
        }
    }
}

TEST(LfwParse, SheetNamesReplaceTheLastExtension) {
    // The text from the last dot on is replaced by an underscore, the index padded to two digits
    // and the new extension. Earlier dots stay, as in a.b_03.tga, and a name without a dot just
    // gets the suffix.
    EXPECT_EQ(Vorlen::MakeFontSheetName("font.lfw", 0, ".tga"), "font_00.tga");
    EXPECT_EQ(Vorlen::MakeFontSheetName("font_shop.lfw", 12, ".tga"), "font_shop_12.tga");
    EXPECT_EQ(Vorlen::MakeFontSheetName("sys/a.b.lfw", 3, ".tga"), "sys/a.b_03.tga");
    EXPECT_EQ(Vorlen::MakeFontSheetName("font", 1, ".tga"), "font_01.tga");
    // No fixed buffer: a path of 400 characters keeps every character.
    const std::string longStem(400, 'f');
    EXPECT_EQ(Vorlen::MakeFontSheetName(longStem + ".lfw", 31, ".png"), longStem + "_31.png");
}

TEST_F(FontTest, DuplicateCodePointKeepsTheFirstRecord) {
    CFontSprite2D f;
    // No sheets and sheet index -1 keep images out of this test: glyph metrics are available
    // without any picture.
    const auto bytes = MakeLfw(24, 0, {{'A', -1, 3, 10, 0, 0, 0, 0, 0}, {'A', -1, 5, 20, 0, 0, 0, 0, 0}});
    ASSERT_TRUE(f.CreateSheetTableFromMemory("mem.lfw", bytes.data(), bytes.size(), "", nullptr));
    int off = 0, adv = 0;
    const char16_t a[] = u"A";
    ASSERT_TRUE(f.GetGlyphMetrics(a, &off, &adv, nullptr));
    EXPECT_EQ(off, 3);
    EXPECT_EQ(adv, 10);
    // A second load adds glyphs; code points already present keep their first record.
    const auto more = MakeLfw(24, 0, {{'A', -1, 7, 30, 0, 0, 0, 0, 0}, {'B', -1, 1, 5, 0, 0, 0, 0, 0}});
    ASSERT_TRUE(f.CreateSheetTableFromMemory("mem.lfw", more.data(), more.size(), "", nullptr));
    ASSERT_TRUE(f.GetGlyphMetrics(a, &off, &adv, nullptr));
    // Still 10, neither the 20 of the duplicate in the first file nor the 30 of the second load.
    EXPECT_EQ(adv, 10);
    // The outputs are optional, so with nulls the call just asks whether the font has the glyph.
    EXPECT_TRUE(f.GetGlyphMetrics(u"B", nullptr, nullptr, nullptr));
}

// ---- Loading ---------------------------------------------------------------------------------------

TEST_F(FontTest, LoadsSheetsNamedAfterTheFontFile) {
    const std::string path = Write("menu.lfw", MakeLfw(24, 2, kGlyphs));
    reckit::AddImageFile(Sheet("menu", 0), 64, 64);
    reckit::AddImageFile(Sheet("menu", 1), 64, 64);
    ASSERT_TRUE(LoadFontSprite(path, &font));
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->GetFontSize(), 24);
    EXPECT_EQ(font->GetSheetCount(), 2);
    // All six records count, including the one without a picture and 'X', whose sheet 5 does not
    // exist here. A record that names an absent sheet does not fail the load.
    EXPECT_EQ(font->GetGlyphCount(), 6);
    EXPECT_EQ(reckit::Images().loadCalls[Sheet("menu", 0)], 1);
    EXPECT_EQ(reckit::Images().loadCalls[Sheet("menu", 1)], 1);
    EXPECT_EQ(reckit::LiveImageCount(), 2);
}

TEST_F(FontTest, MissingSheetFailsTheLoadAndReleasesEarlierSheets) {
    const std::string path = Write("menu.lfw", MakeLfw(24, 3, kGlyphs));
    reckit::AddImageFile(Sheet("menu", 0), 64, 64);
    reckit::AddImageFile(Sheet("menu", 1), 64, 64);  // sheet 2 missing
    font = new CFontSprite2D();                      // a font already in the slot is replaced
    EXPECT_FALSE(LoadFontSprite(path, &font));
    // A failed load does not keep the previous font: the slot ends up null, so callers must check
    // it before use.
    EXPECT_EQ(font, nullptr);
    EXPECT_EQ(reckit::LiveImageCount(), 0);
    // Sheet 2 was really asked for, which shows that the load failed at the missing image and not
    // earlier while parsing.
    EXPECT_EQ(reckit::Images().loadCalls[Sheet("menu", 2)], 1);
}

TEST_F(FontTest, RefusedFilesLeaveTheSlotEmpty) {
    const std::string missing = (dir / "none.lfw").string();
    const std::string wide = Write("wide.lfw", MakeLfw(24, 33, kGlyphs));
    // Six records with a count of 7, so the parser refuses the file although it is there and
    // readable.
    const std::string cut = Write("cut.lfw", MakeLfw(24, 1, kGlyphs, 7));
    for (const std::string& p : {missing, wide, cut}) {
        EXPECT_FALSE(LoadFontSprite(p, &font)) << p;
        EXPECT_EQ(font, nullptr) << p;
    }
    EXPECT_EQ(reckit::LiveImageCount(), 0);
}

TEST_F(FontTest, LoadLeavesAsynchronousLoadingOnWhateverItWasBefore) {
    const std::string missing = (dir / "none.lfw").string();
    struct Case {
        const char* name;
        int before;
        bool present;
    };
    const Case cases[] = {
        {"on before, font loads", 1, true},
        {"off before, font loads", 0, true},
        {"off before, font missing", 0, false},
    };
    for (const Case& c : cases) {
        SetAsyncLoadEnabled(c.before);
        if (c.present)
            LoadTestFont();
        else
            EXPECT_FALSE(LoadFontSprite(missing, &font)) << c.name;
        // The flag ends at 1 even where it was 0 before, and also when the font is missing. A
        // caller that wants asynchronous loading off has to switch it off again after each
        // LoadFontSprite.
        EXPECT_EQ(GetAsyncLoadEnabled(), 1) << c.name;
    }
}

TEST_F(FontTest, BackgroundLoadParsesOnceTheFileIsRead) {
    const std::string path = Write("font.lfw", MakeLfw(24, 1, kGlyphs));
    reckit::AddImageFile(Sheet("font", 0), 64, 64);
    CFontSprite2D f;
    Vorlen::Resource::AsyncLoadResourceList list;
    // This only starts the load. The glyphs are there once StepAsyncLoaders has been called often
    // enough for the list to report everything loaded.
    ASSERT_TRUE(f.LoadFromFileAsync(list, path, ".tga"));
    // The limit of ten steps turns a load that never finishes into a failed check instead of an
    // endless loop.
    for (int frame = 0; frame < 10 && !list.IsAllLoaded(); ++frame) Vorlen::Resource::StepAsyncLoaders();
    EXPECT_TRUE(list.IsAllLoaded());
    EXPECT_EQ(f.GetFontSize(), 24);
    EXPECT_TRUE(f.GetGlyphSize(u"A", nullptr, nullptr));
    EXPECT_EQ(list.Size(), 2u);  // the loader and the sheet
    list.ReleaseAll();
}

// ---- Fixed pitch -----------------------------------------------------------------------------------

struct LayoutCase {
    const char* name;
    std::u16string text;
    std::vector<float> drawnX;  // destination x of every queued glyph
    float endX, endY;           // the matching measure from (100, 50)
};

TEST_F(FontTest, FixedPitchLayout) {
    // One font serves all cases, since none of them changes its settings. The advance in the
    // record (13 for 'A') plays no part in this layout: in "AB" the pen goes 100, 112, 124, and
    // the offsets 1 and 2 only shift the pictures to 101 and 114. 'X' is ASCII but has no usable
    // sheet, so it moves 24, not 12.
    LoadTestFont();
    // Size 24, spacing 0: step 24, ASCII half steps 12. 'A' has x offset 1, 'B' 2.
    const LayoutCase cases[] = {
        {"AB advances 12 per letter", u"AB", {101, 114}, 124, 50},
        {"full-width kana takes a whole step", u"\u3042A", {100, 125}, 136, 50},
        {"space takes half a step", u"A B", {101, 126}, 136, 50},
        {"tab takes four steps", u"\tA", {197}, 208, 50},
        {"backspace goes back one step", u"\u3042\bA", {100, 101}, 112, 50},
        {"line feed returns to x, one line down", u"AB\nA", {101, 114, 101}, 112, 74},
        {"carriage return does the same", u"A\rB", {101, 102}, 112, 74},
        {"no glyph: nothing drawn, no movement", u"AZB", {101, 114}, 124, 50},
        {"sheet -1 glyph advances the font size", u"\u3000A", {125}, 136, 50},
        {"sheet past the sheet count is like -1", u"XA", {125}, 136, 50},
        {"surrogate pair is one glyph", u"\U0001F600A", {100, 125}, 136, 50},
        {"empty text", u"", {}, 100, 50},
    };
    for (const LayoutCase& c : cases) {
        g_DrawQueue.clear();
        font->DrawString(c.text.c_str(), 100, 50, 700, stColor(0xFF102030));
        EXPECT_EQ(DrawnX(), c.drawnX) << c.name;
        float end[2] = {-1, -1};
        // The result is the pen position after the last character, not a width: subtract the start
        // to get one. After a line break it belongs to the last line only, so "AB\nA" ends at x
        // 112 although its first line reached 124. Empty text still writes the start position over
        // the -1 markers.
        font->MeasureString(end, c.text.c_str(), 100, 50);
        EXPECT_EQ(end[0], c.endX) << c.name;
        EXPECT_EQ(end[1], c.endY) << c.name;
    }
}

TEST_F(FontTest, FixedPitchQueuesTheGlyphRectangle) {
    LoadTestFont();
    font->DrawString(u"A\nB", 100, 50, 700, stColor(0xFF102030));
    ASSERT_EQ(g_DrawQueue.size(), 2u);
    const stDrawRequest& a = g_DrawQueue[0];
    EXPECT_EQ(a.kind, eDrawRequestKind::Image);
    EXPECT_EQ(a.priority, 700);
    EXPECT_EQ(a.colour.argb, 0xFF102030u);
    EXPECT_EQ(a.angle, 0);
    EXPECT_EQ(a.flip, 0);
    EXPECT_EQ(a.src.x, 0);
    EXPECT_EQ(a.src.w, 12);
    EXPECT_EQ(a.src.h, 24);
    EXPECT_EQ(a.dst.y, 50);
    EXPECT_EQ(a.dst.w, 12);
    EXPECT_EQ(a.dst.h, 24);
    const stDrawRequest& b = g_DrawQueue[1];
    // The source rectangle comes from the record: 'B' spans 12 to 22 on the sheet, so it is 10
    // wide although the pen moves 12 for it.
    EXPECT_EQ(b.src.x, 12);
    EXPECT_EQ(b.src.w, 10);
    // One line down is the font size: 50 + 24.
    EXPECT_EQ(b.dst.y, 74);
}

TEST_F(FontTest, HalfWidthAndSpacingSettings) {
    LoadTestFont();
    struct Case {
        const char* name;
        bool halfWidth;
        int spacing;
        std::u16string text;
        std::vector<float> drawnX;
        float endX, endY;
    };
    const Case cases[] = {
        {"after DisableHalfWidthAscii AB advances 24", false, 0, u"AB", {101, 126}, 148, 50},
        {"spacing widens the step to 26, ASCII to 13", true, 2, u"AB", {101, 115}, 126, 50},
        {"spacing with whole steps", false, 2, u"AB", {101, 128}, 152, 50},
        {"spacing widens tab and backspace", true, 2, u"\t\b\bA", {153}, 165, 50},
        // Drawing and measuring part here: the measured line break adds the spacing, and the measured
        // sheet -1 glyph moves a whole step.
        {"measured line break includes spacing", true, 2, u"A\nA", {101, 101}, 113, 76},
        {"measured picture-less glyph moves a step", true, 2, u"\u3000A", {125}, 139, 50},
    };
    for (const Case& c : cases) {
        // Spacing and the half-width setting stay with the font object, so each case loads a fresh
        // one. That deletes the font of the previous case.
        CFontSprite2D* f = LoadTestFont();
        if (!c.halfWidth) f->DisableHalfWidthAscii();
        // The spacing is added to the step before it is halved for ASCII: (24 + 2) / 2 = 13. For
        // "\t\b\bA" the pen goes 100 + 4 x 26 = 204, back twice by 26 to 152, so 'A' is drawn at
        // 153 and the pen ends at 165.
        f->SetSpacing(c.spacing);
        g_DrawQueue.clear();
        f->DrawString(c.text.c_str(), 100, 50, 1, stColor());
        EXPECT_EQ(DrawnX(), c.drawnX) << c.name;
        float end[2];
        f->MeasureString(end, c.text.c_str(), 100, 50);
        // For the glyph without a picture the measure moves 26 and then 13, giving 139, while
        // drawing moved only 24 and put 'A' at 125. With a spacing other than 0 the measured end
        // is therefore not exactly where drawing stops.
        EXPECT_EQ(end[0], c.endX) << c.name;
        EXPECT_EQ(end[1], c.endY) << c.name;
    }
}

// ---- Proportional ----------------------------------------------------------------------------------

TEST_F(FontTest, ProportionalLayout) {
    // The record's x offset is not used here: 'B' has offset 2 but lands 1 right of the pen.
    // Backspace goes back a whole font size, not the last advance: after the kana the pen is at
    // 123, then at 99, so 'A' is drawn at 100, left of where the kana stood.
    LoadTestFont();
    // Advances: 'A' 13 -> 14, 'B' 11 -> 12, U+3042 22 -> 23; glyphs are drawn 1 pixel right of the pen.
    const LayoutCase cases[] = {
        {"glyph drawn one right of the pen, pen moves advance + 1", u"A", {101}, 114, 50},
        {"each glyph its own advance", u"AB", {101, 115}, 126, 50},
        {"mixed ASCII and Japanese sum their advances + 1", u"A\u3042B", {101, 115, 138}, 149, 50},
        {"space moves half the font size", u"A B", {101, 127}, 138, 50},
        {"tab moves four font sizes", u"\tA", {197}, 210, 50},
        {"backspace moves one font size back", u"\u3042\bA", {101, 100}, 113, 50},
        {"line feed", u"AB\nB", {101, 115, 101}, 112, 74},
        {"no glyph: no movement", u"AZA", {101, 115}, 128, 50},
        {"sheet -1 glyph moves half the font size", u"\u3000A", {113}, 126, 50},
        {"sheet past the sheet count is like -1", u"XA", {113}, 126, 50},
        {"empty text", u"", {}, 100, 50},
    };
    for (const LayoutCase& c : cases) {
        g_DrawQueue.clear();
        font->DrawStringProportional(c.text.c_str(), 100, 50, 700, stColor());
        EXPECT_EQ(DrawnX(), c.drawnX) << c.name;
        float end[2] = {-1, -1};
        font->MeasureStringProportional(end, c.text.c_str(), 100, 50);
        EXPECT_EQ(end[0], c.endX) << c.name;
        EXPECT_EQ(end[1], c.endY) << c.name;
    }
}

TEST_F(FontTest, ProportionalSpaceOfAnOddSizeMeasuresWithIntegerHalves) {
    LoadTestFont(25);
    // Drawing moves 12.5 per space, measuring 12: after two spaces the glyph is drawn at int(125) + 1,
    // while the measure has reached 124.
    font->DrawStringProportional(u"  A", 100, 0, 1, stColor());
    ASSERT_EQ(g_DrawQueue.size(), 1u);
    // Two spaces are needed to see the difference: after one, int(112.5) + 1 = 113 is also what
    // the measured 112 would give.
    EXPECT_EQ(g_DrawQueue[0].dst.x, 126);
    float end[2];
    font->MeasureStringProportional(end, u"  ", 100, 0);
    EXPECT_EQ(end[0], 124);
}

TEST_F(FontTest, PrioritiesAndSlotsOfDrawFontText) {
    LoadTestFont();
    InitFontSlots();
    ASSERT_EQ(g_FontSlots.size(), 10u);
    for (auto* f : g_FontSlots) EXPECT_EQ(f, nullptr);
    g_FontSlots[3] = font;
    // The slot table owns the font from here on. Without this the fixture's destructor would
    // delete it a second time after ReleaseFontSlots.
    font = nullptr;
    DrawFontText(3, u"AB", 10, 20, 123, stColor(0x80FFFFFF));
    ASSERT_EQ(g_DrawQueue.size(), 2u);
    EXPECT_EQ(g_DrawQueue[0].dst.x, 11);  // proportional
    EXPECT_EQ(g_DrawQueue[0].priority, 123);
    g_DrawQueue.clear();
    // An empty slot, an index outside 0 to 9 and a null slot pointer are all ignored without
    // drawing, so callers need not check them first.
    DrawFontText(2, u"AB", 10, 20, 1, stColor());   // empty slot
    DrawFontText(10, u"AB", 10, 20, 1, stColor());  // out of range
    DrawFontText(-1, u"AB", 10, 20, 1, stColor());
    DrawFontTextOfSlot(nullptr, u"AB", 10, 20, 1, stColor());
    EXPECT_TRUE(g_DrawQueue.empty());
    // This is the address of the element inside g_FontSlots, so it must not be kept past
    // ReleaseFontSlots, which empties the table.
    EXPECT_EQ(GetFontSlot(3), &g_FontSlots[3]);
    EXPECT_EQ(GetFontSlot(10), nullptr);
    ReleaseFontSlots();
    EXPECT_TRUE(g_FontSlots.empty());
}

// ---- Positions at the int's ends -------------------------------------------------------------------

// A caller may hand the font any int (a sign far out in a stage saturates its text's position). Floats are
// 128 apart just below 2^31 and 256 apart above it, so the pen and the glyphs round to those steps; the
// 24-pixel lines still count on past the int's top. Both walks draw 'A' 1 right of the pen (its fixed-pitch
// offset is 1) and 'B' 1 or 2 right, and move 12 to 14 pixels a letter, 96 a tab and 24 a line.
TEST_F(FontTest, TextAtTheIntsEndsKeepsItsPixelsAsFloats) {
    LoadTestFont();
    constexpr float kTop = 2147483648.0f;  // 2^31
    struct Case {
        const char* name;
        std::u16string text;
        int x, y;
        std::vector<std::pair<float, float>> drawn;  // the same in both walks
        float endX, endY;                            // both measures
    };
    const Case cases[] = {
        // x and y 2^31 - 1 are the float 2^31, + 1 rounds back to it; six lines down y is 2^31 - 1 + 144,
        // nearer 2^31 + 256 than 2^31.
        {"the int's top, six lines down",
         u"A\n\n\n\n\n\nA",
         INT_MAX,
         INT_MAX,
         {{kTop, kTop}, {kTop, kTop + 256}},
         kTop,
         kTop + 256},
        // 2^31 - 128 + 96 is nearer 2^31 than 2^31 - 128: the tab carries the pen out of the int range.
        {"a tab past the int's top", u"\tA", INT_MAX - 127, 0, {{kTop, 0}}, kTop, 0},
        // Every pixel within 64 of -2^31 rounds to it.
        {"the int's bottom", u"AB", INT_MIN, INT_MIN, {{-kTop, -kTop}, {-kTop, -kTop}}, -kTop, -kTop},
    };
    // Like DrawnX but with y, because the line breaks of the first case show only there.
    const auto drawn = [] {
        std::vector<std::pair<float, float>> at;
        for (const stDrawRequest& r : g_DrawQueue) at.emplace_back(r.dst.x, r.dst.y);
        return at;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_DrawQueue.clear();
        font->DrawStringProportional(c.text.c_str(), c.x, c.y, 1, stColor());
        EXPECT_EQ(drawn(), c.drawn);
        // Without this the second walk's glyphs would be appended to the first walk's and the
        // comparison would fail.
        g_DrawQueue.clear();
        font->DrawString(c.text.c_str(), c.x, c.y, 1, stColor());
        EXPECT_EQ(drawn(), c.drawn);
        float end[2] = {-1, -1};
        font->MeasureStringProportional(end, c.text.c_str(), c.x, c.y);
        EXPECT_EQ(end[0], c.endX);
        EXPECT_EQ(end[1], c.endY);
        // Reset so that the second measure cannot pass on values left by the first.
        end[0] = end[1] = -1;
        font->MeasureString(end, c.text.c_str(), c.x, c.y);
        EXPECT_EQ(end[0], c.endX);
        EXPECT_EQ(end[1], c.endY);
    }
}

// ---- Single characters -----------------------------------------------------------------------------

TEST_F(FontTest, SingleCharacterOperations) {
    LoadTestFont();
    stRect dst;
    dst.Set(5, 6, 40, 41);
    struct Case {
        const char* name;
        std::u16string text;
        // UTF-16 units consumed from the text. It is 0 both at the terminator and for a character
        // without a glyph, so a loop that advances by this value must stop or skip by itself on 0.
        // A glyph without a picture still counts its units.
        int units;
        bool drawn;
        // Size of the picture on the sheet, not the advance: 'A' is 12 wide but advances 13. It is
        // -1 when there is nothing to draw.
        int width, height;
    };
    const Case cases[] = {
        {"ordinary glyph", u"AB", 1, true, 12, 24},
        {"surrogate pair", u"\U0001F600", 2, true, 24, 24},
        {"NUL", u"", 0, false, -1, -1},
        {"no glyph", u"Z", 0, false, -1, -1},
        {"glyph without picture", u"\u3000", 1, false, -1, -1},
        {"sheet past the sheet count", u"X", 1, false, -1, -1},
    };
    for (const Case& c : cases) {
        g_DrawQueue.clear();
        EXPECT_EQ(font->DrawCharInRect(c.text.c_str(), &dst, 9, stColor()), c.units) << c.name;
        // ASSERT, because the checks below index the first element of the queue.
        ASSERT_EQ(g_DrawQueue.size(), c.drawn ? 1u : 0u) << c.name;
        if (c.drawn) {
            // The picture is stretched to the caller's rectangle: 40 wide instead of the glyph's
            // own 12.
            EXPECT_EQ(g_DrawQueue[0].dst.w, 40) << c.name;
            EXPECT_EQ(g_DrawQueue[0].angle, 0) << c.name;
            EXPECT_EQ(g_DrawQueue[0].pivotX, 0.5f) << c.name;
        }
        g_DrawQueue.clear();
        EXPECT_EQ(font->DrawCharRotated(c.text.c_str(), &dst, 9, stColor(), 0x4000), c.units) << c.name;
        ASSERT_EQ(g_DrawQueue.size(), c.drawn ? 1u : 0u) << c.name;
        if (c.drawn) {
            EXPECT_EQ(g_DrawQueue[0].angle, 0x4000) << c.name;
            // The rotated call puts the pivot at 0, 0 where the upright one has 0.5, so the two
            // are not interchangeable for the same rectangle once the angle is not 0.
            EXPECT_EQ(g_DrawQueue[0].pivotX, 0.0f) << c.name;
            EXPECT_EQ(g_DrawQueue[0].pivotY, 0.0f) << c.name;
        }
        // Starting from 0 shows that GetCharSize writes -1 itself, even when it returns 0.
        int w = 0, h = 0;
        EXPECT_EQ(font->GetCharSize(c.text.c_str(), &w, &h), c.units) << c.name;
        EXPECT_EQ(w, c.width) << c.name;
        EXPECT_EQ(h, c.height) << c.name;
    }
}

TEST_F(FontTest, GlyphMetricsAndSize) {
    LoadTestFont();
    int off = 0, adv = 0, extra = 0, w = 0, h = 0;
    ASSERT_TRUE(font->GetGlyphMetrics(u"A", &off, &adv, &extra));
    EXPECT_EQ(off, 1);
    EXPECT_EQ(adv, 13);
    EXPECT_EQ(extra, 3);
    EXPECT_TRUE(font->GetGlyphMetrics(u"A", nullptr, nullptr, nullptr));
    ASSERT_TRUE(font->GetGlyphSize(u"\u3042", &w, &h));
    // 54 - 30 from the record's rectangle; the advance of this kana is 22.
    EXPECT_EQ(w, 24);
    EXPECT_EQ(h, 24);
    EXPECT_FALSE(font->GetGlyphMetrics(u"Z", &off, &adv, &extra));
    EXPECT_FALSE(font->GetGlyphSize(u"Z", &w, &h));
}

TEST(FontChars, LoneHighSurrogateIsItsOwnUnit) {
    int units = 0;
    // The high surrogate is followed directly by the terminator. It must count as one unit: taking
    // two would carry a text walk past the terminator.
    const char16_t lone[] = {0xD83D, 0};
    EXPECT_EQ(Vorlen::DecodeFontChar(lone, &units), 0xD83Du);
    EXPECT_EQ(units, 1);
    const char16_t pair[] = {0xD83D, 0xDE00, 0};
    // 0x10000 + (0xD83D - 0xD800) x 0x400 + (0xDE00 - 0xDC00) = 0x10000 + 0xF400 + 0x200 =
    // 0x1F600.
    EXPECT_EQ(Vorlen::DecodeFontChar(pair, &units), 0x1F600u);
    EXPECT_EQ(units, 2);
}

}  // namespace
