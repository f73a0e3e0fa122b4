// Effect spawns that several kinds of object make alike.
#include "game/effects/effect_recipes.h"

#include "engine/math_util.h"
#include "game/effects/effect_kind.h"
#include "game/effects/effect_spawn.h"

// Fills in effect starts with fixed looks around a given position and passes them to SpawnEffect,
// with unnamed fields left at the record's defaults. The random offsets are drawn in separate
// statements before each record, which fixes the order of the draws.
void BombGlints(float x, float y) {
    const int x1 = GetRandomInt(-10, 10);
    const int y1 = GetRandomInt(-10, 10);
    SpawnEffect({.x = x + static_cast<float>(x1),
                 .y = y + static_cast<float>(y1),
                 .kind = EffectKind::Glint,
                 .angle = RandomAngle()});
    const int x2 = GetRandomInt(-10, 10);
    const int y2 = GetRandomInt(-10, 10);
    SpawnEffect({.x = x + static_cast<float>(x2),
                 .y = y + static_cast<float>(y2),
                 .kind = EffectKind::VariantParticle,
                 .speed = 14.0f,
                 .angle = RandomAngle()});
}

void FadingGlowRing(float x, float y, float scaleStep, int life) {
    // At 5 a frame the alpha of 100 is used up after 20 frames; a scaleStep of 0.1 would by then
    // have brought the scale to 2.1.
    SpawnEffect({.x = x,
                 .y = y,
                 .kind = EffectKind::GlowRing,
                 .sprite = 3,
                 .alpha = 100,
                 .alphaStep = -5,
                 .scale = 0.1f,
                 .scaleStep = scaleStep,
                 .life = life});
}
