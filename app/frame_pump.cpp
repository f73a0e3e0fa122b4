// Frame pump, frame pacing and presentation.
#include "app/frame_pump.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "app/game_main.h"
#include "app/startup.h"
#include "app/test_options.h"
#include "engine/input.h"
#include "engine/resource/async_loader.h"
#include "engine/scene.h"
#include "engine/screen.h"
#include "engine/sound/sound_player.h"
#include "engine/trace.h"
#include "frontend/title.h"
#include "game/scene/game_state.h"
#include "platform/kit_core.h"
#include "platform/kit_draw.h"
#include "platform/kit_handles.h"
#include "platform/os.h"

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
bool g_ScreenshotFailed = false;

std::string g_TitleShown;
std::string g_TitleBaseLogged;

namespace {
eDrawMode g_DrawMode = eDrawMode::All;  // --draw, resolved by StartFrameDrawing

// NUKU_TRACE_FRAMES=1: the benchmarks' view of the frame pump. One `startup` line when the first main-loop
// frame has been shown (`shown_us`: the system's monotonic clock in microseconds, which the launching
// benchmark reads too), one `title` line when the title has found its common pictures loaded, one
// `run_start` line when Decide on a save slot has started the run (the title waits its 60 frames from
// there) and one `stage_ready` line when a stage has first found its pictures loaded (and drawn them), all
// with the CPU time spent so far by the whole process (`cpu_us`, every thread: loaders, the software GL) and
// by the main thread (`main_cpu_us`), which a busy machine does not stretch the way it stretches wall time;
// and with every frame-rate measurement a `frames` line: the frame, the scene, the frames per second and how
// many of the second's frames overran their budget (`missed`), with the longest of them (`worst_us`, from
// the end of one frame's wait to the start of the next) and the resident memory (`resident_kb`). Every
// frame that overran also gets a `slow` line saying where its time went: the frame's own work up to the
// hand-over of its picture (`game_us`: input, the scene's logic, its draw requests, pictures made into
// textures: at the title on their first draw, in play as their loads arrive), the picture's way to the
// window (`present_us`: the draws sent to the GL, rasterised and shown), and the housekeeping before the
// next wait (`work_us`: window messages, sound, finished loads).
struct FrameTrace {
    bool enabled = TraceEnabled("NUKU_TRACE_FRAMES");
    bool startupWritten = false;
    bool titleWritten = false;
    bool runStartWritten = false;
    bool stageWritten = false;
    int missed = 0;
    int64_t worst = 0;
    int64_t pictureDone = 0;  // when the last frame handed its picture over (the frame-end hook)
    int64_t pumpStart = 0;    // when this frame's housekeeping began
};
FrameTrace& Trace() {
    static FrameTrace trace;
    return trace;
}

int64_t MonotonicMicroseconds() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

int64_t CpuMicroseconds(clockid_t clock) {
    timespec t{};
    if (clock_gettime(clock, &t) != 0) return -1;
    return static_cast<int64_t>(t.tv_sec) * 1000000 + t.tv_nsec / 1000;
}

// A start-up milestone: the frame, the monotonic clock and the CPU time spent so far.
void WriteMilestone(const char* topic) {
    cTraceLine(topic)
        .Add("frame", g_LoopFrames)
        .Add("shown_us", MonotonicMicroseconds())
        .Add("cpu_us", CpuMicroseconds(CLOCK_PROCESS_CPUTIME_ID))
        .Add("main_cpu_us", CpuMicroseconds(CLOCK_THREAD_CPUTIME_ID))
        .Write();
}
// The `slow` line of a frame that overran: `elapsed` from the end of its wait to `now`. A frame that
// handed over no picture (or a limiter called outside the pump) counts its whole time as its own work.
void WriteSlowFrame(int64_t elapsed, int64_t now) {
    const FrameTrace& trace = Trace();
    const int64_t start = g_LastFrameTime;
    const int64_t pump = trace.pumpStart >= start && trace.pumpStart <= now ? trace.pumpStart : now;
    const int64_t picture =
        trace.pictureDone >= start && trace.pictureDone <= pump ? trace.pictureDone : pump;
    cTraceLine("slow")
        .Add("frame", g_LoopFrames)
        .Add("scene", static_cast<int64_t>(g_Scene))
        .Add("us", elapsed)
        .Add("game_us", picture - start)
        .Add("present_us", pump - picture)
        .Add("work_us", now - pump)
        .Write();
}
}  // namespace

int64_t GetFrameBudgetUs(int64_t frameIndex, int framesPerSecond) {
    const int64_t f = framesPerSecond;
    if (f <= 0) return 0;
    if (frameIndex == 0) return 1000000 - (f - 1) * 1000000 / f;
    return frameIndex * 1000000 / f - (frameIndex - 1) * 1000000 / f;
}

