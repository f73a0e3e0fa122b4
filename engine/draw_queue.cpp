// The draw queue: request builders with their queueing checks, the stable priority sort and the
// execution of each request through the kit.
#include "engine/draw_queue.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/atlas_table.h"
#include "engine/image_set.h"
#include "engine/screen.h"
#include "engine/sin_cos.h"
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
    float s, co;
    GetSinCos(angle, &s, &co);
    for (int i = 0; i < 4; ++i) {
        const float px = c.x[i], py = c.y[i];
        c.x[i] = px * co - py * s;
        c.y[i] = px * s + py * co;
    }
}

// A pixel coordinate truncated toward zero to an integer; false for NaN and values no int holds (the range's
// ends open: -2^31 too). The one guard is the whole conversion: every float it lets through lies strictly
// inside the int range, where the cast is defined, so Trunc's own checks would only repeat it, and this runs
// a dozen times for every sprite of a frame.
bool Truncate(float value, int* out) {
    if (!(value > -2147483648.0f && value < 2147483648.0f)) return false;
    *out = static_cast<int>(value);
    return true;
}

// Moves the corners by (ox, oy) logical pixels, maps them into the window and draws the rectangle
// (sx, sy, sw, sh) of `image` on them: the temporary cut of the image, drawn and thrown away.
void DrawAt(const Corners& c, float ox, float oy, int image, int sx, int sy, int sw, int sh) {
    const double scale = g_ScreenScale;
    float wx[4], wy[4];
    for (int i = 0; i < 4; ++i) {
        wx[i] = static_cast<float>((c.x[i] + ox) * scale + g_LetterboxX);
        wy[i] = static_cast<float>((c.y[i] + oy) * scale + g_LetterboxY);
    }
    DrawImagePartQuad(wx[0], wy[0], wx[1], wy[1], wx[2], wy[2], wx[3], wy[3], image, sx, sy, sw, sh, 1);
}

// Sort scratch kept between frames, so sorting allocates nothing once the queue has reached its size.
std::vector<uint64_t> g_SortKeys;
std::vector<stDrawRequest> g_SortedQueue;

// Draw order: larger priority first, then `late` 0 before 1.
bool DrawsBefore(const stDrawRequest& a, const stDrawRequest& b) {
    if (a.priority != b.priority) return a.priority > b.priority;
    return a.late < b.late;
}

// How much of the queue is known to be in draw order: its first g_InOrder requests, as Append saw them
// come. When that is the whole queue, the flush need not read every request once more to find it
// sorted (a frame whose sprites all come in draw order, of one priority for instance). Anything done to
// g_DrawQueue other than through Append, ClearDrawQueue and the flush leaves the count short of the
// queue's size, and the flush checks the order itself.
constexpr size_t kOrderUnknown = SIZE_MAX;
size_t g_InOrder = 0;

// Puts a request at the end of the queue. The builders name the fields their kind uses and leave the rest
// to the request's own defaults, so the request is written once, field by field: made in place with
// emplace_back it was first zeroed whole (value initialisation) and then written again.
void Append(const stDrawRequest& r) {
    const size_t n = g_DrawQueue.size();
    if (n < g_InOrder) {
        g_InOrder = kOrderUnknown;  // the queue shrank behind our back: known again after the next sort
    } else if (g_InOrder == n && (n == 0 || !DrawsBefore(r, g_DrawQueue.back()))) {
        g_InOrder = n + 1;
    }
    g_DrawQueue.push_back(r);
}

