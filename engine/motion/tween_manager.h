// TweenManager: runs every tween of the process once a frame (internal; game code uses
// tweens.h). It listens to the Update phase of the world that was current when a tween
// was first made, and lets go of every tween, quietly, when that world is destroyed.
//
// Safe from inside tween callbacks: a tween made there starts with the next update; a
// kill takes effect at once (the killed tween runs nothing more); a restart or complete
// of the tween being moved waits until its move ends. A callback that throws is logged
// and stops its tween. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/world.h"
#include "engine/motion/tween_core.h"

namespace eng::detail {

class TweenManager {
 public:
  // The run's manager (eng::Run).
  static TweenManager& instance();
  TweenManager() = default;
  ~TweenManager() { reset(); }
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // Takes a new outermost tween; it starts with the next update.
  void add(std::shared_ptr<TweenCore> core);
  // Advances every running tween by dt seconds.
  void update(float dt);
  // Ends a tween (with complete: after jumping to its end).
  void kill(TweenCore& root, bool complete);
  // Rewinds a tween to its start, quietly, and plays it.
  void restart(TweenCore& root);
  // Ends every running tween that matches; returns how many.
  int kill_if(const std::function<bool(const TweenCore&)>& match, bool complete);
  // Running outermost tweens.
  int active_count() const;
  // Drops every tween without callbacks and stops listening to the world.
  void reset();

 private:
  struct WorldLink;

  void attach();
  void world_gone(const WorldLink* link);
  void drop_all();
  void advance(TweenCore& root, float dt);
  // After a move: honours requests made during it, ends a tween that reached its end.
  void settle(TweenCore& root);
  void complete(TweenCore& root);
  void finish(TweenCore& root);
  // Moves a root's playhead; false when the tween died (a throwing callback kills it).
  bool run(TweenCore& root, float from, float to, Motion motion);
  // Keeps the clock of an endless tween small, so it does not lose precision.
  static void wrap_endless(TweenCore& root);

  std::vector<std::shared_ptr<TweenCore>> roots_;
  bool updating_ = false;
  World* world_ = nullptr;
  WorldLink* link_ = nullptr;
  ListenerId listener_ = 0;
};

}  // namespace eng::detail
