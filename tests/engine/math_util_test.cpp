// Angle tables, vector-to-angle conversion and the random generator's ranges.
#include "engine/math_util.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <set>

#include "engine/sin_cos.h"

namespace {

TEST(AtanTable, EntriesFallJustBelowTheExactIntegers) {
    struct Case {
        int index;
        int value;
    };
    // atan(i / 8192) * 32768 / pi truncated, with the single-precision pi of the table (3.1416): the
    // exact values 1603.00, 7103.0001 and 8192 come out one lower.
    // Worked in single precision (pi as the float 3.14159989357): the arctangent rounded once to a float,
    // times 32768 (exact), divided by that pi and rounded to a float, truncated:
    //   T[100]:  atan(0.01220703125) = 0.0122064250 -> x 32768 = 399.980133 -> / pi = 127.317337 -> 127
    //   T[5845]: atan(0.7135009765625) = 0.61972970 -> 20307.302734375 -> 6464.00033 (float 6464.00049)
    //            -> 6464; an arctangent one float step low, 0.61972964, gives 6463.9995 -> 6463
    //   T[7000]: atan(0.8544921875) = 0.70709622 -> 23170.128906 -> 7375.2641 -> 7375
    const Case cases[] = {{0, 0},       {100, 127},   {1269, 1602}, {3276, 3967}, {4096, 4836},
                          {5845, 6464}, {6638, 7102}, {7000, 7375}, {8192, 8191}};
    for (const Case& c : cases) EXPECT_EQ(GetAtanTableEntry(c.index), c.value) << "T[" << c.index << "]";
}

TEST(AtanTable, HasEntriesZeroTo8192AndClampsOutsideIndexes) {
    EXPECT_EQ(kAtanTableSize, 8193);
    EXPECT_EQ(GetAtanTableEntry(-5), 0);
    EXPECT_EQ(GetAtanTableEntry(9000), 8191);
}

TEST(GetAngle, GivesTheTableAngleOfEachQuadrantAndAxis) {
    struct Case {
        int x, y, angle;
    };
    const Case cases[] = {
        {1, 0, 0},
        {0, 1, 0x4000},
        {-1, 0, 0x8000},
        {0, -1, 0xC000},
        {0, 0, 0x4000},
        {1000, 1000, 8191},
        {1000, -1000, 57345},
        {10000, -1, 0x10000},
        {-1000, 1000, 0x6001},
        {-1000, -1000, 0x9FFF},
        {1000, 2000, 0x4000 - 4836},
        {-2000, 1000, 0x8000 - 4836},
        {-1000, -2000, 0xC000 - 4836},
        {2000, -1000, 0x10000 - 4836},
        {-1000, 2000, 0x4000 + 4836},
        {1000, -2000, 0xC000 + 4836},
        {-2000, -1000, 0x8000 + 4836},
    };
    for (const Case& c : cases) EXPECT_EQ(GetAngle(c.x, c.y), c.angle) << c.x << "," << c.y;
}

TEST(GetAngle, LargeComponentsDoNotOverflow) {
    // 1000000 * 8192 does not fit in 32 bits; the diagonal still reads T[8192].
    EXPECT_EQ(GetAngle(1000000, 1000000), 8191);
    EXPECT_EQ(GetAngle(INT_MIN, INT_MIN), 0x8000 + 8191);
    EXPECT_EQ(GetAngle(INT_MAX, 1), 0);
    EXPECT_EQ(GetAngle(INT_MAX, INT_MIN + 1), 0x10000 - 8191);
}

TEST(GetAngleF, TruncatesTheSmallerComponentBeforeTheRatio) {
    struct Case {
        float x, y;
        int angle;
    };
    const Case cases[] = {
        {0.7f, 0.7f, 0},       {2.5f, 1.5f, 3967},    {1.0f, 1.0f, 8191},     {1.0f, 0.0f, 0},
        {0.0f, -0.5f, 0xC000}, {-0.5f, 3.0f, 0x4000}, {-1.0f, -1.0f, 0x9FFF}, {0.0f, 0.0f, 0x4000},
    };
    for (const Case& c : cases) EXPECT_EQ(GetAngleF(c.x, c.y), c.angle) << c.x << "," << c.y;
}

TEST(GetAngleF, HugeOrNonFiniteComponentsStayInRange) {
    EXPECT_EQ(GetAngleF(std::numeric_limits<float>::quiet_NaN(), 1.0f), 0);
    EXPECT_EQ(GetAngleF(1.0f, std::numeric_limits<float>::infinity()), 0);
    EXPECT_EQ(GetAngleF(3e38f, 3e38f), 8191);
}

TEST(SineTable, QuarterTurnsAndWrapAround) {
    EXPECT_EQ(GetCos(0), 1.0f);
    EXPECT_EQ(GetSin(0x4000), 1.0f);
    EXPECT_EQ(GetSin(0x10000), GetSin(0));
    EXPECT_EQ(GetSin(-0x4000), -1.0f);
    EXPECT_EQ(GetCos(0x8000), -1.0f);
    EXPECT_NEAR(GetSin(0x8000), 0.0f, 1e-6f);
    EXPECT_NEAR(GetSin(0x2000), 0.70710678f, 1e-7f);
    EXPECT_EQ(GetCos(0x1234), GetSin(0x5234));
}

// The pair read for turning sprites gives the very bits of the two single lookups, for every angle (a
// sprite turned through either lands on the same pixels), and keeps only the low 16 bits of the angle.
TEST(SineTable, SineAndCosineAtOnceAreTheSingleLookupsBitForBit) {
    for (int angle = -0x10000; angle < 0x20000; ++angle) {
        float s = 2, c = 2;
        GetSinCos(angle, &s, &c);
        const float s1 = GetSin(angle), c1 = GetCos(angle);
        ASSERT_EQ(std::memcmp(&s, &s1, sizeof s), 0) << "sine of " << angle;
        ASSERT_EQ(std::memcmp(&c, &c1, sizeof c), 0) << "cosine of " << angle;
    }
    float s = 0, c = 0;
    GetSinCos(0x4000, &s, &c);
    EXPECT_EQ(s, 1.0f);
    EXPECT_NEAR(c, 0.0f, 1e-6f);
    GetSinCos(0xC000, &s, &c);
    EXPECT_EQ(s, -1.0f);
    GetSinCos(0x8000, &s, &c);
    EXPECT_NEAR(s, 0.0f, 1e-6f);
    EXPECT_EQ(c, -1.0f);
}

TEST(Random, MersenneTwisterWithDefaultSeedGivesThePublishedOutputs) {
    SeedRandom(5489);
    EXPECT_EQ(NextRandom(), 3499211612u);
    for (int i = 2; i < 10000; ++i) NextRandom();
    EXPECT_EQ(NextRandom(), 4123659995u);
}

TEST(Random, RangesUseTheShiftedAndModuloDraw) {
    SeedRandom(5489);
    EXPECT_EQ(GetRandomInt(0, 9), 6);  // (3499211612 >> 1) % 10
    SeedRandom(5489);
    EXPECT_FLOAT_EQ(GetRandomFloat(0.0f, 1.0f), 0.99211578f);  // 3499211612 % 100000001 / 1e8
}

TEST(Random, GetRandomIntStaysInsideItsInclusiveRange) {
    SeedRandom(1);
    std::set<int> seen;
    for (int i = 0; i < 300; ++i) {
        EXPECT_EQ(GetRandomInt(5, 5), 5);
        seen.insert(GetRandomInt(0, 2));
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2}));
}

