// The sample game folder holds every picture the bulk loaders, the background selector and the chip
// sets ask for: the plain images, the atlas pages, the background pages and the chip sheets.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "assets/atlas_tables.h"
#include "tests/assets/slot_map_expected.h"

namespace {

namespace fs = std::filesystem;

const fs::path kData = fs::path(NUKU_BINARY_DIR) / "data";

const stAtlasTable* TableNamed(const std::string& name) {
    for (const stNamedAtlasTable& named : g_AtlasTables) {
        if (name == named.name) return named.table;
    }
    return nullptr;
}

TEST(SampleFiles, EverySlotOfTheSlotMapHasItsPictures) {
    for (const slotmap::ExpectedSlot& row : slotmap::kExpectedSlots) {
        SCOPED_TRACE("slot " + std::to_string(row.slot));
        if (!row.atlas) {
            EXPECT_TRUE(fs::is_regular_file(kData / row.name)) << row.name;
            continue;
        }
        const stAtlasTable* table = TableNamed(row.name);
        ASSERT_NE(table, nullptr) << row.name;
        for (const std::string& page : table->pages) EXPECT_TRUE(fs::is_regular_file(kData / page)) << page;
    }
}

TEST(SampleFiles, EveryBackgroundHasItsPictures) {
    int backgrounds = 0;
    for (const stNamedAtlasTable& named : g_AtlasTables) {
        if (std::string(named.name).rfind("g_AtlasBg", 0) != 0) continue;
        ++backgrounds;
        for (const std::string& page : named.table->pages)
            EXPECT_TRUE(fs::is_regular_file(kData / page)) << page;
    }
    EXPECT_EQ(backgrounds, 15);
    EXPECT_TRUE(fs::is_regular_file(kData / "img/bg/BG_07_b.png"));
    EXPECT_TRUE(fs::is_regular_file(kData / "img/bg/bg_effect_01.png"));
}

TEST(SampleFiles, EveryChipSetHasItsSheet) {
    const char* const sheets[] = {"mapchip",    "chipset_01", "chipset_02", "chipset_03",
                                  "chipset_04", "chipset_05", "chipset_06", "chipset_11",
                                  "chipset_12", "chipset_13", "chipset_14", "chipset_15",
                                  "chipset_16", "chipset_17", "chipset_18", "chipset_50"};
    for (const char* sheet : sheets) {
        EXPECT_TRUE(fs::is_regular_file(kData / "img/dot" / (std::string(sheet) + ".png"))) << sheet;
    }
}

// Width and height from a PNG's header chunk; false when the file is not a PNG.
bool PngSize(const fs::path& file, uint32_t& width, uint32_t& height) {
    std::ifstream in(file, std::ios::binary);
    unsigned char head[24] = {};
    if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return false;
    static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (int i = 0; i < 8; ++i) {
        if (head[i] != kSignature[i]) return false;
    }
    auto be32 = [&](int at) {
        return (uint32_t{head[at]} << 24) | (uint32_t{head[at + 1]} << 16) | (uint32_t{head[at + 2]} << 8) |
               uint32_t{head[at + 3]};
    };
    width = be32(16);
    height = be32(20);
    return true;
}

// A draw whose source rectangle reaches outside its picture shows nothing, so every plain picture must
// hold the farthest rectangle the game cuts from it (right and bottom edges, pixels).
struct MinimumSize {
    const char* path;
    uint32_t width, height;
    const char* farthest;  // the rectangles that set the minimum
};

TEST(SampleFiles, PlainPicturesHoldEverySourceRectangleTheGameDraws) {
    const MinimumSize cases[] = {
        // The checker wipe's (400, 0, 8t, 6t) until the black sweep covers the screen at t = 76; the
        // bottom panel (0, 600, 400, 300).
        {"img/system/wipe.png", 1008, 900, "(400, 0, 608, 456), (0, 600, 400, 300)"},
        {"img/system/title_set.png", 1861, 2000,
         "help line (1517, h, 344, 28); world-9 plate (0, 1250 + 75 x 9, 393, 75)"},
        {"img/system/title_bg.png", 1632, 720, "the clear result's panel (1280, 0, 352, 720)"},
        {"img/system/config.png", 998, 1023, "the key-configuration notice (617, 720, 381, 303)"},
        {"img/dot/peruno.png", 1920, 3120,
         "effect 134's last frame (80 x 23, 2400, 80, 80); shot 100 (.., 2960, .., 160)"},
        {"img/dot/object.png", 2700, 721, "(2580, 0, 120, 120); the goal flag (1103, 369, 102, 352)"},
        {"img/system/main_set.png", 1761, 1007,
         "effect 204 (1628, 80, 133, 43); the pause menu's double-spell picture (613, 842, 201, 165)"},
        {"img/system/stageclear.png", 1698, 602, "effect 96 (1644, 504, 54, 54), (1045, 556, 46, 46)"},
        {"img/system/stageclear_effect.png", 497, 411, "effect 125 (289, 203, 208, 208)"},
        {"img/system/stageselect_system.png", 1813, 407,
         "effect 86 (1785, 364, 28, 28), (1742, 364, 43, 43)"},
        {"img/system/collection_base.png", 121, 752, "effect 202 (0, 744, 121, 8)"},
        {"img/system/magic.png", 860, 430, "spell icons ((m mod 10) x 86, (m div 10) x 86, 86, 86), m < 50"},
        {"img/addeffect.png", 2042, 1024,
         "effect 155 (950 + 273 x 3, 677, 273, 83); effects 59, 99 (.., 944, 80, 80)"},
        {"img/dot/water.png", 1024, 1024, "(0, 100, 1024, 720); columns (0, 0, w <= 1024, h <= 1024)"},
        {"img/dot/enemybullet.png", 897, 296,
         "kinds 32-35 (497 + 3 x 114, 1, 58, 58); 28-31 (342, 182, 114, 114)"},
        {"img/dot/commonenemy.png", 1135, 554, "(1077, 0, 58, 58); the zone (110, 444, 110, 110)"},
        {"img/dot/mapchip.png", 1180, 1200, "the chip-look block's chip 399 (1140, 1140, 40, 60)"},
        {"img/dot/chipset_50.png", 640, 400, "the 80-pixel chip 87 (560, 320, 80, 80)"},
    };
    for (const MinimumSize& c : cases) {
        SCOPED_TRACE(std::string(c.path) + ": " + c.farthest);
        uint32_t w = 0, h = 0;
        ASSERT_TRUE(PngSize(kData / c.path, w, h));
        EXPECT_GE(w, c.width);
        EXPECT_GE(h, c.height);
    }
}

// The talk scenes' pictures at the sizes the talk screen and the sample characters' settings give them.
TEST(SampleFiles, TalkPicturesHaveTheirSizes) {
    struct Size {
        const char* path;
        uint32_t width, height;
    } const cases[] = {
        {"talk/talksystem.png", 1280, 1705},
        {"talk/auto.png", 64, 55},
        {"talk/backlog.png", 1285, 734},
        {"talk/bg/ed03.png", 1280, 720},
        {"talk/bg/bg01.png", 1280, 720},
        {"talk/bg/bg02.png", 1280, 720},
        {"img/bg/BG_01_b.png", 1280, 720},
        // Bodies of 300 x 500; face sheets of 100 x 120 cells, four a row, one-pixel lines around each:
        // (100 + 1) x 4 + 1 = 405 wide, (120 + 1) x rows + 1 high (8 faces: 2 rows, 4 faces: 1 row).
        {"talk/chara/kiri/kiri_template.png", 300, 500},
        {"talk/chara/kiri/kiri_face.png", 405, 243},
        {"talk/chara/kiri/kiri2_template.png", 300, 500},
        {"talk/chara/kiri/kiri2_face.png", 405, 122},
        // Six whole pictures of 260 x 460, three a row.
        {"talk/chara/tobi/tobi.png", 780, 920},
    };
    for (const Size& c : cases) {
        SCOPED_TRACE(c.path);
        uint32_t w = 0, h = 0;
        ASSERT_TRUE(PngSize(kData / c.path, w, h));
        EXPECT_EQ(w, c.width);
        EXPECT_EQ(h, c.height);
    }
    EXPECT_TRUE(fs::is_regular_file(kData / "talk/chara/kiri/setting.xml"));
    EXPECT_TRUE(fs::is_regular_file(kData / "talk/chara/tobi/old_setting.xml"));
    EXPECT_TRUE(fs::is_regular_file(kData / "talk/script/scenario/talk_exflag01.bin"));
}

// The voice the talk tests time: exactly 2.5 s (its data bytes over its bytes a second).
TEST(SampleFiles, TheFirstVoiceLastsTwoAndAHalfSeconds) {
    std::ifstream in(kData / "voice/kiri_001.wav", std::ios::binary);
    ASSERT_TRUE(in);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_GE(bytes.size(), 12u);
    auto le32 = [&](size_t at) {
        return uint32_t{bytes[at]} | uint32_t{bytes[at + 1]} << 8 | uint32_t{bytes[at + 2]} << 16 |
               uint32_t{bytes[at + 3]} << 24;
    };
    uint32_t byteRate = 0, dataSize = 0;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id(bytes.begin() + static_cast<long>(at),
                             bytes.begin() + static_cast<long>(at) + 4);
        const uint32_t size = le32(at + 4);
        if (id == "fmt " && at + 16 <= bytes.size()) byteRate = le32(at + 16);
        if (id == "data") dataSize = size;
        at += 8 + size + (size & 1);
    }
    ASSERT_GT(byteRate, 0u);
    EXPECT_EQ(uint64_t{dataSize} * 2, uint64_t{byteRate} * 5);  // data / rate = 5 / 2 s
}

}  // namespace
