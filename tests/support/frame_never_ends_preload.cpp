// A stand-in for Lua's lua_resume that never returns, which a whole-program test preloads into a game
// (LD_PRELOAD) to hold a frame inside one call that no limit of the talk scripts can end: the scene's first
// resume waits for good. A frame stuck so is what a quit signal's grace period is for (platform/kit_quit.h):
// the game's own calls no longer hold one, a talk script's library calls included. Signals are still taken
// while it waits.
#include <unistd.h>

#include <lua.hpp>

extern "C" int lua_resume(lua_State*, lua_State*, int) {
    for (;;) pause();
}
