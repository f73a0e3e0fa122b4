// The SDL kit's input slice on virtual pads: XInput-style layout of mapped controllers, raw joysticks,
// dead zone, hot-plug numbering, the wheel, the key code table and the key replay.
#include <SDL.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/common/input_replay.h"
#include "platform/kit_core.h"
#include "platform/kit_input.h"
#include "platform/sdl/sdl_input.h"

namespace {

// Each test drives the kit from both ends: it changes a virtual SDL joystick through the handle
// from Attach, calls Pump, then reads the result through the kit's numbered pad getters. Pads
// count from 1 on the kit's side, while SDL's device indices count from 0 and shift as devices go.
// The kit is started and shut down around every test, so pads, replay and wheel state must not
// leak from one to the next.
class KitInputSdl : public ::testing::Test {
protected:
    void SetUp() override {
        // The offscreen window never has focus, and SDL drops pad presses of unfocused windows.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        ASSERT_EQ(InitKit(), 0);
        GetPadCount();  // opens the pad subsystem
    }
    void TearDown() override {
        // A running replay hides attached pads, so it must end before the next test counts its
        // own.
        kitinput::Replay().Stop();
        // Detaching moves the later device indices down, so the walk goes from last to first.
        // Going upwards with two pads, detaching 0 would turn pad 1 into 0 and the loop would miss
        // it.
        for (int i = SDL_NumJoysticks() - 1; i >= 0; --i) {
            if (SDL_JoystickIsVirtual(i)) SDL_JoystickDetachVirtual(i);
        }
        ShutdownKit();
    }

    // Attaches a virtual pad and returns its joystick handle (our own reference to it).
    SDL_Joystick* Attach(SDL_JoystickType type, int buttons, int axes, int hats, Uint16 vendor = 0,
                         Uint16 product = 0) {
        SDL_VirtualJoystickDesc desc;
        // Clears the callback pointers and every field not set below, which SDL would otherwise
        // read as garbage.
        SDL_zero(desc);
        // SDL refuses a description whose version does not match.
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = static_cast<Uint16>(type);
        desc.nbuttons = static_cast<Uint16>(buttons);
        desc.naxes = static_cast<Uint16>(axes);
        desc.nhats = static_cast<Uint16>(hats);
        desc.vendor_id = vendor;
        desc.product_id = product;
        desc.name = "test pad";
        // The masks say which controller buttons and axes the device really has, bit n for number
        // n: 6 axes give (1 << 6) - 1 = 0x3F. Both counts must stay below 32 for the shift.
        if (type == SDL_JOYSTICK_TYPE_GAMECONTROLLER) {
            desc.button_mask = (1u << buttons) - 1;
            desc.axis_mask = (1u << axes) - 1;
        }
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        if (index < 0) return nullptr;
        return SDL_JoystickOpen(index);
    }
    // The SetVirtual calls only store a value; SDL hands it on at its next joystick update. A read
    // without a Pump after the change would still see the old state.
    void Pump() { ProcessWindowMessages(); }
};

TEST_F(KitInputSdl, HeadlessRunHasNoPads) {
    EXPECT_EQ(GetPadCount(), 0);
    EXPECT_EQ(GetPadButtons(1), 0);
    KitPadXInputState x;
    EXPECT_EQ(GetPadXInputState(1, &x), -1);
    int sx = 5, sy = 5;
    EXPECT_EQ(GetPadAnalogStick(1, &sx, &sy), -1);
    // Numbers outside the pad range read as no buttons held, not as an error, unlike the two state
    // getters above, which return -1 for a missing pad.
    EXPECT_EQ(GetPadButtons(0), 0);
    EXPECT_EQ(GetPadButtons(99), 0);
}

TEST_F(KitInputSdl, MappedControllerReadsInTheXInputStyleLayout) {
    SDL_Joystick* pad =
        Attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_BUTTON_MAX, SDL_CONTROLLER_AXIS_MAX, 0);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    Pump();
    ASSERT_EQ(GetPadCount(), 1);
    KitPadXInputState x;
    ASSERT_EQ(GetPadXInputState(1, &x), 0) << "a virtual controller has a mapping";

