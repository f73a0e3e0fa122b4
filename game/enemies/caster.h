// The casters' base: the small witches, the big witches and the mermaids walk or wait, then cast the
// spell of their colour, and give the spawn fields the same meanings, named here.
#pragma once

#include "game/core/enemy_object_base.h"

class cCaster : public cEnemyObjectBase {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kWait = 0,  // walks or waits, counting the cast wait
        kCast = 1,  // casts the spell of its variant
        kRest = 2,  // the short rest after a cast where a class has one
    };

    // The spell variant: which spell of its colour it casts (the stage file's Param).
    int& Spell() { return Param; }
    // Frames walking or waiting before each cast; 0 takes the class's standard (180, the blue mermaid 230).
    float& CastWait() { return Param2; }
    // The medal switch: 1 gives the variant's medal (and, for some, the larger hit box) once, then reads 2;
    // 0 gives none.
    float& MedalSwitch() { return ParamG; }
    // The green casters' remembered aim point (pixels): where the heroine stood on the cast's first frame.
    int& AimX() { return ParamA; }
    int& AimY() { return ParamB; }
};
