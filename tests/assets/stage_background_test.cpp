// The stage background selector on the recording kit: every background number's picture and layer
// settings, the no-reload path, the emptied sets, unknown numbers, the scene's ready flag, and the
// plain picture whose size arrives with it.
#include "game/stage/stage_background.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "assets/atlas_tables.h"
#include "engine/image_set.h"
#include "engine/resource/resource_cache.h"
#include "engine/scene.h"
#include "frontend/stage_select.h"
#include "game/scene/game_state.h"
#include "game/stage/map.h"
#include "game/stage/stage.h"
#include "platform/record/record_image.h"
#include "platform/record/record_kit.h"
#include "tests/support/game_fixture.h"

namespace {

// The one background here that is a plain picture, not an atlas sheet. Its size, 1920 x 1200,
// differs from the 2048 default on both sides, so a test can tell whether the picture's size
// reached the far layer.
const char* const kBg07 = "img/bg/BG_07_b.png";
const char* const kBgEffect = "img/bg/bg_effect_01.png";

class StageBackgroundTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Both flags start true so that a test can see which one SetBackground clears. The scene
        // set below decides that, and a test for another scene has to change g_Scene before its
        // call.
        g_GameState.StageImagesReady = true;
        g_StageSelect.ImagesReady = true;
        g_Scene = eScene::InGame;
        for (const stNamedAtlasTable& named : g_AtlasTables) {
            // rfind with position 0 matches only at the start of the name, so this is a prefix
            // test: tables whose names do not begin with g_AtlasBg are skipped and their pages
            // stay unregistered.
            if (std::string(named.name).rfind("g_AtlasBg", 0) != 0) continue;
            for (const std::string& page : named.table->pages) reckit::AddImageFile(page, 2048, 2048);
        }
        reckit::AddImageFile(kBgEffect, 256, 256);
        reckit::AddImageFile(kBg07, 1920, 1200);
        // A neutral filler picture. Tests load it into slots by hand to see which of them a
        // background change empties.
        reckit::AddImageFile("img/other.png", 8, 8);
    }

    // Tells two failures apart: an empty string means the set has no handles, while "?" means it
    // holds a handle the recording kit does not know. Only the first handle is looked at.
    static std::string PathOf(int slot) {
        const stImageSet& set = g_ImageSets[slot];
        if (set.handles.empty()) return "";
        const reckit::RecImage* image = reckit::FindImage(set.handles[0]);
        return image ? image->path : "?";
    }
    // Matches a whole log line exactly, so a change in the wording of a message breaks the tests
    // that look for it.
    static bool Logged(const std::string& line) {
        const auto& log = reckit::Core().log;
        return std::find(log.begin(), log.end(), line) != log.end();
    }
};

// One expected row. At most one of sheet and picture is set; when both are null the number is a
// known one that leaves set 11 empty. mid is the expected state of the middle layer switch.
struct BackgroundCase {
    int number;
    const stAtlasTable* sheet;  // the atlas in set 11, or null
    const char* picture;        // the plain picture in set 11, or null
    bool mid;
};

