// Recording kit: drawing. Records every draw with the state it was made in; draws nothing.
#include <algorithm>
#include <cstdint>

#include "platform/kit_draw.h"
#include "platform/kit_handles.h"
#include "platform/kit_image.h"
#include "platform/record/record_draw.h"
#include "platform/record/record_image.h"
#include "platform/record/record_kit.h"

namespace reckit {
namespace {
// Keeps the current draw state and a list of the draws made with it, in call order. The setters
// change the state; each draw function copies it into a DrawCall through StateCall, adds its own
// arguments and appends the call. Draws that use an image also pass NoteSource, which ties the
// call to a page and rectangle. With recording off a draw returns 0 before any check, so even bad
// arguments succeed; with it on, a refused draw returns -1 and appends nothing.
DrawState g_Draw;
}
DrawState& Draw() { return g_Draw; }
void ResetDraw() { g_Draw = DrawState{}; }
}  // namespace reckit

using reckit::g_Draw;

namespace {
// The state is copied by value, so a later setter does not alter draws already recorded. The
// target comes from the core state, where SetDrawTarget puts it.
reckit::DrawCall StateCall(reckit::DrawKind kind) {
    reckit::DrawCall call;
    call.kind = kind;
    call.blendMode = g_Draw.blendMode;
    call.blendParam = g_Draw.blendParam;
    call.red = g_Draw.red;
    call.green = g_Draw.green;
    call.blue = g_Draw.blue;
    call.filter = g_Draw.filter;
    call.depth = g_Draw.depth;
    call.target = reckit::Core().drawTarget;
    return call;
}

// Fills in where the image's pixels come from; false for an image the kit does not know.
bool NoteSource(reckit::DrawCall& call, int image) {
    const reckit::RecImage* rec = reckit::FindImage(image);
    // An image whose loadState is not 0 is refused like an unknown one, before any field of the
    // call is written.
    if (!rec || rec->loadState != 0) return false;
    call.image = image;
    call.sourcePage = rec->page;
    call.sourceX = rec->x;
    call.sourceY = rec->y;
    call.sourceW = rec->width;
    call.sourceH = rec->height;
    return true;
}
}  // namespace

void SetDrawFilterMode(int mode) {
    // Any other mode is ignored and the previous filter stays.
    if (mode == 0 || mode == 1) g_Draw.filter = mode;
}

int SetBlendMode(int mode, int param) {
    // An unknown mode changes neither mode nor parameter. For a known one the parameter is
    // clamped, so 300 is stored as 255.
    if (!kit::IsKnownBlendMode(mode)) return -1;
    g_Draw.blendMode = mode;
    g_Draw.blendParam = std::clamp(param, 0, 255);
    return 0;
}

void SetDrawBrightness(int red, int green, int blue) {
    g_Draw.red = std::clamp(red, 0, 255);
    g_Draw.green = std::clamp(green, 0, 255);
    g_Draw.blue = std::clamp(blue, 0, 255);
}

void SetDrawDepth(float depth) { g_Draw.depth = depth; }

int DrawImageQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4, int image,
                  int transparent) {
    if (!g_Draw.recording) return 0;
    reckit::DrawCall call = StateCall(reckit::DrawKind::Quad);
    if (!NoteSource(call, image)) return -1;
    const float xs[4] = {x1, x2, x3, x4}, ys[4] = {y1, y2, y3, y4};
    // Both axes are checked before the call is appended, so the list holds no quad that failed
    // this test.
    if (!kit::AreDrawableCoordinates(xs, 4) || !kit::AreDrawableCoordinates(ys, 4)) return -1;
    std::copy(xs, xs + 4, call.x);
    std::copy(ys, ys + 4, call.y);
    call.transparent = transparent;
    g_Draw.calls.push_back(call);
    return 0;
}

int DrawImagePartQuad(float x1, float y1, float x2, float y2, float x3, float y3, float x4, float y4,
                      int image, int srcX, int srcY, int srcWidth, int srcHeight, int transparent) {
    if (!g_Draw.recording) return 0;
    // Recorded as the draw of the cut it stands for (the same checks, the rectangle as its source), without
    // making the cut: the draw queue draws thousands of rectangles a frame this way.
    reckit::DrawCall call = StateCall(reckit::DrawKind::Quad);
    if (!NoteSource(call, image)) return -1;
    // The sums are made in 64 bits because srcX + srcWidth could overflow an int. For an image 64
    // wide, srcX 48 with srcWidth 16 fits exactly and 17 is refused.
    if (srcWidth <= 0 || srcHeight <= 0 || srcX < 0 || srcY < 0 || int64_t{srcX} + srcWidth > call.sourceW ||
        int64_t{srcY} + srcHeight > call.sourceH)
        return -1;
    // The rectangle is relative to the image, the record to its page: an image at x 100 with srcX
    // 48 gives 148. This must follow the check above, which needs the image's full size in sourceW
    // and sourceH.
    call.sourceX += srcX;
    call.sourceY += srcY;
    call.sourceW = srcWidth;
    call.sourceH = srcHeight;
    const float xs[4] = {x1, x2, x3, x4}, ys[4] = {y1, y2, y3, y4};
    if (!kit::AreDrawableCoordinates(xs, 4) || !kit::AreDrawableCoordinates(ys, 4)) return -1;
    std::copy(xs, xs + 4, call.x);
    std::copy(ys, ys + 4, call.y);
    call.transparent = transparent;
    g_Draw.calls.push_back(call);
    return 0;
}

int DrawRectangle(float x1, float y1, float x2, float y2, uint32_t colour, int filled) {
    if (!g_Draw.recording) return 0;
    // The four values are two corners, kept in the order given and not sorted. Only the first two
    // entries of x and y are filled.
    const float corners[4] = {x1, y1, x2, y2};
    if (!kit::AreDrawableCoordinates(corners, 4)) return -1;
    reckit::DrawCall call = StateCall(reckit::DrawKind::Rectangle);
    call.x[0] = x1;
    call.y[0] = y1;
    call.x[1] = x2;
    call.y[1] = y2;
    call.colour = colour;
    call.filled = filled;
    g_Draw.calls.push_back(call);
    return 0;
}

int DrawRadialGauge(int centreX, int centreY, double percent, int image, double startPercent, double scale) {
    if (!g_Draw.recording) return 0;
    reckit::DrawCall call = StateCall(reckit::DrawKind::Gauge);
    if (!NoteSource(call, image)) return -1;
    // The centre goes into the first entry of x and y. The percentages and the scale are recorded
    // as given, without clamping.
    call.x[0] = static_cast<float>(centreX);
    call.y[0] = static_cast<float>(centreY);
    call.percent = percent;
    call.startPercent = startPercent;
    call.scale = scale;
    g_Draw.calls.push_back(call);
    return 0;
}
