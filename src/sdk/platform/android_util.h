// CorvaneSDK_AndroidUtil: the bridge to the native half of the SDK on Android. Every call
// goes to a static method of "com.util.JsUtil" or "com.util.JniUtil" through the engine's
// native bridge.
//
// - Off Android a call does nothing and answers its default; on Android a native error is
//   logged with the call's name (vibration fails silently) and answers the same default.
// - Rewarded videos: callRewardedVideo() keeps its request as the one pending request (a
//   new one replaces it) and the native component answers later with ReceiverResult() on
//   the scene object "androidReceiverObj". Off Android the video succeeds at once. A native
//   error turns videos off (CorvaneSDK_GlobalValue::isOpenVedio) and the request's
//   callables never run.
// - The component on "androidReceiverObj" takes the native messages once a frame. The one
//   inbound channel is ReceiverResult on that object; messages to anything else are
//   logged and dropped.
//
//   CorvaneSDK_AndroidUtil::callRewardedVideo(CorvaneSDK_AndroidUtil::ACTION_AD_WATCH,
//       CorvaneSDK_WatchingVedio(onWatched, onFailed), true);
//
// Main thread only. Sections: receiver | action codes | calls | rewarded video | helpers
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/core/run.h"
#include "engine/services/native_bridge.h"
#include "engine/services/result.h"
#include "src/sdk/platform/watching_vedio.h"

class CorvaneSDK_AndroidUtil : public eng::Component {
 public:
  // --- receiver ---
  // The scene object and method the native component sends its results to.
  static constexpr std::string_view kReceiverName = "androidReceiverObj";
  static constexpr std::string_view kReceiverMethod = "ReceiverResult";
  // The bridge's component on "androidReceiverObj"; the object (kept across scenes) and the
  // component are made when missing.
  static CorvaneSDK_AndroidUtil& GetInstance();

  // --- action codes ---
  static constexpr std::int32_t STATE_PAUSE = 10;
  static constexpr std::int32_t STATE_RESUME = 20;
  static constexpr std::int32_t STATE_FINISH = 30;
  static constexpr std::int32_t ACTION_SHARE = 1100;
  static constexpr std::int32_t ACTION_SHARE_SUCCESS = 1101;
  static constexpr std::int32_t ACTION_SHARE_FAIL = 1102;
  static constexpr std::int32_t ACTION_FEEDBACK = 1110;
  static constexpr std::int32_t ACTION_RATE = 1201;
  static constexpr std::int32_t ACTION_RATE_SYS = 1202;
  static constexpr std::int32_t ACTION_EXIT = 1301;
  static constexpr std::int32_t ACTION_EXIT_BACK = 1302;
  static constexpr std::int32_t ACTION_AD_PAUSE = 2000;
  static constexpr std::int32_t ACTION_AD_PAUSE_CLOSE = 2106;
  static constexpr std::int32_t ACTION_AD_RESULT = 2001;
  static constexpr std::int32_t ACTION_MORE = 2002;
  static constexpr std::int32_t ACTION_AD_WATCH = 2200;
  static constexpr std::int32_t ACTION_AD_WATCH_NEW = 1999;
  static constexpr std::int32_t ACTION_TO_APP = 2003;
  static constexpr std::int32_t ACTION_TO_APP_RANDOM = 2008;
  static constexpr std::int32_t ACTION_TO_WECHAT = 2004;
  static constexpr std::int32_t ACTION_TO_WECHAT_AUTO = 2005;
  static constexpr std::int32_t ACTION_ATTENTION_WECHAT = 2006;
  static constexpr std::int32_t ACTION_EXCHANGE_CODE = 2007;
  static constexpr std::int32_t ACTION_RANKS = 3000;
  static constexpr std::int32_t ACTION_RANKS_LOGIN = 3001;
  static constexpr std::int32_t ACTION_RANKS_SUBMIT = 3002;
  static constexpr std::int32_t ACTION_BANNER_SHOW = 2102;
  static constexpr std::int32_t ACTION_BANNER_HIDE = 2103;

  // Defaults of the rating prompt's rule, and the key of the video switch.
  static constexpr std::int32_t rate_interval = 3;
  static constexpr std::int32_t rate_index = 3;
  static constexpr std::string_view isOpenVideo = "isOpenVideo";

  // A result the native component sends: {"code", "flag", "action_id"}, flag 1 = success.
  struct videoCall {
    std::int32_t code = ACTION_AD_WATCH;
    std::int32_t flag = -1;
    std::int32_t action_id = -1;

    // Reads the JSON text; members it lacks keep their initial values.
    static eng::Result<videoCall> FromJson(std::string_view json);
    std::string ToJson() const;
  };

