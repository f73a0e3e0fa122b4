// Recording kit: keyboard, pads and mouse come from the snapshots a test sets in reckit::Input().
#include <cstring>
#include <string>

#include "platform/common/input_replay.h"
#include "platform/kit_core.h"
#include "platform/kit_input.h"
#include "platform/os.h"
#include "platform/record/record_input.h"

namespace reckit {
namespace {
InputState g_Input;
}
InputState& Input() { return g_Input; }
void ResetInput() {
    g_Input = InputState{};
    // The replay lives outside InputState, so assigning a fresh state does not stop it.
    kitinput::Replay().Stop();
}
}  // namespace reckit

namespace {

// The snapshot of kit pad number pad (1-based) while it is connected and no replay runs, else null.
reckit::PadSnapshot* FindPad(int pad) {
    // This one check silences the pads during a replay: the callers get null and report no buttons
    // or -1.
    if (kitinput::Replay().Active()) return nullptr;
    auto& pads = reckit::Input().pads;
    if (pad < 1 || pad > static_cast<int>(pads.size())) return nullptr;
    reckit::PadSnapshot& snapshot = pads[static_cast<size_t>(pad - 1)];
    return snapshot.connected ? &snapshot : nullptr;
}

}  // namespace

int GetKeyboardState(uint8_t keys[256]) {
    ++reckit::Input().keyboardReads;
    if (kitinput::Replay().Active()) {
        // A replay fills keys instead of the snapshot, which is left unread; the pad and mouse
        // queries report nothing meanwhile.
        kitinput::Replay().NextFrame(keys);
    } else {
        std::memcpy(keys, reckit::Input().keys, 256);
    }
    return 0;
}

int GetPadCount() {
    if (kitinput::Replay().Active()) return 0;
    // Disconnected pads are counted too, because their numbers stay in use.
    return static_cast<int>(reckit::Input().pads.size());
}

int GetPadButtons(int pad) {
    const reckit::PadSnapshot* p = FindPad(pad);
    return p ? p->buttons : 0;
}

int GetPadAnalogStick(int pad, int* x, int* y) {
    const reckit::PadSnapshot* p = FindPad(pad);
    // On failure x and y are not written, so the caller must check the result before using them.
    if (!p || !p->hasStick) return -1;
    *x = p->stickX;
    *y = p->stickY;
    return 0;
}

int SetPadDeadZone(int pad, double deadZone) {
    reckit::Input().deadZoneCalls.push_back(deadZone);
    auto& pads = reckit::Input().pads;
    if (pad < 1 || pad > static_cast<int>(pads.size())) return -1;
    // Does not go through FindPad, so the value is also stored for a disconnected pad and during a
    // replay.
    pads[static_cast<size_t>(pad - 1)].deadZone = deadZone;
    return 0;
}

int GetPadDirectInputState(int pad, KitPadDirectInputState* state) {
    const reckit::PadSnapshot* p = FindPad(pad);
    if (!p || !p->hasDirectInput) return -1;
    *state = KitPadDirectInputState{};
    state->x = p->stickX;
    state->y = p->stickY;
    state->pov[0] = p->pov;
    // Skips the four direction bits: 0x10 goes to buttons[0], 0x20 to buttons[1]. The last step, n
    // = 27, reaches bit 31, so the shift is unsigned and 28 buttons are the most that fit.
    for (int n = 0; n < 28; ++n)
        state->buttons[n] = (static_cast<unsigned>(p->buttons) & (0x10u << n)) ? 0x80 : 0;
    return 0;
}

int GetPadXInputState(int pad, KitPadXInputState* state) {
    const reckit::PadSnapshot* p = FindPad(pad);
    if (!p || !p->isXInput) return -1;
    *state = KitPadXInputState{};
    // Clamped before the cast, which would otherwise wrap: 300 gives 255 instead of 44, and -5
    // gives 0. Only the triggers are filled in; the rest of the state stays zero.
    state->leftTrigger = static_cast<uint8_t>(p->leftTrigger < 0     ? 0
                                              : p->leftTrigger > 255 ? 255
                                                                     : p->leftTrigger);
    state->rightTrigger = static_cast<uint8_t>(p->rightTrigger < 0     ? 0
                                               : p->rightTrigger > 255 ? 255
                                                                       : p->rightTrigger);
    return 0;
}

int GetPadDeviceGuids(int pad, KitPadGuids* guids) {
    const reckit::PadSnapshot* p = FindPad(pad);
    if (!p || !p->hasGuids) return -1;
    // The pad number serves as the instance, so two pads with the same productId can still be told
    // apart.
    guids->instanceId = static_cast<uint32_t>(pad);
    guids->productId = p->productId;
    return 0;
}

int GetMousePosition(int* x, int* y) {
    if (kitinput::Replay().Active()) {
        *x = 0;
        *y = 0;
        return 0;
    }
    *x = reckit::Input().mouseX;
    *y = reckit::Input().mouseY;
    return 0;
}

int GetMouseWheelDelta() {
    const int delta = reckit::Input().wheelPending;
    // Cleared even during a replay, so wheel movement read away then does not turn up after the
    // replay ends.
    reckit::Input().wheelPending = 0;
    return kitinput::Replay().Active() ? 0 : delta;
}

int GetMouseButtons() { return kitinput::Replay().Active() ? 0 : reckit::Input().mouseButtons; }

int SetInputReplayFile(const std::string& path) {
    std::string error;
    // The error text is used only on failure, when it goes both to the kit log and to standard
    // error.
    if (kitinput::LoadReplayFile(path, error) == 0) return 0;
    KitLog("input replay: %s", error.c_str());
    os::WriteStandardError("input replay: " + error + "\n");
    return -1;
}

bool IsInputReplayActive() { return kitinput::Replay().Active(); }
