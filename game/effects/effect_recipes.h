// Effect spawns that several kinds of object make alike: the glints of a bomb's blast and the fading glow
// ring of a push, a warning or a defeat.
#pragma once

// The glints of a bomb's blast, thrown by the heroine's bomb and by the enemies' bombs and burst shells: a
// Glint and a VariantParticle (speed 14), each at a whole random offset of -10..10 px from (x, y) on both
// axes and a random angle. Random draws in this order: the Glint's x offset, y offset and angle, then the
// particle's.
void BombGlints(float x, float y);

// A GlowRing of sprite 3 at (x, y) that grows from scale 0.1 by scaleStep a frame while it fades from alpha
// 100 by 5 a frame; life in frames (0: the kind's own).
void FadingGlowRing(float x, float y, float scaleStep, int life);
