// The talk scripts' finalizers: sentinels in place of Lua's marks, the pending list, and its batches.
#include "scenario/lua/script_finalizers.h"

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

#include "scenario/lua/script_limits.h"
#include "scenario/scene_log.h"

namespace {

// Registry keys (their addresses). The pending and running slots always hold a value, a table or false,
// so that setting them never adds a key to the registry (which may allocate, and so fail).
const char kSentinelsKey = 0;     // weak-keyed: a marked table -> its sentinel
const char kSentinelMetaKey = 0;  // the sentinels' metatable
const char kPendingKey = 0;       // the tables whose sentinel was collected, in that order
// The batch that runs: for its owner number g (from 0), at 2g + 1 what is left of the owner's list and at
// 2g + 2 the thread that runs it (false once the owner has failed).
const char kRunningKey = 0;

// After an owner's failure, at most this many rounds of dropping its pending finalizers and collecting: a
// dropped table, and every marked table it alone kept, is found by the next collection, whose sentinels
// queue it again; dropped again, the collection after frees it. What still comes is left to later batches.
constexpr int kDropRounds = 4;

// The owners of the batch that runs, in the order they run.
struct stBatch {
    int64_t Owners[kFinalizerOwnersPerBatch] = {};
    int Count = 0;
};

// Appends the table (argument 1) to the pending list. Called protected: it allocates.
int Enqueue(lua_State* L) {
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kPendingKey) != LUA_TTABLE) {
        lua_pop(L, 1);
        lua_newtable(L);
        lua_pushvalue(L, -1);
        lua_rawsetp(L, LUA_REGISTRYINDEX, &kPendingKey);
    }
    lua_pushvalue(L, 1);
    lua_rawseti(L, -2, static_cast<lua_Integer>(lua_rawlen(L, -2)) + 1);
    return 0;
}

// A sentinel's __gc, called by the collector wherever it runs (inside a script, the host's own call, a
// finalizer batch): queues the sentinel's table and never raises. A table that cannot be queued for want
// of memory is counted for the next safe point's report. Nothing while the state closes.
int SentinelGc(lua_State* L) {
    stScriptLimits& limits = ScriptLimitsOf(L);
    if (limits.Closing) return 0;
    lua_pushcfunction(L, Enqueue);
    lua_getuservalue(L, 1);
    if (lua_pcall(L, 1, 0, 0) != LUA_OK) {
        lua_pop(L, 1);
        ++limits.FinalizersLost;
    }
    return 0;
}

// The origin of a table that the running code marks: its owner, and the script of the nearest Lua
// function on the stack (setmetatable's caller, or the Lua function that handed it to pcall and the like).
stFinalizerOrigin OriginOfMark(lua_State* L) {
    stFinalizerOrigin origin;
    origin.Owner = ScriptLimitsOf(L).Owner;
    lua_Debug ar;
    for (int level = 1; lua_getstack(L, level, &ar); ++level) {
        if (lua_getinfo(L, "S", &ar) && std::strcmp(ar.what, "C") != 0) {
            std::snprintf(origin.Script, sizeof origin.Script, "%s", ar.short_src);
            break;
        }
    }
    return origin;
}

// Gives the table at `index` (absolute) its sentinel, unless it has one (it is marked already). The
// sentinel's block holds the table's origin. All that allocates comes before the sentinel gets its
// metatable: a sentinel left behind by a failed allocation has no finalizer of its own and queues nothing.
void Mark(lua_State* L, int index) {
    lua_rawgetp(L, LUA_REGISTRYINDEX, &kSentinelsKey);
    const int sentinels = lua_gettop(L);
    lua_pushvalue(L, index);
    if (lua_rawget(L, sentinels) != LUA_TNIL) {
        lua_settop(L, sentinels - 1);
        return;
    }
    lua_pop(L, 1);
    const stFinalizerOrigin origin = OriginOfMark(L);
    lua_pushvalue(L, index);
    new (lua_newuserdata(L, sizeof(stFinalizerOrigin))) stFinalizerOrigin(origin);
    lua_pushvalue(L, index);
    lua_setuservalue(L, -2);
    lua_pushvalue(L, -1);
    lua_rotate(L, -3, 1);  // sentinel, table, sentinel
    lua_rawset(L, sentinels);
    lua_rawgetp(L, LUA_REGISTRYINDEX, &kSentinelMetaKey);
    lua_setmetatable(L, -2);
    lua_settop(L, sentinels - 1);
}

