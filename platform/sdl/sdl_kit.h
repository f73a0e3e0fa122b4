// Shared state of the SDL kit's slices (window, GL context, settings made before start).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <mutex>
#include <string>

namespace sdlkit {

struct Settings {
    bool logEnabled = true;
    std::string logFolder;
    int asyncLoad = 0;
    int colorKeyEnabled = 0;
    bool windowed = true;
    std::string title = "nukunuku";
    int width = 1280;  // the game's window size in pixels (also in full screen, where it is scaled up)
    int height = 720;
    int refreshRate = 60;
    bool vsync = true;
    int runInBackground = 0;
    float clearR = 0, clearG = 0, clearB = 0;
};

Settings& GetSettings();
SDL_Window* GetWindow();
// Size in pixels of the game's back buffer: the window size the game asked for. In desktop full screen
// the real drawable is larger; PresentScreen scales the game's picture into it.
void GetDrawableSize(int* width, int* height);

// Called for every SDL event that ProcessWindowMessages takes from the queue (input devices, the mouse
// wheel, pads plugged in). Listeners run on the main thread in the order they were added.
using EventListener = void (*)(const SDL_Event& event);
void AddEventListener(EventListener listener);

// Binds the draw target of an image handle made with MakeDrawTarget (the drawing slice registers it).
// SetDrawTarget hands every target other than -2 (the back buffer) to it; without a binder, or when it
// returns false, SetDrawTarget fails with -1 and the target stays as it was.
using DrawTargetBinder = bool (*)(int imageHandle);
void SetDrawTargetBinder(DrawTargetBinder binder);
// The draw target set last (-2 the back buffer).
int GetCurrentDrawTarget();

// The milliseconds of the frame thread's processor time left of the quit signals' grace period that runs
// (kit_quit.h); -1 when none runs.
int QuitGraceMillisecondsLeft();
// The least time by the clock, in nanoseconds, that the grace period can still last once the frame thread
// has spent `processorNs` of processor time and `clockNs` have passed by the clock since the signal: 0 when
// it is over (kQuitGraceSeconds of processor time spent, or kQuitGraceBackstopSeconds passed). A thread's
// processor time grows no faster than the clock, so the grace thread sleeps that long before it looks again.
int64_t QuitGraceLeftNs(int64_t processorNs, int64_t clockNs);
// What the grace does before it ends the process: runs the saver (SetQuitGraceSaver) on a thread of its own
// whose log lines wait only a little for the log, and waits for it at most kQuitGraceSaverSeconds.
void RunQuitGraceSaver();
// Tests only: the log's lock, which a test holds to stand for a thread stuck while it logs.
std::timed_mutex& LogLockForTests();

}  // namespace sdlkit
