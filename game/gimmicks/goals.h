// Classes (type ids): ChuukanPoint (209), GoalGeat (210, 211), GoalDream (214).
// The two goals that end the run with the clear result, and the checkpoint flag that stores the restart
// point.
#pragma once

#include "game/core/enemy_object_base.h"

// Factory types 210 and 211 (both Kind 210): the goal gate, a pole with a flag, placed 30 pixels below its
// cell centre. Param 1 selects its second look. Touched inside its 120 x 360 box it stops the heroine,
// bursts, sets achievement 1 the first time ever and puts the scene into the clear result.
class GoalGeat : public cEnemyObjectBase {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kWaiting = 0,
        kReached = 1,
    };

    GoalGeat();
    void CheckCollision() override;
    void Draw() override;

    int& Variant() { return Param; }  // 1 the second gate
};

// Factory type 214: the pulsing goal of the dream stages. Param is its picture (atlas entry of set 174),
// Angle non-zero makes it fall onto the floor below, Param2 the pulse direction. Reached, it goes straight
// to the clear result.
class GoalDream : public cEnemyObjectBase {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kWaiting = 0,
        kReached = 1,
    };

    GoalDream();
    void Act() override;
    void CheckCollision() override;
    void Draw() override;

    int GlowPhase = 0;  // 16-bit angle of the glow's vertical squash, +333 a drawn frame

    int& Picture() { return Param; }       // its atlas entry
    float& Shrinking() { return Param2; }  // flips every 60 frames: 0 grows, 1 shrinks
};

// Factory type 209 (Kind 72): the checkpoint flag. State 0 waiting, 1 taken (saved, burst, a cheer balloon
// 10 frames later), 2 the flag the stage was restarted at (raised without a second save).
class ChuukanPoint : public cEnemyObjectBase {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kWaiting = 0,
        kTaken = 1,            // saved, with the burst and the cheer
        kRaisedAtRestart = 2,  // the stage restarted here: raised without a new save
    };

    ChuukanPoint();
    void Act() override;
    void Draw() override;
};

// The goal burst at (x, y): twelve directions of rings, sparks and glows, then 18 streaks (both goals).
void GoalBurst(float x, float y);
