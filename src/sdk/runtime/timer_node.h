// TimerNode: one timer of CorvaneSDKTimer.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/core/node.h"
#include "engine/core/object.h"

// What a timer calls when it fires.
using TimerHandler = std::function<void()>;

struct TimerNode {
  TimerHandler callback;
  float repeatRate = 0;     // seconds between firings after the first
  float time = 0;           // delay before the first firing; 0 once it has fired
  std::int32_t repeat = 0;  // firings left; 1 is the last, 0 or less never ends
  float passedTime = 0;     // accumulated seconds; starts at repeatRate
  bool isRemoved = false;   // dropped at the end of the current tick
  std::int32_t timerId = 0;
  eng::Ref<eng::Node> obj;  // the object the timer dies with
  bool hasObj = false;      // an object was given at creation
};
