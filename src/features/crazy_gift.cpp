/*
 * Shows a window of consecutive cards from the crazy-gift ladder and moves it along as cards are
 * taken. start places the window from the saved record and gives each slot a callback into
 * nextCardFun. That function either reuses the finished slot for the card entering at the bottom
 * or, at the end of the ladder, marks the card in place and opens its neighbour. The child order
 * of content stands for the vertical order of the slots and has to stay in step with their
 * positions.
 */
#include "src/features/crazy_gift.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/motion/sequence.h"
#include "engine/motion/tweens.h"
#include "engine/ui/alpha_group.h"
#include "src/features/album_mgr.h"
#include "src/features/crazy_gift_item.h"
#include "src/features/crazy_record.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/state/global.h"

namespace {

constexpr float kSlotDrop = 50;
constexpr float kSlotScale = 1.03f;
constexpr float kSlotStagger = 0.1f;
constexpr float kSlotRise = 0.4f;
constexpr float kFadeOut = 0.3f;
constexpr float kFadeIn = 0.6f;
constexpr float kMoveSeconds = 0.3f;

G1_Tavoro_CrazyGiftItem* itemOf(eng::Node* slot) {
  return slot ? slot->get_component<G1_Tavoro_CrazyGiftItem>() : nullptr;
}

// The ladder position of the card with that id; none when it is not in the table.
std::optional<std::size_t> indexOf(const std::vector<videoGiftAward>& ladder, std::int32_t id) {
  auto it = std::ranges::find(ladder, id, &videoGiftAward::id);
  if (it == ladder.end()) return std::nullopt;
  return static_cast<std::size_t>(it - ladder.begin());
}

}  // namespace

// Children without a card component are passed over, so content may hold other nodes. The result
// follows child order, which nextCardFun uses to find the slot below.
std::vector<eng::Node*> G1_Tavoro_CrazyGift::slots() const {
  std::vector<eng::Node*> found;
  if (!content) return found;
  for (const auto& child : content->children())
    if (itemOf(child.get())) found.push_back(child.get());
  return found;
}

void G1_Tavoro_CrazyGift::start() {
  G1_Tavoro_DiaBase::start();
  // Short and wide screens get the smaller layout scale, so that the tall panel fits.
  if (eng::Node* panel = node()->find("panel")) panel->set_local_scale(G1_Tavoro_Global::UIScale);
  const std::vector<videoGiftAward>& ladder = G1_Tavoro_AlbumMgr::crazyConfig;
  std::vector<eng::Node*> shown = slots();
  if (ladder.size() < shown.size())
    eng::log::error("propDiaCrazy: the ladder holds ", ladder.size(), " cards, fewer than ",
                    shown.size());
  CrazyRecord record = crazy_gift::getCrazyRecord("", crazy_gift::kKeepTaken);
  auto firstOpen = std::ranges::find_if(ladder, [&record](const videoGiftAward& card) {
    return !crazy_gift::isTaken(record, card.id);
  });
  // Equals the ladder size when every card is taken.
  auto open = static_cast<std::size_t>(firstOpen - ladder.begin());
  // Three cards always show: near the end of the ladder the start stops at its last three.
  std::size_t start = std::min(open, ladder.size() - std::min(ladder.size(), shown.size()));
  for (std::size_t k = 0; k < shown.size(); ++k) {
    std::size_t card = start + k;
    if (card >= ladder.size()) {
      shown[k]->set_active(false);
      continue;
    }
    G1_Tavoro_CrazyGiftItem* item = itemOf(shown[k]);
    // The callback holds a reference that it tests before use, so a call after the dialog is gone
    // does nothing.
    item->nextFun = [self = eng::Ref<G1_Tavoro_CrazyGift>(this)](G1_Tavoro_CrazyGiftItem* cur) {
      if (self) self->nextCardFun(cur->node());
    };
    // Cards before the first open one are taken already and count as unlocked too; those after it
    // start locked.
    item->initItem(ladder[card], card <= open);
    animaIn(shown[k], static_cast<int>(k));
  }
  MO_Tool::storage().SetInt(kShownKey, 1);
}

