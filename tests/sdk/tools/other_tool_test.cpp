// Weighted choice, shuffles and the layout helpers.
#include "src/sdk/tools/other_tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "engine/core/random.h"
#include "tests/sdk/harness_fixture.h"

namespace {

using Tool = CorvaneSDK_OtherTool;

TEST(ChanceTable, DrawsFollowTheWeightsAndNeverAZeroWeight) {
  eng::random::seed(42);
  std::array<int, 3> counts{};
  for (int i = 0; i < 4000; ++i)
    ++counts.at(Tool::getChanceByRateTable({{10, 1}, {11, 0}, {12, 3}}));
  EXPECT_EQ(counts[1], 0);
  EXPECT_NEAR(counts[0] / 4000.0, 0.25, 0.03);
  EXPECT_NEAR(counts[2] / 4000.0, 0.75, 0.03);
}

TEST(ChanceTable, DegenerateTablesAnswerZero) {
  eng::random::seed(7);
  for (int i = 0; i < 50; ++i) {
    EXPECT_EQ(Tool::getChanceByRateTable({{5, 2.5f}}), 0);
    EXPECT_EQ(Tool::getChanceByRateTable({}), 0);
    EXPECT_EQ(Tool::getChanceByRateTable({{1, 0}, {2, 0}}), 0);
  }
}

TEST(RandomList, KeepsTheElementsAndAnEmptyListAsItIs) {
  eng::random::seed(3);
  std::vector<int> empty;
  EXPECT_TRUE(Tool::RandomList(empty).empty());
  std::vector<int> list{1, 2, 3, 4, 5, 6, 7, 8};
  std::vector<int> shuffled = list;
  Tool::RandomList(shuffled);
  EXPECT_NE(shuffled, list);
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, list);
}

class LayoutTest : public sdk_test::HarnessTest {
 protected:
  eng::Node* pa = h.world().create_root("pa");
};

TEST_F(LayoutTest, CloneItemsPoolMakesExactlyNumActiveChildren) {
  Prefab item("SdkTest/prefab/item");
  pa->add_child("existing")->set_active(false);
  auto three = Tool::cloneItemsPool(item, *pa, 3);
  ASSERT_EQ(three.size(), 3u);
  EXPECT_EQ(three[0]->name(), "existing");
  EXPECT_EQ(three[2]->name(), "item");
  EXPECT_EQ(pa->child_count(), 3u);

  auto one = Tool::cloneItemsPool(item, *pa, 1);
  EXPECT_EQ(one, (std::vector<eng::Node*>{three[0]}));
  EXPECT_FALSE(three[2]->active_self());

  EXPECT_TRUE(Tool::cloneItemsPool(item, *pa, 0).empty());
  for (auto& child : pa->children()) EXPECT_FALSE(child->active_self());
}

TEST_F(LayoutTest, SetSlibOrdersRowsThenColumns) {
  auto at = [&](const char* name, float x, float y) {
    eng::Node* n = pa->add_child(name);
    n->set_local_position({x, y});
    return n;
  };
  std::vector<eng::Node*> list{at("lowRight", 50, 0.7f), at("highLeft", -50, 100),
                               at("lowLeft", -50, 0.2f), at("highRight", 50, 100.9f)};
  auto names = [&] {
    std::vector<std::string> out;
    for (auto& c : pa->children()) out.push_back(c->name());
    return out;
  };
  // Rows from high to low y, left to right: the lower row and the right side draw on top.
  Tool::SetSlib(list, true, true);
  EXPECT_EQ(names(), (std::vector<std::string>{"highLeft", "highRight", "lowLeft", "lowRight"}));
  Tool::SetSlib(list, false, false);
  EXPECT_EQ(names(), (std::vector<std::string>{"lowRight", "lowLeft", "highRight", "highLeft"}));
}

TEST_F(LayoutTest, RelativePointAndSizes) {
  eng::Node* goal = pa->add_child("goal");
  goal->set_local_position({100, 50});
  eng::Node* other = h.world().create_root("other");
  other->set_local_position({10, 10});
  eng::Node* self = other->add_child("self");
  eng::Vec2 p = Tool::relativeOtherPo(*goal, *self, {5, 0});
  EXPECT_FLOAT_EQ(p.x, 95);
  EXPECT_FLOAT_EQ(p.y, 40);

  goal->set_size({30, 40});
  Tool::setHOrW(*goal, 0, 80);
  EXPECT_EQ(goal->size(), (eng::Vec2{80, 40}));
  Tool::setHOrW(*goal, 12, -1);
  EXPECT_EQ(goal->size(), (eng::Vec2{80, 12}));
}

}  // namespace
