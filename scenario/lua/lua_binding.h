// A thin typed layer over the Lua 5.3 C API for the talk scripts: classes with constructors, methods,
// properties and a base, enums, and overloads chosen by the exact types of the arguments.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <lua.hpp>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

// How a script reaches a C++ object
// ---------------------------------
// Every object is a full userdata holding one stLuaHolder. Its metatable is hidden (getmetatable gives
// false) and the scripts get no debug library, so a script can neither call __gc nor swap metatables. The
// holder releases its object once, in __gc; a holder already released (a finalizer that runs after the
// object's own) matches no argument, so a script sees "No matching overload found" instead of a crash.
//
// Argument rules (exact, there are no default arguments):
// - the number of values must equal the number of parameters (a method's object counts as the first);
// - numbers only from numbers, strings only from strings (nil is no string), booleans only from booleans;
// - every number parameter has a range, given with its name where the operation is registered (the
//   registration does not compile without one); a number outside it (NaN and the infinities included) is
//   refused before the operation runs, with the report "<operation>: <parameter> <value> is outside <lo> to
//   <hi>" as a thrown text (below);
// - int32, uint32 and uint8: the number truncated toward zero, which must lie in the range, so the operation
//   gets exactly that whole number; float and double: the number itself, which must lie in the range;
// - std::optional<int32_t>: nil (none) or a number as for int32; LuaValue: anything;
// - class parameters: only userdata of that class or of a class registered as derived from it.
// Results: int32, uint32 and uint8 become Lua integers; float and double numbers; shared pointers become
// the most-derived registered class of the object (null is nil); a returned reference becomes a holder that
// keeps the method's object (its first argument) alive while the reference lives.
//
// Errors: a thrown `const char*` reaches the script as "c-string: '<text>'", a std::exception as
// "std::exception: '<what>'", anything else as "Unknown C++ exception"; no matching overload as
// "No matching overload found, candidates:\n" and one signature a line. No position is prefixed.
//
// Trap: Debian's Lua is built as C, so lua_error and lua_yield longjmp over C++ frames. Bound functions
// never call them themselves: the dispatcher catches everything, lets every C++ object of the call be
// destroyed, and only then raises or yields. A Lua allocation that fails raises too: the few a call makes
// while its C++ objects live (a holder for its result, a number turned into text) are made in a reserve
// that the state's Enter opens (LuaAfterCall), so that the memory's error comes at the script's next
// allocation instead, past the call.
//
// After every call it made (whether the call returned or threw), the dispatcher runs the state's after-call
// check when one is set (SetAfterCallCheck): what it throws replaces the call's own result or error.

// Thrown by a bound function that has left a Lua error value on top of the stack: the dispatcher raises
// that value as it is (for example the error of indexing a value that cannot be indexed).
struct LuaRaise {};

// Any Lua value, as a parameter: the stack slot of the argument.
struct LuaValue {
    lua_State* L = nullptr;
    int Index = 0;

    int Type() const { return lua_type(L, Index); }
    // Value[i] (metamethods included) run in protected mode. Leaves the element on top of the stack and
    // returns its slot; when indexing raises, leaves the error value on top and throws LuaRaise.
    int PushElement(lua_Integer i) const;
};

// The result of a function that has pushed its one result itself (the constructors).
struct LuaPushed {};

// A picture handle and the like: a light userdata.
struct LuaLightUserdata {
    void* Pointer = nullptr;
};

// The range of a number a script hands to an operation, both ends included. An int parameter compares the
// number truncated toward zero, so its ends are whole numbers inside the parameter's type; a float
// parameter's ends lie inside the float range. NaN and the infinities lie outside every range.
struct LuaRange {
    double Lo = 0;
    double Hi = 0;
};

// A number parameter as its registration declares it: its name in the report, and its range.
struct LuaNumber {
    const char* Name = "?";
    LuaRange Range;
};

// What the dispatcher runs around every call on a state (SetAfterCallCheck). It must outlive the state.
struct LuaAfterCall {
    // After every call (whether it returned or threw): throws as a bound function does.
    void (*Check)(void* context) = nullptr;
    void* Context = nullptr;
    // Before a call's C++ objects are made, and after they are gone, on the thread of the call: neither may
    // raise or throw. Leave gets what Enter returned (calls nest: a call's arguments may run script code that
    // makes calls of its own). Enter opens the room the call's own Lua allocations take (see the trap above).
    int (*Enter)(lua_State* L) = nullptr;
    void (*Leave)(lua_State* L, int entered) = nullptr;
};

