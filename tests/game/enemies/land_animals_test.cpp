// The land animals and the soap bubble: each id makes its class; the throws, seeds, bombs, spikes, medals
// and bursts with their frames, angles and speeds worked out by hand in the comments. Frame is advanced by
// hand before each Act, as the activation pass does.
#include "game/enemies/land_animals.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <random>
#include <typeinfo>
#include <vector>

#include "engine/draw_queue.h"
#include "engine/image_set.h"
#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "game/player/player.h"
#include "game/scene/game_state.h"
#include "platform/record/record_image.h"
#include "tests/support/enemy_fixture.h"

namespace {

using testsupport::ActiveShots;
using testsupport::CountEffects;
using testsupport::ObjectWatch;
using testsupport::PlaceHeroine;
using testsupport::Spawn;

class LandAnimalsTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        g_Scene = eScene::InGame;
        PlaceHeroine(2000, 300);
    }
    static void Tick(cEnemyObjectBase& o) {
        ++o.Frame;
        o.Act();
    }
    // One whole frame of the object: Act, the collision pass, the status update.
    static void Frame(cEnemyObjectBase& o) {
        Tick(o);
        o.ClearContactFlags();
        o.CheckCollision();
        o.UpdateStatus();
    }
    // Made by the factory with the medal switch (ParamG), ParamD and Param2 as given.
    static cEnemyObjectBase& SpawnWith(int type, float x, float y, int param, float speed, float angle,
                                       float param2, int paramD, float paramG) {
        return *Spawn({.x = x,
                       .y = y,
                       .type = type,
                       .param = param,
                       .speed = speed,
                       .angle = angle,
                       .param2 = param2,
                       .paramD = paramD,
                       .paramG = paramG,
                       .startActive = 1.0f});
    }
};

TEST_F(LandAnimalsTest, EveryIdMakesItsClass) {
    testsupport::ExpectIdsMakeTheirClasses({
        {194, typeid(PunchUsagi)},
        {126, typeid(Enemy_Hana)},
        {46, typeid(TeatimeUsagi)},
        {40, typeid(Patainu)},
        {41, typeid(Patainu)},
        {145, typeid(Patainu)},
        {43, typeid(Hamstar)},
        {87, typeid(Tako)},
        {47, typeid(PrairieDog)},
        {48, typeid(ArrowGirl)},
        {45, typeid(MinimumKobito)},
        {506, typeid(BulletBubble)},
    });
}

TEST_F(LandAnimalsTest, TheFlowerSpitsAFanOrSixRandomSeeds) {
    // Param 0: rests 240 frames, then on frame 30 four falling seeds (mode 4, kind 5, speed 8) from 15 px
    // above it at 43152, 47152, 51152 and 55152; back to rest at 50.
    cEnemyObjectBase& fan = Spawn(126, 500, 300);
    for (int i = 0; i < 240; ++i) Tick(fan);
    EXPECT_EQ(fan.State, 1);
    for (int i = 0; i < 29; ++i) Tick(fan);
    EXPECT_TRUE(ActiveShots().empty());
    Tick(fan);
    const std::vector<EnemyBullet*> seeds = ActiveShots();
    ASSERT_EQ(seeds.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(seeds[i]->Angle16, 43152 + 4000 * static_cast<int>(i));
        EXPECT_EQ(seeds[i]->Dir, 5);
        EXPECT_EQ(seeds[i]->State, 4);
        EXPECT_FLOAT_EQ(seeds[i]->Vx, 8);
        EXPECT_FLOAT_EQ(seeds[i]->Y, 285);
    }
    for (int i = 0; i < 20; ++i) Tick(fan);
    EXPECT_EQ(fan.State, 0);
    fan.IsDead = 1;
    cCharacterManagerObj.ClearEnemyBullets();

    // Param 1: one seed on frames 60, 120, ..., 360 at 44152 + 10000 r, r = (draw mod 100000001) / 1e8 of
    // the game's generator, followed here on a generator of the test's own with the same seed.
    cEnemyObjectBase& spitter = Spawn(126, 500, 300, 1);
    SeedRandom(77);
    std::mt19937 mine(77);
    spitter.State = 1;
    std::vector<int> frames;
    std::vector<int> angles;
    for (int f = 1; f <= 400; ++f) {
        const size_t before = ActiveShots().size();
        Tick(spitter);
        if (ActiveShots().size() > before) {
            frames.push_back(f);
            angles.push_back(ActiveShots().back()->Angle16);
        }
    }
    EXPECT_EQ(frames, (std::vector<int>{60, 120, 180, 240, 300, 360}));
    ASSERT_EQ(angles.size(), 6u);
    for (int a : angles) {
        const float r = static_cast<float>(mine() % 100000001u) / 100000000.0f;
        EXPECT_EQ(a, static_cast<int>(44152.0f + 10000.0f * r));
    }
    EXPECT_EQ(spitter.State, 0) << "rests again from frame 400";
}

