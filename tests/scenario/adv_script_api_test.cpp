// The numbers a talk script hands the API: every operation with a number parameter (each overload,
// constructor and property setter, and the faces read from a table) played as a scene with the ends of the
// int and float ranges, NaN and the infinities in each parameter, and with the ends of the parameter's own
// range. A number outside its range ends the scene with the report naming the operation and the parameter;
// an accepted one plays a few frames with what it made (the sanitizers of the test build stop at any
// undefined behaviour). The table below is the one of docs/talk-api.md: the registrations and the page must
// both agree with it. Also the two reports of numbers that once reached undefined behaviour; every overload
// called under a script's metamethods on every table of the API it can reach; and every function a script
// can reach held to the list beside docs/talk-scripts.md.
#include "scenario/lua/adv_script_api.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <limits>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input.h"
#include "engine/wipe_manager.h"
#include "game/core/character_manager.h"
#include "platform/record/record_image.h"
#include "scenario/adv_manager.h"
#include "scenario/kivkiv_adv.h"
#include "scenario/lua/lua_binding.h"
#include "tests/scenario/talk_fixture.h"

namespace {

// A range as the page writes it: both ends included; a whole parameter compares the number truncated.
struct Range {
    double lo, hi;
};
constexpr Range kFrames{0, 216000};
constexpr Range kSignedFrames{-216000, 216000};
constexpr Range kAmount{-16777216, 16777216};
constexpr Range kTable{-1000000, 1000000};
constexpr Range kByte{0, 255};
constexpr Range kReserve{0, 65536};
constexpr Range kAnyInt{-2147483648.0, 2147483647.0};

struct Param {
    const char* name;
    Range range;
    bool whole;  // an int type
};
Param Whole(const char* name, Range range) { return {name, range, true}; }
Param Float(const char* name, Range range) { return {name, range, false}; }

// One operation: how the binding registered it (class, kind, signature; kind "faces" for the faces read
// from a table, which no signature shows), how the page names it, and a scene that calls it with $1, $2 ...
// in place of its number parameters and then uses what it made. `ownError`: a report the operation itself
// may give for an accepted value (empty: none).
struct Operation {
    const char* cls;
    const char* kind;
    const char* signature;
    const char* page;
    std::string scene;
    std::vector<Param> params;
    std::string ownError;
};

// A picture drawable of the scene, to give effects, colours and deletes to.
const std::string kPicture =
    "local o = g_ADVObject:drawImage(0, 'a.png', CADVPoint(10, 10), CADVRect(0, 0, 4, 4), false)\n";
// Character A (registered without pictures) lit at position 0.
const std::string kSpeaker = "g_ADVObject:active('A', 0, nil)\n";
const std::string kBadPosition = "ポジション番号が不正です";

std::vector<Operation> Operations() {
    const auto effect = [](const char* method) {
        return kPicture + "local e = DrawEffect()\ne:" + method + "\no:SetDrawEffect(e)\n";
    };
    const std::vector<Param> move = {Whole("start", kFrames), Whole("duration", kFrames),
                                     Whole("dx", kAmount), Whole("dy", kAmount), Whole("unused", kAnyInt)};
    const std::vector<Param> rotate = {Whole("start", kFrames), Whole("duration", kFrames),
                                       Float("angle", kAmount), Whole("unused", kAnyInt)};
    const std::vector<Param> delta = {Whole("start", kFrames), Whole("duration", kFrames),
                                      Whole("delta", kAmount), Whole("unused", kAnyInt)};
    const std::string image = "g_ADVObject:drawImage(0, 'a.png', p, CADVRect(0, 0, 4, 4), false)\n";
    const std::string source = "g_ADVObject:drawImage(0, 'a.png', CADVPoint(0, 0), r, false)\n";
    return {
        {"CADVPoint",
         "constructor",
         "CADVPoint(float, float)",
         "CADVPoint(x, y)",
         "local p = CADVPoint($1, $2)\n" + image,
         {Float("x", kAmount), Float("y", kAmount)},
         ""},
        {"CADVPoint",
         "method",
         "set(CADVPoint, float, float)",
         "CADVPoint:set",
         "local p = CADVPoint()\np:set($1, $2)\n" + image,
         {Float("x", kAmount), Float("y", kAmount)},
         ""},
        {"CADVPoint",
         "setter",
         "Px(CADVPoint, float)",
         "CADVPoint.Px",
         "local p = CADVPoint()\np.Px = $1\n" + image,
         {Float("value", kAmount)},
         ""},
        {"CADVPoint",
         "setter",
         "Py(CADVPoint, float)",
         "CADVPoint.Py",
         "local p = CADVPoint()\np.Py = $1\n" + image,
         {Float("value", kAmount)},
         ""},
        {"CADVRect",
         "constructor",
         "CADVRect(float, float, float, float)",
         "CADVRect(x, y, w, h)",
         "local r = CADVRect($1, $2, $3, $4)\n" + source,
         {Float("x", kAmount), Float("y", kAmount), Float("w", kAmount), Float("h", kAmount)},
         ""},
        {"CADVRect",
         "method",
         "set(CADVRect, float, float, float, float, float)",
         "CADVRect:set",
         "local r = CADVRect()\nr:set($1, $2, $3, $4, $5)\n" + source,
         {Float("x", kAmount), Float("y", kAmount), Float("w", kAmount), Float("h", kAmount),
          Float("scale", kAmount)},
         ""},
        {"CADVRect",
         "setter",
         "Sx(CADVRect, float)",
         "CADVRect.Sx",
         "local r = CADVRect()\nr.Sx = $1\n" + source,
         {Float("value", kAmount)},
         ""},
        {"CADVRect",
         "setter",
         "Sy(CADVRect, float)",
         "CADVRect.Sy",
         "local r = CADVRect()\nr.Sy = $1\n" + source,
         {Float("value", kAmount)},
         ""},
        // Room for more than a list's 256 steps is the scene's own report.
        {"DrawEffect",
         "constructor",
         "DrawEffect(unsigned int)",
         "DrawEffect(reserve)",
         kPicture + "local e = DrawEffect($1)\ne:move(0, 2, 5, 5, 0)\no:SetDrawEffect(e)\n",
         {Whole("reserve", kReserve)},
         "a draw effect of too many steps"},
        {"DrawEffect", "method", "move(DrawEffect, unsigned int, unsigned int, int, int, int)",
         "DrawEffect:move", effect("move($1, $2, $3, $4, $5)"), move, ""},
        {"DrawEffect", "method", "movePersistent(DrawEffect, unsigned int, unsigned int, int, int, int)",
         "DrawEffect:movePersistent", effect("movePersistent($1, $2, $3, $4, $5)"), move, ""},
        {"DrawEffect", "method", "rotate(DrawEffect, unsigned int, unsigned int, double, int)",
         "DrawEffect:rotate", effect("rotate($1, $2, $3, $4)"), rotate, ""},
        {"DrawEffect", "method", "rotatePersistent(DrawEffect, unsigned int, unsigned int, double, int)",
         "DrawEffect:rotatePersistent", effect("rotatePersistent($1, $2, $3, $4)"), rotate, ""},
        {"DrawEffect", "method", "alpha(DrawEffect, unsigned int, unsigned int, int, int)",
         "DrawEffect:alpha", effect("alpha($1, $2, $3, $4)"), delta, ""},
        {"DrawEffect", "method", "alphaPersistent(DrawEffect, unsigned int, unsigned int, int, int)",
         "DrawEffect:alphaPersistent", effect("alphaPersistent($1, $2, $3, $4)"), delta, ""},
        {"DrawEffect", "method", "color(DrawEffect, unsigned int, unsigned int, int, int)",
         "DrawEffect:color", effect("color($1, $2, $3, $4)"), delta, ""},
        {"DrawEffect", "method", "colorPersistent(DrawEffect, unsigned int, unsigned int, int, int)",
         "DrawEffect:colorPersistent", effect("colorPersistent($1, $2, $3, $4)"), delta, ""},
        // A body of a step ending at 10, and a loop of that loop (frames beyond the frame counter's reach).
        {"DrawEffect",
         "method",
         "loop(DrawEffect, unsigned int, unsigned int, DrawEffect)",
         "DrawEffect:loop",
         kPicture +
             "local b = DrawEffect()\nb:move(0, 10, 5, 0, 0)\nlocal e = DrawEffect()\ne:loop($1, $2, b)\n"
             "local f = DrawEffect()\nf:loop($1, $2, e)\nf:loopPersistent($1, e)\no:SetDrawEffect(f)\n",
         {Whole("start", kFrames), Whole("count", kFrames)},
         ""},
        {"DrawEffect",
         "method",
         "loopPersistent(DrawEffect, unsigned int, DrawEffect)",
         "DrawEffect:loopPersistent",
         kPicture + "local b = DrawEffect()\nb:move(0, 10, 5, 0, 0)\nlocal e = "
                    "DrawEffect()\ne:loopPersistent($1, b)\n"
                    "o:SetDrawEffect(e)\n",
         {Whole("start", kFrames)},
         ""},
        {"IDrawObject",
         "method",
         "SetDelete(IDrawObject, int)",
         "IDrawObject:SetDelete",
         kPicture + "o:SetDelete($1)\n",
         {Whole("updates", kSignedFrames)},
         ""},
        {"IDrawObject",
         "method",
         "SetAlpha(IDrawObject, unsigned char)",
         "IDrawObject:SetAlpha",
         kPicture + "o:SetAlpha($1)\n",
         {Whole("alpha", kByte)},
         ""},
        {"ADV",
         "method",
         "message(ADV, string, string, optional<int>)",
         "g_ADVObject:message",
         kSpeaker + "g_ADVObject:message('A', 'ab', $1)\n",
         {Whole("face", kTable)},
         ""},
        {"ADV",
         "faces",
         "messageMulti",
         "g_ADVObject:messageMulti",
         kSpeaker + "g_ADVObject:messageMulti('A', 'ab', {$1})\n",
         {Whole("faces[1]", kTable)},
         ""},
        {"ADV",
         "method",
         "messageWithVoice(ADV, string, string, int, optional<int>)",
         "g_ADVObject:messageWithVoice",
         kSpeaker + "g_ADVObject:messageWithVoice('A', 'ab', $1, $2)\n",
         {Whole("voice", kTable), Whole("face", kTable)},
         ""},
        {"ADV",
         "method",
         "messageWithVoiceMulti(ADV, string, string, int, value)",
         "g_ADVObject:messageWithVoiceMulti",
         kSpeaker + "g_ADVObject:messageWithVoiceMulti('A', 'ab', $1, nil)\n",
         {Whole("voice", kTable)},
         ""},
        {"ADV",
         "faces",
         "messageWithVoiceMulti",
         "g_ADVObject:messageWithVoiceMulti",
         kSpeaker + "g_ADVObject:messageWithVoiceMulti('A', 'ab', 1, {$1})\n",
         {Whole("faces[1]", kTable)},
         ""},
        {"ADV",
         "method",
         "messageNoName(ADV, string, optional<int>)",
         "g_ADVObject:messageNoName",
         kSpeaker + "g_ADVObject:messageNoName('ab', $1)\n",
         {Whole("position", kTable)},
         ""},
        {"ADV",
         "method",
         "active(ADV, string, optional<int>, optional<int>)",
         "g_ADVObject:active",
         "g_ADVObject:active('A', $1, $2)\n",
         {Whole("position", kTable), Whole("face", kTable)},
         kBadPosition},
        {"ADV",
         "method",
         "inactive(ADV, string, optional<int>, optional<int>)",
         "g_ADVObject:inactive",
         "g_ADVObject:inactive('A', $1, $2)\n",
         {Whole("position", kTable), Whole("face", kTable)},
         kBadPosition},
        {"ADV",
         "method",
         "drawBG(ADV, int)",
         "g_ADVObject:drawBG",
         "g_ADVObject:drawBG($1)\n",
         {Whole("picture", kTable)},
         ""},
        {"ADV",
         "method",
         "wait(ADV, int)",
         "g_ADVObject:wait",
         "g_ADVObject:wait($1)\n",
         {Whole("frames", kFrames)},
         ""},
        {"ADV",
         "method",
         "waitMust(ADV, int)",
         "g_ADVObject:waitMust",
         "g_ADVObject:waitMust($1)\n",
         {Whole("frames", kFrames)},
         ""},
        {"ADV",
         "method",
         "drawImage(ADV, int, string, CADVPoint, CADVRect, bool)",
         "g_ADVObject:drawImage",
         "g_ADVObject:drawImage($1, 'a.png', CADVPoint(10, 10), CADVRect(0, 0, 4, 4), true)\n",
         {Whole("layer", kTable)},
         ""},
        {"ADV",
         "method",
         "changeBGM(ADV, int)",
         "g_ADVObject:changeBGM",
         "g_ADVObject:changeBGM($1)\n",
         {Whole("id", kTable)},
         ""},
        {"ADV",
         "method",
         "playSE(ADV, int)",
         "g_ADVObject:playSE",
         "g_ADVObject:playSE($1)\n",
         {Whole("kind", kTable)},
         ""},
        {"ADV",
         "method",
         "getCharDrawObjByPos(ADV, int)",
         "g_ADVObject:getCharDrawObjByPos",
         kSpeaker + "local o = g_ADVObject:getCharDrawObjByPos($1)\nif o then o:SetDelete(2) end\n",
         {Whole("position", kTable)},
         ""},
        {"ADV",
         "method",
         "setMirror(ADV, int, bool)",
         "g_ADVObject:setMirror",
         "g_ADVObject:setMirror($1, true)\n" + kSpeaker,
         {Whole("position", kTable)},
         ""},
        {"ADV",
         "method",
         "setAutoMode(ADV, bool, optional<int>, optional<int>, optional<int>)",
         "g_ADVObject:setAutoMode",
         "g_ADVObject:setAutoMode(true, $1, $2, $3)\ng_ADVObject:messageNoName('a、。b', nil)\n",
         {Whole("charWait", kFrames), Whole("markWait", kFrames), Whole("endWait", kFrames)},
         ""},
        {"mossADV",
         "method",
         "setMessagePos(mossADV, int, int)",
         "g_MossSpireADVObject:setMessagePos",
         "g_MossSpireADVObject:setMessagePos($1, $2)\ng_ADVObject:messageNoName('ab', nil)\n",
         {Whole("x", kAmount), Whole("y", kAmount)},
         ""},
        {"mossADV",
         "method",
         "setEndingMode(mossADV, int)",
         "g_MossSpireADVObject:setEndingMode",
         "g_MossSpireADVObject:setEndingMode($1)\n",
         {Whole("frames", kSignedFrames)},
         ""},
        {"mossADV",
         "method",
         "setDefaultMode(mossADV, int)",
         "g_MossSpireADVObject:setDefaultMode",
         "g_MossSpireADVObject:setDefaultMode($1)\n",
         {Whole("frames", kSignedFrames)},
         ""},
        {"cWipeManager",
         "method",
         "WipeSet(cWipeManager, int)",
         "cWipeManagerObj:WipeSet",
         "cWipeManagerObj:WipeSet($1)\n",
         {Whole("pattern", kTable)},
         ""},
        {"CharacterManager",
         "method",
         "CreateEffect(CharacterManager, float, float, int, float, int, int, int, int, float, float, int)",
         "cCharacterManagerObj:CreateEffect",
         "cCharacterManagerObj:CreateEffect($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11)\n",
         {Float("x", kAmount), Float("y", kAmount), Whole("kind", kTable), Float("speed", kAmount),
          Whole("angle", kAmount), Whole("sprite", kTable), Whole("alpha", kAmount),
          Whole("alphaStep", kAmount), Float("scale", kAmount), Float("scaleStep", kAmount),
          Whole("life", kSignedFrames)},
         ""},
    };
}

// A number as the scene writes it, and as the report writes it back (Lua's tostring, but "nan" for NaN).
struct Value {
    std::string lua;
    std::string printed;
    double number;
};

std::string Text(double v) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", v);
    return text;
}

