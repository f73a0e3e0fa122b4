// What a talk scene may make through the script API: each route a script makes something by, just under
// its bound and past it. Past it the scene ends with a report naming what it made too much of; in both
// cases what the scene made for itself (drawables, effect steps, failed picture loads, mirror flags) is gone
// once the scene has been stopped.
#include "scenario/scene_limits.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/input.h"
#include "scenario/adv_manager.h"
#include "scenario/draw_effect_list.h"
#include "scenario/draw_object.h"
#include "scenario/kivkiv_adv.h"
#include "tests/scenario/talk_fixture.h"

namespace {

using std::to_string;

// A Lua expression of a text of `bytes` bytes ("x" doubled up, then cut by concatenation of pieces).
std::string LuaText(size_t bytes) {
    std::string pieces = "local s = ''\n";
    for (size_t bit = 0; (size_t{1} << bit) <= bytes; ++bit)
        if (bytes & (size_t{1} << bit))
            pieces += "do local p = 'x' for i = 1, " + to_string(bit) + " do p = p .. p end s = s .. p end\n";
    return pieces;
}

// `body` run `n` times in a loop (its index i).
std::string Times(size_t n, const std::string& body) {
    return "for i = 1, " + to_string(n) + " do " + body + " end\n";
}

const std::string kImage =
    "g_ADVObject:drawImage(5, 'pic.png', CADVPoint(0, 0), CADVRect(0, 0, 1, 1), false)";
// A picture on a layer that the talk screen's modes leave alone (they clear 0 to 12) and the scene's end
// clears (-12 to 12).
const std::string kModeProofImage =
    "g_ADVObject:drawImage(-5, 'pic.png', CADVPoint(0, 0), CADVRect(0, 0, 1, 1), false)";

class SceneLimitsTest : public talktest::TalkFixture {
protected:
    void SetUp() override {
        TalkFixture::SetUp();
        // Player 1's key map as the key configuration's defaults give it: Esc is skip-all.
        const int keys[kKeySlotCount] = {200, 208, 203, 205, 44, 45, 44, 45, 46, 31, 32, 1};
        for (int s = 0; s < kKeySlotCount; ++s) g_Input.keyMap[0][s] = keys[s];
        // A character whose setting file names pictures that no folder holds.
        WriteFile("talk/chara/a/setting.xml",
                  "<talk><image><name>a</name><ext>png</ext><width>1</width><height>1</height>"
                  "<center_x>0</center_x><side_face_num>1</side_face_num><face_num>1</face_num>"
                  "<face_x>0</face_x><face_y>0</face_y><face_width>1</face_width><face_height>1</face_height>"
                  "</image></talk>");
    }
    void TearDown() override {
        Manager.Release();
        TalkFixture::TearDown();
    }

