/*
 * Turns the JSON description of a set of clips into AnimationClip values, and samples their
 * channels at a given time. Parsing goes down one level per function, from clips to tracks to keys
 * to values, and each level stops at the first fault and returns false. Sampling works on the
 * finished keys and relies on the time order that parsing enforces.
 */
#include "engine/motion/animation_clip.h"

#include <algorithm>
#include <array>
#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/json_number.h"
#include "engine/core/registry.h"
#include "engine/ui/ui_types.h"

namespace eng {
namespace {

using json = nlohmann::json;
using Property = AnimationClip::Property;

constexpr std::array<std::pair<std::string_view, Property>, 5> kProperties{{
    {"position", Property::Position},
    {"scale", Property::Scale},
    {"rotation", Property::Rotation},
    {"alpha", Property::Alpha},
    {"sprite", Property::Sprite},
}};

// A binding context whose errors name the part of the clips being read.
class Located final : public BindContext {
 public:
  // Keeps only a reference to the outer context, which must therefore outlive this one.
  Located(BindContext& inner, std::string where) : inner_(inner), where_(std::move(where)) {}
  Node* resolve(const std::string& path) override { return inner_.resolve(path); }
  ResourceStore& resources() override { return inner_.resources(); }
  // Wrappers nest, so the outermost place comes first: a fault in the first track of idle reads
  // clip "idle": track 0: and then the message.
  void error(const std::string& message) override { inner_.error(where_ + ": " + message); }

