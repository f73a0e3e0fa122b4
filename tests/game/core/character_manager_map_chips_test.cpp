// Map chips: the class table of chip numbers, the collision grid and its bounds, the chip pictures, the
// chip sets, and the edge pass against a plain transcription of its rule on random maps.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <string>

#include "engine/draw_queue.h"
#include "engine/image_set.h"
#include "engine/resource/resource_cache.h"
#include "game/core/character_manager.h"
#include "game/scene/game_state.h"
#include "game/stage/camera.h"
#include "game/stage/map.h"
#include "game/stage/map_hit_object_base.h"
#include "platform/record/record_image.h"
#include "platform/record/record_kit.h"
#include "tests/support/game_fixture.h"

namespace {

class MapChipsTest : public testsupport::GameFixture {
protected:
    const cMapHitObjectBase& Last() const { return *Manager.MapHitObjects.back(); }

    CharacterManager Manager;
};

// Hand-worked from the class rules, every chip at column 3, row 5: the cell's corner is (120, 200).
// A 40-pixel chip's centre is (140, 220); a double-width chip moves right by 40 / 2 = 20, to 160, and is
// 40 wide on each side; an 80-pixel chip's centre is (120 + 40, 200 + 40) = (160, 240).
TEST_F(MapChipsTest, ChipClassesSizesSlopesAndGridCells) {
    struct Case {
        int chip, chipset;
        int solid, platform, halfSize, halfWidth, slopeA, slopeB;
        float x, y, left, right, top, bottom;
        eGridCell cell;
    };
    const eGridCell S = eGridCell::Solid, P = eGridCell::Platform, E = eGridCell::Empty;
    const Case cases[] = {
        {1, 1, 1, 0, 20, 20, 0, 0, 140, 220, 120, 160, 200, 240, S},
        {4, 1, 1, 0, 20, 20, 45, 0, 140, 220, 120, 160, 200, 240, S},
        {5, 1, 1, 0, 20, 20, 0, 45, 140, 220, 120, 160, 200, 240, S},
        {64, 1, 1, 0, 20, 40, 30, 0, 160, 220, 120, 200, 200, 240, S},
        {84, 1, 1, 0, 20, 40, 0, 30, 160, 220, 120, 200, 200, 240, S},
        {97, 1, 1, 0, 20, 20, 0, 0, 140, 220, 120, 160, 200, 240, S},
        {104, 1, 1, 0, 20, 40, 0, 0, 160, 220, 120, 200, 200, 240, S},
        {200, 1, 0, 1, 20, 20, 0, 0, 140, 220, 120, 160, 200, 240, P},
        {220, 1, 0, 0, 20, 20, 0, 0, 140, 220, 120, 160, 200, 240, E},
        {229, 1, 0, 0, 20, 20, 0, 0, 140, 220, 120, 160, 200, 240, E},
        {499, 1, 1, 0, 20, 20, 0, 0, 140, 220, 120, 160, 200, 240, S},
        {1, 50, 1, 0, 40, 20, 0, 0, 160, 240, 120, 200, 200, 280, S},
        // Chip 8 is no 80-pixel chip, even under chip set 50.
        {8, 50, 1, 0, 20, 20, 0, 0, 140, 220, 120, 160, 200, 240, S},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("chip " + std::to_string(c.chip) + " under chip set " + std::to_string(c.chipset));
        g_GameState.ClearCollisionGrid();
        g_Map.ChipsetNumber = c.chipset;
        Manager.MapHitObjects.clear();
        Manager.CreateMapHitObject(3, 5, c.chip);
        ASSERT_EQ(Manager.MapHitObjects.size(), 1u);
        const cMapHitObjectBase& o = Last();
        EXPECT_EQ(o.ChipNumber, c.chip);
        EXPECT_EQ(o.DrawChip, c.chip);
        EXPECT_EQ(o.IsSolid, c.solid);
        EXPECT_EQ(o.Collides, c.solid);
        EXPECT_EQ(o.IsPlatform, c.platform);
        EXPECT_EQ(o.HalfSize, c.halfSize);
        EXPECT_EQ(o.HalfWidth, c.halfWidth);
        EXPECT_EQ(o.SlopeAngleA, c.slopeA);
        EXPECT_EQ(o.SlopeAngleB, c.slopeB);
        EXPECT_EQ(o.Column, 3);
        EXPECT_EQ(o.Row, 5);
        EXPECT_EQ(o.X, c.x);
        EXPECT_EQ(o.Y, c.y);
        EXPECT_EQ(o.Left, c.left);
        EXPECT_EQ(o.Right, c.right);
        EXPECT_EQ(o.Top, c.top);
        EXPECT_EQ(o.Bottom, c.bottom);
        // What the first draw would set, so a gravity flip before any draw keeps the box.
        EXPECT_EQ(o.DrawHalfWidth, c.halfSize);
        EXPECT_EQ(o.DrawHalfHeight, c.halfSize);
        EXPECT_EQ(o.RemoveFlag, 0);
        EXPECT_EQ(g_GameState.GetGridCell(3, 5), c.cell);
        const eGridCell around = c.halfSize == 40 ? S : E;
        EXPECT_EQ(g_GameState.GetGridCell(4, 5), around);
        EXPECT_EQ(g_GameState.GetGridCell(3, 6), around);
        EXPECT_EQ(g_GameState.GetGridCell(4, 6), around);
        EXPECT_EQ(g_GameState.GetGridCell(2, 5), E);
        EXPECT_EQ(g_GameState.GetGridCell(3, 4), E);
    }
    // Chip 0 (and anything below) makes nothing.
    Manager.MapHitObjects.clear();
    g_GameState.ClearCollisionGrid();
    Manager.CreateMapHitObject(3, 5, 0);
    Manager.CreateMapHitObject(3, 5, -7);
    EXPECT_TRUE(Manager.MapHitObjects.empty());
    EXPECT_EQ(g_GameState.GetGridCell(3, 5), E);
}

TEST_F(MapChipsTest, GridIsColumnMajorAndIgnoresCellsOutside) {
    g_GameState.SetGridCell(2, 7, eGridCell::Platform);
    EXPECT_EQ(g_GameState.CollisionGrid[2 * 400 + 7], 2);
    EXPECT_EQ(g_GameState.GetGridCell(2, 7), eGridCell::Platform);
    for (auto [c, r] :
         {std::pair{-1, 0}, {0, -1}, {400, 0}, {0, 400}, {-2147483647 - 1, 5}, {5, 2147483647}}) {
        g_GameState.SetGridCell(c, r, eGridCell::Solid);
        EXPECT_EQ(g_GameState.GetGridCell(c, r), eGridCell::Empty);
    }
    for (int cell : g_GameState.CollisionGrid) ASSERT_TRUE(cell == 0 || cell == 2);

    // An 80-pixel chip in the last column and one in the last row mark only their cells inside.
    g_Map.ChipsetNumber = 50;
    Manager.CreateMapHitObject(399, 10, 1);
    Manager.CreateMapHitObject(20, 399, 1);
    Manager.CreateMapHitObject(2147483647, 2147483647, 1);  // nothing inside at all
    EXPECT_EQ(g_GameState.GetGridCell(399, 10), eGridCell::Solid);
    EXPECT_EQ(g_GameState.GetGridCell(399, 11), eGridCell::Solid);
    EXPECT_EQ(g_GameState.GetGridCell(20, 399), eGridCell::Solid);
    EXPECT_EQ(g_GameState.GetGridCell(21, 399), eGridCell::Solid);
    int solid = 0;
    for (int cell : g_GameState.CollisionGrid) solid += cell == 1;
    EXPECT_EQ(solid, 4);
    g_GameState.ClearCollisionGrid();
    for (int cell : g_GameState.CollisionGrid) ASSERT_EQ(cell, 0);
}

class ChipDrawTest : public MapChipsTest {
protected:
    void SetUp() override {
        MapChipsTest::SetUp();
        g_ImageSets[26].handles = {26};  // stand-in handles: the queue only needs non-empty sets
        g_ImageSets[27].handles = {27};
        g_Camera.X = 10.5f;
        g_Camera.Y = 20.5f;
    }
};

// Chips at column 3, row 5 with the camera at (10.5, 20.5). A 40-pixel chip (centre (140, 220)) lands at
// (trunc(140 - 20 - 10.5), trunc(220 - 20 - trunc(20.5))) = (109, 180); a double-width chip (centre
// (160, 220)) at (trunc(160 - 40 - 10.5), trunc(220 - 20 - 20.5)) = (109, 179), 82 x 41; an 80-pixel chip
// (centre (160, 240)) at (trunc(109.5), trunc(240 - 40 - 20.5)) = (109, 179), 80 x 80.
TEST_F(ChipDrawTest, SheetsRectanglesAndFlips) {
    struct Case {
        int chip, chipset, gravity;
        int set;  // 26 common sheet, 27 chip set, -1 nothing drawn
        stRect src, dst;
        int flip;
    };
    const stRect cell{109, 180, 40, 40}, wide{109, 179, 82, 41}, big{109, 179, 80, 80};
    const Case cases[] = {
        {1, 1, 1, 27, {40, 0, 40, 40}, cell, 0},
        {1, 1, -1, 27, {40, 0, 40, 40}, cell, 0},
        {4, 1, 1, 27, {160, 0, 40, 40}, cell, 0},
        {9, 1, 1, 26, {360, 0, 40, 40}, cell, 0},
        {47, 1, 1, 26, {280, 80, 40, 40}, cell, 0},  // 41-46 are the chip set's, 47 is not
        {97, 1, 1, 26, {680, 160, 80, 80}, cell, 0},
        {64, 1, 1, 27, {160, 0, 40, 40}, wide, 0},
        {85, 1, 1, 27, {200, 0, 40, 40}, wide, 0},
        {105, 1, 1, 27, {160, 40, 40, 40}, wide, 0},
        {124, 1, 1, 27, {200, 40, 40, 40}, wide, 0},
        {200, 1, 1, 26, {0, 400, 40, 40}, cell, 0},
        {200, 1, -1, 26, {0, 400, 40, 40}, cell, 2},  // platforms of the common sheet turn over
        {263, 1, -1, 26, {120, 520, 40, 40}, cell, 2},
        {220, 1, -1, 26, {0, 440, 40, 40}, cell, 0},  // passable, not a platform
        {399, 1, 1, 26, {760, 760, 40, 40}, cell, 0},
        {400, 1, 1, -1, {}, {}, 0},
        {499, 1, 1, -1, {}, {}, 0},
        {1, 50, 1, 27, {80, 0, 80, 80}, big, 0},
        {87, 50, -1, 27, {560, 320, 80, 80}, big, 0},
        {97, 50, 1, 26, {680, 160, 80, 80}, cell, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("chip " + std::to_string(c.chip) + " under chip set " + std::to_string(c.chipset) +
                     ", gravity " + std::to_string(c.gravity));
        ClearDrawQueue();
        Manager.MapHitObjects.clear();
        g_Map.ChipsetNumber = c.chipset;
        g_GameState.GravitySign = c.gravity;
        Manager.CreateMapHitObject(3, 5, c.chip);
        cMapHitObjectBase& o = *Manager.MapHitObjects.back();
        o.DrawHalfWidth = o.DrawHalfHeight = 0;
        o.Draw();
        const int half = c.chipset >= 50 && c.src.w == 80 && c.chip != 97 ? 40 : 20;
        EXPECT_EQ(o.DrawHalfWidth, half);
        EXPECT_EQ(o.DrawHalfHeight, half);
        if (c.set < 0) {
            EXPECT_TRUE(g_DrawQueue.empty());
            continue;
        }
        ASSERT_EQ(g_DrawQueue.size(), 1u);
        const stDrawRequest& r = g_DrawQueue[0];
        EXPECT_EQ(r.set, &g_ImageSets[static_cast<size_t>(c.set)]);
        EXPECT_EQ(r.priority, 40767);
        EXPECT_EQ(r.colour.argb, 0xFFFFFFFFu);
        EXPECT_EQ(r.flip, c.flip);
        EXPECT_EQ(r.angle, 0);
        EXPECT_EQ(r.src.x, c.src.x);
        EXPECT_EQ(r.src.y, c.src.y);
        EXPECT_EQ(r.src.w, c.src.w);
        EXPECT_EQ(r.src.h, c.src.h);
        EXPECT_EQ(r.dst.x, c.dst.x);
        EXPECT_EQ(r.dst.y, c.dst.y);
        EXPECT_EQ(r.dst.w, c.dst.w);
        EXPECT_EQ(r.dst.h, c.dst.h);
    }
}

class ChipsetTest : public testsupport::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        for (const char* name :
             {"mapchip", "chipset_01", "chipset_02", "chipset_03", "chipset_04", "chipset_05", "chipset_06",
              "chipset_11", "chipset_12", "chipset_13", "chipset_14", "chipset_15", "chipset_16",
              "chipset_17", "chipset_18", "chipset_50"})
            reckit::AddImageFile(std::string("img/dot/") + name + ".png", 800, 800);
    }
    static std::string PictureOfSet27() {
        const stImageSet& set = g_ImageSets[27];
        if (set.handles.empty()) return "";
        const reckit::RecImage* image = reckit::FindImage(set.handles[0]);
        return image ? image->path : "?";
    }
};

