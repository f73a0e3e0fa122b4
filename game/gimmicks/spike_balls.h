// Classes (type ids): TogeBall (36), Toge_Move (37), Togeball_Bar (144).
// Spiked balls: the fixed ball, the ball that falls and bounces, and the chain of balls turning about its
// first ball. Param 2 (and 5 for the moving ball) is the deadly variant.
#pragma once

#include "game/core/enemy_object_base.h"

// Factory type 36 (Kind 149). A fixed spiked ball: its 20 x 20 square hurts her by 2 x the hazard level;
// the deadly one (Param 2) also sends her back to her last safe ground.
class TogeBall : public cEnemyObjectBase {
public:
    TogeBall();
    void CheckCollision() override;
    void Draw() override;

    int& Variant() { return Param; }  // 2 deadly
};

// Factory type 37 (Kind 37). A spiked ball that falls and bounces: Param2 its starting vertical speed,
// Angle its life in frames (0: no limit), ParamD not 0: it does not spin. Param 3-5 are the big balls,
// Param 2 and 5 deadly (she is sent back on every touch).
class Toge_Move : public cEnemyObjectBase {
public:
    Toge_Move();
    void Act() override;
    void CheckCollision() override;
    void Draw() override;

    int& Variant() { return Param; }     // 3-5 big, 2 and 5 deadly
    float& StartVy() { return Param2; }  // pixels a frame
    int& NoSpin() { return ParamD; }     // not 0: it does not spin
};

// Factory type 144 (Kind 144). A chain of Param2 + 1 balls (at most 40) 40 px apart turning about its first
// ball by Vx a frame (half under the Slow spell); Param 2 is deadly.
class Togeball_Bar : public cEnemyObjectBase {
public:
    static constexpr int kBalls = 40;

    Togeball_Bar();
    void Act() override;
    void CheckCollision() override;
    void Draw() override;
    // The index of the last ball: Param2 inside 0..39.
    int LastBall() const;

    float BallX[kBalls] = {};
    float BallY[kBalls] = {};

    int& Variant() { return Param; }        // 2 deadly
    float& ExtraBalls() { return Param2; }  // balls beyond the first (at most 39)
    float ExtraBalls() const { return Param2; }
};
