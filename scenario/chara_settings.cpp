// Character settings files: a talk element whose image elements each describe one picture of a character.
#include "scenario/chara_settings.h"

#include <cctype>
#include <cstring>
#include <limits>
#include <memory>
#include <rapidxml/rapidxml.hpp>

#include "scenario/adv_allocator.h"

namespace {

// Decimal integer as the settings write them: leading white space skipped, an optional sign, digits up
// to the first other character; no digits give 0. Saturates at the int32 range.
int32_t ReadInt(const char* text) {
    // Stops at the first character that is not a digit, so " -12px" gives -12. Empty text gives 0.
    const char* p = text;
    while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
    bool negative = false;
    // A sign is consumed whether it is plus or minus, and only a minus sets the flag.
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    int64_t value = 0;
    while (*p >= '0' && *p <= '9') {
        value = value * 10 + (*p - '0');
        // The cap keeps the next multiplication by ten far inside 64 bits however many digits
        // follow. "99999999999" is held at 4294967296 and then returned as the int32 maximum.
        if (value > int64_t{1} << 32) value = int64_t{1} << 32;  // already out of range either way
        ++p;
    }
    if (negative) value = -value;
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// Brings the 64-bit running face counter back to the width of a face number.
int32_t Saturate(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max()) return std::numeric_limits<int32_t>::max();
    if (value < std::numeric_limits<int32_t>::min()) return std::numeric_limits<int32_t>::min();
    return static_cast<int32_t>(value);
}

// Reads the named child's value; false when it is missing.
bool Text(rapidxml::xml_node<>* image, const char* name, std::string& out) {
    rapidxml::xml_node<>* node = image->first_node(name);
    // A missing child leaves out untouched, while an empty element succeeds with an empty string.
    if (!node) return false;
    out.assign(node->value(), node->value_size());
    return true;
}

// False means only that the child is missing, and out then keeps its value. A child without digits
// succeeds with 0.
bool Int(rapidxml::xml_node<>* image, const char* name, int32_t& out) {
    std::string text;
    if (!Text(image, name, text)) return false;
    out = ReadInt(text.c_str());
    return true;
}

}  // namespace

// Measures nesting with a flat scan before the parser sees the text, because rapidxml descends
// into nested elements recursively and deep input could exhaust the stack. The scan writes nothing
// and stops at size or at a zero byte.
bool CharaXmlDepthWithin(const char* text, size_t size) {
    int depth = 0;
    size_t i = 0;
    auto skipPast = [&](const char* end) {
        const char* found = nullptr;
        const size_t n = std::strlen(end);
        for (size_t j = i; j + n <= size; ++j)
            if (std::memcmp(text + j, end, n) == 0) {
                found = text + j;
                break;
            }
        // Without an end marker the position becomes size, which ends the scan.
        i = found ? static_cast<size_t>(found - text) + n : size;
    };
    while (i < size && text[i]) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        const char* at = text + i;
        const size_t left = size - i;
        // Comments and CDATA are tested before the general "<!" case, which would stop at the
        // first ">" inside them and count their contents as tags.
        if (left >= 4 && std::memcmp(at, "<!--", 4) == 0) {
            skipPast("-->");
        } else if (left >= 9 && std::memcmp(at, "<![CDATA[", 9) == 0) {
            skipPast("]]>");
        } else if (left >= 2 && (at[1] == '?' || at[1] == '!')) {
            skipPast(">");
        } else if (left >= 2 && at[1] == '/') {
            // A stray closing tag must not take the depth below zero, or later elements could nest
            // past the limit uncounted.
            if (depth > 0) --depth;
            skipPast(">");
        } else {
            // An opening tag: find its end outside quoted attribute values; "/>" closes it at once.
            char quote = 0;
            size_t j = i + 1;
            for (; j < size && text[j]; ++j) {
                if (quote) {
                    if (text[j] == quote) quote = 0;
                } else if (text[j] == '"' || text[j] == '\'') {
                    quote = text[j];
                } else if (text[j] == '>') {
                    break;
                }
            }
            // Since j starts at i + 1, reading text[j - 1] stays inside the tag. "<a/>" leaves the
            // depth unchanged.
            const bool selfClosing = j < size && text[j] == '>' && text[j - 1] == '/';
            // Exactly kCharaXmlMaxDepth open elements pass; one more fails.
            if (!selfClosing && ++depth > kCharaXmlMaxDepth) return false;
            i = j + 1;
        }
    }
    return true;
}

