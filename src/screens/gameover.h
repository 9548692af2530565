// G1_Tavoro_Gameover: the result of a normal level, "winPage" after the board is cleared
// and "failPage" after the clock ran out. The game controller opens it by name.
//
// The win page books the level when it starts: the level analytics, the stored level + 1,
// the level's stars into the gift box, the album's board pictures and, after levels 20,
// 21, 24, 27, 30, ..., a cloud save. It then fills the gift-box bar from the stars held
// before the level to the stars held now, and opens the gift box when the chest is full
// (or once when the global debug flag asks). Closing the box spends its stars and counts
// the rest up again from 0.
// The fail page only reports the loss; the level stays. It offers three revives (video,
// share, 300 coins) besides the restart and the way home.
// Both pages offer the time pack and the crazy gift while the player's level and their
// records let home offer them. An offer hides the page until its dialog closes; the page
// then shows again, offering what is still open.
//
// Both pages ask for the end-of-level interstitial 0.3 s after they start. The template
// carries isWin and the fields below; every button calls btnCall with its type:
// "continue", "restart", "home", "failClose", "revive_video", "revive_share",
// "revive_coin", "giftBox", "btn_xslb", "btn_fkjx". Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "src/screens/result_dialog.h"

class G1_Tavoro_Gameover : public ResultDialog {
 public:
  static constexpr float kSpotDelay = 0.3f;        // the interstitial waits for the panel
  static constexpr float kProgressDelay = 0.3f;    // the bar starts once the panel is in
  static constexpr float kProgressSeconds = 0.3f;  // count and fill

  eng::Ref<eng::Text> starNumLab;  // stars earned in the level
  eng::Ref<eng::Text> proLab;      // gift-box progress "{stars}/{goal}"
  eng::Ref<eng::Text> titleLab;
  eng::Ref<eng::Image> bar;      // gift-box progress, filled
  eng::Ref<eng::Node> timeNd;    // shown when the level was lost on time
  eng::Ref<eng::Node> topMask;   // highlight while the chest is full
  eng::Ref<eng::Node> btn_xslb;  // time pack offer
  eng::Ref<eng::Node> btn_fkjx;  // crazy gift offer

  void initPanel() override;
  void btnCall(const std::string& type) override;
  // Shows the level's stars and counts the gift-box progress up to the stars held now,
  // from 0 with reset, else from the stars held before the level; then checks the chest.
  void updateStarPro(bool reset);
  // Opens the gift box when the chest is full or the debug flag is set (clearing it); one
  // box at a time.
  void getGiftBox();
  // Shows each offer button while its offer is open to the player.
  void updateOfferBtns();
  // True when winning level w asks for a cloud save: 20, and every multiple of 3 above.
  static bool cloudSaveAfter(std::int32_t w);
  // What a won level stores, as one step: the level reported and moved on, its stars in the
  // gift box, the board pictures' use counts and the saved level cleared; then a backup of
  // the store. The level that was won.
  static std::int32_t storeWin(std::int32_t stars);

 protected:
  void on_destroy() override;
  void restartCancelled() override;
  void pageButton(const std::string& type) override;

 private:
  void bookWin();
  void bookFail();
  void showProgress(std::int32_t stars, std::int32_t goal);
  // The gift box is up: the bar empties and the highlight goes.
  void onGiftBoxShown();
  // Opens a gift dialog over this one, hiding this one until the gift dialog closes.
  void showGiftDialog(std::string_view name);

  bool giftBoxOpen_ = false;
};
