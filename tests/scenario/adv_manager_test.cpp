// The talk-scene player and the game's scenario layer on the recording kit: the scene table, start and
// stop, release, the talk input's bindings, the text tags, voices and their times, the interface sounds
// and the game's script names (mossADV, the transitions, the stage effects).
#include "scenario/adv_manager.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "assets/bgm_player.h"
#include "assets/sound_catalogue.h"
#include "engine/draw_queue.h"
#include "engine/input.h"
#include "engine/sound/sound_player.h"
#include "engine/wipe_manager.h"
#include "game/core/character_manager.h"
#include "game/save/save_data.h"
#include "platform/record/record_sound.h"
#include "scenario/draw_function_layer.h"
#include "scenario/font_physical_layer.h"
#include "scenario/input_function_layer.h"
#include "scenario/kivkiv_adv.h"
#include "scenario/kivkiv_adv_draw_layer.h"
#include "tests/scenario/talk_fixture.h"
#include "tests/support/talk_recorder.h"

namespace {

using Ids = std::vector<int32_t>;

class ADVManagerTest : public talktest::TalkFixture {
protected:
    void SetUp() override {
        TalkFixture::SetUp();
        g_SoundEnabled = true;
        // Player 1's key map as the key configuration's defaults give it.
        const int keys[kKeySlotCount] = {200, 208, 203, 205, 44, 45, 44, 45, 46, 31, 32, 1};
        const int pads[kKeySlotCount] = {255, 255, 255, 255, 0, 1, 0, 1, 2, 8, 7, 4};
        for (int s = 0; s < kKeySlotCount; ++s) {
            g_Input.keyMap[0][s] = keys[s];
            g_Input.padMap[0][s] = pads[s];
        }
        ASSERT_TRUE(Manager.Initialize());
    }
    void TearDown() override {
        Manager.Release();
        g_SoundEnabled = false;
        TalkFixture::TearDown();
    }

    // A scene script below talk/script/scenario/, started as a path.
    void Play(const std::string& code) {
        WriteScript("talk/script/scenario/test.lua", code);
        Manager.StartScenarioFile("talk/script/scenario/test.lua");
    }
    // One manager frame with exactly these keys down.
    void Step(const std::set<int>& keys = {}) {
        for (int k = 0; k < 256; ++k) g_Input.keys[k] = keys.count(k) ? 1 : 0;
        Manager.Update();
    }
    // A number global of the scene's Lua state (-1 when it is not a number).
    int Global(const char* name) {
        lua_State* L = Manager.Layer->MainState;
        lua_getglobal(L, name);
        const int value = lua_isnumber(L, -1) ? static_cast<int>(lua_tointeger(L, -1)) : -1;
        lua_pop(L, 1);
        return value;
    }
    // Character A, registered without pictures, standing at position 0 (the scene's first resume).
    void RegisterA() {
        stCharaEntry a;
        a.Name = "A";
        a.DisplayName = "A";
        Manager.Layer->Charas["A"] = a;
    }

