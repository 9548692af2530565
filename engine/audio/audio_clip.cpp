/*
 * Turns a sound resource into a shared clip. The store resolves the path to a file, its bytes are
 * read whole and decoded, and the samples are wrapped with the frame count they have at the
 * mixer's rate. Finished clips stay in one map, from which later loads of the same file and rate
 * are answered. Resampling waits until frames are read for mixing.
 */
#include "engine/audio/audio_clip.h"

#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/assets/resource_store.h"
#include "engine/audio/mixer.h"
#include "engine/audio/wav_decoder.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"

namespace eng {
namespace {

using CacheKey = std::pair<std::string, int>;  // file, rate

// Built on the first call and used without a lock, so every caller must be on the main thread.
std::map<CacheKey, std::shared_ptr<const AudioClip>>& cache() {
  static std::map<CacheKey, std::shared_ptr<const AudioClip>> clips;
  return clips;
}

Result<std::vector<std::uint8_t>> read_bytes(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return Error{"cannot open " + file};
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
  if (in.bad()) return Error{"cannot read " + file};
  return bytes;
}

Result<PcmAudio> read_pcm(const std::string& file) {
  auto bytes = read_bytes(file);
  if (!bytes) return Error{bytes.error()};
  auto pcm = decode_wav(*bytes);
  if (!pcm) return Error{file + ": " + pcm.error()};
  return pcm;
}

}  // namespace

// Passing the same rate as source and output makes the resampling ratio 1, so the frames come back
// unchanged.
AudioClip::AudioClip(std::string name, int rate, std::vector<float> stereo)
    : AudioClip(std::move(name), PcmAudio{rate, 2, std::move(stereo)}, rate) {}

// The frame count must be taken from the member pcm_, since the parameter has been moved from by
// then; this relies on pcm_ being declared before frames_.
AudioClip::AudioClip(std::string name, PcmAudio pcm, int rate)
    : name_(std::move(name)), rate_(rate), pcm_(std::move(pcm)), frames_(frames_at(pcm_, rate)) {}

void AudioClip::mix_into(float* out, std::int64_t first, std::int64_t count, float gain) const {
  for (std::int64_t i = 0; i < count; ++i) {
    auto [left, right] = frame(first + i);
    out[i * 2] += left * gain;
    out[i * 2 + 1] += right * gain;
  }
}

std::shared_ptr<const AudioClip> AudioClip::load(ResourceStore& store, std::string_view path) {
  auto file = store.file_for(path, ResourceKind::Clip);
  if (!file) {
    log::error("audio clip \"", path, "\": no such clip");
    return nullptr;
  }
  // The rate belongs to the key because a clip's frame count is fixed for one rate. Two paths that
  // resolve to the same file share a clip, which keeps the name of the first.
  CacheKey key{*file, Mixer::current().rate()};
  if (auto hit = cache().find(key); hit != cache().end()) return hit->second;
  // Failures are not cached, so a later load tries the file again and logs again.
  auto pcm = read_pcm(*file);
  if (!pcm) {
    log::error("audio clip \"", path, "\": ", pcm.error());
    return nullptr;
  }
  auto clip =
      std::make_shared<const AudioClip>(std::string(path), std::move(pcm).value(), key.second);
  cache()[key] = clip;
  return clip;
}

std::shared_ptr<const AudioClip> AudioClip::load(std::string_view path) {
  return load(resources(), path);
}

void AudioClip::clear_cache() { cache().clear(); }

bool bind_value(BindContext& ctx, const nlohmann::json& j, std::shared_ptr<const AudioClip>& out) {
  if (!j.is_string()) {
    ctx.error("expected a clip path");
    return false;
  }
  out = AudioClip::load(ctx.resources(), j.get<std::string>());
  if (!out) ctx.error("no readable clip \"" + j.get<std::string>() + "\"");
  return out != nullptr;
}

}  // namespace eng
