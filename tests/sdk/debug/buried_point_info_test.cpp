// The SDK's debug panel: the stored keys with their values, edits and deletes through the
// storage manager that survive a restart, the list following ON_STORAGE_CHANGE, the latest
// analytics events, and the home screen's hidden control that opens it.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "engine/core/text_entry.h"
#include "engine/services/settings.h"
#include "src/screens/game_types.h"
#include "src/sdk/debug/buried_point_info.h"
#include "src/sdk/debug/buried_point_info_item.h"
#include "src/sdk/platform/dot_record.h"
#include "src/sdk/platform/sdk_manager.h"
#include "src/sdk/runtime/global_event_value.h"
#include "tests/screens/home_fixture.h"
#include "tests/support/game_test.h"

namespace {

using Item = CorvaneSDK_BuriedPointInfoItem;

constexpr const char* kPanel = "Canvas/adtypetest";
// Rows are children of this node and are named by their full key, which is how rowPath finds them.
constexpr const char* kRows = "Canvas/adtypetest/panel/scroll/content";

// Opens the panel over a bare canvas instead of the home screen. Tests change the store either
// through the game's storage calls or by typing into a row, then step a frame and compare rows
// with store.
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
    // Keys get the game's name in front: coins is stored as G1_Tavorocoins. Key_Sound is written
    // with false as its last argument and keeps its name as it is.
    storage().SetInt("coins", 120);
    storage().SetBool("Key_Sound", true, false);
    storage().SetString("name", "tavoro");
    storage().SetFloat("volume", 0.5f);
  }
  void open() {
    // ASSERT ends just this function, so a test goes on after a failed open.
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
    return item ? item->valueInput->value() : "(no row)";
  }
  std::string rowPath(const std::string& key) { return std::string(kRows) + "/" + key; }
  // Taps the value of a key, types the text and enters it, as a developer would.
  void enter(const std::string& key, const std::string& text) {
    // The tap gives the field the keyboard; without it the typed text would have nowhere to go.
    ASSERT_TRUE(h.tap(rowPath(key) + "/valueInput"));
    eng::TextEntry& keys = eng::TextEntry::instance();
    // The length is read once, before the first erase. It counts bytes, which equals the number of
    // characters for the plain ASCII values used here.
    for (std::size_t n = value(key).size(); n > 0; --n) keys.erase();
    keys.type(text);
    keys.submit();
  }
};

TEST_F(DebugPanelTest, ListsEveryStoredKeyWithItsTypeAndValue) {
  seed();
  open();
  struct Case {
    const char* key;
    const char* type;
    const char* value;
  };
  // Covers the four kinds of stored value, each displayed as text: a switch reads True rather than
  // 1, and 0.5f reads 0.5.
  for (const Case& c :
       {Case{"G1_Tavorocoins", "int", "120"}, Case{"Key_Sound", "bool", "True"},
        Case{"G1_Tavoroname", "string", "tavoro"}, Case{"G1_Tavorovolume", "float", "0.5"}}) {
    SCOPED_TRACE(c.key);
    ASSERT_NE(row(c.key), nullptr);
    EXPECT_EQ(h.text(rowPath(c.key) + "/keyLab"), c.key);
    EXPECT_EQ(h.text(rowPath(c.key) + "/typeLab"), c.type);
    EXPECT_EQ(h.text(rowPath(c.key) + "/valueInput/lab"), c.value);
  }
  EXPECT_EQ(h.find(kRows)->child_count(), storage().GetAllKey().size()) << "one row per key";
}

TEST_F(DebugPanelTest, EditsAndDeletesGoThroughTheStoreAndSurviveARestart) {
  seed();
  int soundEvents = 0;
  CorvaneSDK_EventCenter::GetInstance().AddEventListener(
      CorvaneSDK_GlobalEventValue::soundTogChange, EventAction<>([&] { ++soundEvents; }));
  open();

  enter("G1_Tavorocoins", "122");
  enter("G1_Tavorovolume", "-0.5");
  // A switch is typed as a word but stored as "0", as the check after the restart shows; the panel
  // then displays it as False.
  enter("Key_Sound", "false");
  ASSERT_TRUE(h.tap(rowPath("G1_Tavoroname") + "/btnDelete"));
  // Editing the switch raises its own event once, so the running game reacts as if it had been
  // changed in the settings.
  EXPECT_EQ(soundEvents, 1) << "the switch's own event, as a fix of the key raises it";

  // The list shows what the store now holds.
  h.step();
  EXPECT_EQ(value("G1_Tavorocoins"), "122");
  EXPECT_EQ(value("G1_Tavorovolume"), "-0.5");
  EXPECT_EQ(value("Key_Sound"), "False");
  EXPECT_EQ(row("G1_Tavoroname"), nullptr);

  // After the restart the values come from what was saved, not from memory. The game has to be set
  // up again before the storage manager is used.
  h.restart();
  useGame();
  eng::Settings& store = h.settings();
  EXPECT_EQ(store.get_int("G1_Tavorocoins"), 122);
  EXPECT_EQ(store.get_float("G1_Tavorovolume"), -0.5f);
  EXPECT_EQ(store.get_string("Key_Sound"), "0");
  EXPECT_FALSE(store.has_key("G1_Tavoroname"));
  // The list of known keys is stored as well; had the delete removed the value alone, the panel
  // would list a key without one.
  EXPECT_FALSE(storage().GetAllKey().contains("G1_Tavoroname")) << "unregistered for good";
  addCanvas();
  open();
  EXPECT_EQ(value("G1_Tavorocoins"), "122");
  EXPECT_EQ(row("G1_Tavoroname"), nullptr);
}

