// Pokes: a function run on a chosen thread at once, between any two of its instructions, whatever the
// thread is doing, as a signal handler runs. Another thread (a watchdog) sends the poke; what the poke does
// happens on the poked thread itself, so that it may touch what only that thread touches.
//
// The poke is the real-time signal kPokeSignalOffset above SIGRTMIN, sent to the one thread (pthread_kill)
// after the handler's bit is set in that thread's own mailbox; the signal's handler, on that thread, takes
// the bits and runs their handlers. Nothing else in the game, in SDL, the sound and GL libraries or the
// sanitizers' runtimes uses a real-time signal (the C library keeps its own below SIGRTMIN). Its action is
// installed with SA_RESTART: a system call that the poke interrupts goes on by itself, but for those the
// kernel never restarts (sleeps, poll and select, waits with a time-out), which return early with EINTR;
// every such wait the game makes where a poke may reach it (std::this_thread::sleep_for, condition variables
// with a predicate, SDL's waits) looks again and waits on. A thread that blocks the signal is poked when it
// unblocks it.
#pragma once

#include <pthread.h>

#include <atomic>

namespace os {

// What a poke runs, on the poked thread, inside the signal's handler: it may use lock-free atomics and
// variables of the thread's own (thread_local with the initial-exec model), and call only what is
// async-signal-safe. It must not allocate, take a lock, or change errno for good (the handler keeps errno
// around it).
using PokeHandler = void (*)();

// The handlers one process may register (a bit each in a thread's mailbox).
constexpr int kMaxPokeHandlers = 4;
// The poke's signal is SIGRTMIN + this.
constexpr int kPokeSignalOffset = 4;

// A thread that can be poked: the calling thread of CurrentPokeableThread, and its mailbox of the handlers
// asked for. Only a thread that has not ended may be poked.
struct stPokeableThread {
    pthread_t Thread{};
    std::atomic<unsigned>* Mailbox = nullptr;
};

// Installs the signal's action: it runs the handlers asked of the thread it interrupts, and nothing when none
// is (the signal sent by kill, by another process, or before any handler is registered). The game's start
// calls it before anything else, before any thread is started, so that the signal never ends the process by
// its default action whenever it comes; RegisterPokeHandler installs it too. False when it could not be
// installed. Thread-safe.
bool InstallPokeAction();

// Registers `handler` and installs the signal's action at the first registration: the handler's number
// for PokeThread, or -1 when kMaxPokeHandlers are registered already or the action could not be installed.
// Registering a handler again gives its number again. Thread-safe.
int RegisterPokeHandler(PokeHandler handler);

stPokeableThread CurrentPokeableThread();

// Runs handler `handler` (a number RegisterPokeHandler gave) on `thread` at once: sets its bit in the
// thread's mailbox and sends the signal. The caller makes sure the thread has not ended (and is not ending)
// meanwhile. False when the signal could not be sent, and for a number that no handler has (nothing is
// sent then). Cheap: one system call, no allocation. Pokes sent
// while the thread has the signal blocked, or before it has taken the last one, run their handlers once.
bool PokeThread(const stPokeableThread& thread, int handler);

}  // namespace os
