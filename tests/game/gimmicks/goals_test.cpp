// The goal gate, the dream goal and the checkpoint flag on the recording kit with a heroine set by hand:
// reach tests against their boxes, what reaching writes, the achievement's first time, the checkpoint's
// save, restart and cheer balloon. Expected values are worked out by hand from the boxes in the comments.
#include "game/gimmicks/goals.h"

#include <gtest/gtest.h>

#include "frontend/stage_select.h"
#include "game/core/object_types.h"
#include "tests/game/gimmicks/gimmick_fixture.h"

namespace {

// World 1, stage 0 is a pairing in which the flag's cheer balloon is allowed, so a test that
// leaves both alone starts where nothing suppresses it.
class GoalsTest : public gimmicktest::GimmickFixture {
protected:
    void SetUp() override {
        GimmickFixture::SetUp();
        g_StageSelect.World = 1;
        g_StageSelect.Stage = 0;
    }
};

// The type given to the factory is not the Kind the object carries: 210 and 211 both become Kind
// 210, and 209 becomes Kind 72. Tests that count or look up objects by Kind must use the second
// number.
TEST_F(GoalsTest, TheFactoryMakesTheGoalsAndTheFlagWithTheirKinds) {
    const struct { int type, kind; } cases[] = {{210, 210}, {211, 210}, {214, 214}, {209, 72}};
    for (const auto& c : cases) {
        const cEnemyObjectBase& o = Make(c.type, 500, 300);
        EXPECT_EQ(o.Kind, c.kind) << c.type;
    }
    // The gate stands 30 below its cell centre.
    EXPECT_EQ(cCharacterManagerObj.Objects[0]->DrawY, 330.0f);
    // Objects keeps the order of creation, so index 1 is type 211, 2 is 214 and 3 is 209.
    // Reordering the cases above breaks these casts.
    EXPECT_NE(dynamic_cast<GoalGeat*>(cCharacterManagerObj.Objects[1].get()), nullptr);
    EXPECT_NE(dynamic_cast<GoalDream*>(cCharacterManagerObj.Objects[2].get()), nullptr);
    EXPECT_NE(dynamic_cast<ChuukanPoint*>(cCharacterManagerObj.Objects[3].get()), nullptr);
}

// Relative to the draw point (500, 600) the box runs from 20 left to 100 right and from 340 above
// to 20 below. The side tests are strict: her right edge at 480 only touches and misses, while 481
// counts.
TEST_F(GoalsTest, TheGateIsReachedInsideItsBoxWithHerFeetAtMostOneBelowItsBase) {
    // Gate at DrawY 600 (cell centre 570): box x 480-600, y 260-620.
    struct Case {
        const char* name;
        float left, right, top, bottom;
        bool returning, reached;
    } const cases[] = {
        {"standing on its base", 520, 550, 566, 620, false, true},
        {"feet 1 below", 520, 550, 567, 621, false, true},
        {"feet 2 below", 520, 550, 568, 622, false, false},
        {"mid-air high in the box", 520, 550, 262, 316, false, true},
        {"centre above the top", 520, 550, 200, 258, false, false},
        {"touching its left edge", 450, 480, 566, 620, false, false},
        {"one pixel over its left edge", 451, 481, 566, 620, false, true},
        {"one pixel over its right edge", 599, 629, 566, 620, false, true},
        {"flying back", 520, 550, 566, 620, true, false},
    };
    // A reached case leaves the sub state at GameClear and GoalReached at 1, so both are put back
    // before each case, and a new gate starts again from State 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cCharacterManagerObj.Objects.clear();
        g_GameState.SubState = eGameSubState::Play;
        g_Player.GoalReached = 0;
        g_Player.Returning = c.returning;
        // She starts with speed so that the zero expected after a reached gate shows that the gate
        // stopped her.
        g_Player.Vx = 3;
        cEnemyObjectBase& gate = Make(210, 500, 570);
        ASSERT_EQ(gate.DrawY, 600.0f);
        PlayerBox(c.left, c.right, c.top, c.bottom);
        gate.CheckCollision();
        EXPECT_EQ(gate.State, c.reached ? 1 : 0);
        EXPECT_EQ(g_Player.GoalReached, c.reached ? 1 : 0);
        EXPECT_EQ(g_GameState.SubState, c.reached ? eGameSubState::GameClear : eGameSubState::Play);
        if (c.reached) {
            EXPECT_EQ(g_Player.Vx, 0.0f);
            EXPECT_EQ(g_Player.ActionState, 2);
            EXPECT_EQ(g_GameState.StateFrames, 0);
            // Burst at (DrawX + 50, DrawY - 100): 12 of each of 57, 40, 100 and 18 streaks of 98.
            EXPECT_EQ(CountEffects(57), 12);
            EXPECT_EQ(CountEffects(40), 12);
            EXPECT_EQ(CountEffects(100), 12);
            EXPECT_EQ(CountEffects(98), 18);
        }
        // The effects outlive the cleared object list. Without this the next reached case would
        // count 24 and 36 where 12 and 18 are expected.
        cCharacterManagerObj.ClearEffects();
    }
}

