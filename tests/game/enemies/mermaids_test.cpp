// The mermaids: each id makes its class, the medal table, and their spells over one cast with frames,
// angles, speeds and places worked out by hand.
#include "game/enemies/mermaids.h"

#include <gtest/gtest.h>

#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/atlas_table.h"
#include "engine/draw_queue.h"
#include "engine/image_set.h"
#include "game/core/character_manager.h"
#include "game/enemies/enemy_bullet.h"
#include "game/player/player.h"
#include "game/scene/game_state.h"
#include "platform/kit.h"
#include "platform/record/record_image.h"
#include "tests/support/enemy_fixture.h"
#include "tests/support/test_atlas.h"

namespace {

using testsupport::ActiveShots;
using testsupport::ObjectWatch;
using testsupport::PlaceHeroine;

// A shot as launched, with the casting frame that launched it.
struct Fired {
    int frame, angle;
    const EnemyBullet* shot;
};

class MermaidsTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        g_Scene = eScene::InGame;
        g_GameState.ViewLeft = 0;
        g_GameState.ViewRight = 1280;
        g_GameState.ViewTop = 100;
        g_GameState.ViewBottom = 820;
        PlaceHeroine(200, 300);
    }
    // At (500, 300) with Param, speed, Param2 60 (frames of waiting) and the medal switch.
    static cEnemyObjectBase& Make(int type, int param, float speed = 0, float medal = 0, int paramA = 0) {
        return *testsupport::Spawn({.x = 500,
                                    .y = 300,
                                    .type = type,
                                    .param = param,
                                    .speed = speed,
                                    .param2 = 60,
                                    .paramA = paramA,
                                    .paramG = medal,
                                    .startActive = 1.0f});
    }
    static void Tick(cEnemyObjectBase& o, bool wet = false) {
        if (wet) o.SparkleHold = 1;
        ++o.Frame;
        o.Act();
    }
    // Waits out the 60 frames: the next Tick is casting frame 1 (the red one has run its frame 0).
    static void Wait(cEnemyObjectBase& o) {
        for (int i = 0; i < 60; ++i) Tick(o);
        ASSERT_EQ(o.State, 1);
        ASSERT_EQ(o.Frame, 0);
    }
    // The shots of casting frames 1 to `last`, each with its frame; `between` runs before each frame.
    template <class F>
    static std::vector<Fired> Shots(cEnemyObjectBase& o, int last, F between, bool wet = false) {
        std::vector<Fired> out;
        for (int f = 1; f <= last; ++f) {
            between(f);
            const size_t before = ActiveShots().size();
            Tick(o, wet);
            const std::vector<EnemyBullet*> now = ActiveShots();
            for (size_t k = before; k < now.size(); ++k) out.push_back({f, now[k]->Angle16, now[k]});
        }
        return out;
    }
    static std::vector<Fired> Shots(cEnemyObjectBase& o, int last, bool wet = false) {
        return Shots(
            o, last, [](int) {}, wet);
    }
};

TEST_F(MermaidsTest, EveryIdMakesItsClass) {
    const struct {
        int type, kind;
        std::type_index cls;
    } rows[] = {{231, 231, typeid(Mermaid_Aka)},
                {232, 232, typeid(Mermaid_Ao)},
                {233, 233, typeid(Mermaid_Ki)},
                {234, 234, typeid(Mermaid_Normal)},
                {235, 236, typeid(Mermaid_Strong)}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type);
        cEnemyObjectBase& o = Make(row.type, 0);
        EXPECT_EQ(std::type_index(typeid(o)), row.cls);
        EXPECT_EQ(o.Kind, row.kind);
    }
}

