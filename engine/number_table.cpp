// Tuning tables of one number per line: the parser (kept free of the file system for its fuzz target).
#include "engine/number_table.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f' || c == '\r'; }

// The number at the start of line (after blanks), as the C library's "%f" would take it: an optional sign,
// digits with an optional point and exponent. False when there is none or it is not a finite float.
bool LeadingNumber(std::string_view line, float& value) {
    size_t i = 0;
    while (i < line.size() && IsBlank(line[i])) ++i;
    bool negative = false;
    if (i < line.size() && (line[i] == '+' || line[i] == '-')) {
        negative = line[i] == '-';
        ++i;
    }
    // from_chars takes no sign of its own but a '-', and no '+': the sign is handled here, and a second
    // sign after it ("+-1") is no number.
    if (i >= line.size() || line[i] == '+' || line[i] == '-') return false;
    float parsed = 0;
    const char* first = line.data() + i;
    const std::from_chars_result result =
        std::from_chars(first, line.data() + line.size(), parsed, std::chars_format::general);
    if (result.ec != std::errc{} || !std::isfinite(parsed)) return false;
    value = negative ? -parsed : parsed;
    return true;
}

}  // namespace

int ParseNumberTable(std::string_view text, float* entries, int lineLimit) {
    int index = 0;
    size_t start = 0;
    while (start < text.size() && index < lineLimit) {
        size_t end = text.find('\n', start);
        const size_t next = end == std::string_view::npos ? text.size() : end + 1;
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        float value = 0;
        if (LeadingNumber(line, value)) entries[index] = value;
        ++index;
        start = next;
    }
    return index;
}