void G1_Tavoro_CrazyGift::animaIn(eng::Node* slot, int k) {
  eng::AlphaGroup* group = slot->get_or_add_component<eng::AlphaGroup>();
  // Hidden at once, so the slot stays invisible while it waits its turn; the third one waits 0.2
  // seconds. The relative rise then cancels the drop set on the next line.
  group->alpha = 0;
  slot->set_local_position(slot->local_position() - eng::Vec2{0, kSlotDrop});
  slot->set_local_scale(kSlotScale);
  eng::tween::sequence()
      .append_interval(static_cast<float>(k) * kSlotStagger)
      .append(eng::tween::move_local_y(slot, kSlotDrop, kSlotRise).relative())
      .join(eng::tween::scale(slot, 1, kSlotRise))
      .join(eng::tween::fade(group, 1, 0.2f))
      .target(slot);
}

void G1_Tavoro_CrazyGift::nextCardFun(eng::Node* curNd) {
  const std::vector<videoGiftAward>& ladder = G1_Tavoro_AlbumMgr::crazyConfig;
  G1_Tavoro_CrazyGiftItem* cur = itemOf(curNd);
  if (!cur) return;
  std::optional<videoGiftAward> next;
  // The window already shows the cards up to kSlots - 1 places further on, so the one entering is
  // kSlots ahead: with three slots, finishing card 4 brings in card 7.
  if (auto at = indexOf(ladder, cur->data.id); at && *at + kSlots < ladder.size())
    next = ladder[*at + kSlots];

  std::vector<eng::Node*> order = slots();
  auto curAt = std::ranges::find(order, curNd);
  if (curAt == order.end()) return;
  // Found before anything moves, because the callback below changes the child order. It is empty
  // when the finished slot is the last, and unlockNext then does nothing.
  eng::Ref<eng::Node> nextNd = curAt + 1 != order.end() ? *(curAt + 1) : nullptr;
  auto unlockNext = [nextNd] {
    if (G1_Tavoro_CrazyGiftItem* below = itemOf(nextNd.get())) below->initItem(below->data, true);
  };
  // No card is left to enter, so the slots stay where they are.
  if (!next) {
    cur->getedCall();
    unlockNext();
    return;
  }
  // The delay equals the fade-out, so the others start to rise once the finished card has
  // vanished: it fades until 0.3 seconds, they rise until 0.6, and then the callback refills the
  // slot.
  for (eng::Node* slot : order) {
    if (slot == curNd) continue;
    eng::tween::move_local_y(slot, kSlotSpacing, kMoveSeconds)
        .relative()
        .delay(kFadeOut)
        .target(slot);
  }
  eng::AlphaGroup* group = curNd->get_or_add_component<eng::AlphaGroup>();
  eng::Ref<eng::Node> moving = curNd;
  eng::tween::sequence()
      .append(eng::tween::fade(group, 0, kFadeOut))
      .append_interval(kMoveSeconds)
      .append_callback([moving, card = *next, unlockNext] {
        if (!moving) return;
        // From the top slot to the bottom one, below the two that rose.
        moving->set_local_position(moving->local_position() -
                                   eng::Vec2{0, (kSlots - 1) * kSlotSpacing});
        itemOf(moving.get())->initItem(card, false);
        // Brings the child order back in line with the positions; without it the next call would
        // pick the wrong slot as the one below.
        moving->set_as_last_sibling();
        unlockNext();
      })
      .append(eng::tween::fade(group, 1, kFadeIn))
      .target(curNd);
}

void G1_Tavoro_CrazyGift::closePage() {
  node()->destroy();
  MO_Tool::playEffect("btn");
}
