// The game's scenario layer: the hooks the scenario player calls, and the game's own script names.
#include "scenario/kivkiv_adv.h"

#include <cmath>
#include <cstdio>

#include "assets/bgm_player.h"
#include "assets/sound_catalogue.h"
#include "engine/file/vfs.h"
#include "engine/sound/sound_player.h"
#include "engine/wipe_manager.h"
#include "game/core/character_manager.h"
#include "game/save/save_data.h"
#include "scenario/draw_function_layer.h"
#include "scenario/kivkiv_adv_draw_layer.h"
#include "scenario/lua/adv_script_api.h"
#include "scenario/lua/lua_binding.h"

namespace {

// Where "resetMessagePos" puts the message (the talk screen's own start).
constexpr float kMessageX = 318.0f, kMessageY = 516.0f;

void SetMessagePos(kivkivADV& self, int32_t x, int32_t y) {
    self.DrawLayer->TextOrigin = CADVPoint(static_cast<float>(x), static_cast<float>(y));
}
void ResetMessagePos(kivkivADV& self) { self.DrawLayer->TextOrigin = CADVPoint(kMessageX, kMessageY); }
// Both make the mode's window.
void SetEndingMode(kivkivADV& self, int32_t frames) { self.DrawLayer->SetEndingMode(frames); }
void SetDefaultMode(kivkivADV& self, int32_t frames) { self.DrawLayer->SetDefaultMode(frames); }

// The pattern type holds every int, and unknown patterns draw nothing.
void WipeSet(cWipeManager& wipe, int32_t pattern) {
    wipe.WipeSet(static_cast<cWipeManager::WipePaternNum>(pattern));
}

}  // namespace

kivkivADV::kivkivADV(std::shared_ptr<IDrawPhysicalLayer> draw, std::shared_ptr<IFontPhysicalLayer> font,
                     std::shared_ptr<InputFunctionLayer> input)
    : BasicADVLayer(std::move(draw), std::move(font), std::move(input)),
      DrawLayer(std::make_shared<kivkivADVDrawLayer>(DrawFunctions, this)) {}

kivkivADV::~kivkivADV() { DrawLayer.reset(); }

void kivkivADV::Update() {
    cCharacterManagerObj.UpdateActivation();
    BasicADVLayer::Update();
}

void kivkivADV::Draw() {
    cCharacterManagerObj.DrawEffects();
    DrawFunctions->DrawAll();
}

void kivkivADV::ChangeBGM(int32_t id) { g_BgmPlayer.Play(id); }

void kivkivADV::PlaySE(int32_t kind) {
    SoundPlayer::ISoundPlayer* player = nullptr;
    switch (kind) {
        case 0:
            player = g_SeBossbrake;
            break;
        case 1:
            player = g_SeSecretmoon;
            break;
        case 2:
            player = g_SeMagicget;
            break;
        default:
            return;
    }
    if (player) player->Play();
}

std::string kivkivADV::VoicePath(const std::string& name, int32_t number) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%03d", static_cast<int>(number));
    std::string path = "voice/" + name + "_" + digits + ".wav";
    // The name comes from a script: one that would leave the game's data loads nothing.
    return IsSafeGameDataPath(path) ? path : std::string();
}

void kivkivADV::ReleaseVoice() {
    if (!Voice) return;
    Voice->Stop();
    Voice->Release();
    Voice = nullptr;
}

int32_t kivkivADV::PlayVoice(const std::string& name, int32_t number) {
    ReleaseVoice();
    // An empty path gives a null player, as a missing file does.
    Voice = LoadSoundPlayer(VoicePath(name, number), g_VoicePlayerGroup, false);
    Voice->SetVolume(static_cast<float>(g_GlobalSave.VoiceVolume) / 100.0f);
    if (Voice->IsNull()) {
        ReleaseVoice();
        return -1;
    }
    Voice->Play();
    // Frames of 1/60 s, rounded up: 2.5 s gives 150, 2.51 s 151.
    return static_cast<int32_t>(std::ceil(Voice->GetLengthSeconds() * 60.0));
}

std::shared_ptr<ADVDrawLayer> kivkivADV::CreateDrawLayer() { return DrawLayer; }

// The number parameters take the ranges of the script API's (adv_script_api.h).
void kivkivADV::RegisterLuaFunctions() {
    lua_State* L = MainState;
    constexpr LuaNumber frames{"frames", kSignedFramesRange};
    // No base class is declared: through mossADV a script reaches only these four methods.
    LuaClass<kivkivADV>(L, "mossADV", eLuaHolder::Shared)
        .Method("setMessagePos", &SetMessagePos, {{"x", kAmountRange}, {"y", kAmountRange}})
        .Method("resetMessagePos", &ResetMessagePos)
        .Method("setEndingMode", &SetEndingMode, {frames})
        .Method("setDefaultMode", &SetDefaultMode, {frames});
    SetLuaGlobalObject<kivkivADV>(L, "g_MossSpireADVObject", this);

    RegisterLuaEnum(L, "WipePaternNum",
                    {{"None", cWipeManager::None},
                     {"NoneWhite", cWipeManager::NoneWhite},
                     {"Normal", cWipeManager::Normal},
                     {"LeftSide", cWipeManager::LeftSide},
                     {"Check", cWipeManager::Check},
                     {"LeftFeed", cWipeManager::LeftFeed},
                     {"LeftBlind", cWipeManager::LeftBlind},
                     {"LeftFeed_white", cWipeManager::LeftFeed_white},
                     {"LeftBlind_White", cWipeManager::LeftBlind_White},
                     {"Blank", cWipeManager::Blank}});
    LuaClass<cWipeManager>(L, "cWipeManager", eLuaHolder::Shared)
        .Method("WipeSet", &WipeSet, {{"pattern", kTableNumberRange}});
    SetLuaGlobalObject<cWipeManager>(L, "cWipeManagerObj", &cWipeManagerObj);

    // Effects take any numbers (their steps hold every value defined); these are the talk's ranges.
    constexpr LuaRange amount = kAmountRange;
    LuaClass<CharacterManager>(L, "CharacterManager", eLuaHolder::Shared)
        .Method("CreateEffect", &CharacterManager::CreateEffect,
                {{"x", amount},
                 {"y", amount},
                 {"kind", kTableNumberRange},
                 {"speed", amount},
                 {"angle", amount},
                 {"sprite", kTableNumberRange},
                 {"alpha", amount},
                 {"alphaStep", amount},
                 {"scale", amount},
                 {"scaleStep", amount},
                 {"life", kSignedFramesRange}});
    SetLuaGlobalObject<CharacterManager>(L, "cCharacterManagerObj", &cCharacterManagerObj);
}

void kivkivADV::Reset() {
    ReleaseVoice();
    BasicADVLayer::Reset();
}
