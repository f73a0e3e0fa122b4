// Input: the per-frame pipeline from kit devices to the players' logical-button words and edge masks.
#include "engine/input.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/math_util.h"
#include "engine/trace.h"
#include "platform/kit_core.h"
#include "platform/kit_input.h"

// Turns raw device readings into one input word per player and derives everything else from how
// that word changes between frames. InitInput runs first: it sets the bindings, the pad count and
// the pad button tables that the later code reads. Each UpdateInput then moves the words to
// `previous`, ORs in the pads and then the keyboard, settles opposite directions, and only then
// computes angles and edge masks. All stages share g_Input, so their order matters. The query
// functions only read what the last update left there.
stInputState g_Input{};
int g_InputDirection[kInputPlayers] = {-1, -1, -1, -1};
int g_PadButtonTables[kMaxPads][kPadButtonCount] = {};
int g_ButtonHoldFrames[kKeySlotCount] = {};

int ButtonHoldFrames(eKeySlot key) { return g_ButtonHoldFrames[static_cast<int>(key)]; }
bool ButtonPressed(eKeySlot key) { return ButtonHoldFrames(key) == 1; }
bool ButtonHeld(eKeySlot key) { return ButtonHoldFrames(key) >= 1; }

// Works from the pressed mask of player 1, so it must run after UpdateInput in the same frame.
// Only a counter at exactly 0 changes: negative counters stay as they are, and a second call in
// the same frame does nothing.
void HoldButtonsIntoScene() {
    const uint32_t pressed = g_Input.players[0].pressed;
    for (int k = 0; k < kKeySlotCount; ++k) {
        if ((pressed & (1u << k)) != 0 && g_ButtonHoldFrames[k] == 0) g_ButtonHoldFrames[k] = 2;
    }
}

