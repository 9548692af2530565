/*
 * Forwards each call to the component that does the work, fetched from the overlay object on every
 * call. No pointers are kept here, so there is nothing to set up beforehand.
 */
#include "src/sdk/ui/common_simple_tool.h"

#include "src/sdk/ui/canvas_dont_destory.h"
#include "src/sdk/ui/coin_ani_node.h"
#include "src/sdk/ui/loading.h"
#include "src/sdk/ui/show_toast_mgr.h"

namespace {

template <class T>
T& on_overlay() {
  // Adds the component when it is missing, so even a hide call may create it; it then finds
  // nothing to hide.
  return CorvaneSDK_CanvasDontDestory::GetInstance().GetOtherInstance<T>();
}

}  // namespace

void CorvaneSDK_CommonSimpleTool::ShowToast(const std::string& des) {
  on_overlay<CorvaneSDK_ShowToastMgr>().ShowToast(des);
}

void CorvaneSDK_CommonSimpleTool::HideAllToast() {
  on_overlay<CorvaneSDK_ShowToastMgr>().HideAllToast();
}

void CorvaneSDK_CommonSimpleTool::ShowLoading() { on_overlay<CorvaneSDK_Loading>().ShowLoading(); }

void CorvaneSDK_CommonSimpleTool::HideLoading() { on_overlay<CorvaneSDK_Loading>().HideLoading(); }

std::int32_t CorvaneSDK_CommonSimpleTool::ShowCoinAni(const CorvaneSDK_CoinAniNodeData& coinData) {
  return on_overlay<CorvaneSDK_CoinAniNode>().showAni(coinData);
}