    ADVManager Manager;
};

TEST(ADVManagerTable, ScenePathsByIdAndIdsWithoutOne) {
    const std::string folder = "talk/script/scenario/";
    struct Row {
        int32_t id;
        const char* file;  // null: no script
    } const rows[] = {
        {0, "talk_00_opening.lua"},
        {1, "talk_01.lua"},
        {11, "talk_04_clear.lua"},
        {17, "talk_06_event02.lua"},
        {31, "talk_06_event02.lua"},
        {18, "talk_06_event03.lua"},
        {32, "talk_06_event03.lua"},
        {22, "talk_exflag02.lua"},
        {23, ".lua"},
        {25, ".lua"},
        {30, "talk_01_02_event.lua"},
        {26, nullptr},
        {29, nullptr},
        {33, nullptr},
        {-1, nullptr},
        {INT32_MIN, nullptr},
    };
    for (const Row& r : rows) {
        const auto path = ADVManager::ScenarioPath(r.id);
        if (r.file == nullptr) {
            EXPECT_FALSE(path.has_value()) << r.id;
        } else {
            ASSERT_TRUE(path.has_value()) << r.id;
            EXPECT_EQ(*path, folder + r.file) << r.id;
        }
    }
}

TEST_F(ADVManagerTest, IdsWithoutScriptChangeNothingAndTheLastIdReadsBack) {
    kivkivADV& layer = *Manager.Layer;
    EXPECT_TRUE(Manager.IsFinished());  // before the first scene
    for (int32_t id : {26, 33, -1}) {
        Manager.StartScenario(id);
        EXPECT_TRUE(Manager.IsFinished()) << id;
        EXPECT_FALSE(layer.StartRequest) << id;
    }
    Manager.StartScenario(31);
    EXPECT_FALSE(Manager.IsFinished());
    EXPECT_TRUE(layer.StartRequest);
    EXPECT_EQ(layer.ScriptPath, "talk/script/scenario/talk_06_event02.lua");
    // A running scene is not touched by an id without a script either.
    Manager.StartScenario(26);
    EXPECT_FALSE(Manager.IsFinished());
    EXPECT_EQ(layer.ScriptPath, "talk/script/scenario/talk_06_event02.lua");
    EXPECT_EQ(testsupport::Talks().RequestedIds, (Ids{26, 33, -1, 31, 26}));
    Manager.Stop();
    EXPECT_TRUE(Manager.IsFinished());
    EXPECT_FALSE(layer.StartRequest);
}

TEST_F(ADVManagerTest, SceneRunsToItsEndAndAMissingScriptEndsAtOnce) {
    Play("n = 1\ng_ADVObject:wait(2)\nn = 2\n");
    Step();
    EXPECT_EQ(Global("n"), 1);
    EXPECT_FALSE(Manager.IsFinished());
    for (int i = 0; i < 4 && !Manager.IsFinished(); ++i) Step();
    EXPECT_EQ(Global("n"), 2);
    EXPECT_TRUE(Manager.IsFinished());
    Manager.Stop();
    // Id 23 names the file ".lua", which no game has: the start reports it and the scene is over.
    Manager.StartScenario(23);
    EXPECT_FALSE(Manager.IsFinished());
    Step();
    EXPECT_TRUE(Manager.IsFinished());
}

TEST_F(ADVManagerTest, AfterReleaseNothingRunsAndIsFinishedIsFalse) {
    Play("g_ADVObject:wait(100)\n");
    Step();
    Manager.Release();
    EXPECT_EQ(Manager.Layer, nullptr);
    EXPECT_FALSE(Manager.IsFinished());
    g_DrawQueue.clear();
    Manager.StartScenario(0);
    Manager.Update();
    Manager.Draw();
    Manager.Stop();
    EXPECT_TRUE(g_DrawQueue.empty());
    EXPECT_FALSE(Manager.IsFinished());
    Manager.Release();  // twice is harmless
}

TEST_F(ADVManagerTest, GameTextSettingsAndFonts) {
    const stMessageSetting& s = Manager.Layer->MessageSetting;
    EXPECT_EQ(s.fontSize, 24);
    EXPECT_EQ(s.rubyFontSize, 12);
    EXPECT_EQ(s.fontFlags, 0);
    EXPECT_EQ(s.rubyFontFlags, 0);
    EXPECT_EQ(s.rubySpacing, 0);
    EXPECT_EQ(s.charSpacing, 0);
    EXPECT_EQ(s.lineSpacing, 10);
    EXPECT_EQ(s.charWait, 1);
    EXPECT_EQ(s.markWait, 12);
    EXPECT_EQ(s.endWait, 120);
    EXPECT_EQ(s.voiceWait, 15);
    EXPECT_TRUE(s.textOptionHandler);
    EXPECT_TRUE(s.iconHandler);
    // The talk screen and the script names came up with the layer.
    EXPECT_EQ(Manager.Layer->Screen, Manager.Layer->DrawLayer);
    EXPECT_NE(Manager.Layer->MainState, nullptr);
}

TEST_F(ADVManagerTest, TalkInputIsBoundFromPlayerOnesMaps) {
    const InputFunctionLayer& in = *Manager.Input;
    using V = std::vector<int32_t>;
    struct Row {
        eInputFunction function;
        V keys, pads;
        bool follows;
    } const rows[] = {
        {eInputFunction::Up, {200}, {}, false},
        {eInputFunction::Down, {208}, {}, false},
        {eInputFunction::Right, {205}, {}, false},
        {eInputFunction::Left, {203}, {}, false},
        {eInputFunction::Decide, {44}, {0}, false},
        {eInputFunction::Cancel, {45}, {1}, false},
        {eInputFunction::HideWindow, {45, 23}, {1}, false},  // Cancel's key, I
        {eInputFunction::Skip, {32, 29, 157}, {7}, false},   // Release's key, both Ctrl
        {eInputFunction::SkipAll, {1, 1}, {4}, false},       // Menu's key (Esc), Esc
        {eInputFunction::Spare9, {}, {}, false},
        {eInputFunction::Auto, {31, 57}, {8}, false},  // Change's key, Space
        {eInputFunction::Backlog, {200}, {}, true},    // follows Up
        {eInputFunction::Reload, {}, {}, false},
    };
    for (const Row& r : rows) {
        const auto f = static_cast<size_t>(r.function);
        EXPECT_EQ(in.Keys[f], r.keys) << f;
        EXPECT_EQ(in.PadButtons[f], r.pads) << f;
        EXPECT_EQ(in.Follows[f].size(), r.follows ? 1u : 0u) << f;
    }
    // Repeats: Skip 5 / 5, the others 30 / 10.
    EXPECT_EQ(in.States[7].RepeatDelay, 5);
    EXPECT_EQ(in.States[7].RepeatInterval, 5);
    EXPECT_EQ(in.States[4].RepeatDelay, 30);
    EXPECT_EQ(in.States[4].RepeatInterval, 10);
    // A changed key map replaces the bindings (nothing is appended twice).
    g_Input.keyMap[0][static_cast<int>(eKeySlot::Decide)] = 28;
    Manager.RefreshInputBindings();
    EXPECT_EQ(in.Keys[4], (V{28}));
    EXPECT_EQ(in.Keys[6], (V{45, 23}));
    EXPECT_EQ(in.Follows[11].size(), 1u);
}

// A key down while a scene is asked for belongs to the scene before: the talk point's Up (a tap of 9 frames
// asks for the scene on its second frame and is held 7 frames into it), or Change (S) or Space, the keys of
// automatic mode, held as a boss's talk starts. Held on, it is no push in the scene: the backlog stays shut
// and automatic mode off. Released and pressed again, it is a push: Up opens the backlog, Change and Space
// turn automatic mode on.
TEST_F(ADVManagerTest, AKeyHeldIntoASceneIsPushedThereOnlyOnceReleasedAndPressedAgain) {
    constexpr int kKeyUp = 200, kKeyS = 31, kKeySpace = 57;
    constexpr int kPadChangeBit = 0x10;  // the kit bit given to pad button index 8, Change's pad button
    g_Input.padCount = 1;
    g_Input.playerPad[0] = 0;
    g_PadButtonTables[0][8] = kPadChangeBit;
    struct Row {
        const char* name;
        std::set<int> keys;
        int padFlags;
        bool backlog;  // the push opens the backlog; else it turns automatic mode on
    } const rows[] = {
        {"the talk point's Up", {kKeyUp}, 0, true},
        {"Change on the keyboard", {kKeyS}, 0, false},
        {"Space", {kKeySpace}, 0, false},
        {"Change on the pad", {}, kPadChangeBit, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const auto frame = [this, &r](bool down) {
            g_Input.padFlags[0] = down ? r.padFlags : 0;
            Step(down ? r.keys : std::set<int>{});
        };
        // Down in the frame whose update asks for the scene (no scene ran in it), then 7 frames of the scene.
        for (int k = 0; k < 256; ++k) g_Input.keys[k] = r.keys.count(k) ? 1 : 0;
        g_Input.padFlags[0] = r.padFlags;
        Play("g_ADVObject:wait(100)\n");
        for (int f = 0; f < 7; ++f) frame(true);
        frame(false);
        EXPECT_EQ(Manager.Layer->Mode, eADVMode::Message);
        EXPECT_FALSE(Manager.Layer->MessageSetting.autoMode);
        frame(true);
        EXPECT_EQ(Manager.Layer->Mode, r.backlog ? eADVMode::Backlog : eADVMode::Message);
        EXPECT_EQ(Manager.Layer->MessageSetting.autoMode, !r.backlog);
        frame(false);
        Manager.Stop();
    }
    g_PadButtonTables[0][8] = 0;
}

TEST(ADVManagerTags, TextOptionTags) {
    struct Row {
        const char* name;
        const char* arg;
        std::optional<uint16_t> flags;
        std::optional<uint32_t> colour, size;
    } const rows[] = {
        {"tume", "", 0x8000, {}, {}},
        {"size", "30", {}, {}, 30u},
        {"size", "  +12x", {}, {}, 12u},
        {"size", "big", {}, {}, 0u},
        {"red", "", {}, 0xFFFF0000u, {}},
        {"white", "", {}, 0xFFFFFFFFu, {}},
        {"color", "-65536", {}, 0xFFFF0000u, {}},
        {"color", "0xFFFF0000", {}, 0x7FFFFFFFu, {}},  // beyond the signed range: saturated
        {"color", "0x00FF00", {}, 0x0000FF00u, {}},
        {"color", "010", {}, 8u, {}},  // octal
        {"color", "-99999999999", {}, 0x80000000u, {}},
        {"Red", "", {}, {}, {}},
        {"COLOR", "-65536", {}, {}, {}},
        {"ruby", "x", {}, {}, {}},
    };
    for (const Row& r : rows) {
        std::optional<uint16_t> flags;
        std::optional<uint32_t> colour, size;
        HandleTextOptionTag(r.name, r.arg, 0, 0xFF123456u, 24, flags, colour, size);
        EXPECT_EQ(flags, r.flags) << r.name << " " << r.arg;
        EXPECT_EQ(colour, r.colour) << r.name << " " << r.arg;
        EXPECT_EQ(size, r.size) << r.name << " " << r.arg;
    }
    CADVRect rect(5, 6, 7, 8);
    uint32_t colour = 0;
    EXPECT_EQ(HandleIconTag("star", rect, colour), nullptr);
    EXPECT_EQ(rect.p.Px, 0.0f);
    EXPECT_EQ(rect.p.Py, 0.0f);
    EXPECT_EQ(rect.Sx, 30.0f);
    EXPECT_EQ(rect.Sy, 30.0f);
    EXPECT_EQ(colour, 0xFFFFFFFFu);
}

TEST_F(ADVManagerTest, VoicesLoadByNameAndNumberAndGiveTheirFrames) {
    kivkivADV& layer = *Manager.Layer;
    g_GlobalSave.VoiceVolume = 50;
    reckit::Sound().lengthsMs["voice/chara1_007.wav"] = 2500;
    reckit::Sound().lengthsMs["voice/chara1_1234.wav"] = 2510;
    reckit::Sound().missingFiles.insert("voice/chara1_008.wav");
    // 2.5 s x 60 = 150 frames; 2.51 s x 60 = 150.6, rounded up to 151.
    EXPECT_EQ(layer.PlayVoice("chara1", 7), 150);
    const int first = reckit::FindSoundByPath("voice/chara1_007.wav");
    ASSERT_NE(first, -1);
    EXPECT_EQ(reckit::FindSound(first)->plays, 1);
    auto* player = dynamic_cast<SoundPlayer::CSoundPlayer*>(layer.Voice);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetVolume(), 0.5f);
    // The next voice ends the first.
    EXPECT_EQ(layer.PlayVoice("chara1", 1234), 151);
    EXPECT_EQ(reckit::FindSound(first), nullptr);  // stopped and freed
    const int second = reckit::FindSoundByPath("voice/chara1_1234.wav");
    ASSERT_NE(second, -1);
    // A voice that cannot be loaded: -1 and nothing held; the one before is gone as well.
    EXPECT_EQ(layer.PlayVoice("chara1", 8), -1);
    EXPECT_EQ(layer.Voice, nullptr);
    EXPECT_EQ(reckit::FindSound(second), nullptr);
    // A name that would leave the data folder loads nothing.
    const size_t loads = reckit::Sound().handles.size();
    EXPECT_EQ(layer.PlayVoice("../../secret", 1), -1);
    EXPECT_EQ(reckit::Sound().handles.size(), loads);
    EXPECT_EQ(kivkivADV::VoicePath("../x", 1), "");
    EXPECT_EQ(kivkivADV::VoicePath("a", 0), "voice/a_000.wav");
    // The end of the scene ends its voice; so does the release.
    EXPECT_EQ(layer.PlayVoice("chara1", 7), 150);
    Manager.Stop();
    EXPECT_EQ(layer.Voice, nullptr);
    EXPECT_EQ(reckit::FindSoundByPath("voice/chara1_007.wav"), -1);
    EXPECT_EQ(Manager.Layer->PlayVoice("chara1", 7), 150);
    Manager.Release();
    EXPECT_EQ(reckit::FindSoundByPath("voice/chara1_007.wav"), -1);
}

TEST_F(ADVManagerTest, AnAutoModeMessageWithVoiceStaysForTheVoiceAndItsWait) {
    struct Row {
        int lengthMs;
        int updates;  // 150 + 15 and 151 + 15
    } const rows[] = {{2500, 165}, {2510, 166}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.lengthMs);
        reckit::Sound().lengthsMs["voice/A_001.wav"] = r.lengthMs;
        RegisterA();
        lua_pushnil(Manager.Layer->MainState);
        lua_setglobal(Manager.Layer->MainState, "after");
        // A one-letter message: revealed after 1 frame, plus the end wait of 120, is below the voice's time.
        Play(
            "g_ADVObject:active('A', 0, nil)\n"
            "g_ADVObject:setAutoMode(true, nil, nil, nil)\n"
            "g_ADVObject:messageWithVoice('A', 'a', 1, nil)\n"
            "after = 1\n");
        int shown = 0;
        for (int frame = 1; frame <= 400 && Global("after") != 1; ++frame) {
            Step();
            if (Global("after") != 1) ++shown;
        }
        EXPECT_EQ(shown, r.updates);
        Manager.Stop();
    }
}