TEST_F(MermaidsTest, TheMedalOfTheSwitchByClassAndParam) {
    const struct {
        int type, param;
        float medal;
        int medals;
    } rows[] = {
        {231, 2, 1, 11}, {231, 7, 1, 1},                    // MagicalBomb; any other Param Fire
        {232, 1, 1, 31}, {232, 5, 1, 18}, {232, 2, 1, 3},   // no row for 2: the create medal stays
        {233, 3, 1, 38}, {233, 4, 1, 15},                   //
        {234, 0, 1, 36}, {234, 2, 1, 21}, {234, 3, 1, 20},  //
        {235, 0, 1, 2},  {235, 2, 1, 10},                   // AirBound, though it never casts
        {232, 0, 0, 0},  {235, 1, 0, 0},                    // no switch: no medal ...
        {233, 0, 0, 16},                                    // ... but the yellow one keeps Thunder
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.type << " Param " << r.param << " switch " << r.medal);
        cEnemyObjectBase& o = Make(r.type, r.param, 0, r.medal);
        Tick(o);
        EXPECT_EQ(o.Medals, r.medals);
        if (r.medal == 1) {
            EXPECT_EQ(o.HomeMedals, r.medals);
        }
        EXPECT_FLOAT_EQ(o.Radius, 33) << "the box never changes";
        EXPECT_FLOAT_EQ(o.HalfHeight, 45);
        o.IsDead = 1;
    }
}

TEST_F(MermaidsTest, TheRedRingOfTenAndTheWalkAtThree) {
    // Param 4, ParamA 0 -> 6 directions, speed 0 -> 3: ten shots at 65536 / 6 = 10922 apart from 0, the last
    // four past a full turn, on frame 40; afterwards it walks at 3.
    cEnemyObjectBase& o = Make(231, 4);
    Wait(o);
    const std::vector<Fired> shots = Shots(o, 94);
    ASSERT_EQ(shots.size(), 10u);
    for (size_t i = 0; i < 10; ++i) {
        EXPECT_EQ(shots[i].frame, 40);
        EXPECT_EQ(shots[i].angle, 10922 * static_cast<int>(i));
        EXPECT_FLOAT_EQ(shots[i].shot->Vx, 3);
        EXPECT_EQ(shots[i].shot->Dir, 40);
        EXPECT_EQ(shots[i].shot->State, 1);
    }
    EXPECT_EQ(shots[9].angle, 98298);
    EXPECT_EQ(o.ParamA, 6);
    EXPECT_FLOAT_EQ(o.Vx, 3);
    Tick(o);
    EXPECT_EQ(o.State, 0) << "frame 95";
    const float x = o.X;
    Tick(o);
    EXPECT_FLOAT_EQ(o.X, x + 3);
}

TEST_F(MermaidsTest, TheRedBombIsThrownHarderTheFartherTheHeroine) {
    // s = distance / 100 + 2, signed by the facing, from 20 px on that side and 10 up, angle -10.
    const struct {
        float heroineX;
        bool returning;
        float speed, x;
    } rows[] = {
        {500, false, 2, 520}, {-100, false, -8, 480}, {1100, false, 8, 520}, {500, true, 101.99f, 520}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.heroineX);
        PlaceHeroine(r.heroineX, 300);
        g_Player.Returning = r.returning ? 1 : 0;
        cEnemyObjectBase& o = Make(231, 2);
        Wait(o);
        for (int f = 1; f < 40; ++f) Tick(o);
        const ObjectWatch watch;
        Tick(o);
        const std::vector<cEnemyObjectBase*> made = watch.New();
        ASSERT_EQ(made.size(), 1u);
        EXPECT_EQ(made[0]->TypeId, 408);
        EXPECT_FLOAT_EQ(made[0]->Vx, r.speed);
        EXPECT_FLOAT_EQ(made[0]->Angle, -10);
        EXPECT_FLOAT_EQ(made[0]->X, r.x);
        EXPECT_FLOAT_EQ(made[0]->Y, 290);
        o.IsDead = 1;
        made[0]->IsDead = 1;
    }
    g_Player.Returning = 0;
}

