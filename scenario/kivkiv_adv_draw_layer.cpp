// The game's talk screen: what each talk-screen call puts on, moves between or takes off the draw list.
#include "scenario/kivkiv_adv_draw_layer.h"

#include <algorithm>

#include "game/core/character_manager.h"
#include "scenario/adv_allocator.h"
#include "scenario/basic_adv_layer.h"
#include "scenario/draw_effect.h"
#include "scenario/draw_function_layer.h"
#include "scenario/image_draw_object.h"
#include "scenario/null_draw_object.h"
#include "scenario/sent_string_draw_object.h"
#include "scenario/string_draw_object.h"

namespace {

// Layer keys: smaller ones are drawn in front.
constexpr int32_t kLayerBacklogText = -12;
// Reset clears keys -12 to 12 and EnterMode keys 0 to 12. A new key outside the first range would
// stay on into the next scene, and the negative ones here outlast a change of mode.
constexpr int32_t kLayerBacklogPanel = -10;
constexpr int32_t kLayerAutoIcon = -4;
// Keys 0 to 4 are the band HideWindow hides, so the label, the message and the window have to keep
// their keys inside it. The characters' keys 5 and 7 lie outside and stay visible.
constexpr int32_t kLayerNameLabel = 0;
constexpr int32_t kLayerMessage = 1;
constexpr int32_t kLayerWindow = 3;
// Speakers lie in front of listeners, so changing who is lit means moving the picture between
// these two keys as well as recolouring it.
constexpr int32_t kLayerSpeaker = 5;
constexpr int32_t kLayerListener = 7;
constexpr int32_t kLayerFullScreen = 12;

constexpr uint32_t kWhite = 0xFFFFFFFFu;
constexpr uint32_t kDimmed = 0xFFAAAAAAu;

// The order is the numbering DrawBG takes: 0 is cutin01 and 5 is BG_01_b. A longer table also
// needs the size of BgImages and the bound in DrawBG raised.
const char* const kBgPictures[6] = {"talk/bg/cutin01.png", "talk/bg/cutin02.png", "talk/bg/ed03.png",
                                    "talk/bg/bg01.png",    "talk/bg/bg02.png",    "img/bg/BG_01_b.png"};

// Foot anchors of the four positions (x; y is the screen's bottom, 720).
const float kPositionX[4] = {284, 500, 701, 958};
// The name label is centred on this point (its text's top-left y is 513).
const CADVPoint kLabelCentre{153, 513};
// The message text wraps inside this rectangle (right edge x = 975).
const CADVRect kMessageClip(320, 520, 655, 160);
// It starts at (0, 0) because RefreshBacklog builds each text at that point and moves it to its
// row afterwards.
const CADVRect kBacklogClip(0, 0, 830, 180);

std::shared_ptr<IDrawObject> MakeImageDrawObject(const CADVPoint& point, stImageSet* picture,
                                                 const CADVRect& source, uint32_t colour = kWhite,
                                                 bool mirror = false) {
    return MakeADVShared<ImageDrawObject>(point, picture, source, colour, mirror);
}

// Marks the drawable deleted (the draw list stops drawing it and erases it) and lets go of it.
template <typename T>
void Drop(std::shared_ptr<T>& object) {
    // The draw list is told through this flag; letting go of our pointer alone would not take the
    // object off the screen.
    if (object) object->Deleted = true;
    object.reset();
}

bool ValidPosition(int32_t position) { return position >= 0 && position < 4; }

}  // namespace

// The owner passes itself while its own constructor is still running, so the pointer is stored
// here and not used.
kivkivADVDrawLayer::kivkivADVDrawLayer(std::shared_ptr<DrawFunctionLayer> drawFunctions, BasicADVLayer* owner)
    : ADVDrawLayer(std::move(drawFunctions)), Owner(owner) {}

