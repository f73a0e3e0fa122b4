// The heroine's collision: seams of stacked cells, head hits, side pushes, harmful boxes, platform chips,
// the screen edges, the scroll squeeze and the water-exit splash. Boxes are given as the map chips have
// them (top is the edge against gravity, so it lies below the bottom with reversed gravity).
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "assets/bgm_player.h"
#include "assets/sound_catalogue.h"
#include "assets/voice_cues.h"
#include "engine/math_util.h"
#include "game/stage/auto_scroll.h"
#include "tests/game/player/player_fixture.h"

namespace {

using playertest::PlayerFixture;
using playertest::RecordingSound;

class PlayerCollisionTest : public PlayerFixture {
protected:
    // Her centre now (x, y), at the end of the last frame (prevX, prevY), with the normal box.
    static void Place(float prevX, float prevY, float x, float y) {
        cPlayer& p = g_Player;
        p.HalfHeight = 30;
        p.PrevX = prevX;
        p.PrevY = prevY;
        p.X = x;
        p.Y = y;
        p.RefreshHitBox();
    }
};

// A 40-pixel cell falling onto it: with the cell against gravity solid its top is a seam and she passes
// on; a lone cell is landed on (centre 30 from its top). Cell (5, 10) is y 400..440.
TEST_F(PlayerCollisionTest, StackedCellIsNotLandedOnALoneOneIs) {
    Spell(MagicKind::Fire);
    struct Case {
        int sign;
        bool stacked;
        bool lands;
        float y;  // her centre afterwards
    };
    const Case cases[] = {
        {1, true, false, 375},   // falling 365 -> 375, the cell above (row 9) solid
        {1, false, true, 370},   // 400 - 30
        {-1, true, false, 465},  // falling up 475 -> 465, the cell below (row 11) solid
        {-1, false, true, 470},  // 440 + 30
    };
    for (const Case& c : cases) {
        g_Player = cPlayer{};
        g_GameState.ClearCollisionGrid();
        g_GameState.GravitySign = c.sign;
        g_GameState.SetGridCell(5, 10, eGridCell::Solid);
        if (c.stacked) g_GameState.SetGridCell(5, 10 - c.sign, eGridCell::Solid);
        if (c.sign == 1) {
            Place(220, 365, 220, 375);
            g_Player.Vy = 10;
            g_Player.CollideWithBox(400, 440, 200, 240, 1, 0, 0, 0, 5, 10, 0, 0, 0);
        } else {
            Place(220, 475, 220, 465);
            g_Player.Vy = -10;
            g_Player.CollideWithBox(440, 400, 200, 240, 1, 0, 0, 0, 5, 10, 0, 0, 0);
        }
        EXPECT_EQ(c.lands ? 1 : 0, g_Player.OnGround) << c.sign << c.stacked;
        EXPECT_EQ(c.y, g_Player.Y) << c.sign << c.stacked;
        EXPECT_EQ(0, g_Player.SideContact) << c.sign << c.stacked;
    }
}

// Rising into a cell's underside. Her previous head lies between the cell's bottom and her previous
// centre (sign +1: bottom 400, previous centre 425, head 395). A 40-pixel cell whose neighbour toward
// gravity is solid is no ceiling; without that neighbour, or for an 80-pixel box, HitCeiling puts her
// centre at bottom + 31, then 1 px beyond: 432 (reversed: 440 - 31 - 1 = 408).
TEST_F(PlayerCollisionTest, HeadHitsExceptUnderACoveredCell) {
    Spell(MagicKind::Fire);
    struct Case {
        int sign;
        int height;  // 40 or 80
        bool covered;
        bool hit;
    };
    const Case cases[] = {
        {1, 40, true, false},  {1, 40, false, true},  {1, 80, true, true},
        {-1, 40, true, false}, {-1, 40, false, true}, {-1, 80, true, true},
    };
    for (const Case& c : cases) {
        g_Player = cPlayer{};
        g_GameState.ClearCollisionGrid();
        g_GameState.GravitySign = c.sign;
        g_Player.JumpFrame = 3;
        const float right = c.height == 80 ? 280.0f : 240.0f;
        if (c.sign == 1) {
            // Cell row 9 (y 360..400), or an 80-pixel box 320..400 in row 8; the neighbour below in row 10.
            const int row = c.height == 80 ? 8 : 9;
            if (c.covered) g_GameState.SetGridCell(5, row + 1, eGridCell::Solid);
            Place(215, 425, 215, 415);
            g_Player.Vy = -10;
            g_Player.CollideWithBox(400 - static_cast<float>(c.height), 400, 200, right, 1, 0, 0, 0, 5, row,
                                    0, 0, 0);
            EXPECT_EQ(c.hit ? 432.0f : 415.0f, g_Player.Y) << c.sign << c.height << c.covered;
        } else {
            // Reversed: the box below her on screen, bottom (toward gravity) at 440.
            if (c.covered) g_GameState.SetGridCell(5, 10, eGridCell::Solid);
            Place(215, 415, 215, 425);
            g_Player.Vy = 10;
            g_Player.CollideWithBox(440 + static_cast<float>(c.height), 440, 200, right, 1, 0, 0, 0, 5, 11, 0,
                                    0, 0);
            EXPECT_EQ(c.hit ? 408.0f : 425.0f, g_Player.Y) << c.sign << c.height << c.covered;
        }
        EXPECT_EQ(c.hit ? 0.0f : 10.0f * -static_cast<float>(c.sign), g_Player.Vy);
        EXPECT_EQ(c.hit ? g_Player.JumpFrameMax + 3 : 3, g_Player.JumpFrame);
    }
}

// Running into a wall cell on her right (x 400..440): pushed out to 400 - 15; a ball rebounds with 0.9 of
// its speed, a walker stops. The same under reversed gravity.
TEST_F(PlayerCollisionTest, BallReboundsFromAWallWalkerStops) {
    struct Case {
        int sign;
        int spell;
        float vx;
    };
    for (const Case c : {Case{1, MagicKind::Ball, -5.4f}, Case{1, MagicKind::Fire, 0.0f},
                         Case{-1, MagicKind::Ball, -5.4f}, Case{-1, MagicKind::Fire, 0.0f}}) {
        g_Player = cPlayer{};
        g_GameState.GravitySign = c.sign;
        Spell(c.spell);
        Place(384, 340, 390, 340);
        g_Player.Vx = 6;
        if (c.sign == 1) {
            g_Player.CollideWithBox(320, 360, 400, 440, 1, 0, 0, 0, 10, 8, 0, 0, 0);
        } else {
            g_Player.CollideWithBox(360, 320, 400, 440, 1, 0, 0, 0, 10, 8, 0, 0, 0);
        }
        EXPECT_EQ(1, g_Player.SideContact);
        EXPECT_EQ(1, g_Player.PushedLeft);
        EXPECT_EQ(385.0f, g_Player.X);
        EXPECT_FLOAT_EQ(c.vx, g_Player.Vx) << c.sign << " " << c.spell;
        EXPECT_EQ(0, g_Player.OnGround);
    }
}

// A harmful solid object costs a life with the damage number of HazardLevel x 20: stage 3 gives 60, shown
// as 6.0.
TEST_F(PlayerCollisionTest, HarmfulBoxHitsWithTheHazardLevel) {
    g_GameState.HazardLevel = 3;
    auto spikes = std::make_unique<cEnemyObjectBase>();
    spikes->IsActive = 1;
    spikes->IsSolid = 1;
    spikes->HurtsPlayer = 1;
    spikes->Top = 390;
    spikes->Bottom = 430;
    spikes->Left = 200;
    spikes->Right = 240;
    cCharacterManagerObj.Objects.push_back(std::move(spikes));
    Place(220, 365, 220, 375);
    g_Player.CollideWithObjects();
    EXPECT_EQ(9, Lives());
    EXPECT_EQ(1, Misses());
    const auto numbers = Effects(201);
    ASSERT_EQ(1u, numbers.size());
    EXPECT_FLOAT_EQ(6.0f, numbers[0]->Speed);
}

// Platform chip 200: she lands on it from above and rises through it from below.
TEST_F(PlayerCollisionTest, PlatformChipIsLandedOnFromAboveAndPassedFromBelow) {
    Spell(MagicKind::Fire);
    Chips(10, 4, 6, 200);
    StandAt(220, 395);
    g_Player.OnGround = 0;
    g_Player.Vy = 8;
    Frame();
    EXPECT_EQ(370.0f, g_Player.Y);
    EXPECT_EQ(1, g_Player.OnGround);

    StandAt(220, 480);  // centre 450, head 420: under the platform
    g_Player.OnGround = 0;
    g_Player.Vy = -12;
    float previous = g_Player.Y;
    for (int frame = 0; frame < 60; ++frame) {
        Frame();
        if (g_Player.Vy > 0) break;  // the top of the jump
        EXPECT_EQ(0, g_Player.OnGround);
        EXPECT_LT(g_Player.Y, previous);
        previous = g_Player.Y;
    }
    EXPECT_LT(g_Player.BoxBottom, 400.0f);  // above it now
    for (int frame = 0; frame < 60 && !g_Player.OnGround; ++frame) Frame();
    EXPECT_EQ(370.0f, g_Player.Y);
}

// The screen edges push her 4 px inside the view and stop motion toward the edge.
TEST_F(PlayerCollisionTest, ScreenEdgesPushHerBackIntoTheView) {
    SetView(1000, 0);
    Place(1005, 300, 1005, 300);  // BoxLeft 990 <= 1000
    g_Player.Vx = -3;
    g_Player.UpdateCollision();
    EXPECT_EQ(1019.0f, g_Player.X);  // 1000 + 15 + 4
    EXPECT_EQ(0.0f, g_Player.Vx);
    EXPECT_EQ(1004.0f, g_Player.BoxLeft);

    Place(2275, 300, 2275, 300);  // BoxRight 2290 >= 2280
    g_Player.Vx = 2;
    g_Player.UpdateCollision();
    EXPECT_EQ(2261.0f, g_Player.X);  // 2280 - 15 - 4
    EXPECT_EQ(0.0f, g_Player.Vx);

    Place(1005, 300, 1005, 300);
    g_Player.Vx = 3;  // moving back in: kept
    g_Player.UpdateCollision();
    EXPECT_EQ(3.0f, g_Player.Vx);
    EXPECT_EQ(10, Lives());
}

// A downward auto-scroll (speed 2 at angle 0x4000: 2 x 0.5 x 1 > 0) with her more than 40 px above the
// view: the 140th such frame is a hit of 1000.
TEST_F(PlayerCollisionTest, ScrollSqueezeHitsOnTheHundredFortiethFrame) {
    g_Camera.Mode = eCameraMode::AutoScroll;
    g_AutoScroll.Speed = 2;
    g_AutoScroll.Angle = 0x4000;
    SetView(0, 500);
    Place(300, 460, 300, 460);  // exactly 40 above: not squeezed
    g_Player.ScrollSqueezeFrames = 7;
    g_Player.UpdateCollision();
    EXPECT_EQ(0, g_Player.ScrollSqueezeFrames);

    for (int frame = 1; frame <= 139; ++frame) {
        Place(300, 400, 300, 400);
        g_Player.UpdateCollision();
    }
    EXPECT_EQ(139, g_Player.ScrollSqueezeFrames);
    EXPECT_EQ(10, Lives());
    Place(300, 400, 300, 400);
    g_Player.UpdateCollision();
    EXPECT_EQ(9, Lives());
    EXPECT_EQ(1, g_Player.Returning);
    const auto numbers = Effects(201);
    ASSERT_EQ(1u, numbers.size());
    EXPECT_FLOAT_EQ(100.0f, numbers[0]->Speed);

    // Scrolling up never squeezes.
    g_Player = cPlayer{};
    g_AutoScroll.Angle = 0xC000;
    Place(300, 400, 300, 400);
    g_Player.UpdateCollision();
    EXPECT_EQ(0, g_Player.ScrollSqueezeFrames);
}

// Leaving water through a surface at angle 0 with Vx 0: seven droplets fanned over [-19384, -13384], one
// splash 35 px below her centre, the sound through its gap (entry 27, +5) and the music back to layer 0.
// The random values are drawn per droplet in argument order x, y, speed, angle.
TEST_F(PlayerCollisionTest, WaterExitSplashesAndBringsTheMusicBack) {
    RecordingSound splash, layer0, layer1;
    SoundPlayer::ISoundPlayer* const savedWater = g_SeWater02;
    g_SeWater02 = &splash;
    g_BgmPlayer.Layers = {&layer0, &layer1};
    g_BgmPlayer.ActiveLayer = 1;
    g_BgmPlayer.RequestedLayer = 1;
    SeedRandom(7);
    std::mt19937 reference(7);
    const auto r = [&](uint32_t n) { return static_cast<int>((reference() >> 1) % n); };

    cPlayer& p = g_Player;
    p.PrevX = 300;
    p.Y = 200;
    p.WaterFrames = 25;
    p.WaterSurfaceAngle = 0;
    p.ResetContacts();

    const auto droplets = Effects(152);
    ASSERT_EQ(7u, droplets.size());
    for (const cEffect* d : droplets) {
        EXPECT_EQ(300.0f + static_cast<float>(r(61)) - 30, d->X);
        EXPECT_EQ(200.0f + static_cast<float>(r(11)) - 5, d->Y);
        EXPECT_EQ(5.0f + static_cast<float>(r(8)), d->Speed);
        EXPECT_EQ(static_cast<float>(-19384 + r(6001)), d->Angle);
        EXPECT_EQ(90.0f, d->Value2);
    }
    const auto splashes = Effects(155);
    ASSERT_EQ(1u, splashes.size());
    EXPECT_EQ(300.0f, splashes[0]->X);
    EXPECT_EQ(235.0f, splashes[0]->Y);
    EXPECT_EQ(140.0f, splashes[0]->Speed);
    EXPECT_EQ(0, p.WaterFrames);
    EXPECT_EQ(1, splash.Plays);
    EXPECT_EQ(5, g_SoundCooldown[27]);
    EXPECT_EQ(0, g_BgmPlayer.ActiveLayer);
    EXPECT_EQ(0, g_BgmPlayer.RequestedLayer);

    // Still out of the water next frame: no second splash.
    p.ResetContacts();
    EXPECT_EQ(7u, Effects(152).size());

    g_BgmPlayer.Layers.clear();
    g_BgmPlayer.ActiveLayer = g_BgmPlayer.RequestedLayer = 0;
    g_SeWater02 = savedWater;
}

}  // namespace
