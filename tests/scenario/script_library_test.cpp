// The talk scripts' own library functions: the same chunks run in a plain Lua state (Lua's own base, math
// and table libraries) and in a state set up as the talk layer sets up its own give the same results, the
// same error messages and print the same; each library call that would loop for seconds to forever in C
// ends on the step's time (lowered to 0.2 s) or a closing game; print's 64 KiB a scene.
#include "scenario/lua/script_library.h"

#include <gtest/gtest.h>
#include <sys/time.h>
#include <unistd.h>

#include <csignal>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/os.h"
#include "platform/record/record_quit.h"
#include "scenario/lua/script_finalizers.h"
#include "scenario/lua/script_limits.h"
#include "scenario/lua/script_loader.h"
#include "tests/scenario/talk_fixture.h"

namespace {

using namespace talktest;

// The calls counts's hook has seen.
int64_t s_calls = 0;

// Test helpers of both states: yield() yields the running thread; newproxy(mt) makes a userdata with
// metatable mt (a value that is not a table but may act as one); countcalls(f, ...) calls f with the
// arguments and gives the number of calls made meanwhile, f's own and every Lua and C function's it makes.
void OpenHelpers(lua_State* L) {
    lua_register(L, "yield", [](lua_State* S) -> int { return lua_yield(S, 0); });
    lua_register(L, "countcalls", [](lua_State* S) -> int {
        const lua_Hook hook = lua_gethook(S);
        const int mask = lua_gethookmask(S);
        const int count = lua_gethookcount(S);
        s_calls = 0;
        lua_sethook(
            S, [](lua_State*, lua_Debug*) { ++s_calls; }, LUA_MASKCALL, 0);
        lua_call(S, lua_gettop(S) - 1, 0);
        lua_sethook(S, hook, mask, count);
        lua_pushinteger(S, s_calls);
        return 1;
    });
    lua_register(L, "newproxy", [](lua_State* S) -> int {
        lua_newuserdata(S, 0);
        if (lua_istable(S, 1)) {
            lua_pushvalue(S, 1);
            lua_setmetatable(S, -2);
        }
        return 1;
    });
}

void OpenLibraries(lua_State* L) {
    luaL_requiref(L, "_G", luaopen_base, 1);
    luaL_requiref(L, LUA_MATHLIBNAME, luaopen_math, 1);
    luaL_requiref(L, LUA_TABLIBNAME, luaopen_table, 1);
    lua_settop(L, 0);
}

// A value as the comparison shows it: numbers with their subtype, strings quoted (long ones by size),
// tables by their raw elements 1..#t (one level deep).
std::string Describe(lua_State* L, int index, bool nested = false) {
    index = lua_absindex(L, index);
    switch (lua_type(L, index)) {
        case LUA_TNIL:
            return "nil";
        case LUA_TBOOLEAN:
            return lua_toboolean(L, index) ? "true" : "false";
        case LUA_TNUMBER: {
            if (lua_isinteger(L, index)) return std::to_string(lua_tointeger(L, index));
            char text[40];
            std::snprintf(text, sizeof text, "%.17g (float)", lua_tonumber(L, index));
            return text;
        }
        case LUA_TSTRING: {
            size_t size = 0;
            const char* text = lua_tolstring(L, index, &size);
            if (size > 200) return "a string of " + std::to_string(size) + " bytes";
            return "'" + std::string(text, size) + "'";
        }
        case LUA_TTABLE: {
            if (nested) return "table";
            std::string out = "{";
            const lua_Integer size = static_cast<lua_Integer>(lua_rawlen(L, index));
            for (lua_Integer i = 1; i <= size; ++i) {
                lua_rawgeti(L, index, i);
                out += (i > 1 ? ", " : "") + Describe(L, -1, true);
                lua_pop(L, 1);
            }
            return out + "}";
        }
        default:
            return luaL_typename(L, index);
    }
}

// Shared by every chunk (on one line, so that a chunk's lines keep their numbers plus one): a log of the
// metamethods called, and watched(len, store), a table whose length is `len` and whose elements live in
// `store`, every read, write and length noted.
const char kPrelude[] =
    "local log = {} local function note(s) log[#log + 1] = s end local function seen() return "
    "table.concat(log, ' ') end local function watched(len, store) store = store or {} return "
    "setmetatable({}, {__len = function() note('len') return len end, __index = function(_, k) "
    "note('get' .. tostring(k)) return store[k] end, __newindex = function(_, k, v) note('set' .. "
    "tostring(k) .. '=' .. tostring(v)) store[k] = v end}), store end\n";

// Runs `chunk` (after the prelude, named "case") as a thread of `L`: how it ended ("ok", "yield" or
// "error"), its results or error value, and what it printed. With `limits`, it runs as a step.
std::string RunChunk(lua_State* L, const std::string& chunk, stScriptLimits* limits) {
    lua_State* thread = lua_newthread(L);
    const std::string code = kPrelude + chunk;
    std::string out;
    testing::internal::CaptureStdout();
    if (luaL_loadbuffer(thread, code.data(), code.size(), "=case") != LUA_OK) {
        out = "load error: " + Describe(thread, -1);
    } else {
        if (limits) ArmScriptBudget(thread, *limits);
        const int status = lua_resume(thread, nullptr, 0);
        if (limits) EndScriptStep(*limits);
        if (status == LUA_OK || status == LUA_YIELD) {
            out = status == LUA_OK ? "ok" : "yield";
            for (int i = 1; i <= lua_gettop(thread); ++i) out += " | " + Describe(thread, i);
        } else {
            out = "error: " + (lua_type(thread, -1) == LUA_TSTRING ? std::string(lua_tostring(thread, -1))
                                                                   : Describe(thread, -1));
        }
    }
    out += "\nprinted: " + testing::internal::GetCapturedStdout();
    lua_pop(L, 1);
    return out;
}

class ScriptLibraryTest : public testsupport::GameFixture {};

// Each chunk runs in a fresh plain state and in a fresh state made as the talk layer makes its own
// (limited, with the game's setmetatable, loaders, xpcall and these functions): both must give the same.
// Binary chunks are left out: the game's load takes text only, whatever the mode says.
TEST_F(ScriptLibraryTest, ChunksGiveWhatLuasOwnLibraryGives) {
    const char* const chunks[] = {
        // insert
        "local t = {1, 2, 3} table.insert(t, 4) return t",
        "local t = {1, 2, 3} table.insert(t, 1, 0) return t",
        "local t = {1, 2, 3} table.insert(t, 4, 9) return t",
        "local t = {} table.insert(t, '1', 'a') return t",
        "table.insert({1, 2, 3}, 5, 0)",
        "table.insert({1, 2, 3}, 0, 0)",
        "table.insert({1, 2, 3}, -1, 0)",
        "table.insert({}, 1, 2, 3)",
        "table.insert({})",
        "table.insert(nil, 1)",
        "table.insert({}, 'x', 1)",
        "table.insert({}, 1.5, 1)",
        "local t = watched(3) table.insert(t, 2, 'x') return seen()",
        "local t = watched(3) table.insert(t, 'x') return seen()",
        "local t = watched('3') table.insert(t, 'x') return seen()",
        "local t = watched(2.5) table.insert(t, 'x')",
        "local t = watched(math.maxinteger) table.insert(t, 'x') return seen()",
        "local t = watched(math.maxinteger) table.insert(t, 1, 'x')",
        "local t = watched(-5) table.insert(t, 'x') return seen()",
        "return pcall(table.insert, {}, 5, 1)",
        "local t = setmetatable({}, {__index = table}) t:insert(5, 1)",
        "local store = {} table.insert(newproxy({__index = store, __newindex = store, __len = function() "
        "return 0 end}), 'v') return store",
        "table.insert(newproxy({__index = {}, __newindex = {}}), 'v')",
        "local t = setmetatable({}, {__newindex = function() yield() end}) table.insert(t, 1)",
        // remove
        "local t = {1, 2, 3} return table.remove(t), t",
        "local t = {1, 2, 3} return table.remove(t, 1), t",
        "local t = {} return table.remove(t), table.remove(t, 0), table.remove(t, 1), t",
        "return table.remove({1, 2, 3}, 4)",
        "return table.remove({1, 2, 3}, 5)",
        "return table.remove({}, 2)",
        "return table.remove({1, 2, 3}, -1)",
        "return table.remove({1, 2}, 'x')",
        "local t = watched(3, {1, 2, 3}) return table.remove(t, 1), seen()",
        "local t = watched(math.maxinteger) return pcall(table.remove, t, 5)",
        "local t = watched(math.mininteger) return table.remove(t), seen()",
        "local t = setmetatable({1, 2}, {__index = function() yield() end}) return table.remove(t, 1)",
        // move
        "return table.move({1, 2, 3}, 1, 3, 2)",
        "return table.move({1, 2, 3}, 2, 3, 1)",
        "return table.move({1, 2, 3}, 1, 3, 3)",
        "return table.move({1, 2, 3}, 1, 3, 1, {})",
        "return table.move({1, 2, 3}, 1, 0, 1, {9})",
        "return table.move({}, math.mininteger, 0, 1)",
        "return table.move({}, math.mininteger, -1, 1)",
        "return table.move({}, 1, 10, math.maxinteger)",
        "return table.move({}, 1, 2, 1, 5)",
        "return table.move({})",
        "return table.move({}, 1, 2.5, 1)",
        "local a = watched(3, {1, 2, 3}) local b = watched(0) table.move(a, 1, 3, 2, b) return seen()",
        "local mt = {__eq = function() note('eq') return true end} local a = setmetatable({1, 2, 3}, mt) "
        "local b = setmetatable({}, mt) table.move(a, 1, 3, 2, b) return seen(), b",
        "return table.move(newproxy({__index = function(_, k) return k * 10 end}), 1, 3, 1, {})",
        "return table.move({1, 2}, 1, 2, 1, newproxy({__index = {}}))",
        // concat
        "return table.concat({1, 2, 'a', 1.5}, '-')",
        "return table.concat({}, 'x'), table.concat({'a'}, 'x')",
        "return table.concat({1, 2, 3}, ', ', 2, 3)",
        "return table.concat({1, {}, 3})",
        "return table.concat({1, 2}, '', 3, 2)",
        "return table.concat({}, '', -1, -1)",
        "return table.concat({}, '', 2^32 + 1, 2^32 + 1)",
        "return table.concat({1, 2}, 3)",
        "return table.concat({}, {})",
        "return table.concat({1, 2}, nil, nil, nil)",
        "return table.concat(watched(3, {'a', 'b', 'c'}), '+'), seen()",
        "return table.concat(watched(9, {'a', 'b', 'c'}), '+', 1, 2), seen()",
        "return table.concat(newproxy({__index = function(_, i) return i end, __len = function() return 3 "
        "end}))",
        "return table.concat(newproxy({__index = {}}))",
        "return table.concat(setmetatable({}, {__index = function() yield() end}), '', 1, 2)",
        // unpack
        "return table.unpack({1, 2, 3})",
        "return table.unpack({1, 2, 3}, 2)",
        "return table.unpack({1, 2, 3}, -1, 1)",
        "return table.unpack({1, 2}, nil, 2)",
        "return select('#', table.unpack({}, 1, 0)), select('#', table.unpack({}, 1, 3))",
        "return table.unpack({}, 1, 1e7)",
        "return table.unpack({}, math.mininteger, math.maxinteger)",
        "return table.unpack({}, math.maxinteger - 1, math.maxinteger)",
        "return table.unpack(5)",
        "return table.unpack('abc')",
        "return table.unpack(nil)",
        "return table.unpack({1, 2, 3}, 'x')",
        "return seen(), table.unpack(watched(2, {1, 2}))",
        "return table.unpack(newproxy({__index = function(_, i) return -i end}), 1, 3)",
        // sort
        "local t = {5, 2, 8, 1, 9, 3} table.sort(t) return t",
        "local t = {5, 2, 8, 1, 9, 3} table.sort(t, function(a, b) return a > b end) return t",
        "local t = {3, 1, 2} table.sort(t, nil) return t",
        "local t = {'b', 'a', 'c'} table.sort(t) return t",
        "table.sort({3, 1, 2}, 5)",
        "table.sort({1}, 5) table.sort({}, 'x') return 'ok'",
        "table.sort(nil)",
        "table.sort({1, 'x'})",
        "table.sort({{}, {}})",
        "local t = {} for i = 1, 100 do t[i] = i % 7 end table.sort(t, function(a, b) return true end)",
        "local t = {} for i = 1, 100 do t[i] = i % 7 end return pcall(table.sort, t, function() return true "
        "end)",
        "table.sort(watched(2^31))",
        "return pcall(table.sort, watched(2^31))",
        "table.sort(watched(2.5))",
        "table.sort(watched(2^31), 5)",
        "local mt = {__lt = function(a, b) return a.v < b.v end} local t = {} for i = 1, 40 do t[i] = "
        "setmetatable({v = (i * 7) % 5, id = i}, mt) end table.sort(t) local out = {} for i = 1, 40 do "
        "out[i] "
        "= t[i].id end return table.concat(out, ',')",
        "local t = {3, 0/0, 1, 2, 0/0, 5, 4} local ok, e = pcall(table.sort, t) local out = {} for i = 1, 7 "
        "do "
        "out[i] = tostring(t[i]) end return ok, e, table.concat(out, ',')",
        "table.sort({3, 2, 1}, function(a, b) error('cmp') end)",
        "table.sort({0, 'invalid order function for sorting'}, error)",
        "local t = {} for i = 1, 20 do t[i] = i % 3 end table.sort(t, math.max) return t",
        "table.sort({1, 2, 3}, rawequal) return 'ok'",
        "table.sort({3, 2, 1}, function(a, b) error({}) end)",
        "table.sort({3, 2, 1}, function(a, b) yield() return a < b end)",
        "local t = watched(3, {3, 1, 2}) table.sort(t) return seen()",
        "local t = watched(4, {3, 1, 4, 2}) table.sort(t, function(a, b) note(a .. '<' .. b) return a < b "
        "end) return seen()",
        "table.sort(newproxy({__index = {}, __newindex = {}, __len = function() return 0 end})) return 'ok'",
        "table.sort(newproxy({__index = {}}))",
        "local t = {} for i = 1, 300 do t[i] = (i * 7919) % 1000 end table.sort(t) return t[1], t[150], "
        "t[300]",
        "return pcall(table.sort, {1, 2}, 5)",
        "local t = setmetatable({3, 1, 2}, {__index = table}) t:sort(5)",
        // Every comparison in Lua's order: each pair compared folded into one number, with their count and
        // the order made, for short and long lists, ascending, descending, all equal, with repeats and
        // shuffled. (A descending list of 1,000 makes Lua's pivot choice random, its comparisons
        // different from run to run: below, its order only.)
        "local function fold(t) local h = 0 for i = 1, #t do h = (h * 31 + t[i]) % 1000000007 end return h "
        "end local out = {} for _, size in ipairs({2, 3, 4, 5, 99, 100, 101, 128, 257, 1000}) do for p, "
        "pattern in ipairs({function(i) return i end, function(i) return -i end, function(i) return 7 end, "
        "function(i) return i % 5 end, function(i) return (i * 7919) % 1009 end, function(i) return i % 2 "
        "== 0 and i or -i end}) do if size < 1000 or p ~= 2 then local t = {} for i = 1, size do t[i] = "
        "pattern(i) end local n, h = 0, 0 table.sort(t, function(a, b) n = n + 1 h = (h * 31 + a * 1009 + "
        "b) % 1000000007 return a < b end) out[#out + 1] = size .. '/' .. p .. ':' .. n .. ':' .. h .. ':' "
        ".. fold(t) end end end return out",
        // Comparisons that are no order: what each leaves of the list, and where Lua finds it out.
        "local function fold(t) local h = 0 for i = 1, #t do h = (h * 31 + t[i]) % 1000000007 end return h "
        "end local out = {} for _, size in ipairs({3, 10, 50, 99, 120}) do for k, make in "
        "ipairs({function() return function(a, b) return a <= b end end, function() local c = 0 return "
        "function(a, b) c = c + 1 return c % 3 == 0 end end, function() local x = 12345 return function(a, "
        "b) x = (x * 1103515245 + 12345) % 2147483648 return x % 2 == 0 end end, function() return "
        "function(a, b) return a > b or a % 3 == 0 end end}) do local t = {} for i = 1, size do t[i] = (i "
        "* 37) % 11 end local ok, e = pcall(table.sort, t, make()) out[#out + 1] = size .. '/' .. k .. ':' "
        ".. tostring(ok) .. ':' .. tostring(e) .. ':' .. fold(t) end end return out",
        // sort's default: numbers (integers and floats), strings, and the reads and writes through __index
        // and __newindex in Lua's order.
        "local t = {} for i = 1, 1000 do t[i] = 1001 - i end table.sort(t) return t[1], t[2], t[500], "
        "t[999], t[1000]",
        "local t = {} for i = 1, 1000 do t[i] = (i * 7919) % 1009 + (i % 2 == 0 and 0.5 or 0) end "
        "table.sort(t) local ok = true for i = 2, 1000 do ok = ok and t[i - 1] <= t[i] end return ok, t[1], "
        "t[1000]",
        "local t = {} for i = 1, 1000 do t[i] = tostring((i * 7919) % 1009) end table.sort(t) return t[1], "
        "t[2], t[500], t[1000]",
        "local t = watched(8, {5, 3, 8, 1, 9, 2, 7, 4}) table.sort(t) return seen()",
        "local t = {3, 1, 2} table.sort(t, function(a, b) return a > b end, 'ignored') return t",
        // load
        "return load('return 1 + 1')()",
        "return load('syntax error here')",
        "return load('return ...', 'name')(7)",
        "return load('x =', '=named')",
        "local n = 0 return load(function() n = n + 1 if n == 1 then return 'return ' elseif n == 2 then "
        "return 42 end end)()",
        "return load(function() return {} end)",
        "return load(function() error('r') end)",
        "return load(function() yield() end)",
        "return load(function() return nil end)",
        "return load(5)",
        "return load(nil)",
        "return load({})",
        "local env = {} load('x = 1', 'c', 't', env)() return x, env.x",
        "return pcall(load('return x', 'c', 't', nil))",
        "return load('return 1', 'c', 't', 5)()",
        "return load('\\27Lua', 'b', 't')",
        // load's mode: a kind of chunk the mode does not name is refused with Lua's message; a mode that is
        // no string is the third argument's error, found before the chunk is read.
        "return load('return 1', 'x', 'b')",
        "return load('', 'x', 'b')",
        "return load('return 1', 'x', 'x')",
        "return load('return 1', 'x', 5)",
        "return load('return 1', 'x', {})",
        "return load(nil, 'x', {})",
        "return load('return 1', 'x', 't')(), load('return 2', 'x', 'bt')(), load('return 3', nil, nil)()",
        "return load('\\27Lua', 'b', 'x')",
        "local n = 0 return load(function() n = n + 1 if n < 3 then return 'return 1 ' end end, 'r', 'b'), n",
        "local n = 0 return load(function() n = n + 1 end, 'r', 'b'), n",
        "local n = 0 return load(function() n = n + 1 return ({'', '\\27Lua'})[n] end, 'r', 't'), n",
        "local n = 0 return load(function() n = n + 1 if n < 3 then return 'return 1 ' end end, 'r', 't')(), "
        "n",
        "local p, piece, n = '', ' ', 65530 while n > 0 do if n % 2 == 1 then p = p .. piece end piece = "
        "piece .. piece n = n // 2 end return #p, load(p .. 'return 1234567890, \"' .. p .. '\"')()",
        "local s = 'x' for i = 1, 18 do s = s .. s end return #load('return \"' .. s .. '\"')()",
        "local s = 'x' for i = 1, 18 do s = s .. s end return load('return \"' .. s)",
        // xpcall: the handler of each call in progress, deeper than the handlers kept for reuse, twice
        "local function f(n) if n == 0 then error('e', 0) end local ok, e = xpcall(f, function(m) return m "
        ".. ',' .. n end, n - 1) error(e, 0) end local a = {xpcall(f, function(m) return m .. ',top' end, "
        "40)} local b = {xpcall(f, function(m) return m .. ',top' end, 40)} return a[1], a[2], b[2] == a[2]",
        "local ok, e = xpcall(error, function(m) return xpcall(error, function(n) return n .. '!' end, m .. "
        "'?') end, 'x') return ok, e, xpcall(error, function(m) return m end, 'y')",
        // What a call costs: xpcall without an error allocates nothing (Lua's allocates nothing a call; a
        // handler made a call would), and a sort by sort's default calls no function (each comparison a
        // call would cost Lua's sort twice over).
        "collectgarbage('stop') local f, h = function() end, function() end xpcall(f, h) local before = "
        "collectgarbage('count') for i = 1, 1000 do xpcall(f, h) end return collectgarbage('count') - "
        "before",
        "local t = {} for i = 1, 1000 do t[i] = (i * 7919) % 1009 end local s = {} for i = 1, 1000 do s[i] "
        "= tostring(t[i]) end return countcalls(table.sort, t), countcalls(table.sort, s), t[1], s[1]",
        // print
        "print(1, 'a', nil, true, 1.5)",
        "print()",
        "print(setmetatable({}, {__tostring = function() return 'T' end}))",
        "tostring = function() return nil end print(1)",
        "tostring = function(v) return 7 end print('x', 'y')",
        "print(setmetatable({}, {__tostring = function() error('no') end}))",
        "print(setmetatable({}, {__tostring = function() yield() end}))",
        "print('a\\0b', 'c')",
        // what stays Lua's own
        "local t = table.pack(1, nil, 3) return t.n, t",
        "return pcall(yield, 1)",
        "return math.max(3, 1.5, 7), math.floor(-0.5), math.type(1), math.ult(1, -1)",
    };
    for (const char* chunk : chunks) {
        lua_State* plain = luaL_newstate();
        OpenLibraries(plain);
        OpenHelpers(plain);
        stScriptLimits limits;
        lua_State* game = NewLimitedLuaState(limits);
        ASSERT_NE(game, nullptr);
        OpenTalkScriptLibraries(game);
        OpenHelpers(game);
        const std::string expected = RunChunk(plain, chunk, nullptr);
        EXPECT_EQ(RunChunk(game, chunk, &limits), expected) << chunk;
        CloseLimitedLuaState(game, limits);
        lua_close(plain);
    }
}

// The game's load never takes a binary chunk, whatever the mode: where Lua's mode would take one, the
// chunk is refused as under the mode "t", with Lua's message for it. A string, a reader's first piece.
TEST_F(ScriptLibraryTest, LoadTakesNoBinaryChunkWhateverTheMode) {
    stScriptLimits limits;
    lua_State* game = NewLimitedLuaState(limits);
    ASSERT_NE(game, nullptr);
    OpenTalkScriptLibraries(game);
    const std::string refused = "ok | nil | 'attempt to load a binary chunk (mode is 't')'\nprinted: ";
    for (const char* chunk :
         {"return load('\\27Lua', 'b', 'b')", "return load('\\27Lua', 'b')", "return load('\\27', nil, 'bt')",
          "return load(function() return '\\27Lua' end, 'r', 'bt')"})
        EXPECT_EQ(RunChunk(game, chunk, &limits), refused) << chunk;
    CloseLimitedLuaState(game, limits);
}

// Ends the process, saying so, when its processor time passes the bound given to Arm: a case whose call
// would run for minutes or never end without its bound fails instead of holding the test up.
class ProcessorTimeGuard {
public:
    explicit ProcessorTimeGuard(int seconds) {
        std::signal(SIGPROF, [](int) {
            const char text[] = "\nthe case ran past its bound of processor time\n";
            [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, text, sizeof text - 1);
            ::_exit(1);
        });
        itimerval timer{};
        timer.it_value.tv_sec = seconds;
        ::setitimer(ITIMER_PROF, &timer, nullptr);
    }
    ~ProcessorTimeGuard() {
        itimerval timer{};
        ::setitimer(ITIMER_PROF, &timer, nullptr);
        std::signal(SIGPROF, SIG_DFL);
    }
    ProcessorTimeGuard(const ProcessorTimeGuard&) = delete;
    ProcessorTimeGuard& operator=(const ProcessorTimeGuard&) = delete;
};

// Scenes that call the talk layer's library, started as the player's front end starts them.
class ScriptLibrarySceneTest : public TalkFixture {
protected:
    // Plays `script` in a new layer for one frame; returns what it printed.
    std::string PlayOneFrame(const std::string& script) {
        testing::internal::CaptureStdout();
        WriteScript("talk/script/scenario/s.lua", script);
        StartScene("talk/script/scenario/s.lua");
        Frame();
        return testing::internal::GetCapturedStdout();
    }
};

// Library calls that loop in C for seconds to forever, each a whole scene (its data made before it starts): a
// move of 10^9 and of 2^62 elements (20 s and never, with Lua's own), a sort of 2,000 slots of one 16 MB
// string (13 s), an insert at the front and a remove from the front of a table whose __len says 2^62 (never),
// a concatenation of 2^62 elements through a C function as __index (table.concat, which gives "" for each:
// never), an unpack of 999,000 elements each read through a chain of 1,990 __index tables (15 s), and a load
// whose reader is collectgarbage (a full collection over 20,000 tables for each byte: never). Each ends on
// the step's time (0.2 s here, the budget of instructions out of reach) with the time's report, within a few
// rounds of its loop: the scene ends and the next one plays. Two calls that each round leave to a Lua
// function or a cheap C function (a sort by a Lua comparison, an unpack through table.concat as __index) end
// on the time too. Each case takes well under a second of processor time under the sanitizers; it must take
// less than 4 s (20 times the step's), and the process ends should it run past 20 s.
TEST_F(ScriptLibrarySceneTest, LongLibraryCallsEndOnTheStepsTime) {
    const char* const kBig = "s = 'x' for i = 1, 24 do s = s .. s end t = {} for i = 1, 2000 do t[i] = s end";
    const char* const kLies = "t = setmetatable({}, {__len = function() return 2^62 end})";
    const char* const kIndexedByConcat = "t = setmetatable({}, {__index = table.concat})";
    const struct {
        const char* data;  // made before the scene starts, outside its step
        const char* call;  // the scene
    } cases[] = {
        {"t = {}", "table.move(t, 1, 1000000000, 1)\n"},
        {"t = {}", "table.move(t, 1, 2^62, 1)\n"},
        {kBig, "table.sort(t)\n"},
        {kBig, "table.sort(t, function(a, b) return a < b end)\n"},
        {kLies, "table.insert(t, 1, 'x')\n"},
        {kLies, "table.remove(t, 1)\n"},
        {kIndexedByConcat, "table.concat(t, '', 1, 2^62)\n"},
        {kIndexedByConcat, "table.unpack(t, 1, 999000)\n"},
        {"t = {} for i = 1, 1990 do t = setmetatable({}, {__index = t}) end", "table.unpack(t, 1, 999000)\n"},
        {"keep = {} for i = 1, 20000 do keep[i] = {i} end", "load(collectgarbage)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        ASSERT_TRUE(MakeLayer());
        FrameNumber = 0;
        Layer->ScriptLimits.StepTimeLimitMs = 200;
        Layer->ScriptLimits.InstructionBudget = int64_t{1} << 60;
        ASSERT_EQ(luaL_dostring(Layer->MainState, c.data), LUA_OK) << lua_tostring(Layer->MainState, -1);
        const ProcessorTimeGuard guard(20);
        const int64_t start = os::GetThreadCpuNanoseconds();
        const std::string out = PlayOneFrame(c.call);
        EXPECT_LT(os::GetThreadCpuNanoseconds() - start, int64_t{4'000'000'000});
        const std::string first = out.substr(0, out.find('\n'));
        EXPECT_EQ(first.rfind("ERROR: ", 0), 0u) << out.substr(0, 300);
        EXPECT_NE(first.find("the script ran more than 0.2 seconds without waiting"), std::string::npos)
            << out.substr(0, 300);
        EXPECT_TRUE(Layer->ScriptFinished);
        EXPECT_EQ(Layer->Coroutine, nullptr);
        Layer->Reset();
        EXPECT_EQ(PlayOneFrame("g_ADVObject:messageNoName('next', nil)\n"), "");
        EXPECT_FALSE(Layer->ScriptFinished);
    }
}

// A closing game (window closed, SIGTERM) ends a scene inside such a call at the first look, the game's
// own time left: the report says the game is closing.
TEST_F(ScriptLibrarySceneTest, AClosingGameEndsALongLibraryCall) {
    const struct {
        const char* data;
        const char* call;
    } cases[] = {
        {"t = {}", "table.move(t, 1, 2^62, 1)\n"},
        {"t = setmetatable({}, {__index = table.concat})", "table.concat(t, '', 1, 2^62)\n"},
        {"keep = {} for i = 1, 20000 do keep[i] = {i} end", "load(collectgarbage)\n"},
        {"s = 'x' for i = 1, 24 do s = s .. s end t = {} for i = 1, 2000 do t[i] = s end", "table.sort(t)\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.call);
        ASSERT_TRUE(MakeLayer());
        FrameNumber = 0;
        Layer->ScriptLimits.InstructionBudget = int64_t{1} << 60;
        ASSERT_EQ(luaL_dostring(Layer->MainState, c.data), LUA_OK) << lua_tostring(Layer->MainState, -1);
        const ProcessorTimeGuard guard(20);
        reckit::QuitPending() = true;
        const std::string out = PlayOneFrame(c.call);
        reckit::QuitPending() = false;
        EXPECT_EQ(out.rfind("ERROR: ", 0), 0u) << out.substr(0, 300);
        EXPECT_NE(out.substr(0, out.find('\n')).find("the game is closing"), std::string::npos)
            << out.substr(0, 300);
        EXPECT_TRUE(Layer->ScriptFinished);
    }
}

// A scene prints at most 64 KiB: lines that fit whole are written, the first that does not is replaced by
// one line saying the rest is dropped, and nothing more of the scene is printed; the scene's own failure is
// still reported whole. 64 lines of 1,023 bytes and their line ends are exactly 64 KiB; 66 lines of 1,000
// bytes pass it at the 66th (65 x 1,001 = 65,065 bytes, 66,066 with it); a line of 1 MB does not fit at all,
// nor one with a text of 32 MB, half the state's memory (a copy of it into the line would not fit there).
// The next scene prints again.
TEST_F(ScriptLibrarySceneTest, AScenePrintsAtMost64KiB) {
    const std::string kLine1023 = std::string(1023, 'y');
    const std::string kDropped = kPrintDroppedLine;
    const char* const kLines =
        "local function line(n) local s = '' for i = 1, n do s = s .. 'y' end return s end\n";
    const struct {
        std::string script;
        std::string printed;  // before the report
    } cases[] = {
        {std::string(kLines) + "local s = line(1023) for i = 1, 64 do print(s) end\nerror('after')\n",
         [&] {
             std::string out;
             for (int i = 0; i < 64; ++i) out += kLine1023 + "\n";
             return out;
         }()},
        {std::string(kLines) + "local s = line(1023) for i = 1, 64 do print(s) end print('z') print('z')\n"
                               "error('after')\n",
         [&] {
             std::string out;
             for (int i = 0; i < 64; ++i) out += kLine1023 + "\n";
             return out + kDropped;
         }()},
        {std::string(kLines) + "local s = line(1000) for i = 1, 100 do print(s) end\nerror('after')\n",
         [&] {
             std::string out;
             for (int i = 0; i < 65; ++i) out += std::string(1000, 'y') + "\n";
             return out + kDropped;
         }()},
        {"local s = 'y' for i = 1, 20 do s = s .. s end for i = 1, 4 do print(s) end\nerror('after')\n",
         kDropped},
        // A string of 32 MB is not copied (a copy would need more memory than the state has left).
        {"local s = 'y' for i = 1, 25 do s = s .. s end print('a', s)\nerror('after')\n", kDropped},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script.substr(0, 120));
        ASSERT_TRUE(MakeLayer());
        FrameNumber = 0;
        const std::string out = PlayOneFrame(c.script);
        EXPECT_EQ(out.substr(0, c.printed.size()), c.printed);
        const std::string report = out.substr(std::min(out.size(), c.printed.size()));
        EXPECT_EQ(report.rfind("ERROR: talk/script/scenario/s.lua:", 0), 0u) << report.substr(0, 300);
        EXPECT_TRUE(Layer->ScriptFinished);
        Layer->Reset();
        EXPECT_EQ(PlayOneFrame("print('next')\ng_ADVObject:messageNoName('x', nil)\n"), "next\n");
    }
}

// What each scene prints is counted apart: a scene that printed its 64 KiB leaves the next scene its own,
// and a finalizer of the first that prints while the next one plays counts as the first (its line is
// dropped).
TEST_F(ScriptLibrarySceneTest, EachScenePrintsItsOwn64KiB) {
    ASSERT_TRUE(MakeLayer());
    // 64 x 1,024 bytes: the line has no room for its line end.
    const std::string kFill =
        "local s = 'y' for i = 1, 10 do s = s .. s end local k = s for i = 1, 63 do s = s .. k end\n";
    std::string out =
        PlayOneFrame(kFill +
                     "held = setmetatable({}, {__gc = function() ran = true print('finalizer') end})\n"
                     "print(s) print('a')\ng_ADVObject:messageNoName('x', nil)\n");
    EXPECT_EQ(out, kPrintDroppedLine);
    Layer->Reset();
    testing::internal::CaptureStdout();
    WriteScript("talk/script/scenario/s.lua",
                "held = nil collectgarbage()\nprint('b')\ng_ADVObject:messageNoName('x', nil)\n");
    StartScene("talk/script/scenario/s.lua");
    Frame();
    Frame();
    out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out, "b\n");
    lua_getglobal(Layer->MainState, "ran");
    EXPECT_TRUE(lua_toboolean(Layer->MainState, -1));  // the finalizer did run
    lua_pop(Layer->MainState, 1);
}

}  // namespace
