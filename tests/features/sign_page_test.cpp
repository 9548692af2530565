// The sign-in board built from its template: the first day, gaps between sign-ins, the
// finished series and its restart, doubling by video, and an unwatched video.
#include "src/features/sign_page.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "src/resources/coin_mgr.h"
#include "src/state/global.h"
#include "tests/features/feature_fixture.h"

namespace {

using Global = G1_Tavoro_Global;
using Videos = tavoro_test::RecordingPlatform::Videos;

constexpr const char* kBoard = "Canvas/signPage";

// coin, hint, upset, bomb, frozen
using Amounts = std::array<std::int32_t, 5>;
// Flattens a reward to its five counts, in the order the rows of want use, so one comparison also
// catches an extra prop the day should not give.
Amounts amounts(const GiftAwardItem& item) {
  return {item.coin, item.hint, item.upset, item.bomb, item.frozen};
}

class SignPageTest : public feature_test::FeatureTest {
 protected:
  void openBoard() {
    open("signPage");
    h.run_for(0.35f);
  }
  std::string cell(int day, const std::string& child) {
    return std::string(kBoard) + "/panel/dayWrap/day" + std::to_string(day) + "/" + child;
  }
  std::string button(const std::string& name) { return std::string(kBoard) + "/panel/" + name; }
  // The days whose tick shows, and the day highlighted (0: none).
  std::vector<int> ticks() {
    std::vector<int> days;
    for (int day = 1; day <= 7; ++day)
      if (shown(cell(day, "signed"))) days.push_back(day);
    return days;
  }
  // Looks at all seven days instead of stopping at the first hit, so a second highlight fails the
  // test; the later day is then the answer.
  int highlighted() {
    int found = 0;
    for (int day = 1; day <= 7; ++day)
      if (shown(cell(day, "bg"))) {
        EXPECT_EQ(found, 0) << "one highlight at most";
        found = day;
      }
    return found;
  }
  // Signs today with a button ("btnGet" or "btnVideo") and takes the reward; the reward.
  GiftAwardItem signWith(const std::string& name) {
    openBoard();
    tapVideo(button(name));
    // The reward is copied before takeAward, so the answer does not depend on the panel still
    // being there. With no panel up, the answer is an item with id -1.
    GiftAwardItem got = award() ? award()->data : GiftAwardItem{.id = -1};
    takeAward();
    return got;
  }
};

TEST_F(SignPageTest, AFreshInstallHighlightsDayOneWithFiftyCoinsOrAHundredByVideo) {
  openBoard();
  EXPECT_EQ(platform->count("Pop_Dailyboard"), 1);
  EXPECT_EQ(ticks(), std::vector<int>{});
  EXPECT_EQ(highlighted(), 1);
  EXPECT_TRUE(shown(button("btnGet")));
  EXPECT_TRUE(shown(button("btnVideo")));
  // signWith opens a board of its own, so this one is closed first, without signing; day one must
  // still be open for the video.
  h.find(kBoard)->get_component<G1_Tavoro_SignPage>()->closeDia();
  h.run_for(0.35f);

  // Measuring the gain against the balance before signing keeps the check independent of the coins
  // a fresh install starts with.
  std::int32_t coins = G1_Tavoro_CoinMgr::getVal();
  GiftAwardItem doubled = signWith("btnVideo");
  EXPECT_EQ(doubled.coin, 100);
  EXPECT_EQ(G1_Tavoro_CoinMgr::getVal(), coins + 100);
  EXPECT_EQ(Global::getSignData(false), std::vector<std::string>{"2024-03-04"});
  EXPECT_FALSE(Global::checkCanSignToday());
}

TEST_F(SignPageTest, SigningTakesTheRewardPanelAtOnceAndClosesTheBoard) {
  openBoard();
  ASSERT_TRUE(h.tap(button("btnGet")));
  EXPECT_EQ(Global::getSignData(false).size(), 1u) << "recorded before the reward is taken";
  h.run_for(0.35f);
  EXPECT_EQ(h.find(kBoard), nullptr);
  ASSERT_NE(award(), nullptr);
  EXPECT_EQ(award()->data.coin, 50);
  EXPECT_EQ(award()->getType, "normal");
  EXPECT_TRUE(award()->hasDouble);
  EXPECT_EQ(award()->formPageName, "sign");

  // Nothing has taken the reward yet, but the sign-in was recorded at the tap, so the reopened
  // board already ticks day 1 and offers no button.
  openBoard();
  EXPECT_EQ(ticks(), std::vector<int>{1});
  EXPECT_EQ(highlighted(), 0);
  EXPECT_FALSE(shown(button("btnGet")));
  EXPECT_FALSE(shown(button("btnVideo")));
}

TEST_F(SignPageTest, AGapBetweenSignInsChangesNothing) {
  EXPECT_EQ(signWith("btnGet").coin, 50);
  // Signed on the 4th, with the 5th and 6th missed: the board goes on with day 2, so the place in
  // the series follows the number of sign-ins and not the dates between them.
  setDay(2024, 3, 7);  // Thursday
  openBoard();
  EXPECT_EQ(highlighted(), 2);
  h.find(kBoard)->get_component<G1_Tavoro_SignPage>()->closeDia();
  h.run_for(0.35f);
  EXPECT_EQ(signWith("btnGet").hint, 1);
}

TEST_F(SignPageTest, SevenDaysFinishTheSeriesForTheDayAndTheNextDayStartsAgain) {
  // One row for each day of the series. Day 7 reads 400 coins, 2 hints and 2 bombs because its
  // video doubles 200, 1 and 1.
  const std::vector<Amounts> want{
      {50, 0, 0, 0, 0},  {0, 1, 0, 0, 0}, {70, 0, 0, 0, 0},  {0, 0, 1, 0, 0},
      {100, 0, 0, 0, 0}, {0, 0, 0, 0, 1}, {400, 2, 0, 2, 0},
  };
  for (int day = 0; day < 7; ++day) {
    setDay(2024, 3, 4 + day);
    // Day 6 by video still gives one frozen clock; day 7 by video doubles all three.
    GiftAwardItem got = signWith(day >= 5 ? "btnVideo" : "btnGet");
    EXPECT_EQ(amounts(got), want[day]) << "day " << day + 1;
  }
  // The date is still 10 March, the day of the seventh sign-in, so the full row of ticks stays up;
  // the series restarts only with the new date below.
  openBoard();
  EXPECT_EQ(ticks(), (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_EQ(highlighted(), 0);
  EXPECT_FALSE(shown(button("btnGet")));
  EXPECT_FALSE(shown(button("btnVideo")));
  h.find(kBoard)->get_component<G1_Tavoro_SignPage>()->closeDia();
  h.run_for(0.35f);

  setDay(2024, 3, 11);
  openBoard();
  EXPECT_EQ(ticks(), std::vector<int>{});
  EXPECT_EQ(highlighted(), 1);
  EXPECT_TRUE(shown(button("btnGet")));
}

TEST_F(SignPageTest, AnUnwatchedVideoGivesNothingAndKeepsTodayOpen) {
  platform->videos = Videos::Skipped;
  openBoard();
  tapVideo(button("btnVideo"));
  EXPECT_EQ(award(), nullptr);
  EXPECT_NE(h.find(kBoard), nullptr);
  EXPECT_TRUE(Global::checkCanSignToday());
  EXPECT_EQ(highlighted(), 1);
}

TEST_F(SignPageTest, ADamagedRecordStartsANewSeries) {
  // The last argument stores the text under the bare key, without the game-name prefix.
  storage().SetString(Global::localKey::SIGN, "{\"not\": \"a list\"}", false);
  EXPECT_TRUE(Global::getSignData(false).empty());
  EXPECT_TRUE(logged(eng::log::Level::Warning, "sign-in"));
  // One good date beside a number: after signing, the list holds just 2024-03-04, so a single bad
  // entry discards the whole record, 2024-03-01 included.
  storage().SetString(Global::localKey::SIGN, "[\"2024-03-01\", 5]", false);
  EXPECT_TRUE(Global::checkCanSignToday());
  EXPECT_EQ(Global::getSignData(true), std::vector<std::string>{"2024-03-04"});
}

}  // namespace
