// SDL kit: image handles. PNG through libpng and TGA through stb_image, read through the file-stream hook;
// asynchronous loads decode on the kit's worker queue and get their texture on the main thread.
#include <png.h>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STBI_ONLY_TGA
#define STBI_NO_STDIO
#define STBI_MAX_DIMENSIONS 16384
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#endif
#include <stb/stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include <SDL.h>
#include <epoxy/gl.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "platform/kit_core.h"
#include "platform/kit_file.h"
#include "platform/kit_handles.h"
#include "platform/kit_image.h"
#include "platform/kit_sound.h"
#include "platform/png_io.h"
#include "platform/sdl/gl_renderer.h"
#include "platform/sdl/image_store.h"
#include "platform/sdl/sdl_kit.h"
#include "platform/sdl/worker_queue.h"

namespace sdlkit {
namespace {

// Pictures larger than this on either side are refused (a corrupt header must not allocate gigabytes).
constexpr int kMaxImageSide = 16384;
// ... and so are pictures of more pixels than this (256 MiB of RGBA).
constexpr size_t kMaxImagePixels = size_t(1) << 26;

// Decoded pixels, RGBA 8-bit, row 0 at the top, and where they are opaque; or, for a held picture, its
// size and its file's bytes.
struct Decoded {
    bool ok = false;
    int width = 0, height = 0;
    PixelBuffer rgba;
    std::shared_ptr<const OpacityMap> opacity;
    std::shared_ptr<const std::vector<uint8_t>> held;  // a held picture's file, in place of rgba
};

bool HasPngSignature(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

Decoded DecodePng(const std::vector<uint8_t>& bytes) {
    Decoded out;
    out.ok = DecodePngPixels(bytes.data(), bytes.size(), out.width, out.height, out.rgba, kMaxImagePixels);
    return out;
}

// stb_image fills missing TGA pixels with zeros instead of failing, so the pixel data is measured
// first: a file too short for its header's promise is refused.
bool TgaHasAllPixels(const std::vector<uint8_t>& b) {
    if (b.size() < 18) return false;
    const size_t idLength = b[0];
    const int colorMapType = b[1];
    const int type = b[2];
    const size_t mapLength = b[5] | (b[6] << 8);
    const size_t mapEntryBytes = (b[7] + 7) / 8;
    const size_t width = b[12] | (b[13] << 8);
    const size_t height = b[14] | (b[15] << 8);
    const size_t pixelBytes = (b[16] + 7) / 8;
    if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide) return false;
    if (width * height > kMaxImagePixels) return false;
    if (pixelBytes == 0 || pixelBytes > 4) return false;
    size_t at = 18 + idLength + (colorMapType == 1 ? mapLength * mapEntryBytes : 0);
    if (at > b.size()) return false;
    const size_t pixels = width * height;
    if (type == 1 || type == 2 || type == 3) return b.size() - at >= pixels * pixelBytes;
    if (type != 9 && type != 10 && type != 11) return false;
    for (size_t done = 0; done < pixels;) {
        if (at >= b.size()) return false;
        const uint8_t packet = b[at++];
        const size_t count = (packet & 0x7F) + 1;
        const size_t stored = (packet & 0x80) ? pixelBytes : count * pixelBytes;
        if (b.size() - at < stored) return false;
        at += stored;
        done += count;
    }
    return true;
}

// The common true-colour TGA (no colour map, 24 or 32 bits, plain or run-length coded) decoded straight
// into RGBA rows in their final order: the pixels stb_image gives for it (a 24-bit picture opaque, rows
// bottom-up unless the descriptor says top-down, right-to-left ignored), without its per-pixel loop, its
// turn of the rows and its swap of red and blue as passes of their own. False when the file is not of that
// kind or its pixel data runs short; stb_image reads it then.
bool DecodePlainTga(const std::vector<uint8_t>& b, Decoded& out) {
    if (b.size() < 18 || b[1] != 0 || (b[2] != 2 && b[2] != 10) || (b[16] != 24 && b[16] != 32)) return false;
    const size_t width = b[12] | (b[13] << 8), height = b[14] | (b[15] << 8);
    if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide) return false;
    const size_t bytesPerPixel = b[16] / 8;
    const bool runLength = b[2] == 10, topDown = (b[17] & 0x20) != 0;
    const uint8_t* in = b.data() + 18 + b[0];
    const uint8_t* const end = b.data() + b.size();
    if (in > end) return false;
    PixelBuffer pixels = AllocatePixels(width * height * 4);
    if (!pixels) return false;
    uint8_t pixel[4] = {0, 0, 0, 255};
    size_t count = 0;  // pixels left in the current run-length packet
    bool repeating = false;
    for (size_t y = 0; y < height; ++y) {
        uint8_t* row = pixels.get() + (topDown ? y : height - 1 - y) * width * 4;
        for (size_t x = 0; x < width; ++x) {
            bool read = true;
            if (runLength) {
                if (count == 0) {
                    if (in >= end) return false;
                    count = 1 + (*in & 0x7F);
                    repeating = (*in & 0x80) != 0;
                    ++in;
                } else {
                    read = !repeating;
                }
            }
            if (read) {
                if (static_cast<size_t>(end - in) < bytesPerPixel) return false;
                pixel[0] = in[2];
                pixel[1] = in[1];
                pixel[2] = in[0];
                if (bytesPerPixel == 4) pixel[3] = in[3];
                in += bytesPerPixel;
            }
            std::memcpy(row + x * 4, pixel, 4);
            if (runLength) --count;
        }
    }
    out.rgba = std::move(pixels);
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.ok = true;
    return true;
}

Decoded DecodeTga(const std::vector<uint8_t>& bytes) {
    Decoded out;
    if (bytes.empty() || bytes.size() > 0x7FFFFFFF || !TgaHasAllPixels(bytes)) return out;
    if (DecodePlainTga(bytes, out)) return out;
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) return out;
    if (w > 0 && h > 0 && w <= kMaxImageSide && h <= kMaxImageSide) {
        out.rgba.reset(pixels);  // stb_image allocates with malloc: handed over as it is
        out.ok = true;
        out.width = w;
        out.height = h;
    } else {
        stbi_image_free(pixels);
    }
    return out;
}