namespace {

// Kit button numbers by pad button index 0-19, one row per ePadLayout.
constexpr int kPadLayouts[3][kPadButtonCount] = {
    {1, 2, 3, 7, 6, 8, 13, 5, 4, 9, 10, 11, 12, 14, 15, 16, 0, 0, 0, 0},  // generic (DirectInput)
    {2, 1, 3, 4, 8, 7, 0, 5, 6, 11, 12, 9, 10, 0, 0, 0, 0, 0, 0, 0},      // XInput
    {3, 2, 1, 4, 10, 9, 14, 5, 6, 7, 8, 11, 12, 13, 15, 16, 0, 0, 0, 0},  // DualShock 4
};

// Default pad button index per binding row, all four players (255 = none).
constexpr int kDefaultPadMap[kBindingRows] = {16, 17, 18, 19, 0,  1,  2,   3,   4,   5,
                                              7,  8,  9,  10, 11, 12, 255, 255, 255, 255};
// Default kit key code per binding row, player 1 only (0 = none): cursor keys, Z, X, C, Esc.
constexpr int kDefaultKeyMap[kBindingRows] = {200, 208, 203, 205, 44, 45, 46, 1};

// First-model DualShock 4: vendor 0x054C in the low half of the product id, product 0x05C4 in the high.
constexpr uint32_t kSonyVendor = 0x054C;
constexpr uint32_t kDualShock4Product = 0x05C4;

constexpr double kPadDeadZone = 0.3333333333333333;
// Compared with x*x + y*y, which saves a square root: a stick at (0.3, 0.1) gives 0.1 and counts
// as centred.
constexpr float kStickCircle = 0.1111111111111111f;  // (1/3)^2: sticks inside add no direction

// Indexed by bit number, so the order must match eKeySlot.
constexpr const char* kKeySlotNames[kKeySlotCount] = {"Up",    "Down", "Left", "Right",  "Decide",  "Cancel",
                                                      "Magic", "Jump", "Walk", "Change", "Release", "Menu"};

// Written by BuildPadButtonTables and read back through GetPadLayout.
ePadLayout g_PadLayouts[kMaxPads] = {};

// Frame trace for scenario tests: NUKU_TRACE_INPUT=1 logs player 1's words every frame.
bool g_TraceInput = false;
// Counts updates since InitInput even while tracing is off; the first update is frame 0.
long g_TraceFrame = 0;

// Kit direction bit of binding rows 0-3 (Up, Down, Left, Right).
constexpr int kRowDirectionFlags[4] = {kPadUp, kPadDown, kPadLeft, kPadRight};

// The direction rows (bits 0-3 of a word) whose kit direction bit is set in flags.
uint32_t DirectionBitsFromFlags(int flags) {
    // Kit bits and rows are ordered differently, so each bit is translated: flags 12 (Right 4 + Up
    // 8) set bits 3 and 0, giving 9.
    uint32_t bits = 0;
    for (int row = 0; row < 4; ++row) {
        if (flags & kRowDirectionFlags[row]) bits |= 1u << row;
    }
    return bits;
}

// Direction bits of a stick or hat vector (x right, y up) by its 16-bit angle.
int DirectionFlagsFromAngle(int a) {
    // Eight sectors of about 0x2000 each, centred on the multiples of 0x2000. Right therefore
    // straddles the wrap-around point and is tested at both ends.
    if (a <= 0x1000) return kPadRight;
    if (a < 0x3000) return kPadRight | kPadUp;
    if (a <= 0x5000) return kPadUp;
    if (a < 0x7000) return kPadUp | kPadLeft;
    if (a <= 0x9000) return kPadLeft;
    if (a < 0xB000) return kPadLeft | kPadDown;
    if (a <= 0xD000) return kPadDown;
    if (a <= 0xF000) return kPadDown | kPadRight;
    // Also catches 0x10000, which GetAngleF returns for a vector just below the positive x axis,
    // such as (0.8, -0.2).
    return kPadRight;
}

// Pressed and Released each last one frame, because the `now` of one frame becomes the `before` of
// the next.
int MouseButtonState(uint8_t before, uint8_t now) {
    if (before && now) return static_cast<int>(eMouseButtonState::Held);
    if (now) return static_cast<int>(eMouseButtonState::Pressed);
    if (before) return static_cast<int>(eMouseButtonState::Released);
    return static_cast<int>(eMouseButtonState::Up);
}

void UpdateMouse() {
    stMouseState& m = g_Input.mouse;
    int x = m.x, y = m.y;
    // The kit returns 0 on success. On failure the last position is restored, so the movement
    // comes out as 0.
    if (GetMousePosition(&x, &y) != 0) {
        x = m.x;
        y = m.y;
    }
    // Movement must be taken before m.x and m.y are overwritten below.
    m.dx = x - m.x;
    m.dy = y - m.y;
    m.x = x;
    m.y = y;
    m.wheel = GetMouseWheelDelta();
    const int buttons = GetMouseButtons();
    const uint8_t left = (buttons & 1) ? 1 : 0;
    const uint8_t right = (buttons & 2) ? 1 : 0;
    const uint8_t middle = (buttons & 4) ? 1 : 0;
    // The states need last frame's button bytes, so those are replaced only afterwards.
    m.leftState = MouseButtonState(m.left, left);
    m.rightState = MouseButtonState(m.right, right);
    m.middleState = MouseButtonState(m.middle, middle);
    m.left = left;
    m.right = right;
    m.middle = middle;
}

// Reads pad p (0-based, kit pad p + 1) and folds it into the words of the players that use it.
void UpdatePad(int p) {
    const int kitPad = p + 1;
    int flags = GetPadButtons(kitPad);

    KitPadXInputState xinput;
    // Triggers are analogue here, so they are turned into the bits of kit buttons 11 and 12 and
    // can then be bound like other buttons. A travel of 29 is ignored, 30 counts.
    if (GetPadXInputState(kitPad, &xinput) == 0) {
        if (xinput.leftTrigger >= kTriggerThreshold) flags |= kPadLeftTrigger;
        if (xinput.rightTrigger >= kTriggerThreshold) flags |= kPadRightTrigger;
    }

    // If neither stick nor hat can be read, the vector stays zero and fails the circle test below.
    float x = 0.0f, y = 0.0f;
    int stickX = 0, stickY = 0;
    if (GetPadAnalogStick(kitPad, &stickX, &stickY) == 0) {
        x = static_cast<float>(stickX) / 1000.0f;
        y = static_cast<float>(-stickY) / 1000.0f;  // the kit's y grows downwards
    }
    KitPadDirectInputState direct;
    // A pushed hat replaces the stick vector; a negative value means it is centred. For example,
    // 4500 gives d = 45 and the vector (1, 1), whose angle 0x1FFF reads as Right and Up.
    if (GetPadDirectInputState(kitPad, &direct) == 0 && direct.pov[0] >= 0 && direct.pov[0] < 36000) {
        const int d = direct.pov[0] / 100;  // whole degrees clockwise from up
        x = (d >= 1 && d <= 179) ? 1.0f : (d >= 181 && d <= 359) ? -1.0f : 0.0f;
        y = (d <= 89 || d >= 271) ? 1.0f : (d >= 91 && d <= 269) ? -1.0f : 0.0f;
    }
    if (x * x + y * y >= kStickCircle) flags |= DirectionFlagsFromAngle(GetAngleF(x, y));

    for (int player = 0; player < kInputPlayers; ++player) {
        // Several players may share one pad, and after InitInput all four use pad 0.
        if (g_Input.playerPad[player] != p) continue;
        uint32_t word = 0;
        for (int row = 0; row < kBindingRows; ++row) {
            if (IsPadButtonActive(flags, player, row)) word |= 1u << row;
        }
        // ORed in, so UpdateInput must have cleared the word first.
        g_Input.current[player] |= word | DirectionBitsFromFlags(flags);
    }
    // Stored with the trigger and stick bits included; IsPadButtonDown reads this copy.
    g_Input.padFlags[p] = flags;
}

// When both of an opposite pair are down: keep the one held before (first), else the second one.
void ResolveOpposites(uint32_t& word, uint32_t previous, uint32_t first, uint32_t second) {
    // `previous` is an already resolved word, so it never holds both directions. With Left held,
    // adding Right keeps Left for as long as both are down; if both go down in one frame, `second`
    // wins.
    if ((word & first) && (word & second)) word &= (previous & first) ? ~second : ~first;
}

// Bits 12-19 have no name and appear as "Row12" and so on; a word with none of the 20 row bits set
// gives "-".
void AppendSlotNames(std::string& out, uint32_t word) {
    bool any = false;
    for (int slot = 0; slot < kBindingRows; ++slot) {
        if (!(word & (1u << slot))) continue;
        if (any) out += ',';
        if (slot < kKeySlotCount) {
            out += kKeySlotNames[slot];
        } else {
            out += "Row" + std::to_string(slot);
        }
        any = true;
    }
    if (!any) out += '-';
}

std::string SlotNames(uint32_t word) {
    std::string names;
    AppendSlotNames(names, word);
    return names;
}

void TraceFrame() {
    const stPadMasks& m = g_Input.players[0];
    cTraceLine("input")
        .Add("frame", g_TraceFrame)
        .Add("current", SlotNames(g_Input.current[0]))
        .Add("pressed", SlotNames(m.pressed))
        .Add("held", SlotNames(m.held))
        .Add("released", SlotNames(m.released))
        .Add("direction", g_InputDirection[0])
        .Write();
}

}  // namespace

