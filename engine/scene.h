// The main loop's scene number, read once at the top of every frame. Kept in the engine so that any layer
// can read or set it; only the app's main loop dispatches on it.
#pragma once

// Title 0, InGame 5 and UpdatePrompt 8 are the scenes the game sets. Config 1, KeyConfig 2 and StageSelect 3
// are never set (the options and the key configuration run inside the title and the in-game scene; there is
// no world map); the main loop runs no handler for them, nor for 4, 6, 7 or any other value: such frames
// draw nothing and do not flip.
// A plain int, so that any value can be stored (the save data keeps a pointer to it).
namespace eScene {
enum : int {
    Title = 0,
    Config = 1,
    KeyConfig = 2,
    StageSelect = 3,
    InGame = 5,
    UpdatePrompt = 8,
};
}  // namespace eScene

// The current scene (an eScene value). A handler changes it by writing here; the change takes effect at
// the next frame.
extern int g_Scene;
