// The game's scenario layer: the talk screen, music, the three interface sounds, character voices, and
// the script names the game adds (mossADV, the screen transitions, the stage effect spawner).
#pragma once

#include <memory>
#include <string>

#include "scenario/basic_adv_layer.h"

class kivkivADVDrawLayer;
namespace SoundPlayer {
class ISoundPlayer;
}

class kivkivADV : public BasicADVLayer {
public:
    // The talk screen is made here (it draws through this layer's draw list) and shown by Start.
    kivkivADV(std::shared_ptr<IDrawPhysicalLayer> draw, std::shared_ptr<IFontPhysicalLayer> font,
              std::shared_ptr<InputFunctionLayer> input);
    // The voice player is left alone: the layer only goes at shutdown, after a Reset.
    ~kivkivADV() override;

    // The stage's activation pass, then the scenario layer's frame.
    void Update() override;
    // The stage's visual effects, then the talk draw list.
    void Draw() override;
    // Music `id` of the music player.
    void ChangeBGM(int32_t id) override;
    // Kind 0, 1 or 2: one of the three interface sounds, once from its start; other kinds nothing.
    void PlaySE(int32_t kind) override;
    // Stops the voice still playing, then loads "voice/<name>_NNN.wav" (NNN at least three digits) into
    // the voice group and plays it: its length in frames, rounded up; -1 when it cannot be loaded.
    int32_t PlayVoice(const std::string& name, int32_t number) override;
    std::shared_ptr<ADVDrawLayer> CreateDrawLayer() override;
    // mossADV with g_MossSpireADVObject, WipePaternNum, cWipeManager with cWipeManagerObj, CharacterManager
    // with cCharacterManagerObj.
    void RegisterLuaFunctions() override;
    // Ends the voice, then the scenario layer's reset.
    void Reset() override;

    // The voice's path; empty when the name would leave the voice folder.
    static std::string VoicePath(const std::string& name, int32_t number);

    std::shared_ptr<kivkivADVDrawLayer> DrawLayer;
    SoundPlayer::ISoundPlayer* Voice = nullptr;  // owned; null when no voice is held

private:
    void ReleaseVoice();
};
