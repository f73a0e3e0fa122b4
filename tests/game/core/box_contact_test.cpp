// The contact geometry shared by the heroine and the stage objects, one box against one mover, as tables:
// slopes, landing on a top (flat, platform, moving box, inner seam, resting), head hits, walls and the
// box that moved into the mover. Every expected value is worked out by hand in the comment beside it.
#include "game/core/box_contact.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The box of most cases: 40 x 40 from (100, 200) to (140, 240).
constexpr float kTop = 200, kBottom = 240, kLeft = 100, kRight = 140;

// A mover of half sizes (hw, hh) that was centred at (px, py) and is now at (x, y), its box built for the
// gravity sign (top the edge against gravity).
stContactMover Mover(float px, float py, float x, float y, float hw = 20, float hh = 20, float vy = 0,
                     int sign = 1) {
    stContactMover m;
    m.x = x;
    m.y = y;
    m.prevX = px;
    m.prevY = py;
    m.halfWidth = hw;
    m.halfHeight = hh;
    m.vy = vy;
    m.sign = sign;
    m.top = sign == -1 ? y + hh : y - hh;
    m.bottom = sign == -1 ? y - hh : y + hh;
    m.left = x - hw;
    m.right = x + hw;
    return m;
}

stContactBox Box(bool solid = true, bool platform = false, float top = kTop, float bottom = kBottom,
                 float left = kLeft, float right = kRight, float vy = 0) {
    stContactBox b;
    b.top = top;
    b.bottom = bottom;
    b.left = left;
    b.right = right;
    b.solid = solid;
    b.platform = platform;
    b.vy = vy;
    return b;
}

// The heroine's rules (as she passes them, off a slope) and the objects' (no kept slope rise).
stContactRules Heroine(float sideTopLift = 0) {
    stContactRules r;
    r.angleSlopes = true;
    r.restingOverlaps = true;
    r.topSeamNeeds40 = true;
    r.ceilingByMove = true;
    r.sideTopLift = sideTopLift;
    r.strictSideBand = true;
    r.tieIsBothSides = true;
    return r;
}

stContactRules Object(float keptRise = 0) {
    stContactRules r;
    r.keptRise = keptRise;
    r.unorderedSurfaceCatches = true;
    r.tallSeamTwoBeyond = true;
    return r;
}

stContactCells Cells(bool onTop, bool beyond = false, bool beyond2 = false, bool toLeft = false,
                     bool toRight = false) {
    stContactCells c;
    c.onTop = onTop;
    c.beyond = beyond;
    c.beyond2 = beyond2;
    c.toLeft = toLeft;
    c.toRight = toRight;
    return c;
}

