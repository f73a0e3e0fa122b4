// The pooled enemy shot: the move modes, the crawl round a block, the life and its fade, the wall grace,
// solid objects, water reactions, the contact with the heroine in a play frame, and the look of every kind.
// Expected values are worked out by hand in the comments (sine table: sin 16384 = 1, cos 0 = 1).
#include "game/enemies/enemy_bullet.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/atlas_table.h"
#include "engine/draw_queue.h"
#include "engine/image_set.h"
#include "game/core/character_manager.h"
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

class EnemyBulletTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        g_Scene = eScene::InGame;
    }
    // Launches a shot through the manager and returns it.
    static EnemyBullet& Launch(float x, float y, int move, int kind, float speed, float angle, float step = 0,
                               float life = 0, float turnFrames = 0) {
        CharacterManager& cm = cCharacterManagerObj;
        const int slot = cm.EnemyBulletCursor;
        cm.CreateEnemyBullet(x, y, move, kind, speed, angle, step, life, turnFrames, 0, 1.0f);
        return *cm.EnemyBullets[static_cast<size_t>(slot)];
    }
    // One frame of the shot as the play frame runs it: Act, then CheckCollision.
    static void Frame(EnemyBullet& b) {
        if (!b.IsActive) return;
        b.Act();
        b.CheckCollision();
    }
};

