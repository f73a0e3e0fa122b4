// The game's talk screen over the scenario layer: message lines and wrapping, the backlog view and its
// arrows, hiding the window, character pictures and name labels on their layers, full-screen pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scenario/draw_function_layer.h"
#include "scenario/image_draw_object.h"
#include "scenario/kivkiv_adv_draw_layer.h"
#include "scenario/null_draw_object.h"
#include "scenario/sent_string_draw_object.h"
#include "scenario/string_draw_object.h"
#include "scenario/text_draw_object.h"
#include "tests/scenario/fake_font_layer.h"
#include "tests/scenario/talk_fixture.h"

namespace {

using talktest::TalkFixture;
using talktest::TestLayer;

class ScreenLayer : public TestLayer {
public:
    using TestLayer::TestLayer;
    std::shared_ptr<ADVDrawLayer> CreateDrawLayer() override {
        auto screen = std::make_shared<kivkivADVDrawLayer>(DrawFunctions, this);
        Talk = screen.get();
        return screen;
    }
    kivkivADVDrawLayer* Talk = nullptr;
};

struct Placed {
    std::string text;
    float x, y;
};

std::vector<Placed> Characters(const IDrawObject& object) {
    std::vector<Placed> out;
    for (const auto& child : dynamic_cast<const StringDrawObject&>(object).Children)
        if (auto* t = dynamic_cast<TextDrawObject*>(child.get()))
            out.push_back({std::string(t->Text.begin(), t->Text.end()), t->Base.p.Px, t->Base.p.Py});
    return out;
}

std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
}

class TalkScreenTest : public TalkFixture {
protected:
    void SetUp() override {
        TalkFixture::SetUp();
        ASSERT_TRUE(MakeLayer<ScreenLayer>());
        Screen = static_cast<ScreenLayer&>(*Layer).Talk;
        ASSERT_TRUE(Screen);
        // The game's fonts (26 and 12 loaded) and text settings.
        Layer->DrawFunctions->Font = MakeGameFont();
        stMessageSetting& s = Layer->MessageSetting;
        s.fontSize = 24;
        s.rubyFontSize = 12;
        s.lineSpacing = 10;  // line height 12 + 24 + 10 = 46
        s.charWait = 1;
        s.markWait = 12;
    }
    // Layer key of a drawable in the draw list; nothing when it is not there.
    std::optional<int32_t> LayerOf(const std::shared_ptr<IDrawObject>& object) {
        for (const stLayerObject& entry : Layer->DrawFunctions->Objects)
            if (entry.Object == object) return entry.Layer;
        return std::nullopt;
    }
    // The texts of the backlog view: first character and origin y, in draw-list order.
    std::vector<std::string> BacklogTexts() {
        std::vector<std::string> out;
        for (const stLayerObject& entry : Layer->DrawFunctions->Objects) {
            if (entry.Layer != -12 || entry.Object->GetPos()->Px != 298) continue;
            const auto chars = Characters(*entry.Object);
            out.push_back(chars.at(0).text + chars.at(1).text + "@" +
                          std::to_string(static_cast<int>(entry.Object->GetPos()->Py)));
        }
        return out;
    }
    kivkivADVDrawLayer* Screen = nullptr;
};

