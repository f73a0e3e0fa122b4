// The stage-object movers and the landing helpers, under both gravity signs. Expected values are worked
// out by hand from the movers' rules (gravity 0.3 or Gravity a frame, caps at MaxFallSpeed, friction 0.2,
// sine table of 65536 steps).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "game/core/character_manager.h"
#include "game/core/enemy_object_base.h"
#include "game/player/player.h"
#include "game/scene/game_state.h"
#include "game/stage/auto_scroll.h"
#include "game/stage/camera.h"
#include "game/stage/map.h"
#include "tests/support/game_fixture.h"

namespace {

using MoverTest = testsupport::GameFixture;

// An object at (x, y) with the default 20 x 20 half sizes and its box built.
void Place(cEnemyObjectBase& o, float x, float y) {
    o.SetPosition(x, y);
    o.RefreshHitBox();
}

struct GravityCase {
    int sign;
    float vy;
    float wantVy;  // after one step
    float wantY;   // from Y 100
};

TEST_F(MoverTest, MoveWithGravityAddsPointThreeAndCapsAtMaxFallSpeedForEachSign) {
    const GravityCase cases[] = {
        {1, 1.0f, 1.3f, 101.3f},      // 1 + 0.3
        {1, 11.9f, 12.0f, 112.0f},    // 12.2 capped at 12
        {-1, -1.0f, -1.3f, 98.7f},    // -1 - 0.3
        {-1, -11.9f, -12.0f, 88.0f},  // -12.2 capped at -12
        {-1, 11.0f, 10.7f, 110.7f},   // falling the wrong way is not capped, only slowed
    };
    for (const GravityCase& c : cases) {
        g_GameState.GravitySign = c.sign;
        cEnemyObjectBase o;
        Place(o, 50, 100);
        o.Vx = 2;
        o.Vy = c.vy;
        o.MoveWithGravity();
        SCOPED_TRACE(c.sign);
        EXPECT_FLOAT_EQ(o.X, 52);
        EXPECT_FLOAT_EQ(o.Vy, c.wantVy);
        EXPECT_FLOAT_EQ(o.Y, c.wantY);
        EXPECT_FLOAT_EQ(o.Bottom, c.sign == 1 ? c.wantY + 20 : c.wantY - 20) << "the box follows";
    }
}

TEST_F(MoverTest, MoveFallTestsVyOnceSoReversedGravityHasNoCap) {
    const GravityCase cases[] = {
        {1, 11.8f, 12.3f, 112.3f},    // 11.8 < 12: + 0.5, one test a frame
        {1, 12.3f, 12.3f, 112.3f},    // at the cap: no gravity, still moves
        {-1, -20.0f, -20.5f, 79.5f},  // -20 < 12: -0.5 every frame, no cap upwards
    };
    for (const GravityCase& c : cases) {
        g_GameState.GravitySign = c.sign;
        cEnemyObjectBase o;
        Place(o, 50, 100);
        o.Vy = c.vy;
        o.MoveFall();
        SCOPED_TRACE(c.vy);
        EXPECT_FLOAT_EQ(o.Vy, c.wantVy);
        EXPECT_FLOAT_EQ(o.Y, c.wantY);
    }
}

TEST_F(MoverTest, MoveSlideAndFallLosesPointTwoOfVxWhileNotRising) {
    struct Case {
        int sign;
        float vx, vy;
        float wantVx, wantVy;
    } const cases[] = {
        {1, 1.0f, 0.0f, 0.8f, 0.5f},    // friction, then gravity 0.5
        {1, -1.0f, 0.0f, -0.8f, 0.5f},  // friction works toward 0 from either side
        {1, 0.15f, 0.0f, 0.0f, 0.5f},   // -0.2 .. 0.2 becomes 0
        {1, 1.0f, -0.5f, 1.0f, 0.0f},   // rising faster than 0.2: no friction
        {-1, 1.0f, 0.0f, 0.8f, -0.5f},  // reversed: gravity pulls up
        {1, 1.0f, 12.0f, 0.8f, 12.0f},  // at the cap: friction, no gravity
    };
    for (const Case& c : cases) {
        g_GameState.GravitySign = c.sign;
        cEnemyObjectBase o;
        Place(o, 50, 100);
        o.Vx = c.vx;
        o.Vy = c.vy;
        o.MoveSlideAndFall();
        SCOPED_TRACE(testing::Message() << c.vx << " " << c.vy);
        EXPECT_FLOAT_EQ(o.Vx, c.wantVx);
        EXPECT_FLOAT_EQ(o.Vy, c.wantVy);
        EXPECT_FLOAT_EQ(o.X, 50 + c.wantVx);
        EXPECT_FLOAT_EQ(o.Y, 100 + c.wantVy);
    }
}

TEST_F(MoverTest, MoveAlongAngleStoresVyOnlyWithUsesGravityAndTakesAnyFloatAngle) {
    struct Case {
        float angle;
        uint8_t usesGravity;
        float wantDx, wantDy, wantVy;
    } const cases[] = {
        {16384, 1, 0, 2, 2},                 // straight down at speed 2
        {16384, 0, 0, 2, 7},                 // Vy left as it was
        {65536.0f * 3 + 16384, 1, 0, 2, 2},  // only the low 16 bits of the whole part count
        {-49152, 1, 0, 2, 2},                // -49152 = 16384 modulo a turn
        {std::numeric_limits<float>::quiet_NaN(), 1, 2, 0, 0},  // NaN reads as angle 0
        {1e30f, 1, 2, 0, 0},  // beyond 2^62: clamped there, whose low 16 bits are 0
    };
    for (const Case& c : cases) {
        cEnemyObjectBase o;
        Place(o, 50, 100);
        o.Angle = c.angle;
        o.Vx = 2;
        o.Vy = 7;
        o.UsesGravity = c.usesGravity;
        o.MoveAlongAngle();
        SCOPED_TRACE(c.angle);
        EXPECT_NEAR(o.X, 50 + c.wantDx, 1e-4);
        EXPECT_NEAR(o.Y, 100 + c.wantDy, 1e-4);
        EXPECT_NEAR(o.Vy, c.wantVy, 1e-4);
    }
}

TEST_F(MoverTest, MoveAlongAngleTurningMovesThenTurnsAndMoveWaveUsesAbsVx) {
    cEnemyObjectBase o;
    Place(o, 50, 100);
    o.Angle = 0;
    o.Vx = 3;
    o.Vy = 7;
    o.MoveAlongAngleTurning(16384);
    EXPECT_NEAR(o.X, 53, 1e-4) << "moved along the old angle";
    EXPECT_FLOAT_EQ(o.Angle, 16384);
    EXPECT_FLOAT_EQ(o.Vy, 7) << "the turning mover never stores Vy";

    cEnemyObjectBase w;
    Place(w, 50, 100);
    w.Vx = -4;
    w.Angle16 = 16384;  // sin = 1
    w.MoveWave();
    EXPECT_FLOAT_EQ(w.X, 46);
    EXPECT_NEAR(w.Y, 104, 1e-4) << "abs(Vx) x sin: moving left still waves down";
}

TEST_F(MoverTest, MoveWithScrollFollowsTheCameraWhileUnlockedAndTheRouteWhileLocked) {
    g_Camera.DeltaX = 3;
    g_Camera.DeltaY = -2;
    g_AutoScroll.Angle = 16384;
    g_AutoScroll.Speed = 4;
    cEnemyObjectBase o;
    Place(o, 50, 100);
    o.MoveWithScroll();
    EXPECT_FLOAT_EQ(o.X, 53);
    EXPECT_FLOAT_EQ(o.Y, 98);
    g_Camera.Locked = 1;
    o.MoveWithScroll();
    EXPECT_NEAR(o.X, 53, 1e-4) << "cos(16384) x 4 = 0";
    EXPECT_NEAR(o.Y, 102, 1e-4) << "sin(16384) x 4 = 4";
}

TEST_F(MoverTest, ShuttleBrakingIntoTheLeftEdgeTurnsAtOnceWithoutThePause) {
    g_Map.WidthPx = 1000;
    cEnemyObjectBase o;
    Place(o, 10, 100);  // Left = -10
    o.ParamA = 3;       // limit
    o.ParamD = 10;      // pause
    o.ParamC = 0;
    o.Vx = -2.95f;
    o.Frame = 4;
    o.MoveShuttleAlongAngle(1.0f);  // -2.95 - 0.1 = -3.05: held at -3, state 2, then the edge: state 1
    EXPECT_EQ(o.ParamC, 1);
    EXPECT_EQ(o.Frame, 0);
    EXPECT_FLOAT_EQ(o.Vx, -3);
    EXPECT_NEAR(o.X, 7, 1e-4) << "cos(0) x -3";

    // Away from the edges the limit starts the pause, and the pause ends toward the other side.
    cEnemyObjectBase p;
    Place(p, 500, 100);
    p.ParamA = 3;
    p.ParamD = 10;
    p.Vx = -2.95f;
    p.MoveShuttleAlongAngle(1.0f);
    EXPECT_EQ(p.ParamC, 2);
    p.Frame = 9;
    p.MoveShuttleAlongAngle(1.0f);
    EXPECT_EQ(p.ParamC, 2) << "frame 9 < pause 10";
    p.Frame = 10;
    p.MoveShuttleAlongAngle(1.0f);
    EXPECT_EQ(p.ParamC, 1) << "Vx < 0: speeds up the other way";

    // State 1 meets the right side: back to state 0.
    cEnemyObjectBase r;
    Place(r, 990, 100);  // Right = 1010 > 1000
    r.ParamA = 3;
    r.ParamC = 1;
    r.Vx = 1;
    r.MoveShuttleAlongAngle(1.0f);
    EXPECT_EQ(r.ParamC, 0);
    EXPECT_FLOAT_EQ(r.Vx, 1.1f);

    // The vertical shuttle keeps its state in Param and knows no map edge.
    cEnemyObjectBase v;
    Place(v, 500, 10);
    v.ParamA = 2;
    v.Vy = -1.95f;
    v.MoveShuttleVertical(1.0f);
    EXPECT_EQ(v.Param, 2);
    EXPECT_FLOAT_EQ(v.Vy, -2);
    EXPECT_FLOAT_EQ(v.Y, 8);
}

TEST_F(MoverTest, MoveTowardTakesEveryStepTowardSmallerCoordinatesButStopsShortGoingRight) {
    g_Camera.X = 1000;
    g_Camera.Y = 0;
    // Target (1000, 50) on the left of (1001, 50): angle 32768, step -2. |1001 - 1000| = 1 >= -2 always.
    cEnemyObjectBase o;
    Place(o, 1001, 50);
    o.MoveToward(0, 50, 2);
    EXPECT_EQ(o.Angle16, 32768);
    EXPECT_NEAR(o.X, 999, 1e-4) << "passes the target instead of stopping short";
    EXPECT_NEAR(o.Vx, -2, 1e-4);
    // Target on the right, 1 px away with step 2: |999 - 1000| = 1 < 2, no step.
    cEnemyObjectBase r;
    Place(r, 999, 50);
    r.MoveToward(0, 50, 2);
    EXPECT_EQ(r.Angle16, 0);
    EXPECT_FLOAT_EQ(r.X, 999);
    EXPECT_NEAR(r.Vx, 2, 1e-4);
}

TEST_F(MoverTest, MoveHomingTurnsByMinusTurnAtTheTargetAngleAndWrapsAcrossHalfATurn) {
    g_Player.X = 200;
    g_Player.Y = 100;  // straight right of (100, 100): target angle 0
    cEnemyObjectBase o;
    Place(o, 100, 100);
    o.Angle = 0;
    o.Vx = 0;
    o.MoveHoming(100);
    EXPECT_FLOAT_EQ(o.Angle, -100) << "an exact match turns by -turn";

    cEnemyObjectBase w;
    Place(w, 100, 100);
    w.Angle = 60000;  // 60000 - 0 > 32768: first -65536 = -5536, then below 0: +100
    w.MoveHoming(100);
    EXPECT_FLOAT_EQ(w.Angle, -5436);

    // A live decoy (kind 500) is homed on instead: straight below, angle 16384.
    auto decoy = std::make_unique<cEnemyObjectBase>();
    decoy->Kind = 500;
    decoy->IsActive = 1;
    decoy->X = 100;
    decoy->Y = 300;
    cCharacterManagerObj.Objects.push_back(std::move(decoy));
    cEnemyObjectBase d;
    Place(d, 100, 100);
    d.Angle = 16000;
    d.Vx = 2;
    d.MoveHoming(100);
    EXPECT_FLOAT_EQ(d.Angle, 16100);
}

TEST_F(MoverTest, WalkerJumpsOnlyFromALandingFrame) {
    struct Case {
        int gravityMode;
        float vy;
        uint8_t onGround, landed;
        int param;
        float wantVy, wantX;
    } const cases[] = {
        {1, 0, 0, 0, 0, 0.5f, 53},     // Vy 0 in the air, did not land: falls, no jump
        {1, 0, 0, 1, 0, -6, 53},       // landed this frame, off the ground flag: jumps
        {1, 0, 1, 1, 1, 0.5f, 47},     // on the ground: no jump; Param 1 walks left
        {1, 12, 0, 0, 2, 12, 50},      // at the cap; Param 2 does not walk
        {-1, 0, 0, 0, 0, 6, 53},       // upward walker: jumps down without a landing
        {-1, -3, 0, 0, 0, -3.5f, 53},  // otherwise falls upwards
    };
    for (const Case& c : cases) {
        cEnemyObjectBase o;
        Place(o, 50, 100);
        o.GravityMode = c.gravityMode;
        o.Vy = c.vy;
        o.OnGround = c.onGround;
        o.Landed = c.landed;
        o.Param = c.param;
        o.Vx = 3;
        o.MoveWalkAndFall(6);
        SCOPED_TRACE(testing::Message() << c.gravityMode << " " << c.vy << " " << int(c.landed));
        EXPECT_FLOAT_EQ(o.Vy, c.wantVy);
        EXPECT_FLOAT_EQ(o.X, c.wantX);
        EXPECT_FLOAT_EQ(o.Y, 100 + c.wantVy);
    }
}

TEST_F(MoverTest, BouncingMoverNormalisesItsAngleAndMirrorsAtTheViewEdges) {
    g_GameState.ViewLeft = 0;
    g_GameState.ViewRight = 1280;
    g_GameState.ViewTop = 0;
    g_GameState.ViewBottom = 720;
    // Right edge, moving right at angle 0: back to DrawX, angle 0 becomes -32768.
    cEnemyObjectBase o;
    Place(o, 1270, 300);  // Right 1290 >= 1280
    o.Vx = 5;
    o.MoveAlongAngleBouncing();
    EXPECT_FLOAT_EQ(o.X, 1270);
    EXPECT_FLOAT_EQ(o.Angle, -32768);
    // Left edge moving left (angle 32768): positive, 32768 - 32768 = 0.
    cEnemyObjectBase l;
    Place(l, 10, 300);
    l.Angle = 32768;
    l.Vx = 5;
    l.MoveAlongAngleBouncing();
    EXPECT_FLOAT_EQ(l.X, 10);
    EXPECT_FLOAT_EQ(l.Angle, 0);
    // Top edge moving up (angle -16384 normalises to 49152): mirrored to 65536 - 49152.
    cEnemyObjectBase t;
    Place(t, 300, 10);
    t.Angle = -16384;
    t.Vx = 5;
    t.MoveAlongAngleBouncing();
    EXPECT_FLOAT_EQ(t.Y, 10);
    EXPECT_FLOAT_EQ(t.Angle, 16384);
    EXPECT_NEAR(t.Vy, -5, 1e-4);
    // Follow mode 2 (auto-scroll vertically) has no side test; 3 no top and bottom test.
    g_Camera.Mode = eCameraMode::FollowXScrollY;
    cEnemyObjectBase m;
    Place(m, 1270, 300);
    m.Vx = 5;
    m.MoveAlongAngleBouncing();
    EXPECT_NEAR(m.X, 1275, 1e-4);
    EXPECT_FLOAT_EQ(m.Angle, 0);
    g_Camera.Mode = eCameraMode::FollowYScrollX;
    cEnemyObjectBase n;
    Place(n, 300, 10);
    n.Angle = 49152;
    n.Vx = 5;
    n.MoveAlongAngleBouncing();
    EXPECT_NEAR(n.Y, 5, 1e-4);
    EXPECT_FLOAT_EQ(n.Angle, 49152);
    // Angles a turn or more away are brought back.
    g_Camera.Mode = eCameraMode::Follow;
    cEnemyObjectBase a;
    Place(a, 300, 300);
    a.Angle = 70000;
    a.Vx = 0;
    a.MoveAlongAngleBouncing();
    EXPECT_FLOAT_EQ(a.Angle, 70000 - 65536);
}

TEST_F(MoverTest, LandAtYAndLandAndBounce) {
    cEnemyObjectBase o;
    Place(o, 50, 50);
    o.Vy = 5;
    o.LandAtY(100);
    EXPECT_FLOAT_EQ(o.Y, 101);
    EXPECT_FLOAT_EQ(o.Vy, 0);
    EXPECT_EQ(o.OnGround, 1);
    EXPECT_FLOAT_EQ(o.Top, 81);
    EXPECT_FLOAT_EQ(o.Bottom, 121);
    g_GameState.GravitySign = -1;
    o.LandAtY(100);
    EXPECT_FLOAT_EQ(o.Top, 121) << "Top is the edge against gravity";
    EXPECT_FLOAT_EQ(o.Bottom, 81);
    g_GameState.GravitySign = 1;

    struct Case {
        float bounce, vy;
        int onSlope;
        float wantVy;
    } const cases[] = {
        {0.5f, 4, 0, -2},     // -0.5 x 4
        {0.5f, 1, 0, 0},      // -0.5 lies within -0.6 .. 0.6
        {0.5f, 2, 45, 2},     // on a slope Vy is only zeroed near 0
        {0.5f, 0.2f, 45, 0},  // within -0.3 .. 0.3
        {0, 4, 0, 0},         // no bounce
        {-1, 4, 0, 0},
    };
    for (const Case& c : cases) {
        cEnemyObjectBase b;
        Place(b, 50, 50);
        b.Bounce = c.bounce;
        b.Vy = c.vy;
        b.OnSlopeA = c.onSlope;
        b.WorkFlag5 = 1;
        b.Y = 60;
        b.LandAndBounce();
        SCOPED_TRACE(testing::Message() << c.bounce << " " << c.vy);
        EXPECT_FLOAT_EQ(b.Vy, c.wantVy);
        EXPECT_EQ(b.Landed, 1);
        EXPECT_EQ(b.WorkFlag5, 0);
        EXPECT_FLOAT_EQ(b.Bottom, 80) << "box recomputed from Y";
    }
}

}  // namespace