// Walks all the numbers in one run without a reset between them, so each row also checks the
// change from the row before. Row 10 uses the same sheet as row 0 but is still a new number, so it
// must clear the ready flag and empty set 19.
TEST_F(StageBackgroundTest, EachNumberFillsSetElevenAndTheLayerSettings) {
    const BackgroundCase cases[] = {
        {0, &g_AtlasBg01, nullptr, false},    {10, &g_AtlasBg01, nullptr, false},
        {20, &g_AtlasBg02, nullptr, true},    {30, &g_AtlasBg03, nullptr, true},
        {31, &g_AtlasBg03_2, nullptr, true},  {40, &g_AtlasBg04, nullptr, false},
        {41, &g_AtlasBg04_2, nullptr, false}, {42, &g_AtlasBg04_3, nullptr, false},
        {43, &g_AtlasBg04_4, nullptr, false}, {50, &g_AtlasBg05, nullptr, false},
        {60, &g_AtlasBg06, nullptr, true},    {61, &g_AtlasBg06_2, nullptr, true},
        {70, nullptr, kBg07, false},          {100, &g_AtlasBg10, nullptr, false},
        {110, &g_AtlasBg11, nullptr, false},  {120, &g_AtlasBg12, nullptr, false},
        {150, &g_AtlasBg15, nullptr, true},   {11, nullptr, nullptr, false},
        {80, nullptr, nullptr, false},        {90, nullptr, nullptr, false},
    };
    for (const BackgroundCase& c : cases) {
        SCOPED_TRACE("background " + std::to_string(c.number));
        // Whatever the previous stage left behind.
        g_Stage.MidLayerEnabled = c.mid ? 0 : 1;
        // Like the middle layer switch above, this starts at the opposite of the expected value,
        // so the check fails if SetBackground leaves it alone.
        g_Stage.NearLayerEnabled = 1;
        // A marker value: only background 150 writes FarLayerY, so the other rows must still read
        // 5 afterwards.
        g_Stage.FarLayerY = 5.0f;
        g_StageBackground.FrameCounter = 99;
        g_GameState.StageImagesReady = true;

        g_StageBackground.SetBackground(c.number);

        EXPECT_EQ(g_StageBackground.CurrentBackground, c.number);
        EXPECT_EQ(g_StageBackground.LoadedBackground, c.number);
        EXPECT_EQ(g_StageBackground.FrameCounter, 0);
        // The flag drops for each new number, even for rows such as 11, 80 and 90 that load
        // nothing.
        EXPECT_FALSE(g_GameState.StageImagesReady);
        EXPECT_EQ(g_Stage.MidLayerEnabled, c.mid ? 1 : 0);
        EXPECT_EQ(g_Stage.NearLayerEnabled, 0);
        const stImageSet& set = g_ImageSets[11];
        if (c.sheet) {
            EXPECT_EQ(set.atlas, c.sheet);
            EXPECT_FALSE(set.bilinear);
            EXPECT_EQ(set.blendMode, 6);
            // The first rectangle of the sheet sizes the far layer and the second sizes the middle
            // one. A sheet whose row has mid set therefore needs at least two rectangles, in that
            // order.
            EXPECT_FLOAT_EQ(g_Map.LayerSize[FarLayer].Width, c.sheet->rects[0].frameW);
            EXPECT_FLOAT_EQ(g_Map.LayerSize[FarLayer].Height, c.sheet->rects[0].frameH);
            if (c.mid) {
                EXPECT_FLOAT_EQ(g_Map.LayerSize[MidLayer].Width, c.sheet->rects[1].frameW);
                EXPECT_FLOAT_EQ(g_Map.LayerSize[MidLayer].Height, c.sheet->rects[1].frameH);
            } else {
                EXPECT_FLOAT_EQ(g_Map.LayerSize[MidLayer].Width, 2048.0f);
            }
        } else if (c.picture) {
            EXPECT_EQ(set.atlas, nullptr);
            EXPECT_EQ(PathOf(11), c.picture);
            EXPECT_TRUE(set.bilinear);
            EXPECT_EQ(set.blendMode, 6);
            // SetUp registers this picture without a loading state, so its size is already there
            // when SetBackground returns. The delayed case has its own test further down.
            EXPECT_FLOAT_EQ(g_Map.LayerSize[FarLayer].Width, 1920.0f);
            EXPECT_FLOAT_EQ(g_Map.LayerSize[FarLayer].Height, 1200.0f);
        } else {
            EXPECT_TRUE(set.IsEmpty());
            EXPECT_FLOAT_EQ(g_Map.LayerSize[FarLayer].Width, 2048.0f);
            EXPECT_FLOAT_EQ(g_Map.LayerSize[FarLayer].Height, 2048.0f);
        }
        EXPECT_FLOAT_EQ(g_Map.LayerSize[NearLayer].Width, 2048.0f);
        EXPECT_FLOAT_EQ(g_Map.LayerSize[NearLayer].Height, 2048.0f);
        // Only background 0 has the extra effect picture.
        if (c.number == 0) {
            EXPECT_EQ(PathOf(19), kBgEffect);
            EXPECT_TRUE(g_ImageSets[19].bilinear);
            EXPECT_EQ(g_ImageSets[19].blendMode, 2);
        } else {
            EXPECT_TRUE(g_ImageSets[19].IsEmpty());
        }
        EXPECT_EQ(g_Stage.LayerAlpha[FarLayer], 255);
        // Row 11 comes straight after 150 in the table, so it also shows that the middle alpha
        // goes back from 40 to 255 with the next new number.
        EXPECT_EQ(g_Stage.LayerAlpha[MidLayer], c.number == 150 ? 40 : 255);
        EXPECT_EQ(g_Stage.LayerAlpha[NearLayer], 255);
        EXPECT_FLOAT_EQ(g_Stage.FarLayerY, c.number == 150 ? 1024.0f : 5.0f);
        // The near layer is left out on purpose: SetBackground does not tint it, which
        // NearLayerTintIsLeftAlone checks.
        for (int layer : {FarLayer, MidLayer}) {
            EXPECT_EQ(g_Stage.LayerRed[layer], 64);
            EXPECT_EQ(g_Stage.LayerGreen[layer], 64);
            EXPECT_EQ(g_Stage.LayerBlue[layer], 64);
        }
    }
}

