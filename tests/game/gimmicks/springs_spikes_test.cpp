// Springs, spikes, the spiked bar and the gear: the spring launches by direction and gravity, the spike
// sides with and without the Ball spell, the covered bottom edge, the deadly spikes' send-back, the holes
// the gear grinds into a chip block.
#include "game/gimmicks/springs_spikes.h"

#include <gtest/gtest.h>

#include "engine/scene.h"
#include "game/core/character_manager.h"
#include "game/player/player.h"
#include "game/save/save_data.h"
#include "game/scene/game_state.h"
#include "tests/game/player/player_fixture.h"

namespace {

class HazardTest : public playertest::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        g_Scene = eScene::InGame;
    }

    cEnemyObjectBase& Make(int type, float x, float y, int param = 0, float vx = 0, float angle = 0,
                           float param2 = 0) {
        cEnemyObjectBase& o = *testsupport::Spawn({.x = x,
                                                   .y = y,
                                                   .type = type,
                                                   .param = param,
                                                   .speed = vx,
                                                   .angle = angle,
                                                   .param2 = param2,
                                                   .startActive = 1.0f});
        o.RefreshHitBox();
        return o;
    }

    // Her box set by hand: sides around x (half width 15), top and bottom edges as given (swapped under
    // reversed gravity, as her own collision keeps them).
    static void Box(float x, float top, float bottom) {
        cPlayer& p = g_Player;
        p.X = p.PrevX = x;
        p.BoxLeft = x - 15;
        p.BoxRight = x + 15;
        p.BoxTop = top;
        p.BoxBottom = bottom;
    }
};

// Spring at (400, 400), launch speed 12: its box 380..420 both ways (Top 420 and Bottom 380 under reversed
// gravity). Up: Vy -12; down: Vy 12; both hold the jump off (JumpFrame 14 + 2) and recharge AirBound (slot 0
// cooldown 0, slot 1 cooldown 1). Sideways: Vx +-12 and 10 frames without control. Every launch takes her
// off a ladder.
TEST_F(HazardTest, SpringLaunchesHerByDirectionAndGravity) {
    struct Case {
        int Dir, Sign;
        float Top, Bottom;  // her box edges (Top the edge against gravity)
        float Vx, Vy;
        int JumpFrame, Cooldown0, Cooldown1, Pose;
    } cases[] = {
        {8, 1, 326, 380, 0, -12, 16, 0, 1, 8},    // feet exactly on its Top
        {0, 1, 326, 380, 0, -12, 16, 0, 1, 8},    // 0 is up as well
        {8, -1, 381, 327, 0, -12, 16, 0, 1, 8},   // her BoxTop within its Bottom 380 +- 2
        {2, 1, 423, 477, 0, 12, 16, 0, 1, 8},     // head within its Bottom 420 +- 5
        {2, -1, 472, 418, 0, 12, 16, 0, 1, 8},    // her BoxBottom within its Top 420 +- 5
        {6, 1, 373, 427, 12, 0, 0, 50, 50, 6},    // her left side exactly on its right
        {6, -1, 427, 373, 12, 0, 0, 50, 50, 6},   //
        {4, 1, 373, 427, -12, 0, 0, 50, 50, 6},   // her right side exactly on its left
        {4, -1, 427, 373, -12, 0, 0, 50, 50, 6},  //
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Dir << " gravity " << c.Sign);
        cCharacterManagerObj.Objects.clear();
        g_GameState.GravitySign = c.Sign;
        auto& spring = Make(61, 400, 400, 0, 12, static_cast<float>(c.Dir));
        cPlayer& p = g_Player;
        const float x = c.Dir == 6 ? 435.0f : c.Dir == 4 ? 365.0f : 400.0f;
        Box(x, c.Top, c.Bottom);
        p.Vx = p.Vy = 0;
        p.JumpFrame = 0;
        p.OnLadder = 1;
        p.ActionState = 21;  // a climbing pose, facing left
        p.EquippedMagic[0] = p.EquippedMagic[1] = MagicKind::AirBound;
        p.MagicCooldown[0] = p.MagicCooldown[1] = 50;
        p.MoveLockTime = 0;
        spring.CheckCollision();
        EXPECT_FLOAT_EQ(p.Vx, c.Vx);
        EXPECT_FLOAT_EQ(p.Vy, c.Vy);
        EXPECT_EQ(p.JumpFrame, c.JumpFrame);
        EXPECT_EQ(p.MagicCooldown[0], c.Cooldown0);
        EXPECT_EQ(p.MagicCooldown[1], c.Cooldown1);
        EXPECT_EQ(p.OnLadder, 0);
        EXPECT_EQ(p.ActionState, c.Pose + 1);  // facing kept
        EXPECT_EQ(p.MoveLockTime, c.Vx != 0 ? 10 : 0);
        EXPECT_EQ(spring.Dir, 10);
    }
}

