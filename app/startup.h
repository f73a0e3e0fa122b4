// Start-up settings and outside resources filled before the kit starts (PreStartup), and the command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The game's own command line ("-pid", "-update"), program name first; test options already removed.
extern std::vector<std::string> g_CommandLine;

extern bool g_LogOutputEnabled;
// Window title without the frame rate (UTF-8); the frame pump appends " FPS[n]".
extern std::string g_WindowTitle;
// Frames per second of the screen mode and of the frame limiter.
extern int g_RefreshRate;
extern bool g_VSyncEnabled;
extern int g_GraphicsBackend;
extern int g_FullScreenResolutionMode;
extern int g_ScreenScalingFilter;

// The optional share library and its two entry points (null when it is absent).
using TweetInitializeFunc = void (*)(const char* consumerKey, const char* consumerSecret,
                                     const wchar_t* saveFolder);
using TweetPostFunc = void (*)(const wchar_t* message);
extern void* g_TweetLibrary;
extern TweetInitializeFunc g_TweetInitializeFunc;
extern TweetPostFunc g_TweetPostFunc;

// Window of a display mode: 0 windowed 1280x720, 1 full screen 1280x720, 2 windowed 1280x720,
// 3 windowed 1024x576, 4 windowed 960x540, anything else windowed 1280x720.
struct stDisplayMode {
    bool windowed;
    int width;
    int height;
};
stDisplayMode GetDisplayModeWindow(int displayMode);
// Sets g_Windowed, g_WindowWidth and g_WindowHeight from a display mode.
void ApplyDisplayMode(int displayMode);

// "-pid " followed by s.
std::string PrependPidArgument(const std::string& s);
// The process to wait for: the argument after the first "-pid" (exact case) that has one, parsed as an
// unsigned decimal number (leading blanks and a sign allowed, trailing characters ignored). Nothing when
// there is no such pair, the number does not parse, or it does not fit 32 bits.
std::optional<uint32_t> FindPidArgument(const std::vector<std::string>& args);
// True when an argument after the program name is exactly "-update".
bool HasUpdateArgument(const std::vector<std::string>& args);

// The executable's folder + "/save/"; "./save/" when the executable's path cannot be read.
std::string GetSaveFolder();

// Runs before the kit starts: waits for an older instance, puts a waiting updater in place (relaunching
// when needed; may end the process with exit code 0), fills the settings above, registers the archive
// mounts, creates the save folder, loads the share library, sizes the image-set table, reads the global
// settings and chooses the display mode.
void PreStartup();