    struct Case {
        SDL_GameControllerButton button;
        int bits;
    };
    // The low four bits are the directions (down 1, left 2, right 4, up 8) and buttons start at
    // 0x10. The stick sets the same direction bits in the next test.
    const Case cases[] = {
        {SDL_CONTROLLER_BUTTON_A, 0x10},
        {SDL_CONTROLLER_BUTTON_B, 0x20},
        {SDL_CONTROLLER_BUTTON_X, 0x40},
        {SDL_CONTROLLER_BUTTON_Y, 0x80},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 0x100},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 0x200},
        {SDL_CONTROLLER_BUTTON_BACK, 0x400},
        {SDL_CONTROLLER_BUTTON_START, 0x800},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, 0x1000},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 0x2000},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 1},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 2},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 4},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, 8},
    };
    // The release at the end of a round is delivered by the next round's Pump, together with the
    // next press. The exact comparison therefore also proves that the previous button's bit went
    // away.
    for (const Case& c : cases) {
        SDL_JoystickSetVirtualButton(pad, c.button, 1);
        Pump();
        EXPECT_EQ(GetPadButtons(1), c.bits) << SDL_GameControllerGetStringForButton(c.button);
        SDL_JoystickSetVirtualButton(pad, c.button, 0);
    }
    Pump();
    EXPECT_EQ(GetPadButtons(1), 0);

    // A trigger axis runs over the whole signed range, so its rest position is -32768 and not 0;
    // the range is reduced to 0..255.
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERLEFT, 32767);
    SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_TRIGGERRIGHT, -32768);  // released
    Pump();
    ASSERT_EQ(GetPadXInputState(1, &x), 0);
    EXPECT_EQ(x.leftTrigger, 255);
    EXPECT_EQ(x.rightTrigger, 0);
    EXPECT_EQ(GetPadButtons(1), 0) << "triggers are not kit buttons";
}

TEST_F(KitInputSdl, StickOutsideTheDeadZoneGivesDirections) {
    SDL_Joystick* pad =
        Attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_BUTTON_MAX, SDL_CONTROLLER_AXIS_MAX, 0);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    SetPadDeadZone(1, 0.3333333333333333);
    struct Case {
        Sint16 x, y;
        int stickX, stickY, bits;
    };
    // Each axis is held against the dead zone alone: 10000 on both is 0.432 of the throw along the
    // diagonal, yet reads as centred. Outside the zone the value is not stretched from the zone's
    // edge: 16384 / 32767 * 1000 gives 500, and 20000 gives 610.
    const Case cases[] = {
        {32767, 0, 1000, 0, 4},
        {0, -32767, 0, -1000, 8},  // up: the kit's y grows downwards
        {10000, 10000, 0, 0, 0},   // 0.305 of the throw: inside a third
        {16384, 20000, 500, 610, 4 | 1},
    };
    for (const Case& c : cases) {
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTX, c.x);
        SDL_JoystickSetVirtualAxis(pad, SDL_CONTROLLER_AXIS_LEFTY, c.y);
        Pump();
        int x = 0, y = 0;
        ASSERT_EQ(GetPadAnalogStick(1, &x, &y), 0);
        EXPECT_EQ(x, c.stickX) << c.x << "," << c.y;
        EXPECT_EQ(y, c.stickY) << c.x << "," << c.y;
        EXPECT_EQ(GetPadButtons(1), c.bits) << c.x << "," << c.y;
    }
}

TEST_F(KitInputSdl, RawJoystickButtonsHatAndIdentity) {
    SDL_Joystick* pad = Attach(SDL_JOYSTICK_TYPE_UNKNOWN, 16, 2, 1, 0x054C, 0x05C4);
    ASSERT_NE(pad, nullptr) << SDL_GetError();
    Pump();
    ASSERT_EQ(GetPadCount(), 1);
    KitPadXInputState x;
    // A mapped pad would be read by controller button names, and the raw numbering checked below
    // would not apply.
    if (GetPadXInputState(1, &x) == 0) GTEST_SKIP() << "this SDL maps every virtual joystick";

    SDL_JoystickSetVirtualButton(pad, 0, 1);
    SDL_JoystickSetVirtualButton(pad, 12, 1);
    SDL_JoystickSetVirtualHat(pad, 0, SDL_HAT_RIGHTUP);
    Pump();
    // Raw button n sets 0x10 << n, so button 12 gives 0x10000. The hat adds right (4) and up (8),
    // for 0x1001C in total.
    EXPECT_EQ(GetPadButtons(1), 0x10 | (0x10 << 12) | 4 | 8);
    KitPadDirectInputState d;
    ASSERT_EQ(GetPadDirectInputState(1, &d), 0);
    // The hat angle is in hundredths of a degree clockwise from up, so right-up is 45 * 100. A
    // pressed button is 0x80, not 1.
    EXPECT_EQ(d.pov[0], 4500);
    EXPECT_EQ(d.buttons[0], 0x80);
    EXPECT_EQ(d.buttons[1], 0);
    KitPadGuids g;
    ASSERT_EQ(GetPadDeviceGuids(1, &g), 0);
    // The product number fills the high 16 bits and the vendor number the low 16.
    EXPECT_EQ(g.productId, 0x05C4054Cu);
}

