// The library functions of the talk scripts that loop in C, bounded by the step's limits (script_library.h).
#include "scenario/lua/script_library.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <new>

#include "platform/os.h"
#include "scenario/lua/script_finalizers.h"
#include "scenario/lua/script_limits.h"
#include "scenario/lua/script_loader.h"
#include "scenario/lua/script_protected_call.h"

namespace {

// Lua errors longjmp over these functions: none holds a C++ object with a destructor.

// What a table function needs of an argument that is not a table: the metamethods it uses.
constexpr int kRead = 1, kWrite = 2, kLength = 4;

// Whether the metatable on top of the stack has the raw field `name`.
bool HasRawField(lua_State* L, const char* name) {
    lua_pushstring(L, name);
    const bool found = lua_rawget(L, -2) != LUA_TNIL;
    lua_pop(L, 1);
    return found;
}

// Argument `arg` must be a table, or a value whose metatable has every metamethod `what` names; else the
// argument's error "table expected".
void CheckTable(lua_State* L, int arg, int what) {
    if (lua_type(L, arg) == LUA_TTABLE) return;
    if (lua_getmetatable(L, arg)) {
        const bool able = (!(what & kRead) || HasRawField(L, "__index")) &&
                          (!(what & kWrite) || HasRawField(L, "__newindex")) &&
                          (!(what & kLength) || HasRawField(L, "__len"));
        lua_pop(L, 1);
        if (able) return;
    }
    luaL_checktype(L, arg, LUA_TTABLE);
}

// The length of the table at `arg` (its __len included), after CheckTable.
lua_Integer TableLength(lua_State* L, int arg, int what) {
    CheckTable(L, arg, what | kLength);
    return luaL_len(L, arg);
}

// n + 1 as Lua's own table functions count it: past the largest integer it wraps to the smallest.
lua_Integer WrappingAdd(lua_Integer n, lua_Integer d) {
    return static_cast<lua_Integer>(static_cast<lua_Unsigned>(n) + static_cast<lua_Unsigned>(d));
}

// The loops below look at the step's limits every kRoundsPerLook rounds. A round reads and writes an element:
// through at most 2,000 __index tables, or one call of a metamethod (a Lua function runs instructions, which
// the hook looks at; a C function of the libraries here looks for itself), so a look comes after a bounded
// piece of work, and a short call (an unpack of three values, an insert near the end) makes none.
constexpr unsigned kRoundsPerLook = 16;

void NextRound(lua_State* L, unsigned& rounds) {
    if (++rounds % kRoundsPerLook == 0) CheckScriptStep(L);
}

int Insert(lua_State* L) {
    const lua_Integer end = WrappingAdd(TableLength(L, 1, kRead | kWrite), 1);  // the first empty slot
    lua_Integer pos = end;
    switch (lua_gettop(L)) {
        case 2:
            break;
        case 3: {
            pos = luaL_checkinteger(L, 2);
            luaL_argcheck(L, 1 <= pos && pos <= end, 2, "position out of bounds");
            unsigned rounds = 0;
            for (lua_Integer i = end; i > pos; --i) {
                NextRound(L, rounds);
                lua_geti(L, 1, i - 1);
                lua_seti(L, 1, i);
            }
            break;
        }
        default:
            return luaL_error(L, "wrong number of arguments to 'insert'");
    }
    lua_seti(L, 1, pos);
    return 0;
}

int Remove(lua_State* L) {
    const lua_Integer size = TableLength(L, 1, kRead | kWrite);
    lua_Integer pos = luaL_optinteger(L, 2, size);
    // Lua names the position argument #1 here.
    if (pos != size) luaL_argcheck(L, 1 <= pos && pos <= WrappingAdd(size, 1), 1, "position out of bounds");
    lua_geti(L, 1, pos);
    unsigned rounds = 0;
    for (; pos < size; ++pos) {
        NextRound(L, rounds);
        lua_geti(L, 1, pos + 1);
        lua_seti(L, 1, pos);
    }
    lua_pushnil(L);
    lua_seti(L, 1, pos);
    return 1;
}

int Move(lua_State* L) {
    const lua_Integer from = luaL_checkinteger(L, 2);
    const lua_Integer end = luaL_checkinteger(L, 3);
    const lua_Integer to = luaL_checkinteger(L, 4);
    const int target = !lua_isnoneornil(L, 5) ? 5 : 1;
    CheckTable(L, 1, kRead);
    CheckTable(L, target, kWrite);
    if (end >= from) {
        luaL_argcheck(L, from > 0 || end < LUA_MAXINTEGER + from, 3, "too many elements to move");
        const lua_Integer count = end - from + 1;
        luaL_argcheck(L, to <= LUA_MAXINTEGER - count + 1, 4, "destination wrap around");
        unsigned rounds = 0;
        // Upwards unless the destination overlaps the source further up in the same table.
        if (to > end || to <= from || (target != 1 && !lua_compare(L, 1, target, LUA_OPEQ))) {
            for (lua_Integer i = 0; i < count; ++i) {
                NextRound(L, rounds);
                lua_geti(L, 1, from + i);
                lua_seti(L, target, to + i);
            }
        } else {
            for (lua_Integer i = count - 1; i >= 0; --i) {
                NextRound(L, rounds);
                lua_geti(L, 1, from + i);
                lua_seti(L, target, to + i);
            }
        }
    }
    lua_pushvalue(L, target);
    return 1;
}

// Adds element i of the table at 1 to `buffer`; it must be a string or a number.
void AddElement(lua_State* L, luaL_Buffer& buffer, lua_Integer i) {
    lua_geti(L, 1, i);
    // Lua formats the index as an int: of a larger one the message shows the low 32 bits.
    if (!lua_isstring(L, -1))
        luaL_error(L, "invalid value (%s) at index %d in table for 'concat'", luaL_typename(L, -1),
                   static_cast<int>(i));
    luaL_addvalue(&buffer);
}

int Concat(lua_State* L) {
    lua_Integer last = TableLength(L, 1, kRead);
    size_t separatorSize = 0;
    const char* separator = luaL_optlstring(L, 2, "", &separatorSize);
    lua_Integer i = luaL_optinteger(L, 3, 1);
    last = luaL_optinteger(L, 4, last);
    luaL_Buffer buffer;
    luaL_buffinit(L, &buffer);
    unsigned rounds = 0;
    for (; i < last; ++i) {
        NextRound(L, rounds);
        AddElement(L, buffer, i);
        luaL_addlstring(&buffer, separator, separatorSize);
    }
    if (i == last) AddElement(L, buffer, i);
    luaL_pushresult(&buffer);
    return 1;
}

int Unpack(lua_State* L) {
    lua_Integer i = luaL_optinteger(L, 2, 1);
    const lua_Integer end = lua_isnoneornil(L, 3) ? luaL_len(L, 1) : luaL_checkinteger(L, 3);
    if (i > end) return 0;
    // The count less one, without overflow; the results must fit the stack.
    lua_Unsigned count = static_cast<lua_Unsigned>(end) - static_cast<lua_Unsigned>(i);
    if (count >= static_cast<unsigned>(INT_MAX) || !lua_checkstack(L, static_cast<int>(++count)))
        return luaL_error(L, "too many results to unpack");
    unsigned rounds = 0;
    for (; i < end; ++i) {
        NextRound(L, rounds);
        lua_geti(L, 1, i);
    }
    lua_geti(L, 1, end);
    return static_cast<int>(count);
}

// One sort: whether an error came from inside a comparison of the game's (the script's C function or a
// __lt).
struct stSortCall {
    bool Comparing = false;
};

// The comparison the game hands Lua's sort (a, b) in place of sort's default (a < b) or of the script's
// comparison when that is a C function, which runs no instruction: upvalue 1 is the script's comparison
// or nil, upvalue 2 the sort's stSortCall.
int SortCompare(lua_State* L) {
    CheckScriptStep(L);
    auto& call = *static_cast<stSortCall*>(lua_touserdata(L, lua_upvalueindex(2)));
    if (lua_isnil(L, lua_upvalueindex(1))) {
        call.Comparing = true;
        const int less = lua_compare(L, 1, 2, LUA_OPLT);
        call.Comparing = false;
        lua_pushboolean(L, less);
        return 1;
    }
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_insert(L, 1);
    call.Comparing = true;
    lua_call(L, 2, 1);
    call.Comparing = false;
    return 1;
}

// Sorts of at most this many numbers by sort's default comparison go without the game's comparison (a
// call a comparison, which more than doubles what a sort of numbers costs): at most a few thousand
// comparisons of numbers, microseconds.
constexpr lua_Unsigned kShortSortMax = 64;

// Whether the table at `arg` has no metatable and holds at most kShortSortMax elements, all numbers (looked
// at raw: nothing a script sees).
bool IsShortListOfNumbers(lua_State* L, int arg) {
    if (lua_getmetatable(L, arg)) {
        lua_pop(L, 1);
        return false;
    }
    const lua_Unsigned size = lua_rawlen(L, arg);
    if (size > kShortSortMax) return false;
    for (lua_Unsigned i = 1; i <= size; ++i) {
        const bool number = lua_rawgeti(L, arg, static_cast<lua_Integer>(i)) == LUA_TNUMBER;
        lua_pop(L, 1);
        if (!number) return false;
    }
    return true;
}

// table.sort (table [, comparison]): upvalue 1 is Lua's own sort, which sorts with the game's comparison
// (SortCompare) unless the script's comparison is a Lua function (that runs instructions, which the hook
// looks at) or the table a short list of numbers.
int Sort(lua_State* L) {
    CheckTable(L, 1, kRead | kWrite | kLength);
    const int comparison = lua_type(L, 2);
    if (comparison != LUA_TNONE && comparison != LUA_TNIL && comparison != LUA_TFUNCTION) {
        // Lua's sort looks at a second argument only when there are two elements or more.
        const lua_Integer size = luaL_len(L, 1);
        if (size > 1) {
            luaL_argcheck(L, size < INT_MAX, 1, "array too big");
            luaL_checktype(L, 2, LUA_TFUNCTION);
        }
        return 0;
    }
    stSortCall call;
    lua_settop(L, 2);
    lua_pushvalue(L, lua_upvalueindex(1));
    lua_pushvalue(L, 1);
    lua_pushvalue(L, 2);
    if (comparison == LUA_TFUNCTION ? lua_iscfunction(L, 2) : !IsShortListOfNumbers(L, 1)) {
        lua_pushlightuserdata(L, &call);
        lua_pushcclosure(L, SortCompare, 2);
    }
    if (lua_pcall(L, 2, 0, 0) == LUA_OK) return 0;
    // Lua's sort, called from here, words its own errors as those of a C function of no name: without the
    // position of the script's call, and '?' for the function's name. They are raised again as the
    // script's call of sort has them. (A script's Lua comparison that raises one of these texts itself,
    // without a position, gets the call's position too.)
    if (!call.Comparing && lua_type(L, -1) == LUA_TSTRING) {
        const char* message = lua_tostring(L, -1);
        if (std::strcmp(message, "invalid order function for sorting") == 0 ||
            std::strcmp(message, "object length is not an integer") == 0)
            return luaL_error(L, "%s", message);
        if (std::strcmp(message, "bad argument #1 to '?' (array too big)") == 0)
            return luaL_argerror(L, 1, "array too big");
    }
    return lua_error(L);
}

// print's count of what each owner has printed: the last few owners that printed (a finalizer of an
// earlier scene may print while the next one plays), the least recently printing one forgotten.
struct stPrintOwner {
    int64_t Owner = 0;
    size_t Written = 0;
    bool Dropped = false;
    uint64_t LastLine = 0;
};
struct stPrintCounts {
    stPrintOwner Owners[8];
    uint64_t Lines = 0;
};

stPrintOwner& PrintOwner(stPrintCounts& counts, int64_t owner) {
    ++counts.Lines;
    stPrintOwner* oldest = &counts.Owners[0];
    for (stPrintOwner& o : counts.Owners) {
        if (o.LastLine != 0 && o.Owner == owner) {
            o.LastLine = counts.Lines;
            return o;
        }
        if (o.LastLine < oldest->LastLine) oldest = &o;
    }
    *oldest = stPrintOwner{owner, 0, false, counts.Lines};
    return *oldest;
}

// print (...): upvalue 1 is the stPrintCounts.
int Print(lua_State* L) {
    const int count = lua_gettop(L);
    stPrintOwner& owner = PrintOwner(*static_cast<stPrintCounts*>(lua_touserdata(L, lua_upvalueindex(1))),
                                     ScriptLimitsOf(L).Owner);
    // Past the owner's room the line is still made (each argument's tostring called, with its errors), but
    // not kept.
    const size_t room = owner.Dropped ? 0 : kPrintBytesPerOwner - owner.Written;
    bool fits = !owner.Dropped;
    lua_getglobal(L, "tostring");
    const int tostring = lua_gettop(L);
    luaL_Buffer line;
    luaL_buffinit(L, &line);
    unsigned rounds = 0;
    for (int i = 1; i <= count; ++i) {
        NextRound(L, rounds);
        if (fits && i > 1) luaL_addchar(&line, '\t');
        lua_pushvalue(L, tostring);
        lua_pushvalue(L, i);
        lua_call(L, 1, 1);
        if (!lua_tostring(L, -1)) return luaL_error(L, "'tostring' must return a string to 'print'");
        if (fits) {
            luaL_addvalue(&line);
            fits = line.n < room;
        } else {
            lua_pop(L, 1);
        }
    }
    if (owner.Dropped) return 0;
    if (fits) luaL_addchar(&line, '\n');
    // A tostring above may have printed lines of its own meanwhile.
    fits = fits && line.n <= kPrintBytesPerOwner - owner.Written;
    if (!fits) {
        owner.Dropped = true;
        WriteScriptOutput(kPrintDroppedLine, sizeof kPrintDroppedLine - 1);
        return 0;
    }
    luaL_pushresult(&line);
    size_t size = 0;
    const char* text = lua_tolstring(L, -1, &size);
    owner.Written += size;
    WriteScriptOutput(text, size);
    return 0;
}

// load's string chunk, handed to the compiler a piece at a time.
struct stLoadString {
    const char* Text = nullptr;
    size_t Left = 0;
};

const char* ReadStringPiece(lua_State* L, void* data, size_t* size) {
    auto& chunk = *static_cast<stLoadString*>(data);
    *size = 0;
    if (chunk.Left == 0) return nullptr;
    CheckScriptStep(L);
    const char* piece = chunk.Text;
    *size = std::min(chunk.Left, kLoadPieceBytes);
    chunk.Text += *size;
    chunk.Left -= *size;
    return piece;
}

// The stack slot that keeps the reader's last piece alive while the compiler reads it.
constexpr int kReaderPieceSlot = 5;

// The script's reader (argument 1), called for each piece: nil or nothing ends the chunk.
const char* ReadFunctionPiece(lua_State* L, void*, size_t* size) {
    CheckScriptStep(L);
    luaL_checkstack(L, 2, "too many nested functions");
    lua_pushvalue(L, 1);
    lua_call(L, 0, 1);
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
        *size = 0;
        return nullptr;
    }
    if (!lua_isstring(L, -1)) luaL_error(L, "reader function must return a string");
    lua_replace(L, kReaderPieceSlot);
    return lua_tolstring(L, kReaderPieceSlot, size);
}