TEST_F(MermaidsTest, TheBlueVolleysOutOfWaterAndIceBulletsInIt) {
    // Dry: seven shots (mode 1, kind 1, speed 2, life 500) on frames 30-60 at the aim taken on 30, seven on
    // 180-210 at the aim taken on 180 (she has moved to the right by then).
    cEnemyObjectBase& dry = Make(232, 0);
    Wait(dry);
    const std::vector<Fired> shots = Shots(dry, 250, [](int f) {
        if (f == 100) PlaceHeroine(800, 300);
    });
    ASSERT_EQ(shots.size(), 14u);
    for (size_t i = 0; i < 14; ++i) {
        const bool second = i >= 7;
        EXPECT_EQ(shots[i].frame, (second ? 180 : 30) + 5 * static_cast<int>(i % 7));
        EXPECT_EQ(shots[i].angle, second ? 0 : 32768);
        EXPECT_FLOAT_EQ(shots[i].shot->Vx, 2);
        EXPECT_FLOAT_EQ(shots[i].shot->RespawnParam, 500);
        EXPECT_FLOAT_EQ(shots[i].shot->X, 500);
    }
    EXPECT_EQ(dry.State, 0);
    dry.IsDead = 1;
    cCharacterManagerObj.ClearEnemyBullets();

    // Wet: fifteen ice bullets (type 421, speed 5) every 15 frames from 30 to 240, 40 px ahead (she is on
    // the left).
    PlaceHeroine(200, 300);
    cEnemyObjectBase& wet = Make(232, 0);
    for (int i = 0; i < 60; ++i) Tick(wet, true);
    const ObjectWatch watch;
    std::vector<int> frames;
    for (int f = 1; f <= 250; ++f) {
        const size_t n = watch.New().size();
        Tick(wet, true);
        if (watch.New().size() > n) frames.push_back(f);
    }
    std::vector<int> expected;
    for (int f = 30; f <= 240; f += 15) expected.push_back(f);
    EXPECT_EQ(frames, expected);
    const std::vector<cEnemyObjectBase*> made = watch.New();
    ASSERT_EQ(made.size(), 15u);
    for (const cEnemyObjectBase* b : made) {
        EXPECT_EQ(b->TypeId, 421);
        EXPECT_FLOAT_EQ(b->X, 460);
        EXPECT_FLOAT_EQ(b->Angle, 32768);
    }
    EXPECT_TRUE(ActiveShots().empty());
}

TEST_F(MermaidsTest, TheYellowLightningMarchesAheadThenItRests) {
    // Speed 1 (facing right): strikes on frames 40, 100, 160 at DrawX + 80, + 160, + 240, from 160 px above
    // the view, falling at 16; rest from frame 180 for 30 frames.
    cEnemyObjectBase& o = Make(233, 0, 1);
    Wait(o);
    const std::vector<Fired> shots = Shots(o, 180);
    ASSERT_EQ(shots.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(shots[i].frame, 40 + 60 * static_cast<int>(i));
        EXPECT_FLOAT_EQ(shots[i].shot->X, 500 + 80 * static_cast<float>(i + 1));
        EXPECT_FLOAT_EQ(shots[i].shot->Y, -60);
        EXPECT_EQ(shots[i].angle, 16384);
        EXPECT_FLOAT_EQ(shots[i].shot->Vx, 16);
    }
    EXPECT_EQ(o.State, 2);
    for (int i = 0; i < 30; ++i) Tick(o);
    EXPECT_EQ(o.State, 0);
}

