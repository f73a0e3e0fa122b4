// SDL kit input internals that tests look at: the scancode to kit key code table.
#pragma once

namespace sdlkit {

// Kit key code (PC set-1 scan code) of an SDL scancode, 0 when the key has none.
int KeyCodeFromScancode(int scancode);
// Number of rows of the scancode table.
int CountMappedScancodes();

}  // namespace sdlkit
