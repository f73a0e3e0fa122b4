// Spiked balls: who is hurt how (normal and deadly, with and without the invincibility after a hit), the
// moving ball's life, the chain's reach, its 40-ball limit and its half turn under the Slow spell.
#include "game/gimmicks/spike_balls.h"

#include <gtest/gtest.h>

#include <typeindex>
#include <typeinfo>

#include "game/core/character_manager.h"
#include "game/gimmicks/cannons.h"
#include "game/gimmicks/fields.h"
#include "game/gimmicks/last_stage.h"
#include "game/gimmicks/scroll_branch.h"
#include "game/gimmicks/snow.h"
#include "game/player/player.h"
#include "game/player/spell_objects.h"
#include "game/save/save_data.h"
#include "game/scene/game_state.h"
#include "tests/game/gimmicks/gimmick_fixture.h"

namespace {

class SpikeBallTest : public gimmicktest::GimmickFixture {
protected:
    void SetUp() override {
        GimmickFixture::SetUp();
        g_SaveData.Lives[g_SaveData.CurrentSlot()] = 10;
        g_GameState.HazardLevel = 1;
    }
    static int Lives() { return g_SaveData.Lives[g_SaveData.CurrentSlot()]; }
    // Her centre (and box, 30 x 54) on (x, y), at rest, not flying back.
    static void Her(float x, float y) {
        PlayerBox(x - 15, x + 15, y - 27, y + 27);
        g_Player.Returning = 0;
    }
};

// Her centre on the ball's centre (400, 400). Every TakeHit that lands plays one hit burst of its own
// (effect 70) and sets Returning; a class burst adds one more.
TEST_F(SpikeBallTest, HurtTableByClassVariantAndInvincibility) {
    struct Case {
        const char* Name;
        int Type, Param, Invincible, Enjoy;
        int LivesLost, Returning, Bursts;
    } cases[] = {
        {"ball", 36, 0, 0, 1, 1, 1, 1},
        {"ball, invincible", 36, 0, 50, 1, 0, 0, 0},
        {"deadly ball", 36, 2, 0, 1, 1, 1, 1},
        {"deadly ball, invincible", 36, 2, 50, 1, 0, 0, 0},
        {"deadly ball, harder mode, invincible", 36, 2, 50, 0, 1, 1, 1},
        {"moving", 37, 0, 0, 1, 1, 1, 2},
        {"moving, invincible", 37, 0, 50, 1, 0, 0, 0},
        {"deadly moving", 37, 2, 0, 1, 1, 1, 2},
        {"deadly moving, invincible", 37, 2, 50, 1, 0, 1, 0},
        {"deadly big moving, invincible", 37, 5, 50, 1, 0, 1, 0},
        {"deadly moving, harder mode, invincible", 37, 2, 50, 0, 1, 1, 1},
        {"chain", 144, 0, 0, 1, 1, 1, 1},
        {"chain, invincible", 144, 0, 50, 1, 0, 0, 0},
        {"deadly chain", 144, 2, 0, 1, 1, 1, 2},
        {"deadly chain, invincible", 144, 2, 50, 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        cCharacterManagerObj.Objects.clear();
        cCharacterManagerObj.ClearEffects();
        g_SaveData.Lives[g_SaveData.CurrentSlot()] = 10;
        g_GlobalSave.EnjoyMode = c.Enjoy;
        cEnemyObjectBase& ball = Make(c.Type, 400, 400, c.Param);
        ball.RefreshHitBox();
        if (c.Type == 144) ball.Act();
        Her(400, 400);
        g_Player.DamageInvincibleTime = c.Invincible;
        ball.CheckCollision();
        EXPECT_EQ(10 - Lives(), c.LivesLost);
        EXPECT_EQ(g_Player.Returning, c.Returning);
        EXPECT_EQ(CountEffects(70), c.Bursts);
    }
}

// The fixed ball's square is 20 x 20 about its centre: her box 1 px outside it misses; star invincibility
// and the goal spare her. Under reversed gravity her edges are exchanged.
TEST_F(SpikeBallTest, FixedBallTouchesOnlyItsSquare) {
    struct Case {
        const char* Name;
        float Left, Top;
        int Gravity, Star, Goal, LivesLost;
    } cases[] = {
        {"overlaps by 1 px on the right", 409, 380, 1, 0, 0, 1},
        {"touches the square's right edge", 410, 380, 1, 0, 0, 0},
        {"above it", 385, 336, 1, 0, 0, 0},  // BoxBottom 390
        {"star", 400, 380, 1, 100, 0, 0},
        {"goal", 400, 380, 1, 0, 1, 0},
        {"reversed gravity", 400, 380, -1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        cCharacterManagerObj.Objects.clear();
        g_SaveData.Lives[g_SaveData.CurrentSlot()] = 10;
        g_GameState.GravitySign = c.Gravity;
        cEnemyObjectBase& ball = Make(36, 400, 400);
        cPlayer& p = g_Player;
        const float bottom = c.Top + 54;
        if (c.Gravity == 1)
            PlayerBox(c.Left, c.Left + 30, c.Top, bottom);
        else
            PlayerBox(c.Left, c.Left + 30, bottom, c.Top);
        p.Returning = 0;
        p.DamageInvincibleTime = 0;
        p.StarInvincibleTime = c.Star;
        p.GoalReached = static_cast<uint8_t>(c.Goal);
        ball.CheckCollision();
        EXPECT_EQ(10 - Lives(), c.LivesLost);
    }
}

// Angle is the life: with 300 it vanishes (effect 38) on its 300th frame, with 0 never.
TEST_F(SpikeBallTest, MovingBallVanishesOnItsLastFrameOnly) {
    cEnemyObjectBase& timed = Make(37, 400, 100, 0, 0, 300);
    cEnemyObjectBase& lasting = Make(37, 600, 100, 0, 0, 0);
    for (int frame = 1; frame <= 299; ++frame) {
        timed.Frame = lasting.Frame = frame;
        timed.Act();
        lasting.Act();
    }
    EXPECT_EQ(timed.IsDead, 0);
    EXPECT_EQ(CountEffects(38), 0);
    timed.Frame = 300;
    timed.Act();
    EXPECT_EQ(timed.IsDead, 1);
    EXPECT_EQ(CountEffects(38), 1);
    lasting.Frame = 100000;
    lasting.Act();
    EXPECT_EQ(lasting.IsDead, 0);
}

// Its starting fall speed is Param2 on its first frames; the big balls (3-5) grow to 40 x 40, radius 38.
TEST_F(SpikeBallTest, MovingBallStartsAtParam2AndBigBallsGrow) {
    cEnemyObjectBase& big = Make(37, 400, 100, 4, 0, 0, -6);
    big.Frame = 1;
    big.Act();
    EXPECT_FLOAT_EQ(big.Vy, -6.0f + 0.3f);  // then gravity
    EXPECT_FLOAT_EQ(big.Radius, 38.0f);
    EXPECT_FLOAT_EQ(big.HalfWidth, 40.0f);
    EXPECT_FLOAT_EQ(big.Scale, 2.0f);
}

// Balls 40 px apart along Angle: Param2 39 puts the last at 1560 px, 60 acts as 39; 0 is one ball.
TEST_F(SpikeBallTest, ChainReachAndBallLimit) {
    struct Case {
        float Param2;
        int LastBall;
    } cases[] = {{0, 0}, {3, 3}, {39, 39}, {60, 39}, {-4, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Param2);
        auto& bar = static_cast<Togeball_Bar&>(Make(144, 400, 400, 0, 0, 16384, c.Param2));
        bar.Act();
        EXPECT_EQ(bar.LastBall(), c.LastBall);
        EXPECT_NEAR(bar.BallY[c.LastBall], 400.0f + 40.0f * static_cast<float>(c.LastBall), 0.01f);
        EXPECT_NEAR(bar.BallX[c.LastBall], 400.0f, 0.01f);
        GiveSet(155);
        ClearDrawQueue();
        bar.Draw();
        EXPECT_EQ(Atlas(155).size(), static_cast<size_t>(c.LastBall + 1));
    }
}

// Vx 300 a frame, 150 under the Slow spell; the drawn spin keeps 2 x 300 either way; the angle stays in
// one turn.
TEST_F(SpikeBallTest, ChainTurnsAtHalfSpeedUnderSlow) {
    auto& bar = static_cast<Togeball_Bar&>(Make(144, 400, 400, 0, 300, 65500, 3));
    bar.Act();
    EXPECT_FLOAT_EQ(bar.Angle, 264.0f);  // 65800 wrapped
    g_GameState.SlowFrames = 10;
    bar.Act();
    EXPECT_FLOAT_EQ(bar.Angle, 414.0f);
    bar.Draw();
    EXPECT_EQ(bar.DrawAngle, 600);
}

// The factory makes each of these type ids as its class, with the class's Kind (several ids share a class).
TEST_F(SpikeBallTest, FactoryMakesEachClassWithItsKind) {
    struct Case {
        int Type, Kind;
        std::type_index Class;
    } const cases[] = {
        {36, 149, typeid(TogeBall)},
        {37, 37, typeid(Toge_Move)},
        {144, 144, typeid(Togeball_Bar)},
        {186, 186, typeid(YukiKaijuu)},
        {229, 229, typeid(Turara)},
        {230, 229, typeid(Turara)},
        {187, 187, typeid(Yukidama)},
        {160, 102, typeid(LaserHoudai)},
        {161, 102, typeid(LaserHoudai)},
        {162, 102, typeid(LaserHoudai)},
        {163, 102, typeid(LaserHoudai)},
        {123, 123, typeid(HosikuzuLaserHoudai)},
        {180, 180, typeid(ShotHoudai)},
        {183, 180, typeid(ShotHoudai)},
        {9, 137, typeid(GravityChangeSwitch)},
        {137, 137, typeid(GravityChangeSwitch)},
        {138, 137, typeid(GravityChangeSwitch)},
        {122, 122, typeid(TogeFloor_Time)},
        {38, 38, typeid(DeathField)},
        {423, 423, typeid(World5_Kabe)},
        {428, 428, typeid(SpeedField)},
        {507, 507, typeid(ChargeCursorobj)},
        {220, 220, typeid(DarkMap)},
        {217, 217, typeid(LastStage_Wall)},
        {218, 218, typeid(LastStage_Heart)},
        {219, 219, typeid(LastStage_Chain)},
        {424, 424, typeid(CoelaBrakeObject)},
        {432, 432, typeid(CoelaDamageChain)},
        {226, 226, typeid(ScrollBunki)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Type);
        const cEnemyObjectBase& o = Make(c.Type, 400, 400);
        EXPECT_EQ(std::type_index(typeid(o)), c.Class);
        EXPECT_EQ(o.Kind, c.Kind);
    }
}

}  // namespace
