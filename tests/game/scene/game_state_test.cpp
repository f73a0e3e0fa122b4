// The game state's defaults, the per-stage index, the gravity flip, the timed switches and the checkpoint
// save.
#include "game/scene/game_state.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "frontend/stage_select.h"
#include "game/core/character_manager.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/stage/auto_scroll.h"
#include "game/stage/camera.h"
#include "game/stage/stage.h"
#include "tests/support/game_fixture.h"

namespace {

// A plain stage object of a kind, colour (Angle) and state (Param) at a drawn position.
cEnemyObjectBase& AddObject(int kind, float angle = 0, int param = 0, float drawX = 0, float drawY = 0) {
    // The list owns the object through a unique_ptr, so the returned reference stays valid when
    // later calls grow the list. Call order becomes list order, which the colour switch test at
    // the end depends on.
    auto object = std::make_unique<cEnemyObjectBase>();
    object->Kind = kind;
    object->Angle = angle;
    object->Param = param;
    object->DrawX = drawX;
    object->DrawY = drawY;
    cCharacterManagerObj.Objects.push_back(std::move(object));
    // Read back from the list because the local pointer is empty after the move.
    return *cCharacterManagerObj.Objects.back();
}

// The active effects of the main pool, in pool order.
std::vector<const cEffect*> ActiveEffects() {
    // These are non-owning pointers to the pool's own effects. The vector is a snapshot, so call
    // this again after a step that may start or end effects.
    std::vector<const cEffect*> found;
    for (const cEffect* effect : cCharacterManagerObj.Effects) {
        if (effect->Active) found.push_back(effect);
    }
    return found;
}

// Adds nothing to the shared fixture. The tests count on starting with gravity sign 1 and no
// active effect.
class GameStateTest : public testsupport::GameFixture {};

TEST_F(GameStateTest, AFreshStateHoldsTheStartingValues) {
    // Static: the state holds the 400 x 400 grid and never lives on the stack.
    static cGameState fresh;
    EXPECT_EQ(static_cast<int>(fresh.SubState), 0);
    EXPECT_EQ(static_cast<int>(fresh.PrevSubState), 0);
    EXPECT_EQ(fresh.StateFrames, 0);
    EXPECT_EQ(fresh.GravitySign, 1);
    EXPECT_EQ(fresh.CheckpointGravity, 1);
    EXPECT_EQ(fresh.HazardLevel, 0);
    EXPECT_EQ(fresh.HudAlpha, 255);
    EXPECT_EQ(fresh.BalloonEdgeMargin, 202);
    EXPECT_TRUE(fresh.RankTitle.empty());
    EXPECT_EQ(fresh.PausePanelX, 500.0f);
    EXPECT_EQ(fresh.PausePanelY, 500.0f);
    for (float y : fresh.GameOverLetterY) EXPECT_EQ(y, 920.0f);
    for (float y : fresh.ResultLetterY) EXPECT_EQ(y, -100.0f);
    for (int b : fresh.ResultLetterBrightness) EXPECT_EQ(b, 64);
    for (int t : fresh.ResultPanelTint) EXPECT_EQ(t, 64);
    EXPECT_EQ(fresh.Banner.Active, 0);
    EXPECT_EQ(fresh.Banner.Stretch, 10.0f);
    EXPECT_EQ(fresh.Banner.Alpha, 10);
    EXPECT_EQ(fresh.BalloonBarY, 730.0f);
    for (const stSpeakerPlate& plate : fresh.SpeakerPlates) {
        EXPECT_EQ(plate.X, 0.0f);
        EXPECT_EQ(plate.Y, 760.0f);
        EXPECT_EQ(plate.Stretch, 70.0f);
        EXPECT_EQ(plate.Red + plate.Green + plate.Blue, 3 * 64);
        EXPECT_EQ(plate.Alpha + plate.Fade + plate.Kind, 0);
    }
    EXPECT_EQ(fresh.StageImagesReady, 0);
    EXPECT_EQ(fresh.CheckpointActive, 0);
    // ASSERT ends the test at the first wrong cell; EXPECT could print up to 160000 failures.
    for (int cell : fresh.CollisionGrid) ASSERT_EQ(cell, 0);
}

TEST_F(GameStateTest, PerStageIndexIsWorldTimesTenPlusStageWithinTheTables) {
    struct Case {
        int world, stage, index;
    };
    // The range check applies to the combined index, not to the stage alone: 1 x 10 - 1 = 9 is
    // accepted although the stage is negative, while 19 x 10 + 10 = 200 is one past the last
    // entry, 199. INT_MAX x 10 does not fit an int, so that case must give -1 and not a wrapped
    // index.
    const Case cases[] = {
        {2, 3, 23},  {4, 10, 50},  // stage 10 runs into the next world's row on purpose
        {0, 0, 0},   {19, 9, 199}, {19, 10, -1}, {20, 0, -1},
        {-1, 5, -1}, {1, -11, -1}, {1, -1, 9},   {INT_MAX, 0, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StageTableIndex(c.world, c.stage), c.index) << c.world << ":" << c.stage;
    }
    // 20 x 10 gives the 200 entries that the indices 0 to 199 address.
    int table[20][10] = {};
    ASSERT_NE(StageTableEntry(table, 2, 3), nullptr);
    EXPECT_EQ(StageTableEntry(table, 2, 3), &table[2][3]);
    // Index 50 of the contiguous table is row 5, column 0, the same overrun as in the cases above.
    EXPECT_EQ(StageTableEntry(table, 4, 10), &table[5][0]);
    EXPECT_EQ(StageTableEntry(table, 20, 0), nullptr);
    EXPECT_EQ(StageTableEntry(table, -1, 0), nullptr);
}

TEST_F(GameStateTest, GravitySignZeroChangesNothing) {
    // Zero is ignored completely, unlike repeating the current sign, which still plays the effect
    // (see the next test).
    g_GameState.SetGravitySign(0);
    EXPECT_EQ(g_GameState.GravitySign, 1);
    EXPECT_TRUE(ActiveEffects().empty());
}

TEST_F(GameStateTest, GravityFlipTurnsChipsAndShotsAndPlaysTheEffectEachTime) {
    auto drawn = std::make_unique<cMapHitObjectBase>();
    drawn->Y = 100;
    drawn->HalfSize = 20;
    drawn->DrawHalfHeight = 20;
    auto neverDrawn = std::make_unique<cMapHitObjectBase>();
    neverDrawn->Y = 300;
    neverDrawn->HalfSize = 40;  // an 80-pixel chip not drawn yet: its draw half height is still 0
    cCharacterManagerObj.MapHitObjects.push_back(std::move(drawn));
    cCharacterManagerObj.MapHitObjects.push_back(std::move(neverDrawn));
    // Kinds 0 and 41 are turned by the flip and kind 8 is not, so the three shots cover both
    // outcomes.
    cCharacterManagerObj.PlayerShots[0]->Kind = 0;
    cCharacterManagerObj.PlayerShots[0]->Angle = 1000;
    cCharacterManagerObj.PlayerShots[1]->Kind = 41;
    cCharacterManagerObj.PlayerShots[1]->Angle = 16384;
    cCharacterManagerObj.PlayerShots[2]->Kind = 8;
    cCharacterManagerObj.PlayerShots[2]->Angle = 5;
    g_GameState.ViewCenterX = 640;
    g_GameState.ViewCenterY = 360;

    g_GameState.SetGravitySign(-1);
    EXPECT_EQ(g_GameState.GravitySign, -1);
    // A reference to the list, so the later checks read the boxes as each following call leaves
    // them.
    const auto& chips = cCharacterManagerObj.MapHitObjects;
    EXPECT_EQ(chips[0]->Top, 120.0f);  // reversed: top = y + h = 100 + 20
    EXPECT_EQ(chips[0]->Bottom, 80.0f);
    EXPECT_EQ(chips[1]->Top, 340.0f);  // full half size 40
    EXPECT_EQ(chips[1]->Bottom, 260.0f);
    // The turn adds 32768, half of a 65536-unit circle: 1000 + 32768 = 33768, and 16384 + 32768 =
    // 49152 for the next shot.
    EXPECT_EQ(cCharacterManagerObj.PlayerShots[0]->Angle, 33768);
    EXPECT_EQ(cCharacterManagerObj.PlayerShots[1]->Angle, 49152);
    EXPECT_EQ(cCharacterManagerObj.PlayerShots[2]->Angle, 5);
    auto effects = ActiveEffects();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->Kind, 165);
    EXPECT_EQ(effects[0]->X, 640.0f);
    EXPECT_EQ(effects[0]->Y, 360.0f);
    EXPECT_EQ(effects[0]->Alpha, 255);

