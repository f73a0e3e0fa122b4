// What a talk script may take of the game: memory for the Lua state, instructions between two waits,
// processor time (each step's, and each scene's share of the frames), and the depth of its calls. A script
// past any limit fails like any script error (its scene ends with the report, the game goes on); a closing
// game (window closed, SIGTERM) fails the running script the same way, so that the frame loop gets control
// back and ends the game.
//
// Time is watched by a watchdog thread (platform/watchdog.h): while a step runs it pokes the step's thread
// every kScriptQuitCheckMs (a signal to that thread, platform/thread_poke.h, whose handler, on the step's
// own thread, sets the hook of the step's Lua thread), making the hook run at the next instruction, however
// long one instruction takes (a concatenation or a comparison of long strings, a walk through a chain of
// __index tables, a collection step, a library call that calls back into Lua). No Lua state is touched from
// the watchdog's thread. The poked hook asks whether the game is closing and reads the step's processor
// time. Between pokes the hook runs every kScriptHookStep instructions only, to count the budget and check
// the depth, so a script's calls cost no more than its other instructions.
//
// Once a limit has ended a step, no script code runs in that step: every further instruction fails, and a
// message handler of the script (xpcall, script_protected_call.h) is not called for the limit's error.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <lua.hpp>
#include <map>
#include <memory>
#include <mutex>

#include "platform/thread_poke.h"
#include "platform/watchdog.h"

// The Lua state's memory. A real scene's state holds its scripts and a few tables: a few megabytes.
constexpr size_t kScriptMemoryLimit = size_t{64} << 20;
// Lua instructions one resume (or one start-up script) may run before it waits. A real resume runs a few
// thousand; this is a fraction of a second of pure Lua on a slow machine.
constexpr int64_t kScriptInstructionBudget = 100'000'000;
// Room above the memory limit for the failure report of a scene that ran out of memory.
constexpr size_t kScriptReportReserve = size_t{1} << 20;
// Room above the memory limit for what one call of the talk API allocates in Lua while its C++ objects live
// (EnterBoundCall): a holder for its result and a few numbers turned into text, some hundred bytes.
constexpr size_t kBoundCallReserve = size_t{64} << 10;
// How deep a script's calls may nest (Lua and C functions, the scene's main chunk included). A real scene
// nests a few dozen; a recursion without end reaches this within microseconds and a few hundred kilobytes,
// where Lua's own limit of a million stack slots takes some 50 MB and seconds under the sanitizers.
constexpr int kScriptCallDepthLimit = 1000;
// The hook runs every this many instructions: the call depth is checked and the budget counted in steps of
// this size, so a recursion goes at most some 500 levels (two instructions a level) past the depth limit
// before it fails. The check walks the call stack, at most the depth limit's levels.
constexpr int kScriptHookStep = 1000;
// Processor time, in milliseconds, that one step may take: a resume of a scene (all the resumes of a
// skip-all together), a start-up script, or one owner's finalizers of a batch. A real step takes a few
// milliseconds; the instruction budget, a fraction of a second of pure Lua in an optimised build, takes up to
// 16 s under the sanitizers, so there this ends a slow loop first. It is the thread's processor time, so
// that a loaded machine ends nothing early.
constexpr int64_t kScriptStepTimeLimitMs = 5'000;
// Each owner's steps (a scene's resumes and its finalizers) also share a running time, which every step
// spends and each frame gives back this many microseconds of (half of a frame at 60 frames a second), up to
// kScriptStepTimeLimitMs. A step may begin only while its owner has some left (it may then take a whole
// step's time), so a scene that works nearly the whole limit before each wait holds the game twice at most,
// not every few seconds, and no scene takes more than about half of the game's time for long. A real scene
// spends well under a tenth of this a frame.
constexpr int64_t kScriptFrameShareUs = 8'000;
// While a step runs, the watchdog pokes it every this many milliseconds: the script then asks whether the
// game is closing (asking pumps the window's events, far dearer than the hook itself) and reads its
// processor time. A resume of a real scene ends long before the first poke.
constexpr int64_t kScriptQuitCheckMs = 100;

// Which limit a script has run into since its step began.
enum class eScriptLimitHit { None, CallDepth, Closing, Budget, StepTime, RunningTime };

// Where a table marked for finalization comes from (script_finalizers.h).
struct stFinalizerOrigin {
    int64_t Owner = 0;             // the owner of the script code that marked it (stScriptLimits::Owner)
    char Script[LUA_IDSIZE] = {};  // the script of that code (Lua's short source), "" when unknown
};