// The pictures have to be loaded before Reset, which cuts the message window and the
// automatic-mode icon from them.
void kivkivADVDrawLayer::Initialize() {
    TalkSystemImage = Owner->CreateImage("talk/talksystem.png");
    AutoImage = Owner->CreateImage("talk/auto.png");
    BacklogImage = Owner->CreateImage("talk/backlog.png");
    for (size_t i = 0; i < BgImages.size(); ++i) BgImages[i] = Owner->CreateImage(kBgPictures[i]);
    Reset();
}

// Lets go without setting Deleted, so the keys these objects are drawn on must be cleared first.
// Both callers, Reset and EnterMode, clear keys 0 to 12 beforehand; use Drop where that has not
// been done.
void kivkivADVDrawLayer::ReleaseScreenObjects() {
    for (auto& picture : Pictures) picture.reset();
    MessageWindow.reset();
    MessageText.reset();
    ChoiceEntries.clear();
    BacklogTop = 0;
    for (auto& label : NameLabels) label.reset();
    LabelOrder.clear();
    for (auto& name : LabelNames) name.clear();
}

void kivkivADVDrawLayer::Reset() {
    // The screen's own keys only: a picture a script put on a key outside -12 to 12 ("drawImage") stays
    // on into the next scene, so a script can keep a picture up across scenes and take it away later.
    for (int32_t key = -12; key <= 12; ++key) DrawFunctions->ClearLayer(key);
    // The hidden keys are kept apart from the objects, so clearing the layers does not undo
    // HideWindow. Without this call a scene that ended with its window hidden would pass that on
    // to the next.
    ShowWindow();
    ReleaseScreenObjects();
    BacklogPanel.reset();
    AutoIcon.reset();
    Mode = eDrawLayerMode::Default;
    // The window and the icon are made here but not put on the draw list: StartScript shows the
    // window, SetAutoIcon the icon.
    MessageWindow = MakeImageDrawObject(CADVPoint(0, 471), TalkSystemImage, CADVRect(0, 0, 1280, 224));
    AutoIcon = MakeImageDrawObject(CADVPoint(1210, 406), AutoImage, CADVRect(0, 0, 64, 55));
    TextOrigin = CADVPoint(318, 516);
    ActiveCount = 0;
}

// Puts on the window that Reset or EnterMode has made, so one of them must have run before. In the
// ending's mode the stage's effects and the text origin are left as they are.
void kivkivADVDrawLayer::StartScript() {
    DrawFunctions->SetObjectLayer(kLayerWindow, MessageWindow);
    if (Mode == eDrawLayerMode::Default) {
        // The stage's visual effects vanish when a scene starts.
        cCharacterManagerObj.ClearEffects();
        TextOrigin = CADVPoint(318, 516);
    }
    ActiveCount = 0;
}

// Makes the mode's window but leaves putting it on the draw list to the caller. The backlog and
// the automatic-mode icon sit on negative keys and are not touched.
void kivkivADVDrawLayer::EnterMode(eDrawLayerMode mode, int32_t frames) {
    Mode = mode;
    for (int32_t key = 0; key <= 12; ++key) DrawFunctions->ClearLayer(key);
    ShowWindow();
    ReleaseScreenObjects();
    // Both modes get this strip of the picture, not the one Reset cuts for the start of a scene.
    MessageWindow = MakeImageDrawObject(CADVPoint(0, 445), TalkSystemImage, CADVRect(0, 1444, 1280, 261));
    TextOrigin = CADVPoint(318, 516);
    // The first step takes the full 255 of alpha away at once and the second gives it back over
    // the given frames, so the two must cancel out for the window to end opaque. With 0 or fewer
    // frames it is opaque from the start.
    if (frames > 0) {
        DrawEffect fade;
        fade.alpha(0, 0, -255, 0);
        fade.alpha(0, static_cast<uint32_t>(frames), 255, 0);
        MessageWindow->SetDrawEffect(fade);
    }
}

void kivkivADVDrawLayer::SetEndingMode(int32_t frames) {
    EnterMode(eDrawLayerMode::Ending, frames);
    DrawFunctions->SetObjectLayer(kLayerWindow, MessageWindow);
}

