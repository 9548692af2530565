// G1_Tavoro_UIFollow: lifts an element out of a scrolling or masked container into
// newParent (drawn above the container's other content) and keeps it over its old place
// for followFrame frames, while the old container is still being laid out.
//
//   follow->newParent = overlay;
//   follow->init();     // or autoRun: init() after `delay` seconds
//   follow->rearm();    // the old place moved again: follow for another followFrame frames
//
// Main thread only.
#pragma once

#include <cstdint>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/node.h"
#include "engine/core/object.h"

class G1_Tavoro_UIFollow : public eng::Component {
 public:
  eng::Ref<eng::Node> newParent;  // where the element is lifted to
  float delay = 0;                // seconds before autoRun's init()
  bool autoRun = true;
  eng::Vec2 relePo{};  // the element's offset in its old parent
  eng::Ref<eng::Node> oldParent;
  bool isFollow = false;
  std::int32_t followFrame = 60;  // frames of following after init() or rearm()
  std::int32_t curFollowFrame = 0;

  // Remembers the old place, then moves the element under newParent (same world position)
  // and starts following; without newParent the element stays where it is.
  void init();
  // Follows for another followFrame frames.
  void rearm();
  // One frame of following: over the old parent's origin plus relePo.
  void followStep();

 protected:
  void start() override;
  void update(float dt) override;
};
