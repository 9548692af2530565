// The challenge result through its real templates over the real game scene in the
// challenge mode: the win's pay and day mark, which the home screen then shows, a loss
// that stores nothing, and the stamina unit the way home gives back.
#include "src/screens/gameover_chall.h"
#include "src/resources/coin_mgr.h"
#include "src/sdk/adapter/mo_tool.h"
#include "tests/screens/result_fixture.h"

namespace result_test {
namespace {

constexpr std::string_view kChallWin = "Canvas/winPage_chall";

class ChallResultTest : public ResultTest {
 protected:
  ChallResultTest() { Global::curGameMode = GameMode::chall; }

  std::string passDate() { return storage().GetString(G1_Tavoro_GameoverChall::kPassDateKey); }
  std::int32_t passTimes() { return storage().GetInt(G1_Tavoro_GameoverChall::kPassTimesKey); }
};

TEST_F(ChallResultTest, AWinPays20CoinsCountsTheChallengeAndHomeShowsItPassedToday) {
  G1_Tavoro_CoinMgr::add(-G1_Tavoro_CoinMgr::getVal());
  openLevel(60);
  storeGiftBox(300);
  Global::curLevelStar = 90;
  openPage("winPage_chall");

  EXPECT_EQ(passTimes(), 1);
  EXPECT_EQ(h.text(std::string(kChallWin) + "/panel/passBox/num"), "1");
  EXPECT_EQ(G1_Tavoro_CoinMgr::getVal(), 20);
  EXPECT_EQ(passDate(), MO_Tool::getTodayDate());
  EXPECT_EQ(played("win"), 1);
  run(0.5f);
  EXPECT_EQ(Global::addLevel(0), 60) << "the challenge is no level";
  EXPECT_EQ(storedGiftBox().curStar, 300) << "nor does it fill the gift box";
  EXPECT_TRUE(platform->finishSpots.empty());
  EXPECT_EQ(sent("show_success_page"), 0);

  h.tap(std::string(kChallWin) + "/panel/btnHome");
  run(1);
  ASSERT_EQ(h.scenes().active_scene(), "G1_Tavoro_Home");
  EXPECT_EQ(sent("click_mainpage"), 1);
  EXPECT_EQ(sent("click_back_level"), 1);
  EXPECT_TRUE(h.find("Canvas/challEntry/btnChalled")->active_self());
  EXPECT_FALSE(h.find("Canvas/challEntry/btnChall")->active_self());
}

TEST_F(ChallResultTest, ASecondWinCountsOnFromTheStoredTimes) {
  storage().SetInt(G1_Tavoro_GameoverChall::kPassTimesKey, 4);
  G1_Tavoro_CoinMgr::add(100 - G1_Tavoro_CoinMgr::getVal());
  openLevel(60);
  openPage("winPage_chall");
  EXPECT_EQ(passTimes(), 5);
  EXPECT_EQ(h.text(std::string(kChallWin) + "/panel/passBox/num"), "5");
  EXPECT_EQ(G1_Tavoro_CoinMgr::getVal(), 120);
}

TEST_F(ChallResultTest, ALossStoresNothing) {
  openLevel(60);
  std::int32_t coins = G1_Tavoro_CoinMgr::getVal();
  openPage("failPage_chall");
  run(0.5f);
  EXPECT_EQ(played("fail"), 1);
  EXPECT_EQ(passTimes(), 0);
  EXPECT_EQ(passDate(), "");
  EXPECT_EQ(G1_Tavoro_CoinMgr::getVal(), coins);
  EXPECT_EQ(Global::addLevel(0), 60);
  EXPECT_EQ(storage().GetString("logCurLvStatue"), "") << "no level analytics";
  EXPECT_TRUE(platform->finishSpots.empty());
}

// "home" on either page gives back the unit the challenge cost, up to the maximum, once
// however often it is tapped; the close button goes home without it.
TEST_F(ChallResultTest, HomeGivesBackOneStaminaUnitUpToTheMaximum) {
  Global::module_lifes = true;
  struct Case {
    const char* page;
    const char* button;
    std::int32_t units, after;
  };
  for (const Case& c :
       {Case{"winPage_chall", "btnHome", 3, 4}, Case{"failPage_chall", "btnHome", 3, 4},
        Case{"winPage_chall", "btnHome", 5, 5}, Case{"failPage_chall", "btnClose", 3, 3}}) {
    SCOPED_TRACE(std::string(c.page) + " " + c.button + " at " + std::to_string(c.units));
    staminaData data;
    data.val = c.units;
    data.lastRecorverTime = G1_Tavoro_Stamina::GetCurSecond();
    storage().SetObject(G1_Tavoro_Stamina::kRecordKey, data);
    openLevel(60);
    openPage(c.page);
    run(0.5f);
    std::string button = "Canvas/" + std::string(c.page) + "/panel/" + c.button;
    ASSERT_TRUE(h.tap(button));
    h.tap(button);  // the page is still there while the next scene loads
    run(1);
    EXPECT_EQ(h.scenes().active_scene(), "G1_Tavoro_Home");
    EXPECT_EQ(G1_Tavoro_Stamina::GetData().val, c.after);
  }
}

}  // namespace
}  // namespace result_test