TEST_F(EnemyBulletTest, MoveModesByHand) {
    struct Case {
        const char* name;
        int gravity, move;
        float speed, angle, step, turnFrames;
        int frames;
        float dx, dy, distance;
    } const cases[] = {
        // 3 px a frame straight down: 15 px and 15 of distance in 5 frames.
        {"straight", 1, 1, 3, 16384, 0, 0, 5, 0, 15, 15},
        // Falling at angle 0, speed 2: the extra fall grows 0.14 a frame, 0.14 x (1 + ... + 10) = 7.7 px;
        // the distance counts only the 2 px steps.
        {"falling", 1, 4, 2, 0, 0, 0, 10, 20, 7.7f, 20},
        {"falling reversed", -1, 4, 2, 0, 0, 0, 10, 20, -7.7f, 20},
        // Speeds 1, 1.5, 2, 2.5 move 7 px; the distance counts the new speeds 1.5 + 2 + 2.5 + 3 = 9.
        {"accelerating", 1, 7, 1, 0, 0.5f, 0, 4, 7, 0, 9},
        {"mode 0 stands", 1, 0, 5, 0, 0, 0, 10, 0, 0, 0},
        {"mode 13 stands", 1, 13, 5, 0, 0, 0, 10, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_GameState.GravitySign = c.gravity;
        EnemyBullet& b = Launch(100, 100, c.move, 1, c.speed, c.angle, c.step, 0, c.turnFrames);
        for (int i = 0; i < c.frames; ++i) b.Act();
        EXPECT_NEAR(b.X - 100, c.dx, 1e-3);
        EXPECT_NEAR(b.Y - 100, c.dy, 1e-3);
        EXPECT_NEAR(b.Distance, c.distance, 1e-3);
        b.End();
    }
}

TEST_F(EnemyBulletTest, TurningShotsTurnWhileFrameIsAtMostTurnFrames) {
    // 450 a frame on frames 1 to 78: 78 x 450 = 35100, then no more up to frame 200.
    EnemyBullet& b = Launch(600, 300, 12, 1, 0, 0, 450, 0, 78);
    std::vector<int> at;
    for (int frame = 1; frame <= 200; ++frame) {
        b.Act();
        if (frame == 77 || frame == 78 || frame == 200) at.push_back(b.Angle16);
    }
    EXPECT_EQ(at, (std::vector<int>{34650, 35100, 35100}));
    // Turn frames 0: for ever, 200 x 450 = 90000 (the angle is not wrapped, only read modulo a turn).
    EnemyBullet& c = Launch(600, 300, 12, 1, 0, 0, 450, 0, 0);
    for (int frame = 1; frame <= 200; ++frame) c.Act();
    EXPECT_EQ(c.Angle16, 90000);
}

TEST_F(EnemyBulletTest, AHandZeroCrawlerGoesRightOverABlockAndDownItsSide) {
    // A 3 x 3 block of chips from (200, 200) to (320, 320). The crawler (radius 10, speed 5) sits on the
    // top at x 310. Moving right it meets nothing and turns down (2); moving down it lands on the top
    // (blocked: snapped to 190, turns right, 6). Past the corner (x 330: left edge 320 = block right, no
    // strict overlap) the down step is free and turns left (4); the left step runs into the side (blocked,
    // snapped to x 330) and turns down (2): it walks down the side 5 px every two frames.
    testsupport::LoadChipMap({"###", "###", "###"}, 5, 5);
    EnemyBullet& b = Launch(310, 190, 9, 0, 5, 0);
    b.Angle = 6;
    const std::vector<float> want = {2, 6, 2, 6, 2, 6, 2, 4, 2, 4, 2, 4};
    std::vector<float> codes;
    for (size_t i = 0; i < want.size(); ++i) {
        b.Act();
        codes.push_back(b.Angle);
    }
    EXPECT_EQ(codes, want);
    EXPECT_FLOAT_EQ(b.X, 330);
    EXPECT_FLOAT_EQ(b.Y, 205) << "190, then +5 on frames 10 and 12";
    EXPECT_FLOAT_EQ(b.Distance, 0) << "a crawler's distance never grows";
    EXPECT_EQ(b.IsActive, 1);

    // A hand of neither 0 nor 1 never turns; leaving the map ends the shot.
    EnemyBullet& c = Launch(310, 190, 9, 0, 5, 2);
    c.Angle = 6;
    for (int i = 0; i < 4; ++i) c.Act();
    EXPECT_FLOAT_EQ(c.Angle, 6);
    EXPECT_FLOAT_EQ(c.X, 330);
    EnemyBullet& d = Launch(1255, 300, 9, 0, 5, 0);  // 1275 < 1280, then x 1260: 1280 >= 1280
    d.Angle = 6;
    d.Act();
    EXPECT_EQ(d.IsActive, 1);
    d.Act();
    EXPECT_EQ(d.IsActive, 0);
}

TEST_F(EnemyBulletTest, ALifeFadesOverItsLastTenFramesAndTheShotStillHurtsWhileFading) {
    // Life 30: from frame 20 the alpha falls 15 a frame from 250: 235 on frame 20 ... 100 on frame 29.
    EnemyBullet& b = Launch(600, 300, 0, 1, 0, 0, 0, 30);
    std::vector<int> alphas;
    for (int frame = 1; frame <= 29; ++frame) {
        Frame(b);
        if (frame >= 19) alphas.push_back(b.Alpha);
    }
    EXPECT_EQ(alphas, (std::vector<int>{250, 235, 220, 205, 190, 175, 160, 145, 130, 115, 100}));
    EXPECT_EQ(b.IsActive, 1);
    EXPECT_GT(b.Hp, 0) << "a fading shot still hurts";
    Frame(b);
    EXPECT_EQ(b.IsActive, 0) << "frame 30";

    // Without a life the fixed limit of 1200 frames ends it.
    EnemyBullet& c = Launch(600, 300, 0, 1, 0, 0);
    for (int frame = 1; frame <= 1199; ++frame) Frame(c);
    EXPECT_EQ(c.IsActive, 1);
    EXPECT_EQ(c.Alpha, 250) << "no fade without a life";
    Frame(c);
    EXPECT_EQ(c.IsActive, 0);
}

TEST_F(EnemyBulletTest, AShotFiredInsideAWallPassesRadiusPlus62PixelsThenEnds) {
    // A wall of ten chips on row 5 (y 200-240, x 0-400). Radius 10 (never drawn), 4 px a frame: the
    // distance reaches 10 + 62 = 72 on frame 18, still inside the wall.
    testsupport::LoadChipMap({"##########"}, 0, 5);
    EnemyBullet& b = Launch(20, 220, 1, 1, 4, 0);
    for (int frame = 1; frame <= 17; ++frame) Frame(b);
    EXPECT_EQ(b.IsActive, 1) << "68 px travelled";
    EXPECT_EQ(CountEffects(21), 0);
    Frame(b);
    EXPECT_EQ(b.IsActive, 0);
    EXPECT_EQ(b.Dir, 0);
    EXPECT_EQ(b.State, 0);
    EXPECT_FLOAT_EQ(b.Distance, 0);
    EXPECT_GE(CountEffects(21), 5) << "five sparks per chip met";

    // A crawler is never stopped by walls: its distance stays 0.
    EnemyBullet& c = Launch(20, 220, 9, 0, 0, 5);
    for (int frame = 1; frame <= 30; ++frame) Frame(c);
    EXPECT_EQ(c.IsActive, 1);
}

TEST_F(EnemyBulletTest, SolidObjectsTakeTheElementOfTheShotThatStopsOnThem) {
    auto block = std::make_unique<testsupport::InertStandIn>();
    block->IsSolid = 1;
    cEnemyObjectBase& o = testsupport::AddObject(std::move(block), 600, 300);
    o.RefreshHitBox();
    EnemyBullet& b = Launch(600, 300, 0, 1, 0, 0);
    b.Element = 5;
    b.Distance = 72;  // past the grace
    b.CheckCollision();
    EXPECT_EQ(b.IsActive, 0);
    EXPECT_EQ(o.HitElement, 5);
    EXPECT_EQ(CountEffects(21), 5);
    // Radius + 62 is not yet reached at 71.
    EnemyBullet& c = Launch(600, 300, 0, 1, 0, 0);
    c.Distance = 71;
    c.CheckCollision();
    EXPECT_EQ(c.IsActive, 1);
}

TEST_F(EnemyBulletTest, WaterReactionsByElement) {
    // Thunder makes one water spark (type 509) for its whole flight.
    {
        ObjectWatch watch;
        EnemyBullet& b = Launch(600, 300, 0, 39, 0, 0);
        b.Element = 7;
        b.SparkleHold = 1;
        for (int i = 0; i < 5; ++i) b.Act();
        ASSERT_EQ(watch.New(509).size(), 1u);
        EXPECT_FLOAT_EQ(watch.New(509)[0]->X, 600);
        EXPECT_EQ(b.IsActive, 1);
        b.End();
    }
    // Ice freezes into one IceBullet (421) on its first wet frame from 15, 10 px ahead, and ends.
    {
        ObjectWatch watch;
        EnemyBullet& b = Launch(600, 300, 0, 1, 3, 0);
        b.Element = 5;
        b.SparkleHold = 1;
        for (int i = 0; i < 14; ++i) b.Act();
        EXPECT_TRUE(watch.New(421).empty());
        b.Act();
        ASSERT_EQ(watch.New(421).size(), 1u);
        EXPECT_FLOAT_EQ(watch.New(421)[0]->X, 610);
        EXPECT_FLOAT_EQ(watch.New(421)[0]->Vx, 3) << "the shot's speed";
        EXPECT_EQ(b.IsActive, 0);
    }
    // Fire ages 30 frames a wet frame; bubbles (47, 48) push their life 400 further each wet frame.
    {
        EnemyBullet& b = Launch(600, 300, 0, 40, 0, 0);
        b.Element = 4;
        b.SparkleHold = 1;
        b.Act();
        EXPECT_EQ(b.Frame, 31);
        EnemyBullet& c = Launch(600, 300, 0, 47, 0, 0, 0, 100);
        c.SparkleHold = 1;
        c.Act();
        c.Act();
        EXPECT_FLOAT_EQ(c.RespawnParam, 900);
    }
}

// The heroine at (500, 300) in a whole play frame with a still shot on her.
class EnemyBulletPlayTest : public EnemyBulletTest {
protected:
    void SetUp() override {
        EnemyBulletTest::SetUp();
        testsupport::EnterPlay();
        testsupport::PlaceHeroine(500, 300);
        g_SaveData.Lives[0] = 10;
    }
    static const cEffect* DamageNumber() {
        for (const cEffect* e : cCharacterManagerObj.Effects) {
            if (e->Active && e->Kind == 201) return e;
        }
        return nullptr;
    }
};

TEST_F(EnemyBulletPlayTest, PowerOneAtHazardTwoTakesAHitOfSixty) {
    g_GameState.HazardLevel = 2;
    EnemyBullet& b = Launch(500, 300, 0, 1, 0, 0);  // power 1.0: hazard 2 + 1 = 3, 20 x 3 = 60
    g_GameState.Update();
    EXPECT_EQ(g_GameState.HitsTaken, 1);
    ASSERT_NE(DamageNumber(), nullptr);
    EXPECT_FLOAT_EQ(DamageNumber()->Speed, 6.0f) << "the number shows 60 x 0.1";
    EXPECT_EQ(b.IsActive, 1) << "the shot flies on";
}

TEST_F(EnemyBulletPlayTest, StarInvincibilityEndsTheShotWithoutAHit) {
    g_Player.StarInvincibleTime = 50;
    EnemyBullet& b = Launch(500, 300, 0, 1, 0, 0);
    g_GameState.Update();
    EXPECT_EQ(b.IsActive, 0);
    EXPECT_EQ(g_GameState.HitsTaken, 0);
}

TEST_F(EnemyBulletPlayTest, AUsedUpShotHurtsAgainAfterItsNextLaunch) {
    EnemyBullet& b = Launch(900, 300, 0, 1, 0, 0);
    b.Hp = 0;  // an element hit on a damageable object took its one HP
    b.X = b.DrawX = 500;
    g_GameState.Update();
    EXPECT_EQ(g_GameState.HitsTaken, 0) << "a shot at 0 HP flies on harmless";
    b.End();
    g_Player.DamageInvincibleTime = 0;
    cCharacterManagerObj.EnemyBulletCursor = 0;
    Launch(500, 300, 0, 1, 0, 0);
    g_GameState.Update();
    EXPECT_EQ(g_GameState.HitsTaken, 1);
}

// Every drawn shot kind against its row: hit radius, element, and its first body draw (the glow comes
// first where the kind has one).
class EnemyBulletDrawTest : public EnemyBulletTest {
protected:
    void SetUp() override {
        EnemyBulletTest::SetUp();
        for (int set : {72, 73, 75, 77, 78, 89, 92, 99})
            testsupport::GiveAtlas(set, testsupport::RowAtlas<8, 8, 8>(), 64, 8);
        for (int set : {37, 40, 57})
            g_ImageSets[static_cast<size_t>(set)].handles = {reckit::CreateImage(2048, 1024)};
    }
};

TEST_F(EnemyBulletDrawTest, EachKindDrawsItsGlowAndBodyAndSetsRadiusAndElement) {
    struct Row {
        int kind;
        float radius;
        int element;
        int glow;  // glow width (0: none)
        int set;
        bool atlas;
        float srcX, srcY;  // source corner (image) or entry (atlas: srcX)
        float w, h;        // drawn size (image)
        uint16_t priority;
        size_t draws;
    } const rows[] = {
        {1, 20, 5, 60, 99, true, 0, 0, 0, 0, 38767, 2},
        {3, 24, 0, 70, 57, false, 650, 191, 56, 56, 39762, 2},
        {4, 19, 0, 70, 40, false, 0, 0, 49, 49, 39762, 2},
        {7, 19, 0, 70, 40, false, 147, 0, 49, 49, 39762, 2},
        {8, 12, 0, 80, 40, false, 0, 49, 50, 28, 39762, 2},
        {11, 12, 0, 80, 40, false, 150, 49, 50, 28, 39762, 2},
        {12, 22, 0, 70, 40, false, 72, 78, 50, 50, 39762, 2},
        {15, 22, 0, 70, 40, false, 222, 78, 50, 50, 39762, 2},
        {16, 23, 0, 80, 40, false, 72, 129, 52, 52, 39762, 2},
        {19, 23, 0, 80, 40, false, 228, 129, 52, 52, 39762, 2},
        {20, 23, 0, 80, 40, false, 281, 76, 57, 60, 39762, 2},
        {23, 23, 0, 80, 40, false, 452, 76, 57, 60, 39762, 2},
        {24, 23, 0, 100, 40, false, 200, 1, 74, 74, 39762, 2},
        {27, 23, 0, 100, 40, false, 422, 1, 74, 74, 39762, 2},
        {28, 50, 0, 0, 40, false, 0, 182, 114, 114, 39762, 1},
        {31, 50, 0, 0, 40, false, 342, 182, 114, 114, 39762, 1},
        {32, 24, 0, 70, 40, false, 497, 1, 58, 58, 39762, 2},
        {35, 24, 0, 70, 40, false, 839, 1, 58, 58, 39762, 2},
        {36, 19, 0, 70, 73, true, 1, 0, 0, 0, 39762, 2},
        {37, 20, 8, 60, 37, false, 1077, 0, 58, 58, 38767, 2},
        {38, 10, 3, 60, 57, false, 444, 0, 84, 23, 39762, 3},
        {39, 20, 7, 0, 77, true, 0, 0, 0, 0, 38767, 2},
        {40, 20, 4, 100, 40, false, 457, 216, 78, 52, 39762, 2},
        {41, 40, 4, 100, 40, false, 457, 216, 156, 104, 39762, 2},
        {46, 15, 3, 0, 78, true, 0, 0, 0, 0, 38767, 1},
        {47, 15, 6, 0, 92, true, 0, 0, 0, 0, 38767, 1},
        {48, 15, 6, 0, 92, true, 0, 0, 0, 0, 38767, 2},
        {49, 20, 3, 0, 73, true, 2, 0, 0, 0, 38767, 1},
        {50, 15, 0, 0, 75, true, 1, 0, 0, 0, 38767, 1},
        {51, 30, 0, 0, 75, true, 1, 0, 0, 0, 38767, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.kind);
        ClearDrawQueue();
        EnemyBullet& b = Launch(600, 300, 0, row.kind, 0, 0, 0, 300);
        b.AnimCounter = 1;  // as the draw pass counts before the first draw
        b.Draw();
        EXPECT_FLOAT_EQ(b.Radius, row.radius);
        EXPECT_EQ(b.Element, row.element);
        ASSERT_EQ(g_DrawQueue.size(), row.draws);
        size_t body = 0;
        if (row.glow) {
            const stDrawRequest& g = g_DrawQueue[0];
            EXPECT_EQ(g.set, &g_ImageSets[57]);
            EXPECT_FLOAT_EQ(g.src.x, 550);
            EXPECT_FLOAT_EQ(g.src.y, 190);
            EXPECT_FLOAT_EQ(g.dst.w, static_cast<float>(row.glow));
            EXPECT_EQ(g.priority, 39762);
            body = 1;
        }
        const stDrawRequest& r = g_DrawQueue[body];
        EXPECT_EQ(r.set, &g_ImageSets[static_cast<size_t>(row.set)]);
        EXPECT_EQ(r.priority, row.priority);
        if (row.atlas) {
            EXPECT_EQ(r.kind, eDrawRequestKind::Atlas);
            EXPECT_EQ(r.entry, static_cast<uint32_t>(row.srcX));
            EXPECT_TRUE(r.centred);
            EXPECT_FLOAT_EQ(r.x, 600);
            EXPECT_FLOAT_EQ(r.y, 300);
        } else {
            EXPECT_EQ(r.kind, eDrawRequestKind::Image);
            EXPECT_FLOAT_EQ(r.src.x, row.srcX);
            EXPECT_FLOAT_EQ(r.src.y, row.srcY);
            EXPECT_FLOAT_EQ(r.dst.w, row.w);
            EXPECT_FLOAT_EQ(r.dst.h, row.h);
            // Centred on (600, 300) with half the size in whole pixels; the pulse column by its own rule.
            if (row.kind < 20 || row.kind > 23) {
                EXPECT_FLOAT_EQ(r.dst.x, 600 - std::floor(row.w / 2));
                EXPECT_FLOAT_EQ(r.dst.y, 300 - std::floor(row.h / 2));
            } else {
                EXPECT_FLOAT_EQ(r.dst.x, 572) << "p.x - 28";
                EXPECT_FLOAT_EQ(r.dst.y, 270) << "p.y - 60 / 2";
            }
        }
        b.End();
    }
    // Kinds without a picture keep the radius and element they had.
    for (int kind : {0, 2, 42, 43, 44, 52, -3}) {
        ClearDrawQueue();
        EnemyBullet& b = Launch(600, 300, 0, kind, 0, 0);
        b.Radius = 33;
        b.Draw();
        EXPECT_FLOAT_EQ(b.Radius, 33) << kind;
        EXPECT_EQ(b.Element, 0);
        EXPECT_TRUE(g_DrawQueue.empty());
        b.End();
    }
}

TEST_F(EnemyBulletDrawTest, KindThirtyEightLeansTowardFallingFromItsTwentiethFrame) {
    EnemyBullet& b = Launch(600, 300, 0, 38, 0, 0);
    b.Frame = 19;
    b.Draw();
    EXPECT_EQ(b.Angle16, 0);
    b.Frame = 20;
    b.Draw();
    b.Draw();  // also while paused: it is the drawing that turns it
    EXPECT_EQ(b.Angle16, 20);
    b.Angle16 = 16390;
    b.Draw();
    EXPECT_EQ(b.Angle16, 16380);
}

TEST_F(EnemyBulletDrawTest, KindFortyNineFadesTwentyADrawOverItsLastTenFrames) {
    EnemyBullet& b = Launch(600, 300, 0, 49, 0, 0, 0, 100);
    b.Frame = 89;
    b.Draw();
    EXPECT_EQ(b.Alpha, 250);
    b.Frame = 90;
    for (int i = 0; i < 12; ++i) b.Draw();
    EXPECT_EQ(b.Alpha, 10) << "250 - 12 x 20";
    EXPECT_EQ(b.IsActive, 1);
    b.Draw();
    EXPECT_EQ(b.IsActive, 0) << "-10: gone";
}

}  // namespace
