// Tween handles. A tween changes one value over time (see tweens.h for the kinds); a
// sequence (sequence.h) runs tweens and callbacks on a timeline. Both are run by the
// tween manager once a frame and end by themselves when done. A handle is weak: keep it
// as long as you like; once its tween has completed or been killed it reads as inactive
// and its calls do nothing.
//
//   eng::tween::move_local(panel, {0, 100}, 0.3f).ease(Ease::OutBack).id("dia")
//       .on_complete([this] { ready(); });
//
// Settings apply to a tween that has not started yet (timing settings are refused
// after that, or once it is inside a sequence). Negative seconds count as 0.
#pragma once

#include <functional>
#include <memory>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/motion/ease.h"
#include "engine/motion/tween_id.h"

namespace eng {

namespace detail {
class TweenCore;
}

// How a tween with several loops repeats: from the start again, back and forth, or on
// from where the last loop ended (incremental; sequences repeat it as Restart).
enum class LoopType { Restart, Yoyo, Incremental };

// Weak handle to a tween or sequence: control and state.
class TweenRef {
 public:
  TweenRef() = default;
  explicit TweenRef(std::shared_ptr<detail::TweenCore> core) : core_(std::move(core)) {}

  // True until the tween completes or is killed (inside a sequence: while the sequence is).
  bool is_active() const;
  // True while active and not paused.
  bool is_playing() const;
  // Stops advancing the tween (a tween inside a sequence follows its sequence).
  void pause();
  // Resumes a paused tween.
  void play();
  // Jumps back to the start (values too, without callbacks) and plays again.
  void restart();
  // Ends the tween; with complete it first jumps to its end, running the callbacks it
  // passes and on_complete (an endless one ends after its current loop).
  void kill(bool complete = false);
  // Length of one loop in seconds.
  float duration() const;

 protected:
  // The tween, or nullptr once it is gone.
  detail::TweenCore* core() const;
  // The tween if its timing may still change, else nullptr (after logging why).
  detail::TweenCore* unstarted_core(const char* setting) const;
  // The outermost tween if this one is not inside a sequence, else nullptr (logged).
  detail::TweenCore* root_core(const char* action) const;

  void set_ease(Ease ease);
  void set_delay(float seconds);
  void set_loops(int count, LoopType type);
  void set_id(TweenId id);
  void set_target(Object* target);
  void set_on_complete(std::function<void()> fn);
  void set_on_update(std::function<void()> fn);
  void set_on_loop(std::function<void()> fn);
  void set_on_kill(std::function<void()> fn);

 private:
  friend class Sequence;
  std::weak_ptr<detail::TweenCore> core_;
};

// The settings shared by tweens and sequences; each returns the handle for chaining.
template <class Self>
class TweenOptions : public TweenRef {
 public:
  using TweenRef::TweenRef;

  // Curve of the value over each loop (tweens: default OutQuad; sequences: curve of
  // their time, default Linear, best kept monotonic).
  Self& ease(Ease ease) {
    set_ease(ease);
    return self();
  }
  // Waits this long before starting.
  Self& delay(float seconds) {
    set_delay(seconds);
    return self();
  }
  // Plays count loops (-1: endless; an endless loop needs a length above 0).
  Self& loops(int count, LoopType type = LoopType::Restart) {
    set_loops(count, type);
    return self();
  }
  // Tags the tween for tween::kill(id).
  Self& id(TweenId id) {
    set_id(std::move(id));
    return self();
  }
  // Ties the tween to an object: tween::kill_target finds it, and it stops quietly (no
  // callbacks) once the object is destroyed. Value tweens are tied to what they change.
  Self& target(Object* object) {
    set_target(object);
    return self();
  }
  // Runs once when the tween reaches its end.
  Self& on_complete(std::function<void()> fn) {
    set_on_complete(std::move(fn));
    return self();
  }
  // Runs every frame the tween changed its values.
  Self& on_update(std::function<void()> fn) {
    set_on_update(std::move(fn));
    return self();
  }
  // Runs at the end of every loop.
  Self& on_loop(std::function<void()> fn) {
    set_on_loop(std::move(fn));
    return self();
  }
  // Runs when the tween ends, completed or killed (not when its target was destroyed).
  Self& on_kill(std::function<void()> fn) {
    set_on_kill(std::move(fn));
    return self();
  }

 private:
  Self& self() { return static_cast<Self&>(*this); }
};

// Handle to a value tween (made by the functions of tweens.h).
class Tween final : public TweenOptions<Tween> {
 public:
  using TweenOptions::TweenOptions;

  // Makes the given end value an offset: the tween goes from its start to start + value.
  Tween& relative(bool relative = true);
  // Starts from this value instead of the current one.
  Tween& from(float value);
  Tween& from(Vec2 value);
  Tween& from(Color value);
};

}  // namespace eng
