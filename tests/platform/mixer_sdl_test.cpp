// The SDL kit's mixer, driven directly without an audio device: loop wraps, play-once ends, batched starts,
// and a streamed Ogg against the same file decoded into memory.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <thread>
#include <vector>

#include "platform/kit.h"
#include "platform/sdl/sound_mixer.h"
#include "tests/support/ogg_pages.h"

using namespace sdlkit::snd;

namespace {

// A ramp that never repeats a value: frame i holds (i / 4096, -i / 4096).
void MakeRamp(MixSound& s, int frames) {
    s.pcm.samples.resize(static_cast<size_t>(2 * frames));
    for (int i = 0; i < frames; ++i) {
        s.pcm.samples[2 * i] = static_cast<float>(i) / 4096.0f;
        s.pcm.samples[2 * i + 1] = -static_cast<float>(i) / 4096.0f;
    }
    s.lengthFrames = frames;
    s.loadState.store(0);
}

std::vector<float> MixBlocks(Mixer& m, int frames, int block) {
    std::vector<float> out(static_cast<size_t>(2 * frames));
    for (int done = 0; done < frames; done += block)
        m.Mix(out.data() + 2 * done, std::min(block, frames - done));
    return out;
}

TEST(Mixer, LoopStartKeepsTheSampleIndexContinuousAcrossTheWrap) {
    Mixer m;
    m.SetBatchingMicroseconds(0);
    MixSound s;
    MakeRamp(s, 1000);
    s.loopStart.store(300);
    m.Play(&s, true, true);
    // Odd block size so wraps fall inside blocks.
    std::vector<float> out = MixBlocks(m, 3000, 257);
    for (int k = 0; k < 3000; ++k) {
        int index = k < 1000 ? k : 300 + (k - 1000) % 700;
        ASSERT_EQ(out[2 * k], index / 4096.0f) << "frame " << k;
        ASSERT_EQ(out[2 * k + 1], -index / 4096.0f) << "frame " << k;
    }
}

TEST(Mixer, PlayOnceEndsAndFallsSilent) {
    Mixer m;
    m.SetBatchingMicroseconds(0);
    MixSound s;
    MakeRamp(s, 700);
    m.Play(&s, false, true);
    std::vector<float> out = MixBlocks(m, 1024, 512);
    EXPECT_EQ(out[2 * 699], 699 / 4096.0f);
    for (int k = 700; k < 1024; ++k) ASSERT_EQ(out[2 * k], 0.0f);
    EXPECT_FALSE(m.IsPlaying(&s));
}

TEST(Mixer, StopKeepsThePositionForAResume) {
    Mixer m;
    m.SetBatchingMicroseconds(0);
    MixSound s;
    MakeRamp(s, 2000);
    m.Play(&s, false, true);
    MixBlocks(m, 100, 100);
    m.Stop(&s);
    MixBlocks(m, 100, 100);
    m.Play(&s, false, false);
    std::vector<float> out = MixBlocks(m, 10, 10);
    EXPECT_EQ(out[0], 100 / 4096.0f);
}

TEST(Mixer, SoundsStartedTogetherStartInTheSameBlock) {
    Mixer m;
    m.SetBatchingMicroseconds(2000);
    MixSound a, b;
    MakeRamp(a, 4000);
    MakeRamp(b, 4000);
    m.Play(&a, true, true);
    m.Play(&b, true, true);
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::vector<float> out = MixBlocks(m, 64, 64);
    for (int k = 0; k < 64; ++k) ASSERT_EQ(out[2 * k], 2 * k / 4096.0f);
}

TEST(Mixer, VolumeScalesTheSound) {
    Mixer m;
    m.SetBatchingMicroseconds(0);
    MixSound s;
    MakeRamp(s, 1000);
    s.gain.store(0.5f);
    m.Play(&s, true, true);
    std::vector<float> out = MixBlocks(m, 16, 16);
    EXPECT_EQ(out[2 * 10], 5 / 4096.0f);
}

class KitMixerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetAudioDeviceAllowed(false);
        dir = std::filesystem::temp_directory_path() / ("nuku_mixer_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        DeleteAllSoundHandles();
        KitMixer().Mix(nullptr, 0);
        std::filesystem::remove_all(dir);
    }
    // A tone with a rising pitch at the mix rate, so every frame differs. Returns its path ("" on failure).
    std::string WriteTone(const char* name, int frames) {
        std::vector<float> tone(static_cast<size_t>(2 * frames));
        double phase = 0;
        for (int i = 0; i < frames; ++i) {
            phase += 2 * 3.14159265358979 * (200 + i / 100.0) / kMixRate;
            tone[2 * i] = static_cast<float>(0.5 * std::sin(phase));
            tone[2 * i + 1] = static_cast<float>(0.4 * std::cos(phase));
        }
        std::string path = (dir / name).string();
        return WriteOggVorbis(path, tone, 2, kMixRate, 0.2f) ? path : "";
    }
    // Mixes frames in blocks of 1000, keeping the streams' buffers filled first as a device's pace would.
    static std::vector<float> MixKit(int frames) {
        std::vector<float> out(static_cast<size_t>(2 * frames));
        for (int done = 0; done < frames; done += 1000) {
            KitStreamThread().WaitUntilFilled();
            KitMixer().Mix(out.data() + 2 * done, std::min(1000, frames - done));
        }
        return out;
    }
    std::filesystem::path dir;
};

