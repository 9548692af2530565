// Level play through the real game scene and its pooled templates: set-up, taps, the win,
// the dead board and the look of the level.
#include "tests/play/play_fixture.h"

namespace play_test {
namespace {

using Global = G1_Tavoro_Global;

TEST_F(PlayTest, PlayingLevelOneToTheEndWinsOnce) {
  G1_Tavoro_Game& g = openLevel();
  EXPECT_EQ(g.xNum * g.yNum, 96);
  EXPECT_EQ(G1_Tavoro_Link::getResidue(g.linkConfig), 96);
  run(1.3f);  // the pop-in

  int collected = 0;
  for (int guard = 0; guard < 200 && !G1_Tavoro_Link::checkOver(g.linkConfig); ++guard) {
    int cells = tapLinkablePair();
    collected += cells;
    run(cells ? 0.35f : 0.6f);  // a dead board reshuffles after 0.5 s
  }
  ASSERT_TRUE(G1_Tavoro_Link::checkOver(g.linkConfig));
  EXPECT_TRUE(g.isEnd);
  EXPECT_TRUE(Global::isPause);

  run(1.2f);
  const std::string asked = "prefab/winPage资源路径不存在";
  EXPECT_EQ(loggedCount(asked), 1);
  EXPECT_FALSE(storedArchive().empty())
      << "the last removal leaves the record of the board before it";
  g.updateStage(false);  // a late check of the cleared board
  run(0.5f);
  EXPECT_TRUE(storedArchive().empty());
  run(2);
  EXPECT_EQ(loggedCount(asked), 1);
  EXPECT_EQ(loggedCount("game over~!"), 2);
  EXPECT_EQ(Global::curLevelStar, collected);
}

}  // namespace
}  // namespace play_test
