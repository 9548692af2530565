// G1_Tavoro_GameoverChall: the result of the daily challenge, "winPage_chall" after the
// board is cleared and "failPage_chall" after the clock ran out. The game controller opens
// it by name in the challenge mode.
//
// A win pays 20 coins, counts the challenge in "chall_pass_times" (shown in passLab) and
// stores today's date under "chall_pass_date", which the home screen reads to show the
// challenge as passed for the rest of the day (both keys prefixed). A loss stores nothing.
// The challenge leaves the level, the gift box and the level analytics alone and shows no
// interstitial; it revives like the level result. Going home gives back the stamina unit
// the challenge cost.
//
// The template carries isWin and passLab; every button calls btnCall with its type:
// "continue", "restart", "home", "failClose", "revive_video", "revive_share",
// "revive_coin". Main thread only.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/core/object.h"
#include "engine/ui/text.h"
#include "src/screens/result_dialog.h"

class G1_Tavoro_GameoverChall : public ResultDialog {
 public:
  static constexpr std::string_view kPassTimesKey = "chall_pass_times";
  static constexpr std::string_view kPassDateKey = "chall_pass_date";
  static constexpr std::int32_t kWinCoin = 20;

  eng::Ref<eng::Text> passLab;  // challenges passed

  void initPanel() override;

 protected:
  void home() override;
  void restartCancelled() override;

 private:
  void bookWin();
};