TEST_F(LandAnimalsTest, ThePrairieDogLobsTowardTheHeroineAtItsOwnSpeed) {
    // 300 px across: 16 x 300 = 4800 off straight up (49152), toward her; reversed gravity starts from
    // straight down (16384) and tilts the other way.
    const struct {
        float heroineX;
        int gravity;
        int angle;
    } cases[] = {{1300, 1, 53952}, {700, 1, 44352}, {1300, -1, 11584}, {700, -1, 21184}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heroineX << " " << c.gravity);
        cCharacterManagerObj.ClearEnemyBullets();
        g_GameState.GravitySign = c.gravity;
        PlaceHeroine(c.heroineX, 300);
        cEnemyObjectBase& dog = Spawn(47, 1000, 300, 0, 6.5f);
        for (int i = 0; i < 149; ++i) Tick(dog);
        EXPECT_EQ(dog.State, 0) << "waits 150 frames";
        Tick(dog);
        EXPECT_EQ(dog.State, 1);
        for (int i = 0; i < 29; ++i) Tick(dog);
        EXPECT_TRUE(ActiveShots().empty());
        const float y = dog.DrawY;
        Tick(dog);
        ASSERT_EQ(ActiveShots().size(), 1u);
        const EnemyBullet& b = *ActiveShots()[0];
        EXPECT_EQ(b.Angle16, c.angle);
        EXPECT_FLOAT_EQ(b.Vx, 6.5f);
        EXPECT_EQ(b.Dir, 37);
        EXPECT_FLOAT_EQ(b.Y, y - 5);
        dog.IsDead = 1;
    }
    // 501 px across: it stays down.
    g_GameState.GravitySign = 1;
    PlaceHeroine(1501, 300);
    cEnemyObjectBase& far = Spawn(47, 1000, 300);
    for (int i = 0; i < 400; ++i) Tick(far);
    EXPECT_EQ(far.State, 0);
}

TEST_F(LandAnimalsTest, TheDogsBombsBlinksSpikesAndMedals) {
    // Medal switch on: MagicalBomb (11) set again every frame, a bomb (408) every 240 frames and a blink
    // (90, 90, 64) every 15.
    cEnemyObjectBase& bomber = SpawnWith(40, 500, 300, 1, 0, 0, 0, 0, 1.0f);
    ObjectWatch watch;
    int blinks = 0;
    for (int f = 1; f <= 480; ++f) {
        bomber.Medals = 0;  // knocked out by a hit
        Tick(bomber);
        EXPECT_EQ(bomber.Medals, 11);
        if (bomber.Color[1] == 90 && bomber.Color[2] == 90 && bomber.Color[3] == 64) ++blinks;
        bomber.SetColor(64, 64, 64);
        const size_t bombs = watch.New(408).size();
        EXPECT_EQ(bombs, static_cast<size_t>(f / 240)) << f;
    }
    EXPECT_EQ(blinks, 32);
    bomber.IsDead = 1;

    // ParamD 1: a rolling spike (37) with its puff (effect 123) every Param2 frames; 0 and 0.5 both mean
    // 200. ParamD 4: the Light medal (9).
    for (float param2 : {0.0f, 0.5f, 50.0f}) {
        SCOPED_TRACE(param2);
        cEnemyObjectBase& dog = SpawnWith(41, 500, 300, 1, 0, 0, param2, 1, 0);
        ObjectWatch spikes;
        std::vector<int> at;
        for (int f = 1; f <= 400; ++f) {
            const size_t n = spikes.New().size();
            Tick(dog);
            if (spikes.New().size() > n) at.push_back(f);
        }
        const int every = param2 == 50.0f ? 50 : 200;
        ASSERT_FALSE(at.empty());
        EXPECT_EQ(at[0], every);
        EXPECT_EQ(at.size(), static_cast<size_t>(400 / every));
        EXPECT_EQ(spikes.New()[0]->TypeId, 37);
        EXPECT_FLOAT_EQ(spikes.New()[0]->Angle, 300);
        EXPECT_FLOAT_EQ(spikes.New()[0]->Param2, 0);
        EXPECT_EQ(CountEffects(123), static_cast<int>(at.size()));
        cCharacterManagerObj.ClearEffects();
        dog.IsDead = 1;
    }
    cEnemyObjectBase& light = SpawnWith(145, 500, 300, 1, 0, 0, 0, 4, 0);
    Tick(light);
    EXPECT_EQ(light.Medals, 9);
}

