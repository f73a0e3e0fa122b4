// The kit's input slice: keyboard, pads and mouse as the game reads them once per frame, and the
// --input replay that stands in for every device in headless runs.
//
// Keyboard: 256 kit key codes, which are the PC set-1 scan codes (extended keys, those sent with an
// E0 prefix, add 0x80). So cursor up is 200 (0xC8), cursor down 208, left 203, right 205, Z 44, X 45,
// C 46, Esc 1, Enter 28, Space 57. A key-binding file written with these numbers keeps its meaning.
//
// Pads are numbered 1 to GetPadCount(). A pad keeps its number while it is plugged in; one that is
// unplugged leaves its number free and the next pad plugged in takes the lowest free number, so a pad
// pulled out and plugged in again comes back under its old number.
//
// Pad input bits (GetPadButtons): 1 down, 2 left, 4 right, 8 up, and kit button n (1..28) is
// 0x10 << (n - 1). Pads with a controller mapping are reported in the XInput-style layout:
//   1 A (bottom face button), 2 B (right), 3 X (left), 4 Y (top), 5 left shoulder, 6 right shoulder,
//   7 Back/Select, 8 Start, 9 left stick press, 10 right stick press.
//   The triggers are not buttons here: read them with GetPadXInputState (the game turns them into 11
//   and 12). The direction bits come from the d-pad and from the left stick outside the dead zone.
// Raw joysticks without a mapping: joystick button i (0-based) is kit button i + 1, the first hat and the
// first two axes (outside the dead zone) give the direction bits.
#pragma once

#include <cstdint>
#include <string>

// Copies the state of the 256 key codes into keys (1 = down, 0 = up). 0 on success, -1 on failure.
// While an --input replay runs this reads the replay's next frame instead of the keyboard: the game
// calls it exactly once per frame.
int GetKeyboardState(uint8_t keys[256]);

// Number of pads: the highest pad number in use (0 without pads, and always 0 during a replay).
int GetPadCount();
// Input bits of pad (1-based) as described above; 0 for a pad that is not there.
int GetPadButtons(int pad);
// Left stick (or first two axes) of pad, each -1000..1000 with y growing downwards; values inside the
// dead zone read 0. 0 on success, -1 when the pad is not there or has no stick.
int GetPadAnalogStick(int pad, int* x, int* y);
// Dead zone of pad's stick as a fraction of the full throw (0..1; the game uses 1/3). 0 or -1.
int SetPadDeadZone(int pad, double deadZone);

// The DirectInput-style view of a pad: axes -1000..1000, point-of-view hats in hundredths of a degree
// clockwise from up (0..35999), or -1 when centred, and up to 32 buttons (non-zero = down).
struct KitPadDirectInputState {
    int x = 0, y = 0, z = 0;
    int rx = 0, ry = 0, rz = 0;
    int pov[4] = {-1, -1, -1, -1};
    uint8_t buttons[32] = {};
};
// 0 on success (any pad that is there), -1 otherwise.
int GetPadDirectInputState(int pad, KitPadDirectInputState* state);

// The XInput-style view of a pad with a controller mapping. buttons: 0 d-pad up, 1 down, 2 left,
// 3 right, 4 Start, 5 Back, 6 left stick press, 7 right stick press, 8 left shoulder, 9 right shoulder,
// 12 A, 13 B, 14 X, 15 Y (non-zero = down). Triggers 0..255, thumb sticks -32768..32767 (y up).
struct KitPadXInputState {
    uint8_t buttons[16] = {};
    uint8_t leftTrigger = 0, rightTrigger = 0;
    int16_t thumbLX = 0, thumbLY = 0, thumbRX = 0, thumbRY = 0;
};
// 0 when pad is an XInput-style pad (it has a controller mapping), -1 otherwise.
int GetPadXInputState(int pad, KitPadXInputState* state);

// Device identity of a pad. productId holds the USB vendor id in its low 16 bits and the product id in
// its high 16 bits (a first-model DualShock 4 reads 0x05C4054C). 0 on success, -1 when unknown.
struct KitPadGuids {
    uint32_t instanceId = 0;
    uint32_t productId = 0;
};
int GetPadDeviceGuids(int pad, KitPadGuids* guids);

// Mouse position in window pixels. 0 or -1.
int GetMousePosition(int* x, int* y);
// Wheel notches turned since the last call (positive = away from the user).
int GetMouseWheelDelta();
// Mouse buttons down now: bit 0 left, bit 1 right, bit 2 middle.
int GetMouseButtons();

// Replays keys from a text file instead of reading the devices (the test option --input FILE).
// Format, one line per frame (per GetKeyboardState call):
//   - blank-separated key words held down in that frame; an empty line holds nothing;
//   - a key word is a kit key name (UP DOWN LEFT RIGHT Z X C ESCAPE RETURN SPACE LSHIFT A..Z 0..9
//     F1..F12 ...; case does not matter) or # followed by a decimal key code (#200);
//   - a word *N (N = 1..1000000) repeats the line for N frames in all;
//   - ';' starts a comment that runs to the end of the line; a line holding only a comment is no frame.
// Example: "RIGHT *30" holds cursor right for 30 frames, then "Z RIGHT" presses Z while right is held.
// After the last line nothing is held. While the replay runs the pads are absent (count 0) and the mouse
// stands still at (0, 0) with no buttons. Returns 0 on success; -1 (and logs the line of the first bad
// word) when the file cannot be read or is malformed, in which case no replay is active.
int SetInputReplayFile(const std::string& path);
// Whether an --input replay is active.
bool IsInputReplayActive();
