// The game's UTF-8 decoder.
#include "platform/utf8.h"

namespace utf8 {

int SequenceLength(uint8_t lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 1;
}

bool SecondByteFits(uint8_t lead, uint8_t second) {
    switch (lead) {
        case 0xE0:
            return second >= 0xA0 && second <= 0xBF;
        case 0xED:
            return second >= 0x80 && second <= 0x9F;
        case 0xF0:
            return second >= 0x90 && second <= 0xBF;
        case 0xF4:
            return second >= 0x80 && second <= 0x8F;
        default:
            return IsContinuation(second);
    }
}

stDecoded Decode(const char* p, size_t size) {
    const auto byte = [p](size_t i) { return static_cast<uint8_t>(p[i]); };
    const uint8_t lead = byte(0);
    if (lead < 0x80) return {lead, 1, true};
    const int length = SequenceLength(lead);
    // The size is tested before byte(1) is read. A failure here takes the lead alone, so the
    // second byte is decoded afresh: E0 80 gives two bad stretches of one byte.
    if (length == 1 || size < 2 || !SecondByteFits(lead, byte(1))) return {};
    // The lead keeps 7 - length bits: 5 of a two-byte lead, 4 of a three-byte, 3 of a four-byte one.
    char32_t code = lead & (0x7F >> length);
    code = (code << 6) | (byte(1) & 0x3F);
    for (int i = 2; i < length; ++i) {
        // The byte that fails is left for the next call: E2 82 41 gives a bad stretch of 2, then
        // 'A'.
        if (static_cast<size_t>(i) >= size || !IsContinuation(byte(static_cast<size_t>(i))))
            return {kReplacement, i, false};
        code = (code << 6) | (byte(static_cast<size_t>(i)) & 0x3F);
    }
    // No range check is needed here, as SecondByteFits has already ruled out overlong forms,
    // surrogates and values above U+10FFFF.
    return {code, length, true};
}

stDecoded Decode(const char* p) {
    size_t size = 0;
    while (size < 4 && p[size] != '\0') ++size;
    // The sized overload reads its first byte unchecked, so empty text is answered here.
    if (size == 0) return {0, 1, true};
    return Decode(p, size);
}

}  // namespace utf8
