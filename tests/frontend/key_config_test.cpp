// The key-binding file: defaults, the values read from [PLAYER1], and the values it refuses.
#include "frontend/key_config.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/paths.h"
#include "platform/record/record_input.h"
#include "platform/record/record_kit.h"
#include "scenario/adv_manager.h"
#include "tests/support/talk_recorder.h"

namespace {

namespace fs = std::filesystem;

constexpr int Row(eKeySlot s) { return static_cast<int>(s); }

class KeyMapFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() /
                 ("nuku_keymap_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(folder);
        g_SaveFolder = folder.string() + "/";
        g_Input.padCount = 0;
    }
    void TearDown() override { fs::remove_all(folder); }
    void Write(const std::string& text) { std::ofstream(folder / "KeyMap.ini") << text; }
    fs::path folder;
};

TEST_F(KeyMapFile, MissingFileGivesTheDefaultsAndNoPadWithoutPads) {
    const testsupport::ScopedTalkRecorder talks;
    EXPECT_TRUE(LoadKeyMap());
    const int keys[12] = {200, 208, 203, 205, 44, 45, 44, 45, 46, 31, 32, 1};
    const int pads[12] = {255, 255, 255, 255, 0, 1, 0, 1, 2, 8, 7, 4};
    for (int row = 0; row < 12; ++row) {
        EXPECT_EQ(g_Input.keyMap[0][row], keys[row]) << row;
        EXPECT_EQ(g_Input.padMap[0][row], pads[row]) << row;
    }
    EXPECT_EQ(g_Input.playerPad[0], -1);  // PADNO 0 is not below a pad count of 0
    EXPECT_EQ(g_Input.keyboardEnabled[0], 1);
    EXPECT_EQ(g_Input.playerPad[1], -1);
    EXPECT_EQ(g_Input.keyboardEnabled[1], 0);
    EXPECT_GT(talks.Recorder.BindingRefreshes, 0);
}

TEST_F(KeyMapFile, ReadsValidEntriesAndKeepsDefaultsForRefusedOnes) {
    Write(
        "[PLAYER1]\nKEYBOARD=0\nDECIDE=19\nCANCEL=20\nMAGIC=255\nJUMP=-1\n"
        "KEY_UP=17\nKEY_DOWN=256\nKEY_LEFT=-3\nKEY_MENU=0\n[PLAYER2]\nKEY_RIGHT=99\n");
    LoadKeyMap();
    EXPECT_EQ(g_Input.padMap[0][Row(eKeySlot::Decide)], 19);
    EXPECT_EQ(g_Input.padMap[0][Row(eKeySlot::Cancel)], 1);   // 20 is no pad button
    EXPECT_EQ(g_Input.padMap[0][Row(eKeySlot::Magic)], 255);  // 255: nothing bound
    EXPECT_EQ(g_Input.padMap[0][Row(eKeySlot::Jump)], 1);
    EXPECT_EQ(g_Input.keyMap[0][Row(eKeySlot::Up)], 17);
    EXPECT_EQ(g_Input.keyMap[0][Row(eKeySlot::Down)], 208);  // 256 is no key code
    EXPECT_EQ(g_Input.keyMap[0][Row(eKeySlot::Left)], 203);
    EXPECT_EQ(g_Input.keyMap[0][Row(eKeySlot::Right)], 205);  // another player's section is not read
    EXPECT_EQ(g_Input.keyMap[0][Row(eKeySlot::Menu)], 0);
    EXPECT_EQ(g_Input.keyboardEnabled[0], 1);  // player 1's keyboard is always on
}

// Code 0 is no key: a file that binds every key to it would leave no way through the menus, so Decide and
// Cancel take Z and X back (each logged) while the other rows keep the file's 0.
TEST_F(KeyMapFile, DecideAndCancelWithoutAKeyTakeTheirDefaults) {
    std::string text = "[PLAYER1]\n";
    for (const char* key : {"KEY_UP", "KEY_DOWN", "KEY_RIGHT", "KEY_LEFT", "KEY_DECIDE", "KEY_CANCEL",
                            "KEY_MAGIC", "KEY_JUMP", "KEY_WALK", "KEY_CHANGE", "KEY_RELEASE", "KEY_MENU"})
        text += std::string(key) + "=0\n";
    Write(text);
    reckit::ResetCore();
    LoadKeyMap();
    EXPECT_EQ(g_Input.keyMap[0][Row(eKeySlot::Decide)], 44);
    EXPECT_EQ(g_Input.keyMap[0][Row(eKeySlot::Cancel)], 45);
    for (eKeySlot other : {eKeySlot::Up, eKeySlot::Magic, eKeySlot::Jump, eKeySlot::Menu})
        EXPECT_EQ(g_Input.keyMap[0][Row(other)], 0) << Row(other);
    int fallbacks = 0;
    for (const std::string& line : reckit::Core().log) {
        if (line.find("KEY_DECIDE") != std::string::npos || line.find("KEY_CANCEL") != std::string::npos)
            ++fallbacks;
    }
    EXPECT_EQ(fallbacks, 2);
    // One of the two left without a key is enough.
    Write("[PLAYER1]\nKEY_CANCEL=0\nKEY_DECIDE=30\n");
    LoadKeyMap();
    EXPECT_EQ(g_Input.keyMap[0][Row(eKeySlot::Decide)], 30);
    EXPECT_EQ(g_Input.keyMap[0][Row(eKeySlot::Cancel)], 45);
}

