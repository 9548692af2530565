// Decoded sound as read from a file, before it is brought to the mixer's format.
#pragma once

#include <vector>

namespace eng {

struct PcmAudio {
  int rate = 0;                // frames per second
  int channels = 0;            // 1 or 2
  std::vector<float> samples;  // interleaved, -1..1

  // Number of frames (one sample per channel each).
  long frames() const { return channels > 0 ? static_cast<long>(samples.size()) / channels : 0; }
};

// The sound as interleaved stereo at another rate, resampled linearly (mono is doubled).
std::vector<float> to_stereo(const PcmAudio& pcm, int rate);

}  // namespace eng
