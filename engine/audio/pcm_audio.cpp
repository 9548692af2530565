#include "engine/audio/pcm_audio.h"

#include <algorithm>
#include <cstdint>

namespace eng {
namespace {

// Sample of one channel at a frame; mono feeds both channels.
float sample(const PcmAudio& pcm, long frame, int channel) {
  return pcm
      .samples[static_cast<size_t>(frame * pcm.channels + std::min(channel, pcm.channels - 1))];
}

}  // namespace

std::vector<float> to_stereo(const PcmAudio& pcm, int rate) {
  long in_frames = pcm.frames();
  if (in_frames == 0 || pcm.rate <= 0 || rate <= 0) return {};
  long out_frames = static_cast<long>(static_cast<std::int64_t>(in_frames) * rate / pcm.rate);
  std::vector<float> out(static_cast<size_t>(out_frames) * 2);
  double step = static_cast<double>(pcm.rate) / rate;
  for (long i = 0; i < out_frames; ++i) {
    double at = i * step;
    long a = static_cast<long>(at);
    long b = std::min(a + 1, in_frames - 1);
    float t = static_cast<float>(at - a);
    for (int c = 0; c < 2; ++c) {
      float sa = sample(pcm, a, c);
      out[static_cast<size_t>(i * 2 + c)] = sa + (sample(pcm, b, c) - sa) * t;
    }
  }
  return out;
}

}  // namespace eng
