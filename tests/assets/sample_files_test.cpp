// The sample game folder holds every picture the bulk loaders, the background selector and the chip
// sets ask for: the plain images, the atlas pages, the background pages and the chip sheets.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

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

}  // namespace
