// The heroine's start from a stage file: where the start record puts her beside floors, springs and
// ceilings, and the first play frames from a start one cell above a floor and one above a spring.
#include <gtest/gtest.h>

#include <vector>

#include "assets/bgm_player.h"
#include "game/stage/stage_loader.h"
#include "game/stage/stage_model.h"
#include "tests/game/player/player_fixture.h"

namespace {

// A cell of the little test maps (40-pixel cells): a chip number, or an object record.
struct stCell {
    int column, row;
    int chip = 0;     // map chip number (1 solid), 0 for an object
    int type = 0;     // object type when chip is 0
    float vx = 0;     // the record's vx (a spring's launch speed)
    float angle = 0;  // the record's angle (a spring's direction: 8 up)
};

class PlayerStartTest : public playertest::PlayerFixture {
protected:
    void SetUp() override {
        PlayerFixture::SetUp();
        g_Scene = eScene::InGame;
        g_GameState.SubState = g_GameState.PrevSubState = eGameSubState::Play;
        g_GameState.StateFrames = 1;
        g_GameState.BalloonOpen = 1;  // no chatter balloon in these frames
    }
    void TearDown() override {
        g_BgmPlayer.StopLayers();
        g_BgmPlayer.ReleaseLayers();
        PlayerFixture::TearDown();
    }

    // Builds a 10 x 8 map of the given chips and objects with the heroine's start at (column 2, row 3),
    // whose cell centre is (100, 140), as a stage load does.
    static void Build(const std::vector<stCell>& cells) {
        CMapModel map;
        map.WidthInChips = 10;
        map.HeightInChips = 8;
        map.BackgroundNumber = 10;
        map.ChipsetNumber = 1;
        map.Chips.resize(80);
        for (const stCell& c : cells) {
            if (c.chip != 0) map.Chips[static_cast<size_t>(c.row * 10 + c.column)].ChipNumber = c.chip;
        }
        CObjectChip start;
        start.Type = 300;
        start.Column = 2;
        start.Row = 3;
        map.Objects.push_back(start);
        for (const stCell& c : cells) {
            if (c.chip != 0) continue;
            CObjectChip o;
            o.Type = c.type;
            o.Column = c.column;
            o.Row = c.row;
            o.Vx = c.vx;
            o.Angle = c.angle;
            map.Objects.push_back(o);
        }
        BuildStageMap(map);
        cCharacterManagerObj.UpdateMapHitObjectEdges();
    }
};

constexpr int kSpring = 61;

// Her body is 60 tall around the cell centre y 140: feet at 170, head at 110. A floor or spring top at 160
// (row 4) lies between her centre and her feet: she is raised to stand on it, centre 160 - 30 = 130. The
// Minimum spell's body (half height 15, feet at 155) is clear and stays, and so is a floor two rows down
// (top 200) or floors in the next columns (her body spans 85..115). Raised under a solid chip on row 2
// (80..120) her head would be at 100, inside it: she keeps the start. Under reversed gravity her feet are
// the upper edge (110): a chip on row 2 has its lower edge 120 between them and her centre, and she is put
// below it, centre 120 + 30 = 150.
TEST_F(PlayerStartTest, AStartInsideAFloorIsRaisedOntoItAndAClearStartKeepsItsPlace) {
    struct Case {
        const char* name;
        std::vector<stCell> cells;
        int spell, gravity;
        float y;
    };
    const Case cases[] = {
        {"floor below", {{2, 4, 1}}, MagicKind::Ball, 1, 130},
        {"spring below", {{2, 4, 0, kSpring, 15, 8}}, MagicKind::Ball, 1, 130},
        {"small body", {{2, 4, 1}}, MagicKind::Minimum, 1, 140},
        {"floor two rows down", {{2, 5, 1}}, MagicKind::Ball, 1, 140},
        {"floor beside", {{3, 4, 1}, {1, 4, 1}}, MagicKind::Ball, 1, 140},
        {"no room above", {{2, 4, 1}, {2, 2, 1}}, MagicKind::Ball, 1, 140},
        {"reversed gravity, ceiling", {{2, 2, 1}}, MagicKind::Ball, -1, 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        g_GameState.ClearStageObjects();
        g_GameState.GravitySign = c.gravity;
        Spell(c.spell);
        Build(c.cells);
        EXPECT_EQ(100.0f, g_Player.X);
        EXPECT_EQ(c.y, g_Player.Y);
        EXPECT_EQ(c.y, g_Player.PrevY);
        EXPECT_EQ(c.y, g_Player.SafeY);
    }
}

// One cell above a floor (Ball selected): raised to 130, the first frame's gravity (0.35 near the apex)
// takes her 0.35 into the floor, which she lands on at once (the top 160 is not below 130 + 30 - 0.35 - 5):
// back to 130, on the ground, at rest, and there she stays.
TEST_F(PlayerStartTest, AStartOneCellAboveAFloorStandsOnIt) {
    // A spring off to the side: a stage without objects is started again every play frame.
    Build({{2, 4, 1}, {8, 6, 0, kSpring, 15, 8}});
    ASSERT_EQ(130.0f, g_Player.Y);
    for (int frame = 1; frame <= 30; ++frame) {
        g_GameState.Update();
        EXPECT_EQ(100.0f, g_Player.X) << frame;
        EXPECT_EQ(130.0f, g_Player.Y) << frame;
        EXPECT_EQ(1, g_Player.OnGround) << frame;
        EXPECT_EQ(0.0f, g_Player.Vy) << frame;
    }
}

// One cell above a spring of launch speed 15 (its box 160..200): raised to 130, she lands on its top in the
// first frame as above, her feet exactly on it (160), and its collision pass launches her: speed -15. The
// next frame's gravity (0.75 away from the apex) leaves -14.25 and she rises to 115.75.
TEST_F(PlayerStartTest, AStartOneCellAboveASpringIsLaunchedByIt) {
    Build({{2, 5, 1}, {2, 4, 0, kSpring, 15, 8}});
    ASSERT_EQ(130.0f, g_Player.Y);
    g_GameState.Update();
    EXPECT_EQ(130.0f, g_Player.Y);
    EXPECT_EQ(-15.0f, g_Player.Vy);
    g_GameState.Update();
    EXPECT_FLOAT_EQ(-14.25f, g_Player.Vy);
    EXPECT_FLOAT_EQ(115.75f, g_Player.Y);
}

}  // namespace
