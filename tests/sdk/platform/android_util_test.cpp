// The native bridge: defaults off Android and on native errors, the answers it passes on,
// the online game configuration, rewarded videos and their results, the receiver object.
#include "src/sdk/platform/android_util.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "src/sdk/platform/native_ad_object.h"
#include "tests/sdk/android_util_fake.h"

namespace sdk_test {
namespace {

using Util = CorvaneSDK_AndroidUtil;

// Adds to the faked native side a way to ask for a video and to build the native answer to it. The
// tests play the native side themselves: they ask, then hand a result text to
// Util::ReceiverResult, directly or as a posted message.
class AndroidUtilTest : public BridgeTest {
 protected:
  // Asks for a video whose outcome is counted.
  void request_video(int& successes, int& failures) {
    // The counters are captured by reference, so they must outlive the request: a result that
    // arrives later still writes to them.
    Util::callRewardedVideo(
        Util::ACTION_AD_WATCH,
        CorvaneSDK_WatchingVedio([&successes] { ++successes; }, [&failures] { ++failures; }),
        false);
  }
  static std::string result(int code, int flag) { return Util::videoCall{code, flag, -1}.ToJson(); }
};

// Every call answers its documented default: without asking the native side off Android,
// and after the native side failed on Android (logged with the call's name).
TEST_F(AndroidUtilTest, CallsAnswerTheirDefaultsOffAndroidAndOnNativeErrors) {
  // The failing answers are set in both rounds, so off Android an empty call list shows that the
  // defaults came without the native side.
  for (bool android : {false, true}) {
    SCOPED_TRACE(android ? "native errors" : "off Android");
    eng::Device::instance().set_platform(android ? eng::Platform::Android : eng::Platform::Desktop);
    for (const char* method :
         {"JsUtil.getBooleanValue", "JsUtil.getValue2", "JsUtil.getStringValue",
          "JsUtil.getIngterValue", "JniUtil.getIntValue", "JniUtil.getLoginData"})
      native.fail(method);
    native.calls.clear();
    h.clear_log();

    // Both fallbacks are tried, since a fixed answer would pass with one of them.
    EXPECT_TRUE(Util::getBoolValue("isAudit", true));
    EXPECT_FALSE(Util::getBoolValue("isAudit", false));
    EXPECT_EQ(Util::isOpenInt("isShowRate"), -1);
    EXPECT_EQ(Util::GetStringValue("channel"), "");
    EXPECT_EQ(Util::getIntValue("level", 3), 3);
    EXPECT_EQ(Util::getLoginData(), "");
    EXPECT_EQ(Util::getGameConfigByKey("rate_interval"), "");

    EXPECT_EQ(native.calls.empty(), !android);
    // Two calls of getBoolValue above give two lines. getLoginData also comes to two, as
    // getGameConfigByKey reads the login data as well.
    EXPECT_EQ(loggedCount(eng::log::Level::Error, "com.util.JsUtil.getBooleanValue"),
              android ? 2 : 0);
    EXPECT_EQ(loggedCount(eng::log::Level::Error, "com.util.JniUtil.getLoginData"),
              android ? 2 : 0);
  }
}

TEST_F(AndroidUtilTest, VibrationFailsWithoutALogLine) {
  native.fail("JsUtil.Vibrate");
  Util::Vibrate(40);
  EXPECT_EQ(native.calls_of("JsUtil.Vibrate"), (std::vector<NativeCall>{{"JsUtil.Vibrate", {40}}}));
  EXPECT_TRUE(h.logged(eng::log::Level::Error).empty());
}

TEST_F(AndroidUtilTest, PassesTheNativeAnswersOn) {
  native.answer("JsUtil.getBooleanValue", false);
  native.answer("JsUtil.getStringValue", std::string("g233"));
  native.answer("JsUtil.getIngterValue", 5);
  native.answer("JniUtil.getIntValue", 7);
  EXPECT_FALSE(Util::getBoolValue("isAudit", true));
  EXPECT_EQ(Util::GetStringValue("channel"), "g233");
  EXPECT_EQ(Util::getIntValue("level", 3), 7) << "the JNI side's number counts";
  // JsUtil is asked too, although its 5 gives way to the 7 of JniUtil.
  EXPECT_EQ(native.calls_of("JsUtil.getIngterValue").size(), 1u);

  // The native side is asked twice and its second answer counts.
  int asked = 0;
  // From here this handler answers for the whole JsUtil class, whatever the method: 0 at the first
  // call and 1 from the second on.
  eng::NativeBridge::instance().register_class(
      std::string(Util::kJsUtil), [&asked](std::string_view, const std::vector<eng::NativeArg>&) {
        return eng::Result<eng::NativeValue>(eng::NativeValue{++asked == 1 ? 0 : 1});
      });
  EXPECT_EQ(Util::isOpenInt("isShowRate"), 1);
  EXPECT_EQ(asked, 2);
}

TEST_F(AndroidUtilTest, SendsTheDocumentedNativeCalls) {
  Util::callAndroid(Util::ACTION_BANNER_SHOW);
  Util::RemoveAD();
  Util::showPauseAd(true, 300);
  Util::showResultAd(true, 300, std::string("{}"));
  Util::showSpotOther();
  Util::DotGameFail("level", 12);
  Util::CustomEventDot("click_pause");
  // The whole list is compared, so order, argument types and extra calls count: 300 has to arrive
  // as a float, and DotGameFail adds the 2 itself.
  EXPECT_EQ(native.calls,
            (std::vector<NativeCall>{{"JsUtil.callAndroid", {2102}},
                                     {"JsUtil.openAd", {1}},
                                     {"JsUtil.showPauseAd", {true, 300.0f}},
                                     {"JsUtil.showResultAd", {true, 300.0f, std::string("{}")}},
                                     {"JsUtil.showOtherSpotsAd", {std::string("Other")}},
                                     {"JsUtil.callLevel", {std::string("level"), 12, 2}},
                                     {"JsUtil.gameEvent", {std::string("click_pause")}}}));
}

TEST_F(AndroidUtilTest, GameConfigMembersFromTheLoginData) {
  struct Case {
    const char* login;
    const char* expected;
  };
  // A member that is a string comes back as its content, an object as compact JSON text. A missing
  // member, a gameConfig that is no object, cut-off JSON and empty login data give an empty
  // string.
  const Case cases[] = {
      {R"({"data": {"gameConfig": {"rate_interval": "{\"index\":2,\"rate\":4}"}}})",
       R"({"index":2,"rate":4})"},
      {R"({"data": {"gameConfig": {"rate_interval": {"index": 2}}}})", R"({"index":2})"},
      {R"({"data": {"gameConfig": {"levelRule": {}}}})", ""},
      {R"({"data": {"gameConfig": "damaged"}})", ""},
      {R"({"data": )", ""},
      {"", ""},
  };
  for (const Case& c : cases) {
    native.answer("JniUtil.getLoginData", std::string(c.login));
    EXPECT_EQ(Util::getGameConfigByKey("rate_interval"), c.expected) << c.login;
  }
}

