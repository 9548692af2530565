// The crazy-gift ladder built from its template: which three cards show and which are
// unlocked, free and video cards, the slide after a taken card, the end of the ladder and
// the new week.
#include "src/features/crazy_gift.h"

#include <gtest/gtest.h>

#include <memory>

#include <set>

#include "engine/core/config.h"

#include "src/features/crazy_gift_item.h"
#include "src/features/crazy_record.h"
#include "tests/features/offer_fixture.h"

namespace {

using offer_test::OfferTest;

// Runs the crazy-gift dialog on a ladder of ten cards and checks what its three slots show. A test
// first writes the taken cards to the stored record, then opens the dialog, taps through the slot
// nodes and reads ids, states and heights back from them. The record has to be filled before the
// dialog opens, because the opening picks the three cards. A slot keeps its node name when it
// moves, so after a slide slot0 is the lowest on screen. The last test leaves the dialog aside and
// starts the album manager on ladder texts.
constexpr const char* kCrazy = "Canvas/propDiaCrazy";

// What a slot shows.
enum class Shows { Locked, Free, Video, Taken };

class CrazyGiftTest : public OfferTest {
 protected:
  // The tests lean on these numbers: card 10 is the end of the ladder, and a video card pays on
  // its third video.
  CrazyGiftTest() { useLadder(10, 3); }

  void openLadder() {
    open("propDiaCrazy", [this](eng::Node* dia) {
      dia->get_component<G1_Tavoro_CrazyGift>()->closeAct = [closed = closed] { ++*closed; };
    });
    h.run_for(0.7f);
  }
  // Writes to the stored record under the fixture's present time, so a test that needs another
  // week sets now before calling this.
  void take(std::initializer_list<int> ids) {
    for (int id : ids) crazy_gift::getCrazyRecord(std::to_string(id), 1);
  }
  std::string slot(int k) const {
    return std::string(kCrazy) + "/panel/content/slot" + std::to_string(k);
  }
  G1_Tavoro_CrazyGiftItem* item(int k) { return h.component<G1_Tavoro_CrazyGiftItem>(slot(k)); }
  bool shown(int k, const char* part) { return h.find(slot(k) + "/" + part)->active_self(); }
  // Adds up the active parts, so a slot with both the lock and the free button gives 2 and fails,
  // and a slot with none gives 0 and fails. The check does not stop the test: a state is still
  // returned, Locked when no other part is active.
  Shows shows(int k) {
    int parts =
        shown(k, "lockGroup") + shown(k, "btnFree") + shown(k, "btnVideo") + shown(k, "finish");
    EXPECT_EQ(parts, 1) << "slot " << k << " shows one state";
    if (shown(k, "finish")) return Shows::Taken;
    if (shown(k, "btnFree")) return Shows::Free;
    if (shown(k, "btnVideo")) return Shows::Video;
    return Shows::Locked;
  }
  // The card ids of the slots, top to bottom on screen.
  std::vector<int> idsTopDown() {
    std::vector<std::pair<float, int>> placed;
    // Heights grow upwards, so they are negated to sort the highest slot first: heights 0, -302
    // and -604 become 0, 302 and 604.
    for (int k = 0; k < 3; ++k)
      placed.emplace_back(-h.find(slot(k))->local_position().y, item(k)->data.id);
    std::ranges::sort(placed);
    std::vector<int> ids;
    for (auto& [y, id] : placed) ids.push_back(id);
    return ids;
  }

