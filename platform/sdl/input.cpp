// SDL kit: keyboard as PC set-1 key codes, pads through SDL GameController (XInput-style layout) or the
// raw joystick API, hot-plug, stick dead zones, mouse position, wheel and buttons, and the --input replay.
#include <SDL.h>

#include <atomic>
#include <cstring>
#include <string>

#include "platform/common/input_replay.h"
#include "platform/kit_core.h"
#include "platform/kit_input.h"
#include "platform/os.h"
#include "platform/sdl/sdl_input.h"
#include "platform/sdl/sdl_kit.h"

namespace {

// Pad numbers given to callers run from 1 to this, and pad n lives in slot n - 1 of the arrays
// below. Devices beyond the sixteenth are not opened.
constexpr int kMaxKitPads = 16;
constexpr int kMaxKitButtons = 28;  // 0x10 << 27 is the last bit of an int
// A third of full travel: a raw axis value of 10922 still reads as centred, while 10923 passes and
// is scaled to 333.
constexpr double kDefaultDeadZone = 1.0 / 3.0;
constexpr const char* kSessionHint = "NUKU_INPUT_KIT_SESSION";  // set while the opened devices are valid

// One row of the table below. The code is a uint8_t, so it can index a 256-entry key array without
// a range check.
struct ScancodeEntry {
    SDL_Scancode scancode;
    uint8_t code;
};

// SDL scancodes (USB usage positions) to kit key codes (PC set-1 scan codes, E0-prefixed ones + 0x80).
constexpr ScancodeEntry kScancodes[] = {
    {SDL_SCANCODE_ESCAPE, 0x01},
    {SDL_SCANCODE_1, 0x02},
    {SDL_SCANCODE_2, 0x03},
    {SDL_SCANCODE_3, 0x04},
    {SDL_SCANCODE_4, 0x05},
    {SDL_SCANCODE_5, 0x06},
    {SDL_SCANCODE_6, 0x07},
    {SDL_SCANCODE_7, 0x08},
    {SDL_SCANCODE_8, 0x09},
    {SDL_SCANCODE_9, 0x0A},
    {SDL_SCANCODE_0, 0x0B},
    {SDL_SCANCODE_MINUS, 0x0C},
    {SDL_SCANCODE_EQUALS, 0x0D},
    {SDL_SCANCODE_BACKSPACE, 0x0E},
    {SDL_SCANCODE_TAB, 0x0F},
    {SDL_SCANCODE_Q, 0x10},
    {SDL_SCANCODE_W, 0x11},
    {SDL_SCANCODE_E, 0x12},
    {SDL_SCANCODE_R, 0x13},
    {SDL_SCANCODE_T, 0x14},
    {SDL_SCANCODE_Y, 0x15},
    {SDL_SCANCODE_U, 0x16},
    {SDL_SCANCODE_I, 0x17},
    {SDL_SCANCODE_O, 0x18},
    {SDL_SCANCODE_P, 0x19},
    {SDL_SCANCODE_LEFTBRACKET, 0x1A},
    {SDL_SCANCODE_RIGHTBRACKET, 0x1B},
    {SDL_SCANCODE_RETURN, 0x1C},
    {SDL_SCANCODE_LCTRL, 0x1D},
    {SDL_SCANCODE_A, 0x1E},
    {SDL_SCANCODE_S, 0x1F},
    {SDL_SCANCODE_D, 0x20},
    {SDL_SCANCODE_F, 0x21},
    {SDL_SCANCODE_G, 0x22},
    {SDL_SCANCODE_H, 0x23},
    {SDL_SCANCODE_J, 0x24},
    {SDL_SCANCODE_K, 0x25},
    {SDL_SCANCODE_L, 0x26},
    {SDL_SCANCODE_SEMICOLON, 0x27},
    {SDL_SCANCODE_APOSTROPHE, 0x28},
    {SDL_SCANCODE_GRAVE, 0x29},
    {SDL_SCANCODE_LSHIFT, 0x2A},
    {SDL_SCANCODE_BACKSLASH, 0x2B},
    {SDL_SCANCODE_NONUSHASH, 0x2B},
    {SDL_SCANCODE_Z, 0x2C},
    {SDL_SCANCODE_X, 0x2D},
    {SDL_SCANCODE_C, 0x2E},
    {SDL_SCANCODE_V, 0x2F},
    {SDL_SCANCODE_B, 0x30},
    {SDL_SCANCODE_N, 0x31},
    {SDL_SCANCODE_M, 0x32},
    {SDL_SCANCODE_COMMA, 0x33},
    {SDL_SCANCODE_PERIOD, 0x34},
    {SDL_SCANCODE_SLASH, 0x35},
    {SDL_SCANCODE_RSHIFT, 0x36},
    {SDL_SCANCODE_KP_MULTIPLY, 0x37},
    {SDL_SCANCODE_LALT, 0x38},
    {SDL_SCANCODE_SPACE, 0x39},
    {SDL_SCANCODE_CAPSLOCK, 0x3A},
    {SDL_SCANCODE_F1, 0x3B},
    {SDL_SCANCODE_F2, 0x3C},
    {SDL_SCANCODE_F3, 0x3D},
    {SDL_SCANCODE_F4, 0x3E},
    {SDL_SCANCODE_F5, 0x3F},
    {SDL_SCANCODE_F6, 0x40},
    {SDL_SCANCODE_F7, 0x41},
    {SDL_SCANCODE_F8, 0x42},
    {SDL_SCANCODE_F9, 0x43},
    {SDL_SCANCODE_F10, 0x44},
    {SDL_SCANCODE_NUMLOCKCLEAR, 0x45},
    {SDL_SCANCODE_SCROLLLOCK, 0x46},
    {SDL_SCANCODE_KP_7, 0x47},
    {SDL_SCANCODE_KP_8, 0x48},
    {SDL_SCANCODE_KP_9, 0x49},
    {SDL_SCANCODE_KP_MINUS, 0x4A},
    {SDL_SCANCODE_KP_4, 0x4B},
    {SDL_SCANCODE_KP_5, 0x4C},
    {SDL_SCANCODE_KP_6, 0x4D},
    {SDL_SCANCODE_KP_PLUS, 0x4E},
    {SDL_SCANCODE_KP_1, 0x4F},
    {SDL_SCANCODE_KP_2, 0x50},
    {SDL_SCANCODE_KP_3, 0x51},
    {SDL_SCANCODE_KP_0, 0x52},
    {SDL_SCANCODE_KP_PERIOD, 0x53},
    {SDL_SCANCODE_NONUSBACKSLASH, 0x56},
    {SDL_SCANCODE_F11, 0x57},
    {SDL_SCANCODE_F12, 0x58},
    {SDL_SCANCODE_F13, 0x64},
    {SDL_SCANCODE_F14, 0x65},
    {SDL_SCANCODE_F15, 0x66},
    {SDL_SCANCODE_INTERNATIONAL2, 0x70},  // kana
    {SDL_SCANCODE_INTERNATIONAL1, 0x73},  // ro
    {SDL_SCANCODE_INTERNATIONAL4, 0x79},  // henkan (convert)
    {SDL_SCANCODE_INTERNATIONAL5, 0x7B},  // muhenkan (no convert)
    {SDL_SCANCODE_INTERNATIONAL3, 0x7D},  // yen
    {SDL_SCANCODE_KP_EQUALS, 0x8D},
    {SDL_SCANCODE_AUDIOPREV, 0x90},
    {SDL_SCANCODE_LANG5, 0x94},  // zenkaku/hankaku
    {SDL_SCANCODE_AUDIONEXT, 0x99},
    {SDL_SCANCODE_KP_ENTER, 0x9C},
    {SDL_SCANCODE_RCTRL, 0x9D},
    {SDL_SCANCODE_MUTE, 0xA0},
    {SDL_SCANCODE_AUDIOMUTE, 0xA0},
    {SDL_SCANCODE_CALCULATOR, 0xA1},
    {SDL_SCANCODE_AUDIOPLAY, 0xA2},
    {SDL_SCANCODE_AUDIOSTOP, 0xA4},
    {SDL_SCANCODE_VOLUMEDOWN, 0xAE},
    {SDL_SCANCODE_VOLUMEUP, 0xB0},
    {SDL_SCANCODE_AC_HOME, 0xB2},
    {SDL_SCANCODE_KP_COMMA, 0xB3},
    {SDL_SCANCODE_KP_DIVIDE, 0xB5},
    {SDL_SCANCODE_PRINTSCREEN, 0xB7},
    {SDL_SCANCODE_RALT, 0xB8},
    {SDL_SCANCODE_PAUSE, 0xC5},
    {SDL_SCANCODE_HOME, 0xC7},
    {SDL_SCANCODE_UP, 0xC8},
    {SDL_SCANCODE_PAGEUP, 0xC9},
    {SDL_SCANCODE_LEFT, 0xCB},
    {SDL_SCANCODE_RIGHT, 0xCD},
    {SDL_SCANCODE_END, 0xCF},
    {SDL_SCANCODE_DOWN, 0xD0},
    {SDL_SCANCODE_PAGEDOWN, 0xD1},
    {SDL_SCANCODE_INSERT, 0xD2},
    {SDL_SCANCODE_DELETE, 0xD3},
    {SDL_SCANCODE_LGUI, 0xDB},
    {SDL_SCANCODE_RGUI, 0xDC},
    {SDL_SCANCODE_APPLICATION, 0xDD},
    {SDL_SCANCODE_POWER, 0xDE},
    {SDL_SCANCODE_SLEEP, 0xDF},
};

// One opened device. The slot has no destructor, and a copy shares the SDL handles, so ClosePad
// has to run before a live slot is overwritten while SDL is still up.
struct PadSlot {
    SDL_GameController* controller = nullptr;  // set for pads with a controller mapping
    SDL_Joystick* joystick = nullptr;          // the controller's joystick, or the raw joystick
    // SDL's instance id, which stays with the device while it is connected. Device indices shift
    // as others come and go, so SyncPads recognises an open pad by this id.
    SDL_JoystickID id = -1;
    bool Used() const { return joystick != nullptr; }
};

// State shared by the functions here and EventWatch. SDL may call a watch on whichever thread
// queues the event, so the two fields it writes are atomic; the rest is plain data the watch
// leaves alone.
struct InputKit {
    SDL_Window* session = nullptr;  // the window the devices were opened for; a new window starts over
    bool padsReady = false;
    PadSlot pads[kMaxKitPads];
    // Kept outside PadSlot so that a dead zone belongs to the pad number: it survives a reconnect
    // or a new session and can be set before a pad is there.
    double deadZone[kMaxKitPads];
    // Set by EventWatch and by a new session, cleared by SyncPads. It saves walking the device
    // list on each query.
    std::atomic<bool> devicesChanged{true};
    // Notches added up since the last GetMouseWheelDelta, which takes the sum and sets it back to
    // 0.
    std::atomic<int> wheel{0};

