// Classes (type ids): Boss_1ststage01 (250, boss slot).
// The stage-1 boss: a heavy jellyfish placed inside a stage (factory id 250). One phase, no talk scenes:
// it walks at the heroine and spits volleys of jellyfish; at HP 0 it drifts to a fixed screen spot,
// reopens the stage's doors and vanishes.
#pragma once

#include <functional>

#include "game/bosses/boss_base.h"

class Boss_1ststage01 : public cBossBase {
public:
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
    // Binds a routine into CurrentAction; it runs from the next call of UpdateBoss on.
    void Bind(void (Boss_1ststage01::*routine)());
    // Speed 2 toward the heroine with the matching walk pose.
    void WalkTowardHeroine();
};
