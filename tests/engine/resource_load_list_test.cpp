// Asynchronous load lists on the recording kit: polling in list order, onLoaded once, release.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/resource/async_load_list.h"
#include "engine/resource/resource_cache.h"
#include "platform/kit_handles.h"
#include "platform/kit_image.h"
#include "platform/record/record_image.h"

using namespace Vorlen::Resource;

namespace {

// Images, cached handles and running loaders are all global, so each test starts with them reset.
// The cache and the loaders are emptied again afterwards to leave nothing for the next test.
class LoadListTest : public ::testing::Test {
protected:
    void SetUp() override {
        reckit::ResetImages();
        ClearResourceCache();
        g_AsyncLoaders.clear();
    }
    void TearDown() override {
        ClearResourceCache();
        g_AsyncLoaders.clear();
    }

    // Appends a kind-1 entry that logs "loaded N ok|fail" and "released N".
    void AddLogged(AsyncLoadResourceList& list, int handle, int n) {
        // n is copied into both callbacks, while the log is reached through this, so the list must
        // not run them after the fixture is gone. The release callback ignores its success flag,
        // which keeps "released N" the same for failed loads.
        list.Emplace(
            handle,
            [this, n](bool ok) { log.push_back("loaded " + std::to_string(n) + (ok ? " ok" : " fail")); },
            [this, n](bool) { log.push_back("released " + std::to_string(n)); });
    }

