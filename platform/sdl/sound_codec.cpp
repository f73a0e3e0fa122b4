// Sound decoding (WAV through SDL, Ogg Vorbis through libvorbisfile over the kit's stream files) and the WAV
// and Ogg writers of the sound maker.
#include "platform/sdl/sound_codec.h"

#include <SDL.h>
#include <vorbis/codec.h>
#include <vorbis/vorbisenc.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <mutex>

#include "platform/kit_file.h"

namespace sdlkit::snd {

namespace {

// Converts float frames (stereo, or mono) of another rate to kMixRate by linear interpolation, a piece at a
// time. Each channel of a frame is interpolated alike, so a mono source gives the values of either side of
// the same source doubled to stereo.
class Resampler {
public:
    explicit Resampler(int rate, int channels = 2)
        : m_Step(static_cast<double>(rate) / kMixRate), m_Channels(channels) {}
    bool Ok() const { return m_Step > 0; }
    void Put(const float* frames, int count) { m_In.insert(m_In.end(), frames, frames + m_Channels * count); }
    // After Flush the last frames come out too (held against silence).
    void Flush() { m_Flushing = true; }
    void Clear() {
        m_In.clear();
        m_Pos = 0;
        m_Flushing = false;
    }
    int Get(float* out, int maxFrames) {
        int produced = 0;
        const size_t channels = static_cast<size_t>(m_Channels);
        size_t available = m_In.size() / channels;
        while (produced < maxFrames) {
            size_t i = static_cast<size_t>(m_Pos);
            if (i >= available || (i + 1 >= available && !m_Flushing)) break;
            float frac = static_cast<float>(m_Pos - static_cast<double>(i));
            for (size_t c = 0; c < channels; ++c) {
                float a = m_In[channels * i + c];
                float b = i + 1 < available ? m_In[channels * (i + 1) + c] : 0.0f;
                out[channels * static_cast<size_t>(produced) + c] = a + (b - a) * frac;
            }
            ++produced;
            m_Pos += m_Step;
        }
        size_t drop = std::min(static_cast<size_t>(m_Pos), available);
        if (drop > 0) {
            m_In.erase(m_In.begin(), m_In.begin() + static_cast<std::ptrdiff_t>(channels * drop));
            m_Pos -= static_cast<double>(drop);
        }
        return produced;
    }

private:
    double m_Step;
    int m_Channels;
    double m_Pos = 0;
    bool m_Flushing = false;
    std::vector<float> m_In;
};

// Vorbis gives the order of 1 to 8 channels; a file that claims more is refused. None of the game's
// sounds can be one, and a header damaged into such a count (255) leaves packets made for fewer
// channels, which decode to nothing but silence.
constexpr int kMaxVorbisChannels = 8;

// The channel that holds front right in a Vorbis stream of `count` channels. Vorbis orders 3, 5, 6, 7 and 8
// channels front left, centre, front right, ...; 2 and 4 front left, front right, ...; a mono stream gives
// its one channel to both sides.
int VorbisFrontRight(int count) {
    if (count <= 1) return 0;
    if (count == 3 || (count >= 5 && count <= 8)) return 2;
    return 1;
}

size_t OggRead(void* ptr, size_t size, size_t count, void* source) {
    if (size == 0 || count == 0) return 0;
    int64_t got = ReadStreamFile(ptr, size * count, static_cast<int>(reinterpret_cast<intptr_t>(source)));
    return got <= 0 ? 0 : static_cast<size_t>(got) / size;
}
int OggSeek(void* source, ogg_int64_t offset, int whence) {
    int origin = whence == SEEK_SET ? 0 : whence == SEEK_CUR ? 1 : 2;
    return SeekStreamFile(static_cast<int>(reinterpret_cast<intptr_t>(source)), offset, origin);
}
int OggClose(void* source) { return CloseStreamFile(static_cast<int>(reinterpret_cast<intptr_t>(source))); }
long OggTell(void* source) {
    return static_cast<long>(TellStreamFile(static_cast<int>(reinterpret_cast<intptr_t>(source))));
}

}  // namespace

struct OggStreamDecoder::Impl {
    OggVorbis_File file{};
    bool open = false;
    int rate = kMixRate;
    std::unique_ptr<Resampler> resampler;
    bool flushed = false;
    std::vector<float> scratch;  // source-rate stereo frames on their way to the resampler

