// Angles, random numbers and whole values: the sine and arctangent lookup tables, vector-to-angle conversion,
// the game's one Mersenne Twister with its inclusive integer and float ranges, and the float-to-int
// conversions defined for every float.
#pragma once

#include <cmath>
#include <cstdint>

// Angles are 16-bit units: 65536 is a full turn, 0 points along +x and 0x4000 along +y. With y growing
// downwards on the screen an increasing angle turns clockwise.
constexpr int kAngleFullTurn = 0x10000;
constexpr int kAngleQuarterTurn = 0x4000;

// Number of entries of the arctangent table: atan(i / 8192) for i = 0..8192 covers 0 to 45 degrees.
constexpr int kAtanTableSize = 8193;

// Sine of a 16-bit angle; only the low 16 bits of angle count. Table lookup, no trigonometric call.
float GetSin(int angle);
// Cosine of a 16-bit angle: the sine table entry at angle + 0x4000 (low 16 bits).
float GetCos(int angle);

// Entry i (0..8192) of the arctangent table in angle units; out-of-range indexes are clamped.
int GetAtanTableEntry(int index);

// 16-bit angle of the vector (x, y), 0 to 0x10000 inclusive (0x10000 is the same direction as 0; a
// vector just below +x gives it). (0, 0) gives 0x4000. The products are taken in 64 bits, so any int
// components are safe.
int GetAngle(int x, int y);
// The same for floats. Trap: the smaller component is truncated to a whole number before the ratio is
// taken, so GetAngleF(0.7f, 0.7f) is 0 and only vectors with components of 1 or more turn off-axis.
// Non-finite components give 0.
int GetAngleF(float x, float y);

// Seeds the generator with the standard MT19937 initialisation. The start-up seeds it once with the low
// 32 bits of the calendar time in seconds; the test option --seed N calls it with N instead.
void SeedRandom(uint32_t seed);
// The next raw 32-bit output of the generator.
uint32_t NextRandom();
// Outputs taken from the generator since it was last seeded (every random function takes one a call); the
// stage trace shows it, so two runs that part ways show where.
uint64_t RandomDrawCount();
// An int from a to b, both included. When b < a the result is a (and one draw is still taken).
int GetRandomInt(int a, int b);
// A float from a to b, both included (in 100000001 steps). b < a gives values from b to a.
float GetRandomFloat(float a, float b);

// The stage objects' draws, each one output of the generator (the object kit, game/core/object_kit.h, is
// where the objects pick them up):
// The output shifted right once: a non-negative 31-bit number.
int RandomBits31();
// RandomBits31() mod n, 0 to n - 1, for n >= 1 (the draw GetRandomInt(0, n - 1) makes).
int RandomBelow(int n);
// A 16-bit angle from 0 to 0x10000, both included: RandomBelow(0x10001).
int RandomAngle();
// A whole number from a to b as a float: GetRandomInt(a, b) converted.
float RandomWhole(int a, int b);
// The output mod 100000001 over 100000000: 0 to 1 in 100000001 steps (the draw GetRandomFloat(0, 1) makes).
float RandomUnit();

// --- whole values ------------------------------------------------------------------------------------
// Every float of play that becomes an int (a position, a stage file's value, a count, a frame number, an
// angle) goes through these, whatever a stage file, a talk script or a long flight put in it; the object
// kit (game/core/object_kit.h) adds the stage objects' grid cells and whole pixels to them.

// Float to int toward zero, as a cast gives it inside the int range; NaN gives 0 and the int range's ends
// saturate.
inline int Trunc(double v) {
    if (std::isnan(v)) return 0;
    if (v >= 2147483647.0) return 2147483647;
    if (v <= -2147483648.0) return -2147483647 - 1;
    return static_cast<int>(v);
}

// Float to a 64-bit int toward zero; NaN gives 0, and beyond +-2^62 the value is held there (a sum of two
// stays inside the 64-bit range).
inline int64_t Trunc64(double v) {
    constexpr double kLimit = 4611686018427387904.0;  // 2^62, exact as a double
    if (std::isnan(v)) return 0;
    if (v >= kLimit) return int64_t{1} << 62;
    if (v <= -kLimit) return -(int64_t{1} << 62);
    return static_cast<int64_t>(v);
}
