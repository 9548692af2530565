/*
 * Stands between the game and the platform component and adds start-up bookkeeping, the device
 * identifier, a click lock and loading overlay around rewarded videos, and notes of analytics
 * events for the debug panel. SDKInit must run before the game data, the channel or the identifier
 * are used, whereas the platform component is made on first demand. A rewarded video shows the
 * overlay and closes the lock; the wrappers from videoEnd or the two timers undo both. The last
 * part turns the online level rules into JSON and back.
 */
#include "src/sdk/platform/sdk_manager.h"

#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <tuple>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/services/clock.h"
#include "engine/services/settings.h"
#include "src/sdk/platform/android_util.h"
#include "src/sdk/platform/dot_record.h"
#include "src/sdk/platform/native_ad_object.h"
#include "src/sdk/platform/sdk_for_android.h"
#include "src/sdk/platform/shortcuts.h"
#include "src/sdk/runtime/config_data.h"
#include "src/sdk/runtime/global_value.h"
#include "src/sdk/runtime/timer.h"
#include "src/sdk/store/json_member.h"
#include "src/sdk/store/saturating.h"
#include "src/sdk/store/storage_mgr.h"
#include "src/sdk/ui/common_simple_tool.h"
#include "src/sdk/web/web_request.h"

namespace {

constexpr std::string_view kIdChars =
    "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr std::size_t kIdLength = 32;
constexpr std::string_view kQgame = "qgame_";

// Removes every "qgame_" from an online-data id.
void strip_qgame(std::string& id) {
  // Each search starts again from the front, so an occurrence formed by an erasure goes too:
  // "qgaqgame_me_7" becomes "qgame_7" and then "7".
  for (auto at = id.find(kQgame); at != std::string::npos; at = id.find(kQgame))
    id.erase(at, kQgame.size());
}

// Reads the members a text has into fields that keep their values otherwise; a member that
// does not read is logged and keeps its value too.
template <class T>
void read_into(const nlohmann::ordered_json& j, const char* name, T& field) {
  json_member::read_or_keep(j, name, field, "level rules");
}

}  // namespace

// --- start-up ---

CorvaneSDKManager::CorvaneSDKManager() {
  // Once per run: a facade made again later is found through GetInstance() all the same.
  if (CorvaneSDK_WebRequest::identity) return;
  CorvaneSDK_WebRequest::identity = [] {
    // The fields are read when the function is called, not when it is installed, so values that
    // SDKInit fills in later are seen.
    const CorvaneSDKManager& facade = GetInstance();
    return CorvaneSDK_WebRequest::Identity{facade.platformString, facade.platform, facade.openid};
  };
}

void CorvaneSDKManager::SDKInit(std::shared_ptr<CorvaneSDK_OnFileBase> onFileBase,
                                const Callback& callBack) {
  this->onFileBase = std::move(onFileBase);
  if (this->onFileBase) this->onFileBase->gameDataDic.clear();
  storage().set_on_file_base(this->onFileBase);
  if (!isHasInit) {
    isHasInit = true;
    // Counted once per facade even if SDKInit runs again; the saturating add stops at the limit
    // instead of overflowing.
    storage().SetInt("comeInGameTimes", saturating::add(storage().GetInt("comeInGameTimes"), 1));
  }
  if (!storage().JudgeHasKey("firsttime"))
    storage().SetString("firsttime", std::to_string(eng::clock::now_ms()));
  CorvaneSDKBase& platformComponent = platformSdk();
  if (CorvaneSDK_ConfigData::umidIsBaseNormal)
    strip_qgame(CorvaneSDK_ConfigData::getOnlineDataId());
  // The switch may lie under either form of the key, and one of them is enough. RemoveAD writes
  // the plain form.
  bool removedPlain = storage().GetBool("isRemovedAD", false, false);
  bool removedPrefixed = storage().GetBool("isRemovedAD", false, true);
  isRemovedAD = removedPlain || removedPrefixed;
  platformString = platformComponent.getPlatformString();
  platform = platformComponent.platform();
  takeDeviceId();
  // callBack can already use the channel, the ad-free switch and the device identifier, but what
  // the platform's Init sets comes only afterwards. It must not destroy the platform component,
  // whose reference is used on the next line.
  if (callBack) callBack();
  platformComponent.Init();
}