// The achievement flag lives in the global save and is deliberately left set between the two
// gates, while the banner, sub state and GoalReached are reset. State 1 on the second gate proves
// it was reached, so the missing banner comes from the flag and not from a miss.
TEST_F(GoalsTest, OnlyTheFirstGateEverSetsAchievement1AndItsBanner) {
    cEnemyObjectBase& gate = Make(210, 500, 570);
    PlayerBox(520, 550, 566, 620);
    gate.CheckCollision();
    EXPECT_EQ(g_GlobalSave.ProgressFlags[1], 1);
    EXPECT_EQ(g_GameState.Banner.Active, 1);
    EXPECT_EQ(g_GameState.Banner.Number, 3);
    // A later run's gate: no banner.
    cCharacterManagerObj.Objects.clear();
    g_GameState.Banner = stBanner{};
    g_GameState.SubState = eGameSubState::Play;
    g_Player.GoalReached = 0;
    cEnemyObjectBase& again = Make(210, 500, 570);
    again.CheckCollision();
    EXPECT_EQ(again.State, 1);
    EXPECT_EQ(g_GameState.Banner.Active, 0);
}

// The box given by hand has to match the small half sizes: 2 x 14 = 28 wide and 2 x 15 = 30 high.
// After the lift the bottom is 585 + 15 = 600; had the full half height been restored before the
// rebuild, it would be 615.
TEST_F(GoalsTest, TheGateGrowsHerBackFromTheSmallSize) {
    cEnemyObjectBase& gate = Make(210, 500, 570);
    cPlayer& p = g_Player;
    p.EquippedMagic[0] = MagicKind::Minimum;
    p.SmallSize = 1;
    p.HalfWidth = 14;
    p.HalfHeight = 15;
    PlayerBox(521, 549, 590, 620);  // centre y 605
    gate.CheckCollision();
    EXPECT_EQ(p.Y, 585.0f);  // 20 up
    EXPECT_EQ(p.SmallSize, 0);
    EXPECT_EQ(p.HalfWidth, 15);
    EXPECT_EQ(p.HalfHeight, 30);
    // The box was rebuilt around the new centre with the small half height, before the sizes returned.
    EXPECT_EQ(p.BoxBottom, 600.0f);
}

