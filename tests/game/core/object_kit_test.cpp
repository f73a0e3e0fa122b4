// The object kit: the cooldown play, the named-field effect spawn, the two facings and the tint flash, the
// small sums the families share; and the verbs the other objects move and hold the heroine and the camera
// by.
#include "game/core/object_kit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math_util.h"
#include "game/player/player.h"
#include "game/stage/camera.h"
#include "tests/support/enemy_fixture.h"
#include "tests/support/game_fixture.h"
#include "tests/support/quiet_sound.h"

namespace {

class CountingSound : public testsupport::QuietSound {
public:
    void Play() override { ++Plays; }
    int Plays = 0;
};

class ObjectKitTest : public testsupport::GameFixture {};

TEST_F(ObjectKitTest, CooledPlaySoundsOnlyWhileTheCounterHasRunOutAndThenAddsTheGap) {
    struct stCase {
        int counter;
        int plays, counterAfter;
    };
    // The gap is added on top of what is left: a counter at -2 (as a plain assignment elsewhere can leave
    // it) ends at -2 + 6.
    const stCase cases[] = {{0, 1, 6}, {-2, 1, 4}, {1, 0, 1}, {5, 0, 5}};
    for (const stCase& c : cases) {
        SCOPED_TRACE(c.counter);
        CountingSound sound;
        g_SoundCooldown[12] = c.counter;
        PlaySoundCooled(&sound, 12, 6);
        EXPECT_EQ(sound.Plays, c.plays);
        EXPECT_EQ(g_SoundCooldown[12], c.counterAfter);
    }
}

TEST_F(ObjectKitTest, CooledPlayOfANullPlayerStillRunsTheCounter) {
    PlaySoundCooled(nullptr, 3, 15);
    EXPECT_EQ(g_SoundCooldown[3], 15);
    PlaySound(nullptr);  // nothing to play, nothing happens
}

TEST_F(ObjectKitTest, TheEffectSpawnFillsTheNamedFieldsAndTheDefaultsForTheRest) {
    SpawnEffect({.x = 300, .y = 200, .kind = EffectKind::Spark, .speed = 4, .angle = 16384, .alpha = 150});
    const cEffect* spark = nullptr;
    for (const cEffect* e : cCharacterManagerObj.Effects)
        if (e->Active && e->Kind == EffectKind::Spark) spark = e;
    ASSERT_NE(spark, nullptr);
    EXPECT_EQ(spark->X, 300.0f);
    EXPECT_EQ(spark->Y, 200.0f);
    EXPECT_EQ(spark->Speed, 4.0f);
    EXPECT_EQ(spark->Angle, 16384.0f);
    EXPECT_EQ(spark->Alpha, 150);
    EXPECT_EQ(spark->AlphaStep, 0);     // default
    EXPECT_EQ(spark->Scale, 1.0f);      // default
    EXPECT_EQ(spark->ScaleStep, 0.0f);  // default
    EXPECT_EQ(spark->Life, 0);          // default
    EXPECT_EQ(spark->Value2, 0.0f);     // the sprite, default 0
}

TEST_F(ObjectKitTest, TheCreaturesFaceByTheLowBitOfDirTheWitchesCastLeftOnlyAtDirEleven) {
    struct stCase {
        int dir;
        bool facesLeft, castsLeft;
    };
    const stCase cases[] = {{0, false, false}, {1, true, false}, {10, false, false}, {11, true, true}};
    testsupport::InertStandIn o;
    o.DrawX = 500;
    for (const stCase& c : cases) {
        SCOPED_TRACE(c.dir);
        o.Dir = c.dir;
        EXPECT_EQ(FacesLeft(o), c.facesLeft);
        EXPECT_EQ(FacingAngle(o), c.facesLeft ? 32768.0f : 0.0f);
        EXPECT_EQ(AheadX(o, 30), c.facesLeft ? 470.0f : 530.0f);
        EXPECT_EQ(CastsLeft(o), c.castsLeft);
        EXPECT_EQ(CastAngle(o), c.castsLeft ? 32768.0f : 0.0f);
        EXPECT_EQ(CastAheadX(o, 30), c.castsLeft ? 470.0f : 530.0f);
    }
}

TEST_F(ObjectKitTest, TheFlashTintsRedGreenAndBlueToItsLevelAndLeavesAlpha) {
    testsupport::InertStandIn o;
    o.Color[0] = 90;
    FlashTint(o, 255);
    EXPECT_EQ(o.Color[0], 90);
    EXPECT_EQ(o.Color[1], 255);
    EXPECT_EQ(o.Color[2], 255);
    EXPECT_EQ(o.Color[3], 255);
    FlashTint(o, 200);
    EXPECT_EQ(o.Color[1], 200);
    EXPECT_EQ(o.Color[3], 200);
}

TEST_F(ObjectKitTest, BlownAwayOffALadderSheFallsFacingAsBeforeWithTheJumpEndedInTheAir) {
    cPlayer& p = g_Player;
    p.OnLadder = 1;
    p.ActionState = 31;  // facing left
    p.OnGround = 0;
    p.JumpFrameMax = 12;
    p.BlowAway(0, 25, 20);  // straight right: cos 1, sin 0
    EXPECT_EQ(p.OnLadder, 0);
    EXPECT_EQ(p.ActionState, 9);
    EXPECT_EQ(p.ActionLockTime, 6);
    EXPECT_EQ(p.Vx, 25.0f);
    EXPECT_EQ(p.Vy, 0.0f);
    EXPECT_EQ(p.JumpFrame, 14);
}

TEST_F(ObjectKitTest, BlownAwayOnTheGroundKeepsThePoseAndTheJumpFrame) {
    cPlayer& p = g_Player;
    p.ActionState = 4;
    p.OnGround = 1;
    p.JumpFrame = 3;
    p.BlowAway(0x4000, 25, 20);  // straight down the screen: cos 0, sin 1
    EXPECT_EQ(p.ActionState, 4);
    EXPECT_EQ(p.Vy, 20.0f);
    EXPECT_EQ(p.JumpFrame, 3);
}

TEST_F(ObjectKitTest, TheHoldVerbsFreezeAndReleaseHer) {
    cPlayer& p = g_Player;
    p.AnimCounter = 7;
    p.HoldForTalk(2);
    EXPECT_EQ(p.ControlFrozen, 1);
    EXPECT_EQ(p.ActionState, 2);
    EXPECT_EQ(p.AnimCounter, 7);
    p.ReleaseHold();
    EXPECT_EQ(p.ControlFrozen, 0);
    p.HoldForWin();
    EXPECT_EQ(p.ControlFrozen, 1);
    EXPECT_EQ(p.AnimCounter, 0);
}

TEST_F(ObjectKitTest, ALiftCarriesHerLastPositionWithHer) {
    cPlayer& p = g_Player;
    p.Y = p.PrevY = 400;
    p.CarryY(-3);
    EXPECT_EQ(p.Y, 397.0f);
    EXPECT_EQ(p.PrevY, 397.0f);
    p.MoveByY(5);
    EXPECT_EQ(p.Y, 402.0f);
    EXPECT_EQ(p.PrevY, 397.0f);
}

TEST_F(ObjectKitTest, SettingAShakeDrawsNoDirectionStartingOneDoes) {
    SeedRandom(1);
    g_Camera.SetShake(6.0f, 12);
    EXPECT_EQ(g_Camera.ShakeMagnitude, 6.0f);
    EXPECT_EQ(g_Camera.ShakeFrames, 12);
    EXPECT_EQ(g_Camera.ShakeAngle, 0);
    EXPECT_EQ(RandomDrawCount(), 0u);
    g_Camera.StartShake(6, 12);
    EXPECT_EQ(RandomDrawCount(), 1u);
}

TEST_F(ObjectKitTest, ACheckpointKeepsTheViewAndTheCameraMode) {
    g_Camera.SetMode(eCameraMode::FollowYScrollX);
    g_Camera.MarkCheckpoint(640, 350);
    EXPECT_EQ(g_Camera.CheckpointX, 640.0f);
    EXPECT_EQ(g_Camera.CheckpointY, 350.0f);
    EXPECT_EQ(g_Camera.CheckpointMode, static_cast<int32_t>(eCameraMode::FollowYScrollX));
    g_Camera.Lock();
    EXPECT_EQ(g_Camera.Locked, 1);
    g_Camera.Unlock();
    EXPECT_EQ(g_Camera.Locked, 0);
}

TEST_F(ObjectKitTest, TheSignIsMinusOneOnlyUnderReversedGravity) {
    struct stCase {
        int gravity;
        int sign;
    };
    // Anything but -1 reads as normal gravity, 0 included.
    const stCase cases[] = {{1, 1}, {-1, -1}, {0, 1}, {2, 1}};
    for (const stCase& c : cases) {
        SCOPED_TRACE(c.gravity);
        g_GameState.GravitySign = c.gravity;
        EXPECT_EQ(Sign(), c.sign);
        EXPECT_EQ(SignF(), static_cast<float>(c.sign));
    }
}

TEST_F(ObjectKitTest, TheTintKeepsTheLowEightBitsOfEachChannel) {
    testsupport::InertStandIn o;
    o.Color[0] = 255;
    o.Color[1] = 300;  // 300 - 256
    o.Color[2] = -1;   // 0xFF
    o.Color[3] = 64;
    const stColor c = Tint(o);
    EXPECT_EQ(c.Alpha(), 255);
    EXPECT_EQ(c.Red(), 44);
    EXPECT_EQ(c.Green(), 255);
    EXPECT_EQ(c.Blue(), 64);
}

TEST_F(ObjectKitTest, TheScreenPositionIsTheDrawPositionLessTheCamera) {
    SetView(100, 50);
    testsupport::InertStandIn o;
    o.DrawX = 300;
    o.DrawY = 200;
    const stPoint p = ScreenOf(o);
    EXPECT_EQ(p.x, 200.0f);
    EXPECT_EQ(p.y, 150.0f);
}

TEST_F(ObjectKitTest, OnlyFiniteScreenPositionsUnderAHundredThousandPixelsAreDrawn) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    EXPECT_TRUE(OnScreenish(0, 0));
    EXPECT_TRUE(OnScreenish(99999, -99999));
    EXPECT_FALSE(OnScreenish(100000, 0));
    EXPECT_FALSE(OnScreenish(0, -100000));
    EXPECT_FALSE(OnScreenish(nan, 0));
    EXPECT_FALSE(OnScreenish(0, inf));
}