    InputKit() {
        for (double& d : deadZone) d = kDefaultDeadZone;
    }
};

InputKit g_Kit;

// Sees every event as it is queued (the window's own loop drains the queue): wheel notches and
// device arrivals and departures.
int EventWatch(void*, SDL_Event* event) {
    switch (event->type) {
        case SDL_MOUSEWHEEL: {
            int notches = event->wheel.y;
            // A flipped wheel reports the opposite sign, so y = -1 with the flipped flag counts as
            // +1, the same as an ordinary notch of +1.
            if (event->wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            g_Kit.wheel.fetch_add(notches);
            break;
        }
        case SDL_JOYDEVICEADDED:
        case SDL_JOYDEVICEREMOVED:
        case SDL_CONTROLLERDEVICEADDED:
        case SDL_CONTROLLERDEVICEREMOVED:
        case SDL_CONTROLLERDEVICEREMAPPED:
            // The watch just leaves a note. Opening and closing happen later in SyncPads, on the
            // thread that asks for input, so the slots are not changed under a reader.
            g_Kit.devicesChanged.store(true);
            break;
        default:
            break;
    }
    // SDL ignores what a watch returns, so the event stays in the queue for the window's loop
    // whatever is given here.
    return 1;
}

// Closing a controller also releases the joystick obtained from it, so a slot gets one close call,
// not two. An empty slot passes through unharmed.
void ClosePad(PadSlot& slot) {
    if (slot.controller) {
        SDL_GameControllerClose(slot.controller);
    } else if (slot.joystick) {
        SDL_JoystickClose(slot.joystick);
    }
    slot = PadSlot{};
}

// Closes pads that were pulled out and opens new ones in the lowest free numbers.
void SyncPads() {
    // Cleared before the scan, not after it: a device that arrives while the scan runs sets the
    // flag again and is picked up by the next call. Clearing at the end could lose that arrival.
    g_Kit.devicesChanged.store(false);
    // Departures go first so their numbers are free for the newcomers below. Remaining pads keep
    // their numbers: if pad 1 of two is pulled out, the other stays pad 2 and the next device
    // becomes pad 1.
    for (PadSlot& slot : g_Kit.pads) {
        if (slot.Used() && !SDL_JoystickGetAttached(slot.joystick)) ClosePad(slot);
    }
    const int devices = SDL_NumJoysticks();
    for (int device = 0; device < devices; ++device) {
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(device);
        // A negative id means SDL could not identify this index, for example because the device
        // has just gone.
        if (id < 0) continue;
        bool known = false;
        // A device that already has a slot must be skipped, or it would be opened again under a
        // second number.
        for (const PadSlot& slot : g_Kit.pads) known = known || (slot.Used() && slot.id == id);
        if (known) continue;
        PadSlot* free = nullptr;
        for (PadSlot& slot : g_Kit.pads) {
            if (!slot.Used()) {
                free = &slot;
                break;
            }
        }
        // With all slots taken, the rest of the devices stay unopened. They are looked at again on
        // the first scan after a slot has become free.
        if (!free) break;
        // A device with a controller mapping is opened through it, which gives named buttons and
        // axes; one without is read by raw index. The readers below tell the two apart by whether
        // controller is null.
        if (SDL_IsGameController(device)) {
            free->controller = SDL_GameControllerOpen(device);
            if (free->controller) free->joystick = SDL_GameControllerGetJoystick(free->controller);
        } else {
            free->joystick = SDL_JoystickOpen(device);
        }
        if (free->joystick) {
            free->id = SDL_JoystickInstanceID(free->joystick);
        } else {
            // The open failed. ClosePad also releases a controller that came without a joystick,
            // so an unused slot holds no handle.
            ClosePad(*free);
        }
    }
}

// Opens the pad subsystem once per kit session and keeps the pad list current. False without a kit.
bool EnsureDevices() {
    if (!IsKitStarted()) return false;
    SDL_Window* window = sdlkit::GetWindow();
    // Pads were ready but the subsystem is now down, so the handles in the slots are dead even if
    // the window pointer looks the same.
    const bool sdlRestarted = g_Kit.padsReady && SDL_WasInit(SDL_INIT_GAMECONTROLLER) == 0;
    // A new window may land on the address of the old one, so the session also carries a private hint:
    // SDL_Quit clears every hint, so a missing hint means SDL was shut down since the devices were opened.
    if (window != g_Kit.session || sdlRestarted || SDL_GetHint(kSessionHint) == nullptr) {
        // A new kit session: SDL was shut down in between, which closed every device it had opened.
        for (PadSlot& slot : g_Kit.pads) slot = PadSlot{};
        g_Kit.session = window;
        SDL_SetHintWithPriority(kSessionHint, "1", SDL_HINT_OVERRIDE);
        // Notches left over from the earlier session must not show up as movement in the new one.
        g_Kit.wheel.store(0);
        // If the window changed while SDL kept running, the watch is still registered, and adding
        // it a second time would count each notch twice. Removing one that is not registered does
        // nothing.
        SDL_DelEventWatch(EventWatch, nullptr);
        SDL_AddEventWatch(EventWatch, nullptr);
        // A failure here is not retried until the next session, since the window and the hint are
        // already recorded. The function still returns true, so the mouse works without pads.
        g_Kit.padsReady =
            SDL_WasInit(SDL_INIT_GAMECONTROLLER) != 0 || SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
        if (!g_Kit.padsReady) KitLog("input: pads unavailable: %s", SDL_GetError());
        // Devices plugged in before the watch was added may have had their arrival events already,
        // so the first scan is forced.
        g_Kit.devicesChanged.store(true);
    }
    if (g_Kit.padsReady && g_Kit.devicesChanged.load()) SyncPads();
    return true;
}

// The pad behind kit pad number pad (1-based), or null when it is not there or a replay runs.
PadSlot* FindPad(int pad) {
    // EnsureDevices has to run before the slots are read, because it may empty or refill them.
    // With a replay active it is not reached, so live pads cannot mix into the replayed input.
    if (kitinput::Replay().Active() || !EnsureDevices() || !g_Kit.padsReady) return nullptr;
    if (pad < 1 || pad > kMaxKitPads) return nullptr;
    PadSlot& slot = g_Kit.pads[pad - 1];
    if (!slot.Used()) return nullptr;
    // A pad can be gone before its removal event has been seen. Closing it here makes the slot
    // read as empty at once.
    if (!SDL_JoystickGetAttached(slot.joystick)) {
        ClosePad(slot);
        return nullptr;
    }
    return &slot;
}

// An axis value scaled to -1000..1000, 0 inside the dead zone.
int ScaleAxis(Sint16 value, double deadZone) {
    // The range is not stretched to start at the edge of the dead zone: with 1/3, output jumps
    // from 0 to 333. Half travel, 16384, gives 500, and -32768 gives -1000 after truncation.
    const double n = value / 32767.0;
    // A value exactly on the edge passes, so a dead zone of 1.0 still lets full deflection
    // through.
    if ((n < 0 ? -n : n) < deadZone) return 0;
    const int scaled = static_cast<int>(n * 1000.0);
    return scaled < -1000 ? -1000 : scaled > 1000 ? 1000 : scaled;
}

// Bits are 1 down, 2 left, 4 right, 8 up, with y growing downwards as in SDL. The dead zone is
// already applied, so a nonzero value counts: x = -500, y = 700 gives 3, down and left.
int DirectionsFromStick(int x, int y) {
    int bits = 0;
    if (x < 0) bits |= 2;
    if (x > 0) bits |= 4;
    if (y < 0) bits |= 8;
    if (y > 0) bits |= 1;
    return bits;
}

// Uses the same bits as DirectionsFromStick so the two can be ORed. SDL reports a diagonal as two
// hat bits, so right and up give 4 + 8 = 12.
int DirectionsFromHat(Uint8 hat) {
    int bits = 0;
    if (hat & SDL_HAT_DOWN) bits |= 1;
    if (hat & SDL_HAT_LEFT) bits |= 2;
    if (hat & SDL_HAT_RIGHT) bits |= 4;
    if (hat & SDL_HAT_UP) bits |= 8;
    return bits;
}

// Hundredths of a degree clockwise from up, -1 when centred.
int PovFromDirections(bool up, bool down, bool left, bool right) {
    // Diagonals are tested before single directions, which would otherwise match first and hide
    // them. For opposite directions held together, the order decides: up wins over down, and right
    // over left.
    if (up && right) return 4500;
    if (right && down) return 13500;
    if (down && left) return 22500;
    if (left && up) return 31500;
    if (up) return 0;
    if (right) return 9000;
    if (down) return 18000;
    if (left) return 27000;
    return -1;
}

// Kit button number (1-based) of each controller button in the XInput-style layout.
struct ControllerButton {
    SDL_GameControllerButton button;
    int kitButton;
};
// The d-pad is absent because it goes into the direction bits or the POV. Button n becomes bit
// 0x10 << (n - 1) in GetPadButtons and entry n - 1 in GetPadDirectInputState, so button 10 is
// 0x2000 or entry 9.
constexpr ControllerButton kControllerButtons[] = {
    {SDL_CONTROLLER_BUTTON_A, 1},
    {SDL_CONTROLLER_BUTTON_B, 2},
    {SDL_CONTROLLER_BUTTON_X, 3},
    {SDL_CONTROLLER_BUTTON_Y, 4},
    {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 5},
    {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 6},
    {SDL_CONTROLLER_BUTTON_BACK, 7},
    {SDL_CONTROLLER_BUTTON_START, 8},
    {SDL_CONTROLLER_BUTTON_LEFTSTICK, 9},
    {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 10},
};

bool Pressed(SDL_GameController* c, SDL_GameControllerButton b) {
    return SDL_GameControllerGetButton(c, b) != 0;
}

// The left stick of a mapped pad, or axes 0 and 1 of a raw one. SDL reads a missing raw axis as 0,
// so a joystick without them appears centred here.
void StickOf(const PadSlot& slot, double deadZone, int* x, int* y) {
    if (slot.controller) {
        *x = ScaleAxis(SDL_GameControllerGetAxis(slot.controller, SDL_CONTROLLER_AXIS_LEFTX), deadZone);
        *y = ScaleAxis(SDL_GameControllerGetAxis(slot.controller, SDL_CONTROLLER_AXIS_LEFTY), deadZone);
    } else {
        *x = ScaleAxis(SDL_JoystickGetAxis(slot.joystick, 0), deadZone);
        *y = ScaleAxis(SDL_JoystickGetAxis(slot.joystick, 1), deadZone);
    }
}

// Maps 0..32767 to 0..255, rounding down: 16384 gives 127 and 32767 gives 255. The product is
// computed as int, where its largest value, 8355585, fits easily.
uint8_t TriggerLevel(Sint16 axis) {
    const int v = axis < 0 ? 0 : axis;
    return static_cast<uint8_t>(v * 255 / 32767);
}

// SDL's y grows downwards, XInput's upwards. Negating -32768 gives 32768, which does not fit an
// int16_t, so that value becomes 32767.
int16_t FlipY(Sint16 v) { return static_cast<int16_t>(v == -32768 ? 32767 : -v); }

}  // namespace

// Returns 0 for a key without a row, which is unambiguous since no row uses code 0.
int sdlkit::KeyCodeFromScancode(int scancode) {
    for (const ScancodeEntry& e : kScancodes) {
        if (e.scancode == scancode) return e.code;
    }
    return 0;
}

// Counts rows, not distinct codes: backslash and the non-US hash share 0x2B, and the two mute keys
// share 0xA0.
int sdlkit::CountMappedScancodes() { return static_cast<int>(sizeof kScancodes / sizeof kScancodes[0]); }

int GetKeyboardState(uint8_t keys[256]) {
    if (kitinput::Replay().Active()) {
        // The replay fills the buffer in place of the keyboard, and the call succeeds even when
        // the kit is not started. NextFrame runs once per call, so an extra call asks for an extra
        // frame.
        kitinput::Replay().NextFrame(keys);
        return 0;
    }
    // Cleared before the checks below, so a failing call leaves every key up instead of old
    // contents.
    std::memset(keys, 0, 256);
    if (!IsKitStarted()) return -1;
    int count = 0;
    const Uint8* state = SDL_GetKeyboardState(&count);
    if (!state) return -1;
    // The loop sets keys and does not clear them, because two scancodes can share a code: with
    // backslash held and the non-US hash up, 0x2B must stay 1. SDL updates its array when events
    // are pumped, which is not done here.
    for (const ScancodeEntry& e : kScancodes) {
        if (e.scancode < count && state[e.scancode]) keys[e.code] = 1;
    }
    return 0;
}

// Gives the highest pad number in use, not how many pads are connected. With pads 1 and 3 present
// it returns 3, so a loop from 1 to the result reaches both and finds pad 2 missing.
int GetPadCount() {
    if (kitinput::Replay().Active() || !EnsureDevices() || !g_Kit.padsReady) return 0;
    int count = 0;
    for (int i = 0; i < kMaxKitPads; ++i) {
        if (g_Kit.pads[i].Used()) count = i + 1;
    }
    return count;
}

// Packs directions into the low four bits and buttons from 0x10 up. The stick is ORed with the
// d-pad or first hat, so opposite directions can be set together. A missing pad reads as 0, the
// same as an idle one.
int GetPadButtons(int pad) {
    PadSlot* slot = FindPad(pad);
    if (!slot) return 0;
    const double deadZone = g_Kit.deadZone[pad - 1];
    int x = 0, y = 0;
    StickOf(*slot, deadZone, &x, &y);
    int bits = DirectionsFromStick(x, y);
    if (slot->controller) {
        SDL_GameController* c = slot->controller;
        if (Pressed(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN)) bits |= 1;
        if (Pressed(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT)) bits |= 2;
        if (Pressed(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) bits |= 4;
        if (Pressed(c, SDL_CONTROLLER_BUTTON_DPAD_UP)) bits |= 8;
        for (const ControllerButton& b : kControllerButtons) {
            if (Pressed(c, b.button)) bits |= 0x10 << (b.kitButton - 1);
        }
    } else {
        if (SDL_JoystickNumHats(slot->joystick) > 0)
            bits |= DirectionsFromHat(SDL_JoystickGetHat(slot->joystick, 0));
        int buttons = SDL_JoystickNumButtons(slot->joystick);
        // A 29th button would be shifted out of the 32-bit result, so further buttons are ignored.
        if (buttons > kMaxKitButtons) buttons = kMaxKitButtons;
        for (int i = 0; i < buttons; ++i) {
            // Shifted as unsigned because button 28 lands on the sign bit: 0x10u << 27 is
            // 0x80000000. The result can therefore be negative, so test it with a mask, not with >
            // 0.
            if (SDL_JoystickGetButton(slot->joystick, i)) bits |= static_cast<int>(0x10u << i);
        }
    }
    return bits;
}

int GetPadAnalogStick(int pad, int* x, int* y) {
    PadSlot* slot = FindPad(pad);
    if (!slot) return -1;
    // Without this check a raw joystick lacking a stick would report a centred one as success. On
    // either failure x and y are left untouched.
    if (!slot->controller && SDL_JoystickNumAxes(slot->joystick) < 2) return -1;
    StickOf(*slot, g_Kit.deadZone[pad - 1], x, y);
    return 0;
}

int SetPadDeadZone(int pad, double deadZone) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused along
    // with negative values. The pad need not be connected.
    if (pad < 1 || pad > kMaxKitPads || !(deadZone >= 0.0)) return -1;
    g_Kit.deadZone[pad - 1] = deadZone > 1.0 ? 1.0 : deadZone;
    return 0;
}

int GetPadDirectInputState(int pad, KitPadDirectInputState* state) {
    PadSlot* slot = FindPad(pad);
    if (!slot) return -1;
    *state = KitPadDirectInputState{};
    const double deadZone = g_Kit.deadZone[pad - 1];
    if (slot->controller) {
        SDL_GameController* c = slot->controller;
        state->x = ScaleAxis(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX), deadZone);
        state->y = ScaleAxis(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY), deadZone);
        // Triggers get no dead zone, so a light pull shows. SDL gives them as 0..32767, hence
        // 0..1000 here rather than the -1000..1000 of the sticks.
        state->z = ScaleAxis(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT), 0.0);
        state->rx = ScaleAxis(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTX), deadZone);
        state->ry = ScaleAxis(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTY), deadZone);
        state->rz = ScaleAxis(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT), 0.0);
        state->pov[0] = PovFromDirections(
            Pressed(c, SDL_CONTROLLER_BUTTON_DPAD_UP), Pressed(c, SDL_CONTROLLER_BUTTON_DPAD_DOWN),
            Pressed(c, SDL_CONTROLLER_BUTTON_DPAD_LEFT), Pressed(c, SDL_CONTROLLER_BUTTON_DPAD_RIGHT));
        for (const ControllerButton& b : kControllerButtons) {
            // 0x80 is DirectInput's mark for a pressed button; the value is not 1.
            state->buttons[b.kitButton - 1] = Pressed(c, b.button) ? 0x80 : 0;
        }
        return 0;
    }
    SDL_Joystick* j = slot->joystick;
    // Raw axes are assigned purely by index, as there is no mapping to say what they are. Axes the
    // device lacks keep the values from the reset above.
    int* axes[6] = {&state->x, &state->y, &state->z, &state->rx, &state->ry, &state->rz};
    const int axisCount = SDL_JoystickNumAxes(j);
    // The dead zone covers the first two axes, the pair StickOf treats as the stick. The others
    // are scaled without one.
    for (int a = 0; a < 6 && a < axisCount; ++a)
        *axes[a] = ScaleAxis(SDL_JoystickGetAxis(j, a), a < 2 ? deadZone : 0.0);
    const int hats = SDL_JoystickNumHats(j);
    for (int h = 0; h < 4 && h < hats; ++h) {
        const Uint8 hat = SDL_JoystickGetHat(j, h);
        state->pov[h] =
            PovFromDirections(hat & SDL_HAT_UP, hat & SDL_HAT_DOWN, hat & SDL_HAT_LEFT, hat & SDL_HAT_RIGHT);
    }
    const int buttons = SDL_JoystickNumButtons(j);
    for (int b = 0; b < 32 && b < buttons; ++b) state->buttons[b] = SDL_JoystickGetButton(j, b) ? 0x80 : 0;
    return 0;
}

