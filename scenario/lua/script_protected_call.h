// The talk scripts' xpcall: Lua 5.3's, but the message handler Lua calls is the game's own.
//
// Lua calls xpcall's message handler where the error is raised, before the stack unwinds. A limit's error
// (script_limits.h) is raised inside the instruction hook, where Lua has the hooks off: Lua's own xpcall
// would run the script's handler there with no count event and no poke reaching it, outside every bound
// (a handler that loops would hold the game for good). The game's xpcall gives Lua a C handler instead,
// which hands a limit's error back as it is, without calling the script's handler (once a limit has ended a
// step, no script code runs in it), and calls the script's handler for any other error: such an error is
// raised by the script's own code, with the hooks on, so the handler runs under every bound, as the code
// that raised it did.
//
// Lua 5.3 runs code with the hooks off in two places only: inside a hook (the limits' hook runs no script
// code; the message handler its error calls is the one closed here) and in the collector's call of a
// finalizer (at any collection, and for every pending one when the state closes), which never reaches script
// code: a script's __gc is run by script_finalizers.h at the host's safe points instead, and the binding's
// userdata keep their metatables hidden. Errors with no handler (the host's own protected calls, a memory
// error, an error in error handling) call nothing.
//
// Checks, results and error messages are Lua 5.3's ("bad argument #2 to 'xpcall' (function expected, got
// no value)"; true and the function's results; false and the handler's first result; "error in error
// handling" for a handler that keeps failing), a yield across it works as across Lua's (the same
// continuation), and a memory error is not handed to the handler, as in Lua. What differs: the script's
// handler runs one call level deeper, under the game's C handler (an error(message, 2) raised in it names
// no line), and the game's handler finds the script's in the frame of its xpcall by walking up the calls
// from the error (a few levels for a script's error; it looks at the step's limits as it goes).
#pragma once

#include <lua.hpp>

// Replaces the global xpcall (after luaopen_base, before any script runs) of a state made by
// NewLimitedLuaState.
void InstallScriptProtectedCall(lua_State* L);
