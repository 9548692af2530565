#include "engine/core/random.h"

#include <random>

#include "engine/core/run.h"

namespace eng::random {
namespace {
// Each run draws from its own source, unseeded until seed() is called.
struct Source {
  std::mt19937_64 engine{std::random_device{}()};
};

std::mt19937_64& engine() { return RunFields<Source>::get().engine; }
}  // namespace

void seed(std::uint64_t s) { engine().seed(s); }

float value() {
  // 24 random bits over 2^24 - 1 so that 1.0 can be drawn, as the game's "[0, 1]" says.
  constexpr std::uint64_t kMax = (1u << 24) - 1;
  return static_cast<float>(engine()() & kMax) / static_cast<float>(kMax);
}

int range(int min, int max) {
  if (max <= min) return min;
  std::uniform_int_distribution<int> d(min, max - 1);
  return d(engine());
}

float range(float min, float max) { return min + (max - min) * value(); }

}  // namespace eng::random
