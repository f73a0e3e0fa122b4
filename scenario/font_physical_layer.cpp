// The engine's font back end for talk scenes.
#include "scenario/font_physical_layer.h"

#include <algorithm>
#include <cmath>

#include "engine/file/text.h"
#include "engine/font_sprite.h"
#include "scenario/draw_physical_layer.h"

namespace {

// Keeps a table of fonts by size and style, and measures and queues single characters with the one
// made current. LoadFont fills the table, SetFont picks from it, and SetColor sets a tint that
// DrawChar multiplies with each drawable's colour. Bit 15 of the flags never takes part in the
// lookup; it only switches DrawChar and MeasureChar between proportional and cell placement. Until
// SetFont has succeeded, nothing is drawn and measuring falls back on the size.
constexpr int16_t kProportional = static_cast<int16_t>(0x8000);

// Size 24 with flags 0x8001 gives 0x00180001. Going through uint16_t keeps a negative value from
// spreading its sign bits over the other half.
uint32_t FontKey(int16_t size, int16_t flags) {
    return static_cast<uint32_t>(static_cast<uint16_t>(size)) << 16 |
           (static_cast<uint16_t>(flags) & 0x7FFFu);
}

// Each channel: ((text channel + 1) x drawable channel) >> 8, so 255 in both keeps 255.
uint32_t MixColour(uint32_t text, uint32_t argb) {
    uint32_t out = 0;
    for (int shift = 0; shift <= 24; shift += 8) {
        const uint32_t a = (text >> shift) & 0xFFu, b = (argb >> shift) & 0xFFu;
        // 128 with 255 gives (129 x 255) >> 8 = 128; a text channel of 0 always gives 0.
        out |= (((a + 1) * b) >> 8) << shift;
    }
    return out;
}

bool IsProportional(int16_t flags) { return (flags & kProportional) != 0; }

}  // namespace

FontPhysicalLayer::FontPhysicalLayer() : Fonts(8) {}

FontPhysicalLayer::~FontPhysicalLayer() {
    // CurrentFont only points at one of these, so it is not deleted separately.
    for (auto& [key, font] : Fonts) delete font;
}

bool FontPhysicalLayer::LoadFont(const std::string& file, int16_t size) {
    // Style 0 is the only one stored here, so SetFont finds these fonts just for flags 0 or
    // 0x8000.
    const uint32_t key = FontKey(size, 0);
    if (Fonts.count(key) != 0) return true;
    Vorlen::CFontSprite2D* font = nullptr;
    if (!LoadFontSprite(file, &font)) return false;
    Fonts[key] = font;
    return true;
}

bool FontPhysicalLayer::SetFont(int16_t size, int16_t flags) {
    const auto found = Fonts.find(FontKey(size, flags));
    if (found == Fonts.end()) return false;
    CurrentFont = found->second;
    Size = size;
    Flags = flags;
    return true;
}

bool FontPhysicalLayer::SetColor(uint32_t argb) {
    Color = argb;
    return true;
}

void FontPhysicalLayer::DrawChar(const char* utf8, float x, float y, int32_t layer, uint32_t argb) {
    char16_t c = 0;
    if (utf8 == nullptr || !DecodeUtf8Char(utf8, &c) || CurrentFont == nullptr) return;
    const char16_t ch[2] = {c, 0};
    int w = 0, h = 0;
    if (CurrentFont->GetCharSize(ch, &w, &h) == 0) return;
    const stColor colour(MixColour(Color, argb));
    // A space queues no glyph; its width exists only in MeasureChar.
    if (c == u' ') return;
    stRect dst;
    if (IsProportional(Flags)) {
        dst.Set(x, y, static_cast<float>(w), static_cast<float>(h));
    } else {
        float offset = 0;
        if (c == u'\u3001' || c == u'\u3002') {
            // The ideographic comma and full stop sit where the font put them in their cell.
            int xOffset = 0;
            CurrentFont->GetGlyphMetrics(ch, &xOffset, nullptr, nullptr);
            offset = static_cast<float>(xOffset);
        } else {
            // Centred in a full cell (beyond ASCII) or a half cell.
            const float cell = c > 127 ? static_cast<float>(Size) : static_cast<float>(Size) * 0.5f;
            // At size 24 an ASCII glyph 10 wide starts 1 pixel in (cell 12); one 16 wide starts 2
            // pixels to the left of x.
            offset = (cell - static_cast<float>(w)) * 0.5f;
        }
        dst.Set(std::floor(x + offset), std::floor(y), static_cast<float>(w), static_cast<float>(h));
    }
    CurrentFont->DrawCharInRect(ch, &dst, GetADVLayerPriority(layer), colour);
}

bool FontPhysicalLayer::MeasureChar(const char* utf8, int32_t* width, int32_t* height) {
    // Filled in first so that a failed decode still leaves usable sizes.
    if (width) *width = Size;
    if (height) *height = Size;
    char16_t c = 0;
    if (utf8 == nullptr || !DecodeUtf8Char(utf8, &c)) return false;
    int advance = Size;
    if (CurrentFont != nullptr) {
        const char16_t ch[2] = {c, 0};
        CurrentFont->GetGlyphMetrics(ch, nullptr, &advance, nullptr);
    }
    int w = 0;
    // A space is half the size in both modes. In cell mode the cell is a minimum: at size 24 an
    // ASCII advance of 10 becomes 12, while 14 stays 14.
    if (c == u' ')
        w = Size / 2;
    else if (IsProportional(Flags))
        w = advance;
    else
        w = std::max(advance, c > 127 ? static_cast<int>(Size) : Size / 2);
    if (width) *width = w;
    if (height) *height = Size;
    return true;
}
