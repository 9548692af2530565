/*
 * Turns the taps on a level's result into a single way out: a new start, a revive or the home
 * scene. btnCall picks the handler by type; videos, shares and the stamina check answer later
 * through callbacks that end in restartGame or revive. These two and goHome all pass through
 * leave(), the one place that sets left_, so whichever comes first wins and the rest do nothing.
 */
#include "src/screens/result_dialog.h"

#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/world.h"
#include "src/resources/coin_mgr.h"
#include "src/resources/stamina.h"
#include "src/resources/stamina_add.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/sdk/assets/scenes_mgr.h"
#include "src/sdk/platform/sdk_manager.h"
#include "src/sdk/ui/common_simple_tool.h"
#include "src/state/global.h"
#include "src/ui/i18n_mgr.h"

void ResultDialog::awake() {
  eng::Node* canvas = eng::world().find("Canvas");
  // A missing node and a missing component both end as null with one logged error. restartGame and
  // revive test for null, so the dialog still closes without a controller.
  GameMgr = canvas ? canvas->get_component<G1_Tavoro_Game>() : nullptr;
  if (!GameMgr) eng::log::error(node()->name(), ": no game controller on \"Canvas\"");
}

void ResultDialog::start() {
  G1_Tavoro_DiaBase::start();
  initPanel();
}

void ResultDialog::dot(std::string_view key) {
  CorvaneSDKManager::GetInstance().CustomEventDot(key);
}

// exchange sets the flag and hands back its old value: the first call gets false and returns true,
// and later calls get true and return false.
bool ResultDialog::leave() { return !std::exchange(left_, true); }

void ResultDialog::restartGame() {
  if (!leave()) return;
  if (GameMgr) GameMgr->restartGame();
  closeDia();
}

void ResultDialog::revive(bool counted) {
  // Leaving is claimed before the controller is called, so a second answer returns here without
  // reviving or counting again.
  if (!leave()) return;
  if (GameMgr) GameMgr->reviveGame();
  closeDia();
  if (counted) G1_Tavoro_Global::reviveTimes += 1;
}

void ResultDialog::reviveVideo() {
  MO_Tool::lookVideo([self = eng::Ref<ResultDialog>(this)] {
    // The answer can come after the dialog is gone, so the reference is tested before use.
    if (self) self->revive(true);
  });
}

void ResultDialog::reviveShare() {
  CorvaneSDKManager::GetInstance().shareTo("normal", "revive", false,
                                           [self = eng::Ref<ResultDialog>(this)] {
                                             if (self) self->revive(true);
                                           });
}

void ResultDialog::reviveCoin() {
  if (hasLeft()) return;  // a revive already under way must not cost coins
  // Exactly 300 coins are enough: 300 < 300 is false, and the price then takes all of them.
  if (G1_Tavoro_CoinMgr::getVal() < kReviveCoin) {
    CorvaneSDK_CommonSimpleTool::ShowToast(G1_Tavoro_i18nMgr::getLabel("notcoin"));
    G1_Tavoro_Global::showUiPrefab("storePage");
    return;
  }
  // The coins go and the revived level is saved in one step.
  auto step = CorvaneSDK_StorageMgr::GetInstance().transaction();
  // step has to stay in scope until revive returns; ending it earlier would part the payment from
  // the saved level.
  G1_Tavoro_CoinMgr::add(-kReviveCoin);
  revive(false);
}

void ResultDialog::btnCall(const std::string& type) {
  if (hasLeft()) return;
  if (type == "continue") {
    dot("click_continue");
    restartGame();
    return;
  }
  if (type == "restart") {
    dot("click_restart");
    restartForStamina();
    return;
  }
  if (type == "home") {
    home();
  } else if (type == "failClose") {
    goHome("click_quit_setting");
  } else if (type == "revive_video") {
    dot("click_revive");
    reviveVideo();
  } else if (type == "revive_share") {
    reviveShare();
  } else if (type == "revive_coin") {
    dot("click_300gold");
    reviveCoin();
  } else {
    pageButton(type);
  }
  // The sound follows the action whatever its outcome, so it also plays when a coin revive was
  // refused for too few coins.
  MO_Tool::playEffect("btn");
}

void ResultDialog::pageButton(const std::string& type) {
  eng::log::error(node()->name(), ": unknown button ", type);
}

void ResultDialog::home() {
  // The button sends two events: this one at once, and "click_back_level" from the callback of the
  // scene load.
  dot("click_mainpage");
  goHome("click_back_level");
}

void ResultDialog::restartForStamina() {
  // The dialog is not marked as left here. restartGame does that once the stamina check has
  // passed, so the buttons still work for a player who cancels.
  eng::Ref<ResultDialog> self = this;
  G1_Tavoro_Stamina::Check(
      true,
      [self] {
        if (self) self->restartGame();
      },
      [self] {
        G1_Tavoro_Global::showUiPrefab("staminaAddDia", true, [self](eng::Node* dia) {
          auto* staminaAdd = dia->get_component<G1_Tavoro_StaminaAdd>();
          if (!staminaAdd) {
            eng::log::error("staminaAddDia has no G1_Tavoro_StaminaAdd");
            return;
          }
          staminaAdd->hideInvite();
          staminaAdd->cancelCall = [self] {
            if (self) self->restartCancelled();
          };
        });
      });
}

void ResultDialog::goHome(std::string_view dot) {
  if (!leave()) return;
  // The callback keeps its own string because the view may not outlive this call. The captured
  // name hides the method dot, hence the qualified call inside.
  CorvaneSDK_ScenesMgr::GetInstance().LoadSceneAsyn(
      std::string(kHomeScene),
      [dot = std::string(dot)](auto) {
        if (!dot.empty()) ResultDialog::dot(dot);
      },
      false);
}
