#include "engine/backend/sdl/frame_limiter.h"

#include <thread>

#include "engine/core/log.h"

namespace eng {

float FrameLimiter::end_frame(bool presented) {
  Clock::time_point now = Clock::now();
  if (!started_) {
    started_ = true;
    last_ = now;
    return std::chrono::duration<float>(kTarget).count();
  }
  if (!active_ && presented) {
    probe_time_ += now - last_;
    // Trusted vsync must take at least half the target per presented frame on average.
    if (++probed_ == kProbeFrames && probe_time_ < kTarget * kProbeFrames / 2) {
      active_ = true;
      log::info("vsync does not hold frames back; limiting to 60 frames a second");
    }
  }
  if ((active_ || !presented) && now - last_ < kTarget) {
    std::this_thread::sleep_until(last_ + kTarget);
    now = Clock::now();
  }
  float dt = std::chrono::duration<float>(now - last_).count();
  last_ = now;
  return dt;
}

}  // namespace eng