TEST(BoxContactTest, SlopesGiveTheSurfaceUnderTheUphillEdge) {
    struct Case {
        const char* what;
        stContactMover mover;
        int upRight, upLeft;
        stContactRules rules;
        bool wantTouches;
        float wantRise;  // of the slope that is set
        bool wantCatches;
        float wantY;
    } const cases[] = {
        // Rising right, 45: the mover's right edge 130, rise 140 - 130 = 10, surface 210; bottom 208 + 3
        // >= 210: it stands at 210 - 20.
        {"45 up right", Mover(110, 186, 110, 188), 45, 0, Object(), true, 10, true, 190},
        {"45 up right, the heroine", Mover(110, 186, 110, 188), 45, 0, Heroine(), true, 10, true, 190},
        // Bottom 205 + 3 < 210: not on the surface yet (the rise is still found).
        {"45 up right, above", Mover(110, 183, 110, 185), 45, 0, Object(), true, 10, false, 190},
        // 30: half the rise, 5; surface 205, stands at 185.
        {"30 up right", Mover(110, 186, 110, 188), 30, 0, Object(), true, 5, true, 185},
        // Rising left, 45: the left edge 110, rise 110 - 100 = 10.
        {"45 up left", Mover(130, 186, 130, 188), 0, 45, Object(), true, 10, true, 190},
        {"30 up left", Mover(130, 186, 130, 188), 0, 30, Heroine(), true, 5, true, 185},
        // Right edge 150 past the box's right 140: rise 0, surface 200; bottom 208 + 3 >= 200.
        {"past the high end", Mover(130, 186, 130, 188), 45, 0, Object(), true, 0, true, 180},
        // A 16-bit angle 0xF000 (337.5 degrees) for the heroine: rise -(sin 337.5 x 10) = 3.827; surface
        // 203.827, she stands at 183.827.
        {"angle, the heroine", Mover(110, 186, 110, 188), 0xF000, 0, Heroine(), true, 3.8268343f, true,
         183.8268343f},
        // The objects keep the rise they had (7) for an angle, even past the box.
        {"angle, an object", Mover(110, 186, 110, 188), 0xF000, 0, Object(7), true, 7, true, 187},
        {"angle past the box, an object", Mover(130, 186, 130, 188), 0xF000, 0, Object(7), true, 7, true,
         187},
        // The boxes apart (mover bottom 190 above the top 200): no touch; the surface is still worked out.
        {"apart", Mover(110, 168, 110, 170), 45, 0, Object(), false, 10, false, 190},
        // Mover bottom exactly on the top and its right edge 100 on the box's left: touching counts; the
        // rise there is 140 - 100 = 40, surface 240, far below its bottom 200 + 3.
        {"edges touching", Mover(80, 180, 80, 180), 45, 0, Object(), true, 40, false, 220},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stContactBox box = Box();
        box.slopeUpRight = c.upRight;
        box.slopeUpLeft = c.upLeft;
        const stBoxContact r = BoxContact(c.mover, box, {}, c.rules);
        EXPECT_TRUE(r.slopes);
        EXPECT_FALSE(r.flat);
        EXPECT_EQ(r.touches, c.wantTouches);
        const stSlopeContact& s = c.upRight != 0 ? r.upRight : r.upLeft;
        EXPECT_NEAR(s.rise, c.wantRise, 1e-4);
        EXPECT_EQ(s.catches, c.wantCatches);
        EXPECT_NEAR(s.y, c.wantY, 1e-4);
        EXPECT_FALSE(r.landsOnTop) << "a slope box is never landed on as a flat top";
        EXPECT_FALSE(r.meetsSide) << "nor a wall";
    }
}

TEST(BoxContactTest, SlopesCountUnderNormalGravityOnlyAndAnUnorderedSurfaceByRule) {
    stContactBox box = Box(true, false, kBottom, kTop);
    box.slopeUpRight = 45;
    EXPECT_FALSE(BoxContact(Mover(110, 255, 110, 252, 20, 20, 0, -1), box, {}, Object()).slopes);
    EXPECT_TRUE(BoxContact(Mover(110, 186, 110, 188), Box(), {}, Object()).slopes);

    // A kept rise that is not a number: the objects' surface still catches, the other rule does not.
    stContactBox angle = Box();
    angle.slopeUpRight = 0xF000;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    EXPECT_TRUE(BoxContact(Mover(110, 186, 110, 188), angle, {}, Object(nan)).upRight.catches);
    stContactRules ordered = Object(nan);
    ordered.unorderedSurfaceCatches = false;
    EXPECT_FALSE(BoxContact(Mover(110, 186, 110, 188), angle, {}, ordered).upRight.catches);
}

