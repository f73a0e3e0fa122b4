// Classes (type ids): OneUP (15), LifeUP (16, 430), UkiwaBound (125), SecretMoon (212).
// The pick-ups the factory makes: the ring bumper that throws the heroine away, the extra life, the heal and
// the hidden moon. The pooled coin lives in coin.h, the magic medals in medals.h.
#pragma once

#include "game/core/enemy_object_base.h"

// Factory type 125: a ring that throws the heroine off at Param2 pixels a frame, away from its centre, on
// every frame she touches it. Angle is the ring's diameter in pixels; Param 0 falls and lands, 1 hangs.
class UkiwaBound : public cEnemyObjectBase {
public:
    UkiwaBound();
    void Act() override;
    void CheckCollision() override;
    // Sprite AnimFrame of the ring atlas (set 131, 160 px) scaled to the diameter, spun by DrawAngle.
    void Draw() override;

    int& Hangs() { return Param; }          // 0 falls and lands, 1 hangs
    float& ThrowSpeed() { return Param2; }  // pixels a frame
};

// The part OneUP and LifeUP share: the first vertical speed from Angle (-4 for a defeat drop), falling with
// Param 0 or hanging otherwise, the pick-up distance test, the shine and the turning glow.
class cPickupItem : public cEnemyObjectBase {
public:
    void Act() override;
    // From Frame 3 on, her centre within HitRadius + Radius of the item (not while she flies back) calls
    // PickUp. With Param 0 the item then lands on blocks.
    void CheckCollision() override;
    void Draw() override;

protected:
    // What the item gives; ends it (IsDead).
    virtual void PickUp() = 0;
    // The sheet rectangle's row and size, the glow's size and its turn per drawn frame (16-bit angle).
    struct stLook {
        float sheetY, width, height;
        float glowW, glowH;
        int glowTurn;
    };
    virtual stLook Look() const = 0;
    // The ring of eight sparkles (EffectKind::StarGlint) of both pick-ups.
    void SparkleRing();

    int& Hangs() { return Param; }      // 0 falls and lands, else hangs
    int& GlowTurn() { return ParamB; }  // the glow's rotation, 16-bit, turning every drawn frame
};

// Factory type 15: one more life for the current slot, at most 999.
class OneUP : public cPickupItem {
public:
    OneUP();

protected:
    void PickUp() override;
    stLook Look() const override { return {32, 38, 37, 116, 136, 160}; }
};

// Factory types 16 and 430: heals a tenth of her MaxHp (integer division), never above MaxHp.
class LifeUP : public cPickupItem {
public:
    LifeUP();

protected:
    void PickUp() override;
    stLook Look() const override { return {0, 36, 32, 87, 102, -160}; }
};

// Factory type 212: a hidden moon (star fragment). Param is its number 0-2 in the stage, Angle non-zero
// makes it fall. Taken when her centre comes within HitRadius + Radius (not while she flies back): counted
// in cGameState::MoonsTaken; only a checkpoint or a boss result records it in the save slot. A moon
// number outside 0-2 is taken with its effects and banner but reads and records nothing.
class SecretMoon : public cEnemyObjectBase {
public:
    SecretMoon();
    void Act() override;
    void CheckCollision() override;
    void Draw() override;

    int& MoonNumber() { return Param; }  // 0-2 in the stage
};
