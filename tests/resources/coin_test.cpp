// Coins: the stored balance and its changes, and the coin counter built from its template.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/motion/tweens.h"
#include "engine/services/device.h"
#include "engine/services/native_bridge.h"
#include "engine/testing/harness.h"
#include "engine/ui/canvas.h"
#include "engine/ui/text.h"
#include "src/resources/coin_item.h"
#include "src/resources/coin_mgr.h"
#include "src/resources/resources_types.h"
#include "src/sdk/audio/audio_mgr.h"
#include "src/sdk/platform/android_util.h"
#include "src/sdk/platform/sdk_manager.h"
#include "src/sdk/runtime/event_center.h"
#include "src/sdk/runtime/global_value.h"
#include "src/sdk/store/coin_data.h"
#include "src/sdk/store/storage_mgr.h"
#include "src/state/global.h"
#include "tests/support/game_test.h"

namespace {

using Coins = G1_Tavoro_CoinMgr;

// Runs the coin functions against the harness's settings, where the balance is kept as text under
// "Key_Gold", and records the flag of the "updateCoin" events in order of arrival. The derived
// fixture puts the counter template on a canvas over the same balance, so a change made through
// Coins::add reaches the label by way of that event. The counter's animation needs frames: tests
// change the balance, step the harness, then read the label, the floating text or the scale.
class CoinTest : public tavoro_test::GameTest {
 protected:
  CoinTest() {
    CorvaneSDK_GlobalValue::GameName = "G1_Tavoro";
    register_resources_types();
    CorvaneSDK_EventCenter::GetInstance().AddEventListener<bool>(
        "updateCoin", [this](bool anima) { updates.push_back(anima); });
  }
  // Writes the text unchecked, so a test can plant a balance that is no number. A failed ASSERT
  // leaves this helper alone; the calling test goes on.
  void store_balance(const std::string& text) {
    ASSERT_TRUE(h.settings().set_string("Key_Gold", text));
  }
  std::string stored_balance() { return h.settings().get_string("Key_Gold", "<none>"); }
  bool loggedCount(eng::log::Level level, std::string_view text) const {
    auto lines = h.logged(level);
    return std::ranges::any_of(
        lines, [text](const std::string& line) { return line.find(text) != line.npos; });
  }

  std::vector<bool> updates;
};

TEST_F(CoinTest, NewPlayerHasNoCoinsAfterSdkStartUpAndTwentyWithoutIt) {
  CorvaneSDK_CoinData::OnInit();
  EXPECT_EQ(Coins::getVal(), 0);

  // With the key gone the read falls back to 20 and also stores it, so the text is there
  // afterwards.
  ASSERT_TRUE(h.settings().delete_key("Key_Gold"));
  EXPECT_EQ(Coins::getVal(), 20);
  EXPECT_EQ(stored_balance(), "20");
}

TEST_F(CoinTest, AddFloorsAtZeroAndAlwaysTellsTheCounters) {
  store_balance("250");
  // 250 - 300 would be -50; the floor makes it 0, and the returned value is the new balance, not
  // the amount applied.
  EXPECT_EQ(Coins::add(-300), 0);
  EXPECT_EQ(stored_balance(), "0");
  EXPECT_EQ(Coins::add(35), 35);
  EXPECT_EQ(stored_balance(), "35");
  EXPECT_EQ(updates, (std::vector<bool>{true, true}));
  EXPECT_FALSE(CorvaneSDK_StorageMgr::GetInstance().GetAllKey().contains("Key_Gold"))
      << "written directly";
}

TEST_F(CoinTest, BalanceThatIsNotAWholeNumberReadsAsItsIntegerPartOrZero) {
  struct Case {
    const char* stored;
    int read;
  };
  // The fraction is dropped, blanks around the number are accepted, a negative balance reads as 0
  // rather than -3, and 1e12 is held at the largest 32-bit value instead of wrapping.
  for (auto [stored, read] : {Case{"12.7", 12}, Case{" 40 ", 40}, Case{"abc", 0}, Case{"-3.5", 0},
                              Case{"1e12", INT32_MAX}}) {
    store_balance(stored);
    EXPECT_EQ(Coins::getVal(), read) << stored;
    EXPECT_EQ(stored_balance(), stored) << "a read leaves the text alone";
  }
  EXPECT_TRUE(loggedCount(eng::log::Level::Warning, "Key_Gold holds the text \"abc\""));
  // Raw bytes are written as escapes, not into the log as they are.
  store_balance(std::string("12\0\x01\xff", 5));
  // The explicit length of 5 keeps the bytes after the NUL in the string. The text is then refused
  // as a whole and not read as its leading 12.
  EXPECT_EQ(Coins::getVal(), 0);
  EXPECT_TRUE(loggedCount(eng::log::Level::Warning, R"(Key_Gold holds the text "12\x00\x01\xff")"));
  store_balance("abc");
  // An unreadable balance counts as 0, so 0 + 5 replaces the old text.
  EXPECT_EQ(Coins::add(5), 5);
  EXPECT_EQ(stored_balance(), "5");
}

// The counter from its template under a canvas.
class CoinItemTest : public CoinTest {
 protected:
  // The order matters: the canvas must exist to be the counter's parent, and the balance must be
  // stored before the first frame, in which the counter picks up its starting 120.
  CoinItemTest() {
    h.world().create_root("Canvas")->add_component<eng::Canvas>();
    store_balance("120");
    counter = h.instantiate("G1_Tavoro/prefab/coinItem", "Canvas");
    h.step();
  }
  std::string shown() { return h.text("Canvas/coinItem/numLab"); }
  int shown_number() { return std::stoi(shown()); }
  // Null unless an amount is floating, which makes it the test for both the appearance and the
  // removal of the label.
  eng::Node* fade_text() { return h.find("Canvas/coinItem/numLab/fadeText"); }

