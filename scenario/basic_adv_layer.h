// The scenario layer with its script engine: a Lua 5.3 state whose scene scripts run as coroutines,
// resumed from the frame's logical input, waits and automatic mode. Scripts reach it as class "ADV".
#pragma once

#include <cstdint>
#include <lua.hpp>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scenario/adv_layer.h"
#include "scenario/chara_graphic_data.h"
#include "scenario/lua/script_limits.h"
#include "scenario/scene_log.h"

class ADVDrawLayer;
class IDrawObject;
class SentStringDrawObject;
class StringDrawObject;
struct stImageSet;

class BasicADVLayer : public ADVLayer {
public:
    BasicADVLayer(std::shared_ptr<IDrawPhysicalLayer> draw, std::shared_ptr<IFontPhysicalLayer> font,
                  std::shared_ptr<InputFunctionLayer> input);
    // Closes the Lua state (and with it every scene thread) before anything else goes; the script
    // finalizers still pending do not run.
    ~BasicADVLayer() override;

    // Once a frame: input, the finish and advance decisions, a pending script start, the script step, a
    // batch of script finalizers (script_finalizers.h), OnUpdate, then (unless the window is hidden) the
    // draw list's update walk. What it makes the game log is its scenes' (scene_log.h).
    void Update() override;
    // The draw list, in layer order.
    void Draw() override;

    // The talk screen of this layer.
    virtual std::shared_ptr<ADVDrawLayer> CreateDrawLayer() = 0;
    // Selection = -1 and the screen's highlight cleared.
    virtual void ClearSelection();
    virtual bool HasSelection();
    // Moves the choice cursor one step, wrapping at both ends; nothing without choices.
    virtual void MoveSelection(bool down);
    // Called once the script API is registered, before the start-up scripts run: the game's layer adds its
    // own script names (on a state no script has used yet, InitLua).
    virtual void RegisterLuaFunctions();
    // End of a scene: screen, waits, modes, automatic mode and its waits, backlog, positions and mirrors
    // back to their start, and the collector's settings to Lua's own; what the scene made for itself goes:
    // the failed loads it added to the picture cache, and (a full collection of the Lua state) whatever only
    // its garbage still held. The Lua state, the registered characters and the loaded pictures stay.
    virtual void Reset();
    virtual void ClearDrawLayer(int32_t layer);
    virtual void ClearDrawObjects();
    // The picture of the character standing at the position; null when none stands there.
    virtual std::shared_ptr<IDrawObject> CreateCharaDrawObject(int32_t position, const CADVPoint& point,
                                                               bool mirror);

    // Makes the talk screen and its position slots, then the Lua state (InitLua); its result.
    bool Start();
    // A new Lua state (a previous one closed first) with the base library (its setmetatable keeps the
    // scripts' finalizers out of the collector: script_finalizers.h), math and table, the loaders, the
    // script API and g_ADVObject, the game's names (RegisterLuaFunctions), then "talk/script/lib.lua" and
    // "talk/script/regData.lua" run. On a failure the report goes to the standard output and the log, the
    // state is closed and the result is false. What the start-up scripts make the game log is bounded as a
    // scene's is (scene_log.h).
    bool InitLua();
    // One resume of the scene, with a fresh instruction budget and a step's time (script_limits.h). At its
    // end ScriptFinished is set; an error (also a script past its memory limit, budget or time, or one still
    // running while the game closes) is reported (standard output and log) and ends the scene too, and the
    // Lua state's garbage is collected.
    void ResumeScript();
    void OpenBacklog();
    void ShowHiddenWindow();
    // Message-mode input: may set finish (show the text whole) and advance (resume the script).
    void UpdateMessageMode(bool& finish, bool& advance);
    // A picture by path ("\" read as "/"), loaded once; a failed load is cached as null. Owned here. A
    // path not in the cache throws the text of a scene that made too much (scene_limits.h) when it is
    // longer than kPicturePathMaxBytes or the cache holds kPictureCacheMaxEntries.
    stImageSet* CreateImage(const std::string& path);

    // Character placement and messages behind the script calls. Errors are thrown as texts (the binding
    // raises them into the script): "キャラが登録されていません: <name>", "キャラが設置されていません:
    // <name>", "ポジション番号が不正です: <position>". What was done before an error stays done.
    //
    // A message: the first speaker must stand somewhere; every named character becomes a speaker (the
    // others are dimmed), then the backlog entry and the text with its voice's time.
    virtual void ShowMessage(const std::vector<std::string>& names, const std::string& text, int32_t voice,
                             const std::vector<std::optional<int32_t>>& faces);
    // Makes the named characters the speakers: dims the other speakers, then places each at the position
    // (or where it stands) with its face. A speaker already there with the same face and mirror is left.
    virtual void SetSpeakers(const std::vector<std::string>& names, std::optional<int32_t> position,
                             const std::vector<std::optional<int32_t>>& faces);
    // Places a character as a non-speaker, rebuilding its picture only when it moves or changes.
    virtual void PlaceChara(const std::string& name, std::optional<int32_t> position,
                            std::optional<int32_t> face, bool compareMirror);
    virtual void deleteChara(const std::string& name);
    virtual void deleteAllChara();
    virtual void messageNoName(const std::string& text, std::optional<int32_t> position);
    // Registers a character from "setting.xml" and "old_setting.xml" in `folder`: true once registered (the
    // script API's regChara then sets the Lua global `name` to the name). Neither file: "Failed to open input
    // file." is thrown. Broken XML: nothing registered (false), no error. Files over kCharaSettingsMaxBytes
    // count as missing. A name or display name longer than kNameMaxBytes, a folder longer than
    // kPicturePathMaxBytes or a new name beyond kCharasMax throws the text of a scene that made too much
    // (scene_limits.h) before anything is read.
    virtual bool RegisterChara(const std::string& name, const std::string& folder,
                               const std::string& displayName);
    // The character's picture for the face, anchored at `point` (its feet); null when nobody stands at
    // the position, a NullDrawObject when no image holds the face.
    std::shared_ptr<IDrawObject> BuildCharaDrawObject(int32_t position, const CADVPoint& point, bool mirror,
                                                      int32_t face);

