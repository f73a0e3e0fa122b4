// The resource cache: one handle per path, counted users, and the quirks of failed loads.
#include "engine/resource/resource_cache.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using namespace Vorlen::Resource;

namespace {

// A loader that hands out handles from a table (missing paths give -1) and counts its calls.
struct FakeLoads {
    std::map<std::string, int> handles;
    // Counted before the lookup, so failed loads are included.
    std::map<std::string, int> calls;
    std::vector<int> released;

    // The returned functions point back to this object. The cache keeps the release function for
    // later, as ReleaseCachedHandle is given only a handle, so the object must outlive the cache's
    // entries.
    LoadFunction Load() {
        return [this](const std::string& path) {
            ++calls[path];
            // find is used because handles[path] would insert a missing path with handle 0 instead
            // of reporting -1.
            auto found = handles.find(path);
            return found == handles.end() ? -1 : found->second;
        };
    }
    ReleaseFunction Release() {
        return [this](int handle) { released.push_back(handle); };
    }
};

// The cache is global, so entries left by one test would change the counts of the next. TearDown
// empties it while fake, which the kept release functions point to, still exists.
class ResourceCacheTest : public ::testing::Test {
protected:
    void SetUp() override { ClearResourceCache(); }
    void TearDown() override { ClearResourceCache(); }
    FakeLoads fake;
};

// The second request only adds a user: the loader has run once and the count is 2.
TEST_F(ResourceCacheTest, SecondRequestOfAPathSharesTheHandleWithoutLoading) {
    fake.handles["img/a.png"] = 7;
    EXPECT_EQ(LoadCachedResource(fake.Load(), fake.Release(), "img/a.png"), 7);
    EXPECT_EQ(LoadCachedResource(fake.Load(), fake.Release(), "img/a.png"), 7);
    EXPECT_EQ(fake.calls["img/a.png"], 1);
    EXPECT_EQ(GetCachedReferenceCount(7), 2);
}

// Two requests give a count of 2. The first release lowers it to 1 and leaves the handle alone;
// the second reaches 0, calls the release function once and removes the path.
TEST_F(ResourceCacheTest, HandleIsReleasedOnlyByTheLastUser) {
    fake.handles["img/a.png"] = 7;
    LoadCachedResource(fake.Load(), fake.Release(), "img/a.png");
    LoadCachedResource(fake.Load(), fake.Release(), "img/a.png");
    EXPECT_TRUE(ReleaseCachedHandle(7));
    EXPECT_TRUE(fake.released.empty());
    EXPECT_EQ(GetCachedReferenceCount(7), 1);
    EXPECT_TRUE(ReleaseCachedHandle(7));
    EXPECT_EQ(fake.released, std::vector<int>{7});
    EXPECT_FALSE(IsPathCached("img/a.png"));
    EXPECT_EQ(GetCacheSize(), 0u);
}

// The false result tells the caller that the cache did not own the handle.
TEST_F(ResourceCacheTest, ReleasingAnUnknownHandleDoesNothing) {
    EXPECT_FALSE(ReleaseCachedHandle(12));
    EXPECT_TRUE(fake.released.empty());
}

TEST_F(ResourceCacheTest, PathsAreExactAndCaseSensitive) {
    fake.handles["img/a.png"] = 7;
    fake.handles["img/A.png"] = 8;
    EXPECT_EQ(LoadCachedResource(fake.Load(), fake.Release(), "img/a.png"), 7);
    EXPECT_EQ(LoadCachedResource(fake.Load(), fake.Release(), "img/A.png"), 8);
    EXPECT_EQ(GetCacheSize(), 2u);
}

// missing1.png is stored with handle -1, so its second request is answered from the cache.
// missing2.png also loads as -1, but that handle already belongs to the first entry, so the path
// is not stored and both requests call the loader. The count for -1 stays at 2.
TEST_F(ResourceCacheTest, FirstMissingFileIsCachedAndSecondIsTriedEveryTime) {
    EXPECT_EQ(LoadCachedResource(fake.Load(), fake.Release(), "missing1.png"), -1);
    EXPECT_EQ(LoadCachedResource(fake.Load(), fake.Release(), "missing1.png"), -1);
    EXPECT_EQ(fake.calls["missing1.png"], 1);
    EXPECT_EQ(LoadCachedResource(fake.Load(), fake.Release(), "missing2.png"), -1);
    EXPECT_EQ(LoadCachedResource(fake.Load(), fake.Release(), "missing2.png"), -1);
    EXPECT_EQ(fake.calls["missing2.png"], 2);
    EXPECT_FALSE(IsPathCached("missing2.png"));
    EXPECT_EQ(GetCachedReferenceCount(-1), 2);  // both requests of the first missing path
}

// Entries are released by handle, not by path. Only the first request was counted, so a single
// release brings the count from 1 to 0, removes missing1.png and passes -1 to the release
// function.
TEST_F(ResourceCacheTest, ReleasingMinusOneGivesBackTheEntryThatHoldsIt) {
    LoadCachedResource(fake.Load(), fake.Release(), "missing1.png");
    LoadCachedResource(fake.Load(), fake.Release(), "missing2.png");  // not cached
    // The release of the second path's -1 lands on the first path's entry.
    EXPECT_TRUE(ReleaseCachedHandle(-1));
    EXPECT_FALSE(IsPathCached("missing1.png"));
    EXPECT_EQ(fake.released, std::vector<int>{-1});
}

}  // namespace