    g_GameState.SetGravitySign(-1);  // the same sign again: effect and turn again, boxes as they were
    EXPECT_EQ(chips[0]->Top, 120.0f);
    // 33768 + 32768 = 66536: the angle is expected to run past 65536 without being wrapped.
    EXPECT_EQ(cCharacterManagerObj.PlayerShots[0]->Angle, 66536);
    // The first effect is still active, so the repeated call has to use another one from the pool.
    EXPECT_EQ(ActiveEffects().size(), 2u);

    g_GameState.SetGravitySign(1);
    // With sign 1 the top is y minus the half size again: 100 - 20 = 80, and 300 - 40 = 260 for
    // the larger chip.
    EXPECT_EQ(chips[0]->Top, 80.0f);
    EXPECT_EQ(chips[0]->Bottom, 120.0f);
    EXPECT_EQ(chips[1]->Top, 260.0f);
}

TEST_F(GameStateTest, AppearBlocksVanishAndHiddenBlocksAppearWhenTheirTimerRunsOut) {
    // Cell of a block drawn at (100, 60): column trunc(80 / 40) = 2, row trunc(40 / 40) = 1.
    cEnemyObjectBase& appear = AddObject(129, 0, 1, 100, 60);
    cEnemyObjectBase& hidden = AddObject(130, 0, 1, 220, 140);  // column 5, row 3
    AddObject(129, 0, 1, -500, -500);                           // outside the grid: no cell changes
    // The appear block's cell starts solid so that its clearing can be seen when the timer runs
    // out.
    g_GameState.SetGridCell(2, 1, eGridCell::Solid);
    // Different lengths make the timers run out in different calls, so each kind of block is
    // checked on its own.
    g_GameState.AppearBlockTimer = 2;
    g_GameState.HiddenBlockTimer = 1;

    // The hidden timer goes from 1 to 0 and its block turns solid without an effect; the appear
    // timer only drops to 1, so its block keeps its state.
    g_GameState.UpdateTimedBlocks();
    EXPECT_EQ(g_GameState.AppearBlockTimer, 1);
    EXPECT_EQ(appear.Param, 1);
    EXPECT_EQ(g_GameState.GetGridCell(5, 3), eGridCell::Solid);
    EXPECT_EQ(hidden.Param, 0);
    EXPECT_TRUE(ActiveEffects().empty());

    g_GameState.UpdateTimedBlocks();
    EXPECT_EQ(g_GameState.AppearBlockTimer, 0);
    EXPECT_EQ(appear.Param, 0);
    EXPECT_EQ(g_GameState.GetGridCell(2, 1), eGridCell::Empty);
    auto effects = ActiveEffects();
    ASSERT_EQ(effects.size(), 2u);  // one per appear block, the one outside the grid too
    EXPECT_EQ(effects[0]->Kind, 9);
    EXPECT_EQ(effects[0]->X, 100.0f);
    EXPECT_EQ(effects[0]->Y, 60.0f);
    EXPECT_EQ(effects[0]->Angle, 1.0f);

    // If a timer at 0 ran out again, the two appear blocks would raise the effect count from 2 to
    // 4.
    g_GameState.UpdateTimedBlocks();  // timers at 0 stay there
    EXPECT_EQ(g_GameState.AppearBlockTimer, 0);
    EXPECT_EQ(ActiveEffects().size(), 2u);
}

