// The game adapter: time and number formats in both languages, rewarded videos with the
// game's rules, interstitial placements by channel, vibration levels, storage shortcuts,
// the win rate, layout helpers, the number counter and configuration-text decryption.
#include "src/sdk/adapter/mo_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <ctime>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/core/config.h"
#include "engine/core/run.h"
#include "engine/motion/tweens.h"
#include "engine/services/settings.h"
#include "engine/ui/text.h"
#include "src/sdk/platform/native_ad_object.h"
#include "src/sdk/ui/show_toast_mgr.h"
#include "tests/sdk/android_util_fake.h"

namespace {

using Util = CorvaneSDK_AndroidUtil;

// --- time and numbers ---

struct FormatCase {
  std::int64_t seconds;
  std::string english, chinese;
};

class LanguageTest : public ::testing::Test {
 protected:
  eng::Run run_;  // the chosen language belongs to the run
};

TEST_F(LanguageTest, FormatSecondToDayInBothLanguages) {
  // The cases sit on the boundaries. 7299 seconds is 2 h 1 min 39 s and the seconds are dropped;
  // 86400 still counts as 24 hours and one second more switches to days. 1000000 is 11 days plus
  // 49600 seconds, which is 13 whole hours.
  const FormatCase cases[] = {
      {-5, "0:00", "0:00"},
      {0, "0:00", "0:00"},
      {1, "00:01", "00:01"},
      {45, "00:45", "00:45"},
      {59, "00:59", "00:59"},
      {60, "01:00", "01:00"},
      {125, "02:05", "02:05"},
      {3599, "59:59", "59:59"},
      {3600, "1h 00m", "1时00分"},
      {7260, "2h 01m", "2时01分"},
      {7299, "2h 01m", "2时01分"},
      {86400, "24h 00m", "24时00分"},
      {86401, "1 day 0 h", "1天0小时"},
      {90000, "1 day 1 h", "1天1小时"},
      {172800 + 3600 * 23, "2 days 23 h", "2天23小时"},
      {1000000, "11 days 13 h", "11天13小时"},
  };
  for (const FormatCase& c : cases) {
    // A static flag that outlives the test, so both values are set for each case and it is put
    // back to false below.
    MO_Tool::chineseTexts = false;
    EXPECT_EQ(MO_Tool::formatSecondToDay(c.seconds), c.english) << c.seconds;
    MO_Tool::chineseTexts = true;
    EXPECT_EQ(MO_Tool::formatSecondToDay(c.seconds), c.chinese) << c.seconds;
  }
  MO_Tool::chineseTexts = false;  // no language chosen yet: English units
  EXPECT_EQ(MO_Tool::formatSecondToDay(7260), "2h 01m");
}

// Whole hours are discarded: 3725 seconds is 1 h 2 min 5 s and gives "2:05". Minutes are not
// padded, and negative input gives "0:00".
TEST(MoToolFormat, FormatTimeShowsMinutesWithinTheHour) {
  const std::pair<std::int64_t, std::string> cases[] = {
      {59, "0:59"},    {600, "10:00"}, {125, "2:05"}, {3725, "2:05"},
      {3599, "59:59"}, {3600, "0:00"}, {0, "0:00"},   {-30, "0:00"},
  };
  for (const auto& [seconds, text] : cases)
    EXPECT_EQ(MO_Tool::formatTime(seconds), text) << seconds;
}

TEST(MoToolFormat, TodayIsALocalDateAndNowIsUnixSeconds) {
  std::string today = MO_Tool::getTodayDate();
  // An assertion rather than an expectation, because the indexing and substr below rely on the
  // length.
  ASSERT_EQ(today.size(), 10u);
  for (size_t i : {4u, 7u}) EXPECT_EQ(today[i], '-');
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  EXPECT_EQ(std::stoi(today.substr(0, 4)), local.tm_year + 1900);
  // The two clocks are read at different moments, so a difference of up to two seconds is
  // accepted.
  EXPECT_NEAR(static_cast<double>(MO_Tool::getCurSecond()), static_cast<double>(now), 2.0);
}

// --- services over the harness and a fake native side ---

class MoToolTest : public sdk_test::BridgeTest {
 protected:
  // The game name becomes the prefix of stored keys, as in "G1_Tavorowin_rate" below, so changing
  // it breaks those expectations.
  MoToolTest() {
    CorvaneSDK_GlobalValue::GameName = "G1_Tavoro";
    MO_Tool::chineseTexts = false;
    h.world().create_root("timers")->add_component<CorvaneSDKTimer>();
  }

