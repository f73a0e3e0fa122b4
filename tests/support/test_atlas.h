// Atlas tables for the draw tests: a row of entries of one size on one page, and an image set given a
// table on a recording-kit page.
#pragma once

#include <cstddef>
#include <cstdint>

#include "engine/atlas_table.h"
#include "engine/image_set.h"
#include "platform/kit.h"
#include "platform/record/record_image.h"

namespace testsupport {

// `Count` entries of `W` x `H` side by side on one page, "img/test-0.png"; made once for each size.
template <int Count, int W, int H>
const stAtlasTable& RowAtlas() {
    static const stAtlasTable table = [] {
        stAtlasTable t;
        for (int i = 0; i < Count; ++i)
            t.rects.push_back({static_cast<uint16_t>(W * i), 0, W, H, 0, 0, W, H, 0});
        t.pages = {"img/test-0.png"};
        return t;
    }();
    return table;
}

// Gives image set `set` the table on one recording-kit page of `pageW` x `pageH`, one handle an entry.
inline void GiveAtlas(int set, const stAtlasTable& atlas, int pageW, int pageH) {
    stImageSet& s = g_ImageSets[static_cast<size_t>(set)];
    s.atlas = &atlas;
    s.pageHandles = {reckit::CreateImage(pageW, pageH)};
    s.handles.clear();
    for (const stAtlasRect& r : atlas.rects)
        s.handles.push_back(CreateSubImage(r.x, r.y, r.w, r.h, s.pageHandles[0]));
}

}  // namespace testsupport
