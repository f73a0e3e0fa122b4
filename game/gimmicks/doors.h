// Classes (type ids): NormalDoor (200), ScreenOutChangeMap (201), WorldSelectDoor (202), Yajirusi (206),
//   ShopDoor (213).
// The ways out of a map: the door, the hub door, the invisible area exit, the shop door and the arrow sign.
// Each leaves through the map change: next world and stage into g_StageSelect, then the sub-state ChangeMap.
#pragma once

#include <cstdint>

#include "game/core/enemy_object_base.h"

// Factory type 200. Param = next world, Vx = next stage (truncated), Param2 1 = upside down (reversed
// gravity), ParamA = look 0-9, ParamD non-zero = locked until a mid-boss falls (then neither drawn nor
// usable), ParamG non-zero = not drawn. Entered on the frame Up goes down while she stands in front of it.
class NormalDoor : public cEnemyObjectBase {
public:
    NormalDoor();
    void CheckCollision() override;
    void Draw() override;

    int& Look() { return ParamA; }                // 0-9
    int& LockedUntilMidBoss() { return ParamD; }  // non-zero: locked
    float& Hidden() { return ParamG; }            // non-zero: not drawn

    int& NextWorld() { return Param; }
    float& UpsideDown() { return Param2; }  // 1 hangs upside down (reversed gravity)
};

// Factory type 202: a door of the hub, numbered 1-7 by Param, that opens once the slot's best stage reaches
// the door's threshold and leads to stage 5 x Param of world 1 (door 7: the best stage - 1). Angle is the
// sprite number (entry Angle - 1), Param2 1 upside down. After the Up press it waits until its own Frame
// reaches 60 (counted since it became active) before it hands over.
class WorldSelectDoor : public cEnemyObjectBase {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kClosed = 0,    // waits for Up at the open door
        kEntering = 1,  // the wipe runs until the map changes
    };

    WorldSelectDoor();
    void CheckCollision() override;
    void Draw() override;

    uint8_t IsOpen = 0;  // set once the slot has gone far enough, never cleared

    int& DoorNumber() { return Param; }     // 1-7
    float& UpsideDown() { return Param2; }  // 1 hangs upside down (reversed gravity)
};

// Factory type 201: an invisible area exit. Param = next world, Vx = next stage (truncated); the zone
// reaches ParamD cells to the right and ParamA cells up from its own cell. Fires as soon as her whole box
// height lies in the zone, with no button and no ground needed.
class ScreenOutChangeMap : public cEnemyObjectBase {
public:
    ScreenOutChangeMap();
    void CheckCollision() override;

    int& CellsUp() { return ParamA; }
    int& CellsRight() { return ParamD; }

    int& NextWorld() { return Param; }
};

// Factory type 213: a shop entrance. On the Up press it opens the shop of type Param (sub-state Shop); the
// map stays and no door sound plays.
class ShopDoor : public cEnemyObjectBase {
public:
    ShopDoor();
    void CheckCollision() override;
    void Draw() override;

    int& ShopType() { return Param; }
};

// Factory type 206: an arrow sign that only draws. Param is the direction as on a number pad (2 down, 4
// left, 6 right, 8 up); another value keeps the arrow it had.
class Yajirusi : public cEnemyObjectBase {
public:
    Yajirusi();
    void Draw() override;

    int& Direction() { return Param; }  // as on a number pad: 2 down, 4 left, 6 right, 8 up
};

// The hub door thresholds: the best stage door n (1-7) needs to open; 0 for any other number.
int HubDoorThreshold(int door);