CorvaneSDKBase& CorvaneSDKManager::platformSdk() {
  if (!sdk) {
    // The Android platform answers with the bridge's defaults where the native component
    // is missing, so it serves every build.
    eng::Node* holder = eng::world().create_root("CorvaneSDKForAndroid");
    // If a scene change removed the component, the next call would make a new one on which Init
    // has not run.
    holder->set_keep_across_scenes(true);
    sdk = holder->add_component<CorvaneSDKForAndroid>();
  }
  return *sdk;
}

void CorvaneSDKManager::takeDeviceId() {
  eng::Settings& store = eng::Settings::instance();
  std::string id = store.get_string(kOpenidUuidKey);
  if (id.empty()) {
    id = newDeviceId();
    // A failed write is ignored: this run still has its identifier, but the next start finds none
    // and makes another.
    std::ignore = store.set_string(kOpenidUuidKey, id);
  }
  openid_uuid = id;
  CorvaneSDK_ConfigData::openid_uuid = id;
}

std::string CorvaneSDKManager::newDeviceId() {
  // Not the game's seeded random source: two devices must not share an identifier.
  std::random_device device;
  // The distribution includes both ends, so the 62 characters need 0 to 61; without the - 1 it
  // could index past the end.
  std::uniform_int_distribution<std::size_t> pick(0, kIdChars.size() - 1);
  std::string id;
  for (std::size_t i = 0; i < kIdLength; ++i) id += kIdChars[pick(device)];
  return id;
}

std::string CorvaneSDKManager::getUmid() {
  nlohmann::json header = nlohmann::json::parse(platformSdk().getHeader(), nullptr, false);
  // contains must come before the [] below, which would add a null member to a non-const object. A
  // umid that is no text is returned as JSON, so the number 42 gives "42".
  if (!header.is_object() || !header.contains("umid")) return "";
  const nlohmann::json& umid = header["umid"];
  return umid.is_string() ? umid.get<std::string>() : umid.dump();
}

// --- game data ---

std::optional<std::string> CorvaneSDKManager::GetDataByKey(std::string_view key) const {
  return onFileBase ? onFileBase->GetDataByKey(key) : std::nullopt;
}

void CorvaneSDKManager::ChangeGameDataDic(std::string_view key, CorvaneSDK_OnFileBase::Value val) {
  if (onFileBase) onFileBase->ChangeGameDataDic(key, std::move(val));
}

// --- rewarded video ---

void CorvaneSDKManager::RegisterShowLoadingEvent(Callback showLoadingEvent,
                                                 bool showLoadingUseSDKTMP) {
  showLoadingAct = std::move(showLoadingEvent);
  showLoadingUseSDK = showLoadingUseSDKTMP;
}

void CorvaneSDKManager::RegisterHideLoadingEvent(Callback hideLoadingEvent,
                                                 bool hideLoadingUseSDKTMP) {
  hideLoadingAct = std::move(hideLoadingEvent);
  hideLoadingUseSDK = hideLoadingUseSDKTMP;
}

void CorvaneSDKManager::showRewardVideo(Callback success, Callback fail) {
  if (!canClickADAndPay) {
    eng::log::info("showRewardVideo: 点击过快，请求已忽略");
    return;
  }
  // Overlay and lock are set before the platform is asked, because it may report the end within
  // the call. Set afterwards, they would outlast a video that had already ended, until their
  // timers ran out after 5 s and 2 s.
  ShowLoading(kVideoLoadingTime);
  closeClickLock();
  if (CorvaneSDK_GlobalValue::isTestVideo) {
    HideLoading();
    if (success) success();
    return;
  }
  platformSdk().showRewardVideo(videoEnd(std::move(success)), videoEnd(std::move(fail)));
}

CorvaneSDKManager::Callback CorvaneSDKManager::videoEnd(Callback then) {
  eng::Ref<CorvaneSDKManager> self = this;
  return [self, then = std::move(then)] {
    // The game's callable runs even when the facade is gone. It comes last, so it finds the
    // overlay hidden and the lock open and can request the next video at once.
    if (CorvaneSDKManager* facade = self.get()) {
      facade->HideLoading();
      facade->openClickLock();
    }
    if (then) then();
  };
}

void CorvaneSDKManager::closeClickLock() {
  // An earlier timer is removed so that it cannot reopen the new lock too soon. The new one
  // reopens it after 2 s even if the video has not ended.
  CorvaneSDKTimer::removeTimer(timerInd);
  canClickADAndPay = false;
  startOwnTimer(&CorvaneSDKManager::timerInd, kClickLockTime, &CorvaneSDKManager::openClickLock);
}

