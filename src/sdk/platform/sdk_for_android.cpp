/*
 * Forwards the platform calls to the native bridge, CorvaneSDK_AndroidUtil, and keeps little
 * state: Init copies a few switches into shared fields, and later questions go to the bridge
 * again. The rating prompt is the part with logic of its own. showPraiseDia checks the online
 * switch, then what the engine store remembers, then the level against praiseRule, and only then
 * lets openPraiseDia build the panel. Its result tells the caller whether the panel opened or an
 * interstitial may go out instead.
 */
#include "src/sdk/platform/sdk_for_android.h"

#include <nlohmann/json.hpp>
#include <optional>

#include "engine/assets/template_loader.h"
#include "engine/core/log.h"
#include "engine/services/settings.h"
#include "engine/ui/canvas.h"
#include "src/sdk/assets/res_mgr.h"
#include "src/sdk/platform/android_util.h"
#include "src/sdk/platform/native_ad_object.h"
#include "src/sdk/platform/watching_vedio.h"
#include "src/sdk/runtime/config_data.h"
#include "src/sdk/runtime/global_value.h"
#include "src/sdk/store/json_member.h"

namespace {

// The placement of an interstitial in nd, when there is a node.
std::optional<std::string> placement_of(const eng::Node* nd) {
  // Without a node no placement is sent, which leaves the position to the native side.
  if (!nd) return std::nullopt;
  return NativeAdObject::FromNode(*nd, 0, "OTHER").ToJson();
}

}  // namespace

void CorvaneSDKForAndroid::Init() {
  // The base's Init is not called, so start-up sends no region request and the flag is simply set.
  ipFromChina = true;
  CorvaneSDK_ConfigData::corvane_AgeAppropriate = isOpen("AgeAppropriate");
  isbn = GetStringValue("isbn");
  // Only the answer 0 raises the flag; 1 and the bridge's default of -1 both leave it false.
  CorvaneSDK_GlobalValue::isAudit = CorvaneSDK_AndroidUtil::isOpenInt("isAudit") == 0;
}

bool CorvaneSDKForAndroid::isShenhe() {
  // The channel is tested first, so without one the answer is false and the switch is not asked.
  return !getPlatformString().empty() && CorvaneSDK_AndroidUtil::getBoolValue("isAudit", true);
}

std::string CorvaneSDKForAndroid::getPlatformString() {
  return CorvaneSDK_AndroidUtil::GetStringValue("channel");
}

void CorvaneSDKForAndroid::DotGameStart(std::string_view mode, std::int32_t value) {
  CorvaneSDK_AndroidUtil::DotGameStart(mode, value);
}

void CorvaneSDKForAndroid::DotGameFinish(std::string_view mode, std::int32_t value) {
  CorvaneSDK_AndroidUtil::DotGameFinish(mode, value);
}

void CorvaneSDKForAndroid::DotGameFail(std::string_view mode, std::int32_t value) {
  CorvaneSDK_AndroidUtil::DotGameFail(mode, value);
}

void CorvaneSDKForAndroid::RemoveAD() { CorvaneSDK_AndroidUtil::RemoveAD(); }

void CorvaneSDKForAndroid::CustomEventDot(std::string_view key) {
  CorvaneSDK_AndroidUtil::CustomEventDot(key);
}

// --- rating prompt ---

bool CorvaneSDKForAndroid::isPraiseDue(std::int32_t level, std::int32_t index, std::int32_t rate) {
  if (level == index) return true;
  // With index 3 and rate 3, levels 6 and 9 are due but 4 is not, as 1 % 3 is 1. rate > 0 prevents
  // a division by zero, and level > index keeps out lower levels such as 0, where -3 % 3 would
  // also be 0.
  return rate > 0 && level > index && (level - index) % rate == 0;
}

bool CorvaneSDKForAndroid::showPraiseDia(std::int32_t level) {
  if (CorvaneSDK_AndroidUtil::isOpenInt("isShowRate") != 1) return false;
  const eng::Settings& store = eng::Settings::instance();
  // Once the player chose to rate, or after three showings, never again.
  if (store.get_int(kAlreadyPraise) == 1 || store.get_int(kShowRateCount) > 2) return false;
  auto [index, rate] = praiseRule();
  return isPraiseDue(level, index, rate) && openPraiseDia();
}

