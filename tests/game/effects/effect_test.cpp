// The effect object and its kinds on the recording kit: end frames, alpha rules, rectangles per table
// group, the banner, damage numbers, emitters, the pause counter, water bubbles and leftover fields.
#include "game/effects/effect.h"

#include <climits>
#include <cmath>
#include <iterator>
#include <limits>

#include "engine/math_util.h"
#include "game/effects/effect_parts.h"
#include "tests/game/effect_fixture.h"

namespace {

using effect_test::EffectTest;

TEST(EffectObject, ConstructionLeavesScaleOneAndEverythingElseZero) {
    cEffect e;
    EXPECT_FLOAT_EQ(e.Scale, 1.0f);
    EXPECT_EQ(e.Kind, 0);
    EXPECT_EQ(e.Active, 0);
    EXPECT_EQ(e.Rotation, 0);
    EXPECT_EQ(e.Sprite, 0);
    EXPECT_FLOAT_EQ(e.Value4, 0.0f);
    EXPECT_EQ(e.Life, 0);
}

TEST(EffectObject, AddAlphaClampsToTheByteRangeWithoutOverflow) {
    struct Case {
        int alpha, delta, expected;
    };
    const Case cases[] = {
        {100, 50, 150},
        {250, 10, 255},
        {10, -10, 0},
        {10, -11, 0},
        {0, 255, 255},
        {INT_MAX, INT_MAX, 255},  // a script's alpha and step: the sum is taken in 64
                                  // bits
        {INT_MIN, INT_MIN, 0},
    };
    for (const Case& c : cases) {
        cEffect e;
        e.Alpha = c.alpha;
        e.AddAlpha(c.delta);
        EXPECT_EQ(e.Alpha, c.expected) << c.alpha << " + " << c.delta;
    }
}

TEST(EffectObject, ClearFreesTheEffectAndKindsOutsideTheRangeOnlyCount) {
    cEffect e;
    e.Kind = 1;
    e.Active = 1;
    e.Keep = 1;
    e.Clear();
    EXPECT_EQ(e.Active, 0);
    EXPECT_EQ(e.Keep, 0);
    EXPECT_EQ(e.Kind, 0);
    for (int kind : {0, -5, 301, 1000}) {
        ClearDrawQueue();
        cEffect f;
        f.Kind = kind;
        f.Active = 1;
        f.UpdateAndDraw();
        EXPECT_EQ(f.Frame, 1);
        EXPECT_EQ(f.Active, 1);
        EXPECT_TRUE(g_DrawQueue.empty());
    }
}

TEST(EffectParts, FloatValuesBecomeWholeNumbersSafely) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_EQ(Trunc64(nan), 0);
    EXPECT_EQ(Trunc64(2.9f), 2);
    EXPECT_EQ(Trunc64(-2.9f), -2);
    EXPECT_EQ(Trunc64(1e30f), int64_t{1} << 62);
    EXPECT_EQ(Trunc64(-1e30f), -(int64_t{1} << 62));
    EXPECT_EQ(Trunc64(std::numeric_limits<float>::infinity()), int64_t{1} << 62);
    EXPECT_EQ(Trunc(3e9f), INT_MAX);
    EXPECT_EQ(Trunc(-3e9f), INT_MIN);
    EXPECT_EQ(Trunc(nan), 0);
    // Angles keep the low 16 bits: -1 is 65535, 65536.5 is a full turn, 2^62 is 0.
    EXPECT_EQ(EffectAngle(-1.0f), 65535);
    EXPECT_EQ(EffectAngle(65536.5f), 0);
    EXPECT_EQ(EffectAngle(16384.0f + 65536.0f * 3), 16384);
    EXPECT_EQ(EffectAngle(1e30f), 0);
    EXPECT_EQ(EffectAngle(nan), 0);
    EXPECT_EQ(WrapAdd(INT_MAX, 1), INT_MIN);
    EXPECT_EQ(ClampToInt(int64_t{1} << 40), INT_MAX);
}

TEST(EffectParts, ColoursKeepTheLowEightBitsOfEachChannel) {
    EXPECT_EQ(White(260).Alpha(), 4);
    EXPECT_EQ(White(-1).Alpha(), 255);
    EXPECT_EQ(Grey64(100).argb, 0x64404040u);
    cEffect e;
    e.TintR = 256;
    e.TintG = 300;
    e.TintB = -2;
    const stColor c = TintColour(e, 255);
    EXPECT_EQ(c.Red(), 0);
    EXPECT_EQ(c.Green(), 44);
    EXPECT_EQ(c.Blue(), 254);
}