TEST_F(HazardTest, SpringMissesHerOnePixelOff) {
    auto& spring = Make(61, 400, 400, 0, 12, 8);
    Box(400, 327, 381);
    g_Player.Vy = 0;
    spring.CheckCollision();
    EXPECT_FLOAT_EQ(g_Player.Vy, 0.0f);
    EXPECT_EQ(spring.Dir, 0);
}

// Only objects with the spring flag are launched: Vy -(12 x 0.8), 2 px up.
TEST_F(HazardTest, SpringLaunchesOnlyObjectsWithTheSpringFlag) {
    auto& spring = Make(61, 400, 400, 0, 12, 8);
    for (const int flag : {1, 0}) {
        SCOPED_TRACE(flag);
        auto& o = Make(1, 400, 360);
        o.HalfWidth = o.HalfHeight = 20;
        o.RefreshHitBox();  // box 340..380: its bottom on the spring's top
        o.IsActive = 1;
        o.WorkFlag2 = static_cast<uint8_t>(flag);
        o.Vy = 0;
        spring.CheckCollision();
        EXPECT_FLOAT_EQ(o.Vy, flag ? -9.6f : 0.0f);
        EXPECT_FLOAT_EQ(o.Y, flag ? 358.0f : 360.0f);
        o.IsActive = 0;
    }
}

