// The hit box of one solid or platform map chip: position, size, grid cell and collision flags. Built by
// CharacterManager::CreateMapHitObject when a stage loads; lives in CharacterManager::MapHitObjects.
#pragma once

#include <cstdint>

class cMapHitObjectBase {
public:
    virtual ~cMapHitObjectBase() = default;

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
    uint8_t RemoveFlag = 0;  // set by the gimmicks that break chips; the manager's sweep deletes the chip
    int DrawHalfWidth = 0, DrawHalfHeight = 0;  // 20 or 40, refreshed by every draw
};
