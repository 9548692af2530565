// The stamina counter built from its template: units, countdown and plus button, its
// refresh every second, the dialog it opens, and its removal with stamina switched off.
#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/services/clock.h"
#include "src/resources/stamina_item.h"
#include "tests/resources/stamina_fixture.h"

namespace {

using stamina_test::kMinute;
using stamina_test::StaminaTest;

// Builds the counter from its prefab under the Canvas and reads it back through node paths, as a
// player would see it. Two times are at work: run_for drives the component's refresh, while the
// countdown is worked out from the fixture's now, so a test must move both to see the text change.
// The record has to be stored before make_item, whose step starts the counter and shows the first
// values.
class StaminaItemTest : public StaminaTest {
 protected:
  // The counter under the Canvas, started.
  G1_Tavoro_StaminaItem* make_item(bool updateAdd = true) {
    eng::Node* node = h.instantiate("G1_Tavoro/prefab/staminaItem", "Canvas");
    if (!node) return nullptr;
    auto* item = node->get_component<G1_Tavoro_StaminaItem>();
    // Has to be set before the step, which is when the component starts and first uses it.
    item->updateAdd = updateAdd;
    h.step();
    return item;
  }
  std::string units() { return h.text("Canvas/staminaItem/icon/valLab"); }
  std::string countdown() { return h.text("Canvas/staminaItem/timeLab"); }
  bool shown(const char* path) { return h.find(path)->active_self(); }
  float time_x() { return h.find("Canvas/staminaItem/timeLab")->local_position().x; }
};

TEST_F(StaminaItemTest, ShowsUnitsAndCountdownEverySecondAndItsPlusOpensTheDialog) {
  // The last recovery was 20 minutes ago and a period lasts 30, which leaves 10:00.
  store_record(2, 20);
  G1_Tavoro_StaminaItem* item = make_item();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(units(), "2");
  EXPECT_EQ(countdown(), "10:00");
  EXPECT_TRUE(shown("Canvas/staminaItem/addBtn"));
  EXPECT_FALSE(shown("Canvas/staminaItem/icon/unlimit"));
  h.run_for(0.2f);
  EXPECT_FLOAT_EQ(time_x(), G1_Tavoro_StaminaItem::kTimeLabXWithAdd);

  now += 1;
  h.run_for(1.0f);
  EXPECT_EQ(countdown(), "09:59");

  ASSERT_TRUE(h.tap("Canvas/staminaItem/addBtn"));
  h.step();
  EXPECT_NE(h.find("Canvas/staminaAddDia"), nullptr);
}

TEST_F(StaminaItemTest, PlusShowsOnlyWhileUnitsAreMissingLimitedAndAllowed) {
  struct Case {
    const char* name;
    std::int32_t units;
    std::int32_t unlimitedFor;  // seconds from now; 0: none
    bool updateAdd;
    const char* units_text;
    const char* countdown;
  };
  // Each row fails one condition for the plus button: no unit is missing, the period is unlimited,
  // or updateAdd is false. In the last row recovery was just now, so a whole period of 30:00
  // remains.
  const Case cases[] = {
      {"full", 5, 0, true, "5", "Max"},
      {"unlimited", 1, 3600, true, "", "1:00:00"},
      {"not allowed", 1, 0, false, "1", "30:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::RunFields<G1_Tavoro_Stamina::Fields>::restart();
    eng::clock::set_source([this] { return now; });
    store_record(c.units, 0, c.unlimitedFor ? now + c.unlimitedFor : 0);
    G1_Tavoro_StaminaItem* item = make_item(c.updateAdd);
    ASSERT_NE(item, nullptr);
    h.run_for(0.2f);
    EXPECT_EQ(units(), c.units_text);
    EXPECT_EQ(countdown(), c.countdown);
    EXPECT_FALSE(shown("Canvas/staminaItem/addBtn"));
    EXPECT_EQ(shown("Canvas/staminaItem/icon/unlimit"), c.unlimitedFor > 0);
    EXPECT_FLOAT_EQ(time_x(), G1_Tavoro_StaminaItem::kTimeLabXAlone);
    // The old counter must be gone before the next round, as the paths above would otherwise find
    // two nodes of the same name.
    item->node()->destroy();
    h.step();
  }
}

TEST_F(StaminaItemTest, RemovesItselfWhenStaminaIsSwitchedOff) {
  make_item();
  ASSERT_NE(h.find("Canvas/staminaItem"), nullptr);
  G1_Tavoro_Global::module_lifes = false;
  // Just over a second, so that one refresh falls within it and notices the switch.
  h.run_for(1.1f);
  EXPECT_EQ(h.find("Canvas/staminaItem"), nullptr);

  // This counter starts with the switch already off and must go without waiting for a refresh.
  make_item();
  h.step();
  EXPECT_EQ(h.find("Canvas/staminaItem"), nullptr);
}

}  // namespace
