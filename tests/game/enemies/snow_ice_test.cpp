// The snow, ice and ball family: burning vines, melting and breaking ice, the snowman's throws, the snow
// child's slide, the ball rabbits' bounce, the crusher's cycle over a real chip map, the fuzzball's push and
// the big bubble's bursts, with the frames and speeds worked out by hand in the comments.
#include "game/enemies/snow_ice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <typeinfo>
#include <vector>

#include "game/core/character_manager.h"
#include "game/player/player.h"
#include "game/player/player_bullet.h"
#include "game/scene/game_state.h"
#include "game/stage/camera.h"
#include "game/stage/map.h"
#include "tests/support/enemy_fixture.h"

namespace {

using testsupport::ActiveShots;
using testsupport::CountEffects;
using testsupport::ObjectWatch;
using testsupport::PlaceHeroine;
using testsupport::Spawn;

class SnowIceTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        g_Scene = eScene::InGame;
        PlaceHeroine(3000, 300);
        // A map big enough that nothing falls out of it.
        g_Map.WidthPx = 6000;
        g_Map.HeightPx = 4000;
    }
    static void Tick(cEnemyObjectBase& o) {
        ++o.Frame;
        o.Act();
    }
    // One play frame of every live object in the list: Act, the collision pass, the status update, the
    // sweep of the dead.
    static void PlayFrame() {
        auto& list = cCharacterManagerObj.Objects;
        for (size_t i = 0; i < list.size(); ++i) {
            cEnemyObjectBase& o = *list[i];
            if (o.IsDead || o.Hp <= 0) continue;
            ++o.Frame;
            o.Act();
        }
        for (size_t i = 0; i < list.size(); ++i) list[i]->ClearContactFlags();
        for (size_t i = 0; i < list.size(); ++i) {
            if (!list[i]->IsDead && list[i]->Hp > 0) list[i]->CheckCollision();
        }
        for (size_t i = 0; i < list.size(); ++i) list[i]->UpdateStatus();
        cCharacterManagerObj.RemoveDeadObjects();
    }
    static bool Alive(int id) {
        for (const auto& o : cCharacterManagerObj.Objects) {
            if (o->Id == id && !o->IsDead) return true;
        }
        return false;
    }
    static cEnemyObjectBase* Find(int id) {
        for (const auto& o : cCharacterManagerObj.Objects) {
            if (o->Id == id) return o.get();
        }
        return nullptr;
    }
    // An active player shot of the element at (x, y).
    static cPlayerBullet& IceShot(float x, float y, int element) {
        cPlayerBullet& s = *cCharacterManagerObj.PlayerShots[0];
        s.Active = 1;
        s.Kind = 8;
        s.X = x;
        s.Y = y;
        s.Damage = 0.5f;
        s.Element = element;
        return s;
    }
};

TEST_F(SnowIceTest, EveryIdMakesItsClass) {
    testsupport::ExpectIdsMakeTheirClasses({
        {141, typeid(Tsuta)},
        {425, typeid(IceBlock)},
        {420, typeid(SnowBall_Small)},
        {148, typeid(PushKedama_Big)},
        {198, typeid(Yukidaruma)},
        {184, typeid(Yukinko)},
        {147, typeid(BallUsagi)},
        {513, typeid(BallUsagi_Boss)},
        {149, typeid(DossunKedama)},
        {421, typeid(IceBullet)},
        {216, typeid(Awa_big)},
    });
}

