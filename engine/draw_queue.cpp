// The draw queue: request builders with their queueing checks, the stable priority sort and the
// execution of each request through the kit.
#include "engine/draw_queue.h"

#include <algorithm>
#include <cmath>

#include "assets/atlas_table.h"
#include "engine/image_set.h"
#include "engine/math_util.h"
#include "engine/screen.h"
#include "platform/kit.h"
#include "platform/kit_image.h"

std::vector<stDrawRequest> g_DrawQueue;

namespace {

stImageSet* SlotSet(int slot) {
    if (slot < 0 || static_cast<size_t>(slot) >= g_ImageSets.size()) return nullptr;
    return &g_ImageSets[static_cast<size_t>(slot)];
}

bool Visible(stColor colour) { return colour.argb >= 0x01000000u; }

// The game's blend index turned into the kit's blend mode, with the colour's alpha as its parameter.
// An index outside the table leaves the kit's mode as it was.
void ApplyBlendMode(int blendIndex, int alpha) {
    const int mode = GetKitBlendMode(blendIndex);
    if (mode >= 0) SetBlendMode(mode, alpha);
}

// Four corners (top-left, top-right, bottom-right, bottom-left) relative to a centre.
struct Corners {
    float x[4], y[4];
};

Corners MakeCorners(float left, float top, float right, float bottom) {
    return Corners{{left, right, right, left}, {top, top, bottom, bottom}};
}

void ApplyFlip(Corners& c, int flip) {
    if (flip == 1 || flip == 3)
        for (float& x : c.x) x = -x;
    if (flip == 2 || flip == 3)
        for (float& y : c.y) y = -y;
}

void Scale(Corners& c, float sx, float sy) {
    for (int i = 0; i < 4; ++i) {
        c.x[i] *= sx;
        c.y[i] *= sy;
    }
}

void Turn(Corners& c, int angle) {
    if (angle == 0) return;
    const float s = GetSin(angle), co = GetCos(angle);
    for (int i = 0; i < 4; ++i) {
        const float px = c.x[i], py = c.y[i];
        c.x[i] = px * co - py * s;
        c.y[i] = px * s + py * co;
    }
}

// Moves the corners by (ox, oy) logical pixels and maps them into the window; then draws `image` on them.
void DrawAt(const Corners& c, float ox, float oy, int image) {
    const double scale = g_ScreenScale;
    float wx[4], wy[4];
    for (int i = 0; i < 4; ++i) {
        wx[i] = static_cast<float>((c.x[i] + ox) * scale + g_LetterboxX);
        wy[i] = static_cast<float>((c.y[i] + oy) * scale + g_LetterboxY);
    }
    DrawImageQuad(wx[0], wy[0], wx[1], wy[1], wx[2], wy[2], wx[3], wy[3], image, 1);
}

}  // namespace

void QueueImageDraw(stImageSet* set, const stRect* src, const stRect* dst, uint16_t priority, int angle,
                    float pivotX, float pivotY, stColor colour, int flip) {
    if (!set || set->IsEmpty() || !Visible(colour) || !src || !dst) return;
    if (!(src->w > 0) || !(src->h > 0) || !(dst->h > 0)) return;
    stDrawRequest r;
    r.kind = eDrawRequestKind::Image;
    r.set = set;
    r.priority = priority;
    r.colour = colour;
    r.src = *src;
    r.dst = *dst;
    r.angle = angle;
    r.pivotX = pivotX;
    r.pivotY = pivotY;
    r.flip = flip;
    PushDrawRequest(r);
}

void DrawImageRect(int slot, const stRect* src, const stRect* dst, uint16_t priority, stColor colour) {
    QueueImageDraw(SlotSet(slot), src, dst, priority, 0, 0.5f, 0.5f, colour, 0);
}

void DrawImageRectOfSet(stImageSet* set, const stRect* src, const stRect* dst, uint16_t priority,
                        stColor colour, int flip) {
    QueueImageDraw(set, src, dst, priority, 0, 0.5f, 0.5f, colour, flip);
}

void DrawImageRectEx(int slot, const stRect* src, const stRect* dst, uint16_t priority, int angle,
                     float pivotX, float pivotY, stColor colour, int flip) {
    QueueImageDraw(SlotSet(slot), src, dst, priority, angle, pivotX, pivotY, colour, flip);
}

