// The talk scripts' binding: argument matching, conversions, holders and references, error texts, the
// libraries a script sees.
#include "scenario/lua/lua_binding.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "scenario/draw_effect_list.h"
#include "scenario/draw_function_layer.h"
#include "scenario/image_draw_object.h"
#include "tests/scenario/talk_fixture.h"

namespace {

using talktest::TalkFixture;

class LuaBindingTest : public TalkFixture {
protected:
    void SetUp() override {
        TalkFixture::SetUp();
        ASSERT_TRUE(MakeLayer());
        // Registered without pictures: the message rules need the speakers' display names.
        for (const char* name : {"a", "b", "ann"}) {
            stCharaEntry entry;
            entry.Name = name;
            entry.DisplayName = name;
            Layer->Charas[name] = entry;
        }
    }
};

struct Snippet {
    const char* what;
    const char* code;
    const char* expected;  // RunLua's text: "ok ...", "yield", or "error: ..." (exact)
};

const Snippet kSnippets[] = {
    // Points and rectangles. Floats come back as Lua floats.
    {"point constructors", "local a, b = CADVPoint(), CADVPoint(3, 4) return a.Px, a.Py, b.Px, b.Py",
     "ok 0.0 0.0 3.0 4.0"},
    {"point set", "local p = CADVPoint() p:set(5, 6) return p.Px, p.Py", "ok 5.0 6.0"},
    {"p is a reference into its rectangle", "local r = CADVRect(1, 2, 3, 4) r.p.Px = 9 return r.p.Px, r.p.Py",
     "ok 9.0 2.0"},
    {"p keeps its rectangle alive",
     "local r = CADVRect(1, 2, 3, 4) local p = r.p r = nil collectgarbage() collectgarbage() p.Py = 7 "
     "return p.Px, p.Py",
     "ok 1.0 7.0"},
    // set stores Sx = w x scale, Sy = h x scale: 3 x 2 = 6, 4 x 2 = 8.
    {"rect set with scale", "local r = CADVRect() r:set(1, 2, 3, 4, 2) return r.p.Px, r.p.Py, r.Sx, r.Sy",
     "ok 1.0 2.0 6.0 8.0"},
    {"assigning a point copies it",
     "local r = CADVRect() local q = CADVPoint(4, 5) r.p = q q.Px = 0 return r.p.Px", "ok 4.0"},
    {"eDir", "return eDir.right, eDir.left", "ok 0 1"},
    // Exact arity and exact types.
    {"message without its face", "g_ADVObject:message('a', 'b')",
     "error: No matching overload found, candidates:\n"
     "message(ADV, string, string, optional<int>)\n"},
    {"message with nil face yields", "g_ADVObject:active('a', 0, nil) g_ADVObject:message('a', 'b', nil)",
     "yield"},
    {"nil is no string", "g_ADVObject:deleteChara(nil)",
     "error: No matching overload found, candidates:\ndeleteChara(ADV, string)\n"},
    {"a number is no string", "g_ADVObject:deleteChara(5)",
     "error: No matching overload found, candidates:\ndeleteChara(ADV, string)\n"},
    {"a string is no number", "CADVPoint('1', 2)",
     "error: No matching overload found, candidates:\nCADVPoint()\nCADVPoint(float, float)\n"},
    {"a number is no boolean", "g_ADVObject:setMirror(0, 1)",
     "error: No matching overload found, candidates:\nsetMirror(ADV, int, bool)\n"},
    {"an optional int is no string", "g_ADVObject:active('a', 'x', nil)",
     "error: No matching overload found, candidates:\nactive(ADV, string, optional<int>, "
     "optional<int>)\n"},
    {"a point is no effect",
     "local o = g_ADVObject:drawImage(0, 'a.png', CADVPoint(), CADVRect(), false) "
     "o:SetDrawEffect(CADVPoint())",
     "error: No matching overload found, candidates:\nSetDrawEffect(IDrawObject, DrawEffect)\n"},
    {"no constructor", "IDrawObject()", "error: No matching overload found, candidates:\n"},
    // Thrown texts and exceptions, without a position.
    {"thrown text", "g_ADVObject:deleteChara('throw')", "error: c-string: 'x'"},
    {"face that is no number", "g_ADVObject:messageMulti('a;b', 't', {1, 'x'})",
     "error: std::exception: 'unable to make cast'"},
    {"faces that cannot be indexed", "g_ADVObject:messageMulti('a', 't', 5)",
     "error: attempt to index a number value"},
    {"faces nil, false or with holes",
     "g_ADVObject:active('a', 1, nil) g_ADVObject:active('b', 2, nil) "
     "g_ADVObject:messageMulti('a;b', 't', {nil, false})",
     "yield"},
    // Results: integers, the most-derived class, nil for null.
    {"drawImage gives an ImageDrawObject",
     "local o = g_ADVObject:drawImage(2, 'a.png', CADVPoint(1, 2), CADVRect(0, 0, 16, 8), true) "
     "local s = o:SetSrcRect() s:set(3, 4, 5, 6, 1) return o:SetSrcRect().p.Px, o:SetSrcRect().Sy, "
     "o:GetCount()",
     "ok 3.0 6.0 0"},
    {"unsigned results are integers",
     "local o = g_ADVObject:drawImage(0, 'a.png', CADVPoint(), CADVRect(), false) o:SetColor('0xFF102030') "
     "return o:GetColor(), math.type(o:GetColor())",
     "ok 4279246896 integer"},
    // A byte takes 0 to 255 (2.9 truncates to 2), and nothing beyond.
    {"bytes within their range",
     "local o = g_ADVObject:drawImage(0, 'a.png', CADVPoint(), CADVRect(), false) o:SetAlpha(255) local a = "
     "o:GetAlpha() o:SetAlpha(2.9) return a, o:GetAlpha()",
     "ok 255 2"},
    {"a byte past its range",
     "local o = g_ADVObject:drawImage(0, 'a.png', CADVPoint(), CADVRect(), false) o:SetAlpha(256)",
     "error: c-string: 'SetAlpha: alpha 256 is outside 0 to 255'"},
    {"a face past its range", "g_ADVObject:active('a', 0, 1e7)",
     "error: c-string: 'active: face 10000000.0 is outside -1000000 to 1000000'"},
    {"a face in a table past its range", "g_ADVObject:messageMulti('a;b', 't', {1, -1e20})",
     "error: c-string: 'messageMulti: faces[2] -1e+20 is outside -1000000 to 1000000'"},
    {"a property past its range", "local p = CADVPoint() p.Py = 0/0",
     "error: c-string: 'Py: value nan is outside -16777216 to 16777216'"},
    {"a constructor's number past its range", "DrawEffect(-1)",
     "error: c-string: 'DrawEffect: reserve -1 is outside 0 to 65536'"},
    {"no picture at a position is nil", "return g_ADVObject:getCharDrawObjByPos(0)", "ok nil"},
    {"effects build and play",
     "local e = DrawEffect(4) e:move(0, 10, 5, 0, 0) e:loop(10, 2, DrawEffect()) "
     "local o = g_ADVObject:drawImage(0, 'a.png', CADVPoint(), CADVRect(), false) o:SetDrawEffect(e) "
     "o:AddDrawEffect(e) o:SetFinal() o:SetDelete(3) o:ClearEffect() return o:GetCount()",
     "ok 0"},
    // What scripts cannot reach.
    {"metatables are hidden", "return getmetatable(CADVPoint()), getmetatable(CADVPoint)", "ok false false"},
    {"no writable member", "local p = CADVPoint() p.Q = 1", "error: no writable member 'Q'"},
    {"unknown members read nil", "return CADVPoint().Q", "ok nil"},
    {"only base, math and table",
     "return type(io), type(os), type(string), type(utf8), type(coroutine), type(debug), type(package), "
     "type(require), type(math.floor), type(table.insert), type(pcall)",
     "ok nil nil nil nil nil nil nil nil function function function"},
    {"start-up scripts ran", "return libLoaded, regLoaded", "ok true true"},
};

TEST_F(LuaBindingTest, SnippetsGiveTheirResultsOrExactErrors) {
    for (const Snippet& s : kSnippets) EXPECT_EQ(RunLua(s.code), s.expected) << s.what;
}

// Integers truncate toward zero, then must lie in the parameter's range (a wait's: 0 to 216000); a number
// outside it, NaN and the infinities are refused with the value as Lua writes it, and the wait stays as it
// was.
TEST_F(LuaBindingTest, IntegerArgumentsTruncateWithinTheirRange) {
    const struct {
        const char* value;
        int32_t frames;       // the wait set, when accepted
        const char* refused;  // the value as the report writes it, when refused
    } cases[] = {
        {"2.9", 2, nullptr},
        {"-0.9", 0, nullptr},  // truncates to 0
        {"216000", 216000, nullptr},
        {"216000.5", 216000, nullptr},
        {"216001", 0, "216001"},
        {"-1", 0, "-1"},
        {"-2.9", 0, "-2.9"},
        {"0/0", 0, "nan"},
        {"math.huge", 0, "inf"},
        {"-math.huge", 0, "-inf"},
        {"1e20", 0, "1e+20"},
        {"2^31", 0, "2147483648.0"},
        {"math.maxinteger", 0, "9223372036854775807"},
        {"math.mininteger", 0, "-9223372036854775808"},
    };
    for (const auto& c : cases) {
        Layer->WaitFrames = 7;
        const std::string result = RunLua(std::string("g_ADVObject:wait(") + c.value + ")");
        if (c.refused) {
            EXPECT_EQ(result,
                      std::string("error: c-string: 'wait: frames ") + c.refused + " is outside 0 to 216000'")
                << c.value;
            EXPECT_EQ(Layer->WaitFrames, 7) << c.value;
        } else {
            EXPECT_EQ(result, "yield") << c.value;
            EXPECT_EQ(Layer->WaitFrames, c.frames) << c.value;
        }
    }
}

// Float parameters compare the number itself: a point's coordinates take -16777216 to 16777216.
TEST_F(LuaBindingTest, FloatArgumentsWithinTheirRange) {
    EXPECT_EQ(RunLua("local p = CADVPoint(-16777216, 16777216.0) return p.Px, p.Py"),
              "ok -16777216.0 16777216.0");
    EXPECT_EQ(RunLua("local p = CADVPoint(0.5, -0.25) return p.Px, p.Py"), "ok 0.5 -0.25");
    EXPECT_EQ(RunLua("CADVPoint(0, 16777216.5)"),
              "error: c-string: 'CADVPoint: y 16777216.5 is outside -16777216 to 16777216'");
    EXPECT_EQ(RunLua("CADVPoint(-3.4e38, 0)"),
              "error: c-string: 'CADVPoint: x -3.4e+38 is outside -16777216 to 16777216'");
    EXPECT_EQ(RunLua("CADVRect():set(0, 0, 1, 1, -math.huge)"),
              "error: c-string: 'set: scale -inf is outside -16777216 to 16777216'");
}

// After every call on the state (returned or failed, not one refused before it ran) the dispatcher runs the
// state's after-call check; its error replaces the call's result or error.
TEST_F(LuaBindingTest, TheAfterCallCheckRunsAfterEveryCallAndItsErrorComesFirst) {
    static int s_calls = 0;
    static bool s_fail = false;
    static const LuaAfterCall check{[](void*) {
                                        ++s_calls;
                                        if (s_fail) throw "past a bound";
                                    },
                                    nullptr};
    luabinding::SetAfterCallCheck(Layer->MainState, &check);
    s_calls = 0;
    s_fail = false;
    EXPECT_EQ(RunLua("local p = CADVPoint(1, 2) p.Px = 3 return p.Px"), "ok 3.0");
    EXPECT_EQ(s_calls, 3);  // the constructor, the setter and the getter
    EXPECT_EQ(RunLua("g_ADVObject:deleteChara('throw')"), "error: c-string: 'x'");
    EXPECT_EQ(s_calls, 4);
    EXPECT_EQ(RunLua("g_ADVObject:wait(-1)"), "error: c-string: 'wait: frames -1 is outside 0 to 216000'");
    EXPECT_EQ(RunLua("g_ADVObject:wait()"),
              "error: No matching overload found, candidates:\nwait(ADV, int)\n");
    EXPECT_EQ(s_calls, 4);
    s_fail = true;
    EXPECT_EQ(RunLua("return CADVPoint(1, 2)"), "error: c-string: 'past a bound'");
    EXPECT_EQ(RunLua("g_ADVObject:deleteChara('throw')"), "error: c-string: 'past a bound'");
    EXPECT_EQ(RunLua("g_ADVObject:wait(1)"), "error: c-string: 'past a bound'");  // no yield
    EXPECT_EQ(s_calls, 7);
    luabinding::SetAfterCallCheck(Layer->MainState, nullptr);
    EXPECT_EQ(RunLua("g_ADVObject:wait(1)"), "yield");
    EXPECT_EQ(s_calls, 7);
}

// A call whose result meets a full memory still makes it: the holder of a new effect list of 200 slots is
// made in the call's room, the state then holds more than its limit (its next growth fails, past the call),
// and nothing of the call is left once the holder is collected. (A failed allocation inside the call would
// longjmp over its C++ objects: the list, never freed.) The chunk runs once first, so that the stack and the
// call records it needs are there, and the memory is full to the byte with nothing left for the collector to
// free.
TEST_F(LuaBindingTest, ACallsResultIsMadeWhenTheMemoryIsFull) {
    lua_State* L = Layer->MainState;
    stScriptLimits& limits = Layer->ScriptLimits;
    const int64_t room = stDrawEffectList::LiveRoom();
    lua_State* co = lua_newthread(L);
    const int ref = luaL_ref(L, LUA_REGISTRYINDEX);
    ASSERT_EQ(luaL_loadstring(co, "return DrawEffect(200)"), LUA_OK);
    lua_pushvalue(co, -1);
    lua_xmove(co, L, 1);  // the chunk kept for the second run
    ASSERT_EQ(lua_resume(co, nullptr, 0), LUA_OK) << lua_tostring(co, -1);
    lua_settop(co, 0);
    lua_gc(L, LUA_GCCOLLECT, 0);
    ASSERT_EQ(stDrawEffectList::LiveRoom(), room);

    lua_xmove(L, co, 1);
    const size_t limit = limits.MemoryLimit;
    limits.MemoryLimit = limits.MemoryInUse;
    const int status = lua_resume(co, nullptr, 0);
    EXPECT_EQ(status, LUA_OK) << lua_tostring(co, -1);
    EXPECT_EQ(lua_type(co, -1), LUA_TUSERDATA);
    EXPECT_EQ(stDrawEffectList::LiveRoom(), room + 200);
    EXPECT_GT(limits.MemoryInUse, limits.MemoryLimit);
    lua_settop(co, 0);
    limits.MemoryLimit = limit;
    luaL_unref(L, LUA_REGISTRYINDEX, ref);
    lua_gc(L, LUA_GCCOLLECT, 0);
    EXPECT_EQ(stDrawEffectList::LiveRoom(), room);
}

TEST_F(LuaBindingTest, DrawImageAddsItsObjectOnTheLayerWithTheCachedPicture) {
    EXPECT_EQ(
        RunLua("g_ADVObject:drawImage(5, 'img\\\\a.png', CADVPoint(10, 20), CADVRect(1, 2, 30, 40), true)"),
        "ok");
    ASSERT_EQ(Layer->DrawFunctions->Objects.size(), 1u);
    const stLayerObject& entry = *Layer->DrawFunctions->Objects.begin();
    EXPECT_EQ(entry.Layer, 5);
    auto* image = dynamic_cast<ImageDrawObject*>(entry.Object.get());
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->Mirror);
    EXPECT_EQ(image->Base.p.Px, 10);
    EXPECT_EQ(image->Base.Sx, 30);
    EXPECT_EQ(image->SrcRect.p.Py, 2);
    EXPECT_EQ(image->BaseColor, 0xFFFFFFFFu);
    // The backslash path and the slash path are one cache entry.
    EXPECT_EQ(
        RunLua("return g_ADVObject:CreateImage('img/a.png') == g_ADVObject:CreateImage('img\\\\a.png')"),
        "ok true");
    EXPECT_EQ(Layer->ImageCache.size(), 1u);
    EXPECT_EQ(Layer->ImageCache.count("img/a.png"), 1u);
}

