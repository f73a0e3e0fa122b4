// Stage builder: the packed bytes of a small source, faults named by file and line, and the sample stages
// 1_0 and 9_0 read back by the game's reader.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <map>
#include <sstream>

#include "game/core/object_types.h"
#include "game/stage/stage_info.h"
#include "tools/stage_builder/stage_source.h"

namespace {

using stagebuild::PackStage;
using stagebuild::ParseStageSource;
using stagebuild::stSourceStage;

std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(StageBuilder, PacksTheFileArraysByPosition) {
    const std::string source =
        "key # 1\n"
        "map\n"
        "name ab\n"
        "area 1\n"
        "chips\n"
        "#.\n"
        "end\n"
        "object 300 1 0 param=2.5 paramA=-1\n";
    stSourceStage stage;
    std::string error;
    ASSERT_TRUE(ParseStageSource(source, "t.txt", stage, error)) << error;
    // Hand-packed: root fixarray 5; map list fixarray 1; map fixarray 13; the chips [1] and [] (chip 0);
    // one object of 18 elements with float32 (0xca) for elements 9-12; 2.5f = 0x40200000.
    const std::vector<uint8_t> expected = {
        0x95, 0x91, 0x9d, 0xa2, 'a',  'b',   // 0 name
        0x00, 0x00, 0x01, 0x01,              // 1 bgm, 2 background, 3 height, 4 area
        0x92, 0x91, 0x01, 0x90,              // 5 chips
        0x00, 0xa0,                          // 6, 7
        0x91, 0xdc, 0x00, 0x12,              // 8 objects: one array16 of 18
        0xff, 0x00, 0x00, 0xcd, 0x01, 0x2c,  // paramA -1, B, C, type 300
        0x00, 0x00, 0x00, 0x00, 0x00,        // 4-8
        0xca, 0x00, 0x00, 0x00, 0x00,        // 9 vx 0.0
        0xca, 0x40, 0x20, 0x00, 0x00,        // 10 param 2.5
        0xca, 0x00, 0x00, 0x00, 0x00,        // 11 angle
        0xca, 0x00, 0x00, 0x00, 0x00,        // 12 param2
        0x00, 0x00, 0x00, 0x01, 0x00,        // 13-15, column 1, row 0
        0x00, 0x00, 0x00, 0x02,              // 9, 10 chip set, 11, 12 width
        0x00, 0xa0, 0xa0, 0x00,              // root 1-4
    };
    EXPECT_EQ(PackStage(stage), expected);
}

TEST(StageBuilder, FaultsNameFileAndLine) {
    struct Case {
        std::string source;
        const char* error;
    };
    const Case cases[] = {
        {"map\nchips\n#\nend\n", "s.txt:3: undeclared key \"#\" in column 0"},
        {"key # 1\nmap\nchips\n##\n#\nend\n", "s.txt:5: row of 1 cells in a map 2 wide"},
        {"map\nchips\n..\n", "s.txt:3: chip block without \"end\""},
        {"map\n\nname a\n", "s.txt:1: map without a chip block"},
        {"name a\n", "s.txt:1: \"name\" before the first \"map\""},
        {"map\nbgm x\n", "s.txt:2: \"bgm\" needs one integer"},
        {"map\narea 1\narea 2\n", "s.txt:3: \"area\" given twice in one map"},
        {"key . 1\n", "s.txt:1: \".\" is the empty cell and cannot be a key"},
        {"key a 1\nkey a 2\n", "s.txt:2: key \"a\" given twice"},
        {"map\nchips\n..\nend\nobject 17 2 0\n", "s.txt:5: object cell (2, 0) outside the map"},
        {"map\nchips\n.\nend\nobject 17 0 0 speed=1\n", "s.txt:5: unknown value name \"speed\""},
        {"map\nchips\n.\nend\nobject 17 0 0 vx=nan\n", "s.txt:5: \"vx\" needs a finite number"},
        {"map\nchips\n.\nend\nobject 17 0 0 param=3e9\n", "s.txt:5: \"param\" outside the int range"},
        {"map\nchips\n.\nend\nobject 17 0 0 paramD=2147483648\n", "s.txt:5: \"paramD\" needs an integer"},
        {"map\nchips\n.\nend\nobject 17 0\n", "s.txt:5: \"object\" needs TYPE COLUMN ROW"},
        {"map\nwarp 1\n", "s.txt:2: unknown statement \"warp\""},
        {"# nothing\n", "s.txt:1: no map"},
        {"map\nchips\n" + std::string(401, '.') + "\nend\n", "s.txt:3: map wider than 400 columns"},
    };
    for (const Case& c : cases) {
        stSourceStage stage;
        std::string error;
        EXPECT_FALSE(ParseStageSource(c.source, "s.txt", stage, error)) << c.source;
        EXPECT_EQ(error, c.error) << c.source;
    }
}

TEST(StageBuilder, AMapHoldsAtMost400Rows) {
    std::string rows;
    for (int r = 0; r < 400; ++r) rows += ".\n";
    stSourceStage stage;
    std::string error;
    EXPECT_TRUE(ParseStageSource("map\nchips\n" + rows + "end\n", "s.txt", stage, error)) << error;
    EXPECT_FALSE(ParseStageSource("map\nchips\n" + rows + ".\nend\n", "s.txt", stage, error));
    EXPECT_EQ(error, "s.txt:403: map taller than 400 rows");
}

// 1_0 read back: sizes, chips and object values as its source gives them (cells counted in
// sample/stages/1_0.txt, column and row from 0).
TEST(StageBuilder, SampleStage1_0ReadsBackAsWritten) {
    stSourceStage stage;
    std::string error;
    ASSERT_TRUE(ParseStageSource(ReadText(NUKU_SOURCE_DIR "/sample/stages/1_0.txt"), "1_0.txt", stage, error))
        << error;
    const std::vector<uint8_t> bytes = PackStage(stage);
    CStageInfo info;
    std::string reason;
    ASSERT_TRUE(info.Parse(bytes.data(), bytes.size(), &reason)) << reason;
    ASSERT_EQ(info.Model.Maps.size(), 2u);
    const CMapModel& room = info.Model.Maps[0];
    EXPECT_EQ(room.AreaIndex, 1);
    EXPECT_EQ(room.WidthInChips, 32);
    EXPECT_EQ(room.HeightInChips, 18);
    EXPECT_EQ(room.BgmNumber, 3);
    const CMapModel* main = info.FindMainMap();
    ASSERT_EQ(main, &info.Model.Maps[1]);
    EXPECT_EQ(main->MapName, "main");
    EXPECT_EQ(main->WidthInChips, 64);
    EXPECT_EQ(main->HeightInChips, 36);
    EXPECT_EQ(main->BackgroundNumber, 20);
    EXPECT_EQ(main->ChipsetNumber, 1);
    EXPECT_EQ(main->BgmNumber, 0);
    ASSERT_EQ(main->Chips.size(), 64u * 36u);
    auto chip = [&](int c, int r) { return main->Chips[static_cast<size_t>(r * 64 + c)].ChipNumber; };
    EXPECT_EQ(chip(0, 0), 1);  // the top wall
    EXPECT_EQ(chip(1, 1), 0);
    EXPECT_EQ(chip(8, 32), 4);  // "/#\" on the floor
    EXPECT_EQ(chip(9, 32), 1);
    EXPECT_EQ(chip(10, 32), 5);
    EXPECT_EQ(chip(13, 32), 64);  // "a.b." then "d.e."
    EXPECT_EQ(chip(14, 32), 0);
    EXPECT_EQ(chip(15, 32), 65);
    EXPECT_EQ(chip(18, 32), 84);
    EXPECT_EQ(chip(20, 32), 85);
    EXPECT_EQ(chip(20, 33), 10);  // the common-sheet floor
    EXPECT_EQ(chip(28, 32), 500);
    EXPECT_EQ(chip(24, 30), 450);
    EXPECT_EQ(chip(2, 32), 0);  // the start's cell
    EXPECT_EQ(chip(50, 29), 97);
    EXPECT_EQ(chip(40, 28), 2);  // the interior block
    // Beyond the first screen on the floor: "/#\" at 54-56, "a.b." at 58-61, a wall at 62 two chips high,
    // a platform row 53-56 four rows up.
    EXPECT_EQ(chip(54, 32), 4);
    EXPECT_EQ(chip(55, 32), 1);
    EXPECT_EQ(chip(56, 32), 5);
    EXPECT_EQ(chip(58, 32), 64);
    EXPECT_EQ(chip(59, 32), 0);
    EXPECT_EQ(chip(60, 32), 65);
    EXPECT_EQ(chip(62, 32), 1);
    EXPECT_EQ(chip(62, 31), 1);
    EXPECT_EQ(chip(62, 30), 0);
    for (int c = 53; c <= 56; ++c) EXPECT_EQ(chip(c, 28), 200) << c;
    EXPECT_EQ(chip(57, 28), 0);
    // The objects of the chip block in reading order: the first is the left coin of row 9.
    ASSERT_FALSE(main->Objects.empty());
    EXPECT_EQ(main->Objects[0].Type, 17);
    EXPECT_EQ(main->Objects[0].Column, 1);
    EXPECT_EQ(main->Objects[0].Row, 9);
    auto find = [&](int type, int c, int r) -> const CObjectChip* {
        for (const CObjectChip& o : main->Objects)
            if (o.Type == type && o.Column == c && o.Row == r) return &o;
        return nullptr;
    };
    const CObjectChip* door = find(200, 56, 16);
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(door->Param, 1.0f);  // world 1
    EXPECT_EQ(door->Vx, 1.0f);     // stage 1
    // The shop doors on the floor of the first screen, the shop type in the parameter, each with flat floor
    // in the cells beside it, and over each, two rows up, the sign of its shop (Angle the sign's look, Param
    // the door sign's words).
    const int shops[][3] = {{4, 0, 1}, {6, 1, 2}, {28, 2, 3}, {1, 101, 4}};
    for (const auto& shop : shops) {
        const CObjectChip* entrance = find(213, shop[0], 32);
        ASSERT_NE(entrance, nullptr) << shop[0];
        EXPECT_EQ(entrance->Param, static_cast<float>(shop[1]));
        const CObjectChip* sign = find(19, shop[0], 30);
        ASSERT_NE(sign, nullptr) << shop[0];
        EXPECT_EQ(sign->Angle, static_cast<float>(shop[2]));
        EXPECT_EQ(sign->Param, 10.0f);
        // No slope in the cells beside the door (the left wall beside the upgrade shop is no slope).
        for (const int side : {shop[0] - 1, shop[0] + 1}) {
            const int beside = chip(side, 32);
            EXPECT_TRUE(beside == 0 || beside == 1 || beside == 500) << shop[0] << " beside " << side;
        }
    }
    // Every door is drawn in look 3.
    for (const CObjectChip& o : main->Objects) {
        if (o.Type == 200) {
            EXPECT_EQ(o.ParamA, 3) << o.Column << "," << o.Row;
        }
    }
    // The stair of platforms up to the upper floor, left of the jellyfish: rows 30, 27, 24, 21 and 19 (the
    // last one row lower, out of the way of the play time's digits).
    const int stair[][3] = {{30, 20, 23}, {27, 25, 28}, {24, 22, 25}, {21, 25, 28}, {19, 28, 35}};
    for (const auto& [row, from, to] : stair) {
        for (int c = from; c <= to; ++c) EXPECT_EQ(chip(c, row), 200) << c << "," << row;
        EXPECT_EQ(chip(from - 1, row), 0) << row;
        EXPECT_EQ(chip(to + 1, row), row == 30 ? 450 : 0) << row;  // row 30 meets the invisible wall
    }
    const CObjectChip* red = find(131, 40, 16);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->Angle, 0.0f);
    EXPECT_EQ(red->Param, 1.0f);
    const CObjectChip* green = find(131, 44, 16);
    ASSERT_NE(green, nullptr);
    EXPECT_EQ(green->Angle, 1.0f);
    EXPECT_EQ(green->Param, 0.0f);
    EXPECT_NE(find(300, 2, 31), nullptr);  // the start, a row above the floor
    EXPECT_NE(find(209, 30, 32), nullptr);
    EXPECT_NE(find(127, 53, 32), nullptr);  // the blue dome, a cell right of the door to 2_5
    EXPECT_NE(find(129, 58, 29), nullptr);
    EXPECT_NE(find(151, 48, 13), nullptr);
    int coins = 0;
    for (const CObjectChip& o : main->Objects) coins += o.Type == 17;
    // Rows 27, 26, 29, 16, 14 in each of rows 9-11 over the top-left floor, the object line's, and the six of
    // the floor row 32.
    EXPECT_EQ(coins, 4 + 4 + 1 + 3 + 3 * 14 + 1 + 6);
    for (int column = 22; column <= 27; ++column) EXPECT_NE(find(17, column, 32), nullptr) << column;
    // The pick-ups and events: moons 0 and 1 on the floor before the spring, and up on the upper floor.
    for (const auto& [type, column, row] : {std::array<int, 3>{212, 32, 32},
                                            {212, 33, 32},
                                            {15, 46, 16},
                                            {16, 48, 16},
                                            {125, 46, 14},
                                            {125, 53, 8},
                                            {207, 52, 16},
                                            {212, 58, 5},
                                            {270, 59, 16},
                                            {227, 61, 3},
                                            {270, 11, 32}})
        EXPECT_NE(find(type, column, row), nullptr) << type << " " << column;
    const CObjectChip* hanging = find(125, 46, 14);  // clear of the sign over the door to 1_5
    ASSERT_NE(hanging, nullptr);
    EXPECT_EQ(hanging->Param, 1.0f);
    EXPECT_EQ(hanging->Angle, 80.0f);                // the diameter
    EXPECT_EQ(hanging->Param2, 10.0f);               // the throw speed
    const CObjectChip* opening = find(270, 11, 32);  // the talk point of the opening scene, drawn in look 49
    ASSERT_NE(opening, nullptr);
    EXPECT_EQ(opening->Param, 0.0f);
    EXPECT_EQ(opening->Angle, 49.0f);
    const CObjectChip* scene = find(227, 61, 3);
    ASSERT_NE(scene, nullptr);
    EXPECT_EQ(scene->Param, 3.0f);
    // The factory's objects beyond the first screen, right of the checkpoint (the jellyfish hangs four rows
    // up; the spring stands in a pit of the floor, so the rolling ball passes over it).
    for (const auto& [type, column, row] :
         {std::array<int, 3>{2, 33, 28}, {61, 34, 34}, {17, 35, 30}, {125, 36, 31}})
        EXPECT_NE(find(type, column, row), nullptr) << type;
    // The door to the hub 1_9, before the interior block.
    const CObjectChip* hub = find(200, 38, 32);
    ASSERT_NE(hub, nullptr);
    EXPECT_EQ(hub->Param, 1.0f);
    EXPECT_EQ(hub->Vx, 9.0f);
}