// Takes the mark (the sentinel's entry) off the table at `index`; the sentinels' table is at `sentinels`.
// Nothing is allocated: the entry is there, or nothing is done.
void Unmark(lua_State* L, int sentinels, int index) {
    lua_pushvalue(L, index);
    if (lua_rawget(L, sentinels) != LUA_TNIL) {
        lua_pushvalue(L, index);
        lua_pushnil(L);
        lua_rawset(L, sentinels);
    }
    lua_pop(L, 1);
}

// The origin of the marked table at `index`, as its sentinel holds it (null when it has none); the
// sentinels' table is at `sentinels`. Nothing is pushed or allocated. A queued table keeps its sentinel
// until it is unmarked: the table's entry keeps it.
const stFinalizerOrigin* OriginOf(lua_State* L, int sentinels, int index) {
    lua_pushvalue(L, index);
    const auto* origin = static_cast<const stFinalizerOrigin*>(
        lua_rawget(L, sentinels) == LUA_TUSERDATA ? lua_touserdata(L, -1) : nullptr);
    lua_pop(L, 1);
    return origin;
}

int64_t OwnerOf(lua_State* L, int sentinels, int index) {
    const stFinalizerOrigin* origin = OriginOf(L, sentinels, index);
    return origin ? origin->Owner : 0;
}

// Unmarks every table of the list at `list`; the sentinels' table is at `sentinels`.
void UnmarkList(lua_State* L, int list, int sentinels) {
    lua_pushnil(L);
    while (lua_next(L, list)) {
        Unmark(L, sentinels, lua_gettop(L));
        lua_pop(L, 1);
    }
}

// The global setmetatable: the base library's checks, errors and result. A metatable with a raw __gc
// field (Lua's test: its value is not nil) marks the table with a sentinel, and the field is hidden while
// the metatable is set, so that Lua does not mark the table itself.
int SetMetatable(lua_State* L) {
    const int type = lua_type(L, 2);
    luaL_checktype(L, 1, LUA_TTABLE);
    luaL_argcheck(L, type == LUA_TNIL || type == LUA_TTABLE, 2, "nil or table expected");
    if (luaL_getmetafield(L, 1, "__metatable") != LUA_TNIL)
        return luaL_error(L, "cannot change a protected metatable");
    lua_settop(L, 2);
    if (type == LUA_TTABLE) {
        lua_pushliteral(L, "__gc");  // 3
        lua_pushvalue(L, 3);
        if (lua_rawget(L, 2) != LUA_TNIL) {  // 4: the finalizer
            Mark(L, 1);
            // From here nothing allocates or collects: the field's slot stays in the table while it holds
            // nil, and the value goes back into it.
            lua_pushvalue(L, 3);
            lua_pushnil(L);
            lua_rawset(L, 2);
            lua_pushvalue(L, 2);
            lua_setmetatable(L, 1);
            lua_pushvalue(L, 3);
            lua_pushvalue(L, 4);
            lua_rawset(L, 2);
            lua_settop(L, 1);
            return 1;
        }
        lua_settop(L, 2);
    }
    lua_setmetatable(L, 1);
    return 1;
}

