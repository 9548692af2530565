/*
 * Shows three cards of props and pays each one after its videos. Opening scales and animates the
 * panel, then two refreshes share the work: updatePanel redraws the remaining time on a repeating
 * timer, and initPanel redraws the cards after a change. Both read the stored record anew through
 * getGiftTimePack instead of keeping a copy, and both destroy the dialog once the pack is closed.
 * A tap runs from btnCall to videoClick, which counts the video and books a completed card's award
 * in one storage step, and then to payCard, which shows that award.
 */
#include "src/features/time_pack_dia.h"

#include <charconv>

#include "engine/core/log.h"
#include "engine/motion/sequence.h"
#include "engine/motion/tweens.h"
#include "engine/ui/layout_group.h"
#include "src/features/feature_award.h"
#include "src/features/time_pack_record.h"
#include "src/resources/pending_awards.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/sdk/runtime/timer.h"
#include "src/sdk/store/storage_mgr.h"
#include "src/state/global.h"

namespace {

constexpr float kCardDrop = 50;
constexpr float kCardScale = 1.03f;
constexpr float kCardStagger = 0.1f;
constexpr float kCardRise = 0.4f;
constexpr float kCardFade = 0.2f;

}  // namespace

void G1_Tavoro_TimePackDia::start() {
  G1_Tavoro_DiaBase::start();
  // Short and wide screens get the smaller layout scale, so that the tall panel fits.
  if (eng::Node* panel = node()->find("panel")) panel->set_local_scale(G1_Tavoro_Global::UIScale);
  animaIn();
  updatePanel();
  eng::Ref<G1_Tavoro_TimePackDia> self = this;
  CorvaneSDKTimer::Forever(
      [self] {
        if (self) self->updatePanel();
      },
      1, 1, 0, node());
  initPanel();
  MO_Tool::storage().SetInt(kShownKey, 1);
}

void G1_Tavoro_TimePackDia::animaIn() {
  for (std::size_t i = 0; i < cardList.size(); ++i) {
    eng::Node* card = cardList[i].get();
    if (!card) continue;
    eng::AlphaGroup* group = card->get_or_add_component<eng::AlphaGroup>();
    group->alpha = 0;
    // Lowered by 50 here and raised by the same 50 in a relative tween, the card ends where it
    // stood before; the two amounts must stay equal.
    card->set_local_position(card->local_position() - eng::Vec2{0, kCardDrop});
    card->set_local_scale(kCardScale);
    // Card i starts i * 0.1 s late: the third card waits 0.2 s and settles at 0.6 s.
    eng::tween::sequence()
        .append_interval(static_cast<float>(i) * kCardStagger)
        .append(eng::tween::move_local_y(card, kCardDrop, kCardRise).relative())
        .join(eng::tween::scale(card, 1, kCardRise))
        .join(eng::tween::fade(group, 1, kCardFade))
        .target(card);
  }
  for (const eng::Ref<eng::AlphaGroup>& group : canList) {
    if (!group) continue;
    group->alpha = 0;
    eng::tween::fade(group.get(), 1, 0.6f);
  }
  if (can) {
    can->alpha = 0;
    eng::tween::fade(can.get(), 0.8f, 0.3f);
  }
}

void G1_Tavoro_TimePackDia::updatePanel() {
  // Index -1 counts no video, though the call may still store a new or corrected record.
  GiftTimePackRecord pack = time_pack::getGiftTimePack(-1, 0);
  if (!pack.isOpen()) {
    node()->destroy();
    return;
  }
  // An hour after the record was made, 172800 - 3600 = 169200 seconds are left.
  std::int64_t left = pack.createTime - MO_Tool::getCurSecond() + GiftTimePackRecord::kOpenSeconds;
  if (timeLab) timeLab->text = MO_Tool::formatSecondToDay(left);
  if (timeRect) eng::LayoutGroup::rebuild(timeRect.get());
}

void G1_Tavoro_TimePackDia::initPanel() {
  GiftTimePackRecord pack = time_pack::getGiftTimePack(-1, 0);
  for (std::size_t i = 0; i < config.size(); ++i) {
    // config and videoTimes both hold three entries, so a further card needs both to grow.
    std::int32_t v = pack.videoTimes[i];
    std::int32_t needed = config[i].videoCount;
    if (i < cardLabList.size() && cardLabList[i]) {
      eng::Text* label = cardLabList[i].get();
      label->text = "(" + std::to_string(v) + "/" + std::to_string(needed) + ")";
      // A taken card holds -1, which hides its button together with the label inside it.
      if (eng::Node* button = label->node()->parent()) button->set_active(v >= 0);
    }
    if (i < cardFinish.size() && cardFinish[i])
      cardFinish[i]->set_active(v == GiftTimePackRecord::kTaken || v >= needed);
  }
  if (!pack.isOpen()) node()->destroy();
}

void G1_Tavoro_TimePackDia::btnCall(const std::string& index) {
  MO_Tool::playEffect("btn");
  std::int32_t card = -1;
  auto [end, error] = std::from_chars(index.data(), index.data() + index.size(), card);
  // The whole text must be a number in range: "2" gives card 2, while "", "2x" and "3" are refused
  // before videoClick can index config with them.
  if (error != std::errc() || end != index.data() + index.size() || card < 0 ||
      card >= static_cast<std::int32_t>(config.size())) {
    eng::log::error("propDiaTimePack: unknown button ", index);
    return;
  }
  videoClick(card);
}

void G1_Tavoro_TimePackDia::videoClick(std::int32_t index) {
  eng::Ref<G1_Tavoro_TimePackDia> self = this;
  MO_Tool::lookVideo([self, index] {
    if (!self) return;
    const videoGiftAward& card = self->config[static_cast<std::size_t>(index)];
    std::string page = "timepack_gift_get" + std::to_string(card.id);
    std::int32_t pending = 0;
    {
      // The video counted and, with the last one, the card taken and its props owed: one
      // step.
      auto step = MO_Tool::storage().transaction();
      // For the card of three videos, the third one makes v 3 and meets the need; the second call
      // below then raises the count to 4, past the limit of 3, which stores it as -1.
      std::int32_t v = time_pack::getGiftTimePack(index, card.videoCount)
                           .videoTimes[static_cast<std::size_t>(index)];
      if (v != GiftTimePackRecord::kTaken && v >= card.videoCount) {
        // Counted past the need, the card is marked taken.
        time_pack::getGiftTimePack(index, card.videoCount);
        pending = PendingAwards::add(feature_award::of(card), page);
      }
    }
    // 0 means that no award was booked, so only the progress has to be redrawn.
    if (pending == 0) {
      self->initPanel();
    } else {
      self->payCard(index, pending);
    }
  });
}

void G1_Tavoro_TimePackDia::payCard(std::int32_t index, std::int32_t pendingId) {
  const videoGiftAward& card = config[static_cast<std::size_t>(index)];
  eng::Ref<G1_Tavoro_TimePackDia> self = this;
  // The page text is built as in videoClick, and pendingId names the entry booked there, so the
  // panel refers to the award already owed.
  feature_award::show(
      feature_award::of(card), "video", "timepack_gift_get" + std::to_string(card.id),
      [self] {
        if (self) self->initPanel();
      },
      pendingId);
}

void G1_Tavoro_TimePackDia::closePage() {
  node()->destroy();
  MO_Tool::playEffect("btn");
}
