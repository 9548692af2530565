/*
 * Settles the daily challenge's result when the dialog's panel is set up: a win is counted, paid
 * and dated in bookWin(), while a loss only plays its sound.
 */
#include "src/screens/gameover_chall.h"

#include "src/resources/coin_mgr.h"
#include "src/resources/stamina.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/sdk/store/saturating.h"
#include "src/sdk/store/storage_mgr.h"

void G1_Tavoro_GameoverChall::initPanel() {
  if (isWin) {
    bookWin();
  } else {
    MO_Tool::playEffect("fail");
  }
}

void G1_Tavoro_GameoverChall::bookWin() {
  auto& storage = CorvaneSDK_StorageMgr::GetInstance();
  // Held by a local until the function ends, so the count, the coins and the date all fall within
  // its scope.
  auto step = storage.transaction();
  std::int32_t passed = saturating::add(storage.GetInt(kPassTimesKey), 1);
  storage.SetInt(kPassTimesKey, passed);
  if (passLab) passLab->text = std::to_string(passed);
  G1_Tavoro_CoinMgr::add(kWinCoin);
  storage.SetString(kPassDateKey, MO_Tool::getTodayDate());
  MO_Tool::playEffect("win");
}

// Going home gives back the unit the challenge cost.
void G1_Tavoro_GameoverChall::home() {
  ResultDialog::home();
  G1_Tavoro_Stamina::Add(1);
}

void G1_Tavoro_GameoverChall::restartCancelled() { goHome("click_quit_setting"); }
