// What a talk script may take of the game: memory for the Lua state, instructions between two waits, time
// in library calls between two waits and the depth of its calls. A script past any limit fails like any
// script error (its scene ends with the report, the game goes on); a closing game (window closed, SIGTERM)
// fails the running script the same way, so that the frame loop gets control back and ends the game.
#pragma once

#include <cstddef>
#include <cstdint>
#include <lua.hpp>

// The Lua state's memory. A real scene's state holds its scripts and a few tables: a few megabytes.
constexpr size_t kScriptMemoryLimit = size_t{64} << 20;
// Lua instructions one resume (or one start-up script) may run before it waits. A real resume runs a few
// thousand; this is a fraction of a second of pure Lua on a slow machine.
constexpr int64_t kScriptInstructionBudget = 100'000'000;
// Room above the memory limit for the failure report of a scene that ran out of memory.
constexpr size_t kScriptReportReserve = size_t{1} << 20;
// How deep a script's calls may nest (Lua and C functions, the scene's main chunk included). A real scene
// nests a few dozen; a recursion without end reaches this within microseconds and a few hundred kilobytes,
// where Lua's own limit of a million stack slots takes some 50 MB and seconds under the sanitizers.
constexpr int kScriptCallDepthLimit = 1000;
// The instruction hook runs every this many instructions: the call depth is checked and the budget counted
// in steps of this size, so a recursion goes at most some 500 levels (two instructions a level) past the
// depth limit before it fails. The check walks the call stack, at most the depth limit's levels.
constexpr int kScriptHookStep = 1000;
// Milliseconds the C functions a resume (or a start-up script, or a finalizer batch) calls may run before
// it waits: the libraries' sort, concat and collectgarbage, the script API. Such a call is one instruction
// however much it works, so a loop of them would hold the frame for minutes within the instruction budget.
// Only time inside C functions counts, so that the budget, not this, ends a script of plain Lua
// instructions in every build: under the sanitizers the budget costs 0.3 s (a bare loop) to 16 s (a loop
// that makes a table every three instructions), and a loop of the cheapest library calls (math.abs,
// select, setmetatable) spends at most 1.8 s of it inside them, on a loaded machine. A real resume spends
// a few milliseconds there. The limit is on the thread's processor time too, so that a loaded machine
// does not end a script early.
constexpr int64_t kScriptCallTimeLimitMs = 5'000;
// A running script asks whether the game is closing every this many milliseconds of its resume (on the
// monotonic clock): asking pumps the window's events, far dearer than the hook itself, and a resume of a
// real scene ends long before the first question.
constexpr int64_t kScriptQuitCheckMs = 100;

// Which limit a script has run into since the last ArmScriptBudget.
enum class eScriptLimitHit { None, CallDepth, Closing, Budget, CallTime };

// Where a table marked for finalization comes from (script_finalizers.h).
struct stFinalizerOrigin {
    int64_t Owner = 0;             // the owner of the script code that marked it (stScriptLimits::Owner)
    char Script[LUA_IDSIZE] = {};  // the script of that code (Lua's short source), "" when unknown
};

struct stScriptLimits {
    size_t MemoryLimit = kScriptMemoryLimit;
    size_t MemoryInUse = 0;  // bytes the state holds now
    int64_t InstructionBudget = kScriptInstructionBudget;
    int64_t CallTimeLimitMs = kScriptCallTimeLimitMs;
    int CallDepthLimit = kScriptCallDepthLimit;
    int HookStep = kScriptHookStep;
    int64_t InstructionsRun = 0;      // since the last ArmScriptBudget, in whole hook steps
    bool (*QuitPending)() = nullptr;  // asked every kScriptQuitCheckMs; true fails the script
    // The thread of the step that ArmScriptBudget began, until EndScriptStep: the only one whose calls are
    // timed.
    lua_State* Stepping = nullptr;
    // The clocks since the last ArmScriptBudget, in nanoseconds. A C function's call is timed on the
    // monotonic clock from the hook's call event to its next event of any kind: the function's return, or
    // a call it makes (a Lua function's instructions count against the budget instead). Once the calls
    // have taken the limit, the thread's processor time (a system call) is read, at most once in the time
    // it still lacks.
    int64_t CallTimeNs = 0;
    int64_t CallStartNs = -1;     // when the C function running now was entered; -1 when none runs
    int64_t StepStartCpuNs = 0;   // the thread's processor time at ArmScriptBudget
    int64_t NextCpuCheckNs = 0;   // monotonic
    int64_t NextQuitCheckNs = 0;  // monotonic
    // Once set, every further instruction fails with that limit's error until the next ArmScriptBudget, so a
    // script that catches the error with pcall cannot go on (nor recurse and catch again without end).
    eScriptLimitHit Hit = eScriptLimitHit::None;
    // Set by CloseLimitedLuaState while the state closes: no allocation is refused then, and no script
    // finalizer is queued.
    bool Closing = false;
    // Script finalizers that could not be queued for want of memory since the last batch ran (reported as
    // the batch's failure, see script_finalizers.h).
    int64_t FinalizersLost = 0;
    // Whose script code runs now: a number the host gives (its scene), 0 for code of no one in particular
    // (the start-up scripts). A table marked for finalization belongs to the owner that marked it, and its
    // finalizer runs as that owner.
    int64_t Owner = 0;
    // The table whose finalizer runs now, or ran last in a batch.
    stFinalizerOrigin Finalizing;
};

// A Lua state whose allocations count against `limits` (a growth past MemoryLimit fails as Lua's "not
// enough memory") and whose threads run the hook (budget, call time, call depth, closing game). `limits`
// must outlive the state. Null when not even the state fits.
lua_State* NewLimitedLuaState(stScriptLimits& limits);

// The limits a state made by NewLimitedLuaState counts against (any of its threads).
stScriptLimits& ScriptLimitsOf(lua_State* L);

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

// Starts a fresh instruction budget and call time for the next resume or call on `thread` (a thread of a
// state made by NewLimitedLuaState).
void ArmScriptBudget(lua_State* thread, stScriptLimits& limits);
// Ends the step ArmScriptBudget began, once its resume or call has returned: the host's own calls follow
// (on the main thread too), and are no script's to time or fail.
inline void EndScriptStep(stScriptLimits& limits) { limits.Stepping = nullptr; }
