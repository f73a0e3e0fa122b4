// Sound decoding and encoding for the SDL kit's mixer: WAV (through SDL) and Ogg Vorbis (libvorbisfile) into
// float frames at the mix rate (stereo, or mono for a mono WAV), an incremental Ogg decoder for streamed
// sounds, and WAV / Ogg writers for the sound maker and the tests. No SDL or Vorbis type shows in this
// header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace sdlkit::snd {

constexpr int kMixRate = 48000;

// Decoded sound: interleaved float frames at kMixRate, stereo, or mono for a mono source (played on both
// sides alike: half the memory of the same samples doubled).
struct Pcm {
    std::vector<float> samples;
    int channels = 2;  // 1 or 2
    int64_t Frames() const { return static_cast<int64_t>(samples.size() / static_cast<size_t>(channels)); }
};

// Decodes a WAV file held in memory. false when it is not a WAV file SDL can read.
bool DecodeWav(const uint8_t* data, size_t size, Pcm& out);
// Sounds kept in memory are at most ten minutes long (about 230 MB as float stereo); longer ones are
// refused (music is streamed).
constexpr int64_t kMaxMemoryFrames = int64_t{10} * 60 * kMixRate;

// Decodes a whole file read through the kit's stream files (WAV or Ogg Vorbis, told apart by content).
// false for an unreadable or undecodable file and for one longer than kMaxMemoryFrames.
bool DecodeSoundFile(const std::string& path, Pcm& out);

// Reads an Ogg Vorbis file through the kit's stream files a piece at a time, converted to kMixRate stereo.
class OggStreamDecoder {
public:
    // Null when the file cannot be opened or is not Ogg Vorbis, and for a channel count beyond Vorbis's 8
    // or a rate outside 1000-384000 Hz.
    static std::unique_ptr<OggStreamDecoder> Open(const std::string& path);
    ~OggStreamDecoder();
    OggStreamDecoder(const OggStreamDecoder&) = delete;
    OggStreamDecoder& operator=(const OggStreamDecoder&) = delete;

    // Total length in frames at kMixRate (-1 when the file does not say).
    int64_t LengthFrames() const { return m_LengthFrames; }
    // Decodes up to maxFrames frames into out (2 x maxFrames floats). Returns the frames written; 0 at the
    // end.
    int Read(float* out, int maxFrames);
    // Continues decoding from frame (at kMixRate). false when the file cannot seek there.
    bool SeekFrame(int64_t frame);

private:
    OggStreamDecoder() = default;
    struct Impl;
    std::unique_ptr<Impl> m_Impl;
    int64_t m_LengthFrames = -1;
};

// Writers for generated sounds. samples: interleaved, channels 1 or 2, rate in Hz, values -1 to 1.
bool WriteWav16(const std::string& path, const std::vector<float>& samples, int channels, int rate);
// quality -0.1 (smallest) to 1.0. 1 to 8 channels, in Vorbis order (3 channels: left, centre, right).
bool WriteOggVorbis(const std::string& path, const std::vector<float>& samples, int channels, int rate,
                    float quality);

}  // namespace sdlkit::snd
