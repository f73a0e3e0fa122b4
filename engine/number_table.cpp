// Tuning tables of one number per line.
#include "engine/number_table.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <system_error>

#include "engine/file/read_file.h"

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

bool ReadNumberTable(const char* path, float* entries, int lineLimit) {
    Vorlen::File::SyncReadFile file(path);
    if (!file.IsOpen()) return false;
    const int64_t size = file.GetSize();
    if (size < 0) return false;
    const size_t wanted =
        static_cast<size_t>(size) < kNumberTableMaxBytes ? static_cast<size_t>(size) : kNumberTableMaxBytes;
    std::string text(wanted, '\0');
    const uint32_t got = file.Read(text.data(), static_cast<uint32_t>(wanted));
    text.resize(got);
    ParseNumberTable(text, entries, lineLimit);
    return true;
}
