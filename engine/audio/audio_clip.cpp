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

AudioClip::AudioClip(std::string name, int rate, std::vector<float> stereo)
    : name_(std::move(name)), rate_(rate), samples_(std::move(stereo)) {}

AudioClip::AudioClip(std::string name, const PcmAudio& pcm, int rate)
    : AudioClip(std::move(name), rate, to_stereo(pcm, rate)) {}

std::shared_ptr<const AudioClip> AudioClip::load(ResourceStore& store, std::string_view path) {
  auto file = store.file_for(path, ResourceKind::Clip);
  if (!file) {
    log::error("audio clip \"", path, "\": no such clip");
    return nullptr;
  }
  CacheKey key{*file, Mixer::current().rate()};
  if (auto hit = cache().find(key); hit != cache().end()) return hit->second;
  auto pcm = read_pcm(*file);
  if (!pcm) {
    log::error("audio clip \"", path, "\": ", pcm.error());
    return nullptr;
  }
  auto clip = std::make_shared<const AudioClip>(std::string(path), *pcm, key.second);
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
