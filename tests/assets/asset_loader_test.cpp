// The bulk loaders on the recording kit: the slots each loader fills (picture or sheet, filter, blend
// index, load list) against the hand-made slot map, the once-only sound sets and boss sets, the world
// table of the boss sets, repeated loads served from the cache, and the failure log.
#include "assets/asset_loader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "assets/atlas_tables.h"
#include "engine/image_set.h"
#include "engine/resource/resource_cache.h"
#include "engine/sound/sound_player.h"
#include "engine/wipe_manager.h"
#include "frontend/config_menu.h"
#include "frontend/key_config.h"
#include "frontend/title.h"
#include "game/effects/effect_spawn.h"
#include "game/scene/game_state.h"
#include "game/scene/save_failure_banner.h"
#include "platform/kit_core.h"
#include "platform/kit_image.h"
#include "platform/record/record_draw.h"
#include "platform/record/record_image.h"
#include "platform/record/record_kit.h"
#include "platform/record/record_sound.h"
#include "tests/assets/slot_map_expected.h"
#include "tests/support/game_fixture.h"

using Vorlen::Resource::AsyncLoadResourceList;

namespace {

const stAtlasTable* TableNamed(const std::string& name) {
    for (const stNamedAtlasTable& named : g_AtlasTables) {
        if (name == named.name) return named.table;
    }
    return nullptr;
}

std::string NameOfTable(const stAtlasTable* table) {
    for (const stNamedAtlasTable& named : g_AtlasTables) {
        if (named.table == table) return named.name;
    }
    return "?";
}

std::vector<slotmap::ExpectedSlot> RowsOf(const std::string& loader) {
    std::vector<slotmap::ExpectedSlot> rows;
    for (const slotmap::ExpectedSlot& row : slotmap::kExpectedSlots) {
        if (loader == row.loader) rows.push_back(row);
    }
    return rows;
}

std::multiset<int> ImageHandlesOn(const AsyncLoadResourceList& list) {
    std::multiset<int> handles;
    for (std::size_t i = 0; i < list.Size(); ++i) {
        if (list[i].kind == Vorlen::Resource::Handle) handles.insert(list[i].handle);
    }
    return handles;
}

int SoundEntriesOn(const AsyncLoadResourceList& list) {
    int count = 0;
    for (std::size_t i = 0; i < list.Size(); ++i) count += list[i].kind == Vorlen::Resource::Sound ? 1 : 0;
    return count;
}

// The slots holding anything.
std::set<int> FilledSlots() {
    std::set<int> filled;
    for (std::size_t slot = 0; slot < g_ImageSets.size(); ++slot) {
        if (!g_ImageSets[slot].IsEmpty()) filled.insert(static_cast<int>(slot));
    }
    return filled;
}

class AssetLoaderTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        g_SoundEnabled = true;
        if (!g_SePlayerGroup) g_SePlayerGroup = SoundPlayer::CreatePlayerGroupe();
        if (!g_VoicePlayerGroup) g_VoicePlayerGroup = SoundPlayer::CreatePlayerGroupe();
        // The fixture gave fresh lists and flags, as at game start (players left on old lists die with the
        // process); the ready flags start set so that a loader's clearing shows.
        g_Title.CommonImagesReady = true;
        g_GameState.StageImagesReady = true;
        // Every picture of the slot map exists.
        for (const slotmap::ExpectedSlot& row : slotmap::kExpectedSlots) {
            if (!row.atlas) {
                reckit::AddImageFile(row.name, 64, 32);
            } else if (const stAtlasTable* table = TableNamed(row.name)) {
                for (const std::string& page : table->pages) reckit::AddImageFile(page, 2048, 2048);
            }
        }
    }
    // The filled slots are exactly the loader's rows, each with its picture or sheet, entry count,
    // filter and blend index; and `list` holds exactly their pictures (one entry per page of a sheet).
    static void ExpectExactlyTheRowsOf(const std::string& loader, const AsyncLoadResourceList* list) {
        const std::vector<slotmap::ExpectedSlot> rows = RowsOf(loader);
        ASSERT_FALSE(rows.empty()) << loader;
        std::set<int> expectedSlots;
        std::multiset<int> expectedHandles;
        for (const slotmap::ExpectedSlot& row : rows) {
            SCOPED_TRACE("slot " + std::to_string(row.slot));
            expectedSlots.insert(row.slot);
            const stImageSet& set = g_ImageSets[row.slot];
            ASSERT_FALSE(set.IsEmpty());
            EXPECT_EQ(set.bilinear, row.bilinear);
            EXPECT_EQ(set.blendMode, row.blend);
            if (row.atlas) {
                EXPECT_EQ(NameOfTable(set.atlas), row.name);
                EXPECT_EQ(set.handles.size(), static_cast<std::size_t>(row.entries));
                for (int page : set.pageHandles) expectedHandles.insert(page);
            } else {
                EXPECT_EQ(set.atlas, nullptr);
                ASSERT_EQ(set.handles.size(), 1u);
                const reckit::RecImage* image = reckit::FindImage(set.handles[0]);
                ASSERT_NE(image, nullptr);
                EXPECT_EQ(image->path, row.name);
                expectedHandles.insert(set.handles[0]);
            }
        }
        EXPECT_EQ(FilledSlots(), expectedSlots) << loader;
        if (list) {
            EXPECT_EQ(ImageHandlesOn(*list), expectedHandles) << loader;
        }
    }

    static std::vector<std::string> LoggedPhases() {
        std::vector<std::string> phases;
        for (const std::string& line : reckit::Core().log) {
            const std::string prefix = "assets: ", suffix = " loaded, 0 failed";
            if (line.rfind(prefix, 0) == 0 && line.size() > prefix.size() + suffix.size() &&
                line.compare(line.size() - suffix.size(), suffix.size(), suffix) == 0) {
                phases.push_back(line.substr(prefix.size(), line.size() - prefix.size() - suffix.size()));
            }
        }
        return phases;
    }
    static bool Logged(const std::string& line) {
        const auto& log = reckit::Core().log;
        return std::find(log.begin(), log.end(), line) != log.end();
    }
};

