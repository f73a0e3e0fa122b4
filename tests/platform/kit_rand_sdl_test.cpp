// The kit's C library generator: the 15-bit range the game's effects expect, and a seed that repeats.
#include <gtest/gtest.h>

#include <vector>

#include "platform/kit.h"

namespace {

TEST(KitRand, StaysInFifteenBitsAndRepeatsForOneSeed) {
    SeedKitRand(2024);
    std::vector<int> first;
    bool above = false;
    for (int i = 0; i < 200; ++i) {
        const int v = KitRand();
        EXPECT_GE(v, 0);
        EXPECT_LE(v, 32767);
        above |= v > 16383;
        first.push_back(v);
    }
    EXPECT_TRUE(above);  // the range is used, not just its low half
    SeedKitRand(2024);
    for (int i = 0; i < 200; ++i) EXPECT_EQ(KitRand(), first[static_cast<size_t>(i)]);
}

}  // namespace
