// The props through the real game scene's buttons: a prop at 0 opens the offer, the hint and
// its marks, the shuffle prop, the frozen clock and the bomb.
#include <memory>
#include <string>
#include <vector>

#include "src/resources/award_types.h"
#include "src/resources/get_props.h"
#include "src/sdk/ui/sdk_ui_types.h"
#include "src/ui/dialog_types.h"
#include "src/ui/game_ui_types.h"
#include "tests/play/play_fixture.h"

namespace play_test {
namespace {

using Global = G1_Tavoro_Global;

// The tests press the prop buttons in a running level and compare three records that must agree:
// the board data in linkConfig, the tile views on the stage and the stored stock. A prop starts
// with a stock of 5, which is why one use is checked as 4.
class PropsTest : public PlayTest {
 protected:
  void SetUp() override {
    register_sdk_ui_types();
    register_game_ui_types();
    register_dialog_types();
    register_award_types();
    CorvaneSDK_AudioMgr::AudioTable sounds;
    for (const char* name :
         {"click", "btn", "sucConnection", "connect-fail", "little_star", "board_load", "shuffle",
          "timer_tick", "dongjie", "hint", "tips", "dropboom", "boom_1", "reward"})
      sounds.emplace_back(name, CorvaneSDK_musInfo(false, false));
    useSounds(std::move(sounds));
    Global::init();
    openLevel();
    // The hint test compares the whole list of recorded events and expects its own two entries and
    // nothing else.
    installPlatform();
    run(1.3f);
  }

