// OpenGL 3.3 core sprite renderer: shader, batcher, blend state, draw target binding and pixel reads.
#include "platform/sdl/gl_renderer.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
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
// Every corner of a quad (and of a gauge's triangles) carries the same colour: flat, it is taken from one
// corner instead of being interpolated, which a software rasteriser sets up per triangle.
flat out vec4 vColour;
void main() {
    vec2 ndc = vec2(aPos.x / uTargetSize.x * 2.0 - 1.0, 1.0 - aPos.y / uTargetSize.y * 2.0);
    ndc.y *= uFlipY;
    gl_Position = vec4(ndc, 0.0, 1.0);
    vUv = aUv;
    vColour = aColour;
}
)";

// The fragment shader, compiled once per operation OP: 0 plain, 1 negative picture, 2 opaque with alpha
// test (blend mode 0), 3 multiply source, 4 premultiplied picture, 5 opaque picture (drawn without
// blending and without a discard, which a tiled software rasteriser draws fastest and lets it drop what
// the quad covers whole). The output colour is premultiplied by its alpha except under 2, 3 and 5. One
// variant per operation keeps branches out of the per-pixel work. Each comes twice: GENERAL 1 for pictures
// drawn opaque or with the colour times 4, GENERAL 0 for every other draw, where the product of texel and
// brightness cannot pass 1 and the texel's alpha counts, so the clamp and the two uniforms drop out (a
// software rasteriser spends its time per pixel here).
const char* const kFragmentShader = R"(
in vec2 vUv;
flat in vec4 vColour;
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
#elif OP == 5
    fragColour = vec4(c, 1.0);
#else
    fragColour = vec4(c * a, a);
#endif
}
)";

// A software GL draws nothing of a frame before its commands are flushed. The back buffer's first draw
// calls (the backgrounds, most of a frame's pixels) are flushed as soon as they are sent and then every
// kFlushEveryDraws more, so the rasteriser threads draw while the rest of the frame is still being set up
// instead of starting at the swap.
constexpr size_t kFirstFlushDraws = 16, kFlushEveryDraws = 96;

constexpr int kOps = 6;
constexpr int kOpaqueOp = 5;
// The applied-state value of drawing without blending for an opaque batch.
constexpr int kOpaqueState = -2;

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
    // The GL blend state and program last set by a flush (nothing else in the kit touches them).
    int appliedMode = -1;
    GLuint appliedProgram = 0;
    GLuint framebuffer = 0;
    int targetW = 0, targetH = 0;
    uint64_t drawCalls = 0;
};
Renderer g_R;
bool g_BackBufferDrawn = true;
// The open batch (four vertices per quad; a triangle is a quad whose last corner repeats its third) lives
// in gl::g_Batch, outside the GL objects, so a new context keeps it.
gl::BatchState& g_B = gl::g_Batch;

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
    // Keep the target; only the GL objects are new (the draw state and the open batch live in g_Batch).
    Renderer fresh;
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
    if (mode == g_R.appliedMode) return mode == kOpaqueState ? kOpaqueOp : BlendOp(mode);
    g_R.appliedMode = mode;
    if (mode == kOpaqueState) {
        glDisable(GL_BLEND);
        return kOpaqueOp;
    }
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

