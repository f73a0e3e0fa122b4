// One pooled player shot (least form until the player's magic is built): the pool's starting values.
#pragma once

#include <cstdint>

class cPlayerBullet {
public:
    virtual ~cPlayerBullet() = default;

    // Per-frame motion, hit test against the objects and the boss, and drawing of a shot in use. Empty
    // until the magic is built.
    void Update() {}
    void CheckHits() {}
    void Draw() {}
    // The shot's five hit sparks, on every damaging hit. Nothing until the magic is built.
    void SpawnHitSparks() {}

    // Ends the shot: it becomes free for the spawner. (The weapons' end bursts come with the magic.)
    void Vanish() {
        Speed = 0;
        Kind = 0;
        Active = 0;
    }

    uint8_t Active = 0;
    int Kind = 0;  // the weapon, an eMagicKind
    int HitsLeft = 1;
    int Life = 999;              // frames
    int HitInvincibleTime = 10;  // invincibility frames given to an object it damages
    int HitStopTime = 5;         // hit-stop frames given to an object it damages
    float Damage = 1.0f;
    float Stun = 50.0f;
    float Speed = 0;
    float Angle = 0;
    float Radius = 15.0f;  // pixels
    int Element = 0;       // given to the object it hits (5 = ice)
    float X = 0, Y = 0;
};
