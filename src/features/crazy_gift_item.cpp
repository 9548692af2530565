/*
 * Shows one card of the ladder and carries it from the tap to the reward. initItem() chooses
 * between lock, button and taken mark, using unlock and the stored week record. btnCall() leads to
 * freeClick() or videoClick(), and both reach payCard() once the card is due. payCard() marks the
 * card taken, records the owed props and opens the reward panel, whose close call runs nextFun, so
 * the ladder moves on after the reward and not at the tap.
 */
#include "src/features/crazy_gift_item.h"

#include "engine/core/log.h"
#include "engine/motion/tweens.h"
#include "src/features/crazy_record.h"
#include "src/features/feature_award.h"
#include "src/resources/pending_awards.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/sdk/platform/shortcuts.h"
#include "src/sdk/store/storage_mgr.h"

namespace {

// Shows an amount's cell only for a positive amount.
void showAmount(const eng::Ref<eng::Text>& label, std::int32_t amount) {
  if (!label) return;
  label->text = "x" + std::to_string(amount);
  if (eng::Node* cell = label->node()->parent()) cell->set_active(amount > 0);
}

}  // namespace

// Null when the label, its parent or the parent above that is missing.
eng::Node* G1_Tavoro_CrazyGiftItem::lockGroup() const {
  eng::Node* parent = btnLockLab ? btnLockLab->node()->parent() : nullptr;
  return parent ? parent->parent() : nullptr;
}

eng::Node* G1_Tavoro_CrazyGiftItem::videoButton() const {
  return btnVideoTimes ? btnVideoTimes->node()->parent() : nullptr;
}

void G1_Tavoro_CrazyGiftItem::hideButtons() {
  setShown(lockGroup(), false);
  setShown(videoButton(), false);
  setShown(btnFree.get(), false);
}

void G1_Tavoro_CrazyGiftItem::initItem(const videoGiftAward& config, bool unlock) {
  data = config;
  showAmount(hint, data.hint);
  showAmount(upset, data.upset);
  showAmount(bomb, data.bomb);
  hideButtons();
  // A slot that comes back with another card starts without the old card's mark.
  setShown(finish.get(), false);
  // Ends the old card's pulse and puts both buttons back to scale 1.
  pulse(nullptr);
  if (!unlock) {
    // Every locked card says why, a video card as well as a free one.
    setShown(lockGroup(), true);
    if (btnLockLab) btnLockLab->node()->set_active(true);
    return;
  }
  // The empty key makes this a plain read; passing the card's id would count a video every time
  // the card is drawn.
  CrazyRecord record = crazy_gift::getCrazyRecord("", crazy_gift::kKeepTaken);
  eng::Node* shown = nullptr;
  if (data.isFree()) {
    shown = btnFree.get();
  } else if (btnVideoTimes) {
    btnVideoTimes->text = "(" + std::to_string(crazy_gift::videosOf(record, data.id)) + "/" +
                          std::to_string(data.videoCount) + ")";
    shown = videoButton();
  }
  setShown(shown, true);
  // The button shown just above is hidden again by getedCall(), which puts the finish mark in its
  // place.
  if (crazy_gift::isTaken(record, data.id)) {
    getedCall();
    return;
  }
  pulse(shown);
}

void G1_Tavoro_CrazyGiftItem::pulse(eng::Node* button) {
  // The endless tween has to stop before the scales are reset, or it would go on changing its
  // button. The reset also lets the next pulse start from 1.
  if (pulse_.is_active()) pulse_.kill();
  for (eng::Node* each : {btnFree.get(), videoButton()})
    if (each) each->set_local_scale(1);
  if (!button) return;
  pulse_ = eng::tween::scale(button, kPulseScale, kPulseSeconds)
               .ease(eng::Ease::InOutQuad)
               .loops(-1, eng::LoopType::Yoyo)
               .target(button);
}

void G1_Tavoro_CrazyGiftItem::getedCall() {
  pulse(nullptr);
  hideButtons();
  setShown(finish.get(), true);
}

void G1_Tavoro_CrazyGiftItem::btnCall(const std::string& type) {
  if (type == "video") {
    videoClick();
  } else if (type == "free") {
    freeClick();
  } else {
    eng::log::error("propDiaCrazy: unknown button ", type);
  }
  MO_Tool::playEffect("btn");
}

void G1_Tavoro_CrazyGiftItem::freeClick() {
  // A second tap before the reward panel is up would pay the card twice.
  if (crazy_gift::isTaken(crazy_gift::getCrazyRecord("", crazy_gift::kKeepTaken), data.id)) return;
  payCard("normal");
}

void G1_Tavoro_CrazyGiftItem::videoClick() {
  eng::Ref<G1_Tavoro_CrazyGiftItem> self = this;
  MO_Tool::lookVideo([self] {
    // The card may be gone by the time the video ends.
    if (!self) return;
    std::string id = std::to_string(self->data.id);
    // Passing the id counts the video just watched and returns the updated record. With videoCount
    // 3, the first two videos redraw the card as (1/3) and (2/3), and the third pays it.
    CrazyRecord record = crazy_gift::getCrazyRecord(id, crazy_gift::kKeepTaken);
    if (!crazy_gift::isTaken(record, self->data.id) &&
        crazy_gift::videosOf(record, self->data.id) >= self->data.videoCount) {
      self->payCard("video");
    } else {
      self->initItem(self->data, true);
    }
  });
}

void G1_Tavoro_CrazyGiftItem::payCard(const std::string& getType) {
  eng::Ref<G1_Tavoro_CrazyGiftItem> self = this;
  std::string page = "crazh_gift_get" + std::to_string(data.id);
  GiftAwardItem gift = feature_award::of(data);
  std::int32_t pending = 0;
  {
    // The card is taken and its props owed in one step.
    auto step = MO_Tool::storage().transaction();
    // The 1 sets the taken flag, and the call also raises the count, so a free card without an
    // entry becomes [1, 1].
    crazy_gift::getCrazyRecord(std::to_string(data.id), 1);
    pending = PendingAwards::add(gift, page);
  }
  // Opened after the transaction's block has ended; pending carries the id of the owed entry out
  // of it.
  feature_award::show(
      gift, getType, page,
      [self] {
        if (self && self->nextFun) self->nextFun(self.get());
      },
      pending);
}