TEST_F(SnowIceTest, ThreeVinesBurnInAChainAndWaterPutsOneOut) {
    // Touching vines 40 px apart: the first is set alight in frame 1's collision pass; each passes the fire
    // on from its 40th burning frame and burns away on its 60th.
    const int a = Spawn(141, 600, 300).Id;
    const int b = Spawn(141, 640, 300).Id;
    const int c = Spawn(141, 680, 300).Id;
    Find(a)->HitElement = 4;
    std::vector<int> lit, gone;
    int litA = 0, litB = 0, litC = 0, goneA = 0, goneB = 0, goneC = 0;
    for (int f = 1; f <= 200; ++f) {
        PlayFrame();
        const auto mark = [f](int id, int& litAt, int& goneAt) {
            const cEnemyObjectBase* o = Find(id);
            if (o && o->State == 1 && !litAt) litAt = f;
            if (!o && !goneAt) goneAt = f;
        };
        mark(a, litA, goneA);
        mark(b, litB, goneB);
        mark(c, litC, goneC);
    }
    EXPECT_EQ(litA, 1);
    EXPECT_EQ(litB, 41);
    EXPECT_EQ(litC, 81);
    EXPECT_EQ(goneA, 61);
    EXPECT_EQ(goneB, 101);
    EXPECT_EQ(goneC, 141);

    // Water on a burning vine: out again, and it reddened meanwhile (red + 2 a frame).
    cEnemyObjectBase& v = Spawn(141, 1000, 300);
    v.HitElement = 4;
    v.CheckCollision();
    ASSERT_EQ(v.State, 1);
    for (int i = 0; i < 10; ++i) Tick(v);
    EXPECT_EQ(v.Color[1], 64 + 20);
    EXPECT_EQ(v.Color[2], 64 + 5);
    v.HitElement = 6;
    Tick(v);
    EXPECT_EQ(v.State, 0);
    EXPECT_EQ(v.Color[1], 64);
    for (int i = 0; i < 100; ++i) Tick(v);
    EXPECT_EQ(v.IsDead, 0);
}

TEST_F(SnowIceTest, AnIceBlockVanishesOnFrame180OrDripsFortyFramesWhenHeated) {
    cEnemyObjectBase& cold = Spawn(425, 600, 300);
    for (int i = 0; i < 179; ++i) Tick(cold);
    EXPECT_EQ(cold.IsDead, 0);
    EXPECT_EQ(cold.Element, 5);
    Tick(cold);
    EXPECT_EQ(cold.IsDead, 1);
    EXPECT_EQ(CountEffects(150), 0) << "no drips without heat";

    // Fire on frame 10: melting from frame 0, a drip every 7 frames (7 ... 35), gone on frame 40.
    cEnemyObjectBase& hot = Spawn(425, 900, 300);
    for (int i = 0; i < 10; ++i) Tick(hot);
    hot.HitElement = 4;
    hot.CheckCollision();
    EXPECT_EQ(hot.Param, 1);
    EXPECT_EQ(hot.Frame, 0);
    for (int i = 0; i < 39; ++i) Tick(hot);
    EXPECT_EQ(hot.IsDead, 0);
    Tick(hot);
    EXPECT_EQ(hot.IsDead, 1);
    EXPECT_EQ(CountEffects(150), 5);
}

TEST_F(SnowIceTest, TheSnowmanThrowsOnlyOnScreen) {
    // A 140-frame walk, then 60 frames of throwing: Param 0 throws three balls (420, Param 0, speed 6) on
    // frame 30 at the heroine's angle and 3000 either side; Param 1 one ball (Param 10, speed 8) on frames
    // 30, 40 and 50. Off screen (beyond the 1070-px width of its test) it throws nothing.
    PlaceHeroine(300, 300);
    const struct {
        float x;
        int param;
        std::vector<int> at;
    } cases[] = {{600, 0, {30, 30, 30}}, {600, 1, {30, 40, 50}}, {1071, 0, {}}, {1071, 1, {}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.param);
        cEnemyObjectBase& s = Spawn(198, c.x, 300, c.param);
        s.Landed = 1;
        for (int i = 0; i < 140; ++i) Tick(s);
        ASSERT_EQ(s.State, 1);
        ObjectWatch balls;
        std::vector<int> at;
        for (int f = 1; f <= 60; ++f) {
            const size_t n = balls.New(420).size();
            Tick(s);
            for (size_t k = n; k < balls.New(420).size(); ++k) at.push_back(f);
        }
        EXPECT_EQ(at, c.at);
        EXPECT_EQ(s.State, 0) << "the throw phase ends on frame 60 on or off screen";
        if (c.param == 0 && !at.empty()) {
            const std::vector<cEnemyObjectBase*> made = balls.New(420);
            const float aim = made[0]->Angle;
            EXPECT_FLOAT_EQ(made[1]->Angle, aim + 3000);
            EXPECT_FLOAT_EQ(made[2]->Angle, aim - 3000);
            EXPECT_FLOAT_EQ(made[0]->Vx, 6);
            EXPECT_FLOAT_EQ(made[0]->Y, s.DrawY - 10);
        }
        if (c.param == 1 && !at.empty()) {
            EXPECT_EQ(balls.New(420)[0]->Param, 10);
            EXPECT_FLOAT_EQ(balls.New(420)[0]->Vx, 8);
        }
        s.IsDead = 1;
    }
}

