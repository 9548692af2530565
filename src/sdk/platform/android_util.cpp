/*
 * Carries calls from the game to two native Android classes and brings their results back.
 * Outgoing calls either discard the outcome or replace a failed one with a default, so callers get
 * a plain value. Results of rewarded videos come later as messages: update takes them from the
 * bridge each frame and hands those addressed to the receiver to ReceiverResult, which parses the
 * JSON and settles the one pending request in _mWatchi. Off Android, callRewardedVideo feeds a
 * made-up result through the same path.
 */
#include "src/sdk/platform/android_util.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/world.h"
#include "engine/services/device.h"
#include "src/sdk/runtime/global_value.h"
#include "src/sdk/store/json_member.h"
#include "src/sdk/ui/common_simple_tool.h"

namespace {

// The member of an object, or nullptr (also for no object or another kind of value).
const nlohmann::json* member_of(const nlohmann::json* j, std::string_view name) {
  // Accepting nullptr lets getGameConfigByKey nest three lookups without a check between them;
  // text that failed to parse is no object and ends here too.
  if (!j || !j->is_object()) return nullptr;
  auto it = j->find(name);
  return it == j->end() ? nullptr : &*it;
}

}  // namespace

// --- receiver ---

CorvaneSDK_AndroidUtil& CorvaneSDK_AndroidUtil::GetInstance() {
  if (!instance) {
    eng::Node* receiver = eng::world().create_root(std::string(kReceiverName));
    // Messages are taken in this component's update, so the receiver has to outlive scene changes
    // for results to keep arriving.
    receiver->set_keep_across_scenes(true);
    instance = receiver->add_component<CorvaneSDK_AndroidUtil>();
  }
  return *instance;
}

void CorvaneSDK_AndroidUtil::update(float /*dt*/) {
  for (const eng::NativeMessage& message : eng::NativeBridge::instance().take_messages()) {
    if (message.object == kReceiverName && message.method == kReceiverMethod) {
      ReceiverResult(message.text);
    } else {
      eng::log::warn("native message to ", message.object, ".", message.method,
                     " has no receiver; dropped");
    }
  }
}

// --- records ---

