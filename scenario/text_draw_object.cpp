// Text drawables.
#include "scenario/text_draw_object.h"

#include "scenario/font_physical_layer.h"

// Draws one character, or switches the font state between characters, through the font layer;
// since the switch stays in force for later draws, the order of the objects in a list decides how
// each character looks.
TextDrawObject::TextDrawObject(const CADVPoint& pos, const char* bytes, uint32_t length) {
    Base.p = pos;
    if (bytes != nullptr) Text.assign(bytes, length);
}

void TextDrawObject::Draw(IDrawPhysicalLayer*, IFontPhysicalLayer* font, const CADVRect* rect, int32_t layer,
                          uint32_t argb, double) {
    if (font == nullptr || rect == nullptr) return;
    font->DrawChar(Text.c_str(), rect->p.Px, rect->p.Py, layer, argb);
}

TextChangeObject::TextChangeObject(int32_t size, uint16_t flags, uint32_t colour)
    : FontSize(size), FontFlags(flags), Color(colour) {}

void TextChangeObject::Draw(IDrawPhysicalLayer*, IFontPhysicalLayer* font, const CADVRect*, int32_t, uint32_t,
                            double) {
    if (font == nullptr) return;
    font->SetColor(Color);
    // The cast to int16_t keeps the bit pattern, so flag bit 15 travels as the sign bit.
    font->SetFont(static_cast<int16_t>(FontSize), static_cast<int16_t>(FontFlags));
}
