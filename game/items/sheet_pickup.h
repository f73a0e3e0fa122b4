// What the pick-ups cut from the object sheet (the coin, the extra life, the heal) share: falling or hanging,
// and the shine, where now and then the picture runs through a short strip of brighter cells.
#pragma once

#include "game/core/enemy_object_base.h"

// One frame's move: with `hang` (the pick-up's Param) 0 the pick-up is touched by the world and falls and
// lands (MoveWithGravity); with any other value it hangs where it is, a solid block that touches nothing.
void FallOrHang(cEnemyObjectBase& o, int hang);

// Steps the shine of `o` once a drawn frame and returns the left edge, on the object sheet (set 39, pixels),
// of the cell to draw. Uses o.AnimCounter (counted by the draw pass) and o.Dir as the shine flag. On a
// counter multiple of 30 a shine starts with a chance of 14 in 101 (one random draw) and the counter
// restarts; while it runs the cell moves one cellWidth (pixels) right every 3 frames from 1441, and once the
// counter passes 20 the shine ends, back at 1441.
float TwinkleSheetX(cEnemyObjectBase& o, float cellWidth);
