// The object manager's pools of classes that live on higher floors: the enemy shots (game/enemies/), the
// coins (game/items/) and the heroine's shots (game/player/). CharacterManager holds them by pointer and
// hands each pool's share of its work (filling and emptying the pool, the spawner, the activation and
// collision passes, the clear) to the functions below; the floor that owns a pooled class defines them, in
// game/enemies/enemy_bullet_pool.cpp, game/items/coin_pool.cpp and game/player/player_bullet_pool.cpp, so the
// core names nothing else of those classes. The probe and the fill that every pool shares come first.
#pragma once

#include <cstddef>
#include <vector>

class CharacterManager;
class cEnemyObjectBase;

namespace pool {

// Puts `count` objects in their default state into `pool`.
template <class T>
void Fill(std::vector<T*>& pool, int count) {
    pool.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) pool.push_back(new T());
}

// Deletes every object of `pool` and empties it.
template <class T>
void Free(std::vector<T*>& pool) {
    for (T* p : pool) delete p;
    pool.clear();
}

// The cursor after one step of a probe: wraps to 0 on reaching the limit.
inline int Step(int cursor, int limit) { return cursor + 1 >= limit ? 0 : cursor + 1; }
// A cursor outside 0..limit - 1 starts again at 0.
inline int Wrap(int cursor, int limit) { return (cursor < 0 || cursor >= limit) ? 0 : cursor; }

// The probe of the object pools: `steps` steps past objects in use (IsActive).
template <class T>
int ProbeObject(const std::vector<T*>& pool, int cursor, int limit, int steps) {
    cursor = Wrap(cursor, limit);
    for (int i = 0; i < steps; ++i) {
        if (pool[static_cast<std::size_t>(cursor)]->IsActive) cursor = Step(cursor, limit);
    }
    return cursor;
}

}  // namespace pool

// The enemy shots, CharacterManager::EnemyBullets (game/enemies/enemy_bullet_pool.cpp).
namespace enemy_bullets {
// EnemyBulletLimit + 1 shots; Free deletes them.
void Fill(CharacterManager& m);
void Free(CharacterManager& m);
// CharacterManager::CreateEnemyBullet.
void Launch(CharacterManager& m, float x, float y, int move, int shotKind, float speed, float angle,
            float step, float life, float turnDelay, int stayFlag, float power);
// The activation pass's part: ends the live shots that may leave the screen and lie 300 px or more outside
// the view around the camera at (cameraX, cameraY), whose right edge is viewRight (world pixels).
void EndOffScreen(CharacterManager& m, float cameraX, float cameraY, float viewRight);
// CharacterManager::ClearEnemyBullets.
void Clear(CharacterManager& m);
// cEnemyObjectBase::HitTestEnemyShots of the base: the live shots of an element that touch `o`.
void HitTest(cEnemyObjectBase& o);
}  // namespace enemy_bullets

// The coins, CharacterManager::Coins (game/items/coin_pool.cpp).
namespace coins {
// CoinLimit + 1 coins; Free deletes them.
void Fill(CharacterManager& m);
void Free(CharacterManager& m);
// CharacterManager::DropCoin.
void Drop(CharacterManager& m, float x, float y, int kind, float vx, float vy);
// CharacterManager::UpdateCoinCollisions.
void UpdateCollisions(CharacterManager& m);
}  // namespace coins

// The heroine's shots, CharacterManager::PlayerShots (game/player/player_bullet_pool.cpp).
namespace player_shots {
// PlayerShotLimit + 1 shots; Free deletes them.
void Fill(CharacterManager& m);
void Free(CharacterManager& m);
// CharacterManager::CreatePlayerShot.
void Launch(CharacterManager& m, float x, float y, int weapon, float a, float b, float c);
// The activation pass's part: ends the live shots 150 px (200 px above and below) or more outside the view
// around the camera at (cameraX, cameraY), whose right edge is viewRight (world pixels).
void VanishOffScreen(CharacterManager& m, float cameraX, float cameraY, float viewRight);
// CharacterManager::ResetPlayerShots.
void Reset(CharacterManager& m);
// cEnemyObjectBase::HitTestPlayerShots of the base: every live shot that touches `o` hits it.
void HitTest(cEnemyObjectBase& o);
}  // namespace player_shots
