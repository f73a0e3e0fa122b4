// Reads talk markup (text runs, <rubi:reading>base</rubi>, <icon:name/>, <name:arg>style spans</name>,
// backslash escapes of "<", ":", "/" and ">") into a list of elements.
#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "scenario/message_structure.h"

// The element class for a tag name (case matters): "rubi", "icon", anything else a style span.
std::shared_ptr<IMessageStructure> CreateMessageStructure(const std::string& name);

class MessageParser {
public:
    // Tags nested deeper than this raise the markup error instead of exhausting the stack.
    static constexpr int kMaxDepth = 64;

    // Parses a private copy of `text`, which ends at its first NUL byte.
    explicit MessageParser(const std::string& text);
    // Appends every element of the text to `out`, in order. Throws the markup error (the empty
    // text as a `const char*`) on malformed markup.
    void ParseAll(MessageStructureList& out);
    // One element at the cursor; null at the end of the text.
    std::shared_ptr<IMessageStructure> ParseElement();
    // Called with the cursor just after a "<".
    std::shared_ptr<IMessageStructure> ParseTag();
    // The bytes from the cursor up to the next unescaped delimiter, where the cursor stops. Removes the
    // escaping backslashes from Text. At the end of the text: all of the rest when `endAllowed`, else
    // the markup error.
    std::string ReadUntil(const char* delimiters, bool endAllowed);

    std::string Text;        // the copy; escape backslashes are removed from it as they are read
    std::size_t Cursor = 0;  // offset of the next byte of Text to read

private:
    char At(std::size_t offset) const { return offset < Text.size() ? Text[offset] : '\0'; }
    int m_depth = 0;
};
