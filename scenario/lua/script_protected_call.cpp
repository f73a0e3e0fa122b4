// The talk scripts' xpcall and its message handler.
#include "scenario/lua/script_protected_call.h"

#include "scenario/lua/script_limits.h"

namespace {

// The message handler xpcall gives Lua, with the script's handler as its upvalue; Lua calls it with the
// error value alone and keeps its one result. A limit's error goes back unchanged: it is raised by the hook
// with the hooks off, and the step it ended runs no more script code. Any other error goes to the script's
// handler.
int HandleMessage(lua_State* L) {
    lua_settop(L, 1);
    if (ScriptLimitsOf(L).Hit != eScriptLimitHit::None) return 1;
    lua_pushvalue(L, lua_upvalueindex(1));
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

// xpcall (f, msgh, ...): Lua 5.3's, with the game's handler in the place of msgh.
int ProtectedCall(lua_State* L) {
    const int n = lua_gettop(L);
    luaL_checktype(L, 2, LUA_TFUNCTION);
    lua_pushvalue(L, 2);
    lua_pushcclosure(L, HandleMessage, 1);
    lua_replace(L, 2);
    lua_pushboolean(L, 1);
    lua_pushvalue(L, 1);
    lua_rotate(L, 3, 2);  // the function, true and the function below its arguments
    const int status = lua_pcallk(L, n - 2, LUA_MULTRET, 2, 2, FinishProtectedCall);
    return FinishProtectedCall(L, status, 2);
}

}  // namespace

void InstallScriptProtectedCall(lua_State* L) {
    lua_pushcfunction(L, ProtectedCall);
    lua_setglobal(L, "xpcall");
}
