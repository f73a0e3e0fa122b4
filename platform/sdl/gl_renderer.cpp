// OpenGL 3.3 core sprite renderer: shader, batcher, blend state, draw target binding and pixel reads.
#include "platform/sdl/gl_renderer.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

#include "platform/kit_core.h"
#include "platform/kit_draw.h"
#include "platform/sdl/sdl_kit.h"

namespace sdlkit {
namespace {

const char* const kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform vec2 uTargetSize;
uniform float uFlipY;
out vec2 vUv;
out vec4 vColour;
void main() {
    vec2 ndc = vec2(aPos.x / uTargetSize.x * 2.0 - 1.0, 1.0 - aPos.y / uTargetSize.y * 2.0);
    ndc.y *= uFlipY;
    gl_Position = vec4(ndc, 0.0, 1.0);
    vUv = aUv;
    vColour = aColour;
}
)";

// The fragment shader, compiled once per operation OP: 0 plain, 1 negative picture, 2 opaque with alpha
// test (blend mode 0), 3 multiply source, 4 premultiplied picture. The output colour is premultiplied by
// its alpha except under 2 and 3. One variant per operation keeps branches out of the per-pixel work.
// Each comes twice: GENERAL 1 for pictures drawn opaque or with the colour times 4, GENERAL 0 for every
// other draw, where the product of texel and brightness cannot pass 1 and the texel's alpha counts, so
// the clamp and the two uniforms drop out (a software rasteriser spends its time per pixel here).
const char* const kFragmentShader = R"(
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uTexture;
uniform float uIgnoreAlpha;
uniform float uColourScale;
out vec4 fragColour;
void main() {
    vec4 t = texture(uTexture, vUv);
#if GENERAL
    t.a = max(t.a, uIgnoreAlpha);
    vec3 c = min(t.rgb * vColour.rgb * uColourScale, vec3(1.0));
#else
    vec3 c = t.rgb * vColour.rgb;
#endif
    float a = t.a * vColour.a;
#if OP == 1
    fragColour = vec4((vec3(1.0) - c) * a, a);
#elif OP == 2
    if (t.a <= 0.0) discard;
    fragColour = vec4(c, 1.0);
#elif OP == 3
    fragColour = vec4(mix(vec3(1.0), c, a), a);
#elif OP == 4
    fragColour = vec4(c * vColour.a, a);
#else
    fragColour = vec4(c * a, a);
#endif
}
)";

constexpr int kOps = 5;

struct Program {
    GLuint id = 0;
    GLint uTargetSize = -1, uFlipY = -1, uIgnoreAlpha = -1, uTexture = -1, uColourScale = -1;
    // The uniform values last set (NaN: not yet), so unchanged ones are not sent again.
    float targetW = NAN, targetH = NAN, flipY = NAN, ignoreAlpha = NAN, colourScale = NAN;
};

struct Renderer {
    SDL_GLContext context = nullptr;  // the context the objects below belong to
    Program programs[kOps * 2];       // [op * 2 + general]
    GLuint vao = 0, vbo = 0, ebo = 0, white = 0;
    GLuint samplers[2] = {0, 0};
    // The vertex buffer is a stream: each flush appends behind the last one and only a full buffer is
    // replaced by fresh storage. The index buffer holds the fixed pattern of `indexQuads` quads.
    size_t vboBytes = 0, streamOffset = 0;
    size_t indexQuads = 0;
    // The open batch: four vertices per quad (a triangle is a quad whose last corner repeats its third).
    std::vector<gl::Vertex> vertices;
    unsigned batchTexture = 0;
    bool batchIgnoreAlpha = false;
    int batchMode = -1, batchParam = 0, batchFilter = 0;
    // The state of the next draws.
    int mode = kit::BlendNone, param = 255, filter = 0;
    // The GL blend state and program last set by a flush (nothing else in the kit touches them).
    int appliedMode = -1;
    GLuint appliedProgram = 0;
    GLuint framebuffer = 0;
    int targetW = 0, targetH = 0;
    uint64_t drawCalls = 0;
};
Renderer g_R;

GLuint Compile(GLenum type, const char* source) {
    GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        KitLog("sprite shader did not compile: %s", log);
    }
    return shader;
}