// With set 11 unreadable (here: a table too short to have it) the sizes stay as the row set them: 2048
// x 2048, except the far height of the five tall backgrounds, 1024.
TEST_F(StageBackgroundTest, TallBackgroundsStartWithAFarHeightOf1024) {
    const int tall[] = {30, 31, 100, 110, 120};
    const int others[] = {0, 10, 20, 40, 41, 42, 43, 50, 60, 61, 70, 150, 11, 80, 90};
    // Eleven entries give the indexes 0 to 10, so slot 11 does not exist and no rectangle or
    // picture can replace the starting sizes.
    g_ImageSets.assign(11, stImageSet{});
    for (int number : tall) {
        SCOPED_TRACE("background " + std::to_string(number));
        g_StageBackground.SetBackground(number);
        EXPECT_FLOAT_EQ(g_Map.LayerSize[FarLayer].Width, 2048.0f);
        EXPECT_FLOAT_EQ(g_Map.LayerSize[FarLayer].Height, 1024.0f);
        EXPECT_FLOAT_EQ(g_Map.LayerSize[MidLayer].Height, 2048.0f);
        EXPECT_FLOAT_EQ(g_Map.LayerSize[NearLayer].Height, 2048.0f);
    }
    // These run after the tall ones, so the far height must return from 1024 to 2048 and not stay
    // at the last tall value.
    for (int number : others) {
        SCOPED_TRACE("background " + std::to_string(number));
        g_StageBackground.SetBackground(number);
        EXPECT_FLOAT_EQ(g_Map.LayerSize[FarLayer].Width, 2048.0f);
        EXPECT_FLOAT_EQ(g_Map.LayerSize[FarLayer].Height, 2048.0f);
    }
}

// Guards the no-reload path: if the starting state counted as background 0 already loaded, this
// first call would skip loading and leave both sets empty.
TEST_F(StageBackgroundTest, FirstSelectionOfBackgroundZeroLoadsItsPictures) {
    g_StageBackground.SetBackground(0);
    EXPECT_EQ(g_ImageSets[11].atlas, &g_AtlasBg01);
    EXPECT_FALSE(g_ImageSets[19].IsEmpty());
}

