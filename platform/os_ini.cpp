// INI files read the way the key-binding file is read: [section] headers, key=value lines, ';' comments.
#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/os.h"
#include "platform/os_file.h"

namespace os {
namespace {

// Looks up one value at a time in INI text by scanning it from the top. The calls that take a path
// load the whole file anew each time and hand its text to the ReadIniText calls, which search with
// FindIniValue; nothing is cached. To read several keys, load the text once with ReadIniFile and
// query that.
std::string Trim(const std::string& s) {
    size_t b = 0, e = s.size();
    while (b < e && std::isspace(static_cast<unsigned char>(s[b]))) ++b;
    while (e > b && std::isspace(static_cast<unsigned char>(s[e - 1]))) --e;
    return s.substr(b, e - b);
}

bool SameNoCase(const std::string& a, const std::string& b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

// The first match wins, and a section that appears twice is searched in both places. Keys above
// the first header are never found. value is written only when true is returned.
bool FindIniValue(const std::string& text, const std::string& section, const std::string& key,
                  std::string& value) {
    bool inSection = false;
    size_t pos = 0;
    bool first = true;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(pos, end - pos);
        // For a last line without a newline, end is text.size(), so pos moves past the end and the
        // loop stops.
        pos = end + 1;
        if (first) {
            first = false;
            if (line.compare(0, 3, "\xEF\xBB\xBF") == 0) line.erase(0, 3);  // UTF-8 byte order mark
        }
        const std::string t = Trim(line);
        if (t.empty() || t[0] == ';' || t[0] == '#') continue;
        if (t[0] == '[') {
            const size_t close = t.find(']');
            // Text after the bracket is ignored, so "[ Keys ] x" opens "Keys". A header without a
            // closing bracket matches nothing and ends the section before it.
            inSection = close != std::string::npos && SameNoCase(Trim(t.substr(1, close - 1)), section);
            continue;
        }
        if (!inSection) continue;
        const size_t eq = t.find('=');
        if (eq == std::string::npos) continue;
        if (SameNoCase(Trim(t.substr(0, eq)), key)) {
            // Only the first '=' splits the line and a later ';' is not a comment: "a = b=c ; d"
            // gives "b=c ; d".
            value = Trim(t.substr(eq + 1));
            return true;
        }
    }
    return false;
}

std::string ReadIniText(const std::string& path) {
    std::string text;
    // The result is dropped on purpose of the signature: callers get only text, and a key not
    // found in it gives their fallback.
    ReadIniFile(path, text);
    return text;
}

}  // namespace

eReadFileResult ReadIniFile(const std::string& path, std::string& text, std::string* error) {
    std::vector<uint8_t> bytes;
    const eReadFileResult result = ReadWholeFile(path, kMaxIniBytes, bytes, error);
    text.assign(bytes.begin(), bytes.end());
    return result;
}

int ReadIniInt(const std::string& path, const std::string& section, const std::string& key, int fallback) {
    return ReadIniTextInt(ReadIniText(path), section, key, fallback);
}

std::string ReadIniString(const std::string& path, const std::string& section, const std::string& key,
                          const std::string& fallback) {
    return ReadIniTextString(ReadIniText(path), section, key, fallback);
}

int ReadIniTextInt(const std::string& text, const std::string& section, const std::string& key,
                   int fallback) {
    std::string value;
    if (!FindIniValue(text, section, key, value)) return fallback;
    errno = 0;
    char* end = nullptr;
    const long parsed = std::strtol(value.c_str(), &end, 10);
    if (end == value.c_str()) return 0;  // a key without digits reads 0, as the profile readers do
    // long can be wider than int, so both limits are tested: 3000000000 gives the fallback, while
    // "12abc" gives 12.
    if (errno == ERANGE || parsed > INT_MAX || parsed < INT_MIN) return fallback;
    return static_cast<int>(parsed);
}

std::string ReadIniTextString(const std::string& text, const std::string& section, const std::string& key,
                              const std::string& fallback) {
    std::string value;
    // A key present with nothing after '=' gives an empty string, not the fallback.
    return FindIniValue(text, section, key, value) ? value : fallback;
}

}  // namespace os
