// The draw queue: every sprite of a frame is queued with a priority, sorted (larger priority further
// back, drawn first; equal priorities keep their queueing order) and drawn through the kit in order.
// Requests are in logical 1280x720 coordinates; execution maps them into the window with the screen
// scale and the letterbox bars.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/draw_types.h"

struct stImageSet;

enum class eDrawRequestKind : int {
    Image = 0,
    Atlas = 1,
    Gauge = 3,
};

// One queued draw. Requests are plain values, copied into the queue; `set` must stay valid until the
// queue has been executed.
struct stDrawRequest {
    eDrawRequestKind kind = eDrawRequestKind::Image;
    stImageSet* set = nullptr;
    uint16_t priority = 0;  // larger is drawn earlier (further back)
    uint8_t late = 0;       // tie-break: 0 sorts before 1 at equal priority; queued as 0
    stColor colour;         // alpha: blend parameter; red, green, blue multiply the picture
    // Image and Gauge: the rectangle of the set's first image, in its pixels.
    stRect src;
    // Image: the destination, logical pixels.
    stRect dst;
    // Image and Atlas: 16-bit angle (turns about the destination centre / the frame centre), the pivot
    // (stored; the drawing always turns about the centre) and the flip (0 none, 1 left-right, 2
    // top-bottom, 3 both).
    int angle = 0;
    float pivotX = 0.5f, pivotY = 0.5f;
    int flip = 0;
    // Atlas: entry number, logical position, scale, placement and the visible window as fractions 0-1 of
    // the untrimmed frame.
    uint32_t entry = 0;
    float x = 0, y = 0;
    float scaleX = 1, scaleY = 1;
    bool centred = false;  // position is the frame's centre (true) or its top-left corner
    float clipLeft = 0, clipTop = 0, clipRight = 1, clipBottom = 1;
    // Gauge: centre in logical pixels and the arc in percent (100 a full turn).
    uint8_t enabled = 0;
    float centreX = 0, centreY = 0;
    double percent = 0, startPercent = 0;

    // Draws the request through the kit: filter, blend, brightness and depth, then the picture.
    void Execute() const;
    void DrawImagePart() const;
    void DrawAtlasPart() const;
    void DrawGaugePart() const;
};

// The frame's requests. The start-up reserves room for 1000.
extern std::vector<stDrawRequest> g_DrawQueue;

// Image set used by every gauge.
constexpr int kGaugeImageSet = 44;
// Priority of every gauge.
constexpr uint16_t kGaugePriority = 33267;

// Queues a rectangle `src` of the set's first image stretched into `dst` (logical pixels), turned by
// `angle` about the centre of `dst`. Nothing is queued for an empty set, an alpha of 0, or a source
// width, source height or destination height of 0 or less (a destination width of 0 or less is queued).
void QueueImageDraw(stImageSet* set, const stRect* src, const stRect* dst, uint16_t priority, int angle,
                    float pivotX, float pivotY, stColor colour, int flip);
// QueueImageDraw on g_ImageSets[slot], angle 0, pivot 0.5, 0.5, no flip.
void DrawImageRect(int slot, const stRect* src, const stRect* dst, uint16_t priority, stColor colour);
// QueueImageDraw with angle 0, pivot 0.5, 0.5.
void DrawImageRectOfSet(stImageSet* set, const stRect* src, const stRect* dst, uint16_t priority,
                        stColor colour, int flip);
// QueueImageDraw on g_ImageSets[slot].
void DrawImageRectEx(int slot, const stRect* src, const stRect* dst, uint16_t priority, int angle,
                     float pivotX, float pivotY, stColor colour, int flip);

// Queues atlas entry `entry` of the set at `pos` (logical pixels; the frame's centre when `centred`,
// else its top-left corner), scaled, turned about the frame centre, flipped and clipped to the window
// (clipLeft, clipTop)-(clipRight, clipBottom) of the frame (0, 0, 1, 1: the whole entry). Nothing is
// queued for an empty set, an alpha of 0 or an entry out of range. On a plain set (no atlas table) it
// queues an Image request of image `entry`'s size from the set's first image: top-left corner at `pos`,
// the columns between the left and right clip fractions, the full height (times the scale).
void QueueAtlasDraw(stImageSet* set, uint32_t entry, const stPoint* pos, uint16_t priority, int angle,
                    int flip, float pivotX, float pivotY, float scaleX, float scaleY, stColor colour,
                    int ignored, bool centred, float clipLeft, float clipTop, float clipRight,
                    float clipBottom);
// QueueAtlasDraw on g_ImageSets[slot], angle 0, no flip, pivot 0.5, 0.5.
void DrawAtlasSprite(int slot, uint32_t entry, const stPoint* pos, uint16_t priority, int ignored,
                     float scaleX, float scaleY, stColor colour, int ignored2, bool centred, float clipLeft,
                     float clipTop, float clipRight, float clipBottom);
// QueueAtlasDraw with angle 0, no flip, pivot 0.5, 0.5.
void DrawAtlasSpriteOfSet(stImageSet* set, uint32_t entry, const stPoint* pos, uint16_t priority, int ignored,
                          float scaleX, float scaleY, stColor colour, int ignored2, bool centred,
                          float clipLeft, float clipTop, float clipRight, float clipBottom);
// QueueAtlasDraw on g_ImageSets[slot].
void DrawAtlasSpriteEx(int slot, uint32_t entry, const stPoint* pos, uint16_t priority, int angle, int flip,
                       float pivotX, float pivotY, float scaleX, float scaleY, stColor colour, int ignored,
                       bool centred, float clipLeft, float clipTop, float clipRight, float clipBottom);

// Queues a radial gauge: the rectangle `src` of image set 44's first image, centred on `centre`
// (logical pixels), swept clockwise from the top from startPercent to percent (100 a full turn), at
// priority 33267. Nothing is queued when set 44 is empty, the alpha is 0 or src is empty.
void QueueGaugeDraw(const stRect* src, const stPoint* centre, int ignored, stColor colour, double ignored2,
                    double percent, double startPercent);

// Appends a copy of the request.
void PushDrawRequest(const stDrawRequest& request);
// Empties the queue (its capacity stays).
void ClearDrawQueue();
// Sorts the queue (stable, by priority, then `late`) and executes every request; the queue stays filled.
void FlushDrawQueue();
