// Shared pieces of the enemy and enemy-shot tests: chip maps from text rows, the heroine put in place,
// objects added to the list, watches over what a step creates (objects, pooled shots, effects), and
// recording stand-ins for the water, the decoy and the boss.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <memory>
#include <string_view>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

#include "game/bosses/boss_base.h"
#include "game/core/character_manager.h"
#include "game/core/enemy_object_base.h"
#include "game/enemies/enemy_bullet.h"
#include "game/player/player.h"
#include "game/scene/game_state.h"
#include "game/stage/map.h"
#include "tests/support/game_fixture.h"

namespace testsupport {

// Map chips from text: '#' a solid chip (1), '=' a platform (200), anything else empty. Character c of
// row r is grid cell (col0 + c, row0 + r), whose box is 40 px from (40 x column, 40 x row). The map grows
// to hold every row given (at least 1280 x 720), and the edge flags are worked out as a stage load does.
inline void LoadChipMap(std::initializer_list<std::string_view> rows, int col0 = 0, int row0 = 0) {
    CharacterManager& cm = cCharacterManagerObj;
    int r = row0;
    for (std::string_view row : rows) {
        for (size_t c = 0; c < row.size(); ++c) {
            const int col = col0 + static_cast<int>(c);
            if (row[c] == '#') cm.CreateMapHitObject(col, r, 1);
            if (row[c] == '=') cm.CreateMapHitObject(col, r, 200);
            g_Map.WidthPx = std::max({g_Map.WidthPx, 1280, 40 * (col + 1)});
        }
        g_Map.HeightPx = std::max({g_Map.HeightPx, 720, 40 * (r + 1)});
        ++r;
    }
    cm.UpdateMapHitObjectEdges();
}

// The heroine at (x, y) this frame and the last, on the stage and not invincible.
inline void PlaceHeroine(float x, float y) {
    g_Player.X = g_Player.PrevX = x;
    g_Player.Y = g_Player.PrevY = y;
}

// Puts an object into the live list at (x, y), active, with the next id, and returns it.
template <class T>
T& AddObject(std::unique_ptr<T> object, float x, float y) {
    T& o = *object;
    o.Id = cCharacterManagerObj.NextObjectId++;
    o.SetPosition(x, y);
    o.IsActive = 1;
    cCharacterManagerObj.Objects.push_back(std::move(object));
    return o;
}

// Made by the factory as a stage creates it (start active) and returned.
inline cEnemyObjectBase& Spawn(int type, float x, float y, int param = 0, float speed = 0, float angle = 0,
                               float param2 = 0) {
    g_Scene = eScene::InGame;
    return *Spawn({.x = x,
                   .y = y,
                   .type = type,
                   .param = param,
                   .speed = speed,
                   .angle = angle,
                   .param2 = param2,
                   .startActive = 1.0f});
}

// A type id and the class the factory makes for it.
struct stIdClass {
    int type;
    std::type_index cls;
};

// Each id, made by the factory as a stage makes it, is an object of its row's class.
inline void ExpectIdsMakeTheirClasses(std::initializer_list<stIdClass> rows) {
    for (const stIdClass& row : rows) {
        SCOPED_TRACE(row.type);
        const cEnemyObjectBase& o = Spawn(row.type, 500, 300);
        EXPECT_EQ(std::type_index(typeid(o)), row.cls);
    }
}

// An object that does nothing: keeps the object list from being empty (a play frame restarts a stage
// whose list is empty).
class InertStandIn : public cEnemyObjectBase {
public:
    void Act() override {}
    void CheckCollision() override {}
    void Draw() override {}
};

// The in-game scene in play past its first frame, so that g_GameState.Update() runs whole play frames; the
// heroine holds still where she is (no input, flying back) until a test lets her move.
inline void EnterPlay() {
    g_Scene = eScene::InGame;
    g_GameState.SubState = g_GameState.PrevSubState = eGameSubState::Play;
    g_GameState.StateFrames = 5;
    g_GameState.BalloonOpen = 1;  // no chatter balloon
    g_Player.ControlFrozen = 1;
    g_Player.Returning = 1;
    g_SaveData.Lives[g_SaveData.CurrentSlot()] = 10;
    // A map of at least one screen, so that the camera's follow keeps the view at (0, 0) for a heroine on it.
    g_Map.WidthPx = std::max(g_Map.WidthPx, 1280);
    g_Map.HeightPx = std::max(g_Map.HeightPx, 720);
    if (cCharacterManagerObj.Objects.empty()) AddObject(std::make_unique<InertStandIn>(), -1000, -1000);
}

// What the object list gained since the watch was made (objects taken out by a sweep are not followed).
class ObjectWatch {
public:
    ObjectWatch() : m_Mark(cCharacterManagerObj.Objects.size()) {}
    std::vector<cEnemyObjectBase*> New(int kind = -1) const {
        std::vector<cEnemyObjectBase*> out;
        const auto& list = cCharacterManagerObj.Objects;
        for (size_t i = m_Mark; i < list.size(); ++i) {
            if (kind == -1 || list[i]->Kind == kind) out.push_back(list[i].get());
        }
        return out;
    }

private:
    size_t m_Mark;
};

// The pooled enemy shots in use, in pool order.
inline std::vector<EnemyBullet*> ActiveShots() {
    std::vector<EnemyBullet*> out;
    for (EnemyBullet* b : cCharacterManagerObj.EnemyBullets) {
        if (b->IsActive) out.push_back(b);
    }
    return out;
}

// Running effects of a kind in the main effect pool.
inline int CountEffects(int kind) {
    int n = 0;
    for (const cEffect* e : cCharacterManagerObj.Effects) n += e->Active && e->Kind == kind ? 1 : 0;
    return n;
}

// A pool of water (kind 12) standing in for the real one: each collision pass it marks the pooled shots
// and the objects whose draw position lies inside its box, as the water does (InWater, frames in water).
class WaterStandIn : public cEnemyObjectBase {
public:
    WaterStandIn(float halfWidth, float halfHeight) {
        Kind = 12;
        HalfWidth = halfWidth;
        HalfHeight = halfHeight;
        NoContact = 1;
    }
    void Act() override {}
    void CheckCollision() override {
        for (EnemyBullet* b : cCharacterManagerObj.EnemyBullets) {
            if (b->IsActive && Inside(b->DrawX, b->DrawY)) b->SparkleHold = 1;
        }
        for (auto& o : cCharacterManagerObj.Objects) {
            if (o.get() == this || !Inside(o->DrawX, o->DrawY)) continue;
            o->SparkleHold = 1;
            o->SparkleTimer = std::max(o->SparkleTimer, 0) + 1;
        }
    }
    void Draw() override {}
    bool Inside(float x, float y) const {
        return x >= X - HalfWidth && x <= X + HalfWidth && y >= Y - HalfHeight && y <= Y + HalfHeight;
    }
};

// The heroine's decoy (kind 500): enemies aim at it while it is active.
class DecoyStandIn : public cEnemyObjectBase {
public:
    DecoyStandIn() { Kind = 500; }
    void Act() override {}
    void CheckCollision() override {}
    void Draw() override {}
};

// A boss in battle that records the hits it receives.
class BossStandIn : public cBossBase {
public:
    BossStandIn() {
        BossState = static_cast<int>(eBossState::Battle);
        IsActive = 1;
        Radius = 40;
    }
    void ReceiveDamage(float damage, float stun) override { Hits.push_back({damage, stun}); }
    void Act() override {}
    void CheckCollision() override {}
    void Draw() override {}
    std::vector<std::pair<float, float>> Hits;
};

}  // namespace testsupport
