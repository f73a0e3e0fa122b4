// Whether the game has been asked to close, for work that keeps one frame busy for long, and how long a
// quit signal waits for the frame loop.
#pragma once

// True when the window has been closed or the process asked to stop (SIGTERM, SIGINT) and the next
// ProcessWindowMessages will end the game. It pumps the window's events without taking any, so long work
// inside one frame (a talk script) can look without losing them. Main thread only.
bool IsQuitPending();

// After SIGTERM or SIGINT the frame loop has this many seconds to take the quit (ProcessWindowMessages
// returns -1, and the shutdown that writes the saves begins). A frame that has not ended by then (a talk
// script inside one library call that never returns, which no limit of the scripts can stop) is not
// waited for: the process says so on standard error and ends by the signal, without its shutdown, as it
// would without a handler. The SDL kit only; the recording kit has no signals.
constexpr int kQuitGraceSeconds = 5;