 private:
  BindContext& inner_;
  std::string where_;
};

bool fail(BindContext& ctx, const std::string& what) {
  ctx.error(what);
  return false;
}

// True when every key of the object is one of the allowed ones (else reported).
bool only_keys(BindContext& ctx, const json& j, std::initializer_list<std::string_view> allowed) {
  for (auto& [key, value] : j.items()) {
    if (std::find(allowed.begin(), allowed.end(), key) == allowed.end())
      return fail(ctx, "unknown key \"" + key + "\"");
  }
  return true;
}

bool parse_value(BindContext& ctx, Property property, const json& j, AnimationClip::Key& key) {
  switch (property) {
    case Property::Position:
      return bind_value(ctx, j, key.value);
    case Property::Scale:
      // A single number scales both axes alike: 1.2 becomes (1.2, 1.2).
      if (j.is_number()) {
        if (!bind_value(ctx, j, key.value.x)) return false;
        key.value.y = key.value.x;
        return true;
      }
      return bind_value(ctx, j, key.value);
    case Property::Rotation:
    case Property::Alpha:
      return bind_value(ctx, j, key.value.x);
    case Property::Sprite:
      if (!bind_value(ctx, j, key.sprite)) return false;
      return key.sprite ? true : fail(ctx, "a sprite key needs a picture");
  }
  return false;
}

// [time, value] or [time, value, "Ease"].
bool parse_key(BindContext& ctx, Property property, const json& j, AnimationClip::Key& key) {
  if (!j.is_array() || j.size() < 2 || j.size() > 3 || !json_number::finite(j[0], key.time))
    return fail(ctx, "a key is [time, value] or [time, value, \"Ease\"]");
  if (!parse_value(ctx, property, j[1], key)) return false;
  if (j.size() == 3) {
    // The type is tested first because get throws on anything but a string; such a value is
    // reported as an unknown ease.
    auto ease = j[2].is_string() ? ease_from_name(j[2].get<std::string>()) : std::nullopt;
    if (!ease) return fail(ctx, "unknown ease " + j[2].dump());
    key.ease = *ease;
  }
  return true;
}

bool parse_property(BindContext& ctx, const json& j, Property& out) {
  std::string name;
  if (!bind_value(ctx, j, name)) return false;
  auto known = std::find_if(kProperties.begin(), kProperties.end(),
                            [&](auto& p) { return p.first == name; });
  if (known == kProperties.end())
    return fail(ctx, "property is one of position, scale, rotation, alpha, sprite");
  out = known->second;
  return true;
}

bool parse_channel(BindContext& ctx, const json& j, AnimationClip::Channel& channel) {
  if (!j.is_object()) return fail(ctx, "expected an object");
  if (!only_keys(ctx, j, {"node", "property", "keys"})) return false;
  if (j.contains("node") && !bind_value(ctx, j["node"], channel.node)) return false;
  // The property is read before the keys because it decides how their values are parsed. An absent
  // one is passed on as null.
  if (!parse_property(ctx, j.value("property", json()), channel.property)) return false;
  const json keys = j.value("keys", json());
  if (!keys.is_array() || keys.empty()) return fail(ctx, "expected a list of keys");
  for (auto& k : keys) {
    AnimationClip::Key key;
    if (!parse_key(ctx, channel.property, k, key)) return false;
    // Equal times are allowed and make a jump: with two keys at 0.5, sampling at 0.5 already takes
    // the later one.
    if (!channel.keys.empty() && key.time < channel.keys.back().time)
      return fail(ctx, "keys must be in time order");
    channel.keys.push_back(std::move(key));
  }
  return true;
}

bool parse_clip(BindContext& ctx, const json& j, AnimationClip& clip) {
  if (!j.is_object()) return fail(ctx, "expected an object");
  if (!only_keys(ctx, j, {"loop", "duration", "tracks"})) return false;
  if (j.contains("loop") && !bind_value(ctx, j["loop"], clip.loop)) return false;
  const json tracks = j.value("tracks", json::array());
  if (!tracks.is_array()) return fail(ctx, "\"tracks\" is a list");
  for (size_t i = 0; i < tracks.size(); ++i) {
    Located at(ctx, "track " + std::to_string(i));
    AnimationClip::Channel channel;
    if (!parse_channel(at, tracks[i], channel)) return false;
    // parse_channel refuses an empty key list, so back() is valid here. Tracks ending at 0.8 and
    // 1.5 give 1.5.
    clip.duration = std::max(clip.duration, channel.keys.back().time);
    clip.channels.push_back(std::move(channel));
  }
  // Read after the tracks so that an explicit duration replaces the one found from the keys; it
  // may be shorter or longer.
  if (j.contains("duration")) {
    if (!bind_value(ctx, j["duration"], clip.duration)) return false;
    if (clip.duration < 0) return fail(ctx, "the duration is negative");
  }
  return true;
}

}  // namespace

Vec2 AnimationClip::Channel::sample(float t) const {
  int i = key_at(t);
  if (i < 0) return keys.empty() ? Vec2{} : keys.front().value;
  if (static_cast<size_t>(i) + 1 >= keys.size()) return keys[i].value;
  const Key& a = keys[i];
  const Key& b = keys[i + 1];
  // Sorted keys give a.time <= t < b.time, so f stays within 0..1: between keys at 0.5 and 1.0, t
  // = 0.75 gives 0.5. The ease comes from the earlier key.
  float f = b.time > a.time ? (t - a.time) / (b.time - a.time) : 1.0f;
  return lerp(a.value, b.value, eased(a.ease, f));
}

int AnimationClip::Channel::key_at(float t) const {
  // Finds the first key later than t and steps back one. With keys at 0, 0.5 and 1, t = 0.5 finds
  // index 2 and returns 1, while t = -0.1 finds index 0 and returns -1.
  auto after = std::upper_bound(keys.begin(), keys.end(), t,
                                [](float time, const Key& k) { return time < k.time; });
  return static_cast<int>(after - keys.begin()) - 1;
}

bool bind_value(BindContext& ctx, const nlohmann::json& j, AnimationClips& out) {
  if (!j.is_object()) {
    ctx.error("expected an object of clips by name");
    return false;
  }
  // Old clips are dropped only once the input is known to be an object. A later fault leaves the
  // clips read before it in place.
  out.clear();
  for (auto& [name, value] : j.items()) {
    Located at(ctx, "clip \"" + name + "\"");
    AnimationClip clip;
    if (!parse_clip(at, value, clip)) return false;
    out.emplace(name, std::move(clip));
  }
  return true;
}

}  // namespace eng