// Spike block at (420, 420), box 400..440 both ways. Each case sets her box, speed, ground and spell.
TEST_F(HazardTest, SpikeSidesWithAndWithoutTheBall) {
    struct Case {
        const char* Name;
        int Side, Sign;
        bool Ball;
        float X, Top, Bottom, Vx, Vy;
        int OnGround;
        bool Hurts;
    } cases[] = {
        {"top, ball, standing still", 8, 1, true, 420, 346, 400, 0, 0, 1, true},
        {"top, ball, 1 px in", 8, 1, true, 420, 347, 401, 0, 0, 1, true},
        {"top, ball, 2 px in", 8, 1, true, 420, 348, 402, 0, 0, 1, false},
        {"top, ball, in the air", 8, 1, true, 420, 346, 400, 0, 0, 0, false},
        {"top, landing 3 px above at Vy 4", 8, 1, false, 420, 343, 397, 0, 4, 1, true},
        {"top, 3 px above at Vy 2", 8, 1, false, 420, 343, 397, 0, 2, 1, false},
        {"top reversed, no ball, head on its bottom, Vy > 0", 8, -1, false, 420, 400, 346, 0, 1, 0, true},
        {"top reversed, no ball, Vy 0", 8, -1, false, 420, 400, 346, 0, 0, 0, false},
        {"bottom, head 1 px below, rising", 2, 1, false, 420, 441, 495, 0, -1, 0, true},
        {"bottom, head 1 px below, falling", 2, 1, false, 420, 441, 495, 0, 1, 0, false},
        {"bottom reversed, feet on its top, ball", 2, -1, true, 420, 494, 440, 0, 1, 0, true},
        {"bottom reversed, feet on its top, no ball, falling", 2, -1, false, 420, 494, 440, 0, 1, 0, false},
        {"left, walking in", 4, 1, false, 386, 400, 440, 2, 0, 1, true},
        {"left, walking away", 4, 1, false, 386, 400, 440, -1, 0, 1, false},
        {"right, walking in", 6, 1, false, 455, 400, 440, -2, 0, 1, true},
        {"right, 1 px off", 6, 1, false, 456, 400, 440, -2, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        cCharacterManagerObj.Objects.clear();
        g_GameState.GravitySign = c.Sign;
        cPlayer& p = g_Player;
        p.DamageInvincibleTime = 0;
        p.Returning = 0;
        auto& spike = Make(65, 420, 420, c.Side);
        Box(c.X, c.Top, c.Bottom);
        p.Vx = c.Vx;
        p.Vy = c.Vy;
        p.OnGround = static_cast<uint8_t>(c.OnGround);
        Spell(c.Ball ? MagicKind::Ball : MagicKind::None);
        const int lives = Lives();
        spike.CheckCollision();
        EXPECT_EQ(Lives(), c.Hurts ? lives - 1 : lives);
    }
}

// The bottom spikes next to a solid cell: beside the block (outside 400..440) she is covered by the
// neighbour; under the block she is hurt. Cells beyond the grid's sides are never solid.
TEST_F(HazardTest, SpikeBottomCoveredByASolidNeighbour) {
    struct Case {
        float SpikeX, HerX;
        bool NeighbourSolid, Hurts;
    } cases[] = {
        {420, 445, true, false},      // right of it, cell 11 solid
        {420, 445, false, true},      // right of it, cell 11 open
        {420, 430, true, true},       // under it
        {420, 395, true, false},      // left of it, cell 9 solid
        {20, 5, false, true},         // column 0: the cell left of it is outside the grid
        {15980, 15995, false, true},  // column 399: the cell right of it is outside the grid
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.HerX);
        cCharacterManagerObj.Objects.clear();
        g_GameState.ClearCollisionGrid();
        g_Player.Returning = 0;
        g_Player.DamageInvincibleTime = 0;
        auto& spike = Make(67, c.SpikeX, 420, 2);
        if (c.NeighbourSolid) {
            g_GameState.SetGridCell(spike.GridCol + 1, 10, eGridCell::Solid);
            g_GameState.SetGridCell(spike.GridCol - 1, 10, eGridCell::Solid);
        }
        Box(c.HerX, 441, 495);
        g_Player.X = c.HerX;
        g_Player.Vy = -1;
        const int lives = Lives();
        spike.CheckCollision();
        EXPECT_EQ(Lives(), c.Hurts ? lives - 1 : lives);
    }
}

TEST_F(HazardTest, NormalSpikesSpareHerWhileInvincible) {
    auto& spike = Make(65, 420, 420, 8);
    Box(420, 346, 400);
    Spell(MagicKind::Ball);
    g_Player.OnGround = 1;
    g_Player.DamageInvincibleTime = 1;
    const int lives = Lives();
    spike.CheckCollision();
    EXPECT_EQ(Lives(), lives);
    EXPECT_EQ(g_Player.Returning, 0);
}

// The deadly spikes send her back even while invincible after a hit, then without a life lost.
TEST_F(HazardTest, DeadlySpikesSendHerBackAlsoDuringInvincibility) {
    for (const int invincible : {0, 40}) {
        SCOPED_TRACE(invincible);
        cCharacterManagerObj.Objects.clear();
        auto& spike = Make(69, 420, 420, 8);  // half height 16: box 404..436
        Box(420, 350, 404);
        Spell(MagicKind::Ball);
        g_Player.OnGround = 1;
        g_Player.Returning = 0;
        g_Player.DamageInvincibleTime = invincible;
        const int lives = Lives();
        spike.CheckCollision();
        EXPECT_EQ(g_Player.Returning, 1);
        EXPECT_EQ(Lives(), invincible ? lives : lives - 1);
    }
}

// The harder mode (never seen in play) hurts through the invincibility and does not send her back itself.
TEST_F(HazardTest, DeadlySpikesInTheHarderModeHitThroughInvincibility) {
    g_GlobalSave.EnjoyMode = 0;
    auto& spike = Make(69, 420, 420, 8);
    Box(420, 350, 404);
    Spell(MagicKind::Ball);
    g_Player.OnGround = 1;
    g_Player.DamageInvincibleTime = 40;
    const int lives = Lives();
    spike.CheckCollision();
    EXPECT_EQ(Lives(), lives - 1);
}

