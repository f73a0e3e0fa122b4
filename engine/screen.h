// The screen mapping: the logical 1280x720 picture drawn scaled into the window, with black bars where
// the window's proportions differ. The shell's UpdateScreenScale writes these; the draw queue reads them.
#pragma once

#include <cstdint>

// The logical screen all game code draws in (pixels); 1280 x 720.
extern int g_LogicalWidth;
extern int g_LogicalHeight;
// Size of the window or full-screen mode (pixels), set from the display mode.
extern int g_WindowWidth;
extern int g_WindowHeight;
// Windowed (true) or full screen (false).
extern bool g_Windowed;
// Window pixels per logical pixel.
extern double g_ScreenScale;
// Width of the left bar and height of the top bar, in window pixels; at most one is non-zero.
extern float g_LetterboxX;
extern float g_LetterboxY;
// The colour the back buffer is cleared with (ARGB); opaque black at start.
extern uint32_t g_ClearColor;
