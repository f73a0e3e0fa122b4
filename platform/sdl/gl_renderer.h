// The SDL kit's sprite renderer: one shader, a vertex batcher, blend modes and draw targets on OpenGL 3.3
// core. Consecutive draws that share texture, blend mode, filter and opacity go out in one draw call;
// everything queued (with the clears between) is sent at FlushDraws, which PresentScreen, SetDrawTarget,
// pixel reads and texture deletions call first. Pictures opaque where they are drawn go out without
// blending, what a later opaque quad covers over the whole target is dropped unsent, and a batch under
// opaque quads that cover a band along an edge of the target is drawn only inside what they leave.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sdlkit {

// Sends everything drawn since the last submission to the GPU. Cheap when nothing is waiting. Draws wait
// until then (batches closed on the way are kept in order), so that a frame's picture is known whole: what
// a later opaque quad covers over the whole target, and the clear under it, is never drawn.
void FlushDraws();
// Clears the back buffer with the colour (0..1 each) over its real drawable of the given size, in order
// with the draws around it (a clear that a later opaque quad covers whole is dropped).
void ClearBackBuffer(float red, float green, float blue, int drawableWidth, int drawableHeight);
// Forgets every GL object of the renderer (the context is going away). Safe when nothing was made.
void ShutdownRenderer();
// Reads the pixels of the current draw target (the back buffer for -2), top row first, RGBA 8-bit.
// Flushes first. False when the kit has not started.
bool ReadDrawTargetPixels(std::vector<uint8_t>& rgba, int* width, int* height);
// Off: batches meant for the back buffer are dropped at the flush instead of drawn (see
// SetBackBufferDrawing); batches for an image target are drawn either way.
void SetBackBufferDrawn(bool drawn);
bool IsBackBufferDrawn();
// Number of GL draw calls made since start (the batching tests and the benchmark read it).
uint64_t GetDrawCallCount();

namespace gl {

// One vertex of the sprite shader: window position, texture coordinate (0..1) and colour multiplier
// (brightness red, green, blue and the blend parameter, 0..255; blend modes 12 and 13 multiply the colour
// by 4 in the shader).
struct Vertex {
    float x, y, u, v;
    uint8_t r, g, b, a;
};

// Quads smaller than this many window pixels are never checked for opacity: they cannot cover a whole
// tile of a tiled software rasteriser (64 x 64), and keeping them out keeps runs of small sprites in one
// batch whatever their pictures hold.
constexpr float kOpaqueCheckArea = 64.0f * 64.0f;

// The draw state and the open batch, read by the inline fast path below (the drawing slice queues
// thousands of sprites a frame through it). Owned by the renderer; touch only through the functions.
struct BatchState {
    // The state of the next draws.
    int mode = 0, param = 255, filter = 0;
    // Every vertex (four per quad) drawn since the last submission; the open batch is the part from
    // `start` on, and what its quads share follows.
    Vertex* vertices = nullptr;
    size_t count = 0, capacity = 0;
    size_t start = 0;
    unsigned texture = 0;
    bool ignoreAlpha = false;
    bool opaque = false;  // every quad covers what lies under it: drawn without blending
    int batchMode = -1, batchFilter = 0;
    bool scissored = false;  // the batch is drawn only inside this window rectangle
    int scissorLeft = 0, scissorTop = 0, scissorRight = 0, scissorBottom = 0;
};
extern BatchState g_Batch;

// The slow path of AppendQuads: flushes or grows, then appends.
Vertex* AppendQuadsSlow(unsigned texture, bool ignoreAlpha, bool opaque, size_t quads);

// Room for `quads` quads (four corners each: top-left, top-right, bottom-right, bottom-left) drawn with
// `texture` (0: plain white) under the current blend mode and filter, to be filled in by the caller before
// the next renderer call; starts a new batch when texture, blend, filter or opacity differ from the open
// one. `opaque`: the caller has made sure every pixel of these quads is written whole (the blend mode's
// result is the drawn colour alone), so they are drawn without blending.
inline Vertex* AppendQuads(unsigned texture, bool ignoreAlpha, bool opaque, size_t quads) {
    BatchState& b = g_Batch;
    const size_t n = quads * 4;
    if (b.count != b.start && texture == b.texture && ignoreAlpha == b.ignoreAlpha && opaque == b.opaque &&
        b.mode == b.batchMode && b.filter == b.batchFilter && !b.scissored && b.count + n <= b.capacity) {
        Vertex* v = b.vertices + b.count;
        b.count += n;
        return v;
    }
    return AppendQuadsSlow(texture, ignoreAlpha, opaque, quads);
}
// Room for one quad drawn only inside the window rectangle [left, right) x [top, bottom) of the target
// (pixels, y down), in a batch of its own: the caller knows that nothing outside it would change.
Vertex* AppendScissoredQuad(unsigned texture, bool ignoreAlpha, int left, int top, int right, int bottom);
// True when the current blend mode leaves the target as it was wherever a picture's texel alpha is 0
// (every mode but premultiplied, whose colour is added whatever its alpha).
inline bool ModeSkipsClearTexels(int mode) { return mode != 14; }
// True when the current blend mode writes a picture's colour alone wherever its alpha (texel alpha times
// the blend parameter) is 1, so an opaque picture may be drawn without blending: none, alpha, alpha x4
// and premultiplied.
inline bool ModeAllowsOpaque(int mode) { return mode == 0 || mode == 1 || mode == 12 || mode == 14; }

// Appends one triangle list (count a multiple of 3; a remainder is dropped), each triangle as a quad.
void PushTriangles(unsigned texture, bool ignoreAlpha, const Vertex* vertices, int count);
// Appends one quad, corners in the order top-left, top-right, bottom-right, bottom-left.
void PushQuad(unsigned texture, bool ignoreAlpha, const Vertex* corners);
// Blend state of the next pushes (already checked and clamped by the kit functions).
inline void SetBlend(int mode, int param) {
    g_Batch.mode = mode;
    g_Batch.param = param;
}
inline void SetFilter(int filter) { g_Batch.filter = filter; }
inline int GetBlendMode() { return g_Batch.mode; }
inline int GetBlendParam() { return g_Batch.param; }
inline int GetFilter() { return g_Batch.filter; }
// Binds a framebuffer (0: the back buffer) of the given size as the draw target; flushes first.
void BindTarget(unsigned framebuffer, int width, int height);
// Size of the bound draw target in pixels.
void GetTargetSize(int* width, int* height);

}  // namespace gl
}  // namespace sdlkit
