// Finalizers (__gc) of the talk scripts' tables, run by the host at its safe points instead of by the
// collector.
//
// Lua 5.3 runs a finalizer wherever the collector happens to run: inside any allocation, with the debug
// hooks off (so outside the instruction budget), unprotected when the allocation is the host's own (its
// error then reaches the panic handler), and every pending one when the state closes (a finalizer that
// never returns hangs the game's shutdown there). So a script's __gc never runs inside the collector:
//
// - The base library's setmetatable is replaced by one with the same checks, errors and result that,
//   when the new metatable has a raw __gc field, sets the metatable with that field hidden for the moment
//   (Lua marks an object for finalization only when its metatable has __gc as it is set) and gives the
//   table a sentinel instead: a userdata the scripts cannot reach, whose own __gc is a C function and
//   whose user value is the table, kept in a weak-keyed registry table under the table. When the table
//   becomes unreachable, so does its sentinel; the collector then calls the C function, which only
//   appends the table to a pending list (the table lives on there, as Lua resurrects a table to finalize
//   it) and never raises.
// - RunScriptFinalizers, at the host's safe points, calls the __gc of the current metatable of each table
//   of the pending list as it stands, once, as Lua would, on a thread of its own, protected, under the
//   instruction budget and the memory limit.
//
// What a script sees is otherwise Lua's: getmetatable(t).__gc is its function, a table is marked only
// when its metatable has __gc at setmetatable time and only once until its finalizer has run (a finalizer
// that resurrects its table and sets the metatable again gets it called again), finalizers run in the
// reverse order of marking within a batch. What differs: a finalizer runs at the next safe point after
// the collection that found its table (after collectgarbage(), at the end of the frame), and the pending
// ones of a state that closes do not run.
#pragma once

#include <lua.hpp>

struct stScriptLimits;

// Replaces the global setmetatable (after luaopen_base, before any script runs) and makes the registry
// tables of the finalizers.
void InstallScriptFinalizers(lua_State* L);

// One safe point on `L`, the main thread of the state of `limits`, at the host's level: the finalizers of
// the pending list as it stands (those that a finalizer of this batch makes pending wait for the next
// safe point, so finalizers that make new finalized tables spread over frames instead of looping). LUA_OK
// when none failed. A failed one (an error, the budget, the memory) is reported as a script error
// (ReportScriptFailure, its message as Lua words it: "error in __gc metamethod (<message>)") and drops
// the rest of the batch; so is a table the collector found while the memory was full (not queued:
// "not enough memory: <n> finalizers dropped"). Returns that failure's status.
int RunScriptFinalizers(lua_State* L, stScriptLimits& limits);

// Drops the finalizers waiting for the next safe point, unmarking their tables, with full collections
// until one finds no more (at most a few): after a failed batch, so that finalizers which keep making
// finalized tables stop with it and their memory comes back. Tables that could not be queued are
// forgotten too.
void DropPendingFinalizers(lua_State* L, stScriptLimits& limits);