std::pair<std::int32_t, std::int32_t> CorvaneSDKForAndroid::praiseRule() {
  const std::pair<std::int32_t, std::int32_t> defaults{CorvaneSDK_AndroidUtil::rate_index,
                                                       CorvaneSDK_AndroidUtil::rate_interval};
  std::string text = CorvaneSDK_AndroidUtil::getGameConfigByKey("rate_interval");
  if (text.empty()) return defaults;
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  // The reads fill a copy. If the second one fails, the first may already have changed rule, so
  // the untouched defaults are returned and an index from the text is never paired with a default
  // rate.
  std::pair<std::int32_t, std::int32_t> rule = defaults;
  if (j.is_object() && json_member::read_int(j, "index", rule.first) &&
      json_member::read_int(j, "rate", rule.second))
    return rule;
  eng::log::warn("rate_interval unreadable: ", eng::log::excerpt(text), "; using index 3, rate 3");
  return defaults;
}

bool CorvaneSDKForAndroid::openPraiseDia() {
  eng::Canvas* canvas = eng::Canvas::main();
  eng::Node* dia = eng::instantiate(CorvaneSDK_ResMgr::path_of(kPraiseDiaPath, true),
                                    canvas ? canvas->node() : nullptr);
  if (!dia) return false;  // the loader logged why; the interstitial goes out instead
  // Set after the panel has its parent, so it sits on its anchor at scale 1 whatever the template
  // stored.
  dia->set_local_scale(1);
  dia->rect().anchored_position = {0, 0};
  return true;
}

// --- online values ---

std::int32_t CorvaneSDKForAndroid::isOpen(std::string_view key) {
  return CorvaneSDK_AndroidUtil::isOpenInt(key);
}

bool CorvaneSDKForAndroid::getBoolValue(std::string_view key, bool flag) {
  return CorvaneSDK_AndroidUtil::getBoolValue(key, flag);
}

std::string CorvaneSDKForAndroid::GetStringValue(std::string_view key) {
  return CorvaneSDK_AndroidUtil::GetStringValue(key);
}

std::string CorvaneSDKForAndroid::getHeader() {
  // An absent header becomes an empty text, for which the facade's getUmid returns an empty id.
  return CorvaneSDK_AndroidUtil::callJsUtil<std::string>("getHeader").value_or("");
}

std::string CorvaneSDKForAndroid::GetIsbnTest() {
  return CorvaneSDK_AndroidUtil::GetStringValue("isbn");
}

// --- advertising ---

void CorvaneSDKForAndroid::hideBanner() {
  CorvaneSDK_AndroidUtil::callAndroid(CorvaneSDK_AndroidUtil::ACTION_BANNER_HIDE);
}

void CorvaneSDKForAndroid::showBanner() {
  CorvaneSDK_AndroidUtil::callAndroid(CorvaneSDK_AndroidUtil::ACTION_BANNER_SHOW);
}

void CorvaneSDKForAndroid::showSpotByPause(std::int32_t /*level*/, eng::Node* nd) {
  CorvaneSDK_AndroidUtil::showPauseAd(true, kSpotTop, placement_of(nd));
}

void CorvaneSDKForAndroid::showSpotOther() {
  CorvaneSDKBase::showSpotOther();
  CorvaneSDK_AndroidUtil::showSpotOther();
}

void CorvaneSDKForAndroid::showSpotByFinish(std::int32_t /*level*/, eng::Node* nd) {
  CorvaneSDK_AndroidUtil::showResultAd(true, kSpotTop, placement_of(nd));
}

void CorvaneSDKForAndroid::showRewardVideo(Callback success, Callback fail) {
  // Both callables are moved into the watcher, so neither may be used here after this call.
  CorvaneSDK_AndroidUtil::callRewardedVideo(
      CorvaneSDK_AndroidUtil::ACTION_AD_WATCH,
      CorvaneSDK_WatchingVedio(std::move(success), std::move(fail)), true);
}
