// CorvaneSDK_MonoMgr: the update hub. Plain classes use it to be called every frame, at
// every fixed step or after the frame's updates, and to run routines, through the
// CorvaneSDK_MonoController it keeps on the object "MonoController" (kept across scenes).
//
//   CorvaneSDK_MonoMgr::GetInstance().start_routine(load(path));
//
// Listener lists follow the event center's rules: appended in order, a removal takes the
// last-added occurrence, changes made during a call apply from the next call. Main thread only.
#pragma once

#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "src/sdk/runtime/base_manager.h"
#include "src/sdk/runtime/event_action.h"
#include "src/sdk/runtime/mono_controller.h"

class CorvaneSDK_MonoMgr : public CorvaneSDK_BaseManager<CorvaneSDK_MonoMgr> {
 public:
  // Creates the controller object in the current world.
  CorvaneSDK_MonoMgr();
  // Destroys the controller object (tests reset the hub).
  ~CorvaneSDK_MonoMgr();
  CorvaneSDK_MonoMgr(const CorvaneSDK_MonoMgr&) = delete;
  CorvaneSDK_MonoMgr& operator=(const CorvaneSDK_MonoMgr&) = delete;

  // Called every frame.
  void add_update_listener(EventAction<> fun) { hub().update_listeners().add(std::move(fun)); }
  void remove_update_listener(const EventAction<>& fun) { hub().update_listeners().remove(fun); }
  // Called at every fixed step.
  void add_fixed_update_listener(EventAction<> fun) {
    hub().fixed_update_listeners().add(std::move(fun));
  }
  void remove_fixed_update_listener(const EventAction<>& fun) {
    hub().fixed_update_listeners().remove(fun);
  }
  // Called every frame after all components' updates.
  void add_late_update_listener(EventAction<> fun) {
    hub().late_update_listeners().add(std::move(fun));
  }
  void remove_late_update_listener(const EventAction<>& fun) {
    hub().late_update_listeners().remove(fun);
  }

  // Runs a routine on the controller (it runs at once up to its first wait).
  eng::RoutineId start_routine(eng::Routine routine);
  // Stops a routine started here (0 and finished ones are ignored).
  void stop_routine(eng::RoutineId id);

 private:
  // The controller, made again should its object have gone (a world torn down).
  CorvaneSDK_MonoController& hub();

  eng::Ref<CorvaneSDK_MonoController> controller;
};
