// Whether the game has been asked to close, for work that keeps one frame busy for long, and how long a
// quit signal waits for the frame loop.
#pragma once

// True when the window has been closed or the process asked to stop (SIGTERM, SIGINT, or SIGHUP: its
// terminal has gone) and the next ProcessWindowMessages will end the game. It pumps the window's events
// without taking any, so long work inside one frame (a talk script) can look without losing them. Main
// thread only.
bool IsQuitPending();

// After SIGTERM, SIGINT or SIGHUP the frame loop has this many seconds to take the quit
// (ProcessWindowMessages returns -1, and the shutdown that writes the saves begins). SIGHUP is the kit's only
// while it has its default action at the kit's start: a game started under nohup keeps it ignored. A frame
// that has not ended by then (a talk script inside one library call that never returns, which no limit of the
// scripts can stop) is not waited for: the process says so on standard error and ends by the signal, without
// its shutdown, as it would without a handler. A thread of the kit keeps the time: no other signal is taken
// for it (SIGALRM keeps its default action). Once the frame loop has taken a quit or ended (BeginShutdown), a
// quit signal starts no grace period, so none ends the process in the middle of the shutdown's saves. The SDL
// kit only; the recording kit has no signals.
constexpr int kQuitGraceSeconds = 5;

// The frame loop has ended, by a quit it took or by itself (its frames ran out, the title's Quit): the
// shutdown that writes the saves begins. From now on a quit signal starts no grace period, and one that
// runs is over. Main thread only.
void BeginShutdown();
