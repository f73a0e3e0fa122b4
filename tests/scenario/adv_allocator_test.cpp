// The talk scene's pooled allocator: single objects from the pool of their size, arrays from size
// classes, freed blocks kept for the next object of the same size.
#include "scenario/adv_allocator.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>

namespace {

struct Sample {
    int64_t a = 1, b = 2, c = 3;
};

TEST(ADVAllocator, SizeClassesHoldWhatIsAskedFor) {
    // Every byte of each block is written and read back: a block smaller than asked would overlap the
    // next one of its class.
    for (std::size_t bytes : {1u, 16u, 17u, 100u, 1024u, 1025u, 4096u, 4097u, 20000u}) {
        auto* a = static_cast<unsigned char*>(adv_pool::AllocateBytes(bytes));
        auto* b = static_cast<unsigned char*>(adv_pool::AllocateBytes(bytes));
        std::memset(a, 0xA5, bytes);
        std::memset(b, 0x5A, bytes);
        for (std::size_t i = 0; i < bytes; ++i) ASSERT_EQ(a[i], 0xA5) << bytes << " bytes, byte " << i;
        adv_pool::FreeBytes(a, bytes);
        adv_pool::FreeBytes(b, bytes);
    }
}

TEST(ADVAllocator, FreedPoolBlocksAreReused) {
    void* first = adv_pool::Pool<sizeof(Sample)>::malloc();
    adv_pool::Pool<sizeof(Sample)>::free(first);
    void* again = adv_pool::Pool<sizeof(Sample)>::malloc();
    EXPECT_EQ(again, first);
    adv_pool::Pool<sizeof(Sample)>::free(again);
}

TEST(ADVAllocator, SharedObjectsVectorsAndStrings) {
    auto s = MakeADVShared<Sample>();
    EXPECT_EQ(s->c, 3);
    std::weak_ptr<Sample> weak = s;
    s.reset();
    EXPECT_TRUE(weak.expired());
    ADVVector<int> v;
    for (int i = 0; i < 3000; ++i) v.push_back(i);  // grows through every class and onto the heap
    EXPECT_EQ(v[2999], 2999);
    ADVString text("\xE3\x81\x82");
    text += std::string(200, 'x').c_str();
    EXPECT_EQ(text.size(), 203u);
}

}  // namespace