TEST_F(ChipsetTest, NumbersChooseTheirPicture) {
    const std::pair<int, const char*> cases[] = {
        {0, "img/dot/mapchip.png"},
        {1, "img/dot/chipset_01.png"},
        {2, "img/dot/chipset_02.png"},
        {3, "img/dot/chipset_04.png"},
        {4, "img/dot/chipset_03.png"},
        {5, "img/dot/chipset_05.png"},
        {6, "img/dot/chipset_06.png"},
        {7, ""},
        {9, ""},
        {10, "img/dot/chipset_04.png"},
        {11, "img/dot/chipset_11.png"},
        {17, "img/dot/chipset_17.png"},
        {18, "img/dot/chipset_18.png"},
        {19, ""},
        {20, "img/dot/chipset_18.png"},
        {21, ""},
        {50, "img/dot/chipset_50.png"},
        {51, ""},
        {-1, ""},
    };
    for (const auto& [number, picture] : cases) {
        SCOPED_TRACE(number);
        g_Map.SetChipset(1);  // something loaded before: every call empties set 27 first
        ASSERT_EQ(PictureOfSet27(), "img/dot/chipset_01.png");
        g_Map.SetChipset(number);
        EXPECT_EQ(g_Map.ChipsetNumber, number);
        EXPECT_EQ(PictureOfSet27(), picture);
    }
    // Nearest filter and blend index 1.
    g_Map.SetChipset(50);
    EXPECT_FALSE(g_ImageSets[27].bilinear);
    EXPECT_EQ(g_ImageSets[27].blendMode, 1);
}

