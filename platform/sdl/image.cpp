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

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <mutex>
#include <unordered_map>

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

// Decoded pixels, RGBA 8-bit, row 0 at the top.
struct Decoded {
    bool ok = false;
    int width = 0, height = 0;
    std::vector<uint8_t> rgba;
};

bool HasPngSignature(const std::vector<uint8_t>& bytes) {
    return bytes.size() >= 8 && png_sig_cmp(bytes.data(), 0, 8) == 0;
}

Decoded DecodePng(const std::vector<uint8_t>& bytes) {
    Decoded out;
    out.ok = DecodePngRgba(bytes.data(), bytes.size(), out.width, out.height, out.rgba, kMaxImagePixels);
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

Decoded DecodeTga(const std::vector<uint8_t>& bytes) {
    Decoded out;
    if (bytes.empty() || bytes.size() > 0x7FFFFFFF || !TgaHasAllPixels(bytes)) return out;
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &w, &h, &channels, 4);
    if (!pixels) return out;
    if (w > 0 && h > 0 && w <= kMaxImageSide && h <= kMaxImageSide) {
        out.rgba.assign(pixels, pixels + static_cast<size_t>(w) * h * 4);
        out.ok = true;
        out.width = w;
        out.height = h;
    }
    stbi_image_free(pixels);
    return out;
}

bool EndsWithTga(const std::string& path) {
    if (path.size() < 4) return false;
    std::string tail = path.substr(path.size() - 4);
    std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
    return tail == ".tga";
}

// Reads and decodes a picture file; safe on the kit's workers.
Decoded ReadAndDecode(const std::string& path, bool colorKeyed, uint32_t colorKey) {
    std::vector<uint8_t> bytes;
    if (!ReadStreamFileAll(path, bytes) || bytes.empty()) return Decoded{};
    Decoded decoded;
    if (HasPngSignature(bytes))
        decoded = DecodePng(bytes);
    else if (EndsWithTga(path))
        decoded = DecodeTga(bytes);
    if (decoded.ok && colorKeyed) {
        const uint8_t r = (colorKey >> 16) & 0xFF, g = (colorKey >> 8) & 0xFF, b = colorKey & 0xFF;
        for (size_t i = 0; i + 3 < decoded.rgba.size(); i += 4) {
            if (decoded.rgba[i] == r && decoded.rgba[i + 1] == g && decoded.rgba[i + 2] == b)
                decoded.rgba[i + 3] = 0;
        }
    }
    return decoded;
}

bool HaveGlContext() { return SDL_GL_GetCurrentContext() != nullptr; }

// One loaded picture: its pixels until they are uploaded, then its texture. Shared by the page handle
// and every sub-image cut from it; the texture goes with the last of them.
struct Page {
    int id = 0;
    int state = 1;  // 1 loading, 0 ready, -1 failed
    int width = 0, height = 0;
    bool colorKeyed = false;
    uint32_t colorKey = 0;
    std::vector<uint8_t> rgba;  // kept until the texture exists
    unsigned texture = 0;
    SDL_GLContext context = nullptr;  // the context the texture belongs to

    ~Page() {
        if (texture != 0 && context != nullptr && SDL_GL_GetCurrentContext() == context) {
            FlushDraws();  // batched quads may still name this texture
            glDeleteTextures(1, &texture);
        }
    }
};

// Makes the page's texture when its pixels are there and a GL context is current.
void EnsureTexture(Page& page) {
    if (page.state != 0 || page.texture != 0 || page.rgba.empty() || !HaveGlContext()) return;
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    if (maxSize > 0 && (page.width > maxSize || page.height > maxSize)) {
        page.state = -1;
        page.rgba.clear();
        return;
    }
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, page.width, page.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 page.rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    page.texture = texture;
    page.context = SDL_GL_GetCurrentContext();
    page.rgba.clear();
    page.rgba.shrink_to_fit();
}

void Finish(Page& page, Decoded&& decoded) {
    if (!decoded.ok) {
        page.state = -1;
        return;
    }
    page.width = decoded.width;
    page.height = decoded.height;
    page.rgba = std::move(decoded.rgba);
    page.state = 0;
    EnsureTexture(page);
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
}

uint32_t CurrentKey() {
    return (static_cast<uint32_t>(g_KeyR) << 16) | (static_cast<uint32_t>(g_KeyG) << 8) |
           static_cast<uint32_t>(g_KeyB);
}

}  // namespace

void PumpImageLoads() {
    std::vector<Result> results = g_FinishedDecodes.Take();
    for (Result& result : results) {
        auto found = g_LoadingPages.find(result.pageId);
        if (found == g_LoadingPages.end()) continue;
        std::shared_ptr<Page> page = found->second.lock();
        g_LoadingPages.erase(found);
        if (!page) continue;  // every handle of it was deleted while it loaded
        Finish(*page, std::move(result.decoded));
    }
}

const KitImage* FindImage(int handle) {
    PumpImageLoads();
    Entry* e = Lookup(handle);
    if (!e) return nullptr;
    Refresh(*e);
    return &e->view;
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
    } else {
        rgba = page.rgba;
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
    g_Entries.clear();  // textures go with their pages while the context still exists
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
    g_Entries.erase(handle);
    return 0;
}

}  // namespace sdlkit

int LoadImageFile(const std::string& path, int) {
    using namespace sdlkit;
    auto page = std::make_shared<Page>();
    page->id = g_NextPageId++;
    page->colorKeyed = GetSettings().colorKeyEnabled != 0;
    page->colorKey = CurrentKey();
    if (GetSettings().asyncLoad) {
        // The file must exist now; reading and decoding happen on a worker.
        if (GetFileSizeByPath(path) < 0) return -1;
        page->state = 1;
        g_LoadingPages[page->id] = page;
        KitWorkers().Submit([id = page->id, path, keyed = page->colorKeyed, key = page->colorKey] {
            g_FinishedDecodes.Add(Result{id, ReadAndDecode(path, keyed, key)});
        });
    } else {
        Decoded decoded = ReadAndDecode(path, page->colorKeyed, page->colorKey);
        if (!decoded.ok) return -1;
        Finish(*page, std::move(decoded));
        if (page->state != 0) return -1;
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

int SetColorKey(int red, int green, int blue) {
    sdlkit::g_KeyR = red & 0xFF;
    sdlkit::g_KeyG = green & 0xFF;
    sdlkit::g_KeyB = blue & 0xFF;
    return 0;
}
