// The background's ambient effects, started into the object manager's effect pools by the background pass.
#include "game/stage/ambient_effects.h"

#include "engine/math_util.h"
#include "game/core/character_manager.h"
#include "game/core/object_kit.h"
#include "game/stage/camera.h"
#include "game/stage/stage_background.h"
#include "game/state/game_state.h"

// Starts the drifting decorations of a background at fixed intervals, with the background number
// choosing the kind, the rate and the spawn area. Each call advances the shared frame counter,
// even for a background without effects, so it should run once per frame. Most branches test that
// counter by remainder and then pick a random point offset from the camera.
void SpawnAmbientEffects(int background) {
    CharacterManager& m = cCharacterManagerObj;
    const int frame = ++g_StageBackground.FrameCounter;
    const float cx = g_Camera.X, cy = g_Camera.Y;
    if (background == 10) {
        // This timer follows StateFrames rather than the background's counter, so a reset of the
        // game state shifts these motes but not the flakes below.
        if (g_GameState.StateFrames % 45 == 0) {
            const float x = cx + static_cast<float>(RandomBelow(1281));
            const float y = cy + 360.0f + static_cast<float>(RandomBelow(391));
            SpawnEffect({.x = x, .y = y, .kind = EffectKind::RisingMote, .speed = 3.0f, .angle = 49152});
        }
        if (frame % 990 == 0)
            m.CreateBackgroundEffect(1280.0f, 0.0f, EffectKind::DriftingFlake, 0, 0, 0, 0, 0);
    } else if (background == 30) {
        if (frame % 35 == 0) m.CreateBackgroundEffect(0.0f, 0.0f, EffectKind::DriftingFlake, 0, 0, 0, 0, 0);
    } else if (background >= 40 && background <= 43) {
        if (frame % 35 == 0) {
            const float x = cx + static_cast<float>(RandomBelow(1281));
            const float y = cy + 200.0f + static_cast<float>(RandomBelow(421));
            m.CreateBackgroundEffect(x, y, EffectKind::RisingMote, 0, 0, 0, 0, 0);
        }
    } else if (background == 50) {
        if (frame % 14 == 0) {
            const float x = cx + static_cast<float>(RandomBelow(1051));
            const float y = cy + static_cast<float>(RandomBelow(521));
            m.CreateBackgroundEffect(x, y, EffectKind::GlowMote, 3.0f, 16384.0f, 0, 0, 0);
        }
    } else if (background == 60 || background == 61) {
        if (frame % 14 == 0) {
            const float x = cx + static_cast<float>(RandomBelow(1051));
            const float y = cy + 100.0f + static_cast<float>(RandomBelow(521));
            m.CreateBackgroundEffect(x, y, EffectKind::GlowMote, 1.0f, 49152.0f, 0, 0, 0);
        }
    }
}
