/*
 * Binds the SDK's overlay components to the names templates use for them. Each registration pairs
 * a class name with its fields' names and member pointers, so a member can be renamed in C++
 * without touching the templates as long as its string stays.
 */
#include "src/sdk/ui/sdk_ui_types.h"

#include "engine/core/registry.h"
#include "src/sdk/ui/bg_fit_scale.h"
#include "src/sdk/ui/coin_lable.h"
#include "src/sdk/ui/loading_panel.h"
#include "src/sdk/ui/scaler_init.h"
#include "src/sdk/ui/show_toast_base.h"
#include "src/sdk/ui/ui_click_permeate.h"

void register_sdk_ui_types() {
  using Toast = CorvaneSDK_ShowToastBase;
  // Only settings are bound; tween, sequence and canvasGroup are left out because a toast fills
  // them while it runs.
  eng::register_type<Toast>("CorvaneSDK_ShowToastBase")
      .field("showType", &Toast::showType)
      .field("hideType", &Toast::hideType)
      .field("stayTime", &Toast::stayTime)
      .field("range", &Toast::range)
      .field("speed", &Toast::speed)
      .field("posYPct", &Toast::posYPct)
      .field("txt", &Toast::txt)
      .field("txtPro", &Toast::txtPro)
      .field("initPos", &Toast::initPos)
      .field("time", &Toast::time)
      .field("moveDis", &Toast::moveDis);
  using Panel = CorvaneSDK_LoadingPanel;
  // These strings are what templates spell, odd letters included, so changing one means changing
  // the templates too.
  eng::register_type<Panel>("CorvaneSDK_LoadingPanel")
      .field("txt", &Panel::txt)
      .field("icon", &Panel::icon)
      .field("lessShowTime", &Panel::lessShowTime)
      .field("totleTime", &Panel::totleTime);
  eng::register_type<CorvaneSDK_CoinLable>("CorvaneSDK_CoinLable")
      .field("txt", &CorvaneSDK_CoinLable::txt);
  using Permeate = CorvaneSDK_UIClickPermeate;
  eng::register_type<Permeate>("CorvaneSDK_UIClickPermeate")
      .field("isPermeateAll", &Permeate::isPermeateAll)
      .field("permeateNum", &Permeate::permeateNum);
  eng::register_type<CorvaneSDK_BgFitScale>("CorvaneSDK_BgFitScale");
  eng::register_type<CorvaneSDK_ScalerInit>("CorvaneSDK_ScalerInit");
}
