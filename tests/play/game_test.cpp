// Level play through the real game scene and its pooled templates: set-up, taps, the win,
// the dead board and the look of the level.
#include "engine/motion/animator.h"
#include "engine/ui/rect_bounds.h"
#include "src/play/game_bars.h"
#include "tests/play/play_fixture.h"

#include "engine/ui/image.h"

namespace play_test {
namespace {

using Global = G1_Tavoro_Global;

// Plays the level with real taps until the board is empty, then has the cleared board checked a
// second time, to show that the win is announced once however often the end is seen.
TEST_F(PlayTest, PlayingLevelOneToTheEndWinsOnce) {
  G1_Tavoro_Game& g = openLevel();
  EXPECT_EQ(g.xNum * g.yNum, 96);
  EXPECT_EQ(G1_Tavoro_Link::getResidue(g.linkConfig), 96);
  run(1.3f);  // the pop-in

  // Sums the path cells of each linked pair, since a pair earns one star per cell of its path; the
  // total is compared with the level's stars at the end.
  int collected = 0;
  // 96 tiles are 48 pairs, so 200 turns leave ample room for reshuffles, and a board that never
  // empties fails the test instead of hanging it.
  for (int guard = 0; guard < 200 && !G1_Tavoro_Link::checkOver(g.linkConfig); ++guard) {
    int cells = tapLinkablePair();
    collected += cells;
    run(cells ? 0.35f : 0.6f);  // a dead board reshuffles after 0.5 s
  }
  // The loop also stops when the guard runs out, so the empty board must be asserted before the
  // win is examined.
  ASSERT_TRUE(G1_Tavoro_Link::checkOver(g.linkConfig));
  EXPECT_TRUE(g.isEnd);
  EXPECT_TRUE(Global::isPause);

  run(1.2f);
  EXPECT_EQ(askedFor("winPage"), 1);
  EXPECT_FALSE(storedArchive().empty())
      << "the last removal leaves the record of the board before it";
  g.updateStage(false);  // a late check of the cleared board
  run(0.5f);
  EXPECT_TRUE(storedArchive().empty());
  // The first page was asked for within 1.2 s of the win, so two more seconds would bring out a
  // second one.
  run(2);
  EXPECT_EQ(askedFor("winPage"), 1);
  // Two log lines show that the late check did reach the end of the game; the page count of 1 is
  // therefore not due to the check being skipped.
  EXPECT_EQ(loggedCount("game over~!"), 2);
  EXPECT_EQ(Global::curLevelStar, collected);
}

// A scene that names only the controller: each missing part is reported, and the level is
// still set up and its clock still runs.
TEST_F(PlayTest, AGameSceneWithoutItsPartsSaysSoAndStillRunsTheLevel) {
  // The scene is built by hand, with the controller alone on a canvas, so that each lookup of a
  // companion part comes back empty.
  eng::Node* canvas = h.world().create_root("Canvas");
  canvas->add_component<eng::Canvas>();
  auto* g = canvas->add_component<G1_Tavoro_Game>();
  run(1.3f);
  for (std::string part : {"G1_Tavoro_BoardView", "G1_Tavoro_StarCounter", "G1_Tavoro_LevelClock",
                           "G1_Tavoro_PropBar", "G1_Tavoro_GameBars", "G1_Tavoro_SideButtons"})
    EXPECT_EQ(loggedCount("has no " + part), 1) << part;
  EXPECT_EQ(G1_Tavoro_Link::getResidue(g->linkConfig), 96);

  // With no tiles to tap, the pause is lifted by hand; the clock then loses 60 ticks in one
  // second.
  Global::isPause = false;
  int before = g->curTime();
  run(1);
  EXPECT_EQ(g->curTime(), before - 60);
  // The hint has no board view to show itself on and must simply return. The frozen time still
  // works, because the controller reports its 1500 ticks, 25 s, without the prop bar.
  g->btnCall("prop_hint");
  g->btnCall("prop_frozen");
  EXPECT_EQ(g->frozenTime(), 1500);
}
}  // namespace
}  // namespace play_test