TEST_F(KitMixerTest, StreamedOggMixesToTheSameSamplesAsTheFileInMemory) {
    std::string path = WriteTone("tone.ogg", 72000);  // 1.5 s
    ASSERT_FALSE(path.empty());

    SetAsyncLoadEnabled(0);
    SetSoundLoadMode(kit::SoundLoadMemory);
    int memory = LoadSoundHandle(path);
    SetSoundLoadMode(kit::SoundLoadStream);
    int streamed = LoadSoundHandle(path);
    SetSoundLoadMode(kit::SoundLoadMemory);
    ASSERT_NE(memory, -1);
    ASSERT_NE(streamed, -1);
    EXPECT_TRUE(kit::IsSoundHandle(memory));
    EXPECT_EQ(GetSoundHandleLengthMs(memory), 1500);
    EXPECT_EQ(GetSoundHandleLengthMs(streamed), 1500);

    // Three seconds of each with a sample-exact loop start, so the stream decoder's loop-back is compared
    // too.
    auto capture = [](int handle) {
        SetSoundHandleLoopPointSamples(12345, handle);
        PlaySoundHandle(handle, kit::SoundPlayLoop, 1);
        std::vector<float> out = MixKit(144000);
        StopSoundHandle(handle);
        KitMixer().Mix(nullptr, 0);
        return out;
    };
    std::vector<float> a = capture(memory);
    std::vector<float> b = capture(streamed);
    double energy = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        ASSERT_NEAR(a[i], b[i], 1e-6) << "sample " << i;
        energy += a[i] * a[i];
    }
    EXPECT_GT(energy / a.size(), 0.01);  // not two silences
    // After the wrap both continue at the loop start: frame 72000 + k plays frame 12345 + k.
    EXPECT_EQ(a[2 * 72000], a[2 * 12345]);
}

TEST_F(KitMixerTest, StreamPlayedOnceEndsAndARestartKeepsTimeWithTheMix) {
    std::string path = WriteTone("short.ogg", 30000);
    ASSERT_FALSE(path.empty());
    SetSoundLoadMode(kit::SoundLoadStream);
    int handle = LoadSoundHandle(path);
    SetSoundLoadMode(kit::SoundLoadMemory);
    ASSERT_NE(handle, -1);
    PlaySoundHandle(handle, kit::SoundPlayOnce, 1);
    std::vector<float> first = MixKit(40000);
    EXPECT_EQ(CheckSoundHandlePlaying(handle), 0);
    for (int k = 30000; k < 40000; ++k) ASSERT_EQ(first[2 * k], 0.0f) << k;
    // From the start again: the decoder starts over while the mix goes on; the frames of the blocks that
    // passed meanwhile are skipped, so the sound stays in time (and in step with sounds started with it).
    PlaySoundHandle(handle, kit::SoundPlayOnce, 1);
    std::vector<float> again = MixKit(20000);
    int start = 0;
    while (start < 20000 && again[2 * start] == 0.0f && again[2 * start + 1] == 0.0f) ++start;
    ASSERT_LT(start, 20000);
    EXPECT_EQ(start % 1000, 0);  // whole blocks
    for (int k = start; k < 20000; ++k) ASSERT_NEAR(again[2 * k], first[2 * k], 1e-6) << k;
    EXPECT_EQ(CheckSoundHandlePlaying(handle), 1);
}

