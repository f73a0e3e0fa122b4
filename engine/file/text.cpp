// Text conversion: UTF-8 sequences, UTF-16 surrogate pairs, code-page selectors and CP932 to UTF-16.
#include "engine/file/text.h"

#include <cstdint>
#include <vector>

#include "platform/kit_file.h"
#include "platform/utf8.h"

namespace {

// Multibyte and wide code-page settings (selectors 2-11); start-up selects 932 and UTF-16.
int g_MultibyteSelector = 2;
int g_WideSelector = 6;

// Indexed by selector - 2, so selector 2 is 932, 6 is 1200 and 9 is 65001. The order is the
// selector numbering, and the length must match the 2 to 11 range check in GetCodePage.
constexpr int CodePagesBySelector[] = {932, 936, 949, 950, 1200, 1201, 32765, 65001, 32766, 32767};

}  // namespace

// Returns the bytes to step over, or 0 where a scan has to stop: at the NUL and at bytes from 0xF5
// up, which never begin a UTF-8 sequence. Since the NUL is handled first, looking at p[1] further
// down reaches the terminator at worst.
int GetUtf8CharLength(const char* p) {
    const uint8_t lead = static_cast<uint8_t>(p[0]);
    if (lead == 0 || lead >= 0xF5) return 0;
    const utf8::stDecoded decoded = utf8::Decode(p);
    // A lead followed by a continuation byte it forbids (an overlong form, a surrogate, beyond U+10FFFF)
    // stops the text like a byte that never leads.
    if (!decoded.Valid && decoded.Length == 1 && utf8::SequenceLength(lead) > 1 &&
        utf8::IsContinuation(static_cast<uint8_t>(p[1])))
        return 0;
    return decoded.Length;
}

// On a bad sequence `out` is left unwritten, so the caller must check the result. Code points
// above U+FFFF are cut, not split into a pair: U+1F600 gives 0xF600.
bool DecodeUtf8Char(const char* p, char16_t* out) {
    const utf8::stDecoded decoded = utf8::Decode(p);
    if (!decoded.Valid) return false;
    *out = static_cast<char16_t>(decoded.CodePoint & 0xFFFF);  // above U+FFFF one unit holds its low 16 bits
    return true;
}

// A high surrogate makes this read p[1], so the text needs a terminator or another unit behind it.
// D83D DE00 gives 0x3D * 0x400 + 0x200 + 0x10000 = U+1F600; an unpaired surrogate is returned
// unchanged.
char32_t DecodeUtf16Char(const char16_t* p) {
    char16_t hi = p[0];
    if (hi >= 0xD800 && hi <= 0xDBFF) {
        char16_t lo = p[1];
        if (lo >= 0xDC00 && lo <= 0xDFFF) return (hi - 0xD800) * 0x400 + (lo - 0xDC00) + 0x10000;
    }
    return hi;
}

// Bounded form for text that may lack a terminator: a high surrogate in the last unit is returned
// alone. The 0 at the end looks the same as a real NUL unit, so callers should compare the
// pointers.
char32_t DecodeUtf16Char(const char16_t* p, const char16_t* end) {
    if (p >= end) return 0;
    char16_t hi = p[0];
    if (hi >= 0xD800 && hi <= 0xDBFF && p + 1 < end) {
        char16_t lo = p[1];
        if (lo >= 0xDC00 && lo <= 0xDFFF) return (hi - 0xD800) * 0x400 + (lo - 0xDC00) + 0x10000;
    }
    return hi;
}

// Selectors 0 and 1 are looked up in the settings just once, so a setting that is itself 0 or 1,
// or otherwise out of range, yields 0.
int GetCodePage(int selector) {
    if (selector == 0)
        selector = g_MultibyteSelector;
    else if (selector == 1)
        selector = g_WideSelector;
    if (selector < 2 || selector > 11) return 0;
    return CodePagesBySelector[selector - 2];
}

// The values are stored unchecked, and they change the result of every later ToWideString call.
void SetCodePageSettings(int multibyteSelector, int wideSelector) {
    g_MultibyteSelector = multibyteSelector;
    g_WideSelector = wideSelector;
}

void ToWideString(std::u16string& out, const char* text) {
    out.clear();
    if (!text) return;
    int n = ConvertStringCodePage(GetCodePage(0), text, GetCodePage(1), nullptr, 0);
    if (n <= 0) return;
    // n counts bytes: halving rounds an odd count up, and one more zero unit ends the string for
    // the assign below. For n = 5 that makes 3 + 1 = 4 units.
    std::vector<char16_t> buffer((static_cast<size_t>(n) + 1) / 2 + 1, u'\0');
    if (ConvertStringCodePage(GetCodePage(0), text, GetCodePage(1), reinterpret_cast<char*>(buffer.data()),
                              buffer.size() * sizeof(char16_t)) <= 0)
        return;
    // Text up to the first NUL (units are little endian, as on this machine).
    out.assign(buffer.data());
}

std::u16string ToWideString(const char* text) {
    std::u16string out;
    ToWideString(out, text);
    return out;
}

std::string Utf16ToUtf8(const std::u16string& text) {
    std::string out;
    out.reserve(text.size());
    const char16_t* p = text.data();
    const char16_t* end = p + text.size();
    while (p < end) {
        char32_t cp = DecodeUtf16Char(p, end);
        // Only a surrogate pair decodes to 0x10000 or more, so the value itself tells whether one
        // or two units were used.
        p += cp >= 0x10000 ? 2 : 1;
        // Surrogates have no UTF-8 form, so an unpaired one is written as U+FFFD, the bytes EF BF
        // BD.
        if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            // The lead byte takes the top 4 bits and two continuation bytes take 6 each: U+3042
            // becomes E3 81 82.
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

std::u16string Utf8ToUtf16(const std::string& text) {
    std::u16string out;
    out.reserve(text.size());
    // Runs by size, not to a terminator, so embedded NULs are carried over. The step is the
    // decoded length, which must be at least 1 for the loop to end.
    for (size_t i = 0; i < text.size();) {
        const utf8::stDecoded decoded = utf8::Decode(text.data() + i, text.size() - i);
        char32_t cp = decoded.CodePoint;  // U+FFFD for a bad stretch
        if (cp >= 0x10000) {
            // The remaining 20 bits are split 10 and 10: U+1F600 leaves 0xF600, which gives 0xD800
            // + 0x3D and 0xDC00 + 0x200, the pair D83D DE00.
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
        i += static_cast<size_t>(decoded.Length);
    }
    return out;
}