// A reference holder keeps the drawable alive after the draw list dropped it; releasing both is clean
// (the address sanitizer watches for a second release or a use after free).
TEST_F(LuaBindingTest, SourceRectKeepsItsDrawableAlive) {
    EXPECT_EQ(RunLua("keep = g_ADVObject:drawImage(0, 'a.png', CADVPoint(), CADVRect(0, 0, 4, 4), "
                     "false):SetSrcRect()"),
              "ok");
    Layer->DrawFunctions->Objects.clear();
    EXPECT_EQ(RunLua("collectgarbage() collectgarbage() keep:set(1, 1, 2, 2, 3) return keep.Sx"), "ok 6.0");
    EXPECT_EQ(RunLua("keep = nil collectgarbage() collectgarbage() return 1"), "ok 1");
}

// A finalizer that runs after the one of an object it reaches sees a released holder: no match, no crash.
// (The point's own finalizer runs inside the collection; a script's table's runs at the end of the frame.)
TEST_F(LuaBindingTest, ReleasedHolderMatchesNothing) {
    EXPECT_EQ(RunLua("local holder = {} "
                     "setmetatable(holder, {__gc = function(t) released = select(2, pcall(function() "
                     "return t.p.Px end)) end}) "
                     "holder.p = CADVPoint(1, 2) holder = nil collectgarbage() collectgarbage()"),
              "ok");
    Frame();
    EXPECT_EQ(RunLua("return released"), "ok No matching overload found, candidates:\nPx(CADVPoint)\n");
}

