// Angles and random numbers: the sine and arctangent tables, vector-to-angle conversion and the
// game's Mersenne Twister.
#include "engine/math_util.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <random>
#include <utility>

#include "engine/random_script.h"
#include "engine/sin_cos.h"

namespace {

constexpr int kSineTableSize = 0x10000;
constexpr int kAtanSteps = 8192;  // arctangent table index = smaller / larger component * 8192

struct AngleTables {
    float sine[kSineTableSize];
    int atan[kAtanTableSize];

    AngleTables() {
        constexpr double kTwoPi = 6.283185307179586476925286766559;
        for (int i = 0; i < kSineTableSize; ++i) {
            sine[i] = static_cast<float>(std::sin(i * kTwoPi / kSineTableSize));
        }
        // Single precision throughout, with pi taken as 3.1416: atan(i / 8192) * 32768 / 3.1416,
        // truncated. The slightly large pi puts the exact integers just below themselves, so the table
        // ends at 8191 rather than 8192 and entries such as 1269 and 6638 read 1602 and 7102. The
        // keyboard diagonals (0x1FFF, 0x6001, ...) come from that last entry.
        // The arctangent is the double-precision one rounded once to single precision, never atanf:
        // the C libraries' atanf is not correctly rounded and differs between them (glibc's puts entry
        // 5845 at 6463 instead of 6464), and a replay must aim the same on every machine. Each float
        // step below is one IEEE operation, correctly rounded everywhere.
        for (int i = 0; i < kAtanTableSize; ++i) {
            const float ratio = static_cast<float>(i) / static_cast<float>(kAtanSteps);  // exact
            const float radians = static_cast<float>(std::atan(static_cast<double>(ratio)));
            const float scaled = radians * 32768.0f;  // exact: a power of two
            const float angle = scaled / 3.1416f;
            atan[i] = static_cast<int>(angle);
        }
    }
};

const AngleTables& Tables() {
    static const AngleTables tables;  // built on first use
    return tables;
}

// Which slice of the turn a vector lies in, given which component is the larger.
int AngleFromIndex(bool xNegative, bool yNegative, bool xDominant, int index) {
    const int t = Tables().atan[index];
    if (!xNegative && !yNegative) return xDominant ? t : 0x4000 - t;
    if (xNegative && !yNegative) return xDominant ? 0x8000 - t : 0x4000 + t;
    if (xNegative && yNegative) return xDominant ? 0x8000 + t : 0xC000 - t;
    return xDominant ? 0x10000 - t : 0xC000 + t;
}

// The sine table's first quarter turn (0 to 0x4000 inclusive); the other three follow by symmetry. The
// one entry that does not, the half turn (the sine of the double nearest pi, not 0), is kept aside. Made
// from the whole table and checked against every entry of it: should a C library's sine break the
// symmetry anywhere else, the whole table is read instead and the values stay the same.
struct QuarterSine {
    float quarter[kAngleQuarterTurn + 1];
    float halfTurn = 0;
    bool exact = true;

    QuarterSine() {
        const float* sine = Tables().sine;
        for (int i = 0; i <= kAngleQuarterTurn; ++i) quarter[i] = sine[i];
        halfTurn = sine[0x8000];
        for (int i = 0; i < kSineTableSize && exact; ++i) {
            const float v = (*this)(static_cast<unsigned>(i));
            exact = std::memcmp(&sine[i], &v, sizeof v) == 0;
        }
    }

    // The sine of a 16-bit angle (0..0xFFFF) from the quarter table.
    float operator()(unsigned angle) const {
        if (angle == 0x8000u) return halfTurn;
        const unsigned step = angle & 0x3FFFu;
        const float v = quarter[(angle & 0x4000u) ? kAngleQuarterTurn - step : step];
        return (angle & 0x8000u) ? -v : v;
    }
};

const QuarterSine& Quarter() {
    static const QuarterSine quarter;  // built on first use
    return quarter;
}

std::mt19937& Generator() {
    static std::mt19937 generator;  // seeded with the default 5489 until SeedRandom runs
    return generator;
}

}  // namespace

float GetSin(int angle) { return Tables().sine[static_cast<unsigned>(angle) & 0xFFFF]; }

float GetCos(int angle) { return Tables().sine[(static_cast<unsigned>(angle) + 0x4000u) & 0xFFFF]; }

