/*
 * Gives each message to an inactive toast, loading another from the template only when the pool
 * has none to spare. Toasts report nothing back: one deactivates itself when its exit ends, and
 * that alone makes it free again. Both public calls refresh the pool first, so the search and the
 * loop see only toasts of the current game that are not being destroyed.
 */
#include "src/sdk/ui/show_toast_mgr.h"

#include <algorithm>

#include "engine/core/log.h"
#include "src/sdk/assets/prefab.h"
#include "src/sdk/assets/res_mgr.h"
#include "src/sdk/runtime/global_value.h"

namespace {

// The toast component of a live pooled object, or nullptr.
CorvaneSDK_ShowToastBase* toast_of(const eng::Ref<eng::Node>& object) {
  return object ? object->get_component<CorvaneSDK_ShowToastBase>() : nullptr;
}

}  // namespace

void CorvaneSDK_ShowToastMgr::ShowToast(const std::string& des) {
  refresh_pool();
  CorvaneSDK_ShowToastBase* toast = idle_toast();
  if (!toast) toast = new_toast();
  if (!toast) return;
  toast->showToast(des);
  // Sibling order is drawing order, and a reused toast may sit below newer ones, so it is moved
  // last.
  toast->node()->set_as_last_sibling();
}

void CorvaneSDK_ShowToastMgr::HideAllToast() {
  refresh_pool();
  for (const eng::Ref<eng::Node>& object : toastPool)
    if (CorvaneSDK_ShowToastBase* toast = toast_of(object); toast && object->active_self())
      toast->hideQuick();
}

void CorvaneSDK_ShowToastMgr::refresh_pool() {
  if (CorvaneSDK_GlobalValue::GameName != curGameName) {
    for (const eng::Ref<eng::Node>& object : toastPool)
      if (object) object->destroy();
    toastPool.clear();
    curGameName = CorvaneSDK_GlobalValue::GameName;
  }
  std::erase_if(toastPool,
                [](const eng::Ref<eng::Node>& object) { return !object || object->destroying(); });
}

CorvaneSDK_ShowToastBase* CorvaneSDK_ShowToastMgr::idle_toast() const {
  // A toast still playing its exit is active, so it is passed over until finish() deactivates it.
  for (const eng::Ref<eng::Node>& object : toastPool)
    if (CorvaneSDK_ShowToastBase* toast = toast_of(object); toast && !object->active_self())
      return toast;
  return nullptr;
}

CorvaneSDK_ShowToastBase* CorvaneSDK_ShowToastMgr::new_toast() {
  Prefab prefab = CorvaneSDK_ResMgr::GetInstance().Load<Prefab>(kToastPath);
  if (!prefab) {
    eng::log::error("toast template ", CorvaneSDK_ResMgr::path_of(kToastPath, false),
                    " is missing");
    return nullptr;
  }
  eng::Node* object = prefab.instantiate(CorvaneSDK_CanvasDontDestory::GetInstance().GetCanvas());
  if (!object) return nullptr;  // the loader logged why
  auto* toast = object->get_component<CorvaneSDK_ShowToastBase>();
  if (!toast) {
    eng::log::error("toast template ", prefab.path(), " has no CorvaneSDK_ShowToastBase");
    object->destroy();
    return nullptr;
  }
  // Pooled only after the component check, so a template without one leaves nothing behind in the
  // pool.
  toastPool.push_back(object);
  return toast;
}
