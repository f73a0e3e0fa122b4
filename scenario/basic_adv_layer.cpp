// The scenario layer's frame loop, script start and resume, choices, backlog and reset.
#include "scenario/basic_adv_layer.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <set>

#include "assets/sound_catalogue.h"
#include "engine/file/read_file.h"
#include "engine/file/vfs.h"
#include "engine/sound/sound_player.h"
#include "platform/kit_core.h"
#include "platform/kit_quit.h"
#include "platform/os.h"
#include "scenario/adv_allocator.h"
#include "scenario/adv_draw_layer.h"
#include "scenario/chara_settings.h"
#include "scenario/draw_function_layer.h"
#include "scenario/draw_physical_layer.h"
#include "scenario/image_draw_object.h"
#include "scenario/input_function_layer.h"
#include "scenario/lua/adv_script_api.h"
#include "scenario/lua/script_finalizers.h"
#include "scenario/lua/script_library.h"
#include "scenario/lua/script_limits.h"
#include "scenario/lua/script_loader.h"
#include "scenario/message_parser.h"
#include "scenario/null_draw_object.h"
#include "scenario/scene_limits.h"
#include "scenario/scene_log.h"
#include "scenario/sent_string_draw_object.h"
#include "scenario/string_draw_object.h"

namespace {

bool Pushed(const InputFunctionLayer& input, eInputFunction f) { return input.Test(f, eInputStateBit::Push); }
bool Repeated(const InputFunctionLayer& input, eInputFunction f) {
    return input.Test(f, eInputStateBit::Repeat);
}

// Writes a message and a line end to the standard output, where script failures are reported, and the
// message to the log too.
void WriteReport(const char* text) {
    os::WriteStandardOutput(std::string(text ? text : "") + "\n");
    LogScriptReport(text ? text : "");
}

// The character errors: formatted into a buffer of 1024 bytes that lives on after the throw (the
// binding copies the text when it catches it).
[[noreturn]] void ThrowCharaError(const char* format, const char* name) {
    static char s_text[1024];
    std::snprintf(s_text, sizeof s_text, format, name);
    throw static_cast<const char*>(s_text);
}

[[noreturn]] void ThrowNotRegistered(const std::string& name) {
    ThrowCharaError("キャラが登録されていません: %s", name.c_str());
}
[[noreturn]] void ThrowNotPlaced(const std::string& name) {
    ThrowCharaError("キャラが設置されていません: %s", name.c_str());
}
[[noreturn]] void ThrowBadPosition(int32_t position) {
    ThrowCharaError("ポジション番号が不正です: %s", std::to_string(position).c_str());
}

std::optional<int32_t> FaceOf(const std::vector<std::optional<int32_t>>& faces, size_t i) {
    return i < faces.size() ? faces[i] : std::nullopt;
}

// A settings file read whole through the mounts; false when missing ("not found"), when it would not open
// (the system's reason: no descriptor left, no permission), refused or too large, with the reason in
// `reason`.
bool ReadSettingsFile(const std::string& path, std::vector<char>& out, std::string& reason) {
    Vorlen::File::SyncReadFile file(path, Vorlen::File::ePathOrigin::GameData);
    if (!file.IsOpen()) {
        const Vorlen::File::stOpenFailure& failure = file.FailureReason();
        reason = failure.Number == ENOENT ? "not found" : "cannot be opened (" + failure.Text + ")";
        return false;
    }
    const int64_t size = file.GetSize();
    if (size < 0) {
        reason = "its size cannot be read";
        return false;
    }
    if (size > BasicADVLayer::kCharaSettingsMaxBytes) {
        reason = std::to_string(size) + " bytes, more than the " +
                 std::to_string(BasicADVLayer::kCharaSettingsMaxBytes) + " a settings file may hold";
        return false;
    }
    out.assign(static_cast<size_t>(size) + 1, '\0');
    const uint32_t read = file.Read(out.data(), static_cast<uint32_t>(size));
    out.resize(read + 1);
    out[read] = '\0';
    return true;
}

// True when text holds nothing but blanks (spaces, tabs, line ends) and perhaps a UTF-8 byte order mark.
bool IsBlankText(const char* text, size_t size) {
    size_t i = size >= 3 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0 ? 3 : 0;
    for (; i < size; ++i)
        if (text[i] != ' ' && text[i] != '\t' && text[i] != '\r' && text[i] != '\n') return false;
    return true;
}

// Loads and runs a start-up script on the main thread in one protected call with a fresh budget: LUA_OK,
// or the failure with its error value on top of L.
int RunStartupScript(lua_State* L, stScriptLimits& limits, const char* name) {
    ArmScriptBudget(L, limits);
    const int status = CallProtected(
        L,
        [](lua_State* S) -> int {
            if (LoadScript(S, static_cast<const char*>(lua_touserdata(S, 1)), nullptr, true) != LUA_OK)
                return lua_error(S);
            lua_call(S, 0, 0);
            return 0;
        },
        const_cast<char*>(name));
    EndScriptStep(limits);
    return status;
}

}  // namespace