TEST_F(AssetLoaderTest, CommonResourcesFillExactlyTheCommonSlots) {
    LoadCommonResources();
    ExpectExactlyTheRowsOf("common", &g_Title.CommonImageList);
    EXPECT_FALSE(g_Title.CommonImagesReady);
    EXPECT_TRUE(g_Title.CommonSoundsLoaded);
    // 53 sound effects, 128 heroine voices, 19 shop-clerk voices.
    EXPECT_EQ(SoundEntriesOn(g_Title.CommonSoundList), 200);
    EXPECT_EQ(ImageHandlesOn(g_GameState.StageLoadList).size(), 0u);
}

// The pictures on `list`, in list order, are those of `slots` requested in that order (an image's handle;
// a sheet's pages in page order).
void ExpectRequestedInOrder(const AsyncLoadResourceList& list, const std::vector<int>& slots) {
    std::vector<int> expected;
    for (int slot : slots) {
        const stImageSet& set = g_ImageSets[slot];
        if (set.atlas) {
            expected.insert(expected.end(), set.pageHandles.begin(), set.pageHandles.end());
        } else if (!set.handles.empty()) {
            expected.push_back(set.handles[0]);
        }
    }
    std::vector<int> requested;
    for (std::size_t i = 0; i < list.Size(); ++i) {
        if (list[i].kind == Vorlen::Resource::Handle) requested.push_back(list[i].handle);
    }
    EXPECT_EQ(requested, expected);
}

std::vector<int> Range(int first, int last) {
    std::vector<int> slots;
    for (int slot = first; slot <= last; ++slot) slots.push_back(slot);
    return slots;
}

TEST_F(AssetLoaderTest, CommonImagesAreRequestedInTheirOrder) {
    LoadCommonResources();
    std::vector<int> order = {2, 3, 5, 10, 33, 39, 231, 224, 87, 7, 8, 9};
    for (int slot : Range(240, 246)) order.push_back(slot);
    ExpectRequestedInOrder(g_Title.CommonImageList, order);
}

