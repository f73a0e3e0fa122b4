// The background's ambient effects (motes and flakes) as the background pass sees them. They start in the
// object manager's effect pools (game/core/), a higher floor, which defines this in
// game/core/ambient_effects.cpp; the stage floor names nothing else of the manager.
#pragma once

// Called once per background pass: counts the background's frame and starts the ambient effects that
// background `background` has this frame (backgrounds 10, 30, 40-43, 50, 60 and 61; others none).
void SpawnAmbientEffects(int background);