TEST_F(AndroidUtilTest, OffAndroidAVideoSucceedsAtOnce) {
  eng::Device::instance().set_platform(eng::Platform::Desktop);
  int successes = 0, failures = 0;
  request_video(successes, failures);
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(failures, 0);
  EXPECT_TRUE(native.calls.empty());
  // A result that comes late finds no pending request, so the success is not counted twice.
  Util::ReceiverResult(result(Util::ACTION_AD_WATCH, 1));
  EXPECT_EQ(successes, 1) << "the request has ended";
}

TEST_F(AndroidUtilTest, ResultsEndThePendingVideoOnce) {
  struct Case {
    int flag;
    int successes, failures;
  };
  for (Case c : {Case{1, 1, 0}, Case{0, 0, 1}, Case{-1, 0, 1}}) {
    int successes = 0, failures = 0;
    request_video(successes, failures);
    // The calls of earlier cases stay in the list, so the last one belongs to this request.
    EXPECT_EQ(native.calls_of("JsUtil.callPay").back(),
              (NativeCall{"JsUtil.callPay", {Util::ACTION_AD_WATCH}}));
    EXPECT_EQ(successes + failures, 0) << "the outcome waits for the native result";
    Util::ReceiverResult(result(Util::ACTION_AD_WATCH, c.flag));
    Util::ReceiverResult(result(Util::ACTION_AD_WATCH, c.flag));
    EXPECT_EQ(successes, c.successes) << "flag " << c.flag;
    EXPECT_EQ(failures, c.failures) << "flag " << c.flag;
  }
}

TEST_F(AndroidUtilTest, ResultsThatAreNotVideoResultsChangeNothing) {
  int successes = 0, failures = 0;
  request_video(successes, failures);
  // One request stays pending through the whole list. 4294967297 is 2^32 + 1 and would turn into
  // the success flag 1 when cut to 32 bits; the last text is well formed but carries another code.
  for (const std::string& text :
       {std::string(""), std::string("not json"), std::string("[1, 2]"),
        std::string(R"({"code": 2200, "flag": "1"})"),
        std::string(R"({"code": 2200, "flag": 4294967297})"),  // 1 if it wrapped
        result(Util::ACTION_RATE, 1)}) {
    Util::ReceiverResult(text);
    EXPECT_EQ(successes + failures, 0) << text;
  }
  // Six texts leave four lines, so not each dropped text is logged as unreadable.
  EXPECT_EQ(loggedCount(eng::log::Level::Error, "unreadable"), 4);
  // Members the result lacks keep their initial values: code 2200.
  Util::ReceiverResult(R"({"flag": 1})");
  EXPECT_EQ(successes, 1) << "the request was still pending";
}

