// Shared state of the SDL kit's slices (window, GL context, settings made before start).
#pragma once

#include <SDL.h>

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

// The milliseconds left of the quit signals' grace period that runs (kit_quit.h); -1 when none runs.
int QuitGraceMillisecondsLeft();

}  // namespace sdlkit
