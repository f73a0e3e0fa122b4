// Small pieces shared by the creatures of the land, snow, sea and sky families: pooled shots and objects
// fired the way they all fire them and the walkers' animation steps (the sounds, facing and flash are in
// the object kit, game/core/object_kit.h).
#pragma once

#include <cmath>
#include <cstdint>

#include "assets/voice_cues.h"
#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "game/core/enemy_object_base.h"
#include "game/core/object_kit.h"
#include "game/stage/camera.h"
#include "game/state/game_state.h"

namespace creature {

// The angle to the heroine or a live decoy (16-bit units).
inline float PlayerAngle(cEnemyObjectBase& o) { return static_cast<float>(o.GetAngleToPlayer(false)); }

// A pooled enemy shot: move mode, shot kind, speed and angle; accel, life (0 = the shot's own limit),
// turning frames, keep flag and power (exactly 1.0: the stage's hazard level + 1).
inline void Shot(float x, float y, int mode, int kind, float speed, float angle, float accel = 0,
                 float life = 0, float turnFrames = 0, int keep = 0, float power = 1.0f) {
    cCharacterManagerObj.CreateEnemyBullet(x, y, mode, kind, speed, angle, accel, life, turnFrames, keep,
                                           power);
}

// A stage object of type `type` made at (x, y) with its int parameter, spawn speed and angle, active at
// once (every other spawn value 0).
inline void SpawnObject(float x, float y, int type, int param, float speed, float angle) {
    cCharacterManagerObj.SpawnObject(
        {.x = x, .y = y, .type = type, .param = param, .speed = speed, .angle = angle, .startActive = 1.0f});
}

// The animation step of the walkers: when AnimCounter reaches `every` the next of `count` frames is shown
// (wrapping to 0) and AnimCounter starts again.
inline void StepFrame(cEnemyObjectBase& o, int every, int count) {
    if (o.AnimCounter < every) return;
    o.AnimCounter = 0;
    o.AnimFrame = static_cast<uint16_t>(o.AnimFrame + 1 >= count ? 0 : o.AnimFrame + 1);
}

// max(least, whole part of (base - |Vx|)): the frame gap of a sprite that runs faster with its speed.
inline int SpeedGap(const cEnemyObjectBase& o, float base, int least) {
    const int gap = Trunc(base - std::fabs(o.Vx));
    return gap > least ? gap : least;
}

// Screen position of the draw position.
inline float ScreenX(const cEnemyObjectBase& o) { return o.DrawX - g_Camera.X; }
inline float ScreenY(const cEnemyObjectBase& o) { return o.DrawY - g_Camera.Y; }

}  // namespace creature