// A talk screen that implements only what it must: the operations with an empty base do nothing.
TEST_F(LuaBindingTest, TalkScreenBaseOperationsDoNothing) {
    struct LeastScreen : testsupport::RecordingTalkScreen {
        using RecordingTalkScreen::RecordingTalkScreen;
        void Initialize() override { ADVDrawLayer::Initialize(); }
        void Reset() override { ADVDrawLayer::Reset(); }
        void StartScript() override { ADVDrawLayer::StartScript(); }
        void SetAutoIcon(bool on) override { ADVDrawLayer::SetAutoIcon(on); }
    } screen(Layer->DrawFunctions);
    screen.Initialize();
    screen.Reset();
    screen.StartScript();
    screen.SetAutoIcon(true);
    EXPECT_TRUE(screen.Calls.empty());
    EXPECT_EQ(screen.DrawFunctions, Layer->DrawFunctions);
}

TEST_F(LuaBindingTest, SkipAllMakesShowingCallsDoNothing) {
    Layer->SkipAll = true;
    EXPECT_EQ(RunLua("local o = g_ADVObject:drawImage(0, 'a.png', CADVPoint(), CADVRect(), false) "
                     "o:SetAlpha(3) return o:GetAlpha(), g_ADVObject:getSelectResult()"),
              "ok 3 0");
    EXPECT_TRUE(Layer->DrawFunctions->Objects.empty());
    EXPECT_EQ(RunLua("return g_ADVObject:getCharDrawObjByPos(0) ~= nil"), "ok true");
    EXPECT_EQ(RunLua("g_ADVObject:changeBGM(4) g_ADVObject:changeBGM(5) g_ADVObject:drawBG(1)"), "ok");
    EXPECT_TRUE(Layer->DeferredBgmPending);
    EXPECT_EQ(Layer->DeferredBgm, 5);
    EXPECT_TRUE(Layer->Events.empty());
    EXPECT_FALSE(Layer->Recorder->Called("DrawBG 1"));
    Layer->SkipAll = false;
}

