// GameMode: the mode of the level being played.
#pragma once

#include <cstdint>

enum class GameMode : std::int32_t {
  normal = 0,
  chall = 1,  // the daily challenge
};
