// The single owner of everything in a stage besides the heroine and the boss: the stage objects, the map
// chips' hit boxes, the world-map objects and the five pools, with the spawners and the per-frame passes.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "game/core/enemy_object_base.h"
#include "game/core/object_spawn.h"
#include "game/effects/effect.h"
#include "game/stage/map_chip_grid.h"
#include "game/stage/map_hit_object_base.h"

// The pooled classes live on the floors of their owners (the enemy shots, the coins, the heroine's shots);
// the manager holds them by pointer, and the files that walk a pool include its class's header.
class Coin;
class EnemyBullet;
class cPlayerBullet;

// Pools: filled once at game start with limit + 1 objects, never destroyed during the run. A pooled object
// is in use while its active flag is set. The spawners probe from their cursor, stepping past a few busy
// objects, then take the one they stand on even when it is busy: a spawn never fails and never allocates.
// The effect, background-effect, enemy-bullet and coin cursors wrap to 0 on reaching the limit, so the last
// object of those pools is never handed out (the passes still visit it).
//
// Passes walk the object lists by index and re-read the size each step: an object may append another
// during a pass (a shot test can drop a medal), and the newcomer is visited in the same pass. Only
// RemoveDeadObjects (and the stage clear-out) take objects out of the lists.
class CharacterManager {
public:
    CharacterManager() = default;
    CharacterManager(const CharacterManager&) = delete;
    CharacterManager& operator=(const CharacterManager&) = delete;
    ~CharacterManager();

    static constexpr int EffectLimit = 2400;
    static constexpr int BackgroundEffectLimit = 300;
    static constexpr int EnemyBulletLimit = 600;
    static constexpr int PlayerShotLimit = 200;
    static constexpr int CoinLimit = 500;
    // Most live stage objects (Objects): as many as a map may hold (kMaxMapObjects of the stage reader). A
    // frame's work grows with the square of the objects in one place, and spawners could otherwise add
    // objects without end. The pickups that carry the heroine's progress are made beyond it
    // (MadeBeyondLimit), up to PickupsBeyondLimit more.
    static constexpr size_t ObjectLimit = 2000;
    // How many objects past ObjectLimit the pickups of MadeBeyondLimit may take Objects: room for what a
    // boss, a block or a defeat hands out on a full stage. A twentieth of the bound, so a full stage's
    // frame does at most about a tenth more work. The makers that repeat (the medal makers, the spawn
    // zones) stop at ObjectLimit and never use this room; only a shop's paid medal (SpawnPaidPickup) is
    // made past it.
    static constexpr size_t PickupsBeyondLimit = 100;
    // Whether an object of this type id is made while Objects holds ObjectLimit (up to PickupsBeyondLimit
    // more): the pickups that carry what the heroine paid for or earned, of the classes MagicMedal (a
    // shop's, a boss's, a block's or a knocked-out spell), OneUP and LifeUP (type 430 among them, the hearts
    // of defeat). A spawn zone or a medal maker set to make one stops at ObjectLimit (create_enemy_zone.cpp,
    // medals.cpp).
    static bool MadeBeyondLimit(int type);

    // Fills each pool with limit + 1 objects in their default state (game start). A second call does
    // nothing.
    void FillPools();
    // Deletes every effect of Effects and empties it (shutdown).
    void ReleaseEffects();

    // Makes a stage object by type id (eObjectType) at (x, y), world pixels, and stores the int parameter
    // and the fourteen spawn values s1-s14 (speed, angle, second parameter, D, E, F, A, B, C, G, then the
    // respawn, scroll, always-active and start-active floats). The object goes into Objects during play,
    // into WorldMapObjects on the world map; a boss id fills g_Boss. Unknown ids make nothing, and so
    // does an object for Objects while it holds ObjectLimit (logged once a stage, no id spent), but for the
    // pickups of MadeBeyondLimit, refused only from ObjectLimit + PickupsBeyondLimit.
    void CreateObject(float x, float y, int type, int param, float s1, float s2, float s3, int s4, int s5,
                      int s6, int s7, int s8, int s9, float s10, float s11, float s12, float s13, float s14);
    // The same with the spawn values named (object_spawn.h): SpawnObject({.x = x, .y = y, .type = t,
    // .speed = 3.0f, .startActive = 1.0f}) is CreateObject(x, y, t, 0, 3.0f, 0, ..., 0, 1.0f).
    void SpawnObject(const stObjectSpawn& spawn);
    // SpawnObject for a pickup the heroine has paid for (the spell shop's medal): made at any count of
    // Objects, since the shop has taken the coins by then. What bounds these is their price (50 coins a
    // medal) and their lifetime.
    void SpawnPaidPickup(const stObjectSpawn& spawn);

