// Stage loading on the recording kit: the chip walk, the object records handed to the factory, the
// heroine's start, the header values, the map chosen, damaged files and the colour switch sync. The
// factory here is a recording stand-in: it keeps every call and makes a bare object for the colour kinds.
#include "game/stage/stage_loader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <msgpack.hpp>

#include "assets/bgm_player.h"
#include "frontend/stage_select.h"
#include "game/core/character_manager.h"
#include "game/player/player.h"
#include "game/scene/game_state.h"
#include "game/stage/map.h"
#include "game/stage/stage.h"
#include "game/stage/stage_background.h"
#include "game/stage/stage_model.h"
#include "platform/record/record_kit.h"
#include "tests/engine/file/file_fixture.h"
#include "tests/support/game_fixture.h"

namespace {

struct stCreateCall {
    float x, y;
    int type, param;
    float s1, s2, s3;
    int s4, s5, s6, s7, s8, s9;
    float s10, s11, s12, s13, s14;
};
std::vector<stCreateCall> g_Calls;

}  // namespace

// The recording factory: the game's factory is not part of these tests.
void CharacterManager::CreateObject(float x, float y, int type, int param, float s1, float s2, float s3,
                                    int s4, int s5, int s6, int s7, int s8, int s9, float s10, float s11,
                                    float s12, float s13, float s14) {
    g_Calls.push_back({x, y, type, param, s1, s2, s3, s4, s5, s6, s7, s8, s9, s10, s11, s12, s13, s14});
    if (type == 131 || type == 151 || type == 174) {
        auto o = std::make_unique<cEnemyObjectBase>();
        o->Kind = type;
        o->Param = param;
        o->Angle = s2;
        Objects.push_back(std::move(o));
    }
}

