// Recording kit: image handles with test-chosen sizes and load states.
#include <cstdint>
#include <unordered_map>

#include "platform/kit_image.h"
#include "platform/record/record_image.h"
#include "platform/record/record_kit.h"

namespace reckit {
namespace {

// What sub-images read of their page: its load state and size. Kept for every page ever made, so a
// sub-image outlives the deletion of its page.
struct PageInfo {
    // Same codes as RecImage::loadState. Lookup copies this value into the image on each call, so
    // a change of state has to be made here to last.
    int state = 0;
    int width = 0, height = 0;
    bool held = false;    // loaded while holding was on and not decoded yet
    bool queued = false;  // held, and DecodeHeldImages has asked for its decode
};

ImageState g_Images;
// Hashed: the draw queue cuts and deletes a sub-image for every image draw, thousands a frame.
std::unordered_map<int, RecImage> g_Handles;
std::unordered_map<int, PageInfo> g_Pages;
// ResetImages leaves this counter running, so a handle kept from before a reset does not name a
// later image.
int g_NextHandle = 1;

// Sums in 64 bits so that a large offset plus size cannot overflow int. Touching the edge is
// inside: on a page 100 wide, x 60 with width 40 fits and x 61 does not.
bool InsidePage(const RecImage& image, const PageInfo& page) {
    return int64_t{image.x} + image.width <= page.width && int64_t{image.y} + image.height <= page.height;
}

// A page is stored with its own handle as its page, which is how the other functions tell it from
// a cut. A cut keeps the page number copied from its source and gets no PageInfo.
int NewHandle(const RecImage& image, bool isPage) {
    const int handle = g_NextHandle++;
    RecImage stored = image;
    if (isPage) {
        stored.page = handle;
        g_Pages[handle] = PageInfo{image.loadState, image.width, image.height};
    }
    g_Handles[handle] = stored;
    return handle;
}

// Refreshes the stored load state from the page before returning, so finishing a page reaches its
// cuts without a walk over them. The pointer survives later inserts, but not the deletion of that
// handle or a reset.
RecImage* Lookup(int handle) {
    auto found = g_Handles.find(handle);
    if (found == g_Handles.end()) return nullptr;
    RecImage& image = found->second;
    auto page = g_Pages.find(image.page);
    if (page != g_Pages.end()) {
        // The state is worked out afresh on each call. A cut 50 wide at x 80 of a page 100 wide
        // reads 1 while the page loads and -1 once it is ready, as 130 exceeds 100; the page
        // itself stays 0.
        image.loadState = page->second.state;
        // A cut taken while its page was loading fails when the page turns out too small for it.
        if (image.loadState == 0 && image.page != handle && !InsidePage(image, page->second))
            image.loadState = -1;
    }
    return &image;
}

// Cuts, unknown handles and deleted pages are ignored. The cuts of a page deleted while loading
// therefore go on reading 1.
void SetPageState(int handle, int state) {
    RecImage* image = Lookup(handle);
    if (!image || image->page != handle) return;
    if (g_Pages[handle].state != 1) return;  // only a loading page finishes or fails
    g_Pages[handle].state = state;
    image->loadState = state;
}

}  // namespace

ImageState& Images() { return g_Images; }

void ResetImages() {
    g_Images = ImageState{};
    g_Handles.clear();
    g_Pages.clear();
}

// Declaring a path again replaces its entry; handles loaded earlier keep the size they copied.
void AddImageFile(const std::string& path, int width, int height, int startState) {
    g_Images.files[path] = RecImageFile{width, height, startState};
}

// The new page starts with held false, so images made here are not held even while holding is on.
int CreateImage(int width, int height, int loadState) {
    RecImage image;
    image.width = width;
    image.height = height;
    image.loadState = loadState;
    return NewHandle(image, true);
}

void CompleteImage(int handle) { SetPageState(handle, 0); }
void FailImage(int handle) { SetPageState(handle, -1); }

const RecImage* FindImage(int handle) { return Lookup(handle); }

int LiveImageCount() { return static_cast<int>(g_Handles.size()); }

// Clears only pages already queued; a held page that nobody asked to decode stays held.
void FinishHeldDecodes() {
    for (auto& [handle, page] : g_Pages) {
        if (page.queued) page.held = page.queued = false;
    }
}

// Used by the recording kit's handles.cpp.
int ImageLoadState(int handle) {
    const RecImage* image = Lookup(handle);
    if (!image) return -1;
    return image->loadState;
}

// Leaves the PageInfo in place because cuts still read it. A second delete of the same handle
// returns -1 and is not recorded.
int DeleteImageHandle(int handle) {
    if (!g_Handles.erase(handle)) return -1;
    if (Core().drawTarget == handle) Core().drawTarget = -2;  // the back buffer is the target again
    g_Images.deleted.push_back(handle);
    return 0;
}

}  // namespace reckit

