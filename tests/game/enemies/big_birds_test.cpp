// The big birds: each id makes its class; the fire ring, the water rings and geyser, the bolts, the speed
// volley, the dash and the dive with their frames, angles and speeds worked out by hand in the comments.
#include "game/enemies/big_birds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <typeinfo>
#include <vector>

#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "game/enemies/enemy_bullet.h"
#include "game/player/player.h"
#include "game/scene/game_state.h"
#include "tests/support/enemy_fixture.h"

namespace {

using testsupport::ActiveShots;
using testsupport::PlaceHeroine;
using testsupport::Spawn;

class BigBirdsTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        g_Scene = eScene::InGame;
        PlaceHeroine(500, 300);
    }
    static void Tick(cEnemyObjectBase& o) {
        ++o.Frame;
        o.Act();
    }
    static void Ticks(cEnemyObjectBase& o, int n) {
        for (int i = 0; i < n; ++i) Tick(o);
    }
    // Made with the medal switch (ParamG) and Param2.
    static cEnemyObjectBase& SpawnWith(int type, float x, float y, int param, float speed, float param2,
                                       float paramG) {
        return *Spawn({.x = x,
                       .y = y,
                       .type = type,
                       .param = param,
                       .speed = speed,
                       .param2 = param2,
                       .paramG = paramG,
                       .startActive = 1.0f});
    }
};

TEST_F(BigBirdsTest, EveryIdMakesItsClass) {
    testsupport::ExpectIdsMakeTheirClasses({{189, typeid(BigBird_siro)},
                                            {190, typeid(BigBird_Fire)},
                                            {191, typeid(BigBird_Water)},
                                            {192, typeid(BigBird_Thunder)},
                                            {193, typeid(BigBird_Strong)}});
}

TEST_F(BigBirdsTest, TheFireBirdsRingWaitsAimedAndFliesOffTogether) {
    // Cruising on the spot (speed 0) for 240 frames; then on frames 20, 40, ..., 120 a fireball (mode 7,
    // kind 40, speed 0, life 400) 80 px around it at 10922, 21844, ... aimed where she was on frame 1: due
    // left (32768). She moves afterwards: the aim stays.
    cEnemyObjectBase& b = Spawn(190, 1000, 300);
    Ticks(b, 240);
    ASSERT_EQ(b.State, 1);
    EXPECT_EQ(b.Dir, 11) << "she is on its left";
    Tick(b);
    PlaceHeroine(1000, 900);
    std::vector<int> at;
    for (int f = 2; f <= 120; ++f) {
        const size_t n = ActiveShots().size();
        Tick(b);
        if (ActiveShots().size() > n) at.push_back(f);
    }
    EXPECT_EQ(at, (std::vector<int>{20, 40, 60, 80, 100, 120}));
    EXPECT_EQ(b.State, 2);
    const std::vector<EnemyBullet*> ring = ActiveShots();
    ASSERT_EQ(ring.size(), 6u);
    for (size_t k = 0; k < 6; ++k) {
        const int a = 10922 * static_cast<int>(k + 1);
        EXPECT_NEAR(ring[k]->X, 1000 + 80 * GetCos(a), 1e-3f);
        EXPECT_NEAR(ring[k]->Y, 300 + 80 * GetSin(a), 1e-3f);
        EXPECT_EQ(ring[k]->Angle16, 32768);
        EXPECT_FLOAT_EQ(ring[k]->Vx, 0);
        EXPECT_EQ(ring[k]->State, 7);
        EXPECT_FLOAT_EQ(ring[k]->RespawnParam, 400);
    }
    // Another source's fireballs standing still: 100 px off is taken along, 101 px is not; a moving one
    // keeps its speed.
    cCharacterManagerObj.CreateEnemyBullet(1100, 300, 7, 40, 0, 0, 0, 0, 0, 0, 1.0f);
    cCharacterManagerObj.CreateEnemyBullet(1000, 401, 7, 40, 0, 0, 0, 0, 0, 0, 1.0f);
    cCharacterManagerObj.CreateEnemyBullet(1000, 350, 7, 40, 1.5f, 0, 0, 0, 0, 0, 1.0f);
    Ticks(b, 29);
    EXPECT_FLOAT_EQ(ring[0]->Vx, 0);
    Tick(b);
    const std::vector<EnemyBullet*> all = ActiveShots();
    ASSERT_EQ(all.size(), 9u);
    for (size_t k = 0; k < 7; ++k) EXPECT_FLOAT_EQ(all[k]->Vx, 3) << k;
    EXPECT_FLOAT_EQ(all[7]->Vx, 0);
    EXPECT_FLOAT_EQ(all[8]->Vx, 1.5f);
    Ticks(b, 90);
    EXPECT_EQ(b.State, 0) << "cruising again from frame 120";
}

