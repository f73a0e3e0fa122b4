// Punctuation look-up and the defaults of parsed markup elements.
#include "scenario/message_structure.h"

#include <algorithm>

#include "engine/file/text.h"

template <std::size_t N>
bool IsMessageMark(const char* p, const std::array<char16_t, N>& marks) {
    char16_t unit = 0;
    if (!DecodeUtf8Char(p, &unit)) return false;
    return std::find(marks.begin(), marks.end(), unit) != marks.end();
}
template bool IsMessageMark<5>(const char*, const std::array<char16_t, 5>&);
template bool IsMessageMark<6>(const char*, const std::array<char16_t, 6>&);

// Thrown as a plain text, like every other talk-scene error, so that a script showing the text sees
// "c-string: ''".
void ThrowMessageError() { throw static_cast<const char*>(""); }

void IMessageStructure::AddChild(std::shared_ptr<IMessageStructure>) { ThrowMessageError(); }
void IMessageStructure::SetArg(const std::string&) { ThrowMessageError(); }
