// The jellyfish and the hermit crabs: a table per family of the rule each kind adds to walking, with the
// frame counts and speeds worked out by hand in the comments. Frame is advanced by hand before each Act,
// as the activation pass does.
#include "game/enemies/jellyfish.h"

#include <gtest/gtest.h>

#include <memory>
#include <typeinfo>

#include "game/core/character_manager.h"
#include "game/enemies/hermit_crabs.h"
#include "game/player/player.h"
#include "game/scene/game_state.h"
#include "tests/support/enemy_fixture.h"

namespace {

using testsupport::CountEffects;
using testsupport::Spawn;

class WalkerTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        g_Scene = eScene::InGame;
        testsupport::PlaceHeroine(1000, 300);
    }
    // Frame + 1, then Act: one frame of the object as the play frame runs it.
    static void Tick(cEnemyObjectBase& o) {
        ++o.Frame;
        o.Act();
    }
};

TEST_F(WalkerTest, HoppersAndLedgeJumpersUseTheirSpeedsInBothGravities) {
    // The hop: -9 on a landing whatever the gravity (MoveWithGravity runs first). The ledge jump: Vy =
    // sign x -10 on a landing at a ledge (Vx 0 counts as at a ledge), then the step adds 0.3 x sign.
    struct Case {
        int type, gravity;
        float wantVy;
    } const cases[] = {
        {4, 1, -9}, {4, -1, -9}, {110, 1, -9}, {110, -1, -9}, {3, 1, -9.7f}, {3, -1, 9.7f}, {111, 1, -9.7f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.type << " " << c.gravity);
        g_GameState.GravitySign = c.gravity;
        cEnemyObjectBase& o = Spawn(c.type, 600, 300);
        o.Landed = 1;
        Tick(o);
        EXPECT_NEAR(o.Vy, c.wantVy, 1e-5);
        o.IsDead = 1;
    }
    // Not landed: no hop, only the fall (0 + 0.3).
    g_GameState.GravitySign = 1;
    cEnemyObjectBase& o = Spawn(4, 600, 300);
    Tick(o);
    EXPECT_FLOAT_EQ(o.Vy, 0.3f);
}

TEST_F(WalkerTest, TheSleeperWakesAtItsDistanceAndTurnsTowardTheHeroine) {
    struct Case {
        float angle, heroineX;
        bool wakes;
    } const cases[] = {
        {0, 800, true},                                         // 200 px (the default) across
        {0, 801, false},                                        // 201
        {400, 1000, true}, {400, 1001, false}, {0, 400, true},  // on its left: it turns from +2 to -2
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.angle << " " << c.heroineX);
        testsupport::PlaceHeroine(c.heroineX, 300);
        cEnemyObjectBase& o = Spawn(7, 600, 300, 0, 2, c.angle);
        Tick(o);
        EXPECT_EQ(o.State, c.wakes ? 1 : 0);
        EXPECT_FLOAT_EQ(o.X, 600) << "asleep it does not move; awake from the next frame";
        EXPECT_FLOAT_EQ(o.Vx, c.wakes && c.heroineX < 600 ? -2 : 2);
        o.IsDead = 1;
    }
}

TEST_F(WalkerTest, TheElectricJellyfishShocksForOneFiftyFramesAndTestsAgainOneSixtyLater) {
    testsupport::PlaceHeroine(741, 300);  // 141 across
    cEnemyObjectBase& o = Spawn(6, 600, 300);
    int shockedAt = 0;
    for (int i = 1; i <= 10 && !shockedAt; ++i) {
        Tick(o);
        if (o.State == 1) shockedAt = i;
    }
    EXPECT_EQ(shockedAt, 10) << "the distance is tested on the tenth frame";
    EXPECT_EQ(o.IsRideable, 1);
    int frames = 0;
    while (o.State == 1 && frames < 1000) {
        Tick(o);
        ++frames;
    }
    EXPECT_EQ(frames, 150);
    // Sparks on every third frame of the 150: 50 of each kind.
    EXPECT_EQ(CountEffects(56), 50);
    EXPECT_EQ(CountEffects(52), 50);
    EXPECT_EQ(o.Frame, -150);
    frames = 0;
    while (o.State == 0 && frames < 1000) {
        Tick(o);
        ++frames;
    }
    EXPECT_EQ(frames, 160) << "-150 up to the test at 10";
    // 142 across: no shock.
    testsupport::PlaceHeroine(742, 300);
    cEnemyObjectBase& far = Spawn(6, 600, 300);
    for (int i = 0; i < 30; ++i) Tick(far);
    EXPECT_EQ(far.State, 0);
}

