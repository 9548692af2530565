/*
 * Moves the node under newParent and then, while isFollow is set, puts it back each frame over the
 * place it had in oldParent. init() records that place and arms the following; followStep() counts
 * the frames and ends it.
 */
#include "src/ui/ui_follow.h"

#include "src/sdk/adapter/mo_tool.h"

void G1_Tavoro_UIFollow::start() {
  if (!autoRun) return;
  // The callback holds a Ref because the component may be destroyed before the delay ends.
  eng::Ref<G1_Tavoro_UIFollow> self = this;
  MO_Tool::delayOnce(
      delay,
      [self] {
        if (self) self->init();
      },
      node());
}

void G1_Tavoro_UIFollow::init() {
  // Both must be read before set_parent(), which replaces the parent and the space the local
  // position is measured in.
  relePo = node()->local_position();
  oldParent = node()->parent();
  if (!newParent || newParent.get() == node()->parent()) return;
  eng::Vec2 world = node()->world_position();
  node()->set_parent(newParent.get());
  node()->set_world_position(world);
  rearm();
}

void G1_Tavoro_UIFollow::rearm() {
  curFollowFrame = 0;
  isFollow = true;
}

void G1_Tavoro_UIFollow::update(float /*dt*/) { followStep(); }

void G1_Tavoro_UIFollow::followStep() {
  if (!isFollow || !oldParent) return;
  node()->set_local_position(MO_Tool::relativeOtherPo(*oldParent, *node(), {0, 0}) + relePo);
  if (curFollowFrame == 0) {
    // The layer it was lifted into goes over its siblings.
    if (eng::Node* grandparent = node()->parent() ? node()->parent()->parent() : nullptr)
      grandparent->set_as_last_sibling();
  }
  curFollowFrame += 1;
  if (curFollowFrame >= followFrame) isFollow = false;
}
