// The input pipeline over device snapshots of the recording kit: bindings, pad layouts, sticks, hats,
// triggers, the opposite-direction rule, edge masks, new keys, the mouse and the key replay.
#include "engine/input.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/common/input_replay.h"
#include "platform/kit_input.h"
#include "platform/os.h"
#include "platform/record/record_input.h"
#include "platform/record/record_kit.h"
#include "tests/support/descriptors_used_up.h"
#include "tests/support/permission_bits_hold.h"

namespace {

// Drives the engine's input code frame by frame against fake devices and checks the globals it
// fills. A test puts key, pad and mouse snapshots into reckit::Input(), runs InitInput once the
// pads or a replay file are in place, then calls UpdateInput per frame and reads g_Input,
// g_InputDirection or the log in reckit::Core(). The replay tests feed a text file through
// SetInputReplayFile instead of the devices. This state is global and outlives a test, so the
// fixture resets the kit around each of its tests, while the button counter tests at the end put
// back what they changed themselves.
constexpr uint32_t kUp = KeyBit(eKeySlot::Up);
constexpr uint32_t kDown = KeyBit(eKeySlot::Down);
constexpr uint32_t kLeft = KeyBit(eKeySlot::Left);
constexpr uint32_t kRight = KeyBit(eKeySlot::Right);
constexpr uint32_t kDecide = KeyBit(eKeySlot::Decide);

// These codes serve both as indexes into the kit's key array and as values in g_Input.keyMap, so a
// test can press a key and bind it with the same number.
constexpr int kKeyUp = 200, kKeyDown = 208, kKeyLeft = 203, kKeyRight = 205, kKeyZ = 44;

reckit::PadSnapshot XInputPad() {
    reckit::PadSnapshot pad;
    pad.isXInput = true;
    return pad;
}

// The layout depends on the whole product id, not just its low half: 0x09CC054C shares the 054C
// with this pad and still gets the generic layout in EachPadMapsThroughItsOwnLayout.
reckit::PadSnapshot DualShock4Pad() {
    reckit::PadSnapshot pad;
    pad.hasGuids = true;
    pad.productId = 0x05C4054C;
    return pad;
}

class InputTest : public ::testing::Test {
protected:
    // The trace variable is removed first, because one set in the developer's shell would add log
    // lines and upset the tests that count them. InitInput is left to the tests, since they must
    // set up pads or a replay before it runs.
    void SetUp() override {
        unsetenv("NUKU_TRACE_INPUT");
        reckit::ResetInput();
        reckit::ResetCore();
    }
    void TearDown() override { reckit::ResetInput(); }

