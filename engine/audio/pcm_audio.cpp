/*
 * Resamples sound on demand: an output frame is mapped to a fractional source position and blended
 * from the two source frames around it.
 */
#include "engine/audio/pcm_audio.h"

#include <algorithm>

namespace eng {
namespace {

// Sample of one channel at a frame; mono feeds both channels.
float sample(const PcmAudio& pcm, std::int64_t frame, int channel) {
  return pcm
      .samples[static_cast<size_t>(frame * pcm.channels + std::min(channel, pcm.channels - 1))];
}

}  // namespace

std::int64_t frames_at(const PcmAudio& pcm, int rate) {
  if (pcm.frames() == 0 || pcm.rate <= 0 || rate <= 0) return 0;
  // Rounds down: 3 frames at 44100 Hz give 3 * 48000 / 44100 = 3 frames at 48000 Hz.
  return static_cast<std::int64_t>(pcm.frames()) * rate / pcm.rate;
}

std::array<float, 2> stereo_frame(const PcmAudio& pcm, int rate, std::int64_t frame) {
  double at = static_cast<double>(frame) * (static_cast<double>(pcm.rate) / rate);
  auto a = static_cast<std::int64_t>(at);
  // Holds the last frame at the end: with 2 frames at 24000 Hz played at 48000, frame 3 maps to
  // 1.5, so a and b are both 1.
  std::int64_t b = std::min<std::int64_t>(a + 1, pcm.frames() - 1);
  auto t = static_cast<float>(at - static_cast<double>(a));
  std::array<float, 2> out;
  for (int c = 0; c < 2; ++c) {
    float sa = sample(pcm, a, c);
    out[static_cast<size_t>(c)] = sa + (sample(pcm, b, c) - sa) * t;
  }
  return out;
}

}  // namespace eng
