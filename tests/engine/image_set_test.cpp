// Image sets on the recording kit: shared cached images, atlas pages and their entries, release,
// stale page completions, entry sizes and the blend table.
#include "engine/image_set.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/atlas_table.h"
#include "engine/resource/resource_cache.h"
#include "platform/kit_handles.h"
#include "platform/kit_image.h"
#include "platform/kit_sound.h"
#include "platform/record/record_image.h"
#include "platform/record/record_sound.h"
#include "tests/support/game_fixture.h"

using Vorlen::Resource::AsyncLoadResourceList;

namespace {

// Three entries over two pages: 0 and 2 on page 0, 1 on page 1; entry 2 is trimmed.
const stAtlasTable kTwoPages{
    {
        {0, 0, 16, 8, 0, 0, 16, 8, 0},
        {4, 4, 10, 12, 0, 0, 10, 12, 1},
        {20, 0, 6, 6, 3, 2, 12, 10, 0},
    },
    {"img/sheet-0.png", "img/sheet-1.png"},
};

// Both entries lie on a single page, and the table differs from kTwoPages in file and entry count.
// That lets a test load one table over the other in the same slot and tell which load the slot
// holds.
const stAtlasTable kOnePage{
    {{0, 0, 5, 5, 0, 0, 5, 5, 0}, {5, 0, 5, 5, 0, 0, 5, 5, 0}},
    {"img/other-0.png"},
};

// Every test starts from the four files registered here. A test that needs another outcome changes
// the registration before it loads: it erases a file to make it missing, or registers it again
// with a final 1 so that the image stays pending until CompleteImage or FailImage is called.
class ImageSetTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        reckit::AddImageFile("img/a.png", 32, 16);
        reckit::AddImageFile("img/sheet-0.png", 64, 64);
        reckit::AddImageFile("img/sheet-1.png", 64, 64);
        reckit::AddImageFile("img/other-0.png", 16, 16);
    }
};

// The mapping is not the identity: indexes 4 and 5 give 11 and 10, while 8 and 9 map to
// themselves. An index just outside 0 to 11 gives -1 on either side.
TEST(BlendIndexTest, GameIndexesMapToKitModes) {
    const int expected[12] = {0, 1, 2, 3, 11, 10, 12, 13, 8, 9, 14, 15};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(GetKitBlendMode(i), expected[i]) << "index " << i;
    EXPECT_EQ(GetKitBlendMode(-1), -1);
    EXPECT_EQ(GetKitBlendMode(12), -1);
}

// A default set counts as empty although its page list has one element, so emptiness cannot be
// read from the size of pageHandles.
TEST(ImageSetDefaultsTest, NewSetIsEmptyWithOneNonePage) {
    const stImageSet set;
    EXPECT_TRUE(set.IsEmpty());
    EXPECT_EQ(set.pageHandles, std::vector<int>{-1});
    EXPECT_EQ(set.atlas, nullptr);
    EXPECT_FALSE(set.bilinear);
    EXPECT_EQ(set.blendMode, 0);
    EXPECT_FALSE(set.sharedPages);
    EXPECT_TRUE(set.ownsHandles);
}

// The two loads differ in filter flag and blend mode, yet they get the same handle and the loader
// runs once. Those settings belong to the slot, the image to the path. The first release must
// leave the image alone, because slot 2 still uses it.
TEST_F(ImageSetTest, TwoSlotsShareOneImageDeletedAfterTheLastRelease) {
    ASSERT_TRUE(LoadImageSet("img/a.png", &g_ImageSets[1], false, 1, 0));
    ASSERT_TRUE(LoadImageSet("img/a.png", &g_ImageSets[2], true, 2, 0));
    const int handle = g_ImageSets[1].handles[0];
    EXPECT_EQ(g_ImageSets[2].handles, std::vector<int>{handle});
    EXPECT_EQ(reckit::Images().loadCalls["img/a.png"], 1);
    ReleaseImageSet(&g_ImageSets[1]);
    EXPECT_TRUE(reckit::Images().deleted.empty());
    int w = 0, h = 0;
    EXPECT_TRUE(GetImageSetEntrySize(2, &w, &h, 0));
    EXPECT_EQ(w, 32);
    EXPECT_EQ(h, 16);
    ReleaseImageSet(&g_ImageSets[2]);
    EXPECT_EQ(reckit::Images().deleted, std::vector<int>{handle});
}