// load (chunk [, chunkname [, mode [, env]]]): the chunk (a string, or a reader function) compiled as text
// whatever the mode says, with the first upvalue set to env when env is given (even nil). The function, or
// nil and the message.
int Load(lua_State* L) {
    size_t size = 0;
    const char* text = lua_tolstring(L, 1, &size);
    const int env = lua_isnone(L, 4) ? 0 : 4;
    int status = LUA_OK;
    if (text) {
        const char* name = luaL_optstring(L, 2, text);
        stLoadString chunk{text, size};
        status = lua_load(L, ReadStringPiece, &chunk, name, "t");
    } else {
        const char* name = luaL_optstring(L, 2, "=(load)");
        luaL_checktype(L, 1, LUA_TFUNCTION);
        lua_settop(L, kReaderPieceSlot);
        status = lua_load(L, ReadFunctionPiece, nullptr, name, "t");
    }
    if (status != LUA_OK) {
        lua_pushnil(L);
        lua_insert(L, -2);
        return 2;
    }
    if (env != 0) {
        lua_pushvalue(L, env);
        if (!lua_setupvalue(L, -2, 1)) lua_pop(L, 1);
    }
    return 1;
}

}  // namespace

void WriteScriptOutput(const char* text, size_t size) {
    os::WriteStandardOutput(std::string_view(text, size));
}