TEST_F(SnowIceTest, TheSnowChildSlidesAfterHerAtMostSix) {
    PlaceHeroine(3000, 300);
    cEnemyObjectBase& y = Spawn(184, 600, 300);
    Tick(y);
    EXPECT_FLOAT_EQ(y.Vx, 0.1f);
    EXPECT_FLOAT_EQ(y.Scale, 1.2f);
    for (int i = 0; i < 100; ++i) {
        Tick(y);
        EXPECT_LE(y.Vx, 6.0f);
    }
    EXPECT_FLOAT_EQ(y.Vx, 6);
    // She is on its left now: it turns by 0.1 a frame.
    PlaceHeroine(100, 300);
    Tick(y);
    EXPECT_FLOAT_EQ(y.Vx, 5.9f);
}

TEST_F(SnowIceTest, TheGiantBallRabbitBouncesOnEveryLanding) {
    // Landed: -12, then the walk's 0.3 of gravity.
    cEnemyObjectBase& boss = Spawn(513, 600, 300);
    EXPECT_EQ(boss.IsMidBoss, 1);
    for (int landing = 0; landing < 3; ++landing) {
        boss.Vy = 5;
        boss.Landed = 1;
        Tick(boss);
        EXPECT_FLOAT_EQ(boss.Vy, -11.7f);
    }
    boss.Landed = 0;
    Tick(boss);
    EXPECT_FLOAT_EQ(boss.Vy, -11.4f);
    boss.Draw();
    EXPECT_EQ(boss.MidBossTitle, 17);
    EXPECT_FLOAT_EQ(boss.Scale, 3);
}

TEST_F(SnowIceTest, TheCrusherFallsShakesWaitsRisesToTheCeilingAndRests) {
    // Ceiling row 2 (y 80-120), floor row 12 (y 480-520). The crusher's cell is (10, 4): its box 400-480 by
    // 160-240. Triggers ParamD 100 across and ParamA 300 up or down; the heroine 240 px below.
    testsupport::LoadChipMap({"############", "", "", "", "", "", "", "", "", "", "############"}, 5, 2);
    PlaceHeroine(440, 440);
    cEnemyObjectBase& d =
        *Spawn({.x = 420, .y = 180, .type = 149, .paramD = 100, .paramA = 300, .startActive = 1.0f});
    EXPECT_FLOAT_EQ(d.X, 440);
    EXPECT_FLOAT_EQ(d.Y, 200);
    int fall = 0, land = 0, rise = 0, stop = 0, ready = 0;
    float lastY = d.Y;
    bool steadyRise = true;
    for (int f = 1; f <= 400 && !ready; ++f) {
        PlayFrame();
        if (!fall && d.Param == 1) fall = f;
        if (!land && d.Param == 2) {
            land = f;
            EXPECT_EQ(g_Camera.ShakeFrames, 6);
            EXPECT_FLOAT_EQ(g_Camera.ShakeMagnitude, 8);
        }
        if (!rise && d.Param == 3) rise = f;
        if (rise && !stop && d.Param == 3 && f > rise)
            steadyRise = steadyRise && std::fabs(lastY - d.Y - 2) < 1e-3f;
        if (!stop && d.Param == 4) stop = f;
        if (stop && d.Param == 0) ready = f;
        lastY = d.Y;
    }
    EXPECT_EQ(fall, 1);
    EXPECT_EQ(CountEffects(35), 1);
    ASSERT_GT(land, fall);
    EXPECT_FLOAT_EQ(d.Bottom, d.Top + 80);
    EXPECT_EQ(rise, land + 41) << "waits 40 frames";
    EXPECT_TRUE(steadyRise) << "rises 2 px a frame";
    ASSERT_GT(stop, rise);
    EXPECT_NEAR(d.Top, 121, 1.0f) << "stopped under the ceiling";
    EXPECT_EQ(ready, stop + 60);
}