// What stands under the key map's name but is no file it may read (a folder, a link to a device, a file over
// 1 MiB) is read as no file: the defaults stay, and one line says why. A file read says so to the caller.
TEST_F(KeyMapFile, AKeyMapThatIsNoReadableFileIsLoggedAndLeavesTheDefaults) {
    const struct {
        const char* name;
        void (*plant)(const fs::path& file);
        const char* reason;  // "" when the file is read
    } cases[] = {
        {"folder", [](const fs::path& f) { fs::create_directory(f); }, "not a plain file"},
        {"link to /dev/zero", [](const fs::path& f) { fs::create_symlink("/dev/zero", f); },
         "not a plain file"},
        {"over 1 MiB",
         [](const fs::path& f) {
             std::ofstream(f) << "[PLAYER1]\nKEY_DECIDE=30\n" << std::string(1 << 20, ';') << "\n";
         },
         "larger than 1048576 bytes"},
        {"read", [](const fs::path& f) { std::ofstream(f) << "[PLAYER1]\nKEY_DECIDE=30\n"; }, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path file = folder / "KeyMap.ini";
        fs::remove_all(file);
        c.plant(file);
        reckit::ResetCore();
        bool read = *c.reason != 0;
        EXPECT_TRUE(LoadKeyMap(&read));
        EXPECT_EQ(read, *c.reason == 0);
        EXPECT_EQ(g_Input.keyMap[0][Row(eKeySlot::Decide)], *c.reason == 0 ? 30 : 44);
        // The key map's own lines (the talk player, set up on the first load, logs its own).
        std::vector<std::string> lines;
        for (const std::string& line : reckit::Core().log)
            if (line.rfind("keymap: ", 0) == 0) lines.push_back(line);
        if (*c.reason == 0) {
            EXPECT_TRUE(lines.empty()) << ::testing::PrintToString(lines);
            continue;
        }
        EXPECT_EQ(lines, std::vector<std::string>{"keymap: " + file.string() + " not read (" + c.reason +
                                                  "); the default bindings are used"});
    }
}

TEST_F(KeyMapFile, ResetLeavesEveryOtherPadRowUnboundAndPlayersTwoToFourWithoutPad) {
    g_Input.padCount = 2;
    LoadKeyMap();
    // The pad's directions come from its stick or hat, never from the pad map.
    for (int row : {0, 1, 2, 3, 12, 13, 14, 15, 16, 17, 18, 19})
        EXPECT_EQ(g_Input.padMap[0][row], 255) << row;
    for (int row = 12; row < 20; ++row) EXPECT_EQ(g_Input.keyMap[0][row], 0) << row;
    EXPECT_EQ(g_Input.playerPad[0], 0);  // PADNO missing: 0, below the two pads
    for (int player = 1; player < 4; ++player) {
        EXPECT_EQ(g_Input.playerPad[player], -1) << player;
        EXPECT_EQ(g_Input.keyboardEnabled[player], 0) << player;
    }
}

struct PadNoCase {
    int readPads;       // g_Input.padCount: the pads read since start, at most four
    const char* padNo;  // PADNO in the file; nullptr: no entry (0)
    int expected;
};

class KeyMapPadNo : public KeyMapFile, public ::testing::WithParamInterface<PadNoCase> {};

TEST_P(KeyMapPadNo, GivesAPadOnlyForOneOfThePadsRead) {
    const PadNoCase c = GetParam();
    // The kit sees six pads; the game reads four of them at most.
    reckit::ResetInput();
    reckit::Input().pads.resize(6);
    g_Input.padCount = c.readPads;
    Write(c.padNo ? std::string("[PLAYER1]\nPADNO=") + c.padNo + "\n" : std::string("[PLAYER1]\n"));
    LoadKeyMap();
    EXPECT_EQ(g_Input.playerPad[0], c.expected);
    reckit::ResetInput();
}

INSTANTIATE_TEST_SUITE_P(Table, KeyMapPadNo,
                         ::testing::Values(PadNoCase{4, "3", 3}, PadNoCase{4, "4", -1}, PadNoCase{4, "5", -1},
                                           PadNoCase{4, "-2", -1}, PadNoCase{4, nullptr, 0},
                                           PadNoCase{2, "1", 1}, PadNoCase{2, "2", -1}, PadNoCase{0, "0", -1},
                                           PadNoCase{0, nullptr, -1}));

}  // namespace
