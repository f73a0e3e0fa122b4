// The whole program on the real kit entering a stage whose records give every factory type the extreme
// values the stage reader takes: every integer and float at +2^24 for one object of each type and at -2^24
// for another, and two more objects of each type with every value 0 at the reader's last cells. Every object
// starts active, so the first frame of play draws each one before any of them acts. The run plays its frames
// and ends as usual; the test build's sanitizers stop it at the first undefined behaviour (the unit sweep,
// tests/game/core/character_manager_factory_extreme_values_test.cpp, tries each field alone with values no
// stage holds and every type at every extreme cell on the recording kit). A stage with a value past its
// field's range is not built at all.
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
#include "game/stage/stage_info.h"
#include "tests/headless/run_game.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kColumns = 64, kRows = 18;

// The reader's first and last cells (centres -16,777,180 and 16,777,180), the ones inside them, and the two
// around the origin.
const int kExtremeCells[] = {
    kObjectCellLast, kObjectCellFirst, kObjectCellLast - 1, kObjectCellFirst + 1, 0, -1};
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
// with paramF -2^31 and moved in the packed file (paramF becomes 0). Their last three elements (paramF,
// column, row) pack as the int32 d2 80 00 00 00 (which nothing else in the file packs) and two fixints 00;
// each such run becomes 0 and the two cells as int32. A msgpack array counts elements, not bytes, so the file
// stays well formed.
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

// The map every run's stage starts with: kColumns x kRows cells with a floor along the bottom row and the
// heroine's start above its left end.
std::string MapSource() {
    std::ostringstream s;
    s << "key # 1\nmap\narea 0\nchips\n";
    for (int r = 0; r < kRows; ++r) s << std::string(kColumns, r == kRows - 1 ? '#' : '.') << "\n";
    s << "end\nobject 300 1 " << kRows - 2 << "\n";
    return s.str();
}

// The stage source: the map with two objects of every type of the factory's table, one a cell, row by row
// from the top left, every value at 2^24 or at -2^24 (they start active either way); then the placeholders
// of the objects past the map, kept active, in the order of ExtremeCellsInTurn.
std::string ExtremeStageSource() {
    std::ostringstream s;
    s << MapSource();
    int cell = 0;
    for (const stObjectTypeRow& row : kObjectTypeRows) {
        for (const char* v : {"16777216", "-16777216"}) {
            s << "object " << row.Type << " " << 2 + cell % 60 << " " << cell / 60;
            for (const char* name :
                 {"paramA", "paramB", "paramC", "paramG", "respawn", "activateScroll", "alwaysActive",
                  "paramD", "paramE", "paramF", "param", "vx", "angle", "param2"})
                s << " " << name << "=" << v;
            s << " startActive=16777216\n";
            ++cell;
        }
    }
    for (const stObjectTypeRow& row : kObjectTypeRows) {
        for (int k = 0; k < 2; ++k)
            s << "object " << row.Type << " 0 0 paramF=-2147483648 alwaysActive=1 startActive=1\n";
    }
    return s.str();
}

// A copy of the game (it runs in its own folder) in `root` over the sample data, with stage 1_0 built from
// `source` (the plain folder data_ps4 is searched before the sample's archive and folder), its placeholders
// moved to `cells`.
void InstallGame(const fs::path& root, const std::string& source,
                 const std::vector<std::pair<int, int>>& cells) {
    const fs::path game = root / "game", sources = root / "source";
    fs::create_directories(game / "data_ps4" / "stage");
    fs::create_directories(sources);
    fs::create_directories(root / "save");
    fs::copy_file(NUKU_GAME_EXE, game / "nukunuku");
    fs::create_directory_symlink(fs::path(NUKU_BINARY_DIR) / "data", game / "data");
    fs::create_symlink(fs::path(NUKU_BINARY_DIR) / "data2.bin", game / "data2.bin");
    std::ofstream(sources / "1_0.txt") << source;
    const std::string build = "'" + std::string(NUKU_BINARY_DIR) + "/stage_builder' '" + sources.string() +
                              "' '" + (game / "data_ps4" / "stage").string() + "' > /dev/null";
    ASSERT_EQ(std::system(build.c_str()), 0);
    ASSERT_EQ(MoveToCells(game / "data_ps4" / "stage" / "1_0.dsm", cells), cells.size());
}

// Enters stage 1_0 of the game InstallGame put in `root` and plays `frames` frames with the stage trace on;
// returns the exit code and the output in `output`.
int PlayStage(const fs::path& root, int frames, std::string& output) {
    const fs::path out = root / "out.txt";
    const int exit =
        headless::RunGame((root / "game" / "nukunuku").string(),
                          "--stage 1:0 --turbo --wait-loads --seed 1 --frames " + std::to_string(frames) +
                              " --save-dir '" + (root / "save").string() + "'",
                          "NUKU_TRACE_STAGE=1", (root / "game").string(), out.string());
    output = headless::ReadAll(out);
    return exit;
}

TEST(ObjectExtremeValuesScenario, EveryTypeWithExtremeValuesPlaysItsFramesOnTheRealKit) {
    const testsupport::TempFolder root("extremes");
    const std::vector<std::pair<int, int>> cells = ExtremeCellsInTurn();
    InstallGame(root.Path(), ExtremeStageSource(), cells);
    if (HasFatalFailure()) return;

    std::string output;
    EXPECT_EQ(PlayStage(root.Path(), 120, output), 0) << output;
    EXPECT_EQ(output.find("runtime error"), std::string::npos) << output;
    // The replaced stage was the one built, and play frames ran on it.
    bool built = false;
    for (const std::string& line : headless::ReadLines(root / "save" / "log.txt"))
        built = built || line.rfind("stage: stage/1_0.dsm area 0 built: 64 chips, ", 0) == 0;
    EXPECT_TRUE(built);
    EXPECT_FALSE(headless::ReadTrace(root / "save" / "log.txt", "stage").empty());
}

// The spiked bar (type 120) with an angle of 3e9, active from the start: no int holds its angle, and its draw
// on the first frame of play would convert it before the bar's first act wraps it into a turn. The reader
// refuses the stage, naming the record (the bar, after the heroine's start) and the field; nothing is built
// and the game plays on.
TEST(ObjectExtremeValuesScenario, ASpikedBarWithAnAngleNoIntHoldsIsNotBuilt) {
    const testsupport::TempFolder root("far-angle");
    InstallGame(root.Path(), MapSource() + "object 120 5 10 angle=3000000000 startActive=1 alwaysActive=1\n",
                {});
    if (HasFatalFailure()) return;

    std::string output;
    EXPECT_EQ(PlayStage(root.Path(), 30, output), 0) << output;
    EXPECT_EQ(output.find("runtime error"), std::string::npos) << output;
    int refused = 0;
    for (const std::string& line : headless::ReadLines(root / "save" / "log.txt"))
        refused += line.find(
                       "stage: stage/1_0.dsm not built: object 1 element 11: angle outside -16777216 to "
                       "16777216") != std::string::npos;
    EXPECT_EQ(refused, 1);
}

}  // namespace