    // Sets the keyboard to exactly these keys down and runs one frame.
    void Frame(std::initializer_list<int> keysDown) {
        for (uint8_t& k : reckit::Input().keys) k = 0;
        for (int key : keysDown) reckit::Input().keys[key] = 1;
        UpdateInput();
    }
    // The reference points into the pads vector, so it goes stale when a test resizes or reassigns
    // the pads. The index must be below the number of pads.
    reckit::PadSnapshot& Pad(int index) { return reckit::Input().pads[static_cast<size_t>(index)]; }
};

TEST_F(InputTest, InitInputSetsDeadZonesAndDefaultBindings) {
    reckit::Input().pads.resize(1);
    InitInput();

    // Four dead zone calls are expected although one pad is attached. The values are compared
    // exactly, so a third that passed through float on its way would fail.
    ASSERT_EQ(reckit::Input().deadZoneCalls.size(), 4u);
    for (double dz : reckit::Input().deadZoneCalls) EXPECT_EQ(dz, 0.3333333333333333);

    // The position is the binding row and the value a pad button index. Rows 0 to 3 take the
    // direction indexes 16 to 19, row 4 (Decide) takes index 0, and 255 marks a row with no
    // button.
    const int padRows[kBindingRows] = {16, 17, 18, 19, 0,  1,  2,   3,   4,   5,
                                       7,  8,  9,  10, 11, 12, 255, 255, 255, 255};
    // Eight codes are listed and the language fills the remaining rows with 0, which is what an
    // unbound row must hold. Players other than the first expect 0 in all rows.
    const int keyRows[kBindingRows] = {200, 208, 203, 205, 44, 45, 46, 1};
    for (int player = 0; player < kInputPlayers; ++player) {
        for (int row = 0; row < kBindingRows; ++row) {
            EXPECT_EQ(g_Input.padMap[player][row], padRows[row]) << player << "/" << row;
            EXPECT_EQ(g_Input.keyMap[player][row], player == 0 ? keyRows[row] : 0) << player << "/" << row;
        }
        // All players start on pad 0, but the keyboard is switched on for the first player alone.
        EXPECT_EQ(g_Input.playerPad[player], 0);
        EXPECT_EQ(g_Input.keyboardEnabled[player], player == 0 ? 1 : 0);
    }
    EXPECT_EQ(g_Input.padCount, 1);
}

TEST_F(InputTest, MoreThanFourPadsAreClampedToFour) {
    reckit::Input().pads.resize(6);
    InitInput();
    EXPECT_EQ(g_Input.padCount, 4);
    UpdateInput();  // reads pads 1-4 only; the per-pad fields have no room for more
}

// The position is a pad button index and the value a kit button number counted from 1, with 0 for
// a button the pad lacks. Indexes 16 to 19 are 0 in all three layouts because the default bindings
// use them for directions, which are not numbered buttons.
TEST_F(InputTest, LayoutsHaveTwentyIndexesAsTabled) {
    const int generic[kPadButtonCount] = {1, 2, 3, 7, 6, 8, 13, 5, 4, 9, 10, 11, 12, 14, 15, 16, 0, 0, 0, 0};
    const int xinput[kPadButtonCount] = {2, 1, 3, 4, 8, 7, 0, 5, 6, 11, 12, 9, 10, 0, 0, 0, 0, 0, 0, 0};
    const int ds4[kPadButtonCount] = {3, 2, 1, 4, 10, 9, 14, 5, 6, 7, 8, 11, 12, 13, 15, 16, 0, 0, 0, 0};
    for (int i = 0; i < kPadButtonCount; ++i) {
        EXPECT_EQ(GetPadLayoutButton(ePadLayout::Generic, i), generic[i]) << i;
        EXPECT_EQ(GetPadLayoutButton(ePadLayout::XInput, i), xinput[i]) << i;
        EXPECT_EQ(GetPadLayoutButton(ePadLayout::DualShock4, i), ds4[i]) << i;
    }
    // An index outside the table must give the "no button" value 0 instead of reading past either
    // end.
    EXPECT_EQ(GetPadLayoutButton(ePadLayout::Generic, 20), 0);
    EXPECT_EQ(GetPadLayoutButton(ePadLayout::Generic, -1), 0);
}

TEST_F(InputTest, EachPadMapsThroughItsOwnLayout) {
    reckit::PadSnapshot laterSony = DualShock4Pad();
    laterSony.productId = 0x09CC054C;  // only the first model is recognised
    reckit::Input().pads = {XInputPad(), DualShock4Pad(), reckit::PadSnapshot{}, laterSony};
    InitInput();

    struct Case {
        int pad;
        ePadLayout layout;
        int index0Bit;  // pad button index 0 (Decide by default)
        // Kit button n is bit n + 3, because the four lowest bits hold the directions. Index 6 is
        // kit 13 in the generic layout, so 1 << 16 = 0x10000; it is kit 14 on the DualShock 4
        // layout, so 0x20000; and it is 0 on XInput, which leaves no bit at all.
        int index6Bit;
    };
    const Case cases[] = {
        {0, ePadLayout::XInput, 0x20, 0},            // kit 2; index 6 does not exist
        {1, ePadLayout::DualShock4, 0x40, 0x20000},  // kit 3; kit 14
        {2, ePadLayout::Generic, 0x10, 0x10000},     // kit 1; kit 13
        {3, ePadLayout::Generic, 0x10, 0x10000},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetPadLayout(c.pad), c.layout) << c.pad;
        EXPECT_EQ(g_PadButtonTables[c.pad][0], c.index0Bit) << c.pad;
        EXPECT_EQ(g_PadButtonTables[c.pad][6], c.index6Bit) << c.pad;
    }

    // Decide through each pad in turn (player 1 switches pads).
    for (const Case& c : cases) {
        g_Input.playerPad[0] = static_cast<int8_t>(c.pad);
        // Every pad is released before one is pressed, so Decide can come only from the pad the
        // player is switched to. A button left over from the previous case could hide a read of
        // the wrong pad.
        for (auto& pad : reckit::Input().pads) pad.buttons = 0;
        Pad(c.pad).buttons = c.index0Bit;
        UpdateInput();
        EXPECT_EQ(g_Input.current[0] & kDecide, kDecide) << c.pad;
        // The arguments stay player 0 and index 0 in all cases, so the call has to find the pad
        // through playerPad and the bit through that pad's own table.
        EXPECT_TRUE(IsPadButtonDown(0, 0)) << c.pad;
    }
}

