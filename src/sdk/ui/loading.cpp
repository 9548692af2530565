/*
 * Builds the loading panel on demand and passes show and hide requests on to it. The panel decides
 * when it really disappears; this host only keeps the reference and adds its share to the panel's
 * count.
 */
#include "src/sdk/ui/loading.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "src/sdk/assets/res_mgr.h"
#include "src/sdk/runtime/global_value.h"

void CorvaneSDK_Loading::ShowLoading() {
  // A failed load leaves the reference null, so the next show tries again.
  if (!loadingPanel) loadingPanel = load_panel();
  if (loadingPanel) loadingPanel->showLoading();
}

void CorvaneSDK_Loading::HideLoading() {
  // Adds one rather than hiding directly: if the shortest time is not over, the count only reaches
  // 1 and the panel stays.
  if (loadingPanel) loadingPanel->finishedStemp(loadingPanel->finishedStemp() + 1);
}

CorvaneSDK_LoadingPanel* CorvaneSDK_Loading::load_panel() {
  Prefab prefab = panel_template();
  if (!prefab) {
    eng::log::warn(CorvaneSDK_GlobalValue::GameName, kPanelPath, "不存在");
    return nullptr;
  }
  eng::Node* object = prefab.instantiate(CorvaneSDK_CanvasDontDestory::GetInstance().GetCanvas());
  if (!object) return nullptr;  // the loader logged why
  auto* panel = object->get_component<CorvaneSDK_LoadingPanel>();
  if (!panel) {
    eng::log::error("loading template ", prefab.path(), " has no CorvaneSDK_LoadingPanel");
    // Removes the useless copy from the overlay; panel is null here, so the caller shows nothing.
    object->destroy();
  }
  return panel;
}

Prefab CorvaneSDK_Loading::panel_template() {
  CorvaneSDK_ResMgr& res = CorvaneSDK_ResMgr::GetInstance();
  // kPanelPath starts with a slash, so the folder name is joined without one.
  Prefab own = res.LoadByPath<Prefab>(CorvaneSDK_GlobalValue::GameName + std::string(kPanelPath));
  return own ? own
             : res.LoadByPath<Prefab>(std::string(CorvaneSDK_GlobalValue::SdkForderName) +
                                      std::string(kPanelPath));
}
