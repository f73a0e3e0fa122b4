// The big witches: each id makes its class with its create values; the red volleys, the ice maiden's rings
// and aimed passes, the green gust sweep, the pink spikes and banner, the titles, the medals re-armed every
// frame and the doors a defeat unlocks. Frames, angles and positions are worked out by hand in the comments.
#include "game/enemies/big_witches.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "engine/atlas_table.h"
#include "engine/draw_queue.h"
#include "engine/image_set.h"
#include "game/core/character_manager.h"
#include "game/enemies/enemy_bullet.h"
#include "game/player/player.h"
#include "game/scene/game_state.h"
#include "game/stage/map.h"
#include "platform/kit_image.h"
#include "platform/record/record_image.h"
#include "tests/support/enemy_fixture.h"
#include "tests/support/test_atlas.h"

namespace {

using testsupport::ActiveShots;
using testsupport::AddObject;
using testsupport::ObjectWatch;
using testsupport::PlaceHeroine;

class BigWitchesTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        g_Scene = eScene::InGame;
        g_Player.CenterOffsetY = 0;
        g_Map.WidthPx = 4000;
        g_Map.HeightPx = 1000;
        PlaceHeroine(200, 300);
    }
    // One frame of the activation pass and the Act (no collision or status step: DrawX/DrawY stay).
    static void Tick(cEnemyObjectBase& o) {
        ++o.Frame;
        o.Act();
    }
    static void Ticks(cEnemyObjectBase& o, int n) {
        for (int i = 0; i < n; ++i) Tick(o);
    }
    // Made as a stage makes it: Param, speed, Param2 and the medal switch (ParamG).
    static cEnemyObjectBase& Make(int type, float x, float y, int param = 0, float speed = 0,
                                  float param2 = 0, float paramG = 0) {
        return *testsupport::Spawn({.x = x,
                                    .y = y,
                                    .type = type,
                                    .param = param,
                                    .speed = speed,
                                    .param2 = param2,
                                    .paramG = paramG,
                                    .startActive = 1.0f});
    }
    // The frames (of the next n) on which the step made pooled shots, and how many each time.
    static std::vector<std::pair<int, int>> ShotFrames(cEnemyObjectBase& o, int n) {
        std::vector<std::pair<int, int>> out;
        for (int i = 0; i < n; ++i) {
            const size_t before = ActiveShots().size();
            Tick(o);
            const size_t after = ActiveShots().size();
            if (after > before) out.emplace_back(o.Frame, static_cast<int>(after - before));
        }
        return out;
    }
};

// A door of the kind a mid-boss defeat unlocks (Kind 200), locked through ParamD.
class DoorStandIn : public cEnemyObjectBase {
public:
    DoorStandIn() {
        Kind = 200;
        ParamD = 1;
    }
    void Act() override {}
    void CheckCollision() override {}
    void Draw() override {}
};

TEST_F(BigWitchesTest, EveryIdMakesItsClassWithItsCreateValues) {
    // type, class, Kind, Hp before the level, HalfWidth, HomeMedals.
    const struct {
        int type;
        std::type_index cls;
        int kind, halfWidth, homeMedals;
    } rows[] = {
        {165, typeid(AkaMahoutukai_Big), 165, 50, 1},       {166, typeid(AoMahoutukai_Big), 0, 40, 3},
        {167, typeid(KiMahoutukai_Big), 167, 50, 16},       {168, typeid(PinkMahoutukai_Big), 168, 50, 16},
        {169, typeid(MurasakiMahoutukai_Big), 169, 50, 16}, {170, typeid(MidoriMahoutukai_Big), 170, 50, 2},
        {171, typeid(MizuiroMahoutukai_Big), 171, 50, 16},  {172, typeid(BlackMahoutukai_Big), 172, 50, 16},
        {173, typeid(WhiteMahoutukai_Big), 173, 50, 16},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type);
        cEnemyObjectBase& o = Make(row.type, 500, 300);
        EXPECT_EQ(std::type_index(typeid(o)), row.cls);
        EXPECT_EQ(o.Kind, row.kind);
        EXPECT_FLOAT_EQ(o.HalfWidth, static_cast<float>(row.halfWidth));
        EXPECT_FLOAT_EQ(o.HalfHeight, 88);
        EXPECT_EQ(o.HomeMedals, row.homeMedals);
        EXPECT_EQ(o.Medals, 0) << "no medal until the first Act";
        EXPECT_EQ(o.IsMidBoss, 1);
        EXPECT_EQ(o.Stompable, 0);
        EXPECT_EQ(o.Drops[0], 15);
        EXPECT_EQ(o.Dir, 1);
    }
}