// EnterMode has set Mode to Default by the time StartScript tests it, so this also clears the
// stage's effects and the count of lit speakers, which SetEndingMode does not.
void kivkivADVDrawLayer::SetDefaultMode(int32_t frames) {
    EnterMode(eDrawLayerMode::Default, frames);
    StartScript();
}

// Switching off takes the icon off the draw list but keeps the object, so it can be put back
// without being made again. Before Initialize there is no icon and the call does nothing.
void kivkivADVDrawLayer::SetAutoIcon(bool on) {
    if (!AutoIcon) return;
    if (on)
        DrawFunctions->SetObjectLayer(kLayerAutoIcon, AutoIcon);
    else
        DrawFunctions->RemoveObject(AutoIcon);
}

// The objects stay on the draw list and are merely not shown, so ShowWindow brings back the same
// label, text and window. Calling either one twice changes nothing more.
void kivkivADVDrawLayer::HideWindow() {
    for (int32_t key = 0; key <= 4; ++key) DrawFunctions->HiddenLayers.insert(key);
}

void kivkivADVDrawLayer::ShowWindow() {
    for (int32_t key = 0; key <= 4; ++key) DrawFunctions->HiddenLayers.erase(key);
}

// The unnamed third parameter, the face, is not used here. A position that is not lit leaves the
// label as it is; with order {0, 2}, a message of position 2 rebuilds it as {2, 0}.
void kivkivADVDrawLayer::ShowMessage(int32_t position, const char* text, int32_t, int32_t frames) {
    // The message's speaker leads the label, as the backlog writes it: a speaker lit before the others of
    // the message was lit first.
    if (!LabelOrder.empty() && LabelOrder.front() != position &&
        std::find(LabelOrder.begin(), LabelOrder.end(), position) != LabelOrder.end()) {
        std::vector<int32_t> order = LabelOrder;
        std::erase(order, position);
        order.insert(order.begin(), position);
        ShowNameLabel(order, LabelNames);
    }
    // The old text goes before the new one is built. If building throws, no message is held and
    // IsBusy returns 0.
    Drop(MessageText);
    const stMessageSetting& setting = Owner->MessageSetting;
    // The builder keeps the ruby's room above the first line: raise the point by it.
    MessageText = Owner->CreateSentString(
        CADVPoint(TextOrigin.Px, TextOrigin.Py - static_cast<float>(setting.rubyFontSize)), text, frames,
        setting.textColor, &kMessageClip);
    // The drawable is held twice, by the draw list to be drawn and by MessageText so that IsBusy
    // can read its remaining frames.
    DrawFunctions->AddObject(kLayerMessage, MessageText);
}

// Outside automatic mode the last frames below endWait count as finished. With endWait 30, 45
// remaining returns 45 and 29 returns 0, while automatic mode returns 29 as well.
int32_t kivkivADVDrawLayer::IsBusy() {
    if (!MessageText) return 0;
    const stMessageSetting& setting = Owner->MessageSetting;
    if (setting.autoMode || MessageText->Remaining >= setting.endWait) return MessageText->Remaining;
    return 0;
}

// Builds the new label completely before touching the old one, so a throw leaves the drawable, the
// order and the names in agreement. Each position in the order must be 0 to 3, as it indexes the
// names unchecked.
void kivkivADVDrawLayer::ShowNameLabel(const std::vector<int32_t>& order,
                                       const std::array<std::string, 4>& names) {
    std::shared_ptr<IDrawObject> label;
    if (!order.empty()) {
        std::string text;
        for (const int32_t position : order) {
            if (!text.empty()) text += "<tume>&</tume>";
            text += names[static_cast<size_t>(position)];
        }
        CADVRect size;
        // Built at (0, 0) because the width is known only afterwards. A width of 101 gives a half
        // of 50 and puts the left edge at 153 - 50 = 103; whole numbers keep the text on whole
        // pixels.
        label = Owner->CreateString(text.c_str(), CADVPoint(0, 0), nullptr, &size, Owner->MessageSetting);
        const int32_t half = static_cast<int32_t>(size.Sx) / 2;
        label->SetPos(CADVPoint(kLabelCentre.Px - static_cast<float>(half), kLabelCentre.Py));
    }
    // Lit positions share one drawable, so it may be marked deleted several times here, which is
    // harmless. The slots are then emptied so that positions no longer lit hold nothing.
    for (auto& held : NameLabels) {
        if (held) Drop(*held);
        held.reset();
    }
    LabelOrder = order;
    LabelNames = names;
    if (!label) return;
    for (const int32_t position : order) NameLabels[static_cast<size_t>(position)] = label;
    DrawFunctions->AddObject(kLayerNameLabel, label);
}

