// Text conversion: UTF-8 lengths and decoding, UTF-16 surrogates, code-page selectors, CP932 to UTF-16.
#include "engine/file/text.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/kit_file.h"
#include "platform/os.h"

namespace {

TEST(TextTest, Utf8CharLength) {
    struct Case {
        std::vector<unsigned char> bytes;
        int expected;
    };
    const Case cases[] = {
        {{0x00}, 0},
        {{0x41}, 1},
        {{0x80}, 1},
        {{0xC1, 0x80}, 1},
        {{0xC3, 0xA9}, 2},
        {{0xE3, 0x81, 0x82}, 3},
        {{0xE3, 0x81, 0x41}, 2},
        {{0xC3, 0x41}, 1},
        {{0xF0, 0x9F, 0x98, 0x80}, 4},
        {{0xF5, 0x80}, 0},
        {{0xFF}, 0},
        {{0xE0, 0x9F, 0x80}, 0},
        {{0xE0, 0xA0, 0x80}, 3},
        {{0xED, 0xA0, 0x80}, 0},
        {{0xED, 0x9F, 0xBF}, 3},
        {{0xF0, 0x8F, 0x80, 0x80}, 0},
        {{0xF4, 0x90, 0x80, 0x80}, 0},
        {{0xF4, 0x8F, 0xBF, 0xBF}, 4},
        {{0xE3, 0x81}, 2},
        // A lead not followed by a continuation byte is one stray byte, whatever the lead.
        {{0xE0, 0x41}, 1},
        {{0xED, 0xC3, 0xA9}, 1},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> text = c.bytes;
        text.push_back(0);
        EXPECT_EQ(GetUtf8CharLength(reinterpret_cast<const char*>(text.data())), c.expected)
            << std::hex << int(c.bytes[0]);
    }
}

TEST(TextTest, DecodeUtf8Char) {
    struct Case {
        std::vector<unsigned char> bytes;
        bool ok;
        char16_t unit;
    };
    const Case cases[] = {
        {{0x00}, true, 0},
        {{0x41}, true, 0x41},
        {{0xC3, 0xA9}, true, 0x00E9},
        {{0xE3, 0x81, 0x82}, true, 0x3042},
        {{0xE0, 0x80, 0x80}, false, 0},
        {{0xC3, 0x41}, false, 0},
        {{0x80}, false, 0},
        {{0xC1, 0xBF}, false, 0},
        {{0xF5, 0x80, 0x80, 0x80}, false, 0},
        {{0xED, 0xA0, 0x80}, false, 0},
        {{0xE3, 0x81}, false, 0},
        {{0xEF, 0xBF, 0xBF}, true, 0xFFFF},
        // U+1F600 cannot fit one unit: its low 16 bits.
        {{0xF0, 0x9F, 0x98, 0x80}, true, 0xF600},
        {{0xF0, 0x9F, 0x98}, false, 0},
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> text = c.bytes;
        text.push_back(0);
        char16_t out = 0xAAAA;
        EXPECT_EQ(DecodeUtf8Char(reinterpret_cast<const char*>(text.data()), &out), c.ok)
            << std::hex << int(c.bytes[0]);
        if (c.ok) {
            EXPECT_EQ(out, c.unit);
        }
    }
}

TEST(TextTest, DecodeUtf16CharPairsOnlyRealSurrogates) {
    struct Case {
        std::u16string text;
        char32_t expected;
    };
    const Case cases[] = {
        {u"\xD83D\xDE00", 0x1F600},
        {u"\xDBFF\xDFFF", 0x10FFFF},
        {u"\xD800\xDC00", 0x10000},
        {std::u16string{0xD83D, 0x0041}, 0xD83D},
        {std::u16string{0xD83D, 0xD83D}, 0xD83D},
        {std::u16string{0xDE00, 0xD83D}, 0xDE00},
        {u"A", 0x41},
        {std::u16string{0xD83D}, 0xD83D},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DecodeUtf16Char(c.text.c_str()), c.expected);
        EXPECT_EQ(DecodeUtf16Char(c.text.data(), c.text.data() + c.text.size()), c.expected);
    }
    // A high surrogate as the last unit of a bounded text: the unit after it is never read.
    const char16_t pair[2] = {0xD83D, 0xDE00};
    EXPECT_EQ(DecodeUtf16Char(pair, pair + 1), 0xD83Du);
}

TEST(TextTest, CodePageSelectors) {
    const int expected[] = {932, 936, 949, 950, 1200, 1201, 32765, 65001, 32766, 32767};
    for (int selector = 2; selector <= 11; ++selector)
        EXPECT_EQ(GetCodePage(selector), expected[selector - 2]);
    EXPECT_EQ(GetCodePage(12), 0);
    EXPECT_EQ(GetCodePage(-1), 0);
    SetCodePageSettings(2, 6);
    EXPECT_EQ(GetCodePage(0), 932);
    EXPECT_EQ(GetCodePage(1), 1200);
    SetCodePageSettings(9, 6);
    EXPECT_EQ(GetCodePage(0), 65001);
    SetCodePageSettings(2, 6);
}

