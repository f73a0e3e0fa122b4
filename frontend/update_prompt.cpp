// The first scene: creates the updater's data files when missing and hands over to the title.
#include "frontend/update_prompt.h"

#include <cstdio>
#include <string>

#include "engine/draw_queue.h"
#include "engine/scene.h"
#include "engine/scene_frame.h"
#include "engine/screen.h"
#include "engine/wipe_manager.h"
#include "frontend/title.h"
#include "frontend/updater.h"
#include "platform/kit_core.h"
#include "platform/os_file.h"

namespace {
bool g_PromptStarted = false;

// Opening for appending creates an empty file and leaves an existing one as it is. Something else under the
// name (a named pipe, a device, a folder) is left alone and logged: the open never blocks.
void TouchFile(const std::string& path) {
    std::string error;
    const int fd = os::OpenFileForAppending(path, false, &error);
    if (fd >= 0) {
        os::CloseFile(fd);
    } else {
        KitLog("update: %s not created (%s)", path.c_str(), error.c_str());
    }
}
}  // namespace

void ResetUpdatePromptScene() { g_PromptStarted = false; }

void UpdateUpdatePromptScene() {
    if (!g_PromptStarted) {
        g_PromptStarted = true;
        const std::string folder = GetExeFolder();
        if (!folder.empty()) {
            TouchFile(folder + "/UpdateURL.dat");
            TouchFile(folder + "/Version.dat");
        }
        g_Title.ResetTitleScene();
        g_Scene = eScene::Title;
    }
    // The clear colour is remembered as black while the kit is told white, so the frame's clear below
    // (asked for black, which it believes is set) keeps clearing white.
    if (g_ClearColor != 0xFF000000u) {
        g_ClearColor = 0xFF000000u;
        SetClearColor(255, 255, 255);
    }
    DrawSceneFrame(0xFF000000u, [] { cWipeManagerObj.Draw(); });
}