// The page handles of a slot: its sheet's pages or its one picture.
std::vector<int> PagesOfSlot(int slot) {
    const stImageSet& set = g_ImageSets[slot];
    if (set.atlas) return set.pageHandles;
    return set.handles;
}

TEST_F(AssetLoaderTest, OnlyTheTitlesPicturesDecodeAtStartTheRestWhenTheGameLoads) {
    LoadCommonResources();
    const std::set<int> title = {2, 3, 5, 87, 231, 224};
    EXPECT_EQ(std::set<int>(TitleImageSlots().begin(), TitleImageSlots().end()), title);
    int held = 0;
    for (const slotmap::ExpectedSlot& row : RowsOf("common")) {
        for (int page : PagesOfSlot(row.slot)) {
            EXPECT_EQ(IsImageHeld(page), title.count(row.slot) ? 0 : 1) << "slot " << row.slot;
            held += IsImageHeld(page) == 1 ? 1 : 0;
        }
    }
    // Slots 240-246 share one sheet.
    EXPECT_EQ(CountHeldImages(), held - 6);
    EXPECT_EQ(GetImageHoldEnabled(), 0);
    ASSERT_TRUE(g_Title.CommonImageList.IsAllLoaded());  // held pictures are ready: the title's wait holds

    // The in-game scene's list asks for the decodes first and waits for them with its own pictures.
    reckit::Images().heldDecodesStayQueued = true;
    LoadGameResources();
    EXPECT_EQ(reckit::Images().heldDecodeCalls, 1);
    EXPECT_FALSE(g_GameState.StageLoadList.IsAllLoaded());
    reckit::FinishHeldDecodes();
    EXPECT_TRUE(g_GameState.StageLoadList.IsAllLoaded());
    EXPECT_EQ(CountHeldImages(), 0);
    for (const slotmap::ExpectedSlot& row : RowsOf("in-game")) {
        for (int page : PagesOfSlot(row.slot)) EXPECT_EQ(IsImageHeld(page), 0) << "slot " << row.slot;
    }

    // From then on nothing is held, also when the common images are asked for again.
    LoadCommonResources();
    EXPECT_EQ(CountHeldImages(), 0);
}

// Everything the title scene draws (its loading screen, menu with its rising motes, options, key
// configuration, first-run notice, every state of the save-slot panel with its bubbles, the run-start
// wipe, the banner of a failed save over them) comes from pictures decoded at start: none from a held one.
TEST_F(AssetLoaderTest, TheTitleDrawsNoHeldPicture) {
    // The title's pictures at a size its source rectangles fit in.
    for (const char* path : {"img/system/title_set.png", "img/system/title_bg.png", "img/system/config.png"})
        reckit::AddImageFile(path, 2048, 2048);
    LoadCommonResources();
    ASSERT_TRUE(g_Title.CommonImageList.IsAllLoaded());
    const int heldAtStart = CountHeldImages();
    ASSERT_GT(heldAtStart, 0);
    std::set<int> drawnPages;
    auto drawFrames = [&drawnPages](int frames) {
        for (int i = 0; i < frames; ++i) {
            reckit::Draw().calls.clear();
            DrawTitleScene();
            for (const reckit::DrawCall& call : reckit::Draw().calls) {
                if (call.kind == reckit::DrawKind::Quad || call.kind == reckit::DrawKind::Gauge)
                    drawnPages.insert(call.sourcePage);
            }
        }
    };
    g_Title.CommonImagesReady = false;
    drawFrames(2);  // the loading screen
    g_Title.CommonImagesReady = true;
    g_Title.ResetTitleScene();
    g_GameState.ShowBanner(kSaveFailedBanner);  // it lasts 364 drawn frames, over all of these
    SpawnEffect({.x = 600, .y = 500, .kind = EffectKind::RisingMote, .speed = 3.0f, .angle = 0xC000});
    SpawnEffect({.x = 600, .y = 500, .kind = EffectKind::PanelBubble, .speed = 3.0f, .angle = 0xC000});
    g_Title.State = eTitleState::Menu;
    drawFrames(30);
    g_Title.State = eTitleState::KeyConfigNotice;
    drawFrames(20);
    g_Title.State = eTitleState::Options;
    OpenConfigMenu();
    drawFrames(20);
    g_Title.State = eTitleState::KeyConfig;
    OpenKeyConfig();
    drawFrames(20);
    g_Title.State = eTitleState::SaveSlots;
    g_SaveData.World[0] = 2;
    g_SaveData.PlaySeconds[0] = 3725;
    for (int panel = eSlotPanelState::Choose; panel <= eSlotPanelState::CopyDone; ++panel) {
        g_Title.SlotPanelState = panel;
        for (int cursor = -2; cursor <= 2; ++cursor) {
            g_Title.SlotCursor = cursor;
            drawFrames(2);
        }
    }
    g_Title.State = eTitleState::StartRun;
    cWipeManagerObj.WipeSet(static_cast<cWipeManager::WipePaternNum>(15));
    drawFrames(60);

    for (int page : drawnPages) EXPECT_NE(IsImageHeld(page), 1) << "page " << page;
    EXPECT_EQ(CountHeldImages(), heldAtStart);
    // It drew from every one of its own slots.
    for (int slot : TitleImageSlots()) {
        bool drawn = false;
        for (int page : PagesOfSlot(slot)) drawn = drawn || drawnPages.count(page) != 0;
        EXPECT_TRUE(drawn) << "slot " << slot;
    }
}

