// The lifts and the rail track: shuttle speeds and cruise, the falling lift's start and return, the
// pendulum's decay and kick, the balance pans, the corner table, the rail lift's idle stop, the tile rows.
#include "game/gimmicks/lifts.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/draw_queue.h"
#include "engine/image_set.h"
#include "engine/scene.h"
#include "game/core/character_manager.h"
#include "game/gimmicks/line_lift.h"
#include "game/gimmicks/rail.h"
#include "game/player/player.h"
#include "game/scene/game_state.h"
#include "game/stage/camera.h"
#include "game/stage/map.h"
#include "platform/record/record_image.h"
#include "tests/support/game_fixture.h"

namespace {

class LiftTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        g_Scene = eScene::InGame;
        g_GameState.SubState = eGameSubState::Play;
        g_Map.WidthPx = 100000;
        g_Map.HeightPx = 400;
        PutPlayerAway();
    }

    struct Spawn {
        int Param = 0;
        float Vx = 0, Angle = 0, Param2 = 0;
        int D = 0, E = 0, F = 0, A = 0, B = 0, C = 0;
    };

    cEnemyObjectBase& Make(int type, float x, float y, const Spawn& s) {
        return *testsupport::Spawn({.x = x,
                                    .y = y,
                                    .type = type,
                                    .param = s.Param,
                                    .speed = s.Vx,
                                    .angle = s.Angle,
                                    .param2 = s.Param2,
                                    .paramD = s.D,
                                    .paramE = s.E,
                                    .paramF = s.F,
                                    .paramA = s.A,
                                    .paramB = s.B,
                                    .paramC = s.C,
                                    .startActive = 1.0f});
    }

    template <class T>
    T& MakeAs(int type, float x, float y, const Spawn& s) {
        auto* o = dynamic_cast<T*>(&Make(type, x, y, s));
        EXPECT_NE(o, nullptr);
        return *o;
    }

    // She is nowhere near anything.
    static void PutPlayerAway() {
        g_Player.X = g_Player.PrevX = 50000;
        g_Player.Y = g_Player.PrevY = -5000;
        g_Player.RefreshHitBox();
    }

    // She stands on the object's Top: her centre HalfHeight (27) above it, feet exactly on it.
    static void StandOn(const cEnemyObjectBase& o, float x) {
        g_Player.X = g_Player.PrevX = x;
        g_Player.Y = g_Player.PrevY = o.Top - static_cast<float>(g_Player.HalfHeight);
        g_Player.Vy = 0;
        g_Player.OnGround = 1;
        g_Player.RefreshHitBox();
    }

    // One play frame of one object as the scene runs it: the activation pass's count, Act, her box, the
    // object's collision, the end-of-frame status.
    static void Frame(cEnemyObjectBase& o) {
        ++o.Frame;
        o.Act();
        g_Player.RefreshHitBox();
        o.CheckCollision();
        o.UpdateStatus();
    }
};

TEST_F(LiftTest, FactoryMakesTheLiftClassesWithTheirKinds) {
    struct Case {
        int Type, Kind;
    } cases[] = {{20, 20}, {21, 21}, {22, 22}, {23, 23}, {24, 23}, {25, 25},
                 {35, 35}, {50, 50}, {60, 50}, {56, 51}, {59, 51}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Type);
        EXPECT_EQ(Make(c.Type, 220, 220, {}).Kind, c.Kind);
    }
    EXPECT_NE(dynamic_cast<LineLift*>(&Make(24, 220, 220, {})), nullptr);
}

