// Classes (type ids): MedalMaker (10), MagicMedal (13).
// The magic medal, a spell to pick up, and the medal maker, a stand that keeps one lying on it.
#pragma once

#include "game/core/enemy_object_base.h"

// Factory type 13 (Kind 13): touching it puts spell Param into the selected magic slot (the old spell moves
// to the other slot) with a 50-frame hit stop. Param2 is the new spell's cooldown, ParamG the lifetime (0 no
// limit; exactly 300 also holds the medal back for 40 frames), ParamD 1 a fixed medal. State 0 lying,
// 1 taken (it hangs over her head until the hit stop ends).
class MagicMedal : public cEnemyObjectBase {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kLying = 0,  // in the stage, to be picked up
        kTaken = 1,  // held over her head for its last frame
    };

    MagicMedal();
    void Act() override;
    void CheckCollision() override;
    void Draw() override;

private:
    void PickUp();

    int& FixedMedal() { return ParamD; }  // 1: stays where placed
    float& Lifetime() { return ParamG; }  // frames; 0 no limit

    int& Spell() { return Param; }            // the spell it gives (MagicKind)
    float& CooldownLeft() { return Param2; }  // the cooldown the spell comes with, frames
};

// Factory type 10 (Kind 10): a stand that keeps one medal of spell Param lying on it, checking every 60
// frames and waiting 180 frames after each medal it makes; it makes none while one lies on it or six medals
// of its spell exist, nor while the stage holds CharacterManager::ObjectLimit objects.
class MedalMaker : public cEnemyObjectBase {
public:
    MedalMaker();
    void Act() override;
    void Draw() override;

    int& Spell() { return Param; }  // the spell of its medals
};
