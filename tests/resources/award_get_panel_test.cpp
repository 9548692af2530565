// The reward panel built from its template: the row of tiles, the buttons after the scale-in,
// taking the reward once, and doubling it by a video.
#include "src/resources/award_get_panel.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "src/resources/award_types.h"
#include "src/resources/coin_item.h"
#include "src/resources/coin_mgr.h"
#include "src/resources/resources_types.h"
#include "src/sdk/ui/canvas_dont_destory.h"
#include "tests/ui/dialog_fixture.h"

namespace {

using Panel = G1_Tavoro_AwardGetPanel;

// A reward of the given amounts by key.
GiftAwardItem award(std::initializer_list<std::pair<std::string_view, std::int32_t>> amounts) {
  GiftAwardItem item;
  // amountOf() returns a pointer into the item, which is written through unchecked, so a key must
  // be one it knows. Amounts not listed keep the item's defaults.
  for (auto [key, value] : amounts) *Panel::amountOf(item, key) = value;
  return item;
}

// What one reward tile shows. The defaulted comparison takes x exactly, without a tolerance, so
// expected positions must be the exact ones.
struct Tile {
  std::string name;
  float x;
  std::string text;
  bool operator==(const Tile&) const = default;
};

// GoogleTest finds this by the type's namespace and uses it in failure messages: a tile prints as
// "coin @-75 x10" instead of raw bytes.
void PrintTo(const Tile& t, std::ostream* os) { *os << t.name << " @" << t.x << " " << t.text; }

class AwardGetPanelTest : public dialog_test::DialogTest {
 protected:
  static constexpr const char* kPath = "Canvas/awardGetPanel";

  AwardGetPanelTest() {
    register_award_types();
    // The coin balance is stored as text. Starting from 0 lets the tests compare the balance with
    // the reward itself.
    EXPECT_TRUE(h.settings().set_string("Key_Gold", "0"));
  }

  // Opens the panel as a feature does and lets it scale in.
  Panel* open_panel(const GiftAwardItem& reward, bool hasDouble = true) {
    Panel* panel = nullptr;
    // The fields are filled in before initPanel(), which receives the source name that comes back
    // in the events, as in click_giftBox_once. The ASSERT in here leaves the callback only, not
    // the test.
    open("awardGetPanel", [&](eng::Node* nd) {
      panel = nd->get_component<Panel>();
      ASSERT_NE(panel, nullptr);
      panel->data = reward;
      panel->getType = "normal";
      panel->hasDouble = hasDouble;
      panel->closeCall = [this] { ++closeCalls; };
      panel->initPanel("giftBox");
    });
    // Longer than the scale-in, which another test finds finished after one frame and 0.25 s, so
    // the buttons can be tapped when this returns.
    h.run_for(0.35f);
    return panel;
  }
  // Reads the row in child order, so comparing the result also checks the order of the tiles.
  std::vector<Tile> tiles() {
    std::vector<Tile> out;
    for (const auto& nd : h.find(std::string(kPath) + "/panel/inner/awardWrap")->children())
      out.push_back({nd->name(), nd->local_position().x,
                     nd->get_component_in_children<eng::Text>(true)->text});
    return out;
  }
  bool shown(const std::string& button) {
    return h.find(std::string(kPath) + "/panel/" + button)->active_in_hierarchy();
  }

