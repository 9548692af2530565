// Axis-aligned bounds of a rectangle seen through a transform (clips, scroll limits).
#pragma once

#include <algorithm>

#include "engine/core/math.h"

namespace eng {

// The smallest axis-aligned rectangle holding r's corners mapped through m.
inline Rect transformed_bounds(const Affine& m, Rect r) {
  Vec2 corners[4] = {m.apply({r.x, r.y}), m.apply({r.x + r.w, r.y}), m.apply({r.x, r.y + r.h}),
                     m.apply({r.x + r.w, r.y + r.h})};
  Vec2 lo = corners[0], hi = corners[0];
  for (Vec2 c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace eng