// Copies every waiting vertex into the vertex stream (the VBO is bound); returns the index of the first.
GLint StreamVertices() {
    constexpr size_t kStride = sizeof(gl::Vertex);
    const size_t bytes = g_B.count * kStride;
    size_t offset = (g_R.streamOffset + kStride - 1) / kStride * kStride;
    if (bytes > g_R.vboBytes || offset + bytes > g_R.vboBytes) {
        // Fresh storage: the driver keeps the old one until the draws reading it are done. A software GL
        // makes it at once, page faults and all (4 MB cost 12-15 ms on a machine whose faults are slow: a
        // missed frame), so the stream starts small (512 KB: some 30 frames of a busy stage) and grows to
        // four times a flush that outgrows it.
        g_R.vboBytes = std::max({g_R.vboBytes, 4 * bytes, static_cast<size_t>(512) << 10});
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g_R.vboBytes), nullptr, GL_STREAM_DRAW);
        offset = 0;
    }
    // Nothing drawn so far reads this range, so the driver need not wait.
    void* target =
        glMapBufferRange(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes),
                         GL_MAP_WRITE_BIT | GL_MAP_INVALIDATE_RANGE_BIT | GL_MAP_UNSYNCHRONIZED_BIT);
    if (target) {
        std::memcpy(target, g_B.vertices, bytes);
        glUnmapBuffer(GL_ARRAY_BUFFER);
    } else {
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes),
                        g_B.vertices);
    }
    g_R.streamOffset = offset + bytes;
    return static_cast<GLint>(offset / kStride);
}

// One step of the waiting frame: a closed batch (its state and its vertices in g_B) or a clear.
struct Command {
    bool clear = false;
    // A batch.
    unsigned texture = 0;
    bool ignoreAlpha = false, opaque = false;
    int mode = 0, filter = 0;
    bool scissored = false;
    int left = 0, top = 0, right = 0, bottom = 0;  // the scissor, window pixels, y down
    size_t first = 0, count = 0;                   // vertices
    // A clear.
    float red = 0, green = 0, blue = 0;
    int width = 0, height = 0;  // the drawable cleared
};
std::vector<Command> g_Commands;

// Closes the open batch: its vertices stay where they are and a command names them.
void CloseBatch() {
    if (g_B.count == g_B.start) return;
    Command c;
    c.texture = g_B.texture;
    c.ignoreAlpha = g_B.ignoreAlpha;
    c.opaque = g_B.opaque;
    c.mode = g_B.batchMode;
    c.filter = g_B.batchFilter;
    c.scissored = g_B.scissored;
    c.left = g_B.scissorLeft, c.top = g_B.scissorTop, c.right = g_B.scissorRight,
    c.bottom = g_B.scissorBottom;
    c.first = g_B.start;
    c.count = g_B.count - g_B.start;
    g_Commands.push_back(c);
    g_B.start = g_B.count;
}

// Drops everything waiting without drawing it.
void DropWaiting() {
    g_Commands.clear();
    g_B.count = g_B.start = 0;
}

// True when the quad (four corners from v) is an upright rectangle holding every pixel of a w x h target.
bool CoversTarget(const gl::Vertex* v, int w, int h) {
    if (v[0].y != v[1].y || v[2].y != v[3].y || v[0].x != v[3].x || v[1].x != v[2].x) return false;
    const float left = std::min(v[0].x, v[1].x), right = std::max(v[0].x, v[1].x);
    const float top = std::min(v[0].y, v[3].y), bottom = std::max(v[0].y, v[3].y);
    return left <= 0 && top <= 0 && right >= static_cast<float>(w) && bottom >= static_cast<float>(h);
}

// The last quad that covers the whole target opaquely: its command and its first vertex, or the command
// count when there is none. Everything before it would be drawn over whole.
size_t LastCover(int w, int h, size_t* firstVertex) {
    for (size_t i = g_Commands.size(); i-- > 0;) {
        const Command& c = g_Commands[i];
        if (c.clear || !c.opaque) continue;
        for (size_t q = c.count / 4; q-- > 0;) {
            if (CoversTarget(g_B.vertices + c.first + q * 4, w, h)) {
                *firstVertex = c.first + q * 4;
                return i;
            }
        }
    }
    return g_Commands.size();
}

// The scissor, texture and sampler bindings as this flush last set them, so that a batch sends only the
// ones that differ from the batch before it (the batches of a frame mostly share them). Forgotten at the
// start of every flush and by every clear: between flushes the image store binds textures of its own.
struct BatchBindings {
    bool known = false;
    bool scissored = false;
    int left = 0, bottom = 0, width = 0, height = 0;
    GLuint texture = 0, sampler = 0;
};
BatchBindings g_Bindings;

void ForgetBatchBindings() { g_Bindings.known = false; }

