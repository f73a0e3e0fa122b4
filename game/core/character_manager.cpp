// The object-and-effect manager: the effect pools and their spawners, the activation, sweep, collision and
// effect passes. The pools of the enemy shots, coins and heroine's shots are run by the floors of their
// classes (object_pools.h); the manager calls them in its passes.
#include "game/core/character_manager.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <iterator>

#include "game/core/object_pools.h"
#include "game/core/stage_boss.h"
#include "game/effects/effect_spawn.h"
#include "game/stage/camera.h"
#include "game/state/game_state.h"

using std::size_t;

CharacterManager cCharacterManagerObj;

namespace {

// Kinds whose effect stays active wherever it is (the spawn sets Keep), per pool.
constexpr int kKeptEffectKinds[] = {EffectKind::Beam,       EffectKind::BlockPiece,    EffectKind::SpinGlow,
                                    EffectKind::PaleSwirl,  EffectKind::ExpandingRing, EffectKind::Twinkle,
                                    EffectKind::HurtTint,   EffectKind::ScanLine,      EffectKind::BlueFleck,
                                    EffectKind::ResultHalo, EffectKind::BossBanner};
constexpr int kKeptBackgroundEffectKinds[] = {
    EffectKind::Beam,          EffectKind::BlockPiece, EffectKind::SpinGlow,
    EffectKind::ExpandingRing, EffectKind::GlowMote,   EffectKind::Twinkle,
    EffectKind::HurtTint,      EffectKind::ScanLine,   EffectKind::BlueFleck};

template <size_t N>
bool IsIn(const int (&kinds)[N], int kind) {
    return std::find(std::begin(kinds), std::end(kinds), kind) != std::end(kinds);
}

// The effect probe: four steps past Active effects, then one past a kept one.
int ProbeEffect(const std::vector<cEffect*>& pool, int cursor, int limit) {
    cursor = pool::Wrap(cursor, limit);
    for (int i = 0; i < 4; ++i) {
        if (pool[static_cast<size_t>(cursor)]->Active) cursor = pool::Step(cursor, limit);
    }
    if (pool[static_cast<size_t>(cursor)]->Keep) cursor = pool::Step(cursor, limit);
    return cursor;
}

// The common start of both effect creators: the probed slot of the pool, its counters and rotation at 0, the
// 40 x 40 half window, active with its kind at (x, y), kept when its kind is one of `kept`. The cursor moves
// on past the slot.
template <size_t N>
cEffect& StartEffect(std::vector<cEffect*>& pool, int& cursor, int limit, const int (&kept)[N], int kind,
                     float x, float y) {
    cursor = ProbeEffect(pool, cursor, limit);
    cEffect& e = *pool[static_cast<size_t>(cursor)];
    e.Frame = 0;
    e.PauseFrame = 0;
    e.Rotation = 0;
    e.WindowHalfWidth = 40;
    e.WindowHalfHeight = 40;
    e.Active = 1;
    e.Kind = kind;
    e.X = x;
    e.Y = y;
    e.Keep = IsIn(kept, kind) ? 1 : 0;
    cursor = pool::Step(cursor, limit);
    return e;
}

// a <= v < b
bool Inside(float v, float a, float b) { return a <= v && v < b; }

// Objects of a list by index, re-reading the size each step (a visit may append).
template <class F>
void ForEachObject(std::vector<std::unique_ptr<cEnemyObjectBase>>& list, F&& visit) {
    for (size_t i = 0; i < list.size(); ++i) visit(*list[i]);
}

}  // namespace

CharacterManager::~CharacterManager() {
    // Objects first: a dying object may still reach into the pools.
    Objects.clear();
    WorldMapObjects.clear();
    MapHitObjects.clear();
    pool::Free(Effects);
    pool::Free(BackgroundEffects);
    enemy_bullets::Free(*this);
    player_shots::Free(*this);
    coins::Free(*this);
}

void CharacterManager::FillPools() {
    if (!Effects.empty() || !PlayerShots.empty()) return;
    pool::Fill(Effects, EffectLimit + 1);
    pool::Fill(BackgroundEffects, BackgroundEffectLimit + 1);
    player_shots::Fill(*this);
    enemy_bullets::Fill(*this);
    coins::Fill(*this);
}

