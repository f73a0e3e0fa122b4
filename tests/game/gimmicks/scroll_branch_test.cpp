// The branch marker: the route switched to its group from that group's point 0 speed toward point 1, the
// markers on screen used up together while one off screen stays, the hidden marker, and the fade-out.
#include "game/gimmicks/scroll_branch.h"

#include <gtest/gtest.h>

#include "game/core/character_manager.h"
#include "game/stage/auto_scroll.h"
#include "game/stage/camera.h"
#include "tests/game/gimmicks/gimmick_fixture.h"

namespace {

class ScrollBranchTest : public gimmicktest::GimmickFixture {
protected:
    void SetUp() override {
        GimmickFixture::SetUp();
        g_AutoScroll.Group = 0;
        g_AutoScroll.Index = 3;
        g_AutoScroll.Speed = 2;
    }
    // A route marker: group, index, speed.
    static cEnemyObjectBase& Point(float x, float y, int group, int index, float speed) {
        return Make(225, x, y, index, speed, static_cast<float>(group));
    }
    static void HerAt(float x, float y) { PlayerBox(x - 15, x + 15, y - 27, y + 27); }
};

// Group 1: point 0 (speed 5) and point 1 straight right of the view's corner. Two markers in view and one
// beyond x 1100: touching the first switches to group 1 at speed 5 heading right (angle 0), flashes, and
// uses up both markers in view; the far one waits.
TEST_F(ScrollBranchTest, MarkersInViewAreUsedUpTogether) {
    Point(40, 0, 1, 0, 5);
    Point(2000, 0, 1, 1, 7);
    cEnemyObjectBase& touched = Make(226, 400, 400, 0, 0, 1);
    cEnemyObjectBase& beside = Make(226, 800, 400, 0, 0, 0);
    cEnemyObjectBase& far = Make(226, 1150, 400, 0, 0, 1);
    HerAt(400, 520);  // 120 px from its centre: within 14 + 120
    touched.CheckCollision();
    EXPECT_EQ(g_AutoScroll.Group, 1);
    EXPECT_EQ(g_AutoScroll.Index, 0);
    EXPECT_FLOAT_EQ(g_AutoScroll.Speed, 5.0f);
    EXPECT_EQ(g_AutoScroll.Angle, 0);
    EXPECT_EQ(touched.State, 1);
    EXPECT_EQ(beside.State, 1);
    EXPECT_EQ(far.State, 0);
    EXPECT_EQ(CountEffects(85), 1);
    // 40 frames later a used marker is removed.
    touched.Frame = 39;
    touched.CheckCollision();
    EXPECT_EQ(touched.IsDead, 0);
    touched.Frame = 40;
    touched.CheckCollision();
    EXPECT_EQ(touched.IsDead, 1);
}

// Out of reach (135 px) nothing happens.
TEST_F(ScrollBranchTest, OutOfReachNothingHappens) {
    cEnemyObjectBase& marker = Make(226, 400, 400, 0, 0, 1);
    HerAt(400, 535);
    marker.CheckCollision();
    EXPECT_EQ(marker.State, 0);
    EXPECT_EQ(g_AutoScroll.Group, 0);
    EXPECT_EQ(g_AutoScroll.Index, 3);
}

// A marker alone outside the view rectangle (x beyond camera + 1100) switches the route on every frame of
// contact and stays.
TEST_F(ScrollBranchTest, MarkerOffTheRectangleSwitchesOnEveryContact) {
    Point(2000, 0, 1, 1, 7);
    cEnemyObjectBase& marker = Make(226, 1150, 400, 0, 0, 1);
    HerAt(1150, 400);
    marker.CheckCollision();
    EXPECT_EQ(marker.State, 0);
    g_AutoScroll.Index = 1;
    marker.CheckCollision();
    EXPECT_EQ(g_AutoScroll.Index, 0);
    EXPECT_EQ(g_AutoScroll.Group, 1);
}

// A group without point 0 keeps the current speed and heads for its point 1 (straight down: 16384).
TEST_F(ScrollBranchTest, GroupWithoutPointZeroKeepsTheSpeed) {
    Point(0, 1000, 2, 1, 7);
    cEnemyObjectBase& marker = Make(226, 400, 400, 0, 0, 2);
    HerAt(400, 400);
    marker.CheckCollision();
    EXPECT_EQ(g_AutoScroll.Group, 2);
    EXPECT_FLOAT_EQ(g_AutoScroll.Speed, 2.0f);
    EXPECT_EQ(g_AutoScroll.Angle, 16384);
}

// A hidden marker (start active not 0) switches the route with no flash, no sparks and no ring.
TEST_F(ScrollBranchTest, HiddenMarkerShowsNothing) {
    GiveSet(57, true);
    cEnemyObjectBase& hidden = Make(226, 400, 400, 0, 0, 1, 0, 0, 0, 0, 1.0f);
    cEnemyObjectBase& shown = Make(226, 1200, 400, 0, 0, 1);
    HerAt(400, 400);
    hidden.CheckCollision();
    EXPECT_EQ(g_AutoScroll.Group, 1);
    EXPECT_EQ(hidden.State, 1);
    EXPECT_EQ(CountEffects(85), 0);
    ClearDrawQueue();
    hidden.Draw();
    EXPECT_TRUE(Images(57).empty());
    EXPECT_EQ(CountEffects(97), 0);
    shown.AnimCounter = 0;
    shown.Draw();
    EXPECT_EQ(Images(57).size(), 1u);
    EXPECT_EQ(CountEffects(97), 2);
    EXPECT_EQ(CountEffects(85), 1);  // the soft pulse on AnimCounter 0
}

// Its alpha (Vx): 164 while waiting, then 4 less a frame.
TEST_F(ScrollBranchTest, UsedMarkerFades) {
    cEnemyObjectBase& marker = Make(226, 400, 400, 0, 0, 1);
    marker.Draw();
    EXPECT_FLOAT_EQ(marker.Vx, 164.0f);
    marker.SetState(1);
    marker.Draw();
    marker.Draw();
    EXPECT_FLOAT_EQ(marker.Vx, 156.0f);
}

}  // namespace
