// The back key over the game: it closes the top dialog as its close button would, opens
// the pause menu in a level with no dialog and does nothing on the home screen.
#include "engine/core/back_key.h"

#include <gtest/gtest.h>

#include "src/screens/game_types.h"
#include "src/state/global.h"
#include "tests/play/play_fixture.h"
#include "tests/screens/home_fixture.h"

namespace {

class BackKeyLevelTest : public play_test::PlayTest {
 protected:
  BackKeyLevelTest() {
    register_game_types();
    installPlatform();
    G1_Tavoro_Global::module_lifes = false;
  }
  bool menuShown() { return h.find("Canvas/setting") != nullptr; }
};

TEST_F(BackKeyLevelTest, OpensThePauseMenuAndThenClosesItAsItsCloseButton) {
  openLevel();
  EXPECT_TRUE(eng::BackKey::instance().press());
  h.run_for(0.5f);
  EXPECT_EQ(askedFor("setting"), 1);
  ASSERT_TRUE(menuShown());
  EXPECT_TRUE(G1_Tavoro_Global::isPause);

  EXPECT_TRUE(eng::BackKey::instance().press());
  EXPECT_TRUE(eng::BackKey::instance().press());  // while it closes: nothing more
  h.run_for(0.5f);
  EXPECT_FALSE(menuShown());
  EXPECT_FALSE(G1_Tavoro_Global::isPause);
  EXPECT_EQ(askedFor("setting"), 1);
}

class BackKeyHomeTest : public home_test::HomeTest {};

TEST_F(BackKeyHomeTest, DoesNothingOnTheHomeScreen) {
  startedUp();
  openHome(3);
  size_t asked = h.asked_templates().size();
  EXPECT_FALSE(eng::BackKey::instance().press());
  h.run_for(0.5f);
  EXPECT_EQ(h.asked_templates().size(), asked);
}

}  // namespace