bool EndsWithTga(const std::string& path) {
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".tga";
}

// Decodes a picture file's bytes; safe on the kit's workers.
Decoded DecodeBytes(const std::string& path, const std::vector<uint8_t>& bytes, bool colorKeyed,
                    uint32_t colorKey) {
    if (bytes.empty()) return Decoded{};
    Decoded decoded;
    if (HasPngSignature(bytes))
        decoded = DecodePng(bytes);
    else if (EndsWithTga(path))
        decoded = DecodeTga(bytes);
    if (!decoded.ok) return decoded;
    uint8_t* px = decoded.rgba.get();
    const size_t size = static_cast<size_t>(decoded.width) * decoded.height * 4;
    if (colorKeyed) {
        const uint8_t r = (colorKey >> 16) & 0xFF, g = (colorKey >> 8) & 0xFF, b = colorKey & 0xFF;
        for (size_t i = 0; i < size; i += 4) {
            if (px[i] == r && px[i + 1] == g && px[i + 2] == b) px[i + 3] = 0;
        }
    }
    decoded.opacity = std::make_shared<const OpacityMap>(px, decoded.width, decoded.height);
    return decoded;
}

// Reads and decodes a picture file; safe on the kit's workers.
Decoded ReadAndDecode(const std::string& path, bool colorKeyed, uint32_t colorKey) {
    std::vector<uint8_t> bytes;
    if (!ReadStreamFileAll(path, bytes)) return Decoded{};
    return DecodeBytes(path, bytes, colorKeyed, colorKey);
}

// A picture to be held: its size from the header, checked as a decode would check it, and its bytes. Not
// ok when the file is of no kind the kit decodes, or its header is out of bounds. Safe on the kit's workers.
Decoded HoldBytes(const std::string& path, std::vector<uint8_t>&& bytes) {
    Decoded out;
    size_t width = 0, height = 0;
    if (HasPngSignature(bytes)) {
        // The first chunk is the header: length 13, "IHDR", then width and height, big-endian.
        if (bytes.size() < 33 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return out;
        const auto be32 = [&bytes](size_t at) {
            return (size_t{bytes[at]} << 24) | (size_t{bytes[at + 1]} << 16) | (size_t{bytes[at + 2]} << 8) |
                   size_t{bytes[at + 3]};
        };
        width = be32(16);
        height = be32(20);
    } else if (EndsWithTga(path) && bytes.size() <= 0x7FFFFFFF && TgaHasAllPixels(bytes)) {
        width = bytes[12] | (bytes[13] << 8);
        height = bytes[14] | (bytes[15] << 8);
    } else {
        return out;
    }
    if (width == 0 || height == 0 || width > kMaxImageSide || height > kMaxImageSide) return out;
    if (width * height > kMaxImagePixels) return out;
    out.ok = true;
    out.width = static_cast<int>(width);
    out.height = static_cast<int>(height);
    out.held = std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
    return out;
}

// Reads a picture file to hold; safe on the kit's workers.
Decoded ReadAndHold(const std::string& path) {
    std::vector<uint8_t> bytes;
    if (!ReadStreamFileAll(path, bytes)) return Decoded{};
    return HoldBytes(path, std::move(bytes));
}

// What a picture read at once is known by when another file holds the same picture: its bytes (two
// independent 64-bit hashes and the length) and the colour key it was read with.
struct SameBytes {
    uint64_t hashA = 0, hashB = 0;
    size_t size = 0;
    bool colorKeyed = false;
    uint32_t colorKey = 0;
    bool operator==(const SameBytes&) const = default;
};
struct SameBytesHash {
    size_t operator()(const SameBytes& k) const { return static_cast<size_t>(k.hashA ^ (k.hashB >> 1)); }
};

SameBytes SameBytesOf(const std::vector<uint8_t>& bytes, bool colorKeyed, uint32_t colorKey) {
    SameBytes k;
    uint64_t fnv = 1469598103934665603ull;
    for (uint8_t b : bytes) fnv = (fnv ^ b) * 1099511628211ull;
    k.hashA = fnv;
    k.hashB = std::hash<std::string_view>{}(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    k.size = bytes.size();
    k.colorKeyed = colorKeyed;
    k.colorKey = colorKeyed ? colorKey : 0;
    return k;
}

bool HaveGlContext() { return SDL_GL_GetCurrentContext() != nullptr; }

// Counts every change of the store that can alter what FindImage hands out for a handle (a load finished,
// a texture made, a handle deleted, the store emptied). FindImage keeps the views it handed out last,
// valid while the count stands: the draws of a frame look up the same few pages thousands of times.
uint64_t g_StoreGeneration = 1;

// One loaded picture: its pixels until it is first drawn, then its texture; a held picture its file's
// bytes until it is decoded. Shared by the page handle and every sub-image cut from it; the texture goes
// with the last of them.
struct Page {
    int id = 0;
    int state = 1;  // 1 loading, 0 ready, -1 failed
    int width = 0, height = 0;
    bool colorKeyed = false;
    uint32_t colorKey = 0;
    bool hold = false;                                 // loaded while holding was on
    std::string path;                                  // a held picture's file (TGAs are known by name)
    std::shared_ptr<const std::vector<uint8_t>> held;  // a held picture's bytes, until it is decoded
    bool decodeQueued = false;  // held, and its decode was asked for (it runs once the file is read)
    bool decodedLate = false;   // its pixels came from a held file (see EnsureTexture)
    PixelBuffer rgba;           // kept until the texture exists, then freed: the texture holds the picture
    std::shared_ptr<const OpacityMap> opacity;
    unsigned texture = 0;
    SDL_GLContext context = nullptr;  // the context the texture belongs to
    unsigned framebuffer = 0;         // draw targets only: the framebuffer that draws into `texture`

    ~Page() {
        if (texture != 0 && context != nullptr && SDL_GL_GetCurrentContext() == context) {
            FlushDraws();  // batched quads may still name this texture
            if (framebuffer != 0) glDeleteFramebuffers(1, &framebuffer);
            glDeleteTextures(1, &texture);
        }
    }
};

// GL_MAX_TEXTURE_SIZE of the current context (0 without one), asked once per context.
int MaxTextureSide() {
    static SDL_GLContext askedOf = nullptr;
    static GLint side = 0;
    SDL_GLContext current = SDL_GL_GetCurrentContext();
    if (!current) return 0;
    if (current != askedOf) {
        side = 0;
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &side);
        askedOf = current;
    }
    return side;
}

// Nearest sampling of level 0 only, clamped, for the bound texture. Set before its storage is given: a GL
// that finds the filter still asking for mipmaps when the first level arrives may reserve room for the
// whole mipmap chain.
void SetSingleLevelSampling() {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
}

void DecodeHeldNow(Page& page);

// Makes the page's texture when its pixels are there and a GL context is current. A held picture is
// decoded first: the rare fallback for a picture drawn before its decode was asked for or has arrived.
void EnsureTexture(Page& page) {
    if (page.state == 0 && page.held) DecodeHeldNow(page);
    if (page.state != 0 || page.texture != 0 || !page.rgba || !HaveGlContext()) return;
    const int maxSize = MaxTextureSide();
    if (maxSize > 0 && (page.width > maxSize || page.height > maxSize)) {
        page.state = -1;
        page.rgba.reset();
        ++g_StoreGeneration;
        return;
    }
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    SetSingleLevelSampling();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, page.width, page.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 page.rgba.get());
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    page.texture = texture;
    page.context = SDL_GL_GetCurrentContext();
    page.rgba.reset();
    ++g_StoreGeneration;
    // The pixels of a held picture under 2 MB came from a loader's heap (larger ones are mappings of their
    // own), and the hole they leave there would stay resident. It goes back to the system now (a few
    // pictures a run, each at its first draw; pictures made into textures as they arrive trim once a batch).
    if (page.decodedLate) {
        page.decodedLate = false;
        malloc_trim(0);
    }
}

