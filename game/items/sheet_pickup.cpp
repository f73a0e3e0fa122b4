// The move and the shine step the sheet pick-ups share.
#include "game/items/sheet_pickup.h"

#include <cstdint>

#include "engine/math_util.h"

void FallOrHang(cEnemyObjectBase& o, int hang) {
    if (hang == 0) {
        o.NoContact = 0;
        o.IsSolidBlock = 0;
        o.MoveWithGravity();
    } else {
        o.NoContact = 1;
        o.IsSolidBlock = 1;
    }
}

float TwinkleSheetX(cEnemyObjectBase& o, float cellWidth) {
    // NextRandom halved: the game's small random numbers.
    if (o.AnimCounter % 30 == 0 && RandomBelow(101) <= 13) {
        o.AnimCounter = 0;
        o.Dir = 1;
    }
    float sx = 1441;
    if (o.Dir != 0) {
        if (o.AnimCounter > 20) {
            o.AnimCounter = 0;
            o.Dir = 0;
        } else {
            sx += static_cast<float>(o.AnimCounter / 3) * cellWidth;
        }
    }
    return sx;
}
