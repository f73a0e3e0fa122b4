// The object-sheet tile drawn over an object's cell.
#include "game/gimmicks/sheet_tile.h"

#include <cmath>

#include "engine/draw_queue.h"
#include "game/core/object_kit.h"
#include "game/stage/camera.h"

// Queues one 40 x 40 sheet tile over an object's own cell, placed from the object's position
// relative to the camera.
void DrawSheetTile(const cEnemyObjectBase& o, float srcX, float srcY, uint16_t priority, int angle, int flip,
                   int cellsDown) {
    const float sx = o.DrawX - g_Camera.X, sy = o.DrawY - g_Camera.Y;
    // Checked before Trunc, because such values have no usable whole number.
    if (!std::isfinite(sx) || !std::isfinite(sy) || std::fabs(sx) > 100000.0f || std::fabs(sy) > 100000.0f)
        return;
    const stRect src{srcX, srcY, 40, 40};
    // With sx 100.7, sy 60.2 and cellsDown 1, the corner is (80, 80).
    const stRect dst{static_cast<float>(Trunc(sx) - 20), static_cast<float>(Trunc(sy) - 20 + 40 * cellsDown),
                     40, 40};
    DrawImageRectEx(39, &src, &dst, priority, angle, 0.5f, 0.5f, stColor(0xFFFFFFFFu), flip);
}