TEST(BoxContactTest, LandingOnTheTop) {
    struct Case {
        const char* what;
        stContactMover mover;
        stContactBox box;
        stContactCells cells;
        stContactRules rules;
        bool wantOverlaps, wantLands;
        float wantY;
    } const cases[] = {
        // From 175 to 185 (bottom 205): d = 10 >= 0 and top 200 >= 175 + 20 - 10 - 5 = 180: lands at
        // 200 - 20.
        {"falling onto a solid box", Mover(120, 175, 120, 185), Box(), {}, Object(), true, true, 180},
        {"the heroine, the same", Mover(120, 175, 120, 185), Box(), {}, Heroine(), true, true, 180},
        {"a platform", Mover(120, 175, 120, 185), Box(false, true), {}, Object(), true, true, 180},
        // Neither solid nor a platform: nothing to land on.
        {"a box that stops nothing",
         Mover(120, 175, 120, 185),
         Box(false, false),
         {},
         Object(),
         true,
         false,
         180},
        // From 165 to 185: 200 >= 165 + 20 - 20 - 5 = 160 still lands (a fast fall).
        {"a fast fall", Mover(120, 165, 120, 185), Box(), {}, Object(), true, true, 180},
        // Came from below (220 to 215): d = -5 < 0.
        {"moving up into it", Mover(120, 220, 120, 215), Box(), {}, Object(), true, false, 180},
        // Still (d = 0) on a box rising by 4 (vy -4): d - vy = 4 >= 0 and 200 >= 182 + 20 - 0 - 5 - 4 = 193.
        {"on a rising lift",
         Mover(120, 182, 120, 182),
         Box(true, false, kTop, kBottom, kLeft, kRight, -4),
         {},
         Object(),
         true,
         true,
         180},
        // A box sinking faster (vy 4) than the mover (d = 2): d - vy = -2 < 0.
        {"a lift sinking away",
         Mover(120, 180, 120, 182),
         Box(true, false, kTop, kBottom, kLeft, kRight, 4),
         {},
         Object(),
         true,
         false,
         180},
        // A solid cell on the top: an inner seam of a wall.
        {"an inner seam", Mover(120, 175, 120, 185), Box(), Cells(true), Object(), true, false, 180},
        {"an inner seam, the heroine", Mover(120, 175, 120, 185), Box(), Cells(true), Heroine(), true, false,
         180},
        // For the heroine only a 40-wide box has that seam: 80 wide (100 to 180) lands her.
        {"the heroine on an 80-wide seam", Mover(120, 175, 120, 185),
         Box(true, false, kTop, kBottom, kLeft, 180), Cells(true), Heroine(), true, true, 180},
        {"an object on an 80-wide seam", Mover(120, 175, 120, 185),
         Box(true, false, kTop, kBottom, kLeft, 180), Cells(true), Object(), true, false, 180},
        // Bottom exactly on the top (180 + 20 = 200): the heroine overlaps (and lands again, d = 0: 200 >=
        // 180 + 20 - 5), an object does not (and so does not land).
        {"resting, the heroine", Mover(120, 180, 120, 180), Box(), {}, Heroine(), true, true, 180},
        {"resting, an object", Mover(120, 180, 120, 180), Box(), {}, Object(), false, false, 180},
        // Reversed gravity, the box's top its lower side 240: from 265 to 255 (d = -10) and 265 - 20 + 10
        // + 5 = 260 >= 240: stands at 240 + 20.
        {"reversed gravity",
         Mover(120, 265, 120, 255, 20, 20, -10, -1),
         Box(true, false, kBottom, kTop),
         {},
         Object(),
         true,
         true,
         260},
        {"reversed gravity, the heroine",
         Mover(120, 265, 120, 255, 20, 20, -10, -1),
         Box(true, false, kBottom, kTop),
         {},
         Heroine(),
         true,
         true,
         260},
        // The seam cell of reversed gravity is the one on its top as well (row + 1 in the grid).
        {"reversed gravity at a seam", Mover(120, 265, 120, 255, 20, 20, -10, -1),
         Box(true, false, kBottom, kTop), Cells(true), Object(), true, false, 260},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const stBoxContact r = BoxContact(c.mover, c.box, c.cells, c.rules);
        EXPECT_TRUE(r.flat);
        EXPECT_EQ(r.overlaps, c.wantOverlaps);
        EXPECT_EQ(r.landsOnTop, c.wantLands);
        EXPECT_FLOAT_EQ(r.landY, c.wantY);
    }
}