    ~Impl() {
        if (open) ov_clear(&file);  // closes the stream file through OggClose
    }

    // Decodes up to maxFrames source frames as stereo into out. 0 at the end of the file.
    int DecodeSource(float* out, int maxFrames) {
        for (int tries = 0; tries < 16; ++tries) {
            float** channels = nullptr;
            int section = 0;
            long got = ov_read_float(&file, &channels, maxFrames, &section);
            if (got == OV_HOLE) continue;  // a gap in the data: keep going
            if (got <= 0) return 0;
            vorbis_info* info = ov_info(&file, section);
            const int right = VorbisFrontRight(info ? info->channels : 1);
            for (long i = 0; i < got; ++i) {
                const float left = channels[0][i];
                out[2 * i] = left;
                out[2 * i + 1] = channels[right][i];
            }
            return static_cast<int>(got);
        }
        return 0;
    }
};

OggStreamDecoder::~OggStreamDecoder() = default;

std::unique_ptr<OggStreamDecoder> OggStreamDecoder::Open(const std::string& path) {
    int handle = OpenStreamFile(path);
    if (handle == 0) return nullptr;
    std::unique_ptr<OggStreamDecoder> decoder(new OggStreamDecoder);
    decoder->m_Impl = std::make_unique<Impl>();
    Impl& impl = *decoder->m_Impl;
    ov_callbacks callbacks{OggRead, OggSeek, OggClose, OggTell};
    if (ov_open_callbacks(reinterpret_cast<void*>(static_cast<intptr_t>(handle)), &impl.file, nullptr, 0,
                          callbacks) != 0) {
        CloseStreamFile(handle);
        return nullptr;
    }
    impl.open = true;
    vorbis_info* info = ov_info(&impl.file, -1);
    if (!info || info->channels < 1 || info->channels > kMaxVorbisChannels || info->rate < 1000 ||
        info->rate > 384000)
        return nullptr;
    impl.rate = static_cast<int>(info->rate);
    if (impl.rate != kMixRate) {
        impl.resampler = std::make_unique<Resampler>(impl.rate);
        if (!impl.resampler->Ok()) return nullptr;
    }
    // The total comes from the file's last page: a damaged file may claim anything.
    ogg_int64_t total = ov_pcm_total(&impl.file, -1);
    if (total >= 0 && total <= INT64_MAX / kMixRate) decoder->m_LengthFrames = total * kMixRate / impl.rate;
    return decoder;
}

int OggStreamDecoder::Read(float* out, int maxFrames) {
    if (maxFrames <= 0) return 0;
    Impl& impl = *m_Impl;
    if (!impl.resampler) return impl.DecodeSource(out, maxFrames);
    int done = 0;
    while (done < maxFrames) {
        int got = impl.resampler->Get(out + 2 * done, maxFrames - done);
        done += got;
        if (done >= maxFrames) break;
        if (got == 0 && impl.flushed) break;
        if (got == 0) {
            impl.scratch.resize(2 * 4096);
            int frames = impl.DecodeSource(impl.scratch.data(), 4096);
            if (frames == 0) {
                impl.resampler->Flush();
                impl.flushed = true;
            } else {
                impl.resampler->Put(impl.scratch.data(), frames);
            }
        }
    }
    return done;
}

bool OggStreamDecoder::SeekFrame(int64_t frame) {
    Impl& impl = *m_Impl;
    int64_t source = frame * impl.rate / kMixRate;
    if (ov_pcm_seek(&impl.file, source) != 0) return false;
    if (impl.resampler) {
        impl.resampler->Clear();
        impl.flushed = false;
    }
    return true;
}

namespace {
// SDL picks its sample converters on the first SDL_BuildAudioCVT, without a lock: two loader threads
// building their first conversion at once can find no converter and fail. The builds take turns.
int BuildAudioCvt(SDL_AudioCVT& cvt, SDL_AudioFormat format, int channels, int rate) {
    static std::mutex mutex;
    std::lock_guard<std::mutex> lock(mutex);
    return SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_F32SYS,
                             static_cast<Uint8>(channels), rate);
}
}  // namespace

