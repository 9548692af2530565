#include "engine/motion/value_tween.h"

#include <algorithm>

namespace eng::detail {

bool ValueTween::begin() {
  if (target_lost()) {
    die_quietly();
    return false;
  }
  start_ = from_value ? *from_value : read ? read(target.get()) : TweenValue{};
  end_ = end_value;
  if (relative)
    for (int i = 0; i < size; ++i) end_[i] += start_[i];
  return true;
}

bool ValueTween::play_loop(int loop, float /*from*/, float to, Motion /*motion*/) {
  if (target_lost()) {
    die_quietly();
    return false;
  }
  float f = duration > 0 ? eased(ease, std::clamp(to, 0.0f, duration) / duration) : 1.0f;
  // Incremental loops go on from where the previous loop ended.
  float steps = loop_type == LoopType::Incremental ? static_cast<float>(loop) : 0.0f;
  TweenValue v{};
  for (int i = 0; i < size; ++i) {
    float span = end_[i] - start_[i];
    // The end is written as given, not recomputed, so it is reached exactly.
    v[i] = (f == 1.0f ? end_[i] : start_[i] + span * f) + span * steps;
  }
  write(target.get(), v);
  return true;
}

}  // namespace eng::detail