// Lights a name by rebuilding the whole label. Erasing the position before appending it prevents
// duplicates and moves a position already lit to the end: {2, 0} becomes {0, 2} for position 2. A
// position without a slot is looked up under an empty name.
void kivkivADVDrawLayer::CreateNameLabel(int32_t position) {
    if (!ValidPosition(position)) return;
    const std::optional<stPositionSlot> slot = Owner->GetPositionSlot(position);
    std::array<std::string, 4> names = LabelNames;
    names[static_cast<size_t>(position)] =
        Owner->GetRegisteredChara(slot ? slot->CharaName : std::string()).DisplayName;
    std::vector<int32_t> order = LabelOrder;
    std::erase(order, position);
    order.push_back(position);
    ShowNameLabel(order, names);
}

void kivkivADVDrawLayer::ReleaseNameLabel(int32_t position) {
    if (!ValidPosition(position)) return;
    std::vector<int32_t> order = LabelOrder;
    // A position that is not lit returns here without a rebuild. Releasing the last lit one passes
    // an empty order on, which removes the label altogether.
    if (std::erase(order, position) == 0) return;
    std::array<std::string, 4> names = LabelNames;
    names[static_cast<size_t>(position)].clear();
    ShowNameLabel(order, names);
}

// Overwrites the position's slot without marking the former picture deleted, so that one must be
// dropped first, as ShowChara does. When no picture can be made the slot is left as it was.
void kivkivADVDrawLayer::ShowCharaWithEffect(int32_t position) {
    if (!ValidPosition(position)) return;
    const bool mirror = Owner->IsMirror(position);
    std::shared_ptr<IDrawObject> picture =
        Owner->CreateCharaDrawObject(position, CADVPoint(kPositionX[position], 720), mirror);
    if (!picture) return;
    // Fades in over 10 frames while sliding 20 pixels inwards from the screen's outer side.
    const int32_t slide = position <= 1 ? -20 : 20;
    DrawEffect effect(4);
    effect.alpha(0, 0, -255, 0);
    effect.alpha(0, 10, 255, 0);
    effect.move(0, 0, slide, 0, 0);
    effect.move(0, 10, -slide, 0, 0);
    picture->SetDrawEffect(effect);
    DrawFunctions->AddObject(kLayerSpeaker, picture);
    Pictures[static_cast<size_t>(position)] = picture;
}

void kivkivADVDrawLayer::ShowChara(int32_t position, bool active) {
    if (!ValidPosition(position)) return;
    if (active) {
        CreateNameLabel(position);
        ++ActiveCount;
    }
    Drop(Pictures[static_cast<size_t>(position)]);
    ShowCharaWithEffect(position);
    const auto& picture = Pictures[static_cast<size_t>(position)];
    // ShowCharaWithEffect puts each picture on the speakers' key, so a listener is moved back and
    // dimmed afterwards. The picture is null when none could be made.
    if (!active && picture) {
        picture->SetBaseColor(kDimmed);
        DrawFunctions->SetObjectLayer(kLayerListener, picture);
    }
}