TEST_F(LuaBindingTest, SetAutoModeTwiceThenOffRestoresTheWaitsBeforeTheSecondCall) {
    const stMessageSetting defaults;
    EXPECT_EQ(RunLua("g_ADVObject:setAutoMode(true, nil, nil, nil)"), "ok");
    EXPECT_EQ(Layer->Mode, eADVMode::Auto);
    EXPECT_TRUE(Layer->MessageSetting.autoMode);
    EXPECT_EQ(Layer->MessageSetting.charWait, defaults.charWait);
    EXPECT_EQ(RunLua("g_ADVObject:setAutoMode(true, 1, 2, 3) g_ADVObject:setAutoMode(true, 5, 6, 7)"), "ok");
    EXPECT_EQ(Layer->MessageSetting.endWait, 7);
    EXPECT_EQ(RunLua("g_ADVObject:setAutoMode(false, nil, nil, nil)"), "ok");
    EXPECT_EQ(Layer->MessageSetting.charWait, 1);
    EXPECT_EQ(Layer->MessageSetting.markWait, 2);
    EXPECT_EQ(Layer->MessageSetting.endWait, 3);
    EXPECT_FALSE(Layer->MessageSetting.autoMode);
    EXPECT_EQ(Layer->Mode, eADVMode::Message);
    EXPECT_TRUE(Layer->Recorder->Called("SetAutoIcon 0"));
}