TEST_F(AndroidUtilTest, ASecondRequestReplacesTheFirst) {
  int first_successes = 0, first_failures = 0, successes = 0, failures = 0;
  request_video(first_successes, first_failures);
  request_video(successes, failures);
  // Both requests have the same code, so the result cannot tell them apart: it goes to the newer
  // one, and the older one is never told anything.
  Util::ReceiverResult(result(Util::ACTION_AD_WATCH, 1));
  EXPECT_EQ(first_successes + first_failures, 0);
  EXPECT_EQ(successes, 1);
}

TEST_F(AndroidUtilTest, ANativeErrorSwitchesVideosOffAndNoCallableRuns) {
  native.fail("JsUtil.callPay");
  int successes = 0, failures = 0;
  request_video(successes, failures);
  h.run_for(6);
  EXPECT_FALSE(CorvaneSDK_GlobalValue::isOpenVedio);
  EXPECT_EQ(successes + failures, 0);
  EXPECT_EQ(loggedCount(eng::log::Level::Error, "com.util.JsUtil.callPay"), 1);
}

TEST_F(AndroidUtilTest, TheReceiverObjectTakesNativeMessagesOnTheNextFrame) {
  Util& receiver = Util::GetInstance();
  EXPECT_EQ(&Util::GetInstance(), &receiver);
  ASSERT_EQ(receiver.node()->name(), "androidReceiverObj");
  EXPECT_TRUE(receiver.node()->keep_across_scenes());

  int successes = 0, failures = 0;
  request_video(successes, failures);
  // A message names the object, the method and the text. It waits in a queue until the next frame,
  // so the count is still 0 right after posting.
  eng::NativeBridge::instance().post_message(
      {"androidReceiverObj", "ReceiverResult", result(Util::ACTION_AD_WATCH, 1)});
  // A message without a receiver only leaves a warning and does not hold up the one before it.
  eng::NativeBridge::instance().post_message({"nobody", "ReceiverResult", "{}"});
  EXPECT_EQ(successes, 0);
  h.step();
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(loggedCount(eng::log::Level::Warning, "nobody.ReceiverResult has no receiver"), 1);
}

// The callables may ask for the next video: the request has ended before they run.
TEST_F(AndroidUtilTest, ASuccessCallableMayAskForTheNextVideo) {
  int second = 0;
  Util::callRewardedVideo(Util::ACTION_AD_WATCH,
                          CorvaneSDK_WatchingVedio(
                              [&] {
                                Util::callRewardedVideo(
                                    Util::ACTION_AD_WATCH,
                                    CorvaneSDK_WatchingVedio([&second] { ++second; }, nullptr),
                                    false);
                              },
                              nullptr),
                          false);
  Util::ReceiverResult(result(Util::ACTION_AD_WATCH, 1));
  // The first result ran the callable, which made a new request, and must not end that one too. If
  // the request were cleared after the callable, the new one would be lost and the last check
  // would find 0.
  EXPECT_EQ(second, 0);
  Util::ReceiverResult(result(Util::ACTION_AD_WATCH, 1));
  EXPECT_EQ(second, 1);
}

TEST(WatchingVedioTest, PlayOutcomesCallTheirCallableAndTellTheListeners) {
  std::vector<std::string> seen;
  CorvaneSDK_WatchingVedio watch([&seen] { seen.push_back("success"); },
                                 [&seen] { seen.push_back("failure"); });
  watch._eventPlayerInfoChanged.add(
      [&seen](CorvaneSDK_AdType type) { seen.push_back(std::to_string(static_cast<int>(type))); });
  watch.PlaySuccess();
  watch.PlayFailure();
  // The callable runs before the listeners, which get type 0 for a success and 1 for a failure.
  EXPECT_EQ(seen, (std::vector<std::string>{"success", "0", "failure", "1"}));
}

TEST_F(AndroidUtilTest, NativeAdPlacementOfALayoutNode) {
  addCanvas();
  eng::Node* panel = h.find("Canvas")->add_child("panel");
  panel->rect().size_delta = {800, 200};
  panel->rect().anchored_position = {0, 100};  // pivot at (360, 740) of the 720 x 1280 canvas

  NativeAdObject ad = NativeAdObject::FromNode(*panel, 0, "OTHER");
  EXPECT_EQ(ad.winSize, (eng::Vec2{720, 1280}));
  EXPECT_EQ(ad.nowSize, (eng::Vec2{720, 200})) << "no wider than the canvas";
  // Positions are counted from the lower left. The left edge is 360 - 800 / 2 = -40, from the full
  // width and not the 720 it is cut to; the upper edge is 740 + 200 / 2 = 840.
  EXPECT_EQ(ad.nowPos, (eng::Vec2{-40, 840})) << "top-left corner from the whole width";
  // Parsed values are compared, so the order of the members and 720 against 720.0 make no
  // difference.
  EXPECT_EQ(
      nlohmann::json::parse(ad.ToJson()),
      nlohmann::json::parse(R"({"adtype": 0, "pageType": "OTHER", "winSize": {"x": 720, "y": 1280},
                                      "nowSize": {"x": 720, "y": 200}, "nowPos": {"x": -40, "y": 840}})"));
}

}  // namespace
}  // namespace sdk_test
