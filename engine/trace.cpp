// Trace switches, the trace line writer and its parser.
#include "engine/trace.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

#include "platform/kit_core.h"

// Switches traces on by environment variable, and writes and parses their lines. A cTraceLine
// starts as its topic, gains a pair with each Add and reaches the log through Write.
// ParseTraceLine reverses this, splitting at blanks and the first '=' of each word.
bool TraceEnabled(const char* variable) {
    const char* value = std::getenv(variable);
    return value && *value && std::strcmp(value, "0") != 0;
}

cTraceLine::cTraceLine(std::string_view topic) : m_Text(topic) {}

cTraceLine& cTraceLine::Add(std::string_view key, int64_t value) { return Add(key, std::to_string(value)); }

cTraceLine& cTraceLine::Add(std::string_view key, std::string_view value) {
    m_Text += ' ';
    m_Text += key;
    m_Text += '=';
    // Only the value is rewritten ("a b=c" becomes "a_b:c"), so a key must itself hold no blank or
    // '='.
    for (char c : value) m_Text += c == ' ' ? '_' : c == '=' ? ':' : c;
    return *this;
}

void cTraceLine::Write() const { KitLog("%s", m_Text.c_str()); }

int64_t TraceHundredths(double value) {
    constexpr double kEnd = 9e18;  // inside the int64 range with room to spare
    if (std::isnan(value)) return 0;
    const double h = value * 100.0;
    if (h >= kEnd) return static_cast<int64_t>(kEnd);
    if (h <= -kEnd) return -static_cast<int64_t>(kEnd);
    return std::llround(h);
}

bool ParseTraceLine(std::string_view line, std::string_view topic,
                    std::map<std::string, std::string>& fields) {
    fields.clear();
    // The size test comes first so that the character after the topic exists; a bare topic is no
    // match.
    if (line.size() <= topic.size() || line.substr(0, topic.size()) != topic || line[topic.size()] != ' ')
        return false;
    size_t pos = topic.size();
    while (pos < line.size()) {
        while (pos < line.size() && line[pos] == ' ') ++pos;
        size_t end = line.find(' ', pos);
        if (end == std::string_view::npos) end = line.size();
        const std::string_view word = line.substr(pos, end - pos);
        const size_t eq = word.find('=');
        // A word that begins with '=' has no key and is skipped; a repeated key keeps its last
        // value.
        if (eq != std::string_view::npos && eq > 0)
            fields[std::string(word.substr(0, eq))] = std::string(word.substr(eq + 1));
        pos = end;
    }
    return true;
}
