// Talk text layout on a font with fixed advances (26 px for wide characters, 13 for ASCII; the game's
// settings ask for 24, which is not loaded, so 26 stays): lines, wrapping, mark spacing, ruby groups,
// icons, spans and the font state left behind.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "scenario/draw_function_layer.h"
#include "scenario/image_draw_object.h"
#include "scenario/message_parser.h"
#include "scenario/string_draw_object.h"
#include "scenario/text_draw_object.h"
#include "scenario/text_message_structure.h"
#include "tests/scenario/fake_font_layer.h"
#include "tests/scenario/recording_layers.h"

namespace {

stMessageSetting GameSetting() {
    stMessageSetting s;
    s.fontSize = 24;
    s.rubyFontSize = 12;
    s.lineSpacing = 10;  // line height 10 + 12 + 24 = 46
    s.charWait = 1;
    s.markWait = 12;
    s.endWait = 120;
    return s;
}

struct Placed {
    std::string text;
    float x, y;
};

struct Kit {
    CallLog log;
    std::shared_ptr<FakeFontLayer> font = MakeGameFont();
    DrawFunctionLayer layers{std::make_shared<RecordingDrawLayer>(&log), font};
    stMessageSetting setting = GameSetting();

    std::shared_ptr<StringDrawObject> Build(const std::string& text, const CADVRect* clip = nullptr,
                                            CADVRect* outSize = nullptr) {
        MessageStructureList message;
        MessageParser(text).ParseAll(message);
        auto group = std::make_shared<StringDrawObject>(CADVPoint(318, 504));
        group->Build(message, &layers, setting, clip, outSize);
        return group;
    }
};

std::vector<Placed> Characters(const StringDrawObject& group) {
    std::vector<Placed> out;
    for (const auto& child : group.Children)
        if (auto* t = dynamic_cast<TextDrawObject*>(child.get()))
            out.push_back({std::string(t->Text.begin(), t->Text.end()), t->Base.p.Px, t->Base.p.Py});
    return out;
}

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

TEST(MessageLayout, LinesStartBelowTheRubyRoomAndWrapAtTheClip) {
    Kit kit;
    const CADVRect clip(320, 520, 655, 160);  // right edge 975
    const auto chars = Characters(*kit.Build(Repeat("あ", 60), &clip));
    ASSERT_EQ(chars.size(), 60u);
    // First line at 504 + 12 = 516; 25 per line: the 25th spans 942..968, the 26th would end at 994.
    EXPECT_EQ(chars[0].x, 318);
    EXPECT_EQ(chars[0].y, 516);
    EXPECT_EQ(chars[24].x, 942);
    EXPECT_EQ(chars[24].y, 516);
    EXPECT_EQ(chars[25].x, 318);
    EXPECT_EQ(chars[25].y, 562);  // 516 + 46
    EXPECT_EQ(chars[50].x, 318);
    EXPECT_EQ(chars[50].y, 608);
    EXPECT_EQ(chars[59].x, 318 + 9 * 26);
}

TEST(MessageLayout, CharacterEndingOnTheClipEdgeStays) {
    Kit kit;
    const CADVRect clip(320, 520, 648, 160);  // right edge 968 = 318 + 25 x 26
    const auto chars = Characters(*kit.Build(Repeat("あ", 26), &clip));
    EXPECT_EQ(chars[24].y, 516);
    EXPECT_EQ(chars[25].y, 562);
    // Without a clip nothing wraps.
    const auto free = Characters(*kit.Build(Repeat("あ", 40)));
    EXPECT_EQ(free[39].x, 318 + 39 * 26);
    EXPECT_EQ(free[39].y, 516);
}

TEST(MessageLayout, SentenceEndSpacingGoesAfterTheLastMarkOfARun) {
    const struct {
        const char* text;
        std::vector<float> xs;
    } cases[] = {
        {"。」", {318, 318 + 26 + 5}},
        {"！？a", {318, 344, 344 + 26 + 5}},
        {"。<red>。</red>", {318, 349}},  // a mark ending a run always gets it
        {"a", {318}},
    };
    for (const auto& c : cases) {
        Kit kit;
        kit.setting.markSpacing = 5;
        const auto chars = Characters(*kit.Build(c.text));
        ASSERT_EQ(chars.size(), c.xs.size()) << c.text;
        for (std::size_t i = 0; i < chars.size(); ++i) EXPECT_EQ(chars[i].x, c.xs[i]) << c.text << " #" << i;
    }
    // The extra advance counts in the laid-out width: 26 + (26 + 5).
    Kit kit;
    kit.setting.markSpacing = 5;
    CADVRect size;
    kit.Build("！？", nullptr, &size);
    EXPECT_EQ(size.Sx, 57);
    EXPECT_EQ(size.Sy, 36);  // 24 + 12
}

TEST(MessageLayout, RubyIsCentredAboveItsBaseBetweenTwoFontChanges) {
    Kit kit;
    kit.setting.rubyColor = 0xFF00FFFFu;
    const auto group = kit.Build("<rubi:か>漢字</rubi>い");
    const auto chars = Characters(*group);
    ASSERT_EQ(chars.size(), 4u);
    EXPECT_EQ(chars[0].text, "漢");
    EXPECT_EQ(chars[1].x, 344);
    // Base 52 px, ruby 12 px: 318 + (52 - 12) / 2 = 338, 12 px above the line.
    EXPECT_EQ(chars[2].text, "か");
    EXPECT_EQ(chars[2].x, 338);
    EXPECT_EQ(chars[2].y, 504);
    EXPECT_EQ(chars[3].text, "い");
    EXPECT_EQ(chars[3].x, 370);
    EXPECT_EQ(chars[3].y, 516);
    // start change, 漢, 字, ruby change, か, restoring change, い, end change.
    ASSERT_EQ(group->Children.size(), 8u);
    auto* toRuby = dynamic_cast<TextChangeObject*>(group->Children[3].get());
    ASSERT_NE(toRuby, nullptr);
    EXPECT_EQ(toRuby->FontSize, 12);
    EXPECT_EQ(toRuby->Color, 0xFF00FFFFu);
    auto* back = dynamic_cast<TextChangeObject*>(group->Children[5].get());
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->FontSize, 26);  // 24 is not loaded: the font in force stayed 26
    EXPECT_EQ(back->Color, 0xFFFFFFFFu);
}