TEST_F(KitInputSdl, UnpluggedPadFreesItsNumberForTheNextOne) {
    SDL_Joystick* first =
        Attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_BUTTON_MAX, SDL_CONTROLLER_AXIS_MAX, 0);
    SDL_Joystick* second =
        Attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_BUTTON_MAX, SDL_CONTROLLER_AXIS_MAX, 0);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    Pump();
    ASSERT_EQ(GetPadCount(), 2);
    SDL_JoystickSetVirtualButton(second, SDL_CONTROLLER_BUTTON_B, 1);
    Pump();
    EXPECT_EQ(GetPadButtons(2), 0x20);

    // The instance id is taken while the handle is still open. It stays with the device, whereas
    // the device index has to be looked up again for the detach.
    const SDL_JoystickID firstId = SDL_JoystickInstanceID(first);
    SDL_JoystickClose(first);
    for (int i = 0; i < SDL_NumJoysticks(); ++i) {
        if (SDL_JoystickGetDeviceInstanceID(i) == firstId) SDL_JoystickDetachVirtual(i);
    }
    Pump();
    EXPECT_EQ(GetPadButtons(1), 0);
    EXPECT_EQ(GetPadButtons(2), 0x20) << "the remaining pad keeps its number";
    // The count still reaches the highest number in use, so a loop from 1 to the count finds pad 2
    // even though number 1 is empty.
    EXPECT_EQ(GetPadCount(), 2);

    SDL_Joystick* third =
        Attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_BUTTON_MAX, SDL_CONTROLLER_AXIS_MAX, 0);
    ASSERT_NE(third, nullptr);
    SDL_JoystickSetVirtualButton(third, SDL_CONTROLLER_BUTTON_A, 1);
    Pump();
    EXPECT_EQ(GetPadButtons(1), 0x10) << "the new pad takes the free number";
    EXPECT_EQ(GetPadCount(), 2);
}

TEST_F(KitInputSdl, WheelNotchesAddUpUntilRead) {
    EXPECT_EQ(GetMouseWheelDelta(), 0);
    for (int notches : {2, -1, 3}) {
        SDL_Event e;
        SDL_zero(e);
        e.type = SDL_MOUSEWHEEL;
        e.wheel.y = notches;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        SDL_PushEvent(&e);
    }
    Pump();
    // 2 - 1 + 3 = 4; reading takes the sum and sets it back to 0, as the second read shows.
    EXPECT_EQ(GetMouseWheelDelta(), 4);
    EXPECT_EQ(GetMouseWheelDelta(), 0);
    int x = -1, y = -1;
    EXPECT_EQ(GetMousePosition(&x, &y), 0);
}

TEST_F(KitInputSdl, ScancodesMapToSetOneKeyCodes) {
    struct Case {
        SDL_Scancode scancode;
        int code;
    };
    // Keys of the extended group have 128 added to their base code: keypad Enter is 28 + 128 =
    // 156. 0 means the key has no code.
    const Case cases[] = {
        {SDL_SCANCODE_UP, 200},    {SDL_SCANCODE_DOWN, 208},     {SDL_SCANCODE_LEFT, 203},
        {SDL_SCANCODE_RIGHT, 205}, {SDL_SCANCODE_Z, 44},         {SDL_SCANCODE_X, 45},
        {SDL_SCANCODE_C, 46},      {SDL_SCANCODE_ESCAPE, 1},     {SDL_SCANCODE_RETURN, 28},
        {SDL_SCANCODE_SPACE, 57},  {SDL_SCANCODE_KP_ENTER, 156}, {SDL_SCANCODE_RCTRL, 157},
        {SDL_SCANCODE_F12, 88},    {SDL_SCANCODE_A, 30},         {SDL_SCANCODE_UNKNOWN, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(sdlkit::KeyCodeFromScancode(c.scancode), c.code) << c.scancode;
    // Every mapped key has a replay name, so a replay can press anything the keyboard can.
    for (int s = 0; s < SDL_NUM_SCANCODES; ++s) {
        const int code = sdlkit::KeyCodeFromScancode(s);
        if (code != 0) {
            EXPECT_NE(kitinput::KeyName(code), nullptr) << s;
        }
    }
    // Guards the loop above, which would pass without checking anything if the table were empty.
    EXPECT_GT(sdlkit::CountMappedScancodes(), 100);
}

TEST_F(KitInputSdl, ReplayReplacesKeyboardPadsAndMouse) {
    SDL_Joystick* pad =
        Attach(SDL_JOYSTICK_TYPE_GAMECONTROLLER, SDL_CONTROLLER_BUTTON_MAX, SDL_CONTROLLER_AXIS_MAX, 0);
    ASSERT_NE(pad, nullptr);
    const std::string path = ::testing::TempDir() + "kit_input_sdl_replay.txt";
    // The temporary stream closes at the end of this statement, so the line is on disk before the
    // replay opens the file.
    std::ofstream(path) << "LEFT X\n";
    ASSERT_EQ(SetInputReplayFile(path), 0);
    EXPECT_EQ(GetPadCount(), 0);
    uint8_t keys[256];
    ASSERT_EQ(GetKeyboardState(keys), 0);
    EXPECT_EQ(keys[203], 1);
    EXPECT_EQ(keys[45], 1);
    EXPECT_EQ(keys[200], 0);
    // Each keyboard read takes one line of the replay. The script has a single line, so the second
    // read is past its end and all keys are up.
    ASSERT_EQ(GetKeyboardState(keys), 0);
    EXPECT_EQ(keys[203], 0);
    EXPECT_EQ(GetMouseButtons(), 0);
}

}  // namespace