void QueueAtlasDraw(stImageSet* set, uint32_t entry, const stPoint* pos, uint16_t priority, int angle,
                    int flip, float pivotX, float pivotY, float scaleX, float scaleY, stColor colour,
                    int /*ignored*/, bool centred, float clipLeft, float clipTop, float clipRight,
                    float clipBottom) {
    if (!set || set->IsEmpty() || !Visible(colour) || !pos) return;
    if (entry >= set->handles.size()) return;
    if (set->atlas && entry >= set->atlas->rects.size()) return;
    if (!set->atlas) {
        // A plain set: the whole image `entry` (clipped by the fractions) drawn as an Image request from
        // the set's first image, starting at the position.
        int w = 0, h = 0;
        if (GetImageSize(set->handles[entry], &w, &h) != 0) return;
        stRect src;
        src.Set(w * clipLeft, h * clipTop, w * (clipRight - clipLeft), h * (clipBottom - clipTop));
        stRect dst;
        dst.Set(pos->x + src.x * scaleX, pos->y + src.y * scaleY, src.w * scaleX, src.h * scaleY);
        QueueImageDraw(set, &src, &dst, priority, angle, pivotX, pivotY, colour, flip);
        return;
    }
    stDrawRequest r;
    r.kind = eDrawRequestKind::Atlas;
    r.set = set;
    r.priority = priority;
    r.colour = colour;
    r.entry = entry;
    r.x = pos->x;
    r.y = pos->y;
    r.scaleX = scaleX;
    r.scaleY = scaleY;
    r.angle = angle;
    r.pivotX = pivotX;
    r.pivotY = pivotY;
    r.flip = flip;
    r.centred = centred;
    r.clipLeft = clipLeft;
    r.clipTop = clipTop;
    r.clipRight = clipRight;
    r.clipBottom = clipBottom;
    PushDrawRequest(r);
}

void DrawAtlasSprite(int slot, uint32_t entry, const stPoint* pos, uint16_t priority, int ignored,
                     float scaleX, float scaleY, stColor colour, int ignored2, bool centred, float clipLeft,
                     float clipTop, float clipRight, float clipBottom) {
    (void)ignored;
    QueueAtlasDraw(SlotSet(slot), entry, pos, priority, 0, 0, 0.5f, 0.5f, scaleX, scaleY, colour, ignored2,
                   centred, clipLeft, clipTop, clipRight, clipBottom);
}

void DrawAtlasSpriteOfSet(stImageSet* set, uint32_t entry, const stPoint* pos, uint16_t priority, int ignored,
                          float scaleX, float scaleY, stColor colour, int ignored2, bool centred,
                          float clipLeft, float clipTop, float clipRight, float clipBottom) {
    (void)ignored;
    QueueAtlasDraw(set, entry, pos, priority, 0, 0, 0.5f, 0.5f, scaleX, scaleY, colour, ignored2, centred,
                   clipLeft, clipTop, clipRight, clipBottom);
}

void DrawAtlasSpriteEx(int slot, uint32_t entry, const stPoint* pos, uint16_t priority, int angle, int flip,
                       float pivotX, float pivotY, float scaleX, float scaleY, stColor colour, int ignored,
                       bool centred, float clipLeft, float clipTop, float clipRight, float clipBottom) {
    QueueAtlasDraw(SlotSet(slot), entry, pos, priority, angle, flip, pivotX, pivotY, scaleX, scaleY, colour,
                   ignored, centred, clipLeft, clipTop, clipRight, clipBottom);
}

void QueueGaugeDraw(const stRect* src, const stPoint* centre, int /*ignored*/, stColor colour,
                    double /*ignored2*/, double percent, double startPercent) {
    stImageSet* set = SlotSet(kGaugeImageSet);
    if (!set || set->IsEmpty() || !Visible(colour) || !src || !centre) return;
    if (!(src->w > 0) || !(src->h > 0)) return;
    stDrawRequest r;
    r.kind = eDrawRequestKind::Gauge;
    r.set = set;
    r.priority = kGaugePriority;
    r.colour = colour;
    r.enabled = 1;
    r.src = *src;
    r.centreX = centre->x;
    r.centreY = centre->y;
    r.percent = percent;
    r.startPercent = startPercent;
    PushDrawRequest(r);
}

void PushDrawRequest(const stDrawRequest& request) { g_DrawQueue.push_back(request); }

void ClearDrawQueue() { g_DrawQueue.clear(); }