// ParamA 3, ParamD 0 (so 120 counted frames), ParamC 1 (accelerating along +x): 0.1 a frame up to 3, then
// 120 / 2 = 60 real frames at 3, then slowing by 0.1 again. She moves by the lift's Vx each frame.
TEST_F(LiftTest, SideShuttleAcceleratesCruisesSixtyRealFramesAndCarriesHerByVx) {
    auto& lift = MakeAs<Lift_sayuu>(20, 400, 200, {.E = 3, .A = 3, .C = 1});
    StandOn(lift, 400);
    lift.CheckCollision();
    ASSERT_EQ(lift.Rider, 1);
    int clampFrame = 0;
    for (int f = 1; f <= 29; ++f) {
        const float x0 = g_Player.X;
        Frame(lift);
        EXPECT_NEAR(lift.Vx, 0.1f * static_cast<float>(f), 1e-4f) << f;
        EXPECT_NEAR(g_Player.X - x0, lift.Vx, 1e-3f) << f;  // x near 400 keeps 5 decimals
        EXPECT_EQ(lift.Rider, 1) << f;
    }
    // Frame 30 or 31 reaches the limit (30 sums of 0.1 may fall just short of 3).
    for (int f = 30; f <= 31 && clampFrame == 0; ++f) {
        Frame(lift);
        if (lift.Vx == 3.0f) clampFrame = f;
    }
    ASSERT_NE(clampFrame, 0);
    EXPECT_EQ(lift.ParamC, 2);
    int cruise = 0;
    while (lift.Vx == 3.0f && cruise < 200) {
        Frame(lift);
        if (lift.Vx == 3.0f) ++cruise;
    }
    EXPECT_EQ(cruise, 60);
    EXPECT_NEAR(lift.Vx, 2.9f, 1e-4f);  // the turn: slowing toward -3
    EXPECT_EQ(lift.ParamC, 0);
}

// Along a slope the lift climbs, but its rider only slides sideways by Vx.
TEST_F(LiftTest, SideShuttleGivesItsRiderOnlyHorizontalMotion) {
    auto& lift =
        MakeAs<Lift_sayuu>(20, 400, 200, {.Vx = 2, .Angle = 57344, .D = 100, .E = 3, .A = 3, .C = 2});
    lift.Rider = 1;
    StandOn(lift, 400);
    const float y0 = g_Player.Y;
    ++lift.Frame;
    lift.Act();
    EXPECT_FLOAT_EQ(g_Player.X, 402.0f);
    EXPECT_FLOAT_EQ(g_Player.Y, y0);
    EXPECT_LT(lift.Y, 200.0f);  // the lift itself rose along 57344 (up and right)
    // Under the Slow spell she moves half as far.
    g_GameState.SlowFrames = 5;
    lift.Act();
    EXPECT_FLOAT_EQ(g_Player.X, 403.0f);
}

TEST_F(LiftTest, FallingLiftIgnoresARisingJumpAndFallsOnceSteppedOn) {
    auto& lift = MakeAs<FallLift>(21, 400, 200, {.Angle = 3});
    // Rising through it: feet inside the window, Vy < 0, in the air.
    StandOn(lift, 400);
    g_Player.Vy = -4;
    g_Player.OnGround = 0;
    lift.CheckCollision();
    EXPECT_EQ(lift.Param, 0);
    EXPECT_EQ(lift.Rider, 0);
    // Standing on it.
    StandOn(lift, 400);
    lift.CheckCollision();
    EXPECT_EQ(lift.Param, 1);
    EXPECT_EQ(lift.Rider, 1);
    // 0.05 a frame more, up to the limit of 5 (ParamA 0), reached after 100 frames.
    PutPlayerAway();
    for (int f = 1; f <= 99; ++f) {
        ++lift.Frame;
        lift.Act();
        lift.UpdateStatus();
        EXPECT_NEAR(lift.Vy, 0.05f * static_cast<float>(f), 1e-3f) << f;
    }
    for (int f = 0; f < 3; ++f) {
        lift.Act();
        lift.UpdateStatus();
    }
    EXPECT_FLOAT_EQ(lift.Vy, 5.0f);
}

