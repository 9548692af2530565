// ValueTween: a tween of one value of up to four numbers (a float, a point, a colour),
// read and written through functions that get the tween's target (internal).
#pragma once

#include <array>
#include <functional>
#include <optional>

#include "engine/core/math.h"
#include "engine/motion/tween_core.h"

namespace eng::detail {

using TweenValue = std::array<float, 4>;

inline TweenValue value_of(float v) { return {v, 0, 0, 0}; }
inline TweenValue value_of(Vec2 v) { return {v.x, v.y, 0, 0}; }
inline TweenValue value_of(Color c) { return {c.r, c.g, c.b, c.a}; }
inline Vec2 vec2_of(const TweenValue& v) { return {v[0], v[1]}; }
inline Color color_of(const TweenValue& v) { return {v[0], v[1], v[2], v[3]}; }

class ValueTween final : public TweenCore {
 public:
  // The target is null for tweens that have none.
  using Read = std::function<TweenValue(Object* target)>;
  using Write = std::function<void(Object* target, const TweenValue& value)>;

  // A tween of `size` numbers towards end; read may be empty when a start is given.
  ValueTween(int size, Read read, Write write, TweenValue end)
      : size(size), read(std::move(read)), write(std::move(write)), end_value(end) {}

  const int size;
  const Read read;
  const Write write;
  TweenValue end_value;                  // as given: an offset when relative
  std::optional<TweenValue> from_value;  // else the value read at the start
  bool relative = false;

 protected:
  bool begin() override;
  bool play_loop(int loop, float from, float to, Motion motion) override;

 private:
  TweenValue start_{}, end_{};
};

}  // namespace eng::detail
