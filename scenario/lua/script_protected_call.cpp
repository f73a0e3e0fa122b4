// The talk scripts' xpcall and its message handler.
#include "scenario/lua/script_protected_call.h"

#include <new>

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

// Handlers (HandleMessage closures) that no xpcall holds, kept for the next ones: a new closure a call
// would double what an xpcall costs (its allocation, and the collector's work for it). xpcall's upvalue 1
// is the count of spares (stSpareHandlers), upvalues 2 .. count + 1 are the spares; the upvalues above may
// still name handlers that went out (one in use, or one whose thread stopped inside its xpcall and was
// collected: it is never given back, and its slot is written over by the next one that is). More xpcalls in
// progress than that make closures of their own, which go to the collector when no slot is free.
constexpr int kSpareHandlers = 32;

struct stSpareHandlers {
    int Count = 0;
};

stSpareHandlers& SpareHandlers(lua_State* L) {
    return *static_cast<stSpareHandlers*>(lua_touserdata(L, lua_upvalueindex(1)));
}

// Gives the handler at xpcall's slot 2 back to the spares, the script's handler let go (a handler kept alive
// would keep what it refers to from the collector and its finalizers). Needs no room on the stack, where
// LUA_MULTRET results may have taken the last slot: without room the handler is left to the collector.
void GiveBackHandler(lua_State* L) {
    if (!lua_checkstack(L, 1)) return;
    lua_pushnil(L);
    lua_setupvalue(L, 2, 1);
    stSpareHandlers& spares = SpareHandlers(L);
    if (spares.Count < kSpareHandlers) lua_copy(L, 2, lua_upvalueindex(2 + spares.Count++));
}

// Lua 5.3's finishpcall: after the call, or after a yield across it, `extra` values lie below the results.
int FinishProtectedCall(lua_State* L, int status, lua_KContext extra) {
    GiveBackHandler(L);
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
    stSpareHandlers& spares = SpareHandlers(L);
    if (spares.Count > 0) {
        lua_pushvalue(L, lua_upvalueindex(1 + spares.Count--));
        lua_pushvalue(L, 2);
        lua_setupvalue(L, -2, 1);
    } else {
        lua_pushvalue(L, 2);
        lua_pushcclosure(L, HandleMessage, 1);
    }
    lua_replace(L, 2);
    lua_pushboolean(L, 1);
    lua_pushvalue(L, 1);
    lua_rotate(L, 3, 2);  // the function, true and the function below its arguments
    const int status = lua_pcallk(L, n - 2, LUA_MULTRET, 2, 2, FinishProtectedCall);
    return FinishProtectedCall(L, status, 2);
}

}  // namespace

void InstallScriptProtectedCall(lua_State* L) {
    luaL_checkstack(L, kSpareHandlers + 1, "xpcall's handlers");
    new (lua_newuserdata(L, sizeof(stSpareHandlers))) stSpareHandlers();
    for (int i = 0; i < kSpareHandlers; ++i) lua_pushnil(L);
    lua_pushcclosure(L, ProtectedCall, 1 + kSpareHandlers);
    lua_setglobal(L, "xpcall");
}
