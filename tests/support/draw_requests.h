// The draw tests' read-back of the draw queue: the requests one image set queued.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/draw_queue.h"
#include "engine/image_set.h"

namespace testsupport {

// The queued requests of image set `set`, in queue order.
inline std::vector<stDrawRequest> RequestsOf(int set) {
    std::vector<stDrawRequest> found;
    for (const stDrawRequest& r : g_DrawQueue) {
        if (r.set == &g_ImageSets[static_cast<size_t>(set)]) found.push_back(r);
    }
    return found;
}

// The queued requests of image set `set` of one kind, in queue order.
inline std::vector<stDrawRequest> RequestsOf(int set, eDrawRequestKind kind) {
    std::vector<stDrawRequest> found;
    for (const stDrawRequest& r : RequestsOf(set)) {
        if (r.kind == kind) found.push_back(r);
    }
    return found;
}

}  // namespace testsupport
