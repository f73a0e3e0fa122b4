// The SDL kit's mixer (audio thread side) and the stream decoder thread.
#include "platform/sdl/sound_mixer.h"

#include <algorithm>
#include <chrono>

namespace sdlkit::snd {

// Mixes the active sounds into one stereo block on the audio thread, while a second thread decodes
// streams ahead into their ring buffers. Requests are queued under a lock with a serial per sound;
// Mix takes them over, adds up each active sound and writes back positions and the last serial
// applied, from which the main thread learns what has happened. A stream restart passes through
// three generation counters: requestGen asks, Fill rewinds and sets writerGen, and MixStream drops
// the stale frames and sets readerGen, after which Fill may write again. Ring indexes count frames
// since the stream was made and are reduced modulo the capacity only to address the ring.
int64_t NowUs() {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// ---- Mixer ----

Mixer::Mixer(int maxActive) : m_MaxActive(static_cast<size_t>(maxActive)) {
    // Past 4096 waiting commands it is the requesting thread's push_back that reallocates.
    // m_Active cannot outgrow its reserve, because ApplyCommands checks m_MaxActive before adding.
    m_Queue.reserve(4096);
    m_Applying.reserve(4096);
    m_Active.reserve(m_MaxActive);
}

Mixer::~Mixer() = default;

// The loop flag takes effect at once, ahead of the queued command, and Fill relies on that when it
// looks at the flag again at the end of a stream. With fromStart false a memory sound goes on from
// its kept position.
void Mixer::Play(MixSound* sound, bool loop, bool fromStart) {
    sound->loop.store(loop);
    sound->requestedPlaying = true;
    std::lock_guard<std::mutex> lock(m_QueueMutex);
    m_Queue.push_back({MixCommandKind::Play, sound, fromStart, ++sound->commandSerial});
    m_LastCommandUs.store(NowUs());
}

void Mixer::Stop(MixSound* sound) {
    sound->requestedPlaying = false;
    std::lock_guard<std::mutex> lock(m_QueueMutex);
    m_Queue.push_back({MixCommandKind::Stop, sound, false, ++sound->commandSerial});
    m_LastCommandUs.store(NowUs());
}

// The sound must stay alive until IsRemoved accepts the returned serial, and that needs a later
// Mix call that takes the queue.
uint32_t Mixer::Remove(MixSound* sound) {
    sound->requestedPlaying = false;
    std::lock_guard<std::mutex> lock(m_QueueMutex);
    uint32_t serial = ++sound->commandSerial;
    m_Queue.push_back({MixCommandKind::Remove, sound, false, serial});
    m_LastCommandUs.store(NowUs());
    return serial;
}

bool Mixer::IsRemoved(const MixSound* sound, uint32_t serial) const {
    // The signed difference keeps the comparison right when the serial wraps: applied 2 against
    // serial 0xFFFFFFFE gives 4, so removed; applied 5 against serial 6 gives -1, so not yet.
    return static_cast<int32_t>(sound->appliedSerial.load(std::memory_order_acquire) - serial) >= 0;
}

bool Mixer::IsPlaying(const MixSound* sound) const {
    // While a command is still queued the last request is the answer, so a sound counts as playing
    // right after Play. Once the serials match, the audio thread's own state decides, which is
    // false for a play that found no free voice.
    if (sound->appliedSerial.load(std::memory_order_acquire) != sound->commandSerial)
        return sound->requestedPlaying;
    return sound->audioPlaying.load(std::memory_order_acquire);
}

void Mixer::ApplyCommands() {
    int64_t batch = m_BatchUs.load(std::memory_order_relaxed);
    // Requests made together (the layers of one piece of music) wait until the main thread has finished
    // making them, so they all start in the same block.
    if (batch > 0 && NowUs() - m_LastCommandUs.load(std::memory_order_acquire) < batch) return;
    {
        // If the main thread holds the lock, the commands simply wait for the next block.
        // m_Applying was cleared at the end of the previous run, so the swap hands the main thread
        // an empty queue.
        std::unique_lock<std::mutex> lock(m_QueueMutex, std::try_to_lock);
        if (!lock.owns_lock() || m_Queue.empty()) return;
        m_Applying.swap(m_Queue);  // both keep their reserved capacity: no allocation here
    }
    for (const MixCommand& c : m_Applying) {
        MixSound& s = *c.sound;
        switch (c.kind) {
            case MixCommandKind::Play:
                if (c.fromStart) {
                    s.position = 0;
                    if (s.stream) s.stream->debt = 0;
                }
                // A sound that is already active keeps its slot, so playing it again restarts or
                // continues it and does not mix it twice.
                if (s.activeSlot < 0) {
                    if (m_Active.size() >= m_MaxActive) break;  // every voice busy: this one is not heard
                    s.activeSlot = static_cast<int>(m_Active.size());
                    m_Active.push_back(&s);
                }
                s.playing = true;
                s.audioPlaying.store(true, std::memory_order_release);
                break;
            case MixCommandKind::Stop:
            case MixCommandKind::Remove:
                s.playing = false;
                Deactivate(s);
                break;
        }
        // This must be the last touch of the sound for its command: once a Remove's serial is
        // visible, the owner may free it. The release also makes audioPlaying visible to an
        // IsPlaying that reads this serial.
        s.appliedSerial.store(c.serial, std::memory_order_release);
    }
    m_Applying.clear();
}

// Removes in constant time by moving the last entry into the freed slot: from A, B, C, removing A
// leaves C, B. When the sound is itself the last entry, the move writes its own slot back, so
// activeSlot may become -1 only afterwards.
void Mixer::Deactivate(MixSound& s) {
    if (s.activeSlot >= 0) {
        MixSound* last = m_Active.back();
        m_Active[static_cast<size_t>(s.activeSlot)] = last;
        last->activeSlot = s.activeSlot;
        m_Active.pop_back();
        s.activeSlot = -1;
    }
    s.audioPlaying.store(false, std::memory_order_release);
}

// offset is how many frames of the block are already mixed and total the whole block, so a block
// cut at a loop or ring end still gets one continuous ramp. From gain 0 to 1 over 480 frames, a
// second piece at offset 240 starts at 0.5. The last frame stays one step short of g1, where the
// next block begins.
void Mixer::AddToOut(float* out, const float* in, int frames, float g0, float g1, int offset, int total) {
    if (g0 == g1) {
        for (int i = 0; i < 2 * frames; ++i) out[i] += in[i] * g1;
        return;
    }
    // A volume change ramps over the block instead of clicking.
    float step = (g1 - g0) / static_cast<float>(total);
    float g = g0 + step * static_cast<float>(offset);
    for (int i = 0; i < frames; ++i, g += step) {
        out[2 * i] += in[2 * i] * g;
        out[2 * i + 1] += in[2 * i + 1] * g;
    }
}

void Mixer::AddMonoToOut(float* out, const float* in, int frames, float g0, float g1, int offset, int total) {
    if (g0 == g1) {
        for (int i = 0; i < frames; ++i) {
            out[2 * i] += in[i] * g1;
            out[2 * i + 1] += in[i] * g1;
        }
        return;
    }
    float step = (g1 - g0) / static_cast<float>(total);
    float g = g0 + step * static_cast<float>(offset);
    for (int i = 0; i < frames; ++i, g += step) {
        out[2 * i] += in[i] * g;
        out[2 * i + 1] += in[i] * g;
    }
}

void Mixer::MixMemory(MixSound& s, float* out, int frames) {
    // The loop below trusts this length, so it must not exceed the frames held in pcm.
    int64_t length = s.lengthFrames;
    if (length <= 0) {
        s.playing = false;
        return;
    }
    float g1 = s.gain.load(std::memory_order_relaxed);
    // A negative lastGain means nothing has been mixed yet: the first block starts at the full
    // gain without a ramp.
    float g0 = s.lastGain < 0 ? g1 : s.lastGain;
    const float* pcm = s.pcm.samples.data();
    int done = 0;
    while (done < frames) {
        // Checked before mixing, so a sound that ends exactly with the block is only marked as
        // finished in the next one.
        if (s.position >= length) {
            if (!s.loop.load(std::memory_order_relaxed)) {
                s.playing = false;
                break;
            }
            int64_t start = s.loopStart.load(std::memory_order_relaxed);
            // A loop start outside the sound falls back to 0. The position is then below length,
            // so each pass mixes at least one frame and the loop ends.
            s.position = (start >= 0 && start < length) ? start : 0;
        }
        // With length 100, position 90, loop start 40 and a block of 20, the first piece is 10
        // frames, then the position jumps to 40 and the second piece ends at 50.
        int n = static_cast<int>(std::min<int64_t>(frames - done, length - s.position));
        if (s.pcm.channels == 1)
            AddMonoToOut(out + 2 * done, pcm + s.position, n, g0, g1, done, frames);
        else
            AddToOut(out + 2 * done, pcm + 2 * s.position, n, g0, g1, done, frames);
        s.position += n;
        done += n;
    }
    s.lastGain = g1;
    s.audioPosition.store(s.position >= length ? length : s.position, std::memory_order_relaxed);
}

void Mixer::MixStream(MixSound& s, float* out, int frames) {
    StreamFeed& f = *s.stream;
    // The acquire pairs with the release in Fill, so the flushIndex and endIndex written for this
    // generation are visible here.
    uint32_t gen = f.writerGen.load(std::memory_order_acquire);
    uint64_t read = f.readIndex.load(std::memory_order_relaxed);
    if (gen != f.readerGen.load(std::memory_order_relaxed)) {
        // The decoder restarted the stream: drop what it wrote before.
        read = f.flushIndex.load(std::memory_order_acquire);
        // readIndex has to be stored before readerGen: Fill waits for readerGen and then works out
        // the free room from readIndex.
        f.readIndex.store(read, std::memory_order_release);
        f.consumedSinceGen.store(0, std::memory_order_relaxed);
        f.readerGen.store(gen, std::memory_order_release);
    }
    if (f.requestGen.load(std::memory_order_acquire) != gen) {
        // A restart is on its way; the time passes all the same.
        f.debt += frames;
        return;
    }
    float g1 = s.gain.load(std::memory_order_relaxed);
    float g0 = s.lastGain < 0 ? g1 : s.lastGain;
    uint64_t write = f.writeIndex.load(std::memory_order_acquire);
    uint64_t available = write - read;
    // Frames owed from an empty ring are skipped, so this stream stays in step with the ones started with it.
    uint64_t skip = std::min<uint64_t>(static_cast<uint64_t>(f.debt), available);
    read += skip;
    available -= skip;
    f.debt -= static_cast<int64_t>(skip);
    int64_t consumed = f.consumedSinceGen.load(std::memory_order_relaxed) + static_cast<int64_t>(skip);
    int done = 0;
    const uint64_t capacity = static_cast<uint64_t>(f.capacity);
    while (done < frames && available > 0) {
        uint64_t at = read % capacity;
        // A piece stops at the physical end of the ring; the next pass goes on from its start.
        int n = static_cast<int>(
            std::min<uint64_t>({static_cast<uint64_t>(frames - done), available, capacity - at}));
        AddToOut(out + 2 * done, f.ring.data() + 2 * at, n, g0, g1, done, frames);
        read += static_cast<uint64_t>(n);
        available -= static_cast<uint64_t>(n);
        done += n;
        consumed += n;
    }
    if (done < frames) {
        // endIndex is UINT64_MAX until the decoder has found the end, so an empty ring before that
        // counts as a delay and not as the end.
        if (read >= f.endIndex.load(std::memory_order_acquire)) {
            s.playing = false;
        } else {
            f.debt += frames - done;  // the decoder fell behind
        }
    }
    // Gives the space back to the decoder, so it must come after the samples have been mixed.
    f.readIndex.store(read, std::memory_order_release);
    f.consumedSinceGen.store(consumed, std::memory_order_relaxed);
    s.lastGain = g1;
    // Report the position within the sound: after the end a looping stream is somewhere in its loop.
    int64_t length = s.lengthFrames;
    int64_t position = consumed;
    if (length > 0 && position >= length) {
        int64_t start = std::clamp<int64_t>(s.loopStart.load(std::memory_order_relaxed), 0, length - 1);
        // With length 1000, loop start 200 and 2100 frames consumed, the position is 200 + 1100 %
        // 800 = 500. The clamp above keeps the divisor at least 1.
        position =
            s.loop.load(std::memory_order_relaxed) ? start + (position - length) % (length - start) : length;
    }
    s.audioPosition.store(position, std::memory_order_relaxed);
}

void Mixer::Mix(float* out, int frames) {
    ApplyCommands();
    std::fill(out, out + 2 * frames, 0.0f);
    for (size_t i = 0; i < m_Active.size();) {
        MixSound& s = *m_Active[i];
        // A sound that is not ready stays in the active list, silent and without advancing. pcm
        // and stream are read only after this acquire load sees 0.
        if (s.loadState.load(std::memory_order_acquire) == 0) {
            if (s.stream) {
                MixStream(s, out, frames);
            } else {
                MixMemory(s, out, frames);
            }
        }
        if (!s.playing) {
            Deactivate(s);  // the last active sound moves into slot i
            continue;
        }
        ++i;
    }
    for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
    m_MixedFrames.fetch_add(frames, std::memory_order_relaxed);
}

// ---- StreamDecoderThread ----

StreamDecoderThread::~StreamDecoderThread() { Stop(); }

// Clearing m_Quit is what lets the thread start again after a Stop.
void StreamDecoderThread::StartLocked() {
    if (m_Thread.joinable()) return;
    m_Quit = false;
    m_Thread = std::thread([this] { Run(); });
}

void StreamDecoderThread::Stop() {
    std::thread thread;
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Quit = true;
        // The thread is taken out under the lock but joined outside it, because Run needs m_Mutex
        // to see m_Quit and a join under the lock would deadlock. A second Stop finds nothing to
        // join.
        thread.swap(m_Thread);
    }
    m_Wake.notify_all();
    if (thread.joinable()) thread.join();
}

bool StreamDecoderThread::Running() {
    std::lock_guard<std::mutex> lock(m_Mutex);
    return m_Thread.joinable();
}

void StreamDecoderThread::Add(std::shared_ptr<MixSound> sound) {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Streams.push_back(std::move(sound));
        // The flag outlasts the notification: a thread that is busy decoding when notified still
        // finds it set and does not go to sleep.
        m_Pending = true;
        StartLocked();
    }
    m_Wake.notify_all();
}

