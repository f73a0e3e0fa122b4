// The report of a scene that made too much.
#include "scenario/scene_limits.h"

#include <cstdio>

void CheckLiveCounts(int64_t drawObjects, int64_t effectRoom) {
    if (drawObjects >= kLiveDrawObjectsMax)
        ThrowSceneLimit("too many draw objects: %lld alive, at most %lld", drawObjects, kLiveDrawObjectsMax);
    if (effectRoom >= kLiveEffectRoomMax)
        ThrowSceneLimit("too many draw-effect steps: room for %lld alive, at most %lld", effectRoom,
                        kLiveEffectRoomMax);
}

void ThrowSceneLimit(const char* format, int64_t count, int64_t limit) {
    // Formatted into a buffer that outlives the throw: the binding copies the text when it catches it.
    static char s_text[256];
    std::snprintf(s_text, sizeof s_text, format, static_cast<long long>(count),
                  static_cast<long long>(limit));
    throw static_cast<const char*>(s_text);
}