  // --- calls (defaults: off Android and on a native error) ---
  // A plain action (banner show / hide, the store's rating page); nothing.
  static void callAndroid(std::int32_t actionCode);
  // Switches advertising off on the native side; nothing.
  static void RemoveAD();
  static void showNativeView(float top);
  static void closeNativeView();
  // Pause interstitial; str is the NativeAdObject JSON of its placement, when there is one.
  static void showPauseAd(bool isSupportNative, float top,
                          const std::optional<std::string>& str = std::nullopt);
  // End-of-level interstitial, the same way.
  static void showResultAd(bool isSupportNative, float top,
                           const std::optional<std::string>& str = std::nullopt);
  static void showSpotOther();
  // The native online switch; flag.
  static bool getBoolValue(std::string_view key, bool flag);
  // The native online number; defaultV.
  static std::int32_t getIntValue(std::string_view key, std::int32_t defaultV);
  // The native online number; -1.
  static std::int32_t isOpenInt(std::string_view key);
  // The native online text; empty.
  static std::string GetStringValue(std::string_view key);
  // The JSON text of the online configuration {"data": {"gameConfig": {...}}}; empty.
  static std::string getLoginData();
  // The member key of the online game configuration: a text member as it is, any other
  // as its JSON text; empty when there is no login data or the member is missing or
  // unreadable.
  static std::string getGameConfigByKey(std::string_view key);
  // Vibrates for s (native units); fails silently.
  static void Vibrate(std::int32_t s);
  // Level report: actionMode 0 start, 1 finish, 2 fail.
  static void Dotting(std::string_view mode, std::int32_t level, std::int32_t actionMode);
  static void DotGameStart(std::string_view mode, std::int32_t level) { Dotting(mode, level, 0); }
  static void DotGameFinish(std::string_view mode, std::int32_t level) { Dotting(mode, level, 1); }
  static void DotGameFail(std::string_view mode, std::int32_t level) { Dotting(mode, level, 2); }
  // One named game event.
  static void CustomEventDot(std::string_view eventName);

  // --- rewarded video ---
  // Sends a video request and keeps watch as the pending request, showing the SDK's
  // loading overlay first when showLoading.
  static void callRewardedVideo(std::int32_t actionCode, CorvaneSDK_WatchingVedio watch,
                                bool showLoading);
  // A result from the native component (JSON of a videoCall). A video result while a
  // request is pending hides the loading overlay, ends the request and calls its success
  // callable for flag 1, else its failure callable. Empty, unreadable and other results
  // are logged and dropped.
  static void ReceiverResult(const std::string& json);

  // --- helpers ---
  // A call of a static method of a native class, checked: an error off Android, and an
  // error logged with the call's name when the native call fails (unless logError is off).
  template <class R>
  static eng::Result<R> callNative(std::string_view className, std::string_view method,
                                   std::vector<eng::NativeArg> args = {}, bool logError = true);
  // The same for "com.util.JsUtil".
  template <class R>
  static eng::Result<R> callJsUtil(std::string_view method, std::vector<eng::NativeArg> args = {}) {
    return callNative<R>(kJsUtil, method, std::move(args));
  }
  static constexpr std::string_view kJsUtil = "com.util.JsUtil";
  static constexpr std::string_view kJniUtil = "com.util.JniUtil";
  // The answer type of each method of a native class that answers something, as a value
  // of that type; the other methods answer nothing. A binding to the native classes builds
  // the methods' signatures from it.
  static std::map<std::string, eng::NativeValue, std::less<>> answerTypes(
      std::string_view className);

 protected:
  // Takes the native messages that came since the last frame.
  void update(float dt) override;

 private:
  static bool onAndroid();
  // A JsUtil call whose answer nobody reads.
  static void sendJsUtil(std::string_view method, std::vector<eng::NativeArg> args = {});
  static void logNativeError(std::string_view className, std::string_view method,
                             const std::string& error);

  // The values of the fields below, owned by the run (eng::Run): each run starts afresh.
  struct Fields {
    eng::Ref<CorvaneSDK_AndroidUtil> instance{};
    std::optional<CorvaneSDK_WatchingVedio> _mWatchi{};
  };

  static inline eng::Ref<CorvaneSDK_AndroidUtil>& instance = eng::RunFields<Fields>::get().instance;
  static inline std::optional<CorvaneSDK_WatchingVedio>& _mWatchi =
      eng::RunFields<Fields>::get()._mWatchi;
};

template <class R>
eng::Result<R> CorvaneSDK_AndroidUtil::callNative(std::string_view className,
                                                  std::string_view method,
                                                  std::vector<eng::NativeArg> args, bool logError) {
  if (!onAndroid()) return eng::Error{"not on Android"};
  eng::Result<R> answer = eng::NativeBridge::instance().call<R>(className, method, std::move(args));
  if (!answer && logError) logNativeError(className, method, answer.error());
  return answer;
}
