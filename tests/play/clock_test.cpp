// The level clock through the game scene: its length, the low-time ticks and the time-out,
// the revive, the frozen time and the wait for the first tap.
#include <nlohmann/json.hpp>

#include "tests/play/play_fixture.h"

namespace play_test {
namespace {

using Global = G1_Tavoro_Global;

// Steps the scene frame by frame and reads the clock through the game. Time is counted in ticks,
// 60 to a second, and -1 means timed out, which differs from the 0 left by a win. The clock waits
// for a first tap, so tests call startedLevel or startClock before they expect it to move;
// setTimeLeft skips the long wait.
class ClockTest : public PlayTest {
 protected:
  // Opens level 1 and starts its clock with a first tap.
  G1_Tavoro_Game& startedLevel() {
    G1_Tavoro_Game& g = openLevel();
    run(1.3f);
    startClock();
    return g;
  }
  // Runs frames until the clock has run out; the ticks it took.
  int runOut(G1_Tavoro_Game& g, int heartBefore) {
    // The cap of 20000 frames lies above the 14400 ticks of a full level, so a clock that never
    // ends fails the test instead of hanging it.
    for (int frames = 0; frames < 20000 && g.curTime() >= 0; ++frames) frame();
    // The heart counts ticks on its own, so the difference gives the time taken even after the
    // clock has jumped to -1.
    return g.heart() - heartBefore;
  }
  G1_Tavoro_LevelClock& clock() { return *h.component<G1_Tavoro_LevelClock>("Canvas"); }
  G1_Tavoro_PropBar& props() { return *h.component<G1_Tavoro_PropBar>("Canvas"); }
  G1_Tavoro_GameBars& bars() { return *h.component<G1_Tavoro_GameBars>("Canvas"); }
};

TEST_F(ClockTest, EightByTwelveRunsFourMinutesAndTimesOutNineteenTicksEarly) {
  G1_Tavoro_Game& g = openLevel();
  EXPECT_EQ(g.totalTime(), 240 * 60);
  EXPECT_EQ(g.curTime(), g.totalTime());
  run(1.3f);
  int heartBefore = g.heart();
  startClock();

  // The full 14400 ticks less 19 is 14381: the clock goes to -1 before it has counted down to
  // zero.
  EXPECT_EQ(runOut(g, heartBefore), 240 * 60 - 19);
  EXPECT_EQ(g.curTime(), -1);
  frame();  // the page loads on a later frame
  EXPECT_EQ(played("timer_tick"), 20);
  EXPECT_EQ(askedFor("failPage"), 1);
  EXPECT_TRUE(storedArchive().empty());
  int heartAfter = g.heart();
  run(1);
  EXPECT_EQ(g.curTime(), -1) << "a timed-out clock stands";
  // The heart goes on beating after the time-out, so the standing clock is not just a stopped
  // scene.
  EXPECT_GT(g.heart(), heartAfter);
}

TEST_F(ClockTest, LowTimePulsesTheOverlayAndTimeOutHidesIt) {
  G1_Tavoro_Game& g = startedLevel();
  // Half a second is 30 ticks, which brings the clock to the threshold but not below it, so the
  // overlay is still clear. The next second crosses it.
  clock().setTimeLeft(G1_Tavoro_LevelClock::kLowTime + 30);
  run(0.5f);
  EXPECT_EQ(clock().timeoutMask()->alpha, 0);
  run(1);
  EXPECT_GT(clock().timeoutMask()->alpha, 0);
  EXPECT_TRUE(props().frozenBtnPartic()->active_self()) << "the frozen button draws attention";
  run(1);  // the fade in
  std::vector<float> alphas;
  // Samples three seconds of frames, enough to catch both ends of the pulse between 0.4 and full
  // opacity.
  for (int i = 0; i < 180; ++i) {
    frame();
    alphas.push_back(clock().timeoutMask()->alpha);
  }
  EXPECT_NEAR(*std::ranges::max_element(alphas), 1, 0.05f);
  EXPECT_NEAR(*std::ranges::min_element(alphas), 0.4f, 0.05f);

  clock().setTimeLeft(5);
  run(0.2f);
  EXPECT_EQ(g.curTime(), -1);
  run(0.5f);
  EXPECT_EQ(clock().timeoutMask()->alpha, 0);
  EXPECT_FALSE(props().frozenBtnPartic()->active_self());
}

TEST_F(ClockTest, ReviveGrantsNinetySecondsOnTheSameBoard) {
  G1_Tavoro_Game& g = startedLevel();
  for (int i = 0; i < 3; ++i) run(tapLinkablePair() ? 0.4f : 0.6f);
  clock().setTimeLeft(3);
  run(0.2f);
  ASSERT_EQ(g.curTime(), -1);
  auto board = codes(g.linkConfig);

  g.reviveGame();
  EXPECT_EQ(g.curTime(), G1_Tavoro_LevelClock::kReviveTime);
  EXPECT_EQ(g.totalreviveTime(), G1_Tavoro_LevelClock::kReviveTime);
  EXPECT_EQ(codes(g.linkConfig), board);
  run(1);
  EXPECT_EQ(g.curTime(), G1_Tavoro_LevelClock::kReviveTime - 60);
  EXPECT_EQ(g.totalTime(), 240 * 60) << "a revive does not change the level's time";
  // The time-out deleted the saved level; the revive saved it again at once, with the
  // revived clock, so that a stop now does not lose the revive.
  auto saved = nlohmann::json::parse(storedArchive(), nullptr, false);
  ASSERT_TRUE(saved.is_object()) << storedArchive();
  EXPECT_EQ(saved.value("time", 0), G1_Tavoro_LevelClock::kReviveTime);
  run(tapLinkablePair() ? 0.4f : 0.6f);
  EXPECT_LT(nlohmann::json::parse(storedArchive()).value("time", 0),
            G1_Tavoro_LevelClock::kReviveTime)
      << "the next removal saves again";
}

TEST_F(ClockTest, ATimedOutBoardTakesNoTapsAndALevelSavedWithoutTimeStartsAfresh) {
  G1_Tavoro_Game& g = startedLevel();
  clock().setTimeLeft(3);
  run(0.2f);
  ASSERT_EQ(g.curTime(), -1);
  int tiles = G1_Tavoro_Link::getResidue(g.linkConfig);
  // The helper still looks for a pair and taps it; the unchanged tile count shows that the board
  // ignored the taps.
  tapLinkablePair();
  run(0.6f);
  EXPECT_EQ(G1_Tavoro_Link::getResidue(g.linkConfig), tiles);
  EXPECT_TRUE(storedArchive().empty()) << "nothing saved with the clock at -1";

  // A record left with no time (by an older build) is not resumed.
  G1_Tavoro_Game::ArchiveData::of(g.linkConfig, -1, 7, 0).write();
  G1_Tavoro_Game& again = openLevel();
  // Opening may itself use some ticks, so up to a second less than the full time is accepted.
  EXPECT_GT(again.curTime(), again.totalTime() - 60) << "a full clock, not the saved -1";
  EXPECT_TRUE(storedArchive().empty());
}

TEST_F(ClockTest, FrozenTimeHoldsTheClock) {
  G1_Tavoro_Game& g = startedLevel();
  // 90 ticks of frost outlast the first second by 30. In the next second those 30 are used up
  // first, and only the other 30 come off the clock.
  clock().freeze(90);
  int before = g.curTime();
  run(1);
  EXPECT_EQ(g.curTime(), before);
  EXPECT_EQ(g.frozenTime(), 30);
  run(1);
  EXPECT_EQ(g.frozenTime(), 0);
  EXPECT_EQ(g.curTime(), before - 30);
}

TEST_F(ClockTest, AfterAWinTheNextLevelWaitsForTheFirstTap) {
  G1_Tavoro_Game& g = startedLevel();
  // Level 1 has 48 pairs, so 200 turns leave room for reshuffles and still end the loop if the
  // board never clears.
  for (int guard = 0; guard < 200 && !G1_Tavoro_Link::checkOver(g.linkConfig); ++guard)
    run(tapLinkablePair() ? 0.35f : 0.6f);
  run(3);
  ASSERT_TRUE(g.isEnd);
  // A win leaves the clock at 0, not at the -1 of a time-out.
  EXPECT_EQ(g.curTime(), 0);

  Global::addLevel(1);
  g.restartGame();
  // Three seconds pass without a tap, and the clock must still be full after them.
  run(3);
  EXPECT_FALSE(g.isEnd);
  EXPECT_EQ(g.curTime(), g.totalTime());
  EXPECT_EQ(bars().levelLab()->text, G1_Tavoro_i18nMgr::getLabel("levelx") + " 2");
  startClock();
  run(1);
  EXPECT_LT(g.curTime(), g.totalTime());
}

}  // namespace
}  // namespace play_test
