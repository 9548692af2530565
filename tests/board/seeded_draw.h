// A repeatable source of chance for the shuffle in tests.
#pragma once

#include <cstdint>
#include <random>

#include "src/board/link.h"

namespace board_test {

// Uniform draws from [0, 1) of a generator started from seed; copies go on independently.
inline G1_Tavoro_Link::Draw seeded_draw(std::uint32_t seed) {
  return [rng = std::mt19937(seed)]() mutable {
    return std::uniform_real_distribution<float>(0, 1)(rng);
  };
}

}  // namespace board_test
