// Image sets: the pictures the game draws, each a plain image or a sprite atlas cut from page images,
// held in the fixed slots of g_ImageSets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/resource/async_load_list.h"

struct stAtlasTable;

struct stImageSet {
    std::vector<int> handles;          // plain: one image; atlas: one derived image per entry (0 = not yet)
    std::vector<int> pageHandles{-1};  // atlas: the page images in page order; -1 stands for none
    const stAtlasTable* atlas = nullptr;  // null for a plain set
    bool bilinear = false;                // bilinear filtering (true) or nearest-neighbour (false)
    int blendMode = 0;                    // the game's blend index 0-11 (GetKitBlendMode)
    bool sharedPages = false;             // the page handles belong to the cache and the load list
    bool ownsHandles = true;              // the set deletes the handles in `handles` when released
    // Bumped by every release: a page completion made for an earlier load of the set is dropped.
    uint32_t generation = 0;

    bool IsEmpty() const { return handles.empty(); }
};

// Number of slots of g_ImageSets (the start-up sizes the table to it).
extern int g_ImageSetCount;
// The image-set table, slots 0 to g_ImageSetCount - 1.
extern std::vector<stImageSet> g_ImageSets;
// The transparent colour last given to the kit for loading, 0xRRGGBB (black; the game never changes it).
extern uint32_t g_TransColor;

// The kit blend mode of a game blend index 0-11, or -1 for an index outside the table (the draw then
// leaves the kit's blend mode as it was).
int GetKitBlendMode(int blendIndex);

// A plain set loaded through the resource cache (in the background when the kit's asynchronous loading
// is on). False when the image could not be loaded (handle -1; the set then holds -1 and draws nothing).
bool LoadImageSet(const std::string& path, stImageSet* set, bool bilinear, int blendMode, uint32_t colourKey);

// A plain set whose image arrives in the background; the list entry gives the image back to the cache
// and empties the set when the list is released. Always true.
bool LoadImageSetAsync(Vorlen::Resource::AsyncLoadResourceList& list, const std::string& path,
                       stImageSet* set, bool bilinear, int blendMode, uint32_t colourKey);

// An atlas set: loads the table's pages through the cache; each page's entries are cut out when the
// list sees the page loaded. Always true. The set must not be reloaded or released while a page is pending
// (a completion for an earlier load is dropped, not written into the new one).
bool LoadAtlasImageSet(Vorlen::Resource::AsyncLoadResourceList& list, const stAtlasTable& table,
                       stImageSet* set, bool bilinear, int blendMode, uint32_t colourKey);

// LoadAtlasImageSet on g_ImageSets[slot] with g_TransColor; a slot outside the table is ignored.
void LoadAtlasImageSetByIndex(Vorlen::Resource::AsyncLoadResourceList& list, const stAtlasTable& table,
                              int slot, bool bilinear, int blendMode);

// The completion of page `page` of an atlas set loaded as generation `generation`: on success, cuts
// every entry on that page out of the page image into `handles`. Does nothing on failure or when the set
// was released or reloaded since.
void DeriveAtlasEntries(stImageSet* set, int page, uint32_t generation, bool success);

// Releases the set's handles as its flags say and empties it; filter and blend index stay.
// Releasing an empty set, or twice, is harmless.
void ReleaseImageSet(stImageSet* set);

// The drawn size of an entry of slot `slot`: an atlas entry's untrimmed frame, or the size of image
// `entry` of a plain set. False when the slot is out of range or empty, the entry is out of range, or the
// kit cannot tell the size (still loading, failed).
bool GetImageSetEntrySize(int slot, int* width, int* height, uint32_t entry);

// Pictures held for play. The start-up loads pictures that the title scene never draws (the common images
// of other slots, the talk screen's); they are held as their files' bytes (SetImageHoldEnabled,
// platform/kit_image.h) until the first scene after the title starts loading, which decodes them with its
// own pictures and waits for them. True until then.
bool HoldingPicturesForPlay();
// Ends the holding: every held picture decodes on the loader threads (DecodeHeldImages).
void DecodePicturesForPlay();
// Play is about to start (the title's wipe after Decide on a save slot): the held pictures start decoding
// on the loader threads ahead of DecodePicturesForPlay (DecodeHeldImagesAhead), which still ends the
// holding when the first scene after the title loads.
void DecodePicturesForPlayAhead();
// Holding starts over (tests; a run holds once).
void ResetPicturesForPlay();

// Holds the pictures loaded while it lives, as long as HoldingPicturesForPlay; then the kit's holding is as
// it was.
class cPlayPictureHold {
public:
    cPlayPictureHold();
    ~cPlayPictureHold();
    cPlayPictureHold(const cPlayPictureHold&) = delete;
    cPlayPictureHold& operator=(const cPlayPictureHold&) = delete;

private:
    int m_Previous;
};

// The load and release functions handed to the resource cache.
int CacheLoadImage(const std::string& path);
void CacheDeleteImage(int handle);