bool AppFrame() {
    if (g_QuitRequested) return false;
    FrameTrace& trace = Trace();
    if (trace.enabled && !trace.startupWritten && g_LoopFrames >= 1) {
        trace.startupWritten = true;  // the first loop frame has been drawn and presented
        WriteMilestone("startup");
    }
    if (trace.enabled && !trace.titleWritten && g_Title.CommonImagesReady) {
        trace.titleWritten = true;  // the frame that found them loaded has drawn the title
        WriteMilestone("title");
    }
    if (trace.enabled && !trace.runStartWritten && g_Scene == eScene::Title &&
        g_Title.State == eTitleState::StartRun) {
        trace.runStartWritten = true;  // the frame whose Decide on a slot started the run has been shown
        WriteMilestone("run_start");
    }
    if (trace.enabled && !trace.stageWritten && g_GameState.StageImagesReady) {
        trace.stageWritten = true;  // the frame that found them loaded has drawn the stage
        WriteMilestone("stage_ready");
    }
    if (g_TestOptions.frames >= 0 && g_LoopFrames >= g_TestOptions.frames) return false;
    // The writer's waits for a full standard output or error are bounded a frame; this one begins.
    os::StartStandardStreamFrame();
    const int64_t t0 = GetTimeUs();
    trace.pumpStart = t0;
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
                if (elapsed >= budget) {
                    FrameTrace& trace = Trace();
                    ++trace.missed;
                    trace.worst = std::max(trace.worst, elapsed);
                    if (trace.enabled) WriteSlowFrame(elapsed, now);
                }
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
        g_TitleShown = title;
        // The rate moves by one now and then; a line every second would fill the log.
        if (g_TitleBaseLogged != g_WindowTitle) {
            g_TitleBaseLogged = g_WindowTitle;
            KitLog("window title: %s", title);
        }
        FrameTrace& trace = Trace();
        if (trace.enabled) {
            cTraceLine("frames")
                .Add("frame", g_LoopFrames)
                .Add("scene", static_cast<int64_t>(g_Scene))
                .Add("fps", g_MeasuredFps)
                .Add("missed", trace.missed)
                .Add("worst_us", trace.worst)
                .Add("resident_kb", static_cast<int64_t>(os::GetResidentMemoryBytes() / 1024))
                .Write();
        }
        trace.missed = 0;
        trace.worst = 0;
        g_FpsFrames = 0;
        // Measured from this call's start, like the frames counted: taking the clock after the wait here
        // would count one frame more than the time it spans, and steady 60 would read 61.
        g_LastFpsTime = g_FrameStartTime;
    }
}

void LogWindowTitle() {
    if (!g_TitleShown.empty()) KitLog("window title: %s", g_TitleShown.c_str());
}

void OnFrameEnd() {
    if (g_LoopStarted) g_FramePacingArmed = true;
    if (Trace().enabled) Trace().pictureDone = GetTimeUs();
    for (const stScreenshotRequest& shot : g_TestOptions.screenshots) {
        if (shot.frame != g_LoopFrames) continue;
        if (!GetBackBufferDrawing()) {
            KitLog("screenshot frame %ld: %s skipped (--draw none)", shot.frame, shot.path.c_str());
            continue;
        }
        std::string error;
        if (SaveScreenshot(shot.path, &error)) {
            KitLog("screenshot frame %ld: %s saved", shot.frame, shot.path.c_str());
            continue;
        }
        // The run goes on to its end (its traces and saves are still wanted), then exits with
        // kScreenshotFailedExitCode: a tool waiting for the picture must not take the run for a success.
        g_ScreenshotFailed = true;
        KitLog("screenshot frame %ld: %s failed (%s)", shot.frame, shot.path.c_str(), error.c_str());
        os::WriteStandardError("--screenshot " + std::to_string(shot.frame) + ":" + shot.path +
                               ": not written (" + error + ")\n");
    }
}

bool IsFrameDrawn(eDrawMode mode, const std::vector<stScreenshotRequest>& screenshots, long frame) {
    switch (mode) {
        case eDrawMode::None:
            return false;
        case eDrawMode::Screenshots:
            for (const stScreenshotRequest& shot : screenshots)
                if (shot.frame == frame) return true;
            return false;
        default:
            return true;
    }
}

void StartFrameDrawing() {
    g_DrawMode = g_TestOptions.drawMode;
    if (g_DrawMode == eDrawMode::Auto)
        g_DrawMode = g_TestOptions.turbo && !HasVisibleWindow() ? eDrawMode::Screenshots : eDrawMode::All;
    static const char* const kNames[] = {"auto", "all", "screenshots", "none"};
    KitLog("shell: drawing %s frames", kNames[static_cast<int>(g_DrawMode)]);
    ChooseFrameDrawing(0);
}

void ChooseFrameDrawing(long frame) {
    SetBackBufferDrawing(IsFrameDrawn(g_DrawMode, g_TestOptions.screenshots, frame));
}