  void press(const std::string& prop) {
    // A failed ASSERT leaves press() but not the test that called it, so the lines after the call
    // still run.
    ASSERT_TRUE(h.tap("Canvas/bottomUI/props/" + prop));
    noteFrame();
  }
  // run() turns 1/60 s into int(1.0 + 0.5) = 1 frame.
  void noteFrame() { run(1.0f / 60); }
  G1_Tavoro_BoardView& board() { return *h.component<G1_Tavoro_BoardView>("Canvas"); }
  // With one argument the call reads the stock; a second argument is added to it, as the first
  // test does with -5 and 3.
  static std::int32_t stock(const std::string& prop) { return Global::getPropNumByKey(prop); }
  std::vector<G1_Tavoro_LinkItem*> tiles() {
    std::vector<G1_Tavoro_LinkItem*> items;
    // Views that are switched off do not count as tiles, so a removed tile drops out of the
    // result.
    for (const auto& child : board().stage()->children())
      if (child->active_self() && child->name() == "linkItem")
        items.push_back(child->get_component<G1_Tavoro_LinkItem>());
    return items;
  }
  std::vector<eng::Node*> glows() {
    std::vector<eng::Node*> shown;
    for (const auto& child : board().btWrap()->children())
      if (child->active_self() && child->name() == "hintLight") shown.push_back(child.get());
    return shown;
  }
  bool hintCoverShown() { return h.find("Canvas/bottomUI/props/hint/cover")->active_self(); }
  // Gives a view (and its cell) another picture.
  void recode(G1_Tavoro_LinkItem* item, int code) {
    // The cell and its view each hold a code. Changing one alone would leave the board search and
    // the picture on screen disagreeing.
    game().linkConfig[item->n][item->m].code = code;
    item->code(code);
  }
};

TEST_F(PropsTest, APropAtZeroOpensTheOfferInsteadAndClosingItRefreshesTheButtons) {
  G1_Tavoro_Game& g = game();
  for (const char* prop : {"hint", "upset", "bomb", "frozen"}) {
    SCOPED_TRACE(prop);
    // Takes the starting 5 down to 0. This bypasses the game's buttons, so updateProp() has to
    // follow before the add mark is checked.
    Global::getPropNumByKey(prop, -5);
    g.updateProp();
    EXPECT_TRUE(h.find(std::string("Canvas/bottomUI/props/") + prop + "/add")->active_self());
    auto board = codes(g.linkConfig);

    press(prop);
    eng::Node* offer = h.find("Canvas/propGetDia");
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->get_component<G1_Tavoro_GetProps>()->buyKey, prop);
    EXPECT_EQ(stock(prop), 0);
    EXPECT_EQ(codes(g.linkConfig), board) << "nothing was used";
    EXPECT_TRUE(g.hintCache.empty());
    EXPECT_EQ(g.frozenTime(), 0);

    run(0.4f);
    // The stock goes from 0 to 3 with no updateProp() from the test, so the checks after the tap
    // hold only if closing the offer refreshes the button.
    Global::getPropNumByKey(prop, 3);  // bought in the offer
    ASSERT_TRUE(h.tap("Canvas/propGetDia/panel/btnClose"));
    run(0.4f);
    EXPECT_EQ(h.find("Canvas/propGetDia"), nullptr);
    EXPECT_FALSE(h.find(std::string("Canvas/bottomUI/props/") + prop + "/add")->active_self());
    EXPECT_EQ(h.text(std::string("Canvas/bottomUI/props/") + prop + "/num/Text"), "3");
  }
}

TEST_F(PropsTest, TheHintMarksAPairAndASecondPressWhileItShowsDoesNothing) {
  G1_Tavoro_Game& g = game();
  press("hint");
  ASSERT_EQ(g.hintCache.size(), 2u);
  // The hint leaves the board as it was, so searching again must give the same two cells that the
  // hint marked.
  CellList pair = g.checkHasLink();
  for (const Pos& cell : pair)
    EXPECT_NE(std::ranges::find(g.hintCache,
                                eng::Ref<eng::Node>(g.getNdByIndex(cell[0], cell[1])->node())),
              g.hintCache.end());
  EXPECT_EQ(glows().size(), 2u);
  EXPECT_TRUE(hintCoverShown());
  EXPECT_EQ(stock("hint"), 4);
  run(0.1f);
  EXPECT_LT(g.hintCache[0]->local_scale().x, 1) << "the marked tiles pulse";
  // Read after the first press, so that the refused second press can be shown to add no button
  // sound.
  int buttonSounds = played("btn");
  EXPECT_EQ(played("tips"), 1);
  EXPECT_EQ(platform->events, (std::vector<std::string>{"click_prop_hint_UI", "use_prop_hint_UI"}));

  press("hint");
  EXPECT_EQ(stock("hint"), 4);
  EXPECT_EQ(played("btn"), buttonSounds);
  EXPECT_EQ(played("tips"), 1);
  EXPECT_EQ(platform->events.size(), 2u);
  EXPECT_EQ(g.hintCache.size(), 2u);

  tapLinkablePair();  // the marked pair goes, and the marks with it
  run(0.2f);
  EXPECT_TRUE(g.hintCache.empty());
  EXPECT_TRUE(glows().empty());
  EXPECT_FALSE(hintCoverShown());
}

TEST_F(PropsTest, TheShuffleMovesEveryTileToItsNewCellAndClearsTheHint) {
  G1_Tavoro_Game& g = game();
  press("hint");
  ASSERT_FALSE(g.hintCache.empty());
  press("upset");
  EXPECT_TRUE(g.hintCache.empty());
  EXPECT_FALSE(hintCoverShown());
  EXPECT_EQ(stock("upset"), 4);
  EXPECT_EQ(played("shuffle"), 1);
  run(0.7f);
  // A view's n and m must name the cell that now holds its id, and the view must have come to rest
  // at that cell's position. Checking one without the other would miss a view that moved while the
  // data did not, or the reverse.
  for (G1_Tavoro_LinkItem* item : tiles()) {
    SCOPED_TRACE(item->id);
    EXPECT_EQ(g.linkConfig[item->n][item->m].id, item->id);
    eng::Vec2 at = item->node()->local_position();
    eng::Vec2 cell = g.getPoByConfig(item->n, item->m);
    EXPECT_NEAR(at.x, cell.x, 0.01f);
    EXPECT_NEAR(at.y, cell.y, 0.01f);
  }
}

TEST_F(PropsTest, ASecondFrozenPropDuringAFreezeIsRefusedWithoutTakingOne) {
  G1_Tavoro_Game& g = game();
  press("frozen");
  // Still the full 1500 one frame after the press, because the countdown waits for the clock,
  // which startClock() sets going below.
  EXPECT_EQ(g.frozenTime(), 1500);
  EXPECT_EQ(stock("frozen"), 4);
  EXPECT_EQ(h.text("Canvas/bottomUI/props/frozen/num/Text"), "4");
  EXPECT_EQ(played("dongjie"), 1);
  startClock();
  run(1);
  std::int32_t left = g.frozenTime();
  EXPECT_LT(left, 1500);

  press("frozen");
  // The press runs one more frame, so the rest may have shrunk. A second freeze would have pushed
  // it above the value read before.
  EXPECT_LE(g.frozenTime(), left);
  EXPECT_EQ(stock("frozen"), 4);
}

TEST_F(PropsTest, TheBombRemovesEveryTileOfTheFirstPictureWithAStarEach) {
  G1_Tavoro_Game& g = game();
  // Exactly four tiles share the picture of the first tile in row-major order.
  std::vector<G1_Tavoro_LinkItem*> all = tiles();
  // Orders by row, then by column, so that the front is the tile whose picture the bomb is
  // expected to take.
  std::ranges::sort(all,
                    [](auto* a, auto* b) { return std::pair(a->n, a->m) < std::pair(b->n, b->m); });
  int target = all.front()->code();
  int other =
      (*std::ranges::find_if(all, [target](auto* item) { return item->code() != target; }))->code();
  // Tiles 0 to 3 end with the target code and any later tile that had it gets the other one. Codes
  // 7, 2, 7, 5, 7, 3 become 7, 7, 7, 7, 2, 3, with 7 as target and 2 as other.
  for (std::size_t i = 1; i < all.size(); ++i)
    if (i <= 3) {
      recode(all[i], target);
    } else if (all[i]->code() == target) {
      recode(all[i], other);
    }
  // Counted after the recoding, which changes pictures but not the number of tiles, so the bomb
  // alone accounts for the difference of 4.
  int residue = G1_Tavoro_Link::getResidue(g.linkConfig);
  int stars = Global::curLevelStar;

  press("bomb");
  EXPECT_EQ(stock("bomb"), 4);
  // The mask is up while the bomb is at work and must be gone once the board has settled.
  EXPECT_TRUE(h.find("Canvas/topMask")->active_self());
  run(2.5f);
  EXPECT_EQ(G1_Tavoro_Link::getResidue(g.linkConfig), residue - 4);
  for (G1_Tavoro_LinkItem* item : tiles()) EXPECT_NE(item->code(), target);
  EXPECT_EQ(Global::curLevelStar, stars + 4);
  // One drop sound for each of the four tiles, but a single blast for them together.
  EXPECT_EQ(played("dropboom"), 4);
  EXPECT_EQ(played("boom_1"), 1);
  EXPECT_FALSE(h.find("Canvas/topMask")->active_self());
  EXPECT_FALSE(storedArchive().empty()) << "the settled board is saved";
}

}  // namespace
}  // namespace play_test