TEST_F(ADVManagerTest, InterfaceSoundsAndMusic) {
    g_SeBossbrake = LoadSoundPlayer("SE/bossbrake.wav", nullptr, false);
    g_SeSecretmoon = LoadSoundPlayer("SE/secretmoon.wav", nullptr, false);
    g_SeMagicget = LoadSoundPlayer("SE/magicget.wav", nullptr, false);
    const char* files[] = {"SE/bossbrake.wav", "SE/secretmoon.wav", "SE/magicget.wav"};
    for (int kind = -1; kind <= 3; ++kind) Manager.Layer->PlaySE(kind);
    Manager.Layer->PlaySE(1);
    const int expected[] = {1, 2, 1};
    for (int i = 0; i < 3; ++i) {
        const reckit::SoundHandleState* s = reckit::FindSound(reckit::FindSoundByPath(files[i]));
        ASSERT_NE(s, nullptr) << files[i];
        EXPECT_EQ(s->plays, expected[i]) << files[i];
        EXPECT_EQ(s->playsFromStart, expected[i]) << files[i];
    }
    for (SoundPlayer::ISoundPlayer** p : {&g_SeBossbrake, &g_SeSecretmoon, &g_SeMagicget}) {
        (*p)->Release();
        *p = nullptr;
    }
    Manager.Layer->PlaySE(0);  // players not loaded: nothing, no crash
    Manager.Layer->ChangeBGM(5);
    EXPECT_EQ(g_BgmPlayer.CurrentId, 5);
    g_BgmPlayer.ReleaseLayers();
    g_BgmPlayer.CurrentId = 0;
}

