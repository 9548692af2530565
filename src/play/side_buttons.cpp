#include "src/play/side_buttons.h"

#include <cstdint>

#include "engine/core/registry.h"
#include "src/features/lucky_box_clock.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/sdk/timer.h"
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
  std::int32_t wait = lucky_box::getLuckyBox(0, false);
  eng::Node* luckyBtn = giftBtns_.empty() ? nullptr : giftBtns_[0].get();
  bool shown = luckyBtn && luckyBtn->active_self();
  if (wait <= 0) {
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
  // The crazy gift is not offered in this game yet, so the lucky box always takes the place.
  if (!giftBtns_.empty() && giftBtns_[0]) giftBtns_[0]->set_active(true);
}
