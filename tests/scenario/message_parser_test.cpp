// Talk markup: the settings' defaults, the element tree of each kind of tag, escapes, and the texts
// that must be refused.
#include "scenario/message_parser.h"

#include <gtest/gtest.h>

#include <string>

#include "scenario/icon_message_structure.h"
#include "scenario/rubi_message_structure.h"
#include "scenario/text_message_structure.h"
#include "scenario/text_option_message_structure.h"

namespace {

// Parse runs a text through MessageParser::ParseAll, and Describe flattens the resulting tree into
// one string, so comparing trees is comparing strings and a mismatch prints readably. Describe and
// DescribeList call each other, which carries nested tags to their full depth. The tree tests
// compare that string, while the malformed and nesting tests use Parse mainly for the exception it
// lets through. The settings record and the mark tables are checked directly, without the parser.
TEST(MessageSetting, FreshRecordHoldsTheDefaults) {
    const stMessageSetting s;
    EXPECT_EQ(s.fontSize, 26);
    EXPECT_EQ(s.rubyFontSize, 13);
    EXPECT_EQ(s.fontFlags, 0);
    EXPECT_EQ(s.rubyFontFlags, 0);
    EXPECT_EQ(s.textColor, 0xFFFFFFFFu);
    EXPECT_EQ(s.rubyColor, 0xFFFFFFFFu);
    EXPECT_FALSE(s.textOptionHandler);
    EXPECT_FALSE(s.iconHandler);
    EXPECT_EQ(s.rubySpacing, 0);
    EXPECT_EQ(s.charSpacing, 0);
    EXPECT_EQ(s.lineSpacing, 0);
    EXPECT_EQ(s.markSpacing, 0);
    EXPECT_EQ(s.charWait, 4);
    EXPECT_EQ(s.markWait, 20);
    EXPECT_EQ(s.endWait, 120);
    EXPECT_EQ(s.voiceWait, 15);
    EXPECT_FALSE(s.autoMode);
}

TEST(MessageMarks, TablesInOrder) {
    // Copying each table into a string lets one comparison check its content, order and length
    // together. The pause marks are the sentence-end marks with 、 ahead of them.
    const std::u16string ends(g_SentenceEndMarks.begin(), g_SentenceEndMarks.end());
    const std::u16string pauses(g_PauseMarks.begin(), g_PauseMarks.end());
    EXPECT_EQ(ends, u"。？！♪…");
    EXPECT_EQ(pauses, u"、。？！♪…");
}

// A compact picture of a parsed tree: T"run", R"reading"(base), I"name", O"name":"arg"(children...).
std::string Describe(const IMessageStructure& e);

std::string DescribeList(const MessageStructureList& list) {
    std::string out;
    for (const auto& e : list) out += Describe(*e);
    return out;
}

std::string Describe(const IMessageStructure& e) {
    // Type alone picks the static_cast, with no runtime check, so an element's Type must match its
    // class.
    switch (e.Type) {
        case eMessageStructureType::Text:
            return "T\"" + static_cast<const TextMessageStructure&>(e).Text + "\"";
        case eMessageStructureType::Rubi: {
            const auto& r = static_cast<const RubiMessageStructure&>(e);
            // The reading is held twice, as a string and as the text of a nested element; checking
            // here makes each rubi case cover both.
            EXPECT_EQ(r.Ruby, r.RubyText.Text);
            // Base is a single element and may be null, which prints as empty parentheses.
            return "R\"" + r.Ruby + "\"(" + (r.Base ? Describe(*r.Base) : "") + ")";
        }
        case eMessageStructureType::Icon:
            return "I\"" + static_cast<const IconMessageStructure&>(e).Name + "\"";
        case eMessageStructureType::TextOption: {
            const auto& o = static_cast<const TextOptionMessageStructure&>(e);
            return "O\"" + o.Name + "\":\"" + o.Arg + "\"(" + DescribeList(o.Children) + ")";
        }
    }
    return "?";
}

std::string Parse(const std::string& text) {
    MessageParser parser(text);
    MessageStructureList out;
    parser.ParseAll(out);
    return DescribeList(out);
}

TEST(MessageParser, BuildsTheElementTree) {
    // In the case named a\:b, the escaped colon stays in the name and the next, bare one splits
    // the name a:b from the argument c/d>e. Its closing tag then matches without a backslash.
    const struct {
        const char* text;
        const char* tree;
    } cases[] = {
        {"abc", "T\"abc\""},
        {"a<rubi:b>c</rubi>d", "T\"a\"R\"b\"(T\"c\")T\"d\""},
        {"<icon:heart/>", "I\"heart\""},
        {"<red>x</red>", "O\"red\":\"\"(T\"x\")"},
        {"<size:30 >x</size>", "O\"size\":\"30\"(T\"x\")"},                      // trailing blank dropped
        {"<color: 0xFFFF0000>x</color>", "O\"color\":\" 0xFFFF0000\"(T\"x\")"},  // leading blank kept
        {"<s:   >x</s>", "O\"s\":\"\"(T\"x\")"},
        {"a\\<b", "T\"a<b\""},
        {"x\\<<red>y</red>", "T\"x<\"O\"red\":\"\"(T\"y\")"},
        {"</>", "O\"\":\"\"()"},
        {"<rubi:よみ>漢<red>字</red></rubi>", "R\"よみ\"(O\"red\":\"\"(T\"字\"))"},
        {"<rubi:x/>", "R\"x\"()"},
        {"<a\\:b:c\\/d\\>e>f</a:b>", "O\"a:b\":\"c/d>e\"(T\"f\")"},
        {"a\\b", "T\"a\\b\""},  // a backslash before an ordinary byte stays
        {"<b><i>x</i>y</b>", "O\"b\":\"\"(O\"i\":\"\"(T\"x\")T\"y\")"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(Parse(c.text), c.tree) << c.text;
}

// The explicit length 7 keeps the zero byte and the unclosed tag after it in the string; without
// it the literal would be cut at ab before the parser saw it.
TEST(MessageParser, EmbeddedNulEndsTheText) { EXPECT_EQ(Parse(std::string("ab\0<red", 7)), "T\"ab\""); }

TEST(MessageParser, MalformedMarkupRaisesTheEmptyError) {
    const char* cases[] = {"<red>x</blue>", "<red>x", "<icon:a>b</icon>", "</x>",        "<red",
                           "<red:x",        "<a/b>",  "<a:b/c>",          "<red>x</red", "<rubi:a>"};
    for (const char* text : cases) {
        try {
            Parse(text);
            // A non-fatal failure, so the remaining texts are still tried.
            ADD_FAILURE() << text << " parsed";
        } catch (const char* e) {
            // Compares the characters, not the pointers; an exception of another type would leave
            // the loop and fail the test.
            EXPECT_STREQ(e, "") << text;
        }
    }
}

TEST(MessageParser, NestingIsBoundedAt64Tags) {
    // nested(2) gives two opening tags, x and two closing tags: well-formed at every n, so depth
    // alone can cause a refusal.
    auto nested = [](int n) {
        std::string s;
        for (int i = 0; i < n; ++i) s += "<b>";
        s += "x";
        for (int i = 0; i < n; ++i) s += "</b>";
        return s;
    };
    EXPECT_NO_THROW(Parse(nested(64)));
    EXPECT_THROW(Parse(nested(65)), const char*);
    // Far deeper than any stack would hold as plain recursion.
    EXPECT_THROW(Parse(nested(100000)), const char*);
}

}  // namespace
