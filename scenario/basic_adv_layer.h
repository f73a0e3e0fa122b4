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

class ADVDrawLayer;
class IDrawObject;
struct stImageSet;

class BasicADVLayer : public ADVLayer {
public:
    BasicADVLayer(std::shared_ptr<IDrawPhysicalLayer> draw, std::shared_ptr<IFontPhysicalLayer> font,
                  std::shared_ptr<InputFunctionLayer> input);
    // Closes the Lua state (and with it every scene thread) before anything else goes.
    ~BasicADVLayer() override;

    // Once a frame: input, the finish and advance decisions, a pending script start, the script step,
    // OnUpdate, then (unless the window is hidden) the draw list's update walk.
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
    // Called at the end of a successful Lua start-up: the game's layer adds its own script names.
    virtual void RegisterLuaFunctions();
    // End of a scene: screen, waits, modes, automatic mode and its waits, backlog, positions and mirrors
    // back to their start. The Lua state, the registered characters and the picture cache stay.
    virtual void Reset();
    virtual void ClearDrawLayer(int32_t layer);
    virtual void ClearDrawObjects();
    // The picture of the character standing at the position; null when none stands there.
    virtual std::shared_ptr<IDrawObject> CreateCharaDrawObject(int32_t position, const CADVPoint& point,
                                                               bool mirror);

    // Makes the talk screen and its position slots, then the Lua state (InitLua); its result.
    bool Start();
    // A new Lua state with the base library, math and table, the loaders, the script API and
    // g_ADVObject, then "talk/script/lib.lua" and "talk/script/regData.lua" run. On a failure the report
    // goes to the standard output, the state is closed and the result is false.
    bool InitLua();
    // One resume of the scene. At its end ScriptFinished is set; an error is reported (standard output)
    // and ends the scene too.
    void ResumeScript();
    void OpenBacklog();
    void ShowHiddenWindow();
    // Message-mode input: may set finish (show the text whole) and advance (resume the script).
    void UpdateMessageMode(bool& finish, bool& advance);
    // A picture by path ("\" read as "/"), loaded once; a failed load is cached as null. Owned here.
    stImageSet* CreateImage(const std::string& path);

    // Character placement and messages behind the script calls. Here in their least form: a message adds
    // its backlog entry and shows its text at the first speaker's position (0 when none stands there);
    // placement keeps to the slots. The talk screen's game fills in the rules.
    virtual void ShowMessage(const std::vector<std::string>& names, const std::string& text, int32_t voice,
                             const std::vector<std::optional<int32_t>>& faces);
    virtual void SetSpeakers(const std::vector<std::string>& names, std::optional<int32_t> position,
                             const std::vector<std::optional<int32_t>>& faces);
    virtual void PlaceChara(const std::string& name, std::optional<int32_t> position,
                            std::optional<int32_t> face, bool compareMirror);
    virtual void deleteChara(const std::string& name);
    virtual void deleteAllChara();
    virtual void messageNoName(const std::string& text, std::optional<int32_t> position);
    // Registers a character from the picture settings in `folder`. Nothing in the least form.
    virtual void RegisterChara(const std::string& name, const std::string& folder,
                               const std::string& displayName);

    std::map<std::string, stImageSet*> ImageCache;
    std::shared_ptr<ADVDrawLayer> Screen;
    bool ScriptFinished = true;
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

    // Skip-all resumes at most this many times in one frame, then drops the scene with a report: a
    // script that polls in a loop would otherwise freeze the game.
    static constexpr int kSkipAllResumeLimit = 100000;

private:
    void DropCoroutine();
    void CountHideFrames();

    int m_CoroutineRef = LUA_NOREF;  // keeps the scene thread from being collected while it runs
};
