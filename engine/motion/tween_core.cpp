/*
 * Turns a move of the playhead into calls of play_loop(), one stretch per loop crossed, with
 * callbacks fired in between. move() picks the direction; forward() and backward() then walk loop
 * by loop, and play_part() mirrors the way-back loops. Any callback may kill the tween, so each
 * step's answer is checked and false ends the walk at once. begin() runs once, before the first
 * loop is played.
 */
#include "engine/motion/tween_core.h"

#include <algorithm>
#include <climits>

#include "engine/core/log.h"

namespace eng::detail {

float TweenCore::full_duration() const { return loops < 0 ? kForever : loop_start(loops); }

TweenCore& TweenCore::root() {
  TweenCore* t = this;
  while (t->parent) t = t->parent;
  return *t;
}

const TweenCore& TweenCore::root() const { return const_cast<TweenCore*>(this)->root(); }

int TweenCore::last_loop() const { return loops < 0 ? INT_MAX : std::max(loops, 1) - 1; }

int TweenCore::loop_at(float t) const {
  if (duration <= 0 || t <= delay) return 0;
  int last = last_loop();
  // With delay 1 and duration 0.5, t = 2 gives q = 2, so loop 2.
  float q = (t - delay) / duration;  // above 0, so truncating rounds down
  // Compares before casting, since a float too large for int has no defined conversion.
  int k = q >= static_cast<float>(last) ? last : static_cast<int>(q);
  // The division may round across a boundary; the boundaries themselves decide.
  while (k < last && t >= loop_start(k + 1)) ++k;
  while (k > 0 && t < loop_start(k)) --k;
  return k;
}

// At a shared boundary it picks the earlier loop: with delay 1 and duration 0.5, t = 2 gives loop
// 1, where loop_at() gives 2.
int TweenCore::loop_from_above(float t) const {
  if (duration <= 0) return last_loop();
  int k = loop_at(t);
  return k > 0 && t <= loop_start(k) ? k - 1 : k;
}

bool TweenCore::move(float from, float to, Motion motion) {
  if (to > from) return forward(from, to, motion);
  if (to < from) return backward(from, to, motion);
  return true;
}

bool TweenCore::forward(float from, float to, Motion motion) {
  if (to < delay) return true;
  if (!begun_) {
    begun_ = true;
    // Each loop would end where it starts, so the walk below would never finish; this must come
    // before full_duration() is read.
    if (loops < 0 && duration <= 0) {
      log::warn("tween: an endless loop of length 0 plays once");
      loops = 1;
    }
    if (!begin()) return false;
  }
  float end = full_duration();
  // The end was already passed, so on_complete does not run again.
  if (from >= end) return true;
  bool fresh = from < delay;
  int k = fresh ? 0 : loop_at(from);
  for (;;) {
    float start = loop_start(k), stop = loop_start(k + 1);
    if (!play_part(k, fresh ? kBefore : from - start, std::min(to, stop) - start, motion))
      return false;
    // Landing exactly on stop counts as ending the loop, so on_loop fires and the next loop is
    // entered at its start.
    if (to < stop) break;
    if (motion == Motion::Play && !fire(on_loop)) return false;
    if (k == last_loop()) break;
    // A restart jumps back to the start of the loop before playing it again.
    if (loop_type != LoopType::Yoyo && !play_loop(k, duration, kBefore, Motion::Jump)) return false;
    ++k;
    fresh = true;
  }
  if (motion == Motion::Jump) return true;
  if (!fire(on_update)) return false;
  return to < end || fire(on_complete);
}

bool TweenCore::backward(float from, float to, Motion motion) {
  float end = full_duration();
  if (!begun_ || from <= delay || to >= end) return true;
  // Time beyond the end holds nothing to undo, so the walk starts at the end.
  float top = std::min(from, end);
  int k = loop_from_above(top);
  for (;;) {
    float start = loop_start(k);
    if (!play_part(k, top - start, std::max(to, start) - start, motion)) return false;
    if (to >= start || k == 0) break;
    // Going back over a restart lands at the end of the loop before.
    if (loop_type != LoopType::Yoyo && !play_loop(k - 1, kBefore, duration, Motion::Jump))
      return false;
    top = start;
    --k;
  }
  return motion == Motion::Jump || fire(on_update);
}

bool TweenCore::play_part(int k, float from, float to, Motion motion) {
  if (loop_type == LoopType::Yoyo && k % 2 == 1) {
    // With duration 0.5, a move from 0.1 to 0.3 plays as 0.4 to 0.2; kBefore turns into kForever,
    // still outside the loop.
    from = duration - from;
    to = duration - to;
  }
  return play_loop(k, from, to, motion);
}

bool TweenCore::fire(const std::function<void()>& fn) {
  if (fn) fn();
  // Checked after the callback, which may itself have killed the outermost tween.
  return alive();
}

void TweenCore::run_on_kill() {
  if (on_kill) on_kill();
}

}  // namespace eng::detail
