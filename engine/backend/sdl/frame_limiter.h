// FrameLimiter: keeps frames at most 60 a second when presenting does not wait for the
// display. It starts off when the renderer reports vsync and turns itself on when frames
// come much faster than the target anyway (vsync that does not throttle, as under Xvfb
// or with a hidden window). A frame that was not presented is always held to the target,
// since nothing else waits for the display then. Held frames keep a steady 60 a second:
// each is due a sixtieth after the one before was due, not after it woke.
// A held frame may wait through a Wait (the app's input): when input that should be seen at
// once ends the wait early, the next frame starts at once with the time step so far, and the
// frame after it is still due when the held one was, so the schedule and the clocks hold.
// Threads: main thread only.
#pragma once

#include <chrono>
#include <functional>

namespace eng {

class FrameLimiter {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr std::chrono::nanoseconds kTarget{16'666'667};  // 60 frames a second

  // Waits until the time given or until input that wants a frame at once; true for input.
  using Wait = std::function<bool(Clock::time_point)>;

  explicit FrameLimiter(bool vsync) : active_(!vsync) {}

  // Call once a frame after presenting (or after a frame not presented): holds the loop for
  // the rest of the frame, through `wait` when given, when limiting or when the frame was
  // not presented. Returns the seconds since the previous call (the next frame's time step).
  float end_frame(bool presented = true, const Wait& wait = {});
  // After a pause without frames: the time away is no frame's step.
  void resume() { last_ = due_ = Clock::now(); }
  // True while the limiter sleeps between frames.
  bool active() const { return active_; }

 private:
  static constexpr int kProbeFrames = 30;

  bool active_;
  bool started_ = false;
  Clock::time_point last_{};
  Clock::time_point due_{};       // when the last frame was due
  Clock::duration probe_time_{};  // spent in the presented frames probed
  int probed_ = 0;
};

}  // namespace eng
