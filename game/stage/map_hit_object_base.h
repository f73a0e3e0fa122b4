// The hit box of one solid or platform map chip: position, size, grid cell, collision flags and its
// picture. Built by CharacterManager::CreateMapHitObject when a stage loads; lives in
// CharacterManager::MapHitObjects.
#pragma once

#include <cstdint>

class cMapEdgeIndex;

class cMapHitObjectBase {
public:
    virtual ~cMapHitObjectBase() = default;

    // Puts the chip on grid cell (column, row): the centre is the cell's corner plus HalfSize (an 80-pixel
    // chip covers the cell and the ones right of and below it); a double-width chip (HalfWidth 40) moves
    // right by HalfWidth / 2 and is HalfWidth wide on each side. Top is above Bottom as for normal gravity.
    virtual void SetGridPosition(const int* column, const int* row);
    // Moves the centre to (x, y), world pixels (chips that move); the box is HalfSize on every side.
    virtual void SetPosition(const float* x, const float* y);
    // Queues the chip's picture at the camera (g_Camera), priority 40767, and refreshes DrawHalfWidth and
    // DrawHalfHeight. Chip 0 and chips from 400 up have no picture.
    virtual void Draw();
    // Collides := 1 when fewer than four solid chips touch this one's sides, else 0 (an interior chip).
    // Neighbours of a 40-pixel chip: same Left and Y exactly 40 above or below, or X exactly 40 left or
    // right and the same Y; of an 80-pixel chip (HalfSize 40) the same with 80, counting 80-pixel chips
    // only. The index holds every solid chip not flagged for removal (CharacterManager::
    // UpdateMapHitObjectEdges builds it once per pass).
    virtual void UpdateEdgeFlag(const cMapEdgeIndex& index);

    // True for the double-width chips 64, 65, 84, 85, 104, 105, 124 and 125.
    static bool IsDoubleWidthChip(int chip);

    // Counts writes of any chip's box (SetGridPosition, SetPosition). The collision broad phase
    // (cMapChipGrid) rebuilds when it moves: a chip box written any other way must bump it too.
    static inline uint64_t BoxVersion = 0;

    float X = 0, Y = 0;  // centre of the box, world pixels
    int ChipNumber = 0;  // the chip number given at creation
    int HalfSize = 0;   // half the box height (and width unless HalfWidth differs): 20, or 40 for 80-px chips
    int HalfWidth = 0;  // 20, or 40 for the double-width chips
    int DrawChip = 0;   // chip number used for drawing
    uint8_t IsActive = 0;     // inside the activation window; only active chips are drawn
    int Column = 0, Row = 0;  // grid cell
    float Top = 0, Left = 0, Right = 0, Bottom = 0;  // box; Top is the edge against gravity
    uint8_t Collides = 0;                            // takes part in collisions (solid chips on an edge)
    uint8_t IsSolid = 0;
    uint8_t IsPlatform = 0;  // stood on from above, passed from below
    int SlopeAngleA = 0;     // 45 or 30 for the slopes one way, else 0
    int SlopeAngleB = 0;     // the other way
    // 7 or 9: a chip cut diagonally on its lower side, which stops the heroine's shots only on its solid
    // side of the diagonal. No chip number makes one: 0 unless a test sets it.
    int EdgeKind = 0;
    uint8_t RemoveFlag = 0;  // set by the gimmicks that break chips; the manager's sweep deletes the chip
    // 20 or 40, refreshed by every draw; the gravity flip rebuilds the box from DrawHalfHeight, so the
    // creator starts them at what Draw would set.
    int DrawHalfWidth = 0, DrawHalfHeight = 0;
};
