// Requests of single image-set slots on a load list, and the failure log of a load list.
#pragma once

#include <string>

#include "engine/resource/async_load_list.h"

struct stAtlasTable;

// One registration of the slot map: a plain image (path) or an atlas table (table), with the filter
// and blend index the slot is drawn with.
struct stSlotRegistration {
    int slot;
    const char* path;           // plain image, or null for an atlas
    const stAtlasTable* table;  // atlas table, or null for a plain image
    bool bilinear;
    int blend;
};

// Requests one registration on `list` (slots outside g_ImageSets are skipped) and notes its entries
// for the failure log. Used by the bulk loaders and by the background selector.
void RequestSlot(Vorlen::Resource::AsyncLoadResourceList& list, const stSlotRegistration& reg);

// Notes a picture loaded into a set that owns its handle (LoadImageSet) on `list` for the failure log, as
// RequestSlot notes its own: an entry that finishes with the picture and fails with it, and that leaves
// the picture to its set when the list is released. The set must keep that handle while the list holds
// the entry.
void WatchOwnedImage(Vorlen::Resource::AsyncLoadResourceList& list, const std::string& path, int handle);

// Appends an entry that, once every entry before it on `list` has finished, logs through KitLog each
// file requested since the previous call that failed, and a summary line "assets: <phase> loaded, N
// failed". Called at the end of each loader's requests.
void WatchLoadFailures(Vorlen::Resource::AsyncLoadResourceList& list, const std::string& phase);