TEST(EffectParts, CentredSquaresHalveIntegerSidesInWholePixels) {
    const stRect odd = SizeCentred(100, 50, 15);  // 15 / 2 = 7 whole pixels
    EXPECT_FLOAT_EQ(odd.x, 93);
    EXPECT_FLOAT_EQ(odd.y, 43);
    EXPECT_FLOAT_EQ(odd.w, 15);
    const stRect f = SizeCentredF(100, 50, 15);
    EXPECT_FLOAT_EQ(f.x, 92.5f);
}

// Frame on which each kind ends, and whether its last frame still queued a draw.
TEST_F(EffectTest, KindsEndOnTheirFrame) {
    struct Case {
        const char* what;
        int kind;
        float x, speed;
        int angle, sprite, life;
        int endFrame;     // -1: still active after 500 frames
        int drawnOnLast;  // 1 yes, 0 no, -1 not asked
    };
    const Case cases[] = {
        {"ring", 1, 400, 0, 0, 0, 0, 15, 1},
        // -600 - 20 = -620 <= -610 on the first frame.
        {"streak leaving the left edge", 2, -600, 20, 32768, 0, 0, 1, 1},
        {"streak standing still", 2, 400, 0, 0, 0, 0, 400, 1},
        {"particle, life 0", 40, 400, 0, 0, 0, 0, 40, 1},
        {"particle, life 25", 40, 400, 0, 0, 0, 25, 25, 1},
        {"particle, negative life", 40, 400, 0, 0, 0, -1, -1, -1},
        {"variant particle, life 0", 57, 400, 0, 0, 0, 0, 30, 1},
        // Fades 6 + 20 a frame from 220: invisible long before its end at 120.
        {"grey particle, life 0", 153, 400, 0, 0, 0, 0, 120, 0},
        {"block shard", 7, 400, 0, 0, 0, 0, -1, -1},
        {"hit emitter", 50, 400, 0, 0, 0, 0, -1, -1},
        {"drifting mote", 53, 400, 0, 0, 0, 0, -1, -1},
        {"map sparkle", 87, 400, 0, 0, 0, 0, -1, -1},
        {"uncovered number", 83, 400, 0, 0, 0, 0, -1, 0},
        {"uncovered number", 250, 400, 0, 0, 0, 0, -1, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        cEffect* e = Spawn(c.kind, c.x, 300, c.speed, c.angle, c.sprite, 255, 0, 1.0f, 0, c.life);
        bool drawn = false;
        EXPECT_EQ(RunUntilEnd(e, 500, &drawn), c.endFrame) << c.what << " (kind " << c.kind << ")";
        if (c.drawnOnLast >= 0) {
            EXPECT_EQ(drawn, c.drawnOnLast == 1) << c.what;
        }
    }
}

// Alpha of the queued colour at sample frames; expressions of T wrap to their low 8 bits.
TEST_F(EffectTest, AlphaExpressionsWrapUnlessClamped) {
    struct Case {
        int kind, frame, alpha;
    };
    const Case cases[] = {
        {49, 20, 250},   // 10 x (20 + 5)
        {49, 21, 4},     // 260 wraps
        {96, 127, 1},    // 255 - 254
        {96, 128, 255},  // 255 - 256 = -1 wraps
        {42, 10, 150},   // 15T while T <= 10
        {42, 11, 135},   // then 300 - 15T
        {54, 51, 196},   // 400 - 204
    };
    for (const Case& c : cases) {
        SetUp();
        Spawn(c.kind);
        for (int n = 0; n < c.frame; ++n) Pass();
        ASSERT_EQ(g_DrawQueue.size(), 1u) << "kind " << c.kind << " T " << c.frame;
        EXPECT_EQ(g_DrawQueue[0].colour.Alpha(), c.alpha) << "kind " << c.kind << " T " << c.frame;
    }
}

TEST_F(EffectTest, ClampedAlphaBelowZeroStaysZeroAndDrawsNothing) {
    // Kind 18: 253 - 12T. Set at T 30, the next update computes 253 - 372 = -119, which would wrap to
    // 137 and show; clamped it stays 0.
    cEffect* e = Spawn(18);
    e->Frame = 30;
    Pass();
    EXPECT_EQ(e->Alpha, 0);
    EXPECT_TRUE(g_DrawQueue.empty());
}

// Rectangles queued by one row of each table group at T 1 and at a middle frame. Camera at (100, 50),
// spawn at (400, 300): the screen position is (300, 250).
TEST_F(EffectTest, RowsOfEachGroupQueueTheirRectangles) {
    struct Case {
        const char* group;
        int kind, frame;
        float value1;
        int set;
        stRect src, dst;
        int alpha, angle, priority;
    };
    const Case cases[] = {
        // Kind 9: Angle += 600 a frame; size 20T + 10 centred; alpha 255 - 20T.
        {"ring", 9, 1, 0, 57, {0, 110, 128, 128}, {285, 235, 30, 30}, 235, 600, 38767},
        {"ring", 9, 5, 0, 57, {0, 110, 128, 128}, {245, 195, 110, 110}, 155, 3000, 38767},
        // Kind 6: source x 257 + 128 x (T/4); size 128 centred.
        {"strip", 6, 1, 0, 57, {257, 288, 128, 128}, {236, 186, 128, 128}, 255, 0, 38767},
        {"strip", 6, 9, 0, 57, {513, 288, 128, 128}, {236, 186, 128, 128}, 255, 0, 38767},
        // Kind 21, speed 2 along 0: x moves 2 a frame; alpha 200 - 9T; source (607 - 15T, 1017, 15T, 3)
        // drawn at (-2T, 0) 4T x 3.
        {"streak", 21, 1, 0, 57, {592, 1017, 15, 3}, {300, 250, 4, 3}, 191, 0, 39767},
        {"streak", 21, 10, 0, 57, {457, 1017, 150, 3}, {300, 250, 40, 3}, 110, 0, 39767},
        // Kind 24 (speed 2): at (-2 - T/2, -2 - T/2), (16 - T) square; alpha 180 - 9T.
        {"mote", 24, 1, 0, 57, {591, 400, 40, 40}, {299.5f, 247.5f, 15, 15}, 171, 0, 38767},
        {"mote", 24, 6, 0, 57, {591, 400, 40, 40}, {307, 245, 10, 10}, 126, 0, 38767},
        // Kind 68, label 3: alpha +20 to T 30, then -10.
        {"label", 68, 1, 3, 57, {628, 28, 100, 28}, {250, 236, 100, 28}, 20, 0, 38767},
        {"label", 68, 40, 3, 57, {628, 28, 100, 28}, {250, 236, 100, 28}, 155, 0, 38767},
        // Kind 113 rises 1 a frame to T 100; alpha 240, less 8 a frame from T 90.
        {"label", 113, 1, 0, 39, {1400, 120, 104, 36}, {248, 231, 104, 36}, 240, 0, 39767},
        {"label", 113, 95, 0, 39, {1400, 120, 104, 36}, {248, 137, 104, 36}, 192, 0, 39767},
    };
    for (const Case& c : cases) {
        SetUp();
        g_Camera.X = 100;
        g_Camera.Y = 50;
        cEffect* e = Spawn(c.kind, 400, 300, c.kind == 21 || c.kind == 24 ? 2.0f : 0.0f);
        e->Value1 = c.value1;
        for (int n = 0; n < c.frame; ++n) Pass();
        ASSERT_EQ(g_DrawQueue.size(), 1u) << c.group << " kind " << c.kind << " T " << c.frame;
        const stDrawRequest& r = g_DrawQueue[0];
        SCOPED_TRACE(::testing::Message() << c.group << " kind " << c.kind << " T " << c.frame);
        EXPECT_EQ(r.set, Set(c.set));
        EXPECT_FLOAT_EQ(r.src.x, c.src.x);
        EXPECT_FLOAT_EQ(r.src.y, c.src.y);
        EXPECT_FLOAT_EQ(r.src.w, c.src.w);
        EXPECT_FLOAT_EQ(r.src.h, c.src.h);
        EXPECT_FLOAT_EQ(r.dst.x, c.dst.x);
        EXPECT_FLOAT_EQ(r.dst.y, c.dst.y);
        EXPECT_FLOAT_EQ(r.dst.w, c.dst.w);
        EXPECT_FLOAT_EQ(r.dst.h, c.dst.h);
        EXPECT_EQ(r.colour.Alpha(), c.alpha);
        EXPECT_EQ(r.angle, c.angle);
        EXPECT_EQ(r.priority, c.priority);
    }
}

// Atlas rows: entry, centred position, scales and colour. Camera at (100, 50), spawn at (400, 300).
TEST_F(EffectTest, AtlasRowsQueueTheirSprites) {
    struct Case {
        const char* what;
        int kind, sprite, angle, frame;
        int set;
        uint32_t entry;
        float scaleX, scaleY;
        int alpha, rotation;
    };
    const Case cases[] = {
        // Kind 45: alpha 120 then -7 a frame; scale 1 + 0.05T, height x 0.4.
        {"flattened ring", 45, 0, 0, 1, 80, 1, 1.05f, 0.42f, 113, 0},
        {"flattened ring", 45, 0, 0, 10, 80, 1, 1.5f, 0.6f, 50, 0},
        // Kind 57 variant 4: entry 14, scale reset to 1 and less 0.01, rotation = Angle, alpha 220 - 6T.
        {"variant particle 4", 57, 4, 16384, 1, 85, 14, 0.99f, 0.99f, 214, 16384},
        {"variant particle 4", 57, 4, 16384, 10, 85, 14, 0.99f, 0.99f, 160, 16384},
        // Kind 109: scale 0.6 + 0.05T; widths x 0.4.
        {"cast ring", 109, 0, 0, 1, 80, 1, 0.26f, 0.65f, 113, 0},
    };
    for (const Case& c : cases) {
        SetUp();
        g_Camera.X = 100;
        g_Camera.Y = 50;
        Spawn(c.kind, 400, 300, 0, c.angle, c.sprite);
        for (int n = 0; n < c.frame; ++n) Pass();
        SCOPED_TRACE(::testing::Message() << c.what << " T " << c.frame);
        ASSERT_EQ(g_DrawQueue.size(), 1u);
        const stDrawRequest& r = g_DrawQueue[0];
        EXPECT_EQ(r.kind, eDrawRequestKind::Atlas);
        EXPECT_EQ(r.set, Set(c.set));
        EXPECT_EQ(r.entry, c.entry);
        EXPECT_FLOAT_EQ(r.x, 300);
        EXPECT_FLOAT_EQ(r.y, 250);
        EXPECT_TRUE(r.centred);
        EXPECT_NEAR(r.scaleX, c.scaleX, 1e-4);
        EXPECT_NEAR(r.scaleY, c.scaleY, 1e-4);
        EXPECT_EQ(r.colour.Alpha(), c.alpha);
        EXPECT_EQ(r.angle, c.rotation);
    }
}

TEST_F(EffectTest, BossBannerSlidesInFlashesAndFades) {
    cEffect* e = Spawn(141, 0, 0);
    struct Row {
        int frame;
        float x;
        int tint, alpha;
    };
    // X: 1280 - 60T until the 16th step gives 320, raised to 372. Tint 200 at T 16, less 10 a frame, not
    // below 64 (T 30: 60 -> 64). Alpha less 25 a frame after T 44: T 54 gives 255 - 250 = 5.
    const Row rows[] = {{1, 1220, 64, 255}, {15, 380, 64, 255}, {16, 372, 200, 255}, {17, 372, 190, 255},
                        {29, 372, 70, 255}, {30, 372, 64, 255}, {45, 372, 64, 230},  {54, 372, 64, 5}};
    int frame = 0;
    for (const Row& row : rows) {
        while (frame < row.frame) {
            Pass();
            ++frame;
        }
        SCOPED_TRACE(row.frame);
        EXPECT_FLOAT_EQ(e->X, row.x);
        ASSERT_EQ(g_DrawQueue.size(), 1u);
        const stDrawRequest& r = g_DrawQueue[0];
        EXPECT_EQ(r.set, Set(239));
        EXPECT_FALSE(r.centred);
        EXPECT_FLOAT_EQ(r.x, row.x);
        EXPECT_FLOAT_EQ(r.y, 80);
        EXPECT_EQ(r.colour.Red(), row.tint);
        EXPECT_EQ(r.colour.Alpha(), row.alpha);
        EXPECT_EQ(r.priority, 33267);
    }
    // T 55: 5 - 25 -> 0; the request with alpha 0 is not queued and the banner ends.
    Pass();
    EXPECT_TRUE(g_DrawQueue.empty());
    EXPECT_EQ(e->Active, 0);
}

TEST_F(EffectTest, DamageNumbersShowSpeedToOneDecimalDigitByDigit) {
    struct Case {
        float value;
        int style;
        int set;
        std::vector<uint32_t> digits;
    };
    const Case rows[] = {
        {123.5f, 0, 236, {1, 2, 3, 5}},
        {0.05f, 0, 236, {0}},
        {2.5f, 1, 238, {2, 5}},
        {4321.0f, 0, 236, {3, 2, 1, 0}},  // n = 43210: (n/1000) mod 10 = 3, then 2, 1, 0
    };
    for (const Case& c : rows) {
        SetUp();
        Spawn(201, 400, 300, c.value, c.style);
        Pass();
        SCOPED_TRACE(c.value);
        ASSERT_EQ(g_DrawQueue.size(), c.digits.size());
        for (size_t i = 0; i < c.digits.size(); ++i) {
            const stDrawRequest& r = g_DrawQueue[i];
            EXPECT_EQ(r.set, Set(c.set));
            EXPECT_EQ(r.entry, c.digits[i]);
            EXPECT_FALSE(r.centred);
            EXPECT_FLOAT_EQ(r.x - g_DrawQueue[0].x, 18.0f * static_cast<float>(i));
            EXPECT_FLOAT_EQ(r.y, g_DrawQueue[0].y);
            EXPECT_EQ(r.priority, 38769);
        }
    }
}

TEST_F(EffectTest, BurstEmitterSpawnsTwelveSparksAndTwoFlashesThenEnds) {
    cEffect* emitter = Spawn(10, 500, 400);
    Pass();
    // The sparks lie later in the pool and ran in the same pass: each turned by 1100 already.
    EXPECT_EQ(CountKind(8), 12);
    EXPECT_EQ(CountKind(9), 1);
    for (int k = 1; k <= 12; ++k) {
        const cEffect& spark = *cCharacterManagerObj.Effects[static_cast<size_t>(k)];
        EXPECT_EQ(spark.Kind, 8);
        EXPECT_EQ(spark.Frame, 1);
        EXPECT_FLOAT_EQ(spark.Angle, static_cast<float>(5461 * k + 1100));
        EXPECT_FLOAT_EQ(spark.Speed, 5);
    }
    EXPECT_EQ(g_DrawQueue.size(), 13u);  // the emitter itself draws nothing
    for (int n = 2; n <= 4; ++n) Pass();
    EXPECT_EQ(CountKind(9), 1);
    EXPECT_EQ(emitter->Active, 1);
    Pass();
    EXPECT_EQ(CountKind(9), 2);
    EXPECT_EQ(emitter->Active, 0);
}

TEST_F(EffectTest, SplashSpawnsUncoveredKindsThatStayActiveAndInvisible) {
    Spawn(82, 400, 300);
    for (int n = 1; n <= 3; ++n) {
        Pass();
        EXPECT_EQ(CountKind(83), 2 * n);
        EXPECT_EQ(g_DrawQueue.size(), 1u);  // only the splash itself
    }
}

TEST_F(EffectTest, PauseCounterFreezesAnimationsDuringATimeStop) {
    // Kind 133: frame 18 + P/7; ends once that reaches 20, at P 14.
    cEffect* e = Spawn(133);
    g_GameState.TimeStopFrames = 100;
    for (int n = 0; n < 50; ++n) Pass();
    EXPECT_EQ(e->Active, 1);
    EXPECT_EQ(e->PauseFrame, 0);
    EXPECT_EQ(e->Sprite, 18);
    g_GameState.TimeStopFrames = 0;
    EXPECT_EQ(RunUntilEnd(e, 100), 14);
    EXPECT_EQ(e->PauseFrame, 14);

    // Kind 134: frame 9 + P/8 reaches 23 at P 112.
    SetUp();
    e = Spawn(134);
    EXPECT_EQ(RunUntilEnd(e, 300), 112);
}

TEST_F(EffectTest, PauseCounterRunsEveryOtherFrameUnderSlow) {
    // Slow counts down by one a frame from 200; P advances on the even counts 200, 198, ...: frames 1, 3,
    // 5, ... P reaches 112 on frame 223.
    cEffect* e = Spawn(134);
    g_GameState.SlowFrames = 200;
    int frame = 0;
    while (e->Active && frame < 400) {
        Pass();
        ++frame;
        --g_GameState.SlowFrames;
    }
    EXPECT_EQ(frame, 223);
}

TEST_F(EffectTest, RisingMoteRerollsItsSetUpAfterFrame240) {
    cEffect* e = Spawn(28, 400, 500);
    for (int n = 0; n < 240; ++n) Pass();
    EXPECT_EQ(e->Frame, 240);
    EXPECT_EQ(e->Alpha, 10);  // 250 - 240
    Pass();                   // T 241: T > 240, so T becomes 0
    EXPECT_EQ(e->Frame, 0);
    EXPECT_EQ(e->Active, 1);
    Pass();  // T 1 again: Vy = -1 - 0.1 x (0..7), then + 0.001
    EXPECT_EQ(e->Frame, 1);
    EXPECT_LE(e->Vy, -0.999f + 0.0001f);
    EXPECT_GE(e->Vy, -1.699f - 0.0001f);
    EXPECT_EQ(e->Alpha, 11);  // T + 10 again (without the restart: 250 - 242 = 8)
}

// A stand-in stage object: only the fields the bubbles read.
struct WaterStandIn : cEnemyObjectBase {
    WaterStandIn(int kind, bool active, float left, float top, float right, float bottom, float angle) {
        Kind = kind;
        IsActive = active ? 1 : 0;
        Left = left;
        Top = top;
        Right = right;
        Bottom = bottom;
        Angle = angle;
    }
};

void AddObject(int kind, bool active, float left, float top, float right, float bottom, float angle = 0) {
    cCharacterManagerObj.Objects.push_back(
        std::make_unique<WaterStandIn>(kind, active, left, top, right, bottom, angle));
}

TEST_F(EffectTest, BubblesEndTheFrameTheyLeaveEveryWaterBox) {
    // Kind 117 at x 150, speed 10 plus 0-1 along 0: x after T frames is 150 + (10 to 11) T: 190-194 at
    // T 4, 200-205 at T 5, where x < 200 (strict) fails.
    AddObject(12, true, 0, 0, 200, 400);
    AddObject(12, false, 0, 0, 5000, 5000);  // inactive water does not count
    AddObject(13, true, 0, 0, 5000, 5000);   // nor does another kind
    cEffect* e = Spawn(117, 150, 100, 10, 0);
    bool drawn = false;
    EXPECT_EQ(RunUntilEnd(e, 400, &drawn), 5);
    EXPECT_FLOAT_EQ(e->Value3, 0);

    // Kind 118 stays anywhere while a Water object turned to angle 1.0 exists, until T 60.
    SetUp();
    AddObject(12, true, 0, 0, 10, 10, 1.0f);
    e = Spawn(118, 3000, 500);
    EXPECT_EQ(RunUntilEnd(e, 400), 60);

    // Without it, outside every box, it ends on its first frame.
    SetUp();
    AddObject(12, true, 0, 0, 10, 10, 0.0f);
    e = Spawn(118, 3000, 500);
    EXPECT_EQ(RunUntilEnd(e, 400), 1);
}

TEST_F(EffectTest, ExpandingRingReadsItsLifetimeFromTheSlotsPreviousEffect) {
    // Nobody sets Value3 of kind 85: a slot whose previous effect left 20 ends at T 20.
    cCharacterManagerObj.Effects[0]->Value3 = 20;
    cEffect* e = Spawn(85, 400, 300, 50, 0, 5);
    ASSERT_EQ(e, cCharacterManagerObj.Effects[0]);
    Pass();
    // Radius Value2 (5) at set-up, + 5: size 2 x 10 + Value1 (0) = 20.
    ASSERT_EQ(g_DrawQueue.size(), 1u);
    EXPECT_FLOAT_EQ(g_DrawQueue[0].dst.w, 20);
    EXPECT_EQ(RunUntilEnd(e, 300), 19);  // 19 more frames: ends at T 20

    // A fresh slot (Value3 0) shows for one frame.
    SetUp();
    e = Spawn(85, 400, 300, 50, 0, 5);
    bool drawn = false;
    EXPECT_EQ(RunUntilEnd(e, 300, &drawn), 1);
    EXPECT_TRUE(drawn);
}

TEST_F(EffectTest, LookupsOutsideTheirTablesDrawNothing) {
    struct Case {
        const char* what;
        int kind;
        int alphaStep;
        float value1, value2;
    };
    const Case cases[] = {
        {"label 7", 68, 0, 7, 0},   {"label -1", 68, 0, -1, 0}, {"tint 3", 61, 0, 3, 0},
        {"drift 4", 86, 4, 0, 0},   {"drift -1", 86, -1, 0, 0}, {"size 4", 126, 0, 0, 4},
        {"size -1", 126, 0, 0, -1},
    };
    for (const Case& c : cases) {
        SetUp();
        cEffect* e = Spawn(c.kind, 400, 300, 0, 0, 0, 255, c.alphaStep);
        e->Value1 = c.value1;
        e->Value2 = c.value2;
        Pass();
        EXPECT_TRUE(g_DrawQueue.empty()) << c.what;
        EXPECT_EQ(e->Active, 1) << c.what;
    }
    // Kind 87 takes only its angle from the alpha step: with 9 it keeps the spawn angle and draws.
    SetUp();
    cEffect* e = Spawn(87, 400, 300, 0, 1234, 0, 255, 9);
    Pass();
    EXPECT_FLOAT_EQ(e->Angle, 1234);
    EXPECT_EQ(g_DrawQueue.size(), 1u);
}

TEST_F(EffectTest, LibraryRandomKindsTakeTheKitsValues) {
    // Kind 25: each tint channel rand % 220 + 30: 5 -> 35, 300 -> 110, 1000 -> 150.
    reckit::Core().randValues = {5, 300, 1000};
    cEffect* e = Spawn(25);
    Pass();
    EXPECT_EQ(e->TintR, 35);
    EXPECT_EQ(e->TintG, 110);
    EXPECT_EQ(e->TintB, 150);

    // Kind 66: rand % 2000 before the first sprite, -(rand % 2000) before the second.
    SetUp();
    reckit::Core().randValues = {2500, 7};
    Spawn(66);
    Pass();
    ASSERT_EQ(g_DrawQueue.size(), 2u);
    EXPECT_EQ(g_DrawQueue[0].angle, 500);
    EXPECT_EQ(g_DrawQueue[1].angle, 65536 - 7);
    EXPECT_FLOAT_EQ(g_DrawQueue[1].src.y, 218);
}

TEST_F(EffectTest, EmptyImageSet61ShowsNothingButStillMoves) {
    for (int kind : {37, 55, 67}) {
        SetUp();
        cEffect* e = Spawn(kind, 400, 300, 3, 0);
        Pass();
        EXPECT_TRUE(g_DrawQueue.empty()) << kind;
        EXPECT_EQ(e->Active, 1) << kind;
        if (kind != 67) {
            EXPECT_FLOAT_EQ(e->X, 403) << kind;
        }
    }
}

}  // namespace

