// The sample configuration font (font slot 4, "font_config.lfw") has a glyph for every character the key
// configuration writes: the key names, the pad labels and the capture prompts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "engine/font_sprite.h"
#include "frontend/key_config.h"

namespace {

TEST(KeyConfigFont, HasEveryCharacterTheScreenDraws) {
    const std::filesystem::path file = std::filesystem::path(NUKU_BINARY_DIR) / "data" / "font_config.lfw";
    std::ifstream in(file, std::ios::binary);
    ASSERT_TRUE(in) << file;
    const std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Vorlen::stLfwFile font;
    ASSERT_TRUE(Vorlen::ParseLfw(bytes.data(), bytes.size(), &font));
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

}  // namespace
