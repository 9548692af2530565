// CorvaneSDK_CommonSimpleTool: what game and SDK code call to show toasts, the loading
// overlay and coin flights. Each call takes its component from the SDK's overlay object (made on
// first use).
//
//   CorvaneSDK_CommonSimpleTool::ShowToast("金币不足");
//
// Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "src/sdk/ui/coin_ani_node_data.h"

class CorvaneSDK_CommonSimpleTool {
 public:
  // Shows a short message.
  static void ShowToast(const std::string& des);
  // Starts the exit of every toast on screen.
  static void HideAllToast();
  // Shows the loading overlay.
  static void ShowLoading();
  // Asks the loading overlay to hide once its shortest time is over.
  static void HideLoading();
  // Flies coins from coinData.fromPos to coinData.toPos; answers how many fly.
  static std::int32_t ShowCoinAni(const CorvaneSDK_CoinAniNodeData& coinData);
};