int GetPadXInputState(int pad, KitPadXInputState* state) {
    PadSlot* slot = FindPad(pad);
    // A raw joystick is refused even when connected, since without a mapping there is no telling
    // which of its buttons is A or Start.
    if (!slot || !slot->controller) return -1;
    SDL_GameController* c = slot->controller;
    *state = KitPadXInputState{};
    // The position in this array is the button index in the result. The two INVALID entries hold
    // places 10 and 11, which XInput leaves unused, so that A lands on 12; removing them would
    // shift the face buttons.
    const SDL_GameControllerButton order[16] = {
        SDL_CONTROLLER_BUTTON_DPAD_UP,
        SDL_CONTROLLER_BUTTON_DPAD_DOWN,
        SDL_CONTROLLER_BUTTON_DPAD_LEFT,
        SDL_CONTROLLER_BUTTON_DPAD_RIGHT,
        SDL_CONTROLLER_BUTTON_START,
        SDL_CONTROLLER_BUTTON_BACK,
        SDL_CONTROLLER_BUTTON_LEFTSTICK,
        SDL_CONTROLLER_BUTTON_RIGHTSTICK,
        SDL_CONTROLLER_BUTTON_LEFTSHOULDER,
        SDL_CONTROLLER_BUTTON_RIGHTSHOULDER,
        SDL_CONTROLLER_BUTTON_INVALID,
        SDL_CONTROLLER_BUTTON_INVALID,
        SDL_CONTROLLER_BUTTON_A,
        SDL_CONTROLLER_BUTTON_B,
        SDL_CONTROLLER_BUTTON_X,
        SDL_CONTROLLER_BUTTON_Y,
    };
    for (int i = 0; i < 16; ++i) {
        if (order[i] != SDL_CONTROLLER_BUTTON_INVALID) state->buttons[i] = Pressed(c, order[i]) ? 1 : 0;
    }
    state->leftTrigger = TriggerLevel(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERLEFT));
    state->rightTrigger = TriggerLevel(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_TRIGGERRIGHT));
    // Thumb values are passed on at full range without the pad's dead zone, unlike in the other
    // pad queries.
    state->thumbLX = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTX);
    state->thumbLY = FlipY(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_LEFTY));
    state->thumbRX = SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTX);
    state->thumbRY = FlipY(SDL_GameControllerGetAxis(c, SDL_CONTROLLER_AXIS_RIGHTY));
    return 0;
}