TEST_F(MermaidsTest, ThePlainWindRingTurnsPastAFullTurn) {
    // Param 1 facing left: eight blades (mode 7, kind 49, speed 0.2, accel 0.08, life 240) on frames 32 to
    // 88, at 32768, 40960, ..., 90112.
    cEnemyObjectBase& o = Make(234, 1);
    Wait(o);
    const std::vector<Fired> shots = Shots(o, 119);
    ASSERT_EQ(shots.size(), 8u);
    for (size_t i = 0; i < 8; ++i) {
        EXPECT_EQ(shots[i].frame, 32 + 8 * static_cast<int>(i));
        EXPECT_EQ(shots[i].angle, 32768 + 8192 * static_cast<int>(i));
        EXPECT_FLOAT_EQ(shots[i].shot->Vx, 0.2f);
        EXPECT_FLOAT_EQ(shots[i].shot->ParamG, 0.08f);
        EXPECT_FLOAT_EQ(shots[i].shot->RespawnParam, 240);
    }
    Tick(o);
    EXPECT_EQ(o.State, 0);
}

TEST_F(MermaidsTest, TheStrongOnesVolleysAndTheOneThatNeverCasts) {
    // Param 1: two shots 1000 either side of her (left: 31768, 33768) on frame 60, life 600.
    cEnemyObjectBase& pair = Make(235, 1);
    Wait(pair);
    const std::vector<Fired> shots = Shots(pair, 80);
    ASSERT_EQ(shots.size(), 2u);
    EXPECT_EQ(shots[0].frame, 60);
    EXPECT_EQ(shots[0].angle, 31768);
    EXPECT_EQ(shots[1].angle, 33768);
    EXPECT_FLOAT_EQ(shots[0].shot->RespawnParam, 600);
    EXPECT_EQ(pair.State, 0);
    // Param 2 hangs in its cast for good, firing nothing.
    cEnemyObjectBase& still = Make(235, 2, 0, 1);
    Wait(still);
    const ObjectWatch watch;
    EXPECT_TRUE(Shots(still, 400).empty());
    EXPECT_TRUE(watch.New().empty());
    EXPECT_EQ(still.State, 1);
    EXPECT_EQ(still.Medals, 10);
}

