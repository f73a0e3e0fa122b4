// UTF-8 decoding with one rule for the whole game: a well-formed sequence (shortest form, no surrogate,
// nothing above U+10FFFF) gives its code point; any other bytes form bad stretches, each as long as the
// start of a well-formed sequence found there (at least one byte), which readers show as one U+FFFD.
#pragma once

#include <cstddef>
#include <cstdint>

namespace utf8 {

constexpr char32_t kReplacement = 0xFFFD;

inline bool IsContinuation(uint8_t byte) { return (byte & 0xC0) == 0x80; }
// Bytes of the sequence a lead byte starts: 2 to 4 for 0xC2-0xF4; 1 for every other byte (ASCII, stray
// continuation bytes, 0xC0, 0xC1 and 0xF5-0xFF, which never start a sequence).
int SequenceLength(uint8_t lead);
// Whether `second` may follow `lead` (0xC2-0xF4): a continuation byte, narrowed after 0xE0 (A0-BF, no
// overlong form), 0xED (80-9F, no surrogate), 0xF0 (90-BF, no overlong form) and 0xF4 (80-8F, nothing
// above U+10FFFF).
bool SecondByteFits(uint8_t lead, uint8_t second);

struct stDecoded {
    char32_t CodePoint = kReplacement;  // kReplacement for a bad stretch
    int Length = 1;                     // bytes taken, 1 to 4 (a bad stretch: 1 to 3)
    bool Valid = false;
};

// Decodes the sequence at the start of the `size` bytes at p (size at least 1); never reads past them.
// A NUL byte is the code point 0.
stDecoded Decode(const char* p, size_t size);
// The same in NUL-terminated text: the terminator ends a sequence and is never read past.
stDecoded Decode(const char* p);

}  // namespace utf8
