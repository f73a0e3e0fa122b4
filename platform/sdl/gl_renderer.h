// The SDL kit's sprite renderer: one shader, a vertex batcher, blend modes and draw targets on OpenGL 3.3
// core. Consecutive draws that share texture, blend mode and filter go out in one draw call; everything
// queued is sent at FlushDraws, which PresentScreen, SetDrawTarget and pixel reads call first.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace sdlkit {

// Sends every batched vertex to the GPU. Cheap when nothing is batched.
void FlushDraws();
// Forgets every GL object of the renderer (the context is going away). Safe when nothing was made.
void ShutdownRenderer();
// Reads the pixels of the current draw target (the back buffer for -2), top row first, RGBA 8-bit.
// Flushes first. False when the kit has not started.
bool ReadDrawTargetPixels(std::vector<uint8_t>& rgba, int* width, int* height);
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

// Room for `quads` quads (four corners each: top-left, top-right, bottom-right, bottom-left) drawn with
// `texture` (0: plain white) under the current blend mode and filter, to be filled in by the caller before
// the next renderer call; starts a new batch when texture, blend or filter differ from the open one.
Vertex* AppendQuads(unsigned texture, bool ignoreAlpha, size_t quads);
// Appends one triangle list (count a multiple of 3; a remainder is dropped), each triangle as a quad.
void PushTriangles(unsigned texture, bool ignoreAlpha, const Vertex* vertices, int count);
// Appends one quad, corners in the order top-left, top-right, bottom-right, bottom-left.
void PushQuad(unsigned texture, bool ignoreAlpha, const Vertex* corners);
// Blend state of the next pushes (already checked and clamped by the kit functions).
void SetBlend(int mode, int param);
void SetFilter(int filter);
int GetBlendMode();
int GetBlendParam();
int GetFilter();
// Binds a framebuffer (0: the back buffer) of the given size as the draw target; flushes first.
void BindTarget(unsigned framebuffer, int width, int height);
// Size of the bound draw target in pixels.
void GetTargetSize(int* width, int* height);

}  // namespace gl
}  // namespace sdlkit