TEST_F(GameStateTest, TimedSwitchesCountOnOddSlowFramesOnlyAndNeverInATimeStop) {
    struct Case {
        int slow, timeStop, timerAfter;
    };
    // Starting from 10, a result of 9 means the call counted and 10 means it was held. Slow 0
    // counts, odd 1 and 3 count, and even 4 holds. Any time stop here holds both timers, even with
    // slow at 3.
    const Case cases[] = {
        {0, 0, 9}, {3, 0, 9}, {4, 0, 10}, {1, 0, 9}, {0, 1, 10}, {3, 5, 10},
    };
    for (const Case& c : cases) {
        g_GameState.SlowFrames = c.slow;
        g_GameState.TimeStopFrames = c.timeStop;
        // Both timers are set again for each case, so no result carries over into the next one.
        g_GameState.AppearBlockTimer = 10;
        g_GameState.HiddenBlockTimer = 10;
        g_GameState.UpdateTimedBlocks();
        EXPECT_EQ(g_GameState.AppearBlockTimer, c.timerAfter) << c.slow << " " << c.timeStop;
        EXPECT_EQ(g_GameState.HiddenBlockTimer, c.timerAfter) << c.slow << " " << c.timeStop;
    }
}

class CheckpointSaveTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        // The base set-up runs first so that the values below are the ones the tests see.
        GameFixture::SetUp();
        g_GameState.SubState = eGameSubState::Play;
        // Hazard level 4 and gravity -1 differ from a fresh state's 0 and 1, so a value that was
        // not copied into the checkpoint would show.
        g_GameState.HazardLevel = 4;
        g_GameState.GravitySign = -1;
        g_StageSelect.World = 2;
        g_StageSelect.Stage = 3;
        g_Stage.AreaNumber = 2;
        g_Camera.X = 400;
        g_Camera.Y = 120;
        g_Camera.Mode = eCameraMode::FollowXScrollY;
        g_AutoScroll.Speed = 1.5f;
        g_AutoScroll.Angle = 16384;
        g_AutoScroll.Group = 1;
        g_AutoScroll.Index = 3;
        // Slot 1 rather than 0, so that code using the wrong slot reads or writes a different
        // entry.
        g_SaveData.Slot = 1;
        g_SaveData.MaxHp[1] = 30;
        g_Player.MaxHp = 30;
        g_Player.Hp = 10;
    }
};

