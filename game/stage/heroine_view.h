// What the lower floors read and move of the heroine: the camera that follows her, the loader that puts her
// at the stage's start, and the object core. The heroine (g_Player, game/player/player.h) sits on a higher
// floor; her floor defines these in game/player/heroine_view.cpp, so the floors below name nothing else of
// her.
#pragma once

#include <cstdint>

namespace heroine {

// Her centre now and at the end of the previous frame (where objects aim), world pixels.
float X();
float Y();
float PrevX();
float PrevY();
// Her velocity and the push of wind and conveyors on top of it, pixels per frame.
float Vx();
float Vy();
float PushVx();
float PushVy();
// Frames left of her invincibility after a hit.
int DamageInvincibleTime();
// Half the width and half the height of her body now, pixels: small while the Minimum spell is selected.
float BodyHalfWidth();
float BodyHalfHeight();
// Puts her at (x, y), world pixels, as a stage start does (cPlayer::SetPosition).
void PlaceAt(int x, int y);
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
