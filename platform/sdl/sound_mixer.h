// The SDL kit's mixer: sounds in memory or streamed through a ring buffer, mixed as float stereo at 48000 Hz.
// The audio thread only calls Mixer::Mix, which never blocks and never allocates: play and stop requests
// reach it through a command queue that it takes with a try-lock, volumes and loop points through atomics.
// Streams are decoded ahead on one decoder thread. No SDL type shows here, so tests and benchmarks drive the
// mixer directly.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/sdl/sound_codec.h"

namespace sdlkit::snd {

// A streamed sound's ring buffer and the hand-over between the decoder thread (writer), the audio thread
// (reader) and the main thread (restart requests). Indexes count frames and only grow.
struct StreamFeed {
    std::unique_ptr<OggStreamDecoder> decoder;  // the decoder thread's (the main thread's while prefilling)
    std::vector<float> ring;                    // 2 x capacity floats
    int64_t capacity = 0;                       // frames
    std::atomic<uint64_t> writeIndex{0};
    std::atomic<uint64_t> readIndex{0};
    std::atomic<uint32_t> requestGen{0};         // main: a restart from the beginning was asked for
    std::atomic<uint32_t> writerGen{0};          // decoder: the restart has been carried out
    std::atomic<uint64_t> flushIndex{0};         // decoder: everything before this index is stale
    std::atomic<uint32_t> readerGen{0};          // audio: the stale data has been dropped
    std::atomic<uint64_t> endIndex{UINT64_MAX};  // decoder: a sound played once ends here
    std::atomic<int64_t> consumedSinceGen{0};    // audio: frames read since the last restart
    int64_t debt = 0;  // audio: frames that should have been heard while the ring was empty (skipped later)
};

// One sound handle's sound.
struct MixSound {
    // Set once before the sound is ready (loadState 0) and then read-only.
    Pcm pcm;                             // memory sounds
    std::unique_ptr<StreamFeed> stream;  // streamed sounds
    int64_t lengthFrames = 0;

    std::atomic<int> loadState{1};  // 1 loading, 0 ready, -1 failed
    std::atomic<float> gain{1.0f};
    std::atomic<int64_t> loopStart{0};  // frames
    std::atomic<bool> loop{false};

    // Reported by the audio thread.
    std::atomic<bool> audioPlaying{false};
    std::atomic<int64_t> audioPosition{0};
    std::atomic<uint32_t> appliedSerial{0};  // last command of this sound carried out

    // Main thread only.
    uint32_t commandSerial = 0;
    bool requestedPlaying = false;
    int volume = 255;

    // Audio thread only.
    bool playing = false;
    int64_t position = 0;
    float lastGain = -1.0f;
    int activeSlot = -1;
};

enum class MixCommandKind { Play, Stop, Remove };

struct MixCommand {
    MixCommandKind kind;
    MixSound* sound;
    bool fromStart;
    uint32_t serial;
};

class Mixer {
public:
    explicit Mixer(int maxActive = 1024);
    ~Mixer();

    // The audio thread's work: mixes frames into out (2 x frames floats), first carrying out queued commands
    // when the queue has been quiet for the batching period and its lock is free. Never blocks.
    void Mix(float* out, int frames);

    // Main thread: requests. Commands made within the batching period of each other take effect in the same
    // mix block, so tracks started together stay in step.
    void Play(MixSound* sound, bool loop, bool fromStart);
    void Stop(MixSound* sound);
    // After Remove the mixer no longer touches the sound once IsRemoved(serial) is true.
    uint32_t Remove(MixSound* sound);
    bool IsRemoved(const MixSound* sound, uint32_t serial) const;
    // 1 while heard (or a play request is pending).
    bool IsPlaying(const MixSound* sound) const;

    // Microseconds the queue must be quiet before the audio thread takes it (0 in tests driving Mix
    // directly).
    void SetBatchingMicroseconds(int64_t us) { m_BatchUs.store(us); }
    // Frames mixed so far.
    int64_t MixedFrames() const { return m_MixedFrames.load(); }

private:
    void ApplyCommands();
    void MixMemory(MixSound& s, float* out, int frames);
    void MixStream(MixSound& s, float* out, int frames);
    void Deactivate(MixSound& s);
    void AddToOut(float* out, const float* in, int frames, float g0, float g1, int offset, int total);
    // The same for mono frames, each heard on both sides.
    void AddMonoToOut(float* out, const float* in, int frames, float g0, float g1, int offset, int total);

    std::mutex m_QueueMutex;
    std::vector<MixCommand> m_Queue;     // main thread appends under the lock
    std::vector<MixCommand> m_Applying;  // the audio thread's; swapped with m_Queue
    std::atomic<int64_t> m_LastCommandUs{0};
    std::atomic<int64_t> m_BatchUs{2000};
    std::vector<MixSound*> m_Active;  // audio thread only; capacity reserved up front
    size_t m_MaxActive;
    std::atomic<int64_t> m_MixedFrames{0};
};

// The decoder thread: keeps every registered stream's ring buffer filled.
class StreamDecoderThread {
public:
    StreamDecoderThread() = default;
    ~StreamDecoderThread();  // stops (see Stop)
    // Registers a stream; starts the thread when it is not running.
    void Add(std::shared_ptr<MixSound> sound);
    void Remove(MixSound* sound);
    // Wakes the thread (a restart was requested, or a stream plays); starts it when it is not running.
    void Wake();
    // Joins the thread (the kit's shutdown). The streams stay registered; the next Add or Wake starts it
    // again.
    void Stop();
    bool Running();
    // Fills one stream on the calling thread, at most maxFrames (and never past a full ring); returns frames
    // written.
    static int64_t Fill(MixSound& sound, int64_t maxFrames = INT64_MAX);
    // Blocks until every registered stream's restart has been carried out and its ring is full or ended
    // (tests and the benchmark, before each mix block).
    void WaitUntilFilled();

private:
    void Run();
    void StartLocked();  // m_Mutex held
    std::mutex m_Mutex;
    std::condition_variable m_Wake;
    std::vector<std::shared_ptr<MixSound>> m_Streams;
    bool m_Quit = false;
    bool m_Pending = false;
    std::thread m_Thread;
};

// Monotonic microseconds (the batching clock).
int64_t NowUs();

// The kit's own mixer and decoder thread (made on first use, never destroyed).
Mixer& KitMixer();
StreamDecoderThread& KitStreamThread();
// Tests: false keeps the kit from opening an audio device, so the test calls KitMixer().Mix itself.
void SetAudioDeviceAllowed(bool allowed);
// Closes the audio device if it is open (the disk driver's capture file is complete afterwards). The next
// play opens it again.
void CloseKitAudioDevice();

}  // namespace sdlkit::snd
