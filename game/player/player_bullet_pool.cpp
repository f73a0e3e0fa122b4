// The heroine's shots' pool, CharacterManager::PlayerShots: its filling, the launch, the end of shots off
// screen, the reset and the hit test of an object against the shots (the calls of game/core/object_pools.h).
#include <algorithm>
#include <cstddef>

#include "game/core/character_manager.h"
#include "game/core/enemy_object_base.h"
#include "game/core/object_kit.h"
#include "game/core/object_pools.h"
#include "game/core/object_types.h"
#include "game/player/magic_kind.h"
#include "game/player/player_bullet.h"
#include "game/stage/heroine_view.h"
#include "game/state/game_state.h"

using std::size_t;

void player_shots::Fill(CharacterManager& m) {
    // PlayerShotLimit is the last valid index, not the count, hence the extra one.
    pool::Fill(m.PlayerShots, CharacterManager::PlayerShotLimit + 1);
}

void player_shots::Free(CharacterManager& m) { pool::Free(m.PlayerShots); }

// Tries the slot at the cursor and at most the two after it. If all three are in flight the new
// shot is dropped; a live shot is never overwritten. With the cursor at 10 and slots 10 and 11
// busy, slot 12 is tried and the next launch starts at 13.
void player_shots::Launch(CharacterManager& m, float x, float y, int weapon, float a, float b, float c) {
    // With no shots in the pool, the indexing below would read outside it.
    if (m.PlayerShots.empty()) return;
    // This probe runs 0..PlayerShotLimit, the last shot included.
    const auto step = [](int cursor) {
        return cursor + 1 > CharacterManager::PlayerShotLimit ? 0 : cursor + 1;
    };
    // A cursor outside the pool restarts at slot 0, so a bad stored value cannot become an index.
    int cursor = m.PlayerShotCursor < 0 || m.PlayerShotCursor > CharacterManager::PlayerShotLimit
                     ? 0
                     : m.PlayerShotCursor;
    for (int i = 0; i < 2; ++i) {
        // Once a free slot is found, the remaining pass leaves the cursor where it is.
        if (m.PlayerShots[static_cast<size_t>(cursor)]->Active) cursor = step(cursor);
    }
    cPlayerBullet& shot = *m.PlayerShots[static_cast<size_t>(cursor)];
    if (!shot.Active) shot.Launch(x, y, weapon, a, b, c);
    // The cursor moves on even when the shot was dropped, so the next launch does not begin with
    // the same busy slot.
    m.PlayerShotCursor = step(cursor);
}

// The margins are 150 px at the sides and 200 px above; the lower limit is a fixed 920 px below
// cameraY. viewRight is a world coordinate, not a width. The left and top limits count as outside,
// the right and bottom ones as inside: with cameraX 1000, a shot at 850 vanishes and one at 851
// stays.
void player_shots::VanishOffScreen(CharacterManager& m, float cameraX, float cameraY, float viewRight) {
    for (cPlayerBullet* s : m.PlayerShots) {
        if (!s->Active) continue;
        if (s->X <= cameraX - 150 || s->X > viewRight + 150 || s->Y <= cameraY - 200 ||
            s->Y > cameraY + 920) {
            s->Vanish();
        }
    }
}

// The shots are switched off directly, without Vanish. PlayerShotCursor keeps its value, which
// does no harm because a launch accepts any starting slot.
void player_shots::Reset(CharacterManager& m) {
    // The launch fills every field a shot reads, so the flag is all a reset needs.
    for (cPlayerBullet* s : m.PlayerShots) s->Active = 0;
}

