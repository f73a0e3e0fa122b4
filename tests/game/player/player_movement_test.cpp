// The heroine's input and movement, frame by frame on small maps: running, falling, the ball's bounce and
// jump, water speeds and ladders. Hold counters are stated as the main loop leaves them (1 = the second
// frame the button is down).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "tests/game/player/player_fixture.h"

namespace {

using playertest::Hold;
using playertest::PlayerFixture;

class PlayerMovementTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        Chips(10, 0, 31);  // a floor, top at y 400, across the view
    }
};

// Running right with Fire from rest: + RunAccel 0.8 each held frame; 0.8 x 8 = 6.4 on the 8th; the 9th
// would be 7.2, inside [6.5, 6.5 + 0.8], so it becomes RunSpeed 6.5.
TEST_F(PlayerMovementTest, RunStartReachesRunSpeedOnTheNinthHeldFrame) {
    Spell(MagicKind::Fire);
    StandAt(300, 400);
    for (int held = 1; held <= 9; ++held) {
        Hold(eKeySlot::Right) = held;
        Frame();
        const float expected = held <= 8 ? 0.8f * static_cast<float>(held) : 6.5f;
        EXPECT_NEAR(expected, g_Player.Vx, 1e-4) << held;
        EXPECT_EQ(370.0f, g_Player.Y) << held;
        EXPECT_EQ(1, g_Player.OnGround);
    }
    EXPECT_NEAR(6.5f, g_Player.Vx, 1e-6);
}

// From rest in the air, Fire: + 0.3 while abs(Vy) <= 1.5 (so up to 1.5 and from 1.5 to 1.8), then + 0.65,
// capped at 9.
TEST_F(PlayerMovementTest, FallFromRestFollowsTheApexAndFallGravity) {
    Spell(MagicKind::Fire);
    const int x = 300, y = 100;
    g_Player.SetPosition(&x, &y);
    const float expected[] = {0.3f,  0.6f, 0.9f,  1.2f, 1.5f,  1.8f, 2.45f, 3.1f, 3.75f, 4.4f,
                              5.05f, 5.7f, 6.35f, 7.0f, 7.65f, 8.3f, 8.95f, 9.0f, 9.0f};
    for (size_t i = 0; i < std::size(expected); ++i) {
        Frame();
        EXPECT_NEAR(expected[i], g_Player.Vy, 1e-4) << "frame " << i + 1;
    }
}

// A ball falling at its cap (10 + FallFrames / 11 = 10 for a short fall) lands, bounces at 10 x -0.9 = -9
// and, with Jump released, rises by the ball gravity (0.75 beyond 1.5, 0.35 within): 8.25 + 7.5 + ... +
// 1.5 = 48.75, then 1.15 + 0.8 + 0.45 + 0.1 = 2.5, in all 51.25 px.
TEST_F(PlayerMovementTest, BallAtItsCapBouncesAndRisesFiftyOnePixels) {
    Spell(MagicKind::Ball);
    StandAt(300, 395);  // bottom at 395, 5 above the floor
    g_Player.OnGround = 0;
    g_Player.Vy = 10;
    g_Player.FallFrames = 5;
    Frame();
    EXPECT_EQ(370.0f, g_Player.Y);
    EXPECT_FLOAT_EQ(-9.0f, g_Player.Vy);
    EXPECT_EQ(0.5f, g_Player.BallSquash);
    float top = g_Player.Y;
    for (int frame = 0; frame < 40 && g_Player.Vy <= 0; ++frame) {
        Frame();
        top = std::min(top, g_Player.Y);
    }
    EXPECT_NEAR(370.0f - 51.25f, top, 1e-3);
}

TEST_F(PlayerMovementTest, FireIgnoresJumpAndBallJumpsAtOnce) {
    Spell(MagicKind::Fire);
    StandAt(300, 400);
    for (int held = 1; held <= 5; ++held) {
        Hold(eKeySlot::Jump) = held;
        Frame();
        EXPECT_EQ(370.0f, g_Player.Y);
        EXPECT_EQ(0.0f, g_Player.Vy);
        EXPECT_EQ(0, g_Player.Jumping);
    }
    // Ball with Jump held: take-off -12 (no fall bonus); the held lift makes -12.6, which snaps back to
    // -JumpSpeed in (-15, -12]; then gravity 0.75: -11.25.
    Spell(MagicKind::Ball);
    Hold(eKeySlot::Jump) = 6;
    Frame();
    EXPECT_FLOAT_EQ(-11.25f, g_Player.Vy);
    EXPECT_FLOAT_EQ(370.0f - 11.25f, g_Player.Y);
    EXPECT_EQ(1, g_Player.JumpFrame);
    EXPECT_EQ(1, g_Player.Jumping);
}

// 100 frames of fall: bonus 100 / 11.0 = 9.0909..., lift frames 15 + (100 - 31) = 84; on a slope x 0.9 and
// truncate(84 x 0.8) = 67.
TEST_F(PlayerMovementTest, LongFallLandingLaunchesHigher) {
    for (const bool slope : {false, true}) {
        g_Player = cPlayer{};
        Spell(MagicKind::Ball);
        StandAt(300, 400);
        g_Player.FallFrames = 100;
        g_Player.SlopeUpRight = slope ? 45 : 0;
        Hold(eKeySlot::Jump) = 3;
        g_Player.UpdateInput();
        const double speed = 12 + 100 / 11.0;
        EXPECT_NEAR(-speed * (slope ? 0.9 : 1.0), g_Player.Vy, 1e-4);
        EXPECT_EQ(slope ? 67 : 84, g_Player.JumpFrameMax);
    }
}

