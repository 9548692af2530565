// The level configuration: fixed tables by language, the extra rule entries of both modes,
// tile maps on tall screens, the challenge, the limit by owned pictures, tile counts, and
// the shipped rule texts.
#include "tests/play/play_fixture.h"

#include <nlohmann/json.hpp>

namespace play_test {
namespace {

using Global = G1_Tavoro_Global;
using LevelMgr = G1_Tavoro_LevelMgr;
using Rules = LevelMgr::customDiffModel;
using Entry = LevelMgr::extraCustomDiff;

constexpr eng::Rect kTall{0, 0, 720, 1560};    // 9:19.5
constexpr eng::Rect kNormal{0, 0, 720, 1280};  // 9:16
constexpr eng::Rect kTablet{0, 0, 720, 960};   // 3:4

class LevelConfigTest : public PlayTest {
 protected:
  // Sets a plain 8 x 10 grid on a normal screen, with 40 owned pictures. The highest number of
  // kinds asked for in these tests is 34, so the limit by owned pictures stays out of the way
  // unless a test lowers it.
  LevelConfigTest() {
    Global::stageN = 8;
    Global::stageM = 10;
    Global::screenRect = kNormal;
    ownPictures(40);
  }
  // A base set of count pictures; it holds 101, which marks a stored list as whole.
  static void ownPictures(int count) {
    // 101 counts as one of the pictures, so the ids that follow run from 1 to count - 1: for 5
    // these are 101, 1, 2, 3 and 4.
    G1_Tavoro_AlbumMgr::albumConfig = {{101, 1}};
    for (int id = 1; id < count; ++id) G1_Tavoro_AlbumMgr::albumConfig.push_back({id, 1});
  }
  // The level reaches GetLevelConfig through storage, not as an argument. Language, screen and
  // mode are also read from global state, so a test sets them before it calls this.
  static LevelMgr::levelConfig at(int level, const Rules& rules = {}) {
    Global::setLinkLocal(Global::localKey::LEVEL, std::to_string(level));
    return LevelMgr::GetLevelConfig(rules);
  }
  // The range ends at 99, above the levels that the tests use, so an entry drops out by its upper
  // end only where a test lowers maxLevel.
  static Entry entry(int minLevel, int levelInterval, int mode) {
    Entry e;
    e.minLevel = minLevel;
    e.maxLevel = 99;
    e.levelInterval = levelInterval;
    e.mode = mode;
    return e;
  }
  // Kinds, clock scale and grid as one value, for compact expectations.
  static std::vector<int> shape(const LevelMgr::levelConfig& c) {
    return {c.albumNum, c.timeScale, c.n, c.m};
  }
};

TEST_F(LevelConfigTest, TheFirstLevelsTakeTheFixedTableOfTheLanguage) {
  Rules anything;
  // This entry would apply at every level and set the clock to 50, so a result of 100 proves that
  // the fixed table was used. The table ends after level 4 for Chinese and after level 10 for the
  // other languages; at 5 and 11 the 50 appears.
  Entry always = entry(1, 1, 1);
  always.rate = {101};
  always.timeScale = 50;
  anything.extra = {always};
  struct Case {
    const char* language;
    int level;
    int kinds;
    int timeScale;
  };
  for (Case c :
       {Case{"ChineseSimplified", 1, 16, 100}, Case{"ChineseTraditional", 3, 22, 100},
        Case{"ChineseSimplified", 4, 23, 100}, Case{"ChineseSimplified", 5, 24, 50},
        Case{"English", 3, 17, 100}, Case{"Japanese", 10, 23, 100}, Case{"English", 11, 24, 50}}) {
    SCOPED_TRACE(std::string(c.language) + " level " + std::to_string(c.level));
    eng::Device::instance().set_language_override(c.language);
    EXPECT_EQ(shape(at(c.level, anything)), (std::vector<int>{c.kinds, c.timeScale, 8, 10}));
    // The result is also kept in curConfig, from which the game later takes its tile counts.
    EXPECT_EQ(shape(*LevelMgr::curConfig), shape(at(c.level, anything)));
  }
}

TEST_F(LevelConfigTest, ModeOneDecidesOnEveryIntervalFromMinLevelByItsOutcome) {
  Rules rules;
  Entry first = entry(11, 3, 1);
  first.maxLevel = 50;
  // The rates choose the outcome by position: the first sets the clock, the second the kinds, the
  // third both. A rate of 101 is certain to be taken and 0 is not, which keeps chance out of the
  // test.
  first.rate = {101};
  first.timeScale = 90;
  Entry later = entry(1, 1, 1);
  later.rate = {101};
  later.timeScale = 40;
  rules.extra = {first, later};
  // Level 11 is 0 levels past minLevel and 14 is 3, both multiples of the interval; 12 is 1 past
  // and is not. The first entry whose range holds the level decides alone, so 12 keeps 100 and
  // does not get 40 from the later entry.
  EXPECT_EQ(shape(at(11, rules)), (std::vector<int>{24, 90, 8, 10}));
  EXPECT_EQ(shape(at(12, rules)), (std::vector<int>{24, 100, 8, 10}))
      << "off the interval; later entries not examined";
  EXPECT_EQ(shape(at(14, rules)), (std::vector<int>{24, 90, 8, 10}));
  EXPECT_EQ(at(51, rules).timeScale, 40) << "beyond the first entry's range";

  rules.extra[0].rate = {0, 101};
  rules.extra[0].albumNum = 20;
  EXPECT_EQ(shape(at(11, rules)), (std::vector<int>{20, 100, 8, 10}));
  rules.extra[0].rate = {0, 0, 101};
  rules.extra[0].multi = {18, 70};
  EXPECT_EQ(shape(at(11, rules)), (std::vector<int>{18, 70, 8, 10}));
  // The list needs both the kinds and the clock scale. With one of them missing, not even the 18
  // is taken.
  rules.extra[0].multi = {18};
  EXPECT_EQ(shape(at(11, rules)), (std::vector<int>{24, 100, 8, 10}))
      << "a short multi list changes nothing";
  rules.extra[0].rate = {0, 0, 0};
  EXPECT_EQ(shape(at(11, rules)), (std::vector<int>{24, 100, 8, 10})) << "no outcome";
}

TEST_F(LevelConfigTest, ModeTwoTakesItsRuleTextsInTurn) {
  Rules rules;
  // The text used is (level - 20) / 4, modulo the three texts: 24 gives the second, 28 the third
  // and 32 the first again. Level 22 falls between two turns and changes nothing.
  Entry e = entry(20, 4, 2);
  e.rules = {"time_90", "album_20", "multi_18_80"};
  // These values differ from those in the texts and from the defaults, so a result of 97 or 30
  // shows that the entry's own value was set before the text's number could not be read.
  e.multi = {26, 95};
  e.timeScale = 97;
  e.albumNum = 30;
  rules.extra = {e};
  EXPECT_EQ(shape(at(20, rules)), (std::vector<int>{24, 90, 8, 10}));
  EXPECT_EQ(shape(at(22, rules)), (std::vector<int>{24, 100, 8, 10}));
  EXPECT_EQ(shape(at(24, rules)), (std::vector<int>{20, 100, 8, 10}));
  EXPECT_EQ(shape(at(28, rules)), (std::vector<int>{18, 80, 8, 10}));
  EXPECT_EQ(shape(at(32, rules)), (std::vector<int>{24, 90, 8, 10})) << "the texts start over";

  // A part that is missing or no number ends the rule, keeping what was set before it.
  rules.extra[0].rules = {"time_x"};
  EXPECT_EQ(at(20, rules).timeScale, 97);
  rules.extra[0].rules = {"album"};
  EXPECT_EQ(at(20, rules).albumNum, 30);
  rules.extra[0].rules = {"nothing_5"};
  EXPECT_EQ(shape(at(20, rules)), (std::vector<int>{24, 100, 8, 10}));
  // With no texts there is nothing to take a turn from, and the count must not be used as a
  // divisor.
  rules.extra[0].rules = {};
  EXPECT_EQ(shape(at(20, rules)), (std::vector<int>{24, 100, 8, 10}));
  rules.extra[0].levelInterval = 0;
  rules.extra[0].rules = {"time_90"};
  EXPECT_EQ(shape(at(20, rules)), (std::vector<int>{24, 100, 8, 10}))
      << "an interval of 0 counts no turn";
}

TEST_F(LevelConfigTest, TileMapsGiveTheGridOnTallScreensOnly) {
  Rules rules;
  rules.tileMaps = {"8x12", "10x14"};
  Entry e = entry(20, 1, 2);
  // The t1 at the end counts from 0 and so names the second map, 10x14, columns first. On the
  // normal screen the map is ignored, but the 20 kinds still apply.
  e.rules = {"album_20_t1"};
  rules.extra = {e};
  EXPECT_EQ(shape(at(20, rules)), (std::vector<int>{20, 100, 8, 10}));
  Global::screenRect = kTall;
  EXPECT_EQ(shape(at(20, rules)), (std::vector<int>{20, 100, 10, 14}));

  // A map taller than any screen-chosen grid is played as written.
  rules.tileMaps = {"8x12", "12x16"};
  EXPECT_EQ(shape(at(20, rules)), (std::vector<int>{20, 100, 12, 16}));

  rules.extra[0].rules = {"album_20_t2"};
  EXPECT_EQ(shape(at(20, rules)), (std::vector<int>{20, 100, 8, 10}))
      << "beyond the maps: no change";
  // One number is not readable and the other is negative. Both are reported and leave the grid
  // alone, while the part of the rule before them stands; the log is cleared each time so that
  // exactly one report can be expected.
  for (const char* broken : {"album_20_tq", "album_20_t-1"}) {
    rules.extra[0].rules = {broken};
    h.clear_log();
    EXPECT_EQ(shape(at(20, rules)), (std::vector<int>{20, 100, 8, 10})) << broken;
    EXPECT_EQ(loggedCount("settilemap err"), 1) << broken;
  }
  // A map with 0 columns would make a board without tiles, so it is refused, while the kinds and
  // the clock from the same text are kept.
  rules.tileMaps = {"8x12", "0x14"};
  rules.extra[0].rules = {"multi_22_91_t1"};
  rules.extra[0].multi = {26, 95};
  EXPECT_EQ(shape(at(20, rules)), (std::vector<int>{22, 91, 8, 10})) << "a grid without tiles";
}

TEST_F(LevelConfigTest, TheChallengeGridFollowsTheScreenShape) {
  Global::curGameMode = GameMode::chall;
  Rules rules;  // chall 60, 34, 60, 9, 14
  // The list's own 9 x 14 is used on the tall screen; the tablet and the normal screen have grids
  // of their own, 14 x 12 and 10 x 13. Kinds and clock stay the same on all three.
  Global::screenRect = kTablet;
  EXPECT_EQ(shape(at(80, rules)), (std::vector<int>{34, 60, 14, 12}));
  Global::screenRect = kNormal;
  EXPECT_EQ(shape(at(80, rules)), (std::vector<int>{34, 60, 10, 13}));
  Global::screenRect = kTall;
  EXPECT_EQ(shape(at(80, rules)), (std::vector<int>{34, 60, 9, 14}));
  // The list is taken whole or not at all: two values do not reach the grid, which stands fourth
  // and fifth.
  rules.chall = {60, 34};
  EXPECT_EQ(shape(at(80, rules)), (std::vector<int>{34, 60, 9, 14}))
      << "a short list takes the built-in one";
}

TEST_F(LevelConfigTest, KindsNeverExceedTheOwnedPictures) {
  ownPictures(5);
  // Levels 3 and 30 take their kinds from the fixed table and the default, and the challenge from
  // its list. All three ask for more than 5, so the limit must hold on each way.
  EXPECT_EQ(at(3).albumNum, 5);
  EXPECT_EQ(at(30).albumNum, 5);
  Global::curGameMode = GameMode::chall;
  EXPECT_EQ(at(30).albumNum, 5);
}

TEST_F(LevelConfigTest, AGridWithAnOddNumberOfTilesGetsOneMoreColumn) {
  Global::screenRect = kTall;
  Rules rules;
  // 9 x 13 is 117 tiles, which would leave one without a partner; a tenth column makes 130. The
  // same rule is then checked for the challenge list and for the screen's grid, where 7 x 9 = 63
  // becomes 8 x 9 = 72.
  rules.tileMaps = {"9x13"};
  Entry e = entry(20, 1, 2);
  e.rules = {"album_20_t0"};
  rules.extra = {e};
  EXPECT_EQ(shape(at(20, rules)), (std::vector<int>{20, 100, 10, 13}));
  EXPECT_EQ(loggedCount("odd number of tiles"), 1);
  Global::curGameMode = GameMode::chall;
  rules.chall = {60, 34, 60, 9, 13};
  EXPECT_EQ(shape(at(20, rules)), (std::vector<int>{34, 60, 10, 13}));
  Global::stageN = 7;
  Global::stageM = 9;
  Global::curGameMode = GameMode::normal;
  EXPECT_EQ(shape(at(2)), (std::vector<int>{20, 100, 8, 9}));
}

TEST_F(LevelConfigTest, TileCountsGivePairsOfEachKindInTurn) {
  // A bare game object is enough here: the tile counts need just its grid size and curConfig.
  G1_Tavoro_Game g;
  g.xNum = 4;
  g.yNum = 4;
  LevelMgr::curConfig = LevelMgr::levelConfig{4, 4, 3, 100};
  // 16 tiles are 8 pairs, dealt to 3 kinds in turn: the first two get 3 pairs each and the last
  // gets 2, which makes 6, 6 and 4.
  EXPECT_EQ(g.getGroup(), (std::vector<int>{6, 6, 4}));

  LevelMgr::curConfig->albumNum = 10;
  // Each kind is given at least one pair, so 10 kinds add up to 20 tiles for 16 cells. The board
  // below is filled in order and stops at kind 8; kinds 9 and 10 do not appear.
  EXPECT_EQ(g.getGroup(), (std::vector<int>(10, 2)));
  Board link = g.getRanData(std::nullopt);
  std::vector<int> readingOrder;
  for (int n = 1; n <= 4; ++n)
    for (int m = 1; m <= 4; ++m) readingOrder.push_back(link[n][m].code);
  EXPECT_EQ(readingOrder, (std::vector<int>{1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6, 7, 7, 8, 8}));
  // getRanData both returns the board and leaves it in the game's linkConfig; the two must agree.
  EXPECT_EQ(codes(g.linkConfig), codes(link));

  // No kinds at all would leave nothing to deal the pairs to, so the whole board goes to a single
  // kind.
  LevelMgr::curConfig->albumNum = 0;
  EXPECT_EQ(g.getGroup(), (std::vector<int>{16})) << "one kind at least";
}

// The rule texts the game ships: every grid they can give holds an even number of tiles.
TEST_F(LevelConfigTest, TheShippedRuleTextsGiveEvenGrids) {
  for (const char* path :
       {"G1_Tavoro/config/gameConfigLocal", "G1_Tavoro/config/gameConfigLocalEn"}) {
    SCOPED_TRACE(path);
    auto text = h.resources().load_text(path);
    ASSERT_TRUE(text);
    Rules rules;
    from_json(nlohmann::ordered_json::parse(*text), rules);
    ASSERT_EQ(rules.chall.size(), 5u);
    EXPECT_EQ(rules.chall[3] * rules.chall[4] % 2, 0);
    ASSERT_FALSE(rules.tileMaps.empty());
    ASSERT_FALSE(rules.extra.empty());
    // Both modes must occur in each text, or the loop over the levels below would pass without
    // trying one of them.
    std::set<int> modes;
    for (const Entry& e : rules.extra) modes.insert(e.mode);
    EXPECT_EQ(modes, (std::set<int>{1, 2}));

    // Tile maps are ignored on other shapes, so without the tall screen the checks below would not
    // see the grids.
    Global::screenRect = kTall;
    // Each map is applied directly by its index, so one that no rule text names is checked as
    // well.
    for (std::size_t map = 0; map < rules.tileMaps.size(); ++map) {
      LevelMgr::levelConfig config;
      h.clear_log();
      LevelMgr::setTileMap(rules.tileMaps, config, "t" + std::to_string(map));
      EXPECT_EQ(loggedCount("settilemap err"), 0) << rules.tileMaps[map];
      EXPECT_EQ(config.n * config.m % 2, 0) << rules.tileMaps[map];
    }
    for (const Entry& e : rules.extra) {
      // Twelve levels from the start of an entry cover several of its turns: with an interval of
      // 4, for example, levels 0, 4 and 8 past minLevel.
      for (int level = e.minLevel; level < e.minLevel + 12; ++level) {
        h.clear_log();
        LevelMgr::levelConfig config = at(level, rules);
        // The game would widen an odd grid by itself, so the size alone would not reveal a bad
        // text; the log does.
        EXPECT_EQ(loggedCount("settilemap err") + loggedCount("odd number"), 0)
            << "level " << level;
        EXPECT_GE(config.albumNum, 16);
      }
    }
  }
}

}  // namespace
}  // namespace play_test
