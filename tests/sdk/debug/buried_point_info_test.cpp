// The SDK's debug panel: the stored keys with their values, edits and deletes through the
// storage manager that survive a restart, the list following ON_STORAGE_CHANGE, the latest
// analytics events, and the home screen's hidden control that opens it.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/services/settings.h"
#include "src/screens/game_types.h"
#include "src/sdk/debug/buried_point_info.h"
#include "src/sdk/debug/buried_point_info_item.h"
#include "src/sdk/dot_record.h"
#include "src/sdk/global_event_value.h"
#include "src/sdk/sdk_manager.h"
#include "tests/screens/home_fixture.h"
#include "tests/support/game_test.h"

namespace {

using Item = CorvaneSDK_BuriedPointInfoItem;

constexpr const char* kPanel = "Canvas/adtypetest";
constexpr const char* kRows = "Canvas/adtypetest/panel/scroll/content";

class DebugPanelTest : public tavoro_test::GameTest {
 protected:
  DebugPanelTest() {
    useGame();
    register_game_types();
    installPlatform();
    addCanvas();
  }

  // Three keys of the game's kinds and one well-known switch, as the game leaves them.
  void seed() {
    storage().SetInt("coins", 120);
    storage().SetBool("Key_Sound", true, false);
    storage().SetString("name", "tavoro");
    storage().SetFloat("volume", 0.5f);
  }
  void open() {
    ASSERT_NE(CorvaneSDK_BuriedPointInfo::Show(), nullptr);
    h.step();
  }
  // The row of a full key, or nullptr.
  Item* row(const std::string& key) {
    eng::Node* rows = h.find(kRows);
    if (!rows) return nullptr;
    for (const auto& child : rows->children())
      if (auto* item = child->get_component<Item>();
          item && item->key == key && !child->destroying())
        return item;
    return nullptr;
  }
  std::string value(const std::string& key) {
    Item* item = row(key);
    return item ? item->valueLab->text : "(no row)";
  }
  bool tap(const std::string& key, const char* button) {
    Item* item = row(key);
    if (!item) return false;
    return h.tap(std::string(kRows) + "/" + key + "/" + button);
  }
};

TEST_F(DebugPanelTest, ListsEveryStoredKeyWithItsValueAndTheEditsOfItsType) {
  seed();
  open();
  struct Case {
    const char* key;
    const char* shown;
    bool numbers, toggle;
  };
  for (const Case& c : {Case{"G1_Tavorocoins", "int: 120", true, false},
                        Case{"Key_Sound", "bool: True", false, true},
                        Case{"G1_Tavoroname", "string: tavoro", false, false},
                        Case{"G1_Tavorovolume", "float: 0.5", true, false}}) {
    SCOPED_TRACE(c.key);
    Item* item = row(c.key);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->keyLab->text, c.key);
    EXPECT_EQ(item->valueLab->text, c.shown);
    EXPECT_EQ(item->btnPlus->active_self(), c.numbers);
    EXPECT_EQ(item->btnMinus->active_self(), c.numbers);
    EXPECT_EQ(item->btnToggle->active_self(), c.toggle);
  }
  EXPECT_EQ(h.find(kRows)->child_count(), storage().GetAllKey().size()) << "one row per key";
}

TEST_F(DebugPanelTest, EditsAndDeletesGoThroughTheStoreAndSurviveARestart) {
  seed();
  int changes = 0, soundEvents = 0;
  CorvaneSDK_EventCenter::GetInstance().AddEventListener(CorvaneSDK_StorageMgr::ON_STORAGE_CHANGE,
                                                         EventAction<>([&] { ++changes; }));
  CorvaneSDK_EventCenter::GetInstance().AddEventListener(
      CorvaneSDK_GlobalEventValue::soundTogChange, EventAction<>([&] { ++soundEvents; }));
  open();

  ASSERT_TRUE(tap("G1_Tavorocoins", "btnPlus"));
  ASSERT_TRUE(tap("G1_Tavorocoins", "btnPlus"));
  ASSERT_TRUE(tap("G1_Tavorovolume", "btnMinus"));
  ASSERT_TRUE(tap("Key_Sound", "btnToggle"));
  ASSERT_TRUE(tap("G1_Tavoroname", "btnDelete"));
  EXPECT_GT(changes, 0);
  EXPECT_EQ(soundEvents, 1) << "the switch's own event, as a fix of the key raises it";

  // The list shows what the store now holds.
  h.step();
  EXPECT_EQ(value("G1_Tavorocoins"), "int: 122");
  EXPECT_EQ(value("G1_Tavorovolume"), "float: -0.5");
  EXPECT_EQ(value("Key_Sound"), "bool: False");
  EXPECT_EQ(row("G1_Tavoroname"), nullptr);

  h.restart();
  useGame();
  eng::Settings& store = h.settings();
  EXPECT_EQ(store.get_int("G1_Tavorocoins"), 122);
  EXPECT_EQ(store.get_float("G1_Tavorovolume"), -0.5f);
  EXPECT_EQ(store.get_string("Key_Sound"), "0");
  EXPECT_FALSE(store.has_key("G1_Tavoroname"));
  EXPECT_FALSE(storage().GetAllKey().contains("G1_Tavoroname")) << "unregistered for good";
  addCanvas();
  open();
  EXPECT_EQ(value("G1_Tavorocoins"), "int: 122");
  EXPECT_EQ(row("G1_Tavoroname"), nullptr);
}

