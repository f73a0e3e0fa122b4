// Recording kit: life cycle, window settings, clocks and log, all observable by the tests.
#include <cstdarg>
#include <cstdio>

#include "platform/common/log_gate.h"
#include "platform/kit_core.h"
#include "platform/kit_quit.h"
#include "platform/os.h"
#include "platform/record/record_draw.h"
#include "platform/record/record_file.h"
#include "platform/record/record_image.h"
#include "platform/record/record_input.h"
#include "platform/record/record_kit.h"
#include "platform/record/record_quit.h"
#include "platform/record/record_sound.h"

namespace reckit {
namespace {
// Stands in for a window, a clock and a log by keeping their state in one CoreState, which tests
// read and set through Core(). Setters store their arguments there, while those with empty bodies
// leave no trace. Time here is a counter that moves only when GetTimeUs or WaitMilliseconds is
// called, so runs do not depend on the machine's speed. ResetAll puts this state and that of the
// other recorders back between tests.
CoreState g_Core;
}
CoreState& Core() { return g_Core; }
bool& QuitPending() {
    static bool pending = false;
    return pending;
}

void ResetCore() {
    g_Core = CoreState{};
    // This flag lives outside CoreState, so the assignment above does not clear it.
    QuitPending() = false;
}

void ResetAll() {
    ResetCore();
    ResetDraw();
    ResetImages();
    ResetInput();
    ResetSound();
    Files().rawOpens = 0;
    Files().failSeeks = false;
}
}  // namespace reckit

using reckit::Core;

void SetLogOutputEnabled(bool) {}
void SetLogFolder(const std::string&) {}
void SetAsyncLoadEnabled(int enabled) { Core().asyncLoad = enabled; }
int GetAsyncLoadEnabled() { return Core().asyncLoad; }
void SetColorKeyEnabled(int) {}
void SetResetGraphicsOnModeChange(int) {}
void SelectGraphicsBackend(int) {}
void ChangeWindowMode(bool windowed) { Core().windowed = windowed; }
void SetWindowTitle(const std::string& utf8Title) {
    Core().windowTitle = utf8Title;
    ++Core().titleChanges;
}
int SetScreenMode(int width, int height, int, int) {
    // A refused size leaves the previous width and height in place.
    if (width <= 0 || height <= 0) return -1;
    Core().width = width;
    Core().height = height;
    return 0;
}
void ResetDrawArea() {}
void SetVSyncEnabled(bool enabled) { Core().vsync = enabled; }
void ChooseFullScreenResolution(int) {}
void SetScreenScalingFilter(int, int) {}
void SetClearColor(int red, int green, int blue) {
    Core().clearR = red;
    Core().clearG = green;
    Core().clearB = blue;
}
void SetRunInBackground(int) {}
void SetDepthTestEnabled(int) {}
void SetDepthWriteEnabled(int) {}

int InitKit() {
    // As the SDL kit: a closed standard output or error fails the game's writes, said in the log.
    os::FailWritesToClosedOutputs();
    // Tested before anything is marked started, so a forced failure neither sets started nor
    // installs the stream note.
    if (Core().failStart) return -1;
    Core().started = true;
    os::SetStandardStreamNote([](const char* line) { KitLog("%s", line); });
    return 0;
}
int ShutdownKit() {
    Core().started = false;
    return 0;
}
bool IsKitStarted() { return Core().started; }
bool HasVisibleWindow() { return false; }

int ProcessWindowMessages() { return Core().pendingMessageResult; }
bool IsQuitPending() { return reckit::QuitPending(); }
void BeginShutdown() {}
void SetQuitGraceSaver(QuitGraceSaver) {}
int SetDrawTarget(int target) {
    // -2 needs no image; any other target must be a known image made as a draw target. A refusal
    // keeps the old target and adds nothing to the history.
    if (target != -2) {
        const reckit::RecImage* image = reckit::FindImage(target);
        if (!image || !image->drawTarget) return -1;
    }
    Core().drawTarget = target;
    Core().drawTargets.push_back(target);
    return 0;
}
int ClearScreen() {
    // A clear that is made to fail is not counted.
    if (Core().failClear) return -1;
    ++Core().clears;
    return 0;
}
int PresentScreen() {
    ++Core().presents;
    return 0;
}

void SetBackBufferDrawing(bool enabled) { Core().backBufferDrawing = enabled; }
bool GetBackBufferDrawing() { return Core().backBufferDrawing; }

bool SaveScreenshot(const std::string&, std::string* error) {
    if (error) *error = "the recording kit keeps no pictures";
    return false;
}

// The mask keeps the result from going negative: it wraps to 0 after 2^31 ms, about 24.8 days.
// Unlike GetTimeUs, reading it does not advance the clock.
int GetTimeMs() { return static_cast<int>((Core().timeUs / 1000) & 0x7FFFFFFF); }
int64_t GetTimeUs() {
    int64_t now = Core().timeUs;
    // Moves after the value is taken: with usPerClockRead at 500, reads from 0 give 0, 500, 1000.
    // A loop that polls for a deadline can thus end without a wait.
    Core().timeUs += Core().usPerClockRead;
    return now;
}
void WaitMilliseconds(int ms) {
    Core().waits.push_back(ms);
    // Zero and negative waits are recorded but do not move the clock; 16 adds 16000 microseconds.
    if (ms > 0) Core().timeUs += int64_t(ms) * 1000;
}

int KitRand() {
    reckit::CoreState& c = Core();
    if (c.randValues.empty()) return 0;
    // The list repeats from its start, and the test also covers a list replaced by a shorter one.
    // With {5, 40000} the results are 5, 7232, 5, as the mask keeps 15 bits.
    if (c.randNext >= c.randValues.size()) c.randNext = 0;
    return c.randValues[c.randNext++] & 0x7FFF;
}
// The seed is only noted; KitRand's values do not depend on it.
void SeedKitRand(uint32_t seed) { Core().randSeed = seed; }

void KitLog(const char* format, ...) {
    char buffer[1024];
    va_list args;
    va_start(args, format);
    vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    // The gate sees the text already cut to 1023 characters, and a line it refuses is not
    // recorded.
    if (!kitlog::PassesGate(buffer)) return;
    Core().log.emplace_back(buffer);
}