eng::Result<CorvaneSDK_AndroidUtil::videoCall> CorvaneSDK_AndroidUtil::videoCall::FromJson(
    std::string_view json) {
  // With the last argument false, bad text gives a discarded value instead of an exception. An
  // absent member keeps the record's default, but one unusable member rejects the whole record,
  // for example a flag of "1" in quotes or a code of 3000000000, which exceeds 32 bits.
  nlohmann::json j = nlohmann::json::parse(json, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return eng::Error{"not a JSON object"};
  videoCall result;
  for (auto [name, field] :
       {std::pair{"code", &result.code}, {"flag", &result.flag}, {"action_id", &result.action_id}})
    if (!json_member::read_int(j, name, *field))
      return eng::Error{std::string(name) + " is not a 32-bit integer"};
  return result;
}

std::string CorvaneSDK_AndroidUtil::videoCall::ToJson() const {
  return nlohmann::json{{"code", code}, {"flag", flag}, {"action_id", action_id}}.dump();
}

// --- calls ---

void CorvaneSDK_AndroidUtil::callAndroid(std::int32_t actionCode) {
  sendJsUtil("callAndroid", {actionCode});
}

void CorvaneSDK_AndroidUtil::RemoveAD() { sendJsUtil("openAd", {1}); }

void CorvaneSDK_AndroidUtil::showNativeView(float top) { sendJsUtil("showNativeView", {top}); }

void CorvaneSDK_AndroidUtil::closeNativeView() { sendJsUtil("closeNativeView"); }

void CorvaneSDK_AndroidUtil::showPauseAd(bool isSupportNative, float top,
                                         const std::optional<std::string>& str) {
  std::vector<eng::NativeArg> args{isSupportNative, top};
  // The native method gets a third argument only when str is set; an empty string counts as set
  // and is sent.
  if (str) args.emplace_back(*str);
  sendJsUtil("showPauseAd", std::move(args));
}

void CorvaneSDK_AndroidUtil::showResultAd(bool isSupportNative, float top,
                                          const std::optional<std::string>& str) {
  std::vector<eng::NativeArg> args{isSupportNative, top};
  if (str) args.emplace_back(*str);
  sendJsUtil("showResultAd", std::move(args));
}

void CorvaneSDK_AndroidUtil::showSpotOther() {
  sendJsUtil("showOtherSpotsAd", {std::string("Other")});
}

bool CorvaneSDK_AndroidUtil::getBoolValue(std::string_view key, bool flag) {
  // flag is the answer only when the call fails; a false from the native side is returned as it
  // is.
  return callJsUtil<bool>("getBooleanValue", {std::string(key)}).value_or(flag);
}

std::int32_t CorvaneSDK_AndroidUtil::getIntValue(std::string_view key, std::int32_t defaultV) {
  // Both native sides keep the number; the JNI one is the one the game goes by.
  eng::Result<std::int32_t> fromJs = callJsUtil<std::int32_t>("getIngterValue", {std::string(key)});
  eng::Result<std::int32_t> fromJni =
      callNative<std::int32_t>(kJniUtil, "getIntValue", {std::string(key)});
  if (fromJs) eng::log::info("getIntValue ", key, " JsUtil: ", *fromJs);
  if (fromJni) eng::log::info("getIntValue ", key, " JniUtil: ", *fromJni);
  // The JsUtil number is only logged: if it is 7 and the JNI call fails, the result is defaultV,
  // not 7.
  return fromJni.value_or(defaultV);
}

std::int32_t CorvaneSDK_AndroidUtil::isOpenInt(std::string_view key) {
  // The native side is asked twice and the second answer counts, as it expects.
  static_cast<void>(callJsUtil<std::int32_t>("getValue2", {std::string(key)}));
  // A failed second call gives -1, even when the first one succeeded.
  return callJsUtil<std::int32_t>("getValue2", {std::string(key)}).value_or(-1);
}

std::string CorvaneSDK_AndroidUtil::GetStringValue(std::string_view key) {
  return callJsUtil<std::string>("getStringValue", {std::string(key)}).value_or("");
}

std::string CorvaneSDK_AndroidUtil::getLoginData() {
  return callNative<std::string>(kJniUtil, "getLoginData").value_or("");
}

std::string CorvaneSDK_AndroidUtil::getGameConfigByKey(std::string_view key) {
  std::string loginData = getLoginData();
  if (loginData.empty()) return "";
  nlohmann::json j = nlohmann::json::parse(loginData, nullptr, false);
  // Looks up data, then gameConfig, then key; a gap at any level gives nullptr and so the empty
  // string below.
  const nlohmann::json* member = member_of(member_of(member_of(&j, "data"), "gameConfig"), key);
  if (!member) {
    eng::log::warn("getGameConfigByKey ", key, ": ",
                   j.is_discarded() ? "login data is not JSON" : "no such member");
    return "";
  }
  // A string comes back without its quotes, anything else as JSON text: the number 5 gives "5", an
  // object its serialized form.
  return member->is_string() ? member->get<std::string>() : member->dump();
}

void CorvaneSDK_AndroidUtil::Vibrate(std::int32_t s) {
  static_cast<void>(callNative<void>(kJsUtil, "Vibrate", {s}, false));
}

void CorvaneSDK_AndroidUtil::Dotting(std::string_view mode, std::int32_t level,
                                     std::int32_t actionMode) {
  sendJsUtil("callLevel", {std::string(mode), level, actionMode});
}

void CorvaneSDK_AndroidUtil::CustomEventDot(std::string_view eventName) {
  sendJsUtil("gameEvent", {std::string(eventName)});
}

// --- rewarded video ---

void CorvaneSDK_AndroidUtil::callRewardedVideo(std::int32_t actionCode,
                                               CorvaneSDK_WatchingVedio watch, bool showLoading) {
  // Stored before anything is sent, because off Android ReceiverResult runs inside this call and
  // needs it. There is one slot: a request still pending is replaced, and its callables are not
  // run.
  _mWatchi = std::move(watch);
  if (showLoading) CorvaneSDK_CommonSimpleTool::ShowLoading();
  if (!onAndroid()) {
    // Without the native component every video counts as watched.
    videoCall watched;
    // Only flag is set, so code keeps the record's default; ReceiverResult takes the result only
    // if that equals ACTION_AD_WATCH.
    watched.flag = 1;
    ReceiverResult(watched.ToJson());
    return;
  }
  if (!callJsUtil<void>("callPay", {actionCode})) {
    // The request stays pending: a result that still comes is taken as usual.
    CorvaneSDK_GlobalValue::isOpenVedio = false;
  }
}

void CorvaneSDK_AndroidUtil::ReceiverResult(const std::string& json) {
  eng::log::info("ReceiverResult: ", eng::log::excerpt(json, 200));
  if (json.empty()) return;
  // An unreadable result leaves the request and the loading display as they are, so a later
  // readable one can still settle it.
  eng::Result<videoCall> result = videoCall::FromJson(json);
  if (!result) {
    eng::log::error("ReceiverResult: unreadable result (", result.error(), "); dropped");
    return;
  }
  // The first matching result uses up the request, so a duplicate finds _mWatchi empty and is
  // dropped. A result with another code leaves the request waiting.
  if (!_mWatchi || result->code != ACTION_AD_WATCH) {
    eng::log::info("ReceiverResult: no video request waits for this result; dropped");
    return;
  }
  CorvaneSDK_CommonSimpleTool::HideLoading();
  // Ended before its callables run, so that they may ask for the next video.
  CorvaneSDK_WatchingVedio watch = std::move(*_mWatchi);
  // Moving out of an optional does not empty it, so this reset is what ends the request. Done
  // after the callable, it would wipe a new request made there.
  _mWatchi.reset();
  // Only a flag of exactly 1 is a success; 0, 2 or a negative number runs the failure callable.
  const CorvaneSDK_WatchingVedio::Callback& outcome =
      result->flag == 1 ? watch._mPlaySuccess : watch._mPlayFailure;
  // outcome refers into the local watch, not into _mWatchi, so a callable that starts the next
  // video does not overwrite the function being run.
  if (outcome) outcome();
}

// --- helpers ---

std::map<std::string, eng::NativeValue, std::less<>> CorvaneSDK_AndroidUtil::answerTypes(
    std::string_view className) {
  const std::string text;
  // Each value matters for its type, which agrees with what the callers above ask for: false for
  // the bool call, 0 for the integer ones, text for the string ones. Methods called for no value,
  // such as callPay, have no entry, and another class gets an empty map.
  if (className == kJsUtil) {
    return {{"getBooleanValue", false},
            {"getIngterValue", 0},
            {"getValue2", 0},
            {"getStringValue", text},
            {"getHeader", text}};
  }
  if (className == kJniUtil) return {{"getIntValue", 0}, {"getLoginData", text}};
  return {};
}

bool CorvaneSDK_AndroidUtil::onAndroid() {
  return eng::Device::instance().platform() == eng::Platform::Android;
}

void CorvaneSDK_AndroidUtil::sendJsUtil(std::string_view method, std::vector<eng::NativeArg> args) {
  // The outcome is dropped here, so methods built on this cannot tell their callers that a call
  // failed; callRewardedVideo needs to know and therefore uses callJsUtil directly.
  static_cast<void>(callJsUtil<void>(method, std::move(args)));
}

void CorvaneSDK_AndroidUtil::logNativeError(std::string_view className, std::string_view method,
                                            const std::string& error) {
  eng::log::error("CorvaneSDK_AndroidUtil ", className, ".", method, " 调用异常: ", error);
}
