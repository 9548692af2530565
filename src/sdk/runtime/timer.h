// CorvaneSDKTimer: one-shot and repeating callbacks on the frame clock, optionally bound to
// a scene object so that they die with it.
//
// The tables are process-wide: timers may be made before the component exists and wait
// until its first tick. One component (the instance) ticks them once per frame:
//   - a new timer is first ticked in the frame after the one it was made in; its first
//     firing comes once the frame time summed from that tick reaches its delay;
//   - it fires at most once per frame, carrying the overshoot into the next interval;
//   - a bound timer is dropped for good at a tick where its object is destroyed or its own
//     active flag is off;
//   - removeTimer only flags: the table is never changed while it is walked.
// Ids are positive and never reused; 0 stands for no timer. Main thread only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "src/sdk/runtime/timer_node.h"

class CorvaneSDKTimer : public eng::Component {
 public:
  // Calls methodName once, time seconds after the next tick. Returns the timer's id.
  static std::int32_t Once(float time, TimerHandler methodName, eng::Node* obj = nullptr);
  // Calls methodName after time seconds, then every repeatRate seconds, repeat times in all
  // (0 or less: without end). Returns the timer's id.
  static std::int32_t Forever(TimerHandler methodName, float time, float repeatRate,
                              std::int32_t repeat, eng::Node* obj = nullptr);
  // Stops a running timer (dropped at the end of the next tick); a timer made since the
  // last tick, 0 and unknown ids are ignored.
  static void removeTimer(std::int32_t timerId);
  // Makes this component the one that ticks the timers.
  void Init();

  // The ticking component, or nullptr.
  static CorvaneSDKTimer* current() { return instance.get(); }

 protected:
  void start() override { Init(); }
  void update(float dt) override;

 private:
  static void tick(float dt);
  static bool advance(TimerNode& node, float dt);

  // The values of the fields below, owned by the run (eng::Run): each run starts afresh.
  struct Fields {
    eng::Ref<CorvaneSDKTimer> instance{};
    std::vector<TimerNode> timers{};
    std::vector<TimerNode> newAddTimers{};
    std::int32_t autoIncId = 1;
  };

  static inline eng::Ref<CorvaneSDKTimer>& instance = eng::RunFields<Fields>::get().instance;
  // Running timers, ordered by id: ids only grow, so appending keeps the order and a lookup
  // is a binary search.
  static inline std::vector<TimerNode>& timers = eng::RunFields<Fields>::get().timers;
  // Made since the last tick, in order of creation.
  static inline std::vector<TimerNode>& newAddTimers = eng::RunFields<Fields>::get().newAddTimers;
  static inline std::int32_t& autoIncId = eng::RunFields<Fields>::get().autoIncId;
};
