// Whether the game has been asked to close, for work that keeps one frame busy for long.
#pragma once

// True when the window has been closed or the process asked to stop (SIGTERM, SIGINT) and the next
// ProcessWindowMessages will end the game. It pumps the window's events without taking any, so long work
// inside one frame (a talk script) can look without losing them. Main thread only.
bool IsQuitPending();