// Releasing the last user has to forget the cached path as well as delete the image. If the cache
// kept the old handle, the second load would return a deleted image and the loader count would
// stay at 1.
TEST_F(ImageSetTest, ReleasedPlainImageLoadsAgainDrawable) {
    LoadImageSet("img/a.png", &g_ImageSets[3], false, 1, 0);
    ReleaseImageSet(&g_ImageSets[3]);
    ASSERT_TRUE(LoadImageSet("img/a.png", &g_ImageSets[3], false, 1, 0));
    EXPECT_EQ(reckit::Images().loadCalls["img/a.png"], 2);
    int w = 0, h = 0;
    EXPECT_TRUE(GetImageSetEntrySize(3, &w, &h, 0));
}

// A failed plain load stores -1 in handles, whereas an atlas entry that could not be cut stays 0.
// Code that looks for unusable entries has to expect both values.
TEST_F(ImageSetTest, MissingImageReportsFailureAndHoldsMinusOne) {
    EXPECT_FALSE(LoadImageSet("img/none.png", &g_ImageSets[4], false, 1, 0));
    EXPECT_EQ(g_ImageSets[4].handles, std::vector<int>{-1});
    int w = 0, h = 0;
    EXPECT_FALSE(GetImageSetEntrySize(4, &w, &h, 0));
}

// The order of the paths matters: whichever path fails first takes the cached -1. Two requests for
// none1 therefore cost one loader call, and two for none2 cost two.
TEST_F(ImageSetTest, SecondMissingFileCallsTheLoaderOnEveryRequest) {
    LoadImageSet("img/none1.png", &g_ImageSets[4], false, 1, 0);
    LoadImageSet("img/none1.png", &g_ImageSets[5], false, 1, 0);
    LoadImageSet("img/none2.png", &g_ImageSets[6], false, 1, 0);
    LoadImageSet("img/none2.png", &g_ImageSets[7], false, 1, 0);
    EXPECT_EQ(reckit::Images().loadCalls["img/none1.png"], 1);  // cached as -1
    EXPECT_EQ(reckit::Images().loadCalls["img/none2.png"], 2);  // -1 is taken: never cached
}

TEST_F(ImageSetTest, ReleasingTheListOfAnAsyncPlainSetEmptiesItAndFreesTheImage) {
    reckit::AddImageFile("img/slow.png", 8, 8, 1);
    AsyncLoadResourceList list;
    ASSERT_TRUE(LoadImageSetAsync(list, "img/slow.png", &g_ImageSets[48], true, 1, 0));
    // The handle is valid as soon as the request is made, before the pixels arrive. It is copied
    // here because ReleaseAll empties the set, and the final check still needs the number.
    const int handle = g_ImageSets[48].handles[0];
    EXPECT_TRUE(g_ImageSets[48].sharedPages);
    EXPECT_FALSE(g_ImageSets[48].ownsHandles);
    int w = 0, h = 0;
    EXPECT_FALSE(GetImageSetEntrySize(48, &w, &h, 0));  // still loading
    EXPECT_FALSE(list.IsAllLoaded());
    // Completing the image only changes the kit's state. The list notices it at the next
    // IsAllLoaded call, so that poll has to come before the set is used.
    reckit::CompleteImage(handle);
    ASSERT_TRUE(list.IsAllLoaded());
    EXPECT_TRUE(GetImageSetEntrySize(48, &w, &h, 0));
    ASSERT_TRUE(list.ReleaseAll());
    EXPECT_TRUE(g_ImageSets[48].IsEmpty());
    EXPECT_EQ(reckit::Images().deleted, std::vector<int>{handle});
}

