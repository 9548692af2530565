// G1_Tavoro_LevelClock: the clock of one level, on the game scene's "Canvas" beside the game
// controller. It owns the clock's counts (in ticks of 1/60 s), the clock bar and the low-time
// overlay, and the idle count-down to the prop tips.
//
// Every frame it processes at most one tick, while the global pause flag is clear and time
// is left: the frozen time runs down first, else the time; in the last 20 s each second
// ticks and the overlay pulses; at 0 the time is out and the clock stands at -1. The level
// learns of those moments through its hooks.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/ui/alpha_group.h"
#include "engine/ui/image.h"

class G1_Tavoro_LevelClock : public eng::Component {
 public:
  // Ticks per second.
  static constexpr std::int32_t kTicksPerSecond = 60;
  // Below this many ticks the clock warns (20 s).
  static constexpr std::int32_t kLowTime = 1200;
  // Time a revive grants (90 s).
  static constexpr std::int32_t kReviveTime = 5400;
  // Idle ticks before the prop tips (5 s).
  static constexpr std::int32_t kIdleTicks = 300;

  // What the level does at the clock's moments; each may be empty.
  struct Hooks {
    std::function<void()> frozenOver;   // the frozen time ran out
    std::function<void(bool)> warning;  // the low-time overlay shows (true) or hides
    std::function<void()> timeOut;      // the time ran out (the overlay is hidden already)
    std::function<void()> idle;         // no tap or button for kIdleTicks
  };

  // Binds timeBar and timeoutMask for templates.
  static void register_type();

  void setHooks(Hooks hooks) { hooks_ = std::move(hooks); }

  // A new level of `tiles` tiles whose time is scaled by timeScale percent: the time is
  // full, nothing frozen, no revive granted yet.
  void setUp(std::int32_t tiles, std::int32_t timeScale);
  // Sets the time left (a resumed level, the end of a won one).
  void setTimeLeft(std::int32_t ticks) { curTime_ = ticks; }
  // Holds the time for `ticks` more.
  void freeze(std::int32_t ticks) { frozenTime_ += ticks; }
  // After a paid revive: 90 s left.
  void revive();
  // No more than `ticks` for the level and what is left of it.
  void cap(std::int32_t ticks);
  // Starts the idle count-down again (a tap or a button).
  void restartIdle() { hintTimer_ = kIdleTicks; }
  // Fills the clock bar with the time left.
  void updateTimeBar();
  // Shows (pulsing) or hides the low-time overlay; the warning hook follows.
  void showTimeoutMask(bool show);

  std::int32_t totalTime() const { return totalTime_; }
  std::int32_t curTime() const { return curTime_; }  // -1 after the time-out
  std::int32_t frozenTime() const { return frozenTime_; }
  std::int32_t totalreviveTime() const { return totalreviveTime_; }
  std::int32_t heart() const { return heart_; }  // ticks processed since the scene started
  std::int32_t hintTimer() const { return hintTimer_; }
  eng::AlphaGroup* timeoutMask() const { return timeoutMask_.get(); }

 protected:
  void update(float frameTime) override;

 private:
  void tick();
  void lowTime();

  eng::Ref<eng::Image> timeBar_;  // filled with remaining / total time
  eng::Ref<eng::AlphaGroup> timeoutMask_;
  Hooks hooks_;

  std::int32_t totalTime_ = 100;
  std::int32_t curTime_ = 0;
  std::int32_t frozenTime_ = 0;
  std::int32_t totalreviveTime_ = 0;
  std::int32_t heart_ = 0;
  float dt_ = 0;  // seconds since the scene started
  std::int32_t hintTimer_ = -1;
};
