// Chip hit boxes: placing them, their pictures and their edge flag.
#include "game/stage/map_hit_object_base.h"

#include <cmath>
#include <cstdint>

#include "engine/draw_queue.h"
#include "game/stage/camera.h"
#include "game/stage/map_edge_index.h"
#include "game/state/game_state.h"

namespace {

// Places chip boxes in the world, draws them and works out which ones lie on an edge. The two
// placing methods write the centre and the four sides, then raise the shared BoxVersion that tells
// the broad phase its build is stale. Draw picks a sheet and source cell from DrawChip, while the
// edge test reads only the box and an index filled beforehand, so chips must be in place before
// that index is built.
constexpr int kCommonChipSet = 26;  // "img/dot/mapchip.png"
constexpr int kChipsetSet = 27;     // the stage's chip set
constexpr uint16_t kChipPriority = 40767;

// Chips drawn from the stage's chip set; every other chip comes from the common sheet.
bool FromChipset(int c) {
    return (c >= 1 && c <= 8) || (c >= 21 && c <= 28) || (c >= 41 && c <= 46) || (c >= 61 && c <= 66) ||
           (c >= 81 && c <= 86) || c == 104 || c == 105 || c == 124 || c == 125;
}

bool IsPlatformChip(int c) {
    return (c >= 200 && c <= 219) || c == 221 || (c >= 240 && c <= 247) || (c >= 260 && c <= 264);
}

float Trunc(float v) { return std::trunc(v); }

}  // namespace

bool cMapHitObjectBase::IsDoubleWidthChip(int c) {
    // Draw asks this about DrawChip, while the box goes by HalfWidth; if the two disagree, the
    // picture and the box differ in width.
    return c == 64 || c == 65 || c == 84 || c == 85 || c == 104 || c == 105 || c == 124 || c == 125;
}

void cMapHitObjectBase::SetGridPosition(const int* column, const int* row) {
    Column = *column;
    Row = *row;
    // In 64 bits: the cell's corner of any int column stays exact before it becomes a float.
    X = static_cast<float>(static_cast<int64_t>(Column) * 40 + HalfSize);
    Y = static_cast<float>(static_cast<int64_t>(Row) * 40 + HalfSize);
    // For column 2 with HalfSize 20 and HalfWidth 40, X starts at 100 and moves to 120, so the box
    // runs from 80 to 160 and covers columns 2 and 3.
    if (HalfWidth != 20) {
        X += static_cast<float>(HalfWidth / 2);
        Left = X - static_cast<float>(HalfWidth);
        Right = X + static_cast<float>(HalfWidth);
    } else {
        Left = X - static_cast<float>(HalfSize);
        Right = X + static_cast<float>(HalfSize);
    }
    Top = Y - static_cast<float>(HalfSize);
    Bottom = Y + static_cast<float>(HalfSize);
    // Without this bump cMapChipGrid::Fresh would go on accepting the old spans, and look-ups
    // could miss the moved chip.
    ++BoxVersion;
}

void cMapHitObjectBase::SetPosition(const float* x, const float* y) {
    X = *x;
    Y = *y;
    const float h = static_cast<float>(HalfSize);
    Left = X - h;
    Right = X + h;
    Top = Y - h;
    Bottom = Y + h;
    ++BoxVersion;
}

void cMapHitObjectBase::Draw() {
    const int c = DrawChip;
    const stColor white(0xFFFFFFFFu);
    if (HalfSize == 40) {
        DrawHalfWidth = DrawHalfHeight = 40;
        if (c < 1 || c > 99) return;
        // The sheet is read as 20 cells per row: chip 45 is column 5, row 2, so its source corner
        // is (400, 160).
        const stRect src{static_cast<float>((c % 20) * 80), static_cast<float>((c / 20) * 80), 80, 80};
        const stRect dst{Trunc(X - 40 - g_Camera.X), Trunc(Y - 40 - g_Camera.Y), 80, 80};
        DrawImageRectEx(kChipsetSet, &src, &dst, kChipPriority, 0, 0.5f, 0.5f, white, 0);
        return;
    }
    // Set before the picture test, so that chips without a picture get their half sizes too.
    DrawHalfWidth = DrawHalfHeight = 20;
    if (c < 1 || c >= 400) return;
    stRect src{static_cast<float>((c % 20) * 40), static_cast<float>((c / 20) * 40), 40, 40};
    switch (c) {
        case 97:
            // An 80-pixel source drawn into the 40-pixel target below, so it appears at half size.
            src = {680, 160, 80, 80};
            break;
        case 64:
        case 65:
            src = {160, 0, 40, 40};
            break;
        case 84:
        case 85:
            src = {200, 0, 40, 40};
            break;
        case 104:
        case 105:
            src = {160, 40, 40, 40};
            break;
        case 124:
        case 125:
            src = {200, 40, 40, 40};
            break;
        default:
            break;
    }
    stRect dst;
    if (IsDoubleWidthChip(c)) {
        dst = {Trunc(X - 40 - g_Camera.X), Trunc(Y - 20 - g_Camera.Y), 82, 41};
    } else {
        dst = {Trunc(X - 20 - g_Camera.X), Trunc(Y - 20 - Trunc(g_Camera.Y)), 40, 40};
    }
    const bool chipset = FromChipset(c);
    // Platforms of the common sheet turn upside down with gravity; chip-set pictures never do.
    const int flip = !chipset && IsPlatformChip(c) && g_GameState.GravitySign == -1 ? 2 : 0;
    DrawImageRectEx(chipset ? kChipsetSet : kCommonChipSet, &src, &dst, kChipPriority, 0, 0.5f, 0.5f, white,
                    flip);
}

void cMapHitObjectBase::UpdateEdgeFlag(const cMapEdgeIndex& index) {
    const bool big = HalfSize == 40;
    const float step = big ? 80.0f : 40.0f;
    // Vertical neighbours match by Left, not X, so a double-width chip above a normal one counts
    // when their left edges line up, though their centres differ.
    const int neighbours = index.CountAtLeft(Left, Y - step, big) + index.CountAtLeft(Left, Y + step, big) +
                           index.CountAtCentre(X - step, Y, big) + index.CountAtCentre(X + step, Y, big);
    Collides = neighbours < 4 ? 1 : 0;
}
