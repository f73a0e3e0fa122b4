// The shared fixture: globals dirtied the way tests dirty them are back at their start after a reset.
#include "tests/support/game_fixture.h"

#include <gtest/gtest.h>

#include "platform/record/record_draw.h"
#include "platform/record/record_image.h"

namespace {

// A plain TEST has no fixture SetUp, so the one reset that runs here is the explicit call between
// the dirtying and the checks.
TEST(GameFixtureReset, PutsTheKitAndEveryGameGlobalBackToItsStart) {
    reckit::Core().timeUs = 5000;
    reckit::Core().log.push_back("left over");
    reckit::CreateImage(8, 8);
    g_ImageSets.assign(3, stImageSet{});
    g_TransColor = 0x123456;
    g_Scene = eScene::InGame;
    g_ButtonHoldFrames[4] = 9;
    g_InputDirection[0] = 0x4000;
    g_Stage.AreaNumber = 3;
    g_Map.ChipsetNumber = 50;
    g_Player.Hp = 7;
    g_SaveData.Slot = 2;
    g_GameState.StageImagesReady = true;
    g_Title.SlotCursor = 2;
    g_StageSelect.World = 4;
    g_StageBackground.CurrentBackground = 60;
    g_InGameSoundsCreated = true;
    g_ClearColor = 0xFFFFFFFFu;
    // The pools must be filled before slots 7 and 3 are indexed, because this test may run before
    // any reset has filled them.
    cCharacterManagerObj.FillPools();
    cCharacterManagerObj.Effects[7]->Active = 1;
    cCharacterManagerObj.Coins[3]->IsActive = true;
    cCharacterManagerObj.CoinCursor = 5;
    cCharacterManagerObj.EffectCursor = 40;

    testsupport::ResetGameGlobals();

    EXPECT_EQ(reckit::Core().timeUs, 1);
    EXPECT_TRUE(reckit::Core().log.empty());
    EXPECT_EQ(g_ImageSetCount, 280);
    // This has to stop the test on a wrong size, since the next line indexes entry 2.
    ASSERT_EQ(g_ImageSets.size(), 280u);
    EXPECT_TRUE(g_ImageSets[2].IsEmpty());
    EXPECT_EQ(g_TransColor, 0u);
    EXPECT_EQ(g_Scene, eScene::UpdatePrompt);
    EXPECT_EQ(g_ButtonHoldFrames[4], 0);
    EXPECT_EQ(g_InputDirection[0], -1);
    EXPECT_EQ(g_Stage.AreaNumber, 0);
    EXPECT_EQ(g_Map.ChipsetNumber, 0);
    EXPECT_EQ(g_Player.Hp, 1);  // the construction value
    // Comparing with a fresh object keeps the check right if the default slot changes.
    EXPECT_EQ(g_SaveData.Slot, CSaveData{}.Slot);
    EXPECT_FALSE(g_GameState.StageImagesReady);
    EXPECT_EQ(g_Title.SlotCursor, 0);
    EXPECT_EQ(g_StageSelect.World, cStageSelect{}.World);
    EXPECT_EQ(g_StageBackground.CurrentBackground, 1);
    EXPECT_FALSE(g_InGameSoundsCreated);
    EXPECT_EQ(g_ClearColor, 0xFF000000u);
    // The reset deletes each pooled object and puts a new one in its slot, so the pool is read
    // again here; a pointer kept from before would dangle.
    EXPECT_EQ(cCharacterManagerObj.Effects[7]->Active, 0);
    EXPECT_FALSE(cCharacterManagerObj.Coins[3]->IsActive);
    // The manager is not reassigned as a whole, so its cursors return to 0 only because the reset
    // clears them one by one.
    EXPECT_EQ(cCharacterManagerObj.CoinCursor, 0);
    EXPECT_EQ(cCharacterManagerObj.EffectCursor, 0);
    EXPECT_TRUE(g_DrawQueue.empty());
}

}  // namespace