TEST_F(InputTest, SticksHatsAndKitBitsGiveDirections) {
    struct Case {
        const char* what;
        // Stick values are thousandths of full travel, so the dead zone of one third falls between
        // 330 and 334. The hat counts hundredths of a degree clockwise from up, with -1 for
        // centred. The kit's direction bits are 1 down, 2 left, 4 right and 8 up.
        int stickX, stickY, pov, kitBits;
        uint32_t expected;
    };
    const Case cases[] = {
        {"stick fully right", 1000, 0, -1, 0, kRight},
        {"stick fully up (kit y grows down)", 0, -1000, -1, 0, kUp},
        {"stick inside the dead circle", 330, 0, -1, 0, 0},
        {"stick on the dead circle", 334, 0, -1, 0, kRight},
        {"stick (0.7, 0.7) truncates to the x axis", 700, -700, -1, 0, kRight},
        {"stick (-1, 1) diagonal", -1000, 1000, -1, 0, kLeft | kDown},
        {"stick (0.7, -0.7) gives 0x10000: right", 700, 700, -1, 0, kRight},
        {"stick (-0.7, 0.7) truncates to the -x axis", -700, -700, -1, 0, kLeft},
        {"stick (0.2, 0.9) truncates to the +y axis", 200, -900, -1, 0, kUp},
        {"hat at 0 degrees", 0, 0, 0, 0, kUp},
        {"hat at 1 degree is already a diagonal", 0, 0, 100, 0, kUp | kRight},
        {"hat at 45 degrees", 0, 0, 4500, 0, kUp | kRight},
        {"hat at 90 degrees", 0, 0, 9000, 0, kRight},
        {"hat at 135 degrees (angle 0xE001)", 0, 0, 13500, 0, kRight | kDown},
        {"hat at 180 degrees", 0, 0, 18000, 0, kDown},
        {"hat at 225 degrees (angle 0x9FFF)", 0, 0, 22500, 0, kLeft | kDown},
        {"hat at 315 degrees (angle 0x6001)", 0, 0, 31500, 0, kLeft | kUp},
        {"hat at 359.99 degrees", 0, 0, 35999, 0, kLeft | kUp},
        {"hat at 270 degrees replaces the stick", 1000, 0, 27000, 0, kLeft},
        {"hat at 36000 is centred", 1000, 0, 36000, 0, kRight},
        {"kit direction bits still apply", 700, -700, -1, 8, kRight | kUp},
        {"kit down and left bits", 0, 0, -1, 1 | 2, kDown | kLeft},
    };
    for (const Case& c : cases) {
        // Each case begins with fresh devices and a new InitInput, because the opposite-direction
        // rule looks at the frame before and must not see the previous case's direction.
        reckit::ResetInput();
        reckit::PadSnapshot pad;
        pad.stickX = c.stickX;
        pad.stickY = c.stickY;
        pad.pov = c.pov;
        pad.buttons = c.kitBits;
        reckit::Input().pads = {pad};
        InitInput();
        UpdateInput();
        EXPECT_EQ(g_Input.current[0], c.expected) << c.what;
    }
}

TEST_F(InputTest, XInputTriggerCountsFromThirty) {
    struct Case {
        // A left trigger of 30 sets flag 0x4000, which is kit button 11. The XInput layout has 11
        // at index 9, the default bindings have index 9 in row 12, and so bit 12 of the input word
        // is set. The right trigger takes the same path through 0x8000, kit 12, index 10 and row
        // 13.
        int left, right, flags;
        bool row12, row13;  // rows bound to pad button indexes 9 and 10 (kit 11 and 12)
    };
    const Case cases[] = {
        {29, 29, 0, false, false}, {30, 0, 0x4000, true, false}, {0, 255, 0x8000, false, true}};
    for (const Case& c : cases) {
        reckit::ResetInput();
        reckit::PadSnapshot pad = XInputPad();
        pad.leftTrigger = c.left;
        pad.rightTrigger = c.right;
        reckit::Input().pads = {pad};
        InitInput();
        UpdateInput();
        EXPECT_EQ(g_Input.padFlags[0], c.flags) << c.left << "/" << c.right;
        EXPECT_EQ((g_Input.current[0] >> 12) & 1, c.row12 ? 1u : 0u);
        EXPECT_EQ((g_Input.current[0] >> 13) & 1, c.row13 ? 1u : 0u);
    }
}

TEST_F(InputTest, PlayerWithoutUsablePadGetsOnlyTheKeyboard) {
    reckit::Input().pads = {XInputPad()};
    InitInput();
    // With one pad attached, index 1 is just past the end and -1 means no pad. Both must leave the
    // player without pad input.
    for (int8_t padIndex : {int8_t{1}, int8_t{-1}}) {
        g_Input.playerPad[0] = padIndex;
        // Decide and right stay pressed on the real pad, so a word holding just the keyboard's
        // down shows that the pad was not read.
        Pad(0).buttons = 0x20 | 4;  // Decide and right
        Frame({kKeyDown});
        EXPECT_EQ(g_Input.current[0], kDown) << int(padIndex);
        EXPECT_FALSE(IsPadButtonDown(0, 0));
        EXPECT_FALSE(IsPadButtonActive(0x20, 0, 4));
    }
}