// The ends of int and float, -1, 0, NaN and the infinities; the ends of the range and the whole numbers
// just outside it.
std::vector<Value> Values(const Range& range) {
    const double nan = std::numeric_limits<double>::quiet_NaN(),
                 inf = std::numeric_limits<double>::infinity();
    std::vector<Value> values = {
        {"-2147483648", "-2147483648", -2147483648.0},
        {"2147483647", "2147483647", 2147483647.0},
        {"-1", "-1", -1},
        {"0", "0", 0},
        {"3.4e38", "3.4e+38", 3.4e38},
        {"-3.4e38", "-3.4e+38", -3.4e38},
        {"(0/0)", "nan", nan},
        {"math.huge", "inf", inf},
        {"-math.huge", "-inf", -inf},
    };
    for (const double v : {range.lo, range.hi, range.lo - 1, range.hi + 1})
        values.push_back({Text(v), Text(v), v});
    return values;
}

bool Inside(const Param& p, double v) {
    const double compared = p.whole ? std::trunc(v) : v;
    return compared >= p.range.lo && compared <= p.range.hi;  // false for NaN
}

std::string RangeText(const Range& r) { return Text(r.lo) + " to " + Text(r.hi); }

// The report's operation: the member the script calls, or a constructor's class.
std::string ReportName(const Operation& op) {
    const std::string signature = op.signature;
    return signature.substr(0, signature.find('('));
}

