// Kit key names and the --input replay reader.
#include "platform/common/input_replay.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/os.h"
#include "platform/os_file.h"

namespace kitinput {
namespace {

struct KeyNameEntry {
    int code;
    const char* name;
};

// PC set-1 scan codes; keys sent with an E0 prefix add 0x80.
constexpr KeyNameEntry kKeyNames[] = {
    {0x01, "ESCAPE"},      {0x02, "1"},          {0x03, "2"},          {0x04, "3"},
    {0x05, "4"},           {0x06, "5"},          {0x07, "6"},          {0x08, "7"},
    {0x09, "8"},           {0x0A, "9"},          {0x0B, "0"},          {0x0C, "MINUS"},
    {0x0D, "EQUALS"},      {0x0E, "BACK"},       {0x0F, "TAB"},        {0x10, "Q"},
    {0x11, "W"},           {0x12, "E"},          {0x13, "R"},          {0x14, "T"},
    {0x15, "Y"},           {0x16, "U"},          {0x17, "I"},          {0x18, "O"},
    {0x19, "P"},           {0x1A, "LBRACKET"},   {0x1B, "RBRACKET"},   {0x1C, "RETURN"},
    {0x1D, "LCONTROL"},    {0x1E, "A"},          {0x1F, "S"},          {0x20, "D"},
    {0x21, "F"},           {0x22, "G"},          {0x23, "H"},          {0x24, "J"},
    {0x25, "K"},           {0x26, "L"},          {0x27, "SEMICOLON"},  {0x28, "APOSTROPHE"},
    {0x29, "GRAVE"},       {0x2A, "LSHIFT"},     {0x2B, "BACKSLASH"},  {0x2C, "Z"},
    {0x2D, "X"},           {0x2E, "C"},          {0x2F, "V"},          {0x30, "B"},
    {0x31, "N"},           {0x32, "M"},          {0x33, "COMMA"},      {0x34, "PERIOD"},
    {0x35, "SLASH"},       {0x36, "RSHIFT"},     {0x37, "MULTIPLY"},   {0x38, "LALT"},
    {0x39, "SPACE"},       {0x3A, "CAPSLOCK"},   {0x3B, "F1"},         {0x3C, "F2"},
    {0x3D, "F3"},          {0x3E, "F4"},         {0x3F, "F5"},         {0x40, "F6"},
    {0x41, "F7"},          {0x42, "F8"},         {0x43, "F9"},         {0x44, "F10"},
    {0x45, "NUMLOCK"},     {0x46, "SCROLL"},     {0x47, "NUMPAD7"},    {0x48, "NUMPAD8"},
    {0x49, "NUMPAD9"},     {0x4A, "SUBTRACT"},   {0x4B, "NUMPAD4"},    {0x4C, "NUMPAD5"},
    {0x4D, "NUMPAD6"},     {0x4E, "ADD"},        {0x4F, "NUMPAD1"},    {0x50, "NUMPAD2"},
    {0x51, "NUMPAD3"},     {0x52, "NUMPAD0"},    {0x53, "DECIMAL"},    {0x56, "OEM_102"},
    {0x57, "F11"},         {0x58, "F12"},        {0x64, "F13"},        {0x65, "F14"},
    {0x66, "F15"},         {0x70, "KANA"},       {0x73, "ABNT_C1"},    {0x79, "CONVERT"},
    {0x7B, "NOCONVERT"},   {0x7D, "YEN"},        {0x7E, "ABNT_C2"},    {0x8D, "NUMPADEQUALS"},
    {0x90, "PREVTRACK"},   {0x94, "KANJI"},      {0x99, "NEXTTRACK"},  {0x9C, "NUMPADENTER"},
    {0x9D, "RCONTROL"},    {0xA0, "MUTE"},       {0xA1, "CALCULATOR"}, {0xA2, "PLAYPAUSE"},
    {0xA4, "MEDIASTOP"},   {0xAE, "VOLUMEDOWN"}, {0xB0, "VOLUMEUP"},   {0xB2, "WEBHOME"},
    {0xB3, "NUMPADCOMMA"}, {0xB5, "DIVIDE"},     {0xB7, "SYSRQ"},      {0xB8, "RALT"},
    {0xC5, "PAUSE"},       {0xC7, "HOME"},       {0xC8, "UP"},         {0xC9, "PGUP"},
    {0xCB, "LEFT"},        {0xCD, "RIGHT"},      {0xCF, "END"},        {0xD0, "DOWN"},
    {0xD1, "PGDN"},        {0xD2, "INSERT"},     {0xD3, "DELETE"},     {0xDB, "LWIN"},
    {0xDC, "RWIN"},        {0xDD, "APPS"},       {0xDE, "POWER"},      {0xDF, "SLEEP"},
};

// A few second names people reach for.
constexpr KeyNameEntry kKeyAliases[] = {
    {0x01, "ESC"},   {0x1C, "ENTER"}, {0x0E, "BACKSPACE"}, {0x1D, "LCTRL"},
    {0x9D, "RCTRL"}, {0xD3, "DEL"},   {0xC9, "PAGEUP"},    {0xD1, "PAGEDOWN"},
};

constexpr size_t kMaxReplayBytes = 64u << 20;
constexpr int64_t kMaxRepeat = 1000000;

char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

bool NameEquals(std::string_view word, const char* name) {
    size_t i = 0;
    for (; i < word.size(); ++i) {
        if (name[i] == '\0' || Upper(word[i]) != name[i]) return false;
    }
    return name[i] == '\0';
}

// Parses digits only; false when empty, not all digits, or above limit.
bool ParseDecimal(std::string_view digits, int64_t limit, int64_t* value) {
    if (digits.empty()) return false;
    int64_t v = 0;
    for (char c : digits) {
        if (c < '0' || c > '9') return false;
        v = v * 10 + (c - '0');
        if (v > limit) return false;
    }
    *value = v;
    return true;
}

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

}  // namespace

int KeyCodeFromName(std::string_view name) {
    if (!name.empty() && name[0] == '#') {
        int64_t code = 0;
        if (!ParseDecimal(name.substr(1), 255, &code) || code < 1) return -1;
        return static_cast<int>(code);
    }
    for (const KeyNameEntry& e : kKeyNames) {
        if (NameEquals(name, e.name)) return e.code;
    }
    for (const KeyNameEntry& e : kKeyAliases) {
        if (NameEquals(name, e.name)) return e.code;
    }
    return -1;
}

const char* KeyName(int code) {
    for (const KeyNameEntry& e : kKeyNames) {
        if (e.code == code) return e.name;
    }
    return nullptr;
}

// One line of the format (its comment already allowed): the keys and the repeat. `isFrame` is false for a
// line that holds only a comment (no frame).
bool InputReplay::ParseLine(std::string_view raw, int lineNumber, Line& line, bool& isFrame,
                            std::string* error) {
    const size_t comment = raw.find(';');
    const bool hasComment = comment != std::string_view::npos;
    if (hasComment) raw = raw.substr(0, comment);

    bool anyWord = false;
    size_t i = 0;
    while (i < raw.size()) {
        while (i < raw.size() && IsBlank(raw[i])) ++i;
        size_t start = i;
        while (i < raw.size() && !IsBlank(raw[i])) ++i;
        if (start == i) break;
        std::string_view word = raw.substr(start, i - start);
        anyWord = true;
        if (word[0] == '*') {
            int64_t repeat = 0;
            if (!ParseDecimal(word.substr(1), kMaxRepeat, &repeat) || repeat < 1) {
                if (error)
                    *error =
                        "line " + std::to_string(lineNumber) + ": bad repeat '" + std::string(word) + "'";
                return false;
            }
            line.frames = repeat;
            continue;
        }
        const int code = KeyCodeFromName(word);
        if (code < 0) {
            if (error)
                *error = "line " + std::to_string(lineNumber) + ": unknown key '" + std::string(word) + "'";
            return false;
        }
        line.codes.push_back(static_cast<uint8_t>(code));
    }
    // A line that holds only a comment is no frame; a truly empty line is a frame with no keys.
    isFrame = anyWord || !hasComment;
    return true;
}

bool InputReplay::LoadText(std::string_view text, std::string* error) {
    Stop();
    std::vector<Line> lines;
    size_t pos = 0;
    int lineNumber = 0;
    // A final newline ends the last line; it does not start another frame.
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) end = text.size();
        std::string_view raw = text.substr(pos, end - pos);
        pos = end + 1;
        ++lineNumber;
        Line line;
        bool isFrame = false;
        if (!ParseLine(raw, lineNumber, line, isFrame, error)) return false;
        if (isFrame) lines.push_back(std::move(line));
    }
    lines_ = std::move(lines);
    active_ = true;
    return true;
}

