// Image sets: loading plain and atlas sets through the resource cache and load lists, cutting atlas
// entries out of their pages, releasing sets, and entry sizes.
#include "engine/image_set.h"

#include "engine/atlas_table.h"
#include "engine/resource/resource_cache.h"
#include "platform/kit_handles.h"
#include "platform/kit_image.h"

int g_ImageSetCount = 0;
std::vector<stImageSet> g_ImageSets;
uint32_t g_TransColor = 0;

namespace {

// Kit blend mode of each game blend index 0-11.
constexpr int kKitBlendModes[12] = {0, 1, 2, 3, 11, 10, 12, 13, 8, 9, 14, 15};

// Paths are kept to 1023 characters (a buffer of 1024 with its terminator); longer ones are cut there,
// never in the middle of a UTF-8 sequence.
std::string CutPath(const std::string& path) {
    constexpr std::size_t kMaxChars = 1023;
    std::size_t chars = 0;
    for (std::size_t i = 0; i < path.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(path[i]);
        if ((c & 0xC0) == 0x80) continue;  // continuation byte
        if (chars == kMaxChars) return path.substr(0, i);
        ++chars;
    }
    return path;
}

// Runs a load with the set's colour key when it differs from the game's usual one, then puts the
// usual key back so that later loads are not keyed with it.
template <class Load>
auto WithColourKey(uint32_t colourKey, Load load) {
    const bool differs = colourKey != g_TransColor;
    if (differs) SetColorKey((colourKey >> 16) & 0xFF, (colourKey >> 8) & 0xFF, colourKey & 0xFF);
    auto result = load();
    if (differs) SetColorKey((g_TransColor >> 16) & 0xFF, (g_TransColor >> 8) & 0xFF, g_TransColor & 0xFF);
    return result;
}

int LoadThroughCache(const std::string& path) {
    return Vorlen::Resource::LoadCachedResource(CacheLoadImage, CacheDeleteImage, path);
}

}  // namespace

namespace {
bool g_PicturesDecodedForPlay = false;
}  // namespace

bool HoldingPicturesForPlay() { return !g_PicturesDecodedForPlay; }

void DecodePicturesForPlay() {
    g_PicturesDecodedForPlay = true;
    DecodeHeldImages();
}

void DecodePicturesForPlayAhead() {
    if (HoldingPicturesForPlay()) DecodeHeldImagesAhead();
}

void ResetPicturesForPlay() { g_PicturesDecodedForPlay = false; }

cPlayPictureHold::cPlayPictureHold() : m_Previous(GetImageHoldEnabled()) {
    if (HoldingPicturesForPlay()) SetImageHoldEnabled(1);
}

cPlayPictureHold::~cPlayPictureHold() { SetImageHoldEnabled(m_Previous); }

int GetKitBlendMode(int blendIndex) {
    if (blendIndex < 0 || blendIndex >= 12) return -1;
    return kKitBlendModes[blendIndex];
}

int CacheLoadImage(const std::string& path) { return LoadImageFile(path, 0); }

void CacheDeleteImage(int handle) { DeleteImage(handle, 0); }

bool LoadImageSet(const std::string& path, stImageSet* set, bool bilinear, int blendMode,
                  uint32_t colourKey) {
    if (!set) return false;
    ReleaseImageSet(set);
    const std::string cut = CutPath(path);
    const int handle = WithColourKey(colourKey, [&] { return LoadThroughCache(cut); });
    set->handles = {handle};
    set->bilinear = bilinear;
    set->blendMode = blendMode;
    set->sharedPages = false;
    set->ownsHandles = true;
    return handle != -1;
}

bool LoadImageSetAsync(Vorlen::Resource::AsyncLoadResourceList& list, const std::string& path,
                       stImageSet* set, bool bilinear, int blendMode, uint32_t colourKey) {
    if (!set) return true;
    ReleaseImageSet(set);
    const std::string cut = CutPath(path);
    const int handle = WithColourKey(colourKey, [&] { return LoadThroughCache(cut); });
    // Releasing the list empties whatever this set holds by then (and gives the image back to the cache).
    list.Emplace(handle, std::function<void(bool)>(), [set](bool) { ReleaseImageSet(set); });
    set->handles = {handle};
    set->bilinear = bilinear;
    set->blendMode = blendMode;
    set->sharedPages = true;
    set->ownsHandles = false;
    return true;
}

