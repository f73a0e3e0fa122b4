// Water.
#include "game/gimmicks/water.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "game/core/character_manager.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/scene/game_state.h"
#include "game/stage/camera.h"
#include "tests/game/gimmicks/reactive_fixture.h"

namespace {

using gimmicktest::ReactFixture;
using namespace MagicKind;

// --- Water ---

class WaterTest : public ReactFixture {
protected:
    void SetUp() override {
        ReactFixture::SetUp();
        g_GameState.StateFrames = 10;
    }
    // Her contact flags are cleared at the start of every frame.
    static void NewFrame() { g_Player.InWater = 0; }
};

// Two bodies over the same place: one entry splash (drops, the ring and the sound) but WaterFrames counts
// twice a frame.
TEST_F(WaterTest, TwoBodiesOneSplashDoubleCount) {
    auto& a = MakeAs<Water>(12, 400, 400, 5, 3);  // box 380..600 x 380..520
    auto& b = MakeAs<Water>(12, 400, 400, 5, 3);
    PutPlayer(450, 375);  // just above the surface: she is crossing it from above
    NewFrame();
    a.CheckCollision();
    b.CheckCollision();
    EXPECT_EQ(g_Player.InWater, 1);
    EXPECT_EQ(g_Player.WaterFrames, 2);
    EXPECT_EQ(CountEffects(153), 5);
    EXPECT_EQ(CountEffects(155), 1);
    EXPECT_EQ(Plays(g_SeMiscWaterSplashMinor), 1);
    EXPECT_EQ(g_Player.WaterSurfaceAngle, 0);
    NewFrame();
    a.CheckCollision();
    b.CheckCollision();
    EXPECT_EQ(g_Player.WaterFrames, 4);
    EXPECT_EQ(CountEffects(155), 1);
}

// Cold water: the gauge falls 0.5 a frame to -100, the view shakes at water frames 190 and 250, and a life is
// lost only on multiples of 300 while the gauge is at -100.
TEST_F(WaterTest, ColdWaterFreezesHerDown) {
    auto& w = MakeAs<Water>(12, 400, 400, 5, 3, 0, 0, 0, 0, 1);
    PutPlayer(450, 450);
    g_SaveData.Lives[g_SaveData.CurrentSlot()] = 9;
    std::vector<int> hits;
    for (int f = 1; f <= 600; ++f) {
        NewFrame();
        g_Player.DamageInvincibleTime = 0;
        g_Player.Returning = 0;
        PutPlayer(450, 450);
        const int before = g_GameState.HitsTaken;
        w.CheckCollision();
        if (g_GameState.HitsTaken != before) hits.push_back(f);
        if (f == 100) {
            EXPECT_FLOAT_EQ(g_Player.WaterGauge, -50.0f);
        }
        if (f == 190) {
            EXPECT_FLOAT_EQ(g_Camera.ShakeMagnitude, 6.0f);
            EXPECT_EQ(g_Camera.ShakeFrames, 12);
        }
        if (f == 250) {
            EXPECT_FLOAT_EQ(g_Camera.ShakeMagnitude, 9.0f);
            EXPECT_EQ(g_Camera.ShakeFrames, 18);
        }
        if (f == 251) g_Camera.ShakeFrames = 0;
    }
    EXPECT_FLOAT_EQ(g_Player.WaterGauge, -100.0f);
    EXPECT_EQ(hits, (std::vector<int>{300, 600}));
}

// Only with WaterHover selected she stands on the surface, and then she is not in the water.
TEST_F(WaterTest, SurfaceStandingOnlyWithWaterHover) {
    for (int spell : {static_cast<int>(WaterHover), static_cast<int>(Ball)}) {
        cCharacterManagerObj.Objects.clear();
        auto& w = MakeAs<Water>(12, 400, 400, 5, 3);  // surface at 380
        cPlayer& p = g_Player;
        p.EquippedMagic[0] = spell;
        p.OnWaterSurface = 0;
        p.OnGround = 0;
        p.WaterHoverTime = 0;
        p.ActionState = 0;
        p.PrevX = p.X = 450;
        p.PrevY = 350;
        p.Y = 356;
        p.Vy = 6;
        p.RefreshHitBox();  // bottom 383
        NewFrame();
        w.CheckCollision();
        if (spell == WaterHover) {
            EXPECT_FLOAT_EQ(p.Y, 380.0f - static_cast<float>(p.HalfHeight));
            EXPECT_EQ(p.OnWaterSurface, 1);
            EXPECT_EQ(p.OnGround, 1);
            EXPECT_EQ(p.ActionState, 6);
            EXPECT_EQ(p.WaterHoverTime, 60);
            EXPECT_EQ(p.InWater, 0);
        } else {
            EXPECT_EQ(p.OnWaterSurface, 0);
            EXPECT_FLOAT_EQ(p.Y, 356.0f);
        }
    }
}

// The level rests 120 frames, then moves 0.5 a frame toward the first target; within 1 of it the phase
// turns; a target of 0 holds the level there for good.
TEST_F(WaterTest, LevelMovesAndAZeroTargetHolds) {
    auto& w = MakeAs<Water>(12, 400, 400, 5, 3, 0, 0, 0, 40);
    w.ParamB = 0;
    for (int f = 1; f <= 119; ++f) {
        ++w.Frame;
        w.Act();
    }
    EXPECT_FLOAT_EQ(w.LevelOffset, 0.0f);
    ++w.Frame;
    w.Act();
    EXPECT_FLOAT_EQ(w.LevelOffset, 0.5f);
    for (int f = 2; f <= 78; ++f) {
        ++w.Frame;
        w.Act();
    }
    EXPECT_FLOAT_EQ(w.LevelOffset, 39.0f);
    EXPECT_EQ(w.LevelPhase, 1);
    EXPECT_EQ(w.Frame, 0);
    for (int f = 1; f <= 500; ++f) {
        ++w.Frame;
        w.Act();
    }
    EXPECT_FLOAT_EQ(w.LevelOffset, 39.0f);
    w.CheckCollision();
    EXPECT_FLOAT_EQ(w.Top, 400.0f - 20.0f - 39.0f);
}

// The current pushes her along its angle (not sideways while she touches a wall).
TEST_F(WaterTest, CurrentPushesHer) {
    struct Case {
        int Angle;
        bool Side;
        float Dx, Dy;
    } cases[] = {{0, false, 2, 0}, {0, true, 0, 0}, {16384, false, 0, 2}, {32768, false, -2, 0}};
    for (const Case& c : cases) {
        cCharacterManagerObj.Objects.clear();
        auto& w = MakeAs<Water>(12, 400, 400, 5, 3);
        w.ParamC = c.Angle;
        w.ParamF = 2;
        w.CheckCollision();  // sizes the box
        PutPlayer(450, 450);
        g_Player.SideContact = c.Side ? 1 : 0;
        w.Act();
        EXPECT_NEAR(g_Player.X, 450.0f + c.Dx, 1e-4f) << c.Angle;
        EXPECT_NEAR(g_Player.Y, 450.0f + c.Dy, 1e-4f) << c.Angle;
    }
}

// The body is drawn in columns of at most 1024 px from X - 20, only those whose left edge lies within 2000 px
// of the camera. Water at X 400 has columns at 380, 1404, 2428, ...; any width costs only those few columns
// (Param 2e9 is a body 8e10 px wide).
TEST_F(WaterTest, BodyDrawsOnlyTheColumnsNearTheCamera) {
    GiveSet(17, true);
    GiveSet(18, true);
    const struct Case {
        int param;
        float cameraX;
        std::vector<float> lefts, widths;  // on the screen
    } cases[] = {
        // HalfWidth 4000: 2428 and 3452 lie more than 2000 px right of the camera.
        {100, 0, {380, 1404}, {1024, 1024}},
        // From camera 2000 all four show: -1620, -596, 428, 1452; the last is 4000 - 3072 wide.
        {100, 2000, {-1620, -596, 428, 1452}, {1024, 1024, 1024, 928}},
        {2000000000, 0, {380, 1404}, {1024, 1024}},
        // Columns 47 to 50 (48508 to 51580 in the world) lie within 2000 px of 50000.
        {2000000000, 50000, {-1492, -468, 556, 1580}, {1024, 1024, 1024, 1024}},
    };
    for (const Case& c : cases) {
        cCharacterManagerObj.Objects.clear();
        ClearDrawQueue();
        auto& w = MakeAs<Water>(12, 400, 400, c.param, 3);
        w.CheckCollision();  // sizes the body: HalfHeight 120
        g_Camera.X = c.cameraX;
        g_Camera.Y = 0;
        w.Draw();
        const std::vector<stDrawRequest> body = Images(17);
        ASSERT_EQ(body.size(), c.lefts.size()) << c.param << " " << c.cameraX;
        for (size_t k = 0; k < body.size(); ++k) {
            EXPECT_FLOAT_EQ(body[k].dst.x, c.lefts[k]) << k;
            EXPECT_FLOAT_EQ(body[k].dst.w, c.widths[k]) << k;
            EXPECT_FLOAT_EQ(body[k].dst.y, 380.0f) << k;
            EXPECT_FLOAT_EQ(body[k].dst.h, 120.0f) << k;
        }
        EXPECT_EQ(Images(18).size(), c.lefts.size());
    }
}

// What lies inside is marked: objects (their water-frame count restarts from 0 when negative), enemy
// bullets, player shots; fire shots age 5 frames more.
TEST_F(WaterTest, MarksWhatIsInside) {
    auto& w = MakeAs<Water>(12, 400, 400, 5, 3);
    auto& inside = Make(129, 500, 450, 0, 0, 0, 0, 0, 0, 0, 1.0f);
    inside.SparkleTimer = -7;
    auto& outside = Make(129, 700, 450, 0, 0, 0, 0, 0, 0, 0, 1.0f);
    auto& bullet = EnemyShot(0, 500, 450, 1, 0);
    auto& fire = PlayerShot(0, 500, 450, 1, 4);
    fire.Frame = 3;
    auto& basic = PlayerShot(1, 500, 450, 0, 1);
    basic.Frame = 3;
    w.CheckCollision();
    EXPECT_EQ(inside.SparkleHold, 1);
    EXPECT_EQ(inside.SparkleTimer, 1);
    EXPECT_EQ(outside.SparkleHold, 0);
    EXPECT_EQ(bullet.SparkleHold, 1);
    EXPECT_EQ(fire.InWater, 1);
    EXPECT_EQ(fire.Frame, 8);
    EXPECT_EQ(basic.InWater, 1);
    EXPECT_EQ(basic.Frame, 3);
}

// The whole-stage water: she and every live object are in water, fire bullets age 20 frames.
TEST_F(WaterTest, WholeStageWater) {
    auto& w = MakeAs<Water>(12, 400, 400, 0, 0, 1);
    auto& o = Make(129, 3000, 1500, 0, 0, 0, 0, 0, 0, 0, 1.0f);
    auto& fireBullet = EnemyShot(0, 3000, 1500, 1, 4, 2);
    auto& iceBullet = EnemyShot(1, 3000, 1500, 1, 5, 2);
    NewFrame();
    w.CheckCollision();
    EXPECT_EQ(g_Player.InWater, 1);
    EXPECT_EQ(g_Player.WaterFrames, 1);
    EXPECT_EQ(o.SparkleHold, 1);
    EXPECT_EQ(fireBullet.Frame, 22);
    EXPECT_EQ(iceBullet.Frame, 2);
}

}  // namespace
