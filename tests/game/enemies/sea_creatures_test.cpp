// The sea creatures in a stand-in Water: falling out of it, strokes, the leap, the surface turn, the round
// fish's chase and single turn, the dolphin ride, the bird's routes, the sunfish and the garden eel, with the
// frames and speeds worked out by hand in the comments.
#include "game/enemies/sea_creatures.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <typeinfo>

#include "engine/draw_queue.h"
#include "engine/image_set.h"
#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "game/player/player.h"
#include "game/scene/game_state.h"
#include "game/stage/camera.h"
#include "game/stage/map.h"
#include "platform/kit.h"
#include "tests/support/enemy_fixture.h"
#include "tests/support/test_atlas.h"

namespace {

using testsupport::PlaceHeroine;
using testsupport::Spawn;
using testsupport::WaterStandIn;

class SeaCreaturesTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        g_Scene = eScene::InGame;
        PlaceHeroine(5000, 300);
        // A map big enough that nothing falls out of it.
        g_Map.WidthPx = 6000;
        g_Map.HeightPx = 4000;
    }
    static void Tick(cEnemyObjectBase& o) {
        ++o.Frame;
        o.Act();
    }
    // Water over x 600-1400, y 300-700.
    static void AddWater() {
        testsupport::AddObject(std::make_unique<WaterStandIn>(400.0f, 200.0f), 1000, 500);
    }
    // One play frame: Act of every object, the contact reset, the water's pass first, the others', the
    // status update.
    static void PlayFrame() {
        auto& list = cCharacterManagerObj.Objects;
        for (auto& o : list) {
            if (o->IsDead) continue;
            ++o->Frame;
            o->Act();
        }
        for (auto& o : list) o->ClearContactFlags();
        for (auto& o : list) {
            if (o->Kind == 12) o->CheckCollision();
        }
        for (auto& o : list) {
            if (o->Kind != 12 && !o->IsDead) o->CheckCollision();
        }
        for (auto& o : list) o->UpdateStatus();
    }
};

TEST_F(SeaCreaturesTest, EveryIdMakesItsClass) {
    testsupport::ExpectIdsMakeTheirClasses({
        {105, typeid(NormalKajiki)},
        {106, typeid(AngleKajiki)},
        {80, typeid(HadeFish_Ao)},
        {81, typeid(HadeFish_Aka)},
        {82, typeid(HadeFish_Ki)},
        {83, typeid(MaruFish_Green)},
        {84, typeid(MaruFish_Blue)},
        {85, typeid(MaruFish_Red)},
        {86, typeid(MaruFish_Black)},
        {88, typeid(Iruka_Blue)},
        {89, typeid(Iruka_Pink)},
        {42, typeid(Bird)},
        {195, typeid(Manbou)},
        {196, typeid(Tinanago)},
    });
}

TEST_F(SeaCreaturesTest, TheBlueFishFallsInTheAirAndStrokesInWater) {
    // In the air: its first frame still counts as wet (counter 0); then 0.3, 0.6, ... a frame, at most 10.
    cEnemyObjectBase& o = Spawn(80, 300, 100, 0, 0);
    PlayFrame();
    EXPECT_FLOAT_EQ(o.Y, 100);
    float y = o.Y;
    float step = 0;
    for (int i = 1; i <= 40; ++i) {
        PlayFrame();
        step = o.Y - y;
        y = o.Y;
        if (i <= 3) {
            EXPECT_NEAR(step, 0.3f * static_cast<float>(i), 1e-4f);
        }
        EXPECT_LE(step, 10.0f + 1e-4f);
    }
    EXPECT_FLOAT_EQ(step, 10);
    o.IsDead = 1;

    // In water: the stroke speed loses 2 % a frame for 100 frames, holds, and comes back on frame 120.
    AddWater();
    cEnemyObjectBase& f = Spawn(80, 800, 500, 0, 3);
    for (int i = 0; i < 100; ++i) PlayFrame();
    const float slow = 3.0f * std::pow(0.98f, 100.0f);
    EXPECT_NEAR(f.Vx, slow, 1e-3f);
    for (int i = 0; i < 19; ++i) PlayFrame();
    EXPECT_NEAR(f.Vx, slow, 1e-3f);
    PlayFrame();
    EXPECT_FLOAT_EQ(f.Vx, 3);
    EXPECT_EQ(f.Frame, 0);
    EXPECT_FLOAT_EQ(f.Y, 500) << "heading 0: it stays at its depth";
}