BasicADVLayer::BasicADVLayer(std::shared_ptr<IDrawPhysicalLayer> draw,
                             std::shared_ptr<IFontPhysicalLayer> font,
                             std::shared_ptr<InputFunctionLayer> input)
    : ADVLayer(std::move(draw), std::move(font), std::move(input)) {}

BasicADVLayer::~BasicADVLayer() {
    if (MainState) CloseLimitedLuaState(MainState, ScriptLimits);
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
    const bool started = InitLua();
    m_Started = true;
    return started;
}

bool BasicADVLayer::InitLua() {
    if (MainState) {
        Coroutine = nullptr;
        m_CoroutineRef = LUA_NOREF;
        CloseLimitedLuaState(MainState, ScriptLimits);
        MainState = nullptr;
    }
    MainState = NewLimitedLuaState(ScriptLimits);
    if (!MainState) return false;
    ScriptLimits.QuitPending = IsQuitPending;
    ScriptLimits.Owner = 0;
    const SceneLog::Scope logged(m_SceneLog, ScriptLimits);
    // Lua's own settings of the collector, which every scene starts with (Reset).
    m_CollectorPause = lua_gc(MainState, LUA_GCSETPAUSE, 0);
    lua_gc(MainState, LUA_GCSETPAUSE, m_CollectorPause);
    m_CollectorStepMul = lua_gc(MainState, LUA_GCSETSTEPMUL, 0);
    lua_gc(MainState, LUA_GCSETSTEPMUL, m_CollectorStepMul);
    lua_State* L = MainState;
    // The host's set-up runs unprotected, so it all comes before any script, where no script's metamethod
    // can be there yet; and with the report's room (1 MB) above the limit its allocations (a few tens of KB)
    // cannot meet the limit, whatever the limit is: nothing in it can raise.
    ScriptLimits.MemoryLimit += kScriptReportReserve;
    OpenTalkScriptLibraries(L);
    RegisterADVScriptAPI(L, this);
    RegisterLuaFunctions();
    lua_settop(L, 0);
    ScriptLimits.MemoryLimit -= kScriptReportReserve;

    int status = RunStartupScript(L, ScriptLimits, "talk/script/lib.lua");
    if (status == LUA_OK) status = RunStartupScript(L, ScriptLimits, "talk/script/regData.lua");
    if (status == LUA_OK) {
        lua_settop(L, 0);
        return true;
    }
    ReportSceneFailure(L, L, ScriptLimits);
    CloseLimitedLuaState(L, ScriptLimits);
    MainState = nullptr;
    return false;
}

// The host's own calls into the state run protected (CallProtected): each may allocate, and so run the
// collector or meet the memory limit, and an error there would otherwise reach the panic handler. What a
// script's call does runs in its step, on the script's own thread (the script API never touches the main
// thread), and each step is resumed from a protected call of the main thread (ResumeFromHost), which catches
// an error raised past the step's thread all the same. The other calls on the state allocate nothing and run
// no script code (reads of the registry, the collector's settings, the hooks), or run in the set-up above.

