// CorvaneSDK_CoinAniNodeType: how the SDK's coin animation moves its coins.
#pragma once

#include <cstdint>

enum class CorvaneSDK_CoinAniNodeType : std::int32_t { Spread = 0, ScalToRandomPos = 1 };