TEST_F(ImageSetTest, AtlasEntriesAreCutWhenTheirPagesArrive) {
    AsyncLoadResourceList list;
    ASSERT_TRUE(LoadAtlasImageSet(list, kTwoPages, &g_ImageSets[66], false, 6, 0));
    // A reference, not a copy: the entries are filled in during the later IsAllLoaded call, and
    // the checks below must see those new values.
    const stImageSet& set = g_ImageSets[66];
    EXPECT_EQ(set.handles, (std::vector<int>{0, 0, 0}));
    EXPECT_EQ(set.pageHandles.size(), 2u);
    EXPECT_TRUE(set.sharedPages);
    EXPECT_TRUE(set.ownsHandles);
    ASSERT_TRUE(list.IsAllLoaded());
    for (int i = 0; i < 3; ++i) {
        const reckit::RecImage* cut = reckit::FindImage(set.handles[i]);
        ASSERT_NE(cut, nullptr) << "entry " << i;
        // Each cut must come from the page its own table row names. Entry 1, for example, is 10 x
        // 12 at x 4 on page 1, not on page 0 like its neighbours.
        EXPECT_EQ(cut->page, set.pageHandles[kTwoPages.rects[i].page]) << "entry " << i;
        EXPECT_EQ(cut->x, kTwoPages.rects[i].x);
        EXPECT_EQ(cut->width, kTwoPages.rects[i].w);
        EXPECT_EQ(cut->height, kTwoPages.rects[i].h);
    }
}

// A page that cannot be loaded still counts as finished, so the list does not wait for it forever.
// Only entry 1 names that page, so entries 0 and 2 are cut as usual.
TEST_F(ImageSetTest, MissingSecondPageLeavesOnlyTheFirstPagesEntries) {
    reckit::Images().files.erase("img/sheet-1.png");
    AsyncLoadResourceList list;
    LoadAtlasImageSet(list, kTwoPages, &g_ImageSets[66], false, 6, 0);
    ASSERT_TRUE(list.IsAllLoaded());
    const stImageSet& set = g_ImageSets[66];
    EXPECT_EQ(set.pageHandles[1], -1);
    EXPECT_NE(set.handles[0], 0);
    EXPECT_EQ(set.handles[1], 0);  // draws nothing
    EXPECT_NE(set.handles[2], 0);
}

// Unlike a missing file, this page gets a real handle first and fails afterwards. The list still
// finishes, and its items follow page order, so item 0 carries the failure and item 1 the success.
TEST_F(ImageSetTest, PageFailingWhileLoadingLeavesItsEntriesEmpty) {
    reckit::AddImageFile("img/sheet-0.png", 64, 64, 1);
    AsyncLoadResourceList list;
    LoadAtlasImageSet(list, kTwoPages, &g_ImageSets[66], false, 6, 0);
    const stImageSet& set = g_ImageSets[66];
    reckit::FailImage(set.pageHandles[0]);
    ASSERT_TRUE(list.IsAllLoaded());
    EXPECT_EQ(set.handles[0], 0);  // entries 0 and 2 lie on the failed page
    EXPECT_NE(set.handles[1], 0);
    EXPECT_EQ(set.handles[2], 0);
    EXPECT_FALSE(list[0].success);
    EXPECT_TRUE(list[1].success);
}

// Page 1 is ready at once but page 0 is not. Entries are written by table index rather than
// appended, so the delay cannot shift entry 1 into another position.
TEST_F(ImageSetTest, PagesArrivingOutOfOrderStillFillEveryEntryAtItsIndex) {
    reckit::AddImageFile("img/sheet-0.png", 64, 64, 1);
    AsyncLoadResourceList list;
    LoadAtlasImageSet(list, kTwoPages, &g_ImageSets[66], false, 6, 0);
    const stImageSet& set = g_ImageSets[66];
    EXPECT_FALSE(list.IsAllLoaded());  // page 0 pending holds back page 1's completion
    EXPECT_EQ(set.handles, (std::vector<int>{0, 0, 0}));
    reckit::CompleteImage(set.pageHandles[0]);
    ASSERT_TRUE(list.IsAllLoaded());
    EXPECT_EQ(reckit::FindImage(set.handles[1])->page, set.pageHandles[1]);
    EXPECT_EQ(reckit::FindImage(set.handles[2])->page, set.pageHandles[0]);
}