using reckit::g_Images;

int LoadImageFile(const std::string& path, int) {
    ++g_Images.loadCalls[path];
    auto found = g_Images.files.find(path);
    if (found == g_Images.files.end()) return -1;
    reckit::RecImage image;
    image.width = found->second.width;
    image.height = found->second.height;
    // A file declared with state -1 still yields a valid handle that reports failure; only an
    // undeclared path makes the load return -1.
    image.loadState = found->second.startState;
    image.path = path;
    image.colorKeyed = g_Images.colorKeyEnabled;
    // Packs the key as 0xRRGGBB: 255, 0, 128 becomes 0xFF0080. It is stored even when colour
    // keying is off.
    image.colorKey = (static_cast<uint32_t>(g_Images.colorKeyR) << 16) |
                     (static_cast<uint32_t>(g_Images.colorKeyG) << 8) |
                     static_cast<uint32_t>(g_Images.colorKeyB);
    const int handle = reckit::NewHandle(image, true);
    // Set after NewHandle, which creates the PageInfo with held false. A failed picture has
    // nothing to decode, so it is not held.
    reckit::g_Pages[handle].held = g_Images.holdEnabled && image.loadState != -1;
    return handle;
}

void SetImageHoldEnabled(int enabled) { g_Images.holdEnabled = enabled != 0; }

int GetImageHoldEnabled() { return g_Images.holdEnabled ? 1 : 0; }

int DecodeHeldImages() {
    ++g_Images.heldDecodeCalls;
    int queued = 0;
    for (auto& [handle, page] : reckit::g_Pages) {
        // g_Pages keeps deleted pages, so the handle check is what leaves them out. Pages already
        // queued are not counted twice.
        if (!page.held || page.queued || !reckit::g_Handles.count(handle)) continue;
        page.queued = true;
        ++queued;
    }
    // The count is taken before this, so the caller learns how many were queued even when they
    // finish at once.
    if (!g_Images.heldDecodesStayQueued) reckit::FinishHeldDecodes();
    return queued;
}

int DecodeHeldImagesAhead() {
    ++g_Images.heldDecodeAheadCalls;
    return 0;
}

// Includes held pages that are still loading or already queued, whereas IsImageHeld answers 0
// until the page is ready.
int CountHeldImages() {
    int held = 0;
    for (const auto& [handle, page] : reckit::g_Pages)
        held += page.held && page.state != -1 && reckit::g_Handles.count(handle) ? 1 : 0;
    return held;
}

int IsImageHeld(int handle) {
    const reckit::RecImage* image = reckit::Lookup(handle);
    if (!image) return -1;
    const auto page = reckit::g_Pages.find(image->page);
    return page != reckit::g_Pages.end() && page->second.held && image->loadState == 0 ? 1 : 0;
}

int CreateRenderTargetImage(int width, int height, bool alpha) {
    if (width < 1 || height < 1 || g_Images.failDrawTargets) return -1;
    reckit::RecImage image;
    image.width = width;
    image.height = height;
    image.drawTarget = true;
    image.alpha = alpha;
    return reckit::NewHandle(image, true);
}

int CreateSubImage(int x, int y, int width, int height, int srcHandle, int) {
    const reckit::RecImage* src = reckit::Lookup(srcHandle);
    if (!src || src->loadState == -1) return -1;
    if (width <= 0 || height <= 0 || x < 0 || y < 0) return -1;
    // While the source is loading, a cut of any size is accepted; Lookup checks it against the
    // page once that is ready.
    if (src->loadState == 0 && (int64_t{x} + width > src->width || int64_t{y} + height > src->height))
        return -1;
    reckit::RecImage image = *src;
    // Offsets add up, so a cut at x 10 of a cut at x 30 sits at x 40 of the page and does not
    // depend on the cut between them.
    image.x = src->x + x;
    image.y = src->y + y;
    image.width = width;
    image.height = height;
    image.path.clear();
    image.drawTarget = false;  // only the page itself is drawn into
    return reckit::NewHandle(image, false);
}

// On failure the outputs are left untouched; either pointer may be null.
int GetImageSize(int handle, int* width, int* height) {
    const reckit::RecImage* image = reckit::Lookup(handle);
    if (!image || image->loadState != 0) return -1;
    if (width) *width = image->width;
    if (height) *height = image->height;
    return 0;
}

int SetColorKey(int red, int green, int blue) {
    // Keeps the low 8 bits rather than clamping: 256 becomes 0 and -1 becomes 255.
    g_Images.colorKeyR = red & 0xFF;
    g_Images.colorKeyG = green & 0xFF;
    g_Images.colorKeyB = blue & 0xFF;
    return 0;
}