void Finish(Page& page, Decoded&& decoded) {
    ++g_StoreGeneration;
    if (!decoded.ok) {
        page.state = -1;
        return;
    }
    page.width = decoded.width;
    page.height = decoded.height;
    page.rgba = std::move(decoded.rgba);
    page.opacity = std::move(decoded.opacity);
    page.held = std::move(decoded.held);
    page.state = 0;
    // A picture larger than the GL can hold fails now; its texture is made when it is first drawn (see
    // FindImage), so a burst of finished loads never stalls a frame for pictures it does not draw. Making
    // every texture as its decode arrives was measured against this: more CPU before the title shows, and
    // more memory there (pictures the title never draws get a texture all the same, and the freed decode
    // buffers stay in the heap).
    const int maxSide = MaxTextureSide();
    if (maxSide > 0 && (page.width > maxSide || page.height > maxSide)) {
        page.state = -1;
        page.rgba.reset();
        page.held.reset();
    }
}

// The decode of a held picture arrived (or was made at once): its pixels from now on, or its failure. The
// pixels must be of the size its header promised.
void FinishHeld(Page& page, Decoded&& decoded) {
    ++g_StoreGeneration;
    page.held.reset();
    page.decodeQueued = false;
    if (!decoded.ok || decoded.width != page.width || decoded.height != page.height) {
        page.state = -1;
        return;
    }
    page.rgba = std::move(decoded.rgba);
    page.opacity = std::move(decoded.opacity);
    page.decodedLate = true;
}

struct Entry {
    std::shared_ptr<Page> page;
    int pageHandle = 0;
    int x = 0, y = 0, width = 0, height = 0;  // in the page; width 0 for a whole page (taken from it)
    bool whole = true;
    KitImage view;  // what FindImage hands out, refreshed on every call
};

// ---- Decodes finished on the kit's workers -------------------------------------------------------

struct Result {
    int pageId;
    Decoded decoded;
    bool heldDecode = false;  // the decode of a held picture (the page is ready already)
};

// What the workers hand to the main thread. Constant-initialised, so it outlives the kit's worker queue
// (made on first use), which joins its workers when destroyed.
class FinishedDecodes {
public:
    void Add(Result result) {
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Results.push_back(std::move(result));
        m_Ready.store(1, std::memory_order_release);
    }

