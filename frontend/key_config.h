// Key configuration: player 1's bindings, their file "KeyMap.ini" in the save folder, and the screen that
// captures new ones (run by the title and by the options menu, drawn by its host).
#pragma once

#include <cstdint>
#include <string>

// The screen's record. During a capture Cursor is the player captured (always 0) and Step the row; during
// the reset question Step is the choice (0 yes, 1 no).
class cKeyConfigMenu {
public:
    float RowPos[12][2] = {};      // screen position (x, y) of each binding row, pixels
    uint8_t PadWasActive[4] = {};  // per pad: any input was down in the previous frame
    uint8_t SkipNextKey = 0;       // the next newly pressed key is consumed without effect
    int TextAlpha = 255;           // binding texts: 20 while the reset question is shown
    int Cursor = 0;                // top menu: 0 Capture, 1 Reset, 2 Back
    int Step = 0;
    uint8_t Capturing = 0;
    int ResetState = 0;  // 0 none, 1 the reset question, 2 the reset-done message
    uint8_t PulseUp = 0;
    int PulseAlpha = 100;  // capture pointer, 160-254 in steps of 2
};

extern cKeyConfigMenu g_KeyConfigMenu;

// Player 1's default bindings: pad buttons Decide 0, Cancel 1, Magic 0, Jump 1, Walk 2, Change 8,
// Release 7, Menu 4, pad 0; keys cursor keys, Z, X, Z, X, C, S, D, Escape; keyboard on. Players 2-4 get
// no pad and no keyboard.
void ResetKeyMap();
// ResetKeyMap, then player 1's bindings from section [PLAYER1] of "KeyMap.ini" (missing entries keep
// their defaults; pad buttons outside 0-19 and 255, and key codes outside 0-255, are ignored). PADNO
// names one of the g_Input.padCount pads read since start; any other value gives no pad. The file is read
// once, as a file of the save folder (ReadSaveFolderFile); what stands under its name but cannot be read (a
// named pipe, a device, a folder, a file over 1 MiB, a save folder that is missing or no folder) is logged
// and the defaults stay. *fileRead, when given, says whether the file was read. Always true.
bool LoadKeyMap(bool* fileRead = nullptr);
// Writes player 1's bindings to "KeyMap.ini" in one piece (never half a file), through the one write of the
// save folder (WriteSaveFolderFile): a failure is told as every failed save (the log, the standard error and
// the notice), and a file the last read could not read is not written over. False when not written; the
// bindings in memory stay in use.
bool SaveKeyMap();
// Row positions (x 530, y 174 + 35 x row), top menu on Capture, no capture, no question, every pad taken
// as active, the next key skipped, the pulse at 100 rising. At start and whenever the screen is left.
void InitKeyConfigLayout();
// Opens the screen on its first entry with no capture running (from the options).
void OpenKeyConfig();
// One frame of the screen's logic; its host draws the frame.
void UpdateKeyConfig();
// Queues the screen's pictures and texts (image set 5, font slot 4).
void DrawKeyConfig();
// The name of a kit key code ("ESCAPE", "Z", "UP", ...), "unknown" for codes without one.
std::u16string GetKeyName(int code);
// The prompt shown during capture step 0-11 (u"" for any other step).
const char16_t* KeyConfigPrompt(int step);
// The binding slot of screen row 0-11 (the same number); 20 for any other row.
int KeyConfigRowToSlot(int row);