TEST_F(BigWitchesTest, TheRedOneFiresThreeVolleysThenRestsAndAlwaysCarriesFire) {
    // Param 0, speed -1, Param2 0 (180): walks 180 frames, then straight on into the cast whose first step
    // sees Frame 0; volleys on Frames 50, 100, 150 (one aimed shot, kind 41, speed 6, from DrawY + 4);
    // after the third State 2; at Frame 30 of State 2 walking again. Placed with the switch at 0, it still
    // carries a Fire medal from its first frame.
    cEnemyObjectBase& r = Make(165, 500, 300, 0, -1);
    Tick(r);
    EXPECT_EQ(r.Medals, 1);
    EXPECT_EQ(r.HomeMedals, 1);
    EXPECT_FLOAT_EQ(r.ParamG, 2);
    Ticks(r, 178);
    EXPECT_EQ(r.State, 0);
    Tick(r);  // Frame 180
    EXPECT_EQ(r.State, 1);
    EXPECT_EQ(r.Frame, 0);
    EXPECT_EQ(r.Dir, 11) << "Param 0 faces along Vx (-1)";
    const auto at = ShotFrames(r, 150);
    EXPECT_EQ(at, (std::vector<std::pair<int, int>>{{50, 1}, {100, 1}, {0, 1}}))
        << "the third volley ends the cast on its own frame";
    EXPECT_EQ(r.State, 2);
    const std::vector<EnemyBullet*> shots = ActiveShots();
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_EQ(shots[0]->Dir, 41);
    EXPECT_FLOAT_EQ(shots[0]->Vx, 6);
    EXPECT_EQ(shots[0]->Angle16, 32768) << "she stands straight left";
    EXPECT_FLOAT_EQ(shots[0]->Y, 304);
    Ticks(r, 29);
    EXPECT_EQ(r.State, 2);
    Tick(r);
    EXPECT_EQ(r.State, 0);
    EXPECT_EQ(r.Frame, 0);
    cCharacterManagerObj.ClearEnemyBullets();

    // Param 1: three shots at a, a - 3000, a + 3000 (speed 4); facing by position, not by Vx.
    cEnemyObjectBase& f = Make(165, 500, 300, 1, 2, 10);
    Ticks(f, 10);
    ASSERT_EQ(f.State, 1);
    EXPECT_EQ(f.Dir, 11) << "she is left of it although it walks right";
    Ticks(f, 50);
    const std::vector<EnemyBullet*> fan = ActiveShots();
    ASSERT_EQ(fan.size(), 3u);
    EXPECT_EQ(fan[0]->Angle16, 32768);
    EXPECT_EQ(fan[1]->Angle16, 29768);
    EXPECT_EQ(fan[2]->Angle16, 35768);
    for (const EnemyBullet* s : fan) EXPECT_FLOAT_EQ(s->Vx, 4);
}