TEST_F(AssetLoaderTest, InGameImagesAreRequestedInTheirOrder) {
    LoadGameResources();
    // The twelve images, then every sheet in slot order.
    std::vector<int> order = {44, 52, 53, 54, 26, 56, 40, 45, 17, 18, 37, 38};
    for (const auto& [first, last] : std::vector<std::pair<int, int>>{
             {20, 25}, {66, 68}, {70, 86}, {88, 177}, {179, 179}, {221, 223}, {225, 230}, {232, 239}}) {
        for (int slot : Range(first, last)) order.push_back(slot);
    }
    ExpectRequestedInOrder(g_GameState.StageLoadList, order);
}

TEST_F(AssetLoaderTest, SecondCommonLoadRebuildsFromTheCacheWithoutNewPlayers) {
    LoadCommonResources();
    ASSERT_TRUE(g_Title.CommonImageList.IsAllLoaded());
    g_Title.CommonImagesReady = true;
    const std::size_t players = g_Title.CommonSoundList.Size();

    LoadCommonResources();

    EXPECT_FALSE(g_Title.CommonImagesReady);
    EXPECT_EQ(g_Title.CommonSoundList.Size(), players);
    for (const slotmap::ExpectedSlot& row : RowsOf("common")) {
        const stImageSet& set = g_ImageSets[row.slot];
        ASSERT_FALSE(set.IsEmpty()) << row.slot;
        EXPECT_EQ(set.blendMode, row.blend) << row.slot;
    }
    for (const auto& [path, calls] : reckit::Images().loadCalls) EXPECT_EQ(calls, 1) << path;
    // Once everything is in, every sheet's entries are cut out again.
    ASSERT_TRUE(g_Title.CommonImageList.IsAllLoaded());
    for (int slot : {87, 231, 240, 246}) {
        for (int handle : g_ImageSets[slot].handles) EXPECT_GT(handle, 0) << slot;
    }
}

TEST_F(AssetLoaderTest, GameResourcesFillExactlyTheInGameSlots) {
    LoadGameResources();
    ExpectExactlyTheRowsOf("in-game", &g_GameState.StageLoadList);
    EXPECT_FALSE(g_GameState.StageImagesReady);
    // 44 sound effects; 46 asuka, 53 hina, 65 tsubaki and 53 coela message voices.
    EXPECT_EQ(SoundEntriesOn(g_GameState.VoiceLoadList), 44 + 46 + 53 + 65 + 53);
}