bool DecodeWav(const uint8_t* data, size_t size, Pcm& out) {
    if (size > 0x7FFFFFFF) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(data, static_cast<int>(size));
    if (!rw) return false;
    SDL_AudioSpec wavInfo{};
    Uint8* buffer = nullptr;
    Uint32 length = 0;
    if (!SDL_LoadWAV_RW(rw, 1, &wavInfo, &buffer, &length)) return false;
    bool ok = false;
    SDL_AudioCVT cvt;
    // Sample format only (to float); channels and rate are ours to convert.
    if (wavInfo.channels >= 1 && wavInfo.freq >= 1000 && wavInfo.freq <= 384000 &&
        BuildAudioCvt(cvt, wavInfo.format, wavInfo.channels, wavInfo.freq) >= 0) {
        std::vector<Uint8> work(static_cast<size_t>(length) * static_cast<size_t>(cvt.len_mult) + 16);
        std::memcpy(work.data(), buffer, length);
        cvt.buf = work.data();
        cvt.len = static_cast<int>(length);
        if (cvt.needed == 0 || SDL_ConvertAudio(&cvt) == 0) {
            int bytes = cvt.needed ? cvt.len_cvt : static_cast<int>(length);
            const float* f = reinterpret_cast<const float*>(work.data());
            size_t frames = static_cast<size_t>(bytes) / sizeof(float) / wavInfo.channels;
            // A mono file stays mono; of more channels the first two are kept.
            const size_t kept = wavInfo.channels > 1 ? 2 : 1;
            std::vector<float> source(kept * frames);
            for (size_t i = 0; i < frames; ++i) {
                for (size_t c = 0; c < kept; ++c) source[kept * i + c] = f[i * wavInfo.channels + c];
            }
            out.channels = static_cast<int>(kept);
            if (wavInfo.freq == kMixRate) {
                out.samples = std::move(source);
            } else {
                Resampler resampler(wavInfo.freq, out.channels);
                resampler.Put(source.data(), static_cast<int>(frames));
                resampler.Flush();
                out.samples.resize(kept * (frames * kMixRate / wavInfo.freq + 4));
                int got = resampler.Get(out.samples.data(), static_cast<int>(out.samples.size() / kept));
                out.samples.resize(kept * static_cast<size_t>(got));
            }
            ok = true;
        }
    }
    SDL_FreeWAV(buffer);
    return ok;
}

bool DecodeSoundFile(const std::string& path, Pcm& out) {
    int handle = OpenStreamFile(path);
    if (handle == 0) return false;
    char magic[4] = {};
    int64_t got = ReadStreamFile(magic, 4, handle);
    CloseStreamFile(handle);
    if (got == 4 && std::memcmp(magic, "OggS", 4) == 0) {
        auto decoder = OggStreamDecoder::Open(path);
        if (!decoder) return false;
        out.samples.clear();
        out.channels = 2;
        // The claimed length only sizes the first allocation, and only when it is believable.
        if (decoder->LengthFrames() > 0 && decoder->LengthFrames() <= kMaxMemoryFrames)
            out.samples.reserve(static_cast<size_t>(decoder->LengthFrames()) * 2 + 64);
        std::vector<float> chunk(2 * 4096);
        for (;;) {
            int frames = decoder->Read(chunk.data(), 4096);
            if (frames <= 0) break;
            if (out.Frames() + frames > kMaxMemoryFrames) {
                out.samples.clear();
                return false;
            }
            out.samples.insert(out.samples.end(), chunk.begin(), chunk.begin() + 2 * frames);
        }
        return true;
    }
    std::vector<uint8_t> bytes;
    if (!ReadStreamFileAll(path, bytes)) return false;
    return DecodeWav(bytes.data(), bytes.size(), out) && out.Frames() <= kMaxMemoryFrames;
}