    std::vector<Result> Take() {
        if (m_Ready.load(std::memory_order_acquire) == 0) return {};  // the common case: nothing arrived
        std::lock_guard<std::mutex> lock(m_Mutex);
        m_Ready.store(0, std::memory_order_release);
        std::vector<Result> out;
        out.swap(m_Results);
        return out;
    }

private:
    std::mutex m_Mutex;
    std::vector<Result> m_Results;
    std::atomic<int> m_Ready{0};  // m_Results may hold something
};

constinit FinishedDecodes g_FinishedDecodes;

// ---- The store (main thread only) ------------------------------------------------------------------

std::unordered_map<int, Entry> g_Entries;
std::unordered_map<int, std::weak_ptr<Page>> g_LoadingPages;  // page id -> page, while its decode runs
// Page id -> page, for a picture loaded while holding was on, from its load until it is decoded (or fails).
std::unordered_map<int, std::weak_ptr<Page>> g_HeldPages;
bool g_HoldImages = false;  // SetImageHoldEnabled
// Set by the first DecodeHeldImages (the game's own scenes are loading; the title is behind): then every
// picture that waits for its first draw gets its texture, and from then on every picture loaded in the
// background gets it as its pixels arrive, so the loads of a stage cost its loading frames and not the
// frame that first draws each picture. Before it (the title) a texture waits for its picture's first
// draw, which keeps what the title never draws out of memory. So it does while the back buffer is not
// drawn (a run that draws only some of its frames makes textures only for what those frames show).
bool g_TexturesOnArrival = false;
// Set by DecodeHeldImagesAhead (the title's wipe before play): a held picture whose decode arrives from then
// on gets its texture at once too, while the wipe's frames keep the software GL's own threads busy, so the
// first frame of the game's scene is left only its own loads.
bool g_HeldTexturesOnArrival = false;
// Freed decode buffers are kept for the next decodes (KeepFreedPixels) from the moment the held pictures
// decode ahead or the game's scenes load until no load or held decode is left in flight (and the game's
// scene has come): a stage's pictures become textures while the next ones decode into the buffers they
// leave.
bool g_KeepingFreedPixels = false;
bool g_KeepingUntilTheGameLoads = false;  // from DecodeHeldImagesAhead to DecodeHeldImages
void KeepFreedPixelsWhileLoading() {
    if (g_KeepingFreedPixels) return;
    g_KeepingFreedPixels = true;
    KeepFreedPixels(true);
}

// Makes the texture of a picture whose pixels wait for it, when textures are made on arrival; true when it
// did. The caller gives the loaders' heaps back afterwards, once for a batch.
bool MakeTextureOnArrival(Page& page) {
    const bool wanted = g_TexturesOnArrival || (g_HeldTexturesOnArrival && page.decodedLate);
    if (page.state != 0 || page.texture != 0 || !page.rgba || !wanted || !IsBackBufferDrawn() ||
        !HaveGlContext())
        return false;
    page.decodedLate = false;
    EnsureTexture(page);
    return true;
}
// The pages of pictures read at once, by their bytes: a file of the same bytes read at once while such a
// page lives shares it (several fonts drawn from the same glyph sheets decode and hold them once).
std::unordered_map<SameBytes, std::weak_ptr<Page>, SameBytesHash> g_PagesByBytes;
int g_NextHandle = 1;
int g_NextPageId = 1;
int g_KeyR = 0, g_KeyG = 0, g_KeyB = 0;

// Image handles stay below every kind bit of the shared handle space.
int NewHandle() {
    for (;;) {
        const int handle = g_NextHandle;
        g_NextHandle = kit::NextHandleId(g_NextHandle);
        if (!g_Entries.count(handle)) return handle;
    }
}

Entry* Lookup(int handle) {
    if (handle <= 0 || kit::IsSoundHandle(handle) || kit::IsStreamHandle(handle)) return nullptr;
    auto found = g_Entries.find(handle);
    return found == g_Entries.end() ? nullptr : &found->second;
}

// The entry's state: its page's, except that a cut-out that does not fit its page fails.
int EntryState(const Entry& e) {
    const Page& page = *e.page;
    if (page.state != 0) return page.state;
    // 64-bit: a cut taken while the picture was loading may name any offset and size.
    if (!e.whole && (int64_t{e.x} + e.width > page.width || int64_t{e.y} + e.height > page.height)) return -1;
    return 0;
}

void Refresh(Entry& e) {
    Page& page = *e.page;
    // A texture of a context that has gone (the kit was restarted) names nothing any more.
    if (page.texture != 0 && page.context != SDL_GL_GetCurrentContext()) {
        page.texture = 0;
        page.context = nullptr;
        ++g_StoreGeneration;
    }
    EnsureTexture(page);
    KitImage& v = e.view;
    v.loadState = EntryState(e);
    v.texture = page.texture;
    v.texWidth = page.width;
    v.texHeight = page.height;
    v.x = e.whole ? 0 : e.x;
    v.y = e.whole ? 0 : e.y;
    v.width = e.whole ? page.width : e.width;
    v.height = e.whole ? page.height : e.height;
    v.colorKeyed = page.colorKeyed;
    v.colorKey = page.colorKey;
    v.page = e.pageHandle;
    v.opacity = page.opacity.get();
}

uint32_t CurrentKey() {
    return (static_cast<uint32_t>(g_KeyR) << 16) | (static_cast<uint32_t>(g_KeyG) << 8) |
           static_cast<uint32_t>(g_KeyB);
}

