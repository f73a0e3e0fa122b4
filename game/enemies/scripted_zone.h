// Classes (type ids): CreateEnemyZone_Special (96).
// The scripted spawn zone (type 96): an invisible zone that stages one of six built-in encounters when the
// view comes near it, taking the camera over for the arenas and opening the way with the victory banner.
#pragma once

#include "game/core/enemy_object_base.h"
#include "game/core/object_types.h"

// 96: Param picks the script (0-5; any other number starts and then does nothing). Every Act within 230 px
// of the view (the counter runs on outside it):
// - State 0 waits. Scripts 0, 1 and 2 lock the camera (cCamera::Locked) and slide it 2 px a frame toward
//   the window where the zone's draw x lies within camera x +-663 and its draw y within camera y +-383;
//   every script starts once the camera stands in that window or the view was pressed into a map corner
//   (cCamera::AtCorner). The Act that starts a script already runs its frame-0 events.
// - States 1 and up run the script: markers (EffectKind::CirclingSparks) and timed waves of factory objects,
// each made
//   active at once with its ParamG given. Scripts 1, 3 and 4 never end; script 5 floods the hall by lifting
//   every Water (kind 12) 1 px every other frame, at most 1100 px above its spawn height.
// - State 10 waits for CharacterManager::CountLiveEnemies() to reach 0 (enemies anywhere in the stage);
//   then, as script 2 does once no big red witch (kind 165) is left, banner 2 shows, the camera is
//   released and state 11 puts the heroine's balloon 101 by her 60 frames later. The zone then stays and
//   does nothing more.
// Frame is the script's clock (raised by the manager before Act); "at n" events happen only on that exact
// frame.
class CreateEnemyZone_Special : public cEnemyObjectBase {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kWaitForView = 0,
        kFirstWave = 1,  // every script starts here
        kSecondWave = 2,
        kFlood = 3,          // script 5 only
        kWaitForClear = 10,  // until no enemy is left
        kWayOpen = 11,       // the balloon 60 frames on
    };

    CreateEnemyZone_Special() { ApplyCreateEnemyZone_SpecialRow(*this); }
    void Act() override;

    float PointX[10] = {};  // working x positions of the script (elements 0 and 1 used), world pixels
    float PointY[10] = {};  // working y position of the script (element 0 used), world pixels

private:
    void WaitForView();
    void RunScript0();
    void RunScript1();
    void RunScript2();
    void RunScript3();
    void RunScript4();
    void RunScript5();
    void RunCommonEnd();

    int& Script() { return Param; }  // the encounter, 0-5
};
