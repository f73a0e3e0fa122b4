// The stage-object push out of boxes: one box against one object (landing, ceiling, walls, inner edges,
// slopes, reversed gravity), the pass over objects and map chips with the map sides, the ledge test and the
// carrying platforms. Every expected position is worked out by hand in the comment beside it.
#include <gtest/gtest.h>

#include <memory>

#include "game/core/character_manager.h"
#include "game/core/enemy_object_base.h"
#include "game/player/player.h"
#include "game/scene/game_state.h"
#include "game/stage/map.h"
#include "tests/support/game_fixture.h"

namespace {

using CollisionTest = testsupport::GameFixture;

// The box of every fixture: a 40 x 40 chip from (100, 200) to (140, 240) in grid cell (2, 5).
constexpr float kTop = 200, kBottom = 240, kLeft = 100, kRight = 140;
constexpr int kCol = 2, kRow = 5;

// An object 40 x 40 that was at (drawX, drawY) and is now at (x, y), its box built for the gravity sign.
void Moved(cEnemyObjectBase& o, float drawX, float drawY, float x, float y) {
    o.DrawX = drawX;
    o.DrawY = drawY;
    o.X = x;
    o.Y = y;
    o.RefreshHitBox();
}

void Solid(int col, int row) { g_GameState.SetGridCell(col, row, eGridCell::Solid); }

TEST_F(CollisionTest, FallingOntoASolidBoxLandsOnItsTop) {
    // From DrawY 175 (bottom 195) to Y 185 (bottom 205): d = 10, top 200 >= 175 + 20 - 10 - 5 = 180.
    cEnemyObjectBase o;
    Moved(o, 120, 175, 120, 185);
    o.Vy = 10;
    o.CollideWithBox(kTop, kBottom, kLeft, kRight, true, false, 0, 0, kCol, kRow, 0);
    EXPECT_FLOAT_EQ(o.X, 120);
    EXPECT_FLOAT_EQ(o.Y, 180) << "top 200 - half height 20";
    EXPECT_FLOAT_EQ(o.Vy, 0);
    EXPECT_FLOAT_EQ(o.Bottom, 200);
    EXPECT_EQ(o.BoxResolved, 1);
    EXPECT_EQ(o.Touched, 1);
    EXPECT_EQ(o.Landed, 1);
    EXPECT_EQ(o.WallTouch, 0);

    // A platform lands it the same way unless it ignores platforms.
    cEnemyObjectBase p;
    Moved(p, 120, 175, 120, 185);
    p.Vy = 10;
    p.CollideWithBox(kTop, kBottom, kLeft, kRight, false, true, 0, 0, -1, -1, 0);
    EXPECT_FLOAT_EQ(p.Y, 180);
    cEnemyObjectBase q;
    Moved(q, 120, 175, 120, 185);
    q.Vy = 10;
    q.IgnoresPlatforms = 1;
    q.CollideWithBox(kTop, kBottom, kLeft, kRight, false, true, 0, 0, -1, -1, 0);
    EXPECT_FLOAT_EQ(q.Y, 185);
    EXPECT_EQ(q.BoxResolved, 0);

    // A bouncing object leaves with -Bounce x Vy.
    cEnemyObjectBase b;
    Moved(b, 120, 175, 120, 185);
    b.Vy = 10;
    b.Bounce = 0.5f;
    b.CollideWithBox(kTop, kBottom, kLeft, kRight, true, false, 0, 0, kCol, kRow, 0);
    EXPECT_FLOAT_EQ(b.Y, 180);
    EXPECT_FLOAT_EQ(b.Vy, -5);
}

TEST_F(CollisionTest, ABoxWithASolidCellAboveItIsAnInnerEdgeAndLandsNothing) {
    Solid(kCol, kRow - 1);
    cEnemyObjectBase o;
    Moved(o, 120, 175, 120, 185);
    o.Vy = 10;
    o.CollideWithBox(kTop, kBottom, kLeft, kRight, true, false, 0, 0, kCol, kRow, 0);
    EXPECT_FLOAT_EQ(o.Y, 185);
    EXPECT_FLOAT_EQ(o.Vy, 10);
    EXPECT_EQ(o.BoxResolved, 0);
    EXPECT_EQ(o.Landed, 0);
}

TEST_F(CollisionTest, EdgeChipsReadNoCellOutsideTheGrid) {
    // A chip in the grid's top-left cell: the cells above and left of it are outside, so read as empty.
    cEnemyObjectBase o;
    Moved(o, 20, -25, 20, -15);
    o.Vy = 10;
    o.CollideWithBox(0, 40, 0, 40, true, false, 0, 0, 0, 0, 0);
    EXPECT_FLOAT_EQ(o.Y, -20);
    // The bottom-right cell: the ceiling test reads row 400, outside the grid.
    cEnemyObjectBase c;
    Moved(c, 15980, 16025, 15980, 16015);  // moving up into the chip (15960..16000, 15960..16000)
    c.Vy = -10;
    c.CollideWithBox(15960, 16000, 15960, 16000, true, false, 0, 0, 399, 399, 0);
    EXPECT_FLOAT_EQ(c.Y, 16022) << "LandAtY(16000 + 21) puts it 1 px lower still";
}

TEST_F(CollisionTest, RisingIntoABoxHitsItsBottomUnlessTheCellBelowIsSolid) {
    // From DrawY 265 (top 245) to Y 255 (top 235), Vy -10: bottom 240 >= 235 - 10 - 5.
    cEnemyObjectBase o;
    Moved(o, 120, 265, 120, 255);
    o.Vy = -10;
    o.CollideWithBox(kTop, kBottom, kLeft, kRight, true, false, 0, 0, kCol, kRow, 0);
    EXPECT_FLOAT_EQ(o.Y, 262) << "LandAtY(240 + 21): y + 1";
    EXPECT_FLOAT_EQ(o.Vy, 0);
    EXPECT_EQ(o.OnGround, 1);
    EXPECT_EQ(o.BoxResolved, 1);

    Solid(kCol, kRow + 1);
    cEnemyObjectBase e;
    Moved(e, 120, 265, 120, 255);
    e.Vy = -10;
    e.CollideWithBox(kTop, kBottom, kLeft, kRight, true, false, 0, 0, kCol, kRow, 0);
    EXPECT_FLOAT_EQ(e.Y, 255);
    EXPECT_EQ(e.BoxResolved, 0);

    // An 80-px-tall box looks two rows down.
    cEnemyObjectBase t;
    Moved(t, 120, 305, 120, 295);
    t.Vy = -10;
    t.CollideWithBox(200, 280, kLeft, kRight, true, false, 0, 0, kCol, kRow, 0);
    EXPECT_FLOAT_EQ(t.Y, 302) << "row + 1 is solid but row + 2 decides";

    // A reflecting object bounces off the ceiling instead: both angles mirrored, back to DrawY + Vy.
    cEnemyObjectBase r;
    Moved(r, 120, 265, 120, 255);
    Solid(kCol, kRow + 1);
    r.Vy = -10;
    r.ReflectsAngle = 1;
    r.Angle = 49152;
    r.Angle16 = -16384;
    r.CollideWithBox(kTop, kBottom, kLeft, kRight, true, false, 0, 0, -1, -1, 0);
    EXPECT_FLOAT_EQ(r.Angle, 16384) << "65536 - 49152";
    EXPECT_EQ(r.Angle16, 16384) << "negated";
    EXPECT_FLOAT_EQ(r.Y, 255);
    EXPECT_EQ(r.OnGround, 1);
}

TEST_F(CollisionTest, WallsOnEitherSidePushOutAndTurnTheWalker) {
    // Level with the box (span 200..240 holds the box's bottom): no landing (200 < 220 + 20 - 5).
    cEnemyObjectBase r;
    Moved(r, 85, 220, 85, 220);
    r.Vx = 3;
    r.CollideWithBox(kTop, kBottom, kLeft, kRight, true, false, 0, 0, kCol, kRow, 0);
    EXPECT_FLOAT_EQ(r.X, 79) << "left 100 - 20 - 1";
    EXPECT_FLOAT_EQ(r.Vx, -3);
    EXPECT_EQ(r.WallOnRight, 1);
    EXPECT_EQ(r.WallTouch, 1);
    EXPECT_FLOAT_EQ(r.Right, 99);

    cEnemyObjectBase l;
    Moved(l, 155, 220, 155, 220);
    l.Vx = -3;
    l.CollideWithBox(kTop, kBottom, kLeft, kRight, true, false, 0, 0, kCol, kRow, 0);
    EXPECT_FLOAT_EQ(l.X, 161) << "right 140 + 20 + 1";
    EXPECT_FLOAT_EQ(l.Vx, 3);
    EXPECT_EQ(l.WallOnLeft, 1);

    // An inner edge: the cell left of the box is solid, so the box's left side does not push.
    Solid(kCol - 1, kRow);
    cEnemyObjectBase e;
    Moved(e, 85, 220, 85, 220);
    e.Vx = 3;
    e.CollideWithBox(kTop, kBottom, kLeft, kRight, true, false, 0, 0, kCol, kRow, 0);
    EXPECT_FLOAT_EQ(e.X, 85);
    EXPECT_EQ(e.WallTouch, 1) << "the touch is still felt";
    EXPECT_EQ(e.BoxResolved, 0);

    // Reflecting at a box on its right: 0 turns half a turn; at a box on its left a negative angle
    // -16000 becomes -32768 + 16000.
    cEnemyObjectBase a;
    Moved(a, 85, 220, 85, 220);
    a.TurnsAtWalls = 0;
    a.ReflectsAngle = 1;
    a.CollideWithBox(kTop, kBottom, kLeft, kRight, true, false, 0, 0, -1, -1, 0);
    EXPECT_FLOAT_EQ(a.Angle, 32768);
    cEnemyObjectBase b;
    Moved(b, 155, 220, 155, 220);
    b.TurnsAtWalls = 0;
    b.ReflectsAngle = 1;
    b.Angle = -16000;
    b.CollideWithBox(kTop, kBottom, kLeft, kRight, true, false, 0, 0, -1, -1, 0);
    EXPECT_FLOAT_EQ(b.Angle, -16768);
}

TEST_F(CollisionTest, SlopesSetTheHeightByTheLeadingSideAndBounce) {
    // A wall of ground below the slope chip keeps its underside from acting as a ceiling.
    Solid(kCol, kRow + 1);
    struct Case {
        int slopeA, slopeB;
        float x, y;  // moved to (x, y) from (x, y - 2)
        float vx, vy, bounce;
        float wantY, wantOffset, wantVx, wantVy;
    } const cases[] = {
        // 45, rising right: Right 130, offset 140 - 130 = 10; bottom 208 + 3 >= 210: Y = 210 - 20.
        {45, 0, 110, 188, 0, 2, 0, 190, 10, 0, 0},
        // Bottom 205 + 3 < 210: not yet on the surface.
        {45, 0, 110, 185, 0, 2, 0, 185, 10, 0, 2},
        // 30: half the offset, 5; Y = 205 - 20.
        {30, 0, 110, 183, 0, 2, 0, 185, 5, 0, 0},
        // 45 falling right: Left 110, offset 110 - 100 = 10.
        {0, 45, 130, 188, 0, 2, 0, 190, 10, 0, 0},
        // 45 with bounce 0.5 at Vy 4: Vx -= 0.5 x 4 x 0.5, Vy x -0.4 = -1.6 (kept: beyond 0.3).
        {45, 0, 110, 188, 0, 4, 0.5f, 190, 10, -1, -1.6f},
        // 30 with bounce 0.5 at Vy 4: Vx -= 0.5 x 4 x 0.2, Vy x -0.7 = -2.8.
        {30, 0, 110, 188, 0, 4, 0.5f, 185, 5, -0.4f, -2.8f},
        // Falling right, the bounce adds: Vx += 1.
        {0, 45, 130, 188, 0, 4, 0.5f, 190, 10, 1, -1.6f},
    };
    for (const Case& c : cases) {
        cEnemyObjectBase o;
        Moved(o, c.x, c.y - 2, c.x, c.y);
        o.Vx = c.vx;
        o.Vy = c.vy;
        o.Bounce = c.bounce;
        o.CollideWithBox(kTop, kBottom, kLeft, kRight, true, false, c.slopeA, c.slopeB, kCol, kRow, 0);
        SCOPED_TRACE(testing::Message() << c.slopeA << "/" << c.slopeB << " y " << c.y << " vy " << c.vy);
        EXPECT_FLOAT_EQ(o.Y, c.wantY);
        EXPECT_FLOAT_EQ(o.SlopeOffset, c.wantOffset);
        EXPECT_FLOAT_EQ(o.Vx, c.wantVx);
        EXPECT_FLOAT_EQ(o.Vy, c.wantVy);
        EXPECT_FLOAT_EQ(o.X, c.x) << "slopes never push sideways";
        const bool landed = c.wantY != c.y;
        EXPECT_EQ(o.OnSlopeA, landed ? c.slopeA : 0);
        EXPECT_EQ(o.OnSlopeB, landed ? c.slopeB : 0);
        EXPECT_EQ(o.Landed, landed ? 1 : 0);
    }
}

TEST_F(CollisionTest, UnderReversedGravityObjectsLandOnTheUndersideAndSlopesDoNothing) {
    g_GameState.GravitySign = -1;
    // The chip's Top is its lower side (240). From DrawY 265 to Y 255 (Vy -10): -d = 10 >= 0 and
    // 265 - 20 + 10 + 5 = 260 >= 240. Y := 240 + 20.
    cEnemyObjectBase o;
    Moved(o, 120, 265, 120, 255);
    o.Vy = -10;
    o.CollideWithBox(kBottom, kTop, kLeft, kRight, true, false, 0, 0, kCol, kRow, 0);
    EXPECT_FLOAT_EQ(o.Y, 260);
    EXPECT_FLOAT_EQ(o.Vy, 0);
    EXPECT_FLOAT_EQ(o.Top, 280);
    EXPECT_FLOAT_EQ(o.Bottom, 240);
    EXPECT_EQ(o.Landed, 1);
    // The inner edge is the cell below (row + 1).
    Solid(kCol, kRow + 1);
    cEnemyObjectBase e;
    Moved(e, 120, 265, 120, 255);
    e.Vy = -10;
    e.CollideWithBox(kBottom, kTop, kLeft, kRight, true, false, 0, 0, kCol, kRow, 0);
    EXPECT_EQ(e.Landed, 0);
    // A slope value alone does nothing under reversed gravity (no landing, no wall).
    cEnemyObjectBase s;
    Moved(s, 120, 265, 120, 255);
    s.Vy = -10;
    s.CollideWithBox(kBottom, kTop, kLeft, kRight, true, false, 45, 0, -1, -1, 0);
    EXPECT_EQ(s.OnSlopeA, 0);
    EXPECT_EQ(s.Landed, 0);
}

// An object in the manager's list, active, with its box at (x, y).
cEnemyObjectBase& AddObject(int id, float x, float y) {
    auto o = std::make_unique<cEnemyObjectBase>();
    o->Id = id;
    o->IsActive = 1;
    o->SetPosition(x, y);
    o->RefreshHitBox();
    cCharacterManagerObj.Objects.push_back(std::move(o));
    return *cCharacterManagerObj.Objects.back();
}

void AddChip(float x, float y, bool collides, bool solid, int col, int row) {
    auto h = std::make_unique<cMapHitObjectBase>();
    h->X = x;
    h->Y = y;
    h->HalfSize = h->HalfWidth = 20;
    h->Left = x - 20;
    h->Right = x + 20;
    h->Top = y - 20;
    h->Bottom = y + 20;
    h->Collides = collides;
    h->IsSolid = solid;
    h->Column = col;
    h->Row = row;
    cCharacterManagerObj.MapHitObjects.push_back(std::move(h));
}

TEST_F(CollisionTest, MapSidesTurnWalkersAndKeepThemInside) {
    g_Map.WidthPx = 1000;
    // 3 px beyond the right side: X := Right - 20 - 5, 5 px back from 983.
    cEnemyObjectBase& r = AddObject(1, 983, 100);
    r.Vx = 2;
    r.CollideWithObjects();
    EXPECT_FLOAT_EQ(r.X, 978);
    EXPECT_FLOAT_EQ(r.Vx, -2);
    // Beyond the left side moving left: turned and put at HalfWidth + 5.
    cEnemyObjectBase& l = AddObject(2, 15, 100);
    l.Vx = -2;
    l.CollideWithObjects();
    EXPECT_FLOAT_EQ(l.X, 25);
    EXPECT_FLOAT_EQ(l.Vx, 2);
    // Without turning: stopped. Reflecting: mirrored about the vertical (0 at the right side: 32768).
    cEnemyObjectBase& s = AddObject(3, 15, 100);
    s.TurnsAtWalls = 0;
    s.Vx = -2;
    s.CollideWithObjects();
    EXPECT_FLOAT_EQ(s.X, 25);
    EXPECT_FLOAT_EQ(s.Vx, 0);
    cEnemyObjectBase& a = AddObject(4, 983, 100);
    a.TurnsAtWalls = 0;
    a.ReflectsAngle = 1;
    a.CollideWithObjects();
    EXPECT_FLOAT_EQ(a.X, 978);
    EXPECT_FLOAT_EQ(a.Angle, 32768);
    cEnemyObjectBase& z = AddObject(5, 15, 100);
    z.TurnsAtWalls = 0;
    z.ReflectsAngle = 1;
    z.CollideWithObjects();
    EXPECT_FLOAT_EQ(z.X, 15) << "an angle of 0 at the left side stays where it is";
    // No bounds check: left alone.
    cEnemyObjectBase& n = AddObject(6, 983, 100);
    n.BoundsCheck = 0;
    n.Vx = 2;
    n.CollideWithObjects();
    EXPECT_FLOAT_EQ(n.X, 983);
}

TEST_F(CollisionTest, ObjectsRideRideablesAndLandOnSolidObjectsAndEdgeChipsOnly) {
    g_Map.WidthPx = 4000;
    cEnemyObjectBase& ride = AddObject(7, 120, 220);  // top 200
    ride.IsRideable = 1;
    ride.Element = 3;
    cEnemyObjectBase& o = AddObject(1, 120, 185);
    o.DrawY = 175;
    o.Vy = 10;
    o.CollideWithObjects();
    // Vy >= 0 and 200 >= 175 + 20 - 10: Y := 200 - 20, LandAndBounce.
    EXPECT_FLOAT_EQ(o.Y, 180);
    EXPECT_FLOAT_EQ(o.Vy, 0);
    EXPECT_EQ(o.Landed, 1);
    EXPECT_EQ(o.HitElement, 3) << "the element is handed over on contact";

    // A rideable object waiting to respawn (Frame 0) carries nobody.
    ride.Respawns = 1;
    ride.Frame = 0;
    cEnemyObjectBase& w = AddObject(2, 120, 185);
    w.DrawY = 175;
    w.Vy = 10;
    w.CollideWithObjects();
    EXPECT_FLOAT_EQ(w.Y, 185);
    cCharacterManagerObj.Objects.clear();

    // A solid object is a box like a chip, inactive or not.
    cEnemyObjectBase& block = AddObject(9, 120, 220);
    block.IsSolid = 1;
    block.IsActive = 0;
    cEnemyObjectBase& b = AddObject(1, 120, 185);
    b.DrawY = 175;
    b.Vy = 10;
    b.CollideWithObjects();
    EXPECT_FLOAT_EQ(b.Y, 180);
    cCharacterManagerObj.Objects.clear();

    // Chips: an interior chip (solid but not on an edge) is passed through; an edge chip lands it.
    AddChip(120, 220, false, true, 2, 5);
    cEnemyObjectBase& c = AddObject(1, 120, 185);
    c.DrawY = 175;
    c.Vy = 10;
    c.CollideWithObjects();
    EXPECT_FLOAT_EQ(c.Y, 185);
    cCharacterManagerObj.MapHitObjects.back()->Collides = 1;
    c.Y = 185;
    c.RefreshHitBox();
    c.CollideWithObjects();
    EXPECT_FLOAT_EQ(c.Y, 180);
}

TEST_F(CollisionTest, IsAtLedgeLooksUnderTheLeadingBottomCorner) {
    AddChip(120, 220, true, true, 2, 5);  // 100..140, top 200
    cEnemyObjectBase o;
    o.SetPosition(115, 180);  // 95..135, bottom 200
    o.RefreshHitBox();
    o.Vx = 0;
    EXPECT_TRUE(o.IsAtLedge()) << "Vx 0 always reports a ledge";
    o.Vx = 1;
    EXPECT_FALSE(o.IsAtLedge()) << "right corner 135 on the chip";
    o.Vx = -1;
    EXPECT_TRUE(o.IsAtLedge()) << "left corner 95 beyond it";
    o.Y = 181;
    o.RefreshHitBox();
    o.Vx = 1;
    EXPECT_TRUE(o.IsAtLedge()) << "a chip carries only at exactly its top";
    // Objects carry within +-2 of their top.
    cEnemyObjectBase& block = AddObject(9, 80, 222);  // 60..100, top 202
    block.IsSolid = 1;
    block.IsActive = 0;
    o.Vx = -1;  // corner 96, bottom 201
    EXPECT_FALSE(o.IsAtLedge());
}

TEST_F(CollisionTest, CarryPlayerByRisingAndSinkingPlatforms) {
    struct Case {
        int sign;
        float vy;
        uint8_t jumping;
        int invincible;
        float wantY, wantVy;
    } const cases[] = {
        {1, 3, 0, 0, 103, 3},                          // sinking: Y and Vy take the motion
        {1, 3, 1, 0, 100, 0},                          // not while jumping
        {1, 3, 0, 71, 100, 0},                         // nor just after a hit
        {1, 3, 0, 70, 103, 3},  {1, -3, 0, 0, 97, 0},  // rising: Y only
        {1, -3, 1, 0, 100, -3},                        // rising while jumping: Vy only
        {-1, -3, 0, 0, 97, -3},                        // reversed, moving up: both
        {-1, 3, 0, 0, 100, 0},                         // reversed, moving down: nothing
    };
    for (const Case& c : cases) {
        g_GameState.GravitySign = c.sign;
        g_Player = cPlayer{};
        g_Player.X = 50;
        g_Player.Y = 100;
        g_Player.Jumping = c.jumping;
        g_Player.DamageInvincibleTime = c.invincible;
        cEnemyObjectBase p;
        p.Vy = c.vy;
        p.Vx = 2;  // along Angle 0
        p.CarryPlayer();
        SCOPED_TRACE(testing::Message() << c.sign << " " << c.vy << " " << int(c.jumping));
        EXPECT_FLOAT_EQ(g_Player.Y, c.wantY);
        EXPECT_FLOAT_EQ(g_Player.Vy, c.wantVy);
        EXPECT_FLOAT_EQ(g_Player.X, 52);
        EXPECT_FLOAT_EQ(g_Player.Vx, 0);
    }
    g_GameState.GravitySign = 1;
    g_Player = cPlayer{};
    g_Player.X = 50;
    g_Player.SideContact = 1;
    g_Player.Embedded = 1;
    cEnemyObjectBase p;
    p.Vx = 2;
    p.CarryPlayer();
    EXPECT_FLOAT_EQ(g_Player.X, 50) << "against a wall she is not pushed along";
    EXPECT_FLOAT_EQ(g_Player.Vx, 2) << "but an embedded heroine is freed by the motion";
    EXPECT_EQ(g_Player.Embedded, 0);
}

TEST_F(CollisionTest, CarryRidersTakesStandingObjectsAlong) {
    // The platform: 100..140 wide, top 200, moving 2 px a frame along its angle.
    cEnemyObjectBase& p = AddObject(1, 120, 220);
    p.Vx = 2;
    struct Case {
        float angle;
        float riderBottom;
        float wantY, wantVy, wantDx;
    } const cases[] = {
        // Rising (dy -2, e 2): bottom 201 within 200 +- 3: Y and Vy take -2.
        {49152, 201, 179, -2, 0},
        // Sinking (dy 2): bottom 201 within 192..203: Vy += 2, set on the top: Y = 200 - 20.
        {16384, 201, 180, 2, 0},
        // Sideways (dy 0): only X follows.
        {0, 200, 180, 0, 2},
        // Too far above the top (bottom 196 outside 200 +- 3): not a rider.
        {16384, 196, 176, 0, 0},
    };
    for (const Case& c : cases) {
        p.Angle = c.angle;
        cEnemyObjectBase& r = AddObject(2, 125, c.riderBottom - 20);
        const float x0 = r.X;
        p.CarryRiders();
        SCOPED_TRACE(c.angle);
        EXPECT_NEAR(r.Y, c.wantY, 1e-4);
        EXPECT_NEAR(r.Vy, c.wantVy, 1e-4);
        EXPECT_NEAR(r.X - x0, c.wantDx, 1e-4);
        EXPECT_FLOAT_EQ(p.X, 120) << "the platform does not carry itself";
        cCharacterManagerObj.Objects.pop_back();
    }
    // Blocks and objects without contact are never carried.
    p.Angle = 0;
    cEnemyObjectBase& b = AddObject(3, 125, 180);
    b.IsSolidBlock = 1;
    p.CarryRiders();
    EXPECT_FLOAT_EQ(b.X, 125);
}

}  // namespace