TEST_F(TalkScreenTest, MessageLinesStartAtTheTextOriginAndWrapBefore975) {
    Screen->ShowMessage(0, Repeat("あ", 60).c_str(), 0, 0);
    ASSERT_TRUE(Screen->MessageText);
    EXPECT_EQ(LayerOf(Screen->MessageText), 1);
    const auto chars = Characters(*Screen->MessageText);
    ASSERT_EQ(chars.size(), 60u);
    // 26 pixels each from 318: the 25th spans 942..968, the 26th would end at 994 > 975.
    EXPECT_EQ(chars[0].x, 318);
    EXPECT_EQ(chars[0].y, 516);
    EXPECT_EQ(chars[24].x, 942);
    EXPECT_EQ(chars[25].x, 318);
    EXPECT_EQ(chars[25].y, 562);
    EXPECT_EQ(chars[50].y, 608);
    // Moved to (100, 200): 33 fit (100 + 33 x 26 = 958), the 34th would end at 984.
    Screen->TextOrigin = CADVPoint(100, 200);
    Screen->ShowMessage(0, Repeat("あ", 40).c_str(), 0, 0);
    const auto moved = Characters(*Screen->MessageText);
    EXPECT_EQ(moved[0].x, 100);
    EXPECT_EQ(moved[0].y, 200);
    EXPECT_EQ(moved[32].x, 932);
    EXPECT_EQ(moved[32].y, 200);
    EXPECT_EQ(moved[33].x, 100);
    EXPECT_EQ(moved[33].y, 246);
}

TEST_F(TalkScreenTest, BacklogShowsThreeEntriesAndScrollsWithItsArrows) {
    for (int i = 4; i >= 0; --i) {
        stBacklogEntry entry;
        entry.Label = i == 0 ? "Ab" : "";
        entry.Text = "t" + std::to_string(i);
        Layer->Backlog.push_front(entry);
    }
    Screen->OpenBacklog();
    Screen->RefreshBacklog();
    EXPECT_EQ(LayerOf(Screen->BacklogPanel), -10);
    // Newest at the bottom: 208 x 2 + 83 - 10 = 489, 208 + 83 = 291, 83 + 10 = 93.
    EXPECT_EQ(BacklogTexts(), (std::vector<std::string>{"t0@489", "t1@291", "t2@93"}));
    EXPECT_EQ(LayerOf(Screen->BacklogUpArrow), -10);
    EXPECT_FALSE(LayerOf(Screen->BacklogDownArrow));
    // Entry 0's label "Ab": 2 x 13 = 26 wide, centred on 161 -> 148.
    bool labelSeen = false;
    for (const stLayerObject& entry : Layer->DrawFunctions->Objects)
        if (entry.Layer == -12 && entry.Object->GetPos()->Px == 148) {
            labelSeen = true;
            EXPECT_EQ(entry.Object->GetPos()->Py, 489);
            EXPECT_EQ(dynamic_cast<StringDrawObject&>(*entry.Object).Children.at(1)->BaseColor, 0xFFFFF0F0u);
        }
    EXPECT_TRUE(labelSeen);
    for (int step = 0; step < 2; ++step) {
        Screen->ScrollBacklog(false);
        Screen->RefreshBacklog();
    }
    EXPECT_EQ(BacklogTexts(), (std::vector<std::string>{"t2@489", "t3@291", "t4@93"}));
    EXPECT_FALSE(LayerOf(Screen->BacklogUpArrow));
    EXPECT_EQ(LayerOf(Screen->BacklogDownArrow), -10);
    Screen->ScrollBacklog(false);
    EXPECT_EQ(Screen->BacklogTop, 2);
    Screen->ScrollBacklog(true);
    EXPECT_EQ(Screen->BacklogTop, 1);
    Screen->CloseBacklog();
    EXPECT_TRUE(BacklogTexts().empty());
    EXPECT_FALSE(Screen->BacklogPanel);
}

