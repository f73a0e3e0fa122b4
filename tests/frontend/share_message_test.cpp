// The share message: its four lines, the Menu press that sends it, the link setting, the limits that keep it
// inside its 400-unit buffer, and the way through the stand-in share library.
#include "frontend/share_message.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "assets/sound_catalogue.h"
#include "engine/paths.h"
#include "game/save/save_data.h"
#include "game/scene/game_state.h"
#include "platform/os.h"
#include "tests/frontend/menu_fixture.h"

namespace {

// What the recording post function received, one entry per call.
std::vector<std::wstring>& Posted() {
    static std::vector<std::wstring> posted;
    return posted;
}
void RecordPost(const wchar_t* message) { Posted().emplace_back(message); }

// The message of the worked example: clear time 1:02:03, title "X:ぬくぬくボールマスター☆", 10 lives,
// 3 misses, link "L" (U+3000 is the ideographic space).
const wchar_t* const kExample =
    L"【ぬくぬくぼーる】くりあ！！\u3000\n"
    L"クリアタイム：1時間 2分 3秒\u3000輝ける称号：X:ぬくぬくボールマスター☆\u3000\n"
    L" 残ボールぺるの：10人\u3000ミス回数：3ぬく\u3000\n"
    L" L #ぬくぬくボール";
const char* const kExampleUtf8 =
    "【ぬくぬくぼーる】くりあ！！\u3000\n"
    "クリアタイム：1時間 2分 3秒\u3000輝ける称号：X:ぬくぬくボールマスター☆\u3000\n"
    " 残ボールぺるの：10人\u3000ミス回数：3ぬく\u3000\n"
    " L #ぬくぬくボール";

class ShareMessageTest : public menutest::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        Posted().clear();
        g_SeSecretmoon = &m_Secretmoon;
        m_Post = RecordPost;
        g_ShareLinks.PostFunc = &m_Post;
        ::setenv("NUKU_SHARE_LINK", "L", 1);
        // The example in slot 2; the other slots differ, so a message from the wrong slot shows.
        g_SaveData.Slot = 2;
        g_SaveData.Lives[0] = 7;
        g_SaveData.MissCount[0] = 70;
        g_SaveData.Lives[2] = 10;
        g_SaveData.MissCount[2] = 3;
        g_GameState.RankTitle = u"X:ぬくぬくボールマスター☆";
    }
    void TearDown() override {
        ::unsetenv("NUKU_SHARE_LINK");
        g_ShareLinks = stShareLinks{};
        MenuFixture::TearDown();
    }

    // One result-panel frame with Menu down or up.
    void Frame(bool menuDown) {
        if (menuDown) {
            SetButtons({eKeySlot::Menu});
        } else {
            SetButtons({});
        }
        PostClearTweet(1, 2, 3);
    }

    menutest::RecordingSound m_Secretmoon{"secretmoon"};
    SharePostFunc m_Post = nullptr;
};

TEST_F(ShareMessageTest, AMenuPressSendsTheFourLinesOfTheCurrentSlot) {
    Frame(false);
    EXPECT_TRUE(Posted().empty());
    Frame(true);
    ASSERT_EQ(Posted().size(), 1u);
    EXPECT_EQ(Posted()[0], kExample);
    EXPECT_EQ(menutest::Calls(), std::vector<std::string>{"secretmoon play"});
}

TEST_F(ShareMessageTest, HoldingMenuSendsOnceAndEachNewPressAgain) {
    // Frames: down (press), down, down (held), up, down (press), up, up.
    for (bool down : {true, true, true, false, true, false, false}) Frame(down);
    EXPECT_EQ(Posted().size(), 2u);
    EXPECT_EQ(menutest::Count("secretmoon play"), 2);
    // Lives and misses are read at the press: a miss counted since shows in the next message.
    g_SaveData.MissCount[2] = 4;
    Frame(true);
    ASSERT_EQ(Posted().size(), 3u);
    EXPECT_NE(Posted()[2].find(L"ミス回数：4ぬく"), std::wstring::npos);
}

TEST_F(ShareMessageTest, WithoutTheLibraryOnlyTheSoundPlays) {
    m_Post = nullptr;  // the library is missing (or was freed)
    Frame(true);
    g_ShareLinks.PostFunc = nullptr;  // nothing linked at all
    Frame(false);
    Frame(true);
    EXPECT_TRUE(Posted().empty());
    EXPECT_EQ(menutest::Calls(), (std::vector<std::string>{"secretmoon play", "secretmoon play"}));
}

