// The object kit: the small pieces every family of stage objects (enemies, gimmicks, bosses, items, events,
// the heroine's shots) shares, in one place: random draws, sound play with and without a cooldown, the
// named-field effect spawn, the facing and flash helpers, and the one set of conversions by which a float
// becomes an int (whole values). The button counters' readings are in the input layer (ButtonHoldFrames,
// ButtonPressed, ButtonHeld in engine/input.h).
#pragma once

#include <cmath>

#include "assets/sound_catalogue.h"
#include "assets/voice_cues.h"
#include "engine/draw_queue.h"
#include "engine/input.h"
#include "engine/math_util.h"
#include "engine/sound/sound_player.h"
#include "game/core/character_manager.h"
#include "game/core/enemy_object_base.h"
#include "game/effects/effect_kind.h"
#include "game/effects/effect_spawn.h"
#include "game/save/save_data.h"
#include "game/stage/camera.h"
#include "game/state/game_state.h"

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

// The object's tint (Color: alpha, red, green, blue) as a colour, each channel's low 8 bits.
inline stColor Tint(const cEnemyObjectBase& o) {
    return stColor(o.Color[0], o.Color[1], o.Color[2], o.Color[3]);
}

// --- gravity, screen and small sums --------------------------------------------------------------------

// -1 under reversed gravity, else 1 (whatever else GravitySign holds).
inline int Sign() { return g_GameState.GravitySign == -1 ? -1 : 1; }
// Sign() as a float, for the bosses' sums.
inline float SignF() { return g_GameState.GravitySign == -1 ? -1.0f : 1.0f; }

// The object's draw position on the screen (pixels).
inline stPoint ScreenOf(const cEnemyObjectBase& o) { return {o.DrawX - g_Camera.X, o.DrawY - g_Camera.Y}; }

// A screen position worth queueing: finite and within 100000 pixels of the view on both axes.
inline bool OnScreenish(float sx, float sy) {
    return std::isfinite(sx) && std::isfinite(sy) && std::fabs(sx) < 100000.0f && std::fabs(sy) < 100000.0f;
}

// lo <= v <= hi (false for NaN).
inline bool Within(float v, float lo, float hi) { return v >= lo && v <= hi; }

// Vx slows by 0.1 a frame toward 0 and stops inside -stop..stop.
inline void SlowDown(float& vx, float stop) {
    if (vx > 0) vx -= 0.1f;
    if (vx < 0) vx += 0.1f;
    if (vx >= -stop && vx <= stop) vx = 0;
}

// --- whole values ------------------------------------------------------------------------------------
// Every float of a stage object or the heroine that becomes an int (a position, a draw coordinate, a grid
// cell, a size, a count, a frame number) goes through these, whatever a stage file, a talk script or a run
// of extreme values put in it. Trunc and Trunc64 live with the engine (engine/math_util.h), whose draws and
// the stage loader use them too:
//   Trunc(v)            float to int toward zero; NaN gives 0 and the int range's ends saturate
//   Trunc64(v)          the same in 64 bits, held at +-2^62

// The grid column or row of a block at draw coordinate v: trunc(trunc(v - 20) / 40), the 40-pixel cells.
// v - 20 in double is exact for every float, so the cell is exact too. Past the int range the whole pixel
// saturates (cells +-53,687,091), and NaN takes the cell of -infinity: cells off every collision grid, whose
// neighbours (+-2) are off it as well. The float sums this replaced, (v - 20) and (v - 20) / 40 rounded to
// floats, give the same cell at every whole pixel below 2^24 (a block stands on its cell's centre); of all
// the floats below 2^24 they miss only ten fractional ones just above -20 - 40k (-19.9999981 is cell 0, the
// rounded sums said -1; the others lie left of the grid), and from 2^24 pixels on every cell is off the grid.
inline int BlockGridCell(float v) {
    constexpr int kFarCell = (-2147483647 - 1) / 40;  // -53,687,091
    return std::isnan(v) ? kFarCell : Trunc(static_cast<double>(v) - 20.0) / 40;
}

// A draw coordinate's whole pixel, toward zero, as a float: inside the int range what a cast to int and back
// gives, bit for bit (the + 0 turns trunc's -0 for a v in (-1, 0) into the cast's 0); beyond it the float
// itself (every float that large is whole), and NaN stays NaN, which no draw shows. It does not saturate as
// Trunc does: an object a stage puts past 2^31 pixels stays off the screen instead of drawing at the int's
// end, which the view reaches in a map of the largest size.
inline float WholePixel(float v) { return std::trunc(v) + 0.0f; }

// A width or height in cells from a float spawn value: its whole part, 0 to 400 (a stage never asks for
// more; not finite gives 0).
inline int Cells(float v) { return std::isfinite(v) ? Trunc(std::fmin(std::fmax(v, 0.0f), 400.0f)) : 0; }

// --- angles --------------------------------------------------------------------------------------------

// Sine and cosine of a float angle in 16-bit units (any size; the sine table's index).
inline float Sin(float angle) { return GetSin(ObjectAngleIndex(angle)); }
inline float Cos(float angle) { return GetCos(ObjectAngleIndex(angle)); }

// A 16-bit angle kept to 0-65535 (its low 16 bits).
inline int WrapAngle(int a) { return a & 0xFFFF; }

// A float angle kept inside one turn (0 to 65536), so an angle that only grows never loses precision;
// not finite gives 0.
inline float WrapTurn(float a) {
    if (!std::isfinite(a)) return 0;
    a = std::fmod(a, 65536.0f);
    return a < 0 ? a + 65536.0f : a;
}

// --- drawing and the save slot -------------------------------------------------------------------------

// Queues atlas entry `entry` of set `set` at screen point `pos`, turned by `angle` (16-bit) about its centre,
// scaled and tinted; `centred` puts the entry's centre on `pos`. A negative entry draws nothing.
inline void AtlasSprite(int set, int entry, const stPoint& pos, uint16_t priority, int angle, float scaleX,
                        float scaleY, stColor colour, bool centred = true) {
    if (entry < 0) return;
    DrawAtlasSpriteEx(set, static_cast<uint32_t>(entry), &pos, priority, angle, 0, 0.5f, 0.5f, scaleX, scaleY,
                      colour, 0, centred, 0, 0, 1, 1);
}

// The save slot being played.
inline int Slot() { return g_SaveData.CurrentSlot(); }
