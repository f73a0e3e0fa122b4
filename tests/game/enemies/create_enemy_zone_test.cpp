// The repeating spawn zones: interval, head start, maximum, range, aiming and the three placements (the
// scattered point against the test's own Mersenne Twister); then every id of the enemy-shot and walker
// family made as its class, and hostile spawn values run for 600 play frames.
#include "game/enemies/create_enemy_zone.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <random>
#include <typeinfo>
#include <vector>

#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "game/enemies/hermit_crabs.h"
#include "game/enemies/jellyfish.h"
#include "game/enemies/shot_objects.h"
#include "game/player/player.h"
#include "game/scene/game_state.h"
#include "tests/support/enemy_fixture.h"

namespace {

using testsupport::ObjectWatch;

struct ZoneSpec {
    int type = 93;
    float x = 600, y = 300;
    float enemy = 1;  // NormalKurage
    float interval = 100, headStart = 0, maximum = 0, mode = 1;
    int param = 0;
    float angle = 0;
    int scatterX = 0, viewX = 0, scatterY = 0, viewY = 0;  // ParamE, ParamF, ParamB, ParamC
};

class SpawnZoneTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        g_Scene = eScene::InGame;
        g_GameState.ViewRight = 1280;
        testsupport::PlaceHeroine(100, 300);
    }
    // A zone as a stage record makes it (the factory puts zones 20 px up: the record says y + 20).
    static cEnemyObjectBase& Zone(const ZoneSpec& z) {
        return *testsupport::Spawn({.x = z.x,
                                    .y = z.y + 20,
                                    .type = z.type,
                                    .param = z.param,
                                    .angle = z.angle,
                                    .paramE = z.scatterX,
                                    .paramF = z.viewX,
                                    .paramB = z.scatterY,
                                    .paramC = z.viewY,
                                    .paramG = z.enemy,
                                    .respawn = z.interval,
                                    .activateScroll = z.headStart,
                                    .alwaysActive = z.maximum,
                                    .startActive = z.mode});
    }
    static void Tick(cEnemyObjectBase& o) {
        ++o.Frame;
        o.Act();
    }
    // Acts until the first enemy of kind 1 appears; the number of Acts, or 0 within `limit`.
    static int ActsToFirstSpawn(cEnemyObjectBase& zone, int limit) {
        ObjectWatch watch;
        for (int i = 1; i <= limit; ++i) {
            Tick(zone);
            if (!watch.New(1).empty()) return i;
        }
        return 0;
    }
};

TEST_F(SpawnZoneTest, AHeadStartOfThirtyBringsTheFirstSpawnOfAHundredToTheSeventiethAct) {
    ZoneSpec z;
    z.headStart = 30;
    cEnemyObjectBase& zone = Zone(z);
    EXPECT_FLOAT_EQ(zone.Y, 300);
    EXPECT_EQ(ActsToFirstSpawn(zone, 200), 70) << "1 + 30 on the first Act, 100 on the 70th";
    EXPECT_EQ(ActsToFirstSpawn(zone, 200), 100) << "the head start is used once";
    EXPECT_EQ(zone.Respawns, 0) << "an interval of 1 or more set it; the zone clears it";
}

TEST_F(SpawnZoneTest, TheMaximumCountsSpawnsAndAFractionNeverSpawns) {
    struct Case {
        int type;
        float maximum;
        size_t want;
    } const cases[] = {
        {93, 3, 3}, {93, 0.5f, 0}, {93, 0, 10}, {94, 3, 3}, {94, 0.5f, 0}, {95, 3, 24},  // 95: rings of 8
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.maximum);
        testsupport::ResetGameGlobals();
        g_Scene = eScene::InGame;
        g_GameState.ViewRight = 1280;
        ZoneSpec z;
        z.type = c.type;
        z.interval = 10;
        z.maximum = c.maximum;
        cEnemyObjectBase& zone = Zone(z);
        ObjectWatch watch;
        for (int i = 0; i < 100; ++i) Tick(zone);
        EXPECT_EQ(watch.New(1).size(), c.want);
    }
}

// A zone set to make magic medals (which the factory makes even on a full stage) stops at the stage's
// bound like any other zone, and goes on once there is room again.
TEST_F(SpawnZoneTest, AZoneOfPickupsStopsAtTheStagesBound) {
    ZoneSpec z;
    z.enemy = 13;
    z.interval = 10;
    cEnemyObjectBase& zone = Zone(z);
    auto& objects = cCharacterManagerObj.Objects;
    while (objects.size() < CharacterManager::ObjectLimit)
        testsupport::Spawn({.x = 5000, .y = 100, .type = 1});
    auto medals = [&] {
        size_t n = 0;
        for (const auto& o : objects) n += o->TypeId == 13;
        return n;
    };
    for (int i = 0; i < 100; ++i) Tick(zone);
    EXPECT_EQ(medals(), 0u);
    EXPECT_EQ(objects.size(), CharacterManager::ObjectLimit);
    objects.pop_back();
    for (int i = 0; i < 10; ++i) Tick(zone);
    EXPECT_EQ(medals(), 1u);
    EXPECT_EQ(objects.size(), CharacterManager::ObjectLimit);
}