TEST_F(ShareMessageTest, AResultWithoutATitleSendsAnEmptyOne) {
    g_GameState.RankTitle.clear();
    Frame(true);
    ASSERT_EQ(Posted().size(), 1u);
    EXPECT_NE(Posted()[0].find(L"輝ける称号：\u3000\n"), std::wstring::npos);
}

TEST(ShareMessageText, TheLongestMessageFitsAndLongerPartsAreCut) {
    // Hours 999, minutes and seconds 59, lives 999, ten-digit misses. Units by line:
    //   1: 【ぬくぬくぼーる】くりあ！！ 14 + U+3000 + LF = 16;
    //   2: クリアタイム： 7 + 999 3 + 時間 2 + space + 59 2 + 分 1 + space + 59 2 + 秒 1 + U+3000 +
    //   輝ける称号： 6
    //      + title 127 + U+3000 + LF = 156;
    //   3: space + 残ボールぺるの： 8 + 999 3 + 人 1 + U+3000 + ミス回数： 5 + 10 digits + ぬく 2 + U+3000 +
    //   LF = 33; 4: space + link 180 + space + #ぬくぬくボール 8 = 190.
    // 16 + 156 + 33 + 190 = 395 (215 + the link's 180).
    const std::u16string title(127, u'あ'), link(180, u'L');
    const std::u16string longest = BuildShareMessage(999, 59, 59, title, 999, 2147483647, link);
    EXPECT_EQ(longest.size(), 395u);
    EXPECT_EQ(longest.substr(longest.size() - 8), u"#ぬくぬくボール");
    // A longer title and link are cut to 127 and 180 units: the same message.
    EXPECT_EQ(BuildShareMessage(999, 59, 59, std::u16string(300, u'あ'), 999, 2147483647,
                                std::u16string(500, u'L')),
              longest);
    // Numbers no clear time gives (eleven characters each) still stay inside the buffer: 395 - 20 + 55 = 430,
    // cut to its 399 units.
    const std::u16string cut = BuildShareMessage(INT_MIN, INT_MIN, INT_MIN, title, INT_MIN, INT_MIN, link);
    EXPECT_EQ(cut.size(), kShareMessageCapacity - 1);
    // A pair of surrogates on the title's limit is dropped whole: 126 units of 'あ' and U+1F600 (2 units)
    // keep the 126.
    const std::u16string pair = std::u16string(126, u'あ') + u"\U0001F600";
    EXPECT_EQ(BuildShareMessage(1, 2, 3, pair, 10, 3, u"L"),
              BuildShareMessage(1, 2, 3, title.substr(0, 126), 10, 3, u"L"));
}

TEST_F(ShareMessageTest, TheLinkComesFromTheEnvironmentOrTheSettingsFile) {
    std::ofstream(g_SaveFolder + "share.ini")
        << "[Consumer]\nKey=k\n[Share]\nLink = https://example.org/a?b=c\n";
    EXPECT_EQ(ShareLink(), u"L");  // the environment first
    ::setenv("NUKU_SHARE_LINK", "", 1);
    EXPECT_EQ(ShareLink(), u"https://example.org/a?b=c");
    // Cut to 180 units, never inside a pair of surrogates (179 letters, then U+1F600).
    std::ofstream(g_SaveFolder + "share.ini")
        << "[Share]\nLink=" << std::string(179, 'a') << "\xF0\x9F\x98\x80"
        << "tail\n";
    EXPECT_EQ(ShareLink(), std::u16string(179, u'a'));
    std::remove((g_SaveFolder + "share.ini").c_str());
    EXPECT_EQ(ShareLink(), u"");  // no setting: empty
}

TEST_F(ShareMessageTest, TheStandInLibraryReceivesTheTextByteForByte) {
    void* library = os::LoadSharedLibrary(NUKU_SHARE_STUB);
    ASSERT_NE(library, nullptr);
    using InitializeFunc = void (*)(const char*, const char*, const wchar_t*);
    const auto initialize =
        reinterpret_cast<InitializeFunc>(os::GetSharedLibrarySymbol(library, "Initialize"));
    m_Post = reinterpret_cast<SharePostFunc>(os::GetSharedLibrarySymbol(library, "PostTwitterMessage"));
    ASSERT_NE(initialize, nullptr);
    ASSERT_NE(m_Post, nullptr);
    initialize("", "", os::Utf8ToWide(g_SaveFolder).c_str());
    Frame(true);
    Frame(false);
    Frame(true);
    os::FreeSharedLibrary(library);
    const std::string once = std::string(kExampleUtf8) + "\n--\n";
    EXPECT_EQ(ReadFile("share_post.txt"), once + once);
}

}  // namespace
