// The base of the bosses (least form until the bosses are built) and the single boss slot.
#pragma once

#include <cstdint>
#include <memory>

#include "game/enemy_object_base.h"

// Where a boss stands in its fight. The in-game scene allows the pause only in Battle and skips the
// heroine's input in IntroTalk.
enum class eBossState : int {
    Waiting = 0,
    IntroTalk = 1,
    Battle = 2,
    DefeatTalk = 3,
    Finished = 4,
};

class cBossBase : public cEnemyObjectBase {
public:
    // A hit on the boss: damage in hit points, stun added to its stun gauge. Does nothing until the bosses
    // are built.
    virtual void ReceiveDamage(float damage, float stun);
    // The boss's per-frame logic: in play and in the boss result while the boss is not dead and its hit
    // stop is 0. Empty here.
    virtual void UpdateBoss();

    int BossState = static_cast<int>(eBossState::Waiting);  // an eBossState
    uint8_t NotDamageable = 0;                              // ReceiveDamage does nothing while set
};

// The one live boss, outside the object lists; empty when the stage has none. Filled only by the object
// factory, emptied by the stage clear-out.
extern std::unique_ptr<cBossBase> g_Boss;
