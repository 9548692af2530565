// NativeAdObject: where a native advertisement goes, sent to the native component as JSON
// {"adtype", "pageType", "winSize", "nowSize", "nowPos"} (the last three {"x", "y"}), in
// units of the root canvas "Canvas" (origin at its lower-left corner, y up).
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/math.h"
#include "engine/core/node.h"

struct NativeAdObject {
  std::int32_t adtype = 0;
  std::string pageType;
  eng::Vec2 winSize;  // the canvas "Canvas"
  eng::Vec2 nowSize;  // the placement, no wider than the canvas
  eng::Vec2 nowPos;   // the placement's top-left corner

  // The placement of a layout node: its size delta and its world position, taken as the
  // centre of that size.
  static NativeAdObject FromNode(const eng::Node& node, std::int32_t adtype, std::string pageType);
  // The JSON text the native component reads.
  std::string ToJson() const;
};
