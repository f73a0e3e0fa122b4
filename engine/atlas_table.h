// Records of the sprite atlases: where each sprite sits on its page image and how it was trimmed.
// The tables themselves are generated (assets/atlas_tables.h) by tools/atlas_packer; the engine draws from
// these records without knowing the tables.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One sprite of an atlas; pixel units of the page image. The untrimmed frame spans (0, 0) to
// (frameW, frameH); the stored pixels occupy (trimX, trimY) to (trimX + w, trimY + h) inside it.
struct stAtlasRect {
    uint16_t x;       // left edge of the stored rectangle on its page
    uint16_t y;       // top edge of the stored rectangle on its page
    uint16_t w;       // width of the stored rectangle
    uint16_t h;       // height of the stored rectangle
    uint16_t trimX;   // left edge of the stored rectangle inside the untrimmed frame
    uint16_t trimY;   // top edge of the stored rectangle inside the untrimmed frame
    uint16_t frameW;  // width of the untrimmed frame
    uint16_t frameH;  // height of the untrimmed frame
    uint8_t page;     // index into the table's pages
};

// One sprite atlas: its entries in entry order and its page images (UTF-8 paths relative to the data
// root, such as "img/dot-0.png", the form the image loader takes). Tables are constant and live for the
// whole run.
struct stAtlasTable {
    std::vector<stAtlasRect> rects;
    std::vector<std::string> pages;
};

// A table with its name in the source ("g_Atlas066"), for listings and checks.
struct stNamedAtlasTable {
    const char* name;
    const stAtlasTable* table;
};