// Makes the GL objects when the current context has none yet (first use, or after a kit restart).
bool EnsureReady() {
    SDL_GLContext current = SDL_GL_GetCurrentContext();
    if (!current) return false;
    if (current == g_R.context) return true;
    // Keep the draw state and the open batch; only the GL objects are new.
    Renderer fresh;
    fresh.vertices = std::move(g_R.vertices);
    fresh.batchTexture = g_R.batchTexture;
    fresh.batchIgnoreAlpha = g_R.batchIgnoreAlpha;
    fresh.batchMode = g_R.batchMode;
    fresh.batchParam = g_R.batchParam;
    fresh.batchFilter = g_R.batchFilter;
    fresh.mode = g_R.mode;
    fresh.param = g_R.param;
    fresh.filter = g_R.filter;
    fresh.framebuffer = g_R.framebuffer;
    fresh.targetW = g_R.targetW;
    fresh.targetH = g_R.targetH;
    fresh.drawCalls = g_R.drawCalls;
    g_R = std::move(fresh);
    g_R.context = current;

    GLuint vs = Compile(GL_VERTEX_SHADER, kVertexShader);
    for (int variant = 0; variant < kOps * 2; ++variant) {
        const std::string source = "#version 330 core\n#define OP " + std::to_string(variant / 2) +
                                   "\n#define GENERAL " + std::to_string(variant % 2) + "\n" +
                                   kFragmentShader;
        GLuint fs = Compile(GL_FRAGMENT_SHADER, source.c_str());
        Program& p = g_R.programs[variant];
        p.id = glCreateProgram();
        glAttachShader(p.id, vs);
        glAttachShader(p.id, fs);
        glLinkProgram(p.id);
        glDeleteShader(fs);
        p.uTargetSize = glGetUniformLocation(p.id, "uTargetSize");
        p.uFlipY = glGetUniformLocation(p.id, "uFlipY");
        p.uIgnoreAlpha = glGetUniformLocation(p.id, "uIgnoreAlpha");
        p.uTexture = glGetUniformLocation(p.id, "uTexture");
        p.uColourScale = glGetUniformLocation(p.id, "uColourScale");
        glUseProgram(p.id);
        glUniform1i(p.uTexture, 0);
    }
    glUseProgram(0);
    glDeleteShader(vs);

    glGenVertexArrays(1, &g_R.vao);
    glGenBuffers(1, &g_R.vbo);
    glGenBuffers(1, &g_R.ebo);
    glBindVertexArray(g_R.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g_R.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g_R.ebo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(gl::Vertex), reinterpret_cast<void*>(0));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(gl::Vertex), reinterpret_cast<void*>(8));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(gl::Vertex), reinterpret_cast<void*>(16));

    const uint32_t whitePixel = 0xFFFFFFFFu;
    glGenTextures(1, &g_R.white);
    glBindTexture(GL_TEXTURE_2D, g_R.white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, &whitePixel);

    glGenSamplers(2, g_R.samplers);
    for (int i = 0; i < 2; ++i) {
        const GLint f = i == 0 ? GL_NEAREST : GL_LINEAR;
        glSamplerParameteri(g_R.samplers[i], GL_TEXTURE_MIN_FILTER, f);
        glSamplerParameteri(g_R.samplers[i], GL_TEXTURE_MAG_FILTER, f);
        glSamplerParameteri(g_R.samplers[i], GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glSamplerParameteri(g_R.samplers[i], GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    g_R.vertices.reserve(4 * 4096);
    return true;
}

// The shader operation a kit blend mode needs (see the fragment shader).
int BlendOp(int mode) {
    switch (mode) {
        case kit::BlendNone:
            return 2;
        case kit::BlendMultiply:
            return 3;
        case kit::BlendInverse:
            return 1;
        case kit::BlendPremultiplied:
            return 4;
        default:
            return 0;
    }
}

void SetUniform(GLint location, float* last, float value) {
    if (*last == value) return;
    glUniform1f(location, value);
    *last = value;
}

// Sets the GL blend state of a kit blend mode (unless a flush already did); returns the shader operation
// it needs.
int ApplyBlendState(int mode) {
    if (mode == g_R.appliedMode) return BlendOp(mode);
    g_R.appliedMode = mode;
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    switch (mode) {
        case kit::BlendNone:
            glDisable(GL_BLEND);
            break;
        case kit::BlendAlpha:
        case kit::BlendAlphaX4:
            glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case kit::BlendAdd:
        case kit::BlendAddX4:
            glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
            break;
        case kit::BlendSubtract:
            glBlendEquationSeparate(GL_FUNC_REVERSE_SUBTRACT, GL_FUNC_ADD);
            glBlendFuncSeparate(GL_ONE, GL_ONE, GL_ZERO, GL_ONE);
            break;
        case kit::BlendMultiply:
            glBlendFuncSeparate(GL_DST_COLOR, GL_ZERO, GL_ZERO, GL_ONE);
            break;
        case kit::BlendScreen:
            glBlendFuncSeparate(GL_ONE_MINUS_DST_COLOR, GL_ONE, GL_ZERO, GL_ONE);
            break;
        case kit::BlendInverse:
            glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case kit::BlendShade:
            glBlendFuncSeparate(GL_ZERO, GL_ONE_MINUS_SRC_ALPHA, GL_ZERO, GL_ONE);
            break;
        case kit::BlendPremultiplied:
            glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            break;
        case kit::BlendHalfAdd:
            glBlendColor(0.5f, 0.5f, 0.5f, 0.5f);
            glBlendFuncSeparate(GL_CONSTANT_COLOR, GL_ONE, GL_ZERO, GL_ONE);
            break;
        default:
            break;
    }
    return BlendOp(mode);
}

void CurrentTargetSize(int* w, int* h) {
    if (g_R.framebuffer == 0) {
        GetDrawableSize(w, h);
    } else {
        *w = g_R.targetW;
        *h = g_R.targetH;
    }
}

// Makes the index buffer hold the two triangles of at least `quads` quads (the EBO is bound).
void EnsureQuadIndices(size_t quads) {
    if (quads <= g_R.indexQuads) return;
    const size_t count = std::max(quads, static_cast<size_t>(16384));
    std::vector<uint32_t> indices(count * 6);
    for (size_t q = 0; q < count; ++q) {
        const uint32_t base = static_cast<uint32_t>(q * 4);
        uint32_t* i = &indices[q * 6];
        i[0] = base, i[1] = base + 1, i[2] = base + 2, i[3] = base, i[4] = base + 2, i[5] = base + 3;
    }
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    g_R.indexQuads = count;
}

// Copies the batch into the vertex stream (the VBO is bound); returns the index of its first vertex.
GLint StreamVertices() {
    constexpr size_t kStride = sizeof(gl::Vertex);
    const size_t bytes = g_R.vertices.size() * kStride;
    size_t offset = (g_R.streamOffset + kStride - 1) / kStride * kStride;
    if (bytes > g_R.vboBytes || offset + bytes > g_R.vboBytes) {
        // Fresh storage: the driver keeps the old one until the draws reading it are done.
        g_R.vboBytes = std::max({g_R.vboBytes, bytes, static_cast<size_t>(4) << 20});
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g_R.vboBytes), nullptr, GL_STREAM_DRAW);
        offset = 0;
    }
    // Nothing drawn so far reads this range, so the driver need not wait.
    void* target =
        glMapBufferRange(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes),
                         GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
    if (target) {
        std::memcpy(target, g_R.vertices.data(), bytes);
        glUnmapBuffer(GL_ARRAY_BUFFER);
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes),
                        g_R.vertices.data());
    }
    g_R.streamOffset = offset + bytes;
    return static_cast<GLint>(offset / kStride);
}

}  // namespace