void ApplyBatchBindings(const Command& c, int targetH) {
    BatchBindings& b = g_Bindings;
    if (c.scissored) {
        // The back buffer's rows count from the bottom; draw targets are turned upside down when drawn in.
        const int left = c.left, bottom = g_R.framebuffer == 0 ? targetH - c.bottom : c.top;
        const int width = c.right - c.left, height = c.bottom - c.top;
        if (!b.known || !b.scissored) glEnable(GL_SCISSOR_TEST);
        if (!b.known || !b.scissored || b.left != left || b.bottom != bottom || b.width != width ||
            b.height != height)
            glScissor(left, bottom, width, height);
        b.scissored = true;
        b.left = left, b.bottom = bottom, b.width = width, b.height = height;
    } else {
        if (!b.known || b.scissored) glDisable(GL_SCISSOR_TEST);
        b.scissored = false;
    }
    const GLuint texture = c.texture ? c.texture : g_R.white;
    if (!b.known || b.texture != texture) glBindTexture(GL_TEXTURE_2D, texture);
    const GLuint sampler = g_R.samplers[c.filter ? 1 : 0];
    if (!b.known || b.sampler != sampler) glBindSampler(0, sampler);
    b.texture = texture;
    b.sampler = sampler;
    b.known = true;
}

// A window rectangle in pixels, y down: [left, right) x [top, bottom).
struct Window {
    int left = 0, top = 0, right = 0, bottom = 0;
    bool Empty() const { return left >= right || top >= bottom; }
};

// An upright opaque quad's extent, window pixels.
struct Extent {
    float left, top, right, bottom;
};

// True when the extents' [lo, hi) spans (`lo` and `hi` pick the axis) together reach from `from` to `to`
// without a gap.
bool SpansCover(std::vector<Extent>& extents, float Extent::*lo, float Extent::*hi, float from, float to) {
    std::sort(extents.begin(), extents.end(),
              [lo](const Extent& a, const Extent& b) { return a.*lo < b.*lo; });
    float reach = from;
    for (const Extent& e : extents) {
        if (e.*lo > reach) return false;
        reach = std::max(reach, e.*hi);
        if (reach >= to) return true;
    }
    return reach >= to;
}

// How far one side of `v` moves in once the quads `covers` are drawn: the deepest band along that side
// that the quads reaching past the side cover from end to end. `side`: 0 top, 1 bottom, 2 left, 3 right.
// A row or column counts only when its pixel centres lie half a pixel or more inside the quads, so the
// rasteriser's rounding of the quad edges cannot leave one of its pixels unwritten.
int MovedSide(const Window& v, const std::vector<Extent>& covers, int side) {
    const bool rows = side < 2;  // the band runs along the rows (top and bottom sides)
    float Extent::*lo = rows ? &Extent::left : &Extent::top;
    float Extent::*hi = rows ? &Extent::right : &Extent::bottom;
    const float from = static_cast<float>(rows ? v.left : v.top),
                to = static_cast<float>(rows ? v.right : v.bottom);
    // The quads reaching past the side, by how deep they reach in (deepest last).
    std::vector<std::pair<float, Extent>> reaching;
    for (const Extent& e : covers) {
        float depth = 0;  // the quad's inner edge, as a distance in from the side
        switch (side) {
            case 0:
                if (e.top > static_cast<float>(v.top)) continue;
                depth = e.bottom - static_cast<float>(v.top);
                break;
            case 1:
                if (e.bottom < static_cast<float>(v.bottom)) continue;
                depth = static_cast<float>(v.bottom) - e.top;
                break;
            case 2:
                if (e.left > static_cast<float>(v.left)) continue;
                depth = e.right - static_cast<float>(v.left);
                break;
            default:
                if (e.right < static_cast<float>(v.right)) continue;
                depth = static_cast<float>(v.right) - e.left;
                break;
        }
        if (depth >= 1.0f) reaching.push_back({depth, e});
    }
    std::sort(reaching.begin(), reaching.end(),
              [](const std::pair<float, Extent>& a, const std::pair<float, Extent>& b) {
                  return a.first > b.first;
              });
    // Taken deepest first, the band is as deep as the shallowest quad needed to close the span.
    std::vector<Extent> taken;
    for (const auto& [depth, e] : reaching) {
        taken.push_back(e);
        if (!SpansCover(taken, lo, hi, from, to)) continue;
        switch (side) {
            case 0:
                return std::max(v.top, static_cast<int>(std::floor(e.bottom)));
            case 1:
                return std::min(v.bottom, static_cast<int>(std::ceil(e.top)));
            case 2:
                return std::max(v.left, static_cast<int>(std::floor(e.right)));
            default:
                return std::min(v.right, static_cast<int>(std::ceil(e.left)));
        }
    }
    return side == 0 ? v.top : side == 1 ? v.bottom : side == 2 ? v.left : v.right;
}