TEST_F(DebugPanelTest, AnEntryThatDoesNotReadAsTheTypeLeavesTheValue) {
  seed();
  open();
  // Starts like a number, but the whole text has to read as an int: taking the leading 12 would
  // change the stored value unnoticed.
  enter("G1_Tavorocoins", "12abc");
  h.step();
  EXPECT_EQ(value("G1_Tavorocoins"), "120") << "the row shows the stored value again";
  EXPECT_EQ(h.settings().get_int("G1_Tavorocoins"), 120);
}

TEST_F(DebugPanelTest, AValueBeingEditedIsNotOverwrittenByARefresh) {
  seed();
  open();
  ASSERT_TRUE(h.tap(rowPath("G1_Tavoroname") + "/valueInput"));
  eng::TextEntry::instance().type("!");
  // This write makes the panel refresh while the name field is still open, so the refresh has to
  // update the coins row and leave the edited one.
  storage().SetInt("coins", 5);  // the game writes meanwhile
  h.step();
  EXPECT_EQ(value("G1_Tavorocoins"), "5");
  EXPECT_EQ(value("G1_Tavoroname"), "tavoro!");
  // The half-typed text reaches the store on submit, complete with what was there before the
  // refresh.
  eng::TextEntry::instance().submit();
  EXPECT_EQ(h.settings().get_string("G1_Tavoroname"), "tavoro!");
}

TEST_F(DebugPanelTest, FollowsChangesMadeElsewhereOnTheNextFrame) {
  seed();
  open();
  storage().SetInt("coins", 7);
  storage().SetString("fresh", "new");
  storage().DelateKey("name", true);
  // A write marks the list as out of date and the refresh follows with the frame, so several
  // writes in a row cost one update.
  EXPECT_EQ(value("G1_Tavorocoins"), "120") << "not before the next frame";
  h.step();
  EXPECT_EQ(value("G1_Tavorocoins"), "7");
  EXPECT_EQ(value("G1_Tavorofresh"), "new");
  EXPECT_EQ(row("G1_Tavoroname"), nullptr);
  // The deleted row needs another frame to leave the tree. row() hides it earlier, but child_count
  // still includes it until then.
  h.step();
  EXPECT_EQ(h.find(kRows)->child_count(), storage().GetAllKey().size()) << "the deleted row went";
}

TEST_F(DebugPanelTest, ShowsTheLatestAnalyticsEventsNewestFirst) {
  auto& sdk = CorvaneSDKManager::GetInstance();
  // Two more than the record can hold, so event_1 and event_2 are pushed out.
  const std::size_t sent = CorvaneSDK_DotRecord::kCapacity + 2;
  for (std::size_t i = 1; i <= sent; ++i) sdk.CustomEventDot("event_" + std::to_string(i));
  open();
  std::string expected;
  // Builds the expected text from the newest down to event_3, with a line break after each but the
  // last.
  for (std::size_t i = sent; i > 2; --i)
    expected += "event_" + std::to_string(i) + (i > 3 ? "\n" : "");
  EXPECT_EQ(h.text(std::string(kPanel) + "/panel/eventsBg/eventsLab"), expected)
      << "the oldest two fell out";
  EXPECT_EQ(platform->count("event_1"), 1) << "the events still go out";

  sdk.DotGameStart("level", 4, false);
  h.step();
  // The panel is open already, so the new event has to appear on its own, as the first line.
  std::string lines = h.text(std::string(kPanel) + "/panel/eventsBg/eventsLab");
  EXPECT_EQ(lines.substr(0, lines.find('\n')), "DotGameStart level 4");
}

TEST_F(DebugPanelTest, CloseRemovesThePanelAndItsListener) {
  open();
  ASSERT_TRUE(h.tap(std::string(kPanel) + "/panel/btnClose"));
  EXPECT_EQ(h.find(kPanel), nullptr);
  // Writes to the store after closing: a listener left behind would be called here for a panel
  // that is gone.
  storage().SetInt("coins", 1);  // its listener is gone: nothing dangling hears this
  h.step();
}

class HiddenControlTest : public home_test::HomeTest {};

TEST_F(HiddenControlTest, TheTwentiethTapOpensThePanelAndNoTapBefore) {
  startedUp();
  openHome(2);  // below the turntable's level: no dialog opens over the screen by itself
  // Stops one short of the limit, so the check that follows would catch a count that is off by
  // one.
  for (int i = 0; i < G1_Tavoro_Home::kDebugTaps - 1; ++i) ASSERT_TRUE(h.tap("Canvas/logo/debug"));
  EXPECT_EQ(h.find(kPanel), nullptr);
  ASSERT_TRUE(h.tap("Canvas/logo/debug"));
  ASSERT_NE(h.find(kPanel), nullptr);
  // The rows are filled in with the frame after the panel opens, as in the tests above.
  h.step();
  EXPECT_EQ(h.find(kRows)->child_count(), storage().GetAllKey().size());
}

}  // namespace
