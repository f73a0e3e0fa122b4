// The chip broad phase: its candidates against a walk over every chip, its rebuilds when chips move or the
// list changes, and busy frames of walkers whose collision and ledge results match the plain walk over
// every chip and object, kept here as the reference.
#include "game/stage/map_chip_grid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <vector>

#include "game/core/character_manager.h"
#include "game/core/enemy_object_base.h"
#include "game/scene/game_state.h"
#include "game/stage/map.h"
#include "tests/support/game_fixture.h"

namespace {

using ChipGridTest = testsupport::GameFixture;

int GravitySign() { return g_GameState.GravitySign == -1 ? -1 : 1; }

// A walker that can run the plain walk (the collision pass and ledge test before the broad phase).
class Walker : public cEnemyObjectBase {
public:
    bool Scan = false;

    bool IsAtLedge() override {
        if (!Scan) return cEnemyObjectBase::IsAtLedge();
        if (Vx == 0) return true;
        const float cornerX = Vx > 0 ? Right : Left;
        for (const auto& h : cCharacterManagerObj.MapHitObjects) {
            if (!(h->Collides || h->IsPlatform)) continue;
            if (cornerX >= h->Left && cornerX <= h->Right && Bottom == h->Top) return false;
        }
        for (const auto& o : cCharacterManagerObj.Objects) {
            if (!(o->IsSolid || o->StandsOnObjects || o->IsPlatformBlock)) continue;
            if (cornerX >= o->Left && cornerX <= o->Right && Bottom >= o->Top - 2 && Bottom <= o->Top + 2)
                return false;
        }
        return true;
    }

