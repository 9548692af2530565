#include "src/sdk/runtime/timer.h"

#include <algorithm>
#include <iterator>

#include "engine/core/world.h"

std::int32_t CorvaneSDKTimer::Once(float time, TimerHandler methodName, eng::Node* obj) {
  return Forever(std::move(methodName), time, time, 1, obj);
}

std::int32_t CorvaneSDKTimer::Forever(TimerHandler methodName, float time, float repeatRate,
                                      std::int32_t repeat, eng::Node* obj) {
  TimerNode node;
  node.callback = std::move(methodName);
  node.repeat = repeat;
  node.repeatRate = repeatRate;
  node.time = time;
  node.passedTime = repeatRate;
  node.obj = obj;
  node.hasObj = obj != nullptr;
  node.timerId = autoIncId++;
  newAddTimers.push_back(std::move(node));
  return newAddTimers.back().timerId;
}

void CorvaneSDKTimer::removeTimer(std::int32_t timerId) {
  auto it =
      std::lower_bound(timers.begin(), timers.end(), timerId,
                       [](const TimerNode& node, std::int32_t id) { return node.timerId < id; });
  if (it != timers.end() && it->timerId == timerId) it->isRemoved = true;
}

void CorvaneSDKTimer::Init() { instance = this; }

void CorvaneSDKTimer::update(float dt) {
  // A second timer component must not tick the shared tables again.
  if (instance.get() == this) tick(dt);
}

void CorvaneSDKTimer::tick(float dt) {
  std::move(newAddTimers.begin(), newAddTimers.end(), std::back_inserter(timers));
  newAddTimers.clear();

  // Callbacks may add timers (to newAddTimers) and flag removals, never reshape `timers`.
  for (TimerNode& node : timers) {
    if (advance(node, dt)) eng::World::guard("timer callback", instance.get(), node.callback);
  }
  std::erase_if(timers, [](const TimerNode& node) { return node.isRemoved; });
}

// Moves one timer on by dt; true when it fires this frame. Its bookkeeping is done before
// the callback runs, so a callback that throws cannot make it fire again next frame.
bool CorvaneSDKTimer::advance(TimerNode& node, float dt) {
  if (node.hasObj) {
    eng::Node* obj = node.obj.get();
    if (!obj || obj->destroying() || !obj->active_self()) node.isRemoved = true;
  }
  if (node.isRemoved) return false;

  node.passedTime += dt;
  if (node.passedTime < node.time + node.repeatRate) return false;
  node.passedTime -= node.time + node.repeatRate;
  node.time = 0;
  if (node.repeat > 0 && --node.repeat == 0) node.isRemoved = true;
  return true;
}