TEST_F(HazardTest, SpikedBarTurnsHalfAsFastUnderSlowAndWrapsAtOneTurn) {
    auto& bar = Make(120, 400, 400, 0, 0, 65000, 1000);
    bar.ParamD = 100;
    bar.ParamA = 10;
    bar.Act();
    EXPECT_FLOAT_EQ(bar.Angle, 464.0f);  // 65000 + 1000 - 65536
    EXPECT_EQ(bar.Angle16, 464);
    EXPECT_FLOAT_EQ(bar.HalfWidth, 100.0f);
    EXPECT_FLOAT_EQ(bar.HalfHeight, 10.0f);
    g_GameState.SlowFrames = 3;
    bar.Act();
    EXPECT_FLOAT_EQ(bar.Angle, 964.0f);
}

// A 3 x 3 block of chips in columns 10-12, rows 10-12. The gear (radius 30) at the centre of chip (11, 10)
// reaches chips whose centres are within 20 + 30 = 50: that one and its three neighbours at 40 (not the
// diagonals at 56.6). Their cells empty; the chips under the hole are on an edge again and collide.
TEST_F(HazardTest, GearGrindsAHoleIntoAChipBlock) {
    for (int row = 10; row <= 12; ++row) Chips(row, 10, 12);
    auto chipAt = [](int column, int row) -> cMapHitObjectBase* {
        for (auto& c : cCharacterManagerObj.MapHitObjects)
            if (c->Column == column && c->Row == row) return c.get();
        return nullptr;
    };
    ASSERT_NE(chipAt(11, 11), nullptr);
    EXPECT_EQ(chipAt(11, 11)->Collides, 0);  // inside the block
    auto& gear = Make(142, 460, 420);
    gear.CheckCollision();
    struct Cell {
        int Column, Row;
        bool Gone;
    } cells[] = {{11, 10, true},  {10, 10, true},  {12, 10, true}, {11, 11, true},
                 {10, 11, false}, {12, 11, false}, {11, 12, false}};
    for (const Cell& c : cells) {
        SCOPED_TRACE(testing::Message() << c.Column << "," << c.Row);
        EXPECT_EQ(chipAt(c.Column, c.Row)->RemoveFlag, c.Gone ? 1 : 0);
        EXPECT_EQ(g_GameState.GetGridCell(c.Column, c.Row), c.Gone ? eGridCell::Empty : eGridCell::Solid);
        if (!c.Gone) {
            EXPECT_EQ(chipAt(c.Column, c.Row)->Collides, 1);
        }
    }
}

// An object it meets is destroyed and, a solid block with a cell, leaves its own cell empty; doors stay.
TEST_F(HazardTest, GearDestroysObjectsButNotDoors) {
    auto& spring = Make(61, 700, 420);  // cell (17, 10), marked Solid by the factory
    ASSERT_EQ(g_GameState.GetGridCell(17, 10), eGridCell::Solid);
    auto& door = Make(200, 760, 420);
    auto& gear = Make(142, 730, 420);  // 30 from both: within 20 + 30
    gear.CheckCollision();
    EXPECT_EQ(spring.IsDead, 1);
    EXPECT_EQ(g_GameState.GetGridCell(17, 10), eGridCell::Empty);
    EXPECT_EQ(door.IsDead, 0);
    EXPECT_EQ(gear.IsDead, 0);
}

// It waits Param2 frames, then travels along Angle at Vx.
TEST_F(HazardTest, GearWaitsThenTravels) {
    auto& gear = Make(142, 400, 400, 0, 3, 0, 10);
    gear.Frame = 9;
    gear.Act();
    EXPECT_FLOAT_EQ(gear.X, 400.0f);
    gear.Frame = 10;
    gear.Act();
    EXPECT_FLOAT_EQ(gear.X, 403.0f);
}

}  // namespace
