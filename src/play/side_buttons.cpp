/*
 * Keeps the visible side button, the lucky box label and its animation in step with the wait that
 * getLuckyBox(0, false) reports. keepUpdated runs updateLuckyBox at once and then from a timer.
 * Label and animation are handled on each pass, while updateGiftBtn picks the button again only
 * when the lucky button is hidden at a wait of 0 or shown during a longer one.
 */
#include "src/play/side_buttons.h"

#include <cstdint>

#include "engine/core/registry.h"
#include "src/features/gift_offers.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/sdk/runtime/timer.h"
#include "src/state/global.h"
#include "src/ui/i18n_mgr.h"

void G1_Tavoro_SideButtons::register_type() {
  using Buttons = G1_Tavoro_SideButtons;
  eng::register_type<Buttons>("G1_Tavoro_SideButtons")
      .field("giftBtns", &Buttons::giftBtns_)
      .field("btnLuckyTimeLab", &Buttons::btnLuckyTimeLab_)
      .field("luckyAnima", &Buttons::luckyAnima_);
}

void G1_Tavoro_SideButtons::keepUpdated() {
  updateLuckyBox();
  CorvaneSDKTimer::Forever(
      [self = eng::Ref<G1_Tavoro_SideButtons>(this)] {
        if (self) self->updateLuckyBox();
      },
      1, 1, -1, node());
}

void G1_Tavoro_SideButtons::updateLuckyBox() {
  std::int32_t wait = G1_Tavoro_Global::getLuckyBox(0, false);
  eng::Node* luckyBtn = giftBtns_.empty() ? nullptr : giftBtns_[0].get();
  bool shown = luckyBtn && luckyBtn->active_self();
  if (wait <= 0) {
    // The flag keeps the looping animation from being restarted on each tick; the busy branch
    // clears it so the next free box plays again.
    if (!luckyAnimaShow_ && luckyAnima_) {
      luckyAnima_->play("animation", true);
      luckyAnimaShow_ = true;
    }
    if (btnLuckyTimeLab_) btnLuckyTimeLab_->text = G1_Tavoro_i18nMgr::getLabel("btn_free2");
    if (shown) return;
  } else {
    if (btnLuckyTimeLab_) btnLuckyTimeLab_->text = MO_Tool::formatTime(wait);
    if (luckyAnima_) luckyAnima_->stop(0, true);
    luckyAnimaShow_ = false;
    if (!shown) return;
  }
  updateGiftBtn();
}

void G1_Tavoro_SideButtons::updateGiftBtn() {
  for (auto& btn : giftBtns_)
    if (btn) btn->set_active(false);
  // The first candidate shows: the lucky box when it is free, the crazy gift, the lucky box.
  auto button = [this](std::size_t i) {
    return i < giftBtns_.size() ? giftBtns_[i].get() : nullptr;
  };
  // With a wait of 30 and the crazy gift offered, element 2 replaces element 0; with a wait of 0,
  // element 0 stays.
  eng::Node* shown = button(0);
  if (G1_Tavoro_Global::getLuckyBox(0, false) > 0 && gift_offers::crazyGiftOffered() && button(2))
    shown = button(2);
  if (shown) shown->set_active(true);
}
