// Classes (type ids): DeathField (38), TogeFloor_Time (122), DarkMap (220), World5_Kabe (423),
//   SpeedField (428).
// Objects that act on an area: timed spikes, the death field, the framed wall panel, the speed field and
// the darkness of a dark stage.
#pragma once

#include "game/core/enemy_object_base.h"

// Factory type 122 (Kind 122). Spikes that come out of one cell on a timer: retracted Angle frames, coming
// out 9, out Param2, going in 9 (Angle and Param2 both 0: always out). Param the side they come from (8
// floor, 2 ceiling, 4 right wall, 6 left wall); out, they cost her a life where she touches that side.
// ParamD counts the frames of the phase.
class TogeFloor_Time : public cEnemyObjectBase {
public:
    TogeFloor_Time();
    void Act() override;
    void CheckCollision() override;
    void Draw() override;

    // Where the spikes stand in their cycle (Phase; the numbers stay fixed).
    enum ePhase : int {
        kRetracted = 0,
        kComingOut = 1,
        kOut = 2,  // the only phase that hurts
        kGoingIn = 3,
    };

    int Phase = kRetracted;

    int& PhaseFrames() { return ParamD; }

    int& Side() { return Param; }          // 8 floor, 2 ceiling, 4 right wall, 6 left wall
    float& OutFrames() { return Param2; }  // frames out (with Angle 0: always out)
};

// Factory type 38 (Kind 38). A spinning field that, after ParamA frames, moves Vx a frame (Param 2 down,
// 4 left, 6 right, 8 up, 0 not at all): it costs her a life and destroys every object (but the green
// wizard and other death fields) and every map chip whose centre enters its 40 x 40 box.
class DeathField : public cEnemyObjectBase {
public:
    DeathField();
    void Act() override;
    void CheckCollision() override;
    void Draw() override;

    int& StartFrames() { return ParamA; }  // frames before it moves

    int& Heading() { return Param; }  // 2 down, 4 left, 6 right, 8 up, 0 stays
};

// Type 423 (Kind 423). A framed wall panel: Angle its half width, Param2 its half height, Param its HP.
// Shots are tested against it but it takes no damage.
class World5_Kabe : public cEnemyObjectBase {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kUnset = 0,  // before its first collision pass
        kSet = 1,    // sized from its spawn values
    };

    World5_Kabe();
    void CheckCollision() override;
    void Draw() override;

    int& PanelHp() { return Param; }
    float& PanelHalfHeight() { return Param2; }  // pixels (Angle the half width)
};

// Type 428 (Kind 428), made by the sea enemy's attack. A circle of radius Param2 drifting along Angle at
// Vx for 1200 frames: Param 0 takes back half of each frame's movement of her, of the objects and of the
// shots inside it, Param 1 adds half again. Objects and shots once a frame however many fields hold them;
// she once per field.
class SpeedField : public cEnemyObjectBase {
public:
    SpeedField();
    void Act() override;
    void CheckCollision() override;
    void Draw() override;

    int& Speeds() { return Param; }          // 0 slows what is inside, 1 speeds it up
    float& FieldRadius() { return Param2; }  // pixels
};

// Factory type 220 (Kind 220). The darkness of a dark stage: a view-covering shade with a hole about her.
// Its alpha moves 2 a frame toward 20 with the Light spell in both slots, 180 with Light selected only,
// else 255.
class DarkMap : public cEnemyObjectBase {
public:
    DarkMap();
    void Act() override;
    void Draw() override;
    // The alpha the darkness is heading for with her spells as they are.
    static int TargetAlpha();
};