void kivkivADVDrawLayer::RemoveChara(int32_t position, bool active) {
    if (!ValidPosition(position)) return;
    ReleaseNameLabel(position);
    Drop(Pictures[static_cast<size_t>(position)]);
    if (active) --ActiveCount;
}

// Reuses the picture already shown, so it does not slide in again. The name is lit and the count
// raised even when the position has no picture.
void kivkivADVDrawLayer::SetCharaActive(int32_t position) {
    if (!ValidPosition(position)) return;
    CreateNameLabel(position);
    if (const auto& picture = Pictures[static_cast<size_t>(position)]) {
        picture->SetBaseColor(kWhite);
        DrawFunctions->SetObjectLayer(kLayerSpeaker, picture);
    }
    ++ActiveCount;
}

void kivkivADVDrawLayer::SetCharaInactive(int32_t position) {
    if (!ValidPosition(position)) return;
    ReleaseNameLabel(position);
    if (const auto& picture = Pictures[static_cast<size_t>(position)]) {
        picture->SetBaseColor(kDimmed);
        DrawFunctions->SetObjectLayer(kLayerListener, picture);
    }
    --ActiveCount;
}

std::shared_ptr<IDrawObject> kivkivADVDrawLayer::GetCharaDrawObject(int32_t position) {
    // Tested before the position, so while everything is skipped even an invalid position gets a
    // null object rather than a null pointer. Otherwise callers get null for a position without a
    // picture.
    if (Owner->SkipAll) return MakeADVShared<NullDrawObject>();
    if (!ValidPosition(position)) return nullptr;
    return Pictures[static_cast<size_t>(position)];
}

void kivkivADVDrawLayer::SelectChoice(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(ChoiceEntries.size())) return;
    const stChoiceEntry& entry = ChoiceEntries[static_cast<size_t>(index)];
    if (entry.First) entry.First->SetBaseColor(kWhite);
    if (entry.Second) entry.Second->SetBaseColor(kWhite);
}

void kivkivADVDrawLayer::UnselectChoice(int32_t index) {
    if (index < 0 || index >= static_cast<int32_t>(ChoiceEntries.size())) return;
    const stChoiceEntry& entry = ChoiceEntries[static_cast<size_t>(index)];
    if (entry.First) entry.First->SetBaseColor(0xC8AAAAAAu);
    if (entry.Second) entry.Second->SetBaseColor(0xC8AAAAAAu);
}

// The arrows are made but not shown. RefreshBacklog fills in the texts and decides which arrows
// are on, so it has to follow.
void kivkivADVDrawLayer::OpenBacklog() {
    BacklogPanel = MakeImageDrawObject(CADVPoint(0, 26), BacklogImage, CADVRect(5, 0, 1280, 677));
    DrawFunctions->AddObject(kLayerBacklogPanel, BacklogPanel);
    BacklogTop = 0;
    BacklogUpArrow = MakeImageDrawObject(CADVPoint(600, 35), BacklogImage, CADVRect(0, 677, 84, 57));
    BacklogDownArrow = MakeImageDrawObject(CADVPoint(600, 658), BacklogImage, CADVRect(84, 677, 84, 57));
}

// Moves the view by one entry without redrawing; RefreshBacklog shows the result. Down goes
// towards the newer entries. Up stops with the oldest entry in the top row: with 5 entries
// BacklogTop goes 0, 1, 2 and stays there, and with 3 or fewer it does not move.
void kivkivADVDrawLayer::ScrollBacklog(bool down) {
    const int32_t entries = static_cast<int32_t>(Owner->Backlog.size());
    if (down) {
        if (BacklogTop > 0) --BacklogTop;
    } else if (BacklogTop + 1 < entries - 2) {
        ++BacklogTop;
    }
}

