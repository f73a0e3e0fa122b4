// Fixture of the talk-script tests: a fresh game folder (the current folder) with the two start-up scripts,
// a scenario layer over a recording talk screen and recording back ends, input bound to fixed keys, and
// helpers that run frames with keys held and run Lua snippets in a scene thread.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "engine/file/vfs.h"
#include "engine/input.h"
#include "platform/kit_file.h"
#include "platform/os.h"
#include "scenario/basic_adv_layer.h"
#include "scenario/input_function_layer.h"
#include "tests/scenario/recording_layers.h"
#include "tests/support/game_fixture.h"
#include "tests/support/recording_talk_screen.h"
#include "tests/support/temp_folder.h"

namespace talktest {

// Kit key codes the fixture binds.
constexpr int kKeyUp = 200, kKeyDown = 208, kKeyEnter = 28, kKeyX = 45, kKeyI = 23, kKeyCtrl = 29,
              kKeyEsc = 1, kKeySpace = 57;

const std::string kBom = "\xEF\xBB\xBF";

// The layer under test: its talk screen records, its hooks log into Events.
class TestLayer : public BasicADVLayer {
public:
    using BasicADVLayer::BasicADVLayer;
    std::shared_ptr<ADVDrawLayer> CreateDrawLayer() override {
        auto screen = std::make_shared<testsupport::RecordingTalkScreen>(DrawFunctions);
        Recorder = screen.get();
        return screen;
    }
    void ChangeBGM(int32_t id) override { Events.push_back("ChangeBGM " + std::to_string(id)); }
    void PlaySE(int32_t kind) override { Events.push_back("PlaySE " + std::to_string(kind)); }
    int32_t PlayVoice(const std::string& name, int32_t number) override {
        Events.push_back("PlayVoice " + name + " " + std::to_string(number));
        return 30;
    }
    void OnInterrupt() override { Events.push_back("OnInterrupt"); }
    // A character operation that throws the way the talk screen's rules report errors.
    void deleteChara(const std::string& name) override {
        if (name == "throw") throw "x";
        BasicADVLayer::deleteChara(name);
    }

    testsupport::RecordingTalkScreen* Recorder = nullptr;
    std::vector<std::string> Events;
};

class TalkFixture : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        m_Game = m_Root.Path() / "game";
        std::filesystem::create_directories(m_Game);
        m_PreviousFolder = os::GetCurrentFolder();
        ASSERT_TRUE(os::ChangeCurrentFolder(m_Game.string()));
        ResetFileSystemForTests();
        g_BasePath = os::GetCurrentFolder();
        // Game data is read from the mounts only: the folder "data" of the game folder, as the game mounts
        // it.
        std::filesystem::create_directories(m_Game / "data");
        RegisterMountSlot(15, "data", "data.bin");
        for (int slot = 0; slot < 16; ++slot) MountSlot(slot);
        WriteScript("talk/script/lib.lua", "libLoaded = true\n");
        WriteScript("talk/script/regData.lua", "regLoaded = true\n");
    }
    void TearDown() override {
        Layer.reset();
        ResetFileSystemForTests();
        os::ChangeCurrentFolder(m_PreviousFolder);
        GameFixture::TearDown();
    }

    // Writes a file below the mounted data folder; scripts get the byte order mark unless told otherwise.
    void WriteFile(const std::string& relative, const std::string& bytes) {
        const std::filesystem::path p = m_Game / "data" / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream out(p, std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    void WriteScript(const std::string& relative, const std::string& text) {
        WriteFile(relative, kBom + text);
    }
    // The game folder (the current folder; the data folder is mounted below it).
    std::filesystem::path Game() const { return m_Game; }

    // The layer with its input bound as the game binds player one's defaults (Backlog follows Up; Skip
    // repeats after 5 frames every 5), started.
    // `L`: the layer class (TestLayer or one derived from it).
    template <typename L = TestLayer>
    bool MakeLayer() {
        auto input = std::make_shared<InputFunctionLayer>();
        input->AddKey(eInputFunction::Up, kKeyUp);
        input->AddKey(eInputFunction::Down, kKeyDown);
        input->AddKey(eInputFunction::Decide, kKeyEnter);
        input->AddKey(eInputFunction::Cancel, kKeyX);
        input->AddKey(eInputFunction::HideWindow, kKeyI);
        input->AddKey(eInputFunction::Skip, kKeyCtrl);
        input->AddKey(eInputFunction::SkipAll, kKeyEsc);
        input->AddKey(eInputFunction::Auto, kKeySpace);
        input->AddKey(eInputFunction::Backlog, kKeyUp);
        input->AddFollow(eInputFunction::Backlog, 0);
        input->SetRepeat(eInputFunction::Skip, 5, 5);
        Layer = std::make_unique<L>(std::make_shared<RecordingDrawLayer>(&m_Draws),
                                    std::make_shared<RecordingFontLayer>(&m_Draws), input);
        return Layer->Start();
    }

    // Asks for scene `path` as the player's front end does.
    void StartScene(const std::string& path) {
        Layer->ScriptPath = path;
        Layer->ScriptFinished = false;
        Layer->StartRequest = true;
    }

    // One frame with exactly these keys down.
    void Frame(const std::set<int>& keys = {}) {
        for (int k = 0; k < 256; ++k) g_Input.keys[k] = keys.count(k) ? 1 : 0;
        Layer->Update();
        ++FrameNumber;
    }

    // Runs `code` as a scene thread of the layer's state (or of `state`) until it yields or ends: "ok" and
    // the results (tostring, space separated), or "error: " and the message.
    std::string RunLua(const std::string& code, lua_State* state = nullptr) {
        lua_State* L = state ? state : Layer->MainState;
        lua_State* co = lua_newthread(L);
        const int ref = luaL_ref(L, LUA_REGISTRYINDEX);
        std::string out;
        if (luaL_loadstring(co, code.c_str()) != LUA_OK) {
            out = std::string("error: ") + lua_tostring(co, -1);
        } else {
            const int status = lua_resume(co, nullptr, 0);
            if (status == LUA_OK || status == LUA_YIELD) {
                out = status == LUA_OK ? "ok" : "yield";
                for (int i = 1; i <= lua_gettop(co); ++i) {
                    lua_getglobal(co, "tostring");
                    lua_pushvalue(co, i);
                    lua_call(co, 1, 1);
                    out += std::string(" ") + lua_tostring(co, -1);
                    lua_pop(co, 1);
                }
            } else {
                const char* message = lua_tostring(co, -1);
                out = std::string("error: ") + (message ? message : "(not a string)");
            }
        }
        luaL_unref(L, LUA_REGISTRYINDEX, ref);
        return out;
    }

    // What the recording back ends were asked to draw, in order.
    CallLog& Draws() { return m_Draws; }

    std::unique_ptr<TestLayer> Layer;
    int FrameNumber = 0;  // frames run so far; the first Frame() is frame 1

private:
    testsupport::TempFolder m_Root{"talk"};
    std::filesystem::path m_Game;
    std::string m_PreviousFolder;
    CallLog m_Draws;
};

}  // namespace talktest