// Queues the decode of a held picture on the workers.
void QueueHeldDecode(const Page& page) {
    KitWorkers().Submit(
        [id = page.id, bytes = page.held, path = page.path, keyed = page.colorKeyed, key = page.colorKey] {
            g_FinishedDecodes.Add(Result{id, DecodeBytes(path, *bytes, keyed, key), true});
        });
}

// A page that has just finished loading. A held one whose decode was asked for while it loaded decodes now;
// one that failed is no longer held.
void FinishLoad(const std::shared_ptr<Page>& page, Decoded&& decoded) {
    Finish(*page, std::move(decoded));
    if (!page->hold) return;
    if (page->state == 0 && page->held) {
        if (page->decodeQueued) QueueHeldDecode(*page);
    } else {
        g_HeldPages.erase(page->id);
    }
}

void DecodeHeldNow(Page& page) {
    std::shared_ptr<const std::vector<uint8_t>> bytes = page.held;
    FinishHeld(page, DecodeBytes(page.path, *bytes, page.colorKeyed, page.colorKey));
    g_HeldPages.erase(page.id);  // a decode still running on a worker is dropped when it arrives
}

}  // namespace

OpacityMap::OpacityMap(const uint8_t* rgba, int width, int height)
    : m_Width(width),
      m_Height(height),
      m_Columns((width + kBlock - 1) / kBlock),
      m_Rows((height + kBlock - 1) / kBlock) {
    const size_t stride = static_cast<size_t>(m_Columns) + 1;
    m_RowRuns.reserve(static_cast<size_t>(height) + 1);
    m_RowRuns.push_back(0);
    m_Sum.assign(stride * (static_cast<size_t>(m_Rows) + 1), 0);
    m_Shown.assign(m_Sum.size(), 0);
    std::vector<uint8_t> seeThrough(static_cast<size_t>(m_Columns)), shown(static_cast<size_t>(m_Columns));
    for (int row = 0; row < m_Rows; ++row) {
        std::fill(seeThrough.begin(), seeThrough.end(), 0);
        std::fill(shown.begin(), shown.end(), 0);
        const int yEnd = std::min(height, (row + 1) * kBlock);
        for (int y = row * kBlock; y < yEnd; ++y)
            AddRow(rgba + static_cast<size_t>(y) * width * 4, seeThrough, shown);
        uint32_t seeThroughInRow = 0, shownInRow = 0;
        for (int col = 0; col < m_Columns; ++col) {
            seeThroughInRow += seeThrough[static_cast<size_t>(col)];
            shownInRow += shown[static_cast<size_t>(col)];
            const size_t at = (row + 1) * stride + col + 1, above = row * stride + col + 1;
            m_Sum[at] = m_Sum[above] + seeThroughInRow;
            m_Shown[at] = m_Shown[above] + shownInRow;
        }
    }
}

void OpacityMap::AddRow(const uint8_t* line, std::vector<uint8_t>& seeThrough, std::vector<uint8_t>& shown) {
    // A block's span of the row is settled by the AND and the OR of its pixels (whole words, which the
    // compiler turns into wide loads): every alpha 255, or none above 0, or none 255. Only a span that
    // holds some 255 and something else is walked pixel by pixel for the runs' ends.
    int runStart = -1;  // where the run of alpha 255 the walk is in began, or -1
    const auto endRun = [&](int x) {
        if (runStart >= 0 && x - runStart >= kMinRun) m_Runs.push_back({runStart, x});
        runStart = -1;
    };
    for (int col = 0; col < m_Columns; ++col) {
        const int x0 = col * kBlock, x1 = std::min(m_Width, x0 + kBlock);
        uint32_t all = 0xFFFFFFFFu, any = 0;
        for (int x = x0; x < x1; ++x) {
            uint32_t pixel;
            std::memcpy(&pixel, line + static_cast<size_t>(x) * 4, 4);
            all &= pixel;
            any |= pixel;
        }
        uint8_t allBytes[4], anyBytes[4];
        std::memcpy(allBytes, &all, 4);
        std::memcpy(anyBytes, &any, 4);
        const uint8_t allAlpha = allBytes[3], anyAlpha = anyBytes[3];  // the alphas ANDed and ORed
        seeThrough[static_cast<size_t>(col)] |= allAlpha != 255;
        shown[static_cast<size_t>(col)] |= anyAlpha != 0;
        if (allAlpha == 255) {
            if (runStart < 0) runStart = x0;
        } else if (anyAlpha != 255) {
            endRun(x0);  // no alpha of the span is 255
        } else {
            for (int x = x0; x < x1; ++x) {
                if (line[static_cast<size_t>(x) * 4 + 3] == 255) {
                    if (runStart < 0) runStart = x;
                } else {
                    endRun(x);
                }
            }
        }
    }
    endRun(m_Width);
    m_RowRuns.push_back(static_cast<uint32_t>(m_Runs.size()));
}

namespace {
// Blocks counted in the summed table over block columns [c0, c1) and rows [r0, r1).
uint32_t Blocks(const std::vector<uint32_t>& sum, size_t stride, size_t c0, size_t r0, size_t c1, size_t r1) {
    return sum[r1 * stride + c1] - sum[r0 * stride + c1] - sum[r1 * stride + c0] + sum[r0 * stride + c0];
}
}  // namespace