// A file of more than two channels plays its front left and front right, found in Vorbis channel order
// (3 and 6 channels: left, centre, right, ...; 4: left, right, rear left, rear right). Left carries a
// 440 Hz tone of amplitude 0.5 (RMS 0.354), front right the same tone at 0.25 (RMS 0.177), every other
// channel silence, so a centre taken for the right side reads silent.
TEST_F(KitMixerTest, MultichannelOggPlaysFrontLeftAndFrontRight) {
    struct Case {
        int channels, frontRight;
    };
    for (const Case c : {Case{3, 2}, Case{4, 1}, Case{6, 2}}) {
        SCOPED_TRACE(c.channels);
        const int frames = kMixRate / 2;
        std::vector<float> samples(static_cast<size_t>(frames * c.channels), 0.0f);
        for (int i = 0; i < frames; ++i) {
            const float tone = static_cast<float>(std::sin(2 * 3.14159265358979 * 440 * i / kMixRate));
            samples[static_cast<size_t>(i * c.channels)] = 0.5f * tone;
            samples[static_cast<size_t>(i * c.channels + c.frontRight)] = 0.25f * tone;
        }
        const std::string path = (dir / "surround.ogg").string();
        ASSERT_TRUE(WriteOggVorbis(path, samples, c.channels, kMixRate, 0.5f));
        Pcm pcm;
        ASSERT_TRUE(DecodeSoundFile(path, pcm));
        ASSERT_GT(pcm.Frames(), frames / 2);
        double left = 0, right = 0;
        for (int64_t i = 0; i < pcm.Frames(); ++i) {
            left += double(pcm.samples[2 * i]) * pcm.samples[2 * i];
            right += double(pcm.samples[2 * i + 1]) * pcm.samples[2 * i + 1];
        }
        left = std::sqrt(left / pcm.Frames());
        right = std::sqrt(right / pcm.Frames());
        EXPECT_NEAR(left, 0.354, 0.04);
        EXPECT_NEAR(right, 0.177, 0.03);
    }
}

