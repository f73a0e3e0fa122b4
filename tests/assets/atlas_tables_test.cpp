// The generated atlas tables: every table the game names, its pages and entry count as the slot map gives
// them, the fixed rows that came with the art, and the checked-in source being the packer's output.
#include "assets/atlas_tables.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>

#include "platform/png_io.h"

namespace {

namespace fs = std::filesystem;

struct Expected {
    int entries;
    std::vector<std::string> pages;
};

// The slot map, written out table by table.
std::map<std::string, Expected> ExpectedTables() {
    std::map<std::string, Expected> m;
    auto run = [&m](int first, std::vector<int> counts, std::vector<std::string> pages) {
        for (size_t i = 0; i < counts.size(); ++i) {
            char name[24];  // "g_Atlas" and any int
            std::snprintf(name, sizeof name, "g_Atlas%03d", first + static_cast<int>(i));
            m[name] = {counts[i], pages};
        }
    };
    const std::vector<std::string> dot{"img/dot-0.png"}, boss{"img/boss-0.png"};
    const std::vector<std::string> s0{"img/system-0.png"}, s1{"img/system-1.png"};
    const std::vector<std::string> both{"img/system-0.png", "img/system-1.png"};
    const std::vector<std::string> s2{"img/system_2-0.png"};
    run(66, {3, 11, 12}, dot);
    run(70, {4, 1, 5, 3, 1, 2, 4, 5, 6, 11}, dot);
    run(81, {5}, dot);
    run(83, {2, 4, 16, 4, 5, 8, 4, 4, 4, 3, 5, 4, 14, 4, 5, 2, 1}, dot);
    run(100, {4, 4, 4, 4, 4, 4, 4, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 9, 12, 1, 3, 1},
        dot);
    run(131, {3, 15, 4, 10, 10, 10, 10, 10, 8, 8, 8, 8, 8, 10, 5, 6, 7, 8, 1, 1, 1, 4}, dot);
    run(153, {9}, dot);
    run(154, {1, 5}, dot);
    run(156, {4, 2, 4, 6, 2, 5, 6, 3, 1}, dot);
    run(166, {10}, dot);
    run(167, {4}, dot);
    run(168, {6, 6, 6, 6, 10, 3}, dot);
    run(174, {3, 8, 16}, dot);
    run(178, {3}, dot);
    run(179, {28}, {"img/staffroll-0.png"});
    run(180, {6, 6, 2, 4, 4, 4, 1}, boss);
    run(187, {6, 6, 6, 5, 2, 7, 4}, boss);
    run(194, {4, 6, 4, 1, 2, 3, 4, 8, 1}, boss);
    run(203, {12, 6, 4, 4, 4, 11, 1, 4, 1}, boss);
    run(212, {5, 4}, both);
    run(214, {4}, s0);
    run(215, {5}, s1);
    run(216, {8, 5, 3, 1}, s0);
    run(220, {4}, {"img/stageselect_cloud-0.png"});
    run(221, {16, 8}, s0);
    run(223, {2, 8}, s0);
    run(225, {7}, s1);
    run(226, {1, 4}, s0);
    run(228, {4, 11}, s0);
    run(230, {9}, both);
    run(231, {5}, s0);
    run(232, {42, 42}, {"img/system_magicinfo-0.png"});
    run(234, {8, 6}, both);
    run(236, {10, 10, 10}, s0);
    run(239, {4}, both);
    run(240, {1, 3, 5, 5, 16, 15, 3}, s2);
    run(267, {8}, both);
    run(268, {3}, s1);
    run(269, {4}, s2);
    for (const char* stem : {"01", "04", "04_2", "04_3", "04_4", "05", "10", "11", "12"})
        m[std::string("g_AtlasBg") + stem] = {1, {std::string("img/bg") + stem + "-0.png"}};
    m["g_AtlasBg02"] = {2, {"img/bg02-0.png"}};
    for (const char* stem : {"03", "03_2", "06", "06_2", "15"})
        m[std::string("g_AtlasBg") + stem] = {
            2, {std::string("img/bg") + stem + "-0.png", std::string("img/bg") + stem + "-1.png"}};
    return m;
}

void ExpectRow(const stAtlasRect& r, std::array<int, 9> v) {
    EXPECT_EQ(r.x, v[0]);
    EXPECT_EQ(r.y, v[1]);
    EXPECT_EQ(r.w, v[2]);
    EXPECT_EQ(r.h, v[3]);
    EXPECT_EQ(r.trimX, v[4]);
    EXPECT_EQ(r.trimY, v[5]);
    EXPECT_EQ(r.frameW, v[6]);
    EXPECT_EQ(r.frameH, v[7]);
    EXPECT_EQ(r.page, v[8]);
}

TEST(AtlasTablesTest, EveryTableHasItsPagesAndEntryCount) {
    const auto expected = ExpectedTables();
    ASSERT_EQ(expected.size(), 194u);
    ASSERT_EQ(kAtlasTableCount, 194);
    std::set<std::string> seen, pageImages;
    size_t entries = 0;
    for (const stNamedAtlasTable& named : g_AtlasTables) {
        SCOPED_TRACE(named.name);
        ASSERT_TRUE(seen.insert(named.name).second) << "listed twice";
        auto it = expected.find(named.name);
        ASSERT_NE(it, expected.end()) << "not a table of the game";
        const stAtlasTable& t = *named.table;
        EXPECT_EQ(static_cast<int>(t.rects.size()), it->second.entries);
        EXPECT_EQ(t.pages, it->second.pages);
        for (const stAtlasRect& r : t.rects) {
            EXPECT_LT(r.page, t.pages.size());
            EXPECT_GT(r.w, 0);
            EXPECT_GT(r.h, 0);
            EXPECT_LE(r.trimX + r.w, r.frameW);
            EXPECT_LE(r.trimY + r.h, r.frameH);
        }
        entries += t.rects.size();
        pageImages.insert(t.pages.begin(), t.pages.end());
    }
    EXPECT_EQ(entries, 1115u);
    EXPECT_EQ(pageImages.size(), 28u);
}

TEST(AtlasTablesTest, RowsThatCameWithTheArt) {
    ExpectRow(g_AtlasBg01.rects[0], {0, 0, 2048, 1024, 0, 0, 2048, 1024, 0});
    ExpectRow(g_AtlasBg02.rects[0], {0, 0, 2048, 1024, 0, 0, 2048, 1024, 0});
    ExpectRow(g_AtlasBg02.rects[1], {0, 1025, 3189, 1024, 498, 0, 4096, 1024, 0});
    for (const stAtlasTable* t : {&g_AtlasBg04, &g_AtlasBg04_2, &g_AtlasBg04_3, &g_AtlasBg04_4})
        ExpectRow(t->rects[0], {0, 0, 2048, 2048, 0, 0, 2048, 2048, 0});
    ExpectRow(g_AtlasBg06.rects[0], {0, 0, 2048, 1024, 0, 0, 2048, 1024, 0});
    ExpectRow(g_AtlasBg06.rects[1], {0, 0, 2048, 1024, 0, 0, 2048, 1024, 1});
    ExpectRow(g_AtlasBg15.rects[0], {0, 0, 2048, 2048, 0, 0, 2048, 2048, 0});
    ExpectRow(g_AtlasBg15.rects[1], {0, 0, 2048, 1024, 0, 0, 2048, 1024, 1});
    ExpectRow(g_Atlas068.rects[0], {1928, 1434, 45, 34, 0, 0, 45, 34, 0});
    ExpectRow(g_Atlas068.rects[1], {1706, 1464, 45, 34, 0, 0, 45, 34, 0});
    ExpectRow(g_Atlas068.rects[2], {1409, 1513, 49, 39, 0, 0, 49, 39, 0});
    ExpectRow(g_Atlas268.rects[0], {567, 960, 174, 140, 6, 6, 182, 146, 0});
    ExpectRow(g_Atlas268.rects[1], {832, 1077, 174, 140, 6, 6, 182, 146, 0});
    ExpectRow(g_Atlas268.rects[2], {256, 992, 174, 140, 6, 6, 182, 146, 0});
    // The result panels: a 1280 x 720 backdrop, a 20-pixel strip (36 times as tall fills 720), a panel
    // piece, and eleven 18 x 24 cells (digits 0-9, the colon) that sit 18 pixels apart on screen.
    ExpectRow(g_Atlas228.rects[0], {0, 672, 1280, 720, 0, 0, 1280, 720, 0});
    ExpectRow(g_Atlas228.rects[1], {1284, 672, 355, 20, 0, 0, 355, 20, 0});
    ExpectRow(g_Atlas228.rects[3], {1284, 696, 350, 340, 0, 0, 350, 340, 0});
    ASSERT_EQ(g_Atlas229.rects.size(), 11u);
    for (int i = 0; i < 11; ++i)
        ExpectRow(g_Atlas229.rects[static_cast<size_t>(i)], {1284 + 20 * i, 1040, 18, 24, 0, 0, 18, 24, 0});
    const int pages234[] = {0, 0, 1, 1, 1, 0, 1, 1};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(g_Atlas234.rects[i].page, pages234[i]) << i;
    for (const stAtlasTable* t : {&g_AtlasBg03, &g_AtlasBg03_2, &g_AtlasBg06_2}) {
        EXPECT_EQ(t->rects[0].page, 0);
        EXPECT_EQ(t->rects[1].page, 1);
    }
}

// Sprite pages are 2048 x 2048 at most: the loader cuts nothing below row 2048 or right of column 2048
// (the packer refuses such a place). Background tables are whole pictures of their own sizes.
TEST(AtlasTablesTest, EverySpriteFitsATwoThousandFortyEightPixelPage) {
    for (const stNamedAtlasTable& named : g_AtlasTables) {
        if (std::string(named.name).rfind("g_AtlasBg", 0) == 0) continue;
        SCOPED_TRACE(named.name);
        for (const stAtlasRect& r : named.table->rects) {
            EXPECT_LE(r.x + r.w, 2048);
            EXPECT_LE(r.y + r.h, 2048);
        }
    }
}

// The shop's panels have the sizes of the screen parts they cover: pillars 292 x 720 (988 + 292 = 1280),
// the board 804 wide between x 238 and 1042, the bottom panel 1280 wide from y 473 to the bottom (247), the
// portrait from y 36 down to the bottom panel (437).
TEST(AtlasTablesTest, TheShopPanelsCoverTheirPartsOfTheScreen) {
    const int sizes267[][2] = {{292, 720}, {292, 720}, {804, 470}, {520, 44},
                               {200, 40},  {280, 300}, {317, 363}, {1280, 247}};
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(g_Atlas267.rects[i].frameW, sizes267[i][0]) << i;
        EXPECT_EQ(g_Atlas267.rects[i].frameH, sizes267[i][1]) << i;
    }
    EXPECT_EQ(g_Atlas269.rects[0].frameW, 373);
    EXPECT_EQ(g_Atlas269.rects[0].frameH, 437);
}