bool OpacityMap::IsOpaque(int x0, int y0, int x1, int y1) const {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, m_Width), y1 = std::min(y1, m_Height);
    if (x0 >= x1 || y0 >= y1) return false;
    const size_t stride = static_cast<size_t>(m_Columns) + 1;
    const size_t c0 = static_cast<size_t>(x0 / kBlock), c1 = static_cast<size_t>((x1 + kBlock - 1) / kBlock);
    const size_t r0 = static_cast<size_t>(y0 / kBlock), r1 = static_cast<size_t>((y1 + kBlock - 1) / kBlock);
    return Blocks(m_Sum, stride, c0, r0, c1, r1) == 0;
}

bool OpacityMap::IsOpaqueExactly(int x0, int y0, int x1, int y1) const {
    if (IsOpaque(x0, y0, x1, y1)) return true;  // the blocks alone settle most rectangles
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, m_Width), y1 = std::min(y1, m_Height);
    if (x0 >= x1 || y0 >= y1) return false;
    // A see-through block wholly inside the rectangle settles it too.
    const size_t stride = static_cast<size_t>(m_Columns) + 1;
    const int c0 = (x0 + kBlock - 1) / kBlock, c1 = x1 / kBlock;
    const int r0 = (y0 + kBlock - 1) / kBlock, r1 = y1 / kBlock;
    if (c0 < c1 && r0 < r1 &&
        Blocks(m_Sum, stride, static_cast<size_t>(c0), static_cast<size_t>(r0), static_cast<size_t>(c1),
               static_cast<size_t>(r1)) != 0)
        return false;
    // Row by row: one run must hold the whole span.
    for (int y = y0; y < y1; ++y) {
        const Run* first = m_Runs.data() + m_RowRuns[static_cast<size_t>(y)];
        const Run* last = m_Runs.data() + m_RowRuns[static_cast<size_t>(y) + 1];
        // The last run that starts at or before x0.
        const Run* run = std::upper_bound(first, last, x0, [](int x, const Run& r) { return x < r.start; });
        if (run == first || (run - 1)->end < x1) return false;
    }
    return true;
}

bool OpacityMap::ShownBounds(int x0, int y0, int x1, int y1, int* left, int* top, int* right,
                             int* bottom) const {
    x0 = std::max(x0, 0), y0 = std::max(y0, 0);
    x1 = std::min(x1, m_Width), y1 = std::min(y1, m_Height);
    if (x0 >= x1 || y0 >= y1) return false;
    const size_t stride = static_cast<size_t>(m_Columns) + 1;
    size_t c0 = static_cast<size_t>(x0 / kBlock), c1 = static_cast<size_t>((x1 + kBlock - 1) / kBlock);
    size_t r0 = static_cast<size_t>(y0 / kBlock), r1 = static_cast<size_t>((y1 + kBlock - 1) / kBlock);
    if (Blocks(m_Shown, stride, c0, r0, c1, r1) == 0) return false;
    // Each edge moves in while the row or column it leaves behind holds no shown block.
    while (Blocks(m_Shown, stride, c0, r0, c1, r0 + 1) == 0) ++r0;
    while (Blocks(m_Shown, stride, c0, r1 - 1, c1, r1) == 0) --r1;
    while (Blocks(m_Shown, stride, c0, r0, c0 + 1, r1) == 0) ++c0;
    while (Blocks(m_Shown, stride, c1 - 1, r0, c1, r1) == 0) --c1;
    *left = std::max(x0, static_cast<int>(c0) * kBlock);
    *top = std::max(y0, static_cast<int>(r0) * kBlock);
    *right = std::min(x1, static_cast<int>(c1) * kBlock);
    *bottom = std::min(y1, static_cast<int>(r1) * kBlock);
    return true;
}

void PumpImageLoads() {
    std::vector<Result> results = g_FinishedDecodes.Take();
    bool uploaded = false;
    for (Result& result : results) {
        auto& pages = result.heldDecode ? g_HeldPages : g_LoadingPages;
        auto found = pages.find(result.pageId);
        if (found == pages.end()) continue;  // a held picture decoded at once in the meantime, too
        std::shared_ptr<Page> page = found->second.lock();
        pages.erase(found);
        if (!page) {  // every handle of it was deleted while it loaded
            g_HeldPages.erase(result.pageId);
            continue;
        }
        if (result.heldDecode)
            FinishHeld(*page, std::move(result.decoded));
        else
            FinishLoad(page, std::move(result.decoded));
        uploaded |= MakeTextureOnArrival(*page);
    }
    // Freed decode buffers under 2 MB lie in the loaders' heaps, where they would stay resident.
    if (uploaded) malloc_trim(0);
    if (g_KeepingFreedPixels && !g_KeepingUntilTheGameLoads && g_LoadingPages.empty() &&
        g_HeldPages.empty()) {
        g_KeepingFreedPixels = false;
        KeepFreedPixels(false);
    }
}

namespace {
// The views FindImage handed out last, by handle (direct-mapped), while g_StoreGeneration stands. Only
// ready views with their texture are kept.
struct CachedView {
    int handle = 0;
    uint64_t generation = 0;
    const KitImage* view = nullptr;
};
CachedView g_ViewCache[64];
}  // namespace

const KitImage* FindImage(int handle) {
    PumpImageLoads();
    CachedView& cached = g_ViewCache[static_cast<unsigned>(handle) % 64];
    if (cached.handle == handle && cached.generation == g_StoreGeneration) return cached.view;
    Entry* e = Lookup(handle);
    if (!e) return nullptr;
    Refresh(*e);
    if (e->view.loadState == 0 && e->view.texture != 0)
        cached = CachedView{handle, g_StoreGeneration, &e->view};
    return &e->view;
}