TEST_F(SpawnZoneTest, LeavingTheRangeRestartsTheInterval) {
    ZoneSpec z;
    cEnemyObjectBase& zone = Zone(z);
    for (int i = 0; i < 60; ++i) Tick(zone);
    g_Camera.X = 831;  // the zone (x 600) is 231 px left of the view: out of range
    Tick(zone);
    EXPECT_EQ(zone.Frame, 0);
    g_Camera.X = 830;  // 230: in range again
    EXPECT_EQ(ActsToFirstSpawn(zone, 200), 100);
}

TEST_F(SpawnZoneTest, AShortIntervalFlashesEveryFrameAndTheNestOpensBeforeASpawn) {
    ZoneSpec z;
    z.interval = 40;
    cEnemyObjectBase& zone = Zone(z);
    Tick(zone);
    EXPECT_EQ(zone.Color[1], 128);
    EXPECT_EQ(zone.Dir, 1) << "opening";
    EXPECT_EQ(testsupport::CountEffects(35), 1) << "mode 1 shows the warning";
    ZoneSpec slow;
    slow.interval = 100;
    cEnemyObjectBase& other = Zone(slow);
    for (int i = 0; i < 49; ++i) Tick(other);
    EXPECT_EQ(other.Dir, 0);
    Tick(other);  // frame 50 = 100 - 50
    EXPECT_EQ(other.Dir, 1);
}

TEST_F(SpawnZoneTest, AnAngleOfExactly65536AimsEachEnemyAtTheHeroine) {
    struct Case {
        float angle, heroineX, heroineY, want;
    } const cases[] = {
        {65536, 800, 300, 0},      // to the right
        {65536, 600, 500, 16384},  // below
        {0, 600, 500, 0},          // 0 stays 0
    };
    for (const Case& c : cases) {
        testsupport::PlaceHeroine(c.heroineX, c.heroineY);
        ZoneSpec z;
        z.interval = 1;
        z.angle = c.angle;
        cEnemyObjectBase& zone = Zone(z);
        ObjectWatch watch;
        Tick(zone);
        ASSERT_EQ(watch.New(1).size(), 1u);
        EXPECT_FLOAT_EQ(watch.New(1)[0]->Angle, c.want) << c.heroineX << "," << c.heroineY;
        zone.IsDead = 1;
    }
}

TEST_F(SpawnZoneTest, TheRingZoneSpawnsEightAtRadius120BeyondTheViewsRightEdge) {
    ZoneSpec z;
    z.type = 95;
    z.interval = 10;
    cEnemyObjectBase& zone = Zone(z);
    ObjectWatch watch;
    for (int i = 0; i < 10; ++i) Tick(zone);
    const auto ring = watch.New(1);
    ASSERT_EQ(ring.size(), 8u);
    // Centre (1280 + 120, 300); a = 0, 45, ... 315 degrees.
    const float r = 120.0f, d = 120.0f * std::sqrt(0.5f);
    const float want[8][2] = {{r, 0}, {d, d}, {0, r}, {-d, d}, {-r, 0}, {-d, -d}, {0, -r}, {d, -d}};
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_NEAR(ring[i]->X, 1400 + want[i][0], 0.01f) << i;
        EXPECT_NEAR(ring[i]->Y, 300 + want[i][1], 0.01f) << i;
        EXPECT_EQ(ring[i]->Param, 0);
    }
    // Another int parameter counts the interval but spawns nothing.
    ZoneSpec quiet = z;
    quiet.param = 2;
    cEnemyObjectBase& q = Zone(quiet);
    ObjectWatch none;
    for (int i = 0; i < 10; ++i) Tick(q);
    EXPECT_TRUE(none.New(1).empty());
    EXPECT_EQ(dynamic_cast<CreateEnemyZone_Random&>(q).SpawnCount, 1);
}