TEST_F(SeaCreaturesTest, TheYellowFishTurnsDownAtTheSurface) {
    // Heading up (49152) at 5 a frame from 10 px under the surface: once out it is put back to its drawn
    // position and heads down (16384); it never swims on out of the water.
    AddWater();
    cEnemyObjectBase& o = Spawn(82, 1000, 310, 0, 5, 49152);
    float highest = o.Y;
    for (int i = 0; i < 60; ++i) {
        PlayFrame();
        highest = std::min(highest, o.Y);
    }
    EXPECT_FLOAT_EQ(o.Angle, 16384);
    EXPECT_GE(highest, 285.0f);
    EXPECT_GT(o.Y, 300.0f) << "back under the surface, heading down";
}

TEST_F(SeaCreaturesTest, TheRedLeaperShootsOutAgainstGravity) {
    // Param 0 in water: straight up, the speed growing 0.03 a frame; out of the water the fall speed is set
    // to -10 and the counter to -2, then it comes back down at 0.2 a frame.
    AddWater();
    cEnemyObjectBase& o = Spawn(81, 1000, 340, 0, 1);
    bool leapt = false;
    float lowestFall = 0;
    for (int i = 0; i < 160; ++i) {
        PlayFrame();
        lowestFall = std::min(lowestFall, o.AlwaysActiveParam);
        if (o.AlwaysActiveParam <= -9.8f) leapt = true;
    }
    EXPECT_TRUE(leapt);
    EXPECT_NEAR(lowestFall, -10.0f, 0.21f);
    EXPECT_FLOAT_EQ(o.Angle, 49152) << "straight up again once back in";
}

TEST_F(SeaCreaturesTest, TheRedRoundFishNoticesChasesAndGivesUp) {
    const struct { float param2, noticeAt; } cases[] = {{0, 160}, {200, 200}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.param2);
        cEnemyObjectBase& o = Spawn(85, 1000, 500, 0, 1, 0, c.param2);
        o.SparkleHold = 1;  // in water
        o.HomeVx = 0;       // cruising on the spot
        o.Vx = 0;
        PlaceHeroine(1000 + c.noticeAt + 1, 500);
        Tick(o);
        EXPECT_EQ(o.State, 0);
        PlaceHeroine(1000 + c.noticeAt, 500);
        Tick(o);
        EXPECT_EQ(o.State, 1);
        EXPECT_EQ(o.Emote, 1);
        EXPECT_FLOAT_EQ(o.Vx, 0);
        // The chase: +0.02 a frame up to 3, turning 3000 a frame.
        for (int i = 0; i < 200; ++i) {
            o.DrawX = 1000;  // held in place so that she stays in reach
            o.DrawY = 500;
            Tick(o);
            EXPECT_LE(o.Vx, 3.0f);
        }
        EXPECT_FLOAT_EQ(o.Vx, 3);
        PlaceHeroine(1000 + 279, 500);
        Tick(o);
        EXPECT_EQ(o.State, 1);
        PlaceHeroine(1000 + 280, 500);
        Tick(o);
        EXPECT_EQ(o.State, 0);
        o.IsDead = 1;
    }
    // Out of the water it only falls.
    cEnemyObjectBase& dry = Spawn(85, 1000, 500, 0, 1);
    PlaceHeroine(1000, 500);
    Tick(dry);
    EXPECT_EQ(dry.State, 0);
    EXPECT_FLOAT_EQ(dry.Vy, dry.Gravity);
}

TEST_F(SeaCreaturesTest, TheBlackRoundFishTurnsOnceAndFallsBackIn) {
    // Swimming up out of the water it turns round once, falls back in and swims on down; it does not turn
    // again in the air every frame.
    AddWater();
    cEnemyObjectBase& o = Spawn(86, 1000, 310, 0, 2, 49152);
    int turns = 0;
    float angle = o.Angle;
    float highest = o.Y;
    for (int i = 0; i < 120; ++i) {
        PlayFrame();
        if (o.Angle != angle) ++turns;
        angle = o.Angle;
        highest = std::min(highest, o.Y);
    }
    EXPECT_EQ(turns, 1);
    EXPECT_FLOAT_EQ(o.Angle, 49152 + 32768);
    EXPECT_GT(o.Y, 310.0f) << "back in and swimming down";
    EXPECT_GT(highest, 250.0f);
}