// Map 400 px high: at y 700 or more it is put back at its rest height, resting, with a puff.
TEST_F(LiftTest, FallingLiftReturnsHome300PixelsBelowTheMap) {
    auto& lift = MakeAs<FallLift>(21, 400, 200, {.Angle = 3});
    lift.Param = 1;
    lift.Vy = 5;
    lift.Y = lift.DrawY = 696;
    lift.Act();  // 696 + 5 = 701
    EXPECT_EQ(lift.Param, 0);
    EXPECT_FLOAT_EQ(lift.Y, 200.0f);
    EXPECT_FLOAT_EQ(lift.Vy, 0.0f);
    bool puff = false;
    for (const cEffect* e : cCharacterManagerObj.Effects) puff |= e->Active && e->Kind == 104;
    EXPECT_TRUE(puff);
    // Falling upward (reversed gravity) it is never put back.
    lift.Param = 2;
    lift.Y = -1000;
    lift.Act();
    EXPECT_EQ(lift.Param, 2);
}

// Left alone the swing slows by 1 a frame, by 3 from 80 up, and stops inside -3..3.
TEST_F(LiftTest, PendulumLeftAloneOnlySlowsDown) {
    struct Case {
        int From, To;
    } cases[] = {{100, 97}, {80, 77}, {79, 78}, {5, 4},     {4, 0},     {3, 0},
                 {-3, 0},   {-4, 0},  {-5, -4}, {-79, -78}, {-80, -77}, {-200, -197}};
    auto& lift = MakeAs<HurikoLift>(35, 400, 400, {.Angle = 16384});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.From);
        lift.Swing = c.From;
        lift.Rider = 0;
        lift.Act();
        EXPECT_EQ(lift.Swing, c.To);
    }
}

// Stepped on at rest near the bottom (15384..17384) it gets a kick of 20 away from the side it leans to;
// elsewhere gravity's 5 a frame pulls it toward 16384.
TEST_F(LiftTest, PendulumKickedAtRestNearTheBottom) {
    struct Case {
        float Angle;
        int Swing, Want;
    } cases[] = {
        {16384, 0, 20}, {16000, 0, 20},  {16500, 0, -20}, {20000, 0, -5},
        {12000, 0, 5},  {16384, 30, 35}, {16500, 30, 25},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Angle);
        auto& lift = MakeAs<HurikoLift>(35, 400, 400, {.Angle = c.Angle});
        lift.Act();  // the first run finds the pivot
        lift.Angle = c.Angle;
        lift.Swing = c.Swing;
        lift.Rider = 1;
        PutPlayerAway();
        lift.Act();
        EXPECT_EQ(lift.Swing, c.Want);
    }
}

// Two pans of pair 7: the ridden one sinks by 0.05 more a frame, its partner rises by as much; left alone,
// from Frame 80 of its settling it goes back at 0.4 a frame (and the partner with it).
TEST_F(LiftTest, BalancePansMoveAgainstEachOtherAndSettleHome) {
    auto& a = MakeAs<TenbinLift>(25, 300, 300, {.Angle = 3, .D = 7});
    auto& b = MakeAs<TenbinLift>(25, 600, 300, {.Angle = 3, .D = 7});
    auto& other = MakeAs<TenbinLift>(25, 900, 300, {.Angle = 3, .D = 8});
    StandOn(a, 300);
    a.CheckCollision();
    ASSERT_EQ(a.Param, 1);
    float sum = 0;
    for (int f = 1; f <= 4; ++f) {
        ++a.Frame;
        a.Act();
        sum += 0.05f * static_cast<float>(f);
        EXPECT_NEAR(a.Vx, 0.05f * static_cast<float>(f), 1e-5f);
        EXPECT_NEAR(a.Y, 300 + sum, 1e-4f);
        EXPECT_NEAR(b.Y, 300 - sum, 1e-4f);
        a.UpdateStatus();
        StandOn(a, 300);
        a.CheckCollision();
    }
    EXPECT_FLOAT_EQ(other.Y, 300.0f);
    // Left: the sinking step still adds 0.05 (0.1 + 0.05 = 0.15), then settling finds it inside -0.2..0.2
    // and stops it at once.
    a.Vx = 0.1f;
    a.Rider = 0;
    a.Act();
    EXPECT_EQ(a.Param, 3);
    EXPECT_EQ(a.Vx, 0.0f);
    // 30 px low at Frame 79 -> 80: back up by 0.4, the partner down by 0.4.
    a.Y = a.DrawY = 330;
    b.Y = b.DrawY = 270;
    a.Frame = 78;
    ++a.Frame;
    a.Act();
    EXPECT_FLOAT_EQ(a.Y, 330.0f);
    ++a.Frame;
    a.Act();
    EXPECT_FLOAT_EQ(a.Vx, -0.4f);
    EXPECT_FLOAT_EQ(a.Y, 329.6f);
    EXPECT_FLOAT_EQ(b.Y, 270.4f);
}