TEST_F(AssetLoaderTest, SecondGameLoadCreatesNoNewPlayers) {
    LoadGameResources();
    ASSERT_TRUE(g_GameState.StageLoadList.IsAllLoaded());
    g_GameState.StageImagesReady = true;
    const std::size_t players = g_GameState.VoiceLoadList.Size();
    LoadGameResources();
    EXPECT_FALSE(g_GameState.StageImagesReady);
    EXPECT_EQ(g_GameState.VoiceLoadList.Size(), players);
    ExpectExactlyTheRowsOf("in-game", nullptr);
    for (const auto& [path, calls] : reckit::Images().loadCalls) EXPECT_EQ(calls, 1) << path;
}

TEST_F(AssetLoaderTest, TwinSlotsShareTheirSheetWithDifferentBlends) {
    LoadGameResources();
    ASSERT_TRUE(g_GameState.StageLoadList.IsAllLoaded());
    const int twins[][2] = {{79, 80}, {81, 82}, {176, 177}, {67, 165}, {17, 18}};
    for (const auto& twin : twins) {
        SCOPED_TRACE(std::to_string(twin[0]) + " and " + std::to_string(twin[1]));
        const stImageSet& a = g_ImageSets[twin[0]];
        const stImageSet& b = g_ImageSets[twin[1]];
        EXPECT_EQ(a.atlas, b.atlas);
        EXPECT_EQ(a.pageHandles, b.pageHandles);
        ASSERT_EQ(a.handles.size(), b.handles.size());
        if (a.atlas) {
            // Entry 3 is the same picture on the same page.
            const reckit::RecImage* ea = reckit::FindImage(a.handles[3 % a.handles.size()]);
            const reckit::RecImage* eb = reckit::FindImage(b.handles[3 % b.handles.size()]);
            ASSERT_TRUE(ea && eb);
            EXPECT_EQ(ea->x, eb->x);
            EXPECT_EQ(ea->y, eb->y);
        }
    }
    EXPECT_EQ(g_ImageSets[79].blendMode, 6);
    EXPECT_EQ(g_ImageSets[80].blendMode, 7);
}

TEST_F(AssetLoaderTest, StageSelectImagesFillExactlyTheStageSelectSlots) {
    AsyncLoadResourceList list;
    RequestStageSelectImages(list);
    ExpectExactlyTheRowsOf("stage select", &list);
}

TEST_F(AssetLoaderTest, GalleryLoadsAtOnceAndEmptiesItsSlotsWhenClosed) {
    LoadGalleryImages();
    ExpectExactlyTheRowsOf("gallery", nullptr);
    EXPECT_EQ(GetAsyncLoadEnabled(), 0);
    ReleaseGalleryImages();
    EXPECT_TRUE(FilledSlots().empty());
}

struct BossSetCase {
    const char* loader;
    void (cGameState::*load)();
    uint8_t cGameState::*flag;
    int players;
};

TEST_F(AssetLoaderTest, BossSetSheetsAreRequestedInTheirOrder) {
    g_GameState.LoadLamdaeVoices();
    std::vector<int> lamdae = Range(194, 202);
    lamdae.push_back(178);
    ExpectRequestedInOrder(g_GameState.StageLoadList, lamdae);
}

TEST_F(AssetLoaderTest, EachBossSetFillsItsSlotsOnceWithItsVoices) {
    const BossSetCase cases[] = {
        {"marin set", &cGameState::LoadMarinVoices, &cGameState::MarinSetLoaded, 21},
        {"aqua set", &cGameState::LoadAquaVoices, &cGameState::AquaSetLoaded, 20},
        {"lamdae set", &cGameState::LoadLamdaeVoices, &cGameState::LamdaeSetLoaded, 28},
        {"coela set", &cGameState::LoadCoelaVoices, &cGameState::CoelaSetLoaded, 19 + 1},
    };
    for (const BossSetCase& c : cases) {
        SCOPED_TRACE(c.loader);
        SetUp();
        (g_GameState.*c.load)();
        ExpectExactlyTheRowsOf(c.loader, &g_GameState.StageLoadList);
        EXPECT_EQ(g_GameState.*c.flag, 1);
        EXPECT_FALSE(g_GameState.StageImagesReady);
        EXPECT_EQ(SoundEntriesOn(g_GameState.VoiceLoadList), c.players);

        // A second request returns at once: the ready flag and the lists stay as they are.
        g_GameState.StageImagesReady = true;
        const std::size_t images = g_GameState.StageLoadList.Size();
        const std::size_t voices = g_GameState.VoiceLoadList.Size();
        (g_GameState.*c.load)();
        EXPECT_TRUE(g_GameState.StageImagesReady);
        EXPECT_EQ(g_GameState.StageLoadList.Size(), images);
        EXPECT_EQ(g_GameState.VoiceLoadList.Size(), voices);
    }
}