TEST_F(LandAnimalsTest, TheDogPacesBetweenItsSpeedLimits) {
    // Param 0: the first Act takes the spawn speed 3.7 as the limit 3 and starts from rest.
    cEnemyObjectBase& dog = Spawn(40, 500, 300, 0, 3.7f);
    Tick(dog);
    EXPECT_EQ(dog.ParamA, 3);
    EXPECT_EQ(dog.State, 1);
    EXPECT_LE(std::fabs(dog.Vx), 0.2f + 1e-6f);
    for (int i = 0; i < 200; ++i) {
        Tick(dog);
        EXPECT_LE(std::fabs(dog.Vx), 3.0f + 1e-4f);
    }
}

TEST_F(LandAnimalsTest, TheOctopusShootsOnlyNearTheViewAndCarriesItsMedal) {
    g_GameState.ViewLeft = 0;
    g_GameState.ViewRight = 1280;
    g_GameState.ViewTop = 0;
    g_GameState.ViewBottom = 720;
    PlaceHeroine(640, 300);
    // Param 0: ice shot (mode 1, kind 1, speed 3) once Frame >= 230 + 20, but only within 120 px of the
    // view: far off it keeps counting and fires the moment it comes within reach.
    cEnemyObjectBase& o = SpawnWith(87, 1500, 300, 0, 0, 0, 0, 0, 1.0f);
    for (int i = 0; i < 300; ++i) Tick(o);
    EXPECT_TRUE(ActiveShots().empty());
    EXPECT_EQ(o.Medals, 3);
    o.DrawX = 1400;  // 120 px beyond the right edge
    Tick(o);
    ASSERT_EQ(ActiveShots().size(), 1u);
    EXPECT_EQ(ActiveShots()[0]->Dir, 1);
    EXPECT_FLOAT_EQ(ActiveShots()[0]->Vx, 3);
    EXPECT_EQ(o.Frame, 0);
    o.IsDead = 1;
    // The medal by Param: Ice, ChargeWater, AquaBubble, ControlBubble.
    const int medals[] = {3, 18, 31, 28};
    for (int p = 0; p < 4; ++p) {
        cEnemyObjectBase& t = SpawnWith(87, 3000, 300, p, 0, 0, 0, 0, 1.0f);
        t.Medals = 0;
        Tick(t);
        EXPECT_EQ(t.Medals, medals[p]);
    }
    // Param 2 releases bubbles (506, Param 2, speed 1) on frames 250, 290 and 330 of its 350-frame cycle.
    cEnemyObjectBase& b = Spawn(87, 600, 300, 2);
    ObjectWatch bubbles;
    std::vector<int> at;
    for (int f = 1; f <= 351; ++f) {
        const size_t n = bubbles.New(506).size();
        Tick(b);
        if (bubbles.New(506).size() > n) at.push_back(f);
    }
    EXPECT_EQ(at, (std::vector<int>{250, 290, 330}));
    EXPECT_EQ(b.Frame, 0) << "frame 351 starts the cycle again";
    EXPECT_EQ(bubbles.New(506)[0]->Param, 2);
    EXPECT_FLOAT_EQ(bubbles.New(506)[0]->Vx, 1);
}