bool InputReplay::LoadFile(const std::string& path, std::string* error) {
    Stop();
    struct stat info {};
    if (::stat(path.c_str(), &info) == 0 && S_ISFIFO(info.st_mode)) {
        // A named pipe: read a line at a time as frames need it (NextFrame), so a program on the other
        // end can choose each frame's keys after reading the trace of the frame before.
        errno = 0;
        stream_ = std::make_unique<std::ifstream>(path, std::ios::binary);
        if (!*stream_) {
            const int failed = errno;
            stream_.reset();
            if (error) {
                *error = "cannot open '" + path + "'";
                if (failed != 0) *error += std::string(" (") + std::strerror(failed) + ")";
            }
            return false;
        }
        active_ = true;
        return true;
    }
    // Anything else must be a regular file (a folder, a device or a file that cannot be opened is no replay).
    std::vector<uint8_t> bytes;
    std::string reason;
    switch (os::ReadWholeFile(path, kMaxReplayBytes, bytes, &reason)) {
        case os::eReadFileResult::Ok:
            break;
        case os::eReadFileResult::NotFound:
            if (error) *error = "cannot open '" + path + "' (" + std::strerror(ENOENT) + ")";
            return false;
        case os::eReadFileResult::Unopenable:
            if (error) *error = "cannot open '" + path + "' (" + reason + ")";
            return false;
        case os::eReadFileResult::TooLarge:
            if (error) *error = "'" + path + "' is larger than 64 MiB";
            return false;
        case os::eReadFileResult::ReadError:
            if (error) *error = "'" + path + "' could not be read (" + reason + ")";
            return false;
    }
    return LoadText(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

void InputReplay::Stop() {
    stream_.reset();
    streamLines_ = 0;
    lines_.clear();
    line_ = 0;
    lineFrame_ = 0;
    played_ = 0;
    active_ = false;
}

void InputReplay::NextFrame(uint8_t keys[256]) {
    for (int i = 0; i < 256; ++i) keys[i] = 0;
    ++played_;
    if (line_ >= lines_.size() && stream_) ReadStreamLine();
    if (line_ >= lines_.size()) return;
    const Line& line = lines_[line_];
    for (uint8_t code : line.codes) keys[code] = 1;
    if (++lineFrame_ >= line.frames) {
        ++line_;
        lineFrame_ = 0;
    }
}

void InputReplay::ReadStreamLine() {
    // What this frame follows on (the log and its trace lines) is written out before the wait, and standard
    // output says which frame has ended, so the other end knows the traces of that frame are complete.
    std::fflush(nullptr);
    os::WriteStandardOutput("input stream: frame " + std::to_string(played_ - 1) + " ended\n");
    std::string raw;
    while (std::getline(*stream_, raw)) {
        ++streamLines_;
        Line line;
        bool isFrame = false;
        std::string error;
        if (!ParseLine(raw, streamLines_, line, isFrame, &error)) {
            os::WriteStandardError("input replay: " + error + "\n");
            break;
        }
        if (!isFrame) continue;
        lines_.push_back(std::move(line));
        return;
    }
    // The end of the pipe (or a line that cannot be read): nothing is held from now on.
    stream_.reset();
}

InputReplay& Replay() {
    static InputReplay replay;
    return replay;
}

int LoadReplayFile(const std::string& path, std::string& error) {
    return Replay().LoadFile(path, &error) ? 0 : -1;
}

}  // namespace kitinput
