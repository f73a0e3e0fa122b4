// The game's talk screen: message window and text, name labels, character pictures sliding in, the
// automatic-mode icon, full-screen pictures and the backlog view, all as drawables on the talk draw list.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "scenario/adv_draw_layer.h"
#include "scenario/adv_geometry.h"

class BasicADVLayer;
class SentStringDrawObject;
struct stImageSet;

// The talk screen's presentation: the usual one, or the ending's (another window, the stage left alone).
enum class eDrawLayerMode : int32_t { Default = 0, Ending = 1 };

// Two drawables of one choice, always recoloured together. Nothing in the game makes any.
struct stChoiceEntry {
    std::shared_ptr<IDrawObject> First;
    std::shared_ptr<IDrawObject> Second;
};

class kivkivADVDrawLayer : public ADVDrawLayer {
public:
    // Nothing is loaded or shown until Initialize. `owner` makes the pictures and texts and outlives us.
    kivkivADVDrawLayer(std::shared_ptr<DrawFunctionLayer> drawFunctions, BasicADVLayer* owner);

    void Initialize() override;
    void Reset() override;
    void StartScript() override;
    void SetAutoIcon(bool on) override;
    void HideWindow() override;
    void ShowWindow() override;
    int32_t GetLastPosition() override { return 3; }
    void ShowMessage(int32_t position, const char* text, int32_t face, int32_t frames) override;
    void ShowChara(int32_t position, bool active) override;
    void RemoveChara(int32_t position, bool active) override;
    void SetCharaActive(int32_t position) override;
    void SetCharaInactive(int32_t position) override;
    void ShowSelection(const std::vector<const char*>&) override {}
    void SelectChoice(int32_t index) override;
    void UnselectChoice(int32_t index) override;
    void ClearSelection() override {}
    int32_t GetPositionSide(int32_t position) override { return position > 1 ? 1 : 0; }
    void ScrollBacklog(bool down) override;
    void RefreshBacklog() override;
    void OpenBacklog() override;
    void CloseBacklog() override;
    void DrawBG(int32_t picture) override;
    int32_t IsBusy() override;
    std::shared_ptr<IDrawObject> GetCharaDrawObject(int32_t position) override;

    // The presentation modes (scripts: mossADV): an empty screen with the mode's window, faded in over
    // `frames` frames when above 0.
    void SetEndingMode(int32_t frames);
    void SetDefaultMode(int32_t frames);

    // A position's speaker gets its name on the label (or moves to its end), or leaves it.
    void CreateNameLabel(int32_t position);
    void ReleaseNameLabel(int32_t position);
    void ShowCharaWithEffect(int32_t position);

    BasicADVLayer* Owner = nullptr;
    eDrawLayerMode Mode = eDrawLayerMode::Default;
    stImageSet* TalkSystemImage = nullptr;
    stImageSet* AutoImage = nullptr;
    stImageSet* BacklogImage = nullptr;
    std::array<stImageSet*, 6> BgImages{};
    std::shared_ptr<IDrawObject> MessageWindow;
    std::shared_ptr<IDrawObject> BacklogPanel;
    std::shared_ptr<IDrawObject> BacklogUpArrow;    // older entries beyond the view
    std::shared_ptr<IDrawObject> BacklogDownArrow;  // newer entries beyond the view
    std::shared_ptr<IDrawObject> AutoIcon;
    std::shared_ptr<SentStringDrawObject> MessageText;
    // The name label: one drawable centred on (153, 513) naming every lit speaker, joined by a narrow "&"
    // ("A<tume>&</tume>B", as the backlog writes the label of a message of two), so two names are never
    // drawn over each other. Each lit position holds it; the others hold nothing.
    std::array<std::optional<std::shared_ptr<IDrawObject>>, 4> NameLabels;
    // The lit positions in label order: the message's speaker first, the others in the order they were lit.
    std::vector<int32_t> LabelOrder;
    // Each lit position's display name (with its markup), read when it was lit.
    std::array<std::string, 4> LabelNames;
    std::vector<stChoiceEntry> ChoiceEntries;
    std::array<std::shared_ptr<IDrawObject>, 4> Pictures;
    int32_t BacklogTop = 0;  // backlog index (0 = newest) of the newest entry in view
    CADVPoint TextOrigin{318, 516};
    int32_t ActiveCount = 0;  // speakers shown lit

private:
    // Clears layers, shows the window, lets go of the pictures, window, text and labels (not the icon or
    // backlog), and gives the modes' window; `frames` > 0 fades it in.
    void EnterMode(eDrawLayerMode mode, int32_t frames);
    void ReleaseScreenObjects();
    // Replaces the label by one naming the positions of `order` (none when it is empty). A text that does
    // not build throws before anything changes.
    void ShowNameLabel(const std::vector<int32_t>& order, const std::array<std::string, 4>& names);
};
