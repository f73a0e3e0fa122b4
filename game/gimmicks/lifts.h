// Classes (type ids): Lift_sayuu (20), FallLift (21), JougeLift (22), KaitenLift (23), TenbinLift (25),
//   HurikoLift (35).
// The lifts the heroine rides: the shuttles (sideways and up-down), the falling lift, the circling lift,
// the pendulum and the pans of a balance. The rail lift lives in line_lift.h.
#pragma once

#include <cstdint>

#include "game/core/enemy_object_base.h"

// Shared by every lift: the rider flag (she stood on it at the last CheckCollision) and the body drawn as a
// row of 40 x 40 tiles, left, middle ones, right. Draw sets HalfWidth to 20 x the width in cells each time.
class cLiftBase : public cEnemyObjectBase {
public:
    uint8_t Rider = 0;

protected:
    // The body: HalfWidth := 20 x cells, then the tile row of sheet 39 from source row y.
    void DrawBody(int cells, int sourceY, uint16_t priority);
};

// Factory type 20. Shuttles along Angle: ParamA speed limit (px per frame), ParamD cruise frames at the
// limit (120 when 0; counted twice a frame, so half as many real frames), ParamC shuttle state at start,
// ParamE width in cells. The rider is moved by its Vx sideways only, whatever the Angle.
class Lift_sayuu : public cLiftBase {
public:
    Lift_sayuu();
    void Act() override;
    void CheckCollision() override;
    void Draw() override;

    int& CruiseFrames() { return ParamD; }
    int& WidthCells() { return ParamE; }

    float& SecondValue() { return Param2; }  // made 1 when 0; nothing else reads it
};

// Factory type 21. Falls once stepped on from above: ParamA fall limit (5 when 0; 0.05 px per frame per
// frame), Angle width in cells. Back home (and resting) once it is 300 px below the map.
class FallLift : public cLiftBase {
public:
    FallLift();
    void Act() override;
    void CheckCollision() override;
    void Draw() override;

    int& FallLimitSetting() { return ParamA; }

    float FallLimit = 0;

    int& FallState() { return Param; }  // 0 rests, 1 falls, 2 falls upward
};

// Factory type 22. Shuttles up and down: ParamA speed limit, ParamD cruise frames (120 when 0), Param the
// shuttle state (0 starts upward, 1 downward), Angle width in cells.
class JougeLift : public cLiftBase {
public:
    JougeLift();
    void Act() override;
    void CheckCollision() override;
    void Draw() override;

    int& CruiseFrames() { return ParamD; }

    float& SecondValue() { return Param2; }  // made 1 when 0; nothing else reads it
};

// Factory type 23. Circles: Vx speed along Angle, ParamD turn a frame (16-bit units), Param 0 turns by
// +ParamD, 1 by -ParamD; ParamE width in cells (4 when 0). Its Angle is kept inside 0..65535.
class KaitenLift : public cLiftBase {
public:
    KaitenLift();
    void Act() override;
    void CheckCollision() override;
    void Draw() override;

    int& TurnStep() { return ParamD; }
    int& WidthCells() { return ParamE; }

    int& TurnWay() { return Param; }  // 0 turns by +TurnStep, 1 by -TurnStep
};

// Factory type 35. A pendulum: Angle the rope's start angle (16384 hangs straight down; kept in ParamC),
// ParamD rope length (200 when 0), ParamE width in cells (4 when 0). Ridden it swings; left alone it only
// slows down.
class HurikoLift : public cLiftBase {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kUnset = 0,  // the pivot is not placed yet
        kSwinging = 1,
    };

    HurikoLift();
    void Act() override;
    void CheckCollision() override;
    void Draw() override;

    int& StartAngle() { return ParamC; }
    int& RopeLength() { return ParamD; }
    int& WidthCells() { return ParamE; }

    float PivotX = 0, PivotY = 0;
    int Swing = 0;  // 16-bit angle units a frame
};

// Factory type 25. A pan of a balance; the pans with the same ParamD form one balance (every Kind-25 object
// with that ParamD moves against this pan). ParamA speed limit (5 when 0), Angle width in cells. Its
// vertical speed is held in Vx. Param 0 rest, 1 or 2 sinking (ridden), 3 settling.
class TenbinLift : public cLiftBase {
public:
    TenbinLift();
    void Act() override;
    void CheckCollision() override;
    void Draw() override;

    int& SpeedLimitSetting() { return ParamA; }
    int& BalanceGroup() { return ParamD; }

    float SpeedLimit = 0;

    int& PanState() { return Param; }  // 0 rests, 1 or 2 sinks, 3 settles
};

// Helpers the lifts share with the other gimmicks that carry the heroine.
namespace lift {
// Her box overlaps [left, right] sideways, both strict.
bool OverlapsPlayerX(const cEnemyObjectBase& o);
}  // namespace lift
