// Classes (type ids): GravityChangeSwitch (9, 137, 138), HosikuzuLaserHoudai (123), LaserHoudai (160-163),
//   ShotHoudai (180-183).
// Turrets and the gravity switch: the laser turret, the stardust cannon whose stream pushes her, the
// shot turret, and the switch that turns gravity upside down or back.
#pragma once

#include <cstdint>

#include "game/core/enemy_object_base.h"

// The length of a beam along `direction` (0, 16384, 32768 or 49152) from (x, y), `full` pixels at most:
// every live solid object (but `self`) and every active solid map chip whose box the beam's line crosses
// and whose centre lies ahead shortens it to the distance between the centres.
float BeamLength(const cEnemyObjectBase& self, int direction, float x, float y, float full);

// Factory types 160-163 (Kind 102). A laser turret aiming along Param: off for Angle frames, a warning line
// for 30, then a beam for Param2 frames that costs her a life; Angle and Param2 both 0 fire for good.
// ParamD counts the frames of the phase.
class LaserHoudai : public cEnemyObjectBase {
public:
    LaserHoudai();
    void CheckCollision() override;
    void Draw() override;

    int BeamLengthPx = 100;
    int Phase = 0;  // 0 off, 1 warning, 2 firing

    int& PhaseFrames() { return ParamD; }

    int& Aim() { return Param; }              // 16-bit: 0, 16384, 32768 or 49152
    float& FiringFrames() { return Param2; }  // 0 with Angle 0: for good
};

// Factory type 123 (Kind 123). A stardust cannon streaming along Angle for Param2 px (0: 1280) and pushing
// her at up to Vx (0: 4) px a frame; Param 0 is always on, Param 1 is switched on and off by shots (at most
// every 25 frames).
class HosikuzuLaserHoudai : public cEnemyObjectBase {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kOff = 0,
        kFiring = 1,  // the beam is out
    };

    HosikuzuLaserHoudai();
    void CheckCollision() override;
    void Draw() override;
    bool IsOn() const { return State == kFiring; }

    int Glow = 100;
    uint8_t GlowDirection = 1;
    int RotorAngle = 0;
    int StreamLength = 0;

    int& Switching() { return Param; }  // 0 always on, 1 switched by shots
    float& Reach() { return Param2; }   // pixels (0: 1280)
};

// Factory types 180-183 (Kind 180). A turret firing an enemy shot every ParamD frames (0: 180): Param the
// mode (0, 1 aimed at her, 2, 10), Param2 the angle, ParamB the speed (0: 4), ParamA the first frame,
// ParamE the limit (ParamE + 1 shots; 0: none). Nothing hurts it.
class ShotHoudai : public cEnemyObjectBase {
public:
    ShotHoudai();
    void Act() override;
    void CheckCollision() override;
    void Draw() override;

    int ShotsFired = 0;

    int& FirstFrame() { return ParamA; }
    int& ShotSpeed() { return ParamB; }  // 0: 4
    int& Interval() { return ParamD; }   // 0: 180
    int& ShotLimit() { return ParamE; }

    int& Mode() { return Param; }    // 0, 1 aimed at her, 2, 10
    float& Aim() { return Param2; }  // 16-bit
};

// Factory types 9, 137 and 138 (Kind 137). Param 8 turns gravity over when she touches it under normal
// gravity, Param 2 turns it back under reversed gravity; it rearms once she is more than 35 px away.
class GravityChangeSwitch : public cEnemyObjectBase {
public:
    GravityChangeSwitch();
    void CheckCollision() override;
    void Draw() override;

    int ArrowAlpha = 255;
    uint8_t TouchedByHer = 0;
    uint8_t PulseDirection = 1;

    int& Turn() { return Param; }  // 8 turns gravity over, 2 back
};