TEST_F(InputTest, IsPadButtonActiveAndDownRejectBadArguments) {
    reckit::Input().pads = {XInputPad()};
    InitInput();
    // This call takes the kit bits as an argument, then the player and the binding row. Rows 0 to
    // 3 are bound to indexes 16 to 19, which map to the direction bits 8, 1, 2 and 4.
    EXPECT_TRUE(IsPadButtonActive(8, 0, 0));     // up bit
    EXPECT_TRUE(IsPadButtonActive(1, 0, 1));     // down bit
    EXPECT_TRUE(IsPadButtonActive(2, 0, 2));     // left bit
    EXPECT_TRUE(IsPadButtonActive(4, 0, 3));     // right bit
    // Passing -1 sets all the bits, so a false result can only come from the binding or the
    // arguments being turned down, not from a button that is up.
    EXPECT_FALSE(IsPadButtonActive(-1, 0, 16));  // row 16: nothing bound (255)
    EXPECT_FALSE(IsPadButtonActive(-1, 0, 20));
    EXPECT_FALSE(IsPadButtonActive(-1, 4, 4));
    g_Input.padMap[0][4] = 6;  // index 6: no such button on an XInput pad
    EXPECT_FALSE(IsPadButtonActive(-1, 0, 4));
    g_Input.padMap[0][4] = 1000;  // corrupt binding
    EXPECT_FALSE(IsPadButtonActive(-1, 0, 4));

    // IsPadButtonDown takes no bits and works from the state of a frame, so UpdateInput runs
    // before it is asked. All bits are set here, yet index 6 still reads false because the XInput
    // layout has no button there.
    Pad(0).buttons = -1;
    UpdateInput();
    EXPECT_TRUE(IsPadButtonDown(0, 0));
    EXPECT_FALSE(IsPadButtonDown(0, 6));
    EXPECT_FALSE(IsPadButtonDown(4, 0));
    EXPECT_FALSE(IsPadButtonDown(0, 20));
    EXPECT_FALSE(IsPadButtonDown(0, -1));
}

TEST_F(InputTest, EdgeMasksOverPressHoldRelease) {
    InitInput();
    struct Step {
        bool down;
        // Decide appears in exactly one of the four masks per frame. It moves from pressed to held
        // while the key stays down, then to released for one frame, and is idle from the second
        // frame up.
        uint32_t idle, pressed, held, released;
        int holdNewKeys;  // newKeyCount
    };
    const Step steps[] = {
        {true, 0, kDecide, 0, 0, 1},  {true, 0, 0, kDecide, 0, 0},  {true, 0, 0, kDecide, 0, 0},
        {false, 0, 0, 0, kDecide, 0}, {false, kDecide, 0, 0, 0, 0},
    };
    int frame = 0;
    for (const Step& s : steps) {
        if (s.down) {
            Frame({kKeyZ});
        } else {
            Frame({});
        }
        const stPadMasks& m = g_Input.players[0];
        // The idle mask also holds the other buttons, which are up throughout, so it is narrowed
        // to Decide. The other three masks are compared whole and must contain nothing else.
        EXPECT_EQ(m.idle & kDecide, s.idle) << frame;
        EXPECT_EQ(m.pressed, s.pressed) << frame;
        EXPECT_EQ(m.held, s.held) << frame;
        EXPECT_EQ(m.released, s.released) << frame;
        EXPECT_EQ(g_Input.newKeyCount, s.holdNewKeys) << frame;
        ++frame;
    }
}

TEST_F(InputTest, NewKeysListCodesThatWentDownInCodeOrder) {
    InitInput();
    Frame({kKeyRight, 30, kKeyZ});
    ASSERT_EQ(g_Input.newKeyCount, 3);
    // The list is in ascending code order, 30, 44, 205, although the frame was given 205 first.
    EXPECT_EQ(g_Input.newKeys[0], 30);
    EXPECT_EQ(g_Input.newKeys[1], kKeyZ);
    EXPECT_EQ(g_Input.newKeys[2], kKeyRight);
    // The cursor is moved on by hand to show that the next frame resets it. That frame also
    // refills the list from slot 0 with code 2 alone, since the three keys still held are not new.
    g_Input.newKeyCursor = 2;
    Frame({kKeyRight, 30, kKeyZ, 2});
    EXPECT_EQ(g_Input.newKeyCount, 1);
    EXPECT_EQ(g_Input.newKeys[0], 2);
    EXPECT_EQ(g_Input.newKeyCursor, 0);
    EXPECT_EQ(g_Input.previousKeys[kKeyRight], 1);
}

