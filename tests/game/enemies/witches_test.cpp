// The small witches: each id makes its class; the medal switch; the walking facing; and a table of casts
// worked out by hand from the variant table (class, Param, sign of Vx, water -> frame, shot, arguments).
#include "game/enemies/witches.h"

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
using testsupport::CountEffects;
using testsupport::ObjectWatch;
using testsupport::PlaceHeroine;

// One pooled shot as it was launched, with the casting frame that launched it.
struct Fired {
    int frame, mode, kind;
    float speed;
    int angle;
    float life, x, y;
    bool operator==(const Fired& o) const {
        return frame == o.frame && mode == o.mode && kind == o.kind && speed == o.speed && angle == o.angle &&
               life == o.life && x == o.x && y == o.y;
    }
};

std::ostream& operator<<(std::ostream& out, const Fired& f) {
    return out << "{frame " << f.frame << ", mode " << f.mode << ", kind " << f.kind << ", speed " << f.speed
               << ", angle " << f.angle << ", life " << f.life << ", at " << f.x << "," << f.y << "}";
}

class WitchesTest : public testsupport::GameFixture {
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
    // Made as a stage makes it: Param, speed, Param2 (walking frames) and the medal switch.
    static cEnemyObjectBase& Make(int type, int param, float speed, float param2 = 60, float medal = 0) {
        return *testsupport::Spawn({.x = 500,
                                    .y = 300,
                                    .type = type,
                                    .param = param,
                                    .speed = speed,
                                    .param2 = param2,
                                    .paramG = medal,
                                    .startActive = 1.0f});
    }
    // One activation: Frame raised, then Act; `wet` stands in for a water that marked it this frame.
    static void Tick(cEnemyObjectBase& o, bool wet = false) {
        if (wet) o.SparkleHold = 1;
        ++o.Frame;
        o.Act();
    }
    // Records every shot of up to `frames` activations with the casting frame it was made on (0 while
    // walking), until the first cast is over.
    static std::vector<Fired> Cast(cEnemyObjectBase& o, int frames, bool wet = false) {
        std::vector<Fired> out;
        bool cast = false;
        for (int i = 0; i < frames && !(cast && o.State != 1); ++i) {
            const size_t before = ActiveShots().size();
            const int seen = o.Frame + 1;
            const bool casting = o.State == 1;
            Tick(o, wet);
            const std::vector<EnemyBullet*> now = ActiveShots();
            for (size_t k = before; k < now.size(); ++k) {
                const EnemyBullet& b = *now[k];
                out.push_back(
                    {casting ? seen : 0, b.State, b.Dir, b.Vx, b.Angle16, b.RespawnParam, b.X, b.Y});
            }
            cast = cast || o.State == 1;
        }
        return out;
    }
};

TEST_F(WitchesTest, EveryIdMakesItsClass) {
    const struct {
        int type;
        std::type_index cls;
    } rows[] = {
        {26, typeid(AkaMahoutukai)},     {27, typeid(AoMahoutukai)},       {28, typeid(KiMahoutukai)},
        {29, typeid(PinkMahoutukai)},    {30, typeid(MurasakiMahoutukai)}, {31, typeid(MidoriMahoutukai)},
        {32, typeid(MizuiroMahoutukai)}, {33, typeid(BlackMahoutukai)},    {34, typeid(WhiteMahoutukai)}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type);
        cEnemyObjectBase& o = Make(row.type, 0, 0);
        EXPECT_EQ(std::type_index(typeid(o)), row.cls);
        EXPECT_EQ(o.Kind, row.type);
    }
}

TEST_F(WitchesTest, TheMedalSwitchSetsTheMedalAndTheHitBoxOnce) {
    const struct {
        int type, param;
        float medal;
        int medals;
        float radius, halfWidth, halfHeight, after;
    } rows[] = {
        {26, 0, 1, 1, 24, 24, 29, 2},                                 // Fire, the larger box
        {27, 1, 1, 31, 24, 24, 29, 2},                                // AquaBubble
        {27, 2, 1, 28, 24, 24, 29, 2}, {27, 3, 1, 3, 24, 24, 29, 2},  // no row: the create medal stays
        {28, 1, 1, 39, 22, 19, 25, 2},                                // the yellow one never changes its box
        {28, 0, 0, 16, 22, 19, 25, 0},  // ... and keeps Thunder without the switch
        {29, 0, 1, 36, 24, 24, 29, 2}, {31, 3, 1, 40, 24, 24, 29, 2}, {33, 1, 1, 1, 24, 24, 29, 2},
        {34, 0, 1, 38, 24, 24, 29, 2}, {26, 0, 0, 0, 22, 22, 25, 0},  // no switch: no medal, the smaller box
        {32, 0, 0, 0, 22, 22, 25, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.type << " Param " << r.param << " switch " << r.medal);
        cEnemyObjectBase& o = Make(r.type, r.param, 0, 60, r.medal);
        Tick(o);
        EXPECT_EQ(o.Medals, r.medals);
        EXPECT_FLOAT_EQ(o.Radius, r.radius);
        EXPECT_FLOAT_EQ(o.HalfWidth, r.halfWidth);
        EXPECT_FLOAT_EQ(o.HalfHeight, r.halfHeight);
        EXPECT_FLOAT_EQ(o.ParamG, r.after);
        if (r.medal == 1) {
            EXPECT_EQ(o.HomeMedals, r.medals);
            o.Medals = 0;
            Tick(o);
            EXPECT_EQ(o.Medals, 0) << "set once";
        }
        o.IsDead = 1;
    }
}