    // Starts an effect in Effects (world pixels, pixels per frame, 16-bit angle, alpha 0-255, frames).
    // Fields it does not name (Value1, Value3, Value4, Vy, the tint) keep what the slot's previous effect
    // left. The talk scripts call it as CreateEffect on cCharacterManagerObj with these eleven numbers.
    void CreateEffect(float x, float y, int kind, float speed, int angle, int sprite, int alpha,
                      int alphaStep, float scale, float scaleStep, int life);
    // Starts an effect in BackgroundEffects (the stage background's ambient effects). Leaves Speed, Scale,
    // ScaleStep, AlphaStep, Sprite, Life, Vy and the tint as the slot had them.
    void CreateBackgroundEffect(float x, float y, int kind, float value1, float angle, float value2,
                                float value3, float value4);
    // Fires a pooled enemy shot: move = its motion mode, shotKind = its look and per-kind behaviour, speed in
    // pixels per frame, angle in 16-bit units, step = acceleration or turn per frame, life in frames (0 = the
    // shot's default), turnDelay = the frame from which a turning shot turns, stayFlag 1 = not freed off
    // screen, power = strength (exactly 1.0 means the stage's hazard level + 1).
    void CreateEnemyBullet(float x, float y, int move, int shotKind, float speed, float angle, float step,
                           float life, float turnDelay, int stayFlag, float power);
    // Launches a pooled player shot of weapon `weapon` at (x, y), world pixels; a, b and c are the weapon's
    // launch values (mostly speed in pixels per frame, 16-bit angle, and an extra value). The probe steps
    // past two live shots; when the third is live too nothing is launched. The cursor runs 0..200 and moves
    // on by one after every call.
    void CreatePlayerShot(float x, float y, int weapon, float a, float b, float c);
    // Throws a pooled coin of kind 0, 1 or 2 from (x, y) with velocity (vx, vy), pixels per frame.
    void DropCoin(float x, float y, int kind, float vx, float vy);

    // The activation pass: switches objects, chips, effects and the boss on and off around the camera,
    // counts the active objects' frames, frees pooled shots that left the screen.
    void UpdateActivation();
    // Deletes the dead objects and the chips flagged for removal; the rest keep their order.
    void RemoveDeadObjects();
    // Contact reset, then the collision test: water (kind 12) first, then the others. Only active objects
    // with Hp above 0 that are not waiting to respawn take part.
    void UpdateLiveObjectCollisions();
    // Contact reset and collision test of every active coin.
    void UpdateCoinCollisions();
    // Updates and draws every active effect of Effects, then of BackgroundEffects.
    void DrawEffects();
    // Draws the active world-map objects.
    void DrawWorldMapObjects();
    // Frees every effect of Effects (the background pool is left alone).
    void ClearEffects();
    // Frees every enemy shot.
    void ClearEnemyBullets();
    // Frees every player shot.
    void ResetPlayerShots();
    // Builds the hit box of map chip `chip` at grid cell (column, row) (chips 0 and below make nothing),
    // marks its grid cells and appends it to MapHitObjects. The class comes from the chip number and,
    // for the 80-pixel chips, from g_Map's chip set.
    void CreateMapHitObject(int column, int row, int chip);
    // Recomputes the edge flag of the solid chips (after a stage change and after blocks appear or break).
    // One pass in linear time: an index of the solid chips not flagged for removal, then four look-ups a
    // chip, so the chips around a hole that a gimmick broke collide again.
    void UpdateMapHitObjectEdges();
    // Live objects that are active, damageable and above 0 HP, ice bullets (kind 421) not counted.
    int CountLiveEnemies() const;

    int NextObjectId = 0;  // id of the next object the factory makes; 0 at every stage load
    // An object refused at ObjectLimit was logged; cleared at every stage load.
    bool ObjectLimitLogged = false;
    int EffectCursor = 0;
    int BackgroundEffectCursor = 0;
    int EnemyBulletCursor = 0;
    int PlayerShotCursor = 0;
    int CoinCursor = 0;
    std::vector<cEffect*> Effects;
    std::vector<cEffect*> BackgroundEffects;
    std::vector<std::unique_ptr<cEnemyObjectBase>> Objects;  // live stage objects, in creation order
    std::vector<std::unique_ptr<cMapHitObjectBase>> MapHitObjects;
    // Broad phase over MapHitObjects for the objects' collision and ledge tests (refreshes itself).
    cMapChipGrid ChipGrid;
    std::vector<EnemyBullet*> EnemyBullets;
    std::vector<cPlayerBullet*> PlayerShots;
    std::vector<std::unique_ptr<cEnemyObjectBase>> WorldMapObjects;  // made on the title and the stage select
    std::vector<Coin*> Coins;

private:
    // SpawnObject and SpawnPaidPickup: `paid` makes the object at any count of Objects.
    void Spawn(const stObjectSpawn& spawn, bool paid);
};

extern CharacterManager cCharacterManagerObj;
