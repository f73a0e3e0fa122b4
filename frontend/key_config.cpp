// The key-binding file and the key configuration scene in its least form.
#include "frontend/key_config.h"

#include <string>

#include "engine/draw_queue.h"
#include "engine/input.h"
#include "engine/paths.h"
#include "engine/scene_frame.h"
#include "platform/os.h"
#include "scenario/adv_manager.h"

namespace {

constexpr int kSlot(eKeySlot s) { return static_cast<int>(s); }

struct stPadEntry {
    const char* key;
    eKeySlot slot;
    int fallback;
};
constexpr stPadEntry kPadEntries[] = {
    {"DECIDE", eKeySlot::Decide, 0},   {"CANCEL", eKeySlot::Cancel, 1}, {"MAGIC", eKeySlot::Magic, 0},
    {"JUMP", eKeySlot::Jump, 1},       {"WALK", eKeySlot::Walk, 2},     {"CHANGE", eKeySlot::Change, 8},
    {"RELEASE", eKeySlot::Release, 7}, {"MENU", eKeySlot::Menu, 4},
};
// Kit key codes: cursor keys 200/208/203/205, Z 44, X 45, C 46, S 31, D 32, Escape 1.
constexpr stPadEntry kKeyEntries[] = {
    {"KEY_UP", eKeySlot::Up, 200},          {"KEY_DOWN", eKeySlot::Down, 208},
    {"KEY_RIGHT", eKeySlot::Right, 205},    {"KEY_LEFT", eKeySlot::Left, 203},
    {"KEY_DECIDE", eKeySlot::Decide, 44},   {"KEY_CANCEL", eKeySlot::Cancel, 45},
    {"KEY_MAGIC", eKeySlot::Magic, 44},     {"KEY_JUMP", eKeySlot::Jump, 45},
    {"KEY_WALK", eKeySlot::Walk, 46},       {"KEY_CHANGE", eKeySlot::Change, 31},
    {"KEY_RELEASE", eKeySlot::Release, 32}, {"KEY_MENU", eKeySlot::Menu, 1},
};

}  // namespace

void ResetKeyMap() {
    for (int p = 1; p < kInputPlayers; ++p) {
        g_Input.playerPad[p] = -1;
        g_Input.keyboardEnabled[p] = 0;
    }
    for (int row = 0; row < kBindingRows; ++row) {
        g_Input.padMap[0][row] = kNoPadButton;
        g_Input.keyMap[0][row] = 0;
    }
    for (const stPadEntry& e : kPadEntries) g_Input.padMap[0][kSlot(e.slot)] = e.fallback;
    for (const stPadEntry& e : kKeyEntries) g_Input.keyMap[0][kSlot(e.slot)] = e.fallback;
    g_Input.playerPad[0] = 0;
    g_Input.keyboardEnabled[0] = 1;
    ADVManager::GetInstance().RefreshInputBindings();
}

bool LoadKeyMap() {
    ResetKeyMap();
    const std::string path = g_SaveFolder + "KeyMap.ini";
    const std::string section = "PLAYER1";
    // Only the pads counted at start (at most four) are read: any other number, a negative one too, gives
    // player 1 no pad.
    const int padNo = os::ReadIniInt(path, section, "PADNO", 0);
    const bool readablePad = padNo >= 0 && padNo < g_Input.padCount && padNo < kMaxPads;
    g_Input.playerPad[0] = static_cast<int8_t>(readablePad ? padNo : -1);
    for (const stPadEntry& e : kPadEntries) {
        const int value = os::ReadIniInt(path, section, e.key, e.fallback);
        if (value == kNoPadButton || (value >= 0 && value < kPadButtonCount))
            g_Input.padMap[0][kSlot(e.slot)] = value;
    }
    for (const stPadEntry& e : kKeyEntries) {
        const int value = os::ReadIniInt(path, section, e.key, e.fallback);
        if (value >= 0 && value <= 255) g_Input.keyMap[0][kSlot(e.slot)] = value;
    }
    g_Input.keyboardEnabled[0] = 1;
    ADVManager::GetInstance().RefreshInputBindings();
    return true;
}

void DrawKeyConfig() {}

void UpdateKeyConfig() { DrawSceneFrame(0xFFFFFFFFu, DrawKeyConfig); }