// The first line of a scene's report (a backtrace follows it).
std::string FirstLine(const std::string& out) { return out.substr(0, out.find('\n')); }

// The scene with parameter `k` given `value` and every other number 1 (inside every range).
std::string SceneWith(const Operation& op, size_t k, const std::string& value) {
    std::string scene = op.scene;
    for (size_t i = op.params.size(); i-- > 0;) {  // $10 before $1
        const std::string mark = "$" + std::to_string(i + 1);
        for (size_t at = scene.find(mark); at != std::string::npos; at = scene.find(mark, at))
            scene.replace(at, mark.size(), i == k ? value : "1");
    }
    return scene;
}

class ADVScriptAPITest : public talktest::TalkFixture {
protected:
    void SetUp() override {
        TalkFixture::SetUp();
        cCharacterManagerObj.FillPools();
        const int keys[kKeySlotCount] = {200, 208, 203, 205, 44, 45, 44, 45, 46, 31, 32, 1};
        for (int s = 0; s < kKeySlotCount; ++s) g_Input.keyMap[0][s] = keys[s];
        StartManager();
    }
    void TearDown() override {
        Manager.Release();
        cWipeManagerObj = cWipeManager{};
        TalkFixture::TearDown();
    }

    void StartManager() {
        Manager.Release();
        ASSERT_TRUE(Manager.Initialize());
        stCharaEntry a;
        a.Name = a.DisplayName = "A";
        Manager.Layer->Charas["A"] = a;
    }

