/*
 * Advances the outermost tweens and turns kill, complete and restart calls into moves of their
 * playheads. update() hands each running root to advance(), which moves it through run() and, if
 * it survived, lets settle() choose what follows. A restart or completion asked for while a root
 * is busy leaves a flag that settle() reads after the move. Killed roots stay in roots_ until
 * update() sweeps them out or drop_all() clears the list.
 */
#include "engine/motion/tween_manager.h"
#include "engine/core/run.h"

#include <cmath>
#include <exception>

#include "engine/core/log.h"

namespace eng::detail {
namespace {

constexpr float kEndlessWrapCycles = 64;  // back-and-forth cycles kept before wrapping

// Runs fn; an exception is logged, kills the tween and answers false.
template <class Fn>
bool guarded(TweenCore& root, Fn&& fn) {
  try {
    fn();
    return true;
  } catch (const std::exception& e) {
    log::error("exception in a tween callback (the tween stops): ", e.what());
  } catch (...) {
    log::error("unknown exception in a tween callback (the tween stops)");
  }
  // Setting the flag directly bypasses finish(), so a tween stopped by an exception in its move
  // does not get run_on_kill().
  root.killed = true;
  return false;
}

}  // namespace

// Lives in the world's listener: when the world destroys it, the world is gone.
struct TweenManager::WorldLink {
  TweenManager* manager;
  ~WorldLink() {
    if (manager) manager->world_gone(this);
  }
};

TweenManager& TweenManager::instance() { return Run::current().get<TweenManager>(); }

void TweenManager::add(std::shared_ptr<TweenCore> core) {
  roots_.push_back(std::move(core));
  attach();
}

void TweenManager::attach() {
  if (link_ || !RunService<World>::find()) return;
  world_ = &World::current();
  // The listener's closure owns the link, so the link dies with the listener; link_ only observes
  // it.
  auto link = std::make_shared<WorldLink>(WorldLink{this});
  link_ = link.get();
  listener_ = world_->listen(FramePhase::Update, [this, link](float dt) { update(dt); });
}

void TweenManager::world_gone(const WorldLink* link) {
  // The temporary WorldLink that attach() copies from also ends up here when it is destroyed; its
  // address is not link_, so it drops nothing.
  if (link != link_) return;
  link_ = nullptr;
  world_ = nullptr;
  drop_all();
}

void TweenManager::reset() {
  if (link_) {
    // Cleared first, so that the link's destructor does not call world_gone() once the listener
    // goes.
    link_->manager = nullptr;
    world_->unlisten(listener_);
    link_ = nullptr;
    world_ = nullptr;
  }
  drop_all();
}

void TweenManager::drop_all() {
  for (auto& t : roots_) t->killed = true;
  if (!updating_) roots_.clear();  // else update() drops them when it ends
}

void TweenManager::update(float dt) {
  updating_ = true;
  // Index loop: callbacks may add tweens (they start next update).
  for (size_t i = 0, count = roots_.size(); i < count; ++i) {
    // This refers to the tween, not to its slot, so it stays valid when add() in a callback
    // reallocates roots_.
    TweenCore& t = *roots_[i];
    if (!t.killed && !t.parent && !t.paused) advance(t, dt);
  }
  updating_ = false;
  std::erase_if(roots_, [](const auto& t) { return t->killed || t->parent; });
}

void TweenManager::advance(TweenCore& root, float dt) {
  if (root.target_lost()) {
    root.killed = true;
    return;
  }
  float from = root.started ? root.elapsed : kBefore;
  root.started = true;
  root.elapsed += dt;
  if (run(root, from, root.elapsed, Motion::Play)) settle(root);
}

void TweenManager::settle(TweenCore& root) {
  if (root.restart_requested) {
    restart(root);
  } else if (root.complete_requested) {
    complete(root);
  } else if (root.elapsed >= root.full_duration()) {
    finish(root);
  } else {
    wrap_endless(root);
  }
}

bool TweenManager::run(TweenCore& root, float from, float to, Motion motion) {
  root.busy = true;
  guarded(root, [&] { root.move(from, to, motion); });
  root.busy = false;
  return !root.killed;
}

void TweenManager::kill(TweenCore& root, bool complete_first) {
  if (root.killed) return;
  if (!complete_first) {
    finish(root);
  } else if (root.busy) {
    root.complete_requested = true;
  } else {
    complete(root);
  }
}

// An endless tween for which loop_at() gives 2 gets loops = 3, and so an end to jump to.
void TweenManager::complete(TweenCore& root) {
  root.complete_requested = false;
  // An endless tween completes at the end of the loop it is in.
  if (root.loops < 0) root.loops = (root.started ? root.loop_at(root.elapsed) : 0) + 1;
  float from = root.started ? root.elapsed : kBefore;
  root.started = true;
  root.elapsed = root.full_duration();
  if (run(root, from, root.elapsed, Motion::Play)) finish(root);
}

void TweenManager::finish(TweenCore& root) {
  if (root.killed) return;
  // Set before the callback, so a kill() made inside run_on_kill() returns at once and the
  // callback does not run twice.
  root.killed = true;
  guarded(root, [&] { root.run_on_kill(); });
}

void TweenManager::restart(TweenCore& root) {
  if (root.killed) return;
  if (root.busy) {
    root.restart_requested = true;
    return;
  }
  root.restart_requested = false;
  root.paused = false;
  if (root.started && !run(root, root.elapsed, kBefore, Motion::Jump)) return;
  // With started false, the next advance() moves from kBefore again, and the zeroed clock repeats
  // the delay.
  root.started = false;
  root.elapsed = 0;
}

void TweenManager::wrap_endless(TweenCore& root) {
  // Incremental loops each add an offset, so taking some off would make the value jump back; a
  // zero duration would give fmod a zero divisor.
  if (root.loops >= 0 || root.duration <= 0 || root.loop_type == LoopType::Incremental) return;
  // Whole back-and-forth cycles look the same, so they can be taken off the clock.
  float cycle = 2 * root.duration;
  float played = root.elapsed - root.delay;
  // With delay 0.25 and duration 0.5 a cycle is 1: at elapsed 64.5, played is 64.25 and the clock
  // goes back to 0.5.
  if (played >= kEndlessWrapCycles * cycle) root.elapsed = root.delay + std::fmod(played, cycle);
}

int TweenManager::kill_if(const std::function<bool(const TweenCore&)>& match, bool complete_first) {
  int killed = 0;
  for (size_t i = 0, count = roots_.size(); i < count; ++i) {
    TweenCore& t = *roots_[i];
    if (t.killed || t.parent || !match(t)) continue;
    kill(t, complete_first);
    // A busy tween whose completion is only requested counts as well.
    ++killed;
  }
  return killed;
}

int TweenManager::active_count() const {
  int n = 0;
  for (auto& t : roots_) n += !t->killed && !t->parent;
  return n;
}

}  // namespace eng::detail
