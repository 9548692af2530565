// The dialogs the home screen opens by itself, visit by visit, and its turntable and vault
// entries.
#include <gtest/gtest.h>

#include "home_fixture.h"
#include "src/sdk/adapter/mo_tool.h"

namespace home_test {
namespace {

using Global = G1_Tavoro_Global;

// Each test stores what is due, opens the home screen and counts how often each dialog was asked
// for. A visit runs one frame in openHome and one more, so that a dialog asked for on opening is
// in the scene before the test looks. The counts add up over a whole test, so an expected 2 means
// one more opening since the last check. Which dialog may open depends on backHomeTimes, so the
// order and number of visits matter.
class HomeDialogsTest : public HomeTest {
 protected:
  HomeDialogsTest() { startedUp(); }

  // Comes back to the home screen and lets its dialogs load.
  void visit(std::int32_t level = 5) {
    openHome(level);
    frame();
  }
};

// backHomeTimes is 0, 1, 2 and 3 on the four visits: turntable, sign-in, turntable, then nothing,
// because the sign-in is done by the fourth.
TEST_F(HomeDialogsTest, TheTurntableAndTheSignInShareTheVisitsWhileBothAreDue) {
  visit();  // the run's first visit: backHomeTimes 0
  EXPECT_EQ(askedFor("turnTable"), 1);
  EXPECT_EQ(platform->count("spin_jump"), 1);
  EXPECT_EQ(askedFor("signPage"), 0) << "not before the player came back from a level";

  visit();
  EXPECT_EQ(askedFor("signPage"), 1);
  EXPECT_EQ(askedFor("turnTable"), 1);

  Global::getSignData(true);  // signed on that visit
  visit();
  EXPECT_EQ(askedFor("turnTable"), 2) << "an even visit";
  visit();
  EXPECT_EQ(askedFor("turnTable"), 2) << "an odd visit";
  EXPECT_EQ(askedFor("signPage"), 1);
}

TEST_F(HomeDialogsTest, NothingOpensWhenNothingIsDue) {
  struct Case {
    const char* what;
    std::int32_t level;
    bool spun, signedToday;
  };
  for (const Case& c : {
           Case{"no turntable entry below level 3", 2, false, true},
           Case{"free spin taken, signed today", 5, true, true},
       }) {
    SCOPED_TRACE(c.what);
    // Starts each row on an even visit, so that its two visits cover the turntable's turn and the
    // sign-in's.
    Global::backHomeTimes = 0;
    storage().SetString(Global::localKey::TURNTABLE_FREE_DAY, c.spun ? MO_Tool::getTodayDate() : "",
                        false);
    storage().SetString(Global::localKey::SIGN, "", false);
    if (c.signedToday) Global::getSignData(true);
    // Earlier rows may have raised these counts, so the row compares against its own start.
    int tables = askedFor("turnTable");
    int boards = askedFor("signPage");
    visit(c.level);
    visit(c.level);
    EXPECT_EQ(askedFor("turnTable"), tables);
    EXPECT_EQ(askedFor("signPage"), boards);
  }
}

TEST_F(HomeDialogsTest, TheEntriesOpenTheTurntableAndTheVault) {
  // With the spin taken the turntable stays closed on the visit, so the one request below comes
  // from the tap.
  storage().SetString(Global::localKey::TURNTABLE_FREE_DAY, MO_Tool::getTodayDate(), false);
  visit(5);
  ASSERT_TRUE(active("Canvas/sideLeft/btnTurntable"));
  ASSERT_TRUE(h.tap("Canvas/sideLeft/btnTurntable"));
  frame();
  EXPECT_EQ(askedFor("turnTable"), 1);
  EXPECT_EQ(platform->count("spin_UI"), 1);
  ASSERT_NE(h.find("Canvas/turnTable"), nullptr);
  ASSERT_TRUE(h.tap("Canvas/turnTable/btns/btnClose"));
  h.run_for(0.6f);

  ASSERT_TRUE(active("Canvas/btn_djbz"));
  ASSERT_TRUE(h.tap("Canvas/btn_djbz"));
  frame();
  EXPECT_EQ(askedFor("propDiaPropVault"), 1);
  EXPECT_NE(h.find("Canvas/propDiaPropVault"), nullptr);
}

}  // namespace
}  // namespace home_test
