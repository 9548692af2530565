// Damaged or hostile stored values and rule texts: each reads as a logged default or is
// kept within range, with no overflow, no undefined float-to-int conversion and no grid
// large enough to stall the level's start.
#include <climits>

#include "src/features/gift_box_data.h"
#include "src/play/archive_data.h"
#include "tests/play/play_fixture.h"

namespace play_test {
namespace {

using Global = G1_Tavoro_Global;
using LevelMgr = G1_Tavoro_LevelMgr;
using Rules = LevelMgr::customDiffModel;
using AlbumMgr = G1_Tavoro_AlbumMgr;

// At 1560 / 720, about 2.17, the screen is tall enough for a rule's tile map or the challenge
// list's own grid to be used.
constexpr eng::Rect kTallScreen{0, 0, 720, 1560};

class DamagedInputTest : public PlayTest {
 protected:
  DamagedInputTest() {
    // The base grid is 8 x 10 and 40 pictures are owned, 101 and 1 to 39, so an expected grid that
    // differs from 8 x 10 must come from the rule text or the challenge.
    Global::stageN = 8;
    Global::stageM = 10;
    AlbumMgr::albumConfig = {{101, 1}};
    for (int id = 1; id < 40; ++id) AlbumMgr::albumConfig.push_back({id, 1});
  }
  static Rules rules(std::string_view text) {
    Rules r;
    // The text must be well-formed JSON, since parse throws otherwise; the damage lies in the
    // values. They are read over a default model, so a member that cannot be read keeps its
    // default.
    from_json(nlohmann::ordered_json::parse(text), r);
    return r;
  }
  static LevelMgr::levelConfig at(int level, const Rules& r) {
    Global::setLinkLocal(Global::localKey::LEVEL, std::to_string(level));
    return LevelMgr::GetLevelConfig(r);
  }
  static void store(std::string_view key, std::string_view text) {
    CorvaneSDK_StorageMgr::GetInstance().SetString(key, text);
  }
};

TEST_F(DamagedInputTest, LevelRulesOutOfRangeKeepTheirDefaultsAndGridsAreCapped) {
  struct Case {
    const char* rules;
    bool tall, challenge;
    std::vector<int> grid;  // columns, rows
    const char* log;
  };
  // In the second case level 5 is 2147483653 levels past minLevel, more than an int holds. A grid
  // of 70000 x 70000 would be 4.9 billion cells; it and the two tile maps are cut to 32 x 32.
  const Case cases[] = {
      // 2^31 does not fit: the entry keeps minLevel 11, so level 5 takes no entry.
      {R"({"extra":[{"minLevel":2147483648}]})", false, false, {8, 10}, "does not read"},
      {R"({"extra":[{"minLevel":-2147483648,"maxLevel":9,"levelInterval":1,"mode":1}]})",
       false,
       false,
       {8, 10},
       ""},
      {R"({"chall":[1e30,34,60,9,14]})", true, true, {9, 14}, "\"chall\" holds"},
      {R"({"chall":[60,34,60,70000,70000]})", true, true, {32, 32}, "out of range"},
      {R"({"tileMaps":["3000x3000"],"extra":[{"minLevel":5,"maxLevel":9,"levelInterval":1,)"
       R"("mode":2,"rules":["time_100_t0"]}]})",
       true,
       false,
       {32, 32},
       "out of range"},
      {R"({"tileMaps":["300x300"],"extra":[{"minLevel":5,"maxLevel":9,"levelInterval":1,)"
       R"("mode":2,"rules":["album_20_t0"]}]})",
       true,
       false,
       {32, 32},
       "out of range"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rules);
    // Screen shape and mode are set for each case before at() works out the level, so nothing
    // carries over from the case before.
    Global::screenRect = c.tall ? kTallScreen : eng::Rect{0, 0, 720, 1280};
    Global::curGameMode = c.challenge ? GameMode::chall : GameMode::normal;
    Rules r = rules(c.rules);
    LevelMgr::levelConfig config = at(5, r);
    EXPECT_EQ((std::vector<int>{config.n, config.m}), c.grid);
    if (*c.log) {
      EXPECT_GE(loggedCount(c.log), 1);
    }
  }
}

TEST_F(DamagedInputTest, AnOversizedGridStartsAtTheBoundWithAllItsTiles) {
  Global::stageN = 300;
  Global::stageM = 300;
  Global::setLinkLocal(Global::localKey::LEVEL, std::string("30"));
  G1_Tavoro_Game& g = openLevel();
  EXPECT_EQ((std::vector<int>{g.xNum, g.yNum}), (std::vector<int>{32, 32}));
  int views = 0;
  // Cells count from 1, row first, then column. A cell without a view adds nothing, so the sum
  // proves that all 1024 views exist.
  for (int n = 1; n <= g.yNum; ++n)
    for (int m = 1; m <= g.xNum; ++m) views += g.getNdByIndex(n, m) != nullptr;
  EXPECT_EQ(views, 32 * 32);
}

TEST_F(DamagedInputTest, AHugeClockScaleSaturatesTheLevelTime) {
  openLevel();
  auto& clock = *h.component<G1_Tavoro_LevelClock>("Canvas");
  Global::screenRect = kTallScreen;
  Rules r = rules(
      R"({"extra":[{"minLevel":5,"maxLevel":9,"levelInterval":1,"mode":2,"rules":["time_2000000"]}]})");
  LevelMgr::levelConfig config = at(5, r);
  EXPECT_EQ(config.timeScale, 2000000);
  // The 196 tiles of a 14 x 14 board give 490 s of 60 ticks; the product is taken wide.
  clock.setUp(196, config.timeScale);
  // The scale is a percentage: 29400 ticks * 2000000 / 100 = 588,000,000. That fits an int, but
  // the product before the division does not.
  EXPECT_EQ(clock.totalTime(), 490 * 60 * 20000);
  // 1024 tiles give 2560 s, or 153600 ticks; times 20,000,000 that is about 3.07e12, so the total
  // stops at INT_MAX.
  clock.setUp(LevelMgr::kMaxGrid * LevelMgr::kMaxGrid, 2000000000);
  EXPECT_EQ(clock.totalTime(), INT_MAX);
}

TEST_F(DamagedInputTest, StoredCountsSaturateAndUnreadableRecordsReadAsMissing) {
  store(AlbumMgr::kUseTimesKey, R"({"1":2147483646})");
  AlbumMgr::getUnlockAlbums();  // no owned list: the base set gets its first uses
  // With no pictures to add, the call serves as a read of the stored counts.
  EXPECT_EQ(AlbumMgr::addUseTimes({}, 0).at("1"), INT_MAX);

  // One count that no int can hold makes the whole record read as missing.
  store(AlbumMgr::kUseTimesKey, R"({"1":1e30})");
  EXPECT_TRUE(AlbumMgr::addUseTimes({}, 0).empty());
  EXPECT_GE(loggedCount("album_use_times holds"), 1);

  Global::setLinkLocal(Global::localKey::LEVEL, std::string("2147483647"));
  EXPECT_EQ(Global::addLevel(1), INT_MAX);
}

TEST_F(DamagedInputTest, GiftBoxStarsStayInRange) {
  gift_box::saveGiftBoxData(GiftBoxData{INT_MAX, 0, 30});
  EXPECT_EQ(gift_box::getGiftBoxData(5).curStar, INT_MAX);
  GiftBoxData low{INT_MIN, 0, 30};
  // Spending from INT_MIN would run below the int range; the count ends at 0 instead.
  low.spendBox(3);
  EXPECT_EQ(low.curStar, 0);
  EXPECT_FALSE(GiftBoxData::parse(R"({"curStar":1e30})"));
}

TEST_F(DamagedInputTest, ASavedLevelWithAnUnreadableMemberReadsAsAbsent) {
  // Each text has one bad member: a time too large, a fraction among the stage codes, a text for
  // the stars. Each is refused whole and logged once, hence the exact count of 3 below.
  for (const char* text :
       {R"({"time":1e30,"stage":[],"curStar":0})", R"({"time":5,"stage":[[1,2.5]],"curStar":0})",
        R"({"time":5,"stage":[],"curStar":"x"})"}) {
    SCOPED_TRACE(text);
    CorvaneSDK_StorageMgr::GetInstance().SetString(ArchiveData::kKey, text, false);
    EXPECT_FALSE(ArchiveData::read());
  }
  EXPECT_EQ(loggedCount("saved level is damaged"), 3);
}

}  // namespace
}  // namespace play_test
