// A drawable that draws nothing: a stand-in that still counts frames and plays effects.
#pragma once

#include "scenario/draw_object.h"

class NullDrawObject : public IDrawObject {
public:
    NullDrawObject() = default;
    void Draw(IDrawPhysicalLayer*, IFontPhysicalLayer*, const CADVRect*, int32_t, uint32_t, double) override {
    }
};
