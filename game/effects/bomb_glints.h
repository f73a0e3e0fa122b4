// The glints of a bomb's blast, thrown by the heroine's bomb and by the enemies' bombs and burst shells.
#pragma once

// A Glint and a VariantParticle (speed 14), each at a whole random offset of -10..10 px from (x, y) on both
// axes and a random angle. Random draws in this order: the Glint's x offset, y offset and angle, then the
// particle's.
void BombGlints(float x, float y);