// Drops only the list's reference. A pass of Run in progress may hold its own and go on filling
// the sound until that pass ends.
void StreamDecoderThread::Remove(MixSound* sound) {
    std::lock_guard<std::mutex> lock(m_Mutex);
    m_Streams.erase(std::remove_if(m_Streams.begin(), m_Streams.end(),
                                   [sound](const std::shared_ptr<MixSound>& s) { return s.get() == sound; }),
                    m_Streams.end());
}

void StreamDecoderThread::Wake() {
    {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Pending = true;
        if (!m_Streams.empty()) StartLocked();
    }
    m_Wake.notify_all();
}

// Acts as the ring's single writer, so two threads must not fill the same sound at once.
int64_t StreamDecoderThread::Fill(MixSound& sound, int64_t maxFrames) {
    StreamFeed& f = *sound.stream;
    uint32_t request = f.requestGen.load(std::memory_order_acquire);
    if (request != f.writerGen.load(std::memory_order_relaxed)) {
        f.decoder->SeekFrame(0);
        f.endIndex.store(UINT64_MAX, std::memory_order_relaxed);
        // The write index is not reset: all frames before it are declared stale instead. writerGen
        // follows last, with release, so the reader sees the new flush and end indexes together
        // with it.
        f.flushIndex.store(f.writeIndex.load(std::memory_order_relaxed), std::memory_order_relaxed);
        f.writerGen.store(request, std::memory_order_release);
    }
    // Until the reader has dropped the stale frames their space is not free.
    if (f.readerGen.load(std::memory_order_acquire) != f.writerGen.load(std::memory_order_relaxed)) return 0;
    uint64_t write = f.writeIndex.load(std::memory_order_relaxed);
    int64_t total = 0;
    bool seekedWithoutData = false;
    const uint64_t capacity = static_cast<uint64_t>(f.capacity);
    while (total < maxFrames && f.endIndex.load(std::memory_order_relaxed) == UINT64_MAX) {
        uint64_t read = f.readIndex.load(std::memory_order_acquire);
        // With capacity 48000, write 50000 and read 10000, 8000 frames are free. Writing starts at
        // ring frame 2000 and the first piece is 4096 frames.
        uint64_t room =
            std::min<uint64_t>(capacity - (write - read), static_cast<uint64_t>(maxFrames - total));
        if (room == 0) break;
        uint64_t at = write % capacity;
        int n = static_cast<int>(std::min<uint64_t>({room, capacity - at, 4096}));
        int got = f.decoder->Read(f.ring.data() + 2 * at, n);
        if (got <= 0) {
            // Sample-exact loop-back: the next frame written is the loop start.
            auto seekLoopStart = [&] {
                int64_t start = sound.loopStart.load(std::memory_order_relaxed);
                if (start < 0 || (sound.lengthFrames > 0 && start >= sound.lengthFrames)) start = 0;
                return f.decoder->SeekFrame(start);
            };
            const bool loop = sound.loop.load();
            // seekedWithoutData stops an endless loop: if the decoder gives nothing right after a
            // seek to the loop start, the stream is ended instead of being sought again.
            if (loop && !seekedWithoutData && seekLoopStart()) {
                seekedWithoutData = true;
                continue;
            }
            f.endIndex.store(write);
            // A play that switched looping on meanwhile sets the flag and then looks for an end; here the
            // end is set and then the flag looked at again, so one side always sees the other.
            if (!loop && sound.loop.load() && seekLoopStart()) {
                f.endIndex.store(UINT64_MAX);
                seekedWithoutData = true;
                continue;
            }
            break;
        }
        seekedWithoutData = false;
        write += static_cast<uint64_t>(got);
        // Published after each piece, so the audio thread can play it while the rest is still
        // being decoded.
        f.writeIndex.store(write, std::memory_order_release);
        total += got;
    }
    return total;
}

