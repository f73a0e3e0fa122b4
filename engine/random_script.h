// Unit-test hook of the random generator (engine/math_util): a test scripts the values NextRandom returns.
#pragma once

#include <cstdint>
#include <vector>

// The next NextRandom calls return these values, in order, before the generator takes over again (the
// generator does not advance for them; each still counts as a draw). An empty list ends the script, and
// SeedRandom clears it. Tests that script draws clear the script when they end.
void ScriptRandom(std::vector<uint32_t> values);