TEST_F(SeaCreaturesTest, AHeroineFallingOntoADolphinIsSnappedOnItsTopUnderNormalGravityOnly) {
    cPlayer& p = g_Player;
    for (int gravity : {1, -1}) {
        SCOPED_TRACE(gravity);
        g_GameState.GravitySign = gravity;
        cEnemyObjectBase& d = Spawn(88, 1000, 500, 1, 2, 0);
        d.RefreshHitBox();
        // Falling (Y - PrevY 2), her feet 2 px into its top, in the air.
        p.X = p.PrevX = 1000;
        p.PrevY = 400;
        p.Y = 402;
        p.Vy = 2;
        p.OnGround = 0;
        p.BoxLeft = 985, p.BoxRight = 1015;
        p.BoxBottom = d.Top + 2 * static_cast<float>(gravity);
        d.CheckCollision();
        auto* dolphin = dynamic_cast<Iruka_Blue*>(&d);
        ASSERT_NE(dolphin, nullptr);
        if (gravity == 1) {
            EXPECT_FLOAT_EQ(p.Y, d.Top - static_cast<float>(p.HalfHeight));
            EXPECT_EQ(dolphin->Riding, 1);
        } else {
            EXPECT_FLOAT_EQ(p.Y, 402);
            EXPECT_EQ(dolphin->Riding, 0) << "moving down the wrong way for reversed gravity";
        }
        d.IsDead = 1;
    }
    // Riding: carried by its motion each frame (2 a frame along heading 0).
    g_GameState.GravitySign = 1;
    auto* pink = dynamic_cast<Iruka_Pink*>(&Spawn(89, 1000, 500, 1, 2, 0));
    ASSERT_NE(pink, nullptr);
    pink->Riding = 1;
    p.X = 1000;
    p.Jumping = 0;
    Tick(*pink);
    EXPECT_FLOAT_EQ(p.X, 1002);
    p.GoalReached = 1;
    Tick(*pink);
    EXPECT_FLOAT_EQ(p.X, 1002) << "not after the goal";
}

TEST_F(SeaCreaturesTest, ADolphinLeapsOutAndDivesBack) {
    // Swimming up (heading 49152, speed 3) from inside the water: once out for 5 frames or more it leaps
    // (state 1, falling back at 0.2 a frame), then dives (state 2) when the water takes it again.
    AddWater();
    cEnemyObjectBase& d = Spawn(88, 1000, 330, 0, 3, 49152);
    int leapAt = 0, diveAt = 0;
    for (int f = 1; f <= 200 && !diveAt; ++f) {
        PlayFrame();
        if (!leapAt && d.State == 1) leapAt = f;
        if (leapAt && d.State == 2) diveAt = f;
    }
    EXPECT_GE(leapAt, 5);
    EXPECT_GT(diveAt, leapAt);
    EXPECT_FLOAT_EQ(d.Work6, -3) << "its resting vertical speed: sin(49152) x 3";
}

TEST_F(SeaCreaturesTest, TheBirdsRoutes) {
    // Param 2: homes for 180 frames, then hangs still.
    PlaceHeroine(600, 600);
    cEnemyObjectBase& h = Spawn(42, 100, 100, 2, 2, 0);
    for (int i = 0; i < 180; ++i) Tick(h);
    const float x = h.X, y = h.Y;
    EXPECT_NE(x, 100);
    for (int i = 0; i < 50; ++i) Tick(h);
    EXPECT_FLOAT_EQ(h.X, x);
    EXPECT_FLOAT_EQ(h.Y, y);
    // Param 1: re-aims only outside the 1070 x 720 rectangle and only after 60 frames of flight.
    cEnemyObjectBase& r = Spawn(42, 1071, 300, 1, 0, 0);
    for (int i = 0; i < 60; ++i) Tick(r);
    EXPECT_FLOAT_EQ(r.Angle, 0);
    Tick(r);
    EXPECT_FLOAT_EQ(r.Angle, static_cast<float>(GetAngleF(600 - r.DrawX, 600 - r.DrawY)));
    EXPECT_EQ(r.Frame, 0);
    cEnemyObjectBase& in = Spawn(42, 1069, 300, 1, 0, 0);
    for (int i = 0; i < 100; ++i) Tick(in);
    EXPECT_FLOAT_EQ(in.Angle, 0) << "inside the rectangle it flies on";
}

