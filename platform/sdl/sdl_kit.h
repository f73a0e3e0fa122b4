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
    int width = 1280;
    int height = 720;
    int refreshRate = 60;
    bool vsync = true;
    int runInBackground = 0;
    float clearR = 0, clearG = 0, clearB = 0;
};

Settings& GetSettings();
SDL_Window* GetWindow();
// Window size in pixels of the drawable (the back buffer).
void GetDrawableSize(int* width, int* height);

}  // namespace sdlkit