void CorvaneSDKManager::openClickLock() {
  CorvaneSDKTimer::removeTimer(timerInd);
  timerInd = 0;
  canClickADAndPay = true;
}

void CorvaneSDKManager::startOwnTimer(std::int32_t CorvaneSDKManager::*slot, float time,
                                      void (CorvaneSDKManager::*action)()) {
  eng::Ref<CorvaneSDKManager> self = this;
  // The id is known only after Once returns, when the callback already exists, so both share this
  // box, which is filled last. If timer 7 is replaced by timer 8, a late call of 7 finds 8 in the
  // slot and does nothing.
  auto own = std::make_shared<std::int32_t>(0);
  this->*slot = CorvaneSDKTimer::Once(
      time,
      [self, slot, action, own] {
        CorvaneSDKManager* facade = self.get();
        if (facade && facade->*slot == *own) (facade->*action)();
      },
      node());
  *own = this->*slot;
}

void CorvaneSDKManager::ShowLoading(float showTime) {
  // A second call restarts the countdown, so the first timer cannot hide the overlay early.
  if (loadingTimerInd >= 0) CorvaneSDKTimer::removeTimer(loadingTimerInd);
  startOwnTimer(&CorvaneSDKManager::loadingTimerInd, showTime, &CorvaneSDKManager::HideLoading);
  if (showLoadingAct) showLoadingAct();
  if (showLoadingUseSDK) CorvaneSDK_CommonSimpleTool::ShowLoading();
}

void CorvaneSDKManager::HideLoading() {
  if (loadingTimerInd >= 0) CorvaneSDKTimer::removeTimer(loadingTimerInd);
  loadingTimerInd = -1;
  // The hook runs on every call, even with nothing shown. For a video longer than 5 s the timer
  // hides first and the video's end hides again, so the hook must bear repeats.
  if (hideLoadingAct) hideLoadingAct();
  if (hideLoadingUseSDK) CorvaneSDK_CommonSimpleTool::HideLoading();
}

// --- interstitials and banners ---

void CorvaneSDKManager::showSpotByPause(std::int32_t level, eng::Node* nd) {
  if (isRemovedAD) return;
  platformSdk().showSpotByPause(level, nd);
}

void CorvaneSDKManager::showSpotByFinish(std::int32_t level, eng::Node* nd) {
  if (isRemovedAD) return;
  // The prompt replaces the interstitial only if it really opened. The ad-free check stands before
  // it, so with advertising off this method does not offer the prompt either.
  if (platformSdk().showPraiseDia(level)) return;
  platformSdk().showSpotByFinish(level, nd);
}

void CorvaneSDKManager::showSpotOther() {
  if (isRemovedAD) return;
  platformSdk().showSpotOther();
}

void CorvaneSDKManager::showSpotAd(eng::Node* node) {
  if (!node) return;
  std::string placement = NativeAdObject::FromNode(*node, 0, "OTHER").ToJson();
  static_cast<void>(CorvaneSDK_AndroidUtil::callJsUtil<void>("showSpotsAd", {placement}));
}

void CorvaneSDKManager::closeSpotAd() {
  static_cast<void>(CorvaneSDK_AndroidUtil::callJsUtil<void>("closeSpotsAd"));
}

void CorvaneSDKManager::showBanner() {
  isShowBannerCall = true;
  if (!isRemovedAD) platformSdk().showBanner();
}

void CorvaneSDKManager::hideBanner() {
  isShowBannerCall = false;
  platformSdk().hideBanner();
}

void CorvaneSDKManager::RemoveAD() {
  isRemovedAD = true;
  storage().SetBool("isRemovedAD", true, false);
  platformSdk().RemoveAD();
  // Hidden explicitly, since a banner may already be on screen when advertising is switched off.
  platformSdk().hideBanner();
  isShowBannerCall = false;
}

// --- analytics ---

void CorvaneSDKManager::CustomEventDot(std::string_view key) {
  CorvaneSDK_DotRecord::GetInstance().Add(std::string(key));
  platformSdk().CustomEventDot(key);
}

void CorvaneSDKManager::DotGameStart(std::string_view mode, std::int32_t value, bool isAddALogDot) {
  logLevelDot("DotGameStart", mode, value, isAddALogDot, "开始");
  platformSdk().DotGameStart(mode, value);
}