int CountPicturesAwaitingTexture() {
    PumpImageLoads();
    std::unordered_set<const Page*> pages;
    for (const auto& [handle, e] : g_Entries)
        if (e.page->state == 0 && e.page->texture == 0 && e.page->rgba) pages.insert(e.page.get());
    return static_cast<int>(pages.size());
}

bool ReadImagePixels(int handle, std::vector<uint32_t>& argb) {
    const KitImage* image = FindImage(handle);
    if (!image || image->loadState != 0) return false;
    Entry* e = Lookup(handle);
    const Page& page = *e->page;
    std::vector<uint8_t> rgba;
    if (page.texture != 0) {
        FlushDraws();
        rgba.resize(static_cast<size_t>(page.width) * page.height * 4);
        GLint previous = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
        glBindTexture(GL_TEXTURE_2D, page.texture);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    } else if (page.rgba) {  // FindImage has decoded a held picture
        const uint8_t* px = page.rgba.get();
        rgba.assign(px, px + static_cast<size_t>(page.width) * page.height * 4);
    }
    if (rgba.size() < static_cast<size_t>(page.width) * page.height * 4) return false;
    argb.assign(static_cast<size_t>(image->width) * image->height, 0);
    for (int row = 0; row < image->height; ++row) {
        for (int col = 0; col < image->width; ++col) {
            const size_t i = (static_cast<size_t>(image->y + row) * page.width + image->x + col) * 4;
            argb[static_cast<size_t>(row) * image->width + col] =
                (static_cast<uint32_t>(rgba[i + 3]) << 24) | (static_cast<uint32_t>(rgba[i]) << 16) |
                (static_cast<uint32_t>(rgba[i + 1]) << 8) | rgba[i + 2];
        }
    }
    return true;
}

void ShutdownImages() {
    KitWorkers().Stop();  // ShutdownKit has stopped them already; a test may call this alone
    g_FinishedDecodes.Take();
    g_LoadingPages.clear();
    g_HeldPages.clear();
    g_PagesByBytes.clear();
    g_TexturesOnArrival = false;
    g_HeldTexturesOnArrival = false;
    g_KeepingFreedPixels = false;
    g_KeepingUntilTheGameLoads = false;
    KeepFreedPixels(false);
    if (GetCurrentDrawTarget() != -2) SetDrawTarget(-2);
    g_Entries.clear();  // textures go with their pages while the context still exists
    ++g_StoreGeneration;
}

// Used by handles.cpp.
int ImageLoadState(int handle) {
    PumpImageLoads();
    Entry* e = Lookup(handle);
    return e ? EntryState(*e) : -1;
}

int DeleteImageHandle(int handle) {
    Entry* e = Lookup(handle);
    if (!e) return -1;
    if (handle == GetCurrentDrawTarget()) SetDrawTarget(-2);
    g_Entries.erase(handle);
    ++g_StoreGeneration;
    return 0;
}

}  // namespace sdlkit

int LoadImageFile(const std::string& path, int) {
    using namespace sdlkit;
    auto page = std::make_shared<Page>();
    page->id = g_NextPageId++;
    page->colorKeyed = GetSettings().colorKeyEnabled != 0;
    page->colorKey = CurrentKey();
    if (g_HoldImages) {
        page->hold = true;
        page->path = path;
    }
    if (GetSettings().asyncLoad) {
        // The file must exist now; reading and decoding happen on a worker.
        if (GetFileSizeByPath(path) < 0) return -1;
        page->state = 1;
        g_LoadingPages[page->id] = page;
        if (g_TexturesOnArrival) KeepFreedPixelsWhileLoading();
        if (page->hold) g_HeldPages[page->id] = page;
        KitWorkers().Submit(
            [id = page->id, path, keyed = page->colorKeyed, key = page->colorKey, hold = g_HoldImages] {
                g_FinishedDecodes.Add(Result{id, hold ? ReadAndHold(path) : ReadAndDecode(path, keyed, key)});
            });
    } else {
        std::vector<uint8_t> bytes;
        if (!ReadStreamFileAll(path, bytes)) return -1;
        const SameBytes same = SameBytesOf(bytes, page->colorKeyed, page->colorKey);
        auto found = g_PagesByBytes.find(same);
        std::shared_ptr<Page> live = found == g_PagesByBytes.end() ? nullptr : found->second.lock();
        // A picture wanted now whose page is held decodes at once, for both.
        if (live && live->state == 0 && live->held && !g_HoldImages) DecodeHeldNow(*live);
        if (live && live->state == 0) {
            page = std::move(live);
        } else {
            if (g_HoldImages) {
                g_HeldPages[page->id] = page;
                FinishLoad(page, HoldBytes(path, std::move(bytes)));
            } else {
                Decoded decoded = DecodeBytes(path, bytes, page->colorKeyed, page->colorKey);
                if (!decoded.ok) return -1;
                Finish(*page, std::move(decoded));
            }
            if (page->state != 0) return -1;
            // Pages gone since are forgotten as new ones come.
            std::erase_if(g_PagesByBytes, [](const auto& entry) { return entry.second.expired(); });
            g_PagesByBytes[same] = page;
        }
    }
    const int handle = NewHandle();
    Entry& e = g_Entries[handle];
    e.page = std::move(page);
    e.pageHandle = handle;
    e.whole = true;
    return handle;
}

