/*
 * Plays a fixed script as a routine: open the reward panel at 0.3 s, press its "get" button at 1.3
 * s.
 */
#include "src/screens/coin_fly_demo.h"

#include "engine/core/world.h"
#include "src/resources/award_get_panel.h"
#include "src/sdk/runtime/global_value.h"
#include "src/state/global.h"

void CoinFlyDemo::start() {
  // Started without the loading scene: the game's resources are found by its name.
  CorvaneSDK_GlobalValue::GameName = "G1_Tavoro";
  start_routine(play());
}

eng::Routine CoinFlyDemo::play() {
  co_await eng::wait_seconds(kOpenAfter);
  G1_Tavoro_Global::showUiPrefab("awardGetPanel", true, [](eng::Node* nd) {
    if (auto* panel = nd->get_component<G1_Tavoro_AwardGetPanel>()) {
      // The data must be in place before initPanel is called.
      panel->data.coin = 30;
      panel->getType = "normal";
      panel->initPanel("coinFlyDemo");
    }
  });
  co_await eng::wait_seconds(kTakeAfter);
  // Looked up afresh after the wait, so a panel that has gone or never opened just ends the demo.
  if (eng::Node* nd = eng::world().find("Canvas/awardGetPanel"))
    if (auto* panel = nd->get_component<G1_Tavoro_AwardGetPanel>()) panel->btnCall("get");
}