// A mono WAV is held as mono frames at the mix rate (half the memory of the same frames doubled to stereo)
// and is heard exactly as the stereo file holding the same samples on both sides: the same values after the
// rate conversion, and the same mix bit for bit, through a volume ramp and a loop.
TEST_F(KitMixerTest, MonoWavIsHeldMonoAndMixesAsTheSameSamplesOnBothSides) {
    const int frames = 3000;
    std::vector<float> mono(static_cast<size_t>(frames)), stereo(static_cast<size_t>(2 * frames));
    for (int i = 0; i < frames; ++i) {
        const float v = static_cast<float>(std::sin(i * 0.05) * 0.6);
        mono[static_cast<size_t>(i)] = v;
        stereo[static_cast<size_t>(2 * i)] = stereo[static_cast<size_t>(2 * i + 1)] = v;
    }
    const std::string monoPath = (dir / "mono.wav").string(), stereoPath = (dir / "stereo.wav").string();
    ASSERT_TRUE(WriteWav16(monoPath, mono, 1, 22050));
    ASSERT_TRUE(WriteWav16(stereoPath, stereo, 2, 22050));
    MixSound held, doubled;
    ASSERT_TRUE(DecodeSoundFile(monoPath, held.pcm));
    ASSERT_TRUE(DecodeSoundFile(stereoPath, doubled.pcm));
    EXPECT_EQ(held.pcm.channels, 1);
    EXPECT_EQ(doubled.pcm.channels, 2);
    ASSERT_EQ(held.pcm.Frames(), doubled.pcm.Frames());
    ASSERT_EQ(held.pcm.samples.size() * 2, doubled.pcm.samples.size());
    for (int64_t i = 0; i < held.pcm.Frames(); ++i) {
        ASSERT_EQ(held.pcm.samples[static_cast<size_t>(i)], doubled.pcm.samples[static_cast<size_t>(2 * i)]);
        ASSERT_EQ(held.pcm.samples[static_cast<size_t>(i)],
                  doubled.pcm.samples[static_cast<size_t>(2 * i + 1)]);
    }
    std::vector<float> outputs[2];
    MixSound* sounds[2] = {&held, &doubled};
    for (int k = 0; k < 2; ++k) {
        Mixer m;
        m.SetBatchingMicroseconds(0);
        MixSound& s = *sounds[k];
        s.lengthFrames = s.pcm.Frames();
        s.loadState.store(0);
        s.loopStart.store(100);
        m.Play(&s, true, true);
        outputs[k] = MixBlocks(m, 4000, 500);
        s.gain.store(0.3f);  // the next block ramps to the new volume
        std::vector<float> more = MixBlocks(m, 9000, 700);
        outputs[k].insert(outputs[k].end(), more.begin(), more.end());
    }
    ASSERT_EQ(outputs[0].size(), outputs[1].size());
    for (size_t i = 0; i < outputs[0].size(); ++i) ASSERT_EQ(outputs[0][i], outputs[1][i]) << "sample " << i;
}

TEST_F(KitMixerTest, UnknownFilesAndHandlesFail) {
    EXPECT_EQ(LoadSoundHandle((dir / "missing.ogg").string()), -1);
    EXPECT_EQ(PlaySoundHandle(kit::SoundHandleBit | 0x0FFFFFF, kit::SoundPlayOnce), -1);
    EXPECT_EQ(IsSoundHandleLoading(12345), -1);
    std::string junk = (dir / "junk.wav").string();
    FILE* f = fopen(junk.c_str(), "wb");
    fputs("not a sound at all", f);
    fclose(f);
    EXPECT_EQ(LoadSoundHandle(junk), -1);
}

TEST_F(KitMixerTest, AsyncLoadReportsLoadingUntilDecoded) {
    std::vector<float> pcm(2205, 0.25f);
    std::string path = (dir / "blip.wav").string();
    ASSERT_TRUE(WriteWav16(path, pcm, 1, 22050));
    SetAsyncLoadEnabled(1);
    SetSoundLoadMode(kit::SoundLoadMemory);
    int handle = LoadSoundHandle(path);
    SetAsyncLoadEnabled(0);
    ASSERT_NE(handle, -1);
    for (int i = 0; i < 5000 && IsSoundHandleLoading(handle) == 1; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    EXPECT_EQ(IsSoundHandleLoading(handle), 0);
    EXPECT_EQ(GetSoundHandleLengthMs(handle), 100);  // 2205 frames at 22050 Hz
    EXPECT_EQ(DeleteSoundHandle(handle), 0);
    EXPECT_EQ(DeleteSoundHandle(handle), -1);
}

// The first WAV decodes of a process run on several loader threads at once (the game's first sounds load
// on the kit's two workers). Each child process starts with SDL's converters not yet chosen and decodes
// on eight threads together; every decode must succeed.
TEST_F(KitMixerTest, FirstWavDecodesOnManyThreadsAtOnceAllSucceed) {
    std::vector<float> pcm(2 * 441, 0.25f);
    std::string path = (dir / "first.wav").string();
    ASSERT_TRUE(WriteWav16(path, pcm, 2, 44100));
    std::ifstream in(path, std::ios::binary);
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_FALSE(bytes.empty());
    for (int run = 0; run < 24; ++run) {
        const pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            std::atomic<bool> go{false};
            std::atomic<int> failed{0};
            std::vector<std::thread> threads;
            for (int i = 0; i < 8; ++i) {
                threads.emplace_back([&] {
                    while (!go.load()) {
                    }
                    Pcm out;
                    if (!DecodeWav(bytes.data(), bytes.size(), out) || out.Frames() < 480) ++failed;
                });
            }
            go.store(true);
            for (std::thread& t : threads) t.join();
            _exit(failed.load());
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status), 0) << "decodes failed in run " << run;
    }
}

