// CorvaneSDK_ShowToastMgr: shows short messages on the SDK's overlay. Toast objects are
// pooled: a message takes the first idle toast, or a new one from the game's toast
// template, so three messages in quick succession use three toasts and a later one reuses
// the first that has finished.
//
//   CorvaneSDK_ShowToastMgr::GetInstance().ShowToast("领取成功");
//
// The pool belongs to one game: when the SDK's game name changes, the old toasts go.
// Main thread only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/object.h"
#include "src/sdk/runtime/singleton_mono_add_to_dont_canvas.h"
#include "src/sdk/ui/canvas_dont_destory.h"
#include "src/sdk/ui/show_toast_base.h"

class CorvaneSDK_ShowToastMgr
    : public CorvaneSDK_SingletonMonoAddToDontCanvas<CorvaneSDK_ShowToastMgr> {
 public:
  // The toast template, below the game's folder.
  static constexpr std::string_view kToastPath = "prefab/other/toastNode";

  // Toast objects, each with a CorvaneSDK_ShowToastBase; destroyed ones are dropped on the
  // next call.
  std::vector<eng::Ref<eng::Node>> toastPool;
  std::string curGameName;  // the game the pool was built for

  // Shows des on an idle toast (a new one when none is idle), drawn over the others. A
  // missing or broken template is logged and shows nothing.
  void ShowToast(const std::string& des);
  // Starts the exit of every toast on screen.
  void HideAllToast();

 private:
  // Empties the pool when the game has changed; drops destroyed toasts.
  void refresh_pool();
  CorvaneSDK_ShowToastBase* idle_toast() const;
  CorvaneSDK_ShowToastBase* new_toast();
};