  // Shared with the close action, which may run while the fixture goes.
  std::shared_ptr<int> closed = std::make_shared<int>(0);
};

TEST_F(CrazyGiftTest, AFreshWeekShowsTheFirstThreeWithOnlyTheFirstUnlocked) {
  openLadder();
  EXPECT_EQ(idsTopDown(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(shows(0), Shows::Free);
  EXPECT_EQ(shows(1), Shows::Locked);
  EXPECT_TRUE(shown(1, "lockGroup/lockBtn/label")) << "a video card says why too";
  EXPECT_EQ(shows(2), Shows::Locked);
  EXPECT_TRUE(shown(2, "lockGroup/lockBtn/label"));
  // Only the amounts a card gives are shown: card 1 gives one hint.
  EXPECT_EQ(h.text(slot(0) + "/cells/hintCell/hint"), "x1");
  EXPECT_FALSE(shown(0, "cells/upsetCell"));
  EXPECT_FALSE(shown(0, "cells/bombCell"));
  EXPECT_EQ(storage().GetInt(G1_Tavoro_CrazyGift::kShownKey), 1);
}

TEST_F(CrazyGiftTest, NearTheEndTheLastThreeShowAndTheFirstNotTakenIsUnlocked) {
  // With eight of ten taken, three cards starting at the first open one would need a card 11. The
  // window stops at 8, 9, 10 instead, so a taken card stays in view.
  take({1, 2, 3, 4, 5, 6, 7, 8});
  openLadder();
  EXPECT_EQ(idsTopDown(), (std::vector<int>{8, 9, 10}));
  EXPECT_EQ(shows(0), Shows::Taken);
  EXPECT_EQ(shows(1), Shows::Free);
  EXPECT_EQ(shows(2), Shows::Locked);
}

TEST_F(CrazyGiftTest, AVideoCardCountsToItsNeedAndPaysOnTheLast) {
  // Card 1 is out of the way, so the window starts at card 2, a video card, already unlocked in
  // slot 0.
  take({1});
  openLadder();
  ASSERT_EQ(item(0)->data.id, 2);
  for (const char* progress : {"(1/3)", "(2/3)"}) {
    ASSERT_TRUE(h.tap(slot(0) + "/btnVideo"));
    h.run_for(0.35f);
    EXPECT_EQ(h.text(slot(0) + "/btnVideo/times"), progress);
    EXPECT_EQ(h.find(offer_test::kAward), nullptr);
  }
  ASSERT_TRUE(h.tap(slot(0) + "/btnVideo"));
  // The card is recorded as taken once the third video counts, before the player accepts the
  // reward panel.
  EXPECT_TRUE(crazy_gift::isTaken(crazy_gift::getCrazyRecord("", -1), 2));
  ASSERT_TRUE(takeAward());
  EXPECT_EQ(G1_Tavoro_Global::getPropNumByKey("hint"), 7);
  // Three taps on the button leave a single click event, followed by a single gain event.
  EXPECT_EQ(events(),
            (std::vector<std::string>{"click_crazh_gift_get2_once", "gain_crazh_gift_get2_once"}));
}

TEST_F(CrazyGiftTest, TakingACardSlidesTheLadder) {
  openLadder();
  // Heights before the tap, because the slide is checked as a distance from the starting place and
  // not against fixed positions.
  std::vector<float> before;
  for (int k = 0; k < 3; ++k) before.push_back(h.find(slot(k))->local_position().y);
  ASSERT_TRUE(h.tap(slot(0) + "/btnFree"));
  item(0)->btnCall("free");  // a second tap before the panel is up pays nothing more
  ASSERT_TRUE(takeAward());
  // Had the second call paid too, another panel would be up here or the hint count would be above
  // 6.
  EXPECT_EQ(h.find(offer_test::kAward), nullptr);
  EXPECT_EQ(G1_Tavoro_Global::getPropNumByKey("hint"), 6);

  h.run_for(0.3f);
  EXPECT_NEAR(eng::AlphaGroup::alpha_of(*h.find(slot(0))), 0, 0.05f) << "the taken card faded";
  h.run_for(1);
  // One step of the ladder is 302. The two remaining slots rise one step, and the taken slot drops
  // two, 604, to become the bottom one.
  EXPECT_FLOAT_EQ(h.find(slot(1))->local_position().y, before[1] + 302);
  EXPECT_FLOAT_EQ(h.find(slot(2))->local_position().y, before[2] + 302);
  EXPECT_FLOAT_EQ(h.find(slot(0))->local_position().y, before[0] - 604);
  // The faded node is used again for card 4, so it has to be fully visible once more.
  EXPECT_FLOAT_EQ(eng::AlphaGroup::alpha_of(*h.find(slot(0))), 1);
  EXPECT_EQ(idsTopDown(), (std::vector<int>{2, 3, 4}));
  EXPECT_EQ(item(0)->data.id, 4);
  EXPECT_EQ(shows(0), Shows::Locked) << "the new card arrives locked";
  EXPECT_EQ(shows(1), Shows::Video) << "the next card is unlocked";
  EXPECT_EQ(shows(2), Shows::Locked);
  EXPECT_EQ(h.find(slot(0))->sibling_index(), 2) << "it is the last slot now";
}

TEST_F(CrazyGiftTest, TakingTheLastCardMarksItAndMovesNothing) {
  take({1, 2, 3, 4, 5, 6, 7, 8, 9});
  openLadder();
  ASSERT_EQ(item(2)->data.id, 10);
  std::vector<float> before;
  // Noted to show that nothing slides: card 10 has no successor to bring in.
  for (int k = 0; k < 3; ++k) before.push_back(h.find(slot(k))->local_position().y);
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(h.tap(slot(2) + "/btnVideo"));
  ASSERT_TRUE(takeAward());
  // As long as the wait that lets the slide finish in the test above, so a wrong slide would show
  // in the heights.
  h.run_for(1);
  EXPECT_EQ(shows(2), Shows::Taken);
  for (int k = 0; k < 3; ++k) EXPECT_FLOAT_EQ(h.find(slot(k))->local_position().y, before[k]) << k;
  EXPECT_EQ(idsTopDown(), (std::vector<int>{8, 9, 10}));
}

TEST_F(CrazyGiftTest, OnMondayTheLadderStartsAgain) {
  now = at(2024, 5, 19, 22);  // Sunday night
  take({1, 2, 3});
  // Ten hours later, yet in a new week: the calendar week ends the record, not the time since the
  // cards were taken.
  now = at(2024, 5, 20, 8);
  openLadder();
  EXPECT_EQ(idsTopDown(), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(shows(0), Shows::Free);
}

TEST_F(CrazyGiftTest, TheCloseButtonRunsTheOpenersCloseAction) {
  openLadder();
  ASSERT_TRUE(h.tap(std::string(kCrazy) + "/panel/btnClose"));
  h.step();
  EXPECT_EQ(h.find(kCrazy), nullptr);
  EXPECT_EQ(*closed, 1);
}

// The album manager reads the shipped ladder with the project's key; a ladder that does not
// decrypt is logged and read as empty.
TEST_F(CrazyGiftTest, TheManagerReadsTheShippedLadderAndAnUnreadableOneAsEmpty) {
  ASSERT_TRUE(eng::config::load_folder(TAVORO_SOURCE_DIR "/config"));
  auto startManager = [this](const std::string& text) {
    eng::Node* node = h.world().create_root("albumHolder");
    // The text is set after the component is added but before the step, since the ladder is read
    // during that step.
    node->add_component<G1_Tavoro_AlbumMgr>()->crazyTxt = {"G1_Tavoro/config/crazyGift", text};
    h.step();
    return node;
  };
  eng::Node* shipped = startManager(*h.resources().load_text("G1_Tavoro/config/crazyGift"));
  // The ladder is a static member, so it can be read without the manager, and the second manager
  // below writes to the same one.
  const auto& ladder = G1_Tavoro_AlbumMgr::crazyConfig;
  ASSERT_GE(ladder.size(), 10u);
  std::set<int> ids;
  for (const videoGiftAward& card : ladder) {
    ids.insert(card.id);
    EXPECT_GT(card.hint + card.upset + card.bomb, 0) << card.id;
    EXPECT_TRUE(card.isFree() || card.videoCount > 0) << card.id;
  }
  EXPECT_EQ(ids.size(), ladder.size()) << "card ids are the record's keys";
  shipped->destroy();
  h.step();

  // Drops the messages of the first start, so the error found below comes from the second.
  h.clear_log();
  startManager("[{\"id\": 1}]");  // plain text where a cipher is expected
  // The shipped cards were in this list a moment ago, so a failed read has to clear it and not
  // just leave it alone.
  EXPECT_TRUE(G1_Tavoro_AlbumMgr::crazyConfig.empty());
  EXPECT_TRUE(logged(eng::log::Level::Error, "cannot decrypt"));
}

}  // namespace