// The body of an owner's thread in a batch: the finalizer of each table of its list (argument 1), in
// order, as Lua 5.3 calls one (the raw __gc of the table's metatable now, when it is a function, with the
// table; any other value is not called). Each table leaves the list and loses its mark first, as Lua
// unmarks a table before finalizing it: a setmetatable in its finalizer marks it again. The finalizer runs
// as the owner of its table (stScriptLimits::Finalizing), so that what it marks belongs to that owner too.
int RunOwner(lua_State* L) {
    stScriptLimits& limits = ScriptLimitsOf(L);
    lua_rawgetp(L, LUA_REGISTRYINDEX, &kSentinelsKey);  // 2
    const lua_Integer count = static_cast<lua_Integer>(lua_rawlen(L, 1));
    for (lua_Integer i = 1; i <= count; ++i) {
        lua_rawgeti(L, 1, i);  // 3
        lua_pushnil(L);
        lua_rawseti(L, 1, i);
        const stFinalizerOrigin* origin = OriginOf(L, 2, 3);
        limits.Finalizing = origin ? *origin : stFinalizerOrigin{};
        limits.Owner = limits.Finalizing.Owner;
        Unmark(L, 2, 3);
        if (lua_getmetatable(L, 3)) {  // 4
            lua_pushliteral(L, "__gc");
            if (lua_rawget(L, 4) == LUA_TFUNCTION) {
                lua_pushvalue(L, 3);
                lua_call(L, 1, 0);
            }
        }
        lua_settop(L, 2);
    }
    return 0;
}

// CallProtected's bodies (argument 1 is their data).

// A batch (its data: the stBatch to fill): the pending list split by owner, in the order each owner's
// first table comes, a list and a thread for each of the first kFinalizerOwnersPerBatch owners; the tables
// of the owners after them stay pending, at the head of the list. All that allocates comes before the
// registry's lists change: a failure leaves the pending list as it was.
int PrepareBatch(lua_State* L) {
    auto& batch = *static_cast<stBatch*>(lua_touserdata(L, 1));
    batch.Count = 0;
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kPendingKey) != LUA_TTABLE) return 0;  // 2
    lua_rawgetp(L, LUA_REGISTRYINDEX, &kSentinelsKey);                            // 3
    lua_createtable(L, 2 * kFinalizerOwnersPerBatch, 0);                          // 4: the batch
    lua_pushboolean(L, 0);                                                        // 5: what stays pending
    // The pending list grows while this runs (a collection that an allocation here makes queues more
    // tables at its end): its length is read again for each table, so that those join too.
    for (lua_Integer i = 1; i <= static_cast<lua_Integer>(lua_rawlen(L, 2)); ++i) {
        lua_rawgeti(L, 2, i);  // 6
        const int64_t owner = OwnerOf(L, 3, 6);
        int group = 0;
        while (group < batch.Count && batch.Owners[group] != owner) ++group;
        if (group == batch.Count && group < kFinalizerOwnersPerBatch) {
            lua_newtable(L);
            lua_rawseti(L, 4, 2 * group + 1);
            lua_State* thread = lua_newthread(L);
            lua_pushcfunction(thread, RunOwner);
            lua_rawgeti(L, 4, 2 * group + 1);
            lua_xmove(L, thread, 1);
            lua_rawseti(L, 4, 2 * group + 2);
            batch.Owners[group] = owner;
            ++batch.Count;
        }
        if (group < batch.Count) {
            lua_rawgeti(L, 4, 2 * group + 1);
        } else {
            if (!lua_istable(L, 5)) {
                lua_newtable(L);
                lua_replace(L, 5);
            }
            lua_pushvalue(L, 5);
        }
        lua_pushvalue(L, 6);
        lua_rawseti(L, -2, static_cast<lua_Integer>(lua_rawlen(L, -2)) + 1);
        lua_settop(L, 5);
    }
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kPendingKey);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kRunningKey);
    return 0;
}

// Ends the batch's owner whose number is the data (its failure was reported): the tables left of its list
// are unmarked (one that lives on can be marked again), and its list and thread let go.
int DropOwnerOfBatch(lua_State* L) {
    const auto group = static_cast<lua_Integer>(reinterpret_cast<intptr_t>(lua_touserdata(L, 1)));
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kRunningKey) != LUA_TTABLE) return 0;  // 2
    lua_rawgetp(L, LUA_REGISTRYINDEX, &kSentinelsKey);                            // 3
    if (lua_rawgeti(L, 2, 2 * group + 1) == LUA_TTABLE) UnmarkList(L, 4, 3);      // 4
    for (const lua_Integer slot : {2 * group + 1, 2 * group + 2}) {
        lua_pushboolean(L, 0);
        lua_rawseti(L, 2, slot);
    }
    return 0;
}

