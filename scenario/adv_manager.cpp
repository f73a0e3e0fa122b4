// The talk-scene player: scene table, start-up of the back ends and the layer, key bindings and the text
// handlers of the game.
#include "scenario/adv_manager.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

#include "engine/image_set.h"
#include "engine/input.h"
#include "engine/trace.h"
#include "scenario/draw_effect_list.h"
#include "scenario/draw_function_layer.h"
#include "scenario/draw_object.h"
#include "scenario/draw_physical_layer.h"
#include "scenario/font_physical_layer.h"
#include "scenario/input_function_layer.h"
#include "scenario/kivkiv_adv.h"

namespace {

void TraceTalk(const kivkivADV& layer, const char* event) {
    cTraceLine("talk")
        .Add("event", event)
        .Add("pictures", static_cast<int64_t>(layer.ImageCache.size()))
        .Add("drawables", IDrawObject::LiveCount())
        .Add("effect_room", stDrawEffectList::LiveRoom())
        .Write();
}

// Scene scripts by id (below "talk/script/scenario/"); null: no script. Ids 23-25 name no file
// (".lua": the start reports the missing file); 31 and 32 play the scripts of 17 and 18 again.
const char* const kScenarioFiles[] = {
    "talk_00_opening.lua",
    "talk_01.lua",
    "talk_01_stage.lua",
    "talk_01_clear.lua",
    "talk_02.lua",
    "talk_02_stage.lua",
    "talk_02_clear.lua",
    "talk_03.lua",
    "talk_03_clear.lua",
    "talk_04_start.lua",
    "talk_04_start02.lua",
    "talk_04_clear.lua",
    "talk_04_clear02.lua",
    "talk_05.lua",
    "talk_05_clear.lua",
    "talk_06_start.lua",
    "talk_06_event.lua",
    "talk_06_event02.lua",
    "talk_06_event03.lua",
    "talk_06.lua",
    "talk_06_clear.lua",
    "talk_exflag01.lua",
    "talk_exflag02.lua",
    ".lua",
    ".lua",
    ".lua",
    nullptr,
    nullptr,
    nullptr,
    nullptr,
    "talk_01_02_event.lua",
    "talk_06_event02.lua",
    "talk_06_event03.lua",
};
constexpr uint32_t kScenarioCount = sizeof kScenarioFiles / sizeof kScenarioFiles[0];

// The number of a tag argument saturated to 32 signed bits; `base` 0 reads C's prefixes.
int32_t ReadSaturated(const std::string& text, int base) {
    const long long value = std::strtoll(text.c_str(), nullptr, base);
    return static_cast<int32_t>(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

ADVManager::ADVManager() = default;

ADVManager::~ADVManager() {
    if (Layer) Layer->Reset();
}

ADVManager::ADVManager(ADVManager&& other) noexcept { *this = std::move(other); }

ADVManager& ADVManager::operator=(ADVManager&& other) noexcept {
    if (this == &other) return *this;
    if (Layer) Layer->Reset();
    Layer = std::move(other.Layer);
    FontPhysical = std::move(other.FontPhysical);
    DrawPhysical = std::move(other.DrawPhysical);
    Input = std::move(other.Input);
    m_Created = other.m_Created;
    other.m_Created = false;
    m_TraceTalk = other.m_TraceTalk;
    return *this;
}

namespace {
IAdvObserver g_NullObserver;
IAdvObserver* g_Observer = &g_NullObserver;
}  // namespace

void ADVManager::SetObserver(IAdvObserver* observer) { g_Observer = observer ? observer : &g_NullObserver; }

namespace {
// Never destroyed: the layer is freed by Release at shutdown, before the kit goes; a destructor run among
// the other static objects could reach sound and picture state already gone.
ADVManager& Instance() {
    static ADVManager* const instance = new ADVManager();
    return *instance;
}
}  // namespace

void ADVManager::ResetInstance() { Instance() = ADVManager{}; }

ADVManager& ADVManager::GetInstance() {
    ADVManager* const instance = &Instance();
    if (!instance->m_Created) {
        instance->m_Created = true;
        instance->Initialize();
    }
    return *instance;
}

std::optional<std::string> ADVManager::ScenarioPath(int32_t id) {
    const auto index = static_cast<uint32_t>(id);  // negative ids become large: no script
    if (index >= kScenarioCount || kScenarioFiles[index] == nullptr) return std::nullopt;
    return std::string("talk/script/scenario/") + kScenarioFiles[index];
}

void ADVManager::Start(const std::string& path) {
    // The keys down now (the talk point's Up, Change held as a boss's talk starts) belong to the scene
    // before: held on, they must not read as pushes in this one (Up would open the backlog).
    if (Input) Input->HoldIntoScene();
    Layer->ScriptPath = path;
    Layer->ScriptFinished = false;
    Layer->StartRequest = true;
    if (m_TraceTalk) TraceTalk(*Layer, "start");
}

void ADVManager::StartScenario(int32_t id) {
    g_Observer->OnStartScenario(id);
    if (!Layer) return;
    if (const auto path = ScenarioPath(id)) Start(*path);
}

void ADVManager::StartScenarioFile(const char* path) {
    if (Layer && path) Start(path);
}

void ADVManager::Stop() {
    g_Observer->OnStop();
    if (!Layer) return;
    Layer->Reset();
    if (m_TraceTalk) TraceTalk(*Layer, "stop");
}

bool ADVManager::IsFinished() { return Layer && Layer->ScriptFinished; }

void ADVManager::Update() {
    g_Observer->OnUpdate();
    if (Layer) Layer->Update();
}

void ADVManager::Draw() {
    g_Observer->OnDraw();
    if (Layer) Layer->Draw();
}

void ADVManager::Release() {
    g_Observer->OnRelease();
    if (!Layer) return;
    // A voice still held goes with the scene (it would otherwise outlive its group).
    Layer->Reset();
    Layer->Charas.clear();
    for (auto& [path, picture] : Layer->ImageCache)
        if (picture) Layer->DrawFunctions->Draw->ReleaseImage(picture);
    Layer->ImageCache.clear();
    Layer.reset();
}

bool ADVManager::Initialize() {
    m_TraceTalk = TraceEnabled("NUKU_TRACE_TALK");
    FontPhysical = std::make_shared<FontPhysicalLayer>();
    DrawPhysical = std::make_shared<DrawPhysicalLayer>();
    FontPhysical->LoadFont("font.lfw", 26);  // its sheets are the options' font's: the title draws them
    // The talk screen's other pictures, made here at start, are held until play begins: the title draws
    // none of them.
    const cPlayPictureHold hold;
    FontPhysical->LoadFont("font_rubi.lfw", 12);
    FontPhysical->SetFont(26, 0);
    Input = std::make_shared<InputFunctionLayer>();
    Input->SetRepeat(eInputFunction::Skip, 5, 5);
    Layer = std::make_unique<kivkivADV>(DrawPhysical, FontPhysical, Input);
    RefreshInputBindings();

    stMessageSetting& s = Layer->MessageSetting;
    s.fontSize = 24;
    s.fontFlags = 0;
    s.rubyFontSize = 12;
    s.rubyFontFlags = 0;
    s.rubySpacing = 0;
    s.charSpacing = 0;
    s.lineSpacing = 10;
    s.charWait = 1;
    s.markWait = 12;
    s.endWait = 120;
    s.voiceWait = 15;
    s.textOptionHandler = HandleTextOptionTag;
    s.iconHandler = HandleIconTag;
    return Layer->Start();
}

void ADVManager::RefreshInputBindings() {
    g_Observer->OnBindingRefresh();
    if (!Input) return;
    InputFunctionLayer& in = *Input;
    in.ClearPadButtons();
    in.ClearKeys();
    in.ClearFollows();
    const auto key = [](eKeySlot slot) {
        return static_cast<int32_t>(g_Input.keyMap[0][static_cast<int>(slot)]);
    };
    const auto pad = [](eKeySlot slot) {
        return static_cast<int32_t>(g_Input.padMap[0][static_cast<int>(slot)]);
    };
    // Fixed kit key codes beside the configured ones: I, left and right Ctrl, Esc, Space.
    constexpr int32_t kKeyI = 23, kKeyLeftCtrl = 29, kKeyRightCtrl = 157, kKeyEsc = 1, kKeySpace = 57;
    // The directions have no pad buttons: the input layer reads player 1's direction bits itself.
    in.AddKey(eInputFunction::Up, key(eKeySlot::Up));
    in.AddKey(eInputFunction::Down, key(eKeySlot::Down));
    in.AddKey(eInputFunction::Right, key(eKeySlot::Right));
    in.AddKey(eInputFunction::Left, key(eKeySlot::Left));
    in.AddKey(eInputFunction::Decide, key(eKeySlot::Decide));
    in.AddPadButton(eInputFunction::Decide, pad(eKeySlot::Decide));
    in.AddKey(eInputFunction::Cancel, key(eKeySlot::Cancel));
    in.AddPadButton(eInputFunction::Cancel, pad(eKeySlot::Cancel));
    in.AddKey(eInputFunction::HideWindow, key(eKeySlot::Cancel));
    in.AddKey(eInputFunction::HideWindow, kKeyI);
    in.AddPadButton(eInputFunction::HideWindow, pad(eKeySlot::Cancel));
    in.AddKey(eInputFunction::Skip, key(eKeySlot::Release));
    in.AddKey(eInputFunction::Skip, kKeyLeftCtrl);
    in.AddKey(eInputFunction::Skip, kKeyRightCtrl);
    in.AddPadButton(eInputFunction::Skip, pad(eKeySlot::Release));
    in.AddKey(eInputFunction::SkipAll, key(eKeySlot::Menu));
    in.AddKey(eInputFunction::SkipAll, kKeyEsc);
    in.AddPadButton(eInputFunction::SkipAll, pad(eKeySlot::Menu));
    in.AddKey(eInputFunction::Auto, key(eKeySlot::Change));
    in.AddKey(eInputFunction::Auto, kKeySpace);
    in.AddPadButton(eInputFunction::Auto, pad(eKeySlot::Change));
    // The backlog opens with Up, through its follow entry.
    in.AddKey(eInputFunction::Backlog, key(eKeySlot::Up));
    in.AddFollow(eInputFunction::Backlog, 0);
}

void HandleTextOptionTag(const std::string& name, const std::string& arg, uint16_t, uint32_t, uint32_t,
                         std::optional<uint16_t>& flagsOut, std::optional<uint32_t>& colourOut,
                         std::optional<uint32_t>& sizeOut) {
    if (name == "tume") {
        flagsOut = 0x8000;  // proportional placement
    } else if (name == "size") {
        sizeOut = static_cast<uint32_t>(ReadSaturated(arg, 10));
    } else if (name == "red") {
        colourOut = 0xFFFF0000u;
    } else if (name == "white") {
        colourOut = 0xFFFFFFFFu;
    } else if (name == "color") {
        // Its 32-bit pattern: opaque red is "-65536"; "0xFFFF0000" is beyond the signed range.
        colourOut = static_cast<uint32_t>(ReadSaturated(arg, 0));
    }
}

stImageSet* HandleIconTag(const std::string&, CADVRect& rect, uint32_t& colour) {
    rect = CADVRect(0, 0, 30, 30);
    colour = 0xFFFFFFFFu;
    return nullptr;
}