TEST_F(MermaidsTest, ShotsOverOneCast) {
    // (class, Param, speed, heroine x) -> every pooled shot of the first cast: casting frame, mode, kind,
    // speed, angle, life and place. The mermaid stands at (500, 300); the view top is 100.
    struct Shot {
        int frame, mode, kind;
        float speed;
        int angle;
        float life, x, y;
    };
    const struct {
        const char* name;
        int type, param;
        float speed, heroineX;
        int last;
        std::vector<Shot> shots;
    } rows[] = {
        {"red pair",
         231,
         0,
         0,
         200,
         95,
         {{40, 1, 40, 6, 32768, 0, 500, 304}, {40, 1, 40, 4, 32768, 0, 500, 304}}},
        {"red aimed pair",
         231,
         1,
         0,
         200,
         95,
         {{40, 1, 40, 6, 31768, 0, 500, 304}, {40, 1, 40, 6, 33768, 0, 500, 304}}},
        {"blue water shot", 232, 5, 0, 800, 80, {{60, 1, 45, 8, 0, 120, 500, 304}}},
        {"yellow slowing shots",
         233,
         1,
         -1,
         800,
         90,
         {{30, 7, 36, 10, 32768, 0, 480, 290}, {60, 7, 36, 10, 32768, 0, 480, 290}}},
        {"yellow crawlers",
         233,
         4,
         1,
         200,
         170,
         {{20, 9, 50, 8, 0, 0, 505, 285},
          {40, 9, 50, 8, 0, 0, 505, 285},
          {60, 9, 50, 8, 0, 0, 505, 285},
          {80, 9, 50, 8, 0, 0, 505, 285}}},
        {"strong blades",
         235,
         0,
         0,
         200,
         260,
         {{100, 7, 49, 0.4f, 32768, 240, 500, 304},
          {150, 7, 49, 0.4f, 32768, 240, 500, 304},
          {200, 7, 49, 0.4f, 32768, 240, 500, 304}}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        cCharacterManagerObj.ClearEnemyBullets();
        PlaceHeroine(r.heroineX, 300);
        cEnemyObjectBase& o = Make(r.type, r.param, r.speed);
        Wait(o);
        const std::vector<Fired> shots = Shots(o, r.last);
        EXPECT_EQ(o.State, r.type == 233 ? 2 : 0) << "the cast is over";
        ASSERT_EQ(shots.size(), r.shots.size());
        for (size_t i = 0; i < shots.size(); ++i) {
            SCOPED_TRACE(i);
            const Shot& e = r.shots[i];
            const EnemyBullet& b = *shots[i].shot;
            EXPECT_EQ(shots[i].frame, e.frame);
            EXPECT_EQ(b.State, e.mode);
            EXPECT_EQ(b.Dir, e.kind);
            EXPECT_FLOAT_EQ(b.Vx, e.speed);
            EXPECT_EQ(shots[i].angle, e.angle);
            EXPECT_FLOAT_EQ(b.RespawnParam, e.life);
            EXPECT_FLOAT_EQ(b.X, e.x);
            EXPECT_FLOAT_EQ(b.Y, e.y);
        }
        o.IsDead = 1;
    }
}

TEST_F(MermaidsTest, TheYellowSprayAndStarsAreRandomWithinTheirBounds) {
    // Param 2: a shot on every even frame 20-140 (61), life 25, from 20 px ahead and 17 up. Param 3: stars
    // on frames 30, 45, ..., 135 (8) from 80 px ahead and 60 above the view, at 14384-18384.
    cEnemyObjectBase& spray = Make(233, 2, 1);
    Wait(spray);
    std::vector<Fired> shots = Shots(spray, 170);
    ASSERT_EQ(shots.size(), 61u);
    for (size_t i = 0; i < shots.size(); ++i) {
        EXPECT_EQ(shots[i].frame, 20 + 2 * static_cast<int>(i));
        EXPECT_FLOAT_EQ(shots[i].shot->RespawnParam, 25);
        EXPECT_FLOAT_EQ(shots[i].shot->X, 520);
        EXPECT_FLOAT_EQ(shots[i].shot->Y, 283);
        EXPECT_GE(shots[i].angle, 0);
        EXPECT_LE(shots[i].angle, 65536);
    }
    EXPECT_EQ(spray.State, 2);
    spray.IsDead = 1;
    cCharacterManagerObj.ClearEnemyBullets();
    cEnemyObjectBase& stars = Make(233, 3, 1);
    Wait(stars);
    shots = Shots(stars, 170);
    ASSERT_EQ(shots.size(), 8u);
    for (size_t i = 0; i < shots.size(); ++i) {
        EXPECT_EQ(shots[i].frame, 30 + 15 * static_cast<int>(i));
        EXPECT_FLOAT_EQ(shots[i].shot->X, 580);
        EXPECT_FLOAT_EQ(shots[i].shot->Y, 40);
        EXPECT_GE(shots[i].angle, 14384);
        EXPECT_LE(shots[i].angle, 18384);
    }
}

TEST_F(MermaidsTest, SpawnedSpells) {
    // (class, Param, speed, heroine x) -> the objects made in the first cast: frame, type, place, int
    // parameter, speed, angle and second parameter. The heroine is on the left (x 200) unless stated.
    struct Made {
        int frame, type;
        float x, y;
        int param;
        float speed, angle, param2;
    };
    const struct {
        const char* name;
        int type, param;
        float speed, heroineX;
        int last;
        std::vector<Made> made;
    } rows[] = {
        {"red shell", 231, 3, 0, 200, 95, {{40, 410, 480, 290, 0, 6, 32768, 0}}},
        {"blue bubbles",
         232,
         1,
         0,
         200,
         45,
         {{30, 506, 500, 290, 0, 2, 32768, 0},
          {30, 506, 500, 290, 0, 2, 0, 0},
          {30, 506, 500, 290, 0, 2, 49152, 0},
          {45, 506, 500, 290, 0, 2, 32768, 0},
          {45, 506, 500, 290, 0, 2, 0, 0},
          {45, 506, 500, 290, 0, 2, 49152, 0}}},
        {"blue aimed bubbles",
         232,
         2,
         0,
         800,
         45,
         {{30, 506, 500, 290, 2, 2, 0, 0}, {45, 506, 500, 290, 2, 2, 0, 0}}},
        {"plain spike", 234, 0, -1, 800, 40, {{30, 37, 500, 290, 0, -4, 0, -6}}},
        {"plain slow field", 234, 2, 0, 200, 40, {{30, 428, 500, 285, 0, 3, 32768, 120}}},
        {"plain fast field", 234, 3, 0, 800, 40, {{30, 428, 500, 285, 1, 3, 0, 120}}},
        {"strong gust", 235, 0, 0, 200, 260, {{30, 406, 500, 290, 0, 3, 32768, 0}}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        PlaceHeroine(r.heroineX, 300);
        cEnemyObjectBase& o = Make(r.type, r.param, r.speed);
        Wait(o);
        const ObjectWatch watch;
        std::vector<int> frames;
        for (int f = 1; f <= r.last; ++f) {
            const size_t n = watch.New().size();
            Tick(o);
            for (size_t k = n; k < watch.New().size(); ++k) frames.push_back(f);
        }
        const std::vector<cEnemyObjectBase*> made = watch.New();
        ASSERT_EQ(made.size(), r.made.size());
        for (size_t i = 0; i < made.size(); ++i) {
            SCOPED_TRACE(i);
            const Made& e = r.made[i];
            EXPECT_EQ(frames[i], e.frame);
            EXPECT_EQ(made[i]->TypeId, e.type);
            EXPECT_FLOAT_EQ(made[i]->X, e.x);
            EXPECT_FLOAT_EQ(made[i]->Y, e.y);
            EXPECT_EQ(made[i]->Param, e.param);
            EXPECT_FLOAT_EQ(made[i]->Vx, e.speed);
            EXPECT_FLOAT_EQ(made[i]->Angle, e.angle);
            EXPECT_FLOAT_EQ(made[i]->Param2, e.param2);
            made[i]->IsDead = 1;
        }
        EXPECT_EQ(o.State, 0) << "the cast is over";
        o.IsDead = 1;
    }
}

TEST_F(MermaidsTest, TheDrawCyclesIdleAndCastingFrames) {
    // Eight frames: idle 0-3 by AnimCounter / 10 (wrapping at 40), casting 4-7 by AnimCounter / 10 + 4
    // (back to 4 with the counter at 0); 13 px up, scale 1.
    testsupport::GiveAtlas(140, testsupport::RowAtlas<8, 60, 90>(), 480, 90);
    const struct {
        int dir, counter, entry, counterAfter;
    } rows[] = {{1, 39, 3, 39}, {0, 40, 0, 0}, {11, 35, 7, 35}, {10, 40, 4, 0}, {5, 20, 0, 20}};
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.dir << " " << r.counter);
        cEnemyObjectBase& o = Make(231, 0);
        o.Dir = r.dir;
        o.AnimCounter = r.counter;
        o.Scale = 2;
        ClearDrawQueue();
        o.Draw();
        ASSERT_EQ(g_DrawQueue.size(), 1u);
        EXPECT_EQ(g_DrawQueue[0].set, &g_ImageSets[140]);
        EXPECT_EQ(g_DrawQueue[0].entry, static_cast<uint32_t>(r.entry));
        EXPECT_FLOAT_EQ(g_DrawQueue[0].y, 287);
        EXPECT_FLOAT_EQ(g_DrawQueue[0].scaleX, 1);
        EXPECT_EQ(o.AnimCounter, r.counterAfter);
        o.IsDead = 1;
    }
}

}  // namespace
