// Loading talk scripts from the game's mounts (a precompiled ".bin" companion first, else a UTF-8 text with
// its byte order mark) and the report written when a script fails.
#pragma once

#include <lua.hpp>
#include <string>

struct stScriptLimits;

// The status LoadScript gives when the file is missing or has no byte order mark (Lua's LUA_ERRFILE).
constexpr int kScriptFileError = LUA_ERRFILE;

// Compiles script `name` (UTF-8, relative to the game data; read through the mounts only) and pushes the
// chunk: status 0. Otherwise pushes a message and returns kScriptFileError ("Error: cannot fopen <name>:
// <the system's text for why it did not open>", "No such file or directory" when it is found nowhere, "Too
// many open files" when no descriptor is left; "Error: <name> is not UTF-8(BOM)") or the compiler's status.
// When "<name up to its last dot>.bin" exists (the dot must be in the file name, not in a folder), it is
// compiled instead, without a byte order mark (text or Lua 5.3 bytecode); the chunk name, and so the
// messages of its errors when it runs, still name `name`. A companion that stands there but would not open
// gives kScriptFileError and "Error: cannot fopen <companion>: <why>"; the script is not read in its place.
// A companion of 0 bytes gives kScriptFileError and "Error: <companion> is empty"; one the compiler refuses
// (text with a syntax error, bytecode of another Lua or layout, cut short) gives the compiler's status and
// "Error: <companion> is not a chunk (<the compiler's message>)".
// With `mode` (a mode of Lua's load: "t", "b", "bt"...), the chunk (the companion's or the script's after
// its mark) must be of a kind the mode names, as CheckChunkMode says; the mode's error comes back as
// LUA_ERRRUN with Lua's message alone, whichever file it was. The game's own loads take any (null).
// `inStep`: L is a thread of a state made by NewLimitedLuaState inside a step (a script's loadfile or
// dofile, a start-up script): the compile looks at the step's limits (CheckScriptStep) before each piece it
// reads, and ends on them with their error as the status.
int LoadScript(lua_State* L, const std::string& name, const char* mode = nullptr, bool inStep = false);

// The reader LoadScript hands to the compiler: up to 4096 bytes a call from the open file.
const char* ReadScriptChunk(lua_State* L, void* reader, size_t* size);

// Lua's check of a chunk against a load's mode: the chunk's first byte tells binary (the escape that
// begins Lua's signature) from text (any other byte, or none: an empty chunk); a kind whose letter ('b',
// 't') is not in `mode` raises Lua's error "attempt to load a binary chunk (mode is '<mode>')" (or "a text
// chunk"). Called by a reader with the first piece it hands over (size 0 at the chunk's end), inside
// lua_load, which returns the error as its status. Null `mode` takes both.
void CheckChunkMode(lua_State* L, const char* mode, const char* piece, size_t size);

// What load and loadfile return once lua_load has given `status`, as Lua's load does: the chunk on top of L,
// its first upvalue set to the value at `env` when that is not 0 (even nil); or nil and the message on top.
// The number of results.
int FinishLoad(lua_State* L, int status, int env);

// Global "loadfile" (name [, mode [, env]]): LoadScript with the mode ("bt" when none: a companion may hold
// bytecode, trusted game data as the script is); the chunk, its first upvalue set to env when env is given
// (even nil), or nil and the message. A call without a string name gives nil and an error message; a mode
// that is not a string, Lua's argument error.
int LuaLoadFile(lua_State* L);

// Installs "loadfile" and "dofile" (name), which go through LoadScript too (a missing name is an error).
// The game's "load" (text chunks only) is script_library.h's.
void InstallScriptLoaders(lua_State* L);

// Replaces the error value on top of the stack by the report "ERROR: <message>\n\nBacktrace:\n" and one
// line per stack level 1, 2, ... still on L, and writes it with a line end to the standard output. Of a
// stack deeper than 21 levels only the first 10 and the last 11 are listed, with a line
// "... (skipping <n> levels)" between them.
// A message that is neither string nor number reads "(error object is a <type> value)". Returns 1.
int ReportScriptError(lua_State* L);

// ReportScriptError from the host's level, where nothing protects the state: in a protected call on `L`
// (the main thread of the state of `limits`) with kScriptReportReserve above the memory limit, since the
// failure may be a full memory. `failed` is a dead or suspended thread of the state with the error value
// on top (its stack gives the backtrace), or L itself with the error value on top of its stack (no
// backtrace). With `message`, that text is pushed on `failed` and reported instead. L's stack is left as it
// was; a thread's error value is replaced by the report.
void ReportScriptFailure(lua_State* L, lua_State* failed, stScriptLimits& limits,
                         const char* message = nullptr);
