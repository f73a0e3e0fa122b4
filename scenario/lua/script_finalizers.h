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
//   table a sentinel instead: a userdata the scripts cannot reach, whose own __gc is a C function, whose
//   user value is the table and whose block holds the table's origin (below), kept in a weak-keyed
//   registry table under the table. When the table
//   becomes unreachable, so does its sentinel; the collector then calls the C function, which only
//   appends the table to a pending list (the table lives on there, as Lua resurrects a table to finalize
//   it) and never raises.
// - RunScriptFinalizers, at the host's safe points, calls the __gc of the current metatable of each table
//   of the pending list as it stands, once, as Lua 5.3 would, on a thread of its own, protected, under the
//   instruction budget, the step's time and the memory limit.
//
// What a script sees is otherwise Lua 5.3's: getmetatable(t).__gc is its value, a table is marked only
// when its metatable has __gc (any value but nil) at setmetatable time and only once until its finalizer
// has run (a finalizer that resurrects its table and sets the metatable again gets it called again),
// finalizers run in the reverse order of marking within a batch, and only a __gc that is a function is
// called: another value (a callable table, a number, false) marks the table and does nothing, without an
// error. What differs: a finalizer runs at the next safe point after the collection that found its table
// (after collectgarbage(), at the end of the frame), and the pending ones of a state that closes do not
// run.
//
// All the host's scenes share the state, and a finalizer may run long after the scene that made it, while
// another one plays. So each marked table keeps its origin (stFinalizerOrigin): the owner that ran the
// marking code (stScriptLimits::Owner, the scene) and that code's script; a finalizer runs as the owner
// of its table, so that the tables it marks in turn belong to the same owner, and a failure names the
// script and gives the owner to the host, which ends a scene only for a fault of its own.
#pragma once

#include <cstdint>
#include <lua.hpp>

struct stScriptLimits;

// Replaces the global setmetatable (after luaopen_base, before any script runs) and makes the registry
// tables of the finalizers.
void InstallScriptFinalizers(lua_State* L);

// One safe point on `L`, the main thread of the state of `limits`, at the host's level: the finalizers of
// the pending list as it stands (those that a finalizer of this batch makes pending wait for the next
// safe point, so finalizers that make new finalized tables spread over frames instead of looping). LUA_OK
// when none failed. A failed one (an error, a limit, the memory) is reported as a script error
// (ReportScriptFailure, its message as Lua words it, with the script that set the finalizer: "error in
// __gc metamethod set by <script> (<message>)") and drops the rest of the batch; *failedOwner (when
// given) gets the owner of its table. So is a table the collector found while the memory was full (not
// queued: "not enough memory: <n> finalizers dropped"; owner 0, as for a batch that found no memory to
// start). Returns that failure's status.
int RunScriptFinalizers(lua_State* L, stScriptLimits& limits, int64_t* failedOwner = nullptr);

// Drops the finalizers waiting for the next safe point, unmarking their tables, with full collections
// until one finds no more (at most a few): after a failed batch, so that finalizers which keep making
// finalized tables stop with it and their memory comes back. Tables that could not be queued are
// forgotten too.
void DropPendingFinalizers(lua_State* L, stScriptLimits& limits);
