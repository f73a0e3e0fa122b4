// The single object-and-effect manager (least form until the stage play is built): the five pools
// filled at game start and the effect spawner.
#pragma once

#include <vector>

#include "game/coin.h"
#include "game/effect.h"
#include "game/enemies/enemy_bullet.h"
#include "game/player/player_bullet.h"

class CharacterManager {
public:
    ~CharacterManager();

    // Pool limits; each pool holds limit + 1 objects.
    static constexpr int EffectLimit = 2400;
    static constexpr int BackgroundEffectLimit = 300;
    static constexpr int EnemyBulletLimit = 600;
    static constexpr int PlayerShotLimit = 200;
    static constexpr int CoinLimit = 500;

    // Fills each pool with limit + 1 objects in their default state (game start). A second call does
    // nothing.
    void FillPools();
    // Deletes every effect of Effects and empties it (shutdown).
    void ReleaseEffects();

    // Starts an effect in Effects (world pixels, 16-bit angle, alpha 0-255, frames). Never fails: a
    // crowded pool recycles a busy effect.
    void CreateEffect(float x, float y, int kind, float speed, int angle, int sprite, int alpha, int alphaStep,
                      float scale, float scaleStep, int life);

    int EffectCursor = 0;
    std::vector<cEffect*> Effects;
    std::vector<cEffect*> BackgroundEffects;
    std::vector<EnemyBullet*> EnemyBullets;
    std::vector<cPlayerBullet*> PlayerShots;
    std::vector<Coin*> Coins;
};

extern CharacterManager cCharacterManagerObj;