TEST_F(BigBirdsTest, TheWaterBirdsRingsAndGeyser) {
    // Param 0: seven rings of six (mode 1, kind 1, speed 3, life 90) on frames 36, 45, ..., 90.
    cEnemyObjectBase& w = Spawn(191, 1000, 300);
    Ticks(w, 240);
    ASSERT_EQ(w.State, 1);
    EXPECT_EQ(w.Dir, 11);
    std::vector<int> at;
    for (int f = 1; f <= 200; ++f) {
        const size_t n = ActiveShots().size();
        Tick(w);
        if (ActiveShots().size() > n) {
            at.push_back(f);
            EXPECT_EQ(ActiveShots().size() - n, 6u);
        }
    }
    EXPECT_EQ(at, (std::vector<int>{36, 45, 54, 63, 72, 81, 90}));
    for (size_t k = 0; k < 6; ++k) EXPECT_EQ(ActiveShots()[k]->Angle16, 10922 * static_cast<int>(k));
    EXPECT_FLOAT_EQ(ActiveShots()[0]->Y, 304);
    EXPECT_EQ(w.State, 0);
    cCharacterManagerObj.ClearEnemyBullets();
    w.IsDead = 1;

    // Param 1: nine drops (mode 4, kind 8, speed 8) within 49152 +- 3000, frames 36 to 108.
    cEnemyObjectBase& g = Spawn(191, 1000, 300, 1);
    Ticks(g, 240);
    Ticks(g, 200);
    const std::vector<EnemyBullet*> drops = ActiveShots();
    ASSERT_EQ(drops.size(), 9u);
    for (const EnemyBullet* d : drops) {
        EXPECT_GE(d->Angle16, 46152);
        EXPECT_LE(d->Angle16, 52152);
        EXPECT_EQ(d->Dir, 8);
        EXPECT_FLOAT_EQ(d->Y, 250);
    }
}

