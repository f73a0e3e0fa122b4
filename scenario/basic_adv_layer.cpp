// The scenario layer's frame loop, script start and resume, choices, backlog and reset.
#include "scenario/basic_adv_layer.h"

#include <cstdio>

#include "assets/sound_catalogue.h"
#include "engine/sound/sound_player.h"
#include "scenario/adv_draw_layer.h"
#include "scenario/draw_function_layer.h"
#include "scenario/draw_physical_layer.h"
#include "scenario/input_function_layer.h"
#include "scenario/lua/adv_script_api.h"
#include "scenario/lua/script_loader.h"

namespace {

bool Pushed(const InputFunctionLayer& input, eInputFunction f) { return input.Test(f, eInputStateBit::Push); }
bool Repeated(const InputFunctionLayer& input, eInputFunction f) {
    return input.Test(f, eInputStateBit::Repeat);
}

// Writes a message and a line end to the standard output (script failures are reported there).
void WriteReport(const char* text) {
    std::fputs(text ? text : "", stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
}

}  // namespace

BasicADVLayer::BasicADVLayer(std::shared_ptr<IDrawPhysicalLayer> draw,
                             std::shared_ptr<IFontPhysicalLayer> font,
                             std::shared_ptr<InputFunctionLayer> input)
    : ADVLayer(std::move(draw), std::move(font), std::move(input)) {}

BasicADVLayer::~BasicADVLayer() {
    if (MainState) lua_close(MainState);
    MainState = nullptr;
    Coroutine = nullptr;
    if (DrawFunctions && DrawFunctions->Draw)
        for (auto& [path, picture] : ImageCache) DrawFunctions->Draw->ReleaseImage(picture);
}

bool BasicADVLayer::Start() {
    Screen = CreateDrawLayer();
    if (Screen) {
        Screen->Initialize();
        const int32_t last = Screen->GetLastPosition();
        for (int32_t p = 0; p <= last; ++p) {
            stPositionSlot slot;
            slot.Position = p;
            Positions.push_back(slot);
        }
    }
    return InitLua();
}

bool BasicADVLayer::InitLua() {
    if (MainState) {
        Coroutine = nullptr;
        m_CoroutineRef = LUA_NOREF;
        lua_close(MainState);
    }
    MainState = luaL_newstate();
    if (!MainState) return false;
    lua_State* L = MainState;
    luaL_requiref(L, "_G", luaopen_base, 1);
    luaL_requiref(L, LUA_MATHLIBNAME, luaopen_math, 1);
    luaL_requiref(L, LUA_TABLIBNAME, luaopen_table, 1);
    lua_settop(L, 0);
    InstallScriptLoaders(L);
    RegisterADVScriptAPI(L, this);

    int status = LoadScript(L, "talk/script/lib.lua");
    if (status == LUA_OK) status = lua_pcall(L, 0, LUA_MULTRET, 0);
    if (status == LUA_OK) {
        lua_settop(L, 0);
        status = LoadScript(L, "talk/script/regData.lua");
        if (status == LUA_OK) status = lua_pcall(L, 0, LUA_MULTRET, 0);
    }
    if (status == LUA_OK) {
        lua_settop(L, 0);
        RegisterLuaFunctions();
        return true;
    }
    ReportScriptError(L);
    lua_close(L);
    MainState = nullptr;
    return false;
}

void BasicADVLayer::DropCoroutine() {
    if (MainState && m_CoroutineRef != LUA_NOREF) luaL_unref(MainState, LUA_REGISTRYINDEX, m_CoroutineRef);
    m_CoroutineRef = LUA_NOREF;
    Coroutine = nullptr;
}

void BasicADVLayer::ResumeScript() {
    if (!Coroutine) return;
    const int status = lua_resume(Coroutine, nullptr, 0);
    if (status == LUA_YIELD) return;
    if (status != LUA_OK) ReportScriptError(Coroutine);
    // A failed scene ends too, so that whoever waits for its end goes on.
    ScriptFinished = true;
    DropCoroutine();
}

void BasicADVLayer::Update() {
    bool finish = false;
    bool advance = false;
    InputFunctionLayer& input = *Input;
    input.Update();
    if (!ScriptFinished) {
        if (!WindowHidden) {
            Busy = Screen && Screen->IsBusy() != 0;
            if (WaitFrames != 0) {
                Busy = true;
                --WaitFrames;
            }
        }
        if (!Busy && ResumeWhenIdle) {
            advance = true;
            ResumeWhenIdle = false;
            WaitMust = false;
        }
        Skipping = false;

        switch (Mode) {
            case eADVMode::Message:
                UpdateMessageMode(finish, advance);
                break;
            case eADVMode::Auto:
                CountHideFrames();
                if (MessageSetting.autoMode && !Busy) advance = true;
                break;
            case eADVMode::Select:
                if (Repeated(input, eInputFunction::Up)) {
                    MoveSelection(false);
                    PlaySE(0);
                } else if (Repeated(input, eInputFunction::Down)) {
                    MoveSelection(true);
                    PlaySE(0);
                } else if (Pushed(input, eInputFunction::Decide)) {
                    if (HasSelection()) {
                        PlaySE(0);
                        advance = true;
                    }
                } else if (Pushed(input, eInputFunction::HideWindow)) {
                    // nothing while a choice is offered
                } else if (Pushed(input, eInputFunction::Backlog)) {
                    OpenBacklog();
                }
                break;
            case eADVMode::Backlog:
                if (Repeated(input, eInputFunction::Up)) {
                    Screen->ScrollBacklog(false);
                    Screen->RefreshBacklog();
                } else if (Repeated(input, eInputFunction::Down)) {
                    Screen->ScrollBacklog(true);
                    Screen->RefreshBacklog();
                } else if (Pushed(input, eInputFunction::Decide) || Pushed(input, eInputFunction::Cancel) ||
                           Pushed(input, eInputFunction::Backlog)) {
                    Screen->CloseBacklog();
                    OnInterrupt();
                    Mode = SavedMode;
                }
                break;
        }

        if (StopFast) {
            if (input.Test(eInputFunction::Skip, eInputStateBit::Off)) {
                StopFast = false;
            } else if ((finish || advance) && input.Test(eInputFunction::Skip, eInputStateBit::Hold)) {
                finish = false;
                advance = false;
            }
        }

        if (StartRequest) {
            if (Busy) OnInterrupt();
            if (MainState) {
                DropCoroutine();
                Coroutine = lua_newthread(MainState);
                m_CoroutineRef = luaL_ref(MainState, LUA_REGISTRYINDEX);
                if (LoadScript(Coroutine, ScriptPath) != LUA_OK) {
                    WriteReport(lua_tostring(Coroutine, -1));
                    DropCoroutine();
                    ScriptFinished = true;  // nothing will run: the scene is over
                } else {
                    ScriptFinished = false;
                    FramesSinceStart = 0;
                    HideAllowed = false;
                }
            } else {
                ScriptFinished = true;  // without a Lua state no scene can run
            }
            if (Screen) Screen->StartScript();
            StartRequest = false;
            advance = true;
        }

        if (WaitMust) {
            finish = false;
            if (advance && Coroutine) {
                if (Busy) OnInterrupt();
                ResumeScript();
            }
        } else if (finish && WaitFrames != 0) {
            WaitFrames = 0;
            ResumeWhenIdle = true;
        } else if (advance && Coroutine) {
            if (Busy) OnInterrupt();
            ResumeScript();
        }
    }
    OnUpdate();
    if (WindowHidden) return;
    DrawFunctions->UpdateObjects(finish);
}

void BasicADVLayer::CountHideFrames() {
    if (HideAllowed) return;
    if (FramesSinceStart >= 30)
        HideAllowed = true;
    else
        ++FramesSinceStart;
}

void BasicADVLayer::UpdateMessageMode(bool& finish, bool& advance) {
    InputFunctionLayer& input = *Input;
    CountHideFrames();
    if (Pushed(input, eInputFunction::Decide)) {
        if (WindowHidden) {
            Screen->ShowWindow();
            WindowHidden = false;
        } else if (!Busy) {
            advance = true;
        } else {
            MessageSetting.autoMode = false;
            Screen->SetAutoIcon(false);
            finish = true;
        }
        return;
    }
    if (!StartRequest && HideAllowed && Pushed(input, eInputFunction::HideWindow)) {
        if (WindowHidden) {
            ShowHiddenWindow();
        } else {
            Screen->HideWindow();
            WindowHidden = true;
        }
        return;
    }
    if (input.Test(eInputFunction::Skip, eInputStateBit::Hold)) {
        if (WindowHidden) return;
        Skipping = true;
        if (Busy)
            finish = true;
        else if (Repeated(input, eInputFunction::Skip))
            advance = true;
        return;
    }
    if (Pushed(input, eInputFunction::SkipAll)) {
        if (!Coroutine) return;
        SkipAll = true;
        DeferredBgmPending = false;
        if (Busy) OnInterrupt();
        int resumes = 0;
        while (!ScriptFinished && Coroutine) {
            if (resumes++ == kSkipAllResumeLimit) {
                lua_pushfstring(Coroutine, "skip-all: the scene still runs after %d resumes",
                                kSkipAllResumeLimit);
                ReportScriptError(Coroutine);
                ScriptFinished = true;
                DropCoroutine();
                break;
            }
            ResumeScript();
        }
        SkipAll = false;
        if (DeferredBgmPending) ChangeBGM(DeferredBgm);
        return;
    }
    if (Pushed(input, eInputFunction::Auto)) {
        if (WindowHidden) return;
        MessageSetting.autoMode = !MessageSetting.autoMode;
        if (g_SeUIConfirmMajor) g_SeUIConfirmMajor->Play();
        Screen->SetAutoIcon(MessageSetting.autoMode);
        return;
    }
    if (Pushed(input, eInputFunction::Backlog)) {
        if (WindowHidden) return;
        finish = true;
        OpenBacklog();
        return;
    }
    if (MessageSetting.autoMode && !Busy) advance = true;
}

void BasicADVLayer::OpenBacklog() {
    SavedMode = Mode;
    Mode = eADVMode::Backlog;
    Screen->OpenBacklog();
    Screen->RefreshBacklog();
}

void BasicADVLayer::ShowHiddenWindow() {
    if (!WindowHidden) return;
    Screen->ShowWindow();
    WindowHidden = false;
}

void BasicADVLayer::ClearSelection() {
    Selection = -1;
    if (Screen) Screen->ClearSelection();
}

bool BasicADVLayer::HasSelection() { return Selection != -1; }

void BasicADVLayer::MoveSelection(bool down) {
    if (ChoiceCount <= 0) return;
    if (Selection == -1) {
        Selection = down ? 0 : ChoiceCount - 1;
        Screen->SelectChoice(Selection);
        return;
    }
    const int32_t old = Selection;
    const int32_t next = down ? (old + 1) % ChoiceCount : (old - 1 + ChoiceCount) % ChoiceCount;
    if (next == old) return;
    Selection = next;
    Screen->UnselectChoice(old);
    Screen->SelectChoice(next);
}

void BasicADVLayer::RegisterLuaFunctions() {}

void BasicADVLayer::Reset() {
    if (Screen) Screen->Reset();
    WaitFrames = 0;
    ScriptFinished = true;
    Busy = false;
    StartRequest = ResumeWhenIdle = StopFast = Skipping = false;
    WaitMust = false;  // else the next scene would drop its finish requests until its first wait ends
    Selection = -1;
    Mode = SavedMode = eADVMode::Message;
    WindowHidden = false;
    if (MessageSetting.autoMode) {
        MessageSetting.autoMode = false;
        if (Screen) Screen->SetAutoIcon(false);
    }
    if (WaitsOverridden) {
        MessageSetting.charWait = SavedCharWait;
        MessageSetting.markWait = SavedMarkWait;
        MessageSetting.endWait = SavedEndWait;
        WaitsOverridden = false;
    }
    Backlog.clear();
    for (stPositionSlot& slot : Positions) {
        slot.Face = -1;
        slot.CharaName.clear();
        slot.Used = false;
    }
    Mirrors.clear();
}

void BasicADVLayer::ClearDrawLayer(int32_t layer) { DrawFunctions->ClearLayer(layer); }

void BasicADVLayer::ClearDrawObjects() { DrawFunctions->Objects.clear(); }

std::shared_ptr<IDrawObject> BasicADVLayer::CreateCharaDrawObject(int32_t, const CADVPoint&, bool) {
    return nullptr;
}

void BasicADVLayer::Draw() { DrawFunctions->DrawAll(); }

stImageSet* BasicADVLayer::CreateImage(const std::string& path) {
    std::string key = path;
    for (char& c : key)
        if (c == '\\') c = '/';
    auto found = ImageCache.find(key);
    if (found != ImageCache.end()) return found->second;
    stImageSet* picture = DrawFunctions->Draw ? DrawFunctions->Draw->LoadImage(key) : nullptr;
    ImageCache.emplace(key, picture);
    return picture;
}

// ---- Character placement and messages, least form ----

void BasicADVLayer::ShowMessage(const std::vector<std::string>& names, const std::string& text, int32_t voice,
                                const std::vector<std::optional<int32_t>>& faces) {
    const std::string first = names.empty() ? std::string() : names[0];
    int32_t position = 0;
    for (const stPositionSlot& slot : Positions)
        if (slot.Used && slot.CharaName == first) {
            position = slot.Position;
            break;
        }
    int32_t face = 0;
    if (!faces.empty() && faces[0])
        face = *faces[0];
    else if (position < static_cast<int32_t>(Positions.size()) && Positions[position].Used)
        face = Positions[position].Face;
    stBacklogEntry entry;
    entry.Label = first;
    entry.CharaName = first;
    entry.Text = text;
    entry.Face = face;
    entry.Side = Screen->GetPositionSide(position);
    entry.Voice = voice;
    Backlog.push_front(entry);
    int32_t frames = 0;
    if (!Skipping && voice >= 0) {
        frames = PlayVoice(first, voice) + MessageSetting.voiceWait;
        if (frames <= 0) frames = 0;
    }
    Screen->ShowMessage(position, text.c_str(), face, frames);
}

void BasicADVLayer::SetSpeakers(const std::vector<std::string>&, std::optional<int32_t>,
                                const std::vector<std::optional<int32_t>>&) {}

void BasicADVLayer::PlaceChara(const std::string&, std::optional<int32_t>, std::optional<int32_t>, bool) {}

void BasicADVLayer::deleteChara(const std::string& name) {
    for (stPositionSlot& slot : Positions)
        if (slot.Used && slot.CharaName == name) {
            Screen->RemoveChara(slot.Position, slot.Active);
            slot.Face = -1;
            slot.CharaName.clear();
            slot.Used = false;
        }
}

void BasicADVLayer::deleteAllChara() {
    for (stPositionSlot& slot : Positions) {
        Screen->RemoveChara(slot.Position, slot.Active);
        slot.Face = -1;
        slot.CharaName.clear();
        slot.Used = false;
    }
}

void BasicADVLayer::messageNoName(const std::string& text, std::optional<int32_t> position) {
    stBacklogEntry entry;
    entry.Text = text;
    Backlog.push_front(entry);
    Screen->ShowMessage(position.value_or(0), text.c_str(), 0, 0);
}

void BasicADVLayer::RegisterChara(const std::string&, const std::string&, const std::string&) {}