  CorvaneSDKManager& facade() { return CorvaneSDKManager::GetInstance(); }
  // The texts of the toasts shown so far.
  std::vector<std::string> toasts() {
    std::vector<std::string> shown;
    // Pool entries can be null or hidden after use; only active ones count as shown.
    for (const auto& toast : CorvaneSDK_ShowToastMgr::GetInstance().toastPool)
      if (toast && toast->active_self())
        shown.push_back(toast->find("txt")->get_component<eng::Text>()->text);
    return shown;
  }
  // Plays the native side's answer to a pending video by sending the JSON through the real
  // receiver. In these tests flag 1 means watched and 0 means failed.
  void native_result(int flag) {
    Util::ReceiverResult(Util::videoCall{Util::ACTION_AD_WATCH, flag, -1}.ToJson());
  }
};

TEST_F(MoToolTest, WithoutAChannelTheVideoSucceedsBeforeLookVideoReturns) {
  // The precondition of the test: with an empty channel the success callable runs at once and no
  // native call is made.
  ASSERT_TRUE(facade().platformString.empty());
  int successes = 0, failures = 0;
  MO_Tool::lookVideo([&] { ++successes; }, [&] { ++failures; });
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(failures, 0);
  EXPECT_TRUE(native.calls_of("JsUtil.callPay").empty());
}

TEST_F(MoToolTest, AFailedVideoShowsTheToastInThePlayersLanguageThenCallsFail) {
  facade().platformString = "g233";
  struct Case {
    std::string language, toast;
  };
  for (const Case& c : {Case{"en", "No video"}, Case{"zh", "暂无视频"}}) {
    MO_Tool::chineseTexts = c.language == "zh";
    int successes = 0, failures = 0;
    MO_Tool::lookVideo([&] { ++successes; }, [&] { ++failures; });
    // Neither callable runs before this answer arrives, so the counts below belong to this one
    // video.
    native_result(0);
    EXPECT_EQ(failures, 1) << c.language;
    EXPECT_EQ(successes, 0) << c.language;
    EXPECT_EQ(toasts(), std::vector<std::string>{c.toast});

    MO_Tool::lookVideo([&] { ++successes; });  // watched: no toast
    native_result(1);
    EXPECT_EQ(successes, 1) << c.language;
    // Without this wait the toast would still be listed in the next round, where toasts() is
    // compared as a whole.
    h.run_for(3);  // the toast goes
    EXPECT_TRUE(toasts().empty());
  }
  MO_Tool::lookVideo([] {});  // a failure without a fail callable only shows the toast
  native_result(0);
  EXPECT_EQ(toasts().size(), 1u);
  // Two videos for each of the two languages plus the last one: each request reached the native
  // side once, whatever its outcome.
  EXPECT_EQ(native.calls_of("JsUtil.callPay").size(), 5u);
}

TEST_F(MoToolTest, InterstitialsCarryThePanelOnlyOnTheirChannels) {
  native.answer("JsUtil.getValue2", 0);  // no rating prompt
  eng::Node* panel = addCanvas()->add_child("panel");
  // Built from the same node as the calls below, so the expected text follows the panel's real
  // layout instead of fixed numbers.
  std::string placement = NativeAdObject::FromNode(*panel, 0, "OTHER").ToJson();
  for (const char* channel : {"g233", "mintegral", "base", "huawei"}) {
    bool placed = std::string(channel) == "g233" || std::string(channel) == "mintegral";
    facade().platformString = channel;
    // The call list keeps growing, so it is emptied to compare one channel at a time.
    native.calls.clear();
    MO_Tool::showSpotByPause(5, panel);
    MO_Tool::showSpotByEnd(5, panel);
    // The 5 passed in reaches the native side as the float 300. NativeArg is a variant, so the
    // literal's type matters: an int 300 would not compare equal.
    std::vector<eng::NativeArg> args = {true, 300.0f};
    if (placed) args.emplace_back(placement);
    // The rating query is filtered out because the comparison covers the exact list and order of
    // calls.
    EXPECT_EQ(native.calls_without("JsUtil.getValue2"),
              (std::vector<sdk_test::NativeCall>{{"JsUtil.showPauseAd", args},
                                                 {"JsUtil.showResultAd", args}}))
        << channel;
  }
}

TEST_F(MoToolTest, VibrateAutoFollowsTheStoredLevelNotTheSwitch) {
  std::vector<eng::Vibration> pulses;
  eng::Device::instance().set_vibration_handler([&](eng::Vibration v) { pulses.push_back(v); });
  MO_Tool::vibrateAuto();  // never set: level 1
  EXPECT_EQ(pulses, std::vector<eng::Vibration>{eng::Vibration::Medium});

  // Turns the switch off for all the cases that follow; levels 1 to 3 must still pulse, which
  // shows that only the level decides.
  MO_Tool::storage().SetBool("Key_Vibrate", false, false);
  const std::pair<int, std::vector<eng::Vibration>> cases[] = {{1, {eng::Vibration::Medium}},
                                                               {2, {eng::Vibration::Light}},
                                                               {3, {eng::Vibration::Heavy}},
                                                               {0, {}},
                                                               {7, {}}};
  // Levels outside 1 to 3, here 0 and 7, give no pulse at all.
  for (const auto& [level, expected] : cases) {
    pulses.clear();
    MO_Tool::storage().SetInt("Key_Vibrate_Force", level, false);
    MO_Tool::vibrateAuto();
    EXPECT_EQ(pulses, expected) << level;
  }
}

TEST_F(MoToolTest, StringShortcutsUseTheEngineStoreAsIs) {
  MO_Tool::SetString("Key_Gold", "120");
  EXPECT_EQ(h.settings().get_string("Key_Gold"), "120");
  EXPECT_FALSE(h.settings().has_key("allKey"));  // not registered
  EXPECT_EQ(MO_Tool::GetString("Key_Gold", "0"), "120");
  EXPECT_EQ(MO_Tool::GetString("missing", "0"), "0");
  // A stored empty text reads back as the default, just like a key that was never set.
  MO_Tool::SetString("Key_Gold", "");
  EXPECT_EQ(MO_Tool::GetString("Key_Gold", "0"), "0");
}

// The text is a JSON pair of plays and wins. A win raises both and a loss only the first, so one
// win and two losses give [3,1].
TEST_F(MoToolTest, RecordScoreCountsPlaysAndWinsAndLeavesBrokenTextsAlone) {
  MO_Tool::recordScore(true);
  EXPECT_EQ(h.settings().get_string("G1_Tavorowin_rate"), "[1,1]");
  MO_Tool::recordScore(false);
  MO_Tool::recordScore(false);
  EXPECT_EQ(h.settings().get_string("G1_Tavorowin_rate"), "[3,1]");

  // In turn: not JSON, too short, a wrong element type, an object, a fraction, a number far too
  // large, and values one past each end of the 32-bit range.
  for (const char* broken : {"abc", "[1]", "[1,\"x\"]", "{\"a\":1}", "[1.5,2]", "[1e30,0]",
                             "[2147483648,0]", "[-2147483649,0]"}) {
    MO_Tool::storage().SetString("win_rate", broken);
    MO_Tool::recordScore(true);
    EXPECT_EQ(h.settings().get_string("G1_Tavorowin_rate"), broken);
  }
  // One warning for each of the eight broken texts; the valid records before them add none.
  EXPECT_EQ(loggedCount(eng::log::Level::Warning, "win_rate"), 8);

  // Counts at the top of the range stay there.
  MO_Tool::storage().SetString("win_rate", "[2147483647,2147483647]");
  // Adding one to either count would overflow a signed 32-bit integer, so both must saturate.
  MO_Tool::recordScore(true);
  EXPECT_EQ(h.settings().get_string("G1_Tavorowin_rate"), "[2147483647,2147483647]");
}

// --- layout and UI ---

TEST_F(MoToolTest, RelativeOtherPoMapsAPointIntoTheParentOfSelf) {
  eng::Node* a = h.world().create_root("a");
  a->set_local_position({100, 50});
  a->set_local_scale(2);
  eng::Node* goal = a->add_child("goal");
  goal->set_local_position({10, 0});
  eng::Node* b = h.world().create_root("b");
  b->set_local_position({-20, 30});
  b->set_local_scale(0.5f);
  eng::Node* self = b->add_child("self");
  self->set_local_position({7, 7});  // its own position does not matter

  // (5, 5) of goal is (130, 60) in the root space: (300, 60) in b, as is in a root's parent.
  eng::Vec2 inB = MO_Tool::relativeOtherPo(*goal, *self, {5, 5});
  // The goal's origin is at 100 + 2 * 10 = 120 and 50, and the point adds 2 * 5 to each, giving
  // (130, 60). Undoing b's offset and scale gives (130 + 20) / 0.5 = 300 and (60 - 30) / 0.5 = 60.
  EXPECT_NEAR(inB.x, 300, 1e-3);
  EXPECT_NEAR(inB.y, 60, 1e-3);
  // Here b is itself the node being placed and it has no parent, so its own offset and scale must
  // not be applied.
  eng::Vec2 inRoot = MO_Tool::relativeOtherPo(*goal, *b, {5, 5});
  EXPECT_NEAR(inRoot.x, 130, 1e-3);
  EXPECT_NEAR(inRoot.y, 60, 1e-3);
}

TEST_F(MoToolTest, GetChildsByNameListsDirectChildrenWhoseNameContainsTheText) {
  eng::Node* parent = h.world().create_root("stage");
  // The text may sit anywhere in the name, so "xlinkItemx" matches too, and matches keep the order
  // of the children.
  for (const char* name : {"linkItem1", "other", "linkItem2", "xlinkItemx"})
    parent->add_child(name);
  parent->child(1)->add_child("linkItem3");  // a grandchild is not listed
  std::vector<std::string> names;
  for (eng::Node* child : MO_Tool::getChildsByName(*parent, "linkItem"))
    names.push_back(child->name());
  EXPECT_EQ(names, (std::vector<std::string>{"linkItem1", "linkItem2", "xlinkItemx"}));
  EXPECT_TRUE(MO_Tool::getChildsByName(*parent, "coin").empty());
}

TEST_F(MoToolTest, ScrollNumCountsIntoTheLabelOrTheStepCallAndEndsWithTheTarget) {
  auto* label = h.world().create_root("label")->add_component<eng::Text>();
  label->text = "0";
  int ends = 0;
  std::vector<std::string> shown;
  MO_Tool::scrollNum(
      label, 0, 10, [&] { ++ends; }, {}, 0.3f);
  for (int i = 0; i < 30; ++i) {
    h.step();
    // Records a text only when it changes, so the size of shown is the number of distinct stages
    // seen.
    if (shown.empty() || shown.back() != label->text) shown.push_back(label->text);
  }
  EXPECT_EQ(label->text, "10");
  EXPECT_EQ(ends, 1);
  EXPECT_GT(shown.size(), 3u);  // it counted through values on the way

  std::vector<std::int32_t> steps;
  MO_Tool::scrollNum(
      label, 2.5f, 7, {}, [&](std::int32_t v) { steps.push_back(v); }, 0.3f);
  h.run_for(0.5f);
  // Still the result of the first count: with a step callable the label is left untouched.
  EXPECT_EQ(label->text, "10");  // the step call took the values
  ASSERT_FALSE(steps.empty());
  // The start of 2.5 is reported as the whole number 2, and the sorted check below means that no
  // later value falls under it.
  EXPECT_EQ(steps.front(), 2);
  EXPECT_EQ(steps.back(), 7);
  EXPECT_TRUE(std::is_sorted(steps.begin(), steps.end()));

  // A count to the top of the range ends there (as a float it is 2^31).
  MO_Tool::scrollNum(label, 0, static_cast<float>(INT32_MAX), {}, {}, 0.3f);
  // Converting 2^31 to a 32-bit integer is undefined in C++, so the count has to limit the value
  // before the conversion.
  h.run_for(0.5f);
  EXPECT_EQ(label->text, "2147483647");

  // A label destroyed while counting ends the count quietly.
  MO_Tool::scrollNum(
      label, 0, 100, [&] { ++ends; }, {}, 0.3f);
  // Lets the count get under way, so that the label disappears in the middle of it and not before
  // it begins.
  h.step();
  label->node()->destroy();
  h.run_for(0.5f);
  // Still 1 from the first count: the end callable passed to the interrupted count must not run.
  EXPECT_EQ(ends, 1);
}

// --- texts ---

TEST_F(MoToolTest, DecryptStringReadsATextMadeByTheEncryptionTool) {
  // Made with: encrypt_config --config tests/sdk/adapter/data/config <plain> crazy_sample.txt
  ASSERT_TRUE(eng::config::load_folder(TAVORO_SOURCE_DIR "/tests/sdk/adapter/data/config"));
  std::ifstream in(TAVORO_SOURCE_DIR "/tests/sdk/adapter/data/crazy_sample.txt");
  // The extra parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::string encrypted((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_EQ(
      MO_Tool::DecryptString(encrypted),
      R"([{"id":1,"name":"疯狂礼包","coin":300,"hint":2},{"id":2,"name":"Crazy gift","coin":600,"hint":5}])");
}