TEST_F(BigWitchesTest, TheIceMaidensRingsAimedPassesAndRest) {
    // Param 0, Param2 20: walking facing her (left: Dir 1) for 20 frames. Frame 10 of the cast aims the
    // rings at her (32768); rings of ten on Frames 30, 35, ..., 75, angles 32768 + 6553 k; then State 2,
    // two passes of eight aimed shots (speed 3.2) on Frames 144, 152, ..., 200; then 150 frames of rest.
    cEnemyObjectBase& b = Make(166, 500, 300, 0, 0, 20);
    Tick(b);
    EXPECT_EQ(b.Dir, 1);
    EXPECT_EQ(b.Medals, 3);
    Tick(b);
    EXPECT_EQ(b.Medals, 0) << "only on the first frame";
    Ticks(b, 18);
    ASSERT_EQ(b.State, 1);
    const auto rings = ShotFrames(b, 75);
    std::vector<std::pair<int, int>> want;
    for (int f = 30; f <= 70; f += 5) want.emplace_back(f, 10);
    want.emplace_back(0, 10);  // the tenth ring ends the state on Frame 75
    EXPECT_EQ(rings, want);
    EXPECT_EQ(b.State, 2);
    EXPECT_EQ(b.Dir, 11);
    const std::vector<EnemyBullet*> shots = ActiveShots();
    ASSERT_EQ(shots.size(), 100u);
    for (int k = 0; k < 10; ++k) {
        EXPECT_EQ(shots[static_cast<size_t>(k)]->Angle16, 32768 + 6553 * k) << k;
        EXPECT_EQ(shots[static_cast<size_t>(k)]->State, 7);
        EXPECT_FLOAT_EQ(shots[static_cast<size_t>(k)]->ParamG, 0.02f);
    }
    cCharacterManagerObj.ClearEnemyBullets();

    const auto passes = ShotFrames(b, 400);
    std::vector<std::pair<int, int>> aimed;
    for (int pass = 0; pass < 2; ++pass) {
        for (int f = 144; f < 200; f += 8) aimed.emplace_back(f, 1);
        aimed.emplace_back(0, 1);  // Frame 200 shoots, then the pass starts over
    }
    EXPECT_EQ(passes, aimed);
    EXPECT_EQ(b.State, 3);
    EXPECT_FLOAT_EQ(ActiveShots()[0]->Vx, 3.2f);
    Ticks(b, 149);
    EXPECT_EQ(b.State, 3);
    Tick(b);
    EXPECT_EQ(b.State, 0);
}

TEST_F(BigWitchesTest, TheGreenSweepFacingRightStartsLeftOfTheView) {
    // Param 0, speed 1 (casting right, Dir 10), Param2 10. Gust at Frame 30 from (DrawX, DrawY - 10); on
    // 120, 150, ..., 330 from ViewLeft - 50 = 50 at DrawY - 300 + 80 k; on 500, ..., 750 six at random
    // heights within +-160; State 0 after Frame 820.
    g_GameState.ViewLeft = 100;
    cEnemyObjectBase& g = Make(170, 500, 300, 0, 1, 10);
    Ticks(g, 10);
    ASSERT_EQ(g.State, 1);
    const ObjectWatch watch;
    Ticks(g, 820);
    EXPECT_EQ(g.State, 1);
    EXPECT_EQ(g.Dir, 10);
    const std::vector<cEnemyObjectBase*> gusts = watch.New(406);
    ASSERT_EQ(gusts.size(), 15u);
    EXPECT_FLOAT_EQ(gusts[0]->X, 500);
    EXPECT_FLOAT_EQ(gusts[0]->Y, 290);
    for (int k = 0; k < 8; ++k) {
        SCOPED_TRACE(k);
        const cEnemyObjectBase& w = *gusts[static_cast<size_t>(k + 1)];
        EXPECT_FLOAT_EQ(w.X, 50);
        EXPECT_FLOAT_EQ(w.Y, 300 - 300 + 80 * static_cast<float>(k));
        EXPECT_FLOAT_EQ(w.Vx, 3);
        EXPECT_FLOAT_EQ(w.Angle, 0);
    }
    for (int k = 9; k < 15; ++k) {
        const cEnemyObjectBase& w = *gusts[static_cast<size_t>(k)];
        EXPECT_FLOAT_EQ(w.X, 50);
        EXPECT_GE(w.Y, 140);
        EXPECT_LE(w.Y, 460);
    }
    Tick(g);
    EXPECT_EQ(g.State, 0);

    // Facing left (speed -1) the sweep starts 150 px behind her: DrawX + 150, blowing left.
    cEnemyObjectBase& l = Make(170, 900, 300, 0, -1, 10);
    Ticks(l, 10);
    const ObjectWatch left;
    Ticks(l, 120);
    const std::vector<cEnemyObjectBase*> lg = left.New(406);
    ASSERT_EQ(lg.size(), 2u);
    EXPECT_FLOAT_EQ(lg[1]->X, 1050);
    EXPECT_FLOAT_EQ(lg[1]->Angle, 32768);
}