TEST_F(SpawnZoneTest, TheScatteringZoneDrawsYThenXAsTheTestsOwnGeneratorSays) {
    struct Case {
        int scatterX, viewX, scatterY, viewY;
    } const cases[] = {
        {50, 0, 30, 0},      // around its own place: x by the whole-pixel rule
        {50, 200, 30, 100},  // from the view's corner: both by the float rule
        {0, 0, 0, 0},        // exactly at its own place
    };
    g_Camera.X = 40;
    g_Camera.Y = 10;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scatterX << " " << c.viewX);
        std::mt19937 ref(7);
        auto floatIn = [&](float a, float b) {
            const float t = static_cast<float>(ref() % 100000001u) / 100000000.0f;
            return a + t * (b - a);
        };
        const float sy = static_cast<float>(c.scatterY);
        const float wantY = (c.viewY ? 10.0f + static_cast<float>(c.viewY) : 300.0f) + floatIn(-sy, sy);
        float wantX = 0;
        if (c.viewX) {
            const float sx = static_cast<float>(c.scatterX);
            wantX = 40.0f + static_cast<float>(c.viewX) + floatIn(-sx, sx);
        } else {
            wantX = 600.0f + static_cast<float>((ref() / 2) % (2 * static_cast<uint32_t>(c.scatterX) + 1)) -
                    static_cast<float>(c.scatterX);
        }
        ZoneSpec z;
        z.type = 94;
        z.interval = 1;
        z.scatterX = c.scatterX;
        z.viewX = c.viewX;
        z.scatterY = c.scatterY;
        z.viewY = c.viewY;
        cEnemyObjectBase& zone = Zone(z);
        ObjectWatch watch;
        SeedRandom(7);  // after the zone's own level draw
        Tick(zone);
        ASSERT_EQ(watch.New(1).size(), 1u);
        EXPECT_FLOAT_EQ(watch.New(1)[0]->X, wantX);
        EXPECT_FLOAT_EQ(watch.New(1)[0]->Y, wantY);
        zone.IsDead = 1;
    }
}

TEST_F(SpawnZoneTest, EveryIdOfTheFamilyMakesItsClass) {
    testsupport::ExpectIdsMakeTheirClasses({
        {93, typeid(CreateEnemyZone)},
        {94, typeid(CreateEnemyZone_OutScreen)},
        {95, typeid(CreateEnemyZone_Random)},
        {405, typeid(EnemyBullet_BoundBall)},
        {406, typeid(EnemyBullet_Wind)},
        {407, typeid(EnemyBullet_Shougekiha)},
        {408, typeid(EnemyBullet_Bomb)},
        {410, typeid(EnemyBullet_Sakuretudan)},
        {411, typeid(EnemyBullet_ThunderBrake)},
        {412, typeid(EnemyBullet_BallWater)},
        {427, typeid(CoelaHanshaBullet)},
        {431, typeid(CoelaTuibiBullet)},
        {509, typeid(WaterSpark)},
        {510, typeid(Aqua_WaterBall)},
        {512, typeid(Lamdae_Crystalbit)},
        {514, typeid(Lamdae_SwordHantei)},
    });
}

TEST_F(SpawnZoneTest, HostileSpawnValuesRunSixHundredPlayFramesClean) {
    // Every id of the family with every spawn value set to one hostile number; zones make jellyfish (and
    // whatever their hostile type value names). Sanitizers watch the run; at its end the stage is still
    // being played, the sweep has left no finished object behind and the heroine's position is a number.
    testsupport::LoadChipMap({"################################"}, 0, 16);
    testsupport::EnterPlay();
    testsupport::PlaceHeroine(640, 300);
    const int ids[] = {1,   2,   3,   4,   5,   6,   7,   44,  93,  94,  95,  100, 101, 102, 108, 109, 110,
                       111, 112, 113, 405, 406, 407, 408, 410, 411, 412, 427, 431, 509, 510, 512, 514};
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float values[] = {0, -1, 0.5f, 1e9f, -1e9f, nan};
    float x = 60;
    for (int id : ids) {
        for (float v : values) {
            const int w = std::isnan(v) ? 0 : static_cast<int>(std::fmax(std::fmin(v, 2e9f), -2e9f));
            testsupport::Spawn({.x = x,
                                .y = 400,
                                .type = id,
                                .param = w,
                                .speed = v,
                                .angle = v,
                                .param2 = v,
                                .paramD = w,
                                .paramE = w,
                                .paramF = w,
                                .paramA = w,
                                .paramB = w,
                                .paramC = w,
                                .paramG = v,
                                .respawn = v,
                                .activateScroll = v,
                                .alwaysActive = v,
                                .startActive = 1.0f});
            x += 6;
        }
    }
    const int startFrames = g_GameState.StateFrames;
    for (int frame = 0; frame < 600; ++frame) g_GameState.Update();
    EXPECT_EQ(g_GameState.SubState, eGameSubState::Play);
    EXPECT_EQ(g_GameState.StateFrames, startFrames + 600);  // every frame a play frame
    for (const auto& o : cCharacterManagerObj.Objects) EXPECT_EQ(o->IsDead, 0) << "type " << o->Kind;
    EXPECT_TRUE(std::isfinite(g_Player.X) && std::isfinite(g_Player.Y));
}

}  // namespace