// The rule as written, a walk over every chip for every chip: the edge pass must give the same flags.
void DirectEdgeFlags(std::vector<std::unique_ptr<cMapHitObjectBase>>& chips) {
    for (auto& c : chips) {
        if (!c->IsSolid) continue;
        const bool big = c->HalfSize == 40;
        const float step = big ? 80.0f : 40.0f;
        int n = 0;
        for (const auto& o : chips) {
            if (!o->IsSolid || o->RemoveFlag) continue;
            if (big && o->HalfSize != 40) continue;
            if (o->Left == c->Left && (o->Y == c->Y - step || o->Y == c->Y + step)) ++n;
            if ((o->X == c->X - step || o->X == c->X + step) && o->Y == c->Y) ++n;
        }
        c->Collides = n < 4 ? 1 : 0;
    }
}

TEST_F(MapChipsTest, EdgePassMatchesTheDirectRuleOnRandomMaps) {
    std::mt19937 rng(20261214);
    const int chips[] = {1, 2, 4, 5, 7, 21, 64, 65, 84, 85, 104, 124, 97, 200, 220, 450, 499};
    int interior = 0, edge = 0;  // the maps must show both outcomes to mean anything
    for (int map = 0; map < 300; ++map) {
        SCOPED_TRACE("map " + std::to_string(map));
        Manager.MapHitObjects.clear();
        g_Map.ChipsetNumber = rng() % 2 ? 1 : 50 + static_cast<int>(rng() % 3);
        const int size = 3 + static_cast<int>(rng() % 10);
        const int count = static_cast<int>(rng() % (size * size + 10));
        for (int i = 0; i < count; ++i) {
            const int c = static_cast<int>(rng() % size), r = static_cast<int>(rng() % size);
            Manager.CreateMapHitObject(c, r, chips[rng() % std::size(chips)]);
            if (rng() % 8 == 0) Manager.CreateMapHitObject(c, r, 1);  // a duplicate in the same cell
        }
        for (auto& o : Manager.MapHitObjects) {
            switch (rng() % 12) {
                case 0: {  // moved by whole cells, onto the grid of the others
                    const float x = o->X + 40.0f * static_cast<float>(static_cast<int>(rng() % 5) - 2);
                    const float y = o->Y + 40.0f * static_cast<float>(static_cast<int>(rng() % 5) - 2);
                    o->SetPosition(&x, &y);
                    break;
                }
                case 1: {  // off the grid
                    const float x = o->X + 0.5f, y = o->Y;
                    o->SetPosition(&x, &y);
                    break;
                }
                case 2: {  // onto negative zero: equal to +0 for the rule
                    const float x = rng() % 2 ? -0.0f : 0.0f, y = o->Y;
                    o->SetPosition(&x, &y);
                    break;
                }
                case 3:
                    o->RemoveFlag = 1;
                    break;
                default:
                    break;
            }
        }
        Manager.UpdateMapHitObjectEdges();
        std::vector<uint8_t> pass;
        for (const auto& o : Manager.MapHitObjects) pass.push_back(o->Collides);
        DirectEdgeFlags(Manager.MapHitObjects);
        for (size_t i = 0; i < pass.size(); ++i) {
            ASSERT_EQ(pass[i], Manager.MapHitObjects[i]->Collides) << "chip " << i;
            if (Manager.MapHitObjects[i]->IsSolid) (pass[i] ? edge : interior) += 1;
        }
    }
    EXPECT_GT(interior, 300);
    EXPECT_GT(edge, 300);
}

