// A stand-in for Lua's lua_sethook that a whole-program test preloads into a game (LD_PRELOAD) to put the
// instruction hook's count event out of reach: a count hook of more than one instruction is set as one of
// INT_MAX instructions; every other call goes to Lua's own lua_sethook unchanged. Only a hook set to run at
// the next instruction (the watchdog's poke, a limit that has been hit) then runs at all, so a script that
// only the poke can end never ends without it. Lua's function is looked up at the first call, which the
// game makes as it creates its state, long before a poke's handler calls it.
#include <dlfcn.h>

#include <climits>
#include <lua.hpp>

extern "C" void lua_sethook(lua_State* L, lua_Hook func, int mask, int count) {
    using SetHook = void (*)(lua_State*, lua_Hook, int, int);
    static const auto lua = reinterpret_cast<SetHook>(dlsym(RTLD_NEXT, "lua_sethook"));
    lua(L, func, mask, count > 1 ? INT_MAX : count);
}
