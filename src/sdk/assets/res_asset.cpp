/*
 * Turns stored bytes into text and sound assets, from a resource path or a bundle entry. Bundle
 * entries are told apart by the ending of their name alone, then read whole and built into the
 * asset. A failed bundle step is logged with the entry's name and gives the kind's none value,
 * while a text that does not load from a path gives none without a message here.
 */
#include "src/sdk/assets/res_asset.h"

#include <cstdint>
#include <span>

#include "engine/audio/mixer.h"
#include "engine/audio/wav_decoder.h"
#include "engine/core/log.h"

namespace {

bool ends_with_any(std::string_view entry, std::initializer_list<std::string_view> extensions) {
  for (std::string_view ext : extensions)
    if (entry.ends_with(ext)) return true;
  return false;
}

}  // namespace

ResAsset<eng::TextAsset>::type ResAsset<eng::TextAsset>::load(const std::string& path) {
  std::optional<std::string> text = eng::resources().load_text(path);
  if (!text) return std::nullopt;
  return eng::TextAsset{path, std::move(*text)};
}

bool ResAsset<eng::TextAsset>::is_entry(std::string_view entry) {
  // The comparison is case-sensitive: "a.json" fits, "a.JSON" does not.
  return ends_with_any(entry, {".json", ".txt"});
}

ResAsset<eng::TextAsset>::type ResAsset<eng::TextAsset>::from_bundle(const eng::Bundle& bundle,
                                                                     const std::string& entry) {
  eng::Result<std::string> bytes = bundle.read(entry);
  if (!bytes) {
    eng::log::error("bundle entry ", entry, ": ", bytes.error());
    return std::nullopt;
  }
  return eng::TextAsset{entry, std::move(bytes).value()};
}

bool ResAsset<eng::AudioClip>::is_entry(std::string_view entry) { return entry.ends_with(".wav"); }

ResAsset<eng::AudioClip>::type ResAsset<eng::AudioClip>::from_bundle(const eng::Bundle& bundle,
                                                                     const std::string& entry) {
  eng::Result<std::string> bytes = bundle.read(entry);
  if (!bytes) {
    eng::log::error("bundle entry ", entry, ": ", bytes.error());
    return nullptr;
  }
  // The span only views the string's memory, so bytes must outlive the decoding.
  auto data = std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size());
  eng::Result<eng::PcmAudio> pcm = eng::decode_wav(data);
  if (!pcm) {
    eng::log::error("bundle entry ", entry, ": ", pcm.error());
    return nullptr;
  }
  return std::make_shared<const eng::AudioClip>(entry, *pcm, eng::Mixer::current().rate());
}
