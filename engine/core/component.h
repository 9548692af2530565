// Component: behaviour attached to a Node. The lifecycle, in order:
//   awake      once, when the node is first live (in a world) and active
//   on_enable  each time it becomes enabled and its node active in hierarchy
//   start      once, before its first update
//   update / fixed_update / late_update   every frame (fixed: every fixed step)
//   on_disable when it stops being enabled or its node goes inactive
//   on_destroy once, at the end of the frame its node or itself was destroyed
//   on_application_quit  once, on every live component, when the application quits
// A callback that throws is caught and logged by the engine; the frame goes on.
#pragma once

#include <string>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace eng {

class Node;
class World;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override = default;

  // The node this component is attached to (never null once added).
  Node* node() const { return node_; }
  // The node's world, or nullptr while detached.
  World* world() const;
  bool enabled() const { return enabled_; }
  // Enables or disables this component alone.
  void set_enabled(bool enabled);
  // Enabled and its node active in hierarchy.
  bool is_active_and_enabled() const;
  // Destroys this component at the end of the frame.
  void destroy();
  bool destroying() const { return destroying_; }
  // Registered type name, or the C++ type name.
  std::string type_name() const;

  // Runs a routine hosted on this component; it ends when the component is disabled or destroyed.
  RoutineId start_routine(Routine routine);
  // Stops one routine of this component (0 is ignored).
  void stop_routine(RoutineId id);
  // Stops every routine of this component.
  void stop_all_routines();

 protected:
  virtual void awake() {}
  virtual void on_enable() {}
  virtual void start() {}
  virtual void update(float /*dt*/) {}
  virtual void fixed_update(float /*dt*/) {}
  virtual void late_update(float /*dt*/) {}
  virtual void on_disable() {}
  virtual void on_destroy() {}
  virtual void on_application_quit() {}

 private:
  friend class Node;
  friend class World;

  Node* node_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool enable_called_ = false;  // on_enable ran and on_disable has not since
  bool started_ = false;
  bool destroying_ = false;
};

}  // namespace eng