// An owner's running time (kScriptFrameShareUs): what was left after its last step, and the frame then.
struct stRunningTime {
    int64_t LeftNs = 0;
    int64_t Frame = 0;
};

struct stScriptLimits {
    size_t MemoryLimit = kScriptMemoryLimit;
    size_t MemoryInUse = 0;  // bytes the state holds now
    int64_t InstructionBudget = kScriptInstructionBudget;
    int64_t StepTimeLimitMs = kScriptStepTimeLimitMs;
    int64_t FrameShareUs = kScriptFrameShareUs;
    int CallDepthLimit = kScriptCallDepthLimit;
    int HookStep = kScriptHookStep;
    int64_t InstructionsRun = 0;      // since the last ArmScriptBudget, in whole hook steps
    bool (*QuitPending)() = nullptr;  // asked at each poke; true fails the script
    // Once set, every further instruction fails with that limit's error until the next ArmScriptBudget, so a
    // script that catches the error with pcall cannot go on (nor recurse and catch again without end).
    eScriptLimitHit Hit = eScriptLimitHit::None;
    // Set by CloseLimitedLuaState while the state closes: no allocation is refused then, and no script
    // finalizer is queued.
    bool Closing = false;
    // Set while a call of the talk API runs its C++ side (EnterBoundCall): MemoryLimit holds
    // kBoundCallReserve more.
    bool InBoundCall = false;
    // Script finalizers that could not be queued for want of memory since the last batch ran (reported as
    // the batch's failure, see script_finalizers.h).
    int64_t FinalizersLost = 0;
    // Whose script code runs now: a number the host gives (its scene), 0 for code of no one in particular
    // (the start-up scripts). A table marked for finalization belongs to the owner that marked it, and its
    // finalizer runs as that owner. A step's time is the running time of the owner set when it begins.
    int64_t Owner = 0;
    // The table whose finalizer runs now, or ran last in a batch.
    stFinalizerOrigin Finalizing;

    // The frames counted by ScriptFrameTick, and the running time of the owners that have spent some of it
    // (an owner not listed has all of it).
    int64_t Frame = 0;
    std::map<int64_t, stRunningTime> RunningTimes;

    // The time span open now: one step's, or a skip-all's (BeginScriptSpan), which holds all of its resumes.
    bool SpanOpen = false;
    bool SpanIsSkipAll = false;  // opened by BeginScriptSpan for a skip-all (its report says so)
    bool SpanOfStep = false;     // opened by ArmScriptBudget, closed by EndScriptStep
    int64_t SpanOwner = 0;
    int64_t SpanStartCpuNs = 0;  // the thread's processor time when the span opened
    int64_t SpanLimitNs = 0;     // the processor time the span may take
    bool SpanOverdrawn = false;  // its owner had no running time left: it fails at its first instruction
    // Set by the watchdog's poke (before it pokes the step's thread), taken by the hook.
    std::atomic<bool> Poked{false};
    // The Lua thread of the step that ArmScriptBudget began, until EndScriptStep, and the thread that runs
    // it: the one the watchdog pokes. Written, and poked, under StepLock, so that no poke is sent once the
    // step has ended (its thread may end then). The watchdog only reads them (the Lua thread as a sign that
    // a step runs): the Lua thread's hook is set by the poke's handler, on the poked thread itself.
    lua_State* Stepping = nullptr;
    os::stPokeableThread StepThread;
    std::mutex StepLock;
    std::unique_ptr<os::Watchdog> Watch;  // made with the state
};

// A Lua state whose allocations count against `limits` (a growth past MemoryLimit fails as Lua's "not
// enough memory") and whose threads run the hook (budget, time, call depth, closing game). `limits` must
// outlive the state. Null when not even the state fits.
lua_State* NewLimitedLuaState(stScriptLimits& limits);

// The limits a state made by NewLimitedLuaState counts against (any of its threads).
stScriptLimits& ScriptLimitsOf(lua_State* L);

// For the game's own loops in C inside a function a script calls, where no Lua instruction runs between
// rounds (so the hook does not either): when the watchdog has poked the running step since the last look,
// asks what the poke would (the game closing, the step's time) and raises that limit's error as the hook
// does; so does a limit the step has run into already. Returns at once otherwise (one atomic exchange).
// Called on a thread of a state made by NewLimitedLuaState, inside a C function the script called.
void CheckScriptStep(lua_State* L);