TEST_F(CheckpointSaveTest, KeepsTheRunsPositionAndPlaysTheMarker) {
    // The arguments become the player's checkpoint position, fractions included; the camera's
    // position is taken from the camera itself.
    g_GameState.SaveCheckpoint(820.5f, 300.25f);
    EXPECT_EQ(g_GameState.CheckpointActive, 1);
    EXPECT_EQ(g_GameState.CheckpointHazardLevel, 4);
    EXPECT_EQ(g_GameState.CheckpointGravity, -1);
    EXPECT_EQ(g_GameState.CheckpointStage, 3);
    // The checkpoint is spread over several globals: the stage, the camera, the player and a
    // separate scroll record each keep their own part.
    EXPECT_EQ(g_Stage.CheckpointArea, 2);
    EXPECT_EQ(g_Camera.CheckpointX, 400.0f);
    EXPECT_EQ(g_Camera.CheckpointY, 120.0f);
    // The mode is kept as a number; FollowXScrollY is 2.
    EXPECT_EQ(g_Camera.CheckpointMode, 2);
    EXPECT_EQ(g_Player.CheckpointX, 820.5f);
    EXPECT_EQ(g_Player.CheckpointY, 300.25f);
    EXPECT_EQ(g_AutoScrollCheckpoint.Speed, 1.5f);
    EXPECT_EQ(g_AutoScrollCheckpoint.Angle, 16384);
    EXPECT_EQ(g_AutoScrollCheckpoint.Group, 1);
    EXPECT_EQ(g_AutoScrollCheckpoint.Index, 3);
    auto effects = ActiveEffects();
    ASSERT_EQ(effects.size(), 1u);
    EXPECT_EQ(effects[0]->Kind, 85);
    EXPECT_EQ(effects[0]->Speed, 50.0f);
    EXPECT_EQ(effects[0]->Sprite, 5);
    EXPECT_EQ(effects[0]->Alpha, 60);
}

