// Whether the game has been asked to close, for work that keeps one frame busy for long, how long a quit
// signal waits for the frame loop, and what runs when it waits no longer.
#pragma once

// True when the window has been closed or the process asked to stop (SIGTERM, SIGINT, or SIGHUP: its
// terminal has gone) and the next ProcessWindowMessages will end the game. It pumps the window's events
// without taking any, so long work inside one frame (a talk script) can look without losing them. Main
// thread only.
bool IsQuitPending();

// After SIGTERM, SIGINT or SIGHUP the frame loop has this many seconds of the frame thread's own processor
// time (the thread that started the kit) to take the quit (ProcessWindowMessages returns -1, and the
// shutdown that writes the saves begins). A frame that is only slow uses little of it, however long it takes
// by the clock (a machine under heavy load, a frame that waits for the disk): it is waited for, up to
// kQuitGraceBackstopSeconds by the clock from the signal. SIGHUP is the kit's only while it has its default
// action at the kit's start: a game started under nohup keeps it ignored. A frame that has spent the time
// without ending (a talk script inside one long instruction or library call that never returns, which no
// limit of the scripts can stop), or is still running at the backstop (blocked for good), is not waited
// for: the process says so on standard error, runs the grace's saver (SetQuitGraceSaver: the saves of a
// recent frame), and ends by the signal, without its shutdown, as it would without a handler. A thread of the
// kit keeps the time: no other signal is taken for it (SIGALRM keeps its default action). Once the frame loop
// has taken a quit or ended (BeginShutdown), a quit signal starts no grace period, so none ends the process
// in the middle of the shutdown's saves. The signal's handler uses lock-free atomics, the clocks and
// sem_post only. The SDL kit only; the recording kit has no signals.
constexpr int kQuitGraceSeconds = 5;
// The grace's backstop by the clock, long enough for a frame on a machine under heavy load.
constexpr int kQuitGraceBackstopSeconds = 60;
// The longest the grace waits for its saver by the clock before it ends the process all the same (a file
// system that no longer answers).
constexpr int kQuitGraceSaverSeconds = 15;

// What the grace runs before it ends the process: the game's writer of the saves a recent frame kept (the
// layers' links: app/ sets it before the kit starts; null, the default, runs nothing). It runs once, on a
// thread of the kit, while the frame thread may be stuck anywhere: it must wait on nothing that thread may
// hold but for a bounded time. On that thread the kit's log does not wait long for its lock (a stuck thread
// may hold it): a line it cannot write there goes to standard error.
using QuitGraceSaver = void (*)();
void SetQuitGraceSaver(QuitGraceSaver saver);

// The frame loop has ended, by a quit it took or by itself (its frames ran out, the title's Quit): the
// shutdown that writes the saves begins. From now on a quit signal starts no grace period, and one that
// runs is over. Main thread only.
void BeginShutdown();
