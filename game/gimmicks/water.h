// Classes (type ids): Water (12).
// Water: a body of water with its current, its swinging level and its splashes.
#pragma once

#include <cstdint>

#include "game/core/enemy_object_base.h"

// Factory type 12 (Kind 12): a body of water Param cells wide and Vx cells deep from its cell (Angle 1: the
// whole stage), with a current (ParamF px a frame along ParamC), a level that swings between ParamA and
// ParamB (pixels raised), alpha ParamE and, with ParamG 1, cold water. Everything inside it gets the
// in-water mark (SparkleHold) and its water-frame count (SparkleTimer).
class Water : public cEnemyObjectBase {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kUnset = 0,  // before its first collision pass
        kSet = 1,    // sized from its spawn values
    };

    Water();
    void Act() override;
    void CheckCollision() override;
    void Draw() override;

    float LevelOffset = 0;   // pixels the surface is raised
    uint8_t LevelPhase = 0;  // 0 toward ParamA, 1 toward ParamB
    int Spare = 0;

private:
    void SetBox();
    void WholeStage();
    void MarkInside();
    void EnterWater();
    void Splash();

    int& FirstLevel() { return ParamA; }   // pixels raised
    int& SecondLevel() { return ParamB; }  // pixels raised
    int& CurrentAngle() { return ParamC; }
    int& BodyAlpha() { return ParamE; }
    int& CurrentSpeed() { return ParamF; }  // px a frame
    float& ColdWater() { return ParamG; }   // 1: cold

    int& WidthCells() { return Param; }  // its width in cells (Vx its height)
};
