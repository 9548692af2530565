// The one global random source of the process. Seed it to make a run repeatable.
#pragma once

#include <cstdint>

namespace eng::random {

// Restarts the sequence from this seed.
void seed(std::uint64_t seed);
// A float in [0, 1] (both ends included).
float value();
// An int in [min, max) (max excluded); min when max <= min.
int range(int min, int max);
// A float in [min, max].
float range(float min, float max);

}  // namespace eng::random