void FlushDraws() {
    if (g_R.vertices.empty()) return;
    if (!EnsureReady()) {
        g_R.vertices.clear();
        return;
    }
    int w = 1, h = 1;
    CurrentTargetSize(&w, &h);
    glBindFramebuffer(GL_FRAMEBUFFER, g_R.framebuffer);
    glViewport(0, 0, w, h);
    // Rectangles (the plain white texture) keep their own colour in every mode.
    const bool x4 =
        (g_R.batchMode == kit::BlendAlphaX4 || g_R.batchMode == kit::BlendAddX4) && g_R.batchTexture;
    const int op = ApplyBlendState(g_R.batchMode);
    Program& p = g_R.programs[op * 2 + (x4 || g_R.batchIgnoreAlpha ? 1 : 0)];
    if (g_R.appliedProgram != p.id) {
        glUseProgram(p.id);
        g_R.appliedProgram = p.id;
    }
    const float targetW = static_cast<float>(std::max(w, 1)), targetH = static_cast<float>(std::max(h, 1));
    if (p.targetW != targetW || p.targetH != targetH) {
        glUniform2f(p.uTargetSize, targetW, targetH);
        p.targetW = targetW;
        p.targetH = targetH;
    }
    // Draw targets are kept top row first in their textures, like loaded images, so the picture is
    // turned upside down when drawing into one.
    SetUniform(p.uFlipY, &p.flipY, g_R.framebuffer == 0 ? 1.0f : -1.0f);
    SetUniform(p.uIgnoreAlpha, &p.ignoreAlpha, g_R.batchIgnoreAlpha ? 1.0f : 0.0f);
    SetUniform(p.uColourScale, &p.colourScale, x4 ? 4.0f : 1.0f);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, g_R.batchTexture ? g_R.batchTexture : g_R.white);
    glBindSampler(0, g_R.samplers[g_R.batchFilter ? 1 : 0]);
    glBindVertexArray(g_R.vao);
    glBindBuffer(GL_ARRAY_BUFFER, g_R.vbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g_R.ebo);
    const size_t quads = g_R.vertices.size() / 4;
    EnsureQuadIndices(quads);
    const GLint first = StreamVertices();
    glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr, first);
    ++g_R.drawCalls;
    g_R.vertices.clear();
}