// A 20 x 20 block of solid chips: the 18 x 18 inside has four neighbours each, the edge 20 x 4 - 4 = 76.
TEST_F(MapChipsTest, OnlyTheEdgeOfABlockCollides) {
    for (int c = 0; c < 20; ++c)
        for (int r = 0; r < 20; ++r) Manager.CreateMapHitObject(c + 5, r + 5, 1);
    Manager.UpdateMapHitObjectEdges();
    int colliding = 0;
    for (const auto& o : Manager.MapHitObjects) colliding += o->Collides;
    EXPECT_EQ(colliding, 76);

    // Chip (10, 10) of the block is interior. Flag its upper neighbour (10, 9) for removal and every chip
    // around the hole collides again: (10, 10) below it, (10, 8) above it, (9, 9) and (11, 9) beside it.
    auto at = [&](int c, int r) -> cMapHitObjectBase& {
        return *Manager.MapHitObjects[static_cast<size_t>((c - 5) * 20 + (r - 5))];
    };
    EXPECT_EQ(at(10, 10).Collides, 0);
    at(10, 9).RemoveFlag = 1;
    Manager.UpdateMapHitObjectEdges();
    EXPECT_EQ(at(10, 10).Collides, 1);
    EXPECT_EQ(at(10, 8).Collides, 1);
    EXPECT_EQ(at(9, 9).Collides, 1);
    EXPECT_EQ(at(11, 9).Collides, 1);
    EXPECT_EQ(at(11, 11).Collides, 0);
    Manager.RemoveDeadObjects();  // the sweep deletes the flagged chip; the flags stay right without it
    ASSERT_EQ(Manager.MapHitObjects.size(), 399u);
    Manager.UpdateMapHitObjectEdges();
    colliding = 0;
    for (const auto& o : Manager.MapHitObjects) colliding += o->Collides;
    EXPECT_EQ(colliding, 76 + 4);
}

