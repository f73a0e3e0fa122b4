// The named-field spawn record of the object factory: what the fourteen spawn values s1-s14 of
// CharacterManager::CreateObject mean, written once. Fields not named in a record are 0, as the positional
// zeros of a CreateObject call were.
#pragma once

class cEnemyObjectBase;

struct stObjectSpawn {
    float x = 0, y = 0;  // world pixels: the centre of the object's 40-pixel cell for a stage file's object
    int type = 0;        // eObjectType
    int param = 0;       // Param (and HomeParam)
    float speed = 0;     // s1: Vx (and HomeVx)
    float angle = 0;     // s2: Angle
    float param2 = 0;    // s3: Param2
    int paramD = 0;      // s4: ParamD
    int paramE = 0;      // s5: ParamE
    int paramF = 0;      // s6: ParamF
    int paramA = 0;      // s7: ParamA (and HomeParamA)
    int paramB = 0;      // s8: ParamB
    int paramC = 0;      // s9: ParamC
    float paramG = 0;    // s10: ParamG
    float respawn = 0;   // s11: RespawnParam; 1 or more makes the object respawn
    float activateScroll = 0;  // s12: ActivateScrollParam; 1 or more makes it ride the scroll
    float alwaysActive = 0;    // s13: AlwaysActiveParam; 1 or more keeps it active off screen
    float startActive = 0;     // s14: StartActiveParam; 1 or more starts it active
};

// Writes the record's param and s1-s14 into the object's fields of the same meaning (Param, Vx, Angle,
// Param2, ParamA-ParamG and the four float parameters). Position, id, home values and flags are the
// factory's.
void ApplySpawnValues(cEnemyObjectBase& o, const stObjectSpawn& s);
