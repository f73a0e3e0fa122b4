// A picture, or a cell of one, drawn at the drawable's rectangle through the picture back end.
#pragma once

#include "scenario/draw_object.h"

struct stImageSet;

class ImageDrawObject : public IDrawObject {
public:
    // Base = (pos, src width, src height) in `colour`, angle 0.
    ImageDrawObject(const CADVPoint& pos, stImageSet* picture, const CADVRect& src, uint32_t colour,
                    bool mirror = false);
    // The picture's DrawImageRotated with the source cell, the colour and the angle given.
    void Draw(IDrawPhysicalLayer* draw, IFontPhysicalLayer* font, const CADVRect* rect, int32_t layer,
              uint32_t argb, double angle) override;
    // The source cell, for scripts to change with its set; the drawn size stays the Base size.
    CADVRect& SetSrcRect() { return SrcRect; }

    stImageSet* Image = nullptr;  // owned by the scenario layer's picture cache; null draws nothing
    CADVRect SrcRect;             // cell of the picture, its pixels
    bool Mirror = false;          // drawn mirrored left to right
};
