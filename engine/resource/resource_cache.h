// The resource cache: one kit handle per file path, shared by every user and deleted with the last one.
#pragma once

#include <cstddef>
#include <functional>
#include <string>

namespace Vorlen::Resource {

using LoadFunction = std::function<int(const std::string& path)>;
using ReleaseFunction = std::function<void(int handle)>;

// The handle for path: a path already cached returns its handle and counts one more user (load is not
// called); otherwise load(path) runs (under the cache lock) and its result is cached with count 1, unless
// another path already holds the same handle (a second failing path while one is cached with -1): then
// nothing is cached and every later request of that path calls load again. A failed load (-1) is thus
// cached like any other result, and its path returns -1 at once from then on.
int LoadCachedResource(const LoadFunction& load, const ReleaseFunction& release, const std::string& path);

// Gives one user of a cached handle back: the count goes down, and at the last user the entry's release
// function runs with the handle (under the lock) and the entry goes. False, and nothing done, when no
// entry holds the handle.
bool ReleaseCachedHandle(int handle);

// Inspection for tests and diagnostics: the count of the entry holding handle (0 when none), the number
// of entries, and whether a path is cached.
int GetCachedReferenceCount(int handle);
std::size_t GetCacheSize();
bool IsPathCached(const std::string& path);
// Forgets every entry without running release functions (tests; the shutdown leaves the cache alone).
void ClearResourceCache();

}  // namespace Vorlen::Resource