TEST_F(ObjectKitTest, WithinHoldsBothEndsAndNoNaN) {
    EXPECT_TRUE(Within(5, 5, 5));
    EXPECT_TRUE(Within(0.5f, 0, 1));
    EXPECT_FALSE(Within(1.5f, 0, 1));
    EXPECT_FALSE(Within(-0.5f, 0, 1));
    EXPECT_FALSE(Within(std::numeric_limits<float>::quiet_NaN(), 0, 1));
}

TEST_F(ObjectKitTest, SlowDownTakesATenthTowardZeroAndStopsInsideTheStopBand) {
    struct stCase {
        float vx, stop, after;
    };
    // 0.25 - 0.1 = 0.15 lies inside 0.2 and stops; 0.1 - 0.1 is 0 already.
    const stCase cases[] = {{0.35f, 0.2f, 0.35f - 0.1f},
                            {0.25f, 0.2f, 0.0f},
                            {-0.5f, 0.2f, -0.5f + 0.1f},
                            {0.1f, 0.0f, 0.0f},
                            {0.0f, 0.0f, 0.0f}};
    for (const stCase& c : cases) {
        SCOPED_TRACE(c.vx);
        float vx = c.vx;
        SlowDown(vx, c.stop);
        EXPECT_EQ(vx, c.after);
    }
}

