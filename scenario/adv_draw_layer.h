// The talk screen interface of a scenario layer: message window and text, name labels, character pictures,
// the automatic-mode icon, full-screen pictures, the backlog view and the choice highlight.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

class DrawFunctionLayer;
class IDrawObject;

class ADVDrawLayer {
public:
    // `drawFunctions`: the scenario layer's draw list, shared.
    explicit ADVDrawLayer(std::shared_ptr<DrawFunctionLayer> drawFunctions);
    virtual ~ADVDrawLayer();

    // Once, by the scenario layer's start, before anything else. Empty here.
    virtual void Initialize();
    // At the end of every scene: back to an empty screen. Empty here.
    virtual void Reset();
    // Each time a scene script has been loaded and is about to start. Empty here.
    virtual void StartScript();
    // Automatic mode switched on or off. Empty here.
    virtual void SetAutoIcon(bool on);
    virtual void HideWindow() = 0;
    virtual void ShowWindow() = 0;
    // Highest character position; the scenario layer makes one position slot per index 0..result.
    virtual int32_t GetLastPosition() = 0;
    // Shows a message; `frames` is the shortest time it stays before automatic mode may advance.
    virtual void ShowMessage(int32_t position, const char* text, int32_t face, int32_t frames) = 0;
    // The character just written into the position slot is to be shown, speaking or not.
    virtual void ShowChara(int32_t position, bool active) = 0;
    // The character at the position leaves; `active` tells whether it was speaking.
    virtual void RemoveChara(int32_t position, bool active) = 0;
    virtual void SetCharaActive(int32_t position) = 0;
    virtual void SetCharaInactive(int32_t position) = 0;
    // A choice is offered: the texts in script order.
    virtual void ShowSelection(const std::vector<const char*>& choices) = 0;
    virtual void SelectChoice(int32_t index) = 0;
    virtual void UnselectChoice(int32_t index) = 0;
    virtual void ClearSelection() = 0;
    // The side of a position, as kept in backlog entries.
    virtual int32_t GetPositionSide(int32_t position) = 0;
    // Up (false) or down (true) one step in the open backlog.
    virtual void ScrollBacklog(bool down) = 0;
    // After opening and after every scroll step.
    virtual void RefreshBacklog() = 0;
    virtual void OpenBacklog() = 0;
    // Only after OpenBacklog.
    virtual void CloseBacklog() = 0;
    // Script call drawBG.
    virtual void DrawBG(int32_t picture) = 0;
    // Every frame: non-zero while the message keeps the layer busy.
    virtual int32_t IsBusy() = 0;
    // The picture of the character at the position (script call getCharDrawObjByPos); may be null.
    virtual std::shared_ptr<IDrawObject> GetCharaDrawObject(int32_t position) = 0;

    std::shared_ptr<DrawFunctionLayer> DrawFunctions;
};