// Sorts the queue into draw order, keeping the queueing order among equals.
void SortQueue() {
    const bool known = g_InOrder == g_DrawQueue.size();
    g_InOrder = g_DrawQueue.size();  // in order once this returns
    if (known || std::is_sorted(g_DrawQueue.begin(), g_DrawQueue.end(), DrawsBefore)) return;
    // One 64-bit key per request: the inverted priority, `late` and the queue position, so that a plain
    // sort of the keys is stable and only the keys move.
    const size_t n = g_DrawQueue.size();
    g_SortKeys.resize(n);
    for (size_t i = 0; i < n; ++i) {
        const stDrawRequest& r = g_DrawQueue[i];
        g_SortKeys[i] = static_cast<uint64_t>(0xFFFFu - r.priority) << 48 |
                        static_cast<uint64_t>(r.late) << 40 | static_cast<uint64_t>(i);
    }
    std::sort(g_SortKeys.begin(), g_SortKeys.end());
    g_SortedQueue.clear();
    g_SortedQueue.reserve(g_DrawQueue.capacity());
    for (uint64_t key : g_SortKeys) g_SortedQueue.push_back(g_DrawQueue[key & 0xFFFFFFFFFFull]);
    g_DrawQueue.swap(g_SortedQueue);
}

}  // namespace

void QueueImageDraw(stImageSet* set, const stRect* src, const stRect* dst, uint16_t priority, int angle,
                    float pivotX, float pivotY, stColor colour, int flip) {
    if (!set || set->IsEmpty() || !Visible(colour) || !src || !dst) return;
    if (!(src->w > 0) || !(src->h > 0) || !(dst->h > 0)) return;
    Append({.kind = eDrawRequestKind::Image,
            .set = set,
            .priority = priority,
            .colour = colour,
            .src = *src,
            .dst = *dst,
            .angle = angle,
            .pivotX = pivotX,
            .pivotY = pivotY,
            .flip = flip});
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
        // A plain set: an Image request from the set's first image, sized by image `entry`, with its
        // top-left corner at the position (`centred` does not apply) and the image's full height times
        // scaleY. The left and right clip fractions pick the columns drawn, which start at the position
        // (as a left clip moves an atlas picture to the frame's edge); the height is never clipped.
        int w = 0, h = 0;
        if (GetImageSize(set->handles[entry], &w, &h) != 0) return;
        stRect src;
        src.Set(w * clipLeft, 0, w * (clipRight - clipLeft), static_cast<float>(h));
        stRect dst;
        dst.Set(pos->x, pos->y, src.w * scaleX, h * scaleY);
        QueueImageDraw(set, &src, &dst, priority, angle, pivotX, pivotY, colour, flip);
        return;
    }
    Append({.kind = eDrawRequestKind::Atlas,
            .set = set,
            .priority = priority,
            .colour = colour,
            .src = {},
            .dst = {},
            .angle = angle,
            .pivotX = pivotX,
            .pivotY = pivotY,
            .flip = flip,
            .entry = entry,
            .x = pos->x,
            .y = pos->y,
            .scaleX = scaleX,
            .scaleY = scaleY,
            .centred = centred,
            .clipLeft = clipLeft,
            .clipTop = clipTop,
            .clipRight = clipRight,
            .clipBottom = clipBottom});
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
    Append({.kind = eDrawRequestKind::Gauge,
            .set = set,
            .priority = kGaugePriority,
            .colour = colour,
            .src = *src,
            .dst = {},
            .enabled = 1,
            .centreX = centre->x,
            .centreY = centre->y,
            .percent = percent,
            .startPercent = startPercent});
}

void PushDrawRequest(const stDrawRequest& request) { Append(request); }

void ClearDrawQueue() {
    g_DrawQueue.clear();
    g_InOrder = 0;
}

namespace {
// The kit's draw state as this flush last set it. Nothing but the queue draws while it executes, so a
// request whose set, colour and priority ask for the state already in force sets nothing (a run of
// sprites from one set, the common case, sets the state once).
struct AppliedState {
    int filter = -1;
    int blendIndex = -1, alpha = -1;  // -1: not set yet
    uint32_t rgb = 0xFFFFFFFFu;       // no colour has these bits set: not set yet
    int priority = -1;
};

void ApplyState(const stDrawRequest& r, AppliedState& applied) {
    const int filter = r.set->bilinear ? 1 : 0;
    if (filter != applied.filter) {
        SetDrawFilterMode(filter);
        applied.filter = filter;
    }
    if (r.set->blendMode != applied.blendIndex || r.colour.Alpha() != applied.alpha) {
        ApplyBlendMode(r.set->blendMode, r.colour.Alpha());
        applied.blendIndex = r.set->blendMode;
        applied.alpha = r.colour.Alpha();
    }
    const uint32_t rgb = r.colour.argb & 0x00FFFFFFu;
    if (rgb != applied.rgb) {
        SetDrawBrightness(r.colour.Red(), r.colour.Green(), r.colour.Blue());
        applied.rgb = rgb;
    }
    if (r.priority != applied.priority) {
        SetDrawDepth(r.priority / 65535.0f);
        applied.priority = r.priority;
    }
}
}  // namespace

