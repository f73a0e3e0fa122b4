// The rail block, the floating ice block, the turning beam and the moving ladders.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/input.h"
#include "engine/scene.h"
#include "game/core/character_manager.h"
#include "game/gimmicks/line_lift.h"
#include "game/gimmicks/moving_blocks.h"
#include "game/gimmicks/moving_ladders.h"
#include "game/gimmicks/rail.h"
#include "game/gimmicks/screw_laser.h"
#include "game/player/player.h"
#include "game/scene/game_state.h"
#include "tests/game/player/player_fixture.h"

namespace {

class BlockLadderTest : public playertest::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        g_Scene = eScene::InGame;
        Put(50000, -5000);
    }

    template <class T>
    T& Make(int type, float x, float y, int param = 0, float vx = 0, float angle = 0, float param2 = 0,
            int a = 0, int d = 0) {
        auto* o = dynamic_cast<T*>(testsupport::Spawn({.x = x,
                                                       .y = y,
                                                       .type = type,
                                                       .param = param,
                                                       .speed = vx,
                                                       .angle = angle,
                                                       .param2 = param2,
                                                       .paramD = d,
                                                       .paramA = a,
                                                       .startActive = 1.0f}));
        EXPECT_NE(o, nullptr);
        return *o;
    }

    static void Put(float x, float y) {
        cPlayer& p = g_Player;
        p.X = p.PrevX = x;
        p.Y = p.PrevY = y;
        p.RefreshHitBox();
    }

    static void Step(cEnemyObjectBase& o) {
        ++o.Frame;
        o.Act();
        o.CheckCollision();
        o.UpdateStatus();
    }
};

// Param2 5: points 0..5, 40 px apart along Angle 0 (0 to 200 px). Charge 40 until Frame 119, +20 from 120:
// 60 + 20 x 9 = 240 on Frame 129, 255 (capped) on Frame 130, when it starts to hurt; from Frame 2061 -40 a
// frame: 215, 175, 135, 95, 55, 15, -25 on Frame 2067, when it ends.
TEST_F(BlockLadderTest, BeamPointsChargeHurtAndEnd) {
    auto& beam = Make<ScrewLaser>(426, 400, 400, 0, 0, 0, 5);
    g_GameState.HazardLevel = 1;
    beam.Frame = 1;
    beam.Act();
    EXPECT_EQ(beam.LastPoint(), 5);
    for (int i = 0; i <= 5; ++i) {
        EXPECT_FLOAT_EQ(beam.PointX[i], 400.0f + 40.0f * static_cast<float>(i));
        EXPECT_FLOAT_EQ(beam.PointY[i], 400.0f);
    }
    EXPECT_EQ(beam.Color[0], 40);
    Put(560, 400);  // 0 px from point 4
    const int lives = Lives();
    for (int f = 2; f <= 129; ++f) {
        beam.Frame = f;
        beam.Act();
        beam.CheckCollision();
    }
    EXPECT_EQ(beam.Color[0], 240);
    EXPECT_EQ(Lives(), lives);
    beam.Frame = 130;
    beam.Act();
    EXPECT_EQ(beam.Color[0], 255);
    beam.CheckCollision();
    EXPECT_EQ(Lives(), lives - 1);
    const int fading[] = {215, 175, 135, 95, 55, 15};
    for (int f = 2061; f <= 2066; ++f) {
        beam.Frame = f;
        beam.Act();
        EXPECT_EQ(beam.Color[0], fading[f - 2061]);
        EXPECT_EQ(beam.IsDead, 0);
    }
    beam.Frame = 2067;
    beam.Act();
    EXPECT_EQ(beam.IsDead, 1);
}

// A beam asked for more than 40 points keeps to 40 (indices 0..39).
TEST_F(BlockLadderTest, BeamPointCountIsClamped) {
    auto& beam = Make<ScrewLaser>(426, 400, 400, 0, 0, 0, 99);
    beam.Act();
    EXPECT_EQ(beam.LastPoint(), 39);
    EXPECT_FLOAT_EQ(beam.PointX[39], 400.0f + 40.0f * 39);
    beam.Param2 = -3;
    EXPECT_EQ(beam.LastPoint(), 0);
}

