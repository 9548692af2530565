// The home screen's offers through its real scene: the time-pack and crazy-gift entries by
// level, variant and records, the store behind the coin plus, the offers opening by
// themselves once each, and an entry hiding when its dialog closes used up.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "home_fixture.h"
#include "src/features/crazy_gift.h"
#include "src/features/crazy_record.h"
#include "src/features/time_pack_dia.h"
#include "src/features/time_pack_record.h"
#include "src/sdk/adapter/mo_tool.h"
#include "tests/screens/offer_records.h"

namespace home_test {
namespace {

using Global = G1_Tavoro_Global;
using screens_test::storeTimePack;

// The tests store the offers' records, open the home screen on a chosen level, and check which
// entries are active or which dialogs were asked for. The fixture first settles the free spin and
// the sign-in, which would otherwise compete with the offers for the visit. Records and the
// variant are set before openHome, because the entries are checked right after its first frame.
constexpr const char* kTimePack = "Canvas/sideRight/btn_xslb";
constexpr const char* kCrazy = "Canvas/sideRight/btn_fkjx";
constexpr const char* kStore = "Canvas/topBar/coin/addBtn";

class HomeOffersTest : public HomeTest {
 protected:
  HomeOffersTest() {
    startedUp();
    // The shipped ladder decrypts with the project's key.
    EXPECT_TRUE(eng::config::load_folder(TAVORO_SOURCE_DIR "/config"));
    // Neither the free spin nor the sign-in opens over the screen.
    storage().SetString(Global::localKey::TURNTABLE_FREE_DAY, MO_Tool::getTodayDate(), false);
    Global::getSignData(true);
  }

  // Marks both offers as opened once, so that neither opens by itself.
  void offersSeen() {
    // These are the flags the offers set when they open by themselves; a test that expects such an
    // opening must not call this.
    storage().SetInt(G1_Tavoro_CrazyGift::kShownKey, 1);
    storage().SetInt(G1_Tavoro_TimePackDia::kShownKey, 1);
  }
  static void takeWholeLadder() {
    // Walks the loaded ladder instead of fixed ids, so it needs the constructor's config load to
    // have filled crazyConfig.
    for (const videoGiftAward& card : G1_Tavoro_AlbumMgr::crazyConfig)
      crazy_gift::getCrazyRecord(std::to_string(card.id), 1);
  }
};

TEST_F(HomeOffersTest, TheOfferEntriesFollowTheLevelTheVariantAndTheRecords) {
  // A pack is three card states and a start time; in these records 0 is a card still to take and
  // -1 a taken one.
  enum Pack { Fresh, AllTaken, Closed, NextWindow };
  struct Case {
    const char* what;
    std::int32_t level;
    bool bVersion;
    Pack pack;
    bool ladderTaken;
    bool timePack, crazy;
  };
  // The rows sit on both sides of each limit: 19 and 20 for the time pack, 29 and 30 for the crazy
  // gift. The A variant row uses level 40, past both limits, so only the variant can hide the
  // entries.
  const Case cases[] = {
      {"level 19", 19, true, Fresh, false, false, false},
      {"level 20", 20, true, Fresh, false, true, false},
      {"the A variant", 40, false, Fresh, false, false, false},
      {"level 29", 29, true, Fresh, false, true, false},
      {"level 30", 30, true, Fresh, false, true, true},
      {"every pack card taken", 30, true, AllTaken, false, false, true},
      {"the pack's closed half", 30, true, Closed, false, false, true},
      {"a new pack after 96 hours", 30, true, NextWindow, false, true, true},
      {"the week's ladder taken", 30, true, Fresh, true, true, false},
  };
  offersSeen();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Global::isBVersion = c.bVersion;
    switch (c.pack) {
      case Fresh:
        storeTimePack({0, 0, 0}, now);
        break;
      case AllTaken:
        storeTimePack({-1, -1, -1}, now);
        break;
      case Closed:
        // 49 hours is just past the first half of the 96-hour cycle, so the entry hides although
        // no card was taken.
        storeTimePack({0, 0, 0}, now - 49 * 3600);
        break;
      case NextWindow:
        // 97 hours is one hour into the next cycle, so the cards taken in the old one no longer
        // hide the entry.
        storeTimePack({-1, -1, -1}, now - 97 * 3600);
        break;
    }
    // Overwrites the ladder's record in each row, so that cards taken in one row cannot decide
    // another.
    storage().SetString(crazy_gift::kRecordKey, "");
    if (c.ladderTaken) takeWholeLadder();
    openHome(c.level);
    EXPECT_EQ(active(kTimePack), c.timePack);
    EXPECT_EQ(active(kCrazy), c.crazy);
    EXPECT_TRUE(active(kStore)) << "the store is open to every level";
  }
}

TEST_F(HomeOffersTest, TheCoinPlusOpensTheStore) {
  // Level 1 is below both offers' levels, which shows that the store does not wait for them.
  openHome(1);
  ASSERT_TRUE(h.tap(kStore));
  frame();
  EXPECT_EQ(askedFor("storePage"), 1);
  EXPECT_NE(h.find("Canvas/storePage"), nullptr);
}

TEST_F(HomeOffersTest, EachOfferOpensByItselfOnceTheCrazyGiftFirst) {
  // Both offers are due at level 30 and neither is marked as seen, so the order of the visits
  // alone decides which opens.
  storeTimePack({0, 0, 0}, now);
  openHome(30);
  frame();
  EXPECT_EQ(askedFor("propDiaCrazy"), 1);
  EXPECT_EQ(askedFor("propDiaTimePack"), 0) << "one dialog a visit";
  EXPECT_EQ(storage().GetInt(G1_Tavoro_CrazyGift::kShownKey), 1);

  openHome(30);
  frame();
  EXPECT_EQ(askedFor("propDiaTimePack"), 1);
  EXPECT_EQ(storage().GetInt(G1_Tavoro_TimePackDia::kShownKey), 1);

  // Both offers still have cards to take, so the unchanged counts come from the shown flags.
  openHome(30);
  frame();
  EXPECT_EQ(askedFor("propDiaCrazy"), 1);
  EXPECT_EQ(askedFor("propDiaTimePack"), 1);
}

TEST_F(HomeOffersTest, TheTimePackEntryHidesOnceItsLastCardIsTakenAndThePackCloses) {
  offersSeen();
  // Only card 0 is left, so taking it uses up the pack while its dialog is still open.
  storeTimePack({0, -1, -1}, now);
  openHome(20);
  ASSERT_TRUE(h.tap(kTimePack));
  h.run_for(0.7f);
  ASSERT_TRUE(h.tap("Canvas/propDiaTimePack/panel/card0/btnVideo"));
  h.run_for(2.5f);  // the video's loading card
  ASSERT_TRUE(h.tap("Canvas/awardGetPanel/panel/btnGet2"));
  h.run_for(0.5f);
  EXPECT_TRUE(active(kTimePack)) << "still the pack's entry while it is open";

  ASSERT_TRUE(h.tap("Canvas/propDiaTimePack/panel/btnClose"));
  // The entry is checked after the dialog has gone, since it hides on the close and not on taking
  // the card.
  h.run_for(0.5f);
  EXPECT_EQ(h.find("Canvas/propDiaTimePack"), nullptr);
  EXPECT_FALSE(active(kTimePack));
}

}  // namespace
}  // namespace home_test
