// What a talk script may take of the game: memory for the Lua state, and instructions between two waits.
// A script past either limit fails like any script error (its scene ends with the report, the game goes
// on); a closing game (window closed, SIGTERM) fails the running script the same way, so that the frame
// loop gets control back and ends the game.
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
// The instruction hook runs every this many instructions: the budget is counted and a closing game
// noticed in steps of this size.
constexpr int kScriptHookStep = 1'000'000;

struct stScriptLimits {
    size_t MemoryLimit = kScriptMemoryLimit;
    size_t MemoryInUse = 0;  // bytes the state holds now
    int64_t InstructionBudget = kScriptInstructionBudget;
    int HookStep = kScriptHookStep;
    int64_t InstructionsRun = 0;      // since the last ArmScriptBudget, in whole hook steps
    bool (*QuitPending)() = nullptr;  // asked at every hook step; true fails the script
};

// A Lua state whose allocations count against `limits` (a growth past MemoryLimit fails as Lua's "not
// enough memory") and whose threads run the instruction hook. `limits` must outlive the state. Null when
// not even the state fits.
lua_State* NewLimitedLuaState(stScriptLimits& limits);

// Starts a fresh instruction budget for the next resume or call on `thread` (a thread of a state made by
// NewLimitedLuaState).
void ArmScriptBudget(lua_State* thread, stScriptLimits& limits);
