// The pooled coin (least form until the items are built). Param is the coin kind given by DropCoin: 0 falls
// and bounces, 1 hangs, 2 hangs and trails away from the heroine.
#pragma once

#include "game/enemy_object_base.h"
#include "game/object_types.h"

class Coin : public cEnemyObjectBase {
public:
    // The pool row of the type table: kind 17, a bouncing 18 x 18 box without contact.
    Coin() { ApplyCoinRow(*this); }
};