TEST_F(ADVManagerTest, GameScriptNames) {
    cCharacterManagerObj.FillPools();
    kivkivADVDrawLayer& screen = *Manager.Layer->DrawLayer;
    Play(
        "g_MossSpireADVObject:setMessagePos(100, 200)\n"
        "x, y = 1, 1\n"
        "g_ADVObject:wait(1)\n"
        "g_MossSpireADVObject:resetMessagePos()\n"
        "cWipeManagerObj:WipeSet(WipePaternNum.Normal)\n"
        "normal = WipePaternNum.Normal\n"
        "blind = WipePaternNum.LeftBlind_White\n"
        "g_ADVObject:wait(1)\n"
        "cWipeManagerObj:WipeSet(100000)\n"
        "cCharacterManagerObj:CreateEffect(400, 300, -1, 1, 0, 0, 255, 0, 1, 0, 60)\n"
        "cCharacterManagerObj:CreateEffect(400, 300, 100000, 1, 0, 0, 255, 0, 1, 0, 60)\n"
        "g_ADVObject:wait(1)\n"
        "ok, err = pcall(function() g_MossSpireADVObject:wait(1) end)\n"
        "hidden = ok and 0 or 1\n"
        "g_MossSpireADVObject:setEndingMode(0)\n");
    Step();
    EXPECT_EQ(screen.TextOrigin.Px, 100.0f);
    EXPECT_EQ(screen.TextOrigin.Py, 200.0f);
    Step();
    Step();
    EXPECT_EQ(screen.TextOrigin.Px, 318.0f);
    EXPECT_EQ(screen.TextOrigin.Py, 516.0f);
    EXPECT_EQ(cWipeManagerObj.Pattern, 2);
    EXPECT_EQ(Global("normal"), 2);
    EXPECT_EQ(Global("blind"), 10);
    Step();
    Step();
    EXPECT_EQ(cWipeManagerObj.Pattern, 100000);
    // Unknown transitions and effect kinds draw nothing.
    g_DrawQueue.clear();
    cWipeManagerObj.Draw();
    cCharacterManagerObj.DrawEffects();
    EXPECT_TRUE(g_DrawQueue.empty());
    for (int i = 0; i < 4 && !Manager.IsFinished(); ++i) Step();
    EXPECT_TRUE(Manager.IsFinished());
    EXPECT_EQ(Global("hidden"), 1);  // mossADV reaches only its own four methods
    EXPECT_EQ(screen.Mode, eDrawLayerMode::Ending);
    cWipeManagerObj = cWipeManager{};
}