TEST_F(BigWitchesTest, TheGreenRisingGustComesUnderWhereSheStoodOnFrameOne) {
    // Param 1: remembers (PrevX, PrevY + 20) = (200, 320) on Frame 1; at Frame 40 a gust rising (0, 49152)
    // at (200, 260) though she has gone; walking again at 50.
    cEnemyObjectBase& g = Make(170, 500, 300, 1, -1, 10);
    Ticks(g, 11);
    ASSERT_EQ(g.State, 1);
    EXPECT_EQ(g.ParamA, 200);
    EXPECT_EQ(g.ParamB, 320);
    PlaceHeroine(800, 100);
    const ObjectWatch watch;
    Ticks(g, 39);
    const std::vector<cEnemyObjectBase*> gusts = watch.New(406);
    ASSERT_EQ(gusts.size(), 1u);
    EXPECT_FLOAT_EQ(gusts[0]->X, 200);
    EXPECT_FLOAT_EQ(gusts[0]->Y, 260);
    EXPECT_FLOAT_EQ(gusts[0]->Angle, 49152);
    EXPECT_FLOAT_EQ(gusts[0]->Vx, 0);
    EXPECT_EQ(g.State, 1);
    Ticks(g, 10);
    EXPECT_EQ(g.State, 0);
}

TEST_F(BigWitchesTest, ThePinkOnePausesThenRollsSpikesOfParameterThree) {
    // 50 frames of pause, then walking (speed -1, Param2 20) and a cast whose Frame 30 rolls a spike
    // (type 37, Param 3, speed -4) from (DrawX, DrawY - 10). The banner only shows from State 1.
    cEnemyObjectBase& p = Make(168, 500, 300, 0, -1, 20);
    Tick(p);
    EXPECT_EQ(p.Medals, 36);
    Ticks(p, 48);
    EXPECT_EQ(p.State, 0);
    EXPECT_FLOAT_EQ(p.X, 500) << "no movement while pausing";
    Tick(p);  // Frame 50: on into State 1, which runs with Frame 0
    EXPECT_EQ(p.State, 1);
    EXPECT_EQ(p.Frame, 0);
    EXPECT_EQ(p.Dir, 1);
    Ticks(p, 20);
    ASSERT_EQ(p.State, 2);
    const ObjectWatch watch;
    Ticks(p, 30);
    const std::vector<cEnemyObjectBase*> spikes = watch.New(37);
    ASSERT_EQ(spikes.size(), 1u);
    EXPECT_EQ(spikes[0]->Param, 3);
    EXPECT_FLOAT_EQ(spikes[0]->Vx, -4);
    EXPECT_FLOAT_EQ(spikes[0]->X, 500);
    EXPECT_FLOAT_EQ(spikes[0]->Y, 290);
    Ticks(p, 10);
    EXPECT_EQ(p.State, 1);
}

