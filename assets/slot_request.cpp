// Requests of single image-set slots on a load list, and the failure log that reads a list's results
// once everything requested on it has finished.
#include "assets/slot_request.h"

#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "engine/atlas_table.h"
#include "engine/image_set.h"
#include "engine/resource/async_loader.h"
#include "platform/kit_core.h"
#include "platform/kit_handles.h"

using Vorlen::Resource::AsyncLoadResourceList;

namespace {

// A list entry that is finished as soon as the poll reaches it, i.e. once everything before it is.
class FinishedMarker : public Vorlen::Resource::IAsyncLoader {
public:
    void SetOnComplete(std::function<void()> complete) override { onComplete = std::move(complete); }
    std::function<void()> GetOnComplete() override { return onComplete; }
    void Step() override {}
    int GetState() override { return 0; }

private:
    std::function<void()> onComplete;
};

// A list entry that answers for a picture owned by its image set: loading while the picture loads, then
// ready or failed with it. Releasing the entry drops only the entry.
class OwnedImageWatch : public Vorlen::Resource::IAsyncLoader {
public:
    explicit OwnedImageWatch(int handle) : m_Handle(handle) {}
    void SetOnComplete(std::function<void()> complete) override { m_OnComplete = std::move(complete); }
    std::function<void()> GetOnComplete() override { return m_OnComplete; }
    void Step() override {}
    // (A missing file gave -1 at once, which the kit answers as failed.)
    int GetState() override { return IsHandleLoading(m_Handle); }

private:
    int m_Handle;
    std::function<void()> m_OnComplete;
};

// Entries requested on each list since its last watch: entry index and the file it loads.
using PendingNotes = std::vector<std::pair<std::size_t, std::string>>;
std::map<const AsyncLoadResourceList*, PendingNotes>& Notes() {
    static std::map<const AsyncLoadResourceList*, PendingNotes> notes;
    return notes;
}

}  // namespace

void RequestSlot(AsyncLoadResourceList& list, const stSlotRegistration& reg) {
    if (reg.slot < 0 || static_cast<std::size_t>(reg.slot) >= g_ImageSets.size()) {
        KitLog("assets: slot %d is outside the image-set table", reg.slot);
        return;
    }
    stImageSet* set = &g_ImageSets[reg.slot];
    PendingNotes& notes = Notes()[&list];
    const std::size_t first = list.Size();
    if (reg.table) {
        LoadAtlasImageSet(list, *reg.table, set, reg.bilinear, reg.blend, g_TransColor);
        // One entry per page, in page order.
        for (std::size_t i = first; i < list.Size(); ++i) {
            const std::size_t page = i - first;
            notes.emplace_back(i, page < reg.table->pages.size() ? reg.table->pages[page] : std::string("?"));
        }
    } else if (reg.path) {
        LoadImageSetAsync(list, reg.path, set, reg.bilinear, reg.blend, g_TransColor);
        for (std::size_t i = first; i < list.Size(); ++i) notes.emplace_back(i, reg.path);
    }
}

void WatchOwnedImage(AsyncLoadResourceList& list, const std::string& path, int handle) {
    Notes()[&list].emplace_back(list.Size(), path);
    list.Emplace(std::shared_ptr<Vorlen::Resource::IAsyncLoader>(std::make_shared<OwnedImageWatch>(handle)),
                 std::function<void(bool)>(), std::function<void(bool)>());
}

void WatchLoadFailures(AsyncLoadResourceList& list, const std::string& phase) {
    PendingNotes notes = std::move(Notes()[&list]);
    Notes().erase(&list);
    AsyncLoadResourceList* watched = &list;
    auto report = [watched, notes = std::move(notes), phase](bool) {
        int failed = 0;
        for (const auto& [index, path] : notes) {
            if (index >= watched->Size()) continue;
            const auto& entry = (*watched)[index];
            if (entry.finished && !entry.success) {
                ++failed;
                KitLog("assets: failed to load %s", path.c_str());
            }
        }
        KitLog("assets: %s loaded, %d failed", phase.c_str(), failed);
    };
    list.Emplace(std::shared_ptr<Vorlen::Resource::IAsyncLoader>(std::make_shared<FinishedMarker>()),
                 std::function<void(bool)>(std::move(report)), std::function<void(bool)>());
}
