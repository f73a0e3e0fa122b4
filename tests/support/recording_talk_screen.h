// A talk screen that records every call as one line of text ("ShowMessage 0 hello 0 0"), in order, and
// whose busy flag, last position and drawables the test sets.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "scenario/adv_draw_layer.h"

namespace testsupport {

// The overrides that give commands only add a line through Log and do not call the base versions.
// The queries (GetLastPosition, GetPositionSide, IsBusy, GetCharaDrawObject) add none, so polling
// them leaves Calls unchanged.
class RecordingTalkScreen : public ADVDrawLayer {
public:
    explicit RecordingTalkScreen(std::shared_ptr<DrawFunctionLayer> drawFunctions)
        : ADVDrawLayer(std::move(drawFunctions)) {}

    void Initialize() override { Log("Initialize"); }
    void Reset() override { Log("Reset"); }
    void StartScript() override { Log("StartScript"); }
    // A bool is logged as a number: true gives "SetAutoIcon 1".
    void SetAutoIcon(bool on) override { Log("SetAutoIcon " + std::to_string(on)); }
    void HideWindow() override { Log("HideWindow"); }
    void ShowWindow() override { Log("ShowWindow"); }
    int32_t GetLastPosition() override { return LastPosition; }
    // `text` must not be null, and it goes in unquoted: position 2, "good day", face 1, frames 30
    // gives "ShowMessage 2 good day 1 30".
    void ShowMessage(int32_t position, const char* text, int32_t face, int32_t frames) override {
        Log("ShowMessage " + std::to_string(position) + " " + text + " " + std::to_string(face) + " " +
            std::to_string(frames));
    }
    void ShowChara(int32_t position, bool active) override {
        Log("ShowChara " + std::to_string(position) + " " + std::to_string(active));
    }
    void RemoveChara(int32_t position, bool active) override {
        Log("RemoveChara " + std::to_string(position) + " " + std::to_string(active));
    }
    void SetCharaActive(int32_t position) override { Log("SetCharaActive " + std::to_string(position)); }
    void SetCharaInactive(int32_t position) override { Log("SetCharaInactive " + std::to_string(position)); }
    // {"Yes", "No"} gives "ShowSelection Yes No", the same line as the single choice "Yes No"; an
    // empty list gives the bare name.
    void ShowSelection(const std::vector<const char*>& choices) override {
        std::string line = "ShowSelection";
        for (const char* c : choices) line += std::string(" ") + c;
        Log(line);
    }
    void SelectChoice(int32_t index) override { Log("SelectChoice " + std::to_string(index)); }
    void UnselectChoice(int32_t index) override { Log("UnselectChoice " + std::to_string(index)); }
    void ClearSelection() override { Log("ClearSelection"); }
    // Positions 0 and 1 are side 0, 2 and up side 1; a negative position also gives 0.
    int32_t GetPositionSide(int32_t position) override { return position < 2 ? 0 : 1; }
    void ScrollBacklog(bool down) override { Log("ScrollBacklog " + std::to_string(down)); }
    void RefreshBacklog() override { Log("RefreshBacklog"); }
    void OpenBacklog() override { Log("OpenBacklog"); }
    void CloseBacklog() override { Log("CloseBacklog"); }
    void DrawBG(int32_t picture) override { Log("DrawBG " + std::to_string(picture)); }
    int32_t IsBusy() override { return Busy; }
    // The same object for every position, null until the test sets one.
    std::shared_ptr<IDrawObject> GetCharaDrawObject(int32_t) override { return CharaDrawObject; }

    // The calls so far, and whether one line equals `line`.
    std::vector<std::string> Calls;
    // Compares whole lines: after ShowChara(1, true), "ShowChara 1 1" is found but "ShowChara 1"
    // is not. For order or repeats, look at Calls itself.
    bool Called(const std::string& line) const {
        for (const std::string& c : Calls)
            if (c == line) return true;
        return false;
    }

    int32_t Busy = 0;
    // Stays as set: ShowMessage does not move it.
    int32_t LastPosition = 3;
    std::shared_ptr<IDrawObject> CharaDrawObject;

private:
    void Log(const std::string& line) { Calls.push_back(line); }
};

}  // namespace testsupport
