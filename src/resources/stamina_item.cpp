/*
 * Refreshes the stamina counter from a one-second timer, with updateUI doing all the work for both
 * the first display and each later one.
 */
#include "src/resources/stamina_item.h"

#include "engine/motion/tweens.h"
#include "src/resources/stamina.h"
#include "src/resources/stamina_labels.h"
#include "src/sdk/runtime/timer.h"
#include "src/state/global.h"

void G1_Tavoro_StaminaItem::start() {
  updateUI();
  // updateUI may just have destroyed the node, and then no timer must start.
  if (node()->destroying()) return;
  eng::Ref<G1_Tavoro_StaminaItem> self = this;
  CorvaneSDKTimer::Forever(
      [self] {
        if (self) self->updateUI();
      },
      kRefreshSeconds, kRefreshSeconds, 0, node());
}

void G1_Tavoro_StaminaItem::updateUI() {
  if (!G1_Tavoro_Global::module_lifes) {
    node()->destroy();
    return;
  }
  stamina_labels::show(valLab.get(), timeLab.get(), unlimitNd.get());
  // With 3 of 5 units the plus shows and timeLab slides to -6; with 5 of 5 it slides to 10.
  bool showAdd = updateAdd && G1_Tavoro_Stamina::curNum < G1_Tavoro_Stamina::maxlimit &&
                 !G1_Tavoro_Stamina::isUnlimited;
  if (add) add->set_active(showAdd);
  if (timeLab)
    eng::tween::move_local_x(timeLab->node(), showAdd ? kTimeLabXWithAdd : kTimeLabXAlone,
                             kTimeLabSlide);
}

void G1_Tavoro_StaminaItem::showAddDia() { G1_Tavoro_Global::showUiPrefab("staminaAddDia"); }