void kivkivADVDrawLayer::RefreshBacklog() {
    DrawFunctions->ClearLayer(kLayerBacklogText);
    // Signed, because entries - 3 below goes negative for a short backlog; an unsigned count would
    // wrap round and show the up arrow.
    const int32_t entries = static_cast<int32_t>(Owner->Backlog.size());
    const stMessageSetting& setting = Owner->MessageSetting;
    for (int32_t i = BacklogTop; i < BacklogTop + 3 && i < entries; ++i) {
        const stBacklogEntry& entry = Owner->Backlog[static_cast<size_t>(i)];
        // The row depends on the distance from BacklogTop alone, so an entry left out keeps its
        // gap and the others do not shift. With fewer than three entries the upper rows stay
        // empty.
        const int32_t k = BacklogTop - i + 2;
        // The newest shown entry at the bottom: 489, 291, 93.
        const int32_t y = 208 * k + 83 + (k == 2 ? -10 : 0) + (k == 0 ? 10 : 0);
        std::shared_ptr<IDrawObject> label;
        std::shared_ptr<IDrawObject> text;
        // A text that does not parse (a script may have caught the error and gone on) is left out.
        try {
            if (!entry.Label.empty()) {
                CADVRect size;
                label = Owner->CreateString(entry.Label.c_str(), CADVPoint(0, 0), nullptr, &size, setting);
                label->SetPos(CADVPoint(161 - static_cast<float>(static_cast<int32_t>(size.Sx * 0.5f)),
                                        static_cast<float>(y)));
            }
            if (!entry.Text.empty()) {
                text =
                    Owner->CreateString(entry.Text.c_str(), CADVPoint(0, 0), &kBacklogClip, nullptr, setting);
                text->SetPos(CADVPoint(298, static_cast<float>(y)));
            }
        } catch (const char*) {
            // Nothing of this entry is on the draw list yet, so a label whose text fails is not
            // shown alone.
            continue;
        } catch (const std::exception&) {
            continue;
        }
        uint32_t labelColour = kWhite;
        uint32_t textColour = kWhite;
        // Index 0 is the newest entry and is tested first, so a single entry, which is also the
        // oldest, takes the newest one's colours.
        if (i == 0) {
            labelColour = 0xFFFFF0F0u;
            textColour = 0xFFF0F0F0u;
        } else if (i == entries - 1) {
            labelColour = textColour = 0xFFF0F0F0u;
        }
        if (label) {
            label->SetBaseColor(labelColour);
            DrawFunctions->AddObject(kLayerBacklogText, label);
        }
        if (text) {
            text->SetBaseColor(textColour);
            DrawFunctions->AddObject(kLayerBacklogText, text);
        }
    }
    // The arrows are null until OpenBacklog has made them. With 5 entries and BacklogTop 2, 2 < 2
    // fails and the up arrow goes, while the down arrow shows because newer entries lie below.
    if (BacklogUpArrow) {
        if (BacklogTop < entries - 3)
            DrawFunctions->SetObjectLayer(kLayerBacklogPanel, BacklogUpArrow);
        else
            DrawFunctions->RemoveObject(BacklogUpArrow);
    }
    if (BacklogDownArrow) {
        if (BacklogTop > 0)
            DrawFunctions->SetObjectLayer(kLayerBacklogPanel, BacklogDownArrow);
        else
            DrawFunctions->RemoveObject(BacklogDownArrow);
    }
}

// The texts are not held by any member, so their key is cleared as a whole, while the panel and
// the arrows are dropped one by one.
void kivkivADVDrawLayer::CloseBacklog() {
    DrawFunctions->ClearLayer(kLayerBacklogText);
    Drop(BacklogPanel);
    Drop(BacklogDownArrow);
    Drop(BacklogUpArrow);
}

// Key 12 is the rearmost of the screen's own, so characters and window are drawn over the picture.
// No member holds it; it stays until its layer is cleared, as Reset and EnterMode do.
void kivkivADVDrawLayer::DrawBG(int32_t picture) {
    if (picture < 0 || picture > 5) return;
    DrawFunctions->AddObject(kLayerFullScreen,
                             MakeImageDrawObject(CADVPoint(0, 0), BgImages[static_cast<size_t>(picture)],
                                                 CADVRect(0, 0, 1280, 720)));
}