TEST_F(LandAnimalsTest, ThePunchingRabbitsWaveAndTheHoppersJump) {
    // Param 0: within 260 px and from frame 120 it stops; on frame 60 of the punch a shock wave (mode 1,
    // kind 47, speed 7) leaves 25 px in front of it (it faces left, Dir 1: x - 25, angle 32768).
    PlaceHeroine(760, 300);
    cEnemyObjectBase& r = Spawn(194, 1000, 300);
    for (int i = 0; i < 119; ++i) Tick(r);
    EXPECT_EQ(r.State, 0);
    Tick(r);
    EXPECT_EQ(r.State, 1);
    for (int i = 0; i < 59; ++i) Tick(r);
    EXPECT_TRUE(ActiveShots().empty());
    Tick(r);
    ASSERT_EQ(ActiveShots().size(), 1u);
    const EnemyBullet& w = *ActiveShots()[0];
    EXPECT_FLOAT_EQ(w.X, r.DrawX - 25);
    EXPECT_FLOAT_EQ(w.Y, r.DrawY - 2);
    EXPECT_EQ(w.Angle16, 32768);
    EXPECT_EQ(w.Dir, 47);
    EXPECT_FLOAT_EQ(w.Vx, 7);
    r.IsDead = 1;
    // 261 px away: no punch.
    PlaceHeroine(739, 300);
    cEnemyObjectBase& far = Spawn(194, 1000, 300);
    for (int i = 0; i < 300; ++i) Tick(far);
    EXPECT_EQ(far.State, 0);
    far.IsDead = 1;

    // Param 10, walking right away from her: the hop after 30 standing frames (Vy -11, 11 px up), and on
    // landing it turns toward her.
    PlaceHeroine(760, 300);
    cEnemyObjectBase& h = Spawn(194, 1000, 300, 10, 2);
    for (int i = 0; i < 120; ++i) Tick(h);
    ASSERT_EQ(h.State, 1);
    Tick(h);
    ASSERT_EQ(h.State, 2);
    h.Landed = 1;
    for (int i = 0; i < 29; ++i) Tick(h);
    EXPECT_EQ(h.State, 2);
    const float y = h.Y;
    h.Vy = 0;
    Tick(h);
    EXPECT_EQ(h.State, 0);
    EXPECT_FLOAT_EQ(h.Vy, -11);
    EXPECT_FLOAT_EQ(h.Y, y + 0.5f - 11) << "the fall step (0.5), then 11 up";
    EXPECT_FLOAT_EQ(h.Param2, 1);
    EXPECT_FLOAT_EQ(h.Vx, 2);
    Tick(h);  // still landed: it turns to her (she is on its left)
    EXPECT_FLOAT_EQ(h.Vx, -2);
    EXPECT_FLOAT_EQ(h.Param2, 0);
}

TEST_F(LandAnimalsTest, TheArcherAimsFortyFramesAndShootsTheWaySheFaces) {
    // 140 frames, then 40 aiming (facing the heroine), then on frame 14 an arrow (mode 1, kind 38, speed 10).
    for (float heroineX : {700.0f, 1300.0f}) {
        SCOPED_TRACE(heroineX);
        cCharacterManagerObj.ClearEnemyBullets();
        PlaceHeroine(heroineX, 300);
        cEnemyObjectBase& a = Spawn(48, 1000, 300);
        int shotAt = 0;
        for (int f = 1; f <= 200 && !shotAt; ++f) {
            Tick(a);
            if (!ActiveShots().empty()) shotAt = f;
        }
        EXPECT_EQ(shotAt, 140 + 40 + 14);
        ASSERT_EQ(ActiveShots().size(), 1u);
        EXPECT_EQ(ActiveShots()[0]->Angle16, heroineX < 1000 ? 32768 : 0);
        EXPECT_EQ(ActiveShots()[0]->Dir, 38);
        EXPECT_FLOAT_EQ(ActiveShots()[0]->Vx, 10);
        EXPECT_EQ(a.State, 0);
        a.IsDead = 1;
    }
}

