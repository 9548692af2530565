// CorvaneSDK_Loading: the host of the loading overlay on the SDK's overlay object. The panel
// is built on the first show from the game's loading template, or the SDK's when the game
// has none.
//
//   CorvaneSDK_Loading::GetInstance().ShowLoading();
//   ...
//   CorvaneSDK_Loading::GetInstance().HideLoading();  // hides once the shortest time is over
//
// Main thread only.
#pragma once

#include <string_view>

#include "engine/core/object.h"
#include "src/sdk/assets/prefab.h"
#include "src/sdk/runtime/singleton_mono_add_to_dont_canvas.h"
#include "src/sdk/ui/canvas_dont_destory.h"
#include "src/sdk/ui/loading_panel.h"

class CorvaneSDK_Loading : public CorvaneSDK_SingletonMonoAddToDontCanvas<CorvaneSDK_Loading> {
 public:
  // The template's path below the game's or the SDK's folder.
  static constexpr std::string_view kPanelPath = "/prefab/other/loading";

  eng::Ref<CorvaneSDK_LoadingPanel> loadingPanel;

  // Shows the overlay, building the panel first when needed; a missing or broken template
  // is logged and shows nothing.
  void ShowLoading();
  // Asks the overlay to hide (see CorvaneSDK_LoadingPanel); nothing before the first show.
  void HideLoading();

 private:
  CorvaneSDK_LoadingPanel* load_panel();
  // The game's template, else the SDK's; none when neither exists.
  static Prefab panel_template();
};