void player_shots::HitTest(cEnemyObjectBase& o) {
    // Cleared first, so after the call the flag speaks of this pass only.
    o.ShotHit = 0;
    const float sign = SignF();
    const bool facesLeft = heroine::FacesLeft();
    auto& shots = cCharacterManagerObj.PlayerShots;
    // All 201 shots: the spawner hands out the last one too. By index: a knock-out appends a medal object.
    for (size_t i = 0; i < shots.size(); ++i) {
        cPlayerBullet& shot = *shots[i];
        if (!shot.Active || !o.TouchedByShot(shot.X, shot.Y, shot.Radius, false)) continue;
        // Recorded for any touch, even when the object is invincible or cannot be damaged. If
        // several shots touch in one pass, the last one in pool order leaves its values.
        o.HitElement = shot.Element;
        o.ShotHit = 1;
        o.HitX = shot.X;
        o.HitY = shot.Y;
        // This comes before the damage test, so an object that takes no damage still loses its
        // medals.
        if (shot.Kind == MagicKind::None && o.Medals >= 1) {
            // The plain shot knocks the object's medals out, as one magic medal thrown active.
            const float f = facesLeft ? 1.0f : 0.0f;
            g_GameState.HitStopFrames = 7;
            cCharacterManagerObj.SpawnObject({.x = o.DrawX + 20 - 40 * f,
                                              .y = o.DrawY - 18 * sign,
                                              .type = static_cast<int>(eObjectType::MagicMedal),
                                              .param = o.Medals,
                                              .speed = 5 - 10 * f,
                                              .angle = -7 * sign,
                                              .paramG = 900.0f,
                                              .startActive = 1.0f});
            // Cleared only after the spawn has read the count, and within this pass, so a second
            // plain shot in the same frame throws nothing more.
            o.Medals = 0;
            PlaySoundCooled(g_SeTuepoko, 9, 3);
            SpawnEffect({.x = o.DrawX,
                         .y = o.DrawY,
                         .kind = EffectKind::MedalBurst,
                         .angle = o.KnockAngle + 24768 + RandomBelow(16001)});
        }
        // The shot spends one of its hits only when this test passes; a mere touch costs it
        // nothing.
        if (o.Damageable && o.Invincible <= 0) {
            --shot.HitsLeft;
            SpawnEffect({.x = shot.X, .y = shot.Y, .kind = EffectKind::HitFlash});
            // The hit's sparks grow with the shot power, which a stage's number sets: at most what the effect
            // pool holds at once.
            const int sparks = std::min(o.ShotPower, CharacterManager::EffectLimit);
            for (int k = 0; k < sparks; ++k) {
                // 24768 to 40768 is half a turn plus or minus 8000, so these fly back against the
                // knock angle in a wide fan.
                const int angle = o.KnockAngle + 24768 + RandomBelow(16001);
                SpawnEffect({.x = shot.X,
                             .y = shot.Y,
                             .kind = EffectKind::PetalFlick,
                             .speed = static_cast<float>(RandomBelow(6) + 5),
                             .angle = angle});
            }
            for (int k = 0; k < sparks + 2; ++k) {
                const int angle = RandomAngle();
                SpawnEffect({.x = shot.X,
                             .y = shot.Y,
                             .kind = EffectKind::HitStreak,
                             .speed = static_cast<float>(RandomBelow(4) + 3),
                             .angle = angle});
            }
            for (int k = 0; k < sparks; ++k) {
                // The motes and puffs go the other way, along the knock angle, within 4000 units
                // (about 22 degrees) to either side.
                const int angle = o.KnockAngle + RandomBelow(8001) - 4000;
                SpawnEffect({.x = shot.X,
                             .y = shot.Y,
                             .kind = EffectKind::HitMote,
                             .speed = static_cast<float>(RandomBelow(9) + 5),
                             .angle = angle});
            }
            for (int k = 0; k < sparks + 1; ++k) {
                const int angle = o.KnockAngle + RandomBelow(8001) - 4000;
                SpawnEffect({.x = shot.X,
                             .y = shot.Y,
                             .kind = EffectKind::HitPuff,
                             .speed = static_cast<float>(RandomBelow(6) + 5),
                             .angle = angle});
            }
            shot.SpawnHitSparks();
            if (shot.Kind == MagicKind::MagicalSword) {
                for (int k = 0; k < 9; ++k) {
                    // The shards follow the heroine's facing, within 3000 units of straight left
                    // (0x8000) or straight right (0).
                    const int angle = RandomBelow(6001) + (facesLeft ? 29768 : -3000);
                    const float oy = static_cast<float>(RandomBelow(71) - 40);
                    const float ox = static_cast<float>(RandomBelow(81) - 40);
                    SpawnEffect({.x = shot.X + ox,
                                 .y = shot.Y + oy,
                                 .kind = EffectKind::Shard,
                                 .speed = 6.0f,
                                 .angle = angle,
                                 .sprite = 30});
                }
            }
            // Objects with HitWithoutHp show the full hit and cost the shot one of its hits, but
            // get no damage, pause, tint or invincibility here. Several shots can therefore count
            // against them in one pass.
            if (!o.HitWithoutHp) {
                o.TakeDamage(shot.Damage);
                // The time comes from the shot, so the weapon decides how soon the object can be
                // hurt again. While it is above zero, later shots in this same loop fail the
                // damage test too.
                o.Invincible = shot.HitInvincibleTime;
                o.HitStop = shot.HitStopTime;
                o.SetColor(230, 170, 64);
            }
        }
        // Away from the shot; this hit's effects used the previous knock angle.
        o.KnockAngle = GetAngleF(o.DrawX - shot.X, o.DrawY - shot.Y);
    }
}