// ---- writers ----

namespace {
void PutLe(std::vector<uint8_t>& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(value >> (8 * i)));
}
bool WriteAll(const std::string& path, const void* data, size_t size) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(data, 1, size, f) == size;
    return std::fclose(f) == 0 && ok;
}
}  // namespace

bool WriteWav16(const std::string& path, const std::vector<float>& samples, int channels, int rate) {
    if (channels < 1 || channels > 2 || rate <= 0) return false;
    std::vector<uint8_t> out;
    uint32_t dataBytes = static_cast<uint32_t>(samples.size() * 2);
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    PutLe(out, 36 + dataBytes, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    PutLe(out, 16, 4);
    PutLe(out, 1, 2);  // PCM
    PutLe(out, static_cast<uint32_t>(channels), 2);
    PutLe(out, static_cast<uint32_t>(rate), 4);
    PutLe(out, static_cast<uint32_t>(rate * channels * 2), 4);
    PutLe(out, static_cast<uint32_t>(channels * 2), 2);
    PutLe(out, 16, 2);
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    PutLe(out, dataBytes, 4);
    for (float s : samples) {
        int v = static_cast<int>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
        PutLe(out, static_cast<uint16_t>(static_cast<int16_t>(v)), 2);
    }
    return WriteAll(path, out.data(), out.size());
}

bool WriteOggVorbis(const std::string& path, const std::vector<float>& samples, int channels, int rate,
                    float quality) {
    if (channels < 1 || channels > 8 || rate <= 0) return false;
    vorbis_info info;
    vorbis_info_init(&info);
    if (vorbis_encode_init_vbr(&info, channels, rate, quality) != 0) {
        vorbis_info_clear(&info);
        return false;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state os;
    ogg_stream_init(&os, 0x6e756b75);  // fixed serial: the same input gives the same file
    std::vector<uint8_t> out;
    auto writePage = [&out](const ogg_page& page) {
        out.insert(out.end(), page.header, page.header + page.header_len);
        out.insert(out.end(), page.body, page.body + page.body_len);
    };
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&dsp, &comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &headerComment);
    ogg_stream_packetin(&os, &headerCode);
    ogg_page page;
    while (ogg_stream_flush(&os, &page) != 0) writePage(page);

    size_t frames = samples.size() / static_cast<size_t>(channels);
    size_t pos = 0;
    bool eos = false;
    while (!eos) {
        size_t n = std::min<size_t>(1024, frames - pos);
        if (n > 0) {
            float** buffer = vorbis_analysis_buffer(&dsp, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i) {
                for (int c = 0; c < channels; ++c) buffer[c][i] = samples[(pos + i) * channels + c];
            }
            vorbis_analysis_wrote(&dsp, static_cast<int>(n));
            pos += n;
        } else {
            vorbis_analysis_wrote(&dsp, 0);
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page) != 0) {
                    writePage(page);
                    if (ogg_page_eos(&page)) eos = true;
                }
            }
        }
        if (n == 0 && !eos) {
            // Everything is in; flush what is left and stop.
            while (ogg_stream_flush(&os, &page) != 0) writePage(page);
            eos = true;
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return WriteAll(path, out.data(), out.size());
}

}  // namespace sdlkit::snd
