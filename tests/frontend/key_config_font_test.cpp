// The sample configuration font (font slot 4, "font_config.lfw") has a glyph for every character the key
// configuration writes (the key names, the pad labels and the capture prompts), and is small enough that
// every capture prompt stays inside the key configuration's pictures.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/font_sprite.h"
#include "frontend/key_config.h"

namespace {

// The glyphs of the sample's "font_config.lfw" (none when it cannot be read).
Vorlen::stLfwFile ReadConfigFont() {
    const std::filesystem::path file = std::filesystem::path(NUKU_BINARY_DIR) / "data" / "font_config.lfw";
    std::ifstream in(file, std::ios::binary);
    EXPECT_TRUE(in) << file;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Vorlen::stLfwFile font;
    EXPECT_TRUE(Vorlen::ParseLfw(bytes.data(), bytes.size(), &font));
    return font;
}

TEST(KeyConfigFont, HasEveryCharacterTheScreenDraws) {
    const Vorlen::stLfwFile font = ReadConfigFont();
    ASSERT_FALSE(font.Glyphs.empty());
    std::set<uint32_t> glyphs;
    for (const Vorlen::stFontGlyph& g : font.Glyphs) glyphs.insert(g.CodePoint);

    std::vector<std::u16string> texts = {u"PAD 0123456789"};
    for (int code = 0; code < 256; ++code) texts.push_back(GetKeyName(code));
    for (int step = 0; step < 12; ++step) texts.push_back(KeyConfigPrompt(step));
    for (const std::u16string& text : texts) {
        for (char16_t c : text) {
            // A line break is no glyph; the sample font bakes no blank either (see the note).
            if (c == u'\n' || c == u' ') continue;
            EXPECT_TRUE(glyphs.count(c)) << "U+" << std::hex << static_cast<int>(c);
        }
    }
}

TEST(KeyConfigFont, EveryCapturePromptEndsInsideTheKeyColumnAndAboveTheFoot) {
    // The prompt is written proportionally from (415, 640): a glyph advances its advance + 1, a space half
    // the font size, a line break starts the next line a font size lower. Its lines end left of the labels'
    // picture's right edge (356 + 581 = 937) and above the foot of the 720-pixel screen.
    const Vorlen::stLfwFile font = ReadConfigFont();
    ASSERT_GT(font.FontSize, 0);
    std::map<uint32_t, int> advance;
    for (const Vorlen::stFontGlyph& g : font.Glyphs) advance.emplace(g.CodePoint, g.Advance + 1);
    for (int step = 0; step < 12; ++step) {
        SCOPED_TRACE("step " + std::to_string(step));
        double x = 415, widest = 415;
        int y = 640;
        for (const char16_t* p = KeyConfigPrompt(step); *p; ++p) {
            if (*p == u'\n') {
                x = 415;
                y += font.FontSize;
            } else if (*p == u' ') {
                x += font.FontSize * 0.5;
            } else {
                const auto it = advance.find(*p);
                ASSERT_NE(it, advance.end());
                x += it->second;
            }
            widest = std::max(widest, x);
        }
        EXPECT_LE(widest, 937);
        EXPECT_LE(y + font.FontSize, 720);
    }
}

}  // namespace
