// The world-6 boss's shared pieces: her spawns, her steering and the falling lights.
#include "game/bosses/boss_6world_kit.h"

#include <cmath>

#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/effects/effect_kind.h"

namespace coela {

void Make(float x, float y, int type, int param, float speed, float angle, float param2, float alwaysActive) {
    cCharacterManagerObj.SpawnObject({.x = x,
                                      .y = y,
                                      .type = type,
                                      .param = param,
                                      .speed = speed,
                                      .angle = angle,
                                      .param2 = param2,
                                      .alwaysActive = alwaysActive,
                                      .startActive = 1.0f});
}

void Shot(float x, float y, int move, int kind, float speed, float angle, float rate, float life, float turn,
          int flag) {
    cCharacterManagerObj.CreateEnemyBullet(x, y, move, kind, speed, angle, rate, life, turn, flag, 1.0f);
}

// `v` moved by `step` toward 0, and 0 once it is within `within`.
float Settle(float v, float step, float within) {
    if (std::fabs(v) <= within) return 0;
    return v > 0 ? v - step : v + step;
}

// Vy steering her into the band of y from `low` to `high`: 0.2 a frame while outside it, up to `top`, and
// settled (Settle by `step` within `within`) inside it.
float SteerIntoBand(float y, float vy, float low, float high, float top, float step, float within) {
    if (y > high) return vy > -top ? vy - 0.2f : vy;
    if (y < low) return vy < top ? vy + 0.2f : vy;
    return Settle(vy, step, within);
}

void Light(float top, float span, int angle, int alpha, float scaleBase, int life) {
    const float x = 1280 * RandomUnit();
    const float y = top + span * RandomUnit();
    const float speed = 3 + 4 * RandomUnit();
    const int sprite = RandomBelow(14);
    const float scale = scaleBase + 0.6f * RandomUnit();
    SpawnEffect({.x = x,
                 .y = y,
                 .kind = EffectKind::KeptSprite,
                 .speed = speed,
                 .angle = angle,
                 .sprite = sprite,
                 .alpha = alpha,
                 .alphaStep = -2,
                 .scale = scale,
                 .life = life});
}

}  // namespace coela
