// A sample BGM and a sound effect played through the real audio path with SDL's "disk" driver, which writes
// the mix to a file: the capture must not be silent.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "assets/bgm_player.h"
#include "engine/sound/sound_player.h"
#include "platform/kit.h"
#include "platform/os.h"
#include "platform/sdl/sound_mixer.h"

namespace {

// A mono sine of amplitude 0.3, so its RMS is about 0.3 / sqrt(2) = 0.21. The length is rate x
// seconds cut to a whole number: 48000 samples for 48000 Hz and 1 s.
std::vector<float> Tune(int rate, double seconds) {
    std::vector<float> out(static_cast<size_t>(rate * seconds));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<float>(0.3 * std::sin(2 * 3.14159265 * 330.0 * i / rate));
    return out;
}

TEST(DiskCapture, BgmAndSoundEffectReachTheCaptureFile) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("nuku_disk_" + std::to_string(::getpid()));
    fs::create_directories(dir / "BGM");
    fs::create_directories(dir / "se");
    ASSERT_TRUE(
        sdlkit::snd::WriteOggVorbis((dir / "BGM/title.ogg").string(), Tune(48000, 1.0), 1, 48000, 0.0f));
    ASSERT_TRUE(sdlkit::snd::WriteWav16((dir / "se/jump.wav").string(), Tune(22050, 0.3), 1, 22050));
    fs::path capture = dir / "capture.raw";
    // SDL reads both variables when it opens its audio, so they are set before anything plays.
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", capture.c_str(), 1);
    std::string oldFolder = os::GetCurrentFolder();
    // The relative "se/jump.wav" below is looked up from here; the capture path is built from the
    // full temporary path.
    ASSERT_TRUE(os::ChangeCurrentFolder(dir.string()));

    sdlkit::snd::SetAudioDeviceAllowed(true);
    g_SoundEnabled = true;
    cBgmPlayer bgm;
    bgm.Play(20);
    SoundPlayer::ISoundPlayer* se = LoadSoundPlayer("se/jump.wav", nullptr, false);
    ASSERT_FALSE(se->IsNull());
    se->Play();
    for (int frame = 0; frame < 30; ++frame) {  // half a second of frames
        UpdateSoundPlayers();
        std::this_thread::sleep_for(std::chrono::milliseconds(16));
    }
    // The loop sleeps about 30 x 16 = 480 ms, less than the one-second tune, so the BGM is still
    // going.
    EXPECT_EQ(CheckSoundHandlePlaying(dynamic_cast<SoundPlayer::CSoundPlayer*>(g_BgmStream)->GetHandle()), 1);
    // Closed before the capture is read, so the driver is no longer writing to the file.
    sdlkit::snd::CloseKitAudioDevice();
    se->Release();
    g_BgmStream->Release();
    g_BgmStream = nullptr;
    g_SoundEnabled = false;
    os::ChangeCurrentFolder(oldFolder);

    // Read as raw floats; an incomplete one at the end is dropped.
    std::ifstream in(capture, std::ios::binary);
    std::vector<float> samples;
    float v;
    while (in.read(reinterpret_cast<char*>(&v), sizeof v)) samples.push_back(v);
    fs::remove_all(dir);
    ASSERT_GT(samples.size(), 4800u);  // at least 50 ms of stereo
    double energy = 0;
    for (float s : samples) energy += double(s) * s;
    // RMS over all channels: silence gives 0, and 0.05 is about a quarter of the tune's own 0.21.
    EXPECT_GT(std::sqrt(energy / samples.size()), 0.05);
}

}  // namespace
