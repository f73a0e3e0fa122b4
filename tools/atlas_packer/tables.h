// The atlas tables the game expects: names, page images, entry counts and the few fixed rows.
#pragma once

#include <string>
#include <vector>

namespace atlaspacker {

// How big the placeholder sprites of a table are drawn.
enum class SizeStyle { Dot, Boss, System, MagicInfo, StaffRoll, Cloud, Background };

// An entry whose place on its page is fixed (x, y, w, h, trimX, trimY, frameW, frameH, page).
struct FixedRow {
    int entry;
    int x, y, w, h, trimX, trimY, frameW, frameH, page;
};

// An entry whose frame size is fixed (the packer still places it): bars and their end pieces that the game
// stretches by scale, so their width is one pixel.
struct SizedEntry {
    int entry, frameW, frameH;
};

struct TableDef {
    std::string name;                // C++ name, e.g. "g_Atlas066"
    std::string label;               // text drawn on its sprites before ":entry", e.g. "066"
    std::vector<std::string> pages;  // page images, relative to the data root
    int entries = 0;
    SizeStyle style = SizeStyle::Dot;
    std::vector<int> entryPages;  // page index of each entry (empty: all on page 0)
    std::vector<FixedRow> fixed;
    std::vector<SizedEntry> sized;
    // Entries placed elsewhere after packing, at the fixed row given: their packed place stays empty, so no
    // other sprite moves. Used for pictures whose size the drawing fixes (stretched bars, screen overlays).
    std::vector<FixedRow> moved;
    // Entries the game stretches far past their size (the one-pixel fill drawn 1280 x 720): bilinear
    // filtering samples one texel past the stored rectangle, so the packer repeats their edge pixels one
    // pixel out on the page, and the stretched picture keeps its colour out to the screen's edges instead of
    // fading into the clear padding. Only for a moved entry whose row leaves room for that ring.
    std::vector<int> extruded;
    // Small label and centre cross on large sprites that text is drawn over (the shop's panels).
    bool quiet = false;
};

// Every table, in the order the generated source lists them.
std::vector<TableDef> AllTables();

}  // namespace atlaspacker