// The list is never polled here, so no entry has been cut yet. The size comes from the table,
// which makes it available before the pages arrive.
TEST_F(ImageSetTest, EntrySizeIsTheUntrimmedFrame) {
    AsyncLoadResourceList list;
    LoadAtlasImageSet(list, kTwoPages, &g_ImageSets[66], false, 6, 0);
    int w = 0, h = 0;
    ASSERT_TRUE(GetImageSetEntrySize(66, &w, &h, 2));
    EXPECT_EQ(w, 12);  // stored 6 x 6, frame 12 x 10
    EXPECT_EQ(h, 10);
    EXPECT_FALSE(GetImageSetEntrySize(66, &w, &h, 3));
    EXPECT_FALSE(GetImageSetEntrySize(67, &w, &h, 0));   // empty set
    EXPECT_FALSE(GetImageSetEntrySize(280, &w, &h, 0));  // no such slot
    EXPECT_FALSE(GetImageSetEntrySize(-1, &w, &h, 0));
}

// Ownership is split: the set owns the cut entries and the list owns the pages. Releasing the set
// alone must therefore delete three images and leave two alive.
TEST_F(ImageSetTest, ReleasingAnAtlasSetDeletesItsEntriesAndTheListFreesThePages) {
    AsyncLoadResourceList list;
    LoadAtlasImageSet(list, kTwoPages, &g_ImageSets[66], false, 6, 0);
    ASSERT_TRUE(list.IsAllLoaded());
    // Both vectors are copied before the release, because releasing the set clears the originals.
    const std::vector<int> entries = g_ImageSets[66].handles;
    const std::vector<int> pages = g_ImageSets[66].pageHandles;
    ReleaseImageSet(&g_ImageSets[66]);
    EXPECT_EQ(reckit::Images().deleted, entries);  // shared pages stay
    ReleaseImageSet(&g_ImageSets[66]);             // twice is once
    EXPECT_EQ(reckit::Images().deleted, entries);
    ASSERT_TRUE(list.ReleaseAll());
    const std::vector<int> deleted = reckit::Images().deleted;
    // The first three deletions are the entries checked above; what follows them must be the two
    // pages in table order.
    EXPECT_EQ(std::vector<int>(deleted.begin() + 3, deleted.end()), pages);
    EXPECT_EQ(reckit::LiveImageCount(), 0);
}

TEST_F(ImageSetTest, PageCompletionAfterReleaseIsDropped) {
    reckit::AddImageFile("img/other-0.png", 16, 16, 1);
    AsyncLoadResourceList list;
    LoadAtlasImageSet(list, kOnePage, &g_ImageSets[70], false, 6, 0);
    const int page = g_ImageSets[70].pageHandles[0];
    ReleaseImageSet(&g_ImageSets[70]);
    // Counted after the release and before the completion, so any cut made by the late page would
    // raise the number.
    const int live = reckit::LiveImageCount();
    reckit::CompleteImage(page);
    ASSERT_TRUE(list.IsAllLoaded());
    EXPECT_TRUE(g_ImageSets[70].IsEmpty());
    EXPECT_EQ(reckit::LiveImageCount(), live);  // nothing was cut
}