// The gallery 9_0 read back: one object record for every type id from 1 to 299 that makes something, each
// in an empty cell of the map, the heroine's start, and a second and third sign post (19) over its door and
// its shop door.
TEST(StageGallery, HoldsOneRecordOfEveryIdThatMakesSomething) {
    stagebuild::stSourceStage stage;
    std::string error;
    ASSERT_TRUE(stagebuild::ParseStageSource(ReadText(NUKU_SOURCE_DIR "/sample/stages/9_0.txt"), "9_0.txt",
                                             stage, error))
        << error;
    const std::vector<uint8_t> bytes = stagebuild::PackStage(stage);
    CStageInfo info;
    std::string reason;
    ASSERT_TRUE(info.Parse(bytes.data(), bytes.size(), &reason)) << reason;
    const CMapModel* main = info.FindMainMap();
    ASSERT_NE(main, nullptr);
    std::map<int, int> records;
    for (const CObjectChip& o : main->Objects) {
        ++records[o.Type];
        ASSERT_GE(o.Column, 0);
        ASSERT_LT(o.Column, main->WidthInChips);
        ASSERT_GE(o.Row, 0);
        ASSERT_LT(o.Row, main->HeightInChips);
        EXPECT_EQ(main->Chips[static_cast<size_t>(o.Row * main->WidthInChips + o.Column)].ChipNumber, 0)
            << o.Type << " stands in a wall";
    }
    EXPECT_EQ(records[300], 1);  // the heroine's start
    records.erase(300);
    std::map<int, int> expected;
    for (const stObjectTypeRow& row : kObjectTypeRows)
        if (row.Type < 300) expected[row.Type] = 1;
    expected[19] += 2;  // the signs over the row's door and shop door, as over every door of the sample
    EXPECT_EQ(expected.size(), 224u);  // 254 ids, less the 30 from 405 up
    EXPECT_EQ(records, expected);
}

}  // namespace