int GetPadDeviceGuids(int pad, KitPadGuids* guids) {
    PadSlot* slot = FindPad(pad);
    if (!slot) return -1;
    const Uint16 vendor = SDL_JoystickGetVendor(slot->joystick);
    const Uint16 product = SDL_JoystickGetProduct(slot->joystick);
    // SDL reports 0 for an id it does not know. With both unknown there is nothing to identify the
    // model by, so guids is left unwritten.
    if (vendor == 0 && product == 0) return -1;
    // This identifies the connection, not the hardware: a pad that is pulled out and plugged in
    // again gets a new instance id.
    guids->instanceId = static_cast<uint32_t>(slot->id);
    // Vendor in the low half, product in the high half: vendor 0x1234 and product 0x5678 give
    // 0x56781234.
    guids->productId = static_cast<uint32_t>(vendor) | (static_cast<uint32_t>(product) << 16);
    return 0;
}

int GetMousePosition(int* x, int* y) {
    *x = 0;
    *y = 0;
    // During a replay the pointer reads as resting at 0, 0, and the call counts as a success.
    if (kitinput::Replay().Active()) return 0;
    if (!EnsureDevices()) return -1;
    SDL_GetMouseState(x, y);
    return 0;
}

int GetMouseWheelDelta() {
    // The watch that counts notches is installed by EnsureDevices, so turns made before the
    // session's first pad or mouse query are not counted.
    if (!EnsureDevices()) return 0;
    // Reading and resetting in one atomic step keeps a notch that arrives in between from being
    // lost. It happens during a replay too, so live notches are thrown away instead of coming out
    // in one burst afterwards.
    const int delta = g_Kit.wheel.exchange(0);
    return kitinput::Replay().Active() ? 0 : delta;
}

int GetMouseButtons() {
    if (kitinput::Replay().Active() || !EnsureDevices()) return 0;
    const Uint32 state = SDL_GetMouseState(nullptr, nullptr);
    int bits = 0;
    // The order is left, right, middle. SDL's own mask puts middle second, so its bits cannot be
    // returned as they are.
    if (state & SDL_BUTTON_LMASK) bits |= 1;
    if (state & SDL_BUTTON_RMASK) bits |= 2;
    if (state & SDL_BUTTON_MMASK) bits |= 4;
    return bits;
}

// Returns 0 once the file is loaded. A failure goes both to the kit log and to standard error,
// where someone starting the program from a terminal sees it, and returns -1.
int SetInputReplayFile(const std::string& path) {
    std::string error;
    if (kitinput::LoadReplayFile(path, error) == 0) return 0;
    KitLog("input replay: %s", error.c_str());
    os::WriteStandardError("input replay: " + error + "\n");
    return -1;
}

bool IsInputReplayActive() { return kitinput::Replay().Active(); }