bool LoadAtlasImageSet(Vorlen::Resource::AsyncLoadResourceList& list, const stAtlasTable& table,
                       stImageSet* set, bool bilinear, int blendMode, uint32_t colourKey) {
    if (!set) return true;
    ReleaseImageSet(set);
    for (const std::string& page : table.pages) {
        const std::string cut = CutPath(page);
        set->pageHandles.push_back(WithColourKey(colourKey, [&] { return LoadThroughCache(cut); }));
    }
    set->handles.assign(table.rects.size(), 0);
    set->bilinear = bilinear;
    set->blendMode = blendMode;
    set->atlas = &table;
    set->sharedPages = true;
    set->ownsHandles = true;
    const uint32_t generation = set->generation;
    for (std::size_t p = 0; p < set->pageHandles.size(); ++p) {
        const int page = static_cast<int>(p);
        list.Emplace(
            set->pageHandles[p],
            [set, page, generation](bool success) { DeriveAtlasEntries(set, page, generation, success); },
            [set](bool) { ReleaseImageSet(set); });
    }
    return true;
}

void LoadAtlasImageSetByIndex(Vorlen::Resource::AsyncLoadResourceList& list, const stAtlasTable& table,
                              int slot, bool bilinear, int blendMode) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= g_ImageSets.size()) return;
    LoadAtlasImageSet(list, table, &g_ImageSets[slot], bilinear, blendMode, g_TransColor);
}

void DeriveAtlasEntries(stImageSet* set, int page, uint32_t generation, bool success) {
    if (!success || !set) return;
    // A completion for an earlier load of this set (released or reloaded since) belongs to nothing now.
    if (set->generation != generation || !set->atlas) return;
    if (page < 0 || static_cast<std::size_t>(page) >= set->pageHandles.size()) return;
    const int pageHandle = set->pageHandles[page];
    if (pageHandle == -1) return;
    const std::vector<stAtlasRect>& rects = set->atlas->rects;
    for (std::size_t i = 0; i < rects.size() && i < set->handles.size(); ++i) {
        const stAtlasRect& r = rects[i];
        if (r.page != page) continue;
        // A rectangle the page cannot hold stays 0: the entry draws nothing rather than a wrong picture.
        const int cut = CreateSubImage(r.x, r.y, r.w, r.h, pageHandle);
        set->handles[i] = cut > 0 ? cut : 0;
    }
}

void ReleaseImageSet(stImageSet* set) {
    if (!set) return;
    ++set->generation;
    if (!set->handles.empty()) {
        if (set->ownsHandles) {
            for (int handle : set->handles) {
                if (handle == 0) continue;  // an atlas entry never cut out
                // A cached plain image goes back to the cache; derived entry images are deleted.
                if (!Vorlen::Resource::ReleaseCachedHandle(handle) && handle != -1) DeleteImage(handle, 0);
            }
        }
        if (!set->sharedPages) {
            for (int page : set->pageHandles) {
                if (page != -1) DeleteImage(page, 0);
            }
        }
        set->handles.clear();
    }
    set->pageHandles.clear();
    set->atlas = nullptr;
}

bool GetImageSetEntrySize(int slot, int* width, int* height, uint32_t entry) {
    if (slot < 0 || static_cast<std::size_t>(slot) >= g_ImageSets.size()) return false;
    const stImageSet& set = g_ImageSets[slot];
    if (set.handles.empty()) return false;
    if (set.atlas) {
        if (entry >= set.atlas->rects.size()) return false;
        if (width) *width = set.atlas->rects[entry].frameW;
        if (height) *height = set.atlas->rects[entry].frameH;
        return true;
    }
    if (entry >= set.handles.size()) return false;
    int w = 0, h = 0;
    if (GetImageSize(set.handles[entry], &w, &h) != 0) return false;
    if (width) *width = w;
    if (height) *height = h;
    return true;
}
