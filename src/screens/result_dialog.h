// ResultDialog: what the level result and the challenge result share. Both are dialogs of
// the game scene over its controller (GameMgr, the G1_Tavoro_Game of "Canvas"): they
// revive the lost level for a rewarded video, a share or 300 coins, restart it behind the
// stamina gate, or go back to the home scene.
//
// Buttons call btnCall with their type. Shared types: "continue" (restart; after a win the
// next level), "restart" (the same behind the stamina gate), "home", "failClose" (home
// without asking), "revive_video", "revive_share", "revive_coin"; a page adds its own.
// Every type but "continue" and "restart" then plays "btn".
//
// A result is left once: after a restart, a revive or a way home has begun, the dialog
// ignores further taps and late answers (a video that ends after a coin revive), so a
// double tap never restarts or revives twice. Main thread only.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/core/object.h"
#include "src/play/game.h"
#include "src/ui/dia_base.h"

class ResultDialog : public G1_Tavoro_DiaBase {
 public:
  static constexpr std::int32_t kReviveCoin = 300;
  static constexpr std::string_view kHomeScene = "G1_Tavoro_Home";

  bool isWin = false;                // the win page (template)
  eng::Ref<G1_Tavoro_Game> GameMgr;  // the controller of "Canvas"

  // Books the result of the page; runs when the dialog starts.
  virtual void initPanel() = 0;
  virtual void btnCall(const std::string& type);
  // A rewarded video; watched to the end it revives (counted in reviveTimes).
  void reviveVideo();
  // 300 coins revive; with fewer the toast "notcoin" and the store page, and the dialog stays.
  void reviveCoin();
  // The controller sets the level up again (after a win: the next one); the dialog closes.
  void restartGame();

 protected:
  void awake() override;
  void start() override;

  // "home": the analytics of the way home, then the home scene.
  virtual void home();
  // The player closed the stamina dialog that a restart without stamina opened.
  virtual void restartCancelled() = 0;
  // A button type of the page's own; the shared ones never come here. A type the page does
  // not know either ends here, logged.
  virtual void pageButton(const std::string& type);

  // True once the dialog has been left; taps are then ignored.
  bool hasLeft() const { return left_; }
  // Leaves for the home scene; dot (when given) is sent once the load has started.
  void goHome(std::string_view dot = "");
  // Sends a named analytics event.
  static void dot(std::string_view key);

 private:
  // A share ("normal", "revive"); once it succeeds it revives (counted in reviveTimes).
  void reviveShare();
  // Restarts for one unit of stamina; without one the stamina dialog opens with its
  // invite part hidden.
  void restartForStamina();
  // The controller continues the lost level with new time and the dialog closes.
  void revive(bool counted);
  // Marks the dialog as left; false when it already was.
  bool leave();

  bool left_ = false;
};
