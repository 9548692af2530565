// The facade: rewarded videos with the click lock and the loading overlay, interstitials and
// banners with advertising switched off, the rating prompt, level reports, the umid.
#include "src/sdk/platform/sdk_manager.h"

#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "src/sdk/platform/native_ad_object.h"
#include "src/sdk/platform/sdk_for_android.h"
#include "tests/sdk/android_util_fake.h"

namespace sdk_test {
namespace {

using Util = CorvaneSDK_AndroidUtil;

// Drives the facade through its public calls against a fake native side that records requests and
// returns prepared answers. The fixture adds a timer component, since the click lock and the
// overlay's auto-hide depend on elapsed time, and counts the loading events in shows and hides. A
// test asks for something, plays the native side with native_result or moves time on with run_for,
// then compares outcomes, counters and recorded calls. The rating tests extend the same fixture
// and walk levels through showPraiseDia.
class SdkManagerTest : public BridgeTest {
 protected:
  SdkManagerTest() {
    h.world().create_root("timers")->add_component<CorvaneSDKTimer>();
    CorvaneSDKManager::RegisterShowLoadingEvent([this] { ++shows; }, true);
    CorvaneSDKManager::RegisterHideLoadingEvent([this] { ++hides; }, true);
  }
  void request_video() {
    facade.showRewardVideo([this] { outcomes.push_back("success"); },
                           [this] { outcomes.push_back("fail"); });
  }
  // Plays the native side reporting the end of a video: flag 1 leads to the success callable and 0
  // to the failure one. The result goes in as JSON through the static receiver, so parsing and
  // dispatch are exercised too.
  void native_result(int flag) {
    Util::ReceiverResult(Util::videoCall{Util::ACTION_AD_WATCH, flag, -1}.ToJson());
  }
  // Video requests leave through JsUtil.callPay, so this count tells a request that was sent from
  // one that was refused.
  std::size_t video_requests() const { return native.calls_of("JsUtil.callPay").size(); }