    // Plays `scene` for `frames` frames (updated and drawn, the transitions and stage effects too) and stops
    // it: what it reported, and whether it ran to its end.
    std::pair<std::string, bool> Play(const std::string& scene, int frames = 4) {
        WriteScript("talk/script/scenario/test.lua", scene + "done = 1\n");
        lua_State* L = Manager.Layer->MainState;
        lua_pushnil(L);
        lua_setglobal(L, "done");
        Manager.StartScenarioFile("talk/script/scenario/test.lua");
        testing::internal::CaptureStdout();
        for (int frame = 0; frame < frames; ++frame) {
            for (int k = 0; k < 256; ++k) g_Input.keys[k] = 0;
            Manager.Update();
            Manager.Draw();
            cWipeManagerObj.Draw();
        }
        const std::string out = testing::internal::GetCapturedStdout();
        lua_getglobal(L, "done");
        const bool done = lua_toboolean(L, -1);
        lua_pop(L, 1);
        Manager.Stop();
        return {out, done};
    }

    ADVManager Manager;
};

// Every operation, every number parameter, every value: outside its range the exact report (and nothing
// after the call ran), inside it no report but the operation's own.
TEST_F(ADVScriptAPITest, EveryNumberOutsideItsRangeEndsTheSceneAndEveryOneInsideItPlays) {
    for (const Operation& op : Operations()) {
        StartManager();
        for (size_t k = 0; k < op.params.size(); ++k) {
            const Param& p = op.params[k];
            for (const Value& v : Values(p.range)) {
                SCOPED_TRACE(std::string(op.page) + " " + p.name + " = " + v.lua);
                const auto [out, done] = Play(SceneWith(op, k, v.lua));
                if (!Inside(p, v.number)) {
                    EXPECT_EQ(FirstLine(out), "ERROR: c-string: '" + ReportName(op) + ": " + p.name + " " +
                                                  v.printed + " is outside " + RangeText(p.range) + "'");
                    EXPECT_FALSE(done);
                } else if (!out.empty()) {
                    EXPECT_EQ(out.find(" is outside "), std::string::npos) << out;
                    EXPECT_FALSE(op.ownError.empty()) << out;
                    if (!op.ownError.empty()) {
                        EXPECT_NE(out.find(op.ownError), std::string::npos) << out;
                    }
                }
            }
        }
    }
}

