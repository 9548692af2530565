// AnimationClip: a named animation of an Animator (standing in for skeletal animation):
// keyframes over the animator's node and its descendants. Written in templates as
//
//   "clips": {"idle": {"loop": true, "duration": 1.0, "tracks": [
//       {"node": "xin", "property": "scale",
//        "keys": [[0, [1, 1]], [0.5, [1.2, 1.2], "InOutSine"], [1.0, [1, 1]]]}]}}
//
// "node" is a path from the animator's node ("" or absent: that node). Properties and
// their key values: "position" [x, y] (local position), "scale" [x, y] or a number,
// "rotation" degrees, "alpha" 0..1 (of the node's AlphaGroup, else its Image or Text),
// "sprite" a picture path (the node's Image shows it from that key on). Keys are in
// time order; values are interpolated linearly, or along the ease named after a key
// until the next one. "loop" defaults to false and "duration" to the last key's time.
#pragma once

#include <map>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "engine/assets/texture.h"
#include "engine/core/math.h"
#include "engine/motion/ease.h"

namespace eng {

class BindContext;

struct AnimationClip {
  enum class Property { Position, Scale, Rotation, Alpha, Sprite };

  struct Key {
    float time = 0;
    Vec2 value;                // rotation and alpha use x
    Sprite sprite;             // sprite keys
    Ease ease = Ease::Linear;  // towards the next key
  };

  // One animated property of one node.
  struct Channel {
    std::string node;
    Property property = Property::Position;
    std::vector<Key> keys;

    // Value at time t: the first key's before it, the last key's after it.
    Vec2 sample(float t) const;
    // Index of the last key at or before t, or -1 before the first.
    int key_at(float t) const;
  };

  float duration = 0;
  bool loop = false;
  std::vector<Channel> channels;
};

// Clips by name, as an Animator holds them.
using AnimationClips = std::map<std::string, AnimationClip, std::less<>>;

// The "clips" object of a template; a fault names the clip and the track.
bool bind_value(BindContext& ctx, const nlohmann::json& j, AnimationClips& out);

}  // namespace eng