void StreamDecoderThread::Run() {
    std::vector<std::shared_ptr<MixSound>> streams;
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            if (m_Quit) return;
            // Decoding works on a copy of the list, so Add, Remove and Wake do not wait for it.
            // m_Pending is cleared before filling, so a request made meanwhile cuts the next wait
            // short.
            streams = m_Streams;
            m_Pending = false;
        }
        int64_t written = 0;
        for (auto& s : streams) written += Fill(*s);
        // Releases the copies before the wait, so that a removed sound is not kept alive by a
        // sleeping thread. Its last reference may go here.
        streams.clear();
        if (written == 0) {
            std::unique_lock<std::mutex> lock(m_Mutex);
            // The audio thread does not notify when it frees ring space, so the 4 ms timeout is
            // what gets the rings refilled during playback.
            m_Wake.wait_for(lock, std::chrono::milliseconds(4), [this] { return m_Pending || m_Quit; });
        }
    }
}

void StreamDecoderThread::WaitUntilFilled() {
    // After ten seconds it returns even if some stream is not filled, without telling the caller.
    auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (;;) {
        bool ready = true;
        {
            std::lock_guard<std::mutex> lock(m_Mutex);
            for (auto& s : m_Streams) {
                StreamFeed& f = *s->stream;
                uint32_t writer = f.writerGen.load();
                if (f.requestGen.load() != writer) {
                    ready = false;
                    break;
                }
                if (f.readerGen.load() != writer) continue;  // waits for the reader, not for us
                bool full = f.writeIndex.load() - f.readIndex.load() >= static_cast<uint64_t>(f.capacity);
                if (!full && f.endIndex.load() == UINT64_MAX) {
                    ready = false;
                    break;
                }
            }
        }
        if (ready || std::chrono::steady_clock::now() > deadline) return;
        Wake();
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

}  // namespace sdlkit::snd