// The registrations give exactly the table's parameters, names and ranges, for every overload that takes a
// number, and docs/talk-api.md has a row for each.
TEST_F(ADVScriptAPITest, TheRegistrationsAndThePageGiveTheTablesRanges) {
    const std::vector<Operation> ops = Operations();
    const auto registered = luabinding::ListOverloads(Manager.Layer->MainState);
    size_t withNumbers = 0;
    for (const auto& r : registered) {
        if (r.Entry->Numbers.empty()) continue;
        ++withNumbers;
        SCOPED_TRACE(r.Class + " " + r.Entry->Signature);
        const Operation* match = nullptr;
        for (const Operation& op : ops)
            if (r.Class == op.cls && r.Kind == op.kind && r.Entry->Signature == op.signature) match = &op;
        ASSERT_NE(match, nullptr);
        ASSERT_EQ(r.Entry->Numbers.size(), match->params.size());
        for (size_t i = 0; i < match->params.size(); ++i) {
            const luabinding::NumberParam& n = r.Entry->Numbers[i];
            EXPECT_STREQ(n.Number.Name, match->params[i].name);
            EXPECT_EQ(n.Number.Range.Lo, match->params[i].range.lo) << match->params[i].name;
            EXPECT_EQ(n.Number.Range.Hi, match->params[i].range.hi) << match->params[i].name;
            EXPECT_EQ(n.Whole, match->params[i].whole) << match->params[i].name;
        }
    }
    size_t inTable = 0;
    for (const Operation& op : ops) inTable += std::string(op.kind) != "faces";
    EXPECT_EQ(withNumbers, inTable);

    std::ifstream in(std::filesystem::path(NUKU_SOURCE_DIR) / "docs" / "talk-api.md");
    std::stringstream page;
    page << in.rdbuf();
    for (const Operation& op : ops)
        for (const Param& p : op.params) {
            // The page writes a face of a table as faces[i].
            std::string name = p.name;
            if (name == "faces[1]") name = "faces[i]";
            const std::string row =
                "| `" + std::string(op.page) + "` | `" + name + "` | " + RangeText(p.range) + " |";
            EXPECT_NE(page.str().find(row), std::string::npos) << row;
        }
}

// setAutoMode with every wait at int's end, then a message: the reveal added the waits up past int's end
// (undefined behaviour, which the sanitizer build stopped at). The waits are refused, the settings stay,
// and the next scene plays.
TEST_F(ADVScriptAPITest, AutoModeWaitsAtIntsEndAreRefusedBeforeAMessageAddsThemUp) {
    const stMessageSetting before = Manager.Layer->MessageSetting;
    const auto [out, done] = Play(
        "g_ADVObject:setAutoMode(true, 2147483647, 2147483647, 2147483647)\n"
        "g_ADVObject:messageNoName(\"ab\", nil)\n");
    EXPECT_EQ(FirstLine(out), "ERROR: c-string: 'setAutoMode: charWait 2147483647 is outside 0 to 216000'");
    EXPECT_FALSE(done);
    EXPECT_EQ(Manager.Layer->MessageSetting.charWait, before.charWait);
    EXPECT_EQ(Manager.Layer->MessageSetting.markWait, before.markWait);
    EXPECT_EQ(Manager.Layer->MessageSetting.endWait, before.endWait);
    EXPECT_EQ(Play("g_ADVObject:setAutoMode(true, 216000, 216000, 216000)\n").first, "");
}

// A wait of int's lowest end counted down past it (undefined behaviour), and any negative wait counted
// down without end, so the scene never went on. Both are refused; the scene ends at once, the game goes on.
TEST_F(ADVScriptAPITest, NegativeWaitsAreRefusedInsteadOfCountingDownWithoutEnd) {
    for (const char* frames : {"-2147483648", "-1"}) {
        SCOPED_TRACE(frames);
        const auto [out, done] = Play(std::string("g_ADVObject:wait(") + frames + ")\n", 3);
        EXPECT_EQ(FirstLine(out),
                  std::string("ERROR: c-string: 'wait: frames ") + frames + " is outside 0 to 216000'");
        EXPECT_FALSE(done);
    }
    // A wait of 2 frames holds the scene 2 frames (the first frame's resume sets it), then it goes on.
    EXPECT_EQ(Play("g_ADVObject:wait(2)\n", 4), (std::pair<std::string, bool>("", true)));
}

// What a script's metamethods can do to the API (the tables below): a case for every overload the binding
// registered, so that a new function without one fails.

// A metamethod's body, and the first line of the report of a scene where the API ran it (ended with it).
struct Metamethod {
    const char* name;
    const char* body;
    const char* report;
};
// The instruction budget of these scenes: a loop ends within milliseconds.
constexpr int64_t kMetamethodBudget = 200'000;
const Metamethod kMetamethods[] = {
    {"raises", "error('metamethod', 0)", "ERROR: metamethod"},
    {"loops", "while true do end", "the script ran more than 200000 instructions without waiting"},
    {"waits", "adv:wait(1)", "ERROR: attempt to yield across a C-call boundary"},
    {"allocates", "local s = 'x' while true do s = s .. s end", "ERROR: not enough memory"},
};

// A call of each overload as a scene makes it (the class and the signature the binding lists it under; the
// getters and setters of a property share its name), with valid values. `faces`, a table with the
// metamethods, is read by the API: a case that hands it over ends with the metamethod's report. Character
// A is registered (no pictures); character folder talk/chara/a has a setting file.
const std::string kDrawn =
    "local o = adv:drawImage(0, 'a.png', CADVPoint(1, 1), CADVRect(0, 0, 4, 4), false)\n";
