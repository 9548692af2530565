/*
 * Advances coroutines frame by frame: a co_await stores a wait function in the promise, and tick()
 * asks it each frame and resumes the coroutine once it answers true.
 */
#include "engine/core/routine.h"

#include <memory>

namespace eng {

void Routine::tick(float dt) {
  if (done()) return;
  auto& promise = handle_.promise();
  if (promise.wait && !promise.wait(dt)) return;
  // Cleared before resuming, because the resumed code may store its next wait here.
  promise.wait = nullptr;
  handle_.resume();
  if (promise.error) std::rethrow_exception(std::exchange(promise.error, nullptr));
}

WaitFor next_frame() {
  return {[](float) { return true; }};
}

WaitFor wait_seconds(float seconds) {
  auto left = std::make_shared<float>(seconds);
  return {[left](float dt) { return (*left -= dt) <= 0; }};
}

WaitFor wait_frames(int frames) {
  auto left = std::make_shared<int>(frames);
  return {[left](float) { return --*left <= 0; }};
}

WaitFor wait_until(std::function<bool()> predicate) {
  return {[p = std::move(predicate)](float) { return p(); }};
}

}  // namespace eng
