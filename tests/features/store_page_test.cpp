// The store built from its template: a watched video pays 100 coins through the reward
// panel, an unwatched one pays nothing, and both outcomes are reported; the close button.
#include "src/features/store_page.h"

#include <gtest/gtest.h>

#include "src/features/gift_offers.h"
#include "tests/features/offer_fixture.h"

namespace {

using offer_test::kAward;
using offer_test::OfferTest;

constexpr const char* kStore = "Canvas/storePage";
// kStore is a constant expression, so it is ready before this string is built at start-up.
const std::string kWatch = std::string(kStore) + "/panel/scroll/scrollNd/videoCoin/btnVideo";

class StorePageTest : public OfferTest {
 protected:
  // Runs 0.7 s after opening so that the fade-in is over before a test taps; the first test checks
  // the offer's alpha is 1 by then.
  void openStore() {
    open("storePage");
    h.run_for(0.7f);
  }
};

TEST_F(StorePageTest, AWatchedVideoGivesAHundredCoinsWithoutDoubling) {
  ASSERT_TRUE(h.settings().set_string("Key_Gold", "20"));
  openStore();
  EXPECT_FLOAT_EQ(eng::AlphaGroup::alpha_of(*h.find(kWatch)), 1) << "the offer has faded in";
  ASSERT_TRUE(h.tap(kWatch));
  h.run_for(0.35f);
  // Only the plain take button shows, so the award cannot be doubled: 20 stored coins plus 100
  // make the 120 expected below.
  EXPECT_TRUE(h.find(std::string(kAward) + "/panel/btnGet2")->active_self());
  EXPECT_FALSE(h.find(std::string(kAward) + "/panel/btnVideo")->active_self());
  EXPECT_EQ(h.text(std::string(kAward) + "/panel/inner/awardWrap/coin/num"), "x100");
  ASSERT_TRUE(takeAward());
  EXPECT_EQ(G1_Tavoro_CoinMgr::getVal(), 120);
  EXPECT_NE(h.find(kStore), nullptr) << "the store stays for the next video";
  // The whole list is compared, so an extra, missing or reordered event fails too.
  EXPECT_EQ(events(), (std::vector<std::string>{"click_gold_ad", "store_coin_video_success",
                                                "click_store_once", "gain_store_once"}));
  EXPECT_EQ(played("btn"), 2);
}

TEST_F(StorePageTest, AnUnwatchedVideoPaysNothingAndIsReportedFailed) {
  ASSERT_TRUE(h.settings().set_string("Key_Gold", "20"));
  // Set before the tap, so that the video it asks for already counts as unwatched.
  skipVideos();
  openStore();
  ASSERT_TRUE(h.tap(kWatch));
  h.run_for(0.35f);
  EXPECT_EQ(h.find(kAward), nullptr);
  EXPECT_EQ(G1_Tavoro_CoinMgr::getVal(), 20);
  EXPECT_EQ(events(), (std::vector<std::string>{"click_gold_ad", "store_coin_video_fail"}));
}

TEST_F(StorePageTest, CloseRemovesTheStore) {
  openStore();
  ASSERT_TRUE(h.tap(std::string(kStore) + "/panel/btnClose"));
  // A frame runs before the lookup, so the page need not vanish within the tap itself.
  h.step();
  EXPECT_EQ(h.find(kStore), nullptr);
  EXPECT_EQ(played("btn"), 1);
}

}  // namespace