// What the watchdog does every kScriptQuitCheckMs while a step runs, on its own thread (any thread may): sets
// the poke's flag and, when a step runs, pokes its thread, whose handler makes the step's hook run at the
// next instruction (the hook then asks whether the game is closing and reads the step's time). Touches no
// Lua state.
void PokeScriptStep(stScriptLimits& limits);

// Around the C++ side of a call of the talk API (the binding's LuaAfterCall Enter and Leave): the Lua
// allocations a call makes while its C++ objects live must not fail, since Lua's memory error would longjmp
// over them. The outermost call opens kBoundCallReserve above the memory limit (Enter returns 1) and closes
// it (Leave with 1); a nested call finds it open (0). The state may then hold up to the reserve past its
// limit: its next growth fails, past the call. The host closes a reserve that a longjmp left open (the
// machine itself out of memory inside a call) when it stops a scene (Leave with 1).
int EnterBoundCall(lua_State* L);
void LeaveBoundCall(lua_State* L, int entered);

// Closes a state made by NewLimitedLuaState. Bounded: it runs no script code (script finalizers run only
// at the host's safe points, see script_finalizers.h), and while it closes no allocation is refused: Lua
// 5.3 calls every pending C finalizer there and leaves the error of each call that fails (a stack that
// could not grow) on the main thread's stack without checking its room, so a few dozen failures in a
// full state write past the stack's block.
void CloseLimitedLuaState(lua_State* L, stScriptLimits& limits);

// Runs `body` on `L` (a main thread at the host's level) in a protected call, with `data` as its first
// argument (a light userdata) and the `nargs` values on top of L after it; `nresults` results are left.
// An error raised meanwhile, on L or on any other thread that is not running (a dead or suspended scene
// thread: Lua hands such an error to the main thread), comes back as the status with the error value on
// top of L instead of reaching the panic handler. L needs room for two values more than `nargs` (the
// host's level of a main thread has LUA_MINSTACK). Lua errors longjmp over `body`: it must hold no C++
// object with a destructor across a call that may raise.
int CallProtected(lua_State* L, lua_CFunction body, void* data, int nargs = 0, int nresults = 0);

// lua_resume of `thread` (a suspended or new thread of L's state, with `nargs` values on it), run from a
// protected call on `L` (a main thread at the host's level). A step runs on its own thread, whose resume
// catches what it raises; but Lua hands an error raised meanwhile on any other thread (L itself, by a call
// that reaches past the step's own thread) to the main thread's protected call, and with none to the panic
// handler, which aborts. Here it comes back: the result is LUA_OK or LUA_YIELD, or the error status of the
// resume with the error value on top of `thread` as lua_resume leaves it, or, with `escaped` set, the status
// of an error raised outside the thread with its value on top of L. Such an error jumped out of the middle
// of the step: the thread can never be resumed again, and the host drops it.
int ResumeFromHost(lua_State* L, lua_State* thread, int nargs, bool& escaped);

// Starts a step on `thread` (a thread of a state made by NewLimitedLuaState), to be run on the calling
// thread until EndScriptStep, which that thread calls too: a fresh instruction budget for the next resume or
// call on it, and, unless a span is open (a skip-all's), a time span of its own for the owner set in
// limits.Owner: the step may take StepTimeLimitMs of processor time, and none when the owner has no running
// time left (kScriptFrameShareUs).
void ArmScriptBudget(lua_State* thread, stScriptLimits& limits);
// Ends the step ArmScriptBudget began, once its resume or call has returned: the host's own calls follow
// (on the main thread too), and are no script's to time or fail. Closes the step's own time span, charging
// its processor time to the owner's running time.
void EndScriptStep(stScriptLimits& limits);
// Opens one time span for the many steps of a skip-all of the scene of limits.Owner: their processor time
// together is bounded as one step's, and a script that runs past it fails with "skip-all: the scene still
// runs after <n> seconds". Closed, and charged, by EndScriptSpan.
void BeginScriptSpan(stScriptLimits& limits);
void EndScriptSpan(stScriptLimits& limits);
// Once a frame: every owner's running time grows by FrameShareUs (an owner whose time has grown back whole
// is no longer listed).
void ScriptFrameTick(stScriptLimits& limits);
// What is left of the owner's running time now, in nanoseconds: what its last step left, grown by
// FrameShareUs a frame since, up to StepTimeLimitMs. Negative when its last step went past it.
int64_t ScriptRunningTimeLeftNs(const stScriptLimits& limits, int64_t owner);
