// Dialogs: the slide-and-fade over the dimming mask and its reverse, templates without a
// mask or a panel, the mask tap, Sure, a failure while closing, and the award notice built
// from its template.
#include "src/ui/dia_base.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/ui/alpha_group.h"
#include "engine/ui/image.h"
#include "src/ui/clear_ad_award.h"
#include "tests/ui/dialog_fixture.h"

namespace {

using dialog_test::DialogTest;

// The award notice comes from its template; the other tests build a bare dialog with make_dialog,
// drive it with run_for and read positions, alphas and callback counts in between. Opening and
// closing are both still under way after 0.15 s and over by 0.35 s, which is why these times
// recur.
class DiaBaseTest : public DialogTest {
 protected:
  // A dialog still open goes now, while the counters its close action writes exist.
  void TearDown() override {
    if (eng::Node* left = h.find("Canvas/dia")) left->destroy();
    // destroy() leaves the removal pending; the flush carries it out here, before the members of
    // this class go.
    h.world().flush_destroyed();
  }

  // A dialog under the Canvas with the children asked for; the panel rests at y = 0.
  G1_Tavoro_DiaBase* make_dialog(bool withMask, bool withPanel, bool closeMaskClose = false) {
    dia = canvas->add_child("dia");
    dia->rect().anchor_min = {0, 0};
    dia->rect().anchor_max = {1, 1};
    dia->rect().size_delta = {0, 0};
    if (withMask) {
      eng::Node* mask = dia->add_child("mask");
      // The mask copies the stretched rect, so it covers the whole dialog and a tap on it has an
      // area to land on.
      mask->rect() = dia->rect();
      mask->add_component<eng::Image>();
    }
    if (withPanel) dia->add_child("panel")->set_size({400, 300});
    // The raw pointer stays usable for the caller after the node takes ownership below. The fields
    // are filled in before that, so the component already has its callbacks when it is attached.
    auto* base = std::make_unique<G1_Tavoro_DiaBase>().release();
    base->closeMaskClose = closeMaskClose;
    base->readyCloseAct = [this] { ++readyClosed; };
    base->closeAct = [this] { ++closed; };
    dia->add_component(std::unique_ptr<eng::Component>(base));
    return base;
  }
  // make_dialog adds no AlphaGroup, so these helpers work only once the dialog has run and only
  // for a child that was asked for.
  float mask_alpha() { return dia->find("mask")->get_component<eng::AlphaGroup>()->alpha; }
  float panel_alpha() { return dia->find("panel")->get_component<eng::AlphaGroup>()->alpha; }
  float panel_y() { return dia->find("panel")->local_position().y; }
  // Looks the node up by path, because dia may point to a node that is already destroyed.
  bool dia_gone() { return h.find("Canvas/dia") == nullptr; }