void ShutdownRenderer() {
    g_R.vertices.clear();
    if (g_R.context && SDL_GL_GetCurrentContext() == g_R.context) {
        for (Program& p : g_R.programs) glDeleteProgram(p.id);
        glDeleteBuffers(1, &g_R.vbo);
        glDeleteBuffers(1, &g_R.ebo);
        glDeleteVertexArrays(1, &g_R.vao);
        glDeleteTextures(1, &g_R.white);
        glDeleteSamplers(2, g_R.samplers);
    }
    g_R.context = nullptr;
    g_R.framebuffer = 0;
    g_R.vboBytes = 0;
    g_R.streamOffset = 0;
    g_R.indexQuads = 0;
}

bool ReadDrawTargetPixels(std::vector<uint8_t>& rgba, int* width, int* height) {
    if (!SDL_GL_GetCurrentContext()) return false;
    FlushDraws();
    int w = 0, h = 0;
    CurrentTargetSize(&w, &h);
    if (w <= 0 || h <= 0) return false;
    glBindFramebuffer(GL_FRAMEBUFFER, g_R.framebuffer);
    std::vector<uint8_t> raw(static_cast<size_t>(w) * h * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    rgba.resize(raw.size());
    const size_t row = static_cast<size_t>(w) * 4;
    for (int y = 0; y < h; ++y) {
        // The back buffer is bottom row first; draw targets are top row first.
        const int from = g_R.framebuffer == 0 ? h - 1 - y : y;
        std::memcpy(&rgba[static_cast<size_t>(y) * row], &raw[static_cast<size_t>(from) * row], row);
    }
    *width = w;
    *height = h;
    return true;
}

uint64_t GetDrawCallCount() { return g_R.drawCalls; }

namespace gl {

namespace {
// Flushes and opens a new batch when the texture or the draw state differ from the open batch's.
void OpenBatch(unsigned texture, bool ignoreAlpha) {
    if (!g_R.vertices.empty() && texture == g_R.batchTexture && ignoreAlpha == g_R.batchIgnoreAlpha &&
        g_R.mode == g_R.batchMode && g_R.filter == g_R.batchFilter)
        return;
    FlushDraws();
    g_R.batchTexture = texture;
    g_R.batchIgnoreAlpha = ignoreAlpha;
    g_R.batchMode = g_R.mode;
    g_R.batchParam = g_R.param;
    g_R.batchFilter = g_R.filter;
}
}  // namespace

Vertex* AppendQuads(unsigned texture, bool ignoreAlpha, size_t quads) {
    OpenBatch(texture, ignoreAlpha);
    const size_t used = g_R.vertices.size();
    g_R.vertices.resize(used + quads * 4);
    return g_R.vertices.data() + used;
}

void PushTriangles(unsigned texture, bool ignoreAlpha, const Vertex* vertices, int count) {
    if (count < 3) return;
    const size_t triangles = static_cast<size_t>(count / 3);
    Vertex* out = AppendQuads(texture, ignoreAlpha, triangles);
    for (size_t t = 0; t < triangles; ++t, out += 4, vertices += 3) {
        out[0] = vertices[0], out[1] = vertices[1], out[2] = vertices[2], out[3] = vertices[2];
    }
}

void PushQuad(unsigned texture, bool ignoreAlpha, const Vertex* corners) {
    std::memcpy(AppendQuads(texture, ignoreAlpha, 1), corners, 4 * sizeof(Vertex));
}

void SetBlend(int mode, int param) {
    g_R.mode = mode;
    g_R.param = param;
}
void SetFilter(int filter) { g_R.filter = filter; }
int GetBlendMode() { return g_R.mode; }
int GetBlendParam() { return g_R.param; }
int GetFilter() { return g_R.filter; }

void BindTarget(unsigned framebuffer, int width, int height) {
    FlushDraws();
    g_R.framebuffer = framebuffer;
    g_R.targetW = width;
    g_R.targetH = height;
    if (SDL_GL_GetCurrentContext()) glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
}

void GetTargetSize(int* width, int* height) { CurrentTargetSize(width, height); }

}  // namespace gl
}  // namespace sdlkit
