// The whole program on a copy of the sample game folder with one of the files read at the start damaged:
// a loading picture that does not decode and title music that cannot be played (empty, cut, a header
// claiming 255 channels or 0 Hz). The game starts and quits as usual, playing silence or drawing nothing
// in the file's place, and its log says which file failed, in the line any bad picture or sound gets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "tests/headless/run_game.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<uint8_t>;

Bytes ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The checksum of an Ogg page (CRC-32, polynomial 0x04C11DB7, no reflection), its own field zeroed.
uint32_t OggPageCrc(const uint8_t* data, size_t size) {
    uint32_t crc = 0;
    for (size_t i = 0; i < size; ++i) {
        crc ^= static_cast<uint32_t>(data[i]) << 24;
        for (int bit = 0; bit < 8; ++bit) crc = (crc & 0x80000000u) ? (crc << 1) ^ 0x04C11DB7u : crc << 1;
    }
    return crc;
}

// Length of the Ogg page at `at`: 27 bytes, its segment table, its segments.
size_t OggPageLength(const Bytes& b, size_t at) {
    size_t length = 27 + b[at + 26];
    for (size_t i = 0; i < b[at + 26]; ++i) length += b[at + 27 + i];
    return length;
}

// The file with `value` written over the Vorbis identification header at `offset` (0 the packet type,
// 11 the channel count, 12 the rate), the first page's checksum made to match.
Bytes WithIdentification(Bytes b, size_t offset, const Bytes& value) {
    const size_t packet = 27 + b[26];
    std::copy(value.begin(), value.end(), b.begin() + static_cast<std::ptrdiff_t>(packet + offset));
    std::fill(b.begin() + 22, b.begin() + 26, 0);
    const uint32_t crc = OggPageCrc(b.data(), OggPageLength(b, 0));
    for (int i = 0; i < 4; ++i) b[22 + i] = static_cast<uint8_t>(crc >> (8 * i));
    return b;
}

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
    const Bytes whole = ReadBytes(data / c.file);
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
