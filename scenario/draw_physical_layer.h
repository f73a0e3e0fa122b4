// The talk scene's picture back end: loads and releases pictures and turns picture draws into the
// engine's queued draws, with the layer key as the draw priority.
#pragma once

#include <cstdint>
#include <string>

#include "scenario/adv_geometry.h"

struct stImageSet;

// The draw priority of talk-scene layer `layer`: 32967 + 10 x layer as an unsigned 16-bit value. The
// queue draws higher priorities first, so a smaller key is in front (layer 0 the front-most).
uint16_t GetADVLayerPriority(int32_t layer);
// Radians to the engine's 16-bit angle: the remainder within one turn, keeping its sign, times
// 65535 / 2 pi, truncated toward zero (so 65535 units a turn where the engine takes 65536).
int32_t RadiansToADVAngle(double radians);

class IDrawPhysicalLayer {
public:
    virtual ~IDrawPhysicalLayer() = default;
    // A picture that can be drawn into, w x h pixels; null when it cannot be made.
    virtual stImageSet* CreateScreen(int32_t w, int32_t h) = 0;
    // A picture loaded from `path` (UTF-8); null when it cannot be loaded. The caller owns it.
    virtual stImageSet* LoadImage(const std::string& path) = 0;
    // Frees a picture made by LoadImage or CreateScreen; null is ignored.
    virtual void ReleaseImage(stImageSet* picture) = 0;
    // Cell `src` of the picture stretched into `dst` on `layer`, tinted by `colour`, mirrored left to
    // right when `mirror`. A null picture draws nothing (as in every draw below).
    virtual void DrawImage(stImageSet* picture, const CADVRect& dst, int32_t layer, const CADVRect& src,
                           uint32_t colour, bool mirror) = 0;
    // DrawImage at (x, y) in the cell's own size.
    virtual void DrawImageAt(stImageSet* picture, float x, float y, int32_t layer, const CADVRect& src,
                             uint32_t colour, bool mirror) = 0;
    // DrawImage turned by `radians` about the centre of `dst`.
    virtual void DrawImageRotated(stImageSet* picture, const CADVRect& dst, int32_t layer,
                                  const CADVRect& src, uint32_t colour, double radians, bool mirror) = 0;
    virtual void DrawImageRotatedAt(stImageSet* picture, float x, float y, int32_t layer, const CADVRect& src,
                                    uint32_t colour, double radians, bool mirror) = 0;
};

// The engine's picture back end: image sets and the draw queue.
class DrawPhysicalLayer : public IDrawPhysicalLayer {
public:
    // A new set of one image the kit can draw into (SetDrawTarget with the set's handle), w x h with an
    // alpha channel and empty at first, bilinear, game blend index 1; ReleaseImage frees it.
    stImageSet* CreateScreen(int32_t w, int32_t h) override;
    // A new set, bilinear, game blend index 1, with the loader's transparent colour.
    stImageSet* LoadImage(const std::string& path) override;
    void ReleaseImage(stImageSet* picture) override;
    void DrawImage(stImageSet* picture, const CADVRect& dst, int32_t layer, const CADVRect& src,
                   uint32_t colour, bool mirror) override;
    void DrawImageAt(stImageSet* picture, float x, float y, int32_t layer, const CADVRect& src,
                     uint32_t colour, bool mirror) override;
    void DrawImageRotated(stImageSet* picture, const CADVRect& dst, int32_t layer, const CADVRect& src,
                          uint32_t colour, double radians, bool mirror) override;
    void DrawImageRotatedAt(stImageSet* picture, float x, float y, int32_t layer, const CADVRect& src,
                            uint32_t colour, double radians, bool mirror) override;
};
