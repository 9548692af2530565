// CorvaneSDK_AdType: what a rewarded video or the rating prompt tells its listeners.
#pragma once

#include <cstdint>

enum class CorvaneSDK_AdType : std::int32_t {
  WatchiVedio_Success = 0,
  WatchiVedio_Failure = 1,
  Active_showRate = 2
};
