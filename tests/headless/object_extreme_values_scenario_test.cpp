// The whole program on the real kit entering a stage whose records give every factory type extreme values:
// every integer 1,000,000, Param 1e9 and the float values at the float's ends (+3.4e38 for one object of each
// type, -3.4e38 for another). The run plays its frames and ends as usual; the test build's sanitizers stop
// it at the first undefined behaviour (the unit sweep, tests/game/core/
// character_manager_factory_extreme_values_test.cpp, tries each field alone on the recording kit).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "game/core/object_types.h"
#include "tests/headless/run_game.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr int kColumns = 64, kRows = 18;

// The stage source: one map of kColumns x kRows cells with a floor along the bottom row, the heroine's
// start above its left end and two objects of every type of the factory's table, one a cell, row by row
// from the top left.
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
