// The kit's life cycle, window and screen, clocks and log.
// Results follow the kit's habit: 0 for success, -1 for failure, unless a declaration says otherwise.
#pragma once

#include <cstdint>
#include <string>

// Configuration, valid before InitKit. After it, SetWindowTitle, SetClearColor, SetVSyncEnabled and the
// screen mode (ChangeWindowMode, SetScreenMode) take effect at once.
void SetLogOutputEnabled(bool enabled);
// The kit's log file "log.txt" goes into this folder (with its trailing "/"). Lines logged before InitKit
// are held back and written once the kit has started, so a failed start writes no file.
void SetLogFolder(const std::string& folder);
void SetAsyncLoadEnabled(int enabled);  // 1: image and sound loads run on loader threads
int GetAsyncLoadEnabled();
void SetColorKeyEnabled(int enabled);
void SetResetGraphicsOnModeChange(int reset);
void SelectGraphicsBackend(int backend);  // kept for the settings; one back end here
// false: desktop full screen, the game's window size scaled up into the desktop (a desktop smaller than
// the window keeps the game windowed).
void ChangeWindowMode(bool windowed);
void SetWindowTitle(const std::string& utf8Title);
// The game's window size in pixels (also the size of the back buffer it draws in). -1 for a size below 1.
int SetScreenMode(int width, int height, int colourBits, int refreshRate);
void ResetDrawArea();
void SetVSyncEnabled(bool enabled);
void ChooseFullScreenResolution(int mode);
void SetScreenScalingFilter(int filter, int unused);
void SetClearColor(int red, int green, int blue);
// 1: the game keeps running while its window is minimised; 0: ProcessWindowMessages waits until it is back.
void SetRunInBackground(int enabled);
void SetDepthTestEnabled(int enabled);
void SetDepthWriteEnabled(int enabled);

// Starts the kit (window, renderer, audio, input). 0 on success, -1 on failure.
int InitKit();
// Ends the kit; every handle dies with it.
int ShutdownKit();
bool IsKitStarted();
// True when the kit has a window that a person can see (false before InitKit and under a video driver that
// draws off screen, such as SDL's "offscreen" or "dummy").
bool HasVisibleWindow();

// Pumps window and device events. 0 normally, -1 when the window was closed or an error occurred.
int ProcessWindowMessages();
// -2 is the back buffer; other values name an image made by CreateRenderTargetImage (platform/kit_image.h).
// Draws go into the target until the next call; a picture drawn into an image has the same orientation as
// on the back buffer (its top row at y 0). 0 on success; -1 for any other handle, and the target stays.
// ClearScreen and SaveScreenshot always work on the back buffer.
int SetDrawTarget(int target);
int ClearScreen();
int PresentScreen();
// Whether the back buffer is rasterised (on by default). Off, every draw call still checks its arguments
// and is batched as usual, but nothing reaches the back buffer: no clear, no draw, no present. Draws into
// an image made as a draw target still run, so what later frames draw from stays as it would be. Headless
// runs that nobody watches turn it off for the frames no screenshot asks for.
void SetBackBufferDrawing(bool enabled);
bool GetBackBufferDrawing();
// Writes the back buffer as it stands (before PresentScreen) to a PNG file, the window's pixels top row
// first. False when the kit has not started or the file cannot be written, with the reason in *error when
// given (the failed step and the system's reason, or the PNG writer's error).
bool SaveScreenshot(const std::string& path, std::string* error = nullptr);

// Clocks. GetTimeMs is a 31-bit millisecond counter that wraps; GetTimeUs is 64-bit microseconds.
int GetTimeMs();
int64_t GetTimeUs();
void WaitMilliseconds(int ms);

// The C library's generator as the kit offers it: 0 to 32767. The kit seeds it from the clock when it
// starts; SeedKitRand reseeds it (the test option --seed, so that replays repeat).
int KitRand();
void SeedKitRand(uint32_t seed);

// Log output (printf formatting), written to the log folder when log output is enabled.
void KitLog(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A gate of the lines KitLog writes on the calling thread (null: none, as every thread starts): each line,
// formatted, is handed to the gate with `context` first and written only when the gate returns true. Lines
// the gate writes itself through KitLog pass. The lines of other threads never meet it. A talk scene's bound
// on what it makes the game log sets one while the scene's work runs (scenario/scene_log.h).
using KitLogGate = bool (*)(void* context, const char* line);
void SetKitLogGate(KitLogGate gate, void* context);
// The calling thread's gate and its context (to put back after setting another).
KitLogGate GetKitLogGate(void** context);