    // The walk over every object and chip; the scene keeps BoundsCheck clear, so the map sides (the same
    // code either way) are left out.
    void CollideWithObjects() override {
        if (!Scan) {
            cEnemyObjectBase::CollideWithObjects();
            return;
        }
        if (Hp <= 0 && Damageable) return;
        const int sign = GravitySign();
        auto& objects = cCharacterManagerObj.Objects;
        for (size_t i = 0; i < objects.size(); ++i) {
            cEnemyObjectBase& o = *objects[i];
            if (o.IsActive && o.Id != Id) {
                const bool overlaps =
                    o.Right >= Left && Right >= o.Left &&
                    (sign == 1 ? (o.Bottom >= Top && Bottom >= o.Top) : (o.Top >= Bottom && Top >= o.Bottom));
                if (overlaps && o.Element != 0) HitElement = o.Element;
                const bool strict =
                    o.Right > Left && Right > o.Left &&
                    (sign == 1 ? (o.Bottom > Top && Bottom > o.Top) : (o.Top > Bottom && Top > o.Bottom));
                if (StandsOnObjects && UsesGravity && o.IsRideable && o.Hp > 0 &&
                    (!o.Respawns || o.Frame > 0) && strict) {
                    if (sign == 1) {
                        if (Vy >= 0 && o.Top >= DrawY + HalfHeight - Vy) {
                            Y = o.Top - HalfHeight;
                            LandAndBounce();
                        }
                    } else if (-Vy >= 0 && DrawY - HalfHeight - Vy >= o.Top) {
                        Y = o.Top + HalfHeight;
                        LandAndBounce();
                    }
                }
            }
            if ((o.IsSolid || o.IsPlatformBlock) && o.Id != Id && o.Right + 5 >= Left &&
                Right + 5 >= o.Left) {
                CollideWithBox(o.Top, o.Bottom, o.Left, o.Right, o.IsSolid, o.IsPlatformBlock, 0, 0,
                               o.GridCol, o.GridRow, o.Vy);
            }
        }
        for (size_t i = 0; i < cCharacterManagerObj.MapHitObjects.size(); ++i) {
            const cMapHitObjectBase& h = *cCharacterManagerObj.MapHitObjects[i];
            if (!(h.Collides || h.IsPlatform)) continue;
            if (h.Right + 5 >= Left && Right + 5 >= h.Left) {
                CollideWithBox(h.Top, h.Bottom, h.Left, h.Right, h.Collides, h.IsPlatform, h.SlopeAngleA,
                               h.SlopeAngleB, h.Column, h.Row, 0);
                RefreshHitBox();
            }
        }
        EXPECT_EQ(BoundsCheck, 0) << "the reference leaves the map sides out";
    }
};

// Everything the collision pass writes on an object.
void ExpectSame(const cEnemyObjectBase& a, const cEnemyObjectBase& b, int frame) {
    SCOPED_TRACE(testing::Message() << "frame " << frame << ", object " << a.Id);
    EXPECT_EQ(a.X, b.X);
    EXPECT_EQ(a.Y, b.Y);
    EXPECT_EQ(a.Vx, b.Vx);
    EXPECT_EQ(a.Vy, b.Vy);
    EXPECT_EQ(a.Left, b.Left);
    EXPECT_EQ(a.Right, b.Right);
    EXPECT_EQ(a.Top, b.Top);
    EXPECT_EQ(a.Bottom, b.Bottom);
    EXPECT_EQ(a.Angle, b.Angle);
    EXPECT_EQ(a.Angle16, b.Angle16);
    EXPECT_EQ(a.SlopeOffset, b.SlopeOffset);
    EXPECT_EQ(a.Landed, b.Landed);
    EXPECT_EQ(a.OnGround, b.OnGround);
    EXPECT_EQ(a.Touched, b.Touched);
    EXPECT_EQ(a.WallTouch, b.WallTouch);
    EXPECT_EQ(a.WallOnLeft, b.WallOnLeft);
    EXPECT_EQ(a.WallOnRight, b.WallOnRight);
    EXPECT_EQ(a.BoxResolved, b.BoxResolved);
    EXPECT_EQ(a.HitElement, b.HitElement);
    EXPECT_EQ(a.WorkFlag5, b.WorkFlag5);
}

// Walls three chips high, 45 and 30 degree slopes, then the ground two chips deep with pits and a platform
// row. The walls come first in the list: a walker pushed back off a wall then meets ground chips later in
// the list that its box did not reach before the push.
void BuildMap(CharacterManager& m, int columns) {
    g_Map.WidthPx = columns * 40;
    g_Map.HeightPx = 30 * 40;
    for (int col = 3; col < columns; col += 17) {
        for (int row = 24; row < 28; ++row) m.CreateMapHitObject(col + 11, row, 1);  // a wall
        m.CreateMapHitObject(col, 27, 4);  // 45 degrees rising right, a chip, 45 falling right
        m.CreateMapHitObject(col + 1, 27, 1);
        m.CreateMapHitObject(col + 2, 27, 5);
        m.CreateMapHitObject(col + 7, 27, 64);  // 30 degrees, two cells wide
    }
    for (int col = 0; col < columns; ++col) {
        if (col % 13 == 12) continue;  // pits
        m.CreateMapHitObject(col, 28, 1);
        m.CreateMapHitObject(col, 29, 1);
    }
    for (int col = 0; col < columns; col += 2)
        if (col % 10 < 6) m.CreateMapHitObject(col, 22, 200);  // platforms
    m.UpdateMapHitObjectEdges();
}

TEST_F(ChipGridTest, CandidatesHoldEveryChipMeetingTheSpanInListOrder) {
    CharacterManager& m = cCharacterManagerObj;
    BuildMap(m, 60);
    cMapChipGrid grid;
    uint32_t found[64];
    // Spans from a point to several chips wide, on cell edges, between them, and beyond both map ends.
    for (float lo = -100; lo < 2500; lo += 7.5f) {
        for (float width : {0.0f, 0.5f, 40.0f, 52.0f, 130.0f}) {
            const float hi = lo + width;
            size_t count = 0, covered = 0;
            ASSERT_TRUE(grid.Candidates(m.MapHitObjects, lo, hi, found, std::size(found), &count, &covered));
            EXPECT_EQ(covered, m.MapHitObjects.size());
            std::vector<uint32_t> want;
            for (size_t i = 0; i < m.MapHitObjects.size(); ++i) {
                const cMapHitObjectBase& h = *m.MapHitObjects[i];
                if (h.Left <= hi && h.Right >= lo) want.push_back(static_cast<uint32_t>(i));
            }
            EXPECT_EQ(std::vector<uint32_t>(found, found + count), want) << lo << " " << hi;
        }
    }
}

// A column of a tall stage or the test room holds hundreds of chips: the look-up with room for all of them
// answers as Candidates does, past its room in place, and leaves a span over the whole map to the walk.
TEST_F(ChipGridTest, CandidatesNearHoldEveryChipOfATallColumn) {
    CharacterManager& m = cCharacterManagerObj;
    for (int col = 0; col < 30; ++col) m.CreateMapHitObject(col, 350, 1);  // a floor, 0-1200
    for (int row = 0; row < 300; ++row) m.CreateMapHitObject(10, row, 1);  // a tower, 400-440
    cMapChipGrid grid;
    cMapChipGrid::Near near;
    struct Case {
        float lo, hi;
        size_t count;  // chips meeting the span, worked out from the layout
    };
    const Case cases[] = {
        {0, 10, 1},       // the floor's first chip
        {405, 430, 301},  // the tower and the floor chip under it
        {380, 400, 302},  // floor chips 9 and 10 and the tower, met at its left edge
        {441, 470, 1},    // beside the tower: floor chip 11
        {-50, -10, 0},    // left of the map
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(grid.CandidatesNear(m.MapHitObjects, c.lo, c.hi, &near)) << c.lo;
        EXPECT_EQ(near.Covered, m.MapHitObjects.size());
        std::vector<uint32_t> want;
        for (size_t i = 0; i < m.MapHitObjects.size(); ++i) {
            const cMapHitObjectBase& h = *m.MapHitObjects[i];
            if (h.Left <= c.hi && h.Right >= c.lo) want.push_back(static_cast<uint32_t>(i));
        }
        EXPECT_EQ(want.size(), c.count) << c.lo;
        EXPECT_EQ(std::vector<uint32_t>(near.Index, near.Index + near.Count), want) << c.lo;
    }
    // Every bucket of the map: more entries than chips (those on a bucket edge are listed twice).
    EXPECT_FALSE(grid.CandidatesNear(m.MapHitObjects, -100, 1300, &near));
}

TEST_F(ChipGridTest, RebuildsWhenAChipMovesOrTheListChanges) {
    CharacterManager& m = cCharacterManagerObj;
    m.CreateMapHitObject(0, 5, 1);   // 0-40
    m.CreateMapHitObject(10, 5, 1);  // 400-440
    cMapChipGrid grid;
    uint32_t found[8];
    size_t count = 0, covered = 0;
    auto near = [&](float lo, float hi) {
        EXPECT_TRUE(grid.Candidates(m.MapHitObjects, lo, hi, found, std::size(found), &count, &covered));
        return std::vector<uint32_t>(found, found + count);
    };
    EXPECT_EQ(near(200, 210), std::vector<uint32_t>{});
    // Moved through SetPosition onto the span: found at once.
    const float x = 205, y = 220;
    m.MapHitObjects[1]->SetPosition(&x, &y);
    EXPECT_EQ(near(200, 210), std::vector<uint32_t>{1});
    // A chip appended, then one removed by the manager's sweep.
    m.CreateMapHitObject(5, 5, 1);  // 200-240
    EXPECT_EQ(near(200, 210), (std::vector<uint32_t>{1, 2}));
    EXPECT_EQ(covered, 3u);
    m.MapHitObjects[1]->RemoveFlag = 1;
    m.RemoveDeadObjects();
    EXPECT_EQ(near(200, 210), std::vector<uint32_t>{1});
    // A box written past SetPosition is caught by the check the manager runs before each pass.
    m.MapHitObjects[0]->Left = 150;
    m.MapHitObjects[0]->Right = 250;
    EXPECT_EQ(near(200, 210), std::vector<uint32_t>{1}) << "not seen until checked";
    grid.Verify(m.MapHitObjects);
    EXPECT_EQ(near(200, 210), (std::vector<uint32_t>{0, 1}));
}

TEST_F(ChipGridTest, AnswersNothingItCannotCover) {
    CharacterManager& m = cCharacterManagerObj;
    cMapChipGrid grid;
    uint32_t found[2];
    size_t count = 0, covered = 0;
    EXPECT_FALSE(grid.Candidates(m.MapHitObjects, 0, 10, found, 2, &count, &covered)) << "no chips";
    for (int col = 0; col < 3; ++col) m.CreateMapHitObject(col, 5, 1);
    EXPECT_FALSE(grid.Candidates(m.MapHitObjects, 0, 120, found, 2, &count, &covered))
        << "three chips, room 2";
    EXPECT_FALSE(grid.Candidates(m.MapHitObjects, std::nanf(""), 10, found, 2, &count, &covered));
    EXPECT_FALSE(grid.Candidates(m.MapHitObjects, 0, 2e6f, found, 2, &count, &covered));
    m.CreateMapHitObject(100000, 5, 1);  // 4,000,000 px: beyond the reach of the look-up
    EXPECT_FALSE(grid.Candidates(m.MapHitObjects, 0, 10, found, 2, &count, &covered));
}

// Chips moved off the grid (walls at any x, as moving chips stand) listed before the ground: objects
// coming at them from every offset and speed are pushed back onto chips their box did not reach before
// the push. One object through the game's pass, its twin through the plain walk, every case.
TEST_F(ChipGridTest, ObjectsPushedOntoChipsLaterInTheListMatchThePlainWalk) {
    CharacterManager& m = cCharacterManagerObj;
    for (int i = 0; i < 12; ++i) {
        m.CreateMapHitObject(0, 0, 1);
        const float x = 137.0f * static_cast<float>(i) + 61.0f, y = 1060;  // bottom 1080: the top row
        m.MapHitObjects.back()->SetPosition(&x, &y);
    }
    for (int col = 0; col < 45; ++col) m.CreateMapHitObject(col, 27, col % 6 == 5 ? 200 : 1);  // top 1080
    int cases = 0, moved = 0;
    for (float drawX = 20; drawX < 1700; drawX += 3.25f) {
        for (const float vx : {-61.0f, -17.5f, 9.0f, 33.0f}) {
            for (const float vy : {0.0f, 6.5f}) {
                Walker fast, scan;
                scan.Scan = true;
                for (Walker* w : {&fast, &scan}) {
                    w->Id = 1;
                    w->IsActive = 1;
                    w->HalfWidth = w->HalfHeight = 14;
                    w->BoundsCheck = 0;
                    w->DrawX = drawX;
                    w->DrawY = 1080 - 14 - vy;
                    w->X = drawX + vx;
                    w->Y = 1080 - 14 + vy * 0.5f;
                    w->Vx = vx;
                    w->Vy = vy;
                    w->RefreshHitBox();
                    w->CollideWithObjects();
                }
                ExpectSame(fast, scan, cases);
                ++cases;
                moved += fast.X != drawX + vx;
            }
        }
        if (HasFailure()) return;
    }
    EXPECT_GT(moved, 50) << "walls push objects back";
}

// Busy frames of walkers (slow, fast enough to be pushed beyond the look-up's span, both gravity signs)
// among solid and rideable objects, twice over the same map: once through the game's collision pass and
// ledge test, once through the plain walk. Every frame gives the same ledge answers and the same objects.
TEST_F(ChipGridTest, BusyFramesMatchThePlainWalk) {
    for (const int gravity : {1, -1}) {
        testsupport::ResetGameGlobals();
        SCOPED_TRACE(testing::Message() << "gravity " << gravity);
        g_GameState.GravitySign = gravity;
        CharacterManager& m = cCharacterManagerObj;
        BuildMap(m, 90);
        // The two worlds' objects; each frame one of them is the manager's list.
        std::vector<std::unique_ptr<cEnemyObjectBase>> worlds[2];
        for (int world = 0; world < 2; ++world) {
            for (int i = 0; i < 80; ++i) {
                auto w = std::make_unique<Walker>();
                w->Scan = world == 1;
                w->Id = i + 1;
                w->IsActive = 1;
                w->HalfWidth = w->HalfHeight = static_cast<float>(12 + (i % 3) * 6);
                w->BoundsCheck = 0;
                w->GravityMode = gravity;
                w->Vx = (i % 2 ? 1.0f : -1.0f) * (i % 7 == 0 ? 23.5f : 0.5f + static_cast<float>(i % 5));
                w->Element = i % 11 == 0 ? 5 : 0;
                w->IsRideable = i % 9 == 0;
                w->IsSolid = i % 17 == 0;
                w->Hp = 3;
                const float y = gravity == 1 ? 700.0f + static_cast<float>((i / 30) * 120) : 400.0f;
                w->SetPosition(static_cast<float>(50 + (i % 30) * 117), y);
                w->RefreshHitBox();
                worlds[world].push_back(std::move(w));
            }
        }
        int pushed = 0;  // calls that moved an object more than the look-up's 6 px
        for (int frame = 0; frame < 150; ++frame) {
            std::vector<bool> ledges[2];
            for (int world = 0; world < 2; ++world) {
                m.Objects.swap(worlds[world]);
                for (auto& w : m.Objects) {
                    const bool ledge = w->IsAtLedge();
                    ledges[world].push_back(ledge);
                    if (w->Landed && ledge) w->Vx = -w->Vx;
                    w->ClearContactFlags();
                    w->MoveWithGravity();
                }
                for (auto& w : m.Objects) {
                    const float x = w->X, y = w->Y;
                    w->CollideWithObjects();
                    if (world == 0 && (std::fabs(w->X - x) > 6 || std::fabs(w->Y - y) > 6)) ++pushed;
                }
                m.Objects.swap(worlds[world]);
            }
            EXPECT_EQ(ledges[0], ledges[1]) << "frame " << frame;
            for (size_t i = 0; i < worlds[0].size(); ++i) ExpectSame(*worlds[0][i], *worlds[1][i], frame);
            if (HasFailure()) return;
        }
        EXPECT_GT(pushed, 0) << "the scene pushes objects beyond the look-up's span";
    }
}

}  // namespace