TEST(Random, GetRandomIntWithReversedBoundsReturnsTheFirst) {
    SeedRandom(7);
    for (int i = 0; i < 50; ++i) EXPECT_EQ(GetRandomInt(3, 1), 3);
    for (int i = 0; i < 50; ++i) {
        const int v = GetRandomInt(INT_MIN, INT_MAX);
        EXPECT_GE(v, INT_MIN);
    }
}

TEST(Random, GetRandomFloatNeverLeavesZeroToOne) {
    SeedRandom(12345);
    float lowest = 2.0f, highest = -1.0f;
    for (int i = 0; i < 1000000; ++i) {
        const float v = GetRandomFloat(0.0f, 1.0f);
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    EXPECT_GE(lowest, 0.0f);
    EXPECT_LE(highest, 1.0f);
    for (int i = 0; i < 1000; ++i) {
        const float v = GetRandomFloat(1.0f, 0.0f);
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 1.0f);
    }
}

TEST(Random, TheObjectDrawsTakeOneOutputEachInTheOrderCalled) {
    // The first three outputs of the default seed: 3499211612, 581869302, 3890346734.
    SeedRandom(5489);
    EXPECT_EQ(RandomBits31(), 1749605806);       // 3499211612 >> 1
    EXPECT_EQ(RandomBelow(7), 0);                // (581869302 >> 1) = 290934651 = 7 x 41562093
    EXPECT_FLOAT_EQ(RandomUnit(), 0.90346696f);  // 3890346734 - 38 x 100000001 = 90346696, over 1e8
    EXPECT_EQ(RandomDrawCount(), 3u);
    SeedRandom(5489);
    EXPECT_EQ(RandomAngle(), 30054);       // 1749605806 - 26696 x 65537
    EXPECT_EQ(RandomWhole(-3, 6), -2.0f);  // -3 + 290934651 % 10 (the second output)
}

}  // namespace
