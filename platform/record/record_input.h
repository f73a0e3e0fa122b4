// The recording kit's input slice: device snapshots that a test sets before each UpdateInput.
#pragma once

#include <cstdint>
#include <vector>

namespace reckit {

// One pad as the kit reports it. Pads are numbered 1..pads.size() in the kit calls.
struct PadSnapshot {
    bool connected = true;       // false: the number is in use but the pad is gone (reads nothing)
    int buttons = 0;             // kit input bits: 1 down, 2 left, 4 right, 8 up, button n = 0x10 << (n - 1)
    bool hasStick = true;        // GetPadAnalogStick succeeds
    int stickX = 0, stickY = 0;  // -1000..1000, y grows downwards (returned as set, no dead zone)
    bool hasDirectInput = true;  // GetPadDirectInputState succeeds
    int pov = -1;                // first hat, hundredths of a degree clockwise from up, -1 centred
    bool isXInput = false;       // GetPadXInputState succeeds
    int leftTrigger = 0, rightTrigger = 0;  // 0..255
    bool hasGuids = false;                  // GetPadDeviceGuids succeeds
    uint32_t productId = 0;                 // vendor in the low 16 bits, product in the high 16 bits
    double deadZone = -1.0;                 // last SetPadDeadZone value, -1 when never set
};

struct InputState {
    uint8_t keys[256] = {};  // kit key codes down (non-zero)
    std::vector<PadSnapshot> pads;
    int mouseX = 0, mouseY = 0;
    int mouseButtons = 0;               // bit 0 left, 1 right, 2 middle
    int wheelPending = 0;               // handed out (and cleared) by the next GetMouseWheelDelta
    int keyboardReads = 0;              // GetKeyboardState calls
    std::vector<double> deadZoneCalls;  // SetPadDeadZone values in call order (pads not present too)
};

InputState& Input();
// Back to no keys, no pads, mouse at (0, 0); also stops a replay.
void ResetInput();

}  // namespace reckit
