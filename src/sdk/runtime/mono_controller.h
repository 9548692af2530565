// CorvaneSDK_MonoController: the update hub's component. It calls its three listener lists:
// every frame, at every fixed step, and every frame after all components' updates. It keeps
// its object across scene changes, and hosts the routines of classes that are not components.
#pragma once

#include "engine/core/component.h"
#include "src/sdk/runtime/event_action.h"
#include "src/sdk/runtime/event_info.h"

class CorvaneSDK_MonoController : public eng::Component {
 public:
  CorvaneSDK_EventInfo<>& update_listeners() { return updateEvent_; }
  CorvaneSDK_EventInfo<>& fixed_update_listeners() { return fixedUpdateEvent_; }
  CorvaneSDK_EventInfo<>& late_update_listeners() { return lateUpdateEvent_; }

 protected:
  // Marked at once rather than at start, so a scene switch in the first frame cannot drop it.
  void awake() override;
  void update(float) override { updateEvent_.invoke(); }
  void fixed_update(float) override { fixedUpdateEvent_.invoke(); }
  void late_update(float) override { lateUpdateEvent_.invoke(); }

 private:
  CorvaneSDK_EventInfo<> updateEvent_;
  CorvaneSDK_EventInfo<> fixedUpdateEvent_;
  CorvaneSDK_EventInfo<> lateUpdateEvent_;
};