  eng::Node* dia = nullptr;
  int readyClosed = 0;
  int closed = 0;
};

TEST_F(DiaBaseTest, SlidesAndFadesInOverTheMaskAndClosesWithTheReverse) {
  G1_Tavoro_Global::screenRect = {0, 0, 720, 1560};
  G1_Tavoro_DiaBase* base = make_dialog(true, true);
  h.run_for(0.15f);
  EXPECT_EQ(dia->size().x, 720);
  EXPECT_EQ(dia->size().y, 1560);
  EXPECT_GT(panel_y(), 0);
  EXPECT_LT(panel_y(), G1_Tavoro_DiaBase::kSlide);
  EXPECT_GT(panel_alpha(), 0.01f);
  EXPECT_LT(panel_alpha(), 1);
  EXPECT_GT(mask_alpha(), 0);
  EXPECT_LT(mask_alpha(), base->maskAlpha);
  h.run_for(0.2f);
  EXPECT_FLOAT_EQ(panel_y(), 0);
  EXPECT_FLOAT_EQ(panel_alpha(), 1);
  EXPECT_FLOAT_EQ(mask_alpha(), 0.65f);

  base->closeDia();
  base->closeDia();  // a double tap closes once
  // readyCloseAct runs within closeDia itself, before any frame. closeAct waits for the reverse to
  // end, so closed is still 0 halfway through and 1 after 0.35 s.
  EXPECT_EQ(readyClosed, 1);
  h.run_for(0.15f);
  EXPECT_GT(panel_y(), 0);
  EXPECT_LT(panel_alpha(), 1);
  EXPECT_GT(panel_alpha(), 0);
  EXPECT_LT(mask_alpha(), 0.65f);
  EXPECT_GT(mask_alpha(), 0);
  EXPECT_EQ(closed, 0);
  h.run_for(0.2f);
  EXPECT_TRUE(dia_gone());
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(readyClosed, 1);
  EXPECT_EQ(played("btn"), 1);
  // Opening sent one false and closing one true; the second closeDia added no third entry.
  EXPECT_EQ(autoHidePartic, (std::vector<bool>{false, true}));
}

TEST_F(DiaBaseTest, ADialogWithoutMaskOrPanelStillOpensAndCloses) {
  struct Case {
    bool mask, panel;
  };
  for (Case c : {Case{false, true}, Case{true, false}, Case{false, false}}) {
    SCOPED_TRACE(testing::Message() << "mask " << c.mask << ", panel " << c.panel);
    // The counter belongs to the fixture and runs on across the cases, so each case starts it from
    // 0.
    closed = 0;
    G1_Tavoro_DiaBase* base = make_dialog(c.mask, c.panel);
    h.run_for(0.35f);
    if (c.mask) {
      EXPECT_FLOAT_EQ(mask_alpha(), 0.65f);
    }
    if (c.panel) {
      EXPECT_FLOAT_EQ(panel_alpha(), 1);
    }
    base->closeDia();
    h.run_for(0.35f);
    EXPECT_TRUE(dia_gone());
    EXPECT_EQ(closed, 1);
  }
}

TEST_F(DiaBaseTest, MaskTapClosesOnlyWhenAskedAndOnceAfterBeingShownAgain) {
  int maskCalls = 0;
  G1_Tavoro_DiaBase* kept = make_dialog(true, true, false);
  kept->closeMaskCall = [&] { ++maskCalls; };
  h.run_for(0.35f);
  h.pointer().tap(*h.find("Canvas/dia/mask"));
  h.run_for(0.35f);
  EXPECT_FALSE(dia_gone());
  EXPECT_EQ(maskCalls, 0);
  // The next dialog takes the same path, Canvas/dia, so this one has to be gone first; the step
  // completes the removal.
  dia->destroy();
  h.step();

  G1_Tavoro_DiaBase* closing = make_dialog(true, true, true);
  closing->closeMaskCall = [&] { ++maskCalls; };
  dia->set_active(false);
  dia->set_active(true);  // enabled again: still one listener on the mask
  h.run_for(0.35f);
  ASSERT_TRUE(h.tap("Canvas/dia/mask"));
  h.run_for(0.35f);
  EXPECT_TRUE(dia_gone());
  // One tap gives one call, although the dialog was switched off and on. The first dialog's tap
  // added nothing, as its closeMaskClose is false.
  EXPECT_EQ(maskCalls, 1);
  EXPECT_TRUE(loggedCount(eng::log::Level::Info, "closeMaskClose:true"));
}

TEST_F(DiaBaseTest, SureRunsItsActionOnceAndKeepsTheDialogOpen) {
  G1_Tavoro_DiaBase* base = make_dialog(true, true);
  int sure = 0;
  base->sureFun = [&] { ++sure; };
  base->Sure();
  base->Sure();
  h.run_for(0.35f);
  EXPECT_EQ(sure, 1);
  EXPECT_FALSE(dia_gone());
}

TEST_F(DiaBaseTest, AFailureWhileClosingIsLoggedWithTheDialogsNameAndNotPassedOn) {
  struct Case {
    std::function<void()> fail;
    const char* logged;
  };
  // The text of a std::exception is appended after a colon; a thrown int carries none, so its line
  // ends at "failed".
  const Case cases[] = {
      {[] { throw std::runtime_error("no reward left"); }, "closeDia dia failed: no reward left"},
      {[] { throw 7; }, "closeDia dia failed"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.logged);
    G1_Tavoro_DiaBase* base = make_dialog(true, true);
    h.run_for(0.35f);
    // Replaced only after the dialog has opened, so the failure can come from nothing but the
    // closing.
    base->readyCloseAct = c.fail;
    // logged() looks for a substring, and the second case's text is also the start of the first
    // case's line. Without clearing, the second case could pass on the line left by the first.
    h.clear_log();
    EXPECT_NO_THROW(base->closeDia());
    EXPECT_TRUE(logged(eng::log::Level::Error, c.logged));
    dia->destroy();
    h.step();
  }
}

TEST_F(DiaBaseTest, AwardNoticePlaysRewardAndClosesOnce) {
  eng::Node* notice = open("awardGetPanel_clearAd");
  ASSERT_NE(notice, nullptr);
  auto* award = notice->get_component<G1_Tavoro_ClearAdAward>();
  ASSERT_NE(award, nullptr);
  ASSERT_NE(award->i18nLab.get(), nullptr);
  award->i18nLab->init("invite_day_num", {"3"});
  h.run_for(0.35f);
  EXPECT_EQ(h.text("Canvas/awardGetPanel_clearAd/panel/day"), "3天");
  EXPECT_EQ(played("reward"), 1);

  int closeCalls = 0;
  award->closeCall = [&] { ++closeCalls; };
  award->close();
  award->close();  // a double tap
  // A single step removes the notice, where the dialogs above need their 0.35 s reverse.
  h.step();
  EXPECT_EQ(closeCalls, 1);
  EXPECT_EQ(h.find("Canvas/awardGetPanel_clearAd"), nullptr);

  eng::Node* again = open("awardGetPanel_clearAd");
  ASSERT_NE(again, nullptr);
  again->get_component<G1_Tavoro_ClearAdAward>()->closeCall = [&] { ++closeCalls; };
  h.run_for(0.35f);
  ASSERT_TRUE(h.tap("Canvas/awardGetPanel_clearAd/panel/btnOk"));
  // One call from the first notice and one from this button make 2.
  EXPECT_EQ(closeCalls, 2);
}

}  // namespace
