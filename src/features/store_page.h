// G1_Tavoro_StorePage: the store ("storePage"), where a rewarded video buys 100 coins. The
// coins are handed over by the reward panel, without doubling. Opened from the coin
// counter's plus button and wherever coins run short.
//
//   G1_Tavoro_Global::showUiPrefab("storePage");
//
// The video's outcome is reported as the analytics event "store_coin_video_success" or
// "store_coin_video_fail". On the channels that place native advertisements inside panels,
// one shows in the child "panel" while the store is open. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/core/object.h"

class G1_Tavoro_StorePage : public eng::Component {
 public:
  static constexpr std::int32_t kVideoCoins = 100;
  static constexpr std::string_view kVideoResult = "store_coin_video";

  std::vector<eng::Ref<eng::Node>> storeWrap;  // the offers; the first is the one shown
  eng::Ref<eng::Node> head;
  eng::Ref<eng::Node> scrollNd;

  // "videogetcoin" or "close".
  void btnCall(const std::string& type);
  // Asks for the video that buys the coins.
  void videoCoin();

 protected:
  void start() override;
  void on_destroy() override;

 private:
  void animaIn();
};
