// The factory-made shots: the splitting water ball over whole play frames, the burst shell's ring and fuse,
// the lightning's shock waves, the updraft, the water spark's three targets and the crystal bit's end off
// the view. Expected values are worked out by hand in the comments.
#include "game/enemies/shot_objects.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <set>
#include <tuple>
#include <vector>

#include "game/core/character_manager.h"
#include "game/player/player.h"
#include "game/scene/game_state.h"
#include "tests/support/enemy_fixture.h"

namespace {

using testsupport::ActiveShots;
using testsupport::ObjectWatch;
using testsupport::Spawn;

class ShotObjectTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        g_Scene = eScene::InGame;
        g_GameState.ViewLeft = 0;
        g_GameState.ViewRight = 1280;
        g_GameState.ViewTop = 0;
        g_GameState.ViewBottom = 720;
    }
};

TEST_F(ShotObjectTest, AWaterBallSplitsIntoTwoThenFourAndSevenBallsInAll) {
    // A floor on row 15 (y 600). The ball (Param 0) falls onto it; each landing makes two of the next Param
    // at (x, y - 20): Param 1 at speeds +-5 thrown up at -11, then Param 2 at +-4 thrown at -8; Param 2
    // makes none. 1 + 2 + 4 = 7.
    testsupport::LoadChipMap({"################################"}, 0, 15);
    testsupport::EnterPlay();
    testsupport::PlaceHeroine(100, 100);
    Spawn(412, 640, 500, 0, 0, 0);
    std::map<int, std::tuple<int, float, float>> made;  // id -> (Param, speed, throw)
    for (int frame = 0; frame < 600; ++frame) {
        for (const auto& o : cCharacterManagerObj.Objects) {
            if (o->Kind == 412 && !made.count(o->Id)) made[o->Id] = {o->Param, o->HomeVx, o->Angle};
        }
        g_GameState.Update();
    }
    std::multiset<std::tuple<int, float, float>> got;
    for (const auto& [id, values] : made) got.insert(values);
    const std::multiset<std::tuple<int, float, float>> want = {
        {0, 0, 0}, {1, 5, -11}, {1, -5, -11}, {2, 4, -8}, {2, -4, -8}, {2, 4, -8}, {2, -4, -8},
    };
    EXPECT_EQ(got, want);
    for (const auto& o : cCharacterManagerObj.Objects)
        EXPECT_NE(o->Kind, 412) << "the last ones vanish on landing";
}

TEST_F(ShotObjectTest, ABurstShellThrowsParam2FireShotsEvenlyUnlessDefused) {
    struct Case {
        float param2;
        std::vector<int> angles;
    } const cases[] = {
        {3, {0, 21845, 43690}},  // 65536 / 3 x i, truncated by the launch
        {0, {0, 10922, 21845, 32768, 43690, 54613}},
        {-1, {}},  // a negative count throws none
        {std::numeric_limits<float>::quiet_NaN(), {0, 10922, 21845, 32768, 43690, 54613}},  // NaN reads 0
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param2);
        testsupport::ResetGameGlobals();
        g_Scene = eScene::InGame;
        cEnemyObjectBase& shell = Spawn(410, 600, 300, 0, 0, 0, c.param2);
        shell.SetState(1);
        shell.Frame = 1;
        shell.Act();
        std::vector<int> angles;
        for (const EnemyBullet* b : ActiveShots()) {
            angles.push_back(b->Angle16);
            EXPECT_EQ(b->Dir, 40) << "fire";
            EXPECT_EQ(b->State, 1) << "straight";
            EXPECT_FLOAT_EQ(b->Vx, 5);
            EXPECT_FLOAT_EQ(b->Y, 304) << "from y + 4";
        }
        EXPECT_EQ(angles, c.angles);
        EXPECT_EQ(shell.HurtsPlayer, 1);
        EXPECT_EQ(shell.HitElement, 9);
        EXPECT_FLOAT_EQ(shell.Radius, 27) << "22 + 5";
        shell.Frame = 2;
        shell.Act();
        EXPECT_EQ(shell.IsDead, 1);
    }
    // A count beyond the pool is held to its 600 shots.
    testsupport::ResetGameGlobals();
    g_Scene = eScene::InGame;
    cEnemyObjectBase& big = Spawn(410, 600, 300, 0, 0, 0, 1e9f);
    big.SetState(1);
    big.Frame = 1;
    big.Act();
    EXPECT_EQ(ActiveShots().size(), 600u);
}

TEST_F(ShotObjectTest, TheShellBurstsOnTouchingASolidAndIsDefusedByIceOrWater) {
    cEnemyObjectBase& shell = Spawn(410, 600, 300, 0, 2, 0);
    shell.Frame = 5;
    shell.Touched = 1;
    shell.Act();
    EXPECT_EQ(shell.State, 1);
    for (int element : {5, 6}) {
        cEnemyObjectBase& fuse = Spawn(410, 600, 300, 0, 2, 0);
        fuse.Frame = 5;
        fuse.HitElement = element;
        fuse.Act();
        EXPECT_EQ(fuse.IsDead, 1);
        fuse.SetState(1);
    }
    EXPECT_TRUE(ActiveShots().empty()) << "a defused shell throws nothing";
}

