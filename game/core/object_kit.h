// The object kit: the small pieces every family of stage objects (enemies, gimmicks, bosses, items, events,
// the heroine's shots) shares, in one place: random draws, sound play with and without a cooldown, the
// named-field effect spawn, and the facing and flash helpers. The button counters' readings are in the input
// layer (ButtonHoldFrames, ButtonPressed, ButtonHeld in engine/input.h).
#pragma once

#include "assets/sound_catalogue.h"
#include "assets/voice_cues.h"
#include "engine/input.h"
#include "engine/math_util.h"
#include "engine/sound/sound_player.h"
#include "game/core/character_manager.h"
#include "game/core/enemy_object_base.h"
#include "game/effects/effect_kind.h"
#include "game/effects/effect_spawn.h"

// --- random draws --------------------------------------------------------------------------------------
// The draws live with the generator (engine/math_util.h), each one output of it, so a stage replays the
// same when its objects draw in the same order:
//   RandomBits31()      the output shifted right once (0 to 2^31 - 1)
//   RandomBelow(n)      RandomBits31() mod n, 0 to n - 1
//   RandomAngle()       a 16-bit angle from 0 to 0x10000, both included
//   RandomWhole(a, b)   GetRandomInt(a, b) as a float
//   RandomUnit()        0 to 1 in 100000001 steps

// --- sound ---------------------------------------------------------------------------------------------

// Plays `player` (nothing when it is null).
inline void PlaySound(SoundPlayer::ISoundPlayer* player) { PlayNamedSound(player); }

// Plays `player` through cooldown counter `slot`: only while the counter is 0 or less, then `gap` frames
// are added to it (the counter runs even when the player is null).
inline void PlaySoundCooled(SoundPlayer::ISoundPlayer* player, int slot, int gap) {
    if (g_SoundCooldown[slot] > 0) return;
    PlaySound(player);
    g_SoundCooldown[slot] += gap;
}

// --- effects -------------------------------------------------------------------------------------------
// The named-field effect start, SpawnEffect with its record stEffectSpawn and the kind names EffectKind,
// is game/effects/effect_spawn.h (the effect kinds start their follow-up effects through it too).

// --- facing and flash ----------------------------------------------------------------------------------

// Facing: Dir's low bit, 1 = looking left (the walking Dir 0/1 and the casting Dir 10/11 alike).
inline bool FacesLeft(const cEnemyObjectBase& o) { return (o.Dir & 1) != 0; }
// 32768 facing left, else 0.
inline float FacingAngle(const cEnemyObjectBase& o) { return FacesLeft(o) ? 32768.0f : 0.0f; }
// DrawX - d facing left, else DrawX + d.
inline float AheadX(const cEnemyObjectBase& o, float d) { return FacesLeft(o) ? o.DrawX - d : o.DrawX + d; }

// The casting facing of the witches and mermaids: only the casting Dir 11 is left; every other Dir,
// the walking Dir 1 among them, reads right.
inline bool CastsLeft(const cEnemyObjectBase& o) { return o.Dir == 11; }
// 32768 casting left, else 0.
inline float CastAngle(const cEnemyObjectBase& o) { return CastsLeft(o) ? 32768.0f : 0.0f; }
// DrawX - d casting left, else DrawX + d.
inline float CastAheadX(const cEnemyObjectBase& o, float d) {
    return CastsLeft(o) ? o.DrawX - d : o.DrawX + d;
}

// The tint flash: red, green and blue set to `level` (the creatures' hit flash is 255, the witches' casting
// flash 200); the status update fades the tint back.
inline void FlashTint(cEnemyObjectBase& o, int level) { o.SetColor(level, level, level); }
