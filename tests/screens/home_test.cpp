// The home screen through its real scene: the level, the entries by level and switches,
// the challenge entry and its players' count, starting a level through the stamina gate,
// the free coins, the debug control and the first-visit events.
#include "src/screens/home.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "engine/core/random.h"
#include "home_fixture.h"
#include "src/features/gift_box.h"
#include "src/features/gift_box_data.h"
#include "src/resources/award_get_panel.h"
#include "src/sdk/adapter/mo_tool.h"

namespace home_test {
namespace {

// Drives the home screen as a player would and checks what its scene, the store, the platform's
// event counts and the game's global switches say afterwards. A test first sets its switches and
// stored records, then calls openHome, which stores the level, loads the scene and runs one frame,
// so that the screen finds them when it starts. What changes after that shows through
// updateBtnShow, a timer of the screen or a new load. Time of day comes from the fixture's clock,
// which stands still while frames run, so timers and the date are moved separately.
class HomeScreenTest : public HomeTest {
 protected:
  HomeScreenTest() {
    // Leaves stamina and invitations off, so a test that needs either one turns it on in its own
    // body, after this call and before openHome.
    startedUp();
    // Today's free spin is taken, so that the turntable does not open over the screen.
    storage().SetString(G1_Tavoro_Global::localKey::TURNTABLE_FREE_DAY, MO_Tool::getTodayDate(),
                        false);
  }