// --- whole values ----------------------------------------------------------------------------------------

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr int kIntMax = std::numeric_limits<int>::max();
constexpr int kIntMin = std::numeric_limits<int>::min();

TEST_F(ObjectKitTest, TruncGoesTowardZeroSaturatesAndReadsNaNAsZero) {
    struct stCase {
        const char* what;
        double v;
        int whole;
    };
    const stCase cases[] = {
        {"2.9", 2.9, 2},
        {"-2.9 toward zero", -2.9, -2},
        {"-0.9 toward zero", -0.9, 0},
        {"NaN", std::numeric_limits<double>::quiet_NaN(), 0},
        {"+inf", kInf, kIntMax},
        {"-inf", -kInf, kIntMin},
        {"the int's top", 2147483647.0, kIntMax},
        {"just inside the top", 2147483646.9, 2147483646},
        {"past the top by a half", 2147483647.5, kIntMax},
        {"just outside the top", 2147483648.0, kIntMax},
        {"3e9", 3e9, kIntMax},
        {"the int's bottom", -2147483648.0, kIntMin},
        {"just inside the bottom, toward zero", -2147483647.9, -2147483647},
        {"just outside the bottom", -2147483648.9, kIntMin},
        {"-3e9", -3e9, kIntMin},
        // 2^31 - 1 as a float is 2^31, past the int range; -2^31 is a float.
        {"the float of 2^31 - 1", static_cast<double>(2147483647.0f), kIntMax},
        {"the float -2^31", static_cast<double>(-2147483648.0f), kIntMin},
        // From 2^24 on floats are 2 apart: 2^24 + 1 has no float and rounds to 2^24 (ties to even).
        {"the last whole float below 2^24", 16777215.0, 16777215},
        {"2^24", 16777216.0, 16777216},
        {"the float of 2^24 + 1", static_cast<double>(16777217.0f), 16777216},
        {"2^24 + 1 as a double", 16777217.0, 16777217},
        {"-2^24 - 0.5 toward zero", -16777216.5, -16777216},
    };
    for (const stCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Trunc(c.v), c.whole);
    }
}

