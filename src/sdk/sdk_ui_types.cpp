#include "src/sdk/sdk_ui_types.h"

#include "engine/core/registry.h"
#include "src/sdk/loading_panel.h"
#include "src/sdk/show_toast_base.h"

void register_sdk_ui_types() {
  using Toast = CorvaneSDK_ShowToastBase;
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
  eng::register_type<Panel>("CorvaneSDK_LoadingPanel")
      .field("txt", &Panel::txt)
      .field("icon", &Panel::icon)
      .field("lessShowTime", &Panel::lessShowTime)
      .field("totleTime", &Panel::totleTime);
}
