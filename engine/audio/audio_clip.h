// AudioClip: a sound ready for the mixer, interleaved stereo floats at the mixer's rate.
// Clips are immutable once made, so the audio thread reads them without a lock.
// Threads: load() and clear_cache() on the main thread; a clip may be read anywhere.
#pragma once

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
  // A clip of decoded sound, brought to stereo at this rate.
  AudioClip(std::string name, const PcmAudio& pcm, int rate);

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
  std::int64_t frames() const { return static_cast<std::int64_t>(samples_.size() / 2); }
  // Length in seconds.
  float length() const { return static_cast<float>(frames()) / static_cast<float>(rate_); }
  // Interleaved left/right samples, -1..1.
  const std::vector<float>& samples() const { return samples_; }

 private:
  std::string name_;
  int rate_;
  std::vector<float> samples_;
};

// A clip field in a template: its resource path.
bool bind_value(BindContext& ctx, const nlohmann::json& j, std::shared_ptr<const AudioClip>& out);

}  // namespace eng
