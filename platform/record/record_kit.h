// The recording kit: what the unit tests see of and set in the kit.
// Each slice of the kit adds its own recorded state here (draws, sounds, input snapshots, image loads).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace reckit {

struct CoreState {
    bool started = false;
    bool failStart = false;  // InitKit returns -1
    std::string windowTitle;
    int titleChanges = 0;  // SetWindowTitle calls
    int width = 1280, height = 720;
    bool windowed = true;
    bool vsync = true;
    int clearR = 0, clearG = 0, clearB = 0;
    int asyncLoad = 0;
    int clears = 0, presents = 0;
    bool backBufferDrawing = true;  // SetBackBufferDrawing (recorded only: draws are recorded either way)
    int drawTarget = -2;            // the draw target in force (-2 the back buffer, else an image handle)
    std::vector<int> drawTargets;   // SetDrawTarget calls that succeeded, their targets in order
    bool failClear = false;         // ClearScreen returns -1 (and counts no clear)
    int pendingMessageResult = 0;   // next ProcessWindowMessages result
    int64_t timeUs = 1;             // the microsecond clock
    int64_t usPerClockRead = 0;     // GetTimeUs advances by this much on every read (busy waits end)
    std::vector<int> waits;         // WaitMilliseconds arguments, in order
    std::vector<std::string> log;   // KitLog lines
    std::vector<int> randValues;    // what KitRand returns, in order, then again from the first; none: 0
    size_t randNext = 0;            // index of the next KitRand value
    uint32_t randSeed = 0;          // last SeedKitRand argument
};

CoreState& Core();
// Puts the core slice (window, clock, log, clears and flips) back into its starting state.
void ResetCore();
// Puts every slice back into its starting state: core, draws, images, input (replay stopped), sounds, and
// the file counters a test reads (raw handles still open stay counted, so their closes balance).
void ResetAll();

}  // namespace reckit
