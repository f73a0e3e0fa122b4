// The options menu on the recording kit: volume steps with what each press applies and plays, the display
// mode switch with its kit calls, the toggles, the cursor wrap and the ways out to the title or the pause.
#include "frontend/config_menu.h"

#include <gtest/gtest.h>

#include <string>

#include "app/game_main.h"
#include "assets/bgm_player.h"
#include "engine/math_util.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/wipe_manager.h"
#include "frontend/title.h"
#include "game/player/player.h"
#include "game/scene/game_state.h"
#include "platform/record/record_kit.h"
#include "tests/frontend/menu_fixture.h"

namespace {

using menutest::Count;

class ConfigMenuTest : public menutest::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        g_Scene = eScene::Title;
        g_Title.State = eTitleState::Options;
        g_BgmStream = &m_Stream;
        g_BgmPlayer.Layers = {&m_LayerA, &m_LayerB};
        OpenConfigMenu();
    }
    void TearDown() override {
        g_BgmStream = nullptr;
        g_BgmPlayer.Layers.clear();
        MenuFixture::TearDown();
    }
    void Frame(std::initializer_list<eKeySlot> down = {}) {
        SetButtons(down);
        UpdateConfigMenu();
    }
    void Press(eKeySlot key) {
        Frame({key});
        Frame({key});
        Frame();
    }
    void GoToRow(int row) {
        while (g_ConfigMenu.Cursor != row) Press(eKeySlot::Down);
        menutest::Calls().clear();
    }
    menutest::RecordingSound m_Stream{"stream"}, m_LayerA{"layer-a"}, m_LayerB{"layer-b"};
};

TEST_F(ConfigMenuTest, BgmVolumeStepsByFiveToHundredAndGoesToTheMusicOnly) {
    ASSERT_EQ(g_GlobalSave.BgmVolume, 65);
    // 65 + 5 k for seven presses, then it stays at 100; every press applies the volume.
    const int expected[] = {70, 75, 80, 85, 90, 95, 100, 100};
    for (int v : expected) {
        menutest::Calls().clear();
        Press(eKeySlot::Right);
        EXPECT_EQ(g_GlobalSave.BgmVolume, v);
        const std::string level = " volume " + std::to_string(v);
        EXPECT_EQ(Count("stream" + level), 1) << v;
        EXPECT_EQ(Count("layer-a" + level), 1) << v;
        EXPECT_EQ(Count("layer-b" + level), 1) << v;
        EXPECT_EQ(menutest::Calls().size(), 3u) << v;  // no test sound, no group volume
    }
}

TEST_F(ConfigMenuTest, EffectsVolumeAtZeroStaysAndPlaysItsTestSoundEachPress) {
    g_GlobalSave.SeVolume = 0;
    GoToRow(eConfigRow::SeVolume);
    for (int press = 0; press < 2; ++press) {
        menutest::Calls().clear();
        Press(eKeySlot::Left);
        EXPECT_EQ(g_GlobalSave.SeVolume, 0);
        EXPECT_EQ(menutest::Calls(), (std::vector<std::string>{"se-group volume 0", "menuopen play"}));
    }
    Press(eKeySlot::Right);
    EXPECT_EQ(g_GlobalSave.SeVolume, 5);
}

TEST_F(ConfigMenuTest, VoiceVolumeTestDrawsTwoRandomNumbersBeforeHerLine) {
    GoToRow(eConfigRow::VoiceVolume);
    SeedRandom(7);
    NextRandom();
    NextRandom();
    NextRandom();
    const uint32_t fourth = NextRandom();
    SeedRandom(7);
    g_Player.VoiceTime = 0;
    Press(eKeySlot::Right);
    EXPECT_EQ(g_GlobalSave.VoiceVolume, 85);  // 80 + 5
    EXPECT_EQ(menutest::Calls(), (std::vector<std::string>{"voice-group volume 85"}));
    // Two for the test's event, a third for the heroine's choice among that event's lines.
    EXPECT_EQ(NextRandom(), fourth);
    // Whatever line played (events 0-3 set their own hold), the test leaves 5 frames.
    EXPECT_EQ(g_Player.VoiceTime, 5);
}