TEST_F(DebugPanelTest, FollowsChangesMadeElsewhereOnTheNextFrame) {
  seed();
  open();
  storage().SetInt("coins", 7);
  storage().SetString("fresh", "new");
  storage().DelateKey("name", true);
  EXPECT_EQ(value("G1_Tavorocoins"), "int: 120") << "not before the next frame";
  h.step();
  EXPECT_EQ(value("G1_Tavorocoins"), "int: 7");
  EXPECT_EQ(value("G1_Tavorofresh"), "string: new");
  EXPECT_EQ(row("G1_Tavoroname"), nullptr);
  h.step();
  EXPECT_EQ(h.find(kRows)->child_count(), storage().GetAllKey().size()) << "the deleted row went";
}

TEST_F(DebugPanelTest, ShowsTheLatestAnalyticsEventsNewestFirst) {
  auto& sdk = CorvaneSDKManager::GetInstance();
  const std::size_t sent = CorvaneSDK_DotRecord::kCapacity + 2;
  for (std::size_t i = 1; i <= sent; ++i) sdk.CustomEventDot("event_" + std::to_string(i));
  open();
  std::string expected;
  for (std::size_t i = sent; i > 2; --i)
    expected += "event_" + std::to_string(i) + (i > 3 ? "\n" : "");
  EXPECT_EQ(h.text(std::string(kPanel) + "/panel/eventsBg/eventsLab"), expected)
      << "the oldest two fell out";
  EXPECT_EQ(platform->count("event_1"), 1) << "the events still go out";

  sdk.DotGameStart("level", 4, false);
  h.step();
  std::string lines = h.text(std::string(kPanel) + "/panel/eventsBg/eventsLab");
  EXPECT_EQ(lines.substr(0, lines.find('\n')), "DotGameStart level 4");
}

TEST_F(DebugPanelTest, CloseRemovesThePanelAndItsListener) {
  open();
  ASSERT_TRUE(h.tap(std::string(kPanel) + "/panel/btnClose"));
  EXPECT_EQ(h.find(kPanel), nullptr);
  storage().SetInt("coins", 1);  // no panel left to hear it
  h.step();
}

// What an edit writes over a value as the panel reads it from the store.
TEST(DebugPanelEdits, EachEditSuitsItsTypeAndStaysInRange) {
  constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
  constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
  struct Case {
    const char* type;
    std::string value;
    const char* how;
    std::optional<std::string> written;
  };
  for (const Case& c : std::vector<Case>{
           {"int", "5", "+1", "6"},
           {"int", "5", "-1", "4"},
           {"int", std::to_string(kMax), "+1", std::to_string(kMax)},
           {"int", std::to_string(kMin), "-1", std::to_string(kMin)},
           {"float", "0.5", "+1", "1.5"},
           {"bool", "True", "toggle", "false"},
           {"bool", "False", "toggle", "true"},
           {"bool", "True", "+1", std::nullopt},
           {"int", "5", "toggle", std::nullopt},
           {"string", "abc", "+1", std::nullopt},
           {"string", "abc", "toggle", std::nullopt},
       }) {
    SCOPED_TRACE(std::string(c.type) + " " + c.value + " " + c.how);
    EXPECT_EQ(Item::editedValue(c.type, c.value, c.how), c.written);
  }
}

TEST(DebugPanelEdits, LongValuesShowTheirStartCutBetweenCharacters) {
  EXPECT_EQ(Item::shownValue("short"), "short");
  std::string chinese;
  for (int i = 0; i < 10; ++i) chinese += "存";  // 3 bytes each: 24 bytes are 8 of them
  EXPECT_EQ(Item::shownValue(chinese), chinese.substr(0, 24) + "...");
  std::string shifted = "a" + chinese;
  EXPECT_EQ(Item::shownValue(shifted), shifted.substr(0, 22) + "...");
}

class HiddenControlTest : public home_test::HomeTest {};

TEST_F(HiddenControlTest, TheTwentiethTapOpensThePanelAndNoTapBefore) {
  startedUp();
  openHome(2);  // below the turntable's level: no dialog opens over the screen by itself
  for (int i = 0; i < G1_Tavoro_Home::kDebugTaps - 1; ++i) ASSERT_TRUE(h.tap("Canvas/logo/debug"));
  EXPECT_EQ(h.find(kPanel), nullptr);
  ASSERT_TRUE(h.tap("Canvas/logo/debug"));
  ASSERT_NE(h.find(kPanel), nullptr);
  h.step();
  EXPECT_EQ(h.find(kRows)->child_count(), storage().GetAllKey().size());
}

}  // namespace