// Under chip set 50 two 80-pixel chips side by side are neighbours; a 40-pixel chip never is one of an
// 80-pixel chip.
TEST_F(MapChipsTest, EightyPixelChipsCountOnlyEachOther) {
    g_Map.ChipsetNumber = 50;
    // A 3 x 3 block of 80-pixel chips on even cells: its centre chip (4, 4) is interior.
    for (int c = 2; c <= 6; c += 2)
        for (int r = 2; r <= 6; r += 2) Manager.CreateMapHitObject(c, r, 1);
    Manager.UpdateMapHitObjectEdges();
    cMapHitObjectBase& centre = *Manager.MapHitObjects[4];
    ASSERT_EQ(centre.Column, 4);
    ASSERT_EQ(centre.Row, 4);
    EXPECT_EQ(centre.Collides, 0);
    // Swap its upper neighbour (4, 2) for a 40-pixel chip at the same place: the centre is on an edge.
    Manager.MapHitObjects[3]->RemoveFlag = 1;
    Manager.CreateMapHitObject(4, 2, 8);
    // Left 180 - 20 = 160 and Y 160: where the centre (200, 240), Left 160, looks 80 up.
    const float x = 180.0f, y = 160.0f;
    Manager.MapHitObjects.back()->SetPosition(&x, &y);
    Manager.UpdateMapHitObjectEdges();
    EXPECT_EQ(centre.Collides, 1);
}

}  // namespace
