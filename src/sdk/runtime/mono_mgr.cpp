/*
 * Passes routines to the controller that hub() finds or makes.
 */
#include "src/sdk/runtime/mono_mgr.h"

#include "engine/core/node.h"
#include "engine/core/world.h"

CorvaneSDK_MonoMgr::CorvaneSDK_MonoMgr() { hub(); }

CorvaneSDK_MonoMgr::~CorvaneSDK_MonoMgr() {
  // Reads the Ref directly, since hub() would create a controller just to destroy it.
  if (auto* c = controller.get()) c->node()->destroy();
}

eng::RoutineId CorvaneSDK_MonoMgr::start_routine(eng::Routine routine) {
  return hub().start_routine(std::move(routine));
}

void CorvaneSDK_MonoMgr::stop_routine(eng::RoutineId id) { hub().stop_routine(id); }

CorvaneSDK_MonoController& CorvaneSDK_MonoMgr::hub() {
  // A replacement controller starts with empty lists; listeners added to the old one are gone.
  if (!controller) {
    controller =
        eng::world().create_root("MonoController")->add_component<CorvaneSDK_MonoController>();
  }
  return *controller;
}
