// Classes (type ids): Boss_1ststage01 (250, boss slot).
// The stage-1 boss: a heavy jellyfish placed inside a stage (factory id 250). One phase, no talk scenes:
// it walks at the heroine and spits volleys of jellyfish; at HP 0 it drifts to a fixed screen spot,
// reopens the stage's doors and vanishes.
#pragma once

#include <functional>

#include "game/bosses/boss_base.h"

// The attack's counters live in generic fields: Param2 the volley count (VolleyCount(), 0 to 4: volleys of
// 2 to 6 jellyfish), ParamD the jellyfish spat in this volley (Spat()), ParamE the volley's size
// (VolleySize()).
class Boss_1ststage01 : public cBossBase {
public:
    // The attack's steps (State).
    enum eAttackStep : int {
        kTurnToHer = 0,
        kWalk = 1,
        kSpit = 2,  // a volley of jellyfish, then the walk again
    };

    // Its poses: Dir = pose + facing (one sprite strip serves them all).
    enum class ePose : int {
        Still = 0,  // before the fight
        Walk = 2,
    };

    Boss_1ststage01();

    void Act() override {}  // never in the object list
    void Draw() override;
    void LoadParameters() override;
    void UpdateBoss() override;
    void Action1_1() override;  // the attack: walk, then a volley of jellyfish
    void PhaseEnd1() override;  // the drift after the phase

    // The routine the next UpdateBoss runs.
    std::function<void()> CurrentAction;

    void Intro();
    void Vanish();

private:
    float& VolleyCount() { return Param2; }
    int& Spat() { return ParamD; }
    int& VolleySize() { return ParamE; }
    // Binds a routine into CurrentAction; it runs from the next call of UpdateBoss on.
    void Bind(void (Boss_1ststage01::*routine)());
    // Speed 2 toward the heroine with the matching walk pose.
    void WalkTowardHeroine();
};
