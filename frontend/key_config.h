// Key configuration: the key-binding file "KeyMap.ini" in the save folder and the scene
// (eScene::KeyConfig; least form until the screen is built).
#pragma once

// Player 1's default bindings: pad buttons Decide 0, Cancel 1, Magic 0, Jump 1, Walk 2, Change 8,
// Release 7, Menu 4, pad 0; keys cursor keys, Z, X, Z, X, C, S, D, Escape; keyboard on. Players 2-4 get
// no pad and no keyboard.
void ResetKeyMap();
// ResetKeyMap, then player 1's bindings from section [PLAYER1] of "KeyMap.ini" (missing entries keep
// their defaults; pad buttons outside 0-19 and 255, and key codes outside 0-255, are ignored). PADNO
// names one of the g_Input.padCount pads read since start; any other value gives no pad. Always true.
bool LoadKeyMap();
// One frame of the key configuration scene.
void UpdateKeyConfig();
void DrawKeyConfig();
