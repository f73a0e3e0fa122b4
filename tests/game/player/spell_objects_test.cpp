// The spells' stage objects: the decoy and the rolling ball.
#include "game/player/spell_objects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "game/core/character_manager.h"
#include "game/events/events.h"
#include "game/player/player.h"
#include "game/scene/game_state.h"
#include "game/stage/camera.h"
#include "tests/game/gimmicks/reactive_fixture.h"

namespace {

using gimmicktest::ReactFixture;
using namespace MagicKind;

// --- The decoy ---

class DecoyTest : public ReactFixture {};

// HP 35 when thrown for 720 frames (both slots Decoy), 20 otherwise; gone (with its puff) at frame Angle + 1.
TEST_F(DecoyTest, HpAndLifetime) {
    struct Case {
        float Angle;
        float Hp;
        int Last;
    } cases[] = {{720, 35, 720}, {480, 20, 480}, {0, 20, 480}};
    for (const Case& c : cases) {
        cCharacterManagerObj.Objects.clear();
        auto& d = MakeAs<DecoiObj>(500, 600, 400, 0, 5, c.Angle);
        d.Frame = 1;
        d.Act();
        EXPECT_FLOAT_EQ(d.Hp, c.Hp);
        EXPECT_FLOAT_EQ(d.MaxHp, c.Hp);
        d.Frame = c.Last;
        d.Act();
        EXPECT_FALSE(d.IsDead) << c.Angle;
        d.Frame = c.Last + 1;
        d.Act();
        EXPECT_TRUE(d.IsDead) << c.Angle;
    }
    EXPECT_EQ(CountEffects(133), 3);
}

// Enemy bullets strictly inside its box are soaked up: it takes their power and they are gone; a bullet on
// the box's edge is not.
TEST_F(DecoyTest, SoaksUpBulletsInsideItsBox) {
    auto& d = MakeAs<DecoiObj>(500, 600, 400);  // box 580..620 x 360..440
    d.Hp = 20;
    auto& inside = EnemyShot(0, 615, 435, 1, 0);
    inside.ShotPower = 3;
    auto& edge = EnemyShot(1, 620, 400, 1, 0);
    auto& spent = EnemyShot(2, 600, 400, 1, 0);
    spent.Hp = 0;
    d.CheckCollision();
    EXPECT_FLOAT_EQ(d.Hp, 17.0f);
    EXPECT_EQ(inside.IsActive, 0);
    EXPECT_EQ(edge.IsActive, 1);
    EXPECT_EQ(spent.IsActive, 1);
}

// --- The rolling ball ---

class BallTest : public ReactFixture {
protected:
    void SetUp() override {
        ReactFixture::SetUp();
        g_Player.MagicDamage[36] = 4;  // x attack power 10 x 0.1: 4 a hit
    }
};

// Param 0 lasts 5 wall contacts and goes on the 6th, Param 1 on the 9th; both at Frame 900.
TEST_F(BallTest, WallContactsWearItOut) {
    struct Case {
        int Param;
        int Lasts;
    } cases[] = {{0, 5}, {1, 8}};
    for (const Case& c : cases) {
        auto& ball = MakeAs<KorokoroBall>(508, 2000, 300, c.Param);
        for (int k = 1; k <= c.Lasts; ++k) {
            ball.ClearContactFlags();
            ball.WallTouch = 1;
            ball.CheckCollision();
            EXPECT_FALSE(ball.IsDead) << c.Param << " contact " << k;
        }
        ball.ClearContactFlags();
        ball.CheckCollision();  // no contact this frame
        EXPECT_FALSE(ball.IsDead) << c.Param;
        ball.WallTouch = 1;
        ball.CheckCollision();
        EXPECT_TRUE(ball.IsDead) << c.Param;
        auto& old = MakeAs<KorokoroBall>(508, 2000, 300, c.Param);
        old.Frame = 899;
        old.CheckCollision();
        EXPECT_FALSE(old.IsDead);
        old.Frame = 900;
        old.CheckCollision();
        EXPECT_TRUE(old.IsDead);
    }
}

// Everything damageable it touches in one frame is hurt (x 1.5 for the doubled ball), and then it is gone.
TEST_F(BallTest, HitsEveryTargetOfTheFrame) {
    struct Case {
        int Param;
        float Hp;
    } cases[] = {{0, 11}, {1, 9}};
    for (const Case& c : cases) {
        cCharacterManagerObj.Objects.clear();
        auto& a = MakeAs<DecoiObj>(500, 1000, 300);
        auto& b = MakeAs<DecoiObj>(500, 1030, 300);  // 30 px: within 16 + 24
        auto& far = MakeAs<DecoiObj>(500, 1041, 300);
        a.Hp = b.Hp = far.Hp = 15;  // the factory's level scaling put aside
        auto& ball = MakeAs<KorokoroBall>(508, 1000, 300, c.Param);
        ball.CheckCollision();
        EXPECT_FLOAT_EQ(a.Hp, c.Hp) << c.Param;
        EXPECT_FLOAT_EQ(b.Hp, c.Hp) << c.Param;
        EXPECT_FLOAT_EQ(far.Hp, 15.0f) << c.Param;
        EXPECT_TRUE(ball.IsDead);
    }
}

// Box-hit targets are hit when the ball's draw position is inside their box.
TEST_F(BallTest, BoxTargets) {
    auto& picture = MakeAs<StaffRollObj>(247, 1000, 300);  // box 795..1205 x 172..428
    picture.Hp = 50;
    auto& inside = MakeAs<KorokoroBall>(508, 1200, 420);
    inside.CheckCollision();
    EXPECT_FLOAT_EQ(picture.Hp, 46.0f);
    EXPECT_TRUE(inside.IsDead);
    auto& outside = MakeAs<KorokoroBall>(508, 1206, 420);
    outside.CheckCollision();
    EXPECT_FLOAT_EQ(picture.Hp, 46.0f);
    EXPECT_FALSE(outside.IsDead);
}

}  // namespace
