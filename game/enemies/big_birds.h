// Classes (type ids): BigBird_siro (189), BigBird_Fire (190), BigBird_Water (191), BigBird_Thunder (192),
//   BigBird_Strong (193).
// The five big birds (types 189-193): they cruise along their heading and, at a trigger, stop in the air,
// flash and attack: the white one dives or swoops, the fire, water, thunder and strong ones cast rings, fans
// and volleys of pooled shots. Param picks the attack.
#pragma once

#include "game/core/enemy_object_base.h"
#include "game/core/object_types.h"

// Dir 0/1 cruising right/left, 10/11 attacking.

// The big birds' base: the fields every bird gives the same meaning.
class cBigBird : public cEnemyObjectBase {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kCruise = 0,   // flies along its heading until the trigger
        kAttack = 1,   // stopped in the air (or diving) and attacking
        kRelease = 2,  // the fire bird's ring flying off
    };

    int& Attack() { return Param; }   // which attack (the stage file's Param), as each bird says
    int& Volleys() { return Work3; }  // the volleys of the current attack so far
};

// 189: dives (Param 1), swoops (2) or re-aims and dashes (3) at the heroine; Param 0 only cruises.
class BigBird_siro : public cBigBird {
public:
    BigBird_siro() { ApplyBigBird_siroRow(*this); }
    void Act() override;
    void Draw() override;
};

// 190: a ring of waiting fireballs (Param 0), vertical or horizontal fans (1, 2) or a spread volley (3).
class BigBird_Fire : public cBigBird {
public:
    BigBird_Fire() { ApplyBigBird_FireRow(*this); }
    void Act() override;
    void Draw() override;

    int& RingAngle() { return ParamF; }  // 16-bit angle
};

// 191: rings of water drops (Param 0) or a geyser of drops thrown up (Param 1).
class BigBird_Water : public cBigBird {
public:
    BigBird_Water() { ApplyBigBird_WaterRow(*this); }
    void Act() override;
    void Draw() override;
};

// 192: turning bolts (Param 0), lightning strikes from above the view (1) or a volley of four speeds (2).
class BigBird_Thunder : public cBigBird {
public:
    BigBird_Thunder() { ApplyBigBird_ThunderRow(*this); }
    void Act() override;
    void Draw() override;

    float& CruiseFrames() { return Param2; }  // before it stops to attack (240 when 0)
    float& MedalSwitch() { return ParamG; }   // 1 sets the medal once, then 2
};

// 193: an aimed shot (Param 0), a ring of ten (1), a hover (2) or a double-speed cruise and a dash (3).
class BigBird_Strong : public cBigBird {
public:
    BigBird_Strong() { ApplyBigBird_StrongRow(*this); }
    void Act() override;
    void Draw() override;

    float& MedalSwitch() { return ParamG; }  // 1 sets the medal once, then 2
};