  int closeCalls = 0;
};

TEST_F(AwardGetPanelTest, ShowsOneTilePerAmountInOrderCentredAndTakingBooksItOnce) {
  // The five numbers are the balance and stocks after taking. Coins start at 0 and each prop at 5,
  // so a reward of two frozen gives 7 and leaves the others at 5.
  struct Case {
    GiftAwardItem reward;
    std::vector<Tile> tiles;
    int coins, bombs, hints, upsets, frozens;
  };
  // Tiles stand 150 apart around 0, so three sit at -150, 0 and 150. An amount of 0 gets no tile:
  // with no coins and two frozen, the frozen tile stands alone at 0.
  const Case cases[] = {
      {award({{"coin", 10}}), {{"coin", 0, "x10"}}, 10, 5, 5, 5, 5},
      {award({{"bomb", 1}, {"hint", 1}, {"upset", 1}}),
       {{"bomb", -150, "x1"}, {"hint", 0, "x1"}, {"upset", 150, "x1"}},
       0,
       6,
       6,
       6,
       5},
      {award({{"coin", 0}, {"frozen", 2}}), {{"frozen", 0, "x2"}}, 0, 5, 5, 5, 7},
  };
  for (const Case& c : cases) {
    // Reads the first expected tile, so a case needs at least one.
    SCOPED_TRACE(c.tiles.front().name);
    ASSERT_TRUE(h.settings().set_string("Key_Gold", "0"));
    // Without the stored key the prop stocks are back at 5. Otherwise the second case's gains
    // would carry into the third.
    ASSERT_TRUE(h.settings().delete_key("tavoro_level_mode_prop_num"));
    closeCalls = 0;
    platform->events.clear();
    open_panel(c.reward);
    EXPECT_EQ(tiles(), c.tiles);

    ASSERT_TRUE(h.tap(std::string(kPath) + "/panel/btnGet"));
    EXPECT_EQ(G1_Tavoro_CoinMgr::getVal(), c.coins);
    EXPECT_EQ(G1_Tavoro_Global::getPropNumByKey("bomb"), c.bombs);
    EXPECT_EQ(G1_Tavoro_Global::getPropNumByKey("hint"), c.hints);
    EXPECT_EQ(G1_Tavoro_Global::getPropNumByKey("upset"), c.upsets);
    EXPECT_EQ(G1_Tavoro_Global::getPropNumByKey("frozen"), c.frozens);
    EXPECT_EQ(h.find(kPath), nullptr);
    EXPECT_EQ(closeCalls, 1);
    EXPECT_EQ(events(), (std::vector<std::string>{"click_giftBox_once", "gain_giftBox_once"}));
  }
  // Toasts are not cleared between the cases, so the list holds one for each of the three rewards.
  EXPECT_EQ(toasts(), std::vector<std::string>(3, "领取成功"));
}

TEST_F(AwardGetPanelTest, TakenCoinsFlyToTheCounterWhichCountsAsTheyLand) {
  register_resources_types();
  ASSERT_TRUE(h.settings().set_string("Key_Gold", "120"));
  eng::Node* counterNode = eng::instantiate("G1_Tavoro/prefab/coinItem", h.find("Canvas"));
  ASSERT_NE(counterNode, nullptr);
  h.step();
  auto* label = h.find("Canvas/coinItem/numLab")->get_component<eng::Text>();
  ASSERT_EQ(label->text, "120");
  open_panel(award({{"coin", 30}}));
  eng::Vec2 tile = h.find(std::string(kPath) + "/panel/inner/awardWrap/coin")->world_position();
  ASSERT_TRUE(h.tap(std::string(kPath) + "/panel/btnGet"));
  // The whole reward is booked at the tap, 120 + 30, while the counter's label catches up as the
  // coins land.
  EXPECT_EQ(G1_Tavoro_CoinMgr::getVal(), 150);
  // The coins start on the coin tile, wherever the overlay they fly on was made.
  int coins = 0;
  // The flying coins and the reward tile have different parents, so world positions are compared;
  // local ones would not be in the same space.
  for (const auto& child : CorvaneSDK_CanvasDontDestory::GetInstance().node()->children()) {
    if (child->name() != "gold" || !child->active_self()) continue;
    ++coins;
    EXPECT_LT((child->world_position() - tile).length(), 5) << "one frame into the burst";
  }
  EXPECT_EQ(coins, 15);

  // Collects the label's distinct values in order, starting with the one shown after the tap. A
  // frame without a change adds nothing.
  std::vector<int> shown{std::stoi(label->text)};
  for (int frame = 0; frame < 240; ++frame) {
    h.step();
    if (std::stoi(label->text) != shown.back()) shown.push_back(std::stoi(label->text));
  }
  // 15 coins of 2 each (some land in the same frame); the last one lands on the balance.
  EXPECT_EQ(shown.front(), 120);
  EXPECT_EQ(shown.back(), 150);
  // Coins landing one by one would give 16 values, 120 to 150 in steps of 2. Shared landings skip
  // some, as from 120 to 124, so only half are required.
  EXPECT_GE(shown.size(), 8u);
  for (std::size_t i = 1; i < shown.size(); ++i) {
    EXPECT_GT(shown[i], shown[i - 1]);
    EXPECT_EQ(shown[i] % 2, 0);
  }
}

TEST_F(AwardGetPanelTest, ADoubleTapOnTakeBooksTheRewardOnce) {
  Panel* panel = open_panel(award({{"coin", 10}}));
  // Calls the handler directly, twice with no frame between, as a fast double tap would. Booking
  // twice would leave 20 coins and two close calls.
  panel->btnCall("get");
  panel->btnCall("get");
  h.step();
  EXPECT_EQ(G1_Tavoro_CoinMgr::getVal(), 10);
  EXPECT_EQ(closeCalls, 1);
}

TEST_F(AwardGetPanelTest, ButtonsComeAfterTheScaleInAndTheSecondTakeButtonWithoutDoubling) {
  for (bool hasDouble : {true, false}) {
    SCOPED_TRACE(hasDouble);
    Panel* panel = nullptr;
    // Opens the panel without open_panel(), which would run past the scale-in before the hidden
    // buttons could be checked.
    open("awardGetPanel", [&](eng::Node* nd) {
      panel = nd->get_component<Panel>();
      panel->data.coin = 5;
      panel->hasDouble = hasDouble;
      panel->initPanel("store");
    });
    h.step();
    EXPECT_FALSE(shown("btnGet"));
    EXPECT_FALSE(shown("btnVideo"));
    EXPECT_LT(h.find(std::string(kPath) + "/panel")->local_scale().x, 1);
    h.run_for(0.25f);
    EXPECT_FLOAT_EQ(h.find(std::string(kPath) + "/panel")->local_scale().x, 1);
    EXPECT_EQ(shown("btnGet"), hasDouble);
    EXPECT_EQ(shown("btnVideo"), hasDouble);
    EXPECT_EQ(shown("btnGet2"), !hasDouble);
    ASSERT_TRUE(h.tap(std::string(kPath) + (hasDouble ? "/panel/btnGet" : "/panel/btnGet2")));
    EXPECT_EQ(h.find(kPath), nullptr);
  }
  // Two rounds of 5 coins, one through each take button.
  EXPECT_EQ(G1_Tavoro_CoinMgr::getVal(), 10);
  EXPECT_EQ(played("reward"), 2);
}

TEST_F(AwardGetPanelTest, DoublingCountsTheLabelsUpAndTakingGrantsTwice) {
  open_panel(award({{"coin", 10}, {"hint", 1}}));
  CorvaneSDKManager::GetInstance().platformString = "test";
  // The video is offered but not watched to its end, so the tap must leave the amounts alone and
  // keep the button for another try.
  platform->videos = tavoro_test::RecordingPlatform::Videos::Skipped;
  ASSERT_TRUE(h.tap(std::string(kPath) + "/panel/btnVideo"));
  EXPECT_EQ(toasts(), std::vector<std::string>{"暂无视频"});
  h.run_for(CorvaneSDKManager::kVideoLoadingTime + 0.1f);  // the loading overlay has gone
  EXPECT_EQ(tiles(), (std::vector<Tile>{{"coin", -75, "x10"}, {"hint", 75, "x1"}}))
      << "a video not watched changes nothing";
  EXPECT_TRUE(shown("btnVideo"));

  CorvaneSDKManager::GetInstance().platformString = "";  // no channel: watched at once
  ASSERT_TRUE(h.tap(std::string(kPath) + "/panel/btnVideo"));
  // Stops inside the count-up, where the coin label must be at neither end, neither x10 nor x20.
  // The next 0.3 s let it finish.
  h.run_for(0.1f);
  std::string coinMidway = tiles()[0].text;
  EXPECT_NE(coinMidway, "x10");
  EXPECT_NE(coinMidway, "x20");
  h.run_for(0.3f);
  EXPECT_EQ(tiles(), (std::vector<Tile>{{"coin", -75, "x20"}, {"hint", 75, "x2"}}));
  // With the video button gone, the reward cannot be doubled a second time.
  EXPECT_FALSE(shown("btnVideo"));

  ASSERT_TRUE(h.tap(std::string(kPath) + "/panel/btnGet"));
  EXPECT_EQ(G1_Tavoro_CoinMgr::getVal(), 20);
  // The starting 5 and the doubled hint, 2, make 7.
  EXPECT_EQ(G1_Tavoro_Global::getPropNumByKey("hint"), 7);
  // Both video taps log a click, but only the watched one logs a gain. Taking the reward then adds
  // its own pair.
  EXPECT_EQ(events(), (std::vector<std::string>{"click_giftBox_double", "click_giftBox_double",
                                                "gain_giftBox_double", "click_giftBox_once",
                                                "gain_giftBox_once"}));
}

TEST_F(AwardGetPanelTest, ADoubledRewardAtTheTopOfTheRangeStaysThere) {
  // Twice 2147483647 does not fit in 32 bits, so the doubled amount must stay at the maximum
  // instead of wrapping to a negative number.
  open_panel(award({{"hint", INT32_MAX}}));
  ASSERT_TRUE(h.tap(std::string(kPath) + "/panel/btnVideo"));  // no channel: watched at once
  h.run_for(0.4f);
  EXPECT_EQ(tiles(), (std::vector<Tile>{{"hint", 0, "x2147483647"}}));
  ASSERT_TRUE(h.tap(std::string(kPath) + "/panel/btnGet"));
  // The same limit applies when the reward is added to the 5 hints already in stock.
  EXPECT_EQ(G1_Tavoro_Global::getPropNumByKey("hint"), INT32_MAX);
}

}  // namespace