const std::string kLit = "adv:active('A', 0, nil)\n";
const struct APICall {
    const char* key;
    std::string call;
    bool readsFaces;
} kAPICalls[] = {
    {"CADVPoint CADVPoint()", "local p = CADVPoint()", false},
    {"CADVPoint CADVPoint(float, float)", "local p = CADVPoint(1, 2)", false},
    {"CADVPoint set(CADVPoint, float, float)", "CADVPoint():set(1, 2)", false},
    {"CADVPoint Px(CADVPoint)", "local x = CADVPoint().Px", false},
    {"CADVPoint Px(CADVPoint, float)", "CADVPoint().Px = 1", false},
    {"CADVPoint Py(CADVPoint)", "local y = CADVPoint().Py", false},
    {"CADVPoint Py(CADVPoint, float)", "CADVPoint().Py = 1", false},
    {"CADVRect CADVRect()", "local r = CADVRect()", false},
    {"CADVRect CADVRect(float, float, float, float)", "local r = CADVRect(1, 2, 3, 4)", false},
    {"CADVRect set(CADVRect, float, float, float, float, float)", "CADVRect():set(1, 2, 3, 4, 1)", false},
    {"CADVRect p(CADVRect)", "local p = CADVRect().p", false},
    {"CADVRect p(CADVRect, CADVPoint)", "CADVRect().p = CADVPoint(1, 2)", false},
    {"CADVRect Sx(CADVRect)", "local x = CADVRect().Sx", false},
    {"CADVRect Sx(CADVRect, float)", "CADVRect().Sx = 1", false},
    {"CADVRect Sy(CADVRect)", "local y = CADVRect().Sy", false},
    {"CADVRect Sy(CADVRect, float)", "CADVRect().Sy = 1", false},
    {"DrawEffect DrawEffect()", "local e = DrawEffect()", false},
    {"DrawEffect DrawEffect(unsigned int)", "local e = DrawEffect(4)", false},
    {"DrawEffect move(DrawEffect, unsigned int, unsigned int, int, int, int)",
     "DrawEffect():move(0, 2, 1, 1, 0)", false},
    {"DrawEffect movePersistent(DrawEffect, unsigned int, unsigned int, int, int, int)",
     "DrawEffect():movePersistent(0, 2, 1, 1, 0)", false},
    {"DrawEffect rotate(DrawEffect, unsigned int, unsigned int, double, int)",
     "DrawEffect():rotate(0, 2, 1, 0)", false},
    {"DrawEffect rotatePersistent(DrawEffect, unsigned int, unsigned int, double, int)",
     "DrawEffect():rotatePersistent(0, 2, 1, 0)", false},
    {"DrawEffect alpha(DrawEffect, unsigned int, unsigned int, int, int)", "DrawEffect():alpha(0, 2, 1, 0)",
     false},
    {"DrawEffect alphaPersistent(DrawEffect, unsigned int, unsigned int, int, int)",
     "DrawEffect():alphaPersistent(0, 2, 1, 0)", false},
    {"DrawEffect color(DrawEffect, unsigned int, unsigned int, int, int)", "DrawEffect():color(0, 2, 1, 0)",
     false},
    {"DrawEffect colorPersistent(DrawEffect, unsigned int, unsigned int, int, int)",
     "DrawEffect():colorPersistent(0, 2, 1, 0)", false},
    {"DrawEffect loop(DrawEffect, unsigned int, unsigned int, DrawEffect)",
     "DrawEffect():loop(0, 2, DrawEffect())", false},
    {"DrawEffect loopPersistent(DrawEffect, unsigned int, DrawEffect)",
     "DrawEffect():loopPersistent(0, DrawEffect())", false},
    {"IDrawObject ClearEffect(IDrawObject)", kDrawn + "o:ClearEffect()", false},
    {"IDrawObject SetDrawEffect(IDrawObject, DrawEffect)", kDrawn + "o:SetDrawEffect(DrawEffect())", false},
    {"IDrawObject AddDrawEffect(IDrawObject, DrawEffect)", kDrawn + "o:AddDrawEffect(DrawEffect())", false},
    {"IDrawObject SetFinal(IDrawObject)", kDrawn + "o:SetFinal()", false},
    {"IDrawObject SetDelete(IDrawObject, int)", kDrawn + "o:SetDelete(2)", false},
    {"IDrawObject GetCount(IDrawObject)", kDrawn + "local n = o:GetCount()", false},
    {"IDrawObject GetAlpha(IDrawObject)", kDrawn + "local a = o:GetAlpha()", false},
    {"IDrawObject SetAlpha(IDrawObject, unsigned char)", kDrawn + "o:SetAlpha(128)", false},
    {"IDrawObject GetColor(IDrawObject)", kDrawn + "local c = o:GetColor()", false},
    {"IDrawObject SetColor(IDrawObject, const char*)", kDrawn + "o:SetColor('0xFF00FF00')", false},
    {"ImageDrawObject SetSrcRect(ImageDrawObject)", kDrawn + "local r = o:SetSrcRect()", false},
    {"ADV message(ADV, string, string, optional<int>)", kLit + "adv:message('A', 'ab', nil)", false},
    {"ADV messageMulti(ADV, string, string, value)", kLit + "adv:messageMulti('A', 'ab', faces)", true},
    {"ADV messageWithVoice(ADV, string, string, int, optional<int>)",
     kLit + "adv:messageWithVoice('A', 'ab', 1, nil)", false},
    {"ADV messageWithVoiceMulti(ADV, string, string, int, value)",
     kLit + "adv:messageWithVoiceMulti('A', 'ab', 1, faces)", true},
    {"ADV messageNoName(ADV, string, optional<int>)", "adv:messageNoName('ab', nil)", false},
    {"ADV active(ADV, string, optional<int>, optional<int>)", "adv:active('A', 0, nil)", false},
    {"ADV inactive(ADV, string, optional<int>, optional<int>)", "adv:inactive('A', 0, nil)", false},
    {"ADV deleteChara(ADV, string)", kLit + "adv:deleteChara('A')", false},
    {"ADV deleteAllChara(ADV)", kLit + "adv:deleteAllChara()", false},
    // The new character's name becomes a global, set raw: _G's metamethods do not run.
    {"ADV regChara(ADV, string, string, string)",
     "adv:regChara('newcomer', 'talk/chara/a', 'N')\n"
     "if rawget(_G, 'newcomer') ~= 'newcomer' then errorf('no global', 0) end",
     false},
    {"ADV drawBG(ADV, int)", "adv:drawBG(1)", false},
    {"ADV wait(ADV, int)", "adv:wait(1)", false},
    {"ADV waitMust(ADV, int)", "adv:waitMust(1)", false},
    {"ADV stopFast(ADV)", "adv:stopFast()", false},
    {"ADV drawImage(ADV, int, string, CADVPoint, CADVRect, bool)", kDrawn, false},
    // The choices are read raw.
    {"ADV setSelectMessage(ADV, value)", "adv:setSelectMessage(setmt({'a', 'b'}, mt))", false},
    {"ADV getSelectResult(ADV)", "local n = adv:getSelectResult()", false},
    {"ADV clearSelectMessage(ADV)", "adv:clearSelectMessage()", false},
    {"ADV changeBGM(ADV, int)", "adv:changeBGM(1)", false},
    {"ADV playSE(ADV, int)", "adv:playSE(0)", false},
    {"ADV CreateImage(ADV, string)", "local i = adv:CreateImage('a.png')", false},
    {"ADV ReleaseImage(ADV, light userdata)", "adv:ReleaseImage(adv:CreateImage('a.png'))", false},
    {"ADV createCache(ADV, string)", "adv:createCache('a.png')", false},
    {"ADV getCharDrawObjByPos(ADV, int)", kLit + "local o = adv:getCharDrawObjByPos(0)", false},
    {"ADV setMirror(ADV, int, bool)", "adv:setMirror(1, true)", false},
    {"ADV setAutoMode(ADV, bool, optional<int>, optional<int>, optional<int>)",
     "adv:setAutoMode(true, nil, nil, nil)", false},
    {"mossADV setMessagePos(mossADV, int, int)", "g_MossSpireADVObject:setMessagePos(1, 2)", false},
    {"mossADV resetMessagePos(mossADV)", "g_MossSpireADVObject:resetMessagePos()", false},
    {"mossADV setEndingMode(mossADV, int)", "g_MossSpireADVObject:setEndingMode(0)", false},
    {"mossADV setDefaultMode(mossADV, int)", "g_MossSpireADVObject:setDefaultMode(0)", false},
    {"cWipeManager WipeSet(cWipeManager, int)", "cWipeManagerObj:WipeSet(0)", false},
    {"CharacterManager CreateEffect(CharacterManager, float, float, int, float, int, int, int, int, float, "
     "float, "
     "int)",
     "cCharacterManagerObj:CreateEffect(200, 300, 3, 1, 0, 0, 255, -4, 1, 0, 60)", false},
};

