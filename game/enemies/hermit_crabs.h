// Classes (type ids): NormalYadokari (100), JumpYadokari (101), ChakuchiHannouYadokari (102).
// The hermit crabs (types 100-102): they walk for a while, then hide in their shells standing still; one
// leaps when the heroine jumps close by, one charges when she lands at its height.
#pragma once

#include "game/core/enemy_object_base.h"
#include "game/core/object_types.h"

// Spawn values: Vx the walking speed, Angle the walking frames (180 when 0), Param2 the hiding frames (120
// when 0; for the jumping crab the least frames in the air, 150 when 0). State 0 walks, 1 hides (or, for
// the jumping crab, flies), 2 charges.

// 100: walks Angle frames, hides Param2 frames, for ever.
class NormalYadokari : public cEnemyObjectBase {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kWalk = 0,  // Angle frames
        kHide = 1,  // Param2 frames
    };

    NormalYadokari() { ApplyNormalYadokariRow(*this); }
    void Act() override;
    void Draw() override;

    float& HideFrames() { return Param2; }  // 120 when 0
};

// 101: walks 120 frames and stands 80, and jumps with the heroine when she starts a jump within 160 px
// across and 120 px up or down.
class JumpYadokari : public cEnemyObjectBase {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kWalk = 0,  // walks and stands in turn
        kJump = 1,  // in the air after her jump
    };

    JumpYadokari() { ApplyJumpYadokariRow(*this); }
    void Act() override;
    void Draw() override;

    float& LeastAirFrames() { return Param2; }  // before it may land and walk again (150 when 0)
};

// 102: walks and hides like the plain crab, turns at floor edges, and charges at 6 px a frame while the
// heroine stands on ground within 30 px of its height (until she leaves it or is 40 px off).
class ChakuchiHannouYadokari : public cEnemyObjectBase {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kWalk = 0,
        kHide = 1,
        kCharge = 2,  // while she stands on the ground near its height
    };

    ChakuchiHannouYadokari() { ApplyChakuchiHannouYadokariRow(*this); }
    void Act() override;
    void CheckCollision() override;
    void Draw() override;

    float& HideFrames() { return Param2; }  // 120 when 0
    int LedgeTimer = 0;                     // frames since it last landed
};