TEST_F(InputTest, OppositeDirectionsKeepTheEarlierOrTheDefault) {
    struct Case {
        const char* what;
        // The outer list is the sequence of frames and the inner list the keys down in that frame.
        // Only the word after the last frame is compared.
        std::vector<std::vector<int>> frames;
        uint32_t last;
    };
    const Case cases[] = {
        {"left held, then right too: left", {{kKeyLeft}, {kKeyLeft, kKeyRight}}, kLeft},
        {"right held, then left too: right", {{kKeyRight}, {kKeyLeft, kKeyRight}}, kRight},
        {"both in the same first frame: right", {{kKeyLeft, kKeyRight}}, kRight},
        {"both kept down after a first frame: right stays",
         {{kKeyLeft, kKeyRight}, {kKeyLeft, kKeyRight}},
         kRight},
        {"up and down in the same first frame: up", {{kKeyUp, kKeyDown}}, kUp},
        {"down held, then up too: down", {{kKeyDown}, {kKeyDown, kKeyUp}}, kDown},
        {"up held, then down too: up", {{kKeyUp}, {kKeyUp, kKeyDown}}, kUp},
    };
    for (const Case& c : cases) {
        reckit::ResetInput();
        InitInput();
        for (const auto& keys : c.frames) {
            // This repeats the body of Frame because Frame takes an initializer list, and a vector
            // cannot be converted to one.
            for (uint8_t& k : reckit::Input().keys) k = 0;
            for (int key : keys) reckit::Input().keys[key] = 1;
            UpdateInput();
        }
        EXPECT_EQ(g_Input.current[0], c.last) << c.what;
    }
}

TEST_F(InputTest, HeldDirectionsGiveTheTableAngle) {
    struct Case {
        std::vector<int> keys;
        // A full turn is 0x10000, starting at right and going towards up, so up is 0x4000 and left
        // 0x8000. The diagonals must match the table to the unit: up-right is 0x1FFF, not 0x2000.
        // No direction is -1.
        int angle;
    };
    const Case cases[] = {
        {{}, -1},
        {{kKeyRight}, 0},
        {{kKeyUp, kKeyRight}, 0x1FFF},
        {{kKeyUp}, 0x4000},
        {{kKeyUp, kKeyLeft}, 0x6001},
        {{kKeyLeft}, 0x8000},
        {{kKeyLeft, kKeyDown}, 0x9FFF},
        {{kKeyDown}, 0xC000},
        {{kKeyDown, kKeyRight}, 0xE001},
    };
    InitInput();
    for (const Case& c : cases) {
        for (uint8_t& k : reckit::Input().keys) k = 0;
        for (int key : c.keys) reckit::Input().keys[key] = 1;
        UpdateInput();
        EXPECT_EQ(g_InputDirection[0], c.angle) << c.keys.size();
        // The second player has neither a pad nor an enabled keyboard, so the angle stays at -1
        // whatever the first player holds.
        EXPECT_EQ(g_InputDirection[1], -1);
    }
}

TEST_F(InputTest, KeyboardFeedsOnlyEnabledPlayersThroughTheirKeyMaps) {
    InitInput();
    // The bindings are changed after InitInput, which would otherwise write the defaults over
    // them.
    g_Input.keyMap[1][4] = 57;   // player 2: Space decides, but the keyboard is off for them
    g_Input.keyMap[0][4] = 999;  // an out-of-range code from a bad file is ignored
    // Z no longer decides for the first player, because 999 has replaced it in row 4. Space is
    // bound for the second player but stays without effect until the keyboard is enabled for them
    // below.
    Frame({57, kKeyZ});
    EXPECT_EQ(g_Input.current[0], 0u);
    EXPECT_EQ(g_Input.current[1], 0u);
    g_Input.keyboardEnabled[1] = 1;
    Frame({57});
    EXPECT_EQ(g_Input.current[1], kDecide);
}

