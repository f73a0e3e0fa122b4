// Classes (type ids): Coin (17, pool Coins).
// The pooled coin: thrown by CharacterManager::DropCoin (defeats, moons, stage-file coins), picked up by
// touching it for one piece of money.
#pragma once

#include "game/core/enemy_object_base.h"
#include "game/core/object_types.h"

// Param is the coin kind given by DropCoin: 0 falls and bounces, 1 hangs, 2 hangs and trails sparks away
// from the heroine. Frame counts the collision passes since the throw; Dir is the shine flag of the draw.
class Coin : public cEnemyObjectBase {
public:
    // The pool row of the type table: kind 17, a bouncing 18 x 18 box without contact.
    Coin() { ApplyCoinRow(*this); }

    // Kind 0 falls with gravity and lands; the other kinds hang where they were thrown.
    void Act() override;
    // Counts Frame; from the 10th pass on, a touch of the heroine's box (edges included) adds 1 money
    // (CSaveData::AddMoney) and returns the coin to the pool. Kind 2 then trails sparks.
    void CheckCollision() override;
    // The coin of the object sheet (set 39) with its random shine, and a sparkle every 10th drawn frame.
    void Draw() override;

    int& CoinMode() { return Param; }  // 0 falls and bounces, 1 hangs, 2 hangs and trails sparks
};