TEST_F(CheckpointSaveTest, HealsInEasyModeOnlyUpToTheSlotsMaximum) {
    // With a heal of 18, 10 becomes 28, while 20 would become 38 and stops at 30. At 25 with a
    // slot maximum of 20, the HP is neither raised nor cut down to 20.
    struct Case {
        int enjoy, hp, slotMaxHp, hpAfter;
    };
    // Heal 6 tenths: 6 x (30 / 10) = 18.
    const Case cases[] = {
        {1, 10, 30, 28}, {1, 30, 30, 30}, {1, 20, 30, 30},  // capped at MaxHp 30
        {1, 25, 20, 25},                                    // above the slot's maximum: no heal
        {0, 10, 30, 10},
    };
    for (const Case& c : cases) {
        g_GlobalSave.EnjoyMode = c.enjoy;
        g_Player.Hp = c.hp;
        // Only the slot's maximum changes between cases; the player's own MaxHp stays at the 30
        // from the set-up.
        g_SaveData.MaxHp[1] = c.slotMaxHp;
        g_GameState.SaveCheckpoint(0, 0);
        EXPECT_EQ(g_Player.Hp, c.hpAfter) << c.enjoy << " " << c.hp << " " << c.slotMaxHp;
    }
}

TEST_F(CheckpointSaveTest, CommitsTakenMoonsOfThisStage) {
    g_GameState.MoonsTaken[0] = 1;
    g_GameState.MoonsTaken[1] = 0;
    // A taken value of 3 must be saved as 1: the save holds a flag, not the value itself.
    g_GameState.MoonsTaken[2] = 3;
    g_GameState.SaveCheckpoint(0, 0);
    // The indices are slot, world, stage and moon.
    EXPECT_EQ(g_SaveData.MoonFlags[1][2][3][0], 1);
    EXPECT_EQ(g_SaveData.MoonFlags[1][2][3][1], 0);
    EXPECT_EQ(g_SaveData.MoonFlags[1][2][3][2], 1);
    EXPECT_EQ(g_SaveData.MoonFlags[0][2][3][0], 0);  // only the current slot
}

TEST_F(CheckpointSaveTest, MoonsOfAStageOutsideTheTablesAreSkipped) {
    g_GameState.MoonsTaken[0] = 1;
    // With stage 3 the index is 20 x 10 + 3 = 203 here and -10 + 3 = -7 for world -1, both outside
    // 0 to 199.
    g_StageSelect.World = 20;
    g_GameState.SaveCheckpoint(0, 0);
    g_StageSelect.World = -1;
    g_GameState.SaveCheckpoint(0, 0);
    // Scans every world and stage of the slot for moon 0, the one taken, so a flag written to a
    // wrong row would be found.
    for (int w = 0; w < kSaveWorldCount; ++w) {
        for (int s = 0; s < kSaveStageCount; ++s) EXPECT_EQ(g_SaveData.MoonFlags[1][w][s][0], 0);
    }
    EXPECT_EQ(g_GameState.CheckpointActive, 1);  // the rest of the checkpoint is taken
}

TEST_F(CheckpointSaveTest, LastColourObjectOfEachColourWins) {
    // 7 is a value no object here carries, so finding it afterwards proves the entry was left
    // alone.
    g_GameState.CheckpointColorSwitches[2] = 7;
    AddObject(151, 0, 1);  // colour block, colour 0 on
    AddObject(131, 0, 0);  // a Tsuta of colour 0 comes last: its Param wins
    AddObject(174, 1, 1);  // shot switch, colour 1
    // It comes after the colour 1 switch with Param 0, so if its kind counted, entry 1 would end
    // as 0 instead of 1.
    AddObject(12, 1, 0);   // another kind: ignored
    AddObject(131, 3, 1);  // colour 3 does not exist
    g_GameState.SaveCheckpoint(0, 0);
    EXPECT_EQ(g_GameState.CheckpointColorSwitches[0], 0);
    EXPECT_EQ(g_GameState.CheckpointColorSwitches[1], 1);
    EXPECT_EQ(g_GameState.CheckpointColorSwitches[2], 7);  // no object of colour 2: kept
}

}  // namespace
