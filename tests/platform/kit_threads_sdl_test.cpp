// The SDL kit's shutdown joins every thread the kit started: the load workers and the stream decoder.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "platform/kit.h"
#include "platform/png_io.h"
#include "platform/sdl/sound_codec.h"
#include "platform/sdl/sound_mixer.h"
#include "platform/sdl/worker_queue.h"
#include "tests/support/temp_folder.h"

namespace {

// Threads of this process now (the entries of /proc/self/task).
int ProcessThreads() {
    // Linux lists one entry per live thread, the main one included, so only the difference between
    // two counts is of use.
    int n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) ++n;
    return n;
}

TEST(KitThreads, ShutdownJoinsTheLoadWorkersAndTheStreamDecoder) {
    testsupport::TempFolder dir("kit_threads");
    const std::vector<uint8_t> rgba(2 * 2 * 4, 200);
    ASSERT_TRUE(SavePngRgba((dir / "picture.png").string(), 2, 2, rgba.data()));
    const std::vector<float> blip(2205, 0.25f);
    ASSERT_TRUE(sdlkit::snd::WriteWav16((dir / "blip.wav").string(), blip, 1, 22050));
    const std::vector<float> tone(2 * 24000, 0.1f);
    ASSERT_TRUE(sdlkit::snd::WriteOggVorbis((dir / "tone.ogg").string(), tone, 2, 48000, 0.2f));

    SetLogOutputEnabled(false);
    // Taken before InitKit, so that any thread the kit starts and fails to join shows up as a
    // higher count after the shutdown.
    const int before = ProcessThreads();
    ASSERT_EQ(InitKit(), 0);
    SetAsyncLoadEnabled(1);
    const int image = LoadImageFile((dir / "picture.png").string());
    SetSoundLoadMode(kit::SoundLoadMemory);
    const int sound = LoadSoundHandle((dir / "blip.wav").string());
    SetSoundLoadMode(kit::SoundLoadStream);
    const int stream = LoadSoundHandle((dir / "tone.ogg").string());
    // Both load settings are put back before the first ASSERT, which leaves the test on failure
    // and would otherwise pass them on to later tests.
    SetSoundLoadMode(kit::SoundLoadMemory);
    SetAsyncLoadEnabled(0);
    ASSERT_NE(image, -1);
    ASSERT_NE(sound, -1);
    ASSERT_NE(stream, -1);
    // A bound against a hang only; the loads are checked below.
    for (int i = 0; i < 60000 && (IsHandleLoading(image) == 1 || IsHandleLoading(sound) == 1); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // The wait also ends on an error result or when its rounds run out, so a finished load is
    // checked for separately.
    EXPECT_EQ(IsHandleLoading(image), 0);
    EXPECT_EQ(IsHandleLoading(sound), 0);
    // All workers must be running here, or their absence after the shutdown would prove nothing.
    EXPECT_EQ(sdlkit::KitWorkers().RunningWorkers(), sdlkit::KitLoaderThreads());
    EXPECT_GE(sdlkit::KitLoaderThreads(), 2);
    EXPECT_LE(sdlkit::KitLoaderThreads(), 4);
    EXPECT_TRUE(sdlkit::snd::KitStreamThread().Running());

    EXPECT_EQ(ShutdownKit(), 0);
    EXPECT_EQ(sdlkit::KitWorkers().RunningWorkers(), 0);
    EXPECT_FALSE(sdlkit::snd::KitStreamThread().Running());
    EXPECT_EQ(ProcessThreads(), before);

    // The stream outlives the kit; a play after a new start brings its decoder back.
    ASSERT_EQ(InitKit(), 0);
    // Keeps the play below from opening an audio device; allowed again only after the second
    // shutdown.
    sdlkit::snd::SetAudioDeviceAllowed(false);
    EXPECT_EQ(PlaySoundHandle(stream, kit::SoundPlayOnce, 1), 0);
    EXPECT_TRUE(sdlkit::snd::KitStreamThread().Running());
    // Both handles come from before the first shutdown, and a result of 0 shows that they were
    // still valid. They are deleted here because a shutdown does not release them.
    EXPECT_EQ(DeleteSoundHandle(stream), 0);
    EXPECT_EQ(DeleteSoundHandle(sound), 0);
    EXPECT_EQ(ShutdownKit(), 0);
    sdlkit::snd::SetAudioDeviceAllowed(true);
    EXPECT_FALSE(sdlkit::snd::KitStreamThread().Running());
}

}  // namespace
