// The crumbling block's shake, break and return, the belt's push and animation step, the icy block.
#include "game/gimmicks/floors.h"

#include <gtest/gtest.h>

#include "engine/draw_queue.h"
#include "engine/image_set.h"
#include "engine/scene.h"
#include "game/core/character_manager.h"
#include "game/player/player.h"
#include "game/scene/game_state.h"
#include "platform/record/record_image.h"
#include "tests/game/player/player_fixture.h"

namespace {

class FloorTest : public playertest::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        g_Scene = eScene::InGame;
    }

    cEnemyObjectBase& Make(int type, float x, float y, int param = 0, float vx = 0, float angle = 0) {
        cEnemyObjectBase& o = *testsupport::Spawn(
            {.x = x, .y = y, .type = type, .param = param, .speed = vx, .angle = angle, .startActive = 1.0f});
        o.RefreshHitBox();
        return o;
    }

    // Her centre (and the previous one) at (x, y), half sizes 15 x 27, the box around it.
    static void Put(float x, float y) {
        cPlayer& p = g_Player;
        p.X = p.PrevX = x;
        p.Y = p.PrevY = y;
        p.RefreshHitBox();
    }
};

// Angle 3 (5 or less): 90 frames of shaking, then breaking; the break frame counts 1, each later frame 2
// (its own count on top of the activation pass): 3, 5, ..., 17 > 15 eight frames later it is gone and its
// cell (10, 10) empty. Back 600 frames later, but only once she is more than 120 px away.
TEST_F(FloorTest, CrumblingBlockShakesBreaksAndReturnsWhenSheIsAway) {
    auto& block = Make(124, 420, 420, 0, 0, 3);
    ASSERT_EQ(g_GameState.GetGridCell(10, 10), eGridCell::Solid);
    Put(420, 373);  // feet on its top (400 - 27)
    block.CheckCollision();
    ASSERT_EQ(block.Param, 1);
    Put(5000, 373);
    for (int f = 1; f <= 89; ++f) {
        ++block.Frame;
        block.CheckCollision();
        ASSERT_EQ(block.Param, 1) << f;
    }
    ++block.Frame;
    block.CheckCollision();
    EXPECT_EQ(block.Param, 2);
    EXPECT_EQ(block.Frame, 1);
    for (int f = 1; f <= 7; ++f) {
        ++block.Frame;
        block.CheckCollision();
        ASSERT_EQ(block.Param, 2) << f;
    }
    ++block.Frame;
    block.CheckCollision();
    EXPECT_EQ(block.Param, 3);
    EXPECT_EQ(block.IsSolid, 0);
    EXPECT_EQ(g_GameState.GetGridCell(10, 10), eGridCell::Empty);
    // 600 frames on, with her 100 px away: it waits.
    Put(520, 420);
    for (int f = 1; f <= 605; ++f) {
        ++block.Frame;
        block.CheckCollision();
    }
    EXPECT_EQ(block.Param, 3);
    Put(600, 420);  // 180 px away
    ++block.Frame;
    block.CheckCollision();
    EXPECT_EQ(block.Param, 0);
    EXPECT_EQ(block.IsSolid, 1);
    EXPECT_EQ(g_GameState.GetGridCell(10, 10), eGridCell::Solid);
}

// Touched from the side and, in the air, from below; not by a box 1 px off, nor outside Play.
TEST_F(FloorTest, CrumblingBlockTouchedFromAnySide) {
    struct Case {
        const char* Name;
        float X, Y;
        int OnGround;
        eGameSubState Sub;
        bool Touched;
    } cases[] = {
        {"from the left side", 385, 420, 1, eGameSubState::Play, true},  // her right 400 on its left
        {"1 px left of it", 384, 420, 1, eGameSubState::Play, false},
        {"from below, in the air", 420, 470, 0, eGameSubState::Play, true},  // her top 443: within 3 below
        {"from below, standing", 420, 470, 1, eGameSubState::Play, false},
        {"on top, paused", 420, 373, 1, eGameSubState::Pause, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        cCharacterManagerObj.Objects.clear();
        g_GameState.SubState = c.Sub;
        auto& block = Make(124, 420, 420);
        Put(c.X, c.Y);
        g_Player.OnGround = static_cast<uint8_t>(c.OnGround);
        block.CheckCollision();
        EXPECT_EQ(block.Param, c.Touched ? 1 : 0);
    }
}

// A belt of -3: standing on it she gets OnConveyor and, in its next Act, PushVx -3 (not against a wall).
// Its animation step e = -3 + 10 = 7: counter 27 shows cell 27 / 7 = 3, and the counter starts over at 28.
TEST_F(FloorTest, BeltPushesHerAndAnimatesWithStepSeven) {
    g_ImageSets[39].handles = {reckit::CreateImage(1024, 1024)};
    auto& belt = Make(76, 420, 420, 0, -3);
    Put(420, 373);
    belt.CheckCollision();
    EXPECT_EQ(g_Player.OnConveyor, 1);
    belt.Act();
    EXPECT_FLOAT_EQ(g_Player.PushVx, -3.0f);
    g_Player.PushVx = 0;
    g_Player.SideContact = 1;
    belt.Act();
    EXPECT_FLOAT_EQ(g_Player.PushVx, 0.0f);
    belt.AnimCounter = 27;
    belt.Draw();
    ASSERT_EQ(g_DrawQueue.size(), 1u);
    EXPECT_FLOAT_EQ(g_DrawQueue[0].src.x, 240.0f);  // 120 + 40 x 3
    belt.AnimCounter = 28;
    belt.Draw();
    EXPECT_FLOAT_EQ(g_DrawQueue[1].src.x, 120.0f);
    EXPECT_EQ(belt.AnimCounter, 0);
}

TEST_F(FloorTest, IcyBlockPutsHerOnIceOnlyWhenStandingOnIt) {
    auto& ice = Make(78, 420, 420);
    Put(420, 373);
    ice.CheckCollision();
    EXPECT_EQ(g_Player.OnIce, 1);
    g_Player.OnIce = 0;
    Put(420, 372);  // 1 px above
    ice.CheckCollision();
    EXPECT_EQ(g_Player.OnIce, 0);
}

}  // namespace
