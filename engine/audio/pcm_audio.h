// Decoded sound as read from a file, before it is brought to the mixer's format.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

namespace eng {

struct PcmAudio {
  int rate = 0;                // frames per second
  int channels = 0;            // 1 or 2
  std::vector<float> samples;  // interleaved, -1..1

  // Number of frames (one sample per channel each).
  long frames() const { return channels > 0 ? static_cast<long>(samples.size()) / channels : 0; }
};

// Number of frames of the sound once resampled to another rate (0 for an empty sound or a
// rate that is not positive).
std::int64_t frames_at(const PcmAudio& pcm, int rate);
// Left and right of one frame (below frames_at) of the sound resampled linearly to another
// rate; mono feeds both sides.
std::array<float, 2> stereo_frame(const PcmAudio& pcm, int rate, std::int64_t frame);

}  // namespace eng
