// AudioClip: a sound ready for the mixer, read as stereo frames at the mixer's rate. It keeps
// the samples as the file has them (a minute of mono at 22 kHz is 5 MB, where stereo at
// 48 kHz would be 23 MB) and resamples each frame as the mixer reads it.
// Clips are immutable once made, so the audio thread reads them without a lock.
// Threads: load() and clear_cache() on the main thread; a clip may be read anywhere.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/pcm_audio.h"

namespace eng {

class BindContext;
class ResourceStore;

class AudioClip {
 public:
  // A clip of interleaved stereo samples at this rate.
  AudioClip(std::string name, int rate, std::vector<float> stereo);
  // A clip of decoded sound, played as stereo at this rate.
  AudioClip(std::string name, PcmAudio pcm, int rate);

  // The clip at a resource path for the current mixer, cached per path and rate; nullptr
  // (after one error line naming the path) when it is missing or cannot be read.
  static std::shared_ptr<const AudioClip> load(ResourceStore& store, std::string_view path);
  // load() from the current resource store.
  static std::shared_ptr<const AudioClip> load(std::string_view path);
  // Forgets cached clips (clips in use stay alive with their users).
  static void clear_cache();

  // Name of the clip (its resource path, or what its maker chose).
  const std::string& name() const { return name_; }
  // Frames per second.
  int rate() const { return rate_; }
  // Number of stereo frames.
  std::int64_t frames() const { return frames_; }
  // Length in seconds.
  float length() const { return static_cast<float>(frames()) / static_cast<float>(rate_); }
  // Left and right of a frame (below frames()), -1..1.
  std::array<float, 2> frame(std::int64_t at) const { return stereo_frame(pcm_, rate_, at); }
  // Adds count frames from first (all below frames()), times gain, to interleaved stereo.
  void mix_into(float* out, std::int64_t first, std::int64_t count, float gain) const;

 private:
  std::string name_;
  int rate_;
  PcmAudio pcm_;
  std::int64_t frames_;
};

// A clip field in a template: its resource path.
bool bind_value(BindContext& ctx, const nlohmann::json& j, std::shared_ptr<const AudioClip>& out);

}  // namespace eng
