// The enemy shots' pool, CharacterManager::EnemyBullets: its filling, the launch, the end of shots off
// screen, the clear and the hit test of an object against the shots (the calls of game/core/object_pools.h).
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "game/core/character_manager.h"
#include "game/core/enemy_object_base.h"
#include "game/core/object_kit.h"
#include "game/core/object_pools.h"
#include "game/enemies/enemy_bullet.h"
#include "game/state/game_state.h"

using std::size_t;

void enemy_bullets::Fill(CharacterManager& m) {
    pool::Fill(m.EnemyBullets, CharacterManager::EnemyBulletLimit + 1);
}

void enemy_bullets::Free(CharacterManager& m) { pool::Free(m.EnemyBullets); }

void enemy_bullets::Launch(CharacterManager& m, float x, float y, int move, int shotKind, float speed,
                           float angle, float step, float life, float turnDelay, int stayFlag, float power) {
    if (m.EnemyBullets.empty()) return;
    constexpr int limit = CharacterManager::EnemyBulletLimit;
    m.EnemyBulletCursor = pool::ProbeObject(m.EnemyBullets, m.EnemyBulletCursor, limit, 3);
    EnemyBullet& b = *m.EnemyBullets[static_cast<size_t>(m.EnemyBulletCursor)];
    b.State = move;
    b.Dir = shotKind;
    b.Element = 0;
    // Launch sounds share one cooldown per group, so a volley plays once.
    if ((shotKind >= 4 && shotKind <= 11) || shotKind == 36) {
        g_SoundCooldown.PlaySeWithCooldown(0);
    } else if (shotKind >= 12 && shotKind <= 23) {
        g_SoundCooldown.PlaySeWithCooldown(1);
    } else if (shotKind >= 24 && shotKind <= 35) {
        g_SoundCooldown.PlaySeWithCooldown(2);
    }
    b.VanishOffScreen = stayFlag != 1 ? 1 : 0;
    b.NoContact = 0;
    b.SparkDone = 0;
    b.HurtsPlayer = 1;
    b.SparkleHold = 0;  // a recycled shot that ended in water must not start wet
    b.Frame = 0;
    b.AnimCounter = 0;
    b.Distance = 0;
    b.DrawAngle = 0;
    b.IsActive = 1;
    b.X = b.DrawX = x;
    b.Y = b.DrawY = y;
    b.Vx = speed;
    b.Vy = 0;
    b.Spare = 0;
    b.Angle16 = Trunc(angle);
    b.ParamG = step;
    b.RespawnParam = life;
    b.ParamD = Trunc(turnDelay);
    // A shot that once hit a damageable object lost its one HP; every launch is a fresh shot.
    b.Hp = 1.0f;
    const int hazard = g_GameState.HazardLevel;
    b.ShotPower = power == 1.0f ? (hazard < INT32_MAX ? hazard + 1 : hazard) : Trunc(power);
    b.Alpha = 250;
    m.EnemyBulletCursor = pool::Step(m.EnemyBulletCursor, limit);
}

void enemy_bullets::EndOffScreen(CharacterManager& m, float cameraX, float cameraY, float viewRight) {
    for (EnemyBullet* b : m.EnemyBullets) {
        if (!b->IsActive || !b->VanishOffScreen) continue;
        if (b->DrawX <= cameraX - 300 || b->DrawX > viewRight + 300 || b->DrawY <= cameraY - 300 ||
            b->DrawY > cameraY + 1020) {
            b->End();
        }
    }
}

void enemy_bullets::Clear(CharacterManager& m) {
    for (EnemyBullet* b : m.EnemyBullets) {
        b->Frame = 0;
        b->AnimCounter = 0;
        b->State = 0;
        b->Dir = 0;
        b->HurtsPlayer = 0;
        b->IsActive = 0;
    }
}

void enemy_bullets::HitTest(cEnemyObjectBase& o) {
    o.ShotHit = 0;
    auto& bullets = cCharacterManagerObj.EnemyBullets;
    const size_t n = std::min<size_t>(bullets.size(), CharacterManager::EnemyBulletLimit);
    for (size_t i = 0; i < n; ++i) {
        EnemyBullet& b = *bullets[i];
        if (!b.IsActive || b.Element <= 0 || !o.TouchedByShot(b.DrawX, b.DrawY, b.Radius, true)) continue;
        o.HitElement = b.Element;
        if (o.Damageable) b.Hp -= 1;
        o.ShotHit = 1;
        o.HitX = b.X;
        o.HitY = b.Y;
        o.KnockAngle = GetAngleF(o.DrawX - b.X, o.DrawY - b.Y);
    }
}
