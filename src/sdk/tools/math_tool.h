// CorvaneSDK_MathTool: angle conversions and vector sums.
#pragma once

#include "engine/core/math.h"

// Converts between degrees and radians with fixed factors and adds vectors; 180 degrees come out
// as about 3.14159 radians.
class CorvaneSDK_MathTool {
 public:
  static constexpr float AngleToRadians(float angle) { return angle * 0.017453292f; }
  static constexpr float RadiansToAngle(float radians) { return radians * 57.295776f; }
  static constexpr eng::Vec2 VecAdd(eng::Vec2 a, eng::Vec2 b) { return a + b; }
};