// Drops the pending tables of the owner the data points at (of every owner when it is null), unmarking
// them, and keeps the others in their order. Nothing is allocated: the list is packed where it is.
int DropPendingOf(lua_State* L) {
    const auto* owner = static_cast<const int64_t*>(lua_touserdata(L, 1));
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kPendingKey) != LUA_TTABLE) return 0;  // 2
    lua_rawgetp(L, LUA_REGISTRYINDEX, &kSentinelsKey);                            // 3
    const auto count = static_cast<lua_Integer>(lua_rawlen(L, 2));
    lua_Integer kept = 0;
    for (lua_Integer i = 1; i <= count; ++i) {
        lua_rawgeti(L, 2, i);  // 4
        if (!owner || OwnerOf(L, 3, 4) == *owner) {
            Unmark(L, 3, 4);
            lua_pop(L, 1);
        } else {
            lua_rawseti(L, 2, ++kept);
        }
    }
    for (lua_Integer i = kept + 1; i <= count; ++i) {
        lua_pushnil(L);
        lua_rawseti(L, 2, i);
    }
    if (kept == 0) {
        lua_pushboolean(L, 0);
        lua_rawsetp(L, LUA_REGISTRYINDEX, &kPendingKey);
    }
    return 0;
}

// A finalizer's error, on top of the failed owner's thread given as the data, worded as Lua words a runtime
// one, with the script that marked the table when it is known: "error in __gc metamethod set by <script>
// (<message>)", else "error in __gc metamethod (<message>)" ("no message" when the error value is no
// string).
int WordFinalizerError(lua_State* L) {
    auto* thread = static_cast<lua_State*>(lua_touserdata(L, 1));
    if (!lua_checkstack(thread, 1)) return 0;
    const char* script = ScriptLimitsOf(L).Finalizing.Script;
    const char* message = lua_type(thread, -1) == LUA_TSTRING ? lua_tostring(thread, -1) : "no message";
    if (script[0])
        lua_pushfstring(thread, "error in __gc metamethod set by %s (%s)", script, message);
    else
        lua_pushfstring(thread, "error in __gc metamethod (%s)", message);
    lua_replace(thread, -2);
    return 0;
}

// Whether a table of `owner` waits in the pending list. Nothing is allocated.
bool IsPending(lua_State* L, int64_t owner) {
    bool found = false;
    if (lua_rawgetp(L, LUA_REGISTRYINDEX, &kPendingKey) == LUA_TTABLE) {
        const int list = lua_gettop(L);
        lua_rawgetp(L, LUA_REGISTRYINDEX, &kSentinelsKey);
        const auto count = static_cast<lua_Integer>(lua_rawlen(L, list));
        for (lua_Integer i = 1; i <= count && !found; ++i) {
            lua_rawgeti(L, list, i);
            found = OwnerOf(L, list + 1, list + 2) == owner;
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
    return found;
}

// Drops the pending finalizers of `owner` (of every owner when null), with full collections until one
// finds no more of them (at most kDropRounds), so that finalizers which keep making finalized tables stop
// and their memory comes back. Tables that could not be queued are forgotten too.
void DropPending(lua_State* L, stScriptLimits& limits, const int64_t* owner) {
    const auto collect = [](lua_State* S) -> int {
        lua_gc(S, LUA_GCCOLLECT, 0);
        return 0;
    };
    for (int round = 0; round < kDropRounds; ++round) {
        if (CallProtected(L, DropPendingOf, const_cast<int64_t*>(owner)) != LUA_OK) lua_pop(L, 1);
        if (CallProtected(L, collect, nullptr) != LUA_OK) lua_pop(L, 1);
        const int pending = lua_rawgetp(L, LUA_REGISTRYINDEX, &kPendingKey);
        lua_pop(L, 1);
        if (pending != LUA_TTABLE || (owner && !IsPending(L, *owner))) break;
    }
    limits.FinalizersLost = 0;
}

}  // namespace

void InstallScriptFinalizers(lua_State* L) {
    lua_newtable(L);
    lua_createtable(L, 0, 1);
    lua_pushliteral(L, "k");
    lua_setfield(L, -2, "__mode");
    lua_setmetatable(L, -2);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kSentinelsKey);
    lua_createtable(L, 0, 2);
    lua_pushcfunction(L, SentinelGc);
    lua_setfield(L, -2, "__gc");
    lua_pushboolean(L, 0);
    lua_setfield(L, -2, "__metatable");
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kSentinelMetaKey);
    for (const char* key : {&kPendingKey, &kRunningKey}) {
        lua_pushboolean(L, 0);
        lua_rawsetp(L, LUA_REGISTRYINDEX, key);
    }
    lua_pushcfunction(L, SetMetatable);
    lua_setglobal(L, "setmetatable");
}

