// The options menu: volumes, key configuration, display mode, walk button and easy mode. It has no scene
// of its own: the title (state Options) and the in-game scene (sub-state Config) run and draw it.
#pragma once

#include <cstdint>

// Rows of the options menu, top to bottom.
namespace eConfigRow {
enum : int {
    BgmVolume = 0,
    SeVolume = 1,
    VoiceVolume = 2,
    KeyConfig = 3,
    DisplayMode = 4,
    WalkButtonMode = 5,
    EasyMode = 6,
    Back = 7,
};
}  // namespace eConfigRow

class cConfigMenu {
public:
    int Cursor = 0;             // eConfigRow under the cursor
    int Fade = 0;               // fade-in alpha 0-255, +5 a frame
    uint8_t KeyConfigOpen = 0;  // 1: the key configuration runs in place of the menu
    int DisplayModeChoice = 0;  // 1 full screen, anything else window; copied into the settings on change
};

extern cConfigMenu g_ConfigMenu;

// What the menu needs of the program shell: switching the kit's screen mode at once after a display-mode
// change (only once the framework runs). The app fills it; left null, only the settings change.
struct stConfigMenuLinks {
    void (*ApplyScreenMode)() = nullptr;
};
extern stConfigMenuLinks g_ConfigMenuLinks;

// Opens the menu for its host: first row, faded out, no key configuration, the stored display mode.
void OpenConfigMenu();
// One frame of the menu's logic (the host draws the frame). Changes reach g_GlobalSave at once. Leaving
// (Decide on Back, Cancel or Menu) returns the title to its menu or the in-game scene to the pause.
void UpdateConfigMenu();
// Queues the menu's pictures (or the key configuration's, while it is open).
void DrawConfigMenu();
