// The time pack built from its template: card progress and pay-out by videos, the time left,
// the dialog closing itself once the pack has closed, and the opener's close action.
#include "src/features/time_pack_dia.h"

#include <gtest/gtest.h>

#include <memory>

#include "src/features/time_pack_record.h"
#include "src/sdk/adapter/mo_tool.h"
#include "tests/features/offer_fixture.h"

namespace {

using offer_test::kAward;
using offer_test::OfferTest;

constexpr const char* kPack = "Canvas/propDiaTimePack";

// Cards count from 0 here and in the record's videoTimes, while the reported event names count
// from 1: card 0 reports get1.
std::string card(int i, const std::string& rest) {
  return std::string(kPack) + "/panel/card" + std::to_string(i) + "/" + rest;
}

class TimePackTest : public OfferTest {
 protected:
  void openPack() {
    // The close action copies the shared pointer and does not capture this, so it can still count
    // after the fixture is gone.
    open("propDiaTimePack", [this](eng::Node* dia) {
      dia->get_component<G1_Tavoro_TimePackDia>()->closeAct = [closed = closed] { ++*closed; };
    });
    h.run_for(0.7f);
  }
  bool taken(int i) { return h.find(card(i, "finish"))->active_self(); }
  bool videoShown(int i) { return h.find(card(i, "btnVideo"))->active_self(); }

  // Shared with the close action, which may run while the fixture goes.
  std::shared_ptr<int> closed = std::make_shared<int>(0);
};

TEST_F(TimePackTest, OpeningShowsEveryCardAtZeroAndTheTimeLeft) {
  openPack();
  EXPECT_EQ(h.text(card(0, "btnVideo/times")), "(0/1)");
  EXPECT_EQ(h.text(card(1, "btnVideo/times")), "(0/3)");
  EXPECT_EQ(h.text(card(2, "btnVideo/times")), "(0/5)");
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(taken(i)) << i;
  // The expected text comes from the same formatter the game offers, so the test fixes the 48
  // hours of a new pack and not how they are written.
  EXPECT_EQ(h.text(std::string(kPack) + "/panel/timeRect/timeLab"),
            MO_Tool::formatSecondToDay(48 * 3600));
  EXPECT_EQ(storage().GetInt(G1_Tavoro_TimePackDia::kShownKey), 1);

  now += 25 * 3600 + 125;  // the one-second refresh follows the clock
  // Slightly more than a second, so that one refresh is sure to fall within it. The time left is
  // then 172800 - 90125 = 82675 seconds, which is 23 hours less 125 seconds.
  h.run_for(1.05f);
  EXPECT_EQ(h.text(std::string(kPack) + "/panel/timeRect/timeLab"),
            MO_Tool::formatSecondToDay(23 * 3600 - 125));
}

TEST_F(TimePackTest, ACardNeedingOneVideoPaysAfterOneAndThenShowsTaken) {
  openPack();
  ASSERT_TRUE(h.tap(card(0, "btnVideo")));
  h.run_for(0.35f);
  EXPECT_EQ(h.text(std::string(kAward) + "/panel/inner/awardWrap/hint/num"), "x3");
  EXPECT_EQ(h.text(std::string(kAward) + "/panel/inner/awardWrap/upset/num"), "x3");
  // A count of -1 marks a card as paid out, apart from 0 for no video watched. Passing -1 as the
  // card reads the record without counting a video.
  EXPECT_EQ(time_pack::getGiftTimePack(-1, 0).videoTimes[0], -1) << "taken once the panel is up";
  ASSERT_TRUE(takeAward());
  // The three from the card come on top of five already held.
  EXPECT_EQ(G1_Tavoro_Global::getPropNumByKey("hint"), 8);
  EXPECT_EQ(G1_Tavoro_Global::getPropNumByKey("upset"), 8);
  EXPECT_TRUE(taken(0));
  EXPECT_FALSE(videoShown(0));
  EXPECT_TRUE(videoShown(1));
  EXPECT_EQ(events(), (std::vector<std::string>{"click_timepack_gift_get1_once",
                                                "gain_timepack_gift_get1_once"}));
}

TEST_F(TimePackTest, ACardNeedingFiveVideosCountsToFourThenPays) {
  openPack();
  // Watching four of five only moves the counter, up to (4/5), and brings up no reward panel; the
  // fifth video below pays.
  for (int watched = 1; watched <= 4; ++watched) {
    ASSERT_TRUE(h.tap(card(2, "btnVideo")));
    h.run_for(0.35f);
    EXPECT_EQ(h.text(card(2, "btnVideo/times")), "(" + std::to_string(watched) + "/5)");
    EXPECT_EQ(h.find(kAward), nullptr);
  }
  ASSERT_TRUE(h.tap(card(2, "btnVideo")));
  ASSERT_TRUE(takeAward());
  EXPECT_EQ(G1_Tavoro_Global::getPropNumByKey("bomb"), 20);
  EXPECT_TRUE(taken(2));
}

TEST_F(TimePackTest, AnUnwatchedVideoCountsNothing) {
  skipVideos();
  openPack();
  ASSERT_TRUE(h.tap(card(1, "btnVideo")));
  h.run_for(0.35f);
  EXPECT_EQ(h.text(card(1, "btnVideo/times")), "(0/3)");
  EXPECT_EQ(time_pack::getGiftTimePack(-1, 0).videoTimes[1], 0);
}

TEST_F(TimePackTest, AnOpenDialogClosesItselfWhenThePackCloses) {
  // Makes the record now, so its 48 hours start before the clock moves. Left to openPack, the
  // record would start at hour 47 and the pack would still be open at hour 49.
  time_pack::getGiftTimePack(-1, 0);
  now += 47 * 3600;
  openPack();
  EXPECT_NE(h.find(kPack), nullptr);
  // One hour was left when the dialog opened; two more pass, and the next refresh finds the pack
  // closed.
  now += 2 * 3600;  // 49 hours after the record was made
  h.run_for(1.05f);
  EXPECT_EQ(h.find(kPack), nullptr);
  EXPECT_EQ(*closed, 1) << "the opener hears of it";
}

TEST_F(TimePackTest, TheCloseButtonRunsTheOpenersCloseActionOnce) {
  openPack();
  ASSERT_TRUE(h.tap(std::string(kPack) + "/panel/btnClose"));
  h.step();
  EXPECT_EQ(h.find(kPack), nullptr);
  // An exact count, so running the action again as the dialog is destroyed would fail.
  EXPECT_EQ(*closed, 1);
  EXPECT_EQ(played("btn"), 1);
}

}  // namespace
