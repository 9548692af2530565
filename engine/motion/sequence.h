// Sequence: a timeline of tweens, callbacks and pauses, played as one tween (with its own
// delay, loops, ease, id and callbacks). Appending places a piece after everything so
// far; joining places it together with the last piece added.
//
//   auto seq = eng::tween::sequence();
//   seq.append(eng::tween::scale(tile, 1.1f, 0.3f).ease(Ease::OutSine))
//       .join(eng::tween::fade(group, 1, 0.3f))
//       .append_interval(0.8f)
//       .append_callback([this] { pulse(); });
//   seq.loops(-1).target(tile);
//
// A tween joins a sequence before either has started; from then on the sequence drives
// it and its own controls are refused. Nested callbacks and on_complete run when the
// playhead passes them going forward (a back-and-forth loop runs them on the way out).
#pragma once

#include <functional>

#include "engine/motion/tween.h"

namespace eng {

namespace detail {
class SequenceCore;
}

class Sequence final : public TweenOptions<Sequence> {
 public:
  using TweenOptions::TweenOptions;

  // Adds a tween (or sequence) after everything so far.
  Sequence& append(const TweenRef& tween);
  // Adds a tween starting with the last piece added.
  Sequence& join(const TweenRef& tween);
  // Adds a tween at a time from the sequence's start.
  Sequence& insert(float at, const TweenRef& tween);
  // Adds a tween at the start, moving everything else later by its length.
  Sequence& prepend(const TweenRef& tween);
  // Adds a pause after everything so far.
  Sequence& append_interval(float seconds);
  // Adds a pause at the start.
  Sequence& prepend_interval(float seconds);
  // Adds a callback after everything so far.
  Sequence& append_callback(std::function<void()> fn);
  // Adds a callback at a time from the sequence's start.
  Sequence& insert_callback(float at, std::function<void()> fn);

 private:
  // The timeline while pieces may still be added, else nullptr (logged).
  detail::SequenceCore* open() const;
  // The tween of a handle if it may join this sequence, else nullptr (logged).
  std::shared_ptr<detail::TweenCore> piece_of(const TweenRef& tween) const;
};

}  // namespace eng