TEST_F(TalkScreenTest, TwoEntriesCannotScrollAndABrokenEntryIsLeftOut) {
    for (const char* text : {"<broken", "t1", "t0"}) {
        stBacklogEntry entry;
        entry.Text = text;
        Layer->Backlog.push_front(entry);
    }
    Layer->Backlog.pop_back();  // two entries: t0 (newest), t1
    Screen->OpenBacklog();
    Screen->ScrollBacklog(false);
    Screen->RefreshBacklog();
    EXPECT_EQ(Screen->BacklogTop, 0);
    EXPECT_EQ(BacklogTexts(), (std::vector<std::string>{"t0@489", "t1@291"}));
    EXPECT_FALSE(LayerOf(Screen->BacklogUpArrow));
    EXPECT_FALSE(LayerOf(Screen->BacklogDownArrow));
    // The oldest is drawn in 0xFFF0F0F0.
    for (const stLayerObject& entry : Layer->DrawFunctions->Objects)
        if (entry.Layer == -12 && entry.Object->GetPos()->Py == 291) {
            EXPECT_EQ(dynamic_cast<StringDrawObject&>(*entry.Object).Children.at(1)->BaseColor, 0xFFF0F0F0u);
        }
    // A text that does not parse: the view shows the others.
    stBacklogEntry broken;
    broken.Text = "<broken";
    Layer->Backlog.push_front(broken);
    EXPECT_NO_THROW(Screen->RefreshBacklog());
    EXPECT_EQ(BacklogTexts(), (std::vector<std::string>{"t0@291", "t1@93"}));
}

TEST_F(TalkScreenTest, CharactersLabelsHidingAndFullScreenPictures) {
    WriteFile(
        "chara/n/old_setting.xml",
        "<talk><image><name>n</name><ext>png</ext><width>400</width><height>600</height>"
        "<center_x>150</center_x><side_face_num>2</side_face_num><face_num>4</face_num></image></talk>");
    ASSERT_EQ(RunLua("g_ADVObject:regChara('N', 'chara/n', 'Nn') g_ADVObject:regChara('M', 'chara/n', 'M')"),
              "ok");
    ASSERT_EQ(RunLua("g_ADVObject:inactive('N', 2, nil) g_ADVObject:active('M', 0, nil)"), "ok");
    const auto listener = Screen->Pictures[2];
    ASSERT_TRUE(listener);
    EXPECT_EQ(LayerOf(listener), 7);
    EXPECT_EQ(listener->BaseColor, 0xFFAAAAAAu);
    // Old format on position 2: anchor 701 - (400 - 150) = 451, y 720 - 600; the slide starts 20 further out.
    EXPECT_EQ(listener->Base.p.Px, 451);
    EXPECT_EQ(listener->Base.p.Py, 120);
    EXPECT_EQ(LayerOf(Screen->Pictures[0]), 5);
    EXPECT_EQ(Screen->ActiveCount, 1);
    ASSERT_TRUE(Screen->NameLabels[0]);
    EXPECT_EQ(LayerOf(*Screen->NameLabels[0]), 0);
    // "M" at 26: 13 wide, centred on 153 -> 147 (integer half 6).
    EXPECT_EQ((*Screen->NameLabels[0])->GetPos()->Px, 147);
    EXPECT_EQ((*Screen->NameLabels[0])->GetPos()->Py, 513);
    // N speaks: M dimmed (label dropped, picture to 7), N lit on 5.
    ASSERT_EQ(RunLua("g_ADVObject:active('N', nil, nil)"), "ok");
    EXPECT_FALSE(Screen->NameLabels[0]);
    EXPECT_EQ(LayerOf(Screen->Pictures[0]), 7);
    EXPECT_EQ(LayerOf(Screen->Pictures[2]), 5);
    EXPECT_EQ(Screen->Pictures[2]->BaseColor, 0xFFFFFFFFu);
    EXPECT_EQ(Screen->ActiveCount, 1);
    // Hiding the window hides layers 0 to 4 only.
    Screen->HideWindow();
    EXPECT_EQ(Layer->DrawFunctions->HiddenLayers, (std::unordered_set<int32_t>{0, 1, 2, 3, 4}));
    Screen->ShowWindow();
    EXPECT_TRUE(Layer->DrawFunctions->HiddenLayers.empty());
    // Full-screen pictures: 0 to 5 only.
    const size_t before = Layer->DrawFunctions->Objects.size();
    Screen->DrawBG(6);
    Screen->DrawBG(-1);
    EXPECT_EQ(Layer->DrawFunctions->Objects.size(), before);
    Screen->DrawBG(3);
    EXPECT_EQ(Layer->DrawFunctions->Objects.size(), before + 1);
    EXPECT_EQ(std::prev(Layer->DrawFunctions->Objects.end())->Layer, 12);
    // During skip-all a picture nobody shows.
    Layer->SkipAll = true;
    const auto stand_in = Screen->GetCharaDrawObject(2);
    EXPECT_TRUE(std::dynamic_pointer_cast<NullDrawObject>(stand_in));
    EXPECT_FALSE(LayerOf(stand_in));
    Layer->SkipAll = false;
    EXPECT_EQ(Screen->GetCharaDrawObject(2), Screen->Pictures[2]);
    // Removing a speaker takes its label and picture.
    ASSERT_EQ(RunLua("g_ADVObject:deleteChara('N')"), "ok");
    EXPECT_FALSE(Screen->Pictures[2]);
    EXPECT_EQ(Screen->ActiveCount, 0);
}