TEST_F(ShotObjectTest, LightningLandsIntoTwoShockWavesRunningTowardEachOther) {
    ObjectWatch watch;
    cEnemyObjectBase& bolt = Spawn(411, 500, 400, 0, 8, 16384);
    bolt.Frame = 70;
    bolt.Landed = 1;
    bolt.Act();
    EXPECT_EQ(bolt.IsDead, 1);
    const auto waves = watch.New(212);  // the shock wave's kind
    ASSERT_EQ(waves.size(), 2u);
    EXPECT_FLOAT_EQ(waves[0]->X, 480);
    EXPECT_FLOAT_EQ(waves[0]->Y, 380);
    EXPECT_FLOAT_EQ(waves[0]->Vx, 6) << "the left one runs right";
    EXPECT_FLOAT_EQ(waves[1]->X, 520);
    EXPECT_FLOAT_EQ(waves[1]->Y, 380);
    EXPECT_FLOAT_EQ(waves[1]->Vx, -6);
}

TEST_F(ShotObjectTest, AnUpdraftLiftsTheHeroineByItsStepAndHerFallSpeedTowardMinusFive) {
    struct Case {
        int gravity;
        uint8_t onSurface;
        float vy, wantVy, wantDy;
    } const cases[] = {
        {1, 0, 0, -0.8f, -1.1f},     {1, 1, 0, -0.8f, -2.2f},  // twice on a water surface
        {1, 0, -5.5f, -5.5f, -1.1f},                           // already rising faster than 5: no more
        {-1, 0, 0, 0.8f, 1.1f},                                // mirrored
        {-1, 1, 0, 0.8f, 2.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.gravity << " " << int(c.onSurface) << " " << c.vy);
        testsupport::ResetGameGlobals();
        g_Scene = eScene::InGame;
        g_GameState.GravitySign = c.gravity;
        testsupport::PlaceHeroine(600, 300);
        g_Player.Vy = c.vy;
        g_Player.OnWaterSurface = c.onSurface;
        cEnemyObjectBase& wind = Spawn(406, 610, 330, 0, 0, 49152);  // 10 across, 30 down: in reach
        wind.Frame = 1;
        wind.Act();
        EXPECT_NEAR(g_Player.Vy, c.wantVy, 1e-5);
        EXPECT_NEAR(g_Player.Y - 300, c.wantDy, 1e-4);
    }
}

TEST_F(ShotObjectTest, AWaterSparkHurtsTheHeroineTheBossAndDamageableEnemies) {
    testsupport::EnterPlay();
    g_Player.Returning = 0;
    testsupport::PlaceHeroine(600, 300);
    g_GameState.HazardLevel = 0;
    auto boss = std::make_unique<testsupport::BossStandIn>();
    boss->SetPosition(650, 300);  // 50 away: within 20 + 40 after the first growth
    testsupport::BossStandIn& b = *boss;
    g_Boss = std::move(boss);
    auto enemy = std::make_unique<testsupport::InertStandIn>();
    enemy->Damageable = 1;
    enemy->Hp = enemy->MaxHp = 100;
    cEnemyObjectBase& e = testsupport::AddObject(std::move(enemy), 620, 300);
    cEnemyObjectBase& spark = Spawn(509, 600, 300);
    spark.Frame = 1;
    spark.CheckCollision();
    EXPECT_FLOAT_EQ(spark.Radius, 20) << "10 + 10";
    EXPECT_EQ(g_GameState.HitsTaken, 1) << "hazard 0 still counts the hit";
    ASSERT_EQ(b.Hits.size(), 1u);
    EXPECT_FLOAT_EQ(b.Hits[0].first, 5);
    EXPECT_FLOAT_EQ(b.Hits[0].second, 15);
    EXPECT_EQ(b.Invincible, 20);
    EXPECT_FLOAT_EQ(e.Hp, 50) << "100 - attack power 10 x 5";
    EXPECT_EQ(e.Invincible, 20);
    // While they blink the spark does not hit them again.
    spark.Frame = 2;
    spark.CheckCollision();
    EXPECT_EQ(b.Hits.size(), 1u);
    EXPECT_FLOAT_EQ(e.Hp, 50);
    spark.Frame = 40;
    spark.CheckCollision();
    EXPECT_EQ(spark.IsDead, 1);
}

TEST_F(ShotObjectTest, AFlyingCrystalBitEndsThreeHundredPixelsOutsideTheView) {
    struct Case {
        float x, y;
        bool gone;
    } const cases[] = {
        {1580, 300, false}, {1581, 300, true},  // right: 1280 + 300
        {-300, 300, false}, {-301, 300, true},  // left
        {600, -301, true},  {600, 1021, true}, {600, 1020, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        cEnemyObjectBase& bit = Spawn(512, 600, 300, 0, 0, 0, 10);
        bit.SetState(1);
        bit.Frame = 5;
        bit.X = bit.DrawX = c.x;
        bit.Y = bit.DrawY = c.y;
        bit.Act();
        EXPECT_EQ(bit.IsDead == 1, c.gone);
    }
    // Standing and growing, it is never taken out that way.
    cEnemyObjectBase& still = Spawn(512, 600, 300, 0, 0, 0, 100);
    still.X = still.DrawX = 5000;
    still.Frame = 3;
    still.Act();
    EXPECT_EQ(still.IsDead, 0);
}

}  // namespace