// In water the ground speeds 5..8 drop to the water's 5; faster motion (a spring's) is left alone.
TEST_F(PlayerMovementTest, WaterClampsTheBallRangeToTheWaterSpeed) {
    Spell(MagicKind::Fire);
    struct Case {
        float before, after;
    };
    for (const Case c : {Case{7, 5}, Case{-7, -5}, Case{9, 9}, Case{-9, -9}, Case{8, 5}, Case{4, 4}}) {
        g_Player.InWater = 1;
        g_Player.OnGround = 0;
        g_Player.Vx = c.before;
        g_Player.UpdateInput();
        EXPECT_EQ(c.after, g_Player.Vx) << c.before;
    }
}

// Walking on the flat with Right held: 6 snaps to WalkSpeed 4; 8.5 (not clipped by the normal set, which
// only takes 6.5 < Vx < 8) first loses Friction 0.7 and, at 7.8 still above RunSpeed, keeps it.
TEST_F(PlayerMovementTest, WalkingSnapsDownToWalkSpeed) {
    Spell(MagicKind::Fire);
    struct Case {
        float before, after;
    };
    for (const Case c : {Case{6, 4}, Case{8.5f, 7.8f}, Case{3, 3.4f}}) {
        StandAt(300, 400);
        g_Player.Vx = c.before;
        Hold(eKeySlot::Walk) = 1;
        Hold(eKeySlot::Right) = 1;
        g_Player.UpdateInput();
        EXPECT_NEAR(c.after, g_Player.Vx, 1e-5) << c.before;
        EXPECT_EQ(0, g_Player.Running);
    }
}

class PlayerLadderTest : public PlayerMovementTest {
protected:
    void SetUp() override {
        PlayerMovementTest::SetUp();
        auto ladder = std::make_unique<cEnemyObjectBase>();
        ladder->IsActive = 1;
        ladder->IsLadder = 1;
        ladder->Left = 280;
        ladder->Right = 320;
        ladder->Top = 200;
        ladder->Bottom = 400;
        cCharacterManagerObj.Objects.push_back(std::move(ladder));
        Spell(MagicKind::Fire);
        const int x = 300, y = 300;
        g_Player.SetPosition(&x, &y);
        g_Player.HalfHeight = 30;
        g_Player.RefreshHitBox();
    }
};

TEST_F(PlayerLadderTest, UpClimbsFivePixelsAFrame) {
    Hold(eKeySlot::Up) = 1;
    g_Player.ResetContacts();
    g_Player.UpdateCollision();
    ASSERT_EQ(1, g_Player.OnLadder);  // touched with Up held
    Hold(eKeySlot::Up) = 2;
    g_Player.UpdateInput();
    EXPECT_EQ(112, g_Player.ActionState);
    EXPECT_EQ(-5.0f, g_Player.Vy);
    g_Player.UpdatePhysics();
    EXPECT_EQ(295.0f, g_Player.Y);  // no gravity on the ladder
    // Walk held: Left and Right do nothing.
    Hold(eKeySlot::Up) = 0;
    Hold(eKeySlot::Walk) = 1;
    Hold(eKeySlot::Right) = 1;
    g_Player.UpdateInput();
    EXPECT_EQ(0.0f, g_Player.Vx);
    Hold(eKeySlot::Walk) = 0;
    g_Player.UpdateInput();
    EXPECT_EQ(3.0f, g_Player.Vx);
}

// Jump with Down held drops her off; Down then reads as not held from -15 up to 0 and takes hold again
// on its 16th frame (counter 1).
TEST_F(PlayerLadderTest, DropWithDownAndJumpWaitsSixteenFramesToRegrab) {
    g_Player.OnLadder = 1;
    g_Player.JumpFrameMax = 14;
    Hold(eKeySlot::Down) = 3;
    Hold(eKeySlot::Jump) = 1;
    g_Player.UpdateInput();
    EXPECT_EQ(0, g_Player.OnLadder);
    EXPECT_EQ(14, g_Player.JumpFrame);
    EXPECT_EQ(-15, Hold(eKeySlot::Down));
    EXPECT_EQ(6, g_Player.ActionState);
    Hold(eKeySlot::Jump) = 0;
    for (int frames = 1; frames <= 16; ++frames) {
        ++Hold(eKeySlot::Down);  // still held: the main loop counts on
        g_Player.ResetContacts();
        g_Player.CollideWithObjects();
        EXPECT_EQ(frames == 16 ? 1 : 0, g_Player.OnLadder) << frames;
    }
}

// Taking hold of the ladder gives AirBound back in both slots (cooldown 0); touching it without Up or Down
// leaves the cooldowns.
TEST_F(PlayerLadderTest, TakingHoldClearsAirBoundCooldowns) {
    cPlayer& p = g_Player;
    p.EquippedMagic[0] = p.EquippedMagic[1] = MagicKind::AirBound;
    for (int up : {0, 1}) {
        p.MagicCooldown[0] = 600;
        p.MagicCooldown[1] = 300;
        p.OnLadder = 0;
        Hold(eKeySlot::Up) = up;
        p.ResetContacts();
        p.UpdateCollision();
        EXPECT_EQ(up, p.OnLadder);
        EXPECT_EQ(up ? 0 : 600, p.MagicCooldown[0]);
        EXPECT_EQ(up ? 0 : 300, p.MagicCooldown[1]);
    }
}

}  // namespace
