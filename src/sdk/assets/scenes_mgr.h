// CorvaneSDK_ScenesMgr: scene switches through the engine's scene manager, at once or over
// frames with the new scene optionally held back until the caller allows it.
//
//   CorvaneSDK_ScenesMgr::GetInstance().LoadSceneAsyn("G1_Tavoro_Home",
//       [this](auto load) { pending = load; }, true);
//   ...
//   pending->set_allow_activation(true);  // once the progress bar is full
//
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/assets/scene_load.h"
#include "engine/core/routine.h"
#include "src/sdk/runtime/base_manager.h"

class CorvaneSDK_ScenesMgr : public CorvaneSDK_BaseManager<CorvaneSDK_ScenesMgr> {
 public:
  using LoadHandle = std::shared_ptr<eng::SceneLoad>;

  // Switches to the scene now, then calls fun (not when the scene cannot load: logged).
  void LoadScene(std::string_view name, std::function<void()> fun = {});
  // Starts loading the scene over the next frames, publishes "progressUpdate" once, and
  // calls fun with the load one frame later. With isPreLoad the scene waits, built, until
  // the caller allows its activation on the handle; otherwise it becomes active by itself.
  void LoadSceneAsyn(std::string name, std::function<void(LoadHandle)> fun, bool isPreLoad);

 private:
  static eng::Routine ReallyLoadSceneAsyn(std::string name, std::function<void(LoadHandle)> fun,
                                          bool isPreLoad);
};
