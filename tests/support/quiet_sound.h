// A sound player that does nothing: the base of the tests' recording stand-ins, which override only the
// calls they record.
#pragma once

#include "engine/sound/sound_player.h"

namespace testsupport {

class QuietSound : public SoundPlayer::ISoundPlayer {
public:
    void Release() override {}
    bool IsNull() override { return false; }
    void Play() override {}
    void PlayLoop() override {}
    void Stop() override {}
    void Pause() override {}
    void Resume() override {}
    void FadeInLoop(float) override {}
    void FadeIn(float) override {}
    void FadeOut(float) override {}
    void FadeTo(float, float, float) override {}
    void SetVolume(float) override {}
    void SetFadeLevel(float) override {}
    int GetLoadState() override { return 0; }
    SoundPlayer::eSoundState GetState() override { return SoundPlayer::Stopped; }
    void SetLoopPointSamples(int, int) override {}
    void SetLoopPointSeconds(double, double) override {}
    double GetLengthSeconds() override { return 1.0; }
};

}  // namespace testsupport
