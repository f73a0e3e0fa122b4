// The heroine's drawing on the recording kit: her cell of the sheet by pose, tick, facing, gravity, position
// and camera; the pose endings and their lock rules; the pause; the blink; the pose rules of SetActionState;
// the goal pose's item; the ball, the hover board's water strip and the rising experience numbers. Every
// expected value is worked out by hand from the pose tables (destination = truncated centre - half the cell
// - camera - offset, the vertical offset added instead with reversed gravity).
#include <gtest/gtest.h>

#include <vector>

#include "engine/draw_queue.h"
#include "engine/image_set.h"
#include "platform/kit.h"
#include "platform/record/record_draw.h"
#include "platform/record/record_image.h"
#include "tests/game/player/player_fixture.h"
#include "tests/support/test_atlas.h"

namespace {

using playertest::Hold;
using playertest::PlayerFixture;

class PlayerDrawTest : public PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        // Plain sets of the sizes of the sample's pictures: the sheet, the digits and the water.
        Plain(33, 2048, 3200);
        Plain(44, 2048, 1024);
        Plain(57, 2048, 1024);
        // The atlas sets: four 64 x 64 entries on one page.
        for (int set : {70, 73, 80, 88})
            testsupport::GiveAtlas(set, testsupport::RowAtlas<4, 64, 64>(), 256, 64);
        Place(200, 80);
    }

    static void Plain(int set, int w, int h) {
        g_ImageSets[static_cast<size_t>(set)].handles = {reckit::CreateImage(w, h)};
    }

    // Her centre at the end of the previous frame (what the draw reads).
    static void Place(float x, float y) {
        g_Player.X = g_Player.PrevX = x;
        g_Player.Y = g_Player.PrevY = y;
    }

    // The pose with its counter before the draw (the draw adds one first).
    static void Pose(int pose, int counterBefore) {
        g_Player.ActionState = pose;
        g_Player.AnimCounter = counterBefore;
    }

    // One draw on an empty queue.
    static void Draw() {
        ClearDrawQueue();
        g_Player.Draw();
    }

    // The queued requests of one set.
    static std::vector<stDrawRequest> Of(int set) { return testsupport::RequestsOf(set); }

    // Her own cell: the one sheet request at her priority (the goal item shares them; tests of the goal
    // pose pick it by source row).
    static stDrawRequest Sprite() {
        std::vector<stDrawRequest> cells;
        for (const stDrawRequest& r : Of(33)) {
            if (r.src.y != 1608) cells.push_back(r);
        }
        EXPECT_EQ(1u, cells.size());
        return cells.empty() ? stDrawRequest{} : cells[0];
    }
};

void ExpectRect(const stRect& r, float x, float y, float w, float h, const char* what) {
    EXPECT_EQ(x, r.x) << what;
    EXPECT_EQ(y, r.y) << what;
    EXPECT_EQ(w, r.w) << what;
    EXPECT_EQ(h, r.h) << what;
}

// Standing at (200, 80), camera (0, 0): cell 40 x 80, offset (0, 10): 200 - 20 = 180, 80 - 40 - 10 = 30.
// Reversed gravity adds the 10: 80 - 40 + 10 = 50, and turns the picture upside down (flips 2 and 3).
// Camera (100.7, 20.2): truncated to (100, 20).
TEST_F(PlayerDrawTest, StandingCellByFacingGravityAndCamera) {
    struct Case {
        int pose;
        int sign;
        float camX, camY;
        float dstX, dstY;
        int flip;
    } const cases[] = {
        {0, 1, 0, 0, 180, 30, 0},  {1, 1, 0, 0, 180, 30, 1},         {0, -1, 0, 0, 180, 50, 2},
        {1, -1, 0, 0, 180, 50, 3}, {0, 1, 100.7f, 20.2f, 80, 10, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pose * 10 + c.sign);
        g_GameState.GravitySign = c.sign;
        SetView(c.camX, c.camY);
        Pose(c.pose, 0);
        Draw();
        const stDrawRequest r = Sprite();
        ExpectRect(r.src, 0, 0, 40, 80, "source");
        ExpectRect(r.dst, c.dstX, c.dstY, 40, 80, "destination");
        EXPECT_EQ(c.flip, r.flip);
        EXPECT_EQ(39767, r.priority);
        EXPECT_EQ(stColor(255, 64, 64, 64).argb, r.colour.argb);
        EXPECT_EQ(0, r.angle);
    }
}