TEST_F(MoToolTest, UndecryptableTextsGiveAnEmptyTextAndAnErrorWithoutTheKey) {
  ASSERT_TRUE(eng::config::load_folder(TAVORO_SOURCE_DIR "/tests/sdk/adapter/data/config"));
  // The round trip first shows that the loaded settings work, so the failures below come from the
  // damaged input. The last bad text is this one without its first four characters.
  std::string made = MO_Tool::EncryptString("{\"a\":1}").value();
  EXPECT_EQ(MO_Tool::DecryptString(made), "{\"a\":1}");

  const std::string key = MO_Tool::aesKey();
  for (const std::string& bad :
       {std::string("not base64 !"), std::string("QUJD"), made.substr(4)}) {
    // Each input must log exactly one error, so errors from the previous round are removed first.
    h.clear_log();
    EXPECT_EQ(MO_Tool::DecryptString(bad), "") << bad;
    EXPECT_EQ(loggedCount(eng::log::Level::Error, "cannot decrypt"), 1) << bad;
  }
  eng::config::set("crypto.aesKey", "AnotherPassWord1");
  std::string wrongKey = MO_Tool::DecryptString(made);
  // Only a difference from the plain text is required; the result with another key need not be
  // empty.
  EXPECT_NE(wrongKey, "{\"a\":1}");
  for (const std::string& line : h.logged(eng::log::Level::Error))
    EXPECT_EQ(line.find(key), std::string::npos);
}

TEST(MoToolSettings, TheBuildsCipherSettingsHaveTheirShapesAndReadTheirOwnTexts) {
  // This test has no fixture, so it creates its own run before loading the settings.
  eng::Run run;
  ASSERT_TRUE(eng::config::load_folder(TAVORO_SOURCE_DIR "/config"));
  std::string key = MO_Tool::aesKey();
  EXPECT_EQ(key.size(), 16u);
  for (char c : key) EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '+') << key;
  EXPECT_FALSE(eng::config::value<std::string>("crypto.salt", "").empty());
  EXPECT_EQ(eng::config::value<std::string>("crypto.iv", "").size(), 16u);
  auto made = MO_Tool::EncryptString("疯狂礼包");
  // Must hold before the result is dereferenced below; on failure the message carries the
  // encryption error.
  ASSERT_TRUE(made) << made.error();
  EXPECT_EQ(MO_Tool::DecryptString(*made), "疯狂礼包");
}

}  // namespace