    std::vector<std::string> log;
};

// With nothing to wait for, both calls report success, so callers need no special case for an
// empty list.
TEST_F(LoadListTest, EmptyListIsLoadedAndReleasesNothing) {
    AsyncLoadResourceList list;
    EXPECT_TRUE(list.IsAllLoaded());
    EXPECT_TRUE(list.ReleaseAll());
    EXPECT_TRUE(list.Empty());
}

// Polling stops at the first unfinished entry, so the second and third stay silent although their
// images are ready. Once the first completes, a single IsAllLoaded call runs the three callbacks
// in list order.
TEST_F(LoadListTest, PendingFirstEntryHoldsBackLaterCallbacks) {
    const int first = reckit::CreateImage(4, 4, 1);
    const int second = reckit::CreateImage(4, 4, 0);
    const int third = reckit::CreateImage(4, 4, 0);
    AsyncLoadResourceList list;
    AddLogged(list, first, 1);
    AddLogged(list, second, 2);
    AddLogged(list, third, 3);
    EXPECT_FALSE(list.IsAllLoaded());
    EXPECT_TRUE(log.empty());
    reckit::CompleteImage(first);
    EXPECT_TRUE(list.IsAllLoaded());
    EXPECT_EQ(log, (std::vector<std::string>{"loaded 1 ok", "loaded 2 ok", "loaded 3 ok"}));
    EXPECT_TRUE(list.IsAllLoaded());  // each onLoaded runs once
    EXPECT_EQ(log.size(), 3u);
}

// A failed load counts as finished, otherwise one bad file would keep the list waiting forever.
// The failure reaches the caller only through the callback's flag and the entry's success field.
TEST_F(LoadListTest, FailedLoadFinishesWithSuccessFalse) {
    const int bad = reckit::CreateImage(4, 4, 1);
    AsyncLoadResourceList list;
    AddLogged(list, bad, 1);
    AddLogged(list, -1, 2);  // a missing file's handle
    reckit::FailImage(bad);
    EXPECT_TRUE(list.IsAllLoaded());
    EXPECT_EQ(log, (std::vector<std::string>{"loaded 1 fail", "loaded 2 fail"}));
    EXPECT_FALSE(list[0].success);
}

// Neither callback runs and the entry keeps its handle, so the release can be tried again once the
// load has ended.
TEST_F(LoadListTest, ReleaseAllWithALoadPendingFailsAndKeepsTheList) {
    const int pending = reckit::CreateImage(4, 4, 1);
    AsyncLoadResourceList list;
    AddLogged(list, pending, 1);
    EXPECT_FALSE(list.ReleaseAll());
    EXPECT_EQ(list.Size(), 1u);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(list[0].handle, pending);
}

// The cache counts two users of one image. ReleaseAll polls the entries itself, which is why
// "loaded 1 ok" is logged without a call to IsAllLoaded. The first release lowers the count to 1
// and keeps the image; the second brings it to 0 and deletes it once.
TEST_F(LoadListTest, TwoEntriesSharingACachedImageDeleteItWithTheSecondRelease) {
    reckit::AddImageFile("img/page.png", 64, 32);
    auto load = [](const std::string& path) { return LoadImageFile(path, 0); };
    auto release = [](int handle) { DeleteImage(handle, 0); };
    const int a = LoadCachedResource(load, release, "img/page.png");
    const int b = LoadCachedResource(load, release, "img/page.png");
    ASSERT_EQ(a, b);
    AsyncLoadResourceList first, second;
    AddLogged(first, a, 1);
    AddLogged(second, b, 2);
    ASSERT_TRUE(first.ReleaseAll());
    EXPECT_TRUE(reckit::Images().deleted.empty());
    EXPECT_NE(reckit::FindImage(a), nullptr);
    ASSERT_TRUE(second.ReleaseAll());
    EXPECT_EQ(reckit::Images().deleted, std::vector<int>{a});
    EXPECT_EQ(log, (std::vector<std::string>{"loaded 1 ok", "released 1", "loaded 2 ok", "released 2"}));
}

// A stand-in player: only its load state and its destruction matter to the list.
struct FakePlayer {
    // 1 means still loading; the test sets -1 for a failed load.
    int state = 1;
    int* destroyed = nullptr;
    int GetLoadState() const { return state; }
    ~FakePlayer() {
        if (destroyed) ++*destroyed;
    }
};

// The entry is polled through GetLoadState, and any end of loading finishes it: state -1 gives
// onLoaded(false). The empty release callback is accepted.
TEST_F(LoadListTest, SoundEntryFinishesWhenItsPlayerStopsLoadingEvenOnFailure) {
    int destroyed = 0;
    // Passed on as a raw pointer and not deleted here, because the list takes ownership; deleting
    // it in the test as well would free it twice.
    auto* player = new FakePlayer{1, &destroyed};
    AsyncLoadResourceList list;
    list.Emplace(
        player, [this](bool ok) { log.push_back(ok ? "ok" : "fail"); }, nullptr);
    EXPECT_FALSE(list.IsAllLoaded());
    player->state = -1;
    EXPECT_TRUE(list.IsAllLoaded());
    EXPECT_EQ(log, std::vector<std::string>{"fail"});
    EXPECT_TRUE(list.ReleaseAll());
    EXPECT_EQ(destroyed, 1);  // the entry owns its player
}

// Polling the list does not advance the loader. Its step runs only in StepAsyncLoaders, so the
// first IsAllLoaded is false even though the image is ready; after one pump the state is 0 and the
// entry reports ok.
TEST_F(LoadListTest, LoaderEntryFollowsTheLoaderState) {
    const int handle = reckit::CreateImage(4, 4, 0);
    auto loader = CreateAsyncLoader<stLoadData>(handle);
    loader->Then([](int, stLoadData&) { return eAsyncLoadReturnCode::Continue; });
    AsyncLoadResourceList list;
    list.Emplace(
        std::shared_ptr<IAsyncLoader>(loader), [this](bool ok) { log.push_back(ok ? "ok" : "fail"); },
        nullptr);
    EXPECT_FALSE(list.IsAllLoaded());
    StepAsyncLoaders();
    EXPECT_TRUE(list.IsAllLoaded());
    EXPECT_EQ(log, std::vector<std::string>{"ok"});
    ASSERT_TRUE(list.ReleaseAll());
    // The remaining reference is the local variable loader.
    EXPECT_EQ(loader.use_count(), 1);  // the list and g_AsyncLoaders both let go
}

// The entry is used without a list, so the test sets the two flags that polling would otherwise
// set. Release hands success to onRelease, hence "ok", then clears the handle and both callbacks
// so that a second release has nothing left to act on.
TEST_F(LoadListTest, ReleasedEntryForgetsItsHandleAndCallbacks) {
    const int handle = reckit::CreateImage(4, 4, 0);
    stAsyncLoadResource entry(
        handle, [](bool) {}, [this](bool ok) { log.push_back(ok ? "ok" : "fail"); });
    entry.success = true;
    entry.finished = true;
    entry.Release();
    EXPECT_EQ(log, std::vector<std::string>{"ok"});
    EXPECT_EQ(entry.handle, -1);
    EXPECT_FALSE(entry.finished);
    EXPECT_FALSE(entry.onLoaded);
    EXPECT_FALSE(entry.onRelease);
}

}  // namespace

namespace {

// Nothing completes the image during the first call, so only the bound lets it return. It gives
// false and keeps the entry with no callback run. After the image completes, the same call runs
// onLoaded and then onRelease.
TEST_F(LoadListTest, ShutdownReleaseGivesUpAfterItsBoundedWait) {
    const int stuck = reckit::CreateImage(4, 4, 1);
    AsyncLoadResourceList list;
    AddLogged(list, stuck, 1);
    EXPECT_FALSE(list.ReleaseAllWaiting(5));
    EXPECT_EQ(list.Size(), 1u);
    EXPECT_TRUE(log.empty());
    reckit::CompleteImage(stuck);
    EXPECT_TRUE(list.ReleaseAllWaiting(5));
    EXPECT_EQ(log, (std::vector<std::string>{"loaded 1 ok", "released 1"}));
}

}  // namespace