TEST_F(LuaBindingTest, SetSelectMessageWithANumberOffersNoChoice) {
    EXPECT_EQ(RunLua("g_ADVObject:setSelectMessage({'a', 2, 'c'})"), "yield");
    EXPECT_EQ(Layer->Mode, eADVMode::Message);
    EXPECT_TRUE(Layer->Recorder->Called("ClearSelection"));
    EXPECT_EQ(RunLua("g_ADVObject:setSelectMessage(7)"), "yield");
    EXPECT_EQ(Layer->Mode, eADVMode::Message);
    EXPECT_EQ(RunLua("g_ADVObject:setSelectMessage({'yes', 'no'})"), "yield");
    EXPECT_EQ(Layer->Mode, eADVMode::Select);
    EXPECT_EQ(Layer->ChoiceCount, 2);
    EXPECT_TRUE(Layer->Recorder->Called("ShowSelection yes no"));
}

// Messages: a backlog entry, newest first, and the text at the speaker's position.
TEST_F(LuaBindingTest, MessagesAddBacklogEntriesAndShowTheirText) {
    EXPECT_EQ(RunLua("g_ADVObject:active('ann', 0, nil) g_ADVObject:messageWithVoice('ann', 'hello', 3, 2)"),
              "yield");
    EXPECT_EQ(RunLua("g_ADVObject:messageNoName('plain', nil)"), "yield");
    ASSERT_EQ(Layer->Backlog.size(), 2u);
    EXPECT_EQ(Layer->Backlog[0].Text, "plain");
    EXPECT_EQ(Layer->Backlog[0].Face, -1);
    EXPECT_EQ(Layer->Backlog[1].CharaName, "ann");
    EXPECT_EQ(Layer->Backlog[1].Voice, 3);
    EXPECT_EQ(Layer->Backlog[1].Face, 2);
    // The voice lasts 30 frames, plus the voice wait of 15.
    EXPECT_TRUE(Layer->Recorder->Called("ShowMessage 0 hello 2 45"));
    EXPECT_TRUE(Layer->Recorder->Called("ShowMessage 0 plain 0 0"));
    for (int i = 0; i < 25; ++i) RunLua("g_ADVObject:messageNoName('m" + std::to_string(i) + "', 1)");
    ASSERT_EQ(Layer->Backlog.size(), kBacklogCapacity);
    EXPECT_EQ(Layer->Backlog.front().Text, "m24");
    EXPECT_EQ(Layer->Backlog.back().Text, "m5");
}

TEST_F(LuaBindingTest, YieldOutsideASceneIsAnError) {
    lua_State* L = Layer->MainState;
    ASSERT_EQ(luaL_loadstring(L, "g_ADVObject:wait(1)"), LUA_OK);
    ASSERT_NE(lua_pcall(L, 0, 0, 0), LUA_OK);
    EXPECT_STREQ(lua_tostring(L, -1), "attempt to yield from outside a coroutine");
    lua_pop(L, 1);
}

}  // namespace