TEST_F(SeaCreaturesTest, TheSwordfishSpeedsUpFromRest) {
    cEnemyObjectBase& k = Spawn(105, 1000, 500, 0, 1.05f, 0);
    Tick(k);
    EXPECT_FLOAT_EQ(k.Vx, 0.1f);
    EXPECT_FLOAT_EQ(k.X, 1000.1f);
    for (int i = 0; i < 30; ++i) Tick(k);
    EXPECT_NEAR(k.Vx, 1.1f, 1e-4f) << "ends up to 0.1 above its spawn speed";
}

TEST_F(SeaCreaturesTest, TheSunfishBobsInWaterAndSlowsToAStopInTheAir) {
    cEnemyObjectBase& m = Spawn(195, 1000, 500, 0, 1, 32768);
    m.SparkleHold = 1;
    Tick(m);
    EXPECT_FLOAT_EQ(m.Param2, 600);
    EXPECT_NEAR(m.Y, 500 + GetSin(600) * 0.5f, 1e-4f);
    EXPECT_EQ(m.Dir, 1) << "heading left";
    m.SparkleHold = 0;
    Tick(m);
    EXPECT_NEAR(m.Vx, 0.9f, 1e-5f);
    for (int i = 0; i < 7; ++i) Tick(m);
    EXPECT_FLOAT_EQ(m.Vx, 0) << "0.2 or less stops it";
    // Another Param: nothing at all.
    cEnemyObjectBase& still = Spawn(195, 1000, 500, 1, 1, 0);
    Tick(still);
    EXPECT_FLOAT_EQ(still.X, 1000);
    EXPECT_FLOAT_EQ(still.Y, 500);
}

TEST_F(SeaCreaturesTest, TheGardenEelGrowsToOneHundredSixteenAndSinksBack) {
    for (int slow : {0, 1}) {
        SCOPED_TRACE(slow);
        g_GameState.SlowFrames = slow ? 1000 : 0;
        const float step = slow ? 0.5f : 1.0f;
        PlaceHeroine(1160, 500);
        cEnemyObjectBase& e = Spawn(196, 1000, 500);
        Tick(e);
        ASSERT_EQ(e.State, 1);
        for (int i = 0; i < 20; ++i) Tick(e);
        EXPECT_FLOAT_EQ(e.HalfHeight, 10 + 20 * step);
        EXPECT_FLOAT_EQ(e.Y, 480);
        EXPECT_FLOAT_EQ(e.DrawOffsetY, -20 * step);
        EXPECT_FLOAT_EQ(e.Bottom - e.Top, 2 * e.HalfHeight) << "the box follows";
        for (int i = 0; i < 300; ++i) Tick(e);
        EXPECT_EQ(e.State, 2);
        PlaceHeroine(1300, 500);
        for (int i = 0; i < 300 && e.State != 0; ++i) Tick(e);
        EXPECT_FLOAT_EQ(e.HalfHeight, 10);
        e.IsDead = 1;
    }
}

TEST_F(SeaCreaturesTest, TheEelDrawsOnlyThePartAboveTheGround) {
    // Entry 0 of set 151 is 232 px tall: the top 2 x HalfHeight / 232 of it is drawn, 15 px left of its draw
    // position and DrawOffsetY (10 - HalfHeight) down, dark (64, 64, 64).
    testsupport::GiveAtlas(151, testsupport::RowAtlas<1, 40, 232>(), 40, 232);
    for (float half : {10.0f, 58.0f, 116.0f}) {
        SCOPED_TRACE(half);
        cEnemyObjectBase& e = Spawn(196, 1000, 500);
        e.HalfHeight = half;
        e.DrawOffsetY = 10 - half;
        ClearDrawQueue();
        e.Draw();
        ASSERT_EQ(g_DrawQueue.size(), 1u);
        const stDrawRequest& q = g_DrawQueue[0];
        EXPECT_FLOAT_EQ(q.clipBottom, 2 * half / 232);
        EXPECT_FLOAT_EQ(q.clipTop, 0);
        EXPECT_FLOAT_EQ(q.x, 985);
        EXPECT_FLOAT_EQ(q.y, 500 + 10 - half);
        EXPECT_EQ(q.colour.Red(), 64);
        EXPECT_FLOAT_EQ(e.DrawOffsetX, -15);
        e.IsDead = 1;
    }
}

}  // namespace
