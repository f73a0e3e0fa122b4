// Start-up before the kit exists: the hand-over with an older instance and the updater, the fixed
// settings of the framework start, and the program's outside resources.
#include "app/startup.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "app/test_options.h"
#include "engine/file/vfs.h"
#include "engine/image_set.h"
#include "engine/paths.h"
#include "engine/screen.h"
#include "frontend/updater.h"
#include "game/save/save_data.h"
#include "platform/kit_core.h"
#include "platform/os.h"

std::vector<std::string> g_CommandLine;
bool g_LogOutputEnabled = false;
std::string g_WindowTitle;
int g_RefreshRate = 60;
bool g_VSyncEnabled = true;
int g_GraphicsBackend = 0;
int g_FullScreenResolutionMode = 0;
int g_ScreenScalingFilter = 0;
void* g_TweetLibrary = nullptr;
TweetInitializeFunc g_TweetInitializeFunc = nullptr;
TweetPostFunc g_TweetPostFunc = nullptr;

namespace {

// "ぬくぬくぼーる ver1.02"
constexpr const char* kWindowTitle =
    "\xE3\x81\xAC\xE3\x81\x8F\xE3\x81\xAC\xE3\x81\x8F\xE3\x81\xBC\xE3\x83\xBC"
    "\xE3\x82\x8B ver1.02";

// The share library lives beside the executable under this name and is never searched for elsewhere.
constexpr const char* kShareLibraryName = "TwitterPost.so";
// Where the share library's consumer key and secret come from: the environment first, then this settings
// file in the save folder ([Consumer] Key=..., Secret=...). They are never built into the program.
constexpr const char* kShareKeyVariable = "NUKU_SHARE_CONSUMER_KEY";
constexpr const char* kShareSecretVariable = "NUKU_SHARE_CONSUMER_SECRET";
constexpr const char* kShareSettingsFile = "share.ini";

void WaitForOlderProcess() {
    const std::optional<uint32_t> pid = FindPidArgument(g_CommandLine);
    if (!pid) return;
    const bool waited = os::WaitForProcessExit(*pid);
    KitLog("startup: process %u %s", *pid, waited ? "has ended" : "could not be opened; no wait");
}

[[noreturn]] void RelaunchAndExit(bool elevatedWay) {
    const std::string self = os::GetExePath();
    const std::string params =
        PrependPidArgument(std::to_string(os::GetProcessId())) + (elevatedWay ? " -update" : "");
    if (elevatedWay) {
        LaunchWithRunAs(self, params);
    } else {
        LaunchUnelevated(self, params);
    }
    os::ExitProcess(0);
}

void LoadShareLibrary() {
    const std::string folder = os::GetExeFolder();
    if (folder.empty()) return;
    const std::string library = folder + "/" + kShareLibraryName;
    std::string refusal;
    g_TweetLibrary = os::LoadSharedLibrary(library, &refusal);
    if (!refusal.empty()) KitLog("share: %s not loaded (%s)", library.c_str(), refusal.c_str());
    if (!g_TweetLibrary) return;
    g_TweetInitializeFunc =
        reinterpret_cast<TweetInitializeFunc>(os::GetSharedLibrarySymbol(g_TweetLibrary, "Initialize"));
    g_TweetPostFunc =
        reinterpret_cast<TweetPostFunc>(os::GetSharedLibrarySymbol(g_TweetLibrary, "PostTwitterMessage"));
    if (!g_TweetInitializeFunc) return;
    const std::string settings = g_SaveFolder + kShareSettingsFile;
    std::string key = os::GetEnvironment(kShareKeyVariable);
    std::string secret = os::GetEnvironment(kShareSecretVariable);
    if (key.empty() || secret.empty()) {
        std::string text;
        std::string error;
        const os::eReadFileResult read = os::ReadIniFile(settings, text, &error);
        if (read != os::eReadFileResult::Ok && read != os::eReadFileResult::NotFound)
            KitLog("share: %s not read (%s)", settings.c_str(), error.empty() ? "read error" : error.c_str());
        if (key.empty()) key = os::ReadIniTextString(text, "Consumer", "Key", "");
        if (secret.empty()) secret = os::ReadIniTextString(text, "Consumer", "Secret", "");
    }
    const std::wstring saveFolder = os::Utf8ToWide(g_SaveFolder);
    g_TweetInitializeFunc(key.c_str(), secret.c_str(), saveFolder.c_str());
    KitLog("share library loaded");  // never the key or the secret
}

}  // namespace

