// Classes (type ids): MedalMaker (10), StaffRollObj (247), KorokoroBall (508).
// The medal maker, the rolling ball of the RollingNeedle spell, and the pictures of the closing credits.
#pragma once

#include <cstdint>

#include "game/core/enemy_object_base.h"

// Factory type 10 (Kind 10): a stand that keeps one medal of spell Param lying on it, checking every 60
// frames and waiting 180 frames after each medal it makes; at most five medals of its spell exist at once.
class MedalMaker : public cEnemyObjectBase {
public:
    MedalMaker();
    void Act() override;
    void Draw() override;

    int& Spell() { return Param; }  // the spell of its medals
};

// Run-time type 508 (Kind 508), made by the RollingNeedle spell: a spiked ball that rolls and bounces,
// damages every damageable object it touches and wears out against walls (Angle counts the contacts after
// the first frame; Param 1, the doubled spell, hits harder and lasts longer).
class KorokoroBall : public cEnemyObjectBase {
public:
    KorokoroBall();
    void Act() override;
    void CheckCollision() override;
    void Draw() override;

private:
    void Burst();

    int& Doubled() { return Param; }  // 1: the doubled spell, harder and longer
    int& NoSpin() { return ParamD; }  // not 0: it does not turn
};

// Factory type 247 (Kind 200): one credit picture (frame Param of set 179) drifting vertically at the
// record's speed value, carrying the heroine when she stands on it, carrying a medal to be shot out.
class StaffRollObj : public cEnemyObjectBase {
public:
    StaffRollObj();
    void Act() override;
    void CheckCollision() override;
    void Draw() override;

    uint8_t Rider = 0;  // she stands on it

    int& Picture() { return Param; }  // frame of set 179
};

// The spell a credit picture of picture `picture` carries.
int StaffRollMedal(int picture);