TEST_F(SnowIceTest, TheFuzzballCarriesOrPushesTheHeroineTwiceItsSpeed) {
    cEnemyObjectBase& k = Spawn(148, 600, 400);
    k.Vx = 2;
    k.DrawX = k.X;
    k.RefreshHitBox();
    cPlayer& p = g_Player;
    // Standing on it: her previous centre above its top, on the ground.
    PlaceHeroine(640, k.Top - 27);
    p.BoxLeft = 625, p.BoxRight = 655, p.BoxTop = k.Top - 54, p.BoxBottom = k.Top + 1;
    p.OnGround = 1;
    k.CheckCollision();
    EXPECT_FLOAT_EQ(p.X, 644);
    EXPECT_FLOAT_EQ(p.Vx, 0);
    // Beside it on its right as it rolls right: pushed, her speed too.
    PlaceHeroine(k.Right + 10, k.Y);
    p.BoxLeft = k.Right - 1, p.BoxRight = k.Right + 29, p.BoxTop = k.Y - 27, p.BoxBottom = k.Y + 27;
    p.OnGround = 0;
    p.Vx = 0;
    const float x = p.X;
    k.CheckCollision();
    EXPECT_FLOAT_EQ(p.X, x + 4);
    EXPECT_FLOAT_EQ(p.Vx, 4);
    // Rolling away from her: nothing.
    k.Vx = -2;
    p.Vx = 0;
    k.CheckCollision();
    EXPECT_FLOAT_EQ(p.X, x + 4);
    EXPECT_FLOAT_EQ(p.Vx, 0);
}

TEST_F(SnowIceTest, AnIceBlockBreaksAfterATouchAndAnIceShotFreshensIt) {
    // Touched on frame 50: frame 300 with twelve shards (effect 12) at once, the crack shown, faded from 400,
    // gone at 420.
    cEnemyObjectBase& ice = Spawn(421, 600, 300);
    for (int i = 0; i < 50; ++i) {
        Tick(ice);
        ice.CheckCollision();
    }
    EXPECT_EQ(ice.IsSolid, 1);
    EXPECT_LT(ice.Frame, 300);
    PlaceHeroine(ice.Right + 15, 300);  // her left edge on its right edge
    ice.CheckCollision();
    EXPECT_EQ(ice.Frame, 300);
    EXPECT_EQ(CountEffects(12), 12);
    PlaceHeroine(3000, 300);
    Tick(ice);
    EXPECT_EQ(ice.AnimFrame, 6);
    ice.CheckCollision();
    EXPECT_EQ(CountEffects(12), 12) << "the shards come once";
    while (ice.Frame < 399) Tick(ice);
    EXPECT_EQ(ice.Color[0], 255);
    Tick(ice);
    EXPECT_EQ(ice.Color[0], 251);
    while (ice.Frame < 419) Tick(ice);
    EXPECT_EQ(ice.IsDead, 0);
    Tick(ice);
    EXPECT_EQ(ice.IsDead, 1);

    // An ice shot on frame 350: back to 320 with full HP.
    cEnemyObjectBase& second = Spawn(421, 600, 500);
    second.Frame = 349;
    Tick(second);
    second.Hp = second.MaxHp / 2;
    IceShot(600, 500, 5);
    second.CheckCollision();
    EXPECT_EQ(second.Frame, 320);
    EXPECT_FLOAT_EQ(second.Hp, second.MaxHp);
    // Early on the shot takes it back to a fresh 0.
    cEnemyObjectBase& young = Spawn(421, 900, 500);
    young.Frame = 10;
    young.AnimFrame = 3;
    cCharacterManagerObj.PlayerShots[0]->Active = 0;
    IceShot(900, 500, 5);
    young.CheckCollision();
    EXPECT_EQ(young.Frame, 0);
    EXPECT_EQ(young.AnimFrame, 0);
}

