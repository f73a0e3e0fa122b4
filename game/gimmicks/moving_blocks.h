// Classes (type ids): AngleBlock (73), MoveIceBlock (99).
// Blocks that move on their own: the floating ice block and the turned decorative block.
#pragma once

#include <cstdint>

#include "game/core/enemy_object_base.h"

// Factory type 99 (Kind 99). An icy block Angle x Param2 cells big (its half sizes, set by Draw): in water
// (SparkleHold, set by the water) it rises at up to 3 px per frame; stepped on it sinks at 3; it shatters
// when it runs into a wall sideways.
class MoveIceBlock : public cEnemyObjectBase {
public:
    MoveIceBlock();
    void Act() override;
    void CheckCollision() override;
    void Draw() override;

    uint8_t Rider = 0;
    uint8_t LandedOn = 0;  // she has landed on it

    float& HeightCells() { return Param2; }  // its height in cells (Angle its width)
};

// Factory type 73 (Kind 73). A block drawn turned by ParamD (16-bit units), Angle x Param2 cells big,
// drifting sideways at Vx; neither solid nor a platform.
class AngleBlock : public cEnemyObjectBase {
public:
    AngleBlock();
    void Act() override;
    void CheckCollision() override;
    void Draw() override;

    float& HeightCells() { return Param2; }  // its height in cells (Angle its width)
    int& Turn() { return ParamD; }           // its drawn rotation, 16-bit
};
