// Coin flights: the burst ring and the grid pop-up, the arrival count, the coin label.
#include "src/sdk/ui/coin_ani_node.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/random.h"
#include "engine/ui/text.h"
#include "src/sdk/runtime/event_center.h"
#include "src/sdk/store/coin_data.h"
#include "src/sdk/ui/coin_lable.h"
#include "src/sdk/ui/common_simple_tool.h"
#include "tests/sdk/ui/canvas_dont_destory_fixture.h"

namespace {

using CoinType = CorvaneSDK_CoinAniNodeType;

class CoinAniNodeTest : public sdk_test::OverlayTest {
 protected:
  // The coins in flight, under the overlay.
  static std::vector<eng::Node*> flying() {
    std::vector<eng::Node*> coins;
    for (const auto& child : overlay().children())
      if (child->name() == "gold" && child->active_self()) coins.push_back(child.get());
    return coins;
  }
  // A flight that records its steps and its end into `calls` (the end as -1).
  CorvaneSDK_CoinAniNodeData recorded() {
    CorvaneSDK_CoinAniNodeData data;
    data.fromPos = from;
    data.toPos = to;
    data.stepCallback = [this](std::int32_t count) { calls.push_back(count); };
    data.callback = [this] { calls.push_back(-1); };
    return data;
  }

  eng::Vec2 from{200, 300};
  eng::Vec2 to{600, 1200};
  std::vector<int> calls;
};

TEST_F(CoinAniNodeTest, SpreadSendsFifteenCoinsRoundARingAndCountsEachArrival) {
  CorvaneSDK_CoinAniNode::GetInstance().smooth = true;
  EXPECT_EQ(CorvaneSDK_CommonSimpleTool::ShowCoinAni(recorded()), 15);
  EXPECT_EQ(flying().size(), 15u);
  // Early on (the flight's easing is slow at first) every coin is still on its way out
  // along its own ray.
  h.run_for(0.2f);
  std::set<int> angles;
  for (eng::Node* coin : flying()) {
    eng::Vec2 out = coin->world_position() - from;
    EXPECT_GT(out.length(), 1);
    EXPECT_LT(out.length(), 120);
    float degrees = std::atan2(out.y, out.x) * 180 / std::numbers::pi_v<float>;
    angles.insert(static_cast<int>(std::lround(degrees < -0.5f ? degrees + 360 : degrees)));
  }
  std::set<int> steps;
  for (int i = 0; i < 15; ++i) steps.insert(24 * i);
  EXPECT_EQ(angles, steps);
  EXPECT_TRUE(calls.empty());

  h.run_for(3);
  std::vector<int> expected;
  for (int i = 1; i <= 15; ++i) expected.push_back(i);
  expected.push_back(-1);
  EXPECT_EQ(calls, expected);
  EXPECT_TRUE(flying().empty()) << "every coin is back in the pool";
}

TEST_F(CoinAniNodeTest, ScalToRandomPosDealsDistinctGridPlacesToTenToFourteenCoins) {
  CorvaneSDK_GlobalValue::CoinType = CoinType::ScalToRandomPos;
  std::set<int> counts;
  for (std::uint64_t seed = 1; seed <= 40; ++seed) {
    eng::random::seed(seed);
    calls.clear();
    int sent = CorvaneSDK_CommonSimpleTool::ShowCoinAni(recorded());
    counts.insert(sent);
    std::vector<eng::Node*> coins = flying();
    ASSERT_EQ(static_cast<int>(coins.size()), sent);
    std::set<std::pair<int, int>> places;
    for (eng::Node* coin : coins) {
      EXPECT_EQ(coin->local_scale().x, 0);
      eng::Vec2 offset = coin->world_position() - from;
      int gx = static_cast<int>(std::lround(offset.x / 46)),
          gy = static_cast<int>(std::lround(offset.y / 46));
      EXPECT_TRUE(gx >= -2 && gx <= 1 && gy >= -2 && gy <= 1) << gx << "," << gy;
      EXPECT_LE(std::abs(offset.x - 46 * gx), 10);
      EXPECT_LE(std::abs(offset.y - 46 * gy), 10);
      places.emplace(gx, gy);
    }
    EXPECT_EQ(static_cast<int>(places.size()), sent) << "a place dealt twice";
    h.run_for(5);
    ASSERT_EQ(static_cast<int>(calls.size()), sent + 1);
    EXPECT_EQ(calls[sent - 1], sent);
    EXPECT_EQ(calls.back(), -1);
  }
  EXPECT_EQ(*counts.begin(), 10);
  EXPECT_EQ(*counts.rbegin(), 14);
}

TEST_F(CoinAniNodeTest, ACoinLabelShowsTheCountAndFollowsItsChanges) {
  CorvaneSDK_CoinData::coin(37);
  eng::Node* holder = overlay().add_child("label");
  auto* text = holder->add_component<eng::Text>();
  int events = 0;
  EventAction<> counted = [&] { ++events; };
  CorvaneSDK_EventCenter::GetInstance().AddEventListener(CorvaneSDK_CoinData::ON_COIN_CHANGE,
                                                         counted);
  holder->add_component<CorvaneSDK_CoinLable>()->txt = text;
  h.step();
  EXPECT_EQ(text->text, "37");
  EXPECT_EQ(events, 1) << "published once on start";
  CorvaneSDK_CoinData::coin(52);
  CorvaneSDK_EventCenter::GetInstance().EventTrigger(CorvaneSDK_CoinData::ON_COIN_CHANGE);
  EXPECT_EQ(text->text, "52");
  holder->destroy();
  h.step();
  CorvaneSDK_CoinData::coin(9);
  CorvaneSDK_EventCenter::GetInstance().EventTrigger(CorvaneSDK_CoinData::ON_COIN_CHANGE);
  EXPECT_EQ(events, 3);
}

}  // namespace
