// The engine's picture back end for talk scenes.
#include "scenario/draw_physical_layer.h"

#include <cmath>
#include <numbers>

#include "engine/draw_queue.h"
#include "engine/image_set.h"
#include "platform/kit_image.h"

namespace {

// Turns talk-scene picture draws into entries of the engine's draw queue and makes and frees the
// image sets they use. The four draw methods differ only in the destination rectangle and angle
// they work out; all of them end in Queue, which converts the rectangles, drops null pictures and
// maps the layer to a priority. Sets come from CreateScreen or LoadImage and go back through
// ReleaseImage.
stRect ToRect(const CADVRect& r) { return stRect{r.p.Px, r.p.Py, r.Sx, r.Sy}; }

void Queue(stImageSet* picture, const CADVRect& dst, int32_t layer, const CADVRect& src, uint32_t colour,
           int angle, bool mirror) {
    if (picture == nullptr) return;
    const stRect s = ToRect(src), d = ToRect(dst);
    // The 0.5, 0.5 pair puts the pivot at the middle of the destination, so a turn leaves the
    // centre in place.
    QueueImageDraw(picture, &s, &d, GetADVLayerPriority(layer), angle, 0.5f, 0.5f, stColor(colour),
                   mirror ? 1 : 0);
}

}  // namespace

// Layer 0 gives 32967 and layer 5 gives 33017. Order by key holds from -3296 (7) to 3256 (65527);
// layer 3257 wraps to 1.
uint16_t GetADVLayerPriority(int32_t layer) {
    // Unsigned arithmetic: any layer key wraps instead of overflowing.
    return static_cast<uint16_t>(32967u + 10u * static_cast<uint32_t>(layer));
}

int32_t RadiansToADVAngle(double radians) {
    // fmod of an infinity is NaN, and converting NaN to an integer is undefined.
    if (!std::isfinite(radians)) return 0;
    constexpr double kTurn = 2 * std::numbers::pi;
    // fmod is the exact radians - n x turn with n = radians / turn truncated, keeping the sign.
    return static_cast<int32_t>(std::trunc(std::fmod(radians, kTurn) * 65535.0 / kTurn));
}

stImageSet* DrawPhysicalLayer::CreateScreen(int32_t w, int32_t h) {
    const int handle = CreateRenderTargetImage(w, h, true);
    // Returning before the allocation leaves nothing to free.
    if (handle == -1) return nullptr;
    auto* set = new stImageSet();
    set->handles = {handle};
    set->bilinear = true;
    set->blendMode = 1;
    set->ownsHandles = true;
    return set;
}

stImageSet* DrawPhysicalLayer::LoadImage(const std::string& path) {
    auto* set = new stImageSet();
    if (!LoadImageSet(path, set, true, 1, g_TransColor)) {
        // Anything a failed load already put in the set is released before the set itself goes.
        ReleaseImageSet(set);
        delete set;
        return nullptr;
    }
    return set;
}

void DrawPhysicalLayer::ReleaseImage(stImageSet* picture) {
    if (picture == nullptr) return;
    ReleaseImageSet(picture);
    delete picture;
}

void DrawPhysicalLayer::DrawImage(stImageSet* picture, const CADVRect& dst, int32_t layer,
                                  const CADVRect& src, uint32_t colour, bool mirror) {
    Queue(picture, dst, layer, src, colour, 0, mirror);
}

void DrawPhysicalLayer::DrawImageAt(stImageSet* picture, float x, float y, int32_t layer, const CADVRect& src,
                                    uint32_t colour, bool mirror) {
    // Only the size of `src` reaches the destination; its position just picks the cell.
    Queue(picture, CADVRect(x, y, src.Sx, src.Sy), layer, src, colour, 0, mirror);
}

void DrawPhysicalLayer::DrawImageRotated(stImageSet* picture, const CADVRect& dst, int32_t layer,
                                         const CADVRect& src, uint32_t colour, double radians, bool mirror) {
    Queue(picture, dst, layer, src, colour, RadiansToADVAngle(radians), mirror);
}

void DrawPhysicalLayer::DrawImageRotatedAt(stImageSet* picture, float x, float y, int32_t layer,
                                           const CADVRect& src, uint32_t colour, double radians,
                                           bool mirror) {
    Queue(picture, CADVRect(x, y, src.Sx, src.Sy), layer, src, colour, RadiansToADVAngle(radians), mirror);
}