// Every table of the API that a script can give a metatable: the globals, the libraries and the enums.
// (The class tables and the objects keep theirs hidden: getmetatable gives false, setmetatable refuses.)
const char kReachableTables[] = "{_G, math, table, eDir, WipePaternNum}";

// Takes the metatables off the tables of kReachableTables again, raw, from the host.
void TakeOffMetatables(lua_State* L) {
    lua_rawgeti(L, LUA_REGISTRYINDEX, LUA_RIDX_GLOBALS);
    lua_pushnil(L);
    lua_setmetatable(L, -2);
    for (const char* name : {"math", "table", "eDir", "WipePaternNum"}) {
        lua_getfield(L, -1, name);  // the globals table has no metatable now: a raw read
        if (lua_istable(L, -1)) {
            lua_pushnil(L);
            lua_setmetatable(L, -2);
        }
        lua_pop(L, 1);
    }
    lua_pop(L, 1);
}

// Every overload of the API called with _G, the libraries and the enums given __index and __newindex
// metamethods that raise, loop, wait and allocate: the API runs none of them (the host's own globals are
// set raw) but those of a table handed to it, which end the scene with their report; every case ends its
// scene with a report (the script raises "case over" at its end) and the game goes on, never an abort.
TEST_F(ADVScriptAPITest, ScriptMetamethodsOnTheReachableTablesEndTheSceneWithAReportWhateverTheAPIDoes) {
    WriteFile("talk/chara/a/setting.xml",
              "<talk><image><name>a</name><ext>png</ext><width>1</width><height>1</height>"
              "<center_x>0</center_x><side_face_num>1</side_face_num><face_num>1</face_num>"
              "<face_x>0</face_x><face_y>0</face_y><face_width>1</face_width><face_height>1</face_height>"
              "</image></talk>");
    reckit::AddImageFile("a.png", 4, 4);  // a picture, for ReleaseImage to take
    // Every registered overload has its case.
    std::set<std::string> registered, called;
    for (const auto& r : luabinding::ListOverloads(Manager.Layer->MainState))
        registered.insert(r.Class + " " + r.Entry->Signature);
    for (const APICall& c : kAPICalls) called.insert(c.key);
    EXPECT_EQ(called, registered);

    kivkivADV& layer = *Manager.Layer;
    layer.ScriptLimits.InstructionBudget = kMetamethodBudget;
    layer.ScriptLimits.MemoryLimit = layer.ScriptLimits.MemoryInUse + (size_t{4} << 20);
    for (const APICall& c : kAPICalls)
        for (const Metamethod& m : kMetamethods) {
            SCOPED_TRACE(std::string(c.key) + ", a metamethod that " + m.name);
            const std::string scene =
                "local adv, errorf, setmt, ipairs = g_ADVObject, error, setmetatable, ipairs\n"
                "local function metamethod() " +
                std::string(m.body) +
                " end\n"
                "local mt = {__index = metamethod, __newindex = metamethod}\n"
                "for _, t in ipairs(" +
                kReachableTables +
                ") do setmt(t, mt) end\n"
                "local faces = setmt({}, mt)\n" +
                c.call + "\nerrorf('case over', 0)\n";
            WriteScript("talk/script/scenario/test.lua", scene);
            Manager.StartScenarioFile("talk/script/scenario/test.lua");
            testing::internal::CaptureStdout();
            // Decide and Down now and then: messages go on, a choice is taken.
            for (int frame = 0; frame < 40 && (frame == 0 || !layer.ScriptFinished); ++frame) {
                for (int k = 0; k < 256; ++k) g_Input.keys[k] = 0;
                g_Input.keys[frame % 3 == 0 ? 44 : 208] = frame % 3 != 2;
                Manager.Update();
                Manager.Draw();
            }
            const std::string out = testing::internal::GetCapturedStdout();
            EXPECT_TRUE(layer.ScriptFinished);
            if (c.readsFaces)
                EXPECT_NE(FirstLine(out).find(m.report), std::string::npos) << out;
            else
                EXPECT_EQ(FirstLine(out), "ERROR: case over") << out;
            Manager.Stop();
            TakeOffMetatables(layer.MainState);
        }
    // The game goes on: a scene with a message plays to its end.
    EXPECT_EQ(Play("g_ADVObject:active('A', 0, nil)\ng_ADVObject:drawBG(1)\n"),
              (std::pair<std::string, bool>("", true)));
}

