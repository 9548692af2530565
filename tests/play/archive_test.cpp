// The saved level in progress through the game scene: resuming, a record of another grid,
// a damaged record, and the challenge that keeps none.
#include "tests/play/play_fixture.h"

namespace play_test {
namespace {

using Global = G1_Tavoro_Global;

// Plays the level scene, opens it again and compares board, time and stars with what was stored.
// halfPlayed makes a genuine record, while store writes raw text under the same key, so a test can
// put there what ArchiveData would not write itself.
class ArchiveTest : public PlayTest {
 protected:
  // Plays a few pairs of level 1 and lets their stars land.
  G1_Tavoro_Game& halfPlayed(int pairs) {
    G1_Tavoro_Game& g = openLevel();
    // Waits until the tiles have popped in, before the first tap.
    run(1.3f);
    // A turn that finds no pair waits 0.6 s, past the 0.5 s after which a dead board reshuffles.
    // It still uses up one of the turns, so fewer than the asked number of pairs may go.
    for (int i = 0; i < pairs; ++i) run(tapLinkablePair() ? 0.3f : 0.6f);
    run(2);
    return g;
  }
  G1_Tavoro_LevelClock& clock() { return *h.component<G1_Tavoro_LevelClock>("Canvas"); }
  void store(std::string_view text) {
    CorvaneSDK_StorageMgr::GetInstance().SetString(ArchiveData::kKey, text, false);
  }
};

TEST_F(ArchiveTest, ALevelLeftHalfWayResumesWithTheSameBoardTimeAndStars) {
  G1_Tavoro_Game& g = halfPlayed(5);
  auto board = codes(g.linkConfig);
  int stars = Global::curLevelStar;
  ASSERT_GT(stars, 0);
  // The clock is saved with the board, at the last removal.
  int time = ArchiveData::read().value().time;
  // The clock runs on after the last removal while the stars land, so the saved time lies between
  // the current time and the full time.
  ASSERT_LT(time, g.totalTime());
  ASSERT_GE(time, g.curTime());

  Global::isPause = true;  // the player leaves through the pause panel
  G1_Tavoro_Game& again = openLevel();
  EXPECT_EQ(codes(again.linkConfig), board);
  EXPECT_EQ(again.curTime(), time);
  EXPECT_EQ(Global::curLevelStar, stars);
  EXPECT_EQ(h.component<G1_Tavoro_StarCounter>("Canvas")->starLab()->text, std::to_string(stars));
  EXPECT_EQ(again.frozenTime(), 0);
}

TEST_F(ArchiveTest, StarsStillFlyingAreSavedWithTheirPair) {
  openLevel();
  run(1.3f);
  int cells = tapLinkablePair();
  ASSERT_GT(cells, 0);
  // The count on screen rises only as stars land, but the record already holds them: reopening at
  // once gives one star for each cell of the path.
  EXPECT_EQ(Global::curLevelStar, 0) << "the stars are still on their way";

  openLevel();
  EXPECT_EQ(Global::curLevelStar, cells);
}

TEST_F(ArchiveTest, TheLastPairDoesNotOverwriteTheRecordWithAnEmptyGrid) {
  G1_Tavoro_Game& g = halfPlayed(1);
  std::string saved = storedArchive();
  ASSERT_FALSE(saved.empty());
  // Clears the cells directly instead of by taps, so that saveArchive meets an empty grid while
  // the earlier record is still stored.
  for (auto& row : g.linkConfig)
    for (auto& cell : row) cell.valid = false;
  g.saveArchive();
  EXPECT_EQ(storedArchive(), saved);
}

TEST_F(ArchiveTest, ARecordOfAnotherGridIsDiscarded) {
  // 12 lists of 10 make 120 cells, while the level opened here has 96, so the shapes cannot match.
  ArchiveData other{600, std::vector<std::vector<int>>(12, std::vector<int>(10, 1)), 7, 0};
  other.write();

  G1_Tavoro_Game& g = openLevel();
  EXPECT_EQ(loggedCount("缓存中的布局有变化，已重置"), 1);
  EXPECT_TRUE(storedArchive().empty());
  EXPECT_EQ(g.curTime(), g.totalTime());
  EXPECT_EQ(Global::curLevelStar, 0);
  EXPECT_EQ(G1_Tavoro_Link::getResidue(g.linkConfig), 96);
}

TEST_F(ArchiveTest, ADamagedRecordReadsAsAbsentAndIsKeptUntilTheNextSave) {
  for (std::string_view damaged : {R"({"time": 600, "stage": "rows"})", "{not json", R"([1, 2])"}) {
    SCOPED_TRACE(std::string(damaged));
    store(damaged);
    // The log is emptied on each pass, so the count of one belongs to this text alone.
    h.clear_log();
    G1_Tavoro_Game& g = openLevel();
    EXPECT_EQ(loggedCount("saved level is damaged"), 1);
    EXPECT_EQ(g.curTime(), g.totalTime());
    EXPECT_EQ(G1_Tavoro_Link::getResidue(g.linkConfig), 96);
    // Reading leaves the damaged text where it is; the removal after the loop replaces it.
    EXPECT_EQ(storedArchive(), damaged);
  }
  run(1.3f);
  run(tapLinkablePair() ? 0.3f : 0.6f);
  EXPECT_TRUE(ArchiveData::read().has_value());
}

TEST_F(ArchiveTest, TheChallengeReadsAndWritesNoSavedLevelAndShowsTheDate) {
  halfPlayed(1);
  std::string saved = storedArchive();
  // The record comes from normal mode and must be there, or the comparison at the end would prove
  // nothing.
  ASSERT_FALSE(saved.empty());

  Global::curGameMode = GameMode::chall;
  G1_Tavoro_Game& g = openLevel();
  EXPECT_EQ(G1_Tavoro_Link::getResidue(g.linkConfig), g.xNum * g.yNum) << "a fresh board";
  EXPECT_EQ(h.component<G1_Tavoro_GameBars>("Canvas")->levelLab()->text,
            MO_Tool::getTodayDate().substr(5));
  run(1.3f);
  for (int i = 0; i < 3; ++i) run(tapLinkablePair() ? 0.3f : 0.6f);
  // Two ticks are gone well within 0.2 s, which is 12 ticks. In normal mode a time-out deletes the
  // record; here it must stay.
  clock().setTimeLeft(2);
  run(0.2f);
  ASSERT_EQ(g.curTime(), -1);
  frame();
  EXPECT_EQ(storedArchive(), saved);
  EXPECT_EQ(askedFor("failPage_chall"), 1);
}

}  // namespace
}  // namespace play_test