// Kit buttons count from 1, which leaves 0 free to mean that the layout has no such button.
int GetPadLayoutButton(ePadLayout layout, int index) {
    const int l = static_cast<int>(layout);
    if (l < 0 || l > 2 || index < 0 || index >= kPadButtonCount) return 0;
    return kPadLayouts[l][index];
}

ePadLayout GetPadLayout(int pad) {
    if (pad < 0 || pad >= kMaxPads) return ePadLayout::Generic;
    return g_PadLayouts[pad];
}

const char* GetKeySlotName(int slot) {
    if (slot < 0 || slot >= kKeySlotCount) return "";
    return kKeySlotNames[slot];
}

void InitInput() {
    for (int pad = 1; pad <= kMaxPads; ++pad) SetPadDeadZone(pad, kPadDeadZone);

    // Clears the previous keys and words too, so a key already down at the first update counts as
    // newly pressed.
    g_Input = stInputState{};
    for (int player = 0; player < kInputPlayers; ++player) {
        for (int row = 0; row < kBindingRows; ++row) {
            g_Input.padMap[player][row] = kDefaultPadMap[row];
            g_Input.keyMap[player][row] = player == 0 ? kDefaultKeyMap[row] : 0;
        }
        g_Input.playerPad[player] = 0;
        g_InputDirection[player] = -1;
    }
    g_Input.keyboardEnabled[0] = 1;

    // The per-pad fields have room for four pads; more pads than that are not read.
    int count = GetPadCount();
    // A negative count is treated as no pads.
    if (count < 0) count = 0;
    if (count > kMaxPads) count = kMaxPads;
    g_Input.padCount = count;
    BuildPadButtonTables();

    g_TraceInput = TraceEnabled("NUKU_TRACE_INPUT");
    g_TraceFrame = 0;
}

// Reads g_Input.padCount, so the count must be set first. Pads beyond it get the generic layout
// and an all-zero table.
void BuildPadButtonTables() {
    for (int p = 0; p < kMaxPads; ++p) {
        g_PadLayouts[p] = ePadLayout::Generic;
        for (int i = 0; i < kPadButtonCount; ++i) g_PadButtonTables[p][i] = 0;
        if (p >= g_Input.padCount) continue;

        const int kitPad = p + 1;
        KitPadXInputState xinput;
        KitPadGuids guids;
        ePadLayout layout = ePadLayout::Generic;
        // XInput is asked first, so a pad that answers it gets that layout whatever its product
        // id.
        if (GetPadXInputState(kitPad, &xinput) == 0) {
            layout = ePadLayout::XInput;
        } else if (GetPadDeviceGuids(kitPad, &guids) == 0 && (guids.productId & 0xFFFF) == kSonyVendor &&
                   (guids.productId >> 16) == kDualShock4Product) {
            layout = ePadLayout::DualShock4;
        }
        g_PadLayouts[p] = layout;
        for (int i = 0; i < kPadButtonCount; ++i) {
            const int n = GetPadLayoutButton(layout, i);
            // The low four kit bits are directions, so button 1 is 0x10 and button 11 is 0x10 <<
            // 10 = 0x4000. No button must give 0, not a shift by -1.
            g_PadButtonTables[p][i] = n > 0 ? 0x10 << (n - 1) : 0;
        }
    }
}

