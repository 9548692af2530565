// The new player's guide through the real game scene: where the hand points, what a tap
// does while it shows, the clock it holds, and where it never shows.
#include <string>
#include <vector>

#include "src/play/tutorial.h"
#include "src/resources/award_types.h"
#include "src/state/game_mode.h"
#include "src/ui/dialog_types.h"
#include "src/ui/game_ui_types.h"
#include "tests/play/play_fixture.h"

namespace play_test {
namespace {

using Global = G1_Tavoro_Global;
using Step = Tutorial::Step;

class TutorialTest : public PlayTest {
 protected:
  TutorialTest() {
    register_game_ui_types();
    register_dialog_types();
    register_award_types();
    seenGuide(false);
    Global::init();
  }

  Tutorial& guide() { return *h.component<Tutorial>("Canvas/tutorial"); }
  bool handShown() {
    eng::Node* hand = h.find("Canvas/tutorial/hand");
    return hand && hand->active_in_hierarchy();
  }
  // A press and release on the node's centre, whatever lies over it.
  void press(const std::string& path) {
    eng::Node* node = h.find(path);
    ASSERT_NE(node, nullptr) << path;
    h.pointer().tap(*node);
    frame();
  }
  std::string line() { return h.component<eng::Text>("Canvas/tutorial/tip/label")->text; }
  bool stored(Step step) { return storage().GetInt(Tutorial::key(step)) == 1; }
  void setLevel(std::int32_t level) { Global::addLevel(level - Global::addLevel(0)); }
  // The two tile views of the first linkable pair.
  std::pair<G1_Tavoro_LinkItem*, G1_Tavoro_LinkItem*> pair() {
    CellList cells = board::checkHasLink(game().linkConfig);
    return {game().getNdByIndex(cells[0][0], cells[0][1]),
            game().getNdByIndex(cells[1][0], cells[1][1])};
  }
  // The hand's fingertip and the centre of the node, in canvas units.
  eng::Vec2 fingertip() { return h.find("Canvas/tutorial/hand")->world_position(); }
  static eng::Vec2 centre(const eng::Node& node) {
    return node.to_world(node.local_rect().center());
  }
  void expectPointsAt(const eng::Node& node) {
    eng::Vec2 at = fingertip(), want = centre(node);
    EXPECT_NEAR(at.x, want.x, 1);
    EXPECT_NEAR(at.y, want.y, 1);
  }
};

TEST_F(TutorialTest, LevelOneTeachesTwoPairsAndTheClockWaitsAtTheFirst) {
  openLevel();
  run(Tutorial::kSettle + 0.2f);
  ASSERT_EQ(guide().step(), Step::FirstPair);
  ASSERT_TRUE(handShown());
  EXPECT_EQ(line(), G1_Tavoro_i18nMgr::getLabel("guide_first_pair"));
  EXPECT_NE(line(), "guide_first_pair") << "the line has no label";
  EXPECT_TRUE(stored(Step::FirstPair));

  auto [first, second] = pair();
  expectPointsAt(*first->node());
  std::int32_t time = game().curTime();
  tap(first);
  // The hand goes on to the pair's other tile; the clock still waits.
  frame();
  expectPointsAt(*second->node());
  run(2);
  EXPECT_EQ(game().curTime(), time);

  tap(second);
  EXPECT_FALSE(first->valid) << "the taps did not reach the pair";
  EXPECT_EQ(guide().step(), Step::None);
  run(Tutorial::kSettle + 0.2f);
  ASSERT_EQ(guide().step(), Step::SecondPair);
  EXPECT_EQ(line(), G1_Tavoro_i18nMgr::getLabel("guide_second_pair"));
  expectPointsAt(*pair().first->node());
  run(1);
  EXPECT_LT(game().curTime(), time) << "the clock waits only at the first pair";
}

TEST_F(TutorialTest, ATapElsewhereEndsTheStepAndItIsNeverShownAgain) {
  openLevel();
  run(Tutorial::kSettle + 0.2f);
  ASSERT_EQ(guide().step(), Step::FirstPair);
  press("Canvas/topUI/pauseBtn");
  EXPECT_EQ(guide().step(), Step::None);
  EXPECT_FALSE(handShown());
  EXPECT_EQ(h.find("Canvas/setting"), nullptr) << "the skipping tap went through";

  // The level again: the second step comes, the first does not.
  openLevel();
  run(Tutorial::kSettle + 0.2f);
  EXPECT_EQ(guide().step(), Step::SecondPair);
}

TEST_F(TutorialTest, TheFirstIdleShowsTheHintButtonAndATapThereUsesTheHint) {
  setLevel(2);
  openLevel();
  run(Tutorial::kSettle + 0.2f);
  EXPECT_EQ(guide().step(), Step::None) << "the pairs are taught on level 1 only";
  startClock();
  run(G1_Tavoro_LevelClock::kIdleTicks / 60.0f + Tutorial::kSettle);
  ASSERT_EQ(guide().step(), Step::Hint);
  EXPECT_EQ(line(), G1_Tavoro_i18nMgr::getLabel("guide_hint"));
  eng::Node* button = h.find(std::string(Tutorial::kHintButton));
  ASSERT_NE(button, nullptr);
  expectPointsAt(*button);

  press(std::string(Tutorial::kHintButton));
  EXPECT_EQ(guide().step(), Step::None);
  EXPECT_EQ(game().hintCache.size(), 2u) << "the tap did not reach the hint";
  EXPECT_TRUE(stored(Step::Hint));
}

TEST_F(TutorialTest, TheDailyChallengeHasNoGuide) {
  Global::curGameMode = GameMode::chall;
  openLevel();
  startClock();
  run(G1_Tavoro_LevelClock::kIdleTicks / 60.0f + Tutorial::kSettle);
  EXPECT_EQ(guide().step(), Step::None);
  EXPECT_FALSE(handShown());
  for (Step step : {Step::FirstPair, Step::SecondPair, Step::Hint}) EXPECT_FALSE(stored(step));
}

// The line's place on a 450x900 screen (y up) for a 390x50 line: under the hand, and never
// over a tile of the pair, which the player must see to tap.
TEST(TutorialLine, StandsClearOfThePairOnTheSideWithRoom) {
  constexpr eng::Rect kScreen{0, 0, 450, 900};
  constexpr eng::Vec2 kLine{390, 50};
  struct Case {
    const char* what;
    eng::Vec2 at;
    std::vector<eng::Rect> pair;
    eng::Vec2 place;
  };
  const Case cases[] = {
      {"high target: below it", {30, 800}, {{4, 774, 52, 52}}, {205, 610}},
      {"low target: above it", {30, 100}, {{4, 74, 52, 52}}, {205, 230}},
      {"past the other tile below", {30, 800}, {{4, 774, 52, 52}, {4, 584, 52, 52}}, {205, 549}},
      {"past the other tile above", {30, 100}, {{4, 74, 52, 52}, {4, 210, 52, 52}}, {205, 297}},
      {"no room below: above", {225, 480}, {{199, 454, 52, 52}, {0, 0, 450, 300}}, {225, 610}},
  };
  for (const Case& c : cases) {
    eng::Vec2 place = Tutorial::linePlace(kScreen, kLine, c.at, c.pair);
    EXPECT_FLOAT_EQ(place.x, c.place.x) << c.what;
    EXPECT_FLOAT_EQ(place.y, c.place.y) << c.what;
    for (const eng::Rect& tile : c.pair)
      EXPECT_TRUE(place.y - 25 >= tile.y + tile.h || place.y + 25 <= tile.y) << c.what;
  }
  // No room on either side: the line stays on the screen.
  std::vector<eng::Rect> everywhere{{0, 0, 450, 300}, {0, 600, 450, 300}};
  EXPECT_FLOAT_EQ(Tutorial::linePlace(kScreen, kLine, {225, 460}, everywhere).y, 35);
}

}  // namespace
}  // namespace play_test