TEST_F(AssetLoaderTest, CoelaSetCreatesItsSoundEffectAfterItsVoices) {
    g_GameState.LoadCoelaVoices();
    const AsyncLoadResourceList& voices = g_GameState.VoiceLoadList;
    ASSERT_EQ(voices.Size(), 20u);
    for (std::size_t i = 0; i < voices.Size(); ++i) ASSERT_NE(voices[i].sound, nullptr);
    // The last player made is the sound effect.
    int lastHandle = -1;
    for (const auto& [handle, state] : reckit::Sound().handles) lastHandle = std::max(lastHandle, handle);
    ASSERT_NE(reckit::FindSound(lastHandle), nullptr);
    EXPECT_EQ(reckit::FindSound(lastHandle)->path, "SE/coela_gravity.wav");
}

TEST_F(AssetLoaderTest, WorldsRequestTheirBossSetsInOrder) {
    const std::map<int, std::vector<std::string>> expected = {
        {0, {}},
        {1, {"marin set", "aqua set", "lamdae set"}},
        {2, {"aqua set"}},
        {3, {"marin set", "aqua set", "lamdae set"}},
        {4, {}},
        {5, {"lamdae set"}},
        {6, {"lamdae set", "coela set"}},
        {7, {}},
        {8, {}},
        {9, {"marin set", "aqua set", "lamdae set", "coela set"}},
        {10, {}},
    };
    for (const auto& [world, sets] : expected) {
        SCOPED_TRACE("world " + std::to_string(world));
        SetUp();
        g_GameState.LoadBossSetsForWorld(world);
        ASSERT_TRUE(g_GameState.StageLoadList.IsAllLoaded());
        EXPECT_EQ(LoggedPhases(), sets);
        EXPECT_EQ(g_GameState.StageImagesReady, sets.empty());
    }
}

TEST_F(AssetLoaderTest, WorldThreeAsksForTheAquaSetTwiceAndTheSecondIsANoOp) {
    g_GameState.LoadBossSetsForWorld(3);
    g_GameState.StageImagesReady = true;
    const std::size_t images = g_GameState.StageLoadList.Size();
    g_GameState.LoadAquaVoices();
    EXPECT_TRUE(g_GameState.StageImagesReady);
    EXPECT_EQ(g_GameState.StageLoadList.Size(), images);
    EXPECT_EQ(g_GameState.AquaSetLoaded, 1);
}

TEST_F(AssetLoaderTest, WorldSixAfterWorldOneLoadsOnlyTheCoelaSet) {
    g_GameState.LoadBossSetsForWorld(1);
    ASSERT_TRUE(g_GameState.StageLoadList.IsAllLoaded());
    // The marin, aqua and lamdae slots: 180 to 202 and 178.
    std::vector<int> earlier = {178};
    for (int slot = 180; slot <= 202; ++slot) earlier.push_back(slot);
    std::map<int, std::vector<int>> before;
    for (int slot : earlier) before[slot] = g_ImageSets[slot].handles;
    const std::size_t voices = g_GameState.VoiceLoadList.Size();
    reckit::Core().log.clear();

    g_GameState.LoadBossSetsForWorld(6);
    ASSERT_TRUE(g_GameState.StageLoadList.IsAllLoaded());

    EXPECT_EQ(LoggedPhases(), std::vector<std::string>{"coela set"});
    EXPECT_EQ(g_GameState.VoiceLoadList.Size(), voices + 20);
    for (int slot : earlier) {
        EXPECT_EQ(g_ImageSets[slot].handles, before[slot]) << slot;
        EXPECT_FALSE(g_ImageSets[slot].IsEmpty()) << slot;
    }
    for (int slot = 203; slot <= 211; ++slot) EXPECT_FALSE(g_ImageSets[slot].IsEmpty()) << slot;
}

