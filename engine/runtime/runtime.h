// Runtime: the engine's services for one run, made current and pumped once a frame: the
// run's own state (eng::Run, first made and last gone, so that everything in the scene
// can use it to the end), the resource store, the world, the mixer, the UI system and the
// scene manager, with the engine's component types registered. The desktop program and the test
// harness each own one and add their backend (window or null renderer, audio device or null audio).
#pragma once

#include <string>
#include <vector>

#include "engine/assets/resource_store.h"
#include "engine/assets/scene_manager.h"
#include "engine/audio/mixer.h"
#include "engine/core/run.h"
#include "engine/core/world.h"
#include "engine/ui/ui_system.h"

namespace eng {

class Runtime {
 public:
  // Boots over an assets folder and makes every service current.
  explicit Runtime(std::string assets_dir);
  // Destroys what is left of the scene while the services it may use are still there.
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  Run& run() { return run_; }
  ResourceStore& resources() { return store_; }
  World& world() { return world_; }
  const World& world() const { return world_; }
  Mixer& mixer() { return mixer_; }
  UiSystem& ui() { return ui_; }
  SceneManager& scenes() { return scenes_; }
  // Destroys every root now (on_destroy runs), before the owner closes its services.
  void clear_scene();

 private:
  Run run_;
  ResourceStore store_;
  World world_;
  Mixer mixer_;
  UiSystem ui_;  // its renderer comes with the backend
  SceneManager scenes_;
  std::vector<ListenerId> pumps_;
};

// Registers the engine's own component types for templates (UI, audio, motion).
void register_engine_types();

}  // namespace eng