TEST_F(WitchesTest, TheWalkingFacingIsChosenOnTheFirstFrameExceptByTheBlackWitch) {
    // Placed walking left; a wall turns it (Vx +1) on its second frame. The heroine is on its left.
    const struct {
        int type, param;
        float speed;
        int dirAfterTurn;
    } rows[] = {
        {26, 0, -1, 1},  // keeps facing left until its next walk
        {33, 0, -1, 0},  // re-reads Vx every walking frame
        {27, 5, -1, 0},  // as the black one
        {27, 1, -1, 0},  // every frame, by the sign
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.type);
        cEnemyObjectBase& o = Make(r.type, r.param, r.speed);
        Tick(o);
        EXPECT_EQ(o.Dir, 1);
        o.Vx = 1;
        Tick(o);
        EXPECT_EQ(o.Dir, r.dirAfterTurn);
        o.IsDead = 1;
    }
    // Speed 0: the red witch faces the heroine (on its right here); the blue one with Param 1 keeps the Dir
    // 1 of its creation.
    PlaceHeroine(900, 300);
    cEnemyObjectBase& red = Make(26, 0, 0);
    Tick(red);
    EXPECT_EQ(red.Dir, 0);
    cEnemyObjectBase& blue = Make(27, 1, 0);
    Tick(blue);
    EXPECT_EQ(blue.Dir, 1);
}

