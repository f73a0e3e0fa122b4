// The game's own versions of the library functions whose work Lua does in one loop in C, with no Lua
// instruction between its rounds: neither the hook nor the watchdog's poke (script_limits.h) reaches such a
// loop until it returns, and some never return (table.move({}, 1, 2^62, 1)). Each version here keeps Lua
// 5.3's results and error messages (the function names Lua reports included) and looks at the step's
// limits (CheckScriptStep) as its loop goes, so that it ends within the step's time, or at a closing game,
// after a bounded piece of work more (kRoundsPerLook rounds of a loop, 16 comparisons, one piece of a chunk):
//
// - table.insert, table.remove, table.move, table.concat and table.unpack: the same loops as Lua's, each
//   element read and written through the same metamethods in the same order. A __len that lies, a range of
//   2^62 elements, or reads through long __index chains or C functions each take one round an element.
//   A short call (an unpack of three values, an insert near the end) looks at nothing.
// - table.sort: a copy of Lua 5.3's sort loop (the same reads, writes and comparisons in the same order),
//   looking every 16 comparisons; sort's default compares in the loop itself, at Lua's own price (a
//   comparison handed to Lua's sort as a C function called each time cost more than twice Lua's sort). A
//   comparison of two long strings is one comparison; the script's comparison is called as Lua calls it.
// - load: the chunk handed to the compiler in pieces of kLoadPieceBytes (a string) or piece by piece from
//   the script's reader, the limits looked at before each piece, so that a reader that is a C function
//   (load(collectgarbage): a full collection a byte) ends too. The mode and the environment are Lua's, but
//   a binary chunk is refused whatever the mode, as the game's load always refused it.
// - print: Lua's print (tostring of each argument through the global tostring, tabs between, a line end),
//   the line written at once; what the scripts of one owner (stScriptLimits::Owner, a scene) print is
//   bounded by kPrintBytesPerOwner, then one line says the rest is dropped; a text that would take the line
//   past it is never copied, whatever its size. The game's own reports are never counted or cut.
//
// Every other function of the three libraries the scripts get (base, math, table) does a bounded amount of
// work a call, or calls Lua functions that run instructions; docs/talk-scripts.md lists them all with what
// bounds each.
#pragma once

#include <cstddef>
#include <lua.hpp>

// Bytes that the scripts of one owner may print to the standard output, line ends included; a line that
// does not fit whole is dropped with everything after it.
constexpr size_t kPrintBytesPerOwner = size_t{64} << 10;
// The line printed once, in place of an owner's first line past kPrintBytesPerOwner.
constexpr const char kPrintDroppedLine[] =
    "print: the scene wrote more than 64 KiB; the rest of its output is dropped\n";
// The size of the pieces in which load hands a string chunk to the compiler.
constexpr size_t kLoadPieceBytes = size_t{64} << 10;

// Replaces print, load, and table.concat, insert, move, remove, sort and unpack of a state made by
// NewLimitedLuaState whose base and table libraries are open (after InstallScriptLoaders). The game's load
// takes text chunks only, whatever the mode.
void InstallScriptLibrary(lua_State* L);

// Opens the libraries of the talk scripts on a state made by NewLimitedLuaState, as every talk state has
// them: only the base library (as "_G"), math and table, then the game's setmetatable (script_finalizers.h),
// loadfile and dofile (script_loader.h), the functions above, and xpcall (script_protected_call.h). Leaves
// the stack empty.
void OpenTalkScriptLibraries(lua_State* L);

// Where print's lines go: `size` bytes of `text` in one write to the standard output, then flushed.
void WriteScriptOutput(const char* text, size_t size);