// `v` less the bands along its sides that the quads `covers` hide whole.
Window Uncovered(Window v, const std::vector<Extent>& covers) {
    for (bool moved = true; moved && !v.Empty();) {
        const Window before = v;
        v.top = MovedSide(v, covers, 0);
        v.bottom = MovedSide(v, covers, 1);
        v.left = MovedSide(v, covers, 2);
        v.right = MovedSide(v, covers, 3);
        moved = v.left != before.left || v.top != before.top || v.right != before.right ||
                v.bottom != before.bottom;
    }
    return v;
}

// Later opaque quads hide parts of the target from the batches under them: each batch from `from` on is
// drawn only inside the rectangle that the opaque upright quads after it leave uncovered (its scissor, or
// an empty one when nothing of it would be seen). The pixels it no longer draws are written whole by a
// later quad, so the picture stays the same. Clears are left as they are.
void ScissorCoveredBatches(size_t from, int w, int h) {
    constexpr size_t kMostCovers = 64;  // beyond these, more opaque quads are not looked at
    std::vector<Extent> covers;
    Window v{0, 0, w, h};
    for (size_t i = g_Commands.size(); i-- > from;) {
        Command& c = g_Commands[i];
        if (c.clear) continue;
        const bool opaque = c.opaque && !c.scissored;
        if (v.left > 0 || v.top > 0 || v.right < w || v.bottom < h) {
            Window s = v;
            if (c.scissored) {
                s.left = std::max(s.left, c.left), s.top = std::max(s.top, c.top);
                s.right = std::min(s.right, c.right), s.bottom = std::min(s.bottom, c.bottom);
            }
            if (s.Empty()) s = Window{};
            c.scissored = true;
            c.left = s.left, c.top = s.top, c.right = s.right, c.bottom = s.bottom;
        }
        if (!opaque || v.Empty()) continue;
        const size_t before = covers.size();
        for (size_t q = 0; q < c.count / 4 && covers.size() < kMostCovers; ++q) {
            const gl::Vertex* p = g_B.vertices + c.first + q * 4;
            if (p[0].y != p[1].y || p[2].y != p[3].y || p[0].x != p[3].x || p[1].x != p[2].x) continue;
            covers.push_back({std::min(p[0].x, p[1].x), std::min(p[0].y, p[3].y), std::max(p[0].x, p[1].x),
                              std::max(p[0].y, p[3].y)});
        }
        if (covers.size() != before) v = Uncovered(v, covers);
    }
}

// Gives each quad of a short opaque batch from `from` on a command of its own (the cover's batch from its
// covering quad on), so that a quad under a later one of the same batch can be cut to what stays uncovered
// (a background layer over the farther one, both opaque from one sheet). Only the commands from `from` on
// are kept; returns the index to draw from (0), the cover's place taken by its own command.
size_t SplitOpaqueBatches(size_t from, size_t cover, size_t coverVertex) {
    constexpr size_t kMostQuads = 8;  // longer opaque runs stay one draw call
    std::vector<Command> split;
    split.reserve(g_Commands.size() - from + kMostQuads);
    for (size_t i = from; i < g_Commands.size(); ++i) {
        Command c = g_Commands[i];
        if (i == cover) {
            c.count = c.first + c.count - coverVertex;
            c.first = coverVertex;
        }
        if (c.clear || !c.opaque || c.scissored || c.count / 4 < 2 || c.count / 4 > kMostQuads) {
            split.push_back(c);
            continue;
        }
        for (size_t q = 0; q < c.count / 4; ++q) {
            Command one = c;
            one.first = c.first + q * 4;
            one.count = 4;
            split.push_back(one);
        }
    }
    g_Commands.swap(split);
    return 0;
}

