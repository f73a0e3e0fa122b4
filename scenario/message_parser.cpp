// The markup parser: one pass over the text, one recursion per nested tag (bounded).
#include "scenario/message_parser.h"

#include <cstring>

#include "scenario/adv_allocator.h"
#include "scenario/icon_message_structure.h"
#include "scenario/rubi_message_structure.h"
#include "scenario/text_message_structure.h"
#include "scenario/text_option_message_structure.h"

// Turns markup into a tree by recursive descent: ParseAll asks for elements until it gets null, a
// text run ends at the next "<", and a tag reads its body through ParseElement again. The methods
// share Cursor and Text, and ReadUntil also shortens Text as it drops backslashes, so an offset
// beyond the cursor doesn't hold across a read.
std::shared_ptr<IMessageStructure> CreateMessageStructure(const std::string& name) {
    if (name == "rubi") return MakeADVShared<RubiMessageStructure>();
    if (name == "icon") return MakeADVShared<IconMessageStructure>();
    return MakeADVShared<TextOptionMessageStructure>(name);
}

// Going through c_str() cuts the copy at the first NUL, so a '\0' from At can only mean the end of
// the text.
MessageParser::MessageParser(const std::string& text) : Text(text.c_str()) {}

void MessageParser::ParseAll(MessageStructureList& out) {
    while (auto element = ParseElement()) out.push_back(std::move(element));
}

std::shared_ptr<IMessageStructure> MessageParser::ParseElement() {
    const char c = At(Cursor);
    if (c == '\0') return nullptr;
    if (c == '<') {
        ++Cursor;
        return ParseTag();
    }
    return MakeADVShared<TextMessageStructure>(ReadUntil("<", true));
}

std::string MessageParser::ReadUntil(const char* delimiters, bool endAllowed) {
    const std::size_t start = Cursor;
    std::size_t from = start;
    for (;;) {
        const std::size_t d = Text.find_first_of(delimiters, from);
        if (d == std::string::npos) {
            if (!endAllowed) ThrowMessageError();
            Cursor = Text.size();
            return Text.substr(start);
        }
        // Only a delimiter of this read is unescaped: in a text run, which stops at "<" alone, a
        // backslash before ":" stays.
        if (d > 0 && Text[d - 1] == '\\') {
            // An escaped delimiter: drop the backslash, keep the delimiter as an ordinary byte.
            Text.erase(d - 1, 1);
            // After the erase the kept delimiter sits at d - 1, so the search goes on just past
            // it: in "a\<b" d is 2, and "<" moves to 1.
            from = d;
            continue;
        }
        Cursor = d;
        return Text.substr(start, d - start);
    }
}

std::shared_ptr<IMessageStructure> MessageParser::ParseTag() {
    if (++m_depth > kMaxDepth) ThrowMessageError();
    const std::string name = ReadUntil(":/>", false);
    std::string arg;
    bool body = true;
    char c = At(Cursor++);
    if (c == ':') {
        arg = ReadUntil("/>", false);
        // Trailing spaces go, so "<icon:name />" passes "name"; an argument of spaces alone
        // becomes empty.
        const std::size_t end = arg.find_last_not_of(' ');
        arg.erase(end == std::string::npos ? 0 : end + 1);
        c = At(Cursor++);
    }
    if (c == '/') {
        if (At(Cursor) != '>') ThrowMessageError();
        ++Cursor;
        body = false;
    }
    auto element = CreateMessageStructure(name);
    // Runs even for a tag without ":", with an empty argument, so each class the factory makes
    // must override SetArg, whose default throws.
    element->SetArg(arg);
    if (body) {
        for (;;) {
            const char b = At(Cursor);
            // Stopping here also keeps ParseElement from handing AddChild a null.
            if (b == '\0') ThrowMessageError();
            // Tested before ParseElement, which would take "</" for the start of a nested tag.
            if (b == '<' && At(Cursor + 1) == '/') break;
            element->AddChild(ParseElement());
        }
        Cursor += 2;
        const std::string closing = ReadUntil(">", false);
        if (closing != name) ThrowMessageError();
        ++Cursor;
    }
    --m_depth;
    return element;
}