TEST(MessageLayout, RubyGroupThatDoesNotFitMovesWhole) {
    Kit kit;
    const CADVRect clip(320, 520, 655, 160);  // right edge 975
    // 24 characters end at 942; the 52 px base would end at 994.
    const auto chars = Characters(*kit.Build(Repeat("あ", 24) + "<rubi:かんじ>漢字</rubi>い", &clip));
    ASSERT_EQ(chars.size(), 24u + 2 + 3 + 1);
    EXPECT_EQ(chars[24].x, 318);
    EXPECT_EQ(chars[24].y, 562);
    EXPECT_EQ(chars[25].x, 344);
    // Ruby 36 px over 52: 318 + 8, on the new line's ruby room 562 - 12.
    EXPECT_EQ(chars[26].x, 326);
    EXPECT_EQ(chars[26].y, 550);
    EXPECT_EQ(chars[29].text, "い");
    EXPECT_EQ(chars[29].x, 370);
    EXPECT_EQ(chars[29].y, 562);
}

TEST(MessageLayout, LineFeedsMoveByTheLineHeightOrTheRubySize) {
    Kit kit;
    auto chars = Characters(*kit.Build("あ\nい"));
    EXPECT_EQ(chars[1].x, 318);
    EXPECT_EQ(chars[1].y, 562);
    chars = Characters(*kit.Build("<red>あ\nい</red>"));
    EXPECT_EQ(chars[1].y, 562);
    // Ruby "か<LF>な" over 漢字: measured from its last line (12 px), so it starts at 318 + 20.
    chars = Characters(*kit.Build("<rubi:か\nな>漢字</rubi>"));
    ASSERT_EQ(chars.size(), 4u);
    EXPECT_EQ(chars[2].x, 338);
    EXPECT_EQ(chars[2].y, 504);
    EXPECT_EQ(chars[3].x, 318);
    EXPECT_EQ(chars[3].y, 516);  // 504 + 12
}

