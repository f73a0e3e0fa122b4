// The atlas tables the game expects, transcribed from the image-set slot map.
#include "tables.h"

#include <cstdio>

namespace atlaspacker {
namespace {

std::string Label3(int slot) {
    char buf[12];  // any int fits: "-2147483648" and the terminator
    std::snprintf(buf, sizeof buf, "%03d", slot);
    return buf;
}

void AddRun(std::vector<TableDef>& out, int firstSlot, const std::vector<int>& counts,
            const std::string& page, SizeStyle style) {
    for (size_t i = 0; i < counts.size(); ++i) {
        const int slot = firstSlot + static_cast<int>(i);
        TableDef t;
        t.name = "g_Atlas" + Label3(slot);
        t.label = Label3(slot);
        t.pages = {page};
        t.entries = counts[i];
        t.style = style;
        out.push_back(t);
    }
}

// A table on both pages of the system sheet; entries alternate pages unless given.
void AddTwoPage(std::vector<TableDef>& out, int slot, int count, std::vector<int> entryPages = {}) {
    TableDef t;
    t.name = "g_Atlas" + Label3(slot);
    t.label = Label3(slot);
    t.pages = {"img/system-0.png", "img/system-1.png"};
    t.entries = count;
    t.style = SizeStyle::System;
    if (entryPages.empty())
        for (int i = 0; i < count; ++i) entryPages.push_back(i % 3 == 1 ? 1 : 0);
    t.entryPages = entryPages;
    out.push_back(t);
}

void AddBackground(std::vector<TableDef>& out, const std::string& stem, int pages) {
    TableDef t;
    t.name = "g_AtlasBg" + stem;
    t.label = "bg" + stem;
    for (int p = 0; p < pages; ++p) t.pages.push_back("img/bg" + stem + "-" + std::to_string(p) + ".png");
    t.entries = pages == 2 ? 2 : 1;
    t.style = SizeStyle::Background;
    if (pages == 2) t.entryPages = {0, 1};
    out.push_back(t);
}

}  // namespace

std::vector<TableDef> AllTables() {
    std::vector<TableDef> t;
    const std::string dot = "img/dot-0.png";
    const SizeStyle D = SizeStyle::Dot;
    AddRun(t, 66, {3, 11, 12}, dot, D);
    // The first three sprites of table 068 sit where the art put them.
    t.back().fixed = {{0, 1928, 1434, 45, 34, 0, 0, 45, 34, 0},
                      {1, 1706, 1464, 45, 34, 0, 0, 45, 34, 0},
                      {2, 1409, 1513, 49, 39, 0, 0, 49, 39, 0}};
    AddRun(t, 70, {4, 1, 5, 3, 1, 2, 4, 5, 6, 11}, dot, D);
    AddRun(t, 81, {5}, dot, D);
    AddRun(t, 83, {2, 4, 16, 4, 5, 8, 4, 4, 4, 3, 5, 4, 14, 4, 5, 2, 1}, dot, D);
    // 088 entry 6: the darkness of a dark stage, drawn four times as large with its corner 960 x 720 up and
    // left of the heroine, so a 480 x 360 frame round her light covers the whole view. Below the packed
    // sprites of the page.
    t[t.size() - 12].moved = {{6, 0, 1560, 480, 360, 0, 0, 480, 360, 0}};
    AddRun(t, 100,
           {4, 4, 4, 4, 4, 4, 4, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 9, 12, 1, 3, 1},
           dot, D);
    // 100: the stage-1 boss's walk strip, four frames drawn five times as large.
    t[t.size() - 31].sized = {{0, 32, 32}, {1, 32, 32}, {2, 32, 32}, {3, 32, 32}};
    AddRun(t, 131, {3, 15, 4, 10, 10, 10, 10, 10, 8, 8, 8, 8, 8, 10, 5, 6, 7, 8, 1, 1, 1, 4}, dot, D);
    // 151: the garden eel, a 232-px-tall body of which only the part above the ground is drawn.
    t[t.size() - 2].sized = {{0, 40, 232}};
    AddRun(t, 153, {9, 1, 5, 4, 2, 4, 6, 2, 5, 6, 3, 1}, dot, D);
    AddRun(t, 166, {10, 4, 6, 6, 6, 6, 10, 3, 3, 8, 16}, dot, D);
    AddRun(t, 178, {3}, dot, D);
    AddRun(t, 179, {28}, "img/staffroll-0.png", SizeStyle::StaffRoll);
    const std::string boss = "img/boss-0.png";
    AddRun(t, 180,
           {6, 6, 2, 4, 4, 4, 1, 6, 6, 6, 5, 2, 7, 4, 4, 6, 4, 1, 2, 3, 4, 8, 1, 12, 6, 4, 4, 4, 11, 1, 4, 1},
           boss, SizeStyle::Boss);
    const std::string sys0 = "img/system-0.png", sys1 = "img/system-1.png";
    const SizeStyle S = SizeStyle::System;
    AddTwoPage(t, 212, 5);
    AddTwoPage(t, 213, 4);
    AddRun(t, 214, {4}, sys0, S);
    AddRun(t, 215, {5}, sys1, S);
    AddRun(t, 216, {8, 5, 3, 1}, sys0, S);
    AddRun(t, 220, {4}, "img/stageselect_cloud-0.png", SizeStyle::Cloud);
    AddRun(t, 221, {16, 8, 2, 8}, sys0, S);
    // 221: the small HP bar of stage objects. Frame: 0 left end (3 px), 2 inner edge, 1 middle (stretched),
    // 3 right end; then per band of HP a fill (stretched), a cap and an end piece, one pixel wide, 4 tall:
    // 4-6, 7-9, 10-12, 13-15. Gimmicks stretch 5 and 7 as rails and ropes.
    t[t.size() - 4].sized = {{0, 3, 8},  {1, 1, 8},  {2, 1, 8},  {3, 4, 8}, {4, 1, 4},  {5, 1, 4},
                             {6, 1, 4},  {7, 1, 4},  {8, 1, 4},  {9, 1, 4}, {10, 1, 4}, {11, 1, 4},
                             {12, 1, 4}, {13, 1, 4}, {14, 1, 4}, {15, 1, 4}};
    // 222: the boss HUD. 0 its frame, 1-3 the HP bar fills (green, yellow, red), 4 the stun gauge, 5 the stun
    // timer, 6 a life icon; 7 the mid-boss frame, whose fills start at (65, 13) of it and stretch to 400 px.
    t[t.size() - 3].sized = {{0, 480, 40}, {1, 1, 12}, {2, 1, 12},  {3, 1, 12},
                             {4, 1, 6},    {5, 1, 6},  {6, 24, 24}, {7, 480, 32}};
    // 224: the slide-in banner (0 its left end, 1 its body, stretched to 10 pixels a step, 2 its right end)
    // and the talk panel (4-6 a speaker plate made the same way, 7 the bar across the foot of the screen,
    // from y 640). Sized as the game lays them out, right of the result pictures below the packed sprites.
    // The three pieces of each lie side by side: stretched 40-70 times, the body's edge columns blend with
    // their neighbours over 20-35 pixels, which are then its own ends and not clear pixels.
    t.back().moved = {{0, 1290, 1070, 15, 44, 0, 0, 15, 44, 0}, {1, 1305, 1070, 10, 44, 0, 0, 10, 44, 0},
                      {2, 1315, 1070, 20, 44, 0, 0, 20, 44, 0}, {4, 1350, 1070, 29, 40, 0, 0, 29, 40, 0},
                      {5, 1379, 1070, 10, 40, 0, 0, 10, 40, 0}, {6, 1389, 1070, 20, 40, 0, 0, 20, 40, 0},
                      {7, 0, 1650, 1280, 80, 0, 0, 1280, 80, 0}};
    AddRun(t, 225, {7}, sys1, S);
    // 225: the speakers' faces, drawn with their corner 63 left of and 28 above a speaker plate (at (12, 643)
    // on the talk bar), 96 x 76: they end before the plate's text at x 115 and above the screen's foot.
    for (int face = 0; face < 7; ++face)
        t.back().moved.push_back({face, 2 + 100 * face, 200, 96, 76, 0, 0, 96, 76, 0});
    AddRun(t, 226, {1, 4, 4, 11}, sys0, S);
    // 226: the easy-mode badge, drawn at (145, 51) over the HUD panel (25, 20, 234, 115): its tag sits in the
    // panel's free corner under the money, the rest of the picture is clear.
    t[t.size() - 4].moved = {{0, 1440, 1070, 108, 78, 0, 0, 108, 78, 0}};
    // Result panels: 228 entry 0 a full-screen backdrop, entry 1 a 20-pixel strip drawn 36 times as tall
    // down the right side, entry 3 a panel piece; 229 the digits 0-9 and a colon, 18 pixels apart on screen.
    // Below everything packed on the page, so the packed sprites keep their places.
    t[t.size() - 2].fixed = {{0, 0, 672, 1280, 720, 0, 0, 1280, 720, 0},
                             {1, 1284, 672, 355, 20, 0, 0, 355, 20, 0},
                             {3, 1284, 696, 350, 340, 0, 0, 350, 340, 0}};
    for (int digit = 0; digit < 11; ++digit)
        t.back().fixed.push_back({digit, 1284 + 20 * digit, 1040, 18, 24, 0, 0, 18, 24, 0});
    AddTwoPage(t, 230, 9);
    AddRun(t, 231, {5}, sys0, S);
    // 231 entry 0: the full-screen fill (the loading screen, the game-over shade, the wipes' veils), one
    // white pixel that the game scales by the screen's size and tints with its colour. Moved into the middle
    // of its packed place, which stays empty: room for the ring of repeated edge pixels that keeps a bilinear
    // stretch of one texel opaque out to the screen's edges.
    t.back().moved = {{0, 408, 311, 1, 1, 0, 0, 1, 1, 0}};
    t.back().extruded = {0};
    AddRun(t, 232, {42, 42}, "img/system_magicinfo-0.png", SizeStyle::MagicInfo);
    AddTwoPage(t, 234, 8, {0, 0, 1, 1, 1, 0, 1, 1});
    AddTwoPage(t, 235, 6);
    AddRun(t, 236, {10, 10, 10}, sys0, S);
    AddTwoPage(t, 239, 4);
    AddRun(t, 240, {1, 3, 5, 5, 16, 15, 3}, "img/system_2-0.png", S);
    // 267: the shop's panels, sized to the screen it covers, below everything packed on the two system
    // pages so the packed sprites keep their places: 0 and 1 the side pillars, 2 the top board, 3 the row
    // cursor, 4 the leave-row cursor, 5 the swinging sign, 6 the clerk's panel, 7 the bottom panel.
    AddTwoPage(t, 267, 8);
    t.back().fixed = {
        {0, 0, 1224, 292, 720, 0, 0, 292, 720, 1},    {1, 296, 1224, 292, 720, 0, 0, 292, 720, 1},
        {2, 592, 1224, 804, 470, 0, 0, 804, 470, 1},  {3, 592, 1698, 520, 44, 0, 0, 520, 44, 1},
        {4, 1116, 1698, 200, 40, 0, 0, 200, 40, 1},   {5, 1721, 1224, 280, 300, 0, 0, 280, 300, 1},
        {6, 1400, 1224, 317, 363, 0, 0, 317, 363, 1}, {7, 0, 1396, 1280, 247, 0, 0, 1280, 247, 0}};
    t.back().quiet = true;
    AddRun(t, 268, {3}, sys1, S);
    t.back().fixed = {{0, 567, 960, 174, 140, 6, 6, 182, 146, 0},
                      {1, 832, 1077, 174, 140, 6, 6, 182, 146, 0},
                      {2, 256, 992, 174, 140, 6, 6, 182, 146, 0}};
    AddRun(t, 269, {4}, "img/system_2-0.png", S);
    // 269: the shop's portrait and its three faces, below the packed sprites of the page.
    t.back().fixed = {{0, 0, 296, 373, 437, 0, 0, 373, 437, 0},
                      {1, 377, 296, 150, 120, 0, 0, 150, 120, 0},
                      {2, 531, 296, 150, 120, 0, 0, 150, 120, 0},
                      {3, 685, 296, 150, 120, 0, 0, 150, 120, 0}};
    t.back().quiet = true;

    // Stage backgrounds: whole pictures, one or two pages each.
    AddBackground(t, "01", 1);
    AddBackground(t, "02", 1);
    t.back().entries = 2;
    t.back().fixed = {{0, 0, 0, 2048, 1024, 0, 0, 2048, 1024, 0},
                      {1, 0, 1025, 3189, 1024, 498, 0, 4096, 1024, 0}};
    AddBackground(t, "03", 2);
    AddBackground(t, "03_2", 2);
    for (const char* stem : {"04", "04_2", "04_3", "04_4"}) {
        AddBackground(t, stem, 1);
        t.back().fixed = {{0, 0, 0, 2048, 2048, 0, 0, 2048, 2048, 0}};
    }
    AddBackground(t, "05", 1);
    AddBackground(t, "06", 2);
    t.back().fixed = {{0, 0, 0, 2048, 1024, 0, 0, 2048, 1024, 0}, {1, 0, 0, 2048, 1024, 0, 0, 2048, 1024, 1}};
    AddBackground(t, "06_2", 2);
    AddBackground(t, "10", 1);
    AddBackground(t, "11", 1);
    AddBackground(t, "12", 1);
    AddBackground(t, "15", 2);
    t.back().fixed = {{0, 0, 0, 2048, 2048, 0, 0, 2048, 2048, 0}, {1, 0, 0, 2048, 1024, 0, 0, 2048, 1024, 1}};
    return t;
}

}  // namespace atlaspacker
