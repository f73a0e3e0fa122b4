// One frame of a pooled effect.
#include "game/effect.h"

void cEffect::UpdateAndDraw() { ++Frame; }
