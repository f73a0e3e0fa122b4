// What the object core reads and moves of the heroine. The heroine (g_Player, game/player/player.h) sits on
// a higher floor; her floor defines these in game/player/heroine_view.cpp, so the core names nothing else
// of her.
#pragma once

#include <cstdint>

namespace heroine {

// Her centre now and at the end of the previous frame (where objects aim), world pixels.
float X();
float Y();
float PrevX();
float PrevY();
// How far her aiming point lies below PrevY (the small-size spell shifts it), pixels.
float CenterOffsetY();
// The decoy point of the decoy spell, world pixels; (0, 0) when there is none.
float DecoyX();
float DecoyY();
// She flies back to the safe point: objects lose sight of her.
bool Returning();
// Bit 0 of her pose: she faces left.
bool FacesLeft();
// Her stomp combo, which raises the coins of a stomped object.
int StompCount();
// Experience for a defeated object.
void AddExp(uint32_t exp);
// A moving platform she stands on carries her by (dx, dy) pixels this frame; `sign` is the gravity sign of
// the platform (+1 normal, -1 reversed).
void CarryBy(float dx, float dy, int sign);

}  // namespace heroine
