// CorvaneSDKManager: the SDK's facade, a self-making component singleton kept across
// scenes. It starts the SDK (SDKInit), keeps the game-data object, the channel and the
// device identifier, and gives the game one set of advertising and analytics operations
// that go to the platform component `sdk` (CorvaneSDKForAndroid; see sdk_base.h).
//
// - Rewarded video: exactly one of the game's callables runs, or neither when the click
//   lock refuses the request (a second request within 2 s of one that has not ended).
//   The loading overlay shows meanwhile and hides by itself after 5 s at the latest.
// - With advertising switched off (isRemovedAD) no banner or interstitial is asked for;
//   hiding still goes out.
// - The end-of-level interstitial gives way to the rating prompt on the level where the
//   prompt opens.
//
//   CorvaneSDKManager::GetInstance().showRewardVideo(onWatched, onFailed);
//
// Main thread only. Sections: start-up | game data | rewarded video | interstitials and
// banners | analytics | social and cloud
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "src/sdk/platform/sdk_base.h"
#include "src/sdk/runtime/singleton_auto_mono.h"
#include "src/sdk/store/on_file_base.h"

class CorvaneSDKManager : public CorvaneSDK_SingletonAutoMono<CorvaneSDKManager> {
 public:
  using Callback = std::function<void()>;

  // Hands the HTTP client the facade's part of its identifying headers.
  CorvaneSDKManager();

  // One rule entry of the level rules for levels above the fixed table.
  struct extraCustomDiff {
    std::int32_t minLevel = 11;
    std::int32_t maxLevel = 50;
    std::vector<std::int32_t> rate{10, 10, 10};
    std::vector<std::string> rules;
    std::int32_t mode = 1;
    std::int32_t levelInterval = 3;
    std::int32_t albumNum = 32;
    std::int32_t timeScale = 98;
    std::vector<std::int32_t> multi;
  };
  // The level rule set.
  struct customDiffModel {
    std::vector<extraCustomDiff> extra;
    std::vector<std::string> tileMaps;
    std::vector<std::int32_t> chall{60, 34, 60, 9, 14};
    std::int32_t minLevel = 10;
    std::int32_t levelInterval = 3;
    std::int32_t albumNum = 32;
    std::int32_t timeScale = 98;
    std::vector<std::int32_t> multi;
    std::vector<std::string> rules;
  };
  // The online game configuration; members this game does not read are not kept.
  struct gameConfig {
    std::optional<customDiffModel> levelRule;
    std::string rate_interval;
  };

  // The engine-store key of the device identifier.
  static constexpr std::string_view kOpenidUuidKey = "corvane_sdk_openid_uuid";
  // Seconds the click lock stays closed, and the loading overlay stays at most.
  static constexpr float kClickLockTime = 2;
  static constexpr float kVideoLoadingTime = 5;

  // --- start-up ---
  eng::Ref<CorvaneSDKBase> sdk;  // the platform component
  std::shared_ptr<CorvaneSDK_OnFileBase> onFileBase;
  std::string platformString;  // the distribution channel; empty when there is none
  std::string platform;        // "1" base, "2" Android
  std::string openid_uuid;     // the device identifier
  std::string openid;          // the player's account on the studio's server; empty: none
  bool isHasInit = false;

  // Starts the facade: takes the game-data object (emptied) for the storage, counts the
  // start-ups ("comeInGameTimes"), notes the first one ("firsttime"), makes the platform
  // component, reads the ad-free switch, the channel and the device identifier, then runs
  // callBack and the platform's own start-up.
  void SDKInit(std::shared_ptr<CorvaneSDK_OnFileBase> onFileBase, const Callback& callBack);
  // The platform component, made (kept across scenes) when there is none yet.
  CorvaneSDKBase& platformSdk();
  // The member "umid" of the platform's header; empty when there is none.
  std::string getUmid();
  std::int32_t getABTestValue(std::string_view key) { return platformSdk().getABTestValue(key); }
  bool isShenhe() { return platformSdk().isShenhe(); }

  // --- game data ---
  // The text held for a full key; none before start-up.
  std::optional<std::string> GetDataByKey(std::string_view key) const;
  void ChangeGameDataDic(std::string_view key, CorvaneSDK_OnFileBase::Value val);

  // --- rewarded video ---
  bool canClickADAndPay = true;       // the click lock is open
  std::int32_t timerInd = 0;          // the click lock's timer
  std::int32_t loadingTimerInd = -1;  // the loading overlay's auto-hide timer

  // The values of the fields below, owned by the run (eng::Run): each run starts afresh.
  struct Fields {
    Callback showLoadingAct{};
    Callback hideLoadingAct{};
    bool showLoadingUseSDK = true;
    bool hideLoadingUseSDK = true;
  };