void GetSinCos(int angle, float* sine, float* cosine) {
    const QuarterSine& q = Quarter();
    const unsigned a = static_cast<unsigned>(angle) & 0xFFFFu, b = (a + 0x4000u) & 0xFFFFu;
    if (!q.exact) {
        *sine = Tables().sine[a];
        *cosine = Tables().sine[b];
        return;
    }
    *sine = q(a);
    *cosine = q(b);
}

int GetAtanTableEntry(int index) {
    if (index < 0) index = 0;
    if (index > kAtanSteps) index = kAtanSteps;
    return Tables().atan[index];
}

int GetAngle(int x, int y) {
    if (x == 0) return y < 0 ? 0xC000 : 0x4000;
    if (y == 0) return x < 0 ? 0x8000 : 0;
    // 64-bit magnitudes and product: |INT_MIN| and components of 262144 and more stay exact.
    const int64_t ax = std::llabs(static_cast<int64_t>(x));
    const int64_t ay = std::llabs(static_cast<int64_t>(y));
    const bool xDominant = ax >= ay;
    const int64_t index = xDominant ? ay * kAtanSteps / ax : ax * kAtanSteps / ay;
    return AngleFromIndex(x < 0, y < 0, xDominant, static_cast<int>(index));
}

int GetAngleF(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0;
    if (x == 0.0f) return y < 0.0f ? 0xC000 : 0x4000;
    if (y == 0.0f) return x < 0.0f ? 0x8000 : 0;
    const float ax = std::fabs(x);
    const float ay = std::fabs(y);
    const bool xDominant = ax >= ay;
    const float smaller = xDominant ? ay : ax;
    const float larger = xDominant ? ax : ay;
    // Truncations stay in float so huge components cannot overflow an int conversion; the index is
    // within 0..8192 because the truncated smaller part never exceeds the larger.
    const float scaled = std::trunc(std::trunc(smaller) * static_cast<float>(kAtanSteps));
    float index = std::trunc(scaled / larger);
    if (!(index >= 0.0f)) index = 0.0f;
    if (index > static_cast<float>(kAtanSteps)) index = static_cast<float>(kAtanSteps);
    return AngleFromIndex(x < 0.0f, y < 0.0f, xDominant, Trunc(index));
}

namespace {
uint64_t g_RandomDraws = 0;
std::vector<uint32_t> g_ScriptedRandom;  // test values still to hand out
size_t g_ScriptedNext = 0;
}  // namespace

void SeedRandom(uint32_t seed) {
    Generator().seed(seed);
    g_RandomDraws = 0;
    g_ScriptedRandom.clear();
    g_ScriptedNext = 0;
}

uint32_t NextRandom() {
    ++g_RandomDraws;
    if (g_ScriptedNext < g_ScriptedRandom.size()) return g_ScriptedRandom[g_ScriptedNext++];
    return static_cast<uint32_t>(Generator()());
}

void ScriptRandom(std::vector<uint32_t> values) {
    g_ScriptedRandom = std::move(values);
    g_ScriptedNext = 0;
}

uint64_t RandomDrawCount() { return g_RandomDraws; }

int GetRandomInt(int a, int b) {
    const uint32_t r = NextRandom() >> 1;  // a non-negative 31-bit number
    if (b < a) return a;
    const int64_t span = static_cast<int64_t>(b) - a + 1;  // up to 2^32 for the full int range
    return static_cast<int>(a + static_cast<int64_t>(r % static_cast<uint64_t>(span)));
}

float GetRandomFloat(float a, float b) {
    const uint32_t r = NextRandom() % 100000001u;  // 0 to 100000000
    const float t = static_cast<float>(r) / 100000000.0f;
    return a + t * (b - a);
}

int RandomBits31() { return static_cast<int>(NextRandom() >> 1); }

int RandomBelow(int n) { return static_cast<int>((NextRandom() >> 1) % static_cast<uint32_t>(n)); }

int RandomAngle() { return RandomBelow(kAngleFullTurn + 1); }

float RandomWhole(int a, int b) { return static_cast<float>(GetRandomInt(a, b)); }

float RandomUnit() { return static_cast<float>(NextRandom() % 100000001u) / 100000000.0f; }