TEST(MessageLayout, IconAdvancesItsWidthAndTheCharacterSpacing) {
    Kit kit;
    kit.setting.charSpacing = 2;
    std::string asked;
    kit.setting.iconHandler = [&](const std::string& name, CADVRect& rect, uint32_t& colour) -> stImageSet* {
        asked = name;
        rect = CADVRect(60, 0, 30, 30);
        colour = 0x80FFFFFFu;
        return nullptr;
    };
    const auto group = kit.Build("<icon:heart/>あ");
    EXPECT_EQ(asked, "heart");
    ASSERT_EQ(group->Children.size(), 4u);
    auto* icon = dynamic_cast<ImageDrawObject*>(group->Children[1].get());
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->Base.p.Px, 318);
    EXPECT_EQ(icon->Base.p.Py, 516);
    EXPECT_EQ(icon->Base.Sx, 30);
    EXPECT_EQ(icon->SrcRect.p.Px, 60);
    EXPECT_EQ(icon->BaseColor, 0x80FFFFFFu);
    EXPECT_EQ(Characters(*group)[0].x, 350);  // 318 + 30 + 2

    Kit bare;
    EXPECT_THROW(bare.Build("<icon:heart/>"), std::runtime_error);
}

TEST(MessageLayout, EmptyTextLeavesThePenAndEmitsNothing) {
    Kit kit;
    TextMessageStructure empty("");
    int emitted = 0;
    const MessageBuildCallback count = [&](eMessageType, const char*, int32_t,
                                           std::shared_ptr<IDrawObject>&) { ++emitted; };
    CADVPoint out(0, 0);
    empty.Build(kit.setting, &kit.layers, CADVPoint(10, 20), CADVPoint(40, 50), 46, count, nullptr, out);
    EXPECT_EQ(out.Px, 40);
    EXPECT_EQ(out.Py, 50);
    EXPECT_EQ(emitted, 0);
    // A ruby tag with no base lays out nothing either.
    CADVRect size;
    const auto group = kit.Build("<rubi:x/>", nullptr, &size);
    EXPECT_EQ(group->Children.size(), 2u);  // the two font changes of the string itself
    EXPECT_EQ(size.Sx, 0);
}

TEST(MessageLayout, FontAndColourAfterAGroupAreThoseBeforeIt) {
    Kit kit;
    kit.setting.textOptionHandler = [](const std::string& name, const std::string&, uint16_t, uint32_t,
                                       uint32_t, std::optional<uint16_t>&, std::optional<uint32_t>& colour,
                                       std::optional<uint32_t>& size) {
        if (name == "red") colour = 0xFFFF0000u;
        if (name == "small") size = 12;
    };
    kit.font->SetFont(12, static_cast<int16_t>(0x8000));
    kit.font->SetColor(0xFF00FF00u);
    const auto group = kit.Build("<red>あ<small>い</small></red><rubi:か>字</rubi>");
    // Building leaves the back end as it found it.
    EXPECT_EQ(kit.font->Size, 12);
    EXPECT_EQ(static_cast<uint16_t>(kit.font->Flags), 0x8000);
    EXPECT_EQ(kit.font->Color, 0xFF00FF00u);
    // And so does drawing, whatever was in force when the draw began.
    kit.font->SetFont(26, 0);
    kit.font->SetColor(0xFFFFFFFFu);
    group->Update(false);
    group->Draw(kit.layers.Draw.get(), kit.font.get(), &group->Current, 0, 0xFFFFFFFFu, 0);
    EXPECT_EQ(kit.font->Size, 12);
    EXPECT_EQ(static_cast<uint16_t>(kit.font->Flags), 0x8000);
    EXPECT_EQ(kit.font->Color, 0xFF00FF00u);
    // The span's colour lives in its font change.
    auto* red = dynamic_cast<TextChangeObject*>(group->Children[1].get());
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->Color, 0xFFFF0000u);
}

}  // namespace