TEST_F(WalkerTest, ARespawningElectricJellyfishHidesForOneFiftyOneFramesAfterAShock) {
    testsupport::EnterPlay();
    testsupport::PlaceHeroine(700, 300);
    cEnemyObjectBase& o = *Spawn({.x = 600, .y = 300, .type = 6, .respawn = 1.0f, .startActive = 1.0f});
    o.Frame = -150;  // as a shock ends
    int hidden = 0;
    bool sparkle = false;
    while (o.Frame < 1 && hidden < 1000) {
        g_GameState.Update();
        ++hidden;
        if (o.Frame == -60) sparkle = CountEffects(104) > 0;  // the respawn sparkle at -60
    }
    EXPECT_EQ(hidden, 151) << "-150 up to 1";
    EXPECT_TRUE(sparkle);
}

TEST_F(WalkerTest, BigJellyfishPushTheHeroineAwayWithinFortyPixels) {
    struct Case {
        float heroineX;
        int star;
        float wantVx;
    } const cases[] = {
        {630, 0, 13}, {570, 0, -13}, {640, 0, 13}, {641, 0, 0}, {630, 50, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.heroineX);
        testsupport::PlaceHeroine(c.heroineX, 300);
        g_Player.Vx = 0;
        g_Player.StarInvincibleTime = c.star;
        cEnemyObjectBase& o = Spawn(108, 600, 300);
        o.CheckCollision();
        EXPECT_FLOAT_EQ(g_Player.Vx, c.wantVx);
        EXPECT_EQ(o.HurtsPlayer, 0);
        o.IsDead = 1;
    }
}

TEST_F(WalkerTest, TheLedgeTurnTestsOnlyOnALandingOrTheFirstFrameInTheAir) {
    // A jellyfish standing on nothing counts as at a ledge.
    struct Case {
        uint8_t landed;
        int ledgeTimer;
        float wantVx;
    } const cases[] = {{1, 5, -2}, {0, 0, -2}, {0, 3, 2}};
    for (const Case& c : cases) {
        cEnemyObjectBase& o = Spawn(2, 600, 300, 0, 2);
        auto& j = dynamic_cast<NotFallKurage&>(o);
        j.Landed = c.landed;
        j.LedgeTimer = c.ledgeTimer;
        j.NoContact = 1;  // keep this frame's flags as set
        j.CheckCollision();
        EXPECT_FLOAT_EQ(j.Vx, c.wantVx) << int(c.landed) << " " << c.ledgeTimer;
        o.IsDead = 1;
    }
}

TEST_F(WalkerTest, ANotFallingJellyfishWalksBackAndForthOnALedge) {
    // A ledge of three chips on row 10 (x 400-520, top 400); the jellyfish walks right at 2 px a frame.
    testsupport::LoadChipMap({"###"}, 10, 10);
    testsupport::EnterPlay();
    testsupport::PlaceHeroine(100, 100);
    cEnemyObjectBase& o = Spawn(2, 460, 380, 0, 2);
    bool turnedRight = false, turnedLeft = false;
    for (int i = 0; i < 200; ++i) {
        const float vx = o.Vx;
        g_GameState.Update();
        if (vx > 0 && o.Vx < 0) turnedRight = true;
        if (vx < 0 && o.Vx > 0) turnedLeft = true;
    }
    EXPECT_TRUE(turnedRight);
    EXPECT_TRUE(turnedLeft);
    EXPECT_FLOAT_EQ(o.Y, 380) << "still on the ledge";
    EXPECT_GE(o.X, 400);
    EXPECT_LE(o.X, 520);
}

