// Classes (type ids): LastStage_Wall (217), LastStage_Heart (218), LastStage_Chain (219),
//   CoelaBrakeObject (424), CoelaDamageChain (432).
// The last stage's lock (a heart that, touched, breaks the chains of its group and dissolves its walls)
// and two objects of the last boss: the crystal that bursts into a ring of shots and the growing chain.
#pragma once

#include "game/core/enemy_object_base.h"

// The switch of lock group `group` (cGameState::SwitchStates): 0 for a group outside 0-19.
int LockGroupSwitch(int group);

// The lock pieces' base: the wall, the heart and the chains of a lock group.
class cLockPiece : public cEnemyObjectBase {
public:
    // What State holds (the numbers stay fixed).
    enum eState : int {
        kLocked = 0,
        kUnlocked = 1,  // its group switch is on: it fades out or breaks its chains
    };

    int& Group() { return Param; }          // the lock group, 0-19
    float& GlowFading() { return Param2; }  // 1 while the glow's alpha steps down, 0 while it steps up
};

// Factory type 217 (Kind 217). A solid wall of group Param: once the group's switch is on it fades out
// and lets her pass (it is never removed).
class LastStage_Wall : public cLockPiece {
public:
    LastStage_Wall();
    void Act() override;
    void Draw() override;
};

// Factory type 218 (Kind 218). The heart of group Param: touched, it turns the group's switch on, then
// breaks one chain of its group every 10 frames and at last itself.
class LastStage_Heart : public cLockPiece {
public:
    LastStage_Heart();
    void Act() override;
    void CheckCollision() override;
    void Draw() override;
};

// Factory type 219 (Kind 219). A chain of group Param: fades once its group's switch is on after a
// restart; its heart breaks it.
class LastStage_Chain : public cLockPiece {
public:
    LastStage_Chain();
    void Act() override;
    void Draw() override;
};

// Type 424 (Kind 424), made by the last boss. A crystal: Param 0 bursts into a ring of 28 fast shots at
// Frame 2400; Param 1 (60 HP) aims a shot every 260 frames and bursts at Frame 3600. Shooting it down first
// ends the threat.
class CoelaBrakeObject : public cEnemyObjectBase {
public:
    CoelaBrakeObject();
    void Act() override;
    void Draw() override;

    int& Variant() { return Param; }  // 0 bursts at Frame 2400; 1 aims shots and bursts at 3600
};

// Type 432 (Kind 432), made by the last boss. A chain growing along Angle from Frame 60, one link every
// third frame up to 40 (Param2 the count); it hurts only while fully shown and fades out from Frame 580.
class CoelaDamageChain : public cEnemyObjectBase {
public:
    static constexpr int kLinks = 40;

    CoelaDamageChain();
    void Act() override;
    void CheckCollision() override;
    void Draw() override;
    // The index of the last link: the count, below 40.
    int LastLink() const;

    float LinkX[kLinks] = {};
    float LinkY[kLinks] = {};

    int& Look() { return Param; }      // its sprites: atlas entries Look + 4 (links) and + 12 (anchor)
    float& Links() { return Param2; }  // the links shown so far, up to 40
    float Links() const { return Param2; }
};