TEST(BoxContactTest, HeadHits) {
    struct Case {
        const char* what;
        stContactMover mover;
        stContactBox box;
        stContactCells cells;
        stContactRules rules;
        bool wantHits;
        float wantY;
    } const cases[] = {
        // An object rising (vy -6) from 262 to 256, top 236: bottom 240 >= 236 - 6 - 5 = 225: it stops at
        // 240 + 20 + 1.
        {"an object rising into it", Mover(120, 262, 120, 256, 20, 20, -6), Box(), {}, Object(), true, 261},
        // Falling (vy 6): no head hit.
        {"an object falling", Mover(120, 250, 120, 256, 20, 20, 6), Box(), {}, Object(), false, 261},
        // Centre 158 and before it 158 (its left edge 138 inside the box): not under the box.
        {"beside the box", Mover(158, 262, 158, 256, 20, 20, -6), Box(), {}, Object(), false, 261},
        // A platform is never a ceiling.
        {"a platform", Mover(120, 262, 120, 256, 20, 20, -6), Box(false, true), {}, Object(), false, 261},
        // The heroine reads the move: 255 to 249, d = -6, top 229: 240 >= 229 + 6 = 235 and 255 >= 240.
        {"the heroine rising into it", Mover(120, 255, 120, 249, 20, 20, 0), Box(), {}, Heroine(), true, 261},
        // Her speed does not count, only the move: vy -6 but still (d = 0).
        {"the heroine still", Mover(120, 249, 120, 249, 20, 20, -6), Box(), {}, Heroine(), false, 261},
        // 262 to 256, top 236: 240 >= 236 + 6 = 242 fails (her previous top was below the bottom).
        {"the heroine from below it", Mover(120, 262, 120, 256), Box(), {}, Heroine(), false, 261},
        // A solid cell beyond the bottom: an inner seam.
        {"a seam", Mover(120, 262, 120, 256, 20, 20, -6), Box(), Cells(false, true), Object(), false, 261},
        {"a seam, the heroine", Mover(120, 255, 120, 249), Box(), Cells(false, true), Heroine(), false, 261},
        // An 80-tall box (200 to 280), top 276 after 282 to 276: 280 >= 276 - 6 - 5; the object looks two
        // cells beyond: a cell one beyond does not stop the hit, a cell two beyond does.
        {"tall, one beyond", Mover(120, 302, 120, 296, 20, 20, -6), Box(true, false, kTop, 280),
         Cells(false, true), Object(), true, 301},
        {"tall, two beyond", Mover(120, 302, 120, 296, 20, 20, -6), Box(true, false, kTop, 280),
         Cells(false, false, true), Object(), false, 301},
        // For the heroine an 80-tall box is never a seam: 295 to 289, top 269: 280 >= 269 + 6 and 295 >= 280.
        {"tall, the heroine", Mover(120, 295, 120, 289), Box(true, false, kTop, 280),
         Cells(false, true, true), Heroine(), true, 301},
        // Reversed gravity (box top 240, bottom 200): rising means vy > 0; from 178 to 184, top 204:
        // 204 + 6 + 5 >= 200. Stops at 200 - 21.
        {"reversed gravity",
         Mover(120, 178, 120, 184, 20, 20, 6, -1),
         Box(true, false, kBottom, kTop),
         {},
         Object(),
         true,
         179},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const stBoxContact r = BoxContact(c.mover, c.box, c.cells, c.rules);
        EXPECT_TRUE(r.overlaps);
        EXPECT_FALSE(r.landsOnTop);
        EXPECT_EQ(r.hitsCeiling, c.wantHits);
        EXPECT_FLOAT_EQ(r.ceilingY, c.wantY);
    }
}