// Every function a talk script can reach, as it reaches them: the globals and the tables below them
// (walked raw, as next walks them), the metatables getmetatable gives it, the iterators pairs and ipairs
// hand out, and the members of the API's classes (constructors "Class()", methods "Class:member",
// properties "Class.member"). Each is listed in docs/talk-scripts-reachable.txt, and each name listed there
// is reachable: a newcomer that nobody has classified fails, and so does a name that has gone.
TEST_F(ADVScriptAPITest, EveryReachableFunctionIsListedBesideTheTalkScriptPage) {
    const auto [out, done] = Play(
        "local names, seen, functions = {}, {}, {}\n"
        "local function walk(t, prefix)\n"
        "  if seen[t] then return end\n"
        "  seen[t] = true\n"
        "  for k, v in next, t do\n"
        "    local name = prefix .. tostring(k)\n"
        "    if type(v) == 'function' then names[#names + 1] = name functions[v] = true end\n"
        "    if type(v) == 'table' then walk(v, name .. '.') end\n"
        "    local mt = getmetatable(v)\n"
        "    if type(mt) == 'table' then walk(mt, 'getmetatable(' .. name .. ').') end\n"
        "  end\n"
        "end\n"
        "walk(_G, '')\n"
        "for _, v in ipairs({_G, 0, '', true, walk}) do\n"
        "  local mt = getmetatable(v)\n"
        "  if type(mt) == 'table' then walk(mt, 'getmetatable(' .. type(v) .. ').') end\n"
        "end\n"
        "for _, f in ipairs({'pairs', 'ipairs'}) do\n"
        "  local iterator = _G[f]({})\n"
        "  if not functions[iterator] then names[#names + 1] = f .. '({})' end\n"
        "end\n"
        "reached = table.concat(names, '\\n')\n",
        1);
    ASSERT_EQ(out, "");
    ASSERT_TRUE(done);
    lua_State* L = Manager.Layer->MainState;
    std::set<std::string> reached;
    lua_getglobal(L, "reached");
    std::stringstream walked(lua_tostring(L, -1) ? lua_tostring(L, -1) : "");
    lua_pop(L, 1);
    for (std::string name; std::getline(walked, name);) reached.insert(name);
    for (const auto& r : luabinding::ListOverloads(L))
        reached.insert(r.Kind == "constructor" ? r.Class + "()"
                       : r.Kind == "method"    ? r.Class + ":" + r.Member
                                               : r.Class + "." + r.Member);

    std::ifstream in(std::filesystem::path(NUKU_SOURCE_DIR) / "docs" / "talk-scripts-reachable.txt");
    ASSERT_TRUE(in.good());
    std::set<std::string> listed;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') listed.insert(line);
    for (const std::string& name : reached)
        EXPECT_EQ(listed.count(name), 1u) << name << " is reachable and not listed";
    for (const std::string& name : listed)
        EXPECT_EQ(reached.count(name), 1u) << name << " is listed and not reachable";
}

}  // namespace
