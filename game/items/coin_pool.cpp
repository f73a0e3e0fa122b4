// The coins' pool, CharacterManager::Coins: its filling, the throw and the coins' collision pass (the calls
// of game/core/object_pools.h). The activation pass never frees a coin: the pool recycles them.
#include <cstddef>

#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "game/core/object_pools.h"
#include "game/items/coin.h"

using std::size_t;

void coins::Fill(CharacterManager& m) { pool::Fill(m.Coins, CharacterManager::CoinLimit + 1); }

void coins::Free(CharacterManager& m) { pool::Free(m.Coins); }

void coins::Drop(CharacterManager& m, float x, float y, int kind, float vx, float vy) {
    if (m.Coins.empty()) return;
    constexpr int limit = CharacterManager::CoinLimit;
    m.CoinCursor = pool::ProbeObject(m.Coins, m.CoinCursor, limit, 2);
    Coin& c = *m.Coins[static_cast<size_t>(m.CoinCursor)];
    c.Param = kind;
    c.Frame = 0;
    c.AnimCounter = 0;
    c.DrawAngle = RandomAngle();
    c.IsActive = 1;
    c.SetPosition(x, y);
    c.Vx = vx;
    c.Vy = vy;
    if (kind == 1) c.VanishOffScreen = 0;
    m.CoinCursor = pool::Step(m.CoinCursor, limit);
}

void coins::UpdateCollisions(CharacterManager& m) {
    for (Coin* c : m.Coins) {
        if (!c->IsActive) continue;
        c->ClearContactFlags();
        c->CheckCollision();
    }
}