// The game's names do not look at skip-all: a scene skipped to its end still moves the message, changes
// the presentation and starts its transition, while the scenario layer's own calls are skipped.
TEST_F(ADVManagerTest, GameScriptNamesActDuringSkipAll) {
    kivkivADVDrawLayer& screen = *Manager.Layer->DrawLayer;
    Play(
        "g_ADVObject:messageNoName('a', nil)\n"
        "g_MossSpireADVObject:setEndingMode(0)\n"
        "g_MossSpireADVObject:setMessagePos(40, 50)\n"
        "cWipeManagerObj:WipeSet(WipePaternNum.LeftBlind)\n"
        "g_ADVObject:changeBGM(7)\n"
        "g_ADVObject:messageNoName('b', nil)\n"
        "done = 1\n");
    Step();
    EXPECT_EQ(screen.Mode, eDrawLayerMode::Default);
    Step({talktest::kKeyEsc});  // the default key map binds Esc (and the Menu key, also Esc) to skip-all
    EXPECT_EQ(Global("done"), 1);
    EXPECT_TRUE(Manager.IsFinished());
    EXPECT_EQ(screen.Mode, eDrawLayerMode::Ending);
    EXPECT_EQ(screen.TextOrigin.Px, 40.0f);
    EXPECT_EQ(screen.TextOrigin.Py, 50.0f);
    EXPECT_EQ(cWipeManagerObj.Pattern, cWipeManager::LeftBlind);
    EXPECT_EQ(g_BgmPlayer.CurrentId, 7);  // the music asked for during skip-all plays once it ends
    Manager.Stop();
    // The end of the scene brings the message back to its place.
    EXPECT_EQ(screen.TextOrigin.Px, 318.0f);
    EXPECT_EQ(screen.TextOrigin.Py, 516.0f);
    g_BgmPlayer.ReleaseLayers();
    g_BgmPlayer.CurrentId = 0;
    cWipeManagerObj = cWipeManager{};
}

TEST_F(ADVManagerTest, TheGameStartsItOnceThroughGetInstance) {
    // The fixture of every game test puts the instance back to "never created"; the next GetInstance
    // builds it again and its first scene finds it finished.
    ADVManager& instance = ADVManager::GetInstance();
    ASSERT_NE(instance.Layer, nullptr);
    EXPECT_TRUE(instance.IsFinished());
    EXPECT_EQ(&ADVManager::GetInstance(), &instance);
    kivkivADV* layer = instance.Layer.get();
    EXPECT_EQ(ADVManager::GetInstance().Layer.get(), layer);  // not built twice
}

}  // namespace
