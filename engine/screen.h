// The screen mapping (the logical 1280x720 picture drawn scaled into the window, with black bars where
// the window's proportions differ) and the frame start and end that bracket every scene's drawing.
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
// Size option handed to UpdateScreenScale; -1 in every display mode.
extern int g_WindowSizeOption;

// Recomputes g_ScreenScale and the bars from the window and logical sizes; records sizeOption in
// g_WindowSizeOption (-1 when it is not 0 to 9).
void UpdateScreenScale(int sizeOption);
// Starts a frame's drawing with the clear colour (ARGB). False when the clear failed.
bool BeginFrame(uint32_t colour);
// Draws the letterbox bars, calls g_FrameEndHook, and shows the frame. False when the flip failed.
bool EndFrame();

// Called by EndFrame once per shown frame, after the bars and before the flip, so the picture is complete.
// The app sets it at start-up (frame pacing, --screenshot); null calls nothing.
using FrameEndHook = void (*)();
extern FrameEndHook g_FrameEndHook;