namespace {

using Packer = msgpack::packer<msgpack::sbuffer>;

// A float32 of any value (the packer writes whole-number floats as integers).
void F32(msgpack::sbuffer& b, float f) {
    uint32_t u;
    std::memcpy(&u, &f, 4);
    const char bytes[5] = {'\xca', char(u >> 24), char(u >> 16), char(u >> 8), char(u)};
    b.write(bytes, 5);
}

struct stObj {
    int type, column, row;
    float param = 0, angle = 0;
};

// One map: header values, chip numbers (0 an empty array) and objects of 18 elements.
struct stMapSpec {
    int area = 0, bgm = 3, background = 20, chipset = 1, width = 5, height = 2;
    std::vector<int> chips;
    std::vector<stObj> objects;
};

void PackMap(msgpack::sbuffer& b, Packer& p, const stMapSpec& m) {
    p.pack_array(13);
    p.pack_str(0);
    p.pack_int(m.bgm), p.pack_int(m.background), p.pack_int(m.height), p.pack_int(m.area);
    p.pack_array(static_cast<uint32_t>(m.chips.size()));
    for (int c : m.chips) {
        if (c == 0) {
            p.pack_array(0);
        } else {
            p.pack_array(1);
            p.pack_int(c);
        }
    }
    p.pack_int(0), p.pack_str(0);
    p.pack_array(static_cast<uint32_t>(m.objects.size()));
    for (const stObj& o : m.objects) {
        p.pack_array(18);
        for (int k = 0; k < 9; ++k) p.pack_int(k == 3 ? o.type : 0);
        F32(b, 0), F32(b, o.param), F32(b, o.angle), F32(b, 0);
        p.pack_int(0), p.pack_int(0), p.pack_int(0), p.pack_int(o.column), p.pack_int(o.row);
    }
    p.pack_int(0), p.pack_int(m.chipset), p.pack_int(0), p.pack_int(m.width);
}

std::vector<uint8_t> PackStage(const std::vector<stMapSpec>& maps) {
    msgpack::sbuffer b;
    Packer p(b);
    p.pack_array(5);
    p.pack_array(static_cast<uint32_t>(maps.size()));
    for (const stMapSpec& m : maps) PackMap(b, p, m);
    p.pack_int(0), p.pack_str(0), p.pack_str(0), p.pack_int(0);
    const auto* d = reinterpret_cast<const uint8_t*>(b.data());
    return std::vector<uint8_t>(d, d + b.size());
}

class StageLoaderTest : public filetest::GameFolderTest {
protected:
    void SetUp() override {
        GameFolderTest::SetUp();
        testsupport::ResetGameGlobals();
        std::filesystem::create_directories(Game / "data");
        MountGameSlots();
        g_Calls.clear();
        g_StageSelect.World = 1;
        g_StageSelect.Stage = 0;
        g_StageBackground = cStageBackground{};
        cCharacterManagerObj.NextObjectId = 7;
    }
    void TearDown() override {
        g_BgmPlayer.StopLayers();
        g_BgmPlayer.ReleaseLayers();
        testsupport::ResetGameGlobals();
        GameFolderTest::TearDown();
    }
    void Write(const std::vector<stMapSpec>& maps) { WriteFile("data/stage/1_0.dsm", PackStage(maps)); }
    static std::vector<std::pair<int, int>> ChipCells() {
        std::vector<std::pair<int, int>> cells;
        for (const auto& c : cCharacterManagerObj.MapHitObjects) cells.push_back({c->Column, c->Row});
        return cells;
    }
};

TEST_F(StageLoaderTest, ChipsWalkRowByRowAndChip500TakesItsCell) {
    stMapSpec m;
    m.width = 5, m.height = 2;
    // Row 0: 1 1 0 500 2 (chip 500 in column 3 makes nothing, the 2 still lands in column 4); row 1 holds
    // only two chips: a short grid builds what it has.
    m.chips = {1, 1, 0, 500, 2, 3, 499};
    Write({m});
    LoadStage();
    const std::vector<std::pair<int, int>> expected = {{0, 0}, {1, 0}, {4, 0}, {0, 1}, {1, 1}};
    EXPECT_EQ(ChipCells(), expected);
    EXPECT_EQ(cCharacterManagerObj.MapHitObjects[2]->ChipNumber, 2);
    EXPECT_EQ(cCharacterManagerObj.MapHitObjects[4]->ChipNumber, 499);
    EXPECT_EQ(g_GameState.GetGridCell(4, 0), eGridCell::Solid);
    EXPECT_EQ(g_GameState.GetGridCell(3, 0), eGridCell::Empty);
    EXPECT_EQ(cCharacterManagerObj.NextObjectId, 0);
}

TEST_F(StageLoaderTest, ChipsBeyondWidthTimesHeightAreIgnored) {
    stMapSpec m;
    m.width = 2, m.height = 2;
    m.chips = {1, 1, 1, 1, 1, 1, 1};  // 2 x 2 = 4 used
    Write({m});
    LoadStage();
    const std::vector<std::pair<int, int>> expected = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    EXPECT_EQ(ChipCells(), expected);
}

TEST_F(StageLoaderTest, ObjectRecordsGoToTheFactoryByElement) {
    // One record with every element different, a 4-element record, ignored types and two starts.
    msgpack::sbuffer b;
    Packer p(b);
    p.pack_array(1);
    p.pack_array(1);
    p.pack_array(13);
    p.pack_str(0), p.pack_int(0), p.pack_int(20), p.pack_int(1), p.pack_int(0), p.pack_array(0);
    p.pack_int(0), p.pack_str(0);
    p.pack_array(6);
    p.pack_array(18);
    for (int k = 0; k < 9; ++k) p.pack_int(k == 3 ? 131 : 100 + k);  // A B C, type, G, respawn .. start
    F32(b, 1.25f), F32(b, -2.75f), F32(b, 2.0f), F32(b, 0.5f);       // vx, param, angle, param2
    p.pack_int(113), p.pack_int(114), p.pack_int(115), p.pack_int(7), p.pack_int(9);
    p.pack_array(4), p.pack_int(1), p.pack_int(2), p.pack_int(3), p.pack_int(17);
    for (int type : {0, 301, -5}) {
        p.pack_array(4), p.pack_int(0), p.pack_int(0), p.pack_int(0), p.pack_int(type);
    }
    p.pack_array(18);
    for (int k = 0; k < 18; ++k)
        k == 3 ? p.pack_int(300) : k == 16 ? p.pack_int(2) : k == 17 ? p.pack_int(3) : p.pack_int(0);
    p.pack_int(0), p.pack_int(0), p.pack_int(0), p.pack_int(1);
    const auto* d = reinterpret_cast<const uint8_t*>(b.data());
    WriteFile("data/stage/1_0.dsm", std::vector<uint8_t>(d, d + b.size()));
    LoadStage();

    ASSERT_EQ(g_Calls.size(), 2u);
    const stCreateCall& c = g_Calls[0];
    EXPECT_EQ(c.x, 7 * 40 + 20.0f);  // cell (7, 9)
    EXPECT_EQ(c.y, 9 * 40 + 20.0f);
    EXPECT_EQ(c.type, 131);
    EXPECT_EQ(c.param, -2);  // -2.75 toward zero
    EXPECT_EQ(c.s1, 1.25f);
    EXPECT_EQ(c.s2, 2.0f);
    EXPECT_EQ(c.s3, 0.5f);
    EXPECT_EQ(c.s4, 113);
    EXPECT_EQ(c.s5, 114);
    EXPECT_EQ(c.s6, 115);
    EXPECT_EQ(c.s7, 100);
    EXPECT_EQ(c.s8, 101);
    EXPECT_EQ(c.s9, 102);
    EXPECT_EQ(c.s10, 104.0f);
    EXPECT_EQ(c.s11, 105.0f);
    EXPECT_EQ(c.s12, 106.0f);
    EXPECT_EQ(c.s13, 107.0f);
    EXPECT_EQ(c.s14, 108.0f);
    // The 4-element record: type 17 at cell (0, 0), centre (20, 20), every later value 0.
    const stCreateCall& s = g_Calls[1];
    EXPECT_EQ(s.type, 17);
    EXPECT_EQ(s.x, 20.0f);
    EXPECT_EQ(s.y, 20.0f);
    EXPECT_EQ(s.param, 0);
    EXPECT_EQ(s.s7, 1);
    EXPECT_EQ(s.s8, 2);
    EXPECT_EQ(s.s9, 3);
    EXPECT_EQ(s.s1, 0.0f);
    EXPECT_EQ(s.s14, 0.0f);
    // The start: cell (2, 3), centre (100, 140), also the start-of-frame and fly-back positions.
    EXPECT_EQ(g_Player.X, 100.0f);
    EXPECT_EQ(g_Player.Y, 140.0f);
    EXPECT_EQ(g_Player.PrevX, 100.0f);
    EXPECT_EQ(g_Player.SafeY, 140.0f);
}

TEST_F(StageLoaderTest, LaterStartsMoveTheHeroineAgain) {
    stMapSpec m;
    m.objects = {{300, 1, 1}, {300, 4, 0}};
    Write({m});
    LoadStage();
    EXPECT_EQ(g_Player.X, 180.0f);  // 4 x 40 + 20
    EXPECT_EQ(g_Player.Y, 20.0f);
    EXPECT_TRUE(g_Calls.empty());
}

// The build of a map takes any int cell (the reader refuses a file with cells past 2^24 pixels, which then
// builds nothing): each reaches the factory as the float nearest its centre, 40 x cell + 20 worked out in 64
// bits (floats are 2 apart from 2^24 on, 128 below 2^31, 256 above it and 8192 from 2^36 on); a start past
// the int range puts her at the int's ends (the float of 2^31 - 1 is 2^31).
TEST_F(StageLoaderTest, CellsAtTheIntsEndsReachTheFactoryAsTheFloatOfTheirCentre) {
    stMapSpec m;
    m.objects = {{5, 419430, -419431},
                 {5, 53687090, -53687095},
                 {5, 2147483647, -2147483647 - 1},
                 {300, 53687091, -2147483647 - 1}};
    Write({m});
    LoadStage();
    EXPECT_TRUE(g_Calls.empty());
    CMapModel model;
    model.WidthInChips = m.width;
    model.HeightInChips = m.height;
    for (const stObj& o : m.objects) {
        CObjectChip chip;
        chip.Type = o.type;
        chip.Column = o.column;
        chip.Row = o.row;
        model.Objects.push_back(chip);
    }
    BuildStageMap(model);
    struct stCentre {
        float x, y;
    };
    const stCentre centres[] = {
        {16777220.0f, -16777220.0f},        // exact
        {2147483648.0f, -2147483904.0f},    // 2,147,483,620 and -2,147,483,780 rounded
        {85899345920.0f, -85899345920.0f},  // +-85,899,345,900 rounded
    };
    ASSERT_EQ(g_Calls.size(), 3u);
    for (size_t i = 0; i < g_Calls.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(g_Calls[i].x, centres[i].x);
        EXPECT_EQ(g_Calls[i].y, centres[i].y);
    }
    EXPECT_EQ(g_Player.X, 2147483648.0f);   // 2,147,483,660 held at 2^31 - 1
    EXPECT_EQ(g_Player.Y, -2147483648.0f);  // -85,899,345,900 held at -2^31
}

TEST_F(StageLoaderTest, HeaderSetsSizeBackgroundChipsetAndMusic) {
    struct Case {
        int bgm, background, chipset;
        int playedBgm, usedChipset;
    };
    const Case cases[] = {
        {0, 20, 1, 2, 1},   // BGM 0 plays BGM 2
        {5, 40, 0, 5, 40},  // chip set 0 takes the background number
        {7, 60, 50, 7, 50},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.background);
        g_GameState.ClearStageObjects();
        stMapSpec m;
        m.bgm = c.bgm, m.background = c.background, m.chipset = c.chipset;
        m.width = 33, m.height = 19;
        Write({m});
        LoadStage();
        EXPECT_EQ(g_BgmPlayer.CurrentId, c.playedBgm);
        EXPECT_EQ(g_StageBackground.CurrentBackground, c.background);
        EXPECT_EQ(g_Map.ChipsetNumber, c.usedChipset);
        EXPECT_EQ(g_Map.WidthPx, 33 * 40);
        EXPECT_EQ(g_Map.HeightPx, 19 * 40);
    }
}