TEST_F(BigBirdsTest, TheThunderBirdsVolleyBoltsAndMedal) {
    // Param 2: after 240 frames, on frame 30 four shots (mode 7, kind 36) of speeds 2, 4, 6, 8 from 20 px
    // ahead and 15 up; the medal switch gives ForceRing (39).
    cEnemyObjectBase& t = SpawnWith(192, 1000, 300, 2, 0, 0, 1.0f);
    Tick(t);
    EXPECT_EQ(t.Medals, 39);
    EXPECT_FLOAT_EQ(t.ParamG, 2);
    t.Medals = 0;
    Ticks(t, 239);
    ASSERT_EQ(t.State, 1);
    EXPECT_EQ(t.Medals, 0) << "set only once";
    Ticks(t, 30);
    const std::vector<EnemyBullet*> volley = ActiveShots();
    ASSERT_EQ(volley.size(), 4u);
    for (size_t k = 0; k < 4; ++k) {
        EXPECT_FLOAT_EQ(volley[k]->Vx, 2.0f * static_cast<float>(k + 1));
        EXPECT_FLOAT_EQ(volley[k]->X, 980);
        EXPECT_FLOAT_EQ(volley[k]->Y, 285);
        EXPECT_EQ(volley[k]->Angle16, 32768);
    }
    cCharacterManagerObj.ClearEnemyBullets();
    // Param 1: the Thunder medal; three bolts on frames 40, 60 and 80 from 160 px above the view, within 60
    // px of it across, falling (angle 16384) at 16.
    g_GameState.ViewTop = 100;
    PlaceHeroine(1000, 600);
    cEnemyObjectBase& s = SpawnWith(192, 1000, 300, 1, 0, 0, 1.0f);
    Tick(s);
    EXPECT_EQ(s.Medals, 16);
    Ticks(s, 60);
    ASSERT_EQ(s.State, 1) << "after 60 frames with her below";
    std::vector<int> at;
    for (int f = 1; f <= 140; ++f) {
        const size_t n = ActiveShots().size();
        Tick(s);
        if (ActiveShots().size() > n) at.push_back(f);
    }
    EXPECT_EQ(at, (std::vector<int>{40, 60, 80}));
    for (const EnemyBullet* b : ActiveShots()) {
        EXPECT_FLOAT_EQ(b->Y, -60);
        EXPECT_GE(b->X, 940);
        EXPECT_LE(b->X, 1060);
        EXPECT_EQ(b->Angle16, 16384);
        EXPECT_FLOAT_EQ(b->Vx, 16);
    }
    EXPECT_EQ(s.State, 0);
}

TEST_F(BigBirdsTest, TheStrongBirdCruisesAtTwiceItsSpeedAndDashes) {
    cEnemyObjectBase& s = SpawnWith(193, 1000, 300, 3, 2, 0, 1.0f);
    Tick(s);
    EXPECT_FLOAT_EQ(s.X, 1004);
    EXPECT_EQ(s.Medals, 21) << "Slow for any Param but 1";
    Ticks(s, 119);
    ASSERT_EQ(s.State, 1);
    const float x = s.X;
    Ticks(s, 39);
    EXPECT_FLOAT_EQ(s.X, x) << "hovers 40 frames";
    Tick(s);
    EXPECT_FLOAT_EQ(s.Angle, static_cast<float>(GetAngleF(500 - s.DrawX, 0)));
    EXPECT_LT(s.X, x) << "dashes toward her";
    // Param 1 carries MagicalArrow; Param 2 stays hovering after 240 frames.
    cEnemyObjectBase& arrow = SpawnWith(193, 1000, 300, 1, 0, 0, 1.0f);
    Tick(arrow);
    EXPECT_EQ(arrow.Medals, 13);
    cEnemyObjectBase& hover = Spawn(193, 1000, 300, 2, 1);
    Ticks(hover, 240);
    const float hx = hover.X;
    Ticks(hover, 300);
    EXPECT_EQ(hover.State, 1);
    EXPECT_FLOAT_EQ(hover.X, hx);
}

TEST_F(BigBirdsTest, TheWhiteBirdDivesAtHerSideAfterForty) {
    // Param 1: within 60 px across: emote 1, hangs 40 frames, then dives down toward her (she is below).
    PlaceHeroine(1050, 600);
    cEnemyObjectBase& w = Spawn(189, 1000, 300, 1, 3);
    Tick(w);
    ASSERT_EQ(w.State, 1);
    EXPECT_EQ(w.Emote, 1);
    const float y = w.Y;
    Ticks(w, 39);
    EXPECT_FLOAT_EQ(w.Y, y);
    Tick(w);
    EXPECT_FLOAT_EQ(w.Angle, 16384);
    EXPECT_FLOAT_EQ(w.Y, y + 3);
    Ticks(w, 100);
    EXPECT_FLOAT_EQ(w.Y, y + 303) << "never turns back";
}

}  // namespace