    ADVManager Manager;
};

// Each route just under its bound and past it (the bound's constant written into the script). `report`:
// the first line of the scene's report, from its start; empty when the scene must not fail. The scenes
// run with character "A" registered (no pictures) and, with `skipAll`, under skip-all from their second
// frame (the scene waits one frame first).
TEST_F(SceneLimitsTest, EachRoutePastItsBoundEndsTheSceneNamingWhatItMadeTooMuchOf) {
    // What is alive is counted once a call has returned: a call that makes a few drawables at once (a name
    // label and a picture) may pass the bound by those. drawImage makes one: the call that meets the bound
    // ends the scene.
    const std::string draws = "ERROR: c-string: 'too many draw objects: ";
    const std::string drawsExactly =
        draws + to_string(kLiveDrawObjectsMax) + " alive, at most " + to_string(kLiveDrawObjectsMax) + "'\n";
    const std::string room = "ERROR: c-string: 'too many draw-effect steps: room for ";
    const std::string steps = "ERROR: c-string: 'a draw effect of too many steps: ";
    const std::string pictures = "ERROR: c-string: 'too many pictures in the picture cache: " +
                                 to_string(kPictureCacheMaxEntries + 1) + ", at most " +
                                 to_string(kPictureCacheMaxEntries) + "'\n";
    const size_t kUnder = 16;  // well above what the talk screen holds at a scene's start
    const std::string name64 = "'" + std::string(kNameMaxBytes, 'n') + "'";
    const std::string name65 = "'" + std::string(kNameMaxBytes + 1, 'n') + "'";
    const struct {
        std::string script;
        std::string report;
        bool skipAll;
    } cases[] = {
        // Draw objects: pictures, full-screen pictures, the stand-ins of skip-all kept by the script,
        // character pictures and name labels dropped within one resume, a mode's window.
        {Times(kLiveDrawObjectsMax - kUnder, kImage), "", false},
        {Times(kLiveDrawObjectsMax, kImage), drawsExactly, false},
        {Times(kLiveDrawObjectsMax, "g_ADVObject:drawBG(0)"), draws, false},
        {"g_ADVObject:wait(1)\nlocal t = {}\n" + Times(kLiveDrawObjectsMax, "t[i] = " + kImage), draws, true},
        {"g_ADVObject:wait(1)\nlocal t = {}\n" +
             Times(kLiveDrawObjectsMax, "t[i] = g_ADVObject:getCharDrawObjByPos(0)"),
         draws, true},
        {"while true do g_ADVObject:active('A', 0, 1) g_ADVObject:active('A', 0, 2) end\n", draws, false},
        {"pcall(function() " + Times(kLiveDrawObjectsMax, kModeProofImage) +
             " end)\ng_MossSpireADVObject:setEndingMode(0)\n",
         draws, false},
        // What is alive past the bound, its report caught, is reported again by the next call, whatever
        // that call makes.
        {"pcall(function() " + Times(kLiveDrawObjectsMax, kImage) + " end)\ng_ADVObject:getSelectResult()\n",
         drawsExactly, false},
        {"pcall(function() " + Times(kLiveDrawObjectsMax, kImage) + " end)\nlocal p = CADVPoint()\n",
         drawsExactly, false},
        // Texts: a message's bytes and its speakers.
        {LuaText(kTextMaxBytes) + "g_ADVObject:messageNoName(s, nil)\n", "", false},
        {LuaText(kTextMaxBytes + 1) + "g_ADVObject:messageNoName(s, nil)\n",
         "ERROR: c-string: 'a message too long: " + to_string(kTextMaxBytes + 1) + " bytes, at most " +
             to_string(kTextMaxBytes) + "'\n",
         false},
        {LuaText(kTextMaxBytes + 1) + "g_ADVObject:message('A', s, nil)\n",
         "ERROR: c-string: 'a message too long: " + to_string(kTextMaxBytes + 1) + " bytes, at most " +
             to_string(kTextMaxBytes) + "'\n",
         false},
        {"g_ADVObject:active('A', 0, nil)\nlocal n = 'A'\n" + Times(kSpeakersMax - 1, "n = n .. ';A'") +
             "g_ADVObject:messageMulti(n, 'x', nil)\n",
         "", false},
        {"g_ADVObject:active('A', 0, nil)\nlocal n = 'A'\n" + Times(kSpeakersMax, "n = n .. ';A'") +
             "g_ADVObject:messageMulti(n, 'x', nil)\n",
         "ERROR: c-string: 'too many speakers in a message: " + to_string(kSpeakersMax + 1) + ", at most " +
             to_string(kSpeakersMax) + "'\n",
         false},
        // Draw-effect steps: one list's, made with room or appended one by one or effect by effect, and
        // the room of every list alive.
        {"local e = DrawEffect(" + to_string(kEffectListMaxSteps) + ")\n" +
             Times(kEffectListMaxSteps, "e:move(0, 1, 1, 1, 0) e:rotatePersistent(0, 1, 1, 0)"),
         "", false},
        {"local e = DrawEffect(" + to_string(kEffectListMaxSteps + 1) + ")\n",
         steps + "room for " + to_string(kEffectListMaxSteps + 1) + ", at most " +
             to_string(kEffectListMaxSteps) + "'\n",
         false},
        {"local e = DrawEffect()\n" + Times(kEffectListMaxSteps + 1, "e:alpha(0, 1, 1, 0)"),
         steps + to_string(kEffectListMaxSteps + 1) + ", at most " + to_string(kEffectListMaxSteps) + "'\n",
         false},
        {"local e = DrawEffect()\n" + Times(kEffectListMaxSteps + 1, "e:colorPersistent(0, 1, 1, 0)"),
         steps + to_string(kEffectListMaxSteps + 1) + ", at most " + to_string(kEffectListMaxSteps) + "'\n",
         false},
        {"local o = " + kImage + "\nlocal e, f = DrawEffect(), DrawEffect()\n" +
             Times(kEffectListMaxSteps - 10, "e:move(0, 1, 1, 1, 0)") + Times(11, "f:move(0, 1, 1, 1, 0)") +
             "o:SetDrawEffect(e)\no:AddDrawEffect(f)\n",
         steps + to_string(kEffectListMaxSteps + 1) + ", at most " + to_string(kEffectListMaxSteps) + "'\n",
         false},
        {"local t = {}\n" + Times(kLiveEffectRoomMax / kEffectListMaxSteps - 8,
                                  "t[i] = DrawEffect(" + to_string(kEffectListMaxSteps) + ")"),
         "", false},
        {"local t = {}\n" + Times(kLiveEffectRoomMax / kEffectListMaxSteps + 1,
                                  "t[i] = DrawEffect(" + to_string(kEffectListMaxSteps) + ")"),
         room, false},
        {"local t = {}\n" + Times(kLiveEffectRoomMax + 1, "t[i] = DrawEffect() t[i]:loop(0, 1, t[i])"), room,
         false},
        {"local t = {}\npcall(function() " +
             Times(kLiveEffectRoomMax / kEffectListMaxSteps + 1,
                   "t[i] = DrawEffect(" + to_string(kEffectListMaxSteps) + ")") +
             " end)\ng_ADVObject:stopFast()\n",
         room, false},
        // The picture cache: its entries by each route, and a path's bytes.
        {Times(kPictureCacheMaxEntries - kUnder, "g_ADVObject:createCache('p' .. i)"), "", false},
        {Times(kPictureCacheMaxEntries, "g_ADVObject:createCache('p' .. i)"), pictures, false},
        {Times(kPictureCacheMaxEntries, "g_ADVObject:CreateImage('p' .. i)"), pictures, false},
        {Times(kPictureCacheMaxEntries,
               "g_ADVObject:drawImage(5, 'p' .. i, CADVPoint(0, 0), CADVRect(0, 0, 1, 1), false)"),
         pictures, false},
        {LuaText(kPicturePathMaxBytes) + "g_ADVObject:createCache(s)\n", "", false},
        {LuaText(kPicturePathMaxBytes + 1) + "g_ADVObject:createCache(s)\n",
         "ERROR: c-string: 'a picture path too long: " + to_string(kPicturePathMaxBytes + 1) +
             " bytes, at most " + to_string(kPicturePathMaxBytes) + "'\n",
         false},
        // Registered characters, their names and folders.
        {Times(kCharasMax - kUnder, "g_ADVObject:regChara('c' .. i, 'talk/chara/a', 'C')"), "", false},
        {Times(kCharasMax + 1, "g_ADVObject:regChara('c' .. i, 'talk/chara/a', 'C')"),
         "ERROR: c-string: 'too many registered characters: " + to_string(kCharasMax + 1) + ", at most " +
             to_string(kCharasMax) + "'\n",
         false},
        {"g_ADVObject:regChara(" + name64 + ", 'talk/chara/a', " + name64 + ")\n", "", false},
        {"g_ADVObject:regChara(" + name65 + ", 'talk/chara/a', 'C')\n",
         "ERROR: c-string: 'a character name too long: " + to_string(kNameMaxBytes + 1) + " bytes, at most " +
             to_string(kNameMaxBytes) + "'\n",
         false},
        {"g_ADVObject:regChara('c', 'talk/chara/a', " + name65 + ")\n",
         "ERROR: c-string: 'a character name too long: " + to_string(kNameMaxBytes + 1) + " bytes, at most " +
             to_string(kNameMaxBytes) + "'\n",
         false},
        {LuaText(kPicturePathMaxBytes + 1) + "g_ADVObject:regChara('c', s, 'C')\n",
         "ERROR: c-string: 'a picture path too long: " + to_string(kPicturePathMaxBytes + 1) +
             " bytes, at most " + to_string(kPicturePathMaxBytes) + "'\n",
         false},
        // Mirror flags and choices.
        {Times(kMirrorsMax, "g_ADVObject:setMirror(i, true)"), "", false},
        {Times(kMirrorsMax + 1, "g_ADVObject:setMirror(i, true)"),
         "ERROR: c-string: 'too many mirror flags: " + to_string(kMirrorsMax + 1) + ", at most " +
             to_string(kMirrorsMax) + "'\n",
         false},
        {"local c = {}\n" + Times(kChoicesMax, "c[i] = 'c'") + "g_ADVObject:setSelectMessage(c)\n", "",
         false},
        {"local c = {}\n" + Times(kChoicesMax + 1, "c[i] = 'c'") + "g_ADVObject:setSelectMessage(c)\n",
         "ERROR: c-string: 'too many choices: " + to_string(kChoicesMax + 1) + " or more, at most " +
             to_string(kChoicesMax) + "'\n",
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script.substr(0, 200));
        Manager.Release();
        ASSERT_TRUE(Manager.Initialize());
        kivkivADV& layer = *Manager.Layer;
        stCharaEntry a;
        a.Name = a.DisplayName = "A";
        layer.Charas["A"] = a;
        const int64_t objects = IDrawObject::LiveCount();
        const int64_t effectRoom = stDrawEffectList::LiveRoom();
        const size_t cache = layer.ImageCache.size();

        WriteScript("talk/script/scenario/test.lua", c.script + "done = 1\n");
        Manager.StartScenarioFile("talk/script/scenario/test.lua");
        testing::internal::CaptureStdout();
        for (int frame = 1; frame <= 3; ++frame) {
            for (int k = 0; k < 256; ++k) g_Input.keys[k] = 0;
            if (c.skipAll && frame == 2) g_Input.keys[talktest::kKeyEsc] = 1;
            Manager.Update();
        }
        const std::string out = testing::internal::GetCapturedStdout();
        lua_getglobal(layer.MainState, "done");
        const bool done = lua_toboolean(layer.MainState, -1);
        lua_pop(layer.MainState, 1);
        if (c.report.empty()) {
            EXPECT_EQ(out, "");
            EXPECT_TRUE(done || !layer.ScriptFinished);  // ran to its end, or waits at its last call
        } else {
            EXPECT_EQ(out.rfind(c.report, 0), 0u) << out.substr(0, 300);
            EXPECT_TRUE(Manager.IsFinished());
            EXPECT_FALSE(done);
        }

        Manager.Stop();
        EXPECT_EQ(IDrawObject::LiveCount(), objects);
        EXPECT_EQ(stDrawEffectList::LiveRoom(), effectRoom);
        EXPECT_EQ(layer.ImageCache.size(), cache);
        EXPECT_TRUE(layer.Mirrors.empty());
        // The game goes on: the next scene plays.
        WriteScript("talk/script/scenario/test.lua", "after = 1\n");
        Manager.StartScenarioFile("talk/script/scenario/test.lua");
        Manager.Update();
        EXPECT_TRUE(Manager.IsFinished());
        lua_getglobal(layer.MainState, "after");
        EXPECT_EQ(lua_tointeger(layer.MainState, -1), 1);
        lua_pop(layer.MainState, 1);
        Manager.Stop();
    }
}

// Drawables and draw-effect room alive are counted once a call has returned, whatever it made in between:
// a message whose letters take the drawables past the bound ends the scene when it returns, with the count
// it left. The scene first holds 100 pictures fewer than the bound (and what the talk screen holds), then
// shows a message of 200 letters: its string, a font change before and after them and the 200 letters,
// 203 drawables; each letter is hidden until its frame by an effect of room 2, 400 in all.
TEST_F(SceneLimitsTest, WhatIsAliveIsCountedWhenACallReturns) {
    ASSERT_TRUE(Manager.Initialize());
    kivkivADV& layer = *Manager.Layer;
    WriteScript("talk/script/scenario/test.lua",
                "local t = {}\n" + Times(kLiveDrawObjectsMax - 100, "t[i] = " + kImage) +
                    "g_ADVObject:wait(1)\n" + LuaText(200) + "g_ADVObject:messageNoName(s, nil)\ndone = 1\n");
    Manager.StartScenarioFile("talk/script/scenario/test.lua");
    for (int k = 0; k < 256; ++k) g_Input.keys[k] = 0;
    Manager.Update();
    ASSERT_FALSE(Manager.IsFinished());
    const int64_t before = IDrawObject::LiveCount();
    ASSERT_LE(before, kLiveDrawObjectsMax - 100 + 16);  // the talk screen holds a few
    testing::internal::CaptureStdout();
    for (int frame = 2; frame <= 4; ++frame) Manager.Update();
    const std::string out = testing::internal::GetCapturedStdout();
    EXPECT_EQ(out.rfind("ERROR: c-string: 'too many draw objects: " + to_string(before + 203) +
                            " alive, at most " + to_string(kLiveDrawObjectsMax) + "'\n",
                        0),
              0u)
        << out.substr(0, 300);
    EXPECT_TRUE(Manager.IsFinished());
    lua_getglobal(layer.MainState, "done");
    EXPECT_FALSE(lua_toboolean(layer.MainState, -1));
    lua_pop(layer.MainState, 1);
    Manager.Stop();

    // The same with the room: 255 lists of room 256 (65,280), then the message's 400.
    const int64_t room = stDrawEffectList::LiveRoom();
    WriteScript("talk/script/scenario/test.lua", "local t = {}\n" + Times(255, "t[i] = DrawEffect(256)") +
                                                     "g_ADVObject:wait(1)\n" + LuaText(200) +
                                                     "g_ADVObject:messageNoName(s, nil)\ndone = 1\n");
    Manager.StartScenarioFile("talk/script/scenario/test.lua");
    Manager.Update();
    ASSERT_FALSE(Manager.IsFinished());
    ASSERT_EQ(stDrawEffectList::LiveRoom(), room + 255 * 256);
    testing::internal::CaptureStdout();
    for (int frame = 2; frame <= 4; ++frame) Manager.Update();
    const std::string roomOut = testing::internal::GetCapturedStdout();
    EXPECT_EQ(roomOut.rfind("ERROR: c-string: 'too many draw-effect steps: room for " +
                                to_string(room + 255 * 256 + 400) + " alive, at most " +
                                to_string(kLiveEffectRoomMax) + "'\n",
                            0),
              0u)
        << roomOut.substr(0, 300);
    EXPECT_TRUE(Manager.IsFinished());
}

}  // namespace
