// Mixing cost of 32 simultaneous in-memory voices plus two streamed Ogg layers, as a share of real time.
// Prints figures; not a test. usage: bench_mixer [seconds of audio, default 20]
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/sdl/sound_mixer.h"

using namespace sdlkit::snd;

// Synthesizes its own sounds, starts them all on the shared mixer, then pulls the mix block by
// block in a plain loop. Two clocks run over that loop: one sums the Mix calls alone, the other
// spans the whole loop, including the waits for the stream thread. Both are then set against the
// length of audio produced.
int main(int argc, char** argv) {
    double seconds = argc > 1 ? std::atof(argv[1]) : 20.0;
    // atof gives 0 for text that is not a number, so that case and negative lengths both fall back
    // to 20 seconds.
    if (seconds <= 0) seconds = 20.0;
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / "nuku_bench_mixer";
    fs::create_directories(dir);

    // Two 8-second layers of one piece of music, at the mix rate (streamed, decoded on the decoder thread).
    const int rate = kMixRate;
    // Interleaved stereo: frame i has its left sample at 2 * i and its right at 2 * i + 1.
    std::vector<float> layer(static_cast<size_t>(2 * 8 * rate));
    for (size_t i = 0; i < layer.size() / 2; ++i) {
        double t = static_cast<double>(i) / rate;
        layer[2 * i] = static_cast<float>(0.2 * std::sin(2 * M_PI * 220 * t) * (0.5 + 0.5 * std::sin(t * 3)));
        layer[2 * i + 1] = static_cast<float>(0.2 * std::sin(2 * M_PI * 330 * t));
    }
    std::string music[2] = {(dir / "layer0.ogg").string(), (dir / "layer1.ogg").string()};
    for (auto& path : music) WriteOggVorbis(path, layer, 2, rate, 0.3f);

    SetAudioDeviceAllowed(false);
    std::vector<MixSound> voices(32);
    for (size_t v = 0; v < voices.size(); ++v) {
        MixSound& s = voices[v];
        // Each voice is 997 frames longer than the one before, voice 31 being 30,907 longer than
        // voice 0, so their ends do not line up.
        int frames = rate / 2 + static_cast<int>(v) * 997;
        s.pcm.samples.resize(static_cast<size_t>(2 * frames));
        for (int i = 0; i < frames; ++i) {
            float x = static_cast<float>(0.05 * std::sin(2 * M_PI * (300 + 20 * v) * i / rate));
            s.pcm.samples[2 * i] = x;
            s.pcm.samples[2 * i + 1] = -x;
        }
        s.lengthFrames = frames;
        s.gain.store(0.5f + 0.01f * static_cast<float>(v));
        s.loadState.store(0);
        // The mixer gets the element's address, so the vector must not grow or go away until the
        // voice is stopped.
        KitMixer().Play(&s, true, true);
    }
    SetSoundLoadMode(kit::SoundLoadStream);
    int handles[2];
    for (int i = 0; i < 2; ++i) {
        handles[i] = LoadSoundHandle(music[i]);
        if (handles[i] == -1) {
            std::fprintf(stderr, "cannot load %s\n", music[i].c_str());
            return 1;
        }
        PlaySoundHandle(handles[i], kit::SoundPlayLoop, 1);
    }
    SetSoundLoadMode(kit::SoundLoadMemory);

    const int block = 1024;
    // Truncated to whole blocks; a remainder under 1024 frames is not mixed.
    const int blocks = static_cast<int>(seconds * rate / block);
    std::vector<float> out(2 * block);
    double mixUs = 0;
    auto wallStart = std::chrono::steady_clock::now();
    for (int b = 0; b < blocks; ++b) {
        // Keep the layers' ring buffers ahead, as the real device's pace would.
        KitStreamThread().WaitUntilFilled();
        // Taken after the wait, so time spent waiting for decoded data counts only in the wall
        // figure.
        auto t0 = std::chrono::steady_clock::now();
        KitMixer().Mix(out.data(), block);
        mixUs += std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count();
    }
    double wallUs =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - wallStart).count();
    // Worked out from the blocks really mixed, not from the seconds asked for.
    double audioUs = 1e6 * blocks * block / rate;
    std::printf("audio mixed:            %.1f s (34 sounds: 32 voices in memory, 2 streamed layers)\n",
                audioUs / 1e6);
    std::printf("mix time (audio thread): %.1f ms = %.3f%% of real time, %.1f us per %d-frame block\n",
                mixUs / 1000, 100.0 * mixUs / audioUs, mixUs / blocks, block);
    std::printf("wall time incl. decoding: %.1f ms = %.3f%% of real time\n", wallUs / 1000,
                100.0 * wallUs / audioUs);
    std::fflush(stdout);
    // Stopped while the vector still owns the samples.
    for (auto& s : voices) KitMixer().Stop(&s);
    for (int h : handles) DeleteSoundHandle(h);
    fs::remove_all(dir);
    return 0;
}
