// The Lua binding's runtime: holders and their hidden metatables, member lookup, overload dispatch.
#include "scenario/lua/lua_binding.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <new>
#include <set>

namespace luabinding {

// These four-part tables are told apart by the addresses of the constants, used as light userdata
// keys in a class's metatable. The value 0 is never read, and a script cannot write such a key, so
// no member name can clash with one.
const char kMethodsKey = 0;
const char kGettersKey = 0;
const char kSettersKey = 0;

namespace {

// Its address marks a metatable that RegisterClass made. ToClass requires the mark before it reads
// a userdata as stLuaHolder, and ListOverloads finds the registered classes by it.
const char kHolderTag = 0;
const char kConstructorsKey = 0;
const char kAfterCallKey = 0;
const char kOverloadSetMeta[] = "luabinding.overloads";

// The thread that entered Dispatch last. It is not cleared when the call ends, so CurrentState has
// a meaning only inside a bound call.
lua_State* s_current = nullptr;
// The text of an error about to be raised. It lives outside the dispatcher's frame because lua_error
// longjmps over that frame: nothing there may still own memory.
std::string s_error;

// Both fields are emptied before destroy runs, so a second run finds nothing to destroy and
// ToClass gives null for a holder already finalized. The holder's own destructor is not run, which
// is why Owner has to be reset by hand.
int HolderGc(lua_State* L) {
    auto* holder = static_cast<stLuaHolder*>(lua_touserdata(L, 1));
    if (!holder) return 0;
    void* object = holder->Object;
    holder->Object = nullptr;
    void (*destroy)(void*) = holder->Destroy;
    holder->Destroy = nullptr;
    if (destroy && object) destroy(object);
    holder->Owner.reset();  // left empty: the block itself is Lua's to free
    return 0;
}

// __index (object, key): a method, else a property's value, else nil.
int HolderIndex(lua_State* L) {
    if (lua_type(L, 2) != LUA_TSTRING) {
        lua_pushnil(L);
        return 1;
    }
    lua_pushvalue(L, 2);
    // Methods are looked up before getters, so a method hides a property of the same name. The
    // lookup is raw: the upvalue tables hold the inherited members too, so there is no chain to
    // follow.
    if (lua_rawget(L, lua_upvalueindex(1)) != LUA_TNIL) return 1;
    lua_pop(L, 1);
    lua_pushvalue(L, 2);
    if (lua_rawget(L, lua_upvalueindex(2)) == LUA_TNIL) return 1;
    // The getter found is itself a dispatcher closure. It gets the object alone, without the key,
    // and whatever it raises passes on to the script.
    lua_pushvalue(L, 1);
    lua_call(L, 1, 1);
    return 1;
}

// __newindex (object, key, value): a property's setter; anything else is an error.
int HolderNewIndex(lua_State* L) {
    if (lua_type(L, 2) == LUA_TSTRING) {
        lua_pushvalue(L, 2);
        if (lua_rawget(L, lua_upvalueindex(1)) != LUA_TNIL) {
            lua_pushvalue(L, 1);
            lua_pushvalue(L, 3);
            lua_call(L, 2, 0);
            return 0;
        }
        lua_pop(L, 1);
        lua_pushfstring(L, "no writable member '%s'", lua_tostring(L, 2));
        return lua_error(L);
    }
    lua_pushliteral(L, "no writable member");
    return lua_error(L);
}

// __call of a class table: the constructors with the class table as their first argument.
int CallConstructor(lua_State* L) {
    lua_pushliteral(L, "new");
    if (lua_rawget(L, lua_upvalueindex(1)) == LUA_TNIL) {
        lua_pushliteral(L, "No matching overload found, candidates:\n");
        return lua_error(L);
    }
    // Puts the dispatcher below the arguments already there: class, x, y becomes dispatcher,
    // class, x, y, and lua_call then takes three arguments.
    lua_insert(L, 1);
    lua_call(L, lua_gettop(L) - 1, LUA_MULTRET);
    return lua_gettop(L);
}

// A number as Lua's tostring writes it (integers plainly, floats with 14 digits and ".0" when whole), except
// that every NaN is "nan". Touches nothing on the Lua stack.
void FormatNumber(lua_State* L, int index, char* out, size_t size) {
    if (lua_isinteger(L, index)) {
        std::snprintf(out, size, "%lld", static_cast<long long>(lua_tointeger(L, index)));
        return;
    }
    const double d = lua_tonumber(L, index);
    if (std::isnan(d)) {
        std::snprintf(out, size, "nan");
        return;
    }
    if (std::isinf(d)) {
        std::snprintf(out, size, "%s", d > 0 ? "inf" : "-inf");
        return;
    }
    std::snprintf(out, size, "%.14g", d);
    const size_t length = std::strlen(out);
    // Only digits and a minus sign mean that the float printed as a whole number: 3.0 prints as
    // "3" and becomes "3.0", while "1e+20" and "0.5" stay. The length test keeps room for the two
    // characters and the terminator.
    if (std::strspn(out, "-0123456789") == length && length + 2 < size) std::strcat(out, ".0");
}

// What the state runs around its calls, or null. Reads the registry without raising.
const LuaAfterCall* AfterCallOf(lua_State* L) {
    lua_rawgetp(L, LUA_REGISTRYINDEX, &kAfterCallKey);
    const auto* check = static_cast<const LuaAfterCall*>(lua_touserdata(L, -1));
    lua_pop(L, 1);
    return check;
}

int OverloadSetGc(lua_State* L) {
    auto** box = static_cast<OverloadSet**>(lua_touserdata(L, 1));
    if (box && *box) {
        // The box is emptied after the delete because the closure may still be called once its
        // upvalue is finalized, for example by another finalizer while the state closes. Dispatch
        // then finds no overloads instead of a freed set.
        delete *box;
        *box = nullptr;
    }
    return 0;
}

// Runs `step`, turning what it throws into the outcome and text the dispatcher raises.
enum class eOutcome { Return, Yield, RaiseText, RaiseTop };
template <class Step>
void Guarded(eOutcome& outcome, Step&& step) {
    // The outcome changes only when the step throws or sets it itself, so a second guarded step
    // that succeeds keeps the result of the first. Texts are copied into s_error inside the
    // handler, since what() may not outlive the exception.
    try {
        step();
    } catch (const LuaRaise&) {
        outcome = eOutcome::RaiseTop;
    } catch (const char* text) {
        s_error = std::string("c-string: '") + (text ? text : "") + "'";
        outcome = eOutcome::RaiseText;
    } catch (const std::exception& e) {
        s_error = std::string("std::exception: '") + e.what() + "'";
        outcome = eOutcome::RaiseText;
    } catch (...) {
        s_error = "Unknown C++ exception";
        outcome = eOutcome::RaiseText;
    }
}

// Runs one bound call in three stages: pick an overload and call it under Guarded, run the
// after-call check, then leave and act on the outcome. Errors and yields wait for the last stage
// because lua_error and lua_yield do not return here, so anything placed after them, Leave
// included, would be skipped.
int Dispatch(lua_State* L) {
    eOutcome outcome = eOutcome::Return;
    int results = 0;
    const LuaAfterCall* around = AfterCallOf(L);
    const int entered = around && around->Enter ? around->Enter(L) : 0;
    {
        s_current = L;
        auto** box = static_cast<OverloadSet**>(lua_touserdata(L, lua_upvalueindex(1)));
        bool called = false;
        Guarded(outcome, [&] {
            const Overload* chosen = nullptr;
            if (box && *box)
                for (const Overload& o : (*box)->Overloads)
                    if (o.Match(L)) {
                        // The first match wins, so the order of registration decides between
                        // overloads that accept the same arguments.
                        chosen = &o;
                        break;
                    }
            if (!chosen) {
                s_error = "No matching overload found, candidates:\n";
                if (box && *box)
                    for (const Overload& o : (*box)->Overloads) s_error += o.Signature + "\n";
                outcome = eOutcome::RaiseText;
            } else {
                // Ranges are checked before `called` is set: a number out of range stops the call
                // before it has made anything, and the after-call check is then skipped.
                CheckNumbers(L, *chosen);
                called = true;
                results = chosen->Call(L);
                outcome = chosen->Yields ? eOutcome::Yield : eOutcome::Return;
            }
        });
        // The after-call check sees what the call made, also when it failed; its report comes first.
        if (called && around && around->Check) Guarded(outcome, [around] { around->Check(around->Context); });
    }
    // Every C++ object of the call is gone here.
    if (around && around->Leave) around->Leave(L, entered);
    switch (outcome) {
        case eOutcome::RaiseText:
            lua_pushlstring(L, s_error.data(), s_error.size());
            return lua_error(L);
        // The error value is the one a failed protected call left on top of the stack. The
        // after-call check and Leave must therefore leave the stack as they found it.
        case eOutcome::RaiseTop:
            return lua_error(L);
        case eOutcome::Yield:
            // The stack is emptied so that nothing the method pushed stays behind. With no
            // continuation given, the script's call returns whatever the next resume passes in.
            // lua_yield raises an error when the thread cannot yield, as on the main thread.
            lua_settop(L, 0);
            return lua_yield(L, 0);
        case eOutcome::Return:
            break;
    }
    return results;
}

// Both indices must be absolute, since the loop pushes above them. The copy is shallow: the two
// tables share the same dispatcher closures.
void CopyTable(lua_State* L, int from, int to) {
    lua_pushnil(L);
    while (lua_next(L, from)) {
        // Turns key, value into key, key, value. lua_rawset takes the upper two and leaves one key
        // for the next lua_next.
        lua_pushvalue(L, -2);
        lua_insert(L, -2);
        lua_rawset(L, to);
    }
}

}  // namespace

lua_State* CurrentState() { return s_current; }

void CheckNumber(lua_State* L, int index, const char* operation, const char* parameter, const LuaRange& range,
                 bool whole) {
    bool inside = false;
    if (lua_isinteger(L, index)) {
        // Compared as a double: the ends are whole numbers within 2^32, and rounding a larger integer never
        // brings it inside them.
        const double v = static_cast<double>(lua_tointeger(L, index));
        inside = v >= range.Lo && v <= range.Hi;
    } else {
        const double d = lua_tonumber(L, index);
        // A whole parameter is cut toward zero before the comparison, as its conversion to an
        // integer will do: with 0 to 255, 255.9 passes as 255 and -0.5 as 0, while 256.0 fails. A
        // parameter that is not whole is compared as it is, so 255.9 fails there.
        const double v = whole ? std::trunc(d) : d;  // NaN and the infinities stay what they are
        // Written as "inside" rather than "outside" so that a NaN, for which both comparisons are
        // false, is refused.
        inside = v >= range.Lo && v <= range.Hi;
    }
    if (inside) return;
    // Formatted into a buffer that outlives the throw: the dispatcher copies the text when it catches it.
    static char s_text[512];
    char value[64], lo[64], hi[64];
    FormatNumber(L, index, value, sizeof value);
    std::snprintf(lo, sizeof lo, "%.14g", range.Lo);
    std::snprintf(hi, sizeof hi, "%.14g", range.Hi);
    // Gives for example "messageMulti: faces[2] 1e+20 is outside -1000000 to 1000000". A longer
    // text is cut to the buffer, and the next failure overwrites it.
    std::snprintf(s_text, sizeof s_text, "%s: %s %s is outside %s to %s", operation, parameter, value, lo,
                  hi);
    throw static_cast<const char*>(s_text);
}

void CheckNumbers(lua_State* L, const Overload& overload) {
    for (const NumberParam& p : overload.Numbers) {
        // First is the stack slot of the overload's argument 0: with First 2, Arg 1 is slot 3. The
        // first number out of range throws, so only that one is reported.
        const int index = overload.First + p.Arg;
        if (lua_type(L, index) != LUA_TNUMBER) continue;  // an optional int given nil
        CheckNumber(L, index, overload.Name.c_str(), p.Number.Name, p.Number.Range, p.Whole);
    }
}

// Only the pointer is stored, so the struct must outlive its use by the state. The registry is
// shared by the state's coroutines, so one check covers them all; null removes it.
void SetAfterCallCheck(lua_State* L, const LuaAfterCall* check) {
    if (check)
        lua_pushlightuserdata(L, const_cast<LuaAfterCall*>(check));
    else
        lua_pushnil(L);
    lua_rawsetp(L, LUA_REGISTRYINDEX, &kAfterCallKey);
}

// Gives the object as a `target`, or null when the value is not a holder, has been finalized, or
// is of a class that does not derive from target. The metatable is read through the C API, which
// the "__metatable" field does not block.
void* ToClass(lua_State* L, int index, const LuaClassInfo* target) {
    if (lua_type(L, index) != LUA_TUSERDATA) return nullptr;
    if (!lua_getmetatable(L, index)) return nullptr;
    lua_rawgetp(L, -1, &kHolderTag);
    const bool ours = lua_toboolean(L, -1);
    lua_pop(L, 2);
    if (!ours) return nullptr;
    const auto* holder = static_cast<const stLuaHolder*>(lua_touserdata(L, index));
    void* object = holder->Object;
    const LuaClassInfo* cls = holder->Class;
    if (!object) return nullptr;
    while (cls && cls != target) {
        // The pointer is converted at each step, because a base part may lie at another address
        // than the whole object. An ImageDrawObject asked for as IDrawObject takes one step; an
        // IDrawObject asked for as ImageDrawObject runs out of bases and gives null.
        object = cls->ToBase ? cls->ToBase(object) : nullptr;
        cls = cls->Base;
    }
    return cls ? object : nullptr;
}

void PushHolder(lua_State* L, const LuaClassInfo* cls, void* object, std::shared_ptr<void> owner,
                void (*destroy)(void*), int ownerIndex) {
    // Goes down to the most derived registered class that the object really is, restarting with
    // that class's own Derived after each hit. This is how drawImage, which returns an IDrawObject
    // pointer, hands scripts an ImageDrawObject with its SetSrcRect.
    for (bool moved = true; moved;) {
        moved = false;
        for (const auto& [derived, down] : cls->Derived)
            if (void* p = down(object)) {
                cls = derived;
                object = p;
                moved = true;
                break;
            }
    }
    // Made absolute before the userdata is pushed, which would shift a relative index. 0 means
    // that no Lua value owns the object.
    const int owning = ownerIndex ? lua_absindex(L, ownerIndex) : 0;
    auto* holder = new (lua_newuserdata(L, sizeof(stLuaHolder))) stLuaHolder();
    holder->Class = cls;
    holder->Object = object;
    holder->Owner = std::move(owner);
    holder->Destroy = destroy;
    if (owning) {
        // The user value keeps the owning Lua value alive as long as this holder, whose pointer
        // may lead inside it.
        lua_pushvalue(L, owning);
        lua_setuservalue(L, -2);
    }
    // The class must have been registered on this state, or the lookup gives nil and the holder
    // gets neither members nor "__gc". The metatable is set last, when the holder is fully built,
    // so the finalizer cannot meet a half-filled one.
    lua_rawgetp(L, LUA_REGISTRYINDEX, cls);
    lua_setmetatable(L, -2);
}

void PushDispatcher(lua_State* L, std::unique_ptr<OverloadSet> set) {
    auto** box = static_cast<OverloadSet**>(lua_newuserdata(L, sizeof(OverloadSet*)));
    *box = set.release();
    // Both cases push the metatable, but only the first call on a state creates it and has to fill
    // it.
    if (luaL_newmetatable(L, kOverloadSetMeta)) {
        lua_pushcfunction(L, OverloadSetGc);
        lua_setfield(L, -2, "__gc");
        lua_pushboolean(L, 0);
        lua_setfield(L, -2, "__metatable");
    }
    lua_setmetatable(L, -2);
    lua_pushcclosure(L, Dispatch, 1);
}

// The first overload of a name creates its dispatcher; later ones are appended to the set in that
// dispatcher's first upvalue, so closures already handed out see them too.
void AddOverload(lua_State* L, int table, const char* name, Overload overload) {
    table = lua_absindex(L, table);
    lua_pushstring(L, name);
    if (lua_rawget(L, table) == LUA_TNIL) {
        lua_pop(L, 1);
        auto set = std::make_unique<OverloadSet>();
        set->Overloads.push_back(std::move(overload));
        lua_pushstring(L, name);
        PushDispatcher(L, std::move(set));
        lua_rawset(L, table);
        return;
    }
    lua_getupvalue(L, -1, 1);
    auto** box = static_cast<OverloadSet**>(lua_touserdata(L, -1));
    if (box && *box) (*box)->Overloads.push_back(std::move(overload));
    lua_pop(L, 2);
}

// Leaves just the member table on the stack, with the metatable removed from beneath it.
// RegisterClass must have run for the class on this state.
void PushMemberTable(lua_State* L, const LuaClassInfo* cls, const char* key) {
    lua_rawgetp(L, LUA_REGISTRYINDEX, cls);
    lua_rawgetp(L, -1, key);
    lua_remove(L, -2);
}

void PushConstructorTable(lua_State* L, const LuaClassInfo* cls) {
    PushMemberTable(L, cls, &kConstructorsKey);
}

// Builds the class's metatable, files it in the registry under the address of `cls`, and makes the
// global that constructs. `cls` must stay at that address while the state lives, since holders and
// lookups use it as the key.
void RegisterClass(lua_State* L, LuaClassInfo* cls, const char* name) {
    lua_newtable(L);
    const int meta = lua_gettop(L);
    lua_pushboolean(L, 1);
    lua_rawsetp(L, meta, &kHolderTag);
    // A script's getmetatable gives false and its setmetatable raises an error, so scripts cannot
    // reach or swap the finalizer and the member tables.
    lua_pushboolean(L, 0);
    lua_setfield(L, meta, "__metatable");
    lua_pushcfunction(L, HolderGc);
    lua_setfield(L, meta, "__gc");
    const char* keys[] = {&kMethodsKey, &kGettersKey, &kSettersKey, &kConstructorsKey};
    for (const char* key : keys) {
        lua_newtable(L);
        // Inherited members are copied once, here, so the base must be registered with its members
        // before the derived class; a name added to the base later would not appear. Constructors
        // are left out, since the base's would build a base object.
        if (cls->Base && key != &kConstructorsKey) {
            PushMemberTable(L, cls->Base, key);
            CopyTable(L, lua_gettop(L), lua_gettop(L) - 1);
            lua_pop(L, 1);
        }
        lua_rawsetp(L, meta, key);
    }
    // The order of the pushes fixes the upvalues HolderIndex reads: 1 methods, 2 getters. The
    // closures hold the tables themselves, so members added after this are found as well.
    lua_rawgetp(L, meta, &kMethodsKey);
    lua_rawgetp(L, meta, &kGettersKey);
    lua_pushcclosure(L, HolderIndex, 2);
    lua_setfield(L, meta, "__index");
    lua_rawgetp(L, meta, &kSettersKey);
    lua_pushcclosure(L, HolderNewIndex, 1);
    lua_setfield(L, meta, "__newindex");
    lua_rawsetp(L, LUA_REGISTRYINDEX, cls);

    // The global class table: calling it constructs.
    lua_newtable(L);
    lua_newtable(L);
    PushConstructorTable(L, cls);
    lua_pushcclosure(L, CallConstructor, 1);
    lua_setfield(L, -2, "__call");
    lua_pushboolean(L, 0);
    lua_setfield(L, -2, "__metatable");
    lua_setmetatable(L, -2);
    lua_setglobal(L, name);
}

// The result points into the live overload sets: it holds until an overload is added to one of
// them or the state closes.
std::vector<RegisteredOverload> ListOverloads(lua_State* L) {
    std::vector<RegisteredOverload> out;
    std::set<const OverloadSet*> seen;  // a derived class's members are its base's dispatchers
    // Registered classes first, their own members before those copied from a base (the base comes first).
    std::vector<const LuaClassInfo*> classes;
    lua_pushnil(L);
    while (lua_next(L, LUA_REGISTRYINDEX)) {
        // The registry also holds unrelated entries. The key and value types are tested first, so
        // that the tag is looked up only in tables.
        if (lua_type(L, -2) == LUA_TLIGHTUSERDATA && lua_type(L, -1) == LUA_TTABLE) {
            lua_rawgetp(L, -1, &kHolderTag);
            if (lua_toboolean(L, -1))
                classes.push_back(static_cast<const LuaClassInfo*>(lua_touserdata(L, -3)));
            lua_pop(L, 1);
        }
        lua_pop(L, 1);
    }
    const auto depth = [](const LuaClassInfo* c) {
        int d = 0;
        for (; c->Base; c = c->Base) ++d;
        return d;
    };
    // Bases come first, so a shared dispatcher is listed under the class that defined it:
    // ClearEffect appears for IDrawObject (depth 0), not again for ImageDrawObject (depth 1).
    // Classes of equal depth keep the registry's order, which Lua does not specify.
    std::stable_sort(classes.begin(), classes.end(),
                     [&](const LuaClassInfo* a, const LuaClassInfo* b) { return depth(a) < depth(b); });
    const std::pair<const char*, const char*> tables[] = {{&kConstructorsKey, "constructor"},
                                                          {&kMethodsKey, "method"},
                                                          {&kGettersKey, "getter"},
                                                          {&kSettersKey, "setter"}};
    for (const LuaClassInfo* cls : classes) {
        for (const auto& [key, kind] : tables) {
            PushMemberTable(L, cls, key);
            lua_pushnil(L);
            while (lua_next(L, -2)) {
                // Safe for lua_next only because member keys are strings: lua_tostring would
                // change a number key in place and break the traversal.
                const std::string member = lua_tostring(L, -2);
                if (lua_getupvalue(L, -1, 1)) {
                    auto** box = static_cast<OverloadSet**>(lua_touserdata(L, -1));
                    if (box && *box && seen.insert(*box).second)
                        for (const Overload& o : (*box)->Overloads)
                            out.push_back(
                                {cls->Name, kind, key == &kConstructorsKey ? cls->Name : member, &o});
                    lua_pop(L, 1);
                }
                lua_pop(L, 1);
            }
            lua_pop(L, 1);
        }
    }
    return out;
}

}  // namespace luabinding

// Pushes element i and returns its absolute slot, which the caller must pop. The index may run a
// script's __index or raise, so it happens in a protected call: a failure becomes a C++ exception
// that unwinds the caller's frames, with the error value left on top for Dispatch to raise.
int LuaValue::PushElement(lua_Integer i) const {
    lua_pushcfunction(L, [](lua_State* S) -> int {
        lua_geti(S, 1, lua_tointeger(S, 2));
        return 1;
    });
    lua_pushvalue(L, Index);
    lua_pushinteger(L, i);
    if (lua_pcall(L, 2, 1, 0) != LUA_OK) throw LuaRaise{};
    return lua_gettop(L);
}

// The values are plain integers in an ordinary global table: eDir.right is 0 and eDir.left is 1,
// and a script may pass either wherever a number is taken.
void RegisterLuaEnum(lua_State* L, const char* name, const std::vector<std::pair<const char*, int>>& values) {
    lua_newtable(L);
    for (const auto& [key, value] : values) {
        lua_pushinteger(L, value);
        lua_setfield(L, -2, key);
    }
    lua_setglobal(L, name);
}
