// The level result through its real templates over the real game scene: what a win books,
// the gift-box progress and its chest, the fail page's revives, restart and the way home.
#include "src/screens/gameover.h"
#include "src/features/gift_box.h"
#include "src/resources/coin_mgr.h"
#include "src/resources/stamina_add.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/ui/dia_base.h"
#include "tests/screens/result_fixture.h"

namespace result_test {
namespace {

// Opens the win and fail pages over a level and compares what they show with what they store. A
// test prepares the stored values first (level, gift-box stars, coins, stamina) together with the
// Global fields the pages read, since a page books its result while it opens. After that it taps
// buttons and runs the harness time for as long as a slide, a count or a scene change needs.
// Global::addLevel(0) serves throughout as a plain read of the stored level. The gift-box tests at
// the end run on an asset overlay in which the time pack is a bare dialog.
constexpr std::string_view kWin = "Canvas/winPage";
constexpr std::string_view kFail = "Canvas/failPage";

std::string at(std::string_view page, std::string_view path) {
  return std::string(page) + "/" + std::string(path);
}

// Counts the active linkItem nodes on the board's stage. A level set up twice would leave more of
// them than the xNum * yNum cells of the board.
int activeViews(const G1_Tavoro_Game& g) {
  int views = 0;
  for (const auto& child : g.node()->get_component<G1_Tavoro_BoardView>()->stage()->children())
    views += child->name().find("linkItem") != std::string::npos && child->active_self();
  return views;
}

G1_Tavoro_LevelClock& clockOf(const G1_Tavoro_Game& g) {
  return *g.node()->get_component<G1_Tavoro_LevelClock>();
}

// Writes the balance straight to the store, as text, so a test starts from an exact number
// whatever was held before.
void setCoins(std::int32_t coins) { MO_Tool::SetString("Key_Gold", std::to_string(coins)); }

void setStamina(std::int32_t units) {
  staminaData data;
  data.val = units;
  // Recovery counts from this moment, so no unit is added during a test and the number set here
  // stays exact.
  data.lastRecorverTime = G1_Tavoro_Stamina::GetCurSecond();
  CorvaneSDK_StorageMgr::GetInstance().SetObject(G1_Tavoro_Stamina::kRecordKey, data);
}

TEST_F(ResultTest, AWinBooksTheLevelAndItsStarsOnceEvenWhenContinueIsTappedTwice) {
  G1_Tavoro_Game& g = openLevel(7);
  storeGiftBox(300);
  Global::curLevelStar = 120;
  openPage("winPage");

  EXPECT_EQ(Global::addLevel(0), 8);
  EXPECT_EQ(storedGiftBox().curStar, 420);
  // The analytics keep the level that was won, 7, although the stored level has already moved on
  // to 8.
  EXPECT_EQ(storage().GetInt("logCurLv"), 7);
  EXPECT_EQ(storage().GetString("logCurLvStatue"), "过关");
  EXPECT_EQ(h.text(at(kWin, "panel/earned/num")), "120");
  EXPECT_EQ(h.text(at(kWin, "panel/gift/barBg/proLab")), "300/1500")
      << "counts from the stars held before";
  run(0.35f);
  EXPECT_EQ(platform->finishSpots, std::vector<std::int32_t>{7});
  // The stars were stored at once; only the label and the bar take time to count from 300 up to
  // 420.
  run(0.4f);
  EXPECT_EQ(h.text(at(kWin, "panel/gift/barBg/proLab")), "420/1500");
  EXPECT_FLOAT_EQ(h.component<eng::Image>(at(kWin, "panel/gift/barBg/bar"))->fill_amount,
                  420.0f / 1500);
  EXPECT_EQ(played("win"), 1);
  EXPECT_EQ(sent("show_success_page"), 1);
  EXPECT_EQ(askedFor("giftBox"), 0) << "the chest is not full";

  tap(at(kWin, "panel/btnContinue"));
  tap(at(kWin, "panel/btnContinue"));  // while the page slides out
  run(0.5f);
  EXPECT_EQ(h.find(kWin), nullptr);
  EXPECT_EQ(sent("click_continue"), 1);
  EXPECT_EQ(Global::addLevel(0), 8);
  EXPECT_EQ(storedGiftBox().curStar, 420);
  // Compares the board with its cell count, since a second tap that got through would set up
  // another level over this one.
  EXPECT_EQ(activeViews(g), g.xNum * g.yNum) << "the next level is set up once";
  const std::string& label = g.node()->get_component<G1_Tavoro_GameBars>()->levelLab()->text;
  EXPECT_TRUE(label.ends_with(" 8")) << label;
}

TEST_F(ResultTest, ACloudSaveIsAskedAfterLevel20And21AndEveryThirdLevelAbove) {
  openLevel();
  // Below 20 nothing is asked. 20 is asked though it is no multiple of three; from 21 on the
  // multiples are asked: 21, 24, 27.
  const std::pair<std::int32_t, bool> cases[] = {{19, false}, {20, true},  {21, true},
                                                 {22, false}, {23, false}, {24, true},
                                                 {25, false}, {26, false}, {27, true}};
  for (const auto& [won, asked] : cases) {
    // Sets the level directly, so each round wins exactly this level and the page books won + 1.
    Global::setLinkLocal(Global::localKey::LEVEL, std::to_string(won));
    int before = loggedCount("云存档");
    eng::Node* page = openPage("winPage");
    EXPECT_EQ(loggedCount("云存档") - before, asked ? 1 : 0) << "level " << won;
    EXPECT_EQ(Global::addLevel(0), won + 1);
    // The page has to be gone before the next round opens another of the same name.
    page->destroy();
    h.step();
  }
}

TEST_F(ResultTest, TheDebugFlagOpensTheGiftBoxBelowTheGoalOnce) {
  openLevel(5);
  storeGiftBox(100);
  Global::curLevelStar = 50;
  // 100 + 50 = 150 stars are far below the goal of 1500, so only this flag can open the box.
  // Opening clears it, and the second page, which books another 50 stars, finds it off.
  Global::debug = true;
  eng::Node* page = openPage("winPage");
  run(0.7f);
  EXPECT_EQ(askedFor("giftBox"), 1);
  EXPECT_FALSE(Global::debug);

  page->destroy();
  openPage("winPage");
  run(0.7f);
  EXPECT_EQ(askedFor("giftBox"), 1);
  EXPECT_EQ(storedGiftBox().curStar, 200) << "no box was paid for";
}

TEST_F(ResultTest, TheFailPageKeepsTheLevelAndAsksTheInterstitialOfThePreviousLevel) {
  openLevel(12);
  storeGiftBox(300);
  Global::curLevelStar = 40;
  openPage("failPage");

  EXPECT_EQ(Global::addLevel(0), 12);
  EXPECT_EQ(storedGiftBox().curStar, 300);
  EXPECT_EQ(storage().GetInt("logCurLv"), 12);
  EXPECT_EQ(storage().GetString("logCurLvStatue"), "失败");
  EXPECT_EQ(played("fail"), 1);
  EXPECT_EQ(sent("show_fail_page"), 1);
  EXPECT_TRUE(h.find(at(kFail, "panel/timeNd"))->active_in_hierarchy());
  EXPECT_EQ(h.text(at(kFail, "panel/title/label")), G1_Tavoro_i18nMgr::getLabel("tour_timeout"));
  run(0.35f);
  // One below the stored level, as on the win page: there the level had become 8 and the spot was
  // 7, here it is still 12 and the spot is 11.
  EXPECT_EQ(platform->finishSpots, std::vector<std::int32_t>{11});
}

// The three revives on both fail pages; with 299 coins the coin revive only leads to the
// store.
TEST_F(ResultTest, TheFailPagesReviveForAVideoAShareOr300Coins) {
  struct Case {
    const char* button;
    std::int32_t coins;
    bool revives;
    std::int32_t coinsAfter;
    std::int32_t reviveTimes;
    const char* event;
  };
  // A video or a share costs no coins and adds one to reviveTimes; the coin revive takes 300 and
  // leaves that count at 0. With 299, one short, nothing is taken, the page stays and the store is
  // asked for.
  const Case cases[] = {
      {"btnVideo", 0, true, 0, 1, "click_revive"},
      {"btnShare", 0, true, 0, 1, "shareTo action:normal location:revive isInvite:0"},
      {"btnCoin", 300, true, 0, 0, "click_300gold"},
      {"btnCoin", 299, false, 299, 0, "click_300gold"},
  };
  for (GameMode mode : {GameMode::normal, GameMode::chall}) {
    const std::string page = mode == GameMode::chall ? "failPage_chall" : "failPage";
    for (const Case& c : cases) {
      SCOPED_TRACE(page + " " + c.button + " with " + std::to_string(c.coins) + " coins");
      Global::curGameMode = mode;
      // Static, so the count of the row before would otherwise carry over into this one.
      Global::reviveTimes = 0;
      setCoins(c.coins);
      G1_Tavoro_Game& g = openLevel(9);
      // The value must still be -1 at the end when the revive is refused, which shows that the
      // clock was left alone.
      clockOf(g).setTimeLeft(-1);  // timed out
      openPage(page);
      run(0.5f);
      // The log and the requests pile up over the rows, so each row compares with the counts taken
      // just before its tap.
      int events = loggedCount(c.event);
      int storeAsked = askedFor("storePage");

      tap("Canvas/" + page + "/panel/" + c.button);
      // Taken right after the tap, before the second that follows can clear a message away.
      std::vector<std::string> shown = toasts();
      run(1);
      EXPECT_EQ(loggedCount(c.event) - events, 1);
      EXPECT_EQ(g.totalreviveTime(), c.revives ? G1_Tavoro_LevelClock::kReviveTime : 0);
      EXPECT_EQ(g.curTime(), c.revives ? G1_Tavoro_LevelClock::kReviveTime : -1);
      EXPECT_EQ(h.find("Canvas/" + page) == nullptr, c.revives);
      EXPECT_EQ(G1_Tavoro_CoinMgr::getVal(), c.coinsAfter);
      EXPECT_EQ(Global::reviveTimes, c.reviveTimes);
      EXPECT_EQ(askedFor("storePage") - storeAsked, c.revives ? 0 : 1);
      if (!c.revives) {
        EXPECT_EQ(shown, std::vector<std::string>{G1_Tavoro_i18nMgr::getLabel("notcoin")});
      }
    }
  }
}

TEST_F(ResultTest, AnUnwatchedVideoChangesNothingAndALateOneAfterACoinReviveDoesNotReviveAgain) {
  // With a platform set, a video stays open until the test ends it through endVideo, which allows
  // an early, a failed and a late answer.
  CorvaneSDKManager::GetInstance().platformString = "g233";
  setCoins(600);
  G1_Tavoro_Game& g = openLevel(9);
  clockOf(g).setTimeLeft(-1);
  openPage("failPage");
  run(0.5f);

  tap(at(kFail, "panel/btnVideo"));
  ASSERT_TRUE(platform->endVideo(false));
  run(0.5f);
  ASSERT_NE(h.find(kFail), nullptr);
  EXPECT_EQ(g.totalreviveTime(), 0);
  EXPECT_EQ(Global::reviveTimes, 0);

  tap(at(kFail, "panel/btnVideo"));
  // The second request is left open for longer than the loading time, so the overlay no longer
  // covers the coin button while the video's answer can still arrive.
  run(CorvaneSDKManager::kVideoLoadingTime +
      0.1f);  // the video's overlay gives up; its answer has not come
  tap(at(kFail, "panel/btnCoin"));
  tap(at(kFail, "panel/btnCoin"));
  // The late answer finds the level already revived. Of 600 coins one payment of 300 is gone
  // despite two taps, and the revive time is that of a single revive.
  ASSERT_TRUE(platform->endVideo(true));
  run(0.5f);
  EXPECT_EQ(h.find(kFail), nullptr);
  EXPECT_EQ(G1_Tavoro_CoinMgr::getVal(), 300);
  EXPECT_EQ(g.totalreviveTime(), G1_Tavoro_LevelClock::kReviveTime);
  EXPECT_EQ(Global::reviveTimes, 0) << "coin revives are not counted";
}

TEST_F(ResultTest, ARestartWithoutStaminaOffersTheStaminaDialogAndItsCancelGoesHome) {
  Global::module_lifes = true;
  setStamina(0);
  openLevel(4);
  openPage("failPage");
  run(0.5f);

  tap(at(kFail, "panel/btnRestart"));
  run(0.5f);
  auto* staminaAdd = h.component<G1_Tavoro_StaminaAdd>("Canvas/staminaAddDia");
  ASSERT_NE(staminaAdd, nullptr);
  EXPECT_FALSE(staminaAdd->inviteNd->active_self());
  EXPECT_EQ(sent("click_restart"), 1);
  // The fail page stays under the dialog, so the restart has not begun and the player still has a
  // page to return to.
  ASSERT_NE(h.find(kFail), nullptr);

  tap("Canvas/staminaAddDia/panel/closeBtn");
  run(1);
  EXPECT_EQ(h.scenes().active_scene(), "G1_Tavoro_Home");
}

TEST_F(ResultTest, ARestartWithStaminaSpendsAUnitAndSetsTheLevelUpAgain) {
  Global::module_lifes = true;
  setStamina(1);
  G1_Tavoro_Game& g = openLevel(4);
  openPage("failPage");
  run(0.5f);
  tap(at(kFail, "panel/btnRestart"));
  run(0.5f);
  EXPECT_EQ(h.find(kFail), nullptr);
  EXPECT_EQ(G1_Tavoro_Stamina::GetData().val, 0);
  // The clock starts over with the level's full time, while the stored level stays 4, since a
  // restart books nothing.
  EXPECT_EQ(g.curTime(), g.totalTime());
  EXPECT_EQ(Global::addLevel(0), 4);
}

// While stamina is limited, leaving asks first; otherwise the page goes home at once.
TEST_F(ResultTest, HomeAsksFirstOnlyWhileStaminaIsLimited) {
  for (bool lifes : {true, false}) {
    SCOPED_TRACE(lifes ? "stamina on" : "stamina off");
    Global::module_lifes = lifes;
    setStamina(3);
    // Reads the record into the static stamina fields before the page opens, so that they match
    // the three units just stored.
    G1_Tavoro_Stamina::GetData();
    openLevel(4);
    openPage("winPage");
    run(0.7f);
    tap(at(kWin, "panel/btnHome"));
    run(0.5f);
    EXPECT_EQ(h.find("Canvas/staminaTipDia") != nullptr, lifes);
    EXPECT_EQ(sent("click_mainpage"), lifes ? 0 : 1);
    EXPECT_EQ(sent("click_back_level"), lifes ? 0 : 1);
    EXPECT_EQ(h.scenes().active_scene(), lifes ? "G1_Tavoro_Game" : "G1_Tavoro_Home");
  }
}

// Plain dialogs of the dialog base play the gift offers under their names, so that these
// tests see only the result page's part.
nlohmann::json standIn(const std::string& name) {
  // nlohmann turns a brace list into an object when every element is a pair that begins with a
  // string, and into an array otherwise. The additional braces around components and children
  // therefore make arrays of one object each. The rect spans the whole parent, with a panel of 400
  // by 400 inside it.
  return {{"name", name},
          {"rect", {{"anchorMin", {0, 0}}, {"anchorMax", {1, 1}}, {"size", {0, 0}}}},
          {"components", {{{"type", "G1_Tavoro_DiaBase"}}}},
          {"children", {{{"name", "panel"}, {"rect", {{"size", {400, 400}}}}}}}};
}

struct StandIns {
  static std::map<std::string, nlohmann::json> prefabs() {
    std::map<std::string, nlohmann::json> made;
    made["propDiaTimePack"] = standIn("propDiaTimePack");
    return made;
  }
  AssetsOverlay overlay{prefabs()};
};

// StandIns comes first among the bases so that the overlay exists when its path is handed to
// ResultTest, and is removed only after the harness has been taken down.
class StandInTest : private StandIns, public ResultTest {
 protected:
  StandInTest() : ResultTest(overlay.path()) {}