void FlushDrawQueue() {
    std::stable_sort(g_DrawQueue.begin(), g_DrawQueue.end(),
                     [](const stDrawRequest& a, const stDrawRequest& b) {
                         if (a.priority != b.priority) return a.priority > b.priority;
                         return a.late < b.late;
                     });
    for (const stDrawRequest& request : g_DrawQueue) request.Execute();
}

void stDrawRequest::Execute() const {
    if (!set) return;
    SetDrawFilterMode(set->bilinear ? 1 : 0);
    ApplyBlendMode(set->blendMode, colour.Alpha());
    SetDrawBrightness(colour.Red(), colour.Green(), colour.Blue());
    SetDrawDepth(priority / 65535.0f);
    switch (kind) {
        case eDrawRequestKind::Image:
            DrawImagePart();
            break;
        case eDrawRequestKind::Atlas:
            DrawAtlasPart();
            break;
        case eDrawRequestKind::Gauge:
            DrawGaugePart();
            break;
    }
}

void stDrawRequest::DrawImagePart() const {
    if (set->handles.empty()) return;
    const int image = CreateSubImage(static_cast<int>(src.x), static_cast<int>(src.y),
                                     static_cast<int>(src.w), static_cast<int>(src.h), set->handles[0]);
    if (image == -1) return;
    const float w = src.w, h = src.h;
    Corners c = MakeCorners(-w / 2, -h / 2, w - w / 2, h - h / 2);
    ApplyFlip(c, flip);
    Scale(c, dst.w / w, dst.h / h);
    Turn(c, angle);
    DrawAt(c, dst.x + dst.w / 2, dst.y + dst.h / 2, image);
    DeleteImage(image);
}

void stDrawRequest::DrawAtlasPart() const {
    if (!set->atlas || entry >= set->atlas->rects.size()) return;
    const stAtlasRect& r = set->atlas->rects[entry];
    if (r.page >= set->pageHandles.size()) return;
    int left = r.x, top = r.y, width = r.w, height = r.h;
    int offsetX = r.trimX, offsetY = r.trimY;
    if (!(clipLeft <= 0 && clipTop <= 0 && clipRight >= 1 && clipBottom >= 1)) {
        const int L = static_cast<int>(r.frameW * clipLeft), T = static_cast<int>(r.frameH * clipTop);
        const int R = static_cast<int>(r.frameW * clipRight), B = static_cast<int>(r.frameH * clipBottom);
        // Trap: a left or top clip moves what is left of the picture to the frame's left or top edge,
        // and the right and bottom clips bound the width and height (R, B), not the right and bottom
        // edges.
        const int dx = r.trimX - L, dy = r.trimY - T;
        width = std::min(dx < 0 ? r.w + dx : static_cast<int>(r.w), R);
        height = std::min(dy < 0 ? r.h + dy : static_cast<int>(r.h), B);
        left = dx < 0 ? r.x - dx : r.x;
        top = dy < 0 ? r.y - dy : r.y;
        offsetX = std::max(dx, 0);
        offsetY = std::max(dy, 0);
    }
    if (width <= 0 || height <= 0) return;  // clipped away entirely
    const int page = set->pageHandles[r.page];
    if (page == -1) return;
    const int image = CreateSubImage(left, top, width, height, page);
    if (image == -1) return;
    const float cl = offsetX - r.frameW / 2.0f, ct = offsetY - r.frameH / 2.0f;
    Corners c = MakeCorners(cl, ct, cl + width, ct + height);
    ApplyFlip(c, flip);
    Scale(c, scaleX, scaleY);
    Turn(c, angle);
    float ox = x, oy = y;
    if (!centred) {
        ox += scaleX * r.frameW / 2.0f;
        oy += scaleY * r.frameH / 2.0f;
    }
    DrawAt(c, ox, oy, image);
    DeleteImage(image);
}

void stDrawRequest::DrawGaugePart() const {
    if (!enabled || set->handles.empty() || set->handles[0] == -1) return;
    const int image = CreateSubImage(static_cast<int>(src.x), static_cast<int>(src.y),
                                     static_cast<int>(src.w), static_cast<int>(src.h), set->handles[0]);
    if (image == -1) return;
    // Placed and sized with the screen scale like every other request, so the gauge sits on its frame in
    // the smaller windows too.
    const double scale = g_ScreenScale;
    DrawRadialGauge(static_cast<int>(centreX * scale + g_LetterboxX),
                    static_cast<int>(centreY * scale + g_LetterboxY), percent, image, startPercent, scale);
    DeleteImage(image);
}