void CharacterManager::ReleaseEffects() { pool::Free(Effects); }

void CharacterManager::CreateEffect(float x, float y, int kind, float speed, int angle, int sprite, int alpha,
                                    int alphaStep, float scale, float scaleStep, int life) {
    if (Effects.empty()) return;
    cEffect& e = StartEffect(Effects, EffectCursor, EffectLimit, kKeptEffectKinds, kind, x, y);
    e.Speed = speed;
    e.Angle = static_cast<float>(angle);
    e.Sprite = static_cast<uint16_t>(sprite & 0xFFFF);
    e.Value2 = static_cast<float>(sprite);
    e.Alpha = alpha;
    e.AlphaStep = alphaStep;
    e.Scale = scale;
    e.ScaleStep = scaleStep;
    e.Life = life;
}

void SpawnEffect(const stEffectSpawn& e) {
    cCharacterManagerObj.CreateEffect(e.x, e.y, e.kind, e.speed, e.angle, e.sprite, e.alpha, e.alphaStep,
                                      e.scale, e.scaleStep, e.life);
}

void CharacterManager::CreateBackgroundEffect(float x, float y, int kind, float value1, float angle,
                                              float value2, float value3, float value4) {
    if (BackgroundEffects.empty()) return;
    cEffect& e = StartEffect(BackgroundEffects, BackgroundEffectCursor, BackgroundEffectLimit,
                             kKeptBackgroundEffectKinds, kind, x, y);
    e.Alpha = 255;
    e.Angle = angle;
    e.Value1 = value1;
    e.Value2 = value2;
    e.Value3 = value3;
    e.Value4 = value4;
}

void CharacterManager::CreateEnemyBullet(float x, float y, int move, int shotKind, float speed, float angle,
                                         float step, float life, float turnDelay, int stayFlag, float power) {
    enemy_bullets::Launch(*this, x, y, move, shotKind, speed, angle, step, life, turnDelay, stayFlag, power);
}

void CharacterManager::CreatePlayerShot(float x, float y, int weapon, float a, float b, float c) {
    player_shots::Launch(*this, x, y, weapon, a, b, c);
}

void CharacterManager::DropCoin(float x, float y, int kind, float vx, float vy) {
    coins::Drop(*this, x, y, kind, vx, vy);
}

void CharacterManager::UpdateActivation() {
    ChipGrid.Verify(MapHitObjects);
    const float cx = g_Camera.X;
    const float cy = g_Camera.Y;
    const float viewRight = g_GameState.ViewRight;
    const bool timeStopped = g_GameState.TimeStopFrames > 0;

    ForEachObject(Objects, [&](cEnemyObjectBase& o) {
        if (o.AlwaysActive) {
            if (o.Damageable && o.Hp <= 0) return;
            o.IsActive = 1;
            if (!timeStopped) CountUp(o.Frame);
            return;
        }
        // The right margin is 60 px, the others 120.
        if (Inside(o.DrawX, cx - 120 - o.HalfWidth, cx + 1340 + o.HalfWidth) &&
            Inside(o.DrawY, cy - 120 - o.HalfHeight, cy + 840 + o.HalfHeight)) {
            if (o.ActivateScroll) o.MoveWithScroll();
            o.IsActive = 1;
        }
        if (!o.IsActive) return;
        if (o.HitStop <= 0 && !timeStopped) CountUp(o.Frame);
        const float m = static_cast<float>(o.ExtraMargin);
        if (o.DrawX <= cx - 1200 - m || o.DrawX > cx + 2480 + m || o.DrawY <= cy - o.HalfHeight - 1000 - m ||
            o.DrawY > cy + 1720 + o.HalfHeight + m) {
            o.IsActive = 0;
        }
    });

    for (const auto& chip : MapHitObjects) {
        const float w = static_cast<float>(chip->HalfWidth);
        const float h = static_cast<float>(chip->HalfSize);
        chip->IsActive =
            Inside(chip->X, cx - 120 - w, cx + 1400 + w) && Inside(chip->Y, cy - 120 - h, cy + 840 + h);
    }

    // Free slots are tested too: one whose last position is in the window reads Active with Kind 0.
    for (std::vector<cEffect*>* pool : {&Effects, &BackgroundEffects}) {
        for (cEffect* e : *pool) {
            if (e->Keep) {
                e->Active = 1;
                continue;
            }
            const float w = static_cast<float>(e->WindowHalfWidth);
            const float h = static_cast<float>(e->WindowHalfHeight);
            if (Inside(e->X, cx - 40 - w, cx + 1350 + w) && Inside(e->Y, cy - 40 - h, cy + 780)) {
                e->Active = 1;
            } else {
                e->Active = 0;
                e->Kind = 0;
            }
        }
    }

    enemy_bullets::EndOffScreen(*this, cx, cy, viewRight);
    player_shots::VanishOffScreen(*this, cx, cy, viewRight);

    // Coins are never freed here: the pool recycles them.

    if (cEnemyObjectBase* stageBoss = StageBoss()) {
        cEnemyObjectBase& boss = *stageBoss;
        if (Inside(boss.DrawX, cx - 40 - boss.HalfWidth, cx + 1350 + boss.HalfWidth) &&
            Inside(boss.DrawY, cy - 40 - boss.HalfHeight, cy + 780)) {
            boss.IsActive = 1;
        }
    }
}