void InstallScriptLibrary(lua_State* L) {
    new (lua_newuserdata(L, sizeof(stPrintCounts))) stPrintCounts();
    lua_pushcclosure(L, Print, 1);
    lua_setglobal(L, "print");
    lua_pushcfunction(L, Load);
    lua_setglobal(L, "load");

    lua_getglobal(L, LUA_TABLIBNAME);
    const luaL_Reg functions[] = {{"concat", Concat}, {"insert", Insert}, {"move", Move},
                                  {"remove", Remove}, {"unpack", Unpack}, {nullptr, nullptr}};
    luaL_setfuncs(L, functions, 0);
    lua_getfield(L, -1, "sort");
    lua_pushcclosure(L, Sort, 1);
    lua_setfield(L, -2, "sort");
    lua_pop(L, 1);
}

void OpenTalkScriptLibraries(lua_State* L) {
    luaL_requiref(L, "_G", luaopen_base, 1);
    luaL_requiref(L, LUA_MATHLIBNAME, luaopen_math, 1);
    luaL_requiref(L, LUA_TABLIBNAME, luaopen_table, 1);
    lua_settop(L, 0);
    InstallScriptFinalizers(L);
    InstallScriptLoaders(L);
    InstallScriptLibrary(L);
    InstallScriptProtectedCall(L);
}
