#include "src/play/level_clock.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/motion/tweens.h"
#include "src/play/effects.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/sdk/store/saturating.h"
#include "src/state/global.h"

namespace {

constexpr float kTickSeconds = 0.016666668f;

// x rounded to the nearest integer, halves to the even one, for x = twice / 2.
std::int32_t halfToEven(std::int32_t twice) {
  std::int32_t whole = twice / 2;
  return twice % 2 != 0 && whole % 2 != 0 ? whole + 1 : whole;
}

template <class... Args>
void call(const std::function<void(Args...)>& hook, Args... args) {
  if (hook) hook(args...);
}

}  // namespace

void G1_Tavoro_LevelClock::register_type() {
  using Clock = G1_Tavoro_LevelClock;
  eng::register_type<Clock>("G1_Tavoro_LevelClock")
      .field("timeBar", &Clock::timeBar_)
      .field("timeoutMask", &Clock::timeoutMask_);
}

// Two and a half seconds a tile, scaled.
void G1_Tavoro_LevelClock::setUp(std::int32_t tiles, std::int32_t timeScale) {
  std::int32_t base = halfToEven(tiles * 5) * kTicksPerSecond;
  totalTime_ = curTime_ = saturating::to_int32(std::int64_t{base} * timeScale / 100);
  frozenTime_ = 0;
  totalreviveTime_ = 0;
}

void G1_Tavoro_LevelClock::revive() {
  curTime_ = kReviveTime;
  totalreviveTime_ += kReviveTime;
}

void G1_Tavoro_LevelClock::cap(std::int32_t ticks) {
  totalTime_ = std::min(totalTime_, ticks);
  curTime_ = std::min(curTime_, ticks);
}

void G1_Tavoro_LevelClock::updateTimeBar() {
  if (timeBar_) timeBar_->fill_amount = static_cast<float>(curTime_) / totalTime_;
}

void G1_Tavoro_LevelClock::showTimeoutMask(bool show) {
  if (timeoutMask_) {
    eng::tween::kill(timeoutMask_->instance_id());
    if (show) {
      fadeThenPulse(timeoutMask_.get(), {0.4f, 1}, {1, 0.5f}, {0.4f, 0.5f});
    } else {
      timeoutMask_->alpha = 0;
    }
  }
  call(hooks_.warning, show);
}

// At most one tick a frame: on a device slower than 60 frames a second the clock runs slow
// rather than jumping.
void G1_Tavoro_LevelClock::update(float frameTime) {
  dt_ += frameTime;
  if (dt_ <= heart_ * kTickSeconds) return;
  heart_ += 1;
  tick();
}

void G1_Tavoro_LevelClock::tick() {
  if (G1_Tavoro_Global::isPause || curTime_ <= 0) return;
  if (frozenTime_ > 0) {
    frozenTime_ -= 1;
    if (frozenTime_ == 0) call(hooks_.frozenOver);
    if (frozenTime_ % kTicksPerSecond == 0)
      eng::log::info("frozen time:", frozenTime_ / kTicksPerSecond);
  } else {
    curTime_ -= 1;
  }
  updateTimeBar();
  if (curTime_ < kLowTime) lowTime();

  hintTimer_ -= 1;
  if (hintTimer_ == 0) call(hooks_.idle);
}

// Each whole second ticks and lasts one tick less; at 0 the time is out.
void G1_Tavoro_LevelClock::lowTime() {
  if (curTime_ % kTicksPerSecond == 0) {
    MO_Tool::playEffect("timer_tick");
    if (timeoutMask_ && timeoutMask_->alpha == 0) showTimeoutMask(true);
    curTime_ -= 1;
  }
  if (curTime_ > 0) return;
  showTimeoutMask(false);
  call(hooks_.timeOut);
  curTime_ = -1;
}