// A stage can put her (or the camera) beyond the int range: the destination is still her truncated centre -
// half the cell - the truncated camera - the offset, worked in whole pixels without overflow. 3e9 - 20 is
// nearest to the float 3e9 (floats there are 256 apart); 3e9 - 20 - (-3e9) to 6e9; 200 - 20 - 3e9 =
// -2999999820 to -2999999744 (76 away, 3e9 is 180 away).
TEST_F(PlayerDrawTest, FarPositionsPlaceTheCellWithoutOverflow) {
    struct Case {
        float x, camX;
        float dstX;
    } const cases[] = {{3e9f, 0, 3e9f}, {3e9f, -3e9f, 6e9f}, {-3e9f, 0, -3e9f}, {200, 3e9f, -2999999744.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        Place(c.x, 80);
        SetView(c.camX, 0);
        Pose(0, 0);
        Draw();
        const stDrawRequest r = Sprite();
        ExpectRect(r.dst, c.dstX, 30, 40, 80, "destination");
    }
}

// Cells by pose and tick t (the counter after the draw's step). Facing right moves an F cell 20 px right
// (offset -20), facing left 20 px left. Destinations from the centre (200, 80).
TEST_F(PlayerDrawTest, PoseCellsByTick) {
    struct Case {
        int pose;
        int t;
        float sx, sy, w, h;
        float dstX, dstY;
        int counterAfter;
    } const cases[] = {
        // Stand: 8 ticks a frame, wraps at 48 (t 48 is frame 0 again).
        {0, 8, 40, 0, 40, 80, 180, 30, 8},
        {0, 47, 200, 0, 40, 80, 180, 30, 47},
        {0, 48, 0, 0, 40, 80, 180, 30, 0},
        // Run: 80 x 80, 200 - 40 = 160.
        {4, 17, 160, 160, 80, 80, 160, 30, 17},
        // Crouch held at 15: frame 3.
        {10, 30, 120, 320, 40, 80, 180, 30, 15},
        // The standing cast, F: twelve frames, the six cells twice: t 8 -> 320, t 48 -> 240 again,
        // t 95 -> frame 11 -> 240 + 80 x 5. x = 200 - 40 + 20 = 180 facing right, 200 - 40 - 20 = 140 left.
        {28, 8, 320, 0, 80, 80, 180, 30, 8},
        {28, 48, 240, 0, 80, 80, 180, 30, 48},
        {29, 95, 640, 0, 80, 80, 140, 30, 95},
        // Attack 120 x 121, offset (0, 29): y = 80 - 60 - 29 = -9. Before t 16: 120 x (t / 2) in row 720;
        // from t 16 row 841, 120 x ((t - 16) / 2), x offset -34 right (x 200 - 60 + 34 = 174), 34 left
        // (106); held at 27: 120 x 5.
        {50, 15, 840, 720, 120, 121, 140, -9, 15},
        {50, 16, 0, 841, 120, 121, 174, -9, 16},
        {51, 16, 0, 841, 120, 121, 106, -9, 16},
        {50, 40, 600, 841, 120, 121, 174, -9, 27},
        // Axe charging, F, 160 x 120, offset y 30 (y = 80 - 60 - 30 = -10; x = 200 - 80 + 20 = 140):
        // t 15: 160 x (1 + 4) in row 2480; t 16: 0 in row 2600; t 31: 160; t 32 wraps to 0: 640, 2480.
        {74, 15, 800, 2480, 160, 120, 140, -10, 15},
        {74, 16, 0, 2600, 160, 120, 140, -10, 16},
        {74, 31, 160, 2600, 160, 120, 140, -10, 31},
        {74, 32, 640, 2480, 160, 120, 140, -10, 0},
        // Pick-up into the small size: 40 x 80 up to t 20 (720 + 40 x 2, row 80; y = 80 - 40 - 5 = 35),
        // then 40 x 40 at (280, 2160) (y = 80 - 20 - 5 = 55).
        {107, 20, 800, 80, 40, 80, 180, 35, 20},
        {107, 21, 280, 2160, 40, 40, 180, 55, 21},
        // Victory: six ticks, back to 42 once past 52 (42 / 6 = frame 7).
        {105, 53, 560, 1440, 80, 120, 160, -10, 42},
        // Ladder moving down: 560 + 40 x (t / 12), wraps at 24 (Vy 5 below: moving).
        {111, 23, 600, 320, 40, 80, 180, 30, 23},
        {111, 24, 560, 320, 40, 80, 180, 30, 0},
        // Small stand 40 x 40, offset (0, 5).
        {80, 9, 40, 2160, 40, 40, 180, 55, 9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pose * 1000 + c.t);
        g_Player.Vy = 5;
        Pose(c.pose, c.t - 1);
        Draw();
        const stDrawRequest r = Sprite();
        ExpectRect(r.src, c.sx, c.sy, c.w, c.h, "source");
        ExpectRect(r.dst, c.dstX, c.dstY, c.w, c.h, "destination");
        EXPECT_EQ(c.pose & 1, r.flip);
        EXPECT_EQ(c.counterAfter, g_Player.AnimCounter);
        EXPECT_EQ(c.pose, g_Player.ActionState);
        EXPECT_EQ(c.w, g_Player.SpriteCellWidth);
        EXPECT_EQ(c.h, g_Player.SpriteCellHeight);
    }
}

// A pose without an entry keeps the previous frame's cell, with the offset cleared.
TEST_F(PlayerDrawTest, PoseWithoutEntryKeepsThePreviousCell) {
    Pose(4, 16);  // run, t 17: (160, 160), 80 x 80
    Draw();
    Pose(84, 5);
    Draw();
    const stDrawRequest r = Sprite();
    ExpectRect(r.src, 160, 160, 80, 80, "source");
    ExpectRect(r.dst, 160, 40, 80, 80, "destination");  // offset (0, 0): 80 - 40
}

// Endings and their lock rules. The standing cast ends in the stand at tick 96 (counter 0, stand cell 0);
// with ActionLockTime running it restarts at 0 instead. The arrow's release holds its last cell (480)
// until the lock ends. The stand-up ends at 11 (the counter runs on: stand frame 1). 36 ends in the slide.
TEST_F(PlayerDrawTest, PoseEndingsAndTheirLockRules) {
    struct Case {
        int pose;
        int t;
        int lock;
        int pose2;
        int counter;
        float sx, sy;
    } const cases[] = {
        {28, 96, 0, 0, 0, 0, 0},      {29, 96, 0, 1, 0, 0, 0},        {28, 96, 3, 28, 0, 240, 0},
        {31, 48, 0, 1, 0, 0, 0},      {31, 48, 1, 31, 0, 240, 80},    {40, 12, 0, 0, 0, 0, 0},
        {40, 12, 2, 40, 0, 320, 240}, {42, 15, 1, 42, 0, 320, 480},   {42, 15, 0, 0, 0, 0, 0},
        {12, 11, 5, 0, 11, 40, 0},    {35, 20, 0, 1, 20, 80, 0},      {37, 31, 0, 19, 31, 880, 240},
        {44, 11, 0, 0, 11, 40, 0},    {64, 11, 4, 64, 11, 480, 1680}, {64, 11, 0, 0, 11, 40, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.pose * 1000 + c.t * 10 + c.lock);
        g_Player.ActionLockTime = c.lock;
        Pose(c.pose, c.t - 1);
        Draw();
        EXPECT_EQ(c.pose2, g_Player.ActionState);
        EXPECT_EQ(c.counter, g_Player.AnimCounter);
        EXPECT_EQ(c.sx, g_Player.SpriteRect[0]);
        EXPECT_EQ(c.sy, g_Player.SpriteRect[1]);
    }
    // The release stays put frame after frame while the lock runs.
    g_Player.ActionLockTime = 4;
    Pose(64, 10);
    for (int i = 0; i < 5; ++i) Draw();
    EXPECT_EQ(64, g_Player.ActionState);
    EXPECT_EQ(11, g_Player.AnimCounter);
    EXPECT_EQ(480, g_Player.SpriteRect[0]);
}

// The pick-ups end at 50 and 35 with the facing they started with and end the pick-up pause.
TEST_F(PlayerDrawTest, PickUpsEndWithTheSavedFacing) {
    g_Player.ActionState = 3;
    g_Player.SetActionState(106);
    EXPECT_EQ(106, g_Player.ActionState);
    EXPECT_EQ(3, g_Player.SavedActionState);
    g_GameState.PickupPause = 1;
    g_Player.AnimCounter = 48;
    Draw();  // t 49: 40 x (t / 4) up to 32, then 320
    EXPECT_EQ(106, g_Player.ActionState);
    EXPECT_EQ(320, g_Player.SpriteRect[0]);
    EXPECT_EQ(1, g_GameState.PickupPause);
    Draw();
    EXPECT_EQ(1, g_Player.ActionState);
    EXPECT_EQ(0, g_Player.AnimCounter);
    EXPECT_EQ(0, g_GameState.PickupPause);

    g_Player.SavedActionState = 2;
    g_GameState.PickupPause = 1;
    Pose(107, 34);
    Draw();
    EXPECT_EQ(80, g_Player.ActionState);
    EXPECT_EQ(0, g_Player.AnimCounter);
    EXPECT_EQ(0, g_GameState.PickupPause);
}

// The pause freezes the counter and the endings; the ladder poses stand still while she does.
TEST_F(PlayerDrawTest, PauseAndStillLadderFreezeTheAnimation) {
    g_GameState.SubState = eGameSubState::Pause;
    Pose(28, 95);
    Draw();
    EXPECT_EQ(28, g_Player.ActionState);
    EXPECT_EQ(95, g_Player.AnimCounter);
    EXPECT_EQ(640, g_Player.SpriteRect[0]);  // frame 11, drawn still

    g_GameState.SubState = eGameSubState::Play;
    g_Player.Vx = g_Player.Vy = 0;
    Pose(112, 11);
    Draw();
    EXPECT_EQ(11, g_Player.AnimCounter);
    EXPECT_EQ(600, g_Player.SpriteRect[0]);
    g_Player.Vy = -5;
    Draw();
    EXPECT_EQ(12, g_Player.AnimCounter);
    EXPECT_EQ(560, g_Player.SpriteRect[0]);  // 600 - 40 x (12 / 12)
}

// Blink: alpha 50 while the hit's invincibility is above 0 and even; the flash colour tints her.
TEST_F(PlayerDrawTest, BlinkOnEvenInvincibilityFrames) {
    g_Player.FlashColor[0] = 200;
    for (int frames : {100, 99, 2, 1, 0}) {
        g_Player.DamageInvincibleTime = frames;
        Pose(0, 0);
        Draw();
        const int alpha = frames > 0 && frames % 2 == 0 ? 50 : 255;
        EXPECT_EQ(stColor(alpha, 200, 64, 64).argb, Sprite().colour.argb) << frames;
        EXPECT_EQ(alpha, g_Player.DrawAlpha);
    }
}

// SetActionState: the facing bit kept, the special cases, and values that are not settable poses.
TEST_F(PlayerDrawTest, SetActionStateRules) {
    struct Case {
        int before;
        int spell;
        int pose;
        bool onGround;
        float vy;
        int after;
    } const cases[] = {
        {1, MagicKind::Ball, 0, true, 0, 1},
        {0, MagicKind::Ball, 18, true, 0, 18},
        {3, MagicKind::Ball, 6, false, 0, 7},
        {3, MagicKind::Minimum, 6, false, 0, 89},
        {2, MagicKind::Minimum, 14, true, 0, 96},
        {3, MagicKind::Ball, 14, true, 0, 15},
        {1, MagicKind::Minimum, 60, true, 0, 101},
        {0, MagicKind::Ball, 60, true, 0, 60},
        // The cast pose on the ground by what she does.
        {2, MagicKind::Ball, 28, true, 0, 30},
        {31, MagicKind::Ball, 28, true, 0, 31},
        {5, MagicKind::Ball, 28, true, 0, 33},
        {16, MagicKind::Ball, 28, true, 0, 34},
        {37, MagicKind::Ball, 28, true, 0, 37},
        {0, MagicKind::Ball, 28, true, 0, 28},
        {11, MagicKind::Ball, 28, true, 0, 29},
        // In the air: falling (Vy > 0 with normal gravity) 40, else 38.
        {1, MagicKind::Ball, 28, false, 3, 41},
        {0, MagicKind::Ball, 28, false, -3, 38},
        {0, MagicKind::Ball, 28, false, 0, 38},
        {1, MagicKind::Ball, 108, true, 0, 108},
        {1, MagicKind::Ball, 110, true, 0, 110},
        {0, MagicKind::Ball, 111, true, 0, 111},
        {0, MagicKind::Minimum, 111, true, 0, 103},
        {1, MagicKind::Minimum, 112, true, 0, 102},
        {1, MagicKind::Ball, 80, true, 0, 81},
        // Not settable: the pose stays.
        {5, MagicKind::Ball, 2, true, 0, 5},
        {5, MagicKind::Ball, 7, true, 0, 5},
        {5, MagicKind::Ball, 104, true, 0, 5},
        {5, MagicKind::Ball, -1, true, 0, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before * 1000 + c.pose);
        Spell(c.spell);
        g_Player.ActionState = c.before;
        g_Player.OnGround = c.onGround ? 1 : 0;
        g_Player.Vy = c.vy;
        g_Player.SetActionState(c.pose);
        EXPECT_EQ(c.after, g_Player.ActionState);
    }
    // With reversed gravity falling is Vy < 0.
    g_GameState.GravitySign = -1;
    g_Player.ActionState = 0;
    g_Player.OnGround = 0;
    g_Player.Vy = -3;
    g_Player.SetActionState(28);
    EXPECT_EQ(40, g_Player.ActionState);
    // The large shot's attack pose follows the held direction, else the facing.
    g_GameState.GravitySign = 1;
    Spell(MagicKind::BasicShotLarge);
    struct Dir {
        int before, right, left, after;
    } const dirs[] = {{1, 1, 0, 50}, {0, 0, 1, 51}, {1, 1, 1, 50}, {1, 0, 0, 51}, {0, 0, 0, 50}};
    for (const Dir& d : dirs) {
        g_Player.ActionState = d.before;
        Hold(eKeySlot::Right) = d.right;
        Hold(eKeySlot::Left) = d.left;
        g_Player.SetActionState(50);
        EXPECT_EQ(d.after, g_Player.ActionState) << d.before << d.right << d.left;
    }
}

// The goal pose at (200, 400): her cell by row (ticks 0-47 row 960, 48-95 1080, 96-143 1200, then 1320),
// the item set up at tick 84 (y 400 - 114 = 286, effect 45 at (290, 320)), growing 9 px a frame to 72,
// falling 0.4 faster a frame up to 6 until tick 108, its frame counting from tick 138; the bursts at 132.
TEST_F(PlayerDrawTest, GoalPoseItemAndBursts) {
    Place(200, 400);
    g_GameState.ResultMagicCount = 20;
    g_Player.Vy = 3;
    Pose(104, 83);
    Draw();
    EXPECT_EQ(0, g_Player.Vy);
    EXPECT_EQ(0, g_Player.GravityScale);
    EXPECT_EQ(720, g_Player.SpriteRect[0]);  // 120 x ((84 - 48) / 6)
    EXPECT_EQ(1080, g_Player.SpriteRect[1]);
    const auto items = Effects(45);
    ASSERT_EQ(1u, items.size());
    EXPECT_EQ(290, items[0]->X);
    EXPECT_EQ(320, items[0]->Y);
    EXPECT_FLOAT_EQ(9, g_GameState.GoalPoseHeight);
    EXPECT_FLOAT_EQ(0.4f, g_GameState.GoalPoseVy);
    EXPECT_FLOAT_EQ(286.4f, g_GameState.GoalPoseY);
    // The item: (120 x 0 + 480, 1608, 119, 9) placed at (200 + 39, 286.4 - 36).
    std::vector<stDrawRequest> item;
    for (const stDrawRequest& r : Of(33)) {
        if (r.src.y == 1608) item.push_back(r);
    }
    ASSERT_EQ(1u, item.size());
    ExpectRect(item[0].src, 480, 1608, 119, 9, "item source");
    EXPECT_EQ(239, item[0].dst.x);
    EXPECT_FLOAT_EQ(250.4f, item[0].dst.y);
    EXPECT_EQ(39767, item[0].priority);

    // To tick 108: the speeds 0.4 to 6.0 (15 frames, 48 px) and ten frames of 6 (60 px): 286 + 108 = 394.
    while (g_Player.AnimCounter < 108) Draw();
    EXPECT_FLOAT_EQ(72, g_GameState.GoalPoseHeight);
    EXPECT_FLOAT_EQ(6, g_GameState.GoalPoseVy);
    EXPECT_NEAR(394, g_GameState.GoalPoseY, 0.01);
    Draw();
    EXPECT_NEAR(394, g_GameState.GoalPoseY, 0.01);  // stays from tick 109
    EXPECT_TRUE(Effects(48).empty());
    while (g_Player.AnimCounter < 132) Draw();
    ASSERT_EQ(1u, Effects(48).size());
    ASSERT_EQ(1u, Effects(65).size());
    EXPECT_EQ(240, Effects(48)[0]->X);
    EXPECT_EQ(400, Effects(65)[0]->Y);
    const auto sparks = Effects(40);
    ASSERT_EQ(20u, sparks.size());
    for (const cEffect* s : sparks) {
        EXPECT_GE(s->X, 220);
        EXPECT_LE(s->X, 240);
        EXPECT_GE(s->Y, 390);
        EXPECT_LE(s->Y, 410);
        EXPECT_GE(s->Speed, 2);
        EXPECT_LE(s->Speed, 6);
        EXPECT_EQ(180, s->Alpha);
    }
    while (g_Player.AnimCounter < 137) Draw();
    EXPECT_EQ(0, g_GameState.GoalPoseFrame);
    Draw();
    EXPECT_EQ(1, g_GameState.GoalPoseFrame);  // tick 138
    EXPECT_EQ(840, g_Player.SpriteRect[0]);   // 120 x ((138 - 96) / 6)
    EXPECT_EQ(1200, g_Player.SpriteRect[1]);
    // The counter returns to 162 once past 172; the frame stops at 23 (item x 120 x 2 + 480).
    while (g_Player.AnimCounter < 172) Draw();
    Draw();
    EXPECT_EQ(162, g_Player.AnimCounter);
    for (int i = 0; i < 30; ++i) Draw();
    EXPECT_EQ(23, g_GameState.GoalPoseFrame);
    EXPECT_EQ(1u, Effects(45).size());  // set up once
}

// The ball at (PrevX, PrevY - 10), + 6 with reversed gravity, squashed by BallSquash and easing back 0.05
// a frame; the colour alpha 130 with the glow colour.
TEST_F(PlayerDrawTest, BallSpriteAndSquash) {
    struct Case {
        int sign;
        float y;
    } const cases[] = {{1, 70}, {-1, 86}};
    for (const Case& c : cases) {
        g_GameState.GravitySign = c.sign;
        g_Player.BallSquash = 0.5f;
        g_Player.BallRollAngle = 1234;
        g_Player.GlowColor[0] = 100;
        Pose(26, 0);
        Draw();
        const auto ball = Of(80);
        ASSERT_EQ(1u, ball.size());
        EXPECT_EQ(3u, ball[0].entry);
        EXPECT_EQ(200, ball[0].x);
        EXPECT_EQ(c.y, ball[0].y);
        EXPECT_TRUE(ball[0].centred);
        EXPECT_EQ(1.0f, ball[0].scaleX);
        EXPECT_EQ(0.5f, ball[0].scaleY);
        EXPECT_EQ(1234, ball[0].angle);
        EXPECT_EQ(38767, ball[0].priority);
        EXPECT_EQ(stColor(130, 100, 64, 64).argb, ball[0].colour.argb);
        EXPECT_FLOAT_EQ(0.55f, g_Player.BallSquash);
    }
    for (int i = 0; i < 20; ++i) Draw();
    EXPECT_FLOAT_EQ(1.0f, g_Player.BallSquash);
    // Not in the ball pose: no ball.
    Pose(0, 0);
    Draw();
    EXPECT_TRUE(Of(80).empty());
}

// The fly-back bubble and the magic circle.
TEST_F(PlayerDrawTest, BubbleAndMagicCircle) {
    SetView(100, 0);
    g_Player.Returning = 1;
    g_Player.ReturnAngle = 4000;
    Pose(14, 0);
    Draw();
    auto bubble = Of(73);
    ASSERT_EQ(1u, bubble.size());
    EXPECT_EQ(100, bubble[0].x);  // 200 - 100
    EXPECT_EQ(80, bubble[0].y);
    EXPECT_EQ(4000, bubble[0].angle);
    EXPECT_EQ(1.2f, bubble[0].scaleX);
    EXPECT_EQ(stColor(160, 99, 99, 99).argb, bubble[0].colour.argb);
    g_Player.Returning = 0;

    struct Case {
        int pose;
        int step;
        float scale;
        int alpha;
    } const cases[] = {{46, 1200, 1, 120}, {108, 800, 1.5f, 70}, {110, 1200, 2, 120}};
    for (const Case& c : cases) {
        g_Player.BallRollAngle = 65000;
        Pose(c.pose, 0);
        Draw();
        const auto circle = Of(80);
        ASSERT_EQ(1u, circle.size()) << c.pose;
        EXPECT_EQ(1u, circle[0].entry);
        EXPECT_EQ((65000 + c.step) & 0xFFFF, g_Player.BallRollAngle);
        EXPECT_EQ(g_Player.BallRollAngle, circle[0].angle);
        EXPECT_EQ(c.scale, circle[0].scaleX);
        EXPECT_EQ(70, circle[0].y);
        EXPECT_EQ(stColor(c.alpha, 64, 64, 64).argb, circle[0].colour.argb);
    }
}

// The hover board's water strip reads source x 950 + 273 x (AnimCounter / 3): past a few frames the
// strip lies outside its 2048 px picture (t 15: 950 + 1365 = 2315) and must draw nothing, while t 3 (1223)
// draws.
TEST_F(PlayerDrawTest, WaterStripOutsideItsPictureDrawsNothing) {
    g_Player.OnWaterSurface = 1;
    g_Player.OnGround = 1;
    const int water = g_ImageSets[57].handles[0];
    struct Case {
        int counterBefore;
        float sx;
        size_t draws;
    } const cases[] = {{2, 1223, 1}, {14, 2315, 0}};
    for (const Case& c : cases) {
        Pose(0, c.counterBefore);
        Draw();
        const auto strip = Of(57);
        ASSERT_EQ(1u, strip.size());
        EXPECT_EQ(c.sx, strip[0].src.x);
        ExpectRect(strip[0].dst, 200 - 63, 75, 136, 41, "strip");
        reckit::ResetDraw();
        FlushDrawQueue();
        size_t drawn = 0;
        for (const reckit::DrawCall& call : reckit::Draw().calls) drawn += call.sourcePage == water ? 1 : 0;
        EXPECT_EQ(c.draws, drawn) << c.sx;
    }
}

// Rising experience numbers: digits 13 px apart from PrevX - 20, the label 14 px after the last digit,
// 15 px above her and rising 1 px a frame; cleared after 90 frames. Camera (100, 50).
TEST_F(PlayerDrawTest, ExperienceNumbers) {
    SetView(100, 50);
    struct Case {
        int value;
        std::vector<float> digitX;
        std::vector<int> digits;
        float labelX;
    } const cases[] = {
        {7, {80}, {7}, 94},                             // 200 - 20 - 100; label 80 + 14
        {150, {80, 93, 106}, {1, 5, 0}, 120},           // -20, -7, +6
        {1234, {80, 93, 106, 119}, {1, 2, 3, 4}, 133},  // every digit shown
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        g_Player = cPlayer{};
        Place(200, 80);
        g_Player.ExpGainHistory[3] = c.value;
        Pose(0, 0);
        Draw();
        const auto digits = [] {
            std::vector<stDrawRequest> found;
            for (const stDrawRequest& r : Of(44)) {
                if (r.priority == 33265) found.push_back(r);
            }
            return found;
        }();
        ASSERT_EQ(c.digits.size(), digits.size());
        // y: 80 - 15 - 1 = 64, minus the camera: 14.
        for (size_t i = 0; i < digits.size(); ++i) {
            ExpectRect(digits[i].src, 1658 + 14 * c.digits[i], 43, 14, 17, "digit source");
            ExpectRect(digits[i].dst, c.digitX[i], 14, 14, 17, "digit");
            EXPECT_EQ(0xFFFFFFFFu, digits[i].colour.argb);
        }
        std::vector<stDrawRequest> labels;
        for (const stDrawRequest& r : Of(44)) {
            if (r.priority == 33267) labels.push_back(r);
        }
        ASSERT_EQ(1u, labels.size());
        ExpectRect(labels[0].src, 1628, 61, 27, 14, "label source");
        ExpectRect(labels[0].dst, c.labelX, 14, 27, 14, "label");
        // Rising while she moves: the x follows her.
        Place(210, 300);
        Draw();
        EXPECT_EQ(63, g_Player.ExpPopupY[3]);
        EXPECT_EQ(c.digitX[0] + 10, Of(44)[0].dst.x);
        for (int i = 2; i < 89; ++i) Draw();
        EXPECT_EQ(c.value, g_Player.ExpGainHistory[3]);  // 89 frames shown
        Draw();
        EXPECT_EQ(0, g_Player.ExpGainHistory[3]);
        EXPECT_EQ(0, g_Player.ExpPopupFrames[3]);
        EXPECT_EQ(0, g_Player.ExpPopupY[3]);
        Draw();
        EXPECT_TRUE(Of(44).empty());
    }
}

// SpeedUp's two after-images at history entries 1 and 3, behind her, with her flip.
TEST_F(PlayerDrawTest, SpeedUpAfterImages) {
    g_Player.SpeedUpTime = 10;
    g_Player.PositionHistory[0][1] = 180;
    g_Player.PositionHistory[1][1] = 80;
    g_Player.PositionHistory[0][3] = 150.9f;
    g_Player.PositionHistory[1][3] = 70;
    Pose(1, 0);
    Draw();
    std::vector<stDrawRequest> shadows;
    for (const stDrawRequest& r : Of(33)) {
        if (r.priority == 39777) shadows.push_back(r);
    }
    ASSERT_EQ(2u, shadows.size());
    ExpectRect(shadows[0].dst, 160, 30, 40, 80, "entry 1");
    ExpectRect(shadows[1].dst, 130, 20, 40, 80, "entry 3");  // 150.9 truncated
    EXPECT_EQ(1, shadows[0].flip);
    EXPECT_EQ(stColor(150, 32, 32, 64).argb, shadows[0].colour.argb);
}

}  // namespace
