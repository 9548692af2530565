#include "engine/backend/sdl/frame_limiter.h"

#include <thread>

#include "engine/core/log.h"

namespace eng {

float FrameLimiter::end_frame(bool presented, const Wait& wait) {
  Clock::time_point now = Clock::now();
  if (!started_) {
    started_ = true;
    last_ = due_ = now;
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
  Clock::time_point due = due_ + kTarget;
  bool woken = false;
  if ((active_ || !presented) && now < due) {
    if (wait)
      woken = wait(due);
    else
      std::this_thread::sleep_until(due);
    now = Clock::now();
  }
  // Frames are due a target apart, so that waking late does not slow the rate; a frame that
  // fell a whole target behind starts the count again instead of hurrying to catch up. A
  // frame started early for input leaves the held frame due when it was.
  if (!woken) due_ = now - due < kTarget ? due : now;
  float dt = std::chrono::duration<float>(now - last_).count();
  last_ = now;
  return dt;
}

}  // namespace eng