void DrawBatch(const Command& c, size_t first, GLint base, int w, int h) {
    // Rectangles (the plain white texture) keep their own colour in every mode.
    const bool x4 = (c.mode == kit::BlendAlphaX4 || c.mode == kit::BlendAddX4) && c.texture;
    const int op = ApplyBlendState(c.opaque ? kOpaqueState : c.mode);
    Program& p = g_R.programs[op * 2 + (x4 || c.ignoreAlpha ? 1 : 0)];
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
    SetUniform(p.uIgnoreAlpha, &p.ignoreAlpha, c.ignoreAlpha ? 1.0f : 0.0f);
    SetUniform(p.uColourScale, &p.colourScale, x4 ? 4.0f : 1.0f);
    ApplyBatchBindings(c, h);
    const size_t quads = (c.first + c.count - first) / 4;
    glDrawElementsBaseVertex(GL_TRIANGLES, static_cast<GLsizei>(quads * 6), GL_UNSIGNED_INT, nullptr,
                             base + static_cast<GLint>(first));
    ++g_R.drawCalls;
}

}  // namespace

void FlushDraws() {
    CloseBatch();
    if (g_Commands.empty()) return;
    if (g_R.framebuffer == 0 && !g_BackBufferDrawn) {
        DropWaiting();
        return;
    }
    if (!EnsureReady()) {
        DropWaiting();
        return;
    }
    int w = 1, h = 1;
    CurrentTargetSize(&w, &h);
    glBindFramebuffer(GL_FRAMEBUFFER, g_R.framebuffer);
    // Whatever lies under the last opaque quad that covers the whole target is never seen.
    size_t coverVertex = 0;
    const size_t lastCover = LastCover(w, h, &coverVertex);
    const size_t from =
        SplitOpaqueBatches(lastCover < g_Commands.size() ? lastCover : 0, lastCover, coverVertex);
    const size_t cover = g_Commands.size();  // the cover's batch now starts at its covering quad
    ScissorCoveredBatches(from, w, h);
    GLint base = 0;
    bool streamed = false;
    bool targetViewport = false;  // the viewport is the target's (a clear sets its drawable's)
    ForgetBatchBindings();
    size_t drawn = 0;
    for (size_t i = from; i < g_Commands.size(); ++i) {
        const Command& c = g_Commands[i];
        if (c.clear) {
            glDisable(GL_SCISSOR_TEST);
            glViewport(0, 0, c.width, c.height);
            glClearColor(c.red, c.green, c.blue, 1.0f);
            glClear(GL_COLOR_BUFFER_BIT);
            ForgetBatchBindings();
            targetViewport = false;
            continue;
        }
        if (c.scissored && (c.left >= c.right || c.top >= c.bottom)) continue;  // hidden whole
        if (!streamed) {
            glViewport(0, 0, w, h);
            glActiveTexture(GL_TEXTURE0);
            glBindVertexArray(g_R.vao);
            glBindBuffer(GL_ARRAY_BUFFER, g_R.vbo);
            glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g_R.ebo);
            size_t largest = 0;
            for (const Command& d : g_Commands) largest = std::max(largest, d.count / 4);
            EnsureQuadIndices(largest);
            base = StreamVertices();
            streamed = true;
        }
        if (!targetViewport) glViewport(0, 0, w, h);
        targetViewport = true;
        DrawBatch(c, i == cover ? coverVertex : c.first, base, w, h);
        ++drawn;
        if (g_R.framebuffer == 0 && drawn >= kFirstFlushDraws &&
            (drawn - kFirstFlushDraws) % kFlushEveryDraws == 0)
            glFlush();
    }
    glDisable(GL_SCISSOR_TEST);
    DropWaiting();
}