// False means too deep or malformed, with entry untouched. Passing the same names and faceCounter
// for a second file skips images already read and continues their face numbering.
bool ReadCharaSettings(char* text, size_t size, bool newFormat, const std::string& folder,
                       stCharaEntry& entry, std::set<std::string>& names, int64_t& faceCounter,
                       const CharaImageLoader& load, std::string* reason) {
    if (!CharaXmlDepthWithin(text, size)) {
        if (reason) *reason = "elements nest deeper than " + std::to_string(kCharaXmlMaxDepth);
        return false;
    }
    rapidxml::xml_document<> document;
    try {
        // Parses in place: text must end in a zero byte, is modified, and must outlive document,
        // whose nodes point into it.
        document.parse<0>(text);
    } catch (const rapidxml::parse_error& error) {
        if (reason) {
            const char* where = error.where<char>();
            const bool inside = where && where >= text && where <= text + size;
            *reason = std::string("not well-formed XML: ") + error.what();
            // The offset counts from zero at the start of text.
            if (inside) *reason += " at byte " + std::to_string(where - text);
        }
        return false;
    }
    rapidxml::xml_node<>* talk = document.first_node("talk");
    if (!talk) return true;
    rapidxml::xml_node<>* image = talk->first_node("image");
    for (; image; image = image->next_sibling()) {
        if (image->type() != rapidxml::node_element) continue;
        std::string name;
        std::string ext;
        // A missing required child ends the reading with success, keeping the images already
        // added.
        if (!Text(image, "name", name)) return true;
        // A duplicate is skipped before the counter changes, so the first image of a name wins.
        if (names.count(name)) continue;
        if (!Text(image, "ext", ext)) return true;
        int32_t width = 0, height = 0, centerX = 0, sideFaceNum = 0, faceNum = 0;
        if (!Int(image, "width", width) || !Int(image, "height", height) ||
            !Int(image, "center_x", centerX) || !Int(image, "side_face_num", sideFaceNum) ||
            !Int(image, "face_num", faceNum))
            return true;
        int32_t faceStart = 0;
        // Without an explicit start the image continues after the previous one: with the counter
        // at 10 and face_num 5 it holds 10 to 14, and the next starts at 15.
        if (!Int(image, "face_start_num", faceStart)) faceStart = Saturate(faceCounter);
        if (newFormat) {
            auto data = MakeADVShared<stNewFormatCharaGraphicData>();
            if (!Int(image, "face_x", data->FaceX) || !Int(image, "face_y", data->FaceY) ||
                !Int(image, "face_width", data->FaceWidth) || !Int(image, "face_height", data->FaceHeight))
                return true;
            if (!Int(image, "height_space", data->HeightSpace)) data->HeightSpace = 0;
            data->Width = width;
            data->Height = height;
            data->SideFaceNum = sideFaceNum;
            data->CenterX = centerX;
            data->FaceNum = faceNum;
            data->FaceStart = faceStart;
            // Loading waits until the required children are read, so an incomplete image loads
            // nothing. No separator is added, so folder must bring its own.
            data->TemplateImage = load(folder + name + "_template." + ext);
            data->FaceImage = load(folder + name + "_face." + ext);
            entry.Graphics.push_back(data);
            // Formats grows in step with Graphics, so one index serves both.
            entry.Formats.push_back(1);
        } else {
            auto data = MakeADVShared<stOldFormatCharaGraphicData>();
            data->Width = width;
            data->Height = height;
            data->SideFaceNum = sideFaceNum;
            data->CenterX = centerX;
            data->FaceNum = faceNum;
            data->FaceStart = faceStart;
            data->Image = load(folder + name + "." + ext);
            entry.Graphics.push_back(data);
            entry.Formats.push_back(0);
        }
        // Added in 64 bits because two int32 values can exceed the int32 range. An explicit start
        // also moves the counter: 100 with 5 faces gives 105.
        faceCounter = int64_t{faceStart} + faceNum;
        names.insert(name);
    }
    return true;
}
