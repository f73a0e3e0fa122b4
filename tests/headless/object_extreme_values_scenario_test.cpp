// The whole program on the real kit entering a stage whose records give every factory type extreme values:
// every integer 1,000,000, Param 1e9 and the float values at the float's ends (+3.4e38 for one object of each
// type, -3.4e38 for another), and two more objects of each type with every value 0 at extreme cells. The run
// plays its frames and ends as usual; the test build's sanitizers stop it at the first undefined behaviour
// (the unit sweep, tests/game/core/character_manager_factory_extreme_values_test.cpp, tries each field alone
// and every type at every extreme cell on the recording kit).
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/core/object_types.h"
#include "tests/headless/run_game.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kColumns = 64, kRows = 18;

// Cells whose pixel, 40 x cell + 20, passes 2^24 or (as a float) the int range, and the int's ends.
const int kExtremeCells[] = {419430,    -419431,    53687090,    53687091,
                             -53687095, 2147483647, -2147483647, -2147483647 - 1};
constexpr int kExtremeCellCount = sizeof kExtremeCells / sizeof kExtremeCells[0];

// The cells of the objects placed past the map: for every type of the table one with an extreme column and
// one with an extreme row, the types taking the extreme cells in turn.
std::vector<std::pair<int, int>> ExtremeCellsInTurn() {
    std::vector<std::pair<int, int>> cells;
    for (int turn = 0; turn < kObjectTypeRowCount; ++turn) {
        cells.emplace_back(kExtremeCells[turn % kExtremeCellCount], 5);
        cells.emplace_back(20, kExtremeCells[(turn + 3) % kExtremeCellCount]);
    }
    return cells;
}

// The stage builder keeps every object inside the map, so the objects past it are built at cell (0, 0)
// with paramF -2^31 and moved in the packed file. Their last three elements (paramF, column, row) pack as
// the int32 d2 80 00 00 00 (which nothing else in the file packs) and two fixints 00; each such run becomes
// 0 and the two cells as int32. A msgpack array counts elements, not bytes, so the file stays well formed.
constexpr char kPlaceholder[] = "\xd2\x80\x00\x00\x00\x00\x00";
constexpr size_t kPlaceholderSize = sizeof kPlaceholder - 1;

// Moves the placeholders of `file` to `cells` in order; returns how many it moved.
size_t MoveToCells(const fs::path& file, const std::vector<std::pair<int, int>>& cells) {
    std::string bytes;
    {
        std::ifstream in(file, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::string placeholder(kPlaceholder, kPlaceholderSize);
    std::string moved;
    size_t from = 0, count = 0;
    for (size_t at = bytes.find(placeholder); at != std::string::npos && count < cells.size();
         at = bytes.find(placeholder, from)) {
        moved.append(bytes, from, at - from);
        moved += '\0';
        for (const int cell : {cells[count].first, cells[count].second}) {
            moved += '\xd2';
            for (int shift = 24; shift >= 0; shift -= 8)
                moved += static_cast<char>((static_cast<uint32_t>(cell) >> shift) & 0xFF);
        }
        from = at + kPlaceholderSize;
        ++count;
    }
    moved.append(bytes, from);
    std::ofstream(file, std::ios::binary | std::ios::trunc) << moved;
    return count;
}

// The stage source: one map of kColumns x kRows cells with a floor along the bottom row, the heroine's
// start above its left end and two objects of every type of the factory's table, one a cell, row by row
// from the top left; then the placeholders of the objects past the map, kept active, in the order of
// ExtremeCellsInTurn.
std::string ExtremeStageSource() {
    std::ostringstream s;
    s << "key # 1\nmap\narea 0\nchips\n";
    for (int r = 0; r < kRows; ++r) s << std::string(kColumns, r == kRows - 1 ? '#' : '.') << "\n";
    s << "end\nobject 300 1 " << kRows - 2 << "\n";
    int cell = 0;
    for (const stObjectTypeRow& row : kObjectTypeRows) {
        for (const char* f : {"3.4e38", "-3.4e38"}) {
            s << "object " << row.Type << " " << 2 + cell % 60 << " " << cell / 60;
            for (const char* name : {"paramA", "paramB", "paramC", "paramG", "respawn", "activateScroll",
                                     "alwaysActive", "startActive", "paramD", "paramE", "paramF"})
                s << " " << name << "=1000000";
            s << " param=1000000000 vx=" << f << " angle=" << f << " param2=" << f << "\n";
            ++cell;
        }
    }
    for (const stObjectTypeRow& row : kObjectTypeRows) {
        for (int k = 0; k < 2; ++k)
            s << "object " << row.Type << " 0 0 paramF=-2147483648 alwaysActive=1 startActive=1\n";
    }
    return s.str();
}

TEST(ObjectExtremeValuesScenario, EveryTypeWithExtremeValuesPlaysItsFramesOnTheRealKit) {
    const testsupport::TempFolder root("extremes");
    const fs::path game = root / "game", source = root / "source", save = root / "save";
    fs::create_directories(game / "data_ps4" / "stage");
    fs::create_directories(source);
    fs::create_directories(save);
    // A copy of the game (it runs in its own folder) over the sample data, with stage 1_0 replaced: the
    // plain folder data_ps4 is searched before the sample's archive and folder.
    fs::copy_file(NUKU_GAME_EXE, game / "nukunuku");
    fs::create_directory_symlink(fs::path(NUKU_BINARY_DIR) / "data", game / "data");
    fs::create_symlink(fs::path(NUKU_BINARY_DIR) / "data2.bin", game / "data2.bin");
    std::ofstream(source / "1_0.txt") << ExtremeStageSource();
    const std::string build = "'" + std::string(NUKU_BINARY_DIR) + "/stage_builder' '" + source.string() +
                              "' '" + (game / "data_ps4" / "stage").string() + "' > /dev/null";
    ASSERT_EQ(std::system(build.c_str()), 0);
    const std::vector<std::pair<int, int>> cells = ExtremeCellsInTurn();
    ASSERT_EQ(MoveToCells(game / "data_ps4" / "stage" / "1_0.dsm", cells), cells.size());

    const fs::path out = root / "out.txt";
    const int exit = headless::RunGame(
        (game / "nukunuku").string(),
        "--stage 1:0 --turbo --wait-loads --seed 1 --frames 120 --save-dir '" + save.string() + "'",
        "NUKU_TRACE_STAGE=1", game.string(), out.string());
    const std::string output = headless::ReadAll(out);
    EXPECT_EQ(exit, 0) << output;
    EXPECT_EQ(output.find("runtime error"), std::string::npos) << output;
    // The replaced stage was the one built, and play frames ran on it.
    bool built = false;
    for (const std::string& line : headless::ReadLines(save / "log.txt"))
        built = built || line.rfind("stage: stage/1_0.dsm area 0 built: 64 chips, ", 0) == 0;
    EXPECT_TRUE(built);
    EXPECT_FALSE(headless::ReadTrace(save / "log.txt", "stage").empty());
}

}  // namespace