void CorvaneSDKManager::DotGameFinish(std::string_view mode, std::int32_t value,
                                      bool isAddALogDot) {
  logLevelDot("DotGameFinish", mode, value, isAddALogDot, "过关");
  platformSdk().DotGameFinish(mode, value);
}

void CorvaneSDKManager::DotGameFail(std::string_view mode, std::int32_t value, bool isAddALogDot) {
  logLevelDot("DotGameFail", mode, value, isAddALogDot, "失败");
  platformSdk().DotGameFail(mode, value);
}

void CorvaneSDKManager::logLevelDot(std::string_view what, std::string_view mode,
                                    std::int32_t value, bool isAddALogDot,
                                    std::string_view statue) {
  eng::log::info(what, " mode:", mode, " value:", value);
  CorvaneSDK_DotRecord::GetInstance().Add(std::string(what) + " " + std::string(mode) + " " +
                                          std::to_string(value));
  // The three keys hold only the latest report that asked to be stored; other reports leave them
  // alone.
  if (!isAddALogDot) return;
  storage().SetString("logCurLvModel", mode);
  storage().SetInt("logCurLv", value);
  storage().SetString("logCurLvStatue", statue);
}

// --- records ---

void to_json(nlohmann::ordered_json& j, const CorvaneSDKManager::extraCustomDiff& v) {
  j = {{"minLevel", v.minLevel}, {"maxLevel", v.maxLevel},   {"rate", v.rate},
       {"rules", v.rules},       {"mode", v.mode},           {"levelInterval", v.levelInterval},
       {"albumNum", v.albumNum}, {"timeScale", v.timeScale}, {"multi", v.multi}};
}

void from_json(const nlohmann::ordered_json& j, CorvaneSDKManager::extraCustomDiff& v) {
  // Read into a fresh record, {"minLevel": 20} changes minLevel and leaves maxLevel at 50. A
  // record used before keeps its old values instead of the defaults.
  read_into(j, "minLevel", v.minLevel);
  read_into(j, "maxLevel", v.maxLevel);
  read_into(j, "rate", v.rate);
  read_into(j, "rules", v.rules);
  read_into(j, "mode", v.mode);
  read_into(j, "levelInterval", v.levelInterval);
  read_into(j, "albumNum", v.albumNum);
  read_into(j, "timeScale", v.timeScale);
  read_into(j, "multi", v.multi);
}

void to_json(nlohmann::ordered_json& j, const CorvaneSDKManager::customDiffModel& v) {
  j = {{"extra", v.extra},
       {"tileMaps", v.tileMaps},
       {"chall", v.chall},
       {"minLevel", v.minLevel},
       {"levelInterval", v.levelInterval},
       {"albumNum", v.albumNum},
       {"timeScale", v.timeScale},
       {"multi", v.multi},
       {"rules", v.rules}};
}

void from_json(const nlohmann::ordered_json& j, CorvaneSDKManager::customDiffModel& v) {
  read_into(j, "extra", v.extra);
  read_into(j, "tileMaps", v.tileMaps);
  read_into(j, "chall", v.chall);
  read_into(j, "minLevel", v.minLevel);
  read_into(j, "levelInterval", v.levelInterval);
  read_into(j, "albumNum", v.albumNum);
  read_into(j, "timeScale", v.timeScale);
  read_into(j, "multi", v.multi);
  read_into(j, "rules", v.rules);
}

void to_json(nlohmann::ordered_json& j, const CorvaneSDKManager::gameConfig& v) {
  // A missing rule is written as null, which from_json treats like an absent member, so it is
  // still missing when read back into a fresh record.
  j = {{"levelRule", v.levelRule ? nlohmann::ordered_json(*v.levelRule) : nlohmann::ordered_json()},
       {"rate_interval", v.rate_interval}};
}

void from_json(const nlohmann::ordered_json& j, CorvaneSDKManager::gameConfig& v) {
  if (auto rule = j.find("levelRule"); rule != j.end() && !rule->is_null()) {
    // Reading into a new model gives the rule's gaps their defaults, not values from a rule that v
    // held before.
    CorvaneSDKManager::customDiffModel model;
    from_json(*rule, model);
    v.levelRule = std::move(model);
  }
  read_into(j, "rate_interval", v.rate_interval);
}
