/*
 * Passes scene switches to the engine's scene manager. The direct switch calls back once it is
 * done; the other runs as a routine that hands over the load handle after one frame, finished or
 * not.
 */
#include "src/sdk/assets/scenes_mgr.h"

#include "engine/assets/scene_manager.h"
#include "src/sdk/runtime/event_center.h"
#include "src/sdk/runtime/mono_mgr.h"

void CorvaneSDK_ScenesMgr::LoadScene(std::string_view name, std::function<void()> fun) {
  if (eng::SceneManager::current().load(name) && fun) fun();
}

void CorvaneSDK_ScenesMgr::LoadSceneAsyn(std::string name, std::function<void(LoadHandle)> fun,
                                         bool isPreLoad) {
  CorvaneSDK_MonoMgr::GetInstance().start_routine(
      ReallyLoadSceneAsyn(std::move(name), std::move(fun), isPreLoad));
}

eng::Routine CorvaneSDK_ScenesMgr::ReallyLoadSceneAsyn(std::string name,
                                                       std::function<void(LoadHandle)> fun,
                                                       bool isPreLoad) {
  LoadHandle load = eng::SceneManager::current().load_async(name);
  // Set before the routine first waits, so the scene cannot activate before the caller holds the
  // handle.
  if (isPreLoad) load->set_allow_activation(false);
  CorvaneSDK_EventCenter::GetInstance().EventTrigger<float>("progressUpdate", load->progress());
  co_await eng::next_frame();
  if (fun) fun(load);
}