// A registered class: its base and the casts along the chain.
struct LuaClassInfo {
    const char* Name = "?";
    const LuaClassInfo* Base = nullptr;
    void* (*ToBase)(void*) = nullptr;  // this class's pointer to its base's
    // Classes registered as derived from this one, each with a checked down cast (null: not one).
    std::vector<std::pair<const LuaClassInfo*, void* (*)(void*)>> Derived;
};

template <class T>
LuaClassInfo& LuaClassOf() {
    static LuaClassInfo info;
    return info;
}

struct stLuaHolder {
    const LuaClassInfo* Class = nullptr;
    void* Object = nullptr;            // an object of Class; null once released
    std::shared_ptr<void> Owner;       // shared holders
    void (*Destroy)(void*) = nullptr;  // unique and value holders
};

namespace luabinding {

// The object of class `target` in the userdata at `index`, or null (not ours, released, another class).
void* ToClass(lua_State* L, int index, const LuaClassInfo* target);
// Pushes a userdata holding `object` as class `cls`, moved down to its most-derived registered class.
// `ownerIndex` (reference holders) is the stack slot of the userdata that must outlive this one, or 0: it is
// the holder's user value, so the pair goes together (the newer holder's __gc first). Allocates only the
// userdata.
void PushHolder(lua_State* L, const LuaClassInfo* cls, void* object, std::shared_ptr<void> owner,
                void (*destroy)(void*), int ownerIndex);

inline int64_t ToInt64(lua_State* L, int index) {
    if (lua_isinteger(L, index)) return lua_tointeger(L, index);
    const double d = lua_tonumber(L, index);
    if (std::isnan(d)) return 0;
    if (d >= 9223372036854775807.0) return std::numeric_limits<int64_t>::max();
    if (d <= -9223372036854775808.0) return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(d);  // truncates toward zero
}

// A whole number inside an int32 range (CheckNumber's): the number truncated toward zero. Defined for any
// number (out of range clamps, NaN gives 0), though a checked one never needs it.
inline int32_t ToInt32(lua_State* L, int index) {
    const int64_t v = ToInt64(L, index);
    if (v > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (v < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(v);
}

// Throws the report of a number outside its range, "<operation>: <parameter> <value> is outside <lo> to
// <hi>", as a text like the API's other errors, when the number at `index` lies outside `range` (compared
// truncated toward zero when `whole`). Reads the number only: nothing on the Lua stack changes.
void CheckNumber(lua_State* L, int index, const char* operation, const char* parameter, const LuaRange& range,
                 bool whole);

// Parameter conversions. Match never raises; Get is called only after every Match succeeded and every
// number was checked against its range. A number parameter's traits: Whole (compared truncated) and the
// ends of its type, which its range must lie within.
template <class T, class Enable = void>
struct Arg;

template <class T>
struct WholeArg {
    static constexpr bool kNumber = true;
    static constexpr bool kWhole = true;
    static constexpr double kLowest = static_cast<double>(std::numeric_limits<T>::lowest());
    static constexpr double kHighest = static_cast<double>(std::numeric_limits<T>::max());
    static bool Match(lua_State* L, int i) { return lua_type(L, i) == LUA_TNUMBER; }
    static T Get(lua_State* L, int i) { return static_cast<T>(ToInt64(L, i)); }  // whole and in range
};
template <class T>
struct FloatArg {
    static constexpr bool kNumber = true;
    static constexpr bool kWhole = false;
    static constexpr double kLowest = static_cast<double>(std::numeric_limits<T>::lowest());
    static constexpr double kHighest = static_cast<double>(std::numeric_limits<T>::max());
    static bool Match(lua_State* L, int i) { return lua_type(L, i) == LUA_TNUMBER; }
    static T Get(lua_State* L, int i) { return static_cast<T>(lua_tonumber(L, i)); }  // finite, in range
};

template <>
struct Arg<int32_t> : WholeArg<int32_t> {
    static const char* Name() { return "int"; }
};
template <>
struct Arg<uint32_t> : WholeArg<uint32_t> {
    static const char* Name() { return "unsigned int"; }
};
template <>
struct Arg<uint8_t> : WholeArg<uint8_t> {
    static const char* Name() { return "unsigned char"; }
};
template <>
struct Arg<float> : FloatArg<float> {
    static const char* Name() { return "float"; }
};
template <>
struct Arg<double> : FloatArg<double> {
    static const char* Name() { return "double"; }
};
template <>
struct Arg<bool> {
    static bool Match(lua_State* L, int i) { return lua_type(L, i) == LUA_TBOOLEAN; }
    static bool Get(lua_State* L, int i) { return lua_toboolean(L, i) != 0; }
    static const char* Name() { return "bool"; }
};
template <>
struct Arg<std::string> {
    static bool Match(lua_State* L, int i) { return lua_type(L, i) == LUA_TSTRING; }
    static std::string Get(lua_State* L, int i) {
        size_t size = 0;
        const char* text = lua_tolstring(L, i, &size);
        return std::string(text, size);
    }
    static const char* Name() { return "string"; }
};
template <>
struct Arg<const char*> {
    static bool Match(lua_State* L, int i) { return lua_type(L, i) == LUA_TSTRING; }
    // Valid while the argument stays on the stack, which is the whole call.
    static const char* Get(lua_State* L, int i) { return lua_tostring(L, i); }
    static const char* Name() { return "const char*"; }
};
// Nil, or a number as for int32 (nil needs no range).
template <>
struct Arg<std::optional<int32_t>> : WholeArg<int32_t> {
    static bool Match(lua_State* L, int i) {
        const int type = lua_type(L, i);
        return type == LUA_TNIL || type == LUA_TNUMBER;
    }
    static std::optional<int32_t> Get(lua_State* L, int i) {
        if (lua_type(L, i) == LUA_TNIL) return std::nullopt;
        return static_cast<int32_t>(ToInt64(L, i));
    }
    static const char* Name() { return "optional<int>"; }
};
template <>
struct Arg<LuaValue> {
    static bool Match(lua_State* L, int i) { return lua_type(L, i) != LUA_TNONE; }
    static LuaValue Get(lua_State* L, int i) { return LuaValue{L, i}; }
    static const char* Name() { return "value"; }
};
template <>
struct Arg<LuaLightUserdata> {
    static bool Match(lua_State* L, int i) { return lua_type(L, i) == LUA_TLIGHTUSERDATA; }
    static LuaLightUserdata Get(lua_State* L, int i) { return LuaLightUserdata{lua_touserdata(L, i)}; }
    static const char* Name() { return "light userdata"; }
};
// A registered class, passed by reference.
template <class T>
struct Arg<T, std::enable_if_t<std::is_class_v<T>>> {
    static bool Match(lua_State* L, int i) { return ToClass(L, i, &LuaClassOf<T>()) != nullptr; }
    static T& Get(lua_State* L, int i) { return *static_cast<T*>(ToClass(L, i, &LuaClassOf<T>())); }
    static const char* Name() { return LuaClassOf<T>().Name; }
};

template <class T>
using ArgOf = Arg<std::remove_cv_t<std::remove_reference_t<T>>>;

// True for the parameter types that take a number (and so need a range).
template <class T, class Enable = void>
struct IsNumberArg : std::false_type {};
template <class T>
struct IsNumberArg<T, std::enable_if_t<ArgOf<T>::kNumber>> : std::true_type {};

// A parameter's traits, false and 0 for one that takes no number.
template <class T>
constexpr bool ArgOfWhole() {
    if constexpr (IsNumberArg<T>::value) return ArgOf<T>::kWhole;
    return false;
}
template <class T>
constexpr double ArgOfLowest() {
    if constexpr (IsNumberArg<T>::value) return ArgOf<T>::kLowest;
    return 0;
}
template <class T>
constexpr double ArgOfHighest() {
    if constexpr (IsNumberArg<T>::value) return ArgOf<T>::kHighest;
    return 0;
}

// The number parameters among Args.
template <class... Args>
inline constexpr size_t kNumbersOf = (size_t{IsNumberArg<Args>::value} + ... + size_t{0});

// The number parameters of a function or member function.
template <class F>
struct NumbersOfCallable;
template <class R, class... Args>
struct NumbersOfCallable<R (*)(Args...)> : std::integral_constant<size_t, kNumbersOf<Args...>> {};
template <class R, class C, class... Args>
struct NumbersOfCallable<R (C::*)(Args...)> : std::integral_constant<size_t, kNumbersOf<Args...>> {};
template <class R, class C, class... Args>
struct NumbersOfCallable<R (C::*)(Args...) const> : std::integral_constant<size_t, kNumbersOf<Args...>> {};

// Result conversions. `self` is the stack slot of the method's object (0 for free functions).
template <class R, class Enable = void>
struct Result;

template <class R>
struct Result<R, std::enable_if_t<std::is_integral_v<R> && !std::is_same_v<R, bool>>> {
    static void Push(lua_State* L, R value, int) { lua_pushinteger(L, static_cast<lua_Integer>(value)); }
};
template <class R>
struct Result<R, std::enable_if_t<std::is_floating_point_v<R>>> {
    static void Push(lua_State* L, R value, int) { lua_pushnumber(L, static_cast<lua_Number>(value)); }
};
template <>
struct Result<bool> {
    static void Push(lua_State* L, bool value, int) { lua_pushboolean(L, value ? 1 : 0); }
};
template <>
struct Result<LuaLightUserdata> {
    static void Push(lua_State* L, LuaLightUserdata value, int) {
        if (value.Pointer)
            lua_pushlightuserdata(L, value.Pointer);
        else
            lua_pushnil(L);
    }
};
template <>
struct Result<LuaPushed> {
    static void Push(lua_State*, LuaPushed, int) {}
};
template <class T>
struct Result<std::shared_ptr<T>> {
    static void Push(lua_State* L, const std::shared_ptr<T>& value, int) {
        if (!value) {
            lua_pushnil(L);
            return;
        }
        PushHolder(L, &LuaClassOf<T>(), const_cast<std::remove_cv_t<T>*>(value.get()),
                   std::const_pointer_cast<void>(std::static_pointer_cast<const void>(value)), nullptr, 0);
    }
};
// A reference into the method's object: keeps that object alive.
template <class T>
struct Result<T&, std::enable_if_t<std::is_class_v<T>>> {
    static void Push(lua_State* L, T& value, int self) {
        PushHolder(L, &LuaClassOf<std::remove_cv_t<T>>(), const_cast<std::remove_cv_t<T>*>(&value), nullptr,
                   nullptr, self);
    }
};

// A number parameter of an overload: its argument (0 for the first Lua value of the call, a method's object
// included), its name and range, and whether it is compared truncated.
struct NumberParam {
    int Arg = 0;
    LuaNumber Number;
    bool Whole = false;
};

// One overload of a Lua-visible name.
struct Overload {
    std::string Name;  // the operation, as the range reports name it
    std::string Signature;
    int First = 1;                     // stack slot of the first Lua argument
    std::vector<NumberParam> Numbers;  // checked before the call, in argument order
    std::function<bool(lua_State*)> Match;
    // Runs the call and pushes its results; returns their number.
    std::function<int(lua_State*)> Call;
    bool Yields = false;  // the coroutine is suspended after the call returns
};

// Throws the first of the overload's numbers that lies outside its range (CheckNumber).
void CheckNumbers(lua_State* L, const Overload& overload);

// The number parameters of Args... given their names and ranges in order (`numbers`, kNumbersOf<Args...>
// of them). A range that does not fit its parameter's type is a mistake of the registration:
// std::logic_error.
template <class... Args>
std::vector<NumberParam> PlaceNumbers(const LuaNumber* numbers) {
    constexpr size_t count = sizeof...(Args);
    constexpr bool number[count + 1] = {IsNumberArg<Args>::value..., false};
    std::vector<NumberParam> out;
    size_t k = 0;
    if constexpr (0 < kNumbersOf<Args...>) {
        constexpr bool whole[count + 1] = {ArgOfWhole<Args>()..., false};
        constexpr double lowest[count + 1] = {ArgOfLowest<Args>()..., 0};
        constexpr double highest[count + 1] = {ArgOfHighest<Args>()..., 0};
        for (size_t i = 0; i < count; ++i) {
            if (!number[i]) continue;
            const LuaNumber& n = numbers[k++];
            const bool fits =
                n.Range.Lo <= n.Range.Hi && n.Range.Lo >= lowest[i] && n.Range.Hi <= highest[i] &&
                (!whole[i] || (n.Range.Lo == std::trunc(n.Range.Lo) && n.Range.Hi == std::trunc(n.Range.Hi)));
            if (!fits)
                throw std::logic_error(std::string("a range that its parameter cannot hold: ") + n.Name);
            out.push_back(NumberParam{static_cast<int>(i), n, whole[i]});
        }
    }
    return out;
}

// The overloads behind one Lua function (the first that matches is called).
struct OverloadSet {
    std::vector<Overload> Overloads;
};

// Arity, per-argument matching, argument list text, then the call, for a C++ callable F taking Args...
// with the Lua arguments starting at stack slot `first`.
template <class R, class... Args, class F, size_t... I>
Overload MakeOverload(const std::string& name, F fn, int first, bool yields, const LuaNumber* numbers,
                      std::index_sequence<I...>) {
    Overload o;
    o.Name = name;
    o.First = first;
    o.Numbers = PlaceNumbers<Args...>(numbers);
    o.Signature = name + "(";
    const char* names[] = {ArgOf<Args>::Name()..., nullptr};
    for (size_t k = 0; k < sizeof...(Args); ++k) o.Signature += std::string(k ? ", " : "") + names[k];
    o.Signature += ")";
    o.Match = [first](lua_State* L) {
        if (lua_gettop(L) != first - 1 + static_cast<int>(sizeof...(Args))) return false;
        return (ArgOf<Args>::Match(L, first + static_cast<int>(I)) && ...);
    };
    o.Call = [fn, first](lua_State* L) -> int {
        if constexpr (std::is_void_v<R>) {
            fn(ArgOf<Args>::Get(L, first + static_cast<int>(I))...);
            return 0;
        } else {
            Result<R>::Push(L, fn(ArgOf<Args>::Get(L, first + static_cast<int>(I))...), first);
            return 1;
        }
    };
    o.Yields = yields;
    return o;
}

// `numbers`: the names and ranges of the number parameters among Args, in order (null when there are none).
template <class R, class... Args, class F>
Overload MakeOverloadOf(const std::string& name, F fn, int first, bool yields, const LuaNumber* numbers) {
    return MakeOverload<R, Args...>(name, std::move(fn), first, yields, numbers,
                                    std::index_sequence_for<Args...>{});
}

// Free functions (the first parameter of a method written as a function is its object).
template <class R, class... Args>
Overload Bind(const std::string& name, R (*fn)(Args...), bool yields, const LuaNumber* numbers,
              int first = 1) {
    return MakeOverloadOf<R, Args...>(name, fn, first, yields, numbers);
}
template <class R, class C, class... Args>
Overload Bind(const std::string& name, R (C::*fn)(Args...), bool yields, const LuaNumber* numbers,
              int first = 1) {
    return MakeOverloadOf<R, C&, Args...>(
        name, [fn](C& self, Args... args) -> R { return (self.*fn)(std::forward<Args>(args)...); }, first,
        yields, numbers);
}
template <class R, class C, class... Args>
Overload Bind(const std::string& name, R (C::*fn)(Args...) const, bool yields, const LuaNumber* numbers,
              int first = 1) {
    return MakeOverloadOf<R, const C&, Args...>(
        name, [fn](const C& self, Args... args) -> R { return (self.*fn)(std::forward<Args>(args)...); },
        first, yields, numbers);
}

// The thread of the call being dispatched (a scene coroutine or the main state).
lua_State* CurrentState();
// Sets the check the dispatcher runs after every call on `L` and its threads (null: none).
void SetAfterCallCheck(lua_State* L, const LuaAfterCall* check);
// Pushes a C closure dispatching over `set` (which the closure then owns).
void PushDispatcher(lua_State* L, std::unique_ptr<OverloadSet> set);
// Adds `overload` to the dispatcher at table[name] of the table at `table` (made when absent).
void AddOverload(lua_State* L, int table, const char* name, Overload overload);

// Registry keys of the tables of a class metatable.
extern const char kMethodsKey;
extern const char kGettersKey;
extern const char kSettersKey;

// Creates the metatable of `cls` (copying its base's members) and the global class table `name`, whose
// call runs the constructors. Leaves nothing on the stack.
void RegisterClass(lua_State* L, LuaClassInfo* cls, const char* name);
// Pushes the member table (kMethodsKey, kGettersKey or kSettersKey) of the metatable of `cls`.
void PushMemberTable(lua_State* L, const LuaClassInfo* cls, const char* key);
// Pushes the constructor table of global class `name`.
void PushConstructorTable(lua_State* L, const LuaClassInfo* cls);

// What a state offers its scripts: every overload of every registered class, once (a derived class's copies
// of its base's members are left out). Kind: "constructor", "method", "getter" or "setter"; Member: the
// Lua name the script writes (the class's name for a constructor).
struct RegisteredOverload {
    std::string Class;
    std::string Kind;
    std::string Member;
    const Overload* Entry = nullptr;  // owned by its dispatcher, which the state keeps
};
std::vector<RegisteredOverload> ListOverloads(lua_State* L);

}  // namespace luabinding

enum class eLuaHolder { Shared, Unique, Value };

// Registers class T (derived from Base when Base is not void) under `name`; members are added by the
// chained calls. The base must be registered first: its members are copied at registration.
template <class T, class Base = void>
class LuaClass {
public:
    LuaClass(lua_State* L, const char* name, eLuaHolder holder) : m_L(L), m_Holder(holder) {
        LuaClassInfo& info = LuaClassOf<T>();
        info.Name = name;
        if constexpr (!std::is_void_v<Base>) {
            static_assert(std::is_base_of_v<Base, T>);
            LuaClassInfo& base = LuaClassOf<Base>();
            info.Base = &base;
            info.ToBase = [](void* p) -> void* { return static_cast<Base*>(static_cast<T*>(p)); };
            if constexpr (std::is_polymorphic_v<Base>) {
                bool known = false;
                for (auto& d : base.Derived) known = known || d.first == &info;
                if (!known)
                    base.Derived.emplace_back(
                        &info, [](void* p) -> void* { return dynamic_cast<T*>(static_cast<Base*>(p)); });
            }
        }
        luabinding::RegisterClass(L, &info, name);
    }

    // A constructor from Args...; one with number parameters takes their names and ranges in order
    // ({{"x", range}, {"y", range}}), one without takes none.
    template <class... Args>
    LuaClass& Constructor() {
        static_assert(luabinding::kNumbersOf<Args...> == 0, "a number parameter needs its name and range");
        return AddConstructor<Args...>(nullptr);
    }
    template <class... Args, size_t N>
    LuaClass& Constructor(const LuaNumber (&numbers)[N]) {
        static_assert(luabinding::kNumbersOf<Args...> == N, "one name and range for each number parameter");
        return AddConstructor<Args...>(numbers);
    }

    // A constructor whose object `make` makes from the arguments (a constructor that checks them first: what
    // it throws reaches the script as a method's error does). The holder owns what it returns.
    template <class... Args>
    LuaClass& Constructor(T* (*make)(Args...)) {
        static_assert(luabinding::kNumbersOf<Args...> == 0, "a number parameter needs its name and range");
        return AddMadeConstructor(make, nullptr);
    }
    template <class... Args, size_t N>
    LuaClass& Constructor(T* (*make)(Args...), const LuaNumber (&numbers)[N]) {
        static_assert(luabinding::kNumbersOf<Args...> == N, "one name and range for each number parameter");
        return AddMadeConstructor(make, numbers);
    }

    // A method (a function whose first parameter is the object, or a member function); one with number
    // parameters takes their names and ranges in order.
    template <class F>
    LuaClass& Method(const char* name, F fn, bool yields = false) {
        static_assert(luabinding::NumbersOfCallable<F>::value == 0,
                      "a number parameter needs its name and range");
        return AddMethod(name, fn, yields, nullptr);
    }
    template <class F, size_t N>
    LuaClass& Method(const char* name, F fn, const LuaNumber (&numbers)[N], bool yields = false) {
        static_assert(luabinding::NumbersOfCallable<F>::value == N,
                      "one name and range for each number parameter");
        return AddMethod(name, fn, yields, numbers);
    }

    // A read-write member. Arithmetic members read as values; class members as references that keep
    // the object alive. A number member takes the range of the values its setter accepts (the report calls
    // the value "value").
    template <class M>
    LuaClass& Property(const char* name, M T::*member) {
        static_assert(!luabinding::IsNumberArg<M>::value, "a number member needs its range");
        return AddProperty(name, member, nullptr);
    }
    template <class M>
    LuaClass& Property(const char* name, M T::*member, const LuaRange& range) {
        static_assert(luabinding::IsNumberArg<M>::value, "only a number member takes a range");
        const LuaNumber value{"value", range};
        return AddProperty(name, member, &value);
    }

private:
    template <class... Args>
    LuaClass& AddConstructor(const LuaNumber* numbers) {
        const eLuaHolder holder = m_Holder;
        luabinding::PushConstructorTable(m_L, &LuaClassOf<T>());
        // Slot 1 of a constructor call is the class table itself.
        luabinding::AddOverload(
            m_L, lua_gettop(m_L), "new",
            luabinding::MakeOverloadOf<LuaPushed, Args...>(
                std::string(LuaClassOf<T>().Name),
                [holder](Args... args) -> LuaPushed {
                    lua_State* L = luabinding::CurrentState();
                    if (holder == eLuaHolder::Shared) {
                        std::shared_ptr<T> object = std::make_shared<T>(std::forward<Args>(args)...);
                        luabinding::PushHolder(L, &LuaClassOf<T>(), object.get(), object, nullptr, 0);
                    } else {
                        // Unique and value holders both own a heap copy of their own.
                        T* object = new T(std::forward<Args>(args)...);
                        luabinding::PushHolder(
                            L, &LuaClassOf<T>(), object, nullptr, [](void* p) { delete static_cast<T*>(p); },
                            0);
                    }
                    return {};
                },
                2, false, numbers));
        lua_pop(m_L, 1);
        return *this;
    }

    template <class... Args>
    LuaClass& AddMadeConstructor(T* (*make)(Args...), const LuaNumber* numbers) {
        const eLuaHolder holder = m_Holder;
        luabinding::PushConstructorTable(m_L, &LuaClassOf<T>());
        luabinding::AddOverload(m_L, lua_gettop(m_L), "new",
                                luabinding::MakeOverloadOf<LuaPushed, Args...>(
                                    std::string(LuaClassOf<T>().Name),
                                    [holder, make](Args... args) -> LuaPushed {
                                        lua_State* L = luabinding::CurrentState();
                                        std::unique_ptr<T> object(make(std::forward<Args>(args)...));
                                        if (holder == eLuaHolder::Shared) {
                                            std::shared_ptr<T> shared(std::move(object));
                                            luabinding::PushHolder(L, &LuaClassOf<T>(), shared.get(), shared,
                                                                   nullptr, 0);
                                        } else {
                                            luabinding::PushHolder(
                                                L, &LuaClassOf<T>(), object.get(), nullptr,
                                                [](void* p) { delete static_cast<T*>(p); }, 0);
                                            object.release();
                                        }
                                        return {};
                                    },
                                    2, false, numbers));
        lua_pop(m_L, 1);
        return *this;
    }

    template <class F>
    LuaClass& AddMethod(const char* name, F fn, bool yields, const LuaNumber* numbers) {
        luabinding::PushMemberTable(m_L, &LuaClassOf<T>(), &luabinding::kMethodsKey);
        luabinding::AddOverload(m_L, lua_gettop(m_L), name, luabinding::Bind(name, fn, yields, numbers));
        lua_pop(m_L, 1);
        return *this;
    }

    template <class M>
    LuaClass& AddProperty(const char* name, M T::*member, const LuaNumber* numbers) {
        luabinding::PushMemberTable(m_L, &LuaClassOf<T>(), &luabinding::kGettersKey);
        if constexpr (std::is_class_v<M>) {
            luabinding::AddOverload(
                m_L, lua_gettop(m_L), name,
                luabinding::MakeOverloadOf<M&, T&>(
                    name, [member](T& self) -> M& { return self.*member; }, 1, false, nullptr));
        } else {
            luabinding::AddOverload(
                m_L, lua_gettop(m_L), name,
                luabinding::MakeOverloadOf<M, T&>(
                    name, [member](T& self) -> M { return self.*member; }, 1, false, nullptr));
        }
        lua_pop(m_L, 1);
        luabinding::PushMemberTable(m_L, &LuaClassOf<T>(), &luabinding::kSettersKey);
        luabinding::AddOverload(
            m_L, lua_gettop(m_L), name,
            luabinding::MakeOverloadOf<void, T&, const M&>(
                name, [member](T& self, const M& value) { self.*member = value; }, 1, false, numbers));
        lua_pop(m_L, 1);
        return *this;
    }

    lua_State* m_L;
    eLuaHolder m_Holder;
};

// A global table of named integers (an enum).
void RegisterLuaEnum(lua_State* L, const char* name, const std::vector<std::pair<const char*, int>>& values);
// Sets global `name` to a raw pointer of registered class T (not owned; null gives nil).
template <class T>
void SetLuaGlobalObject(lua_State* L, const char* name, T* object) {
    if (object)
        luabinding::PushHolder(L, &LuaClassOf<T>(), object, nullptr, nullptr, 0);
    else
        lua_pushnil(L);
    lua_setglobal(L, name);
}