  CorvaneSDKManager& facade = CorvaneSDKManager::GetInstance();
  std::vector<std::string> outcomes;
  int shows = 0, hides = 0;
};

TEST_F(SdkManagerTest, TheClickLockRefusesASecondVideoUntilTheFirstEnds) {
  request_video();
  EXPECT_EQ(video_requests(), 1u);
  EXPECT_EQ(shows, 1);
  EXPECT_FALSE(facade.canClickADAndPay);

  request_video();  // refused: neither of its callables may ever run
  EXPECT_EQ(video_requests(), 1u);
  // One second stays short of the two-second fallback, so the lock found open below was opened by
  // the result and not by the timer.
  h.run_for(1);

  native_result(1);
  // A single entry shows that the second request was dropped, not queued behind the first.
  EXPECT_EQ(outcomes, (std::vector<std::string>{"success"}));
  EXPECT_EQ(hides, 1);
  EXPECT_TRUE(facade.canClickADAndPay) << "open again as soon as the video ends";

  request_video();
  EXPECT_EQ(video_requests(), 2u);
  native_result(0);
  EXPECT_EQ(outcomes, (std::vector<std::string>{"success", "fail"}));
}

TEST_F(SdkManagerTest, WithoutAResultTheLockOpensAfterTwoSecondsAndTheOverlayHidesAfterFive) {
  request_video();
  // Checks both sides of the two-second mark, at 1.9 s and 2.1 s. The further 3 s reach 5.1 s,
  // just past the five seconds after which the overlay hides.
  h.run_for(1.9f);
  EXPECT_FALSE(facade.canClickADAndPay);
  h.run_for(0.2f);
  EXPECT_TRUE(facade.canClickADAndPay);
  EXPECT_EQ(hides, 0);
  h.run_for(3);
  EXPECT_EQ(hides, 1);
  // The timeouts only free the lock and the overlay; they report neither success nor failure to
  // the caller.
  EXPECT_TRUE(outcomes.empty());
}

TEST_F(SdkManagerTest, OnTheDesktopAVideoSucceedsAtOnce) {
  eng::Device::instance().set_platform(eng::Platform::Desktop);
  request_video();
  EXPECT_EQ(outcomes, (std::vector<std::string>{"success"}));
  EXPECT_TRUE(facade.canClickADAndPay);
  EXPECT_EQ(hides, 1);
  // Six seconds outlast both the lock timer and the overlay timer, so a leftover auto-hide would
  // have raised hides to 2.
  h.run_for(6);
  EXPECT_EQ(outcomes.size(), 1u);
  EXPECT_EQ(hides, 1) << "the auto-hide timer went with the video";
}

// A video that ended in the call that asked for it leaves no timer behind that could open
// the lock of a later video.
TEST_F(SdkManagerTest, AVideoThatEndedAtOnceLeavesTheNextLockAlone) {
  eng::Device::instance().set_platform(eng::Platform::Desktop);
  request_video();
  h.run_for(1);
  eng::Device::instance().set_platform(eng::Platform::Android);
  request_video();
  // A lock timer left over from the first video would be 2.5 s old by now and would have opened
  // the lock, while the second video's own timer is at 1.5 s. The later 0.6 s bring that one to
  // 2.1 s.
  h.run_for(1.5f);
  EXPECT_FALSE(facade.canClickADAndPay);
  // The one hide belongs to the first video; the overlay of the second is still up.
  EXPECT_EQ(hides, 1);
  h.run_for(0.6f);
  EXPECT_TRUE(facade.canClickADAndPay);
}

TEST_F(SdkManagerTest, TestVideosSucceedWithoutANativeRequest) {
  // The platform is left as the fixture set it, where a video normally goes out through callPay,
  // so the count of 0 below is due to this switch alone.
  CorvaneSDK_GlobalValue::isTestVideo = true;
  request_video();
  EXPECT_EQ(outcomes, (std::vector<std::string>{"success"}));
  EXPECT_EQ(video_requests(), 0u);
  EXPECT_EQ(hides, 1);
}

TEST_F(SdkManagerTest, AdvertisingSwitchedOffAsksForNoBannerOrInterstitialButStillHides) {
  native.answer("JsUtil.getValue2", 0);  // no rating prompt
  eng::Node* panel = addCanvas()->add_child("panel");
  // The calls expected, in order, while advertising is on. A pause ad without a panel carries two
  // arguments; with a panel the description of that node follows as a third, in JSON.
  const std::vector<NativeCall> all = {
      {"JsUtil.callAndroid", {Util::ACTION_BANNER_SHOW}},
      {"JsUtil.showPauseAd", {true, 300.0f}},
      {"JsUtil.showPauseAd", {true, 300.0f, NativeAdObject::FromNode(*panel, 0, "OTHER").ToJson()}},
      {"JsUtil.showResultAd", {true, 300.0f}},
      {"JsUtil.showOtherSpotsAd", {std::string("Other")}},
      {"JsUtil.callAndroid", {Util::ACTION_BANNER_HIDE}}};
  // The pass with advertising on comes first and proves that these steps do reach the native side.
  // The second pass repeats them and expects only the last entry, the hide.
  for (bool removed : {false, true}) {
    native.calls.clear();
    facade.isRemovedAD = removed;
    facade.showBanner();
    // The flag records that a banner was asked for, so it is set even in the pass where no native
    // call goes out.
    EXPECT_TRUE(facade.isShowBannerCall);
    facade.showSpotByPause(4, nullptr);
    facade.showSpotByPause(4, panel);
    facade.showSpotByFinish(4, nullptr);
    facade.showSpotOther();
    facade.hideBanner();
    EXPECT_FALSE(facade.isShowBannerCall);
    // The rating prompt's switch is read on the way; only the advertising calls count here.
    EXPECT_EQ(native.calls_without("JsUtil.getValue2"),
              removed ? std::vector<NativeCall>{all.back()} : all)
        << "removed " << removed;
  }
}

TEST_F(SdkManagerTest, RemoveADStoresTheSwitchAndHidesTheBanner) {
  // The banner is shown first so that RemoveAD has a set flag to clear; the recorded calls are
  // then emptied so that the comparison holds only what RemoveAD sends.
  facade.showBanner();
  native.calls.clear();
  facade.RemoveAD();
  EXPECT_TRUE(facade.isRemovedAD);
  EXPECT_FALSE(facade.isShowBannerCall);
  EXPECT_EQ(h.settings().get_string("isRemovedAD"), "1") << "stored without the prefix";
  EXPECT_EQ(native.calls,
            (std::vector<NativeCall>{{"JsUtil.openAd", {1}},
                                     {"JsUtil.callAndroid", {Util::ACTION_BANNER_HIDE}}}));
}

TEST(PraiseRuleTest, DueAtIndexThenEveryRateLevels) {
  struct Case {
    int index, rate;
    std::vector<int> due;
  };
  // With index 5 and rate 2 the due levels are 5, 7, 9 and 11, and 13 lies beyond the loop. A rate
  // of 0 or below leaves the index as the only due level, so the rule must not divide by it.
  const Case cases[] = {{3, 3, {3, 6, 9, 12}}, {3, 0, {3}}, {5, 2, {5, 7, 9, 11}}, {2, -1, {2}}};
  for (const Case& c : cases) {
    std::vector<int> due;
    // Starts at 0 to cover levels below the index: with 3 and 3, level 0 is a whole interval away
    // from 3 and still not due.
    for (int level = 0; level <= 12; ++level)
      if (CorvaneSDKForAndroid::isPraiseDue(level, c.index, c.rate)) due.push_back(level);
    EXPECT_EQ(due, c.due) << "index " << c.index << ", rate " << c.rate;
  }
}

// The rating switch is on here, and the rule of index 3 and rate 3 applies until online_rule
// supplies another. The canvas is created up front because the panel opens beneath it.
class PraiseDiaTest : public SdkManagerTest {
 protected:
  PraiseDiaTest() {
    addCanvas();
    native.answer_by_key("JsUtil.getValue2", {{"isShowRate", 1}});
    native.answer("JniUtil.getLoginData", std::string());
  }
  // The levels 1 to 15 at which the prompt opens; each opened panel is shown a frame and closed.
  std::vector<int> prompt_levels() {
    std::vector<int> opened;
    for (int level = 1; level <= 15; ++level) {
      if (!facade.showPraiseDia(level)) continue;
      opened.push_back(level);
      h.step();
      h.component<CorvaneSDK_PraiseDia>("Canvas/PraiseDia")->close();
      h.step();
    }
    return opened;
  }
  void online_rule(const std::string& rule) {
    // The rule is JSON text inside a JSON document: rate_interval holds a string that has to be
    // parsed a second time. That is why a damaged rule can sit in an answer that is otherwise
    // readable.
    native.answer("JniUtil.getLoginData",
                  nlohmann::json{{"data", {{"gameConfig", {{"rate_interval", rule}}}}}}.dump());
  }
};

TEST_F(PraiseDiaTest, DueAtThreeSixAndNineAndNeverAfterThreeShowings) {
  // Levels 12 and 15 are due by the rule as well, but the stored count has reached three by then
  // and keeps the prompt shut.
  EXPECT_EQ(prompt_levels(), (std::vector<int>{3, 6, 9}));
  EXPECT_EQ(h.settings().get_int("showRateCount"), 3);
}

TEST_F(PraiseDiaTest, TheOnlineRuleAndTheSwitchesDecide) {
  online_rule(R"({"index": 5, "rate": 0})");
  EXPECT_EQ(prompt_levels(), (std::vector<int>{5}));

  // The walk above already counted one showing, at level 5. Levels 3 and 6 bring the count to
  // three, so 9 no longer opens.
  online_rule("damaged");
  EXPECT_EQ(prompt_levels(), (std::vector<int>{3, 6}))
      << "defaults 3 and 3; the third showing is the last";

  // Resets the count so that the limit cannot be what holds the prompt back; only alreadyPraise is
  // left to do it.
  ASSERT_TRUE(h.settings().set_int("showRateCount", 0));
  ASSERT_TRUE(h.settings().set_int("alreadyPraise", 1));
  EXPECT_TRUE(prompt_levels().empty()) << "the player chose to rate";

  // Clears alreadyPraise again so that the online switch is the only reason left for refusing.
  ASSERT_TRUE(h.settings().set_int("alreadyPraise", 0));
  native.answer_by_key("JsUtil.getValue2", {{"isShowRate", 0}});
  EXPECT_TRUE(prompt_levels().empty()) << "switched off online";
}

TEST_F(PraiseDiaTest, TheEndOfLevelInterstitialGivesWayToThePrompt) {
  // Level 3 is due by the default rule, so the prompt opens and the interstitial is not requested.
  // Level 4 is not due, and its ad goes out although the panel from level 3 is still open.
  facade.showSpotByFinish(3, nullptr);
  EXPECT_TRUE(native.calls_of("JsUtil.showResultAd").empty());
  ASSERT_NE(h.find("Canvas/PraiseDia"), nullptr);
  facade.showSpotByFinish(4, nullptr);
  EXPECT_EQ(native.calls_of("JsUtil.showResultAd"),
            (std::vector<NativeCall>{{"JsUtil.showResultAd", {true, 300.0f}}}));
}

TEST_F(PraiseDiaTest, ThePanelSpeaksThePlayersLanguageAndOpensTheRatingPage) {
  ASSERT_TRUE(facade.showPraiseDia(3));
  h.step();
  EXPECT_EQ(h.text("Canvas/PraiseDia/panel/titleBg/title"), "Reviews");
  EXPECT_EQ(h.text("Canvas/PraiseDia/panel/desc"),
            "If you like our game, \nplease give us a thumbs up");
  ASSERT_TRUE(h.tap("Canvas/PraiseDia/panel/goBtn"));
  EXPECT_EQ(native.calls_of("JsUtil.callAndroid"),
            (std::vector<NativeCall>{{"JsUtil.callAndroid", {Util::ACTION_RATE}}}));
  EXPECT_EQ(h.settings().get_int("alreadyPraise"), 1);
  EXPECT_EQ(h.find("Canvas/PraiseDia"), nullptr) << "closed after rating";

  eng::Device::instance().set_language_override("ChineseSimplified");
  // The tap on goBtn stored alreadyPraise, which would refuse every later prompt. Level 6 is the
  // next due level after 3.
  ASSERT_TRUE(h.settings().set_int("alreadyPraise", 0));
  ASSERT_TRUE(facade.showPraiseDia(6));
  h.step();
  EXPECT_EQ(h.text("Canvas/PraiseDia/panel/titleBg/title"), "给个好评");
  ASSERT_TRUE(h.tap("Canvas/PraiseDia/panel/closeBtn"));
  EXPECT_EQ(h.find("Canvas/PraiseDia"), nullptr);
  EXPECT_EQ(h.settings().get_int("alreadyPraise"), 0) << "closing is not rating";
}

TEST_F(SdkManagerTest, LevelReportsGoToTheNativeSideAndAreRemembered) {
  // The game name is put directly in front of the stored keys, with no separator: G1_Tavoro and
  // logCurLvStatue give G1_TavorologCurLvStatue.
  CorvaneSDK_GlobalValue::GameName = "G1_Tavoro";
  struct Case {
    void (CorvaneSDKManager::*report)(std::string_view, std::int32_t, bool);
    int actionMode;
    const char* statue;
  };
  // The three reports share one signature and differ only in the action mode they send and the
  // status text they store, so one loop covers them through member pointers.
  const Case cases[] = {{&CorvaneSDKManager::DotGameStart, 0, "开始"},
                        {&CorvaneSDKManager::DotGameFinish, 1, "过关"},
                        {&CorvaneSDKManager::DotGameFail, 2, "失败"}};
  for (const Case& c : cases) {
    // The settings are emptied for each report, or the status stored by the previous one would
    // break the check for an absent key.
    ASSERT_TRUE(h.settings().delete_all());
    native.calls.clear();
    std::invoke(c.report, facade, "level", 12, false);
    // With the last argument false the report still goes to the native side, as the first of the
    // two calls below shows, but nothing is stored.
    EXPECT_FALSE(h.settings().has_key("G1_TavorologCurLvStatue"));
    std::invoke(c.report, facade, "level", 13, true);
    EXPECT_EQ(h.settings().get_string("G1_TavorologCurLvModel"), "level");
    EXPECT_EQ(h.settings().get_int("G1_TavorologCurLv"), 13);
    EXPECT_EQ(h.settings().get_string("G1_TavorologCurLvStatue"), c.statue);
    EXPECT_EQ(native.calls, (std::vector<NativeCall>{
                                {"JsUtil.callLevel", {std::string("level"), 12, c.actionMode}},
                                {"JsUtil.callLevel", {std::string("level"), 13, c.actionMode}}}));
  }
}

TEST_F(SdkManagerTest, TheUmidComesFromTheNativeHeader) {
  // A numeric umid comes back as its digits. A header without that member, or one that is not
  // JSON, gives no umid and raises no error.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"umid": "u-7", "channel": "g233"})", "u-7"},
      {R"({"umid": 42})", "42"},
      {R"({"channel": "g233"})", ""},
      {"not json", ""},
      {"", ""}};
  for (auto [header, umid] : cases) {
    native.answer("JsUtil.getHeader", std::string(header));
    EXPECT_EQ(facade.getUmid(), umid) << header;
  }
}

TEST_F(SdkManagerTest, SpotAdsInAPanelGoOutOnAndroidOnly) {
  eng::Node* panel = addCanvas()->add_child("panel");
  facade.showSpotAd(panel);
  facade.showSpotAd(nullptr);
  facade.closeSpotAd();
  // Three calls leave two records, because a null panel is ignored before anything reaches the
  // native side.
  EXPECT_EQ(native.calls,
            (std::vector<NativeCall>{
                {"JsUtil.showSpotsAd", {NativeAdObject::FromNode(*panel, 0, "OTHER").ToJson()}},
                {"JsUtil.closeSpotsAd", {}}}));
  native.calls.clear();
  eng::Device::instance().set_platform(eng::Platform::Desktop);
  facade.showSpotAd(panel);
  facade.closeSpotAd();
  EXPECT_TRUE(native.calls.empty());
}

}  // namespace
}  // namespace sdk_test