TEST_F(AssetLoaderTest, FailedPicturesAreLoggedOnceTheListHasFinished) {
    reckit::Images().files.erase("img/system/config.png");
    reckit::Images().files.erase("img/system_2-0.png");
    LoadCommonResources();
    EXPECT_FALSE(Logged("assets: common images loaded, 8 failed"));  // nothing polled yet
    ASSERT_TRUE(g_Title.CommonImageList.IsAllLoaded());
    EXPECT_TRUE(Logged("assets: failed to load img/system/config.png"));
    EXPECT_TRUE(Logged("assets: failed to load img/system_2-0.png"));
    // Seven sheets share the missing page: one line each.
    EXPECT_EQ(std::count(reckit::Core().log.begin(), reckit::Core().log.end(),
                         std::string("assets: failed to load img/system_2-0.png")),
              7);
    EXPECT_TRUE(Logged("assets: common images loaded, 8 failed"));
}

// The game start's pictures belong to their sets for the whole run: the list only watches them, and
// releasing it leaves them where they are.
TEST_F(AssetLoaderTest, GameStartPicturesFillExactlyTheirSlotsAndStayWithTheirSets) {
    AsyncLoadResourceList list;
    RequestGameStartImages(list);
    ExpectExactlyTheRowsOf("game start", nullptr);
    EXPECT_TRUE(ImageHandlesOn(list).empty());
    ASSERT_TRUE(list.IsAllLoaded());
    EXPECT_TRUE(Logged("assets: game start images loaded, 0 failed"));
    ASSERT_TRUE(list.ReleaseAll());
    for (const slotmap::ExpectedSlot& row : RowsOf("game start")) {
        SCOPED_TRACE("slot " + std::to_string(row.slot));
        const stImageSet& set = g_ImageSets[row.slot];
        ASSERT_EQ(set.handles.size(), 1u);
        EXPECT_TRUE(set.ownsHandles);
        EXPECT_NE(reckit::FindImage(set.handles[0]), nullptr);
    }
}

// A game start picture that fails (one that does not decode, found by the loader threads later or at once,
// or a missing file) gets the line every failed picture gets, once the pictures before it have finished.
TEST_F(AssetLoaderTest, AGameStartPictureThatFailsIsLoggedLikeAnyOther) {
    enum class eFailure { DecodedLater, AtOnce, Missing };
    for (const eFailure failure : {eFailure::DecodedLater, eFailure::AtOnce, eFailure::Missing}) {
        SCOPED_TRACE(static_cast<int>(failure));
        reckit::Core().log.clear();
        reckit::Images().files.erase("img/system/loading.png");
        if (failure != eFailure::Missing)
            reckit::AddImageFile("img/system/loading.png", 1280, 800, failure == eFailure::AtOnce ? -1 : 1);
        AsyncLoadResourceList list;
        RequestGameStartImages(list);
        if (failure == eFailure::DecodedLater) {
            EXPECT_FALSE(list.IsAllLoaded());
            EXPECT_FALSE(Logged("assets: failed to load img/system/loading.png"));
            reckit::FailImage(g_ImageSets[0].handles[0]);
        }
        ASSERT_TRUE(list.IsAllLoaded());
        EXPECT_EQ(std::count(reckit::Core().log.begin(), reckit::Core().log.end(),
                             std::string("assets: failed to load img/system/loading.png")),
                  1);
        EXPECT_FALSE(Logged("assets: failed to load img/system/wipe.png"));
        EXPECT_TRUE(Logged("assets: game start images loaded, 1 failed"));
        ASSERT_TRUE(list.ReleaseAll());
        for (const int slot : {0, 28, 57}) ReleaseImageSet(&g_ImageSets[slot]);
    }
}

TEST_F(AssetLoaderTest, LoadersLeaveAsynchronousLoadingOnForTheGameStartsPictures) {
    SetAsyncLoadEnabled(0);
    LoadCommonResources();
    EXPECT_EQ(GetAsyncLoadEnabled(), 1);
}

}  // namespace