TEST_F(BigWitchesTest, TheOneShotCastsOnTheirFrames) {
    // Each walks left (speed -1) for 10 frames, then casts one shot on its frame; she stands straight left
    // (32768). x +- d is DrawX - d facing left; the view's top is 0, so "above the view" is y -60.
    g_GameState.ViewLeft = 0;
    g_GameState.ViewTop = 0;
    g_GameState.ViewRight = 1280;
    g_GameState.ViewBottom = 720;
    const struct {
        int type, param, frame, mode, kind;
        float speed, x, y, angleLow, angleHigh, accel, life;
    } rows[] = {
        {167, 0, 40, 1, 39, 16, 420, -60, 16384, 16384, 0, 0},      // yellow: lightning
        {167, 1, 40, 7, 36, 13, 480, 290, 32768, 32768, -0.1f, 0},  // yellow: slowing shot ahead
        {169, 0, 30, 13, 3, -4, 480, 280, 0, 0, 0, 0},              // purple: the orb that stays
        {171, 0, 30, 1, 39, 16, 420, -60, 16384, 16384, 0, 0},      // light blue: lightning
        {172, 0, 30, 1, 39, 16, 420, -60, 16384, 16384, 0, 0},      // black: the same Act
        {173, 0, 30, 1, 46, 7, 420, -60, 14384, 18384, 0, 0},       // white: a star within 2000 of down
        {166, 5, 60, 1, 45, 8, 500, 304, 32768, 32768, 0, 120},     // blue Param 5: aimed, life 120
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type * 10 + row.param);
        cCharacterManagerObj.ClearEnemyBullets();
        cEnemyObjectBase& o = Make(row.type, 500, 300, row.param, -1, 10);
        Ticks(o, 10);
        ASSERT_EQ(o.State, 1);
        Ticks(o, row.frame - 1);
        EXPECT_TRUE(ActiveShots().empty());
        Tick(o);
        const std::vector<EnemyBullet*> shots = ActiveShots();
        ASSERT_EQ(shots.size(), 1u);
        const EnemyBullet& b = *shots[0];
        EXPECT_EQ(b.State, row.mode);
        EXPECT_EQ(b.Dir, row.kind);
        EXPECT_FLOAT_EQ(b.Vx, row.speed);
        EXPECT_FLOAT_EQ(b.X, row.x);
        EXPECT_FLOAT_EQ(b.Y, row.y);
        EXPECT_GE(b.Angle16, static_cast<int>(row.angleLow));
        EXPECT_LE(b.Angle16, static_cast<int>(row.angleHigh));
        EXPECT_FLOAT_EQ(b.ParamG, row.accel);
        EXPECT_FLOAT_EQ(b.RespawnParam, row.life);
        o.IsDead = 1;
    }
}

TEST_F(BigWitchesTest, TitlesFollowTheClassForParamZeroAndStayZeroOtherwise) {
    const struct {
        int type, param, title;
    } rows[] = {
        {165, 0, 11}, {166, 0, 12}, {167, 0, 13}, {168, 0, 14}, {169, 0, 15}, {170, 0, 16},
        {171, 0, 17}, {172, 0, 18}, {173, 0, 19}, {165, 1, 0},  {166, 1, 0},  {170, 2, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type * 10 + row.param);
        cEnemyObjectBase& o = Make(row.type, 500, 300, row.param);
        o.State = 1;  // the pink one's banner waits for State 1
        o.Draw();
        EXPECT_EQ(o.MidBossTitle, row.title);
    }
}

TEST_F(BigWitchesTest, ThePinkBannerWaitsForTheEndOfItsPause) {
    // The mid-boss bar's set (222) gets ten 8 x 8 entries, so that its sprites are queued.
    testsupport::GiveAtlas(222, testsupport::RowAtlas<10, 8, 8>(), 128, 8);
    const stImageSet& hud = g_ImageSets[222];
    auto hudDraws = [&hud] {
        int n = 0;
        for (const stDrawRequest& r : g_DrawQueue) n += r.set == &hud ? 1 : 0;
        return n;
    };
    cEnemyObjectBase& pink = Make(168, 500, 300, 0, -1);
    cEnemyObjectBase& red = Make(165, 900, 300);
    for (int state : {0, 1, 2}) {
        SCOPED_TRACE(state);
        pink.State = state;
        ClearDrawQueue();
        pink.Draw();
        EXPECT_EQ(hudDraws() > 0, state >= 1);
        ClearDrawQueue();
        red.State = state;
        red.Draw();
        EXPECT_GT(hudDraws(), 0) << "the others show it from the start";
    }
}