stDisplayMode GetDisplayModeWindow(int displayMode) {
    switch (displayMode) {
        case 1:
            return {false, 1280, 720};
        case 3:
            return {true, 1024, 576};
        case 4:
            return {true, 960, 540};
        default:  // 0, 2 and anything else
            return {true, 1280, 720};
    }
}

void ApplyDisplayMode(int displayMode) {
    const stDisplayMode mode = GetDisplayModeWindow(displayMode);
    g_Windowed = mode.windowed;
    g_WindowWidth = mode.width;
    g_WindowHeight = mode.height;
}

std::string PrependPidArgument(const std::string& s) { return "-pid " + s; }

std::optional<uint32_t> FindPidArgument(const std::vector<std::string>& args) {
    for (size_t i = 1; i + 1 < args.size(); ++i) {
        if (args[i] != "-pid") continue;
        const char* text = args[i + 1].c_str();
        errno = 0;
        char* end = nullptr;
        const unsigned long long value = std::strtoull(text, &end, 10);
        // No digits, out of range, or a negative number (which the conversion wraps round).
        if (end == text || errno == ERANGE || value > 0xFFFFFFFFull) return std::nullopt;
        const char* p = text;
        while (*p == ' ' || *p == '\t' || *p == '\n' || *p == '\r' || *p == '\f' || *p == '\v') ++p;
        if (*p == '-' && value != 0) return std::nullopt;
        return static_cast<uint32_t>(value);
    }
    return std::nullopt;
}

bool HasUpdateArgument(const std::vector<std::string>& args) {
    for (size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "-update") return true;
    }
    return false;
}

std::string GetSaveFolder() {
    const std::string exeFolder = os::GetExeFolder();
    // Paths are kept within 1024 characters; an unreadable or longer path falls back to the current folder.
    const bool usable = !exeFolder.empty() && exeFolder.size() + 6 <= 1024;
    std::string folder = usable ? exeFolder : std::string(".");
    if (folder.back() != '/') folder.push_back('/');
    folder.append("save/");
    return folder;
}

void PreStartup() {
    g_LogOutputEnabled = true;
    WaitForOlderProcess();

    // A failed replacement is retried from a relaunched instance once; an instance that is itself part of
    // a relaunch ("-update", or marked by its parent) never relaunches for it again, so no loop can form.
    const bool relaunched =
        HasUpdateArgument(g_CommandLine) || !os::GetEnvironment(kRelaunchMarkerVariable).empty();
    if (!ReplaceUpdaterFromNew() && !relaunched) RelaunchAndExit(true);
    if (HasUpdateArgument(g_CommandLine)) RelaunchAndExit(false);

    g_WindowTitle = kWindowTitle;
    g_RefreshRate = 60;
    g_VSyncEnabled = true;

    RegisterMountSlot(13, "data_ps4", "data_ps4.bin");
    RegisterMountSlot(14, "data2", "data2.bin");
    RegisterMountSlot(15, "data", "data.bin");

    g_SaveFolder = g_TestOptions.saveDir.empty() ? GetSaveFolder() : g_TestOptions.saveDir;
    if (!os::IsDirectory(g_SaveFolder)) os::MakeDirectories(g_SaveFolder);
    SetLogFolder(g_SaveFolder);
    KitLog("startup: save folder %s", g_SaveFolder.c_str());

    LoadShareLibrary();

    g_ImageSetCount = 280;
    g_ImageSets.clear();
    g_ImageSets.resize(280);

    g_GlobalSave.Load();

    g_GraphicsBackend = 3;
    g_FullScreenResolutionMode = 0;
    g_ScreenScalingFilter = 0;
    g_LogicalWidth = 1280;
    g_LogicalHeight = 720;
    ApplyDisplayMode(g_GlobalSave.DisplayMode);
    g_WindowSizeOption = -1;

    SetRunInBackground(1);
    KitLog("startup: display mode %d, %dx%d %s", g_GlobalSave.DisplayMode, g_WindowWidth, g_WindowHeight,
           g_Windowed ? "windowed" : "full screen");
}
