// CorvaneSDKForAndroid: the platform layer over the native half of the SDK, through
// CorvaneSDK_AndroidUtil. Where the native component is missing (a desktop build) every
// answer is the bridge's default: no channel, review mode off, age badge off (-1), no
// interstitials or banners, and rewarded videos succeed at once.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "src/sdk/platform/sdk_base.h"

class CorvaneSDKForAndroid : public CorvaneSDKBase {
 public:
  // Where the placed interstitials start from the top (native units).
  static constexpr float kSpotTop = 300;
  // The rating prompt's template in the SDK's folder.
  static constexpr std::string_view kPraiseDiaPath = "prefab/layer/PraiseDia";

  // Engine-store keys of the rating prompt.
  static constexpr std::string_view kShowRateCount = "showRateCount";
  static constexpr std::string_view kAlreadyPraise = "alreadyPraise";

  // The rating prompt is due at level index, then at every rate-th level after it (rate 0
  // or less: only at index).
  static bool isPraiseDue(std::int32_t level, std::int32_t index, std::int32_t rate);

  // The native switches: in China, age badge, licence text, review mode.
  void Init() override;
  bool isShenhe() override;
  std::string platform() override { return "2"; }
  std::string getPlatformString() override;
  void DotGameStart(std::string_view mode, std::int32_t value) override;
  void DotGameFinish(std::string_view mode, std::int32_t value) override;
  void DotGameFail(std::string_view mode, std::int32_t value) override;
  void RemoveAD() override;
  void CustomEventDot(std::string_view key) override;
  // Opens "prefab/layer/PraiseDia" when the online switch "isShowRate" is 1, the player
  // has neither rated nor seen it three times, and the online rule "rate_interval"
  // ({"index", "rate"}, 3 and 3 when missing) says the level is due.
  bool showPraiseDia(std::int32_t level) override;
  std::int32_t isOpen(std::string_view key) override;
  bool getBoolValue(std::string_view key, bool flag) override;
  std::string GetStringValue(std::string_view key) override;
  std::string getHeader() override;
  void hideBanner() override;
  void showBanner() override;
  void showSpotByPause(std::int32_t level, eng::Node* nd) override;
  void showSpotOther() override;
  void showSpotByFinish(std::int32_t level, eng::Node* nd) override;
  void showRewardVideo(Callback success, Callback fail) override;
  std::string GetIsbnTest() override;

 private:
  // The online rule of the rating prompt: index and rate.
  static std::pair<std::int32_t, std::int32_t> praiseRule();
  static bool openPraiseDia();
};