TEST_F(StageLoaderTest, BuildsTheAreaBeingPlayedElseTheFirstMainMap) {
    stMapSpec area1, mainA, mainB, area5;
    area1.area = 1, area1.width = 11;
    mainA.width = 12;
    mainB.width = 13;
    area5.area = 5, area5.width = 15;
    Write({area1, mainA, mainB, area5});
    const std::pair<int, int> cases[] = {{0, 12}, {1, 11}, {5, 15}, {3, 12}};
    for (const auto& [area, width] : cases) {
        g_Stage.AreaNumber = area;
        LoadStage();
        EXPECT_EQ(g_Map.WidthPx, width * 40) << "area " << area;
    }
    // No main map and not the area: nothing is built.
    g_Map = cMapBase{};
    Write({area1});
    g_Stage.AreaNumber = 0;
    LoadStage();
    EXPECT_EQ(g_Map.WidthPx, 0);
}

// A file without a map of area 0 (nor of the area asked for) builds nothing, and says so once in the log
// however often the play frame asks for the stage again.
TEST_F(StageLoaderTest, AStageWithoutAMainMapIsLoggedOnce) {
    stMapSpec area1;
    area1.area = 1;
    area1.chips = {1, 1};
    WriteFile("data/stage/1_7.dsm", PackStage({area1}));
    g_StageSelect.Stage = 7;
    g_Stage.AreaNumber = 0;
    for (int frame = 0; frame < 3; ++frame) LoadStage();
    EXPECT_TRUE(cCharacterManagerObj.MapHitObjects.empty());
    int notBuilt = 0, built = 0;
    for (const std::string& line : reckit::Core().log) {
        notBuilt += line == "stage: stage/1_7.dsm not built: no map of area 0";
        built += line.find("stage/1_7.dsm area") != std::string::npos;
    }
    EXPECT_EQ(notBuilt, 1);
    EXPECT_EQ(built, 0);
}

