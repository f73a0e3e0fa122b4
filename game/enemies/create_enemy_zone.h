// Classes (type ids): CreateEnemyZone (93), CreateEnemyZone_OutScreen (94), CreateEnemyZone_Random (95).
// The repeating enemy spawn zones (types 93-95): each makes copies of one enemy type at an interval while
// the view is near it, up to a maximum: at its own place (93, a visible nest in modes 1 and 2), at a
// scattered point (94), or as a ring of eight beyond the view's right edge (95).
#pragma once

#include "game/core/enemy_object_base.h"
#include "game/core/object_types.h"

// A zone's settings are its spawn values: ParamG the enemy's type id, RespawnParam the interval in frames,
// ActivateScrollParam a one-time head start (frames), AlwaysActiveParam the maximum count (0: no limit;
// between 0 and 1: never), StartActiveParam the mode (table in each class). Param, Vx, Angle, Param2,
// ParamD, ParamF, ParamA and ParamB are handed to every enemy it makes. Frame counts the interval; it
// restarts whenever the zone leaves the range around the view.

// The zones' base: the enemy's type and the values a zone hands to every enemy it makes.
class cSpawnZone : public cEnemyObjectBase {
public:
    float& EnemyType() { return ParamG; }  // the type id of the enemies it makes
    int& EnemyParam() { return Param; }    // the enemy's Param (95: only 0 spawns)
    float& EnemyParam2() { return Param2; }
    int& EnemyParamA() { return ParamA; }
    int& EnemyParamB() { return ParamB; }
    int& EnemyParamD() { return ParamD; }
    int& EnemyParamF() { return ParamF; }
};

// 93: spawns at its own place. Mode 0 invisible and moving with the view, 1 a nest that can be destroyed
// (10 HP), 2 a nest that shots hit but cannot hurt. An Angle of exactly 65536 aims each enemy at the
// heroine.
class CreateEnemyZone : public cSpawnZone {
public:
    CreateEnemyZone() { ApplyCreateEnemyZoneRow(*this); }
    void Act() override;
    void Draw() override;

    int SpawnCount = 0;  // spawns made so far
};

// 94: spawns at a point scattered around its own position (ParamE across, ParamB up and down), or placed
// from the view's corner (ParamF across, ParamC down, when not 0). Mode 0 moves with the view, 1 is
// visible and can be destroyed (50 HP), 2 moves across with the view only.
class CreateEnemyZone_OutScreen : public cSpawnZone {
public:
    CreateEnemyZone_OutScreen() { ApplyCreateEnemyZone_OutScreenRow(*this); }
    void Act() override;
    void Draw() override;

    int SpawnCount = 0;

    int& ScatterY() { return ParamB; }
    int& ViewOffsetY() { return ParamC; }
    int& ScatterX() { return ParamE; }
    int& ViewOffsetX() { return ParamF; }
};

// 95: a ring of eight enemies of radius 120 centred 120 px beyond the view's right edge at the zone's
// height; only with Param 0 (any other Param counts its intervals but spawns nothing). Modes as 94, moving
// with the view always.
class CreateEnemyZone_Random : public cSpawnZone {
public:
    CreateEnemyZone_Random() { ApplyCreateEnemyZone_RandomRow(*this); }
    void Act() override;
    void Draw() override;

    int SpawnCount = 0;
};
