// Sound maker: synthesises the sample game's music, sound effects and voices from a list (sounds.txt) and
// writes them as Ogg Vorbis or WAV below a game data folder. usage: sound_maker LIST_FILE DATA_DIR [--force]
// A music track that the BGM table gives a loop-back point starts with an intro of that length; the list's
// seconds are then the length of the part that loops.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "assets/bgm_player.h"
#include "platform/sdl/sound_codec.h"

namespace {

constexpr double kPi = 3.14159265358979323846;

struct Entry {
    std::string path;
    std::string kind;
    double seconds = 1.0;
    uint32_t seed = 1;
};

std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// Small deterministic generator (the same list gives the same files).
struct Lcg {
    uint32_t state;
    uint32_t Next() {
        state = state * 1664525u + 1013904223u;
        return state >> 8;
    }
    double Unit() { return (Next() & 0xFFFF) / 65535.0; }
};

double NoteHz(int semitonesFromA4) { return 440.0 * std::pow(2.0, semitonesFromA4 / 12.0); }

// A looping tune: melody in eighth notes over a bass in quarter notes, 120 beats a minute, whole bars so the
// end meets the start. A "_w" layer plays the same notes an octave lower with a wobble, so the layers fit
// together.
std::vector<float> MakeMusic(const Entry& e, int rate, bool variant) {
    Lcg rng{e.seed * 7919u + 17u};
    const int scale[] = {0, 2, 4, 7, 9, 12, 14, 16};
    int root = -9 + static_cast<int>(rng.Next() % 7);  // around C4
    size_t frames = static_cast<size_t>(e.seconds * rate);
    std::vector<float> out(frames, 0.0f);
    const double eighth = 0.25;
    int notes = static_cast<int>(e.seconds / eighth);
    std::vector<int> melody(static_cast<size_t>(notes));
    for (auto& n : melody) n = scale[rng.Next() % 8];
    for (int i = 0; i < notes; ++i) {
        double hz = NoteHz(root + melody[static_cast<size_t>(i)] + (variant ? -12 : 0));
        size_t start = static_cast<size_t>(i * eighth * rate);
        size_t length = static_cast<size_t>(eighth * rate);
        for (size_t k = 0; k < length && start + k < frames; ++k) {
            double t = static_cast<double>(k) / rate;
            double env = std::exp(-6.0 * t) * std::min(1.0, t * 200.0);
            double wobble = variant ? 0.6 + 0.4 * std::sin(2 * kPi * 5.0 * t) : 1.0;
            double tone = std::sin(2 * kPi * hz * t) + (variant ? 0.0 : 0.3 * std::sin(4 * kPi * hz * t));
            out[start + k] += static_cast<float>(0.28 * env * wobble * tone);
        }
    }
    for (int beat = 0; beat * 2 < notes; ++beat) {
        double hz = NoteHz(root - 24 + (beat % 4 == 2 ? 7 : 0));
        size_t start = static_cast<size_t>(beat * 2 * eighth * rate);
        size_t length = static_cast<size_t>(2 * eighth * rate);
        for (size_t k = 0; k < length && start + k < frames; ++k) {
            double t = static_cast<double>(k) / rate;
            double env = std::exp(-3.0 * t) * std::min(1.0, t * 200.0);
            out[start + k] += static_cast<float>(0.3 * env * std::sin(2 * kPi * hz * t));
        }
    }
    return out;
}

// The loop-back point the BGM table gives a single track (seconds), 0 when it has none.
double LoopStartOf(const std::string& path) {
    for (const stBgmTrackList& row : GetBgmTrackLists()) {
        if (!row.Layered && row.Tracks[0] != nullptr && path == row.Tracks[0] && row.LoopStart > 0)
            return row.LoopStart;
    }
    return 0;
}

// Music with a loop-back point: an intro of that many seconds (another tune, an octave lower), then the
// looping tune of the list's length, so the track comes back to exactly where the game's loop point says.
std::vector<float> WithIntro(const Entry& e, int rate, double introSeconds, const std::vector<float>& body) {
    Entry intro = e;
    intro.seed = e.seed + 5000;
    intro.seconds = introSeconds;
    std::vector<float> out = MakeMusic(intro, rate, true);
    // Exactly as many frames as the loop point the game sets: whole milliseconds, then frames.
    out.resize(static_cast<size_t>(static_cast<int64_t>(introSeconds * 1000) * rate / 1000), 0.0f);
    const size_t fade = std::min(out.size(), static_cast<size_t>(rate / 100));  // 10 ms, no click
    for (size_t k = 0; k < fade; ++k) out[out.size() - fade + k] *= static_cast<float>(fade - k) / fade;
    out.insert(out.end(), body.begin(), body.end());
    return out;
}

// A short effect: a pitch sweep or a noise burst, chosen by the seed.
std::vector<float> MakeEffect(const Entry& e, int rate) {
    Lcg rng{e.seed * 104729u + 3u};
    size_t frames = static_cast<size_t>(e.seconds * rate);
    std::vector<float> out(frames);
    bool noise = e.seed % 3 == 0;
    double from = 300 + rng.Unit() * 900, to = 200 + rng.Unit() * 1600;
    double phase = 0, low = 0;
    for (size_t k = 0; k < frames; ++k) {
        double t = static_cast<double>(k) / rate;
        double x = t / e.seconds;
        double env = (1.0 - x) * std::min(1.0, t * 400.0);
        double s;
        if (noise) {
            low += 0.25 * ((rng.Unit() * 2 - 1) - low);
            s = low * 2;
        } else {
            phase += 2 * kPi * (from + (to - from) * x) / rate;
            s = std::sin(phase) > 0 ? 0.6 : -0.6;
        }
        out[k] = static_cast<float>(0.5 * env * s);
    }
    return out;
}

// A vowel-like phrase: a buzz through two resonances, a few syllables with a falling pitch.
std::vector<float> MakeVoice(const Entry& e, int rate) {
    Lcg rng{e.seed * 15485863u + 11u};
    size_t frames = static_cast<size_t>(e.seconds * rate);
    std::vector<float> out(frames);
    const double formants[][2] = {{800, 1200}, {400, 2000}, {300, 2300}, {500, 900}, {350, 800}};
    double phase = 0;
    double y1[2] = {0, 0}, y2[2] = {0, 0};
    const double syllable = 0.14;
    for (size_t k = 0; k < frames; ++k) {
        double t = static_cast<double>(k) / rate;
        int syl = static_cast<int>(t / syllable);
        const double* f = formants[(syl + e.seed) % 5];
        double pitch = 260 + 60 * std::sin(e.seed + syl) - 80 * t / e.seconds;
        phase += pitch / rate;
        phase -= std::floor(phase);
        double buzz = 2 * phase - 1;
        double ts = std::fmod(t, syllable) / syllable;
        double env = std::sin(kPi * ts);
        double s = 0;
        for (int r = 0; r < 2; ++r) {
            // Two-pole resonator at f[r] Hz.
            double radius = 0.97, w = 2 * kPi * f[r] / rate;
            double y = (1 - radius) * buzz + 2 * radius * std::cos(w) * y1[r] - radius * radius * y2[r];
            y2[r] = y1[r];
            y1[r] = y;
            s += y;
        }
        out[k] = static_cast<float>(std::tanh(3.0 * s) * 0.5 * env);
    }
    (void)rng;
    return out;
}

bool ReadList(const std::string& file, std::vector<Entry>& entries) {
    std::ifstream in(file);
    if (!in) return false;
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string t = Trim(line);
        if (t.empty() || t[0] == '#') continue;
        std::vector<std::string> cols;
        std::stringstream ss(t);
        std::string col;
        while (std::getline(ss, col, '|')) cols.push_back(Trim(col));
        if (cols.size() < 4 || cols[0].empty() || cols[0].find("..") != std::string::npos ||
            cols[0][0] == '/') {
            std::fprintf(stderr, "sound_maker: %s:%d: expected 'path | kind | seconds | seed'\n",
                         file.c_str(), number);
            return false;
        }
        Entry e;
        e.path = cols[0];
        e.kind = cols[1];
        e.seconds = std::strtod(cols[2].c_str(), nullptr);
        e.seed = static_cast<uint32_t>(std::strtoul(cols[3].c_str(), nullptr, 10));
        if (e.seconds <= 0 || e.seconds > 60 || (e.kind != "music" && e.kind != "se" && e.kind != "voice")) {
            std::fprintf(stderr, "sound_maker: %s:%d: bad kind or length\n", file.c_str(), number);
            return false;
        }
        entries.push_back(e);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: sound_maker LIST_FILE DATA_DIR [--force]\n");
        return 2;
    }
    bool force = argc > 3 && std::string(argv[3]) == "--force";
    std::vector<Entry> entries;
    if (!ReadList(argv[1], entries)) return 1;
    namespace fs = std::filesystem;
    int written = 0;
    for (const Entry& e : entries) {
        fs::path out = fs::path(argv[2]) / e.path;
        if (!force && fs::exists(out) && fs::file_size(out) > 0) continue;
        fs::create_directories(out.parent_path());
        // Music at the mix rate keeps loop points sample-exact; effects and voices are smaller at 22050 Hz.
        int rate = e.kind == "music" ? 48000 : 22050;
        bool variant = e.path.find("_w.") != std::string::npos;
        std::vector<float> pcm = e.kind == "music" ? MakeMusic(e, rate, variant)
                                 : e.kind == "se"  ? MakeEffect(e, rate)
                                                   : MakeVoice(e, rate);
        if (const double intro = e.kind == "music" ? LoopStartOf(e.path) : 0; intro > 0)
            pcm = WithIntro(e, rate, intro, pcm);
        bool ok = out.extension() == ".wav" ? sdlkit::snd::WriteWav16(out.string(), pcm, 1, rate)
                                            : sdlkit::snd::WriteOggVorbis(out.string(), pcm, 1, rate, -0.1f);
        if (!ok) {
            std::fprintf(stderr, "sound_maker: cannot write %s\n", out.string().c_str());
            return 1;
        }
        ++written;
    }
    std::printf("sound_maker: %d of %zu sounds written\n", written, entries.size());
    return 0;
}