TEST_F(StageBackgroundTest, SameNumberKeepsTheSheetButResetsCounterColoursAndSizes) {
    g_StageBackground.SetBackground(20);
    // The list size and the load count are taken after the first selection. Together they show
    // that the second call neither queues an entry nor loads the file again.
    const std::size_t entries = g_GameState.StageLoadList.Size();
    const int calls = reckit::Images().loadCalls["img/bg02-0.png"];
    g_StageBackground.FrameCounter = 300;
    // Values SetBackground would not choose itself, so each one shows whether the second call
    // rewrites it: the tints and sizes must come back, the alpha must stay at 7.
    g_Stage.LayerRed[FarLayer] = 10;
    g_Stage.LayerBlue[MidLayer] = 200;
    g_Stage.LayerAlpha[FarLayer] = 7;
    g_Map.LayerSize[FarLayer] = {1.0f, 2.0f};
    g_Map.LayerSize[MidLayer] = {3.0f, 4.0f};
    // Set back to true by hand because the first call cleared it. With nothing new to load, the
    // second call must leave it true.
    g_GameState.StageImagesReady = true;

    g_StageBackground.SetBackground(20);

    EXPECT_EQ(g_GameState.StageLoadList.Size(), entries);
    EXPECT_EQ(reckit::Images().loadCalls["img/bg02-0.png"], calls);
    EXPECT_EQ(g_ImageSets[11].atlas, &g_AtlasBg02);
    EXPECT_TRUE(g_GameState.StageImagesReady);
    EXPECT_EQ(g_StageBackground.FrameCounter, 0);
    EXPECT_EQ(g_Stage.LayerRed[FarLayer], 64);
    EXPECT_EQ(g_Stage.LayerBlue[MidLayer], 64);
    EXPECT_EQ(g_Stage.LayerAlpha[FarLayer], 7);  // alphas are set only with a new number
    EXPECT_FLOAT_EQ(g_Map.LayerSize[FarLayer].Width, g_AtlasBg02.rects[0].frameW);
    EXPECT_FLOAT_EQ(g_Map.LayerSize[FarLayer].Height, g_AtlasBg02.rects[0].frameH);
    EXPECT_FLOAT_EQ(g_Map.LayerSize[MidLayer].Width, g_AtlasBg02.rects[1].frameW);
    EXPECT_FLOAT_EQ(g_Map.LayerSize[MidLayer].Height, g_AtlasBg02.rects[1].frameH);
}

// Background 11 has no picture of its own, so each listed slot must end up empty and not refilled.
// Slot 17 is the control: it is loaded the same way but lies outside the emptied group.
TEST_F(StageBackgroundTest, NewNumberEmptiesTheBackgroundAndEffectSets) {
    for (int slot : {11, 12, 13, 14, 15, 16, 19, 59}) {
        LoadImageSet("img/other.png", &g_ImageSets[slot], false, 1, 0);
    }
    LoadImageSet("img/other.png", &g_ImageSets[17], false, 1, 0);

    g_StageBackground.SetBackground(11);

    for (int slot : {11, 12, 13, 14, 15, 16, 19, 59}) EXPECT_TRUE(g_ImageSets[slot].IsEmpty()) << slot;
    EXPECT_FALSE(g_ImageSets[17].IsEmpty());
    EXPECT_EQ(g_GameState.StageLoadList.Size(), 0u);
    EXPECT_FLOAT_EQ(g_Map.LayerSize[FarLayer].Width, 2048.0f);
    EXPECT_FLOAT_EQ(g_Map.LayerSize[FarLayer].Height, 2048.0f);
}

// 35 is not a row of the table. The number is still stored as current and the sizes get their
// default, but the switches stay at 1, whereas a known number without pictures, such as 11, turns
// the near layer off.
TEST_F(StageBackgroundTest, UnknownNumberLoadsNothingAndLeavesTheLayerSwitches) {
    g_Stage.MidLayerEnabled = 1;
    g_Stage.NearLayerEnabled = 1;
    g_StageBackground.SetBackground(35);
    EXPECT_EQ(g_StageBackground.CurrentBackground, 35);
    EXPECT_EQ(g_Stage.MidLayerEnabled, 1);
    EXPECT_EQ(g_Stage.NearLayerEnabled, 1);
    EXPECT_TRUE(g_ImageSets[11].IsEmpty());
    EXPECT_EQ(g_GameState.StageLoadList.Size(), 0u);
    EXPECT_FLOAT_EQ(g_Map.LayerSize[NearLayer].Width, 2048.0f);
}

