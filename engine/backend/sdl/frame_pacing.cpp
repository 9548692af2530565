/*
 * Keeps running totals for a run: add folds each frame's step into counts and maxima, so no frame
 * history is stored, and summary only formats them, printing a rate of 0 while no time has passed.
 */
#include "engine/backend/sdl/frame_pacing.h"

#include <algorithm>
#include <cstdio>

namespace eng {

void FramePacing::add(float step, bool presented) {
  ++frames_;
  seconds_ += step;
  longest_ = std::max(longest_, step);
  if (step > kLate) ++late_;
  if (!presented) {
    ++still_;
    return;
  }
  ++presented_;
  // Tested before the reset below, while still_ holds the spell this frame ends: 29 still frames
  // make no start, 30 do.
  if (still_ >= kStillSpell) {
    ++starts_;
    longest_start_ = std::max(longest_start_, step);
  }
  still_ = 0;
}

std::string FramePacing::summary() const {
  char line[256];
  std::snprintf(
      line, sizeof line,
      "%ld frames in %.1f s (%.1f a second), %ld presented; %ld late; longest step "
      "%.1f ms; longest step where motion starts after a still spell %.1f ms (%ld starts)",
      frames_, seconds_, seconds_ > 0 ? static_cast<double>(frames_) / seconds_ : 0.0, presented_,
      late_, longest_ * 1000.0, longest_start_ * 1000.0, starts_);
  return line;
}

}  // namespace eng
