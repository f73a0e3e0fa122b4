// Frame pump, frame pacing and presentation.
#include "app/frame_pump.h"

#include <cstdio>
#include <string>

#include "app/game_main.h"
#include "app/startup.h"
#include "app/test_options.h"
#include "engine/input.h"
#include "engine/resource/async_loader.h"
#include "engine/screen.h"
#include "engine/sound/sound_player.h"
#include "frontend/title.h"
#include "platform/kit_core.h"
#include "platform/kit_draw.h"
#include "platform/kit_handles.h"

bool g_FramePacingArmed = false;
int64_t g_UpdateWorkTime = 0;
int64_t g_LastFrameTime = 0;
int64_t g_FrameIndex = 0;
int64_t g_FrameStartTime = 0;
int64_t g_TotalFrames = 0;
uint32_t g_FpsFrames = 0;
int64_t g_LastFpsTime = 0;
int g_MeasuredFps = 0;
bool g_FramePacingDisabled = false;

namespace {
std::string g_LastTitleShown;
}

int64_t GetFrameBudgetUs(int64_t frameIndex, int framesPerSecond) {
    const int64_t f = framesPerSecond;
    if (f <= 0) return 0;
    if (frameIndex == 0) return 1000000 - (f - 1) * 1000000 / f;
    return frameIndex * 1000000 / f - (frameIndex - 1) * 1000000 / f;
}

bool AppFrame() {
    if (g_QuitRequested) return false;
    if (g_TestOptions.frames >= 0 && g_LoopFrames >= g_TestOptions.frames) return false;
    const int64_t t0 = GetTimeUs();
    if (ProcessWindowMessages() != 0) return false;
    UpdateSoundPlayers();
    // --wait-loads: loads never finish "in the background" between two frames, so every run opens its
    // load gates on the same frame.
    if (g_TestOptions.waitLoads) FinishAsyncLoads();
    Vorlen::Resource::StepAsyncLoaders();
    g_UpdateWorkTime = GetTimeUs() - t0;
    LimitFrameRate();
    UpdateInput();
    return true;
}

void LimitFrameRate() {
    const int64_t now = GetTimeUs();
    const int f = g_RefreshRate;
    if (!g_VSyncEnabled || g_FramePacingArmed) {
        if (g_LastFrameTime == 0) {
            // Pacing starts in the first frame whose work was short, or after ten frames at the latest.
            if (g_UpdateWorkTime < 5000 || g_TotalFrames >= 10) {
                g_FrameStartTime = now;
                g_LastFrameTime = now;
            }
        } else {
            const int64_t elapsed = now - g_LastFrameTime;
            if (f != 0) {
                g_FrameIndex = (g_FrameIndex + 1) % f;
                const int64_t budget = GetFrameBudgetUs(g_FrameIndex, f);
                // An overrunning frame (or a clock that went back) waits nothing and is not made up later.
                if (!g_FramePacingDisabled && elapsed >= 0 && elapsed < budget) {
                    const int64_t remaining = budget - elapsed;
                    // Sleep in whole milliseconds, leaving 2 ms to a busy wait on the microsecond clock.
                    if (remaining >= 3000) WaitMilliseconds(static_cast<int>(remaining / 1000 - 2));
                    while (GetTimeUs() - g_LastFrameTime < budget) {
                    }
                }
            }
            g_FrameStartTime = now;
            g_LastFrameTime = GetTimeUs();
        }
    }
    ++g_TotalFrames;
    ++g_FpsFrames;
    if (g_FrameStartTime - g_LastFpsTime >= 1000000) {
        const double fps = g_FpsFrames * 1000000.0 / static_cast<double>(g_FrameStartTime - g_LastFpsTime);
        g_MeasuredFps = static_cast<int>(static_cast<float>(fps) + 0.5f);
        char title[256];
        std::snprintf(title, sizeof title, "%s FPS[%d]", g_WindowTitle.c_str(), g_MeasuredFps);
        SetWindowTitle(title);
        if (g_LastTitleShown != title) {
            g_LastTitleShown = title;
            KitLog("window title: %s", title);
        }
        g_FpsFrames = 0;
        // Measured from this call's start, like the frames counted: taking the clock after the wait here
        // would count one frame more than the time it spans, and steady 60 would read 61.
        g_LastFpsTime = g_FrameStartTime;
    }
}

void OnFrameEnd() {
    if (g_LoopStarted) g_FramePacingArmed = true;
    for (const stScreenshotRequest& shot : g_TestOptions.screenshots) {
        if (shot.frame == g_LoopFrames) {
            const bool saved = SaveScreenshot(shot.path);
            KitLog("screenshot frame %ld: %s %s", shot.frame, shot.path.c_str(), saved ? "saved" : "failed");
        }
    }
}
