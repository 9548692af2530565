// The stamina dialog built from its template: what it shows, refilling by video, the invite
// rewards with their two notices, closing, and the invite part's buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "src/resources/stamina_add.h"
#include "src/sdk/platform/sdk_manager.h"
#include "tests/resources/stamina_fixture.h"

namespace {

using stamina_test::kMinute;
using stamina_test::StaminaTest;

// Drives the stamina dialog as a player would: a test stores a record, opens the dialog, taps a
// button or calls btnCall, then compares the stored values with what the panel and the award
// notices show. Invite rewards come in two stages, a notice for the higher maximum and, once that
// is taken, one for the units. Frames and the stamina clock are separate: h.run_for plays
// animations and callbacks, while recovery time passes when a test changes now.
class StaminaAddTest : public StaminaTest {
 protected:
  static constexpr const char* kDia = "Canvas/staminaAddDia";

  // The dialog, open and past its first frames (the invite list has answered).
  G1_Tavoro_StaminaAdd* open_dialog() {
    eng::Node* node = open("staminaAddDia");
    if (!node) return nullptr;
    h.run_for(0.5f);
    return node->get_component<G1_Tavoro_StaminaAdd>();
  }
  std::string dia_text(const std::string& path) {
    return h.text(std::string(kDia) + "/panel/" + path);
  }
  // Reads the node's own flag, not that of its parents, so a button inside a hidden part can still
  // count as shown. The path must name an existing node.
  bool dia_shown(const std::string& path) {
    return h.find(std::string(kDia) + "/panel/" + path)->active_self();
  }
  bool tap_in_dia(const std::string& path) { return h.tap(std::string(kDia) + "/panel/" + path); }
  // The award notices keep the template name they were opened by, "stamina/..." (no path
  // reaches them), so they are looked up among the Canvas's children.
  std::vector<eng::Node*> notices(const char* name) {
    // A notice that is being destroyed stays among the children for a while, so it is skipped here
    // and a notice just taken does not count as open.
    std::vector<eng::Node*> found;
    for (const auto& child : canvas->children())
      if (child->name() == std::string("stamina/") + name && !child->destroying())
        found.push_back(child.get());
    return found;
  }
  eng::Node* notice(const char* name) {
    auto found = notices(name);
    return found.empty() ? nullptr : found.front();
  }
  std::string notice_text(const char* name, const char* path) {
    eng::Node* label = notice(name) ? notice(name)->find(std::string("panel/") + path) : nullptr;
    auto* text = label ? label->get_component<eng::Text>() : nullptr;
    return text ? text->text : "<none>";
  }
  // Clicks the button component directly, because the slash in the notice's name rules out a tap
  // by path. The step afterwards lets the notice go and the following one open.
  void take_notice(const char* name) {
    ASSERT_NE(notice(name), nullptr) << name;
    notice(name)->find("panel/btnOk")->get_component<eng::Button>()->click();
    h.step();
  }
  bool dia_open() { return h.find(kDia) != nullptr; }
};

TEST_F(StaminaAddTest, ShowsUnitsAndCountdownAndTheInvitedFriendsAsStars) {
  // The last recovery was 20 minutes ago and a unit takes 30, which leaves the 10:00 expected
  // below.
  store_record(2, 20);
  G1_Tavoro_StaminaAdd* dia = open_dialog();
  ASSERT_NE(dia, nullptr);
  EXPECT_EQ(dia_text("heart/valLab"), "2");
  EXPECT_FALSE(dia_shown("heart/unlimit"));
  EXPECT_EQ(dia_text("timeLab"), "10:00");
  // Both moves are needed: now changes the remaining time, and the second of frames lets the
  // dialog refresh its label.
  now += 1;
  h.run_for(1.0f);
  EXPECT_EQ(dia_text("timeLab"), "09:59");

  // The desktop platform answers with two friends invited for stamina.
  EXPECT_EQ(dia->addLifesNum, 2);
  for (int slot = 1; slot <= 5; ++slot) {
    SCOPED_TRACE(slot);
    eng::Node* star =
        h.find(std::string(kDia) + "/panel/invite/slots/slot" + std::to_string(slot) + "/star");
    EXPECT_EQ(star->active_self(), slot <= 2);
    if (slot <= 2) {
      EXPECT_EQ(star->local_scale(), (eng::Vec2{1, 1}));
    }
  }
  // Two friends have been invited and none rewarded yet, so of the three buttons the award button
  // is the one on show.
  EXPECT_TRUE(dia_shown("invite/btnGetAward"));
  EXPECT_FALSE(dia_shown("invite/btnInvite"));
  EXPECT_FALSE(dia_shown("invite/btnFinish"));
}

TEST_F(StaminaAddTest, TwoRewardedInvitesRaiseTheMaximumToSevenAndGiveTwoUnits) {
  store_record(2, 0);
  ASSERT_NE(open_dialog(), nullptr);
  ASSERT_TRUE(tap_in_dia("invite/btnGetAward"));
  h.step();
  ASSERT_NE(notice("awardGetPanel_staminamaxadd"), nullptr);
  EXPECT_EQ(notice_text("awardGetPanel_staminamaxadd", "from/num"), "5");
  EXPECT_EQ(notice_text("awardGetPanel_staminamaxadd", "to/num"), "7");
  EXPECT_EQ(notice_text("awardGetPanel_staminamaxadd", "desc"), "体力上限+2");
  // Both invite counts are stored as soon as the first notice opens, but the units still stand at
  // 2. They are added when that notice is taken, giving 2 + 2 = 4 under the new maximum of 5 + 2 =
  // 7.
  EXPECT_EQ(storage().GetInt("lifes_invite_num"), 2);
  EXPECT_EQ(storage().GetInt("lifes_invite_num_award_record"), 2);
  EXPECT_FALSE(dia_shown("invite/btnGetAward"));
  EXPECT_TRUE(dia_shown("invite/btnInvite"));
  EXPECT_EQ(stored_record()["val"], 2);

  take_notice("awardGetPanel_staminamaxadd");
  EXPECT_EQ(notice("awardGetPanel_staminamaxadd"), nullptr);
  ASSERT_NE(notice("awardGetPanel_staminaadd"), nullptr);
  EXPECT_EQ(notice_text("awardGetPanel_staminaadd", "heart/num"), "+2");
  EXPECT_EQ(notice_text("awardGetPanel_staminaadd", "desc"), "体力+2");
  EXPECT_EQ(stored_record()["val"], 4);
  EXPECT_EQ(G1_Tavoro_Stamina::maxlimit, 7);
}

TEST_F(StaminaAddTest, WithStaminaOffTheInviteRewardLeavesTheStoredRecordAlone) {
  store_record(2, 0);
  G1_Tavoro_StaminaAdd* dia = open_dialog();
  ASSERT_NE(dia, nullptr);
  // A read now would recover a unit and move the time the next one is counted from.
  now += 40 * kMinute;
  // Switched off after the dialog has opened, since the opening itself needs a running stamina
  // system. The text is copied right after, so the comparison at the end catches a changed time as
  // well as a changed unit count.
  G1_Tavoro_Global::module_lifes = false;
  const std::string record = stored_text();
  dia->btnCall("getAward");
  h.step();
  ASSERT_NE(notice("awardGetPanel_staminamaxadd"), nullptr);
  EXPECT_EQ(notice_text("awardGetPanel_staminamaxadd", "from/num"), "5");
  EXPECT_EQ(notice_text("awardGetPanel_staminamaxadd", "to/num"), "7");
  EXPECT_EQ(storage().GetInt("lifes_invite_num"), 2);
  EXPECT_EQ(stored_text(), record);
}

TEST_F(StaminaAddTest, ASecondTapBeforeTheNoticeOpensRewardsTheFriendsOnce) {
  store_record(1, 0);
  G1_Tavoro_StaminaAdd* dia = open_dialog();
  ASSERT_NE(dia, nullptr);
  // Both calls come before a frame has run, so the first notice cannot yet cover the button. The
  // reward must be settled within the first call: 1 + 2 = 3 units, not 5.
  dia->btnCall("getAward");
  dia->btnCall("getAward");
  h.step();
  // The second step gives a duplicate notice time to appear before they are counted.
  h.step();
  ASSERT_EQ(notices("awardGetPanel_staminamaxadd").size(), 1u);
  take_notice("awardGetPanel_staminamaxadd");
  EXPECT_EQ(stored_record()["val"], 3);
  EXPECT_EQ(storage().GetInt("lifes_invite_num"), 2);
}

TEST_F(StaminaAddTest, WatchedVideoGivesAUnitAndTheDialogClosesOnceStaminaIsFull) {
  store_record(3, 0);
  ASSERT_NE(open_dialog(), nullptr);
  ASSERT_TRUE(tap_in_dia("btnRecover"));
  h.step();
  EXPECT_EQ(stored_record()["val"], 4);
  ASSERT_NE(notice("awardGetPanel_staminaadd"), nullptr);
  EXPECT_EQ(notice_text("awardGetPanel_staminaadd", "desc"), "体力+1");
  // At 4 of 5 units the dialog must stay open, even after a wait long enough to show a delayed
  // closing.
  h.run_for(1.1f);
  EXPECT_TRUE(dia_open());

  take_notice("awardGetPanel_staminaadd");
  ASSERT_TRUE(tap_in_dia("btnRecover"));
  EXPECT_EQ(stored_record()["val"], 5);
  // The second video brings the units to the maximum of 5, and the dialog then closes by itself,
  // without its notice being taken.
  h.run_for(1.5f);
  EXPECT_FALSE(dia_open());
}

TEST_F(StaminaAddTest, VideoNotWatchedGivesNothing) {
  store_record(3, 0);
  // The platform is switched to the recording one and told to skip videos before the tap asks for
  // one; with the default platform the video counts as watched.
  CorvaneSDKManager::GetInstance().platformString = "test";
  platform->videos = tavoro_test::RecordingPlatform::Videos::Skipped;
  ASSERT_NE(open_dialog(), nullptr);
  ASSERT_TRUE(tap_in_dia("btnRecover"));
  h.run_for(0.5f);
  EXPECT_EQ(stored_record()["val"], 3);
  EXPECT_EQ(notice("awardGetPanel_staminaadd"), nullptr);
}

TEST_F(StaminaAddTest, OpenedAtFullOrUnlimitedStaminaClosesItself) {
  for (std::int32_t unlimitedFor : {0, 600}) {
    SCOPED_TRACE(unlimitedFor);
    // The first round stores 5 units, the full maximum. The second stores 0 units with an
    // unlimited period ending in 600 seconds, so there it is the period alone that closes the
    // dialog.
    store_record(unlimitedFor ? 0 : 5, 0, unlimitedFor ? now + unlimitedFor : 0);
    // Uses open, not open_dialog, because the latter reads the node after half a second, by which
    // time this dialog has closed.
    ASSERT_NE(open("staminaAddDia"), nullptr);
    h.run_for(0.5f);
    EXPECT_FALSE(dia_open());
  }
}

TEST_F(StaminaAddTest, CloseTellsTheOpenerAndClosesTheDialog) {
  store_record(0, 0);
  G1_Tavoro_StaminaAdd* dia = open_dialog();
  ASSERT_NE(dia, nullptr);
  int cancelled = 0;
  dia->cancelCall = [&] { ++cancelled; };
  ASSERT_TRUE(tap_in_dia("closeBtn"));
  // Checked before a frame runs: the callback comes with the tap itself, ahead of the closing.
  EXPECT_EQ(cancelled, 1);
  h.run_for(0.5f);
  EXPECT_FALSE(dia_open());
}

TEST_F(StaminaAddTest, WithoutTheInvitePartThePanelIsShorter) {
  store_record(0, 0);
  G1_Tavoro_StaminaAdd* dia = open_dialog();
  ASSERT_NE(dia, nullptr);
  // The width is taken beforehand, since hiding the invite part may change the height alone.
  float width = dia->panelRect->size().x;
  dia->hideInvite();
  EXPECT_FALSE(dia_shown("invite"));
  EXPECT_EQ(dia->panelRect->size(), (eng::Vec2{width, 550}));
}

TEST_F(StaminaAddTest, InviteButtonsFollowTheFriendsCountedAndRewarded) {
  store_record(0, 0);
  G1_Tavoro_StaminaAdd* dia = open_dialog();
  ASSERT_NE(dia, nullptr);
  struct Case {
    std::int32_t invited;  // addLifesNum
    std::int32_t counted;  // "lifes_invite_num"
    std::int32_t awarded;  // "lifes_invite_num_award_record"
    bool canGet;
    const char* button;
  };
  // In {2, 0, 2} the count says 0 while the award record says 2, and no award is offered, so
  // friends already rewarded are not paid again when the count lags. With 5 invited the finish
  // button waits until the fifth is rewarded.
  const Case cases[] = {
      {0, 0, 0, false, "btnInvite"}, {2, 1, 1, true, "btnGetAward"}, {2, 2, 2, false, "btnInvite"},
      {2, 0, 2, false, "btnInvite"}, {5, 5, 5, false, "btnFinish"},  {5, 3, 3, true, "btnGetAward"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.invited << " invited, " << c.counted << " counted, "
                                    << c.awarded << " awarded");
    dia->addLifesNum = c.invited;
    set_invites(c.counted, c.awarded);
    EXPECT_EQ(dia->checkCanGet(c.invited), c.canGet);
    dia->updateBtn();
    for (const char* button : {"btnInvite", "btnGetAward", "btnFinish"})
      EXPECT_EQ(dia_shown(std::string("invite/") + button), std::string(button) == c.button)
          << button;
  }
  dia->addLifesNum = 4;
  // The first call goes from 4 to 5; the second must stop there, as there are five slots.
  dia->btnCall("testadd");
  dia->btnCall("testadd");
  EXPECT_EQ(dia->addLifesNum, 5);
}

TEST_F(StaminaAddTest, StarsOfFriendsNotYetRewardedPulse) {
  store_record(0, 0);
  // One of the two friends the platform reports is marked as rewarded, so slot 1 must rest and
  // slot 2 pulse.
  set_invites(1, 1);
  ASSERT_NE(open_dialog(), nullptr);
  eng::Node* rewarded = h.find(std::string(kDia) + "/panel/invite/slots/slot1");
  eng::Node* waiting = h.find(std::string(kDia) + "/panel/invite/slots/slot2");
  float largest = 1;
  for (int frame = 0; frame < 90; ++frame) {
    h.step();
    EXPECT_EQ(rewarded->local_scale(), (eng::Vec2{1, 1}));
    // The peak is kept because a pulse swings back: the scale on the last frame could be near 1
    // again.
    largest = std::max(largest, waiting->local_scale().x);
  }
  EXPECT_GT(largest, 1.05f);
}

TEST_F(StaminaAddTest, InviteSharesForStamina) {
  store_record(0, 0);
  ASSERT_NE(open_dialog(), nullptr);
  set_invites(2, 2);
  G1_Tavoro_StaminaAdd* dia = h.find(kDia)->get_component<G1_Tavoro_StaminaAdd>();
  // The counts were changed behind the open dialog, so it has to read them again before the invite
  // button replaces the award button.
  dia->updateBtn();
  h.clear_log();
  ASSERT_TRUE(tap_in_dia("invite/btnInvite"));
  EXPECT_TRUE(
      loggedCount(eng::log::Level::Info, "shareTo action:invite location:lifes isInvite:1"));
}

}  // namespace
