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

// table.sort: Lua 5.3's own sort (its auxsort, partition and pivot choice, the same reads, writes and
// comparisons in the same order, so the same results for every comparison, a comparison that is no order
// included, and the same errors), with a look at the step's limits every kComparisonsPerLook comparisons.
// Lua's own sort calls its comparison without a look, and a comparison of the game's handed to it (a C
// closure called each time) cost more than twice the sort. Positions are unsigned ints as in Lua: a table
// of INT_MAX elements or more is refused first.
using SortIndex = unsigned int;

// A look every this many comparisons. A comparison is one call of the script's comparison (a Lua function
// runs instructions, a C function of the libraries does a bounded piece of work or looks for itself), or
// sort's default a < b (an __lt of the script's, or one comparison of two strings: at most the 64 MB of the
// state), and reads or writes at most two elements (each through at most 2,000 __index tables or one
// metamethod): a bounded piece of work between two looks.
constexpr unsigned kComparisonsPerLook = 16;

// A range shorter than this takes its middle element as the pivot. A longer one does too until a partition
// has come out too uneven; from then on its pivot is chosen at random around the middle, so that no list
// makes the sort quadratic.
constexpr SortIndex kRandomPivotLimit = 100;

struct stSort {
    bool HasComparison = false;  // the script's comparison at stack slot 2 (else nil: a < b)
    unsigned Comparisons = 0;
};

// The seed of the random pivots: Lua takes the clock and the date, the game the thread's processor time
// (as in Lua, the comparisons on the way then differ from run to run).
unsigned RandomPivotSeed() {
    const auto time = static_cast<uint64_t>(os::GetThreadCpuNanoseconds());
    return static_cast<unsigned>(time) + static_cast<unsigned>(time >> 32);
}

// Whether the value at `a` sorts before the value at `b` (negative indices, as sort keeps them on top).
bool SortLess(lua_State* L, stSort& sort, int a, int b) {
    if (++sort.Comparisons % kComparisonsPerLook == 0) CheckScriptStep(L);
    if (!sort.HasComparison) return lua_compare(L, a, b, LUA_OPLT);
    lua_pushvalue(L, 2);
    lua_pushvalue(L, a - 1);  // one lower for the comparison pushed
    lua_pushvalue(L, b - 2);  // and for a
    lua_call(L, 2, 1);
    const bool less = lua_toboolean(L, -1);
    lua_pop(L, 1);
    return less;
}

// Writes the two values on top: the top one to element i, the one below it to element j.
void SetTwo(lua_State* L, SortIndex i, SortIndex j) {
    lua_seti(L, 1, i);
    lua_seti(L, 1, j);
}

// The partition around the pivot P on top of the stack, with a[lo] <= P == a[up - 1] <= a[up]; after it,
// a[lo .. i - 1] <= a[i] == P <= a[i + 1 .. up], and i is returned.
SortIndex Partition(lua_State* L, stSort& sort, SortIndex lo, SortIndex up) {
    SortIndex i = lo;      // incremented before its first use
    SortIndex j = up - 1;  // decremented before its first use
    for (;;) {
        // ++i while a[i] < P
        while (lua_geti(L, 1, ++i), SortLess(L, sort, -1, -2)) {
            if (i == up - 1) luaL_error(L, "invalid order function for sorting");
            lua_pop(L, 1);
        }
        // --j while P < a[j]
        while (lua_geti(L, 1, --j), SortLess(L, sort, -3, -1)) {
            if (j < i) luaL_error(L, "invalid order function for sorting");
            lua_pop(L, 1);
        }
        if (j < i) {
            lua_pop(L, 1);
            SetTwo(L, up - 1, i);  // the pivot (a[up - 1]) and a[i] swapped
            return i;
        }
        SetTwo(L, i, j);
    }
}

SortIndex ChoosePivot(SortIndex lo, SortIndex up, unsigned random) {
    const SortIndex quarter = (up - lo) / 4;
    return random % (quarter * 2) + (lo + quarter);
}

// Sorts a[lo .. up], recursing into the shorter part and looping over the longer one, so that the C stack
// holds at most about 32 levels.
void AuxSort(lua_State* L, stSort& sort, SortIndex lo, SortIndex up, unsigned random) {
    while (lo < up) {
        // a[lo], the pivot and a[up] put in order first
        lua_geti(L, 1, lo);
        lua_geti(L, 1, up);
        if (SortLess(L, sort, -1, -2))
            SetTwo(L, lo, up);
        else
            lua_pop(L, 2);
        if (up - lo == 1) break;
        // The middle element is a good pivot for a short range; for a long one a good choice costs more.
        SortIndex pivot =
            up - lo < kRandomPivotLimit || random == 0 ? (lo + up) / 2 : ChoosePivot(lo, up, random);
        lua_geti(L, 1, pivot);
        lua_geti(L, 1, lo);
        if (SortLess(L, sort, -2, -1)) {
            SetTwo(L, pivot, lo);
        } else {
            lua_pop(L, 1);
            lua_geti(L, 1, up);
            if (SortLess(L, sort, -1, -2))
                SetTwo(L, pivot, up);
            else
                lua_pop(L, 2);
        }
        if (up - lo == 2) break;
        lua_geti(L, 1, pivot);
        lua_pushvalue(L, -1);
        lua_geti(L, 1, up - 1);
        SetTwo(L, pivot, up - 1);  // the pivot goes to up - 1, a[up - 1] to its place
        pivot = Partition(L, sort, lo, up);
        SortIndex shorter = 0;
        if (pivot - lo < up - pivot) {
            AuxSort(L, sort, lo, pivot - 1, random);
            shorter = pivot - lo;
            lo = pivot + 1;
        } else {
            AuxSort(L, sort, pivot + 1, up, random);
            shorter = up - pivot;
            up = pivot - 1;
        }
        if ((up - lo) / 128 > shorter) random = RandomPivotSeed();
    }
}

