// SDL kit: sound handles over the kit's mixer and an SDL audio device (float stereo, 48000 Hz), opened when
// the first sound plays. Memory sounds decode on the kit's worker queue while asynchronous loading is on.
#include <SDL.h>

#include <algorithm>
#include <unordered_map>

#include "platform/kit_core.h"
#include "platform/kit_file.h"
#include "platform/kit_handles.h"
#include "platform/kit_sound.h"
#include "platform/sdl/sound_mixer.h"
#include "platform/sdl/worker_queue.h"

namespace sdlkit::snd {

namespace {

// Frames of a stream's ring buffer (one second) and how much of it a load fills before returning (a quarter
// second: enough to start at once, little enough that loading six layers does not stall a frame for long).
constexpr int64_t kStreamRingFrames = kMixRate;
constexpr int64_t kStreamPrefillFrames = kMixRate / 4;

struct KitSoundState {
    std::unordered_map<int, std::shared_ptr<MixSound>> handles;
    // Deleted sounds the audio thread may still hold, freed once it has let go.
    std::vector<std::pair<std::shared_ptr<MixSound>, uint32_t>> retired;
    int nextId = 1;
    int loadMode = kit::SoundLoadMemory;
    SDL_AudioDeviceID device = 0;
    bool deviceFailed = false;
    bool deviceAllowed = true;
};

KitSoundState& State() {
    static KitSoundState* state = new KitSoundState;  // never destroyed: players may outlive static teardown
    return *state;
}

void AudioCallback(void*, Uint8* stream, int bytes) {
    KitMixer().Mix(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

// True while an audio thread may be inside Mix.
bool DeviceRunning() {
    KitSoundState& st = State();
    if (st.device != 0 && SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        // The kit was shut down (SDL_Quit closed the device); a later start opens a new one.
        st.device = 0;
        st.deviceFailed = false;
    }
    return st.device != 0;
}

void EnsureDevice() {
    KitSoundState& st = State();
    if (!st.deviceAllowed || DeviceRunning() || st.deviceFailed) return;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        st.deviceFailed = true;
        KitLog("sound: no audio (%s)", SDL_GetError());
        return;
    }
    SDL_AudioSpec want{};
    SDL_AudioSpec have{};
    want.freq = kMixRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = AudioCallback;
    // No changes allowed: SDL converts our float stereo to whatever the device wants.
    st.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (st.device == 0) {
        st.deviceFailed = true;
        KitLog("sound: cannot open the audio device (%s)", SDL_GetError());
        return;
    }
    SDL_PauseAudioDevice(st.device, 0);
}

// Without an audio thread nobody takes the command queue: carry it out here so that it does not grow.
void DrainWithoutDevice() {
    if (DeviceRunning()) return;
    KitMixer().SetBatchingMicroseconds(0);
    KitMixer().Mix(nullptr, 0);
    KitMixer().SetBatchingMicroseconds(State().deviceAllowed ? 2000 : 0);
}

// Frees the deleted sounds the mixer has let go of.
void PurgeRetired() {
    KitSoundState& st = State();
    if (st.retired.empty()) return;
    DrainWithoutDevice();
    auto& r = st.retired;
    r.erase(std::remove_if(
                r.begin(), r.end(),
                [](const auto& entry) { return KitMixer().IsRemoved(entry.first.get(), entry.second); }),
            r.end());
}

MixSound* Find(int handle) {
    auto& h = State().handles;
    auto it = h.find(handle);
    return it == h.end() ? nullptr : it->second.get();
}

// A ready sound of handle, or null.
MixSound* FindReady(int handle) {
    MixSound* s = Find(handle);
    return (s && s->loadState.load(std::memory_order_acquire) == 0) ? s : nullptr;
}

}  // namespace

Mixer& KitMixer() {
    static Mixer* mixer = new Mixer;
    return *mixer;
}

StreamDecoderThread& KitStreamThread() {
    static StreamDecoderThread* thread = new StreamDecoderThread;
    return *thread;
}

void SetAudioDeviceAllowed(bool allowed) {
    State().deviceAllowed = allowed;
    KitMixer().SetBatchingMicroseconds(allowed ? 2000 : 0);
}

void CloseKitAudioDevice() {
    KitSoundState& st = State();
    if (!DeviceRunning()) return;
    SDL_CloseAudioDevice(st.device);  // waits for the callback to return
    st.device = 0;
    PurgeRetired();
}

}  // namespace sdlkit::snd

using namespace sdlkit::snd;

void SetSoundLoadMode(int mode) { State().loadMode = mode; }
int GetSoundLoadMode() { return State().loadMode; }

int LoadSoundHandle(const std::string& path, int, int) {
    PurgeRetired();
    if (path.empty()) return -1;
    auto sound = std::make_shared<MixSound>();
    if (State().loadMode == kit::SoundLoadStream) {
        // Streams open and buffer their first quarter second here, so music starts at once and its layers
        // start together; the decoder thread fills the rest of the ring.
        auto decoder = OggStreamDecoder::Open(path);
        if (!decoder) {
            // Not Ogg Vorbis (a WAV, say): kept in memory instead.
            Pcm pcm;
            if (!DecodeSoundFile(path, pcm)) return -1;
            sound->pcm = std::move(pcm);
            sound->lengthFrames = sound->pcm.Frames();
        } else {
            sound->lengthFrames = std::max<int64_t>(decoder->LengthFrames(), 0);
            sound->stream = std::make_unique<StreamFeed>();
            sound->stream->decoder = std::move(decoder);
            sound->stream->capacity = kStreamRingFrames;
            sound->stream->ring.assign(static_cast<size_t>(2 * kStreamRingFrames), 0.0f);
            // A stream that gives not one frame from its start is refused like a file that does not open
            // (its headers read, but its packets do not decode: a header that claims 255 channels, a file
            // cut after its headers): played, it would only be silence, and the caller learns nothing.
            if (StreamDecoderThread::Fill(*sound, kStreamPrefillFrames) == 0) return -1;
        }
        sound->loadState.store(0);
    } else if (GetAsyncLoadEnabled()) {
        if (GetFileSizeByPath(path) < 0) return -1;
        // A decode still waiting when the kit shuts down fails; the handle then reports -1.
        sdlkit::KitWorkers().Submit(
            [sound, path] {
                const bool ok = DecodeSoundFile(path, sound->pcm);
                sound->lengthFrames = sound->pcm.Frames();
                sound->loadState.store(ok ? 0 : -1, std::memory_order_release);
            },
            [sound] { sound->loadState.store(-1, std::memory_order_release); });
    } else {
        if (!DecodeSoundFile(path, sound->pcm)) return -1;
        sound->lengthFrames = sound->pcm.Frames();
        sound->loadState.store(0);
    }
    int handle = kit::SoundHandleBit | State().nextId;
    State().nextId = kit::NextHandleId(State().nextId);
    State().handles[handle] = sound;
    if (sound->stream) KitStreamThread().Add(sound);
    return handle;
}

int PlaySoundHandle(int handle, int playType, int fromStart) {
    // A sound asked to play while it is still loading is not heard at all (not late, once loaded).
    MixSound* s = FindReady(handle);
    if (!s) return -1;
    bool loop = playType == kit::SoundPlayLoop;
    if (s->stream && fromStart) {
        StreamFeed& f = *s->stream;
        // A stream still sitting at its beginning (just loaded) starts from its buffered frames; otherwise
        // the decoder starts over. One that already ended as a play-once sound must start over to loop.
        // The flag goes first: the decoder, finding the end, looks at it again after marking the end.
        s->loop.store(loop);
        bool atStart = f.requestGen.load() == f.readerGen.load() && f.consumedSinceGen.load() == 0;
        bool endedOnce = f.endIndex.load() != UINT64_MAX;
        if (!atStart || (loop && endedOnce)) {
            f.requestGen.fetch_add(1);
            KitStreamThread().Wake();
        }
    }
    // A stream's decoder thread stops with the kit; a play after a restart starts it again.
    if (s->stream && !KitStreamThread().Running()) KitStreamThread().Wake();
    EnsureDevice();
    KitMixer().Play(s, loop, fromStart != 0);
    DrainWithoutDevice();
    return 0;
}

int StopSoundHandle(int handle) {
    MixSound* s = Find(handle);
    if (!s) return -1;
    KitMixer().Stop(s);
    DrainWithoutDevice();
    return 0;
}

int CheckSoundHandlePlaying(int handle) {
    MixSound* s = Find(handle);
    if (!s) return -1;
    return KitMixer().IsPlaying(s) ? 1 : 0;
}

int SetSoundHandleVolume(int volume, int handle) {
    MixSound* s = Find(handle);
    if (!s) return -1;
    s->volume = std::clamp(volume, 0, 255);
    s->gain.store(static_cast<float>(s->volume) / 255.0f);
    return 0;
}

int GetSoundHandleVolume(int handle) {
    MixSound* s = Find(handle);
    return s ? s->volume : -1;
}

int SetSoundHandleLoopPointSamples(int startSamples, int handle) {
    MixSound* s = Find(handle);
    if (!s || startSamples < 0) return -1;
    s->loopStart.store(startSamples);
    return 0;
}

int SetSoundHandleLoopPointMs(int startMs, int handle) {
    if (startMs < 0) return -1;
    return SetSoundHandleLoopPointSamples(static_cast<int>(static_cast<int64_t>(startMs) * kMixRate / 1000),
                                          handle);
}

int GetSoundHandleLengthMs(int handle) {
    MixSound* s = FindReady(handle);
    if (!s) return -1;
    return static_cast<int>(s->lengthFrames * 1000 / kMixRate);
}

int GetSoundHandlePositionSamples(int handle) {
    MixSound* s = Find(handle);
    if (!s) return -1;
    return static_cast<int>(s->audioPosition.load());
}

int IsSoundHandleLoading(int handle) {
    MixSound* s = Find(handle);
    if (!s) return -1;
    int state = s->loadState.load(std::memory_order_acquire);
    return state == 1 ? 1 : state == 0 ? 0 : -1;
}

int DeleteSoundHandle(int handle) {
    auto& st = State();
    auto it = st.handles.find(handle);
    if (it == st.handles.end()) return -1;
    std::shared_ptr<MixSound> sound = std::move(it->second);
    st.handles.erase(it);
    if (sound->stream) KitStreamThread().Remove(sound.get());
    uint32_t serial = KitMixer().Remove(sound.get());
    st.retired.emplace_back(std::move(sound), serial);
    PurgeRetired();
    return 0;
}

void DeleteAllSoundHandles() {
    std::vector<int> handles;
    for (auto& [handle, sound] : State().handles) handles.push_back(handle);
    for (int handle : handles) DeleteSoundHandle(handle);
}