namespace play_test {
namespace {

using Global = G1_Tavoro_Global;

class TapTest : public PlayTest {
 protected:
  // Each test starts on a fresh level after the pop-in, so tile scales are at rest and the clock
  // still waits for a first tap.
  void SetUp() override {
    openLevel();
    run(1.3f);
  }
  // The first pair of tiles with equal pictures that pred accepts: {first, second, path}.
  struct Pair {
    G1_Tavoro_LinkItem* a = nullptr;
    G1_Tavoro_LinkItem* b = nullptr;
    CellList path;
  };
  // Tries each tile against every other one with the same picture. The predicate gets the path as
  // linkCheck gives it, empty if the two cannot link, and must sort it itself if it counts turns;
  // the returned path is sorted. If nothing matches, both pointers are null, so callers assert on
  // a before tapping.
  template <class Pred>
  Pair findPair(Pred pred) {
    G1_Tavoro_Game& g = game();
    for (auto* a : tiles())
      for (auto* b : tiles()) {
        if (a == b || a->code() != b->code()) continue;
        CellList path = G1_Tavoro_Link::linkCheck({b->n, b->m}, {a->n, a->m}, g.linkConfig);
        if (pred(path)) return {a, b, G1_Tavoro_Link::sortPath(path)};
      }
    return {};
  }
  G1_Tavoro_BoardView& board() { return *h.component<G1_Tavoro_BoardView>("Canvas"); }
  // Inactive children are views put back in the pool, and other names are not tiles, so both are
  // left out. The order is the drawing order, which changes when a selected tile is moved to the
  // end; keep the pointers from one call rather than indexing a second one.
  std::vector<G1_Tavoro_LinkItem*> tiles() {
    std::vector<G1_Tavoro_LinkItem*> items;
    for (const auto& child : board().stage()->children())
      if (child->active_self() && child->name() == "linkItem")
        items.push_back(child->get_component<G1_Tavoro_LinkItem>());
    return items;
  }
  // The glow is a pooled child of the tile, so its being there is not enough: it must also be
  // active.
  static bool glows(G1_Tavoro_LinkItem* item) {
    return std::ranges::any_of(item->node()->children(), [](const auto& c) {
      return c->name() == "streak" && c->active_self();
    });
  }
  std::vector<eng::Node*> lines() {
    std::vector<eng::Node*> shown;
    for (const auto& child : board().lineWrap()->children())
      if (child->active_self()) shown.push_back(child.get());
    return shown;
  }
};

TEST_F(TapTest, TheBoardIsCentredBetweenTheBarsAndPopsIn) {
  G1_Tavoro_Game& g = game();
  eng::Node* stage = board().stage();
  eng::Node* topUI = h.component<G1_Tavoro_GameBars>("Canvas")->topUI();
  eng::Node* bottomUI = h.component<G1_Tavoro_GameBars>("Canvas")->bottomUI();
  eng::Vec2 centre = stage->world_position();
  EXPECT_FLOAT_EQ(centre.x, 360);
  // Half the board's height in world units: half the rows times the pitch, times the stage's
  // scale. It is added to the centre for the upper edge and taken off for the lower one, as y
  // grows upwards; the 1 in both checks is tolerance.
  float half = 0.5f * g.yNum * board().pitch() * stage->local_scale().y;
  EXPECT_LE(centre.y + half, topUI->to_world(topUI->local_rect().center()).y - 85 + 1);
  EXPECT_GE(centre.y - half, bottomUI->world_position().y + 130 - 1);
  for (auto* item : tiles()) EXPECT_FLOAT_EQ(item->node()->local_scale().x, 1);

  g.restartGame();
  // After 0.2 s the pop-in is still under way, so some tiles must be below full size; 1.3 s later
  // all of them must have reached it.
  run(0.2f);
  int small = static_cast<int>(
      std::ranges::count_if(tiles(), [](auto* t) { return t->node()->local_scale().x < 1; }));
  EXPECT_GT(small, 0) << "a new board pops in";
  run(1.3f);
  for (auto* item : tiles()) EXPECT_FLOAT_EQ(item->node()->local_scale().x, 1);
  EXPECT_EQ(G1_Tavoro_Pool::poolList["linkItem"].size(), 96u)
      << "a restart takes the same views again";
}

// On every shape the board grows to the room between the bars (or to the width) with square
// tiles, and the clock bar runs across the header beside the gift.
TEST_F(TapTest, TheBoardFillsTheRoomBetweenTheBarsOnEveryShape) {
  struct Shape {
    const char* name;
    eng::Vec2 screen;
  };
  for (Shape shape : {Shape{"phone", {720, 1280}}, Shape{"tall phone", {720, 1560}},
                      Shape{"tablet", {1080, 1440}}}) {
    SCOPED_TRACE(shape.name);
    // The screen size must be set before the level opens, so that the scene is laid out for this
    // shape.
    eng::Canvas::set_screen_size(shape.screen);
    openLevel();
    run(1);
    auto bounds = [](const eng::Node& n) {
      return eng::transformed_bounds(n.local_to_world(), n.local_rect());
    };
    auto* bars = h.component<G1_Tavoro_GameBars>("Canvas");
    eng::Rect header = bounds(*bars->topUI()->find("bar")), footer = bounds(*bars->bottomUI());
    eng::Rect board = bounds(*this->board().stage());
    eng::Vec2 canvas = eng::Canvas::canvas_size();
    EXPECT_LE(board.y + board.h, header.y + 1);
    EXPECT_GE(board.y, footer.y + footer.h - 1);
    EXPECT_GE(board.x, 0);
    EXPECT_LE(board.x + board.w, canvas.x);
    // The free height runs from the footer's upper edge to the header's lower edge, which is
    // header.y because y grows upwards.
    float room = header.y - footer.y - footer.h;
    // A board with square tiles is stopped by either the height or the width, so the larger share
    // counts. It must reach 97%: on a canvas 720 wide, a board limited by its width must be at
    // least 0.97 * 690, about 669, wide.
    EXPECT_GE(std::max(board.h / room, board.w / (canvas.x - 30)), 0.97f);
    EXPECT_FLOAT_EQ(board.w / game().xNum, board.h / game().yNum) << "square tiles";

    eng::Rect clock = bounds(*bars->topUI()->find("clockBg_normal"));
    eng::Rect gift = bounds(*bars->topUI()->find("luckyBtn"));
    EXPECT_GT(clock.x, gift.x + gift.w);
    EXPECT_NEAR(clock.x + clock.w, header.x + header.w, 30) << "to the header's end";
  }
}

TEST_F(TapTest, TheSelectedTileGlowsAndASecondTapDeselectsIt) {
  G1_Tavoro_LinkItem* tile = tiles().front();
  tap(tile);
  EXPECT_EQ(game().lastclick.get(), tile);
  EXPECT_TRUE(glows(tile));
  EXPECT_FALSE(Global::isPause);

  // The first tap lifted the pause, so 0.2 s later the idle count that leads to a hint must have
  // dropped below its full value.
  run(0.2f);
  ASSERT_LT(game().hintTimer(), G1_Tavoro_LevelClock::kIdleTicks) << "the clock counts down";
  // Once the tap's bounce is over the tile stands lifted over the others, drawn last, and
  // its frame has popped in and settled into a soft glow.
  run(0.3f);
  EXPECT_NEAR(tile->node()->local_scale().x, 1.08f, 0.01f);
  EXPECT_EQ(board().stage()->children().back().get(), tile->node());
  auto* frame = tile->node()->find("streak")->get_component<eng::Animator>();
  EXPECT_EQ(frame->current_clip(), "glow");
  EXPECT_FLOAT_EQ(frame->node()->local_scale().x, 1);

  // The pause is put back by hand, because the first tap lifted it; otherwise the test could not
  // tell whether deselecting lifts it too.
  Global::isPause = true;
  tap(tile);
  EXPECT_EQ(game().lastclick.get(), nullptr);
  EXPECT_FALSE(glows(tile));
  EXPECT_TRUE(Global::isPause) << "deselecting does not start the clock";
  EXPECT_EQ(game().hintTimer(), G1_Tavoro_LevelClock::kIdleTicks);
  EXPECT_EQ(played("click"), 2);
  run(0.3f);
  EXPECT_FLOAT_EQ(tile->node()->local_scale().x, 1) << "and it settles back";
}

TEST_F(TapTest, TheSelectionGlowPulsesThenRestsAndPulsesAgainForTheNextSelection) {
  G1_Tavoro_LinkItem* tile = tiles().front();
  // Gives -1 when no glow is active. That would pass the "below 0.9" check, but the checks for
  // exactly 1 that follow would catch it.
  auto glow_alpha = [&] {
    for (const auto& c : tile->node()->children())
      if (c->name() == "streak" && c->active_self()) return c->get_component<eng::Image>()->color.a;
    return -1.0f;
  };
  // The second round gets a glow that has already come to rest once and been through the pool, so
  // it shows that the pulse starts again from the beginning.
  for (int selection = 0; selection < 2; ++selection) {
    SCOPED_TRACE(selection);
    tap(tile);
    run(0.95f);  // the frame's pop-in, then half a pulse
    EXPECT_LT(glow_alpha(), 0.9f) << "half a pulse in";
    run(2.2f);
    EXPECT_FLOAT_EQ(glow_alpha(), 1) << "at rest";
    // Full opacity at a single moment could be the peak of a pulse; a second look 0.45 s later
    // tells rest from a pulse that goes on.
    run(0.45f);
    EXPECT_FLOAT_EQ(glow_alpha(), 1) << "and it stays so";
    tap(tile);  // deselected: the glow goes back to the pool for the next selection
  }
}

TEST_F(TapTest, ADifferentPictureTakesTheSelectionWithoutFuss) {
  auto items = tiles();
  // The items are listed once, before the taps, because selecting a tile changes the order of the
  // children.
  auto other = std::ranges::find_if(items, [&](auto* t) { return t->code() != items[0]->code(); });
  tap(items[0]);
  tap(*other);
  EXPECT_EQ(game().lastclick.get(), *other);
  EXPECT_TRUE(glows(*other));
  EXPECT_FALSE(glows(items[0]));
  // Leaves time for a shake to show, had the second tap been treated as a failed link.
  run(0.3f);
  EXPECT_EQ(played("connect-fail"), 0);
  EXPECT_EQ(items[0]->node()->rotation(), 0);
}

TEST_F(TapTest, AnEqualPairThatCannotLinkShakes) {
  // An empty path means that the two tiles show the same picture but no permitted line joins them.
  Pair pair = findPair([](const CellList& path) { return path.empty(); });
  ASSERT_TRUE(pair.a);
  tap(pair.a);
  tap(pair.b);
  EXPECT_EQ(played("connect-fail"), 1);
  EXPECT_EQ(game().lastclick.get(), nullptr);
  EXPECT_FALSE(glows(pair.a) || glows(pair.b));
  // The shake swings both ways, so the largest absolute angle is kept over 15 frames, a quarter of
  // a second. Frames can miss the exact peak, hence the tolerance of 1.5 around 10 degrees.
  float most = 0;
  for (int i = 0; i < 15; ++i) {
    frame();
    most = std::max(most, std::abs(pair.b->node()->rotation()));
  }
  EXPECT_NEAR(most, 10, 1.5f);
  EXPECT_NEAR(pair.b->node()->rotation(), 0, 1e-3);
  EXPECT_TRUE(pair.a->valid && pair.b->valid);
}

TEST_F(TapTest, ALinkedPairDrawsItsPathFliesItsStarsAndFadesOut) {
  Pair pair = findPair([](const CellList& path) {
    // Turns can be counted only along a path in order, so it is sorted first. Two turns make three
    // legs.
    return board::getTurnInPath(G1_Tavoro_Link::sortPath(path)).size() == 2;
  });
  ASSERT_TRUE(pair.a);
  tap(pair.a);
  tap(pair.b);
  EXPECT_EQ(played("sucConnection"), 1);
  EXPECT_EQ(lines().size(), 3u) << "one segment per leg of a two-turn path";
  // The board gives up the cells at once, while the views are still fading; later link checks must
  // not see the pair as tiles.
  EXPECT_EQ(game().linkConfig[pair.a->n][pair.a->m].valid, false);
  EXPECT_FALSE(pair.b->valid);

  tap(pair.b);  // fading out: not a tile any more
  EXPECT_EQ(played("click"), 2);
  auto* fading = pair.b->node()->get_component<eng::AlphaGroup>();
  EXPECT_LT(fading->alpha, 1);

  // Notes each new value of the star count over two seconds. A path of 6 cells must give 0, 1, 2
  // and so on to 6, which is 7 values; two stars landing in the same frame would leave one out.
  std::vector<int> arrivals;
  for (int i = 0; i < 120; ++i) {
    frame();
    if (arrivals.empty() || arrivals.back() != Global::curLevelStar)
      arrivals.push_back(Global::curLevelStar);
  }
  EXPECT_TRUE(lines().empty());
  EXPECT_FALSE(pair.b->node()->active_self());
  EXPECT_EQ(fading->alpha, 1) << "back in the pool at full opacity";
  int cells = static_cast<int>(pair.path.size());
  EXPECT_EQ(Global::curLevelStar, cells);
  EXPECT_EQ(arrivals.size(), static_cast<std::size_t>(cells + 1))
      << "the stars arrive one after another";
  EXPECT_EQ(played("little_star"), cells);
  auto* counter = h.component<G1_Tavoro_StarCounter>("Canvas");
  EXPECT_EQ(counter->starLab()->text, std::to_string(cells));
  EXPECT_EQ(counter->starAnima()->current_clip(), "shouji");
}

TEST_F(TapTest, NeighboursDrawOneSegmentOfAPitchAndTheOverhang) {
  // A path of two cells has no empty cell between its ends, so the tiles touch and one segment
  // spans one pitch.
  Pair pair = findPair([](const CellList& path) { return path.size() == 2; });
  ASSERT_TRUE(pair.a);
  tap(pair.a);
  tap(pair.b);
  ASSERT_EQ(lines().size(), 1u);
  EXPECT_FLOAT_EQ(lines()[0]->size().x, board().pitch() + 12);
  EXPECT_FLOAT_EQ(lines()[0]->size().y, 12);
}

TEST_F(TapTest, ADeadBoardReshufflesItselfUntilAPairLinks) {
  G1_Tavoro_Game& g = game();
  // Moves the tiles about until no pair links, as if the player had left it so. A random
  // board is dead about once in 1,200, so the search is seeded to be repeatable.
  eng::random::seed(5);
  // Gives new random pictures to the cells that still hold tiles until no pair links. Only the
  // board data changes here; the views keep their old pictures until the reshuffle.
  for (int tries = 0; !board::checkHasLink(g.linkConfig).empty(); ++tries) {
    ASSERT_LT(tries, 5000);
    for (auto& row : g.linkConfig)
      for (auto& cell : row)
        if (cell.valid) cell.code = eng::random::range(1, 49);
  }
  auto dead = codes(g.linkConfig);
  // The check finds the dead board and starts a wait of 0.5 s: at 0.4 s the codes must still be
  // the same, and at 0.6 s they must have changed.
  g.updateStage(false);
  run(0.4f);
  EXPECT_EQ(codes(g.linkConfig), dead);
  EXPECT_EQ(played("shuffle"), 0);
  run(0.2f);
  EXPECT_NE(codes(g.linkConfig), dead);
  EXPECT_GE(played("shuffle"), 1);
  // A reshuffled board can be dead again and wait for another turn, so several turns are given
  // time, and the shuffle sound is checked with "at least one".
  run(5);
  EXPECT_FALSE(board::checkHasLink(g.linkConfig).empty());
  for (auto* item : tiles()) {
    // The reshuffle moves tiles between cells, so each view's cell is looked up by the tile's id
    // before the positions are compared.
    std::optional<Pos> cell = board::getIndexById(g.linkConfig, item->id);
    ASSERT_TRUE(cell);
    EXPECT_EQ(item->node()->local_position(), g.getPoByConfig((*cell)[0], (*cell)[1]))
        << "each view on its cell";
  }
}

}  // namespace
}  // namespace play_test

namespace play_test {
namespace {

TEST_F(PlayTest, TheNewPlayersUnlimitedStaminaIsShownOnce) {
  auto& storage = CorvaneSDK_StorageMgr::GetInstance();
  storage.SetInt("new_player_add_lifes", 1);
  G1_Tavoro_Stamina::addUnlimit(86400);
  const char* page = "stamina/awardGetPanel_newPlayer";

  // While stamina is off, opening a level must neither show the page nor use up its one showing,
  // or the next opening could not show it.
  G1_Tavoro_Global::module_lifes = false;
  openLevel();
  frame();
  EXPECT_EQ(askedFor(page), 0) << "stamina is switched off";

  G1_Tavoro_Global::module_lifes = true;
  openLevel();
  frame();
  EXPECT_EQ(askedFor(page), 1);
  EXPECT_EQ(storage.GetInt("new_player_add_lifes_isShow"), 1);
  // The requests add up over the whole test, so a count that stays at 1 after a third opening
  // means that the stored mark held the page back.
  openLevel();
  frame();
  EXPECT_EQ(askedFor(page), 1);
}

}  // namespace
}  // namespace play_test