// Rails act on the block only where it sits exactly on the tile: at speed 2 from x 200 it is on the rail
// 9 at x 300 after 50 frames and turns down; at speed 3 it passes 299 and 302 and never turns.
TEST_F(BlockLadderTest, RailBlockTurnsOnlyExactlyOnARail) {
    for (const int speed : {2, 3}) {
        SCOPED_TRACE(speed);
        cCharacterManagerObj.Objects.clear();
        auto& block = Make<LineBlock>(49, 200, 200, RailDir::Right, 0, 3, 1, speed);
        testsupport::Spawn({.x = 300, .y = 200, .type = 50, .param = 9, .startActive = 1.0f});
        block.Running = 1;
        for (int f = 0; f < 50; ++f) Step(block);
        EXPECT_EQ(block.Param, speed == 2 ? RailDir::Down : RailDir::Right);
    }
}

// It takes her only coming from above: her previous feet no more than 5 px below its top (Top >= PrevY +
// HalfHeight - 5). Block 3 x 1 cells at y 200 after its first draw: top 180. Her feet now 2 px inside.
TEST_F(BlockLadderTest, RailBlockTakesHerOnlyFromAbove) {
    struct Case {
        float PrevFeet;
        bool Takes;
    } cases[] = {{170, true}, {185, true}, {186, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.PrevFeet);
        cCharacterManagerObj.Objects.clear();
        auto& block = Make<LineBlock>(49, 200, 200, 0, 0, 3, 1, 2);
        block.Draw();
        block.RefreshHitBox();
        ASSERT_FLOAT_EQ(block.Top, 180.0f);
        cPlayer& p = g_Player;
        p.X = p.PrevX = 200;
        p.Y = 182 - 27;
        p.PrevY = c.PrevFeet - 27;
        p.Vy = 4;
        p.OnGround = 0;
        p.RefreshHitBox();
        block.CheckCollision();
        EXPECT_EQ(p.OnGround, c.Takes ? 1 : 0);
        if (c.Takes) {
            EXPECT_FLOAT_EQ(p.BoxBottom, 180.0f);
        }
    }
}

// Stepped on, the ice block sinks at 3 px a frame; in water it rises, 0.2 a frame faster, to 3.
TEST_F(BlockLadderTest, IceBlockSinksWhenSteppedOnAndRisesInWater) {
    auto& ice = Make<MoveIceBlock>(99, 400, 400, 0, 0, 2, 1);
    ice.Draw();
    ice.RefreshHitBox();  // 2 x 1 cells: 360..440, 380..420
    Put(400, 380 - 27);
    ice.CheckCollision();
    EXPECT_EQ(ice.Rider, 1);
    EXPECT_FLOAT_EQ(ice.Vy, 3.0f);
    Put(50000, -5000);
    ice.CheckCollision();
    ice.Vy = 0;
    for (int f = 1; f <= 14; ++f) {
        ice.SparkleHold = 1;
        ice.Act();
        EXPECT_NEAR(ice.Vy, -0.2f * static_cast<float>(f), 1e-4f);
    }
    for (int f = 0; f < 3; ++f) ice.Act();
    EXPECT_FLOAT_EQ(ice.Vy, -3.0f);
    // Out of the water a rising block slows by 0.4 a frame.
    ice.SparkleHold = 0;
    ice.Act();
    EXPECT_FLOAT_EQ(ice.Vy, -2.6f);
}