std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A fresh folder under the temporary folder.
fs::path FreshFolder(const std::string& stem) {
    const fs::path out = fs::temp_directory_path() /
                         (stem + std::to_string(std::chrono::steady_clock::now().time_since_epoch().count()));
    fs::remove_all(out);
    return out;
}

// The packer run into a temporary folder gives the checked-in source, and (numbered) page images that hold
// every entry without overlaps.
TEST(AtlasTablesTest, CheckedInSourceIsThePackersOutput) {
    const fs::path packer = fs::path(NUKU_BINARY_DIR) / "atlas_packer";
    ASSERT_TRUE(fs::exists(packer)) << "build the atlas_packer tool first";
    const fs::path out = FreshFolder("atlas_packer_test_");
    const std::string cmd = "'" + packer.string() + "' --source-dir '" + out.string() + "' --game-dir '" +
                            out.string() + "' --numbered";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    for (const char* file : {"assets/atlas_tables.h", "assets/atlas_tables.cpp"}) {
        const std::string fresh = ReadAll(out / file), checkedIn = ReadAll(fs::path(NUKU_SOURCE_DIR) / file);
        EXPECT_FALSE(fresh.empty());
        EXPECT_TRUE(fresh == checkedIn) << file << " differs from the packer's output; run "
                                        << "atlas_packer --source-dir <source folder>";
    }
    std::map<std::string, std::pair<int, int>> sizes;
    std::map<std::string, std::vector<const stAtlasRect*>> onPage;
    for (const stNamedAtlasTable& named : g_AtlasTables)
        for (const stAtlasRect& r : named.table->rects) onPage[named.table->pages[r.page]].push_back(&r);
    for (auto& [page, rects] : onPage) {
        SCOPED_TRACE(page);
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        ASSERT_TRUE(LoadPngRgba((out / "data" / page).string(), w, h, rgba));
        for (size_t i = 0; i < rects.size(); ++i) {
            const stAtlasRect& r = *rects[i];
            EXPECT_LE(r.x + r.w, w);
            EXPECT_LE(r.y + r.h, h);
            // Every stored rectangle starts with its opaque outline.
            EXPECT_EQ(rgba[(static_cast<size_t>(r.y) * w + r.x) * 4 + 3], 255);
            for (size_t j = i + 1; j < rects.size(); ++j) {
                const stAtlasRect& o = *rects[j];
                const bool apart =
                    r.x + r.w <= o.x || o.x + o.w <= r.x || r.y + r.h <= o.y || o.y + o.h <= r.y;
                EXPECT_TRUE(apart) << "entries overlap at " << r.x << "," << r.y << " and " << o.x << ","
                                   << o.y;
            }
        }
    }
    fs::remove_all(out);
}