TEST_F(LiftTest, CornerTable) {
    struct Case {
        int Dir, Rail, Want;
    } cases[] = {
        {2, 1, 6}, {2, 3, 4}, {2, 7, 2}, {2, 9, 2}, {8, 1, 8}, {8, 3, 8},   {8, 7, 6},
        {8, 9, 4}, {4, 1, 8}, {4, 3, 4}, {4, 7, 2}, {4, 9, 4}, {6, 1, 6},   {6, 3, 8},
        {6, 7, 6}, {6, 9, 2}, {2, 5, 2}, {6, 2, 6}, {0, 1, 0}, {10, 3, 10},
    };
    for (const Case& c : cases) EXPECT_EQ(RailTurn(c.Dir, c.Rail), c.Want) << c.Dir << " on " << c.Rail;
}

// Speed 2 down from y 200 toward a rail 1 at y 300: within 2 px on both axes at y 298 (frame 49), where it
// turns right; an unmarked rail only (a marked one is passed by).
TEST_F(LiftTest, RailLiftTurnsAtACornerAndAMarkedRailIsPassed) {
    for (const bool marked : {false, true}) {
        SCOPED_TRACE(marked);
        cCharacterManagerObj.Objects.clear();
        auto& lift = MakeAs<LineLift>(24, 200, 200, {.Angle = 3, .A = 2});
        auto& rail = Make(50, 200, 300, {.Param = 1});
        if (marked) rail.Angle = 1;
        lift.Running = 1;
        lift.Param = RailDir::Down;
        for (int f = 1; f <= 49; ++f) Frame(lift);
        EXPECT_FLOAT_EQ(lift.Y, 298.0f);
        EXPECT_EQ(lift.Param, marked ? RailDir::Down : RailDir::Right);
        Frame(lift);
        EXPECT_FLOAT_EQ(lift.X, marked ? 200.0f : 202.0f);
    }
}

// With ParamF set it stops 40 frames after she leaves, keeping its direction, and goes on that way when
// she stands on it again.
TEST_F(LiftTest, RailLiftStopsWhenLeftAndResumesInTheSavedDirection) {
    auto& lift = MakeAs<LineLift>(24, 200, 200, {.Angle = 3, .F = 1, .A = 2});
    lift.Running = 1;
    lift.Param = RailDir::Right;
    for (int f = 1; f <= 39; ++f) Frame(lift);
    EXPECT_EQ(lift.Running, 1);
    EXPECT_FLOAT_EQ(lift.X, 200.0f + 2 * 39);
    Frame(lift);
    EXPECT_EQ(lift.Running, 0);
    EXPECT_EQ(lift.Param, 0);
    EXPECT_EQ(lift.SavedDir, RailDir::Right);
    EXPECT_FLOAT_EQ(lift.Vx, 0.0f);
    const float stopped = lift.X;
    Frame(lift);
    EXPECT_FLOAT_EQ(lift.X, stopped);
    StandOn(lift, lift.X);
    lift.CheckCollision();
    EXPECT_EQ(lift.Running, 1);
    EXPECT_EQ(lift.Param, RailDir::Right);
    ++lift.Frame;
    lift.Act();
    EXPECT_FLOAT_EQ(lift.X, stopped + 2);
}