bool IsPadButtonActive(int padFlags, int player, int row) {
    if (player < 0 || player >= kInputPlayers || row < 0 || row >= kBindingRows) return false;
    // Directions count whatever the pad map says. The default indexes 16-19 of these rows have no
    // kit button in any layout, so by default these bits alone drive them.
    if (row < 4 && (padFlags & kRowDirectionFlags[row])) return true;
    const int button = g_Input.padMap[player][row];
    if (button < 0 || button >= kPadButtonCount) return false;  // 255: nothing bound
    const int pad = g_Input.playerPad[player];
    if (pad < 0 || pad >= g_Input.padCount) return false;
    // The bit comes from the table of the player's own pad, so padFlags must be that pad's bits.
    const int bit = g_PadButtonTables[pad][button];
    return bit != 0 && (padFlags & bit) != 0;
}

// Bypasses the bindings and reads the flags stored by the last update. Directions are not seen
// here: indexes 16-19 give false in every layout.
bool IsPadButtonDown(int player, int padButton) {
    if (player < 0 || player >= kInputPlayers || padButton < 0 || padButton >= kPadButtonCount) return false;
    const int pad = g_Input.playerPad[player];
    if (pad < 0 || pad >= g_Input.padCount) return false;
    const int bit = g_PadButtonTables[pad][padButton];
    return bit != 0 && (g_Input.padFlags[pad] & bit) != 0;
}

void UpdateInput() {
    UpdateMouse();

    uint8_t keys[256] = {};
    // Read into a local buffer and copied only on success, so a failed read keeps the last known
    // keys.
    if (GetKeyboardState(keys) == 0) std::memcpy(g_Input.keys, keys, sizeof keys);

    for (int player = 0; player < kInputPlayers; ++player) {
        // Must come before the pads are read, since UpdatePad adds to `current`.
        g_Input.previous[player] = g_Input.current[player];
        g_Input.current[player] = 0;
        g_InputDirection[player] = -1;
    }

    const int padCount = g_Input.padCount < kMaxPads ? g_Input.padCount : kMaxPads;
    for (int p = 0; p < padCount; ++p) UpdatePad(p);

    const uint32_t up = KeyBit(eKeySlot::Up), down = KeyBit(eKeySlot::Down);
    const uint32_t left = KeyBit(eKeySlot::Left), right = KeyBit(eKeySlot::Right);
    for (int player = 0; player < kInputPlayers; ++player) {
        uint32_t& word = g_Input.current[player];
        const uint32_t previous = g_Input.previous[player];
        if (g_Input.keyboardEnabled[player]) {
            for (int row = 0; row < kBindingRows; ++row) {
                const int key = g_Input.keyMap[player][row];
                if (key > 0 && key < 256 && g_Input.keys[key]) word |= 1u << row;
            }
        }
        // Runs once pads and keyboard are merged, so Left on a pad and Right on the keyboard are
        // settled too. By argument order, a simultaneous fresh press gives Right, or Up.
        ResolveOpposites(word, previous, left, right);
        ResolveOpposites(word, previous, down, up);

        const int x = (word & right) ? 1000 : (word & left) ? -1000 : 0;
        const int y = (word & up) ? 1000 : (word & down) ? -1000 : 0;
        // With no direction held the angle must stay -1: GetAngle(0, 0) returns 0x4000, which
        // would read as Up.
        if (x != 0 || y != 0) g_InputDirection[player] = GetAngle(x, y);

        stPadMasks& masks = g_Input.players[player];
        // For each bit exactly one of the four masks is set. With previous 0x11 and word 0x30,
        // pressed is 0x20, held 0x10 and released 0x01.
        masks.idle = ~previous & ~word;
        masks.pressed = word & ~previous;
        masks.held = word & previous;
        masks.released = previous & ~word;
    }

    g_Input.newKeyCursor = 0;
    int count = 0;
    for (int code = 0; code < 256; ++code) {
        // At most 256 codes can be added, which is the size of newKeys. Entries from newKeyCount
        // on are left over from earlier frames.
        if (g_Input.keys[code] && !g_Input.previousKeys[code])
            g_Input.newKeys[count++] = static_cast<uint8_t>(code);
        // After this loop previousKeys equals keys, so later code must use newKeys to find fresh
        // presses.
        g_Input.previousKeys[code] = g_Input.keys[code];
    }
    g_Input.newKeyCount = count;

    if (g_TraceInput) TraceFrame();
    ++g_TraceFrame;
}
