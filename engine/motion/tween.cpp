/*
 * Carries calls on tween handles through to the shared core behind them. Each call locks the
 * handle's weak pointer and gets a plain pointer that does not keep the core alive, so it is
 * tested for null and not stored. Timing and start values pass through unstarted_core(), and
 * pause, play, restart and kill through root_core(); the other settings are written to whatever
 * core still exists. Restart and kill then go to the tween manager, while pausing only flips a
 * flag.
 */
#include "engine/motion/tween.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/motion/tween_manager.h"
#include "engine/motion/value_tween.h"

namespace eng {

using detail::TweenCore;
using detail::TweenManager;

// --- TweenRef ---

TweenCore* TweenRef::core() const { return core_.lock().get(); }

// A tween that is gone or dead gives nullptr without a log line, as old handles may be kept; a
// live one that has started or sits in a sequence is logged.
TweenCore* TweenRef::unstarted_core(const char* setting) const {
  TweenCore* c = core();
  if (!c || !c->alive()) return nullptr;
  if (c->parent || c->started) {
    log::error("tween: ", setting, " cannot change once the tween has started or is in a sequence");
    return nullptr;
  }
  return c;
}

TweenCore* TweenRef::root_core(const char* action) const {
  TweenCore* c = core();
  if (!c || !c->alive()) return nullptr;
  if (c->parent) {
    log::error("tween: cannot ", action, " a tween inside a sequence; control the sequence");
    return nullptr;
  }
  return c;
}

bool TweenRef::is_active() const {
  TweenCore* c = core();
  return c && c->alive();
}

// Reads the flag of the root, because root_core() lets pause() set it only on an outermost tween.
bool TweenRef::is_playing() const { return is_active() && !core()->root().paused; }

void TweenRef::pause() {
  if (TweenCore* c = root_core("pause")) c->paused = true;
}

void TweenRef::play() {
  if (TweenCore* c = root_core("play")) c->paused = false;
}

void TweenRef::restart() {
  if (TweenCore* c = root_core("restart")) TweenManager::instance().restart(*c);
}

void TweenRef::kill(bool complete) {
  if (TweenCore* c = root_core("kill")) TweenManager::instance().kill(*c, complete);
}

// Leaves out delay and loop count: 0.3 s played 3 times after a 1 s delay answers 0.3. A tween
// that is gone answers 0, just like one of no length.
float TweenRef::duration() const {
  TweenCore* c = core();
  return c ? c->duration : 0;
}

void TweenRef::set_ease(Ease ease) {
  if (TweenCore* c = core()) c->ease = ease;
}

void TweenRef::set_delay(float seconds) {
  if (TweenCore* c = unstarted_core("the delay")) c->delay = std::max(seconds, 0.0f);
}

void TweenRef::set_loops(int count, LoopType type) {
  if (TweenCore* c = unstarted_core("the loops")) {
    // Any negative count becomes -1, the endless mark, and 0 becomes 1: -5 gives -1, 0 gives 1, 3
    // stays 3.
    c->loops = count < 0 ? -1 : std::max(count, 1);
    c->loop_type = type;
  }
}

void TweenRef::set_id(TweenId id) {
  if (TweenCore* c = core()) c->id = std::move(id);
}

void TweenRef::set_target(Object* target) {
  if (TweenCore* c = core()) {
    c->target = target;
    // Tells a target that was destroyed from one never set; passing nullptr unties the tween, so
    // target_lost() stays false.
    c->has_target = target != nullptr;
  }
}

void TweenRef::set_on_complete(std::function<void()> fn) {
  if (TweenCore* c = core()) c->on_complete = std::move(fn);
}

void TweenRef::set_on_update(std::function<void()> fn) {
  if (TweenCore* c = core()) c->on_update = std::move(fn);
}

void TweenRef::set_on_loop(std::function<void()> fn) {
  if (TweenCore* c = core()) c->on_loop = std::move(fn);
}

void TweenRef::set_on_kill(std::function<void()> fn) {
  if (TweenCore* c = core()) c->on_kill = std::move(fn);
}

// --- Tween ---

namespace {

// Value tweens only ever sit behind Tween handles.
detail::ValueTween* value_core(TweenCore* c) { return static_cast<detail::ValueTween*>(c); }

void set_from(TweenCore* c, int size, detail::TweenValue value) {
  if (!c) return;
  auto* v = value_core(c);
  // Sizes must match exactly, with no conversion: a Vec2 (2) given to a colour tween (4) is logged
  // and the earlier start value stays.
  if (v->size != size) {
    log::error("tween: a start value of ", size, " numbers for a tween of ", v->size,
               " is ignored");
    return;
  }
  v->from_value = value;
}

}  // namespace

Tween& Tween::relative(bool relative) {
  if (TweenCore* c = unstarted_core("relative")) value_core(c)->relative = relative;
  return *this;
}

Tween& Tween::from(float value) {
  set_from(unstarted_core("the start value"), 1, detail::value_of(value));
  return *this;
}

Tween& Tween::from(Vec2 value) {
  set_from(unstarted_core("the start value"), 2, detail::value_of(value));
  return *this;
}

Tween& Tween::from(Color value) {
  set_from(unstarted_core("the start value"), 4, detail::value_of(value));
  return *this;
}

}  // namespace eng