void FlushDrawQueue() {
    SortQueue();
    AppliedState applied;
    for (const stDrawRequest& request : g_DrawQueue) {
        if (!request.set) continue;
        ApplyState(request, applied);
        switch (request.kind) {
            case eDrawRequestKind::Image:
                request.DrawImagePart();
                break;
            case eDrawRequestKind::Atlas:
                request.DrawAtlasPart();
                break;
            case eDrawRequestKind::Gauge:
                request.DrawGaugePart();
                break;
        }
    }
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
    int sx, sy, sw, sh;
    if (!Truncate(src.x, &sx) || !Truncate(src.y, &sy) || !Truncate(src.w, &sw) || !Truncate(src.h, &sh))
        return;
    const float w = src.w, h = src.h;
    Corners c = MakeCorners(-w / 2, -h / 2, w - w / 2, h - h / 2);
    ApplyFlip(c, flip);
    Scale(c, dst.w / w, dst.h / h);
    Turn(c, angle);
    DrawAt(c, dst.x + dst.w / 2, dst.y + dst.h / 2, set->handles[0], sx, sy, sw, sh);
}

void stDrawRequest::DrawAtlasPart() const {
    if (!set->atlas || entry >= set->atlas->rects.size()) return;
    const stAtlasRect& r = set->atlas->rects[entry];
    if (r.page >= set->pageHandles.size()) return;
    int left = r.x, top = r.y, width = r.w, height = r.h;
    int offsetX = r.trimX, offsetY = r.trimY;
    if (!(clipLeft <= 0 && clipTop <= 0 && clipRight >= 1 && clipBottom >= 1)) {
        int L, T, R, B;
        if (!Truncate(r.frameW * clipLeft, &L) || !Truncate(r.frameH * clipTop, &T) ||
            !Truncate(r.frameW * clipRight, &R) || !Truncate(r.frameH * clipBottom, &B))
            return;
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
    // Frame halves in whole pixels, the same on both sides of the centre so that a sprite placed by its
    // top-left corner lands exactly on it.
    const int halfW = r.frameW / 2, halfH = r.frameH / 2;
    const float cl = offsetX - halfW, ct = offsetY - halfH;
    Corners c = MakeCorners(cl, ct, cl + width, ct + height);
    ApplyFlip(c, flip);
    Scale(c, scaleX, scaleY);
    Turn(c, angle);
    float ox = x, oy = y;
    if (!centred) {
        ox += scaleX * halfW;
        oy += scaleY * halfH;
    }
    DrawAt(c, ox, oy, page, left, top, width, height);
}

void stDrawRequest::DrawGaugePart() const {
    if (!enabled || set->handles.empty() || set->handles[0] == -1) return;
    int sx, sy, sw, sh;
    if (!Truncate(src.x, &sx) || !Truncate(src.y, &sy) || !Truncate(src.w, &sw) || !Truncate(src.h, &sh))
        return;
    const int image = CreateSubImage(sx, sy, sw, sh, set->handles[0]);
    if (image == -1) return;
    // Placed and sized with the screen scale like every other request, so the gauge sits on its frame in
    // the smaller windows too.
    const double scale = g_ScreenScale;
    int cx, cy;
    if (Truncate(static_cast<float>(centreX * scale + g_LetterboxX), &cx) &&
        Truncate(static_cast<float>(centreY * scale + g_LetterboxY), &cy))
        DrawRadialGauge(cx, cy, percent, image, startPercent, scale);
    DeleteImage(image);
}
