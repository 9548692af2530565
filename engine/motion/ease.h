// Easing curves: how a motion's progress (0..1 of its time) maps to the progress of its
// value. Back curves overshoot past the ends in between; every curve is exactly 0 at the
// start and exactly 1 at the end, so a motion lands on its end value.
#pragma once

#include <optional>
#include <string_view>

namespace eng {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InBack,
  OutBack,
  InOutBack,
};

// Eased progress of t (clamped to 0..1).
float eased(Ease ease, float t);
// The curve of a name as written in templates ("OutBack"); nullopt when unknown.
std::optional<Ease> ease_from_name(std::string_view name);

}  // namespace eng
