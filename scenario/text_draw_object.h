// Text drawables: one character drawn through the font back end, and the font change placed between
// characters (it changes the font for everything drawn after it in the frame).
#pragma once

#include "scenario/adv_allocator.h"
#include "scenario/draw_object.h"

class TextDrawObject : public IDrawObject {
public:
    // Base position `pos`, size 0; Text = the `length` bytes at `bytes` (one UTF-8 character).
    TextDrawObject(const CADVPoint& pos, const char* bytes, uint32_t length);
    // The font layer's DrawChar at the rectangle's corner.
    void Draw(IDrawPhysicalLayer* draw, IFontPhysicalLayer* font, const CADVRect* rect, int32_t layer,
              uint32_t argb, double angle) override;

    ADVString Text;
};

class TextChangeObject : public IDrawObject {
public:
    TextChangeObject(int32_t size, uint16_t flags, uint32_t colour);
    // Sets the font layer's colour, then its font; the other arguments are not read.
    void Draw(IDrawPhysicalLayer* draw, IFontPhysicalLayer* font, const CADVRect* rect, int32_t layer,
              uint32_t argb, double angle) override;

    int32_t FontSize = 0;
    uint16_t FontFlags = 0;  // bit 15: proportional placement
    uint32_t Color = 0xFFFFFFFFu;
};
