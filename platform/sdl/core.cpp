// SDL kit: life cycle, window, screen clear and present, clocks and log.
#include <SDL.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <thread>

#include "platform/kit_core.h"
#include "platform/sdl/sdl_kit.h"

namespace sdlkit {
namespace {
Settings g_Settings;
SDL_Window* g_Window = nullptr;
SDL_GLContext g_Context = nullptr;
bool g_Started = false;
FILE* g_LogFile = nullptr;
const auto g_ClockStart = std::chrono::steady_clock::now();
}  // namespace

Settings& GetSettings() { return g_Settings; }
SDL_Window* GetWindow() { return g_Window; }
void GetDrawableSize(int* width, int* height) {
    if (g_Window) {
        SDL_GL_GetDrawableSize(g_Window, width, height);
    } else {
        *width = g_Settings.width;
        *height = g_Settings.height;
    }
}

}  // namespace sdlkit

using sdlkit::g_Settings;

void SetLogOutputEnabled(bool enabled) { g_Settings.logEnabled = enabled; }
void SetLogFolder(const std::string& folder) { g_Settings.logFolder = folder; }
void SetAsyncLoadEnabled(int enabled) { g_Settings.asyncLoad = enabled; }
int GetAsyncLoadEnabled() { return g_Settings.asyncLoad; }
void SetColorKeyEnabled(int enabled) { g_Settings.colorKeyEnabled = enabled; }
void SetResetGraphicsOnModeChange(int) {}
void SelectGraphicsBackend(int) {}
void ChooseFullScreenResolution(int) {}
void SetScreenScalingFilter(int, int) {}
void SetDepthTestEnabled(int) {}
void SetDepthWriteEnabled(int) {}
void ResetDrawArea() {}
void SetRunInBackground(int enabled) { g_Settings.runInBackground = enabled; }

void ChangeWindowMode(bool windowed) {
    g_Settings.windowed = windowed;
    if (sdlkit::g_Window) SDL_SetWindowFullscreen(sdlkit::g_Window, windowed ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SetWindowTitle(const std::string& utf8Title) {
    g_Settings.title = utf8Title;
    if (sdlkit::g_Window) SDL_SetWindowTitle(sdlkit::g_Window, utf8Title.c_str());
}

int SetScreenMode(int width, int height, int, int refreshRate) {
    g_Settings.width = width;
    g_Settings.height = height;
    g_Settings.refreshRate = refreshRate;
    if (sdlkit::g_Window) SDL_SetWindowSize(sdlkit::g_Window, width, height);
    return 0;
}

void SetVSyncEnabled(bool enabled) {
    g_Settings.vsync = enabled;
    if (sdlkit::g_Context) SDL_GL_SetSwapInterval(enabled ? 1 : 0);
}

void SetClearColor(int red, int green, int blue) {
    g_Settings.clearR = red / 255.0f;
    g_Settings.clearG = green / 255.0f;
    g_Settings.clearB = blue / 255.0f;
}

int InitKit() {
    if (sdlkit::g_Started) return 0;
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
        return -1;
    }
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_SHOWN;
    if (!g_Settings.windowed) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    sdlkit::g_Window = SDL_CreateWindow(g_Settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                        g_Settings.width, g_Settings.height, flags);
    if (!sdlkit::g_Window) {
        SDL_Quit();
        return -1;
    }
    sdlkit::g_Context = SDL_GL_CreateContext(sdlkit::g_Window);
    if (!sdlkit::g_Context) {
        SDL_DestroyWindow(sdlkit::g_Window);
        sdlkit::g_Window = nullptr;
        SDL_Quit();
        return -1;
    }
    SDL_GL_SetSwapInterval(g_Settings.vsync ? 1 : 0);
    sdlkit::g_Started = true;
    return 0;
}

int ShutdownKit() {
    if (!sdlkit::g_Started) return 0;
    if (sdlkit::g_Context) SDL_GL_DeleteContext(sdlkit::g_Context);
    if (sdlkit::g_Window) SDL_DestroyWindow(sdlkit::g_Window);
    sdlkit::g_Context = nullptr;
    sdlkit::g_Window = nullptr;
    SDL_Quit();
    sdlkit::g_Started = false;
    if (sdlkit::g_LogFile) {
        fclose(sdlkit::g_LogFile);
        sdlkit::g_LogFile = nullptr;
    }
    return 0;
}

bool IsKitStarted() { return sdlkit::g_Started; }

int ProcessWindowMessages() {
    SDL_Event event;
    int result = 0;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) result = -1;
    }
    return result;
}

int SetDrawTarget(int) { return 0; }

int ClearScreen() {
    if (!sdlkit::g_Started) return -1;
    int w, h;
    sdlkit::GetDrawableSize(&w, &h);
    glViewport(0, 0, w, h);
    glClearColor(g_Settings.clearR, g_Settings.clearG, g_Settings.clearB, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    return 0;
}

int PresentScreen() {
    if (!sdlkit::g_Started) return -1;
    SDL_GL_SwapWindow(sdlkit::g_Window);
    return 0;
}

int GetTimeMs() { return static_cast<int>((GetTimeUs() / 1000) & 0x7FFFFFFF); }

int64_t GetTimeUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                                  sdlkit::g_ClockStart)
               .count() +
           1;  // never 0: the frame limiter reads 0 as "not started"
}

void WaitMilliseconds(int ms) {
    if (ms > 0) std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void KitLog(const char* format, ...) {
    if (!g_Settings.logEnabled) return;
    if (!sdlkit::g_LogFile && !g_Settings.logFolder.empty()) {
        sdlkit::g_LogFile = fopen((g_Settings.logFolder + "log.txt").c_str(), "w");
    }
    if (!sdlkit::g_LogFile) return;
    va_list args;
    va_start(args, format);
    vfprintf(sdlkit::g_LogFile, format, args);
    va_end(args);
    fputc('\n', sdlkit::g_LogFile);
    fflush(sdlkit::g_LogFile);
}