  eng::Node* counter = nullptr;
};

TEST_F(CoinItemTest, ShowsTheBalanceOnStartAndCountsUpToANewOne) {
  ASSERT_NE(counter, nullptr);
  EXPECT_EQ(shown(), "120");

  Coins::add(50);
  EXPECT_EQ(shown(), "120") << "counting starts with the next frame";
  std::vector<int> seen;
  for (int frame = 0; frame < 18; ++frame) {  // 0.3 s
    h.step();
    seen.push_back(shown_number());
  }
  EXPECT_EQ(seen.back(), 170);
  EXPECT_TRUE(std::ranges::is_sorted(seen));
  // Index 8 is the ninth of 18 frames, about halfway. Strict bounds on both sides show that the
  // number passes through values in between and does not jump.
  EXPECT_GT(seen[8], 120);
  EXPECT_LT(seen[8], 170);
  EXPECT_EQ(fade_text(), nullptr) << "a gain floats nothing";
}

TEST_F(CoinItemTest, SpendingFloatsTheAmountUpAndCountsDown) {
  Coins::add(-20);
  eng::Node* fading = fade_text();
  ASSERT_NE(fading, nullptr);
  EXPECT_EQ(fading->get_component<eng::Text>()->text, "-20");
  EXPECT_EQ(fading->local_position(), (eng::Vec2{0, 0}));

  h.run_for(0.4f);
  EXPECT_EQ(shown(), "100") << "counted down in 0.3 s";
  EXPECT_NEAR(fading->local_position().y, 60, 0.5f);
  h.run_for(1.0f);
  EXPECT_NEAR(fading->local_position().y, 60, 0.5f) << "waits a second";
  auto* text = fading->get_component<eng::Text>();
  EXPECT_FLOAT_EQ(text->color.a, 1);
  // About 1.55 s after the spend the label is in its last stretch, rising past 60 and fading at
  // the same time; 0.15 s and a frame later it is removed.
  h.run_for(0.15f);
  EXPECT_GT(fading->local_position().y, 60);
  EXPECT_LT(fading->local_position().y, 90);
  EXPECT_GT(text->color.a, 0);
  EXPECT_LT(text->color.a, 1);
  h.run_for(0.15f);
  h.step();
  EXPECT_EQ(fade_text(), nullptr) << "gone once it has faded";
}

TEST_F(CoinItemTest, ShowingAtOnceStopsARunningCount) {
  Coins::add(50);
  h.step_frames(3);
  // Three frames into a count of 18, the call must write 170 and also end the count; otherwise the
  // next step would put a value in between back on the label.
  h.component<G1_Tavoro_CoinItem>("Canvas/coinItem")->updateLab(false);
  EXPECT_EQ(shown(), "170");
  h.step();
  EXPECT_EQ(shown(), "170");
}

TEST_F(CoinItemTest, PlusButtonPulsesAndOpensTheStore) {
  // The game event reaches the native side.
  eng::Device::instance().set_platform(eng::Platform::Android);
  std::vector<std::string> gameEvents;
  eng::NativeBridge::instance().register_class(
      std::string(CorvaneSDK_AndroidUtil::kJsUtil),
      [&](std::string_view method, const std::vector<eng::NativeArg>& args) {
        if (method == "gameEvent") gameEvents.push_back(std::get<std::string>(args.at(0)));
        return eng::Result<eng::NativeValue>(eng::NativeValue{});
      });
  auto& audio = CorvaneSDK_AudioMgr::GetInstance();
  audio.Init({{"btn", CorvaneSDK_musInfo(1.0f, false, false, 0.0f)}}, false, false, false);
  eng::Node* button = h.find("Canvas/coinItem/addBtn");
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(h.tap("Canvas/coinItem/addBtn"));
  EXPECT_TRUE(
      std::ranges::any_of(audio.audioList, [](auto& playing) { return playing.name == "btn"; }));
  h.step_frames(5);
  EXPECT_GT(button->local_scale().x, 1.0f);
  // A second tap mid-pulse still ends at the button's own scale.
  ASSERT_TRUE(h.tap("Canvas/coinItem/addBtn"));
  h.run_for(0.3f);
  // A second pulse that took the enlarged scale of the first as its base would leave the button
  // larger than 1.
  EXPECT_EQ(button->local_scale(), (eng::Vec2{1, 1}));
  EXPECT_EQ(gameEvents, (std::vector<std::string>{"cilck_gold_shop", "cilck_gold_shop"}));
  EXPECT_EQ(askedFor("storePage"), 2);
}

TEST_F(CoinItemTest, DestroyedCounterStopsListening) {
  counter->destroy();
  h.step();
  // The step before this lets the destruction finish. The event sent by add must then find no
  // listener of the dead counter, while the balance still goes from 120 to 130.
  EXPECT_EQ(Coins::add(10), 130);
  h.step();
  EXPECT_EQ(h.find("Canvas/coinItem"), nullptr);
}

}  // namespace