void BasicADVLayer::DropCoroutine() {
    if (MainState && m_CoroutineRef != LUA_NOREF) {
        // luaL_unref may add the registry's free-list slot.
        lua_pushinteger(MainState, m_CoroutineRef);
        const auto unref = [](lua_State* L) -> int {
            luaL_unref(L, LUA_REGISTRYINDEX, static_cast<int>(lua_tointeger(L, 2)));
            return 0;
        };
        if (CallProtected(MainState, unref, nullptr, 1) != LUA_OK) lua_pop(MainState, 1);
    }
    m_CoroutineRef = LUA_NOREF;
    Coroutine = nullptr;
}

bool BasicADVLayer::StartSceneThread() {
    struct stStart {
        BasicADVLayer* Layer = nullptr;
        int Loaded = LUA_ERRMEM;
    } start{this};
    ++m_Scene;
    ScriptLimits.Owner = m_Scene;  // what its load logs is the scene's
    const auto body = [](lua_State* L) -> int {
        auto& start = *static_cast<stStart*>(lua_touserdata(L, 1));
        lua_State* thread = lua_newthread(L);
        start.Layer->m_CoroutineRef = luaL_ref(L, LUA_REGISTRYINDEX);
        start.Layer->Coroutine = thread;
        start.Loaded = LoadScript(thread, start.Layer->ScriptPath, nullptr, true);
        return 0;
    };
    // The scene's compile is a step of the scene: it ends on the step's limits (its time, a closing game)
    // between the pieces of the file it reads, as a script's own loadfile does.
    ArmScriptBudget(MainState, ScriptLimits);
    const int status = CallProtected(MainState, body, &start);
    EndScriptStep(ScriptLimits);
    if (status != LUA_OK) {
        ReportSceneFailure(MainState, MainState, ScriptLimits);
        lua_pop(MainState, 1);
        DropCoroutine();
        return false;
    }
    if (start.Loaded != LUA_OK) {
        // A limit met inside the compile names no line: the report names the scene.
        const char* message = lua_tostring(Coroutine, -1);
        if (ScriptLimits.Hit != eScriptLimitHit::None)
            WriteReport((ScriptPath + ": " + (message ? message : "")).c_str());
        else
            WriteReport(message);
        DropCoroutine();
        return false;
    }
    return true;
}

void BasicADVLayer::EndFailedScene() {
    // A failed scene ends too, so that whoever waits for its end goes on.
    ScriptFinished = true;
    DropCoroutine();
    // What a failed scene left (a runaway one may have filled its memory) goes back at once. The values
    // that closures of the dead thread kept (its open upvalues, closed as the thread is freed) are found only
    // by the next collection, the one of the scene's stop (Reset).
    const auto collect = [](lua_State* L) -> int {
        lua_gc(L, LUA_GCCOLLECT, 0);
        return 0;
    };
    if (MainState && CallProtected(MainState, collect, nullptr) != LUA_OK) lua_pop(MainState, 1);
}

void BasicADVLayer::ResumeScript() {
    if (!Coroutine) return;
    ScriptLimits.Owner = m_Scene;
    ArmScriptBudget(Coroutine, ScriptLimits);
    bool escaped = false;
    const int status = ResumeFromHost(MainState, Coroutine, 0, escaped);
    EndScriptStep(ScriptLimits);
    if (escaped) {
        // An error of the main thread or of another thread than the scene's (its value on MainState): the
        // scene's thread was cut in the middle of its step, and the scene ends with that report.
        ReportSceneFailure(MainState, MainState, ScriptLimits);
        lua_pop(MainState, 1);
        EndFailedScene();
        return;
    }
    if (status == LUA_YIELD) return;
    if (status != LUA_OK) {
        ReportSceneFailure(MainState, Coroutine, ScriptLimits);
        EndFailedScene();
        return;
    }
    ScriptFinished = true;
    DropCoroutine();
}

