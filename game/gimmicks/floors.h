// Classes (type ids): BeltConvear (76, 77), SlipBlock (78, 97, 98, 117, 118), TouchBrakeBlock (124),
//   Hasigo (150).
// Special floors and the plain ladder: the crumbling block, conveyor belts, icy blocks and the ladder.
#pragma once

#include <cstdint>

#include "game/core/enemy_object_base.h"

// Factory type 124 (Kind 25, so a balance pan of the same ParamD moves it too). Crumbles once she touches
// it from any side: Param its state (0 whole, 1 shaking, 2 breaking, 3 gone), Angle the shaking time in
// frames (90 when 5 or less). Comes back 600 frames after it broke, once she is more than 120 px away.
class TouchBrakeBlock : public cEnemyObjectBase {
public:
    TouchBrakeBlock();
    void CheckCollision() override;
    void Draw() override;

    int& Crumble() { return Param; }  // 0 whole, 1 shaking, 2 breaking, 3 gone
};

// Factory types 76 and 77 (Kind 76). A conveyor belt block: Vx the belt speed (px per frame, negative to
// the left), given to her as PushVx while she stands on it.
class BeltConvear : public cEnemyObjectBase {
public:
    BeltConvear();
    void Act() override;
    void CheckCollision() override;
    void Draw() override;

    uint8_t Rider = 0;
};

// Factory types 78, 97, 98, 117 and 118 (Kind 78). An icy floor block; Param its look (atlas frame).
class SlipBlock : public cEnemyObjectBase {
public:
    SlipBlock();
    void CheckCollision() override;
    void Draw() override;

    int& Look() { return Param; }  // atlas frame
};

// Factory type 150 (Kind 150). A ladder cell; the heroine's own collision lets her climb it.
class Hasigo : public cEnemyObjectBase {
public:
    Hasigo();
    void Draw() override;
};
