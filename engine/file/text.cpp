// Text conversion: UTF-8 sequences, UTF-16 surrogate pairs, code-page selectors and CP932 to UTF-16.
#include "engine/file/text.h"

#include <cstdint>
#include <vector>

#include "platform/kit_file.h"

namespace {

// Multibyte and wide code-page settings (selectors 2-11); start-up selects 932 and UTF-16.
int g_MultibyteSelector = 2;
int g_WideSelector = 6;

constexpr int CodePagesBySelector[] = {932, 936, 949, 950, 1200, 1201, 32765, 65001, 32766, 32767};

inline uint8_t Byte(const char* p, int i) { return static_cast<uint8_t>(p[i]); }
inline bool IsContinuation(uint8_t b) { return (b & 0xC0) == 0x80; }

// A second byte that the lead forbids (overlong forms, surrogates, beyond U+10FFFF).
bool ForbiddenSecondByte(uint8_t lead, uint8_t second) {
    switch (lead) {
        case 0xE0:
            return second < 0xA0;
        case 0xED:
            return second >= 0xA0;
        case 0xF0:
            return second < 0x90;
        case 0xF4:
            return second >= 0x90;
        default:
            return false;
    }
}

int SequenceLength(uint8_t lead) {
    if (lead >= 0xC2 && lead <= 0xDF) return 2;
    if (lead >= 0xE0 && lead <= 0xEF) return 3;
    if (lead >= 0xF0 && lead <= 0xF4) return 4;
    return 1;
}

}  // namespace

int GetUtf8CharLength(const char* p) {
    uint8_t b0 = Byte(p, 0);
    if (b0 == 0 || b0 >= 0xF5) return 0;
    if (b0 < 0xC2) return 1;
    // The NUL terminator is not a continuation byte, so the scan never passes the end of the text.
    if (ForbiddenSecondByte(b0, Byte(p, 1))) return 0;
    int length = SequenceLength(b0);
    int count = 1;
    while (count < length && IsContinuation(Byte(p, count))) ++count;
    return count;
}

bool DecodeUtf8Char(const char* p, char16_t* out) {
    uint8_t b0 = Byte(p, 0);
    if (b0 < 0x80) {
        *out = static_cast<char16_t>(b0);
        return true;
    }
    if (b0 < 0xC2 || b0 > 0xF4) return false;
    uint8_t b1 = Byte(p, 1);
    if (!IsContinuation(b1) || ForbiddenSecondByte(b0, b1)) return false;
    int length = SequenceLength(b0);
    if (length == 2) {
        *out = static_cast<char16_t>(((b0 & 0x1F) << 6) | (b1 & 0x3F));
        return true;
    }
    uint8_t b2 = Byte(p, 2);
    if (!IsContinuation(b2)) return false;
    if (length == 3) {
        *out = static_cast<char16_t>(((b0 & 0x0F) << 12) | ((b1 & 0x3F) << 6) | (b2 & 0x3F));
        return true;
    }
    uint8_t b3 = Byte(p, 3);
    if (!IsContinuation(b3)) return false;
    uint32_t cp =
        (static_cast<uint32_t>(b0 & 0x07) << 18) | ((b1 & 0x3F) << 12) | ((b2 & 0x3F) << 6) | (b3 & 0x3F);
    *out = static_cast<char16_t>(cp & 0xFFFF);  // one unit cannot hold it: its low 16 bits
    return true;
}

char32_t DecodeUtf16Char(const char16_t* p) {
    char16_t hi = p[0];
    if (hi >= 0xD800 && hi <= 0xDBFF) {
        char16_t lo = p[1];
        if (lo >= 0xDC00 && lo <= 0xDFFF) return (hi - 0xD800) * 0x400 + (lo - 0xDC00) + 0x10000;
    }
    return hi;
}

char32_t DecodeUtf16Char(const char16_t* p, const char16_t* end) {
    if (p >= end) return 0;
    char16_t hi = p[0];
    if (hi >= 0xD800 && hi <= 0xDBFF && p + 1 < end) {
        char16_t lo = p[1];
        if (lo >= 0xDC00 && lo <= 0xDFFF) return (hi - 0xD800) * 0x400 + (lo - 0xDC00) + 0x10000;
    }
    return hi;
}

int GetCodePage(int selector) {
    if (selector == 0)
        selector = g_MultibyteSelector;
    else if (selector == 1)
        selector = g_WideSelector;
    if (selector < 2 || selector > 11) return 0;
    return CodePagesBySelector[selector - 2];
}

void SetCodePageSettings(int multibyteSelector, int wideSelector) {
    g_MultibyteSelector = multibyteSelector;
    g_WideSelector = wideSelector;
}

void ToWideString(std::u16string& out, const char* text) {
    out.clear();
    if (!text) return;
    int n = ConvertStringCodePage(GetCodePage(0), text, GetCodePage(1), nullptr, 0);
    if (n <= 0) return;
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
        p += cp >= 0x10000 ? 2 : 1;
        if (cp >= 0xD800 && cp <= 0xDFFF) cp = 0xFFFD;
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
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
    size_t i = 0;
    while (i < text.size()) {
        const char* p = text.c_str() + i;
        int length = GetUtf8CharLength(p);
        uint8_t b0 = Byte(p, 0);
        if (b0 == 0) {  // an embedded NUL
            out += u'\0';
            ++i;
            continue;
        }
        if (length <= 0 || (b0 >= 0xC2 && length < SequenceLength(b0)) || (b0 >= 0x80 && b0 < 0xC2)) {
            out += u'\uFFFD';
            i += length > 0 ? static_cast<size_t>(length) : 1;
            continue;
        }
        char32_t cp = b0;
        if (length == 2)
            cp = ((b0 & 0x1F) << 6) | (Byte(p, 1) & 0x3F);
        else if (length == 3)
            cp = ((b0 & 0x0F) << 12) | ((Byte(p, 1) & 0x3F) << 6) | (Byte(p, 2) & 0x3F);
        else if (length == 4)
            cp = ((b0 & 0x07) << 18) | ((Byte(p, 1) & 0x3F) << 12) | ((Byte(p, 2) & 0x3F) << 6) |
                 (Byte(p, 3) & 0x3F);
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
        i += static_cast<size_t>(length);
    }
    return out;
}