namespace {

TEST_F(EffectTest, EdgeCasesOfTheKindTables) {
    // Kind 32 stays at its screen height while the camera scrolls vertically (x follows the camera).
    cEffect* e = Spawn(32, 400, 300);
    g_Camera.Y = 500;
    g_Camera.X = 100;
    Pass();
    ASSERT_EQ(g_DrawQueue.size(), 1u);
    EXPECT_FLOAT_EQ(g_DrawQueue[0].dst.y, 300);
    EXPECT_FLOAT_EQ(g_DrawQueue[0].dst.x, 296);  // 400 - 100 - 4

    // Kind 40 spawned with sprite 100 becomes sprite 3 with a dark tint; with sprite 5 it does not spin,
    // otherwise Rotation grows by Speed x 50 a frame.
    SetUp();
    e = Spawn(40, 400, 300, 2, 1000, 100);
    Pass();
    EXPECT_EQ(e->Sprite, 3);
    EXPECT_GE(e->TintR, 20);
    EXPECT_LE(e->TintR, 70);
    EXPECT_EQ(e->Rotation, 1100);
    SetUp();
    e = Spawn(40, 400, 300, 2, 1000, 5);
    for (int n = 0; n < 3; ++n) Pass();
    EXPECT_EQ(e->Rotation, 1000);
    EXPECT_EQ(e->TintR, 64);

    // Kind 156 spawned with alpha 0 shows nothing.
    SetUp();
    Spawn(156, 400, 300, 0, 0, 0, 0);
    Pass();
    EXPECT_TRUE(g_DrawQueue.empty());

    // Kind 166 under reversed gravity rises 2 a frame, upside down and brown.
    SetUp();
    g_GameState.GravitySign = -1;
    e = Spawn(166, 400, 300);
    Pass();
    EXPECT_FLOAT_EQ(e->Y, 298);
    ASSERT_EQ(g_DrawQueue.size(), 1u);
    EXPECT_EQ(g_DrawQueue[0].angle, 32768);
    EXPECT_EQ(g_DrawQueue[0].colour.argb, stColor(22, 70, 50, 45).argb);  // alpha 20 + 2

    // Kind 153 variant 1: the set-up's sprite 5 becomes 0 on its first step.
    SetUp();
    e = Spawn(153, 400, 300, 0, 0, 1);
    Pass();
    EXPECT_EQ(e->Sprite, 0);
}

TEST_F(EffectTest, PulsingMotesStandWhileFadingInAndDriftWhileFadingOut) {
    // Kind 74, speed 0, ends at T 100 (its Angle). Alpha +8 a frame: 256 -> 255 at T 32 sets Speed 1;
    // then 1 pixel left and -8 a frame from T 33: 255 - 8 x 32 < 0 at T 64, Speed 0 again.
    cEffect* e = Spawn(74, 400, 300, 0, 100);
    struct Row {
        int frame;
        float x;
        int alpha;
    };
    const Row rows[] = {{1, 400, 8}, {32, 400, 255}, {33, 399, 247}, {64, 368, 0}, {70, 368, 48}};
    int frame = 0;
    for (const Row& row : rows) {
        while (frame < row.frame) {
            Pass();
            ++frame;
        }
        EXPECT_NEAR(e->X, row.x, 1e-3) << row.frame;
        EXPECT_EQ(e->Alpha, row.alpha) << row.frame;
    }
    EXPECT_EQ(RunUntilEnd(e, 100), 30);  // T 100
}

TEST_F(EffectTest, SpellTintFollowsTheSpellThatRuns) {
    // Nothing runs: the spawn sprite and alpha 140 stay, and nothing fades it.
    cEffect* e = Spawn(140, 0, 0, 0, 0, 2);
    for (int n = 0; n < 30; ++n) Pass();
    EXPECT_EQ(e->Sprite, 2);
    EXPECT_EQ(e->Alpha, 140);
    EXPECT_EQ(e->Keep, 1);
    // A time stop with 5 frames left: +10 and -15 while T < 15 (140 - 5 x 14 = 70), then -15: 55, 40,
    // 25, 10, 0 at T 19.
    SetUp();
    g_GameState.TimeStopFrames = 5;
    e = Spawn(140, 0, 0, 0, 0, 2);
    EXPECT_EQ(RunUntilEnd(e, 100), 19);
    EXPECT_EQ(e->Sprite, 5);
    // The SpeedUp cast (spell 20 in the selected slot): sprite 4, fading while SpeedUpTime < 1.
    SetUp();
    g_Player.SelectedMagicSlot = 1;
    g_Player.EquippedMagic[1] = 20;
    g_Player.CastState = 1;
    g_Player.SpeedUpTime = 0;
    e = Spawn(140, 0, 0, 0, 0, 2);
    EXPECT_EQ(RunUntilEnd(e, 100), 14);  // 140 / 10
    EXPECT_EQ(e->Sprite, 4);
}

}  // namespace