  // Wires the side entries that the home scene leaves unset (no dialog of the game opens
  // behind them) to their hidden scene objects.
  void wireSideEntries() {
    // home() dereferences the component of the scene now loaded, so this must follow openHome, and
    // must be repeated after each new load, which brings a new component with its own fields. The
    // final updateBtnShow applies the level and the switches to the entries just wired.
    G1_Tavoro_Home& screen = home();
    screen.btnAlbum = h.find("Canvas/sideLeft/btnAlbum");
    screen.btnInvitePage = h.find("Canvas/sideLeft/btnInvitePage");
    screen.updateBtnShow();
  }
  int staminaUnits() {
    // Called for its effect on the static curNum, so the returned record is dropped; reading
    // curNum first could give an outdated count.
    G1_Tavoro_Stamina::GetData();
    return G1_Tavoro_Stamina::curNum;
  }
};

TEST_F(HomeScreenTest, ShowsTheLevelAndSendsTheFirstVisitOnce) {
  openHome(12);
  EXPECT_EQ(h.text("Canvas/levelCard/levelLab"), "12");
  EXPECT_EQ(G1_Tavoro_Global::backHomeTimes, 1);
  EXPECT_EQ(platform->count("start_game"), 1);
  EXPECT_EQ(platform->count("show_mainpage"), 1);
  EXPECT_EQ(platform->count("registration"), 1);

  // Loads the scene directly because the stored level stays the same. This second visit raises
  // backHomeTimes from 1 to 2 and sends show_mainpage again, but not start_game.
  h.load_scene("G1_Tavoro_Home");
  frame();
  EXPECT_EQ(G1_Tavoro_Global::backHomeTimes, 2);
  EXPECT_EQ(platform->count("start_game"), 1) << "only the run's first visit";
  EXPECT_EQ(platform->count("show_mainpage"), 2);
}

TEST_F(HomeScreenTest, AFiveDigitLevelIsScaledDown) {
  openHome(10000);
  EXPECT_EQ(h.text("Canvas/levelCard/levelLab"), "10000");
  EXPECT_FLOAT_EQ(h.find("Canvas/levelCard/levelLab")->local_scale().x, 0.9f);
}

TEST_F(HomeScreenTest, TheStartButtonPulsesAfterAPause) {
  openHome(3);
  eng::Node* start = h.find("Canvas/btnStart");
  h.run_for(1.2f);
  EXPECT_FLOAT_EQ(start->local_scale().x, 1) << "still in its pause";
  // The first 0.1 s uses up the rest of the pause and the next 0.6 s is the growth to 1.05; the
  // 0.6 s after that brings the button back to 1. The tolerance of 0.005 is a tenth of the swing
  // and absorbs the offset of a frame or so.
  h.run_for(0.1f + 0.6f);
  EXPECT_NEAR(start->local_scale().x, 1.05f, 0.005f);
  h.run_for(0.6f);
  EXPECT_NEAR(start->local_scale().x, 1, 0.005f);
}

TEST_F(HomeScreenTest, EntriesFollowTheLevelAndTheSwitches) {
  struct Case {
    int level;
    bool albumGot, albumOn, invite;
    bool turntable, album, invitePage, challenge;
  };
  // The rows sit on both sides of each limit: the turntable is missing at level 2 and there at 3,
  // the challenge is missing at 59 and there at 60. The album needs both its stored flag and its
  // switch, so the rows with just one of them hide it.
  for (const Case& c : {
           Case{1, false, true, false, false, false, false, false},
           Case{2, true, false, false, false, false, false, false},
           Case{3, true, true, false, true, true, false, false},
           Case{59, false, true, true, true, false, true, false},
           Case{60, false, false, false, true, false, false, true},
       }) {
    SCOPED_TRACE(testing::Message() << "level " << c.level);
    // The flag and both switches outlive a scene load, so each row sets all three, or it would
    // inherit those of the row before.
    storage().SetInt("album_first_get", c.albumGot ? 1 : 0);
    G1_Tavoro_Global::showAlbumSystem = c.albumOn;
    G1_Tavoro_Global::module_invite = c.invite;
    openHome(c.level);
    wireSideEntries();
    EXPECT_TRUE(active("Canvas/sideRight/btnGetCoin"));
    EXPECT_EQ(active("Canvas/sideLeft/btnTurntable"), c.turntable);
    EXPECT_EQ(active("Canvas/sideLeft/btnAlbum"), c.album);
    EXPECT_EQ(active("Canvas/sideLeft/btnInvitePage"), c.invitePage);
    EXPECT_EQ(active("Canvas/challEntry"), c.challenge);
  }
}

TEST_F(HomeScreenTest, TheEntriesOfSwitchedOnFeaturesShow) {
  G1_Tavoro_Global::module_invite = true;
  G1_Tavoro_Global::showAlbumSystem = true;
  storage().SetInt("album_first_get", 1);
  openHome(100);
  for (const char* entry : {"Canvas/sideLeft/btnAlbum", "Canvas/sideLeft/btnInvitePage",
                            "Canvas/challEntry", "Canvas/topBar/setting"})
    EXPECT_TRUE(active(entry)) << entry;
}

TEST_F(HomeScreenTest, TheAlbumEntryAppearsOnceAPictureGiftWasOpenedAndOpensTheAlbum) {
  G1_Tavoro_Global::showAlbumSystem = true;
  openHome(10);
  EXPECT_FALSE(active("Canvas/sideLeft/btnAlbum"));
  storage().SetInt("album_first_get", 1);
  // Storing the flag does not refresh a screen that is already open; this call reads it again
  // without a new load.
  home().updateBtnShow();
  ASSERT_TRUE(h.tap("Canvas/sideLeft/btnAlbum"));
  h.step();
  EXPECT_NE(h.find("Canvas/albumPage/scroll/view/content/1"), nullptr)
      << "the home scene brings the album's table";
  EXPECT_EQ(played("btn"), 1);
}

TEST_F(HomeScreenTest, TheChallengeEntryShowsWhetherTodaysChallengeWasPassed) {
  const std::string today = MO_Tool::getTodayDate();
  struct Case {
    const char* passDate;
    const char* clickDate;
    bool chall, challed, dot;
  };
  // The word today is replaced by the real date below, since a constant row cannot know it. A pass
  // on an earlier day counts as none, and a click today removes the dot while the challenge stays
  // open.
  for (const Case& c : {
           Case{"", "", true, false, true},
           Case{"2001-01-01", "", true, false, true},
           Case{"", "today", true, false, false},
           Case{"today", "today", false, true, false},
       }) {
    SCOPED_TRACE(testing::Message() << c.passDate << " / " << c.clickDate);
    auto date = [&](std::string_view d) { return d == "today" ? today : std::string(d); };
    storage().SetString("chall_pass_date", date(c.passDate));
    storage().SetString("chall_click_dot", date(c.clickDate));
    openHome(60);
    EXPECT_EQ(active("Canvas/challEntry/btnChall"), c.chall);
    EXPECT_EQ(active("Canvas/challEntry/btnChalled"), c.challed);
    // The dot is a child of btnChall, so once that button is hidden the dot is inactive in the
    // hierarchy whatever its own state.
    if (c.chall) {
      EXPECT_EQ(active("Canvas/challEntry/btnChall/challDot"), c.dot);
    }
  }
}

TEST_F(HomeScreenTest, TheChallengeFollowsItsUnlockLevelAndSwitch) {
  // Set before the load, so that level 30 is enough here; the switch turned off below then hides
  // the entry although the level still qualifies.
  G1_Tavoro_Global::todayChallUnlockLevel = 30;
  openHome(30);
  EXPECT_TRUE(active("Canvas/challEntry"));
  G1_Tavoro_Global::module_dayChall = false;
  home().updateBtnShow();
  EXPECT_FALSE(active("Canvas/challEntry"));
}

TEST_F(HomeScreenTest, ThePlayersCountFollowsTheHourAndStaysWithinAMinute) {
  G1_Tavoro_Home& screen = openHome(60);
  struct Case {
    int hour, minute;
    int low, high;
  };
  // The count is a fixed sum for the hours gone by plus a varying amount for each minute, so the
  // range is a single value at minute 0 and widens by 3 a minute. At 9:05 it runs from 32181 + 805
  // = 32986 to 32181 + 820 = 33001.
  for (const Case& c : {
           Case{0, 0, 0, 0},
           Case{1, 0, 5030, 5030},
           Case{0, 1, 80, 83},
           Case{9, 5, 32181 + 5 * 161, 32181 + 5 * 164},
           Case{23, 59, 222625 + 59 * 168, 222625 + 59 * 171},
       }) {
    SCOPED_TRACE(testing::Message() << c.hour << ":" << c.minute);
    timeOfDay(c.hour, c.minute);
    std::string first = screen.getChallNumLab();
    int count = std::stoi(first);
    EXPECT_GE(count, c.low);
    EXPECT_LE(count, c.high);
    // The record is hour:minute@count without leading zeros, so one minute past midnight is stored
    // under 0:1.
    EXPECT_EQ(storage().GetString("chall_today_people_num"),
              std::to_string(c.hour) + ":" + std::to_string(c.minute) + "@" + first);
    EXPECT_EQ(screen.getChallNumLab(), first) << "the same minute repeats the stored count";
  }
}

// A seeded run plays the same boards at any time of day.
TEST_F(HomeScreenTest, ThePlayersCountTakesNothingOfTheGamesRandomSequence) {
  G1_Tavoro_Home& screen = openHome(60);
  // Both calls start from the same seed, and the different minutes keep the second from reusing
  // the first one's stored count. If the count drew from the game's sequence once per minute, the
  // next value would come after 1 draw in one case and 59 in the other.
  auto nextDrawAt = [&](int minute) {
    timeOfDay(23, minute);
    eng::random::seed(7);
    std::ignore = screen.getChallNumLab();
    return eng::random::value();
  };
  EXPECT_EQ(nextDrawAt(1), nextDrawAt(59));
}

// The count kept at 10:05 must not stand for 0:05, whose key it contains.
TEST_F(HomeScreenTest, APlayersCountOfAnotherMinuteIsNotReused) {
  G1_Tavoro_Home& screen = openHome(60);
  storage().SetString("chall_today_people_num", "10:5@43000");
  timeOfDay(0, 5);
  // At 0:05 the count is at most 5 * 83 = 415, so a reused 43000 would fail here.
  EXPECT_LE(std::stoi(screen.getChallNumLab()), 5 * 83);
  // Overwrites the record the call above has just stored. Text without the expected form must lead
  // to a new count, not to an error.
  storage().SetString("chall_today_people_num", "damaged");
  EXPECT_LE(std::stoi(screen.getChallNumLab()), 5 * 83);
}

TEST_F(HomeScreenTest, ThePlayersCountRefreshesAfterASecondAndThenEveryMinute) {
  timeOfDay(1, 0);
  openHome(60);
  EXPECT_EQ(h.text("Canvas/challEntry/people/challNum"), "5030");
  // Only the clock moves here, from a time that gives 5030 to one that gives 0, so the label shows
  // exactly when the screen refreshes.
  timeOfDay(0, 0);
  h.run_for(0.5f);
  EXPECT_EQ(h.text("Canvas/challEntry/people/challNum"), "5030");
  h.run_for(0.6f);
  EXPECT_EQ(h.text("Canvas/challEntry/people/challNum"), "0");
  timeOfDay(1, 0);
  // About 59.1 s after opening, the second refresh, due at about 61 s, is still to come; the 2 s
  // below pass it.
  h.run_for(58);
  EXPECT_EQ(h.text("Canvas/challEntry/people/challNum"), "0");
  h.run_for(2);
  EXPECT_EQ(h.text("Canvas/challEntry/people/challNum"), "5030");
}

TEST_F(HomeScreenTest, PlayStartsTheLevelWithStaminaOff) {
  openHome(5);
  ASSERT_TRUE(h.tap("Canvas/btnStart"));
  EXPECT_EQ(G1_Tavoro_Global::curGameMode, GameMode::normal);
  EXPECT_EQ(played("btn"), 1);
  EXPECT_TRUE(runUntilScene("G1_Tavoro_Game", 1));
}

// With stamina on, the heart flies to the button before the level loads, and a second tap
// during the flight spends nothing more.
TEST_F(HomeScreenTest, PlaySpendsOneUnitOnceAndFliesTheHeart) {
  G1_Tavoro_Global::module_lifes = true;
  openHome(5);
  ASSERT_EQ(staminaUnits(), 5);
  ASSERT_TRUE(h.tap("Canvas/btnStart"));
  EXPECT_TRUE(active("Canvas/staminaFly/flyItem"));
  // Comes while the heart is in flight, when the first tap has already paid; a second payment
  // would leave 3 units instead of 4.
  h.pointer().tap(*h.find("Canvas/btnStart"));
  EXPECT_EQ(staminaUnits(), 4);
  EXPECT_EQ(h.scenes().active_scene(), "G1_Tavoro_Home") << "the heart flies first";
  EXPECT_TRUE(runUntilScene("G1_Tavoro_Game", 2));
  EXPECT_EQ(staminaUnits(), 4);
  EXPECT_EQ(played("flyheart"), 1);
}

TEST_F(HomeScreenTest, WithoutStaminaPlayOpensTheStaminaDialog) {
  G1_Tavoro_Global::module_lifes = true;
  openHome(5);
  G1_Tavoro_Stamina::Add(-5);
  ASSERT_TRUE(h.tap("Canvas/btnStart"));
  frame();
  EXPECT_NE(h.find("Canvas/staminaAddDia"), nullptr);
  // Long enough for a level that had started anyway to show, since a plain start reaches the game
  // scene within a second.
  h.run_for(1);
  EXPECT_EQ(h.scenes().active_scene(), "G1_Tavoro_Home");
}

TEST_F(HomeScreenTest, TheChallengeEntryStartsTheChallengeAndClearsItsDot) {
  G1_Tavoro_Global::module_lifes = true;
  openHome(60);
  ASSERT_TRUE(h.tap("Canvas/challEntry/btnChall"));
  EXPECT_EQ(G1_Tavoro_Global::curGameMode, GameMode::chall);
  EXPECT_EQ(storage().GetString("chall_click_dot"), MO_Tool::getTodayDate());
  // The heart must fly to the button that was tapped, not to btnStart. This is read before the
  // game scene loads, because home() needs the home scene's component.
  EXPECT_EQ(home().staminaFly->toNd.get(), h.find("Canvas/challEntry/btnChall"));
  EXPECT_TRUE(runUntilScene("G1_Tavoro_Game", 2));
}

TEST_F(HomeScreenTest, FreeCoinsAreOfferedForAWatchedVideo) {
  openHome(5);
  platform->videos = tavoro_test::RecordingPlatform::Videos::Skipped;
  ASSERT_TRUE(h.tap("Canvas/sideRight/btnGetCoin"));
  frame();
  EXPECT_EQ(h.find("Canvas/awardGetPanel"), nullptr);

  h.run_for(2.5f);  // the video's click lock and loading card
  platform->videos = tavoro_test::RecordingPlatform::Videos::Watched;
  ASSERT_TRUE(h.tap("Canvas/sideRight/btnGetCoin"));
  frame();
  auto* panel = h.component<G1_Tavoro_AwardGetPanel>("Canvas/awardGetPanel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->data.coin, 100);
  EXPECT_EQ(panel->getType, "video");
  EXPECT_FALSE(panel->hasDouble);
  // Both taps are counted, the one with the skipped video too.
  EXPECT_EQ(platform->count("click_gold_UI"), 2);
}

#if TAVORO_DEBUG_PANEL
TEST_F(HomeScreenTest, TheTwentiethTapOnTheDebugControlSwitchesDebugOn) {
  openHome(5);
  for (int i = 0; i < 19; ++i) ASSERT_TRUE(h.tap("Canvas/logo/debug"));
  EXPECT_FALSE(G1_Tavoro_Global::debug);
  ASSERT_TRUE(h.tap("Canvas/logo/debug"));
  EXPECT_TRUE(G1_Tavoro_Global::debug);
  EXPECT_EQ(played("btn"), 0) << "the debug control is silent";
}

TEST_F(HomeScreenTest, TheDebugGiftEntryOpensTheNextGiftAndOnlyMovesTheCycleOn) {
  // Starts at the last place of the cycle with 700 stars. Opening the debug gift moves the index
  // from 5 round to 0, while the stars must still be 700 at the end.
  gift_box::saveGiftBoxData({700, 5, GiftBoxData::kGoalStar});
  openHome(5);
  EXPECT_FALSE(active("Canvas/btnAlbumDebug"));
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(h.tap("Canvas/logo/debug"));
  ASSERT_TRUE(h.tap("Canvas/adtypetest/panel/btnClose"));  // the SDK's debug panel
  ASSERT_TRUE(h.tap("Canvas/btnAlbumDebug"));
  h.step();
  auto* box = h.component<G1_Tavoro_GiftBox>("Canvas/giftBox");
  EXPECT_EQ(box->data.id, 6) << "the sixth gift of the shipped table";
  // Collects the gift by calling the box directly instead of tapping its button; the index is
  // checked a frame later.
  box->getCall();
  h.step();
  GiftBoxData data = gift_box::getGiftBoxData(0);
  EXPECT_EQ(data.configIndex, 0);
  EXPECT_EQ(data.curStar, 700) << "a test box costs no stars";
}
#else
TEST_F(HomeScreenTest, WithoutTheDebugPanelTheDebugControlDoesNothing) {
  openHome(5);
  // Goes past the twentieth tap, which switches debug on in a build with the panel.
  for (int i = 0; i < 25; ++i) ASSERT_TRUE(h.tap("Canvas/logo/debug"));
  EXPECT_FALSE(G1_Tavoro_Global::debug);
  EXPECT_FALSE(active("Canvas/btnAlbumDebug"));
  EXPECT_EQ(played("btn"), 0);
}
#endif

}  // namespace
}  // namespace home_test