void BasicADVLayer::RunFinalizerBatch() {
    if (!MainState) return;
    // Called before the failed owner's pending finalizers are dropped: the scene's garbage goes back with
    // the collections of that drop, and the finalizers of what the scene kept are dropped with it.
    const auto failed = [](void* host, int64_t owner) {
        auto& layer = *static_cast<BasicADVLayer*>(host);
        if (layer.Coroutine && owner == layer.m_Scene) {
            layer.ScriptFinished = true;
            layer.DropCoroutine();
        }
    };
    RunScriptFinalizers(MainState, ScriptLimits, failed, this);
}

void BasicADVLayer::Update() {
    const SceneLog::Scope logged(m_SceneLog, ScriptLimits);
    bool finish = false;
    bool advance = false;
    InputFunctionLayer& input = *Input;
    input.Update();
    ScriptFrameTick(ScriptLimits);
    if (!ScriptFinished) {
        if (!WindowHidden) {
            Busy = Screen && Screen->IsBusy() != 0;
            // The script's wait (0 to an hour: its range) counts down to 0, never below.
            if (WaitFrames > 0) {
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
                if (!StartSceneThread()) {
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
    RunFinalizerBatch();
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
        // The resumes of a skip are one span of the scene's time: together they take at most a step's.
        ScriptLimits.Owner = m_Scene;
        BeginScriptSpan(ScriptLimits);
        int resumes = 0;
        while (!ScriptFinished && Coroutine) {
            if (resumes++ == kSkipAllResumeLimit) {
                const std::string message = "skip-all: the scene still runs after " +
                                            std::to_string(kSkipAllResumeLimit) + " resumes";
                ReportSceneFailure(MainState, Coroutine, ScriptLimits, message.c_str());
                EndFailedScene();
                break;
            }
            ResumeScript();
        }
        EndScriptSpan(ScriptLimits);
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
    // A scene's tuning of the collector (collectgarbage "stop", "setpause", "setstepmul") ends with it: a
    // pause of 0 over a large heap makes every allocation of a later scene a whole collection. None of these
    // collects or allocates. So does a talk API call's room that a longjmp left open.
    if (MainState) {
        LeaveBoundCall(MainState, 1);
        lua_gc(MainState, LUA_GCRESTART, 0);
        lua_gc(MainState, LUA_GCSETPAUSE, m_CollectorPause);
        lua_gc(MainState, LUA_GCSETSTEPMUL, m_CollectorStepMul);
    }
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
    for (const std::string& key : m_SceneFailedLoads) {
        const auto found = ImageCache.find(key);
        if (found != ImageCache.end() && found->second == nullptr) ImageCache.erase(found);
    }
    m_SceneFailedLoads.clear();
    // The scene's drawables, effects and the like that only its unreachable Lua values still hold go now,
    // not whenever the idle state's next collection comes.
    const auto collect = [](lua_State* L) -> int {
        lua_gc(L, LUA_GCCOLLECT, 0);
        return 0;
    };
    if (MainState && CallProtected(MainState, collect, nullptr) != LUA_OK) lua_pop(MainState, 1);
}

void BasicADVLayer::ClearDrawLayer(int32_t layer) { DrawFunctions->ClearLayer(layer); }

void BasicADVLayer::ClearDrawObjects() { DrawFunctions->Objects.clear(); }

void BasicADVLayer::Draw() { DrawFunctions->DrawAll(); }

stImageSet* BasicADVLayer::CreateImage(const std::string& path) {
    std::string key = path;
    for (char& c : key)
        if (c == '\\') c = '/';
    auto found = ImageCache.find(key);
    if (found != ImageCache.end()) return found->second;
    if (key.size() > kPicturePathMaxBytes)
        ThrowSceneLimit("a picture path too long: %lld bytes, at most %lld", static_cast<int64_t>(key.size()),
                        static_cast<int64_t>(kPicturePathMaxBytes));
    if (ImageCache.size() >= kPictureCacheMaxEntries)
        ThrowSceneLimit("too many pictures in the picture cache: %lld, at most %lld",
                        static_cast<int64_t>(ImageCache.size() + 1),
                        static_cast<int64_t>(kPictureCacheMaxEntries));
    // Paths come from scripts and settings files: they name pictures inside the mounts only. One that would
    // leave the game's data, or that no mount holds, is a failed load (never a file of the game folder).
    stImageSet* picture = nullptr;
    if (DrawFunctions->Draw && IsSafeGameDataPath(key)) {
        const cGameDataOpenScope dataOnly;
        picture = DrawFunctions->Draw->LoadImage(key);
    }
    ImageCache.emplace(key, picture);
    if (picture == nullptr && m_Started) m_SceneFailedLoads.push_back(std::move(key));
    return picture;
}

std::shared_ptr<SentStringDrawObject> BasicADVLayer::CreateSentString(const CADVPoint& point,
                                                                      const char* text, int32_t minFrames,
                                                                      uint32_t colour, const CADVRect* clip) {
    MessageStructureList message;
    MessageParser(text ? text : "").ParseAll(message);
    auto sent = MakeADVShared<SentStringDrawObject>(point, &MessageSetting);
    sent->Build(message, DrawFunctions.get(), colour, minFrames, clip, nullptr);
    return sent;
}

std::shared_ptr<StringDrawObject> BasicADVLayer::CreateString(const char* text, const CADVPoint& point,
                                                              const CADVRect* clip, CADVRect* outSize,
                                                              const stMessageSetting& setting) {
    MessageStructureList message;
    MessageParser(text ? text : "").ParseAll(message);
    auto string = MakeADVShared<StringDrawObject>(point);
    string->Build(message, DrawFunctions.get(), setting, clip, outSize);
    return string;
}

// ---- Lookups ----

std::optional<int32_t> BasicADVLayer::FindPositionByName(const std::string& name) const {
    for (const stPositionSlot& slot : Positions)
        if (slot.Used && slot.CharaName == name) return slot.Position;
    return std::nullopt;
}

int32_t BasicADVLayer::GetFaceAt(int32_t position, int32_t fallback) const {
    const std::optional<stPositionSlot> slot = GetPositionSlot(position);
    return slot ? slot->Face : fallback;
}

std::optional<stPositionSlot> BasicADVLayer::GetPositionSlot(int32_t position) const {
    if (position < 0 || position >= static_cast<int32_t>(Positions.size())) return std::nullopt;
    const stPositionSlot& slot = Positions[static_cast<size_t>(position)];
    if (!slot.Used) return std::nullopt;
    return slot;
}

std::optional<stPositionSlot> BasicADVLayer::FindPositionSlot(const std::string& name) const {
    for (const stPositionSlot& slot : Positions)
        if (slot.Used && slot.CharaName == name) return slot;
    return std::nullopt;
}

void BasicADVLayer::SetPositionSlot(const stPositionSlot& slot) {
    if (slot.Position < 0 || slot.Position >= static_cast<int32_t>(Positions.size())) return;
    stPositionSlot& target = Positions[static_cast<size_t>(slot.Position)];
    target = slot;
    target.Used = true;
}

bool BasicADVLayer::IsMirror(int32_t position) { return Mirrors[position]; }

stCharaEntry BasicADVLayer::GetRegisteredChara(const std::string& name) const {
    auto found = Charas.find(name);
    if (found == Charas.end()) ThrowNotRegistered(name);
    return found->second;
}

int32_t BasicADVLayer::ResolvePosition(const std::string& name, std::optional<int32_t> position) const {
    if (!position) position = FindPositionByName(name);
    if (!position) ThrowNotPlaced(name);
    if (*position < 0 || *position >= static_cast<int32_t>(Positions.size())) ThrowBadPosition(*position);
    return *position;
}

// ---- Character placement and messages ----

void BasicADVLayer::ShowMessage(const std::vector<std::string>& names, const std::string& text, int32_t voice,
                                const std::vector<std::optional<int32_t>>& faces) {
    // A names text without any name has no first speaker: reported as one that stands nowhere.
    const std::string first = names.empty() ? std::string() : names[0];
    const std::optional<int32_t> found = FindPositionByName(first);
    if (names.empty() || !found) ThrowNotPlaced(first);
    const int32_t position = *found;
    const std::optional<int32_t> given = FaceOf(faces, 0);
    const int32_t face = given ? *given : GetFaceAt(position, 0);

    SetSpeakers(names, std::nullopt, faces);

    std::string label = GetRegisteredChara(first).DisplayName;
    for (size_t i = 1; i < names.size(); ++i)
        label += "<tume>&</tume>" + GetRegisteredChara(names[i]).DisplayName;

    stBacklogEntry entry;
    entry.Label = label;
    entry.CharaName = first;
    entry.Text = text;
    entry.Face = face;
    entry.Side = Screen->GetPositionSide(position);
    entry.Voice = voice;
    Backlog.push_front(entry);

    int32_t frames = 0;
    if (!Skipping && voice >= 0) {
        const int64_t sum = int64_t{PlayVoice(first, voice)} + MessageSetting.voiceWait;
        frames = sum > 0 ? static_cast<int32_t>(std::min<int64_t>(sum, INT32_MAX)) : 0;
    }
    Screen->ShowMessage(position, text.c_str(), face, frames);
}

void BasicADVLayer::SetSpeakers(const std::vector<std::string>& names, std::optional<int32_t> position,
                                const std::vector<std::optional<int32_t>>& faces) {
    // Every other speaker is dimmed first.
    for (size_t p = 0; p < Positions.size(); ++p) {
        const stPositionSlot slot = Positions[p];
        if (!slot.Used || !slot.Active) continue;
        if (std::find(names.begin(), names.end(), slot.CharaName) != names.end()) continue;
        PlaceChara(slot.CharaName, std::nullopt, std::nullopt, false);
    }
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string& name = names[i];
        const int32_t target = ResolvePosition(name, position);
        const std::optional<int32_t> given = FaceOf(faces, i);
        const int32_t face = given ? *given : GetFaceAt(target, 0);
        const bool mirror = IsMirror(target);
        const stPositionSlot before = Positions[static_cast<size_t>(target)];
        const std::optional<stPositionSlot> current = FindPositionSlot(name);
        const bool beforeHeldName = before.Used && before.CharaName == name;

        bool moved = !current;
        bool update = moved;
        if (beforeHeldName && !before.Active) update = true;  // dimmed: to be lit
        if (current && (current->Position != target || current->Face != face || current->Mirror != mirror)) {
            deleteChara(name);
            update = moved = true;
        }
        const stPositionSlot& now = Positions[static_cast<size_t>(target)];
        if (now.Used && now.CharaName != name) {
            deleteChara(now.CharaName);
            update = true;
        }
        if (!update) continue;
        stPositionSlot slot;
        slot.Position = target;
        slot.CharaName = name;
        slot.Face = given ? *given : (beforeHeldName ? face : 0);
        slot.Mirror = mirror;
        slot.Active = true;
        SetPositionSlot(slot);
        if (beforeHeldName && !moved)
            Screen->SetCharaActive(target);
        else
            Screen->ShowChara(target, true);
    }
}

void BasicADVLayer::PlaceChara(const std::string& name, std::optional<int32_t> position,
                               std::optional<int32_t> face, bool compareMirror) {
    const int32_t target = ResolvePosition(name, position);
    const int32_t shownFace = face ? *face : GetFaceAt(target, 0);
    const bool mirror = IsMirror(target);
    const stPositionSlot before = Positions[static_cast<size_t>(target)];
    const std::optional<stPositionSlot> current = FindPositionSlot(name);
    const bool beforeHeldName = before.Used && before.CharaName == name;

    bool moved = false;
    if (current) {
        if (current->Position != target || current->Face != shownFace ||
            (compareMirror && current->Mirror != mirror)) {
            deleteChara(name);
            moved = true;
        }
    } else {
        moved = true;
    }
    const stPositionSlot& now = Positions[static_cast<size_t>(target)];
    if (now.Used && now.CharaName != name) {
        deleteChara(now.CharaName);
        moved = true;
    }
    const stPositionSlot& after = Positions[static_cast<size_t>(target)];
    const bool update = after.Used && after.Active ? true : moved;
    if (!update) return;
    stPositionSlot slot;
    slot.Position = target;
    slot.CharaName = name;
    slot.Face = face ? *face : (beforeHeldName ? shownFace : 0);
    slot.Mirror = mirror;
    slot.Active = false;
    SetPositionSlot(slot);
    if (beforeHeldName && !moved)
        Screen->SetCharaInactive(target);
    else
        Screen->ShowChara(target, false);
}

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
    for (const stPositionSlot& slot : Positions)
        if (slot.Used && slot.Active) {
            const std::string name = slot.CharaName;  // the slot is rewritten by the placement
            PlaceChara(name, std::nullopt, std::nullopt, true);
            break;
        }
    stBacklogEntry entry;
    entry.Text = text;
    Backlog.push_front(entry);
    Screen->ShowMessage(position.value_or(0), text.c_str(), 0, 0);
}

// ---- Character pictures ----

bool BasicADVLayer::RegisterChara(const std::string& name, const std::string& folder,
                                  const std::string& displayName) {
    for (const std::string* text : {&name, &displayName})
        if (text->size() > kNameMaxBytes)
            ThrowSceneLimit("a character name too long: %lld bytes, at most %lld",
                            static_cast<int64_t>(text->size()), static_cast<int64_t>(kNameMaxBytes));
    if (folder.size() > kPicturePathMaxBytes)
        ThrowSceneLimit("a picture path too long: %lld bytes, at most %lld",
                        static_cast<int64_t>(folder.size()), static_cast<int64_t>(kPicturePathMaxBytes));
    if (Charas.size() >= kCharasMax && Charas.count(name) == 0)
        ThrowSceneLimit("too many registered characters: %lld, at most %lld",
                        static_cast<int64_t>(Charas.size() + 1), static_cast<int64_t>(kCharasMax));
    std::string base = folder;
    if (!base.empty() && base.back() != '/' && base.back() != '\\') base += '/';
    stCharaEntry entry;
    entry.Name = name;
    entry.DisplayName = "<tume>" + displayName + "</tume>";
    std::set<std::string> names;
    int64_t faceCounter = 0;
    const CharaImageLoader load = [this](const std::string& path) { return CreateImage(path); };

    // A file that cannot be read is logged with its reason: the script's later failure (an unregistered
    // character, or the error below) names no file.
    std::vector<char> text;
    bool opened = false;
    std::string missing;  // why neither file was opened
    for (const bool newFormat : {true, false}) {
        const std::string path = base + (newFormat ? "setting.xml" : "old_setting.xml");
        std::string reason;
        if (!ReadSettingsFile(path, text, reason)) {
            if (reason != "not found")
                KitLog("talk: character %s: %s not read: %s", name.c_str(), path.c_str(), reason.c_str());
            missing += (missing.empty() ? "" : "; ") + path + ": " + reason;
            continue;
        }
        opened = true;
        // An empty file parses as a document without a talk element and adds no picture; said here, as a
        // malformed one is, since the script's later trouble (a character drawn as nothing) names no file.
        if (IsBlankText(text.data(), text.size() - 1))
            KitLog("talk: character %s: %s is empty; it adds no pictures", name.c_str(), path.c_str());
        if (!ReadCharaSettings(text.data(), text.size() - 1, newFormat, base, entry, names, faceCounter, load,
                               &reason)) {
            KitLog("talk: character %s not registered: %s: %s", name.c_str(), path.c_str(), reason.c_str());
            return false;
        }
    }
    if (!opened) {
        KitLog("talk: character %s not registered: %s", name.c_str(), missing.c_str());
        throw "Failed to open input file.";
    }
    Charas[name] = std::move(entry);
    return true;
}

std::shared_ptr<IDrawObject> BasicADVLayer::CreateCharaDrawObject(int32_t position, const CADVPoint& point,
                                                                  bool mirror) {
    const std::optional<stPositionSlot> slot = GetPositionSlot(position);
    if (!slot) return nullptr;
    return BuildCharaDrawObject(position, point, mirror, slot->Face);
}

std::shared_ptr<IDrawObject> BasicADVLayer::BuildCharaDrawObject(int32_t position, const CADVPoint& point,
                                                                 bool mirror, int32_t face) {
    const std::optional<stPositionSlot> slot = GetPositionSlot(position);
    if (!slot) return nullptr;
    const stCharaEntry chara = GetRegisteredChara(slot->CharaName);
    for (size_t i = 0; i < chara.Graphics.size(); ++i) {
        ICharaGraphicData& data = *chara.Graphics[i];
        const int64_t start = data.GetFaceStartNum();
        if (!(start <= face && face < start + data.GetFaceNum())) continue;
        const int64_t index = face - start;
        if (chara.Formats[i] == 1) {
            auto& image = static_cast<stNewFormatCharaGraphicData&>(data);
            // A sheet without cells per row has no face cell to show.
            if (image.SideFaceNum < 1) return MakeADVShared<NullDrawObject>();
            const float col = static_cast<float>(index % image.SideFaceNum);
            const float row = static_cast<float>(index / image.SideFaceNum);
            auto group = MakeADVShared<MultiDrawObject>(
                CADVPoint(point.Px - static_cast<float>(image.CenterX),
                          point.Py - static_cast<float>(int64_t{image.HeightSpace} + image.Height)));
            group->AddChild(MakeADVShared<ImageDrawObject>(
                CADVPoint(0, 0), image.TemplateImage,
                CADVRect(0, 0, static_cast<float>(image.Width), static_cast<float>(image.Height)),
                0xFFFFFFFFu, mirror));
            const int64_t faceX =
                mirror ? int64_t{image.Width} - image.FaceWidth - image.FaceX : int64_t{image.FaceX};
            // Face cells are framed by one-pixel lines: one above and left of each cell.
            const float cellW = static_cast<float>(image.FaceWidth);
            const float cellH = static_cast<float>(image.FaceHeight);
            group->AddChild(MakeADVShared<ImageDrawObject>(
                CADVPoint(static_cast<float>(faceX), static_cast<float>(image.FaceY)), image.FaceImage,
                CADVRect((cellW + 1) * col + 1, (cellH + 1) * row + 1, cellW, cellH), 0xFFFFFFFFu, mirror));
            return group;
        }
        auto& image = static_cast<stOldFormatCharaGraphicData&>(data);
        if (image.SideFaceNum < 1) return MakeADVShared<NullDrawObject>();
        const float col = static_cast<float>(index % image.SideFaceNum);
        const float row = static_cast<float>(index / image.SideFaceNum);
        // Characters on the right half are drawn with their anchor measured from the right edge.
        const int64_t anchor = position <= 1 ? int64_t{image.CenterX} : int64_t{image.Width} - image.CenterX;
        const float w = static_cast<float>(image.Width);
        const float h = static_cast<float>(image.Height);
        return MakeADVShared<ImageDrawObject>(CADVPoint(point.Px - static_cast<float>(anchor), point.Py - h),
                                              image.Image, CADVRect(w * col, h * row, w, h), 0xFFFFFFFFu,
                                              mirror);
    }
    return MakeADVShared<NullDrawObject>();
}
