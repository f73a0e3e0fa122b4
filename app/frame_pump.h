// The frame pump (once at the top of every main-loop frame), the frame limiter and the app's part of the
// frame end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/test_options.h"

// Pacing state. Times are microseconds of the kit's clock GetTimeUs.
extern bool g_FramePacingArmed;        // set at the frame end once the loop has started; never cleared
extern int64_t g_UpdateWorkTime;       // time the last AppFrame spent on messages, sounds and loaders
extern int64_t g_LastFrameTime;        // end of the previous frame's wait; 0 until pacing has started
extern int64_t g_FrameIndex;           // index of the current frame within the second, 0 to F-1
extern int64_t g_FrameStartTime;       // time at which the current limiter call began
extern int64_t g_TotalFrames;          // limiter calls so far
extern uint32_t g_FpsFrames;           // frames since the last frame-rate measurement
extern int64_t g_LastFpsTime;          // time of the last frame-rate measurement
extern int g_MeasuredFps;              // last measured frames per second
extern std::string g_TitleShown;       // the window title as the limiter last set it, frame rate included
extern std::string g_TitleBaseLogged;  // the title without its frame rate, as last logged
// Test option --turbo: the limiter never waits.
extern bool g_FramePacingDisabled;

// Budget of frame index k (0 to F-1) in whole microseconds: the remainder of 1,000,000 / F is spread over
// the second so that the F budgets add up to exactly 1,000,000 (for F = 60: 16666 or 16667).
int64_t GetFrameBudgetUs(int64_t frameIndex, int framesPerSecond);

// One frame of housekeeping: the standard streams' frame (os::StartStandardStreamFrame), window messages,
// sound players, stepwise loaders, the frame wait, input.
// False when the program must end (quit requested, window closed, or --frames reached).
bool AppFrame();
// Waits out the rest of the frame budget and keeps the frame-rate display in the window title. The title
// is logged when more than its frame rate changes (the first one included).
void LimitFrameRate();
// Logs the window title as it stands, with the frame rate of the last second measured (nothing before the
// first). The shutdown calls it.
void LogWindowTitle();
// The app's frame-end hook (g_FrameEndHook of engine/screen.h, set by AppMain): arms the frame limiter
// once the main loop has started and saves the --screenshot frames, on the finished picture. A screenshot
// that cannot be written is logged with its reason, said on standard error and sets g_ScreenshotFailed.
void OnFrameEnd();
// Set when a --screenshot could not be written; the program then ends with kScreenshotFailedExitCode.
extern bool g_ScreenshotFailed;
constexpr int kScreenshotFailedExitCode = 3;

// --draw: whether main-loop frame `frame` (1 the first; 0 before the loop) is rasterised under `mode`
// (Auto already resolved): every frame, only the frames a screenshot asks for, or none.
bool IsFrameDrawn(eDrawMode mode, const std::vector<stScreenshotRequest>& screenshots, long frame);
// Resolves --draw's Auto against the started kit (Screenshots for --turbo without a visible window) and
// sets the kit's back-buffer drawing for the frames before the loop. Called once, after InitKit.
void StartFrameDrawing();
// Sets the kit's back-buffer drawing for main-loop frame `frame`, before anything of it is drawn.
void ChooseFrameDrawing(long frame);
