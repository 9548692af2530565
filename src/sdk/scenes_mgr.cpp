/*
 * Switches scenes directly or through a routine run by CorvaneSDK_MonoMgr. Both ways need a
 * current scene manager; without one the error is logged and fun is not called.
 */
#include "src/sdk/scenes_mgr.h"

#include "engine/assets/scene_manager.h"
#include "engine/core/log.h"
#include "src/sdk/event_center.h"
#include "src/sdk/mono_mgr.h"

namespace {

eng::SceneManager* scene_manager() {
  eng::SceneManager* scenes = eng::SceneManager::current();
  if (!scenes) eng::log::error("no scene manager: scene switch ignored");
  return scenes;
}

}  // namespace

void CorvaneSDK_ScenesMgr::LoadScene(std::string_view name, std::function<void()> fun) {
  eng::SceneManager* scenes = scene_manager();
  if (scenes && scenes->load(name) && fun) fun();
}

void CorvaneSDK_ScenesMgr::LoadSceneAsyn(std::string name, std::function<void(LoadHandle)> fun,
                                         bool isPreLoad) {
  CorvaneSDK_MonoMgr::GetInstance().start_routine(
      ReallyLoadSceneAsyn(std::move(name), std::move(fun), isPreLoad));
}

// Name and callback are taken by value because the routine outlives the call that started it;
// references could dangle after the wait.
eng::Routine CorvaneSDK_ScenesMgr::ReallyLoadSceneAsyn(std::string name,
                                                       std::function<void(LoadHandle)> fun,
                                                       bool isPreLoad) {
  eng::SceneManager* scenes = scene_manager();
  if (!scenes) co_return;
  LoadHandle load = scenes->load_async(name);
  // Held back before the first wait, so the load cannot activate its scene in the frame that
  // passes before the caller receives the handle.
  if (isPreLoad) load->set_allow_activation(false);
  // Carries the progress read right after the start; later values must be read from the handle.
  CorvaneSDK_EventCenter::GetInstance().EventTrigger<float>("progressUpdate", load->progress());
  co_await eng::next_frame();
  if (fun) fun(load);
}