// trunc(trunc(v - 20) / 40) exactly, for any float; cells of positions past the int range, and of NaN, lie
// far off the grid.
TEST_F(ObjectKitTest, TheBlockGridCellIsTheTruncatedCornerOverForty) {
    struct stCase {
        const char* what;
        float v;
        int cell;
    };
    const stCase cases[] = {
        {"(100 - 20) / 40", 100, 2},
        {"39 / 40", 59.9f, 0},
        {"40 / 40", 60, 1},
        {"-20 / 40 toward zero", 0, 0},
        {"-50 / 40", -30, -1},
        {"-40 / 40", -20, -1},
        // The float just above -20 (-20 + 2^-19): -39.99999809 truncates to -39, cell 0. A float v - 20
        // rounds to -40 (ties to even), cell -1.
        {"just above -20", std::nextafter(-20.0f, 0.0f), 0},
        {"the last cell centre below 2^24: 16777160 / 40", 16777180, 419429},
        {"the first past 2^24: 16777200 / 40", 16777220, 419430},
        {"the first below -2^24: -16777240 / 40", -16777220, -419431},
        {"the last float below 2^31: 2147483500 / 40", 2147483520.0f, 53687087},
        {"2^31: 2147483628 / 40", 2147483648.0f, 53687090},
        {"the next float, past the int range: 2147483647 / 40", 2147483904.0f, 53687091},
        {"-2^31: -2147483648 / 40", -2147483648.0f, -53687091},
        {"the float of cell 2^31 - 1's centre", 85899345920.0f, 53687091},
        {"+inf", std::numeric_limits<float>::infinity(), 53687091},
        {"-inf", -std::numeric_limits<float>::infinity(), -53687091},
        {"NaN: the cell of -inf", std::numeric_limits<float>::quiet_NaN(), -53687091},
    };
    for (const stCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BlockGridCell(c.v), c.cell);
    }
}

// The cells the float sums BlockGridCell replaced gave, worked out here as they were: the timed blocks and
// the floors truncated v - 20 rounded to a float and divided the whole pixel by 40 in ints; the factory and
// the aqua sister truncated (v - 20) / 40 with both steps rounded to floats.
int CellOfFloatDifference(float v) { return static_cast<int>(v - 20.0f) / 40; }
int CellOfFloatQuotient(float v) { return static_cast<int>((v - 20.0f) / 40.0f); }