TEST_F(InputTest, MouseMovementWheelAndButtonStates) {
    InitInput();
    struct Step {
        int x, y, wheel, buttons;
        // A button state is 2 if the button is down now plus 1 if it was down the frame before: 2
        // just pressed, 3 held, 1 just released, 0 up. The left button goes 2, 3, 1, 0 over the
        // four steps. Movement is the difference from the previous frame, so the second step gives
        // 15 - 10 = 5 and 18 - 20 = -2.
        int dx, dy, wheelRead, left, right, middle;
    };
    const Step steps[] = {
        {10, 20, 3, 1, 10, 20, 3, 2, 0, 0},
        {15, 18, 0, 1 | 2, 5, -2, 0, 3, 2, 0},
        {15, 18, -1, 4, 0, 0, -1, 1, 1, 2},
        {15, 18, 0, 0, 0, 0, 0, 0, 0, 1},
    };
    for (const Step& s : steps) {
        reckit::Input().mouseX = s.x;
        reckit::Input().mouseY = s.y;
        reckit::Input().wheelPending = s.wheel;
        reckit::Input().mouseButtons = s.buttons;
        UpdateInput();
        const stMouseState& m = g_Input.mouse;
        EXPECT_EQ(m.x, s.x);
        EXPECT_EQ(m.y, s.y);
        EXPECT_EQ(m.dx, s.dx);
        EXPECT_EQ(m.dy, s.dy);
        // The wheel value is that frame's turn and not a running total: 3, then 0, then -1.
        EXPECT_EQ(m.wheel, s.wheelRead);
        EXPECT_EQ(m.leftState, s.left);
        EXPECT_EQ(m.rightState, s.right);
        EXPECT_EQ(m.middleState, s.middle);
        EXPECT_EQ(m.left, (s.buttons & 1) ? 1 : 0);
    }
}

TEST_F(InputTest, TraceLogsPlayerOneWordsWhenSwitchedOn) {
    setenv("NUKU_TRACE_INPUT", "1", 1);
    InitInput();
    Frame({kKeyZ, kKeyRight});
    Frame({kKeyRight});
    // The variable is removed before the checks, because a failing ASSERT leaves the test at once
    // and would keep it set.
    unsetenv("NUKU_TRACE_INPUT");
    ASSERT_EQ(reckit::Core().log.size(), 2u);
    // The buttons are named in slot order, Right before Decide, although Z was listed first. The
    // second line shows Decide as released while Right has moved to held.
    EXPECT_EQ(reckit::Core().log[0],
              "input frame=0 current=Right,Decide pressed=Right,Decide held=- released=- direction=0");
    EXPECT_EQ(reckit::Core().log[1],
              "input frame=1 current=Right pressed=- held=Right released=Decide direction=0");
}

TEST_F(InputTest, TraceStaysQuietByDefault) {
    InitInput();
    Frame({kKeyZ});
    EXPECT_TRUE(reckit::Core().log.empty());
}

// The key replay: words per line, repeats, comments, and what it does to the devices.
class InputReplayTest : public InputTest {
protected:
    // The file goes even after a test has taken away its permissions, because deleting depends on
    // the folder and not on the file. A file that was not written is no error here, as the result
    // is ignored.
    void TearDown() override {
        InputTest::TearDown();
        std::remove(path_.c_str());
    }
    // The stream is a temporary and closes at the end of the statement, so the text is on disk
    // before the path is returned. Each call replaces the earlier contents.
    std::string WriteFile(const std::string& text) {
        std::ofstream(path_, std::ios::binary | std::ios::trunc) << text;
        return path_;
    }
    // One file per process: ctest runs the tests of this file side by side.
    const std::string path_ =
        ::testing::TempDir() + "input_replay_test_" + std::to_string(os::GetProcessId()) + ".txt";
};

TEST_F(InputReplayTest, KeyNamesAreSetOneScanCodes) {
    struct Case {
        const char* name;
        int code;
    };
    // Names match in any case, and a number after # is taken as the code itself if it lies within
    // 1 to 255. Everything else, the empty name included, gives -1.
    const Case cases[] = {{"UP", 200},   {"down", 208}, {"Left", 203}, {"RIGHT", 205}, {"Z", 44},
                          {"x", 45},     {"C", 46},     {"ESCAPE", 1}, {"esc", 1},     {"RETURN", 28},
                          {"SPACE", 57}, {"#200", 200}, {"#255", 255}, {"#0", -1},     {"#256", -1},
                          {"#", -1},     {"UPP", -1},   {"", -1}};
    for (const Case& c : cases) EXPECT_EQ(kitinput::KeyCodeFromName(c.name), c.code) << c.name;
    EXPECT_STREQ(kitinput::KeyName(200), "UP");
    EXPECT_EQ(kitinput::KeyName(0), nullptr);
}

TEST_F(InputReplayTest, LinesAreFramesOfHeldKeys) {
    reckit::Input().pads = {XInputPad()};
    reckit::Input().keys[kKeyUp] = 1;  // the real keyboard is ignored while the replay runs
    reckit::Input().mouseX = 50;
    // The file must be set before InitInput, which then reports no pads although one is attached.
    ASSERT_EQ(SetInputReplayFile(WriteFile("RIGHT *2\nz right ; decide while moving\n; a note\n\n#44\n")), 0);
    EXPECT_TRUE(IsInputReplayActive());
    InitInput();
    EXPECT_EQ(g_Input.padCount, 0);

    // The first line gives two frames and the second gives right with Decide. The note and the
    // blank line together add one frame with nothing held, and #44 is Z by its code, so Decide
    // again. Once the lines run out, the frames stay empty.
    const uint32_t expected[] = {kRight, kRight, kRight | kDecide, 0, kDecide, 0, 0};
    for (uint32_t word : expected) {
        UpdateInput();
        EXPECT_EQ(g_Input.current[0], word);
        EXPECT_EQ(g_Input.mouse.x, 0);
    }
}

