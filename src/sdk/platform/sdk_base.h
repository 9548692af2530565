// CorvaneSDKBase: the SDK's platform layer, on a persistent scene object of its own. The
// facade (CorvaneSDKManager) reaches advertising, analytics, online switches and the social
// services only through it. This base is the platform without native services: switches
// answer their defaults, videos, sharing and cloud data succeed at once, interstitials,
// banners and analytics only log, and the region check asks the studio's server.
//
// What a platform implements (CorvaneSDKForAndroid does it over CorvaneSDK_AndroidUtil):
//   Init                  its own start-up switches (isbn, age rating, review mode)
//   isShenhe, platform, getPlatformString, GetIsbnTest
//   isOpen, getBoolValue, GetStringValue, getHeader      online values
//   DotGameStart / Finish / Fail, CustomEventDot           analytics
//   RemoveAD, showBanner, hideBanner                       banners and the ad-free switch
//   showSpotByPause, showSpotByFinish, showSpotOther       interstitials
//   showPraiseDia                                          the rating prompt
//   showRewardVideo                                        exactly one of the two callables
// The rest (cloud data, sharing, invites, ranking, quit) is shared by both platforms.
//
// Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/node.h"

class CorvaneSDKBase : public eng::Component {
 public:
  using Callback = std::function<void()>;

  // The studio's address reply; the member of data used is "country".
  struct AddrData {
    std::string msg;
    std::int32_t code = 0;
    std::map<std::string, std::string> data;
  };
  struct inviteDataList {
    std::int32_t id = 0;
    std::string umid, channel, platform, openid, nickName, avatar, type, action, location;
  };
  struct inviteDataListRespon {
    std::int32_t code = 0;
    std::vector<inviteDataList> data;
  };
  using InviteCallback = std::function<void(bool, const inviteDataListRespon&)>;

  // The address service's path on the studio's server.
  static constexpr std::string_view kAddrPath = "api/other/getAddr";
  // Stand-in for the publishing-licence notice, lines parted by "~".
  static constexpr std::string_view kIsbnPlaceholder =
      "出版单位：待定~运营单位：待定~审批文号：待定~出版物号：待定";

  // Text of the publishing-licence notice.
  std::string isbn;
  // The player is in China (compliance notices); the region check may change it.
  bool ipFromChina = true;
  // The last readable reply of the region check.
  AddrData addrCache;

  // Start-up: the licence stand-in, the age badge on, the region check.
  virtual void Init();
  // Review mode.
  virtual bool isShenhe() { return false; }
  // "1" base, "2" Android.
  virtual std::string platform() { return "1"; }
  // The distribution channel.
  virtual std::string getPlatformString() { return "base"; }
  virtual void DotGameStart(std::string_view mode, std::int32_t value);
  virtual void DotGameFinish(std::string_view mode, std::int32_t value);
  virtual void DotGameFail(std::string_view mode, std::int32_t value);
  // The A/B test group of a key.
  virtual std::int32_t getABTestValue(std::string_view /*key*/) { return 1; }
  virtual void RemoveAD() {}
  virtual void CustomEventDot(std::string_view key);
  // Opens the rating prompt when it is due; true when it opened.
  virtual bool showPraiseDia(std::int32_t /*level*/) { return false; }
  // Online numbers, switches and texts.
  virtual std::int32_t isOpen(std::string_view /*key*/) { return -1; }
  virtual bool getBoolValue(std::string_view /*key*/, bool /*flag*/) { return false; }
  virtual std::string GetStringValue(std::string_view /*key*/) { return ""; }
  // The native identifying header (JSON with at least "umid").
  virtual std::string getHeader() { return ""; }
  void readCloudData(const Callback& success, bool force);
  void setCloudData(const Callback& success);
  void setRankQuery();
  void setShareInfo();
  void reportInviteResult(bool onshow);
  virtual void hideBanner();
  virtual void showBanner();
  // Pause interstitial in the rectangle of nd (none: the native component's own place).
  virtual void showSpotByPause(std::int32_t level, eng::Node* nd);
  virtual void showSpotOther();
  // End-of-level interstitial, like the pause one.
  virtual void showSpotByFinish(std::int32_t level, eng::Node* nd);
  void shareTo(std::string_view action, std::string_view location, bool isInvite,
               const Callback& success);
  // Two invite entries of the topic "lifes".
  virtual void queryInviteData(const InviteCallback& finish);
  // Calls exactly one of the two when the video ends.
  virtual void showRewardVideo(Callback success, Callback fail);
  // Region check: asks the studio's server where the player is when the system language
  // is a Chinese one; any other language means not in China.
  void checkIsChina();
  // The region check's reply: a readable one is kept and decides ipFromChina; another is
  // logged and changes nothing.
  void onAddrReply(const std::string& body);
  // Text of the publishing-licence notice.
  virtual std::string GetIsbnTest() { return isbn; }
  void QuitGame();
};