void ClearBackBuffer(float red, float green, float blue, int drawableWidth, int drawableHeight) {
    CloseBatch();
    if (!g_BackBufferDrawn) return;
    int w = 0, h = 0;
    CurrentTargetSize(&w, &h);
    if (g_R.framebuffer == 0 && drawableWidth == w && drawableHeight == h) {
        Command c;
        c.clear = true;
        c.red = red, c.green = green, c.blue = blue;
        c.width = drawableWidth, c.height = drawableHeight;
        g_Commands.push_back(c);
        return;
    }
    // The back buffer while an image is the target, or a drawable larger than the game's picture (desktop
    // full screen, cleared beyond what any quad draws): cleared now, after what is waiting.
    FlushDraws();
    if (!SDL_GL_GetCurrentContext()) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, drawableWidth, drawableHeight);
    glClearColor(red, green, blue, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
}

void ShutdownRenderer() {
    DropWaiting();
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

void SetBackBufferDrawn(bool drawn) {
    if (drawn == g_BackBufferDrawn) return;
    FlushDraws();  // what was batched under the old setting goes out (or not) under it
    g_BackBufferDrawn = drawn;
}
bool IsBackBufferDrawn() { return g_BackBufferDrawn; }

namespace gl {

BatchState g_Batch;

Vertex* AppendQuadsSlow(unsigned texture, bool ignoreAlpha, bool opaque, size_t quads) {
    BatchState& b = g_Batch;
    if (b.count != b.start && (texture != b.texture || ignoreAlpha != b.ignoreAlpha || opaque != b.opaque ||
                               b.mode != b.batchMode || b.filter != b.batchFilter))
        CloseBatch();
    if (b.count == b.start) {
        b.texture = texture;
        b.ignoreAlpha = ignoreAlpha;
        b.opaque = opaque;
        b.scissored = false;
        b.batchMode = b.mode;
        b.batchFilter = b.filter;
    }
    const size_t n = quads * 4;
    if (b.count + n > b.capacity) {
        const size_t capacity = std::max({b.capacity * 2, b.count + n, static_cast<size_t>(4 * 4096)});
        void* grown = std::realloc(static_cast<void*>(b.vertices), capacity * sizeof(Vertex));
        if (!grown) throw std::bad_alloc();
        b.vertices = static_cast<Vertex*>(grown);
        b.capacity = capacity;
    }
    Vertex* v = b.vertices + b.count;
    b.count += n;
    return v;
}

Vertex* AppendScissoredQuad(unsigned texture, bool ignoreAlpha, int left, int top, int right, int bottom) {
    BatchState& b = g_Batch;
    CloseBatch();
    Vertex* v = AppendQuadsSlow(texture, ignoreAlpha, false, 1);
    b.scissored = true;
    b.scissorLeft = left, b.scissorTop = top, b.scissorRight = right, b.scissorBottom = bottom;
    CloseBatch();  // the vertices are filled in later; the command names them by place
    return v;
}

void PushTriangles(unsigned texture, bool ignoreAlpha, const Vertex* vertices, int count) {
    if (count < 3) return;
    const size_t triangles = static_cast<size_t>(count / 3);
    Vertex* out = AppendQuads(texture, ignoreAlpha, false, triangles);
    for (size_t t = 0; t < triangles; ++t, out += 4, vertices += 3) {
        out[0] = vertices[0], out[1] = vertices[1], out[2] = vertices[2], out[3] = vertices[2];
    }
}

void PushQuad(unsigned texture, bool ignoreAlpha, const Vertex* corners) {
    std::memcpy(AppendQuads(texture, ignoreAlpha, false, 1), corners, 4 * sizeof(Vertex));
}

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
