// The whole program on a copy of the sample game folder with one of the files read at the start damaged:
// a loading picture that does not decode and title music that cannot be played (empty, cut, a header
// claiming 255 channels or 0 Hz). The game starts and quits as usual, playing silence or drawing nothing
// in the file's place, and its log says which file failed, in the line any bad picture or sound gets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "tests/headless/run_game.h"
#include "tests/support/ogg_pages.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<uint8_t>;
using testsupport::OggPageLength;
using testsupport::WithIdentification;

enum class eDamage { Cut100, Empty, CutInsideSetup, Channels255, Rate0 };

struct stCase {
    const char* name;
    const char* file;  // below data/
    eDamage damage;
    const char* line;  // the log line expected once
};

const stCase kCases[] = {
    {"UndecodableLoadingPicture", "img/system/loading.png", eDamage::Cut100,
     "assets: failed to load img/system/loading.png"},
    {"EmptyTitleMusic", "BGM/title.ogg", eDamage::Empty, "sounds: failed to load BGM/title.ogg"},
    {"CutTitleMusic", "BGM/title.ogg", eDamage::CutInsideSetup, "sounds: failed to load BGM/title.ogg"},
    {"TitleMusicOf255Channels", "BGM/title.ogg", eDamage::Channels255,
     "sounds: failed to load BGM/title.ogg"},
    {"TitleMusicAt0Hz", "BGM/title.ogg", eDamage::Rate0, "sounds: failed to load BGM/title.ogg"},
};

void PrintTo(const stCase& c, std::ostream* out) { *out << c.name; }

Bytes Damaged(const Bytes& whole, eDamage damage) {
    switch (damage) {
        case eDamage::Cut100:
            return Bytes(whole.begin(), whole.begin() + 100);
        case eDamage::Empty:
            return {};
        case eDamage::CutInsideSetup: {
            // Half way into the second page, which holds the comment and setup headers.
            const size_t second = OggPageLength(whole, 0);
            return Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(
                                                            second + OggPageLength(whole, second) / 2));
        }
        case eDamage::Channels255:
            return WithIdentification(whole, 11, {255});
        case eDamage::Rate0:
            return WithIdentification(whole, 12, {0, 0, 0, 0});
    }
    return whole;
}

class DamagedStartFile : public ::testing::TestWithParam<stCase> {};

TEST_P(DamagedStartFile, IsLoggedOnceAndTheRunEndsNormally) {
    const stCase& c = GetParam();
    const testsupport::TempFolder root("damaged");
    // The executable beside a plain data folder (no archive, so the pictures too are read from the folder),
    // linked file by file but for the damaged one.
    const fs::path game = root / "game", save = root / "save", data = fs::path(NUKU_BINARY_DIR) / "data";
    fs::create_directories(game / "data");
    fs::copy_file(NUKU_GAME_EXE, game / "nukunuku");
    for (const auto& entry : fs::recursive_directory_iterator(data)) {
        const fs::path target = game / "data" / fs::relative(entry.path(), data);
        if (entry.is_directory()) {
            fs::create_directories(target);
        } else if (fs::relative(entry.path(), data) != fs::path(c.file)) {
            fs::create_symlink(entry.path(), target);
        }
    }
    const Bytes whole = headless::ReadBytes(data / c.file);
    ASSERT_GT(whole.size(), 200u) << c.file;
    const Bytes damaged = Damaged(whole, c.damage);
    std::ofstream(game / "data" / c.file, std::ios::binary)
        .write(reinterpret_cast<const char*>(damaged.data()), static_cast<std::streamsize>(damaged.size()));

    const fs::path out = root / "out.txt";
    ASSERT_EQ(
        headless::RunGame((game / "nukunuku").string(),
                          "--frames 30 --turbo --wait-loads --seed 1 --save-dir '" + save.string() + "'", "",
                          "", out.string()),
        0)
        << headless::ReadAll(out);
    const std::vector<std::string> log = headless::ReadLines(save / "log.txt");
    EXPECT_EQ(std::count(log.begin(), log.end(), std::string(c.line)), 1)
        << headless::ReadAll(save / "log.txt");
    // The shutdown ran to its end.
    EXPECT_NE(std::find(log.begin(), log.end(), "shell: framework shutdown: kit"), log.end());
}

INSTANTIATE_TEST_SUITE_P(Files, DamagedStartFile, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<stCase>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