TEST_F(KitMixerTest, OggWhoseLastPageClaimsAnEnormousLengthLoadsWhatItHolds) {
    std::string path = WriteTone("liar.ogg", 48000);  // 1 s
    ASSERT_FALSE(path.empty());
    // The last page's granule position says 2^62 frames; the page checksum is made to match. (The
    // decoder library is not fooled by this one page; the kit does not trust the claim either.)
    std::vector<uint8_t> bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    size_t last = bytes.size() - 4;
    while (last > 0 && std::memcmp(&bytes[last], "OggS", 4) != 0) --last;
    ASSERT_GT(last, 0u);
    for (int i = 0; i < 8; ++i) bytes[last + 6 + i] = i == 7 ? 0x40 : 0;
    for (int i = 0; i < 4; ++i) bytes[last + 22 + i] = 0;
    const uint32_t crc = testsupport::OggPageCrc(&bytes[last], bytes.size() - last);
    for (int i = 0; i < 4; ++i) bytes[last + 22 + i] = static_cast<uint8_t>(crc >> (8 * i));
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));

    SetAsyncLoadEnabled(0);
    for (int mode : {kit::SoundLoadMemory, kit::SoundLoadStream}) {
        SetSoundLoadMode(mode);
        const int handle = LoadSoundHandle(path);
        if (handle != -1) {
            // In memory the length is what decoded; a stream cannot know it.
            const int length = GetSoundHandleLengthMs(handle);
            EXPECT_LE(length, 1100) << mode;
            EXPECT_EQ(PlaySoundHandle(handle, kit::SoundPlayOnce, 1), 0) << mode;
            MixKit(2000);
            DeleteSoundHandle(handle);
        }
    }
    SetSoundLoadMode(kit::SoundLoadMemory);
}

// Broken music that would only ever be heard as silence is refused when it is loaded, as a file that
// does not open is (the game then logs the track): empty, cut inside or just after its headers, or with a
// damaged identification header that claims 255 channels or 0 Hz (the page checksum made to match, so the
// damage reaches the decoder). The intact file streams.
TEST_F(KitMixerTest, StreamedOggThatGivesNoSoundIsRefusedAtItsLoad) {
    // Mono, as the sample's music: a stereo file's setup header names its channels in bits that depend on
    // the count, so a damaged count already stops it opening, while a mono one opens and decodes silence.
    std::vector<float> tone(24000);
    for (size_t i = 0; i < tone.size(); ++i) tone[i] = static_cast<float>(0.5 * std::sin(0.05 * double(i)));
    const std::string path = (dir / "music.ogg").string();
    ASSERT_TRUE(WriteOggVorbis(path, tone, 1, kMixRate, 0.2f));
    std::vector<uint8_t> whole;
    {
        std::ifstream in(path, std::ios::binary);
        whole.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The pages: the identification header alone on the first, the comment and setup headers on the
    // second, sound from the third on.
    ASSERT_GT(whole.size(), 100u);
    const size_t second = testsupport::OggPageLength(whole, 0);
    const size_t third = second + testsupport::OggPageLength(whole, second);
    ASSERT_LT(third + 100, whole.size());
    // The identification packet begins after the first page's one-entry segment table: "\x01vorbis", the
    // version (4 bytes), the channel count (1 byte), the rate (4 bytes, little-endian).
    const size_t channelsAt = 28 + 11, rateAt = 28 + 12;
    ASSERT_EQ(whole[channelsAt], 1);
    ASSERT_EQ(whole[rateAt] | whole[rateAt + 1] << 8 | whole[rateAt + 2] << 16, kMixRate);
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"cut inside its headers", std::vector<uint8_t>(whole.begin(), whole.begin() + second + 40)},
        {"cut just after its headers", std::vector<uint8_t>(whole.begin(), whole.begin() + third + 60)},
        {"255 channels", testsupport::WithIdentification(whole, 11, {255})},
        {"0 Hz", testsupport::WithIdentification(whole, 12, {0, 0, 0, 0})},
    };
    SetAsyncLoadEnabled(0);
    SetSoundLoadMode(kit::SoundLoadStream);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string broken = (dir / "broken.ogg").string();
        std::ofstream(broken, std::ios::binary | std::ios::trunc)
            .write(reinterpret_cast<const char*>(c.bytes.data()),
                   static_cast<std::streamsize>(c.bytes.size()));
        EXPECT_EQ(LoadSoundHandle(broken), -1);
    }
    const int handle = LoadSoundHandle(path);
    EXPECT_NE(handle, -1);
    if (handle != -1) DeleteSoundHandle(handle);
    SetSoundLoadMode(kit::SoundLoadMemory);
}

