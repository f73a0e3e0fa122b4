// The talk scripts' memory limit (the state's allocator), instruction budget and call depth (a count
// hook).
#include "scenario/lua/script_limits.h"

#include <cstdio>
#include <cstdlib>

namespace {

void* LimitedAlloc(void* ud, void* ptr, size_t osize, size_t nsize) {
    auto& limits = *static_cast<stScriptLimits*>(ud);
    const size_t old = ptr ? osize : 0;  // without a block, osize names the kind of object
    if (nsize == 0) {
        std::free(ptr);
        limits.MemoryInUse -= old;
        return nullptr;
    }
    // Only growth is refused: Lua counts on shrinking never failing.
    if (nsize > old && !limits.Closing &&
        (limits.MemoryInUse >= limits.MemoryLimit || nsize - old > limits.MemoryLimit - limits.MemoryInUse))
        return nullptr;
    void* block = std::realloc(ptr, nsize);
    if (block) limits.MemoryInUse = limits.MemoryInUse - old + nsize;
    return block;
}

void CountHook(lua_State* L, lua_Debug*) {
    stScriptLimits& limits = ScriptLimitsOf(L);
    if (limits.Hit == eScriptLimitHit::None) {
        limits.InstructionsRun += limits.HookStep;
        lua_Debug deepest;
        // Level CallDepthLimit exists when more than that many calls are open (level 0 is the one running).
        if (lua_getstack(L, limits.CallDepthLimit, &deepest))
            limits.Hit = eScriptLimitHit::CallDepth;
        else if (limits.QuitPending &&
                 limits.InstructionsRun / limits.HookStep % kScriptQuitCheckSteps == 0 &&
                 limits.QuitPending())
            limits.Hit = eScriptLimitHit::Closing;
        else if (limits.InstructionsRun > limits.InstructionBudget)
            limits.Hit = eScriptLimitHit::Budget;
        else
            return;
        // From here on every instruction fails, so a script that catches the error with pcall cannot go on
        // past its next instruction outside the protected call.
        lua_sethook(L, CountHook, LUA_MASKCOUNT, 1);
    }
    // The message names the line running now (luaL_error would name its caller's line).
    lua_Debug ar;
    if (lua_getstack(L, 0, &ar) && lua_getinfo(L, "Sl", &ar) && ar.currentline > 0)
        lua_pushfstring(L, "%s:%d: ", ar.short_src, ar.currentline);
    else
        lua_pushliteral(L, "");
    switch (limits.Hit) {
        case eScriptLimitHit::CallDepth:
            lua_pushfstring(L, "the script's calls went more than %d levels deep", limits.CallDepthLimit);
            break;
        case eScriptLimitHit::Closing:
            lua_pushliteral(L, "the game is closing");
            break;
        default:
            lua_pushfstring(L, "the script ran more than %I instructions without waiting",
                            static_cast<lua_Integer>(limits.InstructionBudget));
            break;
    }
    lua_concat(L, 2);
    lua_error(L);
}

int Panic(lua_State* L) {
    const char* message = lua_tostring(L, -1);
    std::fprintf(stderr, "talk scripts: unprotected Lua error: %s\n", message ? message : "(no message)");
    std::fflush(stderr);
    return 0;  // Lua aborts the process
}

}  // namespace

stScriptLimits& ScriptLimitsOf(lua_State* L) {
    void* ud = nullptr;
    lua_getallocf(L, &ud);
    return *static_cast<stScriptLimits*>(ud);
}

lua_State* NewLimitedLuaState(stScriptLimits& limits) {
    lua_State* L = lua_newstate(LimitedAlloc, &limits);
    if (!L) return nullptr;
    lua_atpanic(L, Panic);
    lua_sethook(L, CountHook, LUA_MASKCOUNT, limits.HookStep);
    return L;
}

void ArmScriptBudget(lua_State* thread, stScriptLimits& limits) {
    limits.InstructionsRun = 0;
    limits.Hit = eScriptLimitHit::None;
    lua_sethook(thread, CountHook, LUA_MASKCOUNT, limits.HookStep);
}

void CloseLimitedLuaState(lua_State* L, stScriptLimits& limits) {
    limits.Closing = true;
    lua_close(L);
    limits.Closing = false;
    limits.FinalizersLost = 0;
}

int CallProtected(lua_State* L, lua_CFunction body, void* data, int nargs, int nresults) {
    // A light C function and a light userdata: pushing them allocates nothing and runs no collection.
    lua_pushcfunction(L, body);
    lua_pushlightuserdata(L, data);
    lua_rotate(L, -(nargs + 2), 2);
    return lua_pcall(L, nargs + 1, nresults, 0);
}