TEST(TextTest, ToWideStringConvertsCodePage932) {
    SetCodePageSettings(2, 6);
    EXPECT_EQ(ToWideString("\x82\xCA\x82\xAD"), u"\u306C\u304F");
    EXPECT_EQ(ToWideString("ABC"), u"ABC");
    EXPECT_EQ(ToWideString(""), u"");
    EXPECT_EQ(ToWideString(nullptr), u"");
    EXPECT_EQ(ToWideString("\x82"), u"");  // a lead byte without its trail
    std::u16string out = u"old";
    ToWideString(out, "\x82\xA0");
    EXPECT_EQ(out, u"\u3042");
}

TEST(TextTest, ConvertStringCodePageSizesAndBuffers) {
    // "ぬ" (U+306C) in UTF-16LE: 6C 30, plus two NUL bytes.
    EXPECT_EQ(ConvertStringCodePage(932, "\x82\xCA", 1200, nullptr, 0), 4);
    char out[4] = {1, 1, 1, 1};
    EXPECT_EQ(ConvertStringCodePage(932, "\x82\xCA", 1200, out, sizeof(out)), 4);
    EXPECT_EQ(std::string(out, 4), std::string("\x6C\x30\x00\x00", 4));
    EXPECT_EQ(ConvertStringCodePage(932, "\x82\xCA", 1200, out, 3), -1);
    // Back from UTF-16LE to code page 932 and to UTF-8.
    const char utf16[] = {0x6C, 0x30, 0x41, 0x00, 0x00, 0x00};
    char sjis[8] = {};
    EXPECT_EQ(ConvertStringCodePage(1200, utf16, 932, sjis, sizeof(sjis)), 4);
    EXPECT_EQ(std::string(sjis),
              "\x82\xCA"
              "A");
    char utf8[8] = {};
    EXPECT_EQ(ConvertStringCodePage(1200, utf16, 65001, utf8, sizeof(utf8)), 5);
    EXPECT_EQ(std::string(utf8), "ぬA");
    EXPECT_EQ(ConvertStringCodePage(1201, "\x30\x6C\x00\x00", 65001, utf8, sizeof(utf8)), 4);
    EXPECT_EQ(std::string(utf8), "ぬ");
    EXPECT_EQ(ConvertStringCodePage(932, "", 1200, nullptr, 0), 2);
    EXPECT_EQ(ConvertStringCodePage(1234, "a", 1200, nullptr, 0), -1);
    EXPECT_EQ(ConvertStringCodePage(932, "a", 32765, nullptr, 0), -1);
}

TEST(TextTest, Utf8AndUtf16PathConversion) {
    EXPECT_EQ(Utf16ToUtf8(u"img/ぬ\U0001F600.png"), "img/ぬ\U0001F600.png");
    EXPECT_EQ(Utf8ToUtf16("img/ぬ\U0001F600.png"), u"img/ぬ\U0001F600.png");
    EXPECT_EQ(Utf16ToUtf8(std::u16string{0xD800, u'a'}),
              "\xEF\xBF\xBD"
              "a");
    EXPECT_EQ(Utf8ToUtf16("\xC3"
                          "a"),
              u"\uFFFDa");
}

// The path conversion and the OS layer's wide text read bad bytes by the same rule: each bad stretch
// (a byte that never leads, a lead with a second byte it forbids, a sequence cut short) is one U+FFFD.
TEST(TextTest, EveryUtf8ReaderReplacesTheSameBadStretches) {
    struct Case {
        std::string text;
        std::u32string expected;
    };
    const Case cases[] = {
        {"a\xE3\x81\xAC", U"a\u306C"},
        {"\xF0\x9F\x98\x80", U"\U0001F600"},
        {"\xC0\x80", U"\uFFFD\uFFFD"},            // an overlong NUL is no NUL
        {"\xED\xA0\x80", U"\uFFFD\uFFFD\uFFFD"},  // a surrogate: the lead, then two strays
        {"\xE3\x81"
         "A",
         U"\uFFFDA"},                                       // cut short: one stretch
        {"\xF4\x90\x80\x80", U"\uFFFD\uFFFD\uFFFD\uFFFD"},  // beyond U+10FFFF
        {"\xFF"
         "b",
         U"\uFFFDb"},
        {"\xF0\x9F\x98", U"\uFFFD"},  // cut by the end
        {std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
    };
    for (const Case& c : cases) {
        const std::u16string utf16 = Utf8ToUtf16(c.text);
        std::u32string fromUtf16;
        for (const char16_t* p = utf16.data(); p < utf16.data() + utf16.size();) {
            const char32_t cp = DecodeUtf16Char(p, utf16.data() + utf16.size());
            fromUtf16 += cp;
            p += cp >= 0x10000 ? 2 : 1;
        }
        EXPECT_EQ(fromUtf16, c.expected) << c.text;
        const std::wstring wide = os::Utf8ToWide(c.text);
        EXPECT_EQ(std::u32string(wide.begin(), wide.end()), c.expected) << c.text;
    }
}

}  // namespace