TEST_F(StageLoaderTest, DamagedOrMissingFilesBuildNothing) {
    auto stageWith = [](const std::function<void(Packer&)>& element8) {
        msgpack::sbuffer b;
        Packer p(b);
        p.pack_array(1);
        p.pack_array(1);
        p.pack_array(13);
        p.pack_str(0), p.pack_int(0), p.pack_int(20), p.pack_int(1), p.pack_int(0);
        p.pack_array(2), p.pack_array(1), p.pack_int(1), p.pack_array(1), p.pack_int(1);
        p.pack_int(0), p.pack_str(0);
        element8(p);
        p.pack_int(0), p.pack_int(0), p.pack_int(0), p.pack_int(5);
        const auto* d = reinterpret_cast<const uint8_t*>(b.data());
        return std::vector<uint8_t>(d, d + b.size());
    };
    const std::pair<const char*, std::vector<uint8_t>> cases[] = {
        {"float in an int element", stageWith([](Packer& p) {
             p.pack_array(1), p.pack_array(4), p.pack_int(0), p.pack_int(0), p.pack_int(0),
                 p.pack_double(17.5);
         })},
        {"nil", stageWith([](Packer& p) {
             p.pack_array(1), p.pack_array(4), p.pack_nil(), p.pack_int(0), p.pack_int(0), p.pack_int(17);
         })},
        {"record not an array", stageWith([](Packer& p) { p.pack_array(1), p.pack_int(17); })},
    };
    for (const auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        g_GameState.ClearStageObjects();
        g_Map = cMapBase{};
        WriteFile("data/stage/1_0.dsm", bytes);
        LoadStage();
        EXPECT_TRUE(cCharacterManagerObj.MapHitObjects.empty());
        EXPECT_TRUE(g_Calls.empty());
        EXPECT_EQ(g_Map.WidthPx, 0);
    }
    // The same stage with a sound record builds.
    WriteFile("data/stage/1_0.dsm", stageWith([](Packer& p) {
                  p.pack_array(1), p.pack_array(4), p.pack_int(0), p.pack_int(0), p.pack_int(0),
                      p.pack_int(17);
              }));
    LoadStage();
    EXPECT_EQ(cCharacterManagerObj.MapHitObjects.size(), 2u);
    EXPECT_EQ(g_Calls.size(), 1u);
    // A missing stage: nothing, and the object ids start again from 0.
    g_GameState.ClearStageObjects();
    cCharacterManagerObj.NextObjectId = 5;
    g_StageSelect.Stage = 8;
    LoadStage();
    EXPECT_TRUE(cCharacterManagerObj.MapHitObjects.empty());
    EXPECT_EQ(cCharacterManagerObj.NextObjectId, 0);
}

TEST_F(StageLoaderTest, AColourSwitchOnSwitchesItsWholeColourOn) {
    stMapSpec m;
    m.width = 10;
    m.objects = {
        {131, 0, 0, 0, 1.0f},                        // colour 1, off
        {151, 1, 0, 0, 1.0f},                        // colour 1 block, off
        {131, 2, 0, 1, 1.5f},                        // colour 1 (1.5 truncated), on
        {174, 3, 0, 0, 1.0f},                        // colour 1 shot switch, off
        {151, 4, 0, 0, 0.0f},                        // colour 0 block: colour 0 has no switch on
        {131, 5, 0, 0, 0.0f}, {151, 6, 0, 0, 3.0f},  // colour 3: not a colour
        {131, 7, 0, 1, 3.0f}, {174, 8, 0, 1, 2.0f},  // a colour-2 shot switch on turns colour 2 on
        {151, 9, 0, 0, 2.0f},
    };
    Write({m});
    LoadStage();
    std::vector<int> params;
    for (const auto& o : cCharacterManagerObj.Objects) params.push_back(o->Param);
    const std::vector<int> expected = {1, 1, 1, 1, 0, 0, 0, 1, 1, 1};
    EXPECT_EQ(params, expected);
}

}  // namespace