// The pages of the pictures' look (the sample game's own) keep every picture inside its entry's stored
// rectangle: a pixel outside all of them is clear, so no sprite shows a neighbour's pixels. The packer is run
// with the sample's look list and font, as tools/sample.d/20-atlas.sh runs it.
TEST(AtlasTablesTest, PaintedPagesDrawNothingOutsideTheStoredRectangles) {
    const fs::path packer = fs::path(NUKU_BINARY_DIR) / "atlas_packer";
    const fs::path font = "/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf";
    ASSERT_TRUE(fs::exists(packer)) << "build the atlas_packer tool first";
    ASSERT_TRUE(fs::exists(font)) << "package fonts-vlgothic";
    const fs::path out = FreshFolder("atlas_packer_looks_");
    const std::string cmd = "'" + packer.string() + "' --game-dir '" + out.string() + "' --looks '" +
                            NUKU_SOURCE_DIR + "/tools/atlas_packer/looks.txt' --font '" + font.string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::map<std::string, std::vector<const stAtlasRect*>> onPage;
    for (const stNamedAtlasTable& named : g_AtlasTables)
        for (const stAtlasRect& r : named.table->rects) onPage[named.table->pages[r.page]].push_back(&r);
    for (auto& [page, rects] : onPage) {
        SCOPED_TRACE(page);
        int w = 0, h = 0;
        std::vector<uint8_t> rgba;
        ASSERT_TRUE(LoadPngRgba((out / "data" / page).string(), w, h, rgba));
        std::vector<uint8_t> inside(static_cast<size_t>(w) * h, 0);
        for (const stAtlasRect* r : rects) {
            // The full-screen fill owns the ring of its repeated pixel (TheFullScreenFillIs... below).
            const int ring = r == &g_Atlas231.rects[0] ? 1 : 0;
            for (int y = std::max(r->y - ring, 0); y < r->y + r->h + ring && y < h; ++y)
                for (int x = std::max(r->x - ring, 0); x < r->x + r->w + ring && x < w; ++x)
                    inside[static_cast<size_t>(y) * w + x] = 1;
        }
        size_t stray = 0;
        for (size_t i = 0; i < inside.size(); ++i) stray += !inside[i] && rgba[i * 4 + 3] != 0 ? 1 : 0;
        EXPECT_EQ(stray, 0u);
    }
    fs::remove_all(out);
}