int CreateSubImage(int x, int y, int width, int height, int srcHandle, int) {
    using namespace sdlkit;
    PumpImageLoads();
    Entry* src = Lookup(srcHandle);
    if (!src || width <= 0 || height <= 0 || x < 0 || y < 0) return -1;
    const int state = EntryState(*src);
    if (state == -1) return -1;
    const int baseX = src->whole ? 0 : src->x;
    const int baseY = src->whole ? 0 : src->y;
    const int srcW = src->whole ? src->page->width : src->width;
    const int srcH = src->whole ? src->page->height : src->height;
    // A source still loading has no size yet: the cut is checked against the page when it arrives.
    const bool sized = state == 0 || !src->whole;
    if (sized && (x > srcW - width || y > srcH - height)) return -1;
    Entry sub;
    sub.page = src->page;
    sub.pageHandle = src->pageHandle;
    sub.whole = false;
    sub.x = baseX + x;
    sub.y = baseY + y;
    sub.width = width;
    sub.height = height;
    const int handle = NewHandle();
    g_Entries[handle] = std::move(sub);
    return handle;
}

int GetImageSize(int handle, int* width, int* height) {
    using namespace sdlkit;
    PumpImageLoads();
    Entry* e = Lookup(handle);
    if (!e || EntryState(*e) != 0) return -1;
    if (width) *width = e->whole ? e->page->width : e->width;
    if (height) *height = e->whole ? e->page->height : e->height;
    return 0;
}

void SetImageHoldEnabled(int enabled) { sdlkit::g_HoldImages = enabled != 0; }

int GetImageHoldEnabled() { return sdlkit::g_HoldImages ? 1 : 0; }

namespace sdlkit {
namespace {
// Queues the decode of every held picture not queued yet; the number queued.
int QueueHeldDecodes() {
    int queued = 0;
    for (auto& [id, weak] : g_HeldPages) {
        std::shared_ptr<Page> page = weak.lock();
        if (!page || page->decodeQueued) continue;
        page->decodeQueued = true;  // one still loading decodes when it arrives
        ++queued;
        if (page->state == 0 && page->held) QueueHeldDecode(*page);
    }
    return queued;
}
}  // namespace
}  // namespace sdlkit

int DecodeHeldImages() {
    using namespace sdlkit;
    PumpImageLoads();
    g_KeepingUntilTheGameLoads = false;
    KeepFreedPixelsWhileLoading();  // the game's scenes load from now on
    if (!g_TexturesOnArrival) {
        g_TexturesOnArrival = true;
        bool uploaded = false;
        for (auto& [handle, e] : g_Entries) uploaded |= MakeTextureOnArrival(*e.page);
        if (uploaded) malloc_trim(0);
    }
    return QueueHeldDecodes();
}

int DecodeHeldImagesAhead() {
    using namespace sdlkit;
    PumpImageLoads();
    g_HeldTexturesOnArrival = true;
    KeepFreedPixelsWhileLoading();
    g_KeepingUntilTheGameLoads = true;
    return QueueHeldDecodes();
}

int CountHeldImages() {
    using namespace sdlkit;
    PumpImageLoads();
    std::erase_if(g_HeldPages, [](const auto& entry) { return entry.second.expired(); });
    return static_cast<int>(g_HeldPages.size());
}

int IsImageHeld(int handle) {
    using namespace sdlkit;
    PumpImageLoads();
    Entry* e = Lookup(handle);
    if (!e) return -1;
    return e->page->state == 0 && e->page->held ? 1 : 0;
}

int SetColorKey(int red, int green, int blue) {
    sdlkit::g_KeyR = red & 0xFF;
    sdlkit::g_KeyG = green & 0xFF;
    sdlkit::g_KeyB = blue & 0xFF;
    return 0;
}

// ---- Draw targets ----------------------------------------------------------------------------------

namespace sdlkit {
namespace {

// The binder SetDrawTarget hands image handles to: only a whole draw-target page of the current context.
bool BindImageTarget(int handle) {
    PumpImageLoads();
    Entry* e = Lookup(handle);
    if (!e || !e->whole) return false;
    const Page& page = *e->page;
    if (page.framebuffer == 0 || page.texture == 0 || page.context != SDL_GL_GetCurrentContext())
        return false;
    gl::BindTarget(page.framebuffer, page.width, page.height);
    return true;
}

}  // namespace
}  // namespace sdlkit

int CreateRenderTargetImage(int width, int height, bool alpha) {
    using namespace sdlkit;
    if (width < 1 || height < 1 || width > kMaxImageSide || height > kMaxImageSide || !HaveGlContext())
        return -1;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (maxSize > 0 && (width > maxSize || height > maxSize)) return -1;
    FlushDraws();  // the GL bindings change below
    auto page = std::make_shared<Page>();
    page->id = g_NextPageId++;
    page->state = 0;
    page->width = width;
    page->height = height;
    GLint previousTexture = 0, previousFramebuffer = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previousTexture);
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer);
    glGenTextures(1, &page->texture);
    page->context = SDL_GL_GetCurrentContext();
    glBindTexture(GL_TEXTURE_2D, page->texture);
    SetSingleLevelSampling();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previousTexture));
    glGenFramebuffers(1, &page->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, page->framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, page->texture, 0);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        // A new screen is empty: transparent, or opaque black without an alpha channel.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(0, 0, 0, alpha ? 0.0f : 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer));
    if (!complete) return -1;  // the page takes its texture and framebuffer with it
    SetDrawTargetBinder(&BindImageTarget);
    const int handle = NewHandle();
    Entry& e = g_Entries[handle];
    e.page = std::move(page);
    e.pageHandle = handle;
    e.whole = true;
    return handle;
}
