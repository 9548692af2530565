/*
 * Finds a scene by name, builds its roots through the template loader and puts them into the
 * world. load() does this in one call; load_async() queues a SceneLoad that pump() steps frame by
 * frame, and both end in activate() or fail(). Callbacks may start loads or change the listeners,
 * so both loops are written to allow that.
 */
#include "engine/assets/scene_manager.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/template_loader.h"
#include "engine/core/log.h"
#include "engine/core/run.h"

namespace eng {
SceneManager::SceneManager(World& world, ResourceStore& store)
    : world_(world),
      store_(store),
      pump_listener_(world.listen(FramePhase::EarlyUpdate, [this](float) { pump(); })) {
  RunService<SceneManager>::attach_if_none(this);
}

SceneManager::~SceneManager() {
  // The listener captures this manager, so the world must drop it before the manager goes.
  world_.unlisten(pump_listener_);
  RunService<SceneManager>::detach(this);
}

SceneManager& SceneManager::current() { return RunService<SceneManager>::get(); }
void SceneManager::make_current() { RunService<SceneManager>::attach(this); }

std::optional<std::string> SceneManager::path_of(std::string_view name) const {
  namespace fs = std::filesystem;
  std::vector<std::string> folders;
  std::error_code ec;
  for (auto it = fs::directory_iterator(store_.root(), ec); !ec && it != fs::end(it);
       it.increment(ec))
    if (it->is_directory(ec)) folders.push_back(it->path().filename().string());
  // Directory order is unspecified, so sorting decides which folder wins when two hold the same
  // scene name.
  std::sort(folders.begin(), folders.end());
  for (auto& folder : folders) {
    std::string path = log::concat(folder, "/scenes/", name);
    if (store_.exists(path, ResourceKind::Scene)) return path;
  }
  return std::nullopt;
}

bool SceneManager::load(std::string_view name) {
  auto path = path_of(name);
  // Stands when no folder has the scene; otherwise a failing load_scene_roots() puts the loader's
  // reason here.
  std::string error = log::concat("no scene \"", name, "\"");
  auto roots = path ? load_scene_roots(store_, *path, &error) : std::nullopt;
  if (!roots) {
    fail(std::string(name), error);
    return false;
  }
  activate(std::string(name), std::move(*roots));
  return true;
}

std::shared_ptr<SceneLoad> SceneManager::load_async(std::string_view name, SceneLoad::Done done) {
  auto path = path_of(name);
  auto loader =
      path ? std::make_unique<TemplateLoader>(store_, *path, ResourceKind::Scene) : nullptr;
  auto load = std::make_shared<SceneLoad>(std::string(name), std::move(loader),
                                          world_.frame_count(), std::move(done));
  loads_.push_back(load);
  return load;
}

void SceneManager::pump() {
  // Index loop: a callback may start another load (it advances from the next frame).
  for (size_t i = 0; i < loads_.size(); ++i) {
    // A copy of the pointer, since a callback that starts a load grows loads_ and may move its
    // elements.
    auto load = loads_[i];
    bool ready = load->step(world_.frame_count());
    // On a failure step() has already run the done callback, so the failure handler hears of it
    // second.
    if (load->failed()) fail(load->scene_name(), load->error());
    if (!ready) continue;
    activate(load->scene_name(), load->take_roots());
    // Comes last, so the done callback runs after the scene is in the world and the loaded
    // listeners were called.
    load->finish();
  }
  std::erase_if(loads_, [](auto& load) { return load->is_done(); });
}

void SceneManager::activate(const std::string& name, std::vector<std::unique_ptr<Node>> roots) {
  world_.replace_scene(name, std::move(roots));
  auto listeners = loaded_listeners_;  // a listener may add or remove listeners
  for (auto& listener : listeners)
    World::guard("scene loaded listener", nullptr, [&] { listener.second(name); });
}

void SceneManager::fail(const std::string& name, const std::string& error) {
  log::error(error);
  if (failed_) World::guard("scene failure handler", nullptr, [&] { failed_(name, error); });
}

int SceneManager::listen_loaded(Loaded fn) {
  loaded_listeners_.emplace_back(next_listener_, std::move(fn));
  return next_listener_++;
}

void SceneManager::unlisten_loaded(int id) {
  std::erase_if(loaded_listeners_, [id](auto& l) { return l.first == id; });
}

}  // namespace eng
