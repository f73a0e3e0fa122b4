// The talk scripts' xpcall and its message handler.
#include "scenario/lua/script_protected_call.h"

#include "scenario/lua/script_limits.h"

namespace {

int ProtectedCall(lua_State* L);

// xpcall's own frame while its function runs: the function (slot 1, as Lua's xpcall leaves it), the
// script's handler, the game's handler (the one Lua calls), true, then the function's results. The script's
// handler stays in the frame, so that the game's handler is one C function for every call and no closure
// is made a call (a closure a call doubled what an xpcall costs).
constexpr int kScriptHandlerSlot = 2;
constexpr int kGameHandlerSlot = 3;
constexpr int kBelowResults = 3;  // the values below the results: the function and the two handlers

// The walk below looks at the step's limits every this many levels: the calls may nest some 1,500 levels
// between the error and its xpcall, and a handler that fails is called again for its own error, up to
// Lua's limit of nested C calls, each time from deeper.
constexpr int kLevelsPerLook = 64;

// Pushes the script's handler of the xpcall whose handler Lua calls now: the innermost xpcall frame of the
// thread. An xpcall further in has ended (its protected call and its handler with it), or Lua would call
// its handler; a pcall further in would call none. Walks up from the error, so it costs the square of the
// levels between (a few levels for a script's error), looking at the limits as it goes.
void PushScriptHandler(lua_State* L) {
    lua_Debug ar;
    for (int level = 1; lua_getstack(L, level, &ar); ++level) {
        if (level % kLevelsPerLook == 0) CheckScriptStep(L);
        lua_getinfo(L, "f", &ar);
        const bool found = lua_tocfunction(L, -1) == ProtectedCall;
        lua_pop(L, 1);
        if (found && lua_getlocal(L, &ar, kScriptHandlerSlot)) return;
    }
    lua_pushnil(L);  // not reached: Lua calls the game's handler only inside an xpcall
}

// The message handler xpcall gives Lua; Lua calls it with the error value alone and keeps its one result.
// A limit's error goes back unchanged: it is raised by the hook with the hooks off, and the step it ended
// runs no more script code. Any other error goes to the script's handler.
int HandleMessage(lua_State* L) {
    lua_settop(L, 1);
    if (ScriptLimitsOf(L).Hit != eScriptLimitHit::None) return 1;
    PushScriptHandler(L);
    lua_insert(L, 1);
    lua_call(L, 1, 1);
    return 1;
}

// Lua 5.3's finishpcall: after the call, or after a yield across it, `extra` values lie below the results.
int FinishProtectedCall(lua_State* L, int status, lua_KContext extra) {
    if (status != LUA_OK && status != LUA_YIELD) {
        lua_pushboolean(L, 0);
        lua_pushvalue(L, -2);
        return 2;
    }
    return lua_gettop(L) - static_cast<int>(extra);
}

// xpcall (f, msgh, ...): Lua 5.3's, with the game's handler in the place Lua calls.
int ProtectedCall(lua_State* L) {
    const int n = lua_gettop(L);
    luaL_checktype(L, kScriptHandlerSlot, LUA_TFUNCTION);
    lua_pushcfunction(L, HandleMessage);
    lua_pushboolean(L, 1);
    lua_pushvalue(L, 1);
    lua_rotate(L, kGameHandlerSlot, 3);  // the game's handler, true and the function below the arguments
    const int status =
        lua_pcallk(L, n - 2, LUA_MULTRET, kGameHandlerSlot, kBelowResults, FinishProtectedCall);
    return FinishProtectedCall(L, status, kBelowResults);
}

}  // namespace

void InstallScriptProtectedCall(lua_State* L) {
    lua_pushcfunction(L, ProtectedCall);
    lua_setglobal(L, "xpcall");
}
