// Asynchronous load lists: polling in list order, onLoaded once per entry, release of a whole phase.
#include "engine/resource/async_load_list.h"

#include "engine/resource/resource_cache.h"
#include "platform/kit_core.h"
#include "platform/kit_handles.h"

namespace Vorlen::Resource {

int stAsyncLoadResource::ReadState() const {
    switch (kind) {
        case Handle:
            return IsHandleLoading(handle);
        case Sound:
            // A player counts as finished as soon as it stops loading, whether it worked or not.
            return soundLoadState ? soundLoadState() : -1;
        case Loader:
            return loader ? loader->GetState() : -1;
        default:
            return -2;
    }
}

void stAsyncLoadResource::Release() {
    if (onRelease) {
        // Moved out first: the callback may empty an image set that owns further state.
        auto released = std::move(onRelease);
        onRelease = nullptr;
        released(success);
    }
    if (kind == Handle) {
        ReleaseCachedHandle(handle);
        handle = -1;
    } else if (kind == Sound) {
        if (soundDelete) soundDelete();
        soundDelete = nullptr;
        soundLoadState = nullptr;
        sound = nullptr;
    } else if (kind == Loader) {
        loader.reset();
    }
    onLoaded = nullptr;
    onRelease = nullptr;
    finished = false;
}

bool AsyncLoadResourceList::IsAllLoaded() {
    // By index: an onLoaded callback may append to this list.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].finished) continue;
        const int kind = entries[i].kind;
        if (kind != Handle && kind != Sound && kind != Loader) return false;
        const int state = entries[i].ReadState();
        if (state == 1) return false;  // the entries after a pending one wait for a later frame
        entries[i].success = (state == 0);
        entries[i].finished = true;
        if (entries[i].onLoaded) {
            auto loaded = entries[i].onLoaded;  // a copy: the vector may grow during the call
            loaded(entries[i].success);
        }
    }
    return true;
}

bool AsyncLoadResourceList::ReleaseAll() {
    if (!IsAllLoaded()) return false;
    // Release callbacks must not add to the list being released; take it out first.
    std::vector<stAsyncLoadResource> released = std::move(entries);
    entries.clear();
    for (auto& entry : released) entry.Release();
    return true;
}

bool AsyncLoadResourceList::ReleaseAllWaiting(int maxWaitMs) {
    // Counted in waits, not read from the clock, so the wait is bounded whatever the clock does.
    for (int waited = 0; !IsAllLoaded(); ++waited) {
        if (waited >= maxWaitMs) return false;
        StepAsyncLoaders();
        WaitMilliseconds(1);
    }
    return ReleaseAll();
}

}  // namespace Vorlen::Resource