TEST_F(TalkScreenTest, MalformedMarkupFailsTheScriptCallWithTheEmptyText) {
    stCharaEntry entry;
    entry.Name = "A";
    entry.DisplayName = "<tume>A</tume>";
    Layer->Charas["A"] = entry;
    ASSERT_EQ(RunLua("g_ADVObject:active('A', 0, nil)"), "ok");
    for (const char* raw : {"<red>x</blue>", "<red>x", "<icon:a>b</icon>", "</x>"}) {
        const std::string text = raw;
        EXPECT_EQ(RunLua("g_ADVObject:messageNoName('" + text + "', nil)"), "error: c-string: ''") << text;
        EXPECT_EQ(RunLua("g_ADVObject:message('A', '" + text + "', nil)"), "error: c-string: ''") << text;
    }
    // A well-formed text still shows.
    EXPECT_EQ(RunLua("g_ADVObject:message('A', '<red>x</red>', nil)"), "yield");
}

// The speakers of one message share one name label centred on (153, 513) that names them all, as the
// backlog writes its label: the first speaker's name, a narrow "&", the next one's. Two labels on that one
// place would draw the names over each other. With the fake font every glyph here is 13 wide.
TEST_F(TalkScreenTest, SpeakersOfOneMessageShareOneLabelNamingThemAll) {
    for (const char* name : {"A", "B", "C"}) {
        stCharaEntry entry;
        entry.Name = name;
        entry.DisplayName = std::string("<tume>") + (name[0] == 'B' ? "Bb" : name) + "</tume>";
        Layer->Charas[name] = entry;
    }
    // The labels the next draw shows (a dropped one leaves the list when it is drawn).
    const auto labels = [this] {
        std::vector<std::shared_ptr<IDrawObject>> out;
        for (const stLayerObject& entry : Layer->DrawFunctions->Objects)
            if (entry.Layer == 0 && !entry.Object->Deleted) out.push_back(entry.Object);
        return out;
    };
    // Its glyphs as "text@x", and the label's own origin.
    const auto glyphs = [](const std::shared_ptr<IDrawObject>& label) {
        std::string out;
        for (const Placed& c : Characters(*label)) out += c.text + "@" + std::to_string(int(c.x)) + " ";
        return out + "at " + std::to_string(int(label->GetPos()->Px)) + "," +
               std::to_string(int(label->GetPos()->Py));
    };
    struct Case {
        std::vector<std::string> steps;  // script calls, one at a time, after A at 0 lit and B at 1 dimmed
        const char* label;               // the one label's glyphs
        std::vector<int> holders;
    };
    const std::string ab = "g_ADVObject:messageMulti('A;B', 'hi', nil)";
    const Case cases[] = {
        // "A&Bb": 4 x 13 = 52 wide, 153 - 26 = 127.
        {{ab}, "A@127 &@140 B@153 b@166 at 127,513", {0, 1}},
        // B speaks first, then A and B: A still leads, as in the backlog.
        {{"g_ADVObject:message('B', 'x', nil)", ab}, "A@127 &@140 B@153 b@166 at 127,513", {0, 1}},
        {{"g_ADVObject:messageMulti('B;A', 'hi', nil)"}, "B@127 b@140 &@153 A@166 at 127,513", {0, 1}},
        // Three: "A&Bb&C" 6 x 13 = 78 wide, 153 - 39 = 114.
        {{"g_ADVObject:inactive('C', 2, nil)", "g_ADVObject:messageMulti('A;B;C', 'hi', nil)"},
         "A@114 &@127 B@140 b@153 &@166 C@179 at 114,513",
         {0, 1, 2}},
        // Back to one speaker: B's label alone, as any single speaker's ("Bb" 26 wide: 140).
        {{ab, "g_ADVObject:message('B', 'x', nil)"}, "B@140 b@153 at 140,513", {1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps.back());
        ASSERT_EQ(RunLua("g_ADVObject:deleteAllChara() g_ADVObject:active('A', 0, nil) "
                         "g_ADVObject:inactive('B', 1, nil)"),
                  "ok");
        for (const std::string& step : c.steps) ASSERT_NE(RunLua(step).rfind("error", 0), 0u) << step;
        const auto shown = labels();
        ASSERT_EQ(shown.size(), 1u);
        EXPECT_EQ(glyphs(shown[0]), c.label);
        for (int p = 0; p < 4; ++p) {
            const bool holds = std::find(c.holders.begin(), c.holders.end(), p) != c.holders.end();
            EXPECT_EQ(Screen->NameLabels[static_cast<size_t>(p)] == shown[0], holds) << p;
            EXPECT_EQ(Screen->NameLabels[static_cast<size_t>(p)].has_value(), holds) << p;
        }
    }
    // The label is the backlog entry's: the same text, laid out alike.
    ASSERT_EQ(RunLua(ab), "yield");
    EXPECT_EQ(Layer->Backlog.front().Label, "<tume>A</tume><tume>&</tume><tume>Bb</tume>");
    // Taking B away leaves A's own label; taking A away leaves none.
    ASSERT_EQ(RunLua("g_ADVObject:deleteChara('B')"), "ok");
    ASSERT_EQ(labels().size(), 1u);
    EXPECT_EQ(glyphs(labels()[0]), "A@147 at 147,513");
    ASSERT_EQ(RunLua("g_ADVObject:deleteChara('A')"), "ok");
    EXPECT_TRUE(labels().empty());
    for (const auto& held : Screen->NameLabels) EXPECT_FALSE(held);
}

// The end of a scene clears the screen's own keys, -12 to 12. A script's picture on a key outside them
// stays, and the next scene draws it around its window (key 3).
TEST_F(TalkScreenTest, ResetClearsTheScreensKeysAndScriptPicturesBeyondThemStay) {
    ASSERT_EQ(RunLua("for _, key in ipairs({-40, -13, -12, 5, 12, 13, 40}) do "
                     "g_ADVObject:drawImage(key, 'a.png', CADVPoint(), CADVRect(0, 0, 4, 4), false) end"),
              "ok");
    const auto keys = [this] {
        std::vector<int32_t> out;
        for (const stLayerObject& entry : Layer->DrawFunctions->Objects) out.push_back(entry.Layer);
        return out;
    };
    EXPECT_EQ(keys(), (std::vector<int32_t>{-40, -13, -12, 5, 12, 13, 40}));
    Layer->Reset();
    EXPECT_EQ(keys(), (std::vector<int32_t>{-40, -13, 13, 40}));
    Screen->StartScript();
    EXPECT_EQ(LayerOf(Screen->MessageWindow), 3);
    Draws().clear();
    Layer->DrawFunctions->DrawAll();
    std::vector<int32_t> drawn;
    for (const RecordedCall& call : Draws())
        if (call.what == "image") drawn.push_back(call.layer);
    EXPECT_EQ(drawn, (std::vector<int32_t>{-40, -13, 3, 13, 40}));
}

}  // namespace