// The slot is reloaded while the first load's page is still pending. If the late completion were
// matched by slot alone, it would overwrite entries 0 and 1 with cuts from the old page.
TEST_F(ImageSetTest, PageCompletionAfterReloadDoesNotWriteIntoTheNewLoad) {
    reckit::AddImageFile("img/other-0.png", 16, 16, 1);
    AsyncLoadResourceList first, second;
    LoadAtlasImageSet(first, kOnePage, &g_ImageSets[70], false, 6, 0);
    const int stalePage = g_ImageSets[70].pageHandles[0];
    LoadAtlasImageSet(second, kTwoPages, &g_ImageSets[70], false, 6, 0);
    // The new load must finish before the old page completes. Otherwise its handles would still be
    // 0 and an overwrite could not be told from normal filling.
    ASSERT_TRUE(second.IsAllLoaded());
    const std::vector<int> current = g_ImageSets[70].handles;
    reckit::CompleteImage(stalePage);
    ASSERT_TRUE(first.IsAllLoaded());
    EXPECT_EQ(g_ImageSets[70].handles, current);
    EXPECT_EQ(g_ImageSets[70].atlas, &kTwoPages);
}

// Valid slots run from 0 to 279. A bad index is rejected before any page is requested, so the list
// gains no item and the loader is not called.
TEST_F(ImageSetTest, ByIndexIgnoresASlotOutsideTheTable) {
    AsyncLoadResourceList list;
    LoadAtlasImageSetByIndex(list, kOnePage, 280, false, 6);
    LoadAtlasImageSetByIndex(list, kOnePage, -1, false, 6);
    EXPECT_TRUE(list.Empty());
    EXPECT_TRUE(reckit::Images().loadCalls.empty());
    LoadAtlasImageSetByIndex(list, kOnePage, 279, true, 6);
    EXPECT_EQ(g_ImageSets[279].atlas, &kOnePage);
    EXPECT_TRUE(g_ImageSets[279].bilinear);
    // The list holds one item per page, not per entry: this table has two entries on one page.
    EXPECT_EQ(list.Size(), 1u);
}

TEST_F(ImageSetTest, ADifferentColourKeyAppliesToThatLoadOnly) {
    reckit::Images().colorKeyEnabled = true;
    reckit::AddImageFile("img/keyed.png", 4, 4);
    LoadImageSet("img/keyed.png", &g_ImageSets[8], false, 1, 0x00FF00FF);
    // The key is recorded on the image itself, so restoring the usual key afterwards does not
    // affect it.
    EXPECT_EQ(reckit::FindImage(g_ImageSets[8].handles[0])->colorKey, 0xFF00FFu);
    EXPECT_EQ(reckit::Images().colorKeyR, 0);  // the usual key is back
    EXPECT_EQ(reckit::Images().colorKeyB, 0);
}

// The full path has 1108 characters. The cut keeps "img/" and 1019 of the x characters, so the
// extension is lost, and the loader is still asked once for the shortened name.
TEST_F(ImageSetTest, OverlongPathIsCutAt1023Characters) {
    const std::string longPath = "img/" + std::string(1100, 'x') + ".png";
    LoadImageSet(longPath, &g_ImageSets[9], false, 1, 0);
    ASSERT_EQ(reckit::Images().loadCalls.size(), 1u);
    EXPECT_EQ(reckit::Images().loadCalls.begin()->first, longPath.substr(0, 1023));
}

}  // namespace

