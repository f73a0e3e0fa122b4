// The named-field effect start: one record in place of CreateEffect's eleven positional numbers, so a
// spawn names only what differs from the defaults:
//   SpawnEffect({.x = x, .y = y, .kind = EffectKind::Spark, .speed = 4, .angle = RandomAngle()});
#pragma once

#include "game/effects/effect_kind.h"

// One effect start, field by field, in CreateEffect's order.
struct stEffectSpawn {
    float x = 0, y = 0;   // world pixels (screen pixels for the screen-space kinds)
    int kind = 0;         // 1-300: the step cEffect::UpdateAndDraw runs (EffectKind names the known ones)
    float speed = 0;      // pixels per frame along angle (some kinds read it as a value of their own)
    int angle = 0;        // 16-bit units
    int sprite = 0;       // atlas entry, or the kind's variant number
    int alpha = 255;      // 0-255
    int alphaStep = 0;    // per frame (0 = the kind's own fade)
    float scale = 1.0f;   // 1 = the source size
    float scaleStep = 0;  // per frame
    int life = 0;         // frames (0 = the kind's default)
};

// Starts the effect in the object manager's effect pool (CharacterManager::CreateEffect; defined with the
// manager, so the effect kinds' own follow-up effects start the same way).
void SpawnEffect(const stEffectSpawn& e);