TEST_F(WalkerTest, TheJumpingCrabJumpsWithHerFirstJumpFrameInReach) {
    struct Case {
        float heroineX, heroineY;
        int jumpFrame, gravity;
        bool jumps;
    } const cases[] = {
        {760, 300, 1, 1, true},   // 160 across
        {761, 300, 1, 1, false},  // 161
        {440, 420, 1, 1, true},   // 160 left, 120 down
        {600, 421, 1, 1, false},  // 121 down
        {700, 300, 2, 1, false},  // a jump already under way
        {700, 300, 1, -1, true},  // reversed: +11
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.heroineX << "," << c.heroineY << " " << c.jumpFrame);
        g_GameState.GravitySign = c.gravity;
        testsupport::PlaceHeroine(c.heroineX, c.heroineY);
        g_Player.JumpFrame = c.jumpFrame;
        cEnemyObjectBase& o = Spawn(101, 600, 300);
        o.Frame = 4;
        Tick(o);
        EXPECT_EQ(o.State, c.jumps ? 1 : 0);
        if (c.jumps) {
            EXPECT_FLOAT_EQ(o.Vy, -11.0f * static_cast<float>(c.gravity));
        }
        o.IsDead = 1;
    }
}

TEST_F(WalkerTest, TheLandingCrabChargesAtSixAndResumesItsOwnSpeed) {
    struct Case {
        float speed;
        float chargeVx, afterVx;
    } const cases[] = {
        {0, -6, 0},  // placed still: charges left, stops dead
        {2, 6, 2},
        {-2, -6, -2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.speed);
        testsupport::PlaceHeroine(900, 300);
        g_Player.OnGround = 1;
        cEnemyObjectBase& o = Spawn(102, 600, 300, 0, c.speed);
        Tick(o);
        EXPECT_EQ(o.State, 2);
        EXPECT_FLOAT_EQ(o.Vx, c.chargeVx);
        EXPECT_EQ(o.Emote, 1);
        g_Player.OnGround = 0;  // she jumps: the charge ends
        Tick(o);
        EXPECT_EQ(o.State, 1);
        EXPECT_FLOAT_EQ(o.Vx, c.afterVx);
        o.IsDead = 1;
    }
    // 31 px below her height: no charge.
    testsupport::PlaceHeroine(900, 269);
    g_Player.OnGround = 1;
    cEnemyObjectBase& o = Spawn(102, 600, 300, 0, 2);
    Tick(o);
    EXPECT_EQ(o.State, 0);
}

TEST_F(WalkerTest, APlainCrabWalksOneEightyFramesAndHidesOneTwenty) {
    cEnemyObjectBase& o = Spawn(100, 600, 300, 0, 1);
    int walked = 0;
    while (o.State == 0 && walked < 1000) {
        Tick(o);
        ++walked;
    }
    int hidden = 0;
    while (o.State == 1 && hidden < 1000) {
        Tick(o);
        ++hidden;
    }
    EXPECT_EQ(walked, 180);
    EXPECT_EQ(hidden, 120);
}

TEST_F(WalkerTest, EveryJellyfishAndCrabIdMakesItsClass) {
    struct Case {
        int type;
        const std::type_info& cls;
        int kind;
    } const cases[] = {
        {1, typeid(NormalKurage), 1},
        {44, typeid(NormalKurage), 1},
        {2, typeid(NotFallKurage), 2},
        {3, typeid(FallDistanceKurage), 3},
        {4, typeid(JumpKurage), 4},
        {5, typeid(ToughKurage), 5},
        {6, typeid(BiribiriKurage), 6},
        {7, typeid(DistanceKurage), 7},
        {108, typeid(NormalKurage_Big), 108},
        {109, typeid(NotFallKurage_Big), 109},
        {110, typeid(DistanceKurage_Big), 111},  // the kinds of 110 and 111 are each other's type ids
        {111, typeid(FallDistanceKurage_Big), 110},
        {112, typeid(ToughKurage_Big), 112},
        {113, typeid(BiribiriKurage_Big), 113},
        {100, typeid(NormalYadokari), 100},
        {101, typeid(JumpYadokari), 101},
        {102, typeid(ChakuchiHannouYadokari), 102},
    };
    for (const Case& c : cases) {
        cEnemyObjectBase& o = Spawn(c.type, 600, 300);
        EXPECT_TRUE(typeid(o) == c.cls) << c.type;
        EXPECT_EQ(o.Kind, c.kind) << c.type;
    }
}

}  // namespace
