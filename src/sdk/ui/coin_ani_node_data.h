// CorvaneSDK_CoinAniNodeData: one coin flight, from where coins are won to where they land
// (world positions: canvas units under a canvas).
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/math.h"

struct CorvaneSDK_CoinAniNodeData {
  eng::Vec2 fromPos{};
  eng::Vec2 toPos{};
  std::function<void()> callback;                  // after the last coin has arrived
  std::function<void(std::int32_t)> stepCallback;  // with the number arrived so far
};