// Where the float sums could part from the exact cell: whole pixels whose v - 20 or quotient rounds, at the
// ends of +-2^24, where they still agree; and the ten floats below 2^24 where they do not, each the float
// just above -20 - 40k with a power of two between 20 + 40k and 40 + 40k: v - 20 lies half a float step
// above -40 - 40k there and rounds to it (ties to even), so the sums said cell -(k + 1) where the exact
// whole pixel, -39 - 40k, is in cell -k.
TEST_F(ObjectKitTest, TheBlockGridCellIsTheCellTheReplacedFloatSumsGaveSaveTenFractions) {
    struct stCase {
        const char* what;
        float v;
        int cell;       // trunc(trunc(v - 20) / 40), exactly
        int floatCell;  // what both float sums gave
    };
    const auto above = [](float v) { return std::nextafter(v, 0.0f); };
    const stCase cases[] = {
        {"16777180: 16777160 / 40", 16777180, 419429, 419429},
        {"16777179: 16777159 / 40 = 419428.975, the float 419428.96875", 16777179, 419428, 419428},
        {"2^24: 16777196 / 40 = 419429.9, the float 419429.90625", 16777216, 419429, 419429},
        {"-16777197: -16777217 rounds to -2^24, both in cell -419430", -16777197, -419430, -419430},
        {"-2^24: -16777236 / 40 = -419430.9", -16777216, -419430, -419430},
        {"-20: -40 / 40", -20, -1, -1},
        {"-19: -39 / 40", -19, 0, 0},
        // No power of two lies between 100 and 120: v - 20 is exact.
        {"just above -100", above(-100), -2, -2},
        // 2^5, 2^6, 2^9, 2^10, 2^13, 2^14, 2^17, 2^18, 2^21 and 2^22 lie between 20 + 40k and 40 + 40k.
        {"just above -20 (-19.9999981)", above(-20), 0, -1},
        {"just above -60", above(-60), -1, -2},
        {"just above -500", above(-500), -12, -13},
        {"just above -1020", above(-1020), -25, -26},
        {"just above -8180", above(-8180), -204, -205},
        {"just above -16380", above(-16380), -409, -410},
        {"just above -131060", above(-131060), -3276, -3277},
        {"just above -262140", above(-262140), -6553, -6554},
        {"just above -2097140", above(-2097140), -52428, -52429},
        {"just above -4194300", above(-4194300), -104857, -104858},
    };
    for (const stCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(BlockGridCell(c.v), c.cell);
        EXPECT_EQ(CellOfFloatDifference(c.v), c.floatCell);
        EXPECT_EQ(CellOfFloatQuotient(c.v), c.floatCell);
    }
}

// Inside the int range the whole pixel is the cast's (toward zero); past it the float itself, which is whole
// there (floats from 2^23 on are), and never the int's end.
TEST_F(ObjectKitTest, TheWholePixelGoesTowardZeroAndKeepsWholeFloatsPastTheIntRange) {
    struct stCase {
        float v, whole;
    };
    const stCase cases[] = {{2.9f, 2.0f},
                            {-2.9f, -2.0f},
                            {-0.5f, 0.0f},
                            {8388607.5f, 8388607.0f},             // the last float below 2^23 with a half
                            {2147483520.0f, 2147483520.0f},       // the last float below 2^31
                            {2147483648.0f, 2147483648.0f},       // 2^31, past the int range
                            {-85899345920.0f, -85899345920.0f}};  // the float of pixel -85,899,345,900
    for (const stCase& c : cases) {
        SCOPED_TRACE(c.v);
        EXPECT_EQ(WholePixel(c.v), c.whole);
    }
    EXPECT_EQ(WholePixel(std::numeric_limits<float>::infinity()), std::numeric_limits<float>::infinity());
    EXPECT_TRUE(std::isnan(WholePixel(std::numeric_limits<float>::quiet_NaN())));
    // A cast to int and back gives 0, not trunc's -0, for a pixel in (-1, 0).
    EXPECT_FALSE(std::signbit(WholePixel(-0.5f)));
}

TEST_F(ObjectKitTest, CellsAreTheWholePartFromZeroToFourHundred) {
    EXPECT_EQ(Cells(3.7f), 3);
    EXPECT_EQ(Cells(-2), 0);
    EXPECT_EQ(Cells(500), 400);
    EXPECT_EQ(Cells(std::numeric_limits<float>::quiet_NaN()), 0);
    EXPECT_EQ(Cells(std::numeric_limits<float>::infinity()), 0);
}

TEST_F(ObjectKitTest, TheSineOfAFloatAngleReadsItsWholePartAroundTheTurn) {
    EXPECT_EQ(Sin(16384.0f), 1.0f);
    EXPECT_EQ(Sin(16384.7f), 1.0f);
    EXPECT_EQ(Sin(16384.0f + 65536.0f), 1.0f);
    EXPECT_EQ(Cos(0.0f), 1.0f);
    EXPECT_EQ(Cos(32768.0f), -1.0f);
}

TEST_F(ObjectKitTest, AnglesWrapIntoOneTurn) {
    EXPECT_EQ(WrapAngle(65536 + 5), 5);
    EXPECT_EQ(WrapAngle(-1), 65535);
    EXPECT_EQ(WrapTurn(65536.0f + 100.0f), 100.0f);
    EXPECT_EQ(WrapTurn(-100.0f), 65436.0f);
    EXPECT_EQ(WrapTurn(70000.5f), 4464.5f);
    EXPECT_EQ(WrapTurn(std::numeric_limits<float>::quiet_NaN()), 0.0f);
    EXPECT_EQ(WrapTurn(std::numeric_limits<float>::infinity()), 0.0f);
}

}  // namespace