TEST_F(WitchesTest, CastsOverOneCycle) {
    // The witch stands at (500, 300) (its draw position does not move in these steps), walks 60 frames, then
    // casts; the view is 0-1280 x 100-820. Heroine at x 200 (left) or 800 (right), level with it.
    const struct {
        const char* name;
        int type, param;
        float speed;
        float heroineX;
        bool wet;
        int gravity;
        std::vector<Fired> shots;
    } rows[] = {
        {"black fan aimed left",
         33,
         0,
         0,
         200,
         false,
         1,
         {{60, 4, 45, 7, 32768, 120, 500, 304},
          {60, 4, 45, 7, 37268, 120, 500, 304},
          {60, 4, 45, 7, 41768, 120, 500, 304}}},
        {"black fan aimed right",
         33,
         0,
         0,
         800,
         false,
         1,
         {{60, 4, 45, 7, 0, 120, 500, 304},
          {60, 4, 45, 7, -4500, 120, 500, 304},
          {60, 4, 45, 7, -9000, 120, 500, 304}}},
        {"black slow shot", 33, 1, 0, 200, false, 1, {{60, 1, 28, 3, 32768, 600, 500, 304}}},
        {"blue ice dry",
         27,
         0,
         0,
         200,
         false,
         1,
         {{30, 1, 1, 3, 32768, 60, 500, 304},
          {35, 1, 1, 3, 32768, 60, 500, 304},
          {40, 1, 1, 3, 32768, 60, 500, 304},
          {45, 1, 1, 3, 32768, 60, 500, 304},
          {50, 1, 1, 3, 32768, 60, 500, 304},
          {55, 1, 1, 3, 32768, 60, 500, 304}}},
        {"blue ice wet",
         27,
         0,
         0,
         200,
         true,
         1,
         {{30, 1, 1, 3, 32768, 60, 500, 304}, {45, 1, 1, 3, 32768, 60, 500, 304}}},
        {"blue water shot", 27, 5, 0, 800, false, 1, {{60, 1, 45, 8, 0, 120, 500, 304}}},
        {"red left", 26, 0, -1.5f, 800, false, 1, {{40, 1, 40, 6, 32768, 180, 500, 304}}},
        {"red right", 26, 0, 1.5f, 200, false, 1, {{40, 1, 40, 6, 0, 0, 500, 304}}},
        {"red still faces her", 26, 0, 0, 800, false, 1, {{40, 1, 40, 6, 0, 0, 500, 304}}},
        {"red aimed", 26, 1, 1, 200, false, 1, {{40, 1, 40, 6, 32768, 180, 500, 304}}},
        {"red other Param", 26, 3, 1, 200, false, 1, {}},
        {"yellow left", 28, 0, -1, 800, false, 1, {{40, 1, 39, 16, 16384, 0, 420, -60}}},
        {"yellow right", 28, 0, 1, 200, false, 1, {{40, 1, 39, 16, 16384, 0, 580, 40}}},
        {"yellow left upside down", 28, 0, -1, 800, false, -1, {{40, 1, 39, 16, 49152, 0, 420, 980}}},
        {"yellow right upside down", 28, 0, 1, 200, false, -1, {{40, 1, 39, 16, 49152, 0, 580, 880}}},
        {"yellow slow shot", 28, 1, -1, 800, false, 1, {{40, 7, 36, 10, 32768, 0, 480, 290}}},
        {"yellow crawler", 28, 4, 1, 200, false, 1, {{40, 9, 50, 8, 0, 0, 505, 285}}},
        {"purple orb", 30, 0, -1, 800, false, 1, {{30, 13, 3, -4, 0, 0, 480, 280}}},
        {"green blades",
         31,
         3,
         1,
         200,
         false,
         1,
         {{40, 7, 49, 8, 0, 80, 500, 304}, {70, 7, 49, 8, 0, 80, 500, 304}}},
        {"light blue", 32, 0, 1, 200, false, 1, {{30, 1, 39, 16, 16384, 0, 580, 40}}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        cCharacterManagerObj.ClearEnemyBullets();
        g_GameState.GravitySign = r.gravity;
        PlaceHeroine(r.heroineX, 300);
        cEnemyObjectBase& o = Make(r.type, r.param, r.speed);
        o.Dir = 1;
        const std::vector<Fired> shots = Cast(o, 60 + 180, r.wet);
        EXPECT_EQ(shots, r.shots);
        o.IsDead = 1;
    }
    g_GameState.GravitySign = 1;
}

TEST_F(WitchesTest, TheCastEndsAndTheWalkStartsAgain) {
    // (type, Param, end of the cast, the state after it); the yellow one rests 30 frames.
    const struct {
        int type, param, castFrames, next;
    } rows[] = {{26, 0, 55, 0}, {27, 0, 55, 0},  {27, 1, 60, 0}, {28, 0, 50, 2},
                {29, 0, 40, 0}, {31, 3, 175, 0}, {33, 0, 80, 0}, {34, 0, 40, 0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.type);
        cEnemyObjectBase& o = Make(r.type, r.param, -1);
        for (int i = 0; i < 60; ++i) Tick(o);
        ASSERT_EQ(o.State, 1);
        for (int i = 1; i < r.castFrames; ++i) Tick(o);
        EXPECT_EQ(o.State, 1);
        Tick(o);
        EXPECT_EQ(o.State, r.next);
        EXPECT_EQ(o.Frame, 0);
        if (r.next == 2) {
            for (int i = 0; i < 29; ++i) Tick(o);
            EXPECT_EQ(o.State, 2);
            Tick(o);
            EXPECT_EQ(o.State, 0);
        }
        o.IsDead = 1;
    }
}

TEST_F(WitchesTest, TheGreenWitchsGustRisesUnderWhereTheHeroineStoodOnTheFirstFrame) {
    // Frame 1: the spot (200, 300 + 20) and a marker there; Frame 40 the gust 60 px above the spot, 40 px
    // above where she stood, though she has gone.
    cEnemyObjectBase& o = Make(31, 1, -1);
    for (int i = 0; i < 60; ++i) Tick(o);
    Tick(o);
    EXPECT_EQ(o.ParamA, 200);
    EXPECT_EQ(o.ParamB, 320);
    EXPECT_EQ(CountEffects(88), 1);
    PlaceHeroine(700, 500);
    const ObjectWatch watch;
    for (int i = 2; i <= 40; ++i) Tick(o);
    const std::vector<cEnemyObjectBase*> made = watch.New();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(made[0]->TypeId, 406);
    EXPECT_FLOAT_EQ(made[0]->X, 200);
    EXPECT_FLOAT_EQ(made[0]->Y, 260);
    EXPECT_FLOAT_EQ(made[0]->Angle, 49152);
}

TEST_F(WitchesTest, SpawnedSpells) {
    // (type, Param, speed, heroine x) -> the object made, its frame, place, int parameter, speed and angle.
    const struct {
        const char* name;
        int type, param;
        float speed, heroineX;
        int made, frame;
        float x, y;
        int madeParam;
        float madeSpeed, madeAngle;
    } rows[] = {
        {"pink spike left", 29, 0, -1, 800, 37, 30, 500, 290, 0, -4, 0},
        {"pink spike right", 29, 0, 1, 200, 37, 30, 500, 290, 0, 4, 0},
        {"green gust", 31, 0, -1, 800, 406, 30, 500, 290, 0, 3, 32768},
        {"green ball", 31, 2, 1, 200, 405, 40, 500, 300, 0, 3, -11},
        {"blue bubble", 27, 1, -1, 800, 506, 30, 500, 290, 0, 2, 32768},
        {"blue big bubble", 27, 2, 1, 200, 506, 60, 510, 290, 3, 2, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        PlaceHeroine(r.heroineX, 300);
        cEnemyObjectBase& o = Make(r.type, r.param, r.speed);
        for (int i = 0; i < 60; ++i) Tick(o);
        const ObjectWatch watch;
        int frame = 0;
        for (int i = 1; i <= r.frame && watch.New().empty(); ++i) {
            Tick(o);
            frame = i;
        }
        const std::vector<cEnemyObjectBase*> made = watch.New();
        ASSERT_FALSE(made.empty());
        EXPECT_EQ(frame, r.frame);
        EXPECT_EQ(made[0]->TypeId, r.made);
        EXPECT_FLOAT_EQ(made[0]->X, r.x);
        EXPECT_FLOAT_EQ(made[0]->Y, r.y);
        EXPECT_EQ(made[0]->Param, r.madeParam);
        EXPECT_FLOAT_EQ(made[0]->Vx, r.madeSpeed);
        EXPECT_FLOAT_EQ(made[0]->Angle, r.madeAngle);
        o.IsDead = 1;
        for (cEnemyObjectBase* m : made) m->IsDead = 1;
    }
}

TEST_F(WitchesTest, TheWhiteWitchsStarFallsNearlyStraightDown) {
    // Speed 0 casts facing left (no heroine rule): the star starts 80 px to its left, 60 above the view.
    PlaceHeroine(900, 300);
    cEnemyObjectBase& o = Make(34, 0, 0);
    const std::vector<Fired> shots = Cast(o, 60 + 40);
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(o.Dir, 11);
    EXPECT_EQ(shots[0].frame, 30);
    EXPECT_FLOAT_EQ(shots[0].x, 420);
    EXPECT_FLOAT_EQ(shots[0].y, 40);
    EXPECT_GE(shots[0].angle, 14384);
    EXPECT_LE(shots[0].angle, 18384);
}

TEST_F(WitchesTest, ClassesWithoutTheirParamStayOrStandStill) {
    // An unlisted Param: the green and black witches never leave the cast; the pink one never moves.
    for (int type : {31, 33}) {
        cEnemyObjectBase& o = Make(type, 9, -1);
        for (int i = 0; i < 400; ++i) Tick(o);
        EXPECT_EQ(o.State, 1) << type;
    }
    cEnemyObjectBase& pink = Make(29, 9, -1);
    for (int i = 0; i < 400; ++i) Tick(pink);
    EXPECT_EQ(pink.State, 0);
    EXPECT_FLOAT_EQ(pink.X, 500);
    EXPECT_FLOAT_EQ(pink.Y, 300);
}

TEST_F(WitchesTest, TheDrawPicksTheFrameAndTheMedalSet) {
    // Six frames: walking 0-3 by AnimCounter / 10 (wrapping at 40), casting 4 for six counts, then 5 (the
    // counter is not reset). The medal set while the switch is not 0.
    for (int slot : {107, 116}) testsupport::GiveAtlas(slot, testsupport::RowAtlas<6, 40, 50>(), 240, 50);
    const struct {
        float medal;
        int dir, counter;
        int slot, entry, counterAfter;
    } rows[] = {
        {0, 0, 25, 107, 2, 25}, {0, 1, 40, 107, 0, 0},   {1, 11, 3, 116, 4, 3},
        {2, 10, 6, 116, 5, 6},  {0, 10, 39, 107, 5, 39},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.dir << " " << r.counter);
        cEnemyObjectBase& o = Make(26, 0, 0);
        o.ParamG = r.medal;
        o.Dir = r.dir;
        o.AnimCounter = r.counter;
        ClearDrawQueue();
        o.Draw();
        ASSERT_EQ(g_DrawQueue.size(), 1u);
        EXPECT_EQ(g_DrawQueue[0].set, &g_ImageSets[r.slot]);
        EXPECT_EQ(g_DrawQueue[0].entry, static_cast<uint32_t>(r.entry));
        EXPECT_EQ(o.AnimCounter, r.counterAfter);
        o.IsDead = 1;
    }
}

}  // namespace
