// Picture drawables.
#include "scenario/image_draw_object.h"

#include "scenario/draw_physical_layer.h"

// Holds a picture cell and passes it to the picture back end, placed by the rectangle, colour and
// angle handed to Draw.
ImageDrawObject::ImageDrawObject(const CADVPoint& pos, stImageSet* picture, const CADVRect& src,
                                 uint32_t colour, bool mirror)
    : Image(picture), SrcRect(src), Mirror(mirror) {
    Base = CADVRect(pos.Px, pos.Py, src.Sx, src.Sy);
    BaseColor = colour;
    BaseAngle = 0;
}

void ImageDrawObject::Draw(IDrawPhysicalLayer* draw, IFontPhysicalLayer*, const CADVRect* rect, int32_t layer,
                           uint32_t argb, double angle) {
    if (draw == nullptr || rect == nullptr) return;
    // Uses `rect` rather than Base, so effects on the current state show.
    draw->DrawImageRotated(Image, *rect, layer, SrcRect, argb, angle, Mirror);
}
