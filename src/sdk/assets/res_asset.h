// ResAsset<T>: what a load of the asset kind T gives, and how it is read. The kinds:
//   eng::Node        a new live copy of a template, at the root of the current scene (Node*)
//   Prefab           the template itself, unplaced
//   eng::Sprite      a picture
//   eng::TextAsset   a text asset (std::optional: none when missing)
//   eng::AudioClip   a sound clip (shared pointer)
// A default-made value of `type` is "none". Kinds that can come out of a bundle also say
// how they are made from a bundle entry.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/assets/resource_store.h"
#include "engine/assets/text_asset.h"
#include "engine/assets/texture.h"
#include "engine/audio/audio_clip.h"
#include "engine/core/node.h"
#include "engine/services/bundle.h"
#include "src/sdk/assets/prefab.h"

template <class T>
struct ResAsset;

template <>
struct ResAsset<eng::Node> {
  using type = eng::Node*;
  static constexpr eng::ResourceKind kind = eng::ResourceKind::Template;
  static type load(const std::string& path) { return eng::instantiate(path, nullptr); }
};

template <>
struct ResAsset<Prefab> {
  using type = Prefab;
  static constexpr eng::ResourceKind kind = eng::ResourceKind::Template;
  static type load(const std::string& path) { return Prefab(path); }
};

template <>
struct ResAsset<eng::Sprite> {
  using type = eng::Sprite;
  static constexpr eng::ResourceKind kind = eng::ResourceKind::Picture;
  static type load(const std::string& path) { return eng::resources().load_sprite(path); }
};

template <>
struct ResAsset<eng::TextAsset> {
  using type = std::optional<eng::TextAsset>;
  static constexpr eng::ResourceKind kind = eng::ResourceKind::Text;
  static type load(const std::string& path);
  // Bundle entries of this kind, and the asset of one.
  static bool is_entry(std::string_view entry);
  static type from_bundle(const eng::Bundle& bundle, const std::string& entry);
};

template <>
struct ResAsset<eng::AudioClip> {
  using type = std::shared_ptr<const eng::AudioClip>;
  static constexpr eng::ResourceKind kind = eng::ResourceKind::Clip;
  static type load(const std::string& path) { return eng::AudioClip::load(path); }
  static bool is_entry(std::string_view entry);
  static type from_bundle(const eng::Bundle& bundle, const std::string& entry);
};

// Kinds an asset bundle can hold.
template <class T>
concept BundleAsset = requires(const eng::Bundle& b, const std::string& entry) {
  { ResAsset<T>::is_entry(entry) } -> std::same_as<bool>;
  { ResAsset<T>::from_bundle(b, entry) } -> std::same_as<typename ResAsset<T>::type>;
};
