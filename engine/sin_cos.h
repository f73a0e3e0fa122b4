// The sine and cosine of one angle at once, for code that turns many things a frame (the draw queue).
#pragma once

// Exactly the values of GetSin(angle) and GetCos(angle) (engine/math_util.h), read from a quarter-turn
// table of 64 KB instead of the whole turn's 256 KB, which the thousands of turned sprites of a frame keep
// in cache.
void GetSinCos(int angle, float* sine, float* cosine);
