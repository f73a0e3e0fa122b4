// The game's one UTF-8 decoder: well-formed sequences, and how long each bad stretch is.
#include "platform/utf8.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
    std::vector<unsigned char> bytes;
    size_t size;  // bytes the decoder may read
    char32_t code;
    int length;
    bool valid;
};

TEST(Utf8, DecodesWellFormedSequencesAndMeasuresBadStretches) {
    const Case cases[] = {
        {{0x41}, 1, 0x41, 1, true},
        {{0x00}, 1, 0, 1, true},
        {{0xC2, 0x80}, 2, 0x80, 2, true},  // the smallest two-byte sequence
        {{0xC3, 0xA9}, 2, 0xE9, 2, true},
        {{0xE0, 0xA0, 0x80}, 3, 0x800, 3, true},
        {{0xED, 0x9F, 0xBF}, 3, 0xD7FF, 3, true},  // just below the surrogates
        {{0xEF, 0xBF, 0xBF}, 3, 0xFFFF, 3, true},
        {{0xF0, 0x90, 0x80, 0x80}, 4, 0x10000, 4, true},
        {{0xF4, 0x8F, 0xBF, 0xBF}, 4, 0x10FFFF, 4, true},
        // Bytes that never lead: one byte each.
        {{0x80}, 1, 0xFFFD, 1, false},
        {{0xC1, 0xBF}, 2, 0xFFFD, 1, false},  // overlong two-byte form
        {{0xF5, 0x80, 0x80, 0x80}, 4, 0xFFFD, 1, false},
        // A second byte the lead forbids: the lead alone.
        {{0xE0, 0x9F, 0xBF}, 3, 0xFFFD, 1, false},        // overlong
        {{0xED, 0xA0, 0x80}, 3, 0xFFFD, 1, false},        // a surrogate
        {{0xF0, 0x8F, 0xBF, 0xBF}, 4, 0xFFFD, 1, false},  // overlong
        {{0xF4, 0x90, 0x80, 0x80}, 4, 0xFFFD, 1, false},  // beyond U+10FFFF
        {{0xC3, 0x41}, 2, 0xFFFD, 1, false},
        // A sequence cut short: the bytes it had.
        {{0xE3, 0x81, 0x41}, 3, 0xFFFD, 2, false},
        {{0xF0, 0x9F, 0x98, 0x41}, 4, 0xFFFD, 3, false},
        {{0xE3, 0x81, 0x82}, 2, 0xFFFD, 2, false},  // the end of the bytes cuts it
        {{0xC3, 0xA9}, 1, 0xFFFD, 1, false},
    };
    for (const Case& c : cases) {
        const utf8::stDecoded d = utf8::Decode(reinterpret_cast<const char*>(c.bytes.data()), c.size);
        EXPECT_EQ(d.CodePoint, c.code) << std::hex << int(c.bytes[0]) << " size " << c.size;
        EXPECT_EQ(d.Length, c.length) << std::hex << int(c.bytes[0]) << " size " << c.size;
        EXPECT_EQ(d.Valid, c.valid) << std::hex << int(c.bytes[0]) << " size " << c.size;
    }
}

TEST(Utf8, TheTerminatorEndsASequenceInNulTerminatedText) {
    const utf8::stDecoded cut = utf8::Decode("\xE3\x81");
    EXPECT_FALSE(cut.Valid);
    EXPECT_EQ(cut.Length, 2);
    const utf8::stDecoded nul = utf8::Decode("");
    EXPECT_TRUE(nul.Valid);
    EXPECT_EQ(nul.CodePoint, 0u);
    EXPECT_EQ(nul.Length, 1);
    const utf8::stDecoded hiragana = utf8::Decode("\xE3\x81\xAC!");
    EXPECT_TRUE(hiragana.Valid);
    EXPECT_EQ(hiragana.CodePoint, 0x306Cu);
    EXPECT_EQ(hiragana.Length, 3);
}

}  // namespace
