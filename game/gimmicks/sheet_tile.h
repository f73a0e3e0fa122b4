// The 40 x 40 tiles of the object sheet (set 39) that the blocks, ladders, rail tiles, springs and spikes
// draw over their own cell.
#pragma once

#include <cstdint>

#include "game/core/enemy_object_base.h"

// Queues the 40 x 40 cell of set 39 whose top-left corner on the sheet is (srcX, srcY) (pixels), in white at
// `priority`, turned by `angle` (16-bit) about its centre and mirrored by `flip` (as DrawImageRectEx). Its
// top-left corner on the screen is the whole part of the object's screen position less 20 on both axes,
// `cellsDown` cells (of 40 pixels) further down. Nothing is drawn while the screen position is not finite
// or more than 100000 pixels from the view.
void DrawSheetTile(const cEnemyObjectBase& o, float srcX, float srcY, uint16_t priority, int angle = 0,
                   int flip = 0, int cellsDown = 0);
