// The prop offer built from its template: what it shows for a prop, buying for coins (with
// exactly enough and with too few), the video pack, and the level clock held meanwhile.
#include "src/resources/get_props.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "src/resources/award_get_panel.h"
#include "src/resources/award_types.h"
#include "src/resources/coin_mgr.h"
#include "tests/ui/dialog_fixture.h"

namespace {

// Both dialogs hang under the same canvas. The offer stays open while the reward panel lies over
// it, so the tests look for the two separately.
constexpr const char* kOffer = "Canvas/propGetDia";
constexpr const char* kAward = "Canvas/awardGetPanel";

class GetPropsTest : public dialog_test::DialogTest {
 protected:
  // Buying opens the reward panel, so its types are needed besides those of the offer.
  GetPropsTest() { register_award_types(); }

  G1_Tavoro_GetProps* open_offer(const std::string& prop) {
    G1_Tavoro_GetProps* offer = nullptr;
    // The prop is set from the callback, before the dialog runs its opening animation. The wait
    // after it takes the dialog past that, so its buttons can be tapped.
    open("propGetDia", [&](eng::Node* dia) {
      offer = dia->get_component<G1_Tavoro_GetProps>();
      ASSERT_NE(offer, nullptr);
      offer->initPanel(prop);
    });
    h.run_for(0.35f);
    return offer;
  }
  void set_coins(const std::string& coins) {
    ASSERT_TRUE(h.settings().set_string("Key_Gold", coins));
  }
  // Takes what the reward panel over the offer shows.
  void take_award() {
    // The reward panel scales in first and its buttons come after that. An offer's reward cannot
    // be doubled, so the button to take it is btnGet2.
    h.run_for(0.35f);
    ASSERT_NE(h.find(kAward), nullptr);
    ASSERT_TRUE(h.tap(std::string(kAward) + "/panel/btnGet2"));
  }
};

TEST_F(GetPropsTest, ShowsThePropItsPackAndPriceAndHoldsTheClockWhileOpen) {
  // Starts from a running clock, so the true below can come from nothing but opening the offer.
  G1_Tavoro_Global::isPause = false;
  open_offer("bomb");
  EXPECT_TRUE(G1_Tavoro_Global::isPause);
  eng::Sprite bomb = h.resources().load_sprite("G1_Tavoro/res/ui/icon_bomb");
  // The coin card and the video card show the same prop, compared by texture with the sprite
  // loaded from its path.
  for (const char* icon : {"coinCard/icon", "videoCard/icon"})
    EXPECT_EQ(h.component<eng::Image>(std::string(kOffer) + "/panel/" + icon)->sprite.texture,
              bomb.texture)
        << icon;
  EXPECT_EQ(h.text(std::string(kOffer) + "/panel/videoCard/num"), "x2");
  EXPECT_EQ(h.text(std::string(kOffer) + "/panel/coinCard/btnCoin/price"), "50");
  EXPECT_EQ(h.text(std::string(kOffer) + "/panel/title/label"), "炸弹");
  EXPECT_EQ(h.find(kOffer)->find("panel")->size().y, 500);
  EXPECT_FALSE(h.find(kOffer)->find("panel/shareItem")->active_self());
  EXPECT_EQ(events(), std::vector<std::string>{"show_bomb_page"});

  ASSERT_TRUE(h.tap(std::string(kOffer) + "/panel/btnClose"));
  // The dialog needs this time to close. By the end of it the node has gone and the level clock
  // runs again.
  h.run_for(0.35f);
  EXPECT_EQ(h.find(kOffer), nullptr);
  EXPECT_FALSE(G1_Tavoro_Global::isPause);
}

TEST_F(GetPropsTest, BuyingForCoinsSpendsThePriceAndGrantsOneUnit) {
  // Exactly the price of a frozen, so the test fails if the check demands more coins than the
  // price.
  set_coins("150");
  open_offer("frozen");
  ASSERT_TRUE(h.tap(std::string(kOffer) + "/panel/coinCard/btnCoin"));
  // The coins go when the purchase is made. The prop itself is granted by taking the reward, which
  // lifts it from 5 to 6.
  EXPECT_EQ(G1_Tavoro_CoinMgr::getVal(), 0);
  take_award();
  EXPECT_EQ(G1_Tavoro_Global::getPropNumByKey("frozen"), 6);
  EXPECT_NE(h.find(kOffer), nullptr) << "the offer stays under the reward panel";
  // The first two events come from the offer, the last two from the reward panel, which was given
  // the prop's name as its source.
  EXPECT_EQ(events(), (std::vector<std::string>{"show_frozen_page", "gain_frozen_50",
                                                "click_frozen_once", "gain_frozen_once"}));
}

TEST_F(GetPropsTest, TooFewCoinsOpenTheStoreAndChangeNothing) {
  // One coin below the price of 150, the other side of the limit from the test above.
  set_coins("149");
  open_offer("frozen");
  ASSERT_TRUE(h.tap(std::string(kOffer) + "/panel/coinCard/btnCoin"));
  h.run_for(0.35f);
  EXPECT_EQ(G1_Tavoro_CoinMgr::getVal(), 149);
  EXPECT_EQ(h.find(kAward), nullptr);
  EXPECT_EQ(toasts(), std::vector<std::string>{"金币不足"});
  EXPECT_EQ(askedFor("storePage"), 1);
  EXPECT_EQ(G1_Tavoro_Global::getPropNumByKey("frozen"), 5);
}

TEST_F(GetPropsTest, AWatchedVideoGrantsThePack) {
  struct Case {
    const char* prop;
    int after;
  };
  // The pack differs by prop: one frozen takes 5 to 6, two hints take 5 to 7.
  for (Case c : {Case{"frozen", 6}, Case{"hint", 7}}) {
    SCOPED_TRACE(c.prop);
    open_offer(c.prop);
    ASSERT_TRUE(h.tap(std::string(kOffer) + "/panel/videoCard/btnVideo"));
    take_award();
    EXPECT_EQ(G1_Tavoro_Global::getPropNumByKey(c.prop), c.after);
    // The offer outlives the reward panel. It is removed before the next pass, or the path could
    // lead to the old offer with the old prop.
    h.find(kOffer)->destroy();
    h.step();
  }
}

TEST_F(GetPropsTest, AnUnknownPropIsRefusedAndItsButtonsDoNothing) {
  // More than the prices seen in the other tests, so a lack of coins cannot be what stops the
  // purchase.
  set_coins("500");
  open_offer("magnet");
  EXPECT_TRUE(loggedCount(eng::log::Level::Error, "no offer for the prop \"magnet\""));
  // The button can still be tapped. It is the offer that has to ignore it, leaving the coins and
  // the reward panel untouched.
  ASSERT_TRUE(h.tap(std::string(kOffer) + "/panel/coinCard/btnCoin"));
  h.run_for(0.35f);
  EXPECT_EQ(G1_Tavoro_CoinMgr::getVal(), 500);
  EXPECT_EQ(h.find(kAward), nullptr);
}

}  // namespace
