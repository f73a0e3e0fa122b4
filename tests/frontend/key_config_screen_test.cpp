// The key configuration screen on the recording kit: the file Reset writes, keyboard and pad capture
// scripts (refused and accepted keys, Escape, the pad's eight rows), and the key names.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/scene.h"
#include "frontend/config_menu.h"
#include "frontend/key_config.h"
#include "frontend/title.h"
#include "game/save/save_failure.h"
#include "game/scene/game_state.h"
#include "game/scene/save_failure_banner.h"
#include "tests/frontend/menu_fixture.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/standard_streams.h"

namespace {

constexpr int Row(eKeySlot s) { return static_cast<int>(s); }

// The defaults' file, written by hand: [PLAYER1], PADNO, KEYBOARD, the eight pad rows, then the keys with
// right before left; every line ends in LF.
const char* const kDefaultFile =
    "[PLAYER1]\n"
    "PADNO=0\n"
    "KEYBOARD=1\n"
    "DECIDE=0\nCANCEL=1\nMAGIC=0\nJUMP=1\nWALK=2\nCHANGE=8\nRELEASE=7\nMENU=4\n"
    "KEY_UP=200\nKEY_DOWN=208\nKEY_RIGHT=205\nKEY_LEFT=203\n"
    "KEY_DECIDE=44\nKEY_CANCEL=45\nKEY_MAGIC=44\nKEY_JUMP=45\nKEY_WALK=46\nKEY_CHANGE=31\nKEY_RELEASE=32\n"
    "KEY_MENU=1\n";

class KeyConfigScreenTest : public menutest::MenuFixture {
protected:
    void SetUp() override {
        MenuFixture::SetUp();
        g_Scene = eScene::Title;
        g_Title.State = eTitleState::KeyConfig;
        g_Input.padCount = 0;
        LoadKeyMap();
        InitKeyConfigLayout();
    }
    // One frame: the buttons held, the new key of this frame (0: none) and pad 1's input bits.
    void Frame(std::initializer_list<eKeySlot> down = {}, int newKey = 0, int padBits = 0) {
        SetButtons(down);
        g_Input.newKeyCursor = 0;
        g_Input.newKeyCount = newKey ? 1 : 0;
        g_Input.newKeys[0] = static_cast<uint8_t>(newKey);
        g_Input.padFlags[0] = padBits;
        UpdateKeyConfig();
    }
    void Press(eKeySlot key) {
        Frame({key});
        Frame({key});
        Frame();
    }
    // A key going down, then a frame without a new key.
    void Key(int code) {
        Frame({}, code);
        Frame();
    }
    void StartCapture() {
        Press(eKeySlot::Decide);
        ASSERT_EQ(g_KeyConfigMenu.Capturing, 1);
    }
    void WriteFile(const std::string& text) {
        FILE* f = std::fopen((m_Folder / "KeyMap.ini").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
};

TEST_F(KeyConfigScreenTest, ResetWritesTheDefaultsByteForByte) {
    g_Input.keyMap[0][Row(eKeySlot::Jump)] = 57;  // a changed binding the reset takes back
    Press(eKeySlot::Right);
    ASSERT_EQ(g_KeyConfigMenu.Cursor, 1);
    Press(eKeySlot::Decide);
    ASSERT_EQ(g_KeyConfigMenu.ResetState, 1);
    Press(eKeySlot::Decide);  // "yes" is the choice the question opens on
    EXPECT_EQ(g_KeyConfigMenu.ResetState, 2);
    EXPECT_EQ(ReadFile("KeyMap.ini"), kDefaultFile);
    EXPECT_EQ(g_Input.keyMap[0][Row(eKeySlot::Jump)], 45);
    // The message goes on Decide's second held frame.
    Frame({eKeySlot::Decide});
    Frame({eKeySlot::Decide});
    EXPECT_EQ(g_KeyConfigMenu.ResetState, 2);
    Frame({eKeySlot::Decide});
    EXPECT_EQ(g_KeyConfigMenu.ResetState, 0);
}

// A key map that cannot be written is told as every save: its line on the standard error, and the notice on
// the next frame of the key configuration (here the title's); the bindings stay in use.
TEST_F(KeyConfigScreenTest, AKeyMapThatCannotBeWrittenIsToldAsEverySave) {
    const std::filesystem::path file = m_Folder / "file";
    struct Case {
        const char* name;
        std::string folder;    // the save folder
        rlim_t fileSizeLimit;  // 0: none
        std::string line;      // on the standard error
    };
    const Case cases[] = {
        {"the save folder a file", file.string() + "/", 0,
         "save: could not write " + (file / "KeyMap.ini").string() + ": the save folder " + file.string() +
             " is not a folder (Not a directory); nothing was written\n"},
        {"a full disk", m_Folder.WithSlash(), 64,
         "save: could not write " + (m_Folder / "KeyMap.ini").string() +
             " (write: File too large); there was no previous file\n"},
    };
    std::ofstream(file) << "a file";
    g_Title.CommonImagesReady = true;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetSaveFailureNoticeForTests();
        g_GameState.Banner = stBanner{};
        g_SaveFolder = c.folder;
        LoadKeyMap();
        InitKeyConfigLayout();
        g_Input.keyMap[0][Row(eKeySlot::Jump)] = 57;
        Press(eKeySlot::Right);
        Press(eKeySlot::Decide);
        // The standard error into a pipe, which no file size limit cuts.
        testsupport::stPipe err;
        {
            const testsupport::StreamInPlace inPlace(STDERR_FILENO, err.Write);
            std::unique_ptr<testsupport::FileSizeLimit> limit;
            if (c.fileSizeLimit) limit = std::make_unique<testsupport::FileSizeLimit>(c.fileSizeLimit);
            Press(eKeySlot::Decide);  // yes: the reset and its save
        }
        testsupport::stPipe::Close(err.Write);
        std::string said;
        char buffer[512];
        for (ssize_t n; (n = ::read(err.Read, buffer, sizeof buffer)) > 0;) said.append(buffer, n);
        EXPECT_EQ(said, c.line);
        EXPECT_EQ(g_KeyConfigMenu.ResetState, 2);
        EXPECT_EQ(g_Input.keyMap[0][Row(eKeySlot::Jump)], 45);
        EXPECT_FALSE(FileExists("KeyMap.ini"));
        UpdateTitleScene();
        EXPECT_EQ(g_GameState.Banner.Active, 1);
        EXPECT_EQ(g_GameState.Banner.Number, kSaveFailedBanner);
        EXPECT_EQ(g_GameState.Banner.Frames, 1);  // drawn in this frame
    }
    ResetSaveFailureNoticeForTests();
}

TEST_F(KeyConfigScreenTest, ResetQuestionAnsweredNoKeepsTheBindings) {
    Press(eKeySlot::Right);
    Press(eKeySlot::Decide);
    Press(eKeySlot::Left);  // to "no"
    EXPECT_EQ(g_KeyConfigMenu.Step, 1);
    Press(eKeySlot::Decide);
    EXPECT_EQ(g_KeyConfigMenu.ResetState, 0);
    EXPECT_FALSE(FileExists("KeyMap.ini"));
}

TEST_F(KeyConfigScreenTest, KeyboardCaptureRefusesTakenKeysButLetsDecideAndCancelShare) {
    StartCapture();
    Frame();  // the skip set on opening is used up on a frame without a key
    const int W = 17, S = 31, A = 30, D = 32, Z = 44, X = 45, C = 46, Q = 16, E = 18, SPACE = 57;
    Key(W);  // device chosen: the keyboard, W is Up
    EXPECT_EQ(g_KeyConfigMenu.Step, 1);
    Key(W);  // taken by Up: refused
    EXPECT_EQ(g_KeyConfigMenu.Step, 1);
    for (int key : {S, A, D, Z, X}) Key(key);  // Down, Left, Right, Decide, Cancel
    EXPECT_EQ(g_KeyConfigMenu.Step, 6);
    Key(Z);  // Magic = Decide's key: accepted
    Key(X);  // Jump = Cancel's key: accepted
    EXPECT_EQ(g_KeyConfigMenu.Step, 8);
    Key(Z);  // now Magic's: refused for Walk
    EXPECT_EQ(g_KeyConfigMenu.Step, 8);
    for (int key : {C, Q, E, SPACE}) Key(key);  // Walk, Change, Release, Menu
    EXPECT_EQ(g_KeyConfigMenu.Capturing, 0);
    EXPECT_EQ(g_KeyConfigMenu.Step, 0);
    EXPECT_EQ(g_KeyConfigMenu.Cursor, 2);  // Back
    EXPECT_EQ(ReadFile("KeyMap.ini"),
              "[PLAYER1]\nPADNO=-1\nKEYBOARD=1\n"
              "DECIDE=0\nCANCEL=1\nMAGIC=0\nJUMP=1\nWALK=2\nCHANGE=8\nRELEASE=7\nMENU=4\n"
              "KEY_UP=17\nKEY_DOWN=31\nKEY_RIGHT=32\nKEY_LEFT=30\n"
              "KEY_DECIDE=44\nKEY_CANCEL=45\nKEY_MAGIC=44\nKEY_JUMP=45\nKEY_WALK=46\nKEY_CHANGE=16\n"
              "KEY_RELEASE=18\nKEY_MENU=57\n");
}

TEST_F(KeyConfigScreenTest, EscapeAbortsAtTheDeviceStepAndLaterWithTheFilesBindingsBack) {
    WriteFile("[PLAYER1]\nKEY_UP=17\nKEY_JUMP=57\n");
    for (int abortStep : {0, 5}) {
        LoadKeyMap();
        InitKeyConfigLayout();
        StartCapture();
        Frame();
        if (abortStep > 0) {
            for (int key : {2, 3, 4, 5, 6}) Key(key);  // "1" to "5" for Up to Decide
            ASSERT_EQ(g_KeyConfigMenu.Step, abortStep);
        }
        Key(1);  // Escape
        EXPECT_EQ(g_KeyConfigMenu.Capturing, 0) << abortStep;
        EXPECT_EQ(g_KeyConfigMenu.Step, 0) << abortStep;
        EXPECT_EQ(g_Input.keyMap[0][Row(eKeySlot::Up)], 17) << abortStep;
        EXPECT_EQ(g_Input.keyMap[0][Row(eKeySlot::Jump)], 57) << abortStep;
        EXPECT_EQ(g_Input.keyMap[0][Row(eKeySlot::Down)], 208) << abortStep;
    }
}

TEST_F(KeyConfigScreenTest, PadCaptureAsksForTheEightActionRowsOnly) {
    g_Input.padCount = 1;
    for (int b = 0; b < kPadButtonCount; ++b) g_PadButtonTables[0][b] = 0x10 << b;
    auto button = [](int b) { return 0x10 << b; };
    StartCapture();
    Frame();                  // pad idle: it counts as inactive from now on
    Frame({}, 0, button(3));  // the pad wakes up: it is the device
    EXPECT_EQ(g_Input.playerPad[0], 0);
    EXPECT_EQ(g_Input.keyboardEnabled[0], 0);
    EXPECT_EQ(g_KeyConfigMenu.Step, 4);  // no directions
    for (int row = 0; row < kBindingRows; ++row) EXPECT_EQ(g_Input.padMap[0][row], 255) << row;

    // A fresh stick input with no button down stores nothing and keeps the row.
    Frame();
    Frame({}, 0, kPadUp);
    EXPECT_EQ(g_KeyConfigMenu.Step, 4);
    // Buttons for Decide .. Menu, one row per fresh press; Magic may take Decide's 3 (not compared).
    const int presses[] = {3, 4, 3, 5, 6, 7, 8, 9};
    for (int i = 0; i < 8; ++i) {
        Frame();
        Frame({}, 0, button(presses[i]));
        EXPECT_EQ(g_KeyConfigMenu.Step, i == 7 ? 0 : 5 + i) << i;
    }
    EXPECT_EQ(g_KeyConfigMenu.Capturing, 0);
    EXPECT_EQ(ReadFile("KeyMap.ini"),
              "[PLAYER1]\nPADNO=0\nKEYBOARD=0\n"
              "DECIDE=3\nCANCEL=4\nMAGIC=3\nJUMP=5\nWALK=6\nCHANGE=7\nRELEASE=8\nMENU=9\n"
              "KEY_UP=200\nKEY_DOWN=208\nKEY_RIGHT=205\nKEY_LEFT=203\n"
              "KEY_DECIDE=44\nKEY_CANCEL=45\nKEY_MAGIC=44\nKEY_JUMP=45\nKEY_WALK=46\nKEY_CHANGE=31\nKEY_"
              "RELEASE=32\n"
              "KEY_MENU=1\n");
}

TEST_F(KeyConfigScreenTest, PadButtonTakenByAnActionIsRefused) {
    g_Input.padCount = 1;
    for (int b = 0; b < kPadButtonCount; ++b) g_PadButtonTables[0][b] = 0x10 << b;
    StartCapture();
    Frame();
    Frame({}, 0, 0x10 << 2);   // pad chosen
    for (int b : {0, 1, 2}) {  // Decide 0, Cancel 1, Magic 2
        Frame();
        Frame({}, 0, 0x10 << b);
    }
    ASSERT_EQ(g_KeyConfigMenu.Step, 7);
    Frame();
    Frame({}, 0, 0x10 << 2);  // Magic's button for Jump: refused
    EXPECT_EQ(g_KeyConfigMenu.Step, 7);
    Frame();
    Frame({}, 0, (0x10 << 2) | (0x10 << 6));  // the lowest free button down is taken
    EXPECT_EQ(g_Input.padMap[0][Row(eKeySlot::Jump)], 6);
}

TEST_F(KeyConfigScreenTest, DownOnCaptureStartsACaptureAndCancelLeavesToTheTitleMenu) {
    Press(eKeySlot::Down);
    EXPECT_EQ(g_KeyConfigMenu.Capturing, 1);
    InitKeyConfigLayout();
    Press(eKeySlot::Cancel);
    EXPECT_EQ(g_Title.State, eTitleState::Menu);
}

TEST_F(KeyConfigScreenTest, BackFromTheOptionsReturnsToTheOptions) {
    g_Title.State = eTitleState::Options;
    g_ConfigMenu.KeyConfigOpen = 1;
    Press(eKeySlot::Left);  // Capture wraps to Back
    ASSERT_EQ(g_KeyConfigMenu.Cursor, 2);
    Press(eKeySlot::Decide);
    EXPECT_EQ(g_ConfigMenu.KeyConfigOpen, 0);
    EXPECT_EQ(g_Title.State, eTitleState::Options);
}

TEST(KeyNames, TableByCode) {
    const struct {
        int code;
        const char16_t* name;
    } cases[] = {{1, u"ESCAPE"},    {13, u"unknown"}, {43, u"\\"},       {125, u"\\"},   {200, u"UP"},
                 {255, u"unknown"}, {0, u"unknown"},  {222, u"unknown"}, {221, u"APPS"}, {11, u"0"}};
    for (const auto& c : cases) EXPECT_EQ(GetKeyName(c.code), c.name) << c.code;
    int named = 0;
    for (int code = 0; code < 256; ++code) named += GetKeyName(code) != u"unknown" ? 1 : 0;
    EXPECT_EQ(named, 106);
    EXPECT_EQ(KeyConfigRowToSlot(11), 11);
    EXPECT_EQ(KeyConfigRowToSlot(12), 20);
    EXPECT_EQ(KeyConfigRowToSlot(-1), 20);
}

}  // namespace
