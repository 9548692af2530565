// Scene manager: switches the world's scene by name, at once or over frames.
//
// A scene name maps to "<folder>/scenes/<name>" for the first top folder of the resource
// root, in name order, that has it ("G1_Tavoro_Home" is "G1_Tavoro/scenes/G1_Tavoro_Home").
// Switching replaces the world's roots (those kept across scenes stay): the new roots
// wake up at once, the old ones are destroyed at the end of the frame. A scene that cannot
// load leaves the world as it was and goes to the failure handler, when there is one.
// Asynchronous loads advance in the world's EarlyUpdate phase, one step a frame.
// Threads: main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/resource_store.h"
#include "engine/assets/scene_load.h"
#include "engine/core/world.h"

namespace eng {

class SceneManager {
 public:
  using Loaded = std::function<void(const std::string& scene)>;
  using Failed = std::function<void(const std::string& scene, const std::string& error)>;

  // Serves the world from the store (both must outlive it).
  SceneManager(World& world, ResourceStore& store);
  ~SceneManager();
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  static constexpr const char* kServiceName = "scene manager";
  // The run's manager, the one game code uses (stops the program when the run has none).
  static SceneManager& current();
  // Makes this the run's manager (the first one made while the run has none is).
  void make_current();

  // Resource path of a scene name, or nullopt when no folder has it.
  std::optional<std::string> path_of(std::string_view name) const;
  // Switches to the scene now; false (world unchanged, error logged) when it cannot load.
  bool load(std::string_view name);
  // Starts loading over the next frames; done is called once when the scene has become
  // active or the load failed.
  std::shared_ptr<SceneLoad> load_async(std::string_view name, SceneLoad::Done done = {});
  // Name of the active scene ("" before the first).
  const std::string& active_scene() const { return world_.scene_name(); }

  // Calls fn with the scene's name each time a scene has become active; returns an id.
  int listen_loaded(Loaded fn);
  // Stops calling a listener (unknown ids are ignored).
  void unlisten_loaded(int id);
  // Calls handler with the scene's name and the reason each time a scene cannot load (at
  // once or over frames), after the reason is logged: the game shows what it does then.
  // Without one the world stays as it was.
  void set_failure_handler(Failed handler) { failed_ = std::move(handler); }

 private:
  void pump();
  void activate(const std::string& name, std::vector<std::unique_ptr<Node>> roots);
  void fail(const std::string& name, const std::string& error);

  World& world_;
  ResourceStore& store_;
  ListenerId pump_listener_;
  std::vector<std::shared_ptr<SceneLoad>> loads_;
  std::vector<std::pair<int, Loaded>> loaded_listeners_;
  Failed failed_;
  int next_listener_ = 1;
};

}  // namespace eng
