// Classes (type ids): LineLift (24), LineBlock (49), LineLift_Line (50-55, 60), LineLift_Line_Start (56-59).
// The rail lift and its track: rail pieces and start tiles that steer it (see rail.h for the rules).
#pragma once

#include <cstdint>

#include "game/gimmicks/lifts.h"

// Factory type 24 (Kind 23, as the circling lift). Rides the rails: ParamA speed (px per frame, whole),
// Param direction at start (0 standing), ParamF non-zero = stops 40 frames after she leaves it and goes on
// in the saved direction when she steps on again; Angle width in cells. It starts when she first lands on it.
class LineLift : public cLiftBase {
public:
    LineLift();
    void Act() override;
    void CheckCollision() override;
    void Draw() override;

    uint8_t Running = 0;
    int SavedDir = 0;    // direction kept while stopped (0 = none)
    int IdleFrames = 0;  // frames since she last stood on it (ParamF lifts)

protected:
    // block: the rail block's starting values and its variant of the same rules (see LineBlock).
    explicit LineLift(bool block);

    bool m_IsBlock = false;

    int& RailSpeed() { return ParamA; }       // px per frame, whole
    int& PausesWhenLeft() { return ParamF; }  // non-zero: stops 40 frames after she leaves it
    float& Icy() { return ParamG; }           // the rail block: 1 icy

    int& Direction() { return Param; }  // its rail direction (RailDir), 0 standing
};

// Factory type 49 (Kind 49). A solid block that rides the rail lift's track with the rail lift's rules, but:
// Angle x Param2 cells big (its half sizes hold the full sizes, set by Draw), ParamG 1 icy; she is put on it
// only coming from above (within 5 px) and bumps her head on it when it moves down onto her; she moves with
// it at full speed even under the Slow spell and the camera follows her sideways; rails and start tiles act
// only when it sits exactly on them, and nothing snaps it; it carries no other objects.
class LineBlock : public LineLift {
public:
    LineBlock();
    void RefreshHitBox() override;
    void Draw() override;

    float& HeightCells() { return Param2; }  // its height in cells (Angle its width)
};

// Factory types 50-55 and 60 (Kind 50). A rail piece: Param its rail code (corners 1, 3, 7, 9 as on a
// number pad; other codes are straight). Draws only.
class LineLift_Line : public cEnemyObjectBase {
public:
    LineLift_Line();
    void Draw() override;

    int& RailCode() { return Param; }  // corners 1, 3, 7, 9 as on a number pad
};

// Factory types 56-59 (Kind 51). A start tile: Param the direction it sends a rider (2, 4, 6, 8). On its
// first draw it moves one cell in that direction, once.
class LineLift_Line_Start : public cEnemyObjectBase {
public:
    LineLift_Line_Start();
    void Draw() override;

    int& SendsDir() { return Param; }  // the direction it sends a rider: 2, 4, 6, 8
};
