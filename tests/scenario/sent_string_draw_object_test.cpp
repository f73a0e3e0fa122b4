// The typewriter string: reveal frames after characters and pause marks, the busy time it reports, a
// finish in mid-reveal, and the size of a name label.
#include "scenario/sent_string_draw_object.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "scenario/draw_effect_object.h"
#include "scenario/draw_function_layer.h"
#include "scenario/lua/adv_script_api.h"
#include "scenario/message_parser.h"
#include "scenario/scene_limits.h"
#include "scenario/text_draw_object.h"
#include "tests/scenario/fake_font_layer.h"
#include "tests/scenario/recording_layers.h"

namespace {

stMessageSetting GameSetting() {
    stMessageSetting s;
    s.fontSize = 24;
    s.rubyFontSize = 12;
    s.lineSpacing = 10;
    s.charWait = 1;
    s.markWait = 12;
    s.endWait = 120;
    return s;
}

struct Kit {
    CallLog log;
    std::shared_ptr<FakeFontLayer> font = MakeGameFont();
    DrawFunctionLayer layers{std::make_shared<RecordingDrawLayer>(&log), font};
    stMessageSetting setting = GameSetting();

    std::shared_ptr<SentStringDrawObject> Build(const std::string& text, int32_t minFrames = 0) {
        MessageStructureList message;
        MessageParser(text).ParseAll(message);
        auto group = std::make_shared<SentStringDrawObject>(CADVPoint(318, 504), &setting);
        group->Build(message, &layers, 0xFFFFFFFFu, minFrames, nullptr, nullptr);
        return group;
    }
};

std::vector<TextDrawObject*> Characters(const SentStringDrawObject& group) {
    std::vector<TextDrawObject*> out;
    for (const auto& child : group.Children)
        if (auto* t = dynamic_cast<TextDrawObject*>(child.get())) out.push_back(t);
    return out;
}

// The first frame (the Count passed to ApplyEffects) in which each character is opaque: update k
// applies frame k - 1.
std::vector<int> RevealFrames(SentStringDrawObject& group, int frames) {
    const auto chars = Characters(group);
    std::vector<int> first(chars.size(), -1);
    for (int frame = 0; frame < frames; ++frame) {
        group.Update(false);
        for (std::size_t i = 0; i < chars.size(); ++i)
            if (first[i] < 0 && (chars[i]->CurrentColor >> 24) == 0xFF) first[i] = frame;
    }
    return first;
}

TEST(SentString, CharactersAppearAfterTheirWaits) {
    const struct {
        const char* text;
        std::vector<int> frames;
        int remaining;
    } cases[] = {
        // あ at charWait 1, 、 one later, い after the 12-frame pause; 15 - 1 + 120 = 134.
        {"あ、い", {1, 2, 14}, 134},
        // Of the two … only the last waits 12: 1, 2, 3, 3 + 12.
        {"あ……い", {1, 2, 3, 15}, 135},
        // Ruby characters and font changes do not wait: い follows 字 at once, か with it.
        {"<rubi:か>字</rubi>い", {1, 2, 2}, 122},
        {"", {}, 121},
    };
    for (const auto& c : cases) {
        Kit kit;
        const auto group = kit.Build(c.text);
        EXPECT_EQ(group->Remaining, c.remaining) << c.text;
        EXPECT_EQ(RevealFrames(*group, 40), c.frames) << c.text;
    }
}

TEST(SentString, MinFramesBoundsTheBusyTime) {
    Kit kit;
    kit.setting.autoMode = true;
    const auto group = kit.Build("あ", 300);
    EXPECT_EQ(group->Remaining, 300);
    for (int i = 0; i < 299; ++i) group->Update(false);
    EXPECT_EQ(group->Remaining, 1);
    group->Update(false);
    EXPECT_EQ(group->Remaining, 0);
}

TEST(SentString, BusyUntilTheLastCharacterOrTheEndWaitInAutoMode) {
    for (const bool autoMode : {false, true}) {
        Kit kit;
        kit.setting.autoMode = autoMode;
        const auto group = kit.Build("あ、い");  // Remaining 134; い shows in frame 14 (the 15th update)
        int updates = 0;
        while (group->Remaining > 0 && updates < 1000) {
            group->Update(false);
            ++updates;
        }
        EXPECT_EQ(updates, autoMode ? 134 : 15);
    }
}

// The waits at the end of the range scripts may give them (an hour each) over a text at its longest, a
// letter a byte: every sum stays exact. Letter i (from 0) shows in frame 216000 x (i + 1); the busy time is
// the first wait, a wait a letter, less the last, plus the end wait: 216000 x 2049 = 442,584,000.
TEST(SentString, WaitsAtTheEndOfTheirRangeOverTheLongestTextAddUpExactly) {
    Kit kit;
    const auto hour = static_cast<int32_t>(kFramesRange.Hi);
    ASSERT_EQ(hour, 216000);
    kit.setting.charWait = kit.setting.markWait = kit.setting.endWait = hour;
    const auto group = kit.Build(std::string(kTextMaxBytes, 'x'));
    EXPECT_EQ(group->Remaining, 442584000);
    const auto chars = Characters(*group);
    ASSERT_EQ(chars.size(), kTextMaxBytes);
    // Hidden from frame 0, shown from its frame on (the second of its two steps).
    ASSERT_EQ(chars.back()->Effects->Items.size(), 2u);
    EXPECT_EQ(chars.back()->Effects->Items[1]->StartFrame, 442368000u);  // 216000 x 2048
    EXPECT_EQ(chars.front()->Effects->Items[1]->StartFrame, 216000u);
}

TEST(SentString, FinishShowsEverythingForGood) {
    Kit kit;
    const auto group = kit.Build("あ、い");
    group->Update(false);
    group->Update(false);
    group->Update(true);
    EXPECT_EQ(group->Remaining, 0);
    for (int i = 0; i < 20; ++i) {
        for (auto* c : Characters(*group)) EXPECT_EQ(c->CurrentColor >> 24, 0xFFu) << "update " << i;
        group->Update(false);
    }
}

TEST(SentString, NameLabelReportsItsSize) {
    Kit kit;
    MessageStructureList message;
    MessageParser("なまえ").ParseAll(message);
    StringDrawObject label(CADVPoint(10, 10));
    CADVRect size;
    label.Build(message, &kit.layers, kit.setting, nullptr, &size);
    EXPECT_EQ(size.Sx, 78);  // 3 x 26
    EXPECT_EQ(size.Sy, 36);  // 24 + 12
}

}  // namespace
