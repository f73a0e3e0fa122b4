// Classes (type ids): Water (12), MagicMedal (13), DecoiObj (500).
// The magic medal (a spell to pick up), the decoy of the Decoy spell, and water.
#pragma once

#include <cstdint>

#include "game/core/enemy_object_base.h"

// Factory type 13 (Kind 13): touching it puts spell Param into the selected magic slot (the old spell moves
// to the other slot) with a 50-frame hit stop. Param2 is the new spell's cooldown, ParamG the lifetime (0 no
// limit; exactly 300 also holds the medal back for 40 frames), ParamD 1 a fixed medal. State 0 lying,
// 1 taken (it hangs over her head until the hit stop ends).
class MagicMedal : public cEnemyObjectBase {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kLying = 0,  // in the stage, to be picked up
        kTaken = 1,  // held over her head for its last frame
    };

    MagicMedal();
    void Act() override;
    void CheckCollision() override;
    void Draw() override;

private:
    void PickUp();

    int& FixedMedal() { return ParamD; }  // 1: stays where placed
    float& Lifetime() { return ParamG; }  // frames; 0 no limit

    int& Spell() { return Param; }            // the spell it gives (MagicKind)
    float& CooldownLeft() { return Param2; }  // the cooldown the spell comes with, frames
};

// Factory type 500 (Kind 500), made only by the Decoy spell: a thrown double that enemies aim at and that
// soaks up enemy bullets inside its box until its HP is gone or Angle frames have passed.
class DecoiObj : public cEnemyObjectBase {
public:
    DecoiObj();
    void Act() override;
    void CheckCollision() override;
    void Draw() override;
};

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