// A file-stream hook over plain files whose reads on any thread but the test's wait while the gate is
// shut: a background sound load stays "loading" for as long as the test wants.
std::atomic<bool> g_GateShut{false};
std::thread::id g_TestThread;

void* GatedOpen(const char* path, int, int, int) { return std::fopen(path, "rb"); }
int GatedClose(void* f) { return f ? std::fclose(static_cast<FILE*>(f)), 0 : 0; }
int64_t GatedTell(void* f) { return f ? std::ftell(static_cast<FILE*>(f)) : -1; }
int GatedSeek(void* f, int64_t offset, int origin) {
    return f && std::fseek(static_cast<FILE*>(f), static_cast<long>(offset), origin) == 0 ? 0 : -1;
}
size_t GatedRead(void* buffer, size_t size, size_t count, void* f) {
    while (std::this_thread::get_id() != g_TestThread && g_GateShut.load())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return f && size ? std::fread(buffer, size, count, static_cast<FILE*>(f)) : 0;
}
int GatedEof(void* f) { return !f || std::feof(static_cast<FILE*>(f)) ? -1 : 0; }
int GatedIdle(void*) { return 1; }

TEST_F(KitMixerTest, SoundPlayedWhileStillLoadingIsNotHeardOnceLoaded) {
    std::vector<float> pcm(4800, 0.5f);
    std::string path = (dir / "late.wav").string();
    ASSERT_TRUE(WriteWav16(path, pcm, 1, kMixRate));
    FileStreamCallbacks gated;
    gated.Open = GatedOpen;
    gated.Close = GatedClose;
    gated.Tell = GatedTell;
    gated.Seek = GatedSeek;
    gated.Read = GatedRead;
    gated.Eof = GatedEof;
    gated.IdleCheck = GatedIdle;
    g_TestThread = std::this_thread::get_id();
    g_GateShut = true;
    SetFileStreamCallbacks(gated);
    struct Reopen {  // whatever happens below, the loader thread is let go and the plain files come back
        ~Reopen() {
            g_GateShut = false;
            SetFileStreamCallbacks(FileStreamCallbacks{});
        }
    } reopen;
    SetAsyncLoadEnabled(1);
    SetSoundLoadMode(kit::SoundLoadMemory);
    int handle = LoadSoundHandle(path);
    SetAsyncLoadEnabled(0);
    ASSERT_NE(handle, -1);
    EXPECT_EQ(IsSoundHandleLoading(handle), 1);
    EXPECT_EQ(PlaySoundHandle(handle, kit::SoundPlayOnce, 1), -1);
    EXPECT_EQ(CheckSoundHandlePlaying(handle), 0);
    g_GateShut = false;
    for (int i = 0; i < 5000 && IsSoundHandleLoading(handle) == 1; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(IsSoundHandleLoading(handle), 0);
    std::vector<float> out = MixKit(2000);
    for (float v : out) ASSERT_EQ(v, 0.0f);
    EXPECT_EQ(CheckSoundHandlePlaying(handle), 0);
    // Once loaded it plays as usual.
    EXPECT_EQ(PlaySoundHandle(handle, kit::SoundPlayOnce, 1), 0);
    out = MixKit(1000);
    EXPECT_NEAR(out[0], 0.5f, 1e-3);
}

}  // namespace
