// FrameLimiter: keeps frames at most 60 a second when presenting does not wait for the
// display. It starts off when the renderer reports vsync and turns itself on when frames
// come much faster than the target anyway (vsync that does not throttle, as under Xvfb
// or with a hidden window). A frame that was not presented is always held to the target,
// since nothing else waits for the display then. Held frames keep a steady 60 a second:
// each is due a sixtieth after the one before was due, not after it woke.
// Threads: main thread only.
#pragma once

#include <chrono>

namespace eng {

class FrameLimiter {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::nanoseconds kTarget{16'666'667};  // 60 frames a second

  explicit FrameLimiter(bool vsync) : active_(!vsync) {}

  // Call once a frame after presenting (or after a frame not presented): sleeps out the rest
  // of the frame when limiting or when the frame was not presented. Returns the seconds
  // since the previous call (the next frame's time step).
  float end_frame(bool presented = true);
  // After a pause without frames: the time away is no frame's step.
  void resume() { last_ = due_ = Clock::now(); }
  // True while the limiter sleeps between frames.
  bool active() const { return active_; }

 private:
  static constexpr int kProbeFrames = 30;

  bool active_;
  bool started_ = false;
  Clock::time_point last_{};
  Clock::time_point due_{};  // when the last frame was due
  Clock::duration probe_time_{};  // spent in the presented frames probed
  int probed_ = 0;
};

}  // namespace eng