// Set 231's entry 0 is the full-screen fill: one dark grey pixel (64 of 255) that the game stretches over the
// screen (1280 x 720 for the game-over shade, 1280 x 800 for the loading screen) and tints with its colour.
// The set draws with the colour times four, so 64 times a colour is that colour: 0xFF404040 gives the loading
// screen's dark grey, black the shade and the wipes' bands. The set is drawn with bilinear filtering, so the
// stretch samples the eight texels around that pixel too: they are the same opaque grey on the painted page, and no other sprite's stored rectangle, nor the
// texel ring that sprite's own filtering samples, reaches them.
TEST(AtlasTablesTest, TheFullScreenFillIsOneDarkGreyPixelRingedByItsOwnColour) {
    const stAtlasRect& fill = g_Atlas231.rects[0];
    ExpectRow(fill, {fill.x, fill.y, 1, 1, 0, 0, 1, 1, 0});
    const fs::path packer = fs::path(NUKU_BINARY_DIR) / "atlas_packer";
    const fs::path font = "/usr/share/fonts/truetype/vlgothic/VL-PGothic-Regular.ttf";
    ASSERT_TRUE(fs::exists(packer)) << "build the atlas_packer tool first";
    ASSERT_TRUE(fs::exists(font)) << "package fonts-vlgothic";
    const fs::path out = FreshFolder("atlas_packer_fill_");
    const std::string cmd = "'" + packer.string() + "' --game-dir '" + out.string() + "' --looks '" +
                            NUKU_SOURCE_DIR + "/tools/atlas_packer/looks.txt' --font '" + font.string() + "'";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    ASSERT_TRUE(LoadPngRgba((out / "data" / g_Atlas231.pages[fill.page]).string(), w, h, rgba));
    for (int y = fill.y - 1; y <= fill.y + 1; ++y)
        for (int x = fill.x - 1; x <= fill.x + 1; ++x) {
            ASSERT_TRUE(x >= 0 && y >= 0 && x < w && y < h) << x << "," << y;
            const uint8_t* p = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            EXPECT_EQ((std::array<int, 4>{p[0], p[1], p[2], p[3]}), (std::array<int, 4>{64, 64, 64, 255}))
                << "texel " << x << "," << y;
        }
    for (const stNamedAtlasTable& named : g_AtlasTables)
        for (const stAtlasRect& r : named.table->rects) {
            if (&r == &fill || named.table->pages[r.page] != g_Atlas231.pages[fill.page]) continue;
            const bool apart = r.x + r.w + 1 <= fill.x - 1 || fill.x + 2 <= r.x - 1 ||
                               r.y + r.h + 1 <= fill.y - 1 || fill.y + 2 <= r.y - 1;
            EXPECT_TRUE(apart) << named.name << " at " << r.x << "," << r.y << " samples the fill's ring";
        }
    fs::remove_all(out);
}

}  // namespace