    // Lookups over the position slots.
    std::optional<int32_t> FindPositionByName(const std::string& name) const;
    int32_t GetFaceAt(int32_t position, int32_t fallback) const;
    std::optional<stPositionSlot> GetPositionSlot(int32_t position) const;
    std::optional<stPositionSlot> FindPositionSlot(const std::string& name) const;
    void SetPositionSlot(const stPositionSlot& slot);
    bool IsMirror(int32_t position);
    stCharaEntry GetRegisteredChara(const std::string& name) const;

    // A message and a static text built for the talk screen with this layer's settings.
    // Both throw the markup error of a malformed text.
    std::shared_ptr<SentStringDrawObject> CreateSentString(const CADVPoint& point, const char* text,
                                                           int32_t minFrames, uint32_t colour,
                                                           const CADVRect* clip);
    std::shared_ptr<StringDrawObject> CreateString(const char* text, const CADVPoint& point,
                                                   const CADVRect* clip, CADVRect* outSize,
                                                   const stMessageSetting& setting);

    std::map<std::string, stImageSet*> ImageCache;
    std::shared_ptr<ADVDrawLayer> Screen;
    bool ScriptFinished = true;
    // The Lua state's memory limit and instruction budget (tests lower them); must outlive MainState.
    stScriptLimits ScriptLimits;
    lua_State* MainState = nullptr;
    lua_State* Coroutine = nullptr;  // the running scene, a thread of MainState
    bool Busy = false;               // the talk screen is busy or a wait runs
    int32_t WaitFrames = 0;          // frames left of a script wait
    std::string ScriptPath;          // loaded by the next start
    bool StartRequest = false;
    bool ResumeWhenIdle = false;
    bool StopFast = false;  // a held Skip may not advance until it is released
    bool Skipping = false;  // Skip is held this frame (voices are not started)
    bool SkipAll = false;   // the script runs to its end at once; the script API does nothing meanwhile
    bool DeferredBgmPending = false;
    int32_t DeferredBgm = 0;
    bool WaitMust = false;  // the pending wait may not be cut by input
    int32_t ChoiceCount = 0;
    int32_t Selection = -1;
    eADVMode Mode = eADVMode::Message;
    eADVMode SavedMode = eADVMode::Message;
    bool WindowHidden = false;
    int32_t FramesSinceStart = 0;  // Message-mode updates since the script started, up to 30
    bool HideAllowed = false;
    bool WaitsOverridden = false;
    int32_t SavedCharWait = 0;
    int32_t SavedMarkWait = 0;
    int32_t SavedEndWait = 0;
    std::vector<stPositionSlot> Positions;
    std::map<int32_t, bool> Mirrors;
    std::map<std::string, stCharaEntry> Charas;  // registered characters by name

    static constexpr int64_t kCharaSettingsMaxBytes = 1024 * 1024;

    // Skip-all resumes at most this many times in one frame, then drops the scene with a report: a
    // script that polls in a loop would otherwise freeze the game. The resumes of a skip also share one
    // step's time (script_limits.h), and the watchdog's pokes ask between them whether the game closes.
    static constexpr int kSkipAllResumeLimit = 100000;

private:
    void DropCoroutine();
    // A new scene thread (referenced from the registry) with ScriptPath loaded. False, with the report
    // written, when it could not be made or loaded.
    bool StartSceneThread();
    // Ends the scene as a failed one (after its report): ScriptFinished, the thread dropped, a full
    // collection.
    void EndFailedScene();
    // The frame's safe point for script finalizers: one batch, owner by owner. A failed one drops the
    // finalizers still pending of its owner only; it ends the running scene as a failed script does only
    // when that scene made the finalizer (script_finalizers.h): a finalizer left by an earlier scene, or by
    // the start-up scripts, is reported and the running scene goes on.
    void RunFinalizerBatch();
    void CountHideFrames();
    // The given position, else where the name stands; range checked.
    int32_t ResolvePosition(const std::string& name, std::optional<int32_t> position) const;

    // The scenes' failed loads in the picture cache (by key), dropped at the next Reset: a path that failed
    // is not tried again within its scene. Those of the start-up stay, as the loaded pictures do.
    std::vector<std::string> m_SceneFailedLoads;
    bool m_Started = false;  // Start has run: what the cache takes from now on is a scene's
    SceneLog m_SceneLog;     // what each scene has made the game log

    int m_CoroutineRef = LUA_NOREF;  // keeps the scene thread from being collected while it runs
    // The number of the scene that runs or ran last, counted from 1 by its starts: the owner of its script
    // code (stScriptLimits::Owner); 0 before the first.
    int64_t m_Scene = 0;
    // Lua's settings of the collector when the state was made.
    int m_CollectorPause = 200;
    int m_CollectorStepMul = 200;
};