TEST_F(BigWitchesTest, SizesAndScalesOfTheDrawnClasses) {
    // The small-sized four: 22 x 25 without the switch, 24 x 29 with it, drawn at 1.0; the others at 3.0;
    // the ice maiden at 2.0 with her 40 x 66 box and DrawOffsetY -45.
    const struct {
        int type, param;
        float paramG;
        float radius, halfWidth, halfHeight, scale;
    } rows[] = {
        {169, 0, 0, 22, 22, 25, 1}, {169, 0, 1, 24, 24, 29, 1}, {171, 0, 1, 24, 24, 29, 1},
        {172, 0, 0, 22, 22, 25, 1}, {173, 0, 1, 24, 24, 29, 1}, {165, 0, 0, 50, 50, 88, 3},
        {166, 1, 0, 50, 40, 88, 3}, {166, 0, 0, 40, 40, 66, 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type * 10 + static_cast<int>(row.paramG));
        cEnemyObjectBase& o = Make(row.type, 500, 300, row.param, 0, 0, row.paramG);
        Tick(o);
        o.Draw();
        EXPECT_FLOAT_EQ(o.Radius, row.radius);
        EXPECT_FLOAT_EQ(o.HalfWidth, row.halfWidth);
        EXPECT_FLOAT_EQ(o.HalfHeight, row.halfHeight);
        EXPECT_FLOAT_EQ(o.Scale, row.scale);
    }
    EXPECT_FLOAT_EQ(cCharacterManagerObj.Objects.back()->DrawOffsetY, -45);
}

TEST_F(BigWitchesTest, MedalsKeptOrNotByClass) {
    // type, Param, switch, Medals after the first Act and after the second.
    const struct {
        int type, param;
        float paramG;
        int first, second;
    } rows[] = {
        {167, 0, 1, 0, 0},    // yellow: never a medal
        {166, 1, 0, 31, 31},  // blue Param 1: AquaBubble every frame
        {166, 5, 1, 18, 0},   // blue Param 5: only the first frame
        {169, 0, 1, 10, 10},  // purple with the switch at 1: re-armed
        {169, 0, 0, 0, 0},    //
        {170, 1, 1, 32, 32},  // green: set once, then kept
        {171, 0, 1, 2, 2},    //
        {172, 0, 1, 2, 2},    //
        {173, 0, 1, 38, 38},  //
        {168, 0, 0, 36, 36},  // pink: always RollingNeedle
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.type * 10 + row.param);
        cEnemyObjectBase& o = Make(row.type, 500, 300, row.param, 0, 0, row.paramG);
        Tick(o);
        EXPECT_EQ(o.Medals, row.first);
        Tick(o);
        EXPECT_EQ(o.Medals, row.second);
    }
}

TEST_F(BigWitchesTest, AReArmingWitchHitOnTwoFramesDropsTwoMedals) {
    // Purple, Param 0, switch 1: Medals 10 is set again every frame, so a plain shot (weapon 0) on two
    // frames knocks out two AirBound medals (type 13, Param 10).
    cEnemyObjectBase& o = Make(169, 500, 300, 0, 0, 0, 1);
    cPlayerBullet& s = *cCharacterManagerObj.PlayerShots[0];
    const ObjectWatch watch;
    for (int frame = 0; frame < 2; ++frame) {
        Tick(o);
        s.Active = 1;
        s.Kind = 0;
        s.X = 500;
        s.Y = 300;
        s.Damage = 0;
        o.CheckCollision();
        EXPECT_EQ(o.Medals, 0);
        o.Invincible = 0;
    }
    const std::vector<cEnemyObjectBase*> medals = watch.New(13);
    ASSERT_EQ(medals.size(), 2u);
    EXPECT_EQ(medals[0]->Param, 10);
    EXPECT_EQ(medals[1]->Param, 10);
}

TEST_F(BigWitchesTest, ADefeatUnlocksTheDoors) {
    cEnemyObjectBase& door = AddObject(std::make_unique<DoorStandIn>(), 1000, 300);
    cEnemyObjectBase& w = Make(173, 500, 300);
    Tick(w);
    w.Hp = 0;
    w.UpdateStatus();
    EXPECT_EQ(door.ParamD, 0);
    EXPECT_EQ(w.DefeatFrames, 1);
}

}  // namespace