// Unlike the gate, this goal looks at her centre, and its vertical limits are inclusive: 245 and
// 355 count, 244 does not.
TEST_F(GoalsTest, TheDreamGoalIsReachedWithHerCentreInItsBoxAndGoesStraightToTheClear) {
    // At (500, 300): half sizes 55, so x 445-555, y 245-355.
    struct Case {
        const char* name;
        float x, y;
        int gravity;
        bool reached;
    } const cases[] = {
        {"centre inside", 500, 300, 1, true},
        {"centre on its top", 500, 245, 1, true},
        {"centre 1 above", 500, 244, 1, false},
        {"centre on its bottom", 500, 355, 1, true},
        {"reversed gravity, inside", 500, 300, -1, true},
        {"left of it", 420, 300, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cCharacterManagerObj.Objects.clear();
        g_GameState.SubState = eGameSubState::Play;
        g_GameState.GravitySign = c.gravity;
        g_Player.GoalReached = 0;
        cEnemyObjectBase& goal = Make(214, 500, 300);
        // CheckCollision is called directly here, with no frame pass before it, so the goal's box
        // is brought up to date by hand first.
        goal.RefreshHitBox();
        // Her box is the same for both gravity signs, so the reversed case shows only that the
        // sign does not prevent a hit by her centre.
        PlayerBox(c.x - 15, c.x + 15, c.y - 27, c.y + 27);
        goal.CheckCollision();
        EXPECT_EQ(goal.State, c.reached ? 1 : 0);
        EXPECT_EQ(g_GameState.SubState, c.reached ? eGameSubState::GameClear : eGameSubState::Play);
        if (c.reached) {
            EXPECT_EQ(g_Player.ActionState, 104);
            EXPECT_EQ(CountEffects(98), 18);
        }
        cCharacterManagerObj.ClearEffects();
    }
    EXPECT_EQ(g_GlobalSave.ProgressFlags[1], 0) << "the dream goal sets no achievement";
}

// Param2 holds the direction, 0 growing and 1 shrinking. The turn at Frame 60 comes before the
// scale step of the same call, so 1.01 goes back to 1.00 instead of on to 1.02.
TEST_F(GoalsTest, TheDreamGoalPulsesBy001AndTurnsEvery60Frames) {
    cEnemyObjectBase& goal = Make(214, 500, 300);
    goal.Frame = 1;
    goal.Act();  // Param2 0: grows
    EXPECT_FLOAT_EQ(goal.Scale, 1.01f);
    goal.Frame = 60;
    goal.Act();  // turns to 1: shrinks
    EXPECT_EQ(goal.Param2, 1.0f);
    EXPECT_FLOAT_EQ(goal.Scale, 1.0f);
}

// The reach is a circle with its rim included: 36 and 48 give 1296 + 2304 = 3600, exactly 60
// squared, and the flag is taken.
TEST_F(GoalsTest, TheFlagSavesWithin60PixelsAndCheersTenFramesLater) {
    // Flag at (500, 300): measured from (500, 280) to her centre.
    struct Case {
        const char* name;
        float x, y;
        bool returning;
        bool taken;
    } const cases[] = {
        {"60 to the left", 440, 280, false, true},
        {"61 to the left", 439, 280, false, false},
        {"36 across and 48 up: 60", 536, 232, false, true},
        {"flying back past it", 500, 280, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cCharacterManagerObj.Objects.clear();
        g_GameState.CheckpointActive = 0;
        g_Player.Returning = c.returning;
        cEnemyObjectBase& flag = Make(209, 500, 300);
        PlayerBox(c.x - 15, c.x + 15, c.y - 27, c.y + 27);
        flag.Act();
        EXPECT_EQ(flag.State, c.taken ? 1 : 0);
        EXPECT_EQ(g_GameState.CheckpointActive, c.taken ? 1 : 0);
        if (c.taken) {
            EXPECT_EQ(g_Player.CheckpointX, 500.0f);
            // The saved point is 10 above the flag's draw point, not the 20 above from which the
            // reach is measured. The restart test further down depends on this same offset.
            EXPECT_EQ(g_Player.CheckpointY, 290.0f);
        }
    }
}

TEST_F(GoalsTest, TheCheerBalloonComesOnFrame10ExceptInWorld6AndInStages7) {
    const struct {
        int world, stage;
        int balloons;
    } cases[] = {{1, 0, 1}, {6, 2, 0}, {2, 7, 0}, {1, 9, 1}};
    for (const auto& c : cases) {
        // The trace label joins the two numbers, so 62 means world 6, stage 2.
        SCOPED_TRACE(c.world * 10 + c.stage);
        cCharacterManagerObj.Objects.clear();
        g_GameState.BalloonOpen = 0;
        g_StageSelect.World = c.world;
        g_StageSelect.Stage = c.stage;
        cEnemyObjectBase& flag = Make(209, 500, 300);
        PlayerBox(485, 515, 253, 307);
        flag.Act();
        ASSERT_EQ(flag.State, 1);
        for (int frame = 1; frame <= 12; ++frame) {
            flag.Frame = frame;
            flag.Act();
            // The count must stay at 1 on frames 11 and 12 too, so this also checks that the
            // balloon is made once and not on each later call.
            EXPECT_EQ(CountObjects(208), frame >= 10 ? c.balloons : 0) << frame;
        }
        if (c.balloons) {
            EXPECT_EQ(cCharacterManagerObj.Objects.back()->Param, 102);
        }
    }
}

// Her centre is only 10 px from the measuring point (500, 280), so distance alone would take the
// flag. Her previous position matching the restart point exactly is what leads to State 2 instead
// of 1.
TEST_F(GoalsTest, AFlagTheStageRestartedAtIsRaisedWithoutASaveOrBalloon) {
    cEnemyObjectBase& flag = Make(209, 500, 300);
    // The restart put her centre exactly at (DrawX, DrawY - 10).
    PlayerBox(485, 515, 263, 317);
    ASSERT_EQ(g_Player.PrevY, 290.0f);
    flag.Act();
    EXPECT_EQ(flag.State, 2);
    EXPECT_EQ(g_GameState.CheckpointActive, 0);
    // Plays returns -1 for a sound the fixture does not record, so 0 here means recorded and
    // silent.
    EXPECT_EQ(Plays(g_SeSecretmoon), 0);
    for (int frame = 1; frame <= 12; ++frame) {
        flag.Frame = frame;
        flag.Act();
    }
    EXPECT_EQ(CountObjects(208), 0);
    // Another flag of the stage still saves.
    cEnemyObjectBase& other = Make(209, 900, 300);
    // Her centre is now (900, 280), in reach of the second flag but not on its restart point (900,
    // 290), so the normal save applies.
    PlayerBox(885, 915, 253, 307);
    other.Act();
    EXPECT_EQ(other.State, 1);
    EXPECT_EQ(g_GameState.CheckpointActive, 1);
}

// Once raised, the picture advances every 5 counts in steps of 65 px: counter 9 gives 9 / 5 = 1,
// so x 65, and 24 gives 4, so x 260. From 25 on it stays at 5 x 65 = 325, and a larger counter is
// pulled back to 25. In State 0 the first picture shows and the counter is left alone, even at 30.
TEST_F(GoalsTest, TheFlagRisesThroughSixFramesAndKeepsTheLast) {
    GiveSet(39, true);
    SetView(100, 0);
    cEnemyObjectBase& flag = Make(209, 500, 300);
    const struct {
        int state, counter;
        float sx;
        int counterAfter;
    } cases[] = {{0, 30, 0, 30},   {1, 0, 0, 0},     {1, 9, 65, 9},
                 {1, 24, 260, 24}, {1, 25, 325, 25}, {1, 40, 325, 25}};
    for (const auto& c : cases) {
        flag.State = c.state;
        flag.AnimCounter = c.counter;
        ClearDrawQueue();
        flag.Draw();
        const std::vector<stDrawRequest> drawn = Images(39);
        ASSERT_EQ(drawn.size(), 1u);
        // With the view at x 100 the flag's 500 becomes 400 on screen, and the picture starts 32
        // left of that and 30 above the draw point.
        hud_test::ExpectRects(drawn[0], {c.sx, 560, 65, 51}, {368, 270, 65, 51});
        EXPECT_EQ(flag.AnimCounter, c.counterAfter);
        EXPECT_EQ(drawn[0].priority, 39767);
    }
}

// The look moves only the source rectangles, each by its own width: the pole by 20 (960 to 980)
// and the flag by 102 (1001 to 1103). The screen rectangles and priorities are the same for both
// looks, and the pole is queued first.
TEST_F(GoalsTest, TheGateDrawsItsPoleAndFlagOfEitherLook) {
    GiveSet(39, true);
    for (int look : {0, 1}) {
        cCharacterManagerObj.Objects.clear();
        cEnemyObjectBase& gate = Make(210, 500, 570, look);  // DrawY 600
        ClearDrawQueue();
        gate.Draw();
        const std::vector<stDrawRequest> drawn = Images(39);
        ASSERT_EQ(drawn.size(), 2u);
        hud_test::ExpectRects(drawn[0], {look ? 980.0f : 960.0f, 440, 20, 280}, {490, 310, 20, 280});
        hud_test::ExpectRects(drawn[1], {look ? 1103.0f : 1001.0f, 369, 102, 352}, {490, 239, 102, 352});
        EXPECT_EQ(drawn[0].priority, 40269);
        EXPECT_EQ(drawn[1].priority, 38762);
    }
}

}  // namespace
