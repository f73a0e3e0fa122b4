// The shared handle space: kind bits and the numbering inside a kind.
#include "platform/kit_handles.h"

#include <gtest/gtest.h>

namespace {

TEST(KitHandles, KindBitsTellTheKindsApart) {
    struct Case {
        int handle;
        bool sound;
        bool stream;
    };
    const Case cases[] = {
        {1, false, false},
        {kit::HandleIdMask, false, false},  // the last image number
        {kit::SoundHandleBit | 1, true, false},
        {kit::StreamHandleBit | 1, false, true},
        {-1, false, false},  // "none" carries every bit but is no handle
        {0, false, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(kit::IsSoundHandle(c.handle), c.sound) << c.handle;
        EXPECT_EQ(kit::IsStreamHandle(c.handle), c.stream) << c.handle;
    }
}

TEST(KitHandles, NumbersWrapToOneBeforeReachingAKindBit) {
    EXPECT_EQ(kit::NextHandleId(1), 2);
    EXPECT_EQ(kit::NextHandleId(kit::HandleIdMask - 1), kit::HandleIdMask);
    EXPECT_EQ(kit::NextHandleId(kit::HandleIdMask), 1);  // 0x0FFFFFFF + 1 would be 0x10000000
    // A number out of range (never handed out) starts over at 1 too.
    EXPECT_EQ(kit::NextHandleId(0), 1);
    EXPECT_EQ(kit::NextHandleId(kit::SoundHandleBit), 1);
    // The last stream number stays a stream handle and never looks like a sound.
    const int lastStream = kit::StreamHandleBit | kit::HandleIdMask;
    EXPECT_TRUE(kit::IsStreamHandle(lastStream));
    EXPECT_FALSE(kit::IsSoundHandle(lastStream));
}

}  // namespace
