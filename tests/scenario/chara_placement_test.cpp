// Characters on the talk screen: which calls placing, lighting, dimming and removing make, the character
// errors raised into scripts, message labels, backlog entries and voice times.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/scenario/talk_fixture.h"

namespace {

using talktest::TalkFixture;
using Calls = std::vector<std::string>;

class CharaPlacementTest : public TalkFixture {
protected:
    void SetUp() override {
        TalkFixture::SetUp();
        ASSERT_TRUE(MakeLayer());
        for (const char* name : {"A", "B", "D"}) {
            stCharaEntry entry;
            entry.Name = name;
            entry.DisplayName = std::string("<tume>") + name + "</tume>";
            Layer->Charas[name] = entry;
        }
    }
    // Runs `code` and returns the character calls it made on the talk screen, in order. Messages yield,
    // placements return: the result expected by default is "yield" when the code shows a message.
    Calls Run(const std::string& code, std::string expected = "") {
        if (expected.empty()) expected = code.find("message") != std::string::npos ? "yield" : "ok";
        Layer->Recorder->Calls.clear();
        EXPECT_EQ(RunLua(code), expected) << code;
        Calls out;
        for (const std::string& line : Layer->Recorder->Calls)
            if (line.find("Chara") != std::string::npos || line.rfind("ShowMessage", 0) == 0)
                out.push_back(line);
        return out;
    }
    const stPositionSlot& Slot(int p) { return Layer->Positions[static_cast<size_t>(p)]; }
};

TEST_F(CharaPlacementTest, SpeakersAreRebuiltOnlyWhenTheirPictureChanges) {
    EXPECT_EQ(Run("g_ADVObject:active('A', 0, 1)"), (Calls{"ShowChara 0 1"}));
    EXPECT_TRUE(Slot(0).Used && Slot(0).Active);
    EXPECT_EQ(Slot(0).Face, 1);
    // Same position, face and mirror: the screen is not touched.
    EXPECT_EQ(Run("g_ADVObject:active('A', nil, 1)"), Calls{});
    EXPECT_EQ(Run("g_ADVObject:active('A', nil, nil)"), Calls{});
    // Another face: removed and shown again.
    EXPECT_EQ(Run("g_ADVObject:active('A', nil, 2)"), (Calls{"RemoveChara 0 1", "ShowChara 0 1"}));
    EXPECT_EQ(Slot(0).Face, 2);
    // Moving to another position.
    EXPECT_EQ(Run("g_ADVObject:active('A', 3, nil)"), (Calls{"RemoveChara 0 1", "ShowChara 3 1"}));
    EXPECT_FALSE(Slot(0).Used);
    // The face of a moved speaker without a given face: 0 (its old slot is gone).
    EXPECT_EQ(Slot(3).Face, 0);
}

TEST_F(CharaPlacementTest, DimmedSpeakerMadeActiveIsLitNotRebuilt) {
    Run("g_ADVObject:active('A', 0, nil)");
    // B speaks: A is dimmed in place.
    EXPECT_EQ(Run("g_ADVObject:active('B', 1, nil)"), (Calls{"SetCharaInactive 0", "ShowChara 1 1"}));
    EXPECT_FALSE(Slot(0).Active);
    EXPECT_EQ(Run("g_ADVObject:active('A', nil, nil)"), (Calls{"SetCharaInactive 1", "SetCharaActive 0"}));
    EXPECT_TRUE(Slot(0).Active);
    EXPECT_FALSE(Slot(1).Active);
}

TEST_F(CharaPlacementTest, PlacingOverAnotherRemovesItFirst) {
    Run("g_ADVObject:active('A', 0, nil)");
    EXPECT_EQ(Run("g_ADVObject:inactive('B', 0, nil)"), (Calls{"RemoveChara 0 1", "ShowChara 0 0"}));
    EXPECT_EQ(Slot(0).CharaName, "B");
    EXPECT_FALSE(Layer->FindPositionByName("A"));
    EXPECT_EQ(Run("g_ADVObject:active('D', 0, nil)"), (Calls{"RemoveChara 0 0", "ShowChara 0 1"}));
}

TEST_F(CharaPlacementTest, ErrorsReachTheScriptAndEarlierStepsStay) {
    EXPECT_EQ(Run("g_ADVObject:active('A', 4, nil)", "error: c-string: 'ポジション番号が不正です: 4'"),
              Calls{});
    EXPECT_EQ(Run("g_ADVObject:inactive('A', -1, nil)", "error: c-string: 'ポジション番号が不正です: -1'"),
              Calls{});
    EXPECT_EQ(Run("g_ADVObject:message('A', 'hi', nil)", "error: c-string: 'キャラが設置されていません: A'"),
              Calls{});
    EXPECT_EQ(Run("g_ADVObject:active('A', nil, nil)", "error: c-string: 'キャラが設置されていません: A'"),
              Calls{});
    // Standing but not registered: placed, then the label fails.
    EXPECT_EQ(Run("g_ADVObject:active('Z', 2, nil)"), (Calls{"ShowChara 2 1"}));
    EXPECT_EQ(Run("g_ADVObject:message('Z', 'hi', nil)", "error: c-string: 'キャラが登録されていません: Z'"),
              Calls{});
    EXPECT_TRUE(Slot(2).Active);
    EXPECT_TRUE(Layer->Backlog.empty());
    // A names text without a name has no first speaker.
    EXPECT_EQ(
        Run("g_ADVObject:messageMulti(';', 'hi', nil)", "error: c-string: 'キャラが設置されていません: '"),
        Calls{});
    EXPECT_THROW(Layer->GetRegisteredChara("nobody"), const char*);
}

TEST_F(CharaPlacementTest, MessageMultiLabelsBothAndDimsTheOthers) {
    Run("g_ADVObject:active('A', 0, 3) g_ADVObject:active('B', 1, nil) g_ADVObject:active('D', 2, nil)");
    EXPECT_EQ(Run("g_ADVObject:messageMulti('A;B', 'hi', nil)"),
              (Calls{"SetCharaInactive 2", "SetCharaActive 0", "SetCharaActive 1", "ShowMessage 0 hi 3 0"}));
    ASSERT_EQ(Layer->Backlog.size(), 1u);
    const stBacklogEntry& entry = Layer->Backlog.front();
    EXPECT_EQ(entry.Label, "<tume>A</tume><tume>&</tume><tume>B</tume>");
    EXPECT_EQ(entry.CharaName, "A");
    EXPECT_EQ(entry.Text, "hi");
    EXPECT_EQ(entry.Face, 3);
    EXPECT_EQ(entry.Side, 0);  // the recording screen: positions 0-1 side 0
    EXPECT_EQ(entry.Voice, -1);
    // Given faces, one per name; the message shows face 0 of the list.
    EXPECT_EQ(Run("g_ADVObject:messageMulti('B;A', 'yo', {5, nil})"),
              (Calls{"RemoveChara 1 1", "ShowChara 1 1", "ShowMessage 1 yo 5 0"}));
    EXPECT_EQ(Slot(1).Face, 5);
    EXPECT_EQ(Slot(0).Face, 3);
    EXPECT_EQ(Layer->Backlog.front().Side, 0);
}

TEST_F(CharaPlacementTest, VoicesGiveTheirTimeUnlessSkipIsHeld) {
    Run("g_ADVObject:active('A', 2, nil)");
    // The test layer's voices last 30 frames, plus the voice wait of 15.
    EXPECT_EQ(Run("g_ADVObject:messageWithVoice('A', 'v', 7, nil)"), (Calls{"ShowMessage 2 v 0 45"}));
    EXPECT_EQ(Layer->Events, (std::vector<std::string>{"PlayVoice A 7"}));
    EXPECT_EQ(Layer->Backlog.front().Voice, 7);
    EXPECT_EQ(Layer->Backlog.front().Side, 1);
    Layer->Skipping = true;
    EXPECT_EQ(Run("g_ADVObject:messageWithVoice('A', 'w', 8, nil)"), (Calls{"ShowMessage 2 w 0 0"}));
    EXPECT_EQ(Layer->Events.size(), 1u);
}

TEST_F(CharaPlacementTest, MessageWithoutANameDimsTheFirstSpeakerOnly) {
    Run("g_ADVObject:active('A', 1, nil) g_ADVObject:active('B', 3, nil) g_ADVObject:messageMulti('A;B', "
        "'x', nil)");
    EXPECT_TRUE(Slot(1).Active && Slot(3).Active);
    EXPECT_EQ(Run("g_ADVObject:messageNoName('n', nil)"),
              (Calls{"SetCharaInactive 1", "ShowMessage 0 n 0 0"}));
    EXPECT_FALSE(Slot(1).Active);
    EXPECT_TRUE(Slot(3).Active);
    const stBacklogEntry& entry = Layer->Backlog.front();
    EXPECT_EQ(entry.Label, "");
    EXPECT_EQ(entry.CharaName, "");
    EXPECT_EQ(entry.Face, -1);
    EXPECT_EQ(entry.Side, -1);
    EXPECT_EQ(entry.Voice, -1);
    EXPECT_EQ(Run("g_ADVObject:messageNoName('m', 2)"), (Calls{"SetCharaInactive 3", "ShowMessage 2 m 0 0"}));
}

// setMirror changes nothing until the character is next placed; dimming never compares the flag.
TEST_F(CharaPlacementTest, MirrorChangesShowOnTheNextPlacement) {
    Run("g_ADVObject:active('A', 0, nil)");
    EXPECT_EQ(Run("g_ADVObject:setMirror(0, true)"), Calls{});
    EXPECT_EQ(Run("g_ADVObject:active('A', nil, nil)"), (Calls{"RemoveChara 0 1", "ShowChara 0 1"}));
    EXPECT_TRUE(Slot(0).Mirror);
    // inactive compares the flag: rebuilt, now dimmed.
    Run("g_ADVObject:setMirror(0, false)");
    EXPECT_EQ(Run("g_ADVObject:inactive('A', nil, nil)"), (Calls{"RemoveChara 0 1", "ShowChara 0 0"}));
    EXPECT_FALSE(Slot(0).Mirror);
    // Dimming by another speaker never rebuilds, whatever the flag.
    Run("g_ADVObject:active('A', nil, nil)");
    Run("g_ADVObject:setMirror(0, true)");
    EXPECT_EQ(Run("g_ADVObject:active('B', 1, nil)"), (Calls{"SetCharaInactive 0", "ShowChara 1 1"}));
}

TEST_F(CharaPlacementTest, DeleteRemovesEveryPositionWithItsActiveFlag) {
    Run("g_ADVObject:active('A', 0, nil) g_ADVObject:inactive('B', 2, nil)");
    EXPECT_EQ(Run("g_ADVObject:deleteChara('B')"), (Calls{"RemoveChara 2 0"}));
    EXPECT_EQ(Run("g_ADVObject:deleteAllChara()"),
              (Calls{"RemoveChara 0 1", "RemoveChara 1 0", "RemoveChara 2 0", "RemoveChara 3 0"}));
    for (int p = 0; p < 4; ++p) EXPECT_FALSE(Slot(p).Used);
}

}  // namespace
