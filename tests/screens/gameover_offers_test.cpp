// The result pages' offers of the time pack and the crazy gift through the real templates:
// which offers show for the player's level, the variant and the offers' records, and the
// page coming back with its offers refreshed when the offer's dialog closes.
#include <nlohmann/json.hpp>

#include "src/features/crazy_record.h"
#include "src/features/time_pack_record.h"
#include "src/features/video_gift_award.h"
#include "tests/screens/offer_records.h"
#include "tests/screens/result_fixture.h"

namespace result_test {
namespace {

constexpr std::int64_t kNow = 1'700'000'000;  // the fixture's clock

class OffersTest : public ResultTest {
 protected:
  OffersTest() { Global::isBVersion = true; }  // as start-up leaves it

  // A ladder of three free cards, so that a test can take them all.
  static void useShortLadder() {
    G1_Tavoro_AlbumMgr::crazyConfig.clear();
    for (int id = 1; id <= 3; ++id) {
      videoGiftAward card;
      card.id = id;
      card.hint = id;
      G1_Tavoro_AlbumMgr::crazyConfig.push_back(card);
    }
  }
  static void storeTimePack(std::array<std::int32_t, 3> videoTimes, std::int64_t made = kNow) {
    screens_test::storeTimePack(videoTimes, made);
  }
  static void takeCrazyCards(std::initializer_list<int> ids) {
    for (int id : ids) crazy_gift::getCrazyRecord(std::to_string(id), 1);
  }

  // Opens the page over a level of the player's level and lets it settle.
  eng::Node* openOver(std::int32_t level, std::string_view page) {
    openLevel(level);
    useShortLadder();  // the game scene's album manager loads the shipped ladder
    eng::Node* opened = openPage(page);
    run(0.5f);
    return opened;
  }
  bool offered(eng::Node* page, std::string_view button) {
    eng::Node* btn = page->find("panel/offers/" + std::string(button));
    EXPECT_NE(btn, nullptr) << button;
    return btn && btn->active_self();
  }
  // Takes the reward panel's reward once it is up.
  void takeAward() {
    run(0.35f);
    tap("Canvas/awardGetPanel/panel/btnGet2");
    run(0.5f);
  }
};

// The win page books the level first, so its offers are those of the level reached.
TEST_F(OffersTest, TheOffersFollowTheLevelTheVariantAndTheRecords) {
  enum Pack { Fresh, OneLeft, AllTaken, Closed };
  struct Case {
    const char* what;
    const char* page;
    std::int32_t level;
    bool bVersion;
    Pack pack;
    bool crazyAllTaken;
    bool timePack, crazy;
  };
  const Case cases[] = {
      {"below both", "failPage", 19, true, Fresh, false, false, false},
      {"a win that reaches 20", "winPage", 19, true, Fresh, false, true, false},
      {"time pack from 20", "failPage", 20, true, Fresh, false, true, false},
      {"crazy gift from 30", "failPage", 30, true, Fresh, false, true, true},
      {"a win that reaches 30", "winPage", 29, true, OneLeft, false, true, true},
      {"the A variant", "winPage", 40, false, Fresh, false, false, false},
      {"every card taken", "failPage", 40, true, AllTaken, true, false, false},
      {"the pack's closed half", "winPage", 40, true, Closed, false, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Global::isBVersion = c.bVersion;
    switch (c.pack) {
      case Fresh:
        storeTimePack({0, 0, 0});
        break;
      case OneLeft:
        storeTimePack({-1, 2, -1});
        break;
      case AllTaken:
        storeTimePack({-1, -1, -1});
        break;
      case Closed:
        storeTimePack({0, 0, 0}, kNow - 49 * 3600);
        break;
    }
    storage().SetString(crazy_gift::kRecordKey, "");
    if (c.crazyAllTaken) takeCrazyCards({1, 2, 3});

    eng::Node* page = openOver(c.level, c.page);
    EXPECT_EQ(offered(page, "btn_xslb"), c.timePack);
    EXPECT_EQ(offered(page, "btn_fkjx"), c.crazy);
    page->destroy();
    h.step();
  }
}

TEST_F(OffersTest, TakingTheLastTimePackCardHidesItsOfferWhenThePageComesBack) {
  storeTimePack({0, -1, -1});
  eng::Node* page = openOver(30, "failPage");
  ASSERT_TRUE(offered(page, "btn_xslb"));

  tap("Canvas/failPage/panel/offers/btn_xslb");
  run(0.7f);
  ASSERT_NE(h.find("Canvas/propDiaTimePack"), nullptr);
  EXPECT_FALSE(page->active_self()) << "the page waits under the pack";
  EXPECT_EQ(played("btn"), 1);

  tap("Canvas/propDiaTimePack/panel/card0/btnVideo");  // without a channel, watched at once
  takeAward();
  tap("Canvas/propDiaTimePack/panel/btnClose");
  run(0.5f);
  EXPECT_EQ(h.find("Canvas/propDiaTimePack"), nullptr);
  EXPECT_TRUE(page->active_self());
  EXPECT_FALSE(offered(page, "btn_xslb")) << "no card is left";
  EXPECT_TRUE(offered(page, "btn_fkjx"));
}

TEST_F(OffersTest, TakingTheLastCrazyCardHidesItsOfferWhenThePageComesBack) {
  storeTimePack({-1, -1, -1});
  takeCrazyCards({1, 2});
  eng::Node* page = openOver(35, "winPage");
  ASSERT_TRUE(offered(page, "btn_fkjx"));
  run(0.5f);  // the gift-box bar has filled

  tap("Canvas/winPage/panel/offers/btn_fkjx");
  run(0.7f);
  ASSERT_NE(h.find("Canvas/propDiaCrazy"), nullptr);
  EXPECT_FALSE(page->active_self());

  tap("Canvas/propDiaCrazy/panel/content/slot2/btnFree");
  takeAward();
  tap("Canvas/propDiaCrazy/panel/btnClose");
  run(0.5f);
  EXPECT_EQ(h.find("Canvas/propDiaCrazy"), nullptr);
  EXPECT_TRUE(page->active_self());
  EXPECT_FALSE(offered(page, "btn_fkjx")) << "the week's ladder is taken";
}

}  // namespace
}  // namespace result_test