int RunScriptFinalizers(lua_State* L, stScriptLimits& limits, void (*failed)(void* host, int64_t owner),
                        void* host) {
    int first = LUA_OK;
    if (limits.FinalizersLost > 0) {
        char text[96];
        std::snprintf(text, sizeof text, "not enough memory: %lld finalizers dropped",
                      static_cast<long long>(limits.FinalizersLost));
        limits.FinalizersLost = 0;
        ReportSceneFailure(L, L, limits, text);
        first = LUA_ERRMEM;
    }
    const int pending = lua_rawgetp(L, LUA_REGISTRYINDEX, &kPendingKey);
    lua_pop(L, 1);
    if (pending != LUA_TTABLE) return first;
    stBatch batch;
    if (const int status = CallProtected(L, PrepareBatch, &batch); status != LUA_OK) {
        // No memory to start the batch: the state's failure, no owner's. Everything pending goes, so that
        // the memory comes back.
        ReportSceneFailure(L, L, limits);
        lua_pop(L, 1);
        DropPending(L, limits, nullptr);
        return first != LUA_OK ? first : status;
    }
    const int64_t hostOwner = limits.Owner;
    for (int group = 0; group < batch.Count; ++group) {
        lua_rawgetp(L, LUA_REGISTRYINDEX, &kRunningKey);
        lua_rawgeti(L, -1, 2 * group + 2);
        lua_remove(L, -2);
        lua_State* thread = lua_tothread(L, -1);  // kept from the collector by the batch's table too
        if (!thread) {
            lua_pop(L, 1);
            continue;
        }
        limits.Finalizing = stFinalizerOrigin{};
        // The step's time is its owner's running time.
        limits.Owner = batch.Owners[group];
        ArmScriptBudget(thread, limits);
        bool escaped = false;
        int status = ResumeFromHost(L, thread, 1, escaped);
        EndScriptStep(limits);
        limits.Owner = hostOwner;
        if (status == LUA_OK) {
            lua_pop(L, 1);
            continue;
        }
        if (escaped) {
            // Raised outside the owner's thread (its value on L): reported as it is, and the thread, cut in
            // the middle of its step, is dropped with the owner's part of the batch.
            ReportSceneFailure(L, L, limits);
            lua_pop(L, 1);
        } else {
            // Worded with the report's reserve: the failure may be a full memory.
            limits.MemoryLimit += kScriptReportReserve;
            if ((status == LUA_ERRRUN || status == LUA_ERRMEM) &&
                CallProtected(L, WordFinalizerError, thread) != LUA_OK)
                lua_pop(L, 1);
            limits.MemoryLimit -= kScriptReportReserve;
            // RunOwner calls each finalizer without a continuation, so none can yield: a yield is not
            // expected.
            ReportSceneFailure(L, thread, limits, status == LUA_YIELD ? "a finalizer yielded" : nullptr);
        }
        if (status == LUA_YIELD) status = LUA_ERRRUN;
        if (first == LUA_OK) first = status;
        lua_pop(L, 1);
        if (CallProtected(L, DropOwnerOfBatch, reinterpret_cast<void*>(static_cast<intptr_t>(group))) !=
            LUA_OK)
            lua_pop(L, 1);
        if (failed) failed(host, batch.Owners[group]);
        // The drop's collections also find what the host let go of for the failure (a scene it ended).
        DropPending(L, limits, &batch.Owners[group]);
    }
    lua_pushboolean(L, 0);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kRunningKey);
    return first;
}
