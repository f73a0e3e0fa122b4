// Classes (type ids): DecoiObj (500), ChargeCursorobj (507), KorokoroBall (508), WarpPoint (429).
// The objects the heroine's spells leave in the stage: the warp point, the ChargeWater aiming cross, the
// decoy's double and the rolling ball.
#pragma once

#include "game/core/enemy_object_base.h"

// Type 429, made at run time by the warp spell (which finds it again by its Kind 429): two turning
// sprites where the heroine will come back to.
class WarpPoint : public cEnemyObjectBase {
public:
    WarpPoint();
    void Draw() override;
};

// Type 507 (Kind 507). The aiming cross of the ChargeWater spell; the spell moves it. It ends as soon as
// she is hurt.
class ChargeCursorobj : public cEnemyObjectBase {
public:
    ChargeCursorobj();
    void Draw() override;
};

// Factory type 500 (Kind 500), made only by the Decoy spell: a thrown double that enemies aim at and that
// soaks up enemy bullets inside its box until its HP is gone or Angle frames have passed.
class DecoiObj : public cEnemyObjectBase {
public:
    DecoiObj();
    void Act() override;
    void CheckCollision() override;
    void Draw() override;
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