TEST_F(ConfigMenuTest, DisplayModeFlipsBetweenFullScreenAndWindowFromAnyStoredMode) {
    LinkLayers();
    g_FrameworkReady = true;
    g_GlobalSave.DisplayMode = 3;  // a stored window size: counts as the window
    OpenConfigMenu();
    GoToRow(eConfigRow::DisplayMode);
    reckit::Core().windowed = true;
    Press(eKeySlot::Right);
    EXPECT_EQ(g_GlobalSave.DisplayMode, 1);
    EXPECT_FALSE(g_Windowed);
    EXPECT_FALSE(reckit::Core().windowed);
    EXPECT_EQ(reckit::Core().width, 1280);
    EXPECT_EQ(reckit::Core().height, 720);
    Press(eKeySlot::Left);
    EXPECT_EQ(g_GlobalSave.DisplayMode, 0);
    EXPECT_TRUE(g_Windowed);
    EXPECT_TRUE(reckit::Core().windowed);
    g_FrameworkReady = false;
    // The app's other links are of no use to this binary's tests.
    g_ConfigMenuLinks = stConfigMenuLinks{};
    g_FrameEndHook = nullptr;
    g_BgmGameLink = stBgmGameLink{};
    g_WipeLinks = stWipeLinks{};
}

TEST_F(ConfigMenuTest, WalkButtonAndEasyModeToggle) {
    GoToRow(eConfigRow::WalkButtonMode);
    Press(eKeySlot::Left);
    EXPECT_EQ(g_GlobalSave.WalkButtonMode, 1);
    Press(eKeySlot::Down);
    Press(eKeySlot::Right);
    EXPECT_EQ(g_GlobalSave.EnjoyMode, 0);  // default 1
}

TEST_F(ConfigMenuTest, CursorWrapsBothWays) {
    Press(eKeySlot::Up);
    EXPECT_EQ(g_ConfigMenu.Cursor, eConfigRow::Back);
    Press(eKeySlot::Down);
    EXPECT_EQ(g_ConfigMenu.Cursor, eConfigRow::BgmVolume);
    EXPECT_EQ(Count("focus play"), 2);
}

TEST_F(ConfigMenuTest, MenuOrCancelLeaveFromAnyRowDecideOnlyFromBack) {
    struct stCase {
        eKeySlot key;
        int row;
        bool leaves;
    };
    std::vector<stCase> cases;
    for (int row = 0; row <= eConfigRow::Back; ++row) {
        cases.push_back({eKeySlot::Menu, row, true});
        cases.push_back({eKeySlot::Cancel, row, true});
        if (row != eConfigRow::KeyConfig) cases.push_back({eKeySlot::Decide, row, row == eConfigRow::Back});
    }
    for (int scene : {eScene::Title, eScene::InGame}) {
        for (const stCase& c : cases) {
            g_Scene = scene;
            g_Title.State = eTitleState::Options;
            g_Title.StateFrames = 9;
            g_GameState.SubState = eGameSubState::Config;
            OpenConfigMenu();
            GoToRow(c.row);
            Press(c.key);
            const bool left = scene == eScene::Title ? g_Title.State == eTitleState::Menu
                                                     : g_GameState.SubState == eGameSubState::Pause;
            EXPECT_EQ(left, c.leaves) << scene << " row " << c.row << " key " << static_cast<int>(c.key);
            EXPECT_EQ(Count("cancel play"), c.leaves ? 1 : 0);
            if (c.leaves) {
                // The effect and voice volumes are applied again on the way out.
                EXPECT_EQ(Count("se-group volume 65"), 1);
                EXPECT_EQ(Count("voice-group volume 80"), 1);
                if (scene == eScene::Title) {
                    EXPECT_EQ(g_Title.StateFrames, 0);
                }
            }
        }
    }
}

TEST_F(ConfigMenuTest, DecideOnKeyConfigurationOpensItInPlaceOfTheMenu) {
    GoToRow(eConfigRow::KeyConfig);
    Press(eKeySlot::Decide);
    EXPECT_EQ(g_ConfigMenu.KeyConfigOpen, 1);
    EXPECT_EQ(Count("decide play"), 1);
    // While it is open the menu's rows do not react.
    Press(eKeySlot::Down);
    EXPECT_EQ(g_ConfigMenu.Cursor, eConfigRow::KeyConfig);
}

}  // namespace