TEST_F(InputReplayTest, MalformedFilesAreRefused) {
    // In order: an unknown key name, a repeat of zero, a repeat that is no number, a repeat that
    // is too large, and a key code above 255.
    const char* bad[] = {"RIGHT\nJUMPP\n", "RIGHT *0\n", "RIGHT *x\n", "RIGHT *1000001\n", "#300\n"};
    for (const char* text : bad) {
        EXPECT_EQ(SetInputReplayFile(WriteFile(text)), -1) << text;
        // One bad line refuses the whole file, so the good first line of the first text must not
        // be played either.
        EXPECT_FALSE(IsInputReplayActive()) << text;
    }
    EXPECT_EQ(SetInputReplayFile(::testing::TempDir() + "no_such_replay_file.txt"), -1);
    EXPECT_FALSE(IsInputReplayActive());
    ASSERT_FALSE(reckit::Core().log.empty());
    // The log collects messages over the whole loop, so entry 0 belongs to the first text, whose
    // unknown name stands on its second line.
    EXPECT_NE(reckit::Core().log[0].find("line 2"), std::string::npos);
}

// Only a regular file (or a named pipe, read as a stream) is a replay: a folder, a link that leads nowhere
// and a device are refused with the reason, in the log and on standard error, and no replay runs.
TEST_F(InputReplayTest, WhatIsNoFileIsRefusedWithItsReason) {
    namespace fs = std::filesystem;
    const fs::path folder = path_ + ".d";
    // An earlier run that stopped halfway may have left the folder behind, and creating the links
    // again would then fail.
    fs::remove_all(folder);
    fs::create_directories(folder / "folder");
    // The link points to itself, so following it ends in ELOOP.
    fs::create_symlink(folder / "loop", folder / "loop");
    // This device delivers bytes without end, so it has to be turned down before any attempt to
    // read it to its end.
    fs::create_symlink("/dev/zero", folder / "zero");
    const struct {
        const char* name;
        std::string reason;
    } cases[] = {
        {"folder", "not a plain file"},
        {"loop", std::strerror(ELOOP)},
        {"zero", "not a plain file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        reckit::Core().log.clear();
        const std::string path = (folder / c.name).string();
        EXPECT_EQ(SetInputReplayFile(path), -1);
        EXPECT_FALSE(IsInputReplayActive());
        // ASSERT stops the test here if the log is empty, so the next line cannot read an entry
        // that does not exist.
        ASSERT_EQ(reckit::Core().log.size(), 1u);
        EXPECT_EQ(reckit::Core().log[0], "input replay: cannot open '" + path + "' (" + c.reason + ")");
    }
    // TearDown removes just path_, so the folder is cleared here. Removing a link deletes the link
    // and leaves /dev/zero alone.
    fs::remove_all(folder);
}

// A replay file that cannot be opened says why: missing, no descriptor left, no read permission.
TEST_F(InputReplayTest, AReplayThatCannotBeOpenedSaysWhy) {
    namespace fs = std::filesystem;
    enum class eCause { None, NoDescriptor, NoPermission };
    const struct {
        const char* what;
        eCause cause;
        bool written;
        int number;
    } cases[] = {
        {"missing", eCause::None, false, ENOENT},
        {"no descriptor", eCause::NoDescriptor, true, EMFILE},
        {"no read permission", eCause::NoPermission, true, EACCES},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // The previous case's file is removed first, so that "missing" is really missing and the
        // later cases start from a newly created file.
        std::remove(path_.c_str());
        // The file is written before its permissions are taken away, and before the descriptors
        // run out, since writing needs both.
        if (c.written) WriteFile("RIGHT\n");
        if (c.cause == eCause::NoPermission) fs::permissions(path_, fs::perms::none);
        reckit::Core().log.clear();
        // The result starts at 0, which the check for -1 rejects, so a call that was left out by
        // mistake cannot pass.
        int result = 0;
        bool ran = true;
        if (c.cause == eCause::NoDescriptor) {
            // The object lives for this block only, so the shortage covers the replay call and is
            // over before the checks that follow.
            testsupport::DescriptorsUsedUp used;
            ASSERT_EQ(used.Errno(), EMFILE);
            result = SetInputReplayFile(path_);
        } else if (c.cause == eCause::NoPermission) {
            testsupport::PermissionBitsHold hold;
            // A superuser can read a file whatever its permission bits say. If that cannot be set
            // aside, the call is left out and the case is skipped with a note instead of failing.
            ran = hold.Active();
            if (ran) result = SetInputReplayFile(path_);
        } else {
            result = SetInputReplayFile(path_);
        }
        if (!ran) {
            std::printf("note: %s skipped: this superuser cannot take on another file system user\n", c.what);
            continue;
        }
        EXPECT_EQ(result, -1);
        EXPECT_FALSE(IsInputReplayActive());
        ASSERT_EQ(reckit::Core().log.size(), 1u);
        EXPECT_EQ(reckit::Core().log[0],
                  "input replay: cannot open '" + path_ + "' (" + std::strerror(c.number) + ")");
    }
}

TEST(ButtonReadings, PressIsTheCounterAtOneAndHeldIsOneOrMoreSoANegativeCounterReadsReleased) {
    struct stCase {
        int counter;
        bool pressed, held;
    };
    const stCase cases[] = {
        {-15, false, false}, {0, false, false}, {1, true, true}, {2, false, true}, {30, false, true}};
    // Magic stays at 0 while Jump changes, so a reading taken from the wrong counter would show
    // up.
    g_ButtonHoldFrames[static_cast<int>(eKeySlot::Magic)] = 0;
    for (const stCase& c : cases) {
        SCOPED_TRACE(c.counter);
        g_ButtonHoldFrames[static_cast<int>(eKeySlot::Jump)] = c.counter;
        EXPECT_EQ(ButtonHoldFrames(eKeySlot::Jump), c.counter);
        EXPECT_EQ(ButtonPressed(eKeySlot::Jump), c.pressed);
        EXPECT_EQ(ButtonHeld(eKeySlot::Jump), c.held);
        EXPECT_FALSE(ButtonHeld(eKeySlot::Magic));  // each button reads its own counter
    }
    // This test has no fixture to tidy up, so it puts the shared counter back to 0 itself.
    g_ButtonHoldFrames[static_cast<int>(eKeySlot::Jump)] = 0;
}

// A scene handing over on Decide's press frame: Decide (pressed now, counter 0) reads held and never pressed
// while it stays down, counting 2, 3, 4 as the main loop counts on; Cancel, held from the frame before
// (counter 1: read as pressed in this frame), goes on as it would; Jump, up, is untouched.
TEST(ButtonReadings, AButtonPressedAsASceneHandsOverReadsHeldUntilItIsPressedAgain) {
    const int decide = static_cast<int>(eKeySlot::Decide), cancel = static_cast<int>(eKeySlot::Cancel);
    const int jump = static_cast<int>(eKeySlot::Jump);
    g_Input.players[0] = stPadMasks{};
    g_Input.players[0].pressed = KeyBit(eKeySlot::Decide);
    g_Input.players[0].held = KeyBit(eKeySlot::Cancel);
    // The press is already in the pressed mask, but the main loop has not counted it yet, so the
    // counter is still 0.
    g_ButtonHoldFrames[decide] = 0;
    g_ButtonHoldFrames[cancel] = 1;
    g_ButtonHoldFrames[jump] = 0;
    HoldButtonsIntoScene();
    // The counter jumps to 2 and not 1, because 1 is the value that reads as pressed and the new
    // scene would take the same press again.
    EXPECT_EQ(ButtonHoldFrames(eKeySlot::Decide), 2);
    EXPECT_FALSE(ButtonPressed(eKeySlot::Decide));
    // Cancel is in the held mask and not in pressed, so its counter stays at 1 and it still reads
    // as pressed in this frame.
    EXPECT_TRUE(ButtonPressed(eKeySlot::Cancel));
    EXPECT_EQ(ButtonHoldFrames(eKeySlot::Jump), 0);
    // The main loop's count while both stay down: held, never pressed.
    for (int frame = 1; frame <= 2; ++frame) {
        // The test does the main loop's counting by hand. Decide goes 3, 4 and Cancel 2, 3, so
        // neither comes back to 1 while it stays down.
        ++g_ButtonHoldFrames[decide];
        ++g_ButtonHoldFrames[cancel];
        EXPECT_EQ(ButtonHoldFrames(eKeySlot::Decide), 2 + frame);
        EXPECT_FALSE(ButtonPressed(eKeySlot::Decide));
        EXPECT_TRUE(ButtonHeld(eKeySlot::Decide));
        EXPECT_EQ(ButtonHoldFrames(eKeySlot::Cancel), 1 + frame);
    }
    // The masks and all the counters are shared with the other tests, so they are cleared before
    // leaving.
    g_Input.players[0] = stPadMasks{};
    for (int& frames : g_ButtonHoldFrames) frames = 0;
}

}  // namespace
