// The resource cache: path -> kit handle with reference counts, in a Boost multi-index container with
// two unique hashed indexes (by path and by handle), guarded by one mutex.
#include "engine/resource/resource_cache.h"

#include <boost/multi_index/hashed_index.hpp>
#include <boost/multi_index/member.hpp>
#include <boost/multi_index/tag.hpp>
#include <boost/multi_index_container.hpp>
#include <mutex>

namespace Vorlen::Resource {
namespace {

struct stResourceCacheEntry {
    int handle;
    std::string path;  // exact, case-sensitive
    int referenceCount;
    ReleaseFunction release;
};

struct ByPath {};
struct ByHandle {};

using CacheContainer = boost::multi_index_container<
    stResourceCacheEntry,
    boost::multi_index::indexed_by<
        boost::multi_index::hashed_unique<
            boost::multi_index::tag<ByPath>,
            boost::multi_index::member<stResourceCacheEntry, std::string, &stResourceCacheEntry::path>>,
        boost::multi_index::hashed_unique<
            boost::multi_index::tag<ByHandle>,
            boost::multi_index::member<stResourceCacheEntry, int, &stResourceCacheEntry::handle>>>>;

// Recursive: a release function that deletes a kit handle must not deadlock if it ever comes back here.
std::recursive_mutex& CacheMutex() {
    static std::recursive_mutex mutex;
    return mutex;
}

CacheContainer& Cache() {
    static CacheContainer cache;
    return cache;
}

}  // namespace

int LoadCachedResource(const LoadFunction& load, const ReleaseFunction& release, const std::string& path) {
    std::lock_guard<std::recursive_mutex> lock(CacheMutex());
    auto& byPath = Cache().get<ByPath>();
    auto found = byPath.find(path);
    if (found != byPath.end()) {
        byPath.modify(found, [](stResourceCacheEntry& e) { ++e.referenceCount; });
        return found->handle;
    }
    const int handle = load ? load(path) : -1;
    // A handle already held by another path (the cached -1 of a missing file) is not inserted again.
    Cache().insert(stResourceCacheEntry{handle, path, 1, release});
    return handle;
}

bool ReleaseCachedHandle(int handle) {
    std::lock_guard<std::recursive_mutex> lock(CacheMutex());
    auto& byHandle = Cache().get<ByHandle>();
    auto found = byHandle.find(handle);
    if (found == byHandle.end()) return false;
    if (found->referenceCount > 1) {
        byHandle.modify(found, [](stResourceCacheEntry& e) { --e.referenceCount; });
        return true;
    }
    ReleaseFunction release = found->release;
    byHandle.erase(found);
    if (release) release(handle);
    return true;
}

int GetCachedReferenceCount(int handle) {
    std::lock_guard<std::recursive_mutex> lock(CacheMutex());
    auto& byHandle = Cache().get<ByHandle>();
    auto found = byHandle.find(handle);
    return found == byHandle.end() ? 0 : found->referenceCount;
}

std::size_t GetCacheSize() {
    std::lock_guard<std::recursive_mutex> lock(CacheMutex());
    return Cache().size();
}

bool IsPathCached(const std::string& path) {
    std::lock_guard<std::recursive_mutex> lock(CacheMutex());
    return Cache().get<ByPath>().count(path) != 0;
}

void ClearResourceCache() {
    std::lock_guard<std::recursive_mutex> lock(CacheMutex());
    Cache().clear();
}

}  // namespace Vorlen::Resource