// A 2-cell ice block moving right into a chip wall shatters.
TEST_F(BlockLadderTest, IceBlockShattersAgainstAWall) {
    Chips(9, 12, 12);  // a chip at x 480..520, y 360..400
    Chips(10, 12, 12);
    auto& ice = Make<MoveIceBlock>(99, 440, 400, 0, 3, 1, 1);
    ice.Draw();
    ice.X = 462;  // 2 px into the wall: box 442..482
    ice.RefreshHitBox();
    ice.ClearContactFlags();
    ice.CheckCollision();
    EXPECT_EQ(ice.IsDead, 1);
    EXPECT_FLOAT_EQ(ice.Vx, 0.0f);
}

// Climbed, the rail ladder starts in its start tile's direction and takes her along (up 2 a frame).
TEST_F(BlockLadderTest, RailLadderStartsWhenClimbedAndCarriesHer) {
    auto& ladder = Make<Hasigo_Move>(157, 400, 400, 0, 0, 0, 0, 2);
    testsupport::Spawn({.x = 400, .y = 400, .type = 59, .param = RailDir::Up, .startActive = 1.0f});
    ladder.Act();  // Param 0: takes its speed
    Put(400, 440);
    g_Player.OnLadder = 1;
    ladder.CheckCollision();
    EXPECT_EQ(ladder.Running, 1);
    EXPECT_EQ(ladder.Param, RailDir::Up);
    EXPECT_EQ(ladder.Held, 1);
    ladder.Act();
    EXPECT_FLOAT_EQ(ladder.Y, 398.0f);
    EXPECT_FLOAT_EQ(g_Player.Y, 438.0f);
}

// Param2 180: 0.2 more a frame up to 10 (frame 50), then 130 frames at 10. It moves 0.2 x (1 + ... + 50) =
// 255 px, then 1300: 1555 px in all, and stops on Frame 180. The drawn rail is 250 + 10 x 130 = 1550 long
// (its first 50 frames drawn as 0.1 x 50 squared).
TEST_F(BlockLadderTest, ShootingLadderTravelsItsRailAndStops) {
    auto& ladder = Make<Hasigo_Kasoku>(158, 400, 400);
    ladder.Act();
    EXPECT_FLOAT_EQ(ladder.Param2, 180.0f);
    Put(400, 440);
    g_Player.OnLadder = 1;
    ladder.CheckCollision();
    ASSERT_EQ(ladder.Param, 1);
    Put(50000, -5000);
    g_Player.OnLadder = 0;
    for (int f = 1; f <= 180; ++f) Step(ladder);
    EXPECT_EQ(ladder.Param, 2);
    EXPECT_NEAR(ladder.X - 400, 1555.0f, 0.05f);
    EXPECT_FLOAT_EQ(KasokuRailLength(180), 1550.0f);
    EXPECT_FLOAT_EQ(KasokuRailLength(50), 250.0f);
    const float stopped = ladder.X;
    Step(ladder);
    EXPECT_FLOAT_EQ(ladder.X, stopped);
}

// Jumping off the travelling ladder (Angle 0, speed 5 + 0.2 this frame) gives her 5.2, plus 3 with Right
// held, minus 3 with Left held.
TEST_F(BlockLadderTest, JumpingOffTheShootingLadderKeepsItsSpeed) {
    struct Case {
        eKeySlot Key;
        float Vx;
    } cases[] = {{eKeySlot::Right, 8.2f}, {eKeySlot::Left, 2.2f}, {eKeySlot::Up, 5.2f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.Key));
        cCharacterManagerObj.Objects.clear();
        for (int& frames : g_ButtonHoldFrames) frames = 0;
        auto& ladder = Make<Hasigo_Kasoku>(158, 400, 400);
        ladder.Param = 1;
        ladder.Held = 1;
        ladder.Vx = 5;
        g_Player.Jumping = 1;
        g_Player.Vx = 0;
        g_Player.Vy = -10;
        playertest::Hold(c.Key) = 3;
        ladder.Act();
        EXPECT_NEAR(g_Player.Vx, c.Vx, 1e-5f);
        EXPECT_FLOAT_EQ(g_Player.Vy, -10.0f);  // sideways travel: sin 0
    }
}

}  // namespace