// Landing on a standing lift starts it in the direction of the start tile under it and clears the marks.
TEST_F(LiftTest, LandingStartsTheRailLiftFromItsStartTile) {
    auto& lift = MakeAs<LineLift>(24, 200, 200, {.Angle = 3, .A = 2});
    auto& start = Make(58, 200, 200, {.Param = 6});
    auto& rail = Make(50, 400, 200, {.Param = 9});
    rail.Angle = 1;
    StandOn(lift, 200);
    g_Player.Y += 2;  // feet 2 px inside its top, falling
    g_Player.Vy = 1;
    g_Player.RefreshHitBox();
    lift.CheckCollision();
    EXPECT_EQ(lift.Running, 1);
    EXPECT_EQ(lift.Param, start.Param);
    EXPECT_EQ(rail.Angle, 0.0f);
    EXPECT_FLOAT_EQ(g_Player.BoxBottom, lift.Top);
    EXPECT_FLOAT_EQ(g_Player.Y, lift.Top - 27);
}

// A start tile moves one cell its way on its first draw only.
TEST_F(LiftTest, StartTileMovesOneCellOnItsFirstDraw) {
    struct Case {
        int Dir;
        float X, Y;
    } cases[] = {{2, 220, 260}, {4, 180, 220}, {6, 260, 220}, {8, 220, 180}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Dir);
        auto& tile = Make(56, 220, 220, {.Param = c.Dir});
        tile.Draw();
        tile.Draw();
        EXPECT_FLOAT_EQ(tile.DrawX, c.X);
        EXPECT_FLOAT_EQ(tile.DrawY, c.Y);
    }
}

// ParamE 0 is 4 cells: HalfWidth 80, the left tile at 400 - 80, two middle ones, the right at 400 + 80 - 40.
TEST_F(LiftTest, CirclingLiftOfWidthZeroDrawsFourTiles) {
    g_ImageSets[39].handles = {reckit::CreateImage(1024, 1024)};
    auto& lift = Make(23, 400, 300, {});
    lift.Draw();
    EXPECT_FLOAT_EQ(lift.HalfWidth, 80.0f);
    const float xs[] = {320, 360, 400, 440};
    const float srcs[] = {0, 40, 40, 80};
    ASSERT_EQ(g_DrawQueue.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(g_DrawQueue[i].dst.x, xs[i]);
        EXPECT_FLOAT_EQ(g_DrawQueue[i].dst.y, 280.0f);
        EXPECT_FLOAT_EQ(g_DrawQueue[i].src.x, srcs[i]);
        EXPECT_FLOAT_EQ(g_DrawQueue[i].src.y, 240.0f);
    }
}

// The circling lift's angle stays inside one turn, so it never grows past float precision.
TEST_F(LiftTest, CirclingLiftAngleWrapsAtOneTurn) {
    auto& lift = Make(23, 400, 300, {.Vx = 2, .Angle = 65000, .D = 1000});
    lift.Act();
    EXPECT_FLOAT_EQ(lift.Angle, 464.0f);  // 65000 + 1000 - 65536
    auto& back = Make(23, 400, 300, {.Param = 1, .Vx = 2, .Angle = 500, .D = 1000});
    back.Act();
    EXPECT_FLOAT_EQ(back.Angle, 65036.0f);  // 500 - 1000 + 65536
}

// The up-down lift finds her on its Top in both gravities (boxes swapped under reversed gravity).
TEST_F(LiftTest, UpDownLiftCarriesHerInBothGravities) {
    for (const int sign : {1, -1}) {
        SCOPED_TRACE(sign);
        g_GameState.GravitySign = sign;
        auto& lift = MakeAs<JougeLift>(22, 400, 300, {.Angle = 3, .A = 2});
        lift.RefreshHitBox();
        g_Player.X = 400;
        g_Player.RefreshHitBox();
        g_Player.BoxBottom = lift.Top;
        lift.CheckCollision();
        EXPECT_EQ(lift.Rider, 1);
    }
}

}  // namespace
