/*
 * Requests made on a component become flags here, or work for its node or world. The enabled flag
 * takes effect through Node::refresh_lifecycle, while destruction of a live component and its
 * routines are handed to the world. Without a world, set_enabled only records the flag, and no
 * routine starts.
 */
#include "engine/core/component.h"

#include "engine/core/node.h"
#include "engine/core/type_names.h"
#include "engine/core/world.h"

namespace eng {

World* Component::world() const { return node_ ? node_->world() : nullptr; }

void Component::set_enabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (node_ && node_->world()) node_->refresh_lifecycle();
}

bool Component::is_active_and_enabled() const {
  return enabled_ && !destroying_ && node_ && node_->active_in_hierarchy();
}

void Component::destroy() {
  if (destroying_) return;
  destroying_ = true;
  if (World* w = world()) {
    w->queue_destroy(this);
    return;
  }
  // Detached: nothing runs it, so it goes now.
  auto& list = node_->components_;
  // Erasing deletes this object, so nothing that touches a member may follow.
  std::erase_if(list, [this](auto& c) { return c.get() == this; });
}

std::string Component::type_name() const { return registry::name_of(*this); }

RoutineId Component::start_routine(Routine routine) {
  World* w = world();
  if (!w || !is_active_and_enabled()) return 0;
  return w->start_routine(this, std::move(routine));
}

void Component::stop_routine(RoutineId id) {
  if (World* w = world()) w->stop_routine(id);
}

void Component::stop_all_routines() {
  if (World* w = world()) w->stop_routines_of(this);
}

}  // namespace eng