TEST_F(SnowIceTest, TheIceStopsAtObjectsAndTheBossCracksItAt310) {
    // The boss in battle overlapping it: stopped and cracked at 310; another object: 300.
    auto boss = std::make_unique<testsupport::BossStandIn>();
    boss->SetPosition(660, 300);
    g_Boss = std::move(boss);
    cEnemyObjectBase& ice = Spawn(421, 600, 300, 0, 5);
    for (int i = 0; i < 5; ++i) Tick(ice);
    ice.CheckCollision();
    EXPECT_FLOAT_EQ(ice.Vx, 0);
    EXPECT_EQ(ice.Frame, 310);
    EXPECT_EQ(ice.AnimFrame, 6);
    g_Boss.reset();
    cEnemyObjectBase& other = Spawn(421, 1000, 300, 0, 5);
    testsupport::AddObject(std::make_unique<testsupport::InertStandIn>(), 1064, 300).Damageable = 1;
    for (int i = 0; i < 5; ++i) Tick(other);
    other.CheckCollision();
    EXPECT_EQ(other.Frame, 300) << "20 + 20 + 5 px of leeway reach the box 4 px on";
    // Before frame 4 nothing is tested.
    cEnemyObjectBase& fresh = Spawn(421, 1500, 300, 0, 5);
    testsupport::AddObject(std::make_unique<testsupport::InertStandIn>(), 1540, 300).Damageable = 1;
    Tick(fresh);
    fresh.CheckCollision();
    EXPECT_EQ(fresh.Frame, 1);
}

TEST_F(SnowIceTest, TheBigBubbleBurstsByABubbleShotByItselfOrFreezes) {
    // A bubble shot (kind 47) 69 px off (its wobble moves it a little): six bubbles (506, Param 0, speed 3)
    // at k x 10922 and 18 effects 57.
    cEnemyObjectBase& a = Spawn(216, 600, 300);
    cCharacterManagerObj.CreateEnemyBullet(669, a.Y, 1, 47, 0, 0, 0, 0, 0, 0, 1.0f);
    ObjectWatch watch;
    Tick(a);
    EXPECT_EQ(a.IsDead, 1);
    const std::vector<cEnemyObjectBase*> bubbles = watch.New(506);
    ASSERT_EQ(bubbles.size(), 6u);
    for (int k = 0; k < 6; ++k) {
        EXPECT_FLOAT_EQ(bubbles[static_cast<size_t>(k)]->Angle, static_cast<float>(k * 10922));
        EXPECT_FLOAT_EQ(bubbles[static_cast<size_t>(k)]->Vx, 3);
        EXPECT_EQ(bubbles[static_cast<size_t>(k)]->Param, 0);
    }
    EXPECT_EQ(CountEffects(57), 18);
    cCharacterManagerObj.ClearEnemyBullets();
    cCharacterManagerObj.ClearEffects();
    // 71 px off: nothing; on frame 600 it bursts by itself.
    cEnemyObjectBase& b = Spawn(216, 1000, 300);
    cCharacterManagerObj.CreateEnemyBullet(1071, 300, 1, 47, 0, 0, 0, 0, 0, 0, 1.0f);
    ObjectWatch later;
    for (int i = 0; i < 599 && !b.IsDead; ++i) {
        Tick(b);
        ActiveShots()[0]->DrawY = b.Y;  // level with it, 71 px across (its wobble only adds to that)
    }
    EXPECT_EQ(b.IsDead, 0);
    cCharacterManagerObj.ClearEnemyBullets();
    Tick(b);
    EXPECT_EQ(b.IsDead, 1);
    EXPECT_EQ(later.New(506).size(), 6u);
    EXPECT_EQ(CountEffects(57), 18);
    // Ice: an ice block (425) in its place.
    cEnemyObjectBase& c = Spawn(216, 1500, 300);
    ObjectWatch frozen;
    c.DrawX = c.X;
    c.DrawY = c.Y;
    IceShot(1500, 300, 5);
    c.CheckCollision();
    EXPECT_EQ(c.IsDead, 1);
    ASSERT_EQ(frozen.New().size(), 1u);
    EXPECT_EQ(frozen.New()[0]->TypeId, 425);
    // The pulse: from 1.0 up to 1.6 by 0.01 a frame, then back.
    cEnemyObjectBase& d = Spawn(216, 2000, 300);
    float top = 0;
    for (int i = 0; i < 100; ++i) {
        Tick(d);
        top = std::max(top, d.Scale);
    }
    EXPECT_NEAR(top, 1.6f, 0.011f);
    EXPECT_NEAR(d.Scale, 1.6f - 0.4f, 0.02f);
}

}  // namespace
