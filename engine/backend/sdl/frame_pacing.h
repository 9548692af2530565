// FramePacing: how evenly the frames of a run came, summed up in one log line when the run
// ends, for bench/measure_pacing.sh. A frame is late when its step took over one and a half
// frame times. The first frame presented after a still spell (half a second or more of frames
// that changed nothing) is the one where a motion starts: its step says whether the motion
// starts on time.
// Threads: main thread only.
#pragma once

#include <chrono>
#include <string>

#include "engine/backend/sdl/frame_limiter.h"

namespace eng {

class FramePacing {
 public:
  static constexpr float kFrame = std::chrono::duration<float>(FrameLimiter::kTarget).count();
  static constexpr float kLate = 1.5f * kFrame;
  static constexpr long kStillSpell = 30;  // frames: half a second

  // One frame: the seconds it took and whether it reached the screen.
  void add(float step, bool presented);
  // "N frames in S s (F a second), P presented; L late; longest step X ms; longest step where
  // motion starts after a still spell Y ms (K starts)".
  std::string summary() const;

 private:
  long frames_ = 0;
  long presented_ = 0;
  long late_ = 0;
  long starts_ = 0;
  long still_ = 0;  // frames not presented in a row
  double seconds_ = 0;
  float longest_ = 0;
  float longest_start_ = 0;
};

}  // namespace eng