// table.sort (table [, comparison])
int Sort(lua_State* L) {
    const lua_Integer size = TableLength(L, 1, kRead | kWrite);
    if (size > 1) {
        luaL_argcheck(L, size < INT_MAX, 1, "array too big");
        if (!lua_isnoneornil(L, 2)) luaL_checktype(L, 2, LUA_TFUNCTION);
        lua_settop(L, 2);
        stSort sort;
        sort.HasComparison = !lua_isnil(L, 2);
        AuxSort(L, sort, 1, static_cast<SortIndex>(size), 0);
    }
    return 0;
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
        lua_pushvalue(L, tostring);
        lua_pushvalue(L, i);
        lua_call(L, 1, 1);
        size_t size = 0;
        if (!lua_tolstring(L, -1, &size)) return luaL_error(L, "'tostring' must return a string to 'print'");
        // A text joins the line only when the line with it still leaves room for the line end, so the line
        // never grows past the room, whatever the size of one text (a copy of a 32 MB string would take
        // the state past its memory). While the line fits, line.n < room.
        const size_t tab = i > 1 ? 1 : 0;
        fits = fits && size < room - line.n - tab;
        if (fits) {
            if (tab) luaL_addchar(&line, '\t');
            luaL_addvalue(&line);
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

// The script's mode checked against a chunk's first piece (CheckChunkMode), as Lua checks it, except that
// the game's load never takes a binary chunk (bytecode may do what no text compiles to): where the script's
// mode would take one, it is refused as under the mode "t".
void CheckLoadMode(lua_State* L, const char* mode, const char* piece, size_t size) {
    const bool binary = size > 0 && piece[0] == LUA_SIGNATURE[0];
    CheckChunkMode(L, binary && std::strchr(mode, 'b') ? "t" : mode, piece, size);
}

// load's string chunk, handed to the compiler a piece at a time.
struct stLoadString {
    const char* Mode = nullptr;
    const char* Text = nullptr;
    size_t Left = 0;
    bool Started = false;
};

const char* ReadStringPiece(lua_State* L, void* data, size_t* size) {
    auto& chunk = *static_cast<stLoadString*>(data);
    *size = 0;
    if (!chunk.Started) {
        chunk.Started = true;
        CheckLoadMode(L, chunk.Mode, chunk.Text, chunk.Left);
    }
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

// load's reader chunk: the script's function (argument 1), called for each piece.
struct stLoadReader {
    const char* Mode = nullptr;
    bool Started = false;
};

// Calls the script's reader for the next piece: nil or nothing ends the chunk.
const char* ReadFunctionPiece(lua_State* L, void* data, size_t* size) {
    auto& chunk = *static_cast<stLoadReader*>(data);
    CheckScriptStep(L);
    luaL_checkstack(L, 2, "too many nested functions");
    lua_pushvalue(L, 1);
    lua_call(L, 0, 1);
    const char* piece = nullptr;
    *size = 0;
    if (lua_isnil(L, -1)) {
        lua_pop(L, 1);
    } else {
        if (!lua_isstring(L, -1)) luaL_error(L, "reader function must return a string");
        lua_replace(L, kReaderPieceSlot);
        piece = lua_tolstring(L, kReaderPieceSlot, size);
    }
    if (!chunk.Started) {
        chunk.Started = true;
        CheckLoadMode(L, chunk.Mode, piece, *size);
    }
    return piece;
}

// load (chunk [, chunkname [, mode [, env]]]): the chunk (a string, or a reader function) compiled as text
// (CheckLoadMode), with the first upvalue set to env when env is given (even nil). The function, or nil and
// the message. The arguments are checked in Lua's order: the mode first.
int Load(lua_State* L) {
    size_t size = 0;
    const char* text = lua_tolstring(L, 1, &size);
    const char* mode = luaL_optstring(L, 3, "bt");
    const int env = lua_isnone(L, 4) ? 0 : 4;
    int status = LUA_OK;
    if (text) {
        const char* name = luaL_optstring(L, 2, text);
        stLoadString chunk{mode, text, size};
        status = lua_load(L, ReadStringPiece, &chunk, name, "t");
    } else {
        const char* name = luaL_optstring(L, 2, "=(load)");
        luaL_checktype(L, 1, LUA_TFUNCTION);
        lua_settop(L, kReaderPieceSlot);
        stLoadReader chunk{mode};
        status = lua_load(L, ReadFunctionPiece, &chunk, name, "t");
    }
    return FinishLoad(L, status, env);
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
                                  {"remove", Remove}, {"sort", Sort},     {"unpack", Unpack},
                                  {nullptr, nullptr}};
    luaL_setfuncs(L, functions, 0);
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
