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
//   of the pending list as it stands, once, as Lua 5.3 would, protected, under the instruction budget, the
//   step's time and the memory limit: each owner's (below) on a thread of its own, as a step of its own.
//
// What a script sees is otherwise Lua 5.3's: getmetatable(t).__gc is its value, a table is marked only
// when its metatable has __gc (any value but nil) at setmetatable time and only once until its finalizer
// has run (a finalizer that resurrects its table and sets the metatable again gets it called again), the
// finalizers of one owner (below) run in the reverse order of marking within a batch, and only a __gc that
// is a function is called: another value (a callable table, a number, false) marks the table and does
// nothing, without an error. What differs: a finalizer runs at the next safe point after the collection
// that found its table (after collectgarbage(), at the end of the frame; when more owners' wait than one
// batch runs, at one of the next), the owners' finalizers run one owner after the other, and the pending
// ones of a state that closes do not run.
//
// All the host's scenes share the state, and a finalizer may run long after the scene that made it, while
// another one plays. So each marked table keeps its origin (stFinalizerOrigin): the owner that ran the
// marking code (stScriptLimits::Owner, the scene) and that code's script; a finalizer runs as the owner
// of its table, so that the tables it marks in turn belong to the same owner, and a failure names the
// script and gives the owner to the host, which ends a scene only for a fault of its own.
//
// A batch runs the pending tables owner by owner, in the order of each owner's first table in the list:
// each owner's finalizers are one step (ArmScriptBudget to EndScriptStep) on a thread of their own, with
// the whole budget and a step's time, whatever the owners before them spent (the time is charged to the
// owner's own running time, script_limits.h). A failure drops only its owner's
// finalizers: the rest of its list, its pending ones and those the collections of the drop find; the
// other owners' run in the batch as if nothing had failed.
#pragma once

#include <cstdint>
#include <lua.hpp>

struct stScriptLimits;

// The owners whose finalizers one batch runs at most; the tables of the owners after them stay pending, at
// the head of the list, and so run first at the next safe point. In play the finalizers waiting at one safe
// point are those of the scene that runs, of the one before it and of the start-up scripts (owner 0): all
// run in one batch. But a collection may find the tables of any number of scenes at once (a table that
// kept the tables of every scene so far), and each owner's step has a whole budget: the limit is what
// bounds a batch's work, at most this many steps, and after each failed one at most a few full collections
// (of a state within its memory limit).
constexpr int kFinalizerOwnersPerBatch = 3;

// Replaces the global setmetatable (after luaopen_base, before any script runs) and makes the registry
// tables of the finalizers.
void InstallScriptFinalizers(lua_State* L);

// One safe point on `L`, the main thread of the state of `limits`, at the host's level: the finalizers of
// the pending list as it stands, owner by owner (those that a finalizer of this batch makes pending wait
// for the next safe point, so finalizers that make new finalized tables spread over frames instead of
// looping). LUA_OK when none failed, else the status of the first failure. A failed one (an error, a
// limit, the memory) is reported as a script error (ReportSceneFailure, scenario/scene_log.h: on the
// standard output and in the log; its message as Lua words it, with the script that set the finalizer:
// "error in __gc metamethod set by <script> (<message>)") and ends its owner's part of the batch; `failed`
// (when given) is then called with `host` and the owner, before that owner's pending finalizers are
// dropped, with full collections until one finds no more of them (a few at most): so finalizers which
// keep making finalized tables stop, and their memory, and that of what the host lets go of in `failed`
// (the owner's scene), comes back before the next owner runs. Tables the collector found while the memory
// was full (not queued) are reported first ("not enough memory: <n> finalizers dropped", no owner's
// failure); a batch that finds no memory to start is reported too (no owner's failure) and drops every
// pending finalizer.
int RunScriptFinalizers(lua_State* L, stScriptLimits& limits,
                        void (*failed)(void* host, int64_t owner) = nullptr, void* host = nullptr);