TEST_F(LandAnimalsTest, TheHamsterDropsItsMedalUnlessParamOne) {
    cEnemyObjectBase& plain = Spawn(43, 500, 300, 0, 1);
    cEnemyObjectBase& broom = Spawn(43, 500, 400, 1, 1);
    cEnemyObjectBase& still = Spawn(43, 500, 500, 2, 1);
    for (cEnemyObjectBase* o : {&plain, &broom, &still}) Tick(*o);
    EXPECT_EQ(plain.Medals, 0);
    EXPECT_EQ(broom.Medals, 6);
    EXPECT_FLOAT_EQ(plain.X, 501);
    EXPECT_FLOAT_EQ(broom.X, 501);
    EXPECT_FLOAT_EQ(still.X, 500);
}

TEST_F(LandAnimalsTest, ABubbleBurstsIntoTenDropletsOnAWall) {
    // A wall at column 20 (x 800-840); the bubble flies right at 4 px a frame (Param 2) until the
    // collision pass pushes it out of the wall.
    testsupport::LoadChipMap({"#", "#", "#", "#", "#", "#", "#", "#", "#", "#"}, 20, 0);
    cEnemyObjectBase& b = Spawn(506, 700, 200, 2, 4);
    int frames = 0;
    while (!b.IsDead && frames < 100) {
        Frame(b);
        ++frames;
    }
    EXPECT_EQ(b.IsDead, 1);
    EXPECT_EQ(CountEffects(151), 10);
    EXPECT_LE(frames, 20);
    // The burst draws one random number per droplet.
    SeedRandom(5);
    const uint64_t before = RandomDrawCount();
    cEnemyObjectBase& c = Spawn(506, 100, 100, 2, 0);
    c.Touched = 1;
    const uint64_t drawn = RandomDrawCount() - before;  // the level scaling's draw
    Tick(c);
    EXPECT_EQ(RandomDrawCount() - before - drawn, 10u);
}

TEST_F(LandAnimalsTest, ABubbleHomesAtTwoHundredAFrame) {
    // Heading right at the heroine straight below: MoveHoming(200) turns it 200 toward her.
    PlaceHeroine(500, 900);
    cEnemyObjectBase& b = Spawn(506, 500, 300, 3, 2, 0);
    Tick(b);
    EXPECT_FLOAT_EQ(b.Angle, 200);
}

TEST_F(LandAnimalsTest, TheSheetCreaturesDrawTheirOwnPartOfSetThirtySeven) {
    // Camera at 0: the destination is the draw position less the half size, x truncated.
    g_ImageSets[37].handles = {reckit::CreateImage(2048, 1024)};
    struct Row {
        int type, param;
        float vx;
        int animCounter, state;
        float srcX, srcY, w, h, dstX, dstY;
        int flip;
    } const rows[] = {
        {40, 1, 2, 20, 0, 110, 230, 55, 35, 473, 283,
         1},                                              // the dog: 20 / 9 = frame 2, moving right: mirrored
        {43, 1, 1, 0, 0, 500, 0, 60, 40, 470, 280, 0},    // the hamster with its medal, moving right
        {45, 0, -1, 60, 0, 0, 305, 36, 36, 482, 282, 0},  // the tiny walker: 60 wraps at 54 to 0
        {47, 0, 0, 30, 1, 590, 230, 50, 55, 475, 265, 0},  // the prairie dog: held at 23, 440 + 50 x 3
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.type);
        cEnemyObjectBase& o = Spawn(r.type, 500.5f, 300, r.param, r.vx);
        o.AnimCounter = r.animCounter;
        o.State = r.state;
        o.Landed = 1;
        ClearDrawQueue();
        o.Draw();
        ASSERT_EQ(g_DrawQueue.size(), 1u);
        const stDrawRequest& q = g_DrawQueue[0];
        EXPECT_EQ(q.set, &g_ImageSets[37]);
        EXPECT_FLOAT_EQ(q.src.x, r.srcX);
        EXPECT_FLOAT_EQ(q.src.y, r.srcY);
        EXPECT_FLOAT_EQ(q.src.w, r.w);
        EXPECT_FLOAT_EQ(q.src.h, r.h);
        EXPECT_FLOAT_EQ(q.dst.x, r.dstX);
        EXPECT_FLOAT_EQ(q.dst.y, r.dstY);
        EXPECT_EQ(q.flip, r.flip);
        EXPECT_EQ(q.priority, 39767);
        o.IsDead = 1;
    }
}

}  // namespace
