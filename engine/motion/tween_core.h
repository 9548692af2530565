// TweenCore: the timing of one tween, sequence or sequence callback (internal to the
// motion module; game code uses the handles of tween.h).
//
// A tween's own time runs from 0: first its delay, then its loops of `duration` each.
// Moving the playhead from one time to another plays what lies between: loop ends,
// restarts, on_update, on_complete. Kinds fill in what one loop does (play_loop). A
// playhead at kBefore has not reached the start yet, so a callback at time 0 still runs.
// Every move answers false as soon as the outermost tween died (killed, or its target
// destroyed), and then stops touching anything.
#pragma once

#include <functional>
#include <limits>

#include "engine/core/object.h"
#include "engine/motion/ease.h"
#include "engine/motion/tween.h"
#include "engine/motion/tween_id.h"

namespace eng::detail {

inline constexpr float kBefore = -std::numeric_limits<float>::infinity();
inline constexpr float kForever = std::numeric_limits<float>::infinity();

// Play runs callbacks; Jump only sets values (rewinding and skipping loops).
enum class Motion { Play, Jump };

class TweenCore {
 public:
  virtual ~TweenCore() = default;

  // --- settings ---
  float delay = 0;
  float duration = 0;  // of one loop
  int loops = 1;       // -1: endless
  LoopType loop_type = LoopType::Restart;
  Ease ease = Ease::OutQuad;
  TweenId id;
  Ref<Object> target;
  bool has_target = false;  // a target was set, so its absence means it was destroyed
  std::function<void()> on_complete, on_update, on_loop, on_kill;

  // --- place ---
  TweenCore* parent = nullptr;  // the sequence holding this one, which owns it

  // --- state of an outermost tween (kept by the manager) ---
  float elapsed = 0;  // own time played
  bool started = false;
  bool paused = false;
  bool killed = false;
  bool busy = false;  // being moved: control calls are put off until the move ends
  bool restart_requested = false;
  bool complete_requested = false;

  // Delay plus every loop (kForever for endless loops).
  float full_duration() const;
  // The outermost tween (this one unless inside a sequence).
  TweenCore& root();
  const TweenCore& root() const;
  // True while the outermost tween is neither killed nor finished.
  bool alive() const { return !root().killed; }
  // True when the object this tween was tied to has been destroyed.
  bool target_lost() const { return has_target && !target; }
  // True once the playhead has reached the start (start values are taken then).
  bool begun() const { return begun_; }
  // Start of loop k in own time (and end of loop k - 1).
  float loop_start(int k) const { return delay + duration * static_cast<float>(k); }
  // The loop holding own time t when arriving from below (a loop start belongs to its loop).
  int loop_at(float t) const;

  // Moves the playhead of this tween (own time) from `from` to `to`; false once dead.
  bool move(float from, float to, Motion motion);
  // Kills the outermost tween without any callback.
  void die_quietly() { root().killed = true; }
  // Runs on_kill of this tween and of everything inside it.
  virtual void run_on_kill();

 protected:
  // Called once when the playhead first reaches the start; false once dead.
  virtual bool begin() { return true; }
  // Plays one loop's time from `from` to `to` (0..duration; kBefore or kForever when
  // coming from outside the loop); false once dead.
  virtual bool play_loop(int /*loop*/, float /*from*/, float /*to*/, Motion /*motion*/) {
    return true;
  }
  // Runs a callback if set; false once dead.
  bool fire(const std::function<void()>& fn);

 private:
  bool forward(float from, float to, Motion motion);
  bool backward(float from, float to, Motion motion);
  // Plays part of loop k, turned around on the way-back loops of a back-and-forth tween.
  bool play_part(int k, float from, float to, Motion motion);
  int last_loop() const;
  // The loop holding t when arriving from above (a loop end belongs to its loop).
  int loop_from_above(float t) const;

  bool begun_ = false;
};

}  // namespace eng::detail