  // Hooks that replace or join the SDK's loading overlay (RegisterShowLoadingEvent and its
  // hide twin); without one the SDK's own overlay shows alone.
  static inline Callback& showLoadingAct = eng::RunFields<Fields>::get().showLoadingAct;
  static inline Callback& hideLoadingAct = eng::RunFields<Fields>::get().hideLoadingAct;
  static inline bool& showLoadingUseSDK = eng::RunFields<Fields>::get().showLoadingUseSDK;
  static inline bool& hideLoadingUseSDK = eng::RunFields<Fields>::get().hideLoadingUseSDK;
  static void RegisterShowLoadingEvent(Callback showLoadingEvent, bool showLoadingUseSDKTMP);
  static void RegisterHideLoadingEvent(Callback hideLoadingEvent, bool hideLoadingUseSDKTMP);

  // A rewarded video; exactly one of the two runs when it ends, neither when refused.
  void showRewardVideo(Callback success, Callback fail);
  // Shows the loading overlay, which hides itself after showTime seconds.
  void ShowLoading(float showTime);
  void HideLoading();

  // --- interstitials and banners ---
  bool isRemovedAD = false;       // no advertising
  bool isShowBannerCall = false;  // a banner is meant to be visible

  void showSpotByPause(std::int32_t level, eng::Node* nd);
  // Unless the rating prompt opens for this level instead.
  void showSpotByFinish(std::int32_t level, eng::Node* nd);
  void showSpotOther();
  // A native advertisement in the rectangle of node (Android only).
  void showSpotAd(eng::Node* node);
  void closeSpotAd();
  void showBanner();
  void hideBanner();
  // Switches advertising off for good and stores it ("isRemovedAD", no prefix).
  void RemoveAD();
  // True when the rating prompt opened.
  bool showPraiseDia(std::int32_t level) { return platformSdk().showPraiseDia(level); }

  // --- analytics ---
  // Every analytics event is also noted for the debug panel (CorvaneSDK_DotRecord).
  void CustomEventDot(std::string_view key);
  // Level reports; isAddALogDot also stores the mode, the level and "开始" / "过关" / "失败".
  void DotGameStart(std::string_view mode, std::int32_t value, bool isAddALogDot);
  void DotGameFinish(std::string_view mode, std::int32_t value, bool isAddALogDot);
  void DotGameFail(std::string_view mode, std::int32_t value, bool isAddALogDot);

  // --- social and cloud (the platform's answers) ---
  void readCloudData(const Callback& success, bool force) {
    platformSdk().readCloudData(success, force);
  }
  void setCloudData(const Callback& success) { platformSdk().setCloudData(success); }
  void shareTo(std::string_view action, std::string_view location, bool isInvite,
               const Callback& success) {
    platformSdk().shareTo(action, location, isInvite, success);
  }
  void queryInviteData(const CorvaneSDKBase::InviteCallback& finish) {
    platformSdk().queryInviteData(finish);
  }
  void setRankQuery() { platformSdk().setRankQuery(); }
  void setShareInfo() { platformSdk().setShareInfo(); }
  void reportInviteResult(bool onshow) { platformSdk().reportInviteResult(onshow); }
  void QuitGame() { platformSdk().QuitGame(); }

 private:
  static std::string newDeviceId();
  void takeDeviceId();
  void closeClickLock();
  void openClickLock();
  // A one-shot timer whose id goes into slot; it acts only while slot still holds that id,
  // because removing a timer in the frame it was made does not stop it.
  void startOwnTimer(std::int32_t CorvaneSDKManager::*slot, float time,
                     void (CorvaneSDKManager::*action)());
  // A wrapper that ends the video's overlay and lock, then runs then (when given).
  Callback videoEnd(Callback then);
  void logLevelDot(std::string_view what, std::string_view mode, std::int32_t value,
                   bool isAddALogDot, std::string_view statue);
};

// JSON of the records, by field name; members missing from a text keep their values.
void to_json(nlohmann::ordered_json& j, const CorvaneSDKManager::extraCustomDiff& v);
void from_json(const nlohmann::ordered_json& j, CorvaneSDKManager::extraCustomDiff& v);
void to_json(nlohmann::ordered_json& j, const CorvaneSDKManager::customDiffModel& v);
void from_json(const nlohmann::ordered_json& j, CorvaneSDKManager::customDiffModel& v);
void to_json(nlohmann::ordered_json& j, const CorvaneSDKManager::gameConfig& v);
void from_json(const nlohmann::ordered_json& j, CorvaneSDKManager::gameConfig& v);