  int openBoxes() {
    int boxes = 0;
    // Walks the Canvas children instead of using find, which returns one node and could not show a
    // second box.
    for (const auto& child : h.find("Canvas")->children()) boxes += child->name() == "giftBox";
    return boxes;
  }
  // Opens the chest of the box on screen and takes its gift.
  void takeGift() {
    tap("Canvas/giftBox/openMask");
    // The get button is tapped only once the opening has run its full time.
    run(G1_Tavoro_GiftBox::kOpenSeconds + 0.1f);
    tap("Canvas/giftBox/btnGet2");
  }
};

TEST_F(StandInTest, AFullChestOpensOneBoxAndItsCloseCountsTheRestFromZero) {
  openLevel(30);
  // The box is full before the win is added: 1500 + 200 = 1700 stars, with the sixth gift next, as
  // configIndex counts from 0. The bar shows no more than 1500/1500.
  storeGiftBox(1500, 5);
  Global::curLevelStar = 200;
  openPage("winPage");
  eng::Node* glow = h.find(at(kWin, "panel/gift/glow"));
  auto* bar = h.component<eng::Image>(at(kWin, "panel/gift/barBg/bar"));
  EXPECT_EQ(h.text(at(kWin, "panel/gift/barBg/proLab")), "1500/1500");
  EXPECT_TRUE(glow->active_self());

  run(0.7f);
  ASSERT_EQ(openBoxes(), 1);
  EXPECT_EQ(bar->fill_amount, 0);
  EXPECT_FALSE(glow->active_self());
  // Index 5 leads to the gift with id 6.
  EXPECT_EQ(h.component<G1_Tavoro_GiftBox>("Canvas/giftBox")->data.id, 6);
  // Called directly, since a tap would land on the open box.
  h.component<G1_Tavoro_Gameover>(kWin)->btnCall("giftBox");  // the chest under the box
  h.step();
  EXPECT_EQ(openBoxes(), 1) << "one box for one full chest";

  takeGift();
  run(0.1f);
  ASSERT_EQ(openBoxes(), 0);
  // Closing the box takes 1500 from the 1700 stars and moves the index on, from the last gift back
  // to 0. The bar then counts up from 0 to the 200 left and opens no further box.
  GiftBoxData box = storedGiftBox();
  EXPECT_EQ(box.curStar, 200) << "1700 stars less a box of 1500";
  EXPECT_EQ(box.configIndex, 0) << "the sixth gift is followed by the first";
  EXPECT_EQ(h.text(at(kWin, "panel/gift/barBg/proLab")), "0/1500");
  run(0.7f);
  EXPECT_EQ(h.text(at(kWin, "panel/gift/barBg/proLab")), "200/1500");
  EXPECT_FLOAT_EQ(bar->fill_amount, 200.0f / 1500);
  EXPECT_EQ(openBoxes(), 0);
}

TEST_F(StandInTest, TheStarsOfABoxAreSpentEvenWhenThePageLeftBeforeItClosed) {
  openLevel(30);
  storeGiftBox(1500);
  Global::curLevelStar = 10;
  openPage("winPage");
  run(0.7f);
  ASSERT_EQ(openBoxes(), 1);
  // With the page gone, the spending has to come from the box alone: 1500 + 10 stars less 1500
  // leaves 10, and the index still moves on to 1.
  h.find(kWin)->destroy();  // the level goes on under the box
  h.step();

  takeGift();
  run(0.5f);
  EXPECT_EQ(storedGiftBox().curStar, 10);
  EXPECT_EQ(storedGiftBox().configIndex, 1);
}

TEST_F(StandInTest, AGiftOfferOverTheResultHidesItUntilTheOfferCloses) {
  openLevel(30);
  eng::Node* page = openPage("failPage");
  run(0.5f);
  h.component<G1_Tavoro_Gameover>(kFail)->btnCall("btn_xslb");
  h.step();
  ASSERT_NE(h.find("Canvas/propDiaTimePack"), nullptr);
  // The page is only switched off and not destroyed, so the pointer stays valid for the check
  // after the close.
  EXPECT_FALSE(page->active_self());

  // Closing is what brings the page back; the half second gives the dialog time to leave.
  h.component<G1_Tavoro_DiaBase>("Canvas/propDiaTimePack")->closeDia();
  run(0.5f);
  EXPECT_EQ(h.find("Canvas/propDiaTimePack"), nullptr);
  EXPECT_TRUE(page->active_self());
}

}  // namespace
}  // namespace result_test