void CharacterManager::RemoveDeadObjects() {
    std::erase_if(Objects, [](const std::unique_ptr<cEnemyObjectBase>& o) { return o->IsDead != 0; });
    std::erase_if(MapHitObjects,
                  [](const std::unique_ptr<cMapHitObjectBase>& c) { return c->RemoveFlag != 0; });
}

void CharacterManager::UpdateLiveObjectCollisions() {
    ChipGrid.Verify(MapHitObjects);
    // A respawning object waits with Frame below 1 and takes no part.
    auto takesPart = [](const cEnemyObjectBase& o) {
        return o.IsActive && o.Hp > 0 && !(o.Respawns && o.Frame < 1);
    };
    ForEachObject(Objects, [&](cEnemyObjectBase& o) {
        if (takesPart(o)) o.ClearContactFlags();
    });
    // Water first, so that everything tested after it sees this frame's water contact.
    ForEachObject(Objects, [&](cEnemyObjectBase& o) {
        if (takesPart(o) && o.Kind == 12) o.CheckCollision();
    });
    ForEachObject(Objects, [&](cEnemyObjectBase& o) {
        if (takesPart(o) && o.Kind != 12) o.CheckCollision();
    });
}

void CharacterManager::UpdateCoinCollisions() { coins::UpdateCollisions(*this); }

void CharacterManager::DrawEffects() {
    // A time stop freezes PauseFrame and the Slow spell halves its pace; Frame always runs.
    const bool pauseRuns = g_GameState.TimeStopFrames <= 0 && g_GameState.SlowFrames % 2 == 0;
    for (cEffect* e : Effects) {
        if (!e->Active) continue;
        if (pauseRuns) ++e->PauseFrame;
        e->UpdateAndDraw();
    }
    for (cEffect* e : BackgroundEffects) {
        if (!e->Active) continue;
        ++e->PauseFrame;
        e->UpdateAndDraw();
    }
}

void CharacterManager::DrawWorldMapObjects() {
    ForEachObject(WorldMapObjects, [](cEnemyObjectBase& o) {
        if (!o.IsActive) return;
        ++o.AnimCounter;
        o.Draw();
    });
}

void CharacterManager::ClearEffects() {
    for (cEffect* e : Effects) {
        e->Frame = 0;
        e->PauseFrame = 0;
        e->Alpha = 255;
        e->Active = 0;
        e->Keep = 0;
        e->Kind = 0;
    }
}

void CharacterManager::ClearEnemyBullets() { enemy_bullets::Clear(*this); }

void CharacterManager::ResetPlayerShots() { player_shots::Reset(*this); }

int CharacterManager::CountLiveEnemies() const {
    int count = 0;
    for (const auto& o : Objects) {
        if (o->IsActive && o->Damageable && o->Hp > 0 && o->Kind != 421) ++count;
    }
    return count;
}