namespace {

// The kinds with a step, as the two tables list them: 96 drawn from images, 45 from atlases and 9 emitters.
constexpr int kImageKinds[] = {
    1,   2,   3,   4,   5,   6,   8,   9,   11,  12,  13,  15,  17,  18,  20,  21,  23,  24,  25,  27,
    29,  32,  33,  35,  36,  37,  38,  39,  41,  42,  43,  44,  47,  49,  51,  52,  53,  54,  55,  58,
    59,  60,  61,  62,  63,  64,  65,  66,  67,  68,  69,  72,  73,  74,  75,  76,  77,  78,  79,  80,
    81,  82,  84,  85,  86,  87,  89,  90,  91,  92,  93,  94,  96,  97,  98,  99,  103, 111, 112, 113,
    114, 115, 116, 117, 118, 120, 121, 125, 126, 133, 134, 135, 155, 156, 202, 204,
};
constexpr int kAtlasAndEmitterKinds[] = {
    7,   10,  14,  16,  19,  22,  26,  28,  30,  31,  34,  40,  45,  46,  48,  50,  56,  57,
    70,  71,  88,  100, 101, 102, 104, 105, 106, 107, 108, 109, 110, 119, 122, 123, 124, 127,
    128, 129, 130, 131, 132, 140, 141, 150, 151, 152, 153, 160, 165, 166, 200, 201, 203, 300,
};

TEST_F(EffectTest, ExactlyTheListedKindsHaveAStep) {
    EXPECT_EQ(std::size(kImageKinds), 96u);
    EXPECT_EQ(std::size(kAtlasAndEmitterKinds), 54u);
    for (int kind = 1; kind <= 300; ++kind) {
        bool image = false, atlas = false;
        for (int k : kImageKinds) image |= k == kind;
        for (int k : kAtlasAndEmitterKinds) atlas |= k == kind;
        cEffect a;
        a.Kind = kind;
        a.Active = 1;
        a.Frame = 1;
        EXPECT_EQ(RunImageEffectKind(a), image) << "kind " << kind;
        cEffect b;
        b.Kind = kind;
        b.Active = 1;
        b.Frame = 1;
        EXPECT_EQ(RunAtlasEffectKind(b), atlas) << "kind " << kind;
    }
}

}  // namespace