TEST(BoxContactTest, Walls) {
    struct Case {
        const char* what;
        stContactMover mover;
        stContactBox box;
        stContactCells cells;
        stContactRules rules;
        bool wantSide, wantOnRight, wantOnLeft;
    } const cases[] = {
        // Coming from the left (75 to 85), band 200 to 240 (prevY 220): the bottom 240 on the band's end
        // counts for an object; the box centre 120 > 75: a wall on its right.
        {"an object, wall on the right", Mover(75, 220, 85, 220), Box(), {}, Object(), true, true, false},
        // For the heroine neither edge is strictly inside, but the box spans the band and she was beside it.
        {"the heroine, wall on the right", Mover(75, 220, 85, 220), Box(), {}, Heroine(), true, true, false},
        // From the right (165 to 155): the centre 120 < 165: a wall on the left.
        {"an object, wall on the left", Mover(165, 220, 155, 220), Box(), {}, Object(), true, false, true},
        {"the heroine, wall on the left", Mover(165, 220, 155, 220), Box(), {}, Heroine(), true, false, true},
        // A solid cell left of the box: its left side is an inner seam; the side is met but nothing pushes.
        {"a seam on the left side", Mover(75, 220, 85, 220), Box(), Cells(false, false, false, true),
         Object(), true, false, false},
        {"a seam on the right side", Mover(165, 220, 155, 220), Box(),
         Cells(false, false, false, false, true), Heroine(), true, false, false},
        // A platform or a slope box is no wall.
        {"a platform", Mover(75, 220, 85, 220), Box(false, true), {}, Object(), false, false, false},
        // Centred on the box (prevX 120 = centre 120), band 190 to 250 (half height 30), the top 200 inside:
        // a wall on both sides for the heroine, on neither for an object.
        {"the heroine centred", Mover(120, 220, 120, 220, 15, 30), Box(), {}, Heroine(), true, true, true},
        {"an object centred", Mover(120, 220, 120, 220, 15, 30), Box(), {}, Object(), true, false, false},
        // Prev centre 100 on the box's left edge, band 200 to 240, box 200 to 260: no edge strictly inside
        // and
        // she was not beside it; on a slope the top counts 4 lower (204, inside): a wall on her right.
        {"the heroine off a slope",
         Mover(100, 220, 100, 220),
         Box(true, false, kTop, 260),
         {},
         Heroine(),
         false,
         false,
         false},
        {"the heroine on a slope",
         Mover(100, 220, 100, 220),
         Box(true, false, kTop, 260),
         {},
         Heroine(4),
         true,
         true,
         false},
        // The object's span inside the box (200 <= 200, 240 <= 260) always meets it.
        {"an object inside the span",
         Mover(100, 220, 100, 220),
         Box(true, false, kTop, 260),
         {},
         Object(),
         true,
         true,
         false},
        // A box upside down (top 260 below bottom 180), band 195 to 235 (reversed gravity, prevY 215):
        // neither
        // edge in the band; the centre 215 lies between the edges and came from beside it (75): a wall on
        // the right. From above it (110) nothing.
        {"an upside-down box",
         Mover(75, 215, 85, 215, 20, 20, 0, -1),
         Box(true, false, 260, 180),
         {},
         Object(),
         true,
         true,
         false},
        {"an upside-down box from above",
         Mover(110, 215, 110, 215, 20, 20, 0, -1),
         Box(true, false, 260, 180),
         {},
         Object(),
         false,
         false,
         false},
        // Band 150 to 190 (prevY 170) all above the box 200 to 240: no side.
        {"above the box", Mover(75, 170, 85, 185), Box(), {}, Object(), false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const stBoxContact r = BoxContact(c.mover, c.box, c.cells, c.rules);
        EXPECT_EQ(r.meetsSide, c.wantSide);
        EXPECT_EQ(r.wallOnRight, c.wantOnRight);
        EXPECT_EQ(r.wallOnLeft, c.wantOnLeft);
    }
}

TEST(BoxContactTest, APreviousCentreInsideTheBoxMeansTheBoxMovedIntoTheMover) {
    struct Case {
        float px, py;
        bool want;
    } const cases[] = {
        {120, 220, true},  {120, 198, true},   // 2 above the top
        {120, 197, false}, {120, 242, true},   // 2 below the bottom
        {96, 220, true},   {95, 220, false},   // left - 5 is outside
        {144, 220, true},  {145, 220, false},  // right + 5 is outside
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.px << ", " << c.py);
        EXPECT_EQ(BoxContact(Mover(c.px, c.py, 120, 220), Box(), {}, Heroine()).prevInside, c.want);
    }
}

// The gap from a point to a box turned about its centre: a box of half sizes 20 x 10 centred on (100, 50).
TEST(RotatedBoxGap, MeasuresFromTheTurnedBox) {
    struct Case {
        float x, y;
        int angle;
        float want;
    } const cases[] = {
        {110, 55, 0, 0},        // inside
        {120, 60, 0, 0},        // on the corner
        {130, 50, 0, 10},       // 30 right of the centre, 10 beyond the right edge
        {100, 80, 0, 20},       // 30 below, 20 beyond the bottom edge
        {124, 63, 0, 5},        // beyond the corner (20, 10) by (4, 3)
        {100, 80, 0x4000, 10},  // turned a quarter: 30 below lies along the 20-long side
        {120, 50, 0x4000, 10},  // 20 right lies along the 10-long side now
        {100, 70, 0x8000, 10},  // a half turn keeps the sizes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y << " at " << c.angle);
        EXPECT_NEAR(RotatedBoxGap(c.x, c.y, 100, 50, c.angle, 20, 10), c.want, 1e-3f);
    }
}

// A point inside the box is exactly 0 away: shots test that to hit whatever their radius.
TEST(RotatedBoxGap, InsideIsExactlyZero) {
    EXPECT_EQ(RotatedBoxGap(105, 45, 100, 50, 0, 20, 10), 0.0f);
    EXPECT_EQ(RotatedBoxGap(100, 50, 100, 50, 0x2000, 20, 10), 0.0f);
}

}  // namespace