namespace {

// Image and sound handles go through the same delete and loading queries. After deletion both
// report -1, so a second delete is an error rather than a silent success.
TEST(KitHandlesTest, DeleteImageAndIsHandleLoadingAnswerForSoundHandles) {
    reckit::ResetSound();
    const int sound = LoadSoundHandle("se/jump.wav");
    ASSERT_TRUE(kit::IsSoundHandle(sound));
    reckit::FindSound(sound)->loadState = 1;
    EXPECT_EQ(IsHandleLoading(sound), 1);
    reckit::FindSound(sound)->loadState = 0;
    EXPECT_EQ(IsHandleLoading(sound), 0);
    EXPECT_EQ(DeleteImage(sound), 0);
    EXPECT_EQ(reckit::Sound().deleted, std::vector<int>{sound});
    EXPECT_EQ(IsHandleLoading(sound), -1);
    EXPECT_EQ(DeleteImage(sound), -1);
}

TEST(KitHandlesTest, CutsReachingOutsideThePageFail) {
    reckit::ResetImages();
    const int ready = reckit::CreateImage(64, 32, 0);
    // Adding x and width in 32-bit arithmetic would wrap to -2 and seem to fit within 64, so the
    // bounds test must not rely on that sum.
    EXPECT_EQ(CreateSubImage(INT_MAX, 0, INT_MAX, 1, ready), -1);
    EXPECT_EQ(CreateSubImage(0, 30, 8, 3, ready), -1);
    EXPECT_GT(CreateSubImage(56, 24, 8, 8, ready), 0);  // touches the corner
    // Cut from a page still loading: judged when the page arrives.
    const int loading = reckit::CreateImage(64, 32, 1);
    // The cut gets a positive handle although 60 + 8 exceeds the width of 64. Callers cannot take
    // that handle as proof of a usable image; they have to ask again once the page has arrived.
    const int outside = CreateSubImage(60, 0, 8, 8, loading);
    const int faraway = CreateSubImage(INT_MAX - 1, 0, INT_MAX, 1, loading);
    const int inside = CreateSubImage(56, 24, 8, 8, loading);
    ASSERT_GT(outside, 0);
    ASSERT_GT(faraway, 0);
    EXPECT_EQ(IsHandleLoading(outside), 1);
    reckit::CompleteImage(loading);
    EXPECT_EQ(IsHandleLoading(outside), -1);
    EXPECT_EQ(IsHandleLoading(faraway), -1);
    int w = 0, h = 0;
    EXPECT_EQ(GetImageSize(outside, &w, &h), -1);
    EXPECT_EQ(IsHandleLoading(inside), 0);
    // A failed cut cannot serve as a source itself, not even for a single pixel.
    EXPECT_EQ(CreateSubImage(0, 0, 1, 1, outside), -1);
}

TEST(KitHandlesTest, SubImageOfALoadingPageLoadsWithIt) {
    reckit::ResetImages();
    const int page = reckit::CreateImage(64, 32, 1);
    const int sub = CreateSubImage(8, 8, 16, 16, page);
    ASSERT_GT(sub, 0);
    int w = 0, h = 0;
    // The size was given when the cut was requested, yet the query fails until the page is ready.
    EXPECT_EQ(GetImageSize(sub, &w, &h), -1);  // fails while loading
    EXPECT_EQ(IsHandleLoading(sub), 1);
    reckit::CompleteImage(page);
    EXPECT_EQ(IsHandleLoading(sub), 0);
    ASSERT_EQ(GetImageSize(sub, &w, &h), 0);
    EXPECT_EQ(w, 16);
    EXPECT_EQ(h, 16);
}

}  // namespace

namespace {

TEST_F(ImageSetTest, EntryOutsideItsPageStaysEmpty) {
    // The set keeps a pointer to its table, so this local table has to outlive the loaded set. It
    // is declared before the list and stays in scope through both releases.
    const stAtlasTable table{{{0, 0, 8, 8, 0, 0, 8, 8, 0}, {60, 60, 8, 8, 0, 0, 8, 8, 0}},
                             {"img/other-0.png"}};
    AsyncLoadResourceList list;
    LoadAtlasImageSet(list, table, &g_ImageSets[71], false, 6, 0);
    ASSERT_TRUE(list.IsAllLoaded());
    EXPECT_NE(g_ImageSets[71].handles[0], 0);
    EXPECT_EQ(g_ImageSets[71].handles[1], 0);  // the 16 x 16 page cannot hold (60, 60)
    // Releasing here keeps the global slot from still pointing at the local table once the test
    // returns. The set goes first, then the list with the page its entries were cut from.
    ReleaseImageSet(&g_ImageSets[71]);
    EXPECT_TRUE(list.ReleaseAll());
}

}  // namespace