// The scene only chooses which ready flag is cleared. The sheet goes into the same set 11 as in a
// stage, and the in-game flag must stay true.
TEST_F(StageBackgroundTest, StageSelectSceneClearsItsOwnReadyFlag) {
    g_Scene = eScene::StageSelect;
    g_StageBackground.SetBackground(40);
    EXPECT_FALSE(g_StageSelect.ImagesReady);
    EXPECT_TRUE(g_GameState.StageImagesReady);
    EXPECT_EQ(g_ImageSets[11].atlas, &g_AtlasBg04);
}

// Three different values, so a write to any one channel or a mix-up between them shows.
TEST_F(StageBackgroundTest, NearLayerTintIsLeftAlone) {
    g_Stage.LayerRed[NearLayer] = 12;
    g_Stage.LayerGreen[NearLayer] = 34;
    g_Stage.LayerBlue[NearLayer] = 56;
    g_StageBackground.SetBackground(50);
    EXPECT_EQ(g_Stage.LayerRed[NearLayer], 12);
    EXPECT_EQ(g_Stage.LayerGreen[NearLayer], 34);
    EXPECT_EQ(g_Stage.LayerBlue[NearLayer], 56);
}

TEST_F(StageBackgroundTest, PlainPictureGivesTheFarLayerItsSizeWhenItArrives) {
    // Registers the same path again, this time so that the load stays pending until CompleteImage
    // is called for its handle.
    reckit::AddImageFile(kBg07, 1920, 1200, /*startState=*/1);
    g_StageBackground.SetBackground(70);
    // Still loading: the default stays for now.
    EXPECT_FLOAT_EQ(g_Map.LayerSize[FarLayer].Width, 2048.0f);
    EXPECT_FALSE(g_GameState.StageLoadList.IsAllLoaded());

    reckit::CompleteImage(g_ImageSets[11].handles[0]);
    // The size is read only after the list reports that it is complete. The far layer then changes
    // from 2048 x 2048 to 1920 x 1200.
    ASSERT_TRUE(g_GameState.StageLoadList.IsAllLoaded());
    EXPECT_FLOAT_EQ(g_Map.LayerSize[FarLayer].Width, 1920.0f);
    EXPECT_FLOAT_EQ(g_Map.LayerSize[FarLayer].Height, 1200.0f);

    // The list gives every reference back: releasing it leaves no cached picture behind.
    ASSERT_TRUE(g_GameState.StageLoadList.ReleaseAll());
    EXPECT_TRUE(g_ImageSets[11].IsEmpty());
    EXPECT_FALSE(Vorlen::Resource::IsPathCached(kBg07));
}

TEST_F(StageBackgroundTest, PictureArrivingAfterAnotherBackgroundWasChosenChangesNothing) {
    reckit::AddImageFile(kBg07, 1920, 1200, /*startState=*/1);
    g_StageBackground.SetBackground(70);
    // The handle has to be saved now, because choosing background 11 empties set 11 and it could
    // no longer be read from there.
    const int handle = g_ImageSets[11].handles[0];
    g_StageBackground.SetBackground(11);
    reckit::CompleteImage(handle);
    ASSERT_TRUE(g_GameState.StageLoadList.IsAllLoaded());
    // A width of 1920 here would mean that the late picture had resized the layer of a background
    // that does not use it. The list must still complete, although its picture is no longer
    // wanted.
    EXPECT_FLOAT_EQ(g_Map.LayerSize[FarLayer].Width, 2048.0f);
}

TEST_F(StageBackgroundTest, MissingSheetIsLoggedAndTheListStillCompletes) {
    // Takes away the page that SetUp registered, so the load for background 50 fails.
    reckit::Images().files.erase("img/bg05-0.png");
    g_StageBackground.SetBackground(50);
    // A failed load counts as finished. Otherwise anything waiting for the list would wait forever
    // on one missing file.
    EXPECT_TRUE(g_GameState.StageLoadList.IsAllLoaded());
    EXPECT_TRUE(Logged("assets: failed to load img/bg05-0.png"));
    EXPECT_TRUE(Logged("assets: background loaded, 1 failed"));
}

}  // namespace
