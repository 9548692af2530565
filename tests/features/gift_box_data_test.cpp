// The star chest's record: reading stored texts (damaged ones included), adding a level's
// stars, and paying for an opened box.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/testing/harness.h"
#include "src/features/gift_box_data.h"
#include "src/sdk/runtime/event_center.h"
#include "src/sdk/runtime/global_value.h"
#include "src/sdk/store/storage_mgr.h"
#include "src/state/global.h"
#include "tests/support/game_test.h"

namespace {

// Checks the star chest's record at three levels: parsing a text, the arithmetic of an opened box,
// and adding stars through the store. The first two work on plain values and need no fixture; the
// store tests use this one, whose game name is set before any record is touched. They read the
// settings directly beside the feature's own function, so they can tell a value worked out in
// memory from one that was written.
class GiftBoxDataTest : public tavoro_test::GameTest {
 protected:
  GiftBoxDataTest() { CorvaneSDK_GlobalValue::GameName = "G1_Tavoro"; }
  std::string stored() { return h.settings().get_string(GiftBoxData::kKey, "<none>"); }
};

TEST(GiftBoxData, ParsesStoredTextsAndRefusesDamagedOnes) {
  struct Case {
    const char* text;
    std::optional<GiftBoxData> read;
  };
  // Missing members get their defaults, 0 and a goal of 1500, and a goal that is not positive is
  // replaced by 1500. A member of the wrong type or beyond 32 bits, such as 5000000000, makes the
  // whole text unreadable.
  const Case cases[] = {
      {R"({"curStar":1200,"configIndex":3,"goalStar":1500})", GiftBoxData{1200, 3, 1500}},
      {R"({"curStar":40})", GiftBoxData{40, 0, 1500}},
      {R"({"curStar":40,"goalStar":0})",
       GiftBoxData{40, 0, 1500}},  // a goal of 0 would open boxes for ever
      {R"({"curStar":40,"goalStar":-5})", GiftBoxData{40, 0, 1500}},
      {R"({"curStar":"40"})", std::nullopt},
      {R"({"curStar":5000000000})", std::nullopt},
      {R"([40, 0, 1500])", std::nullopt},
      {"{curStar:", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::optional<GiftBoxData> read = GiftBoxData::parse(c.text);
    // Stops the case on a mismatch, so the expected value below is opened only when it exists.
    ASSERT_EQ(read.has_value(), c.read.has_value());
    if (read) {
      EXPECT_EQ(*read, *c.read);
    }
  }
}

TEST(GiftBoxData, AnOpenedBoxSpendsItsGoalNeverBelowZeroAndMovesTheCycleOn) {
  struct Case {
    GiftBoxData before;
    std::size_t gifts;
    GiftBoxData after;
  };
  const Case cases[] = {
      {{1600, 0, 1500}, 5, {100, 1, 1500}},  {{1700, 3, 1500}, 5, {200, 4, 1500}},
      {{1500, 4, 1500}, 5, {0, 0, 1500}},     // the fifth gift is followed by the first
      {{300, 2, 1500}, 5, {0, 3, 1500}},      // a box the debug flag opened early
      {{1600, 2, 1500}, 0, {100, 2, 1500}},   // no gift table: the cycle stays
      {{1600, -3, 1500}, 5, {100, 3, 1500}},  // a stored index outside the table comes back
      {{1600, 9, 1500}, 5, {100, 0, 1500}},
  };
  for (const Case& c : cases) {
    GiftBoxData box = c.before;
    // Stars drop by the goal but stop at 0: 1600 leaves 100, and 300 leaves 0 instead of -1200.
    // The index is brought into the table and moved on by one: with five gifts -3 counts as 2 and
    // becomes 3, and 9 counts as 4 and wraps to 0. With no gifts there is nothing to divide by, so
    // it stays.
    box.spendBox(c.gifts);
    EXPECT_EQ(box, c.after) << c.before.curStar << " stars, gift " << c.before.configIndex << " of "
                            << c.gifts;
  }
}

TEST_F(GiftBoxDataTest, AddingStarsStoresTheRecordAndAReadStoresNoRecord) {
  EXPECT_EQ(gift_box::getGiftBoxData(0), (GiftBoxData{0, 0, 1500}));
  EXPECT_EQ(stored(), "") << "the key's default: no record yet";
  EXPECT_EQ(gift_box::getGiftBoxData(120), (GiftBoxData{120, 0, 1500}));
  // Adds to the stored 120, so the call before must have saved its result.
  EXPECT_EQ(gift_box::getGiftBoxData(30).curStar, 150);
  EXPECT_EQ(stored(), R"({"curStar":150,"configIndex":0,"goalStar":1500})");
}

TEST_F(GiftBoxDataTest, ADamagedRecordStartsAgainAndLeavesTheOtherDataAlone) {
  // Level and gold are neighbours in the same store; they must come through the damaged chest
  // record unchanged.
  G1_Tavoro_Global::setLinkLocal(G1_Tavoro_Global::localKey::LEVEL, std::string("42"));
  ASSERT_TRUE(h.settings().set_string("Key_Gold", "780"));
  // The closing brace is missing, so the text is not valid JSON at all.
  ASSERT_TRUE(h.settings().set_string(GiftBoxData::kKey, R"({"curStar":"lots")"));

  EXPECT_EQ(gift_box::getGiftBoxData(0), (GiftBoxData{0, 0, 1500}));
  EXPECT_EQ(stored(), R"({"curStar":"lots")") << "a read keeps the text as it is";
  // Adding stars starts from the default record, so the result is 50 and the damage is not carried
  // on.
  EXPECT_EQ(gift_box::getGiftBoxData(50), (GiftBoxData{50, 0, 1500}));
  EXPECT_EQ(G1_Tavoro_Global::addLevel(0), 42);
  EXPECT_EQ(h.settings().get_string("Key_Gold"), "780");
}

}  // namespace
