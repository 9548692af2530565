/*
 * Turns a card into a reward and hands it to the reward panel. of() copies hint, upset and bomb
 * and leaves the other fields at their defaults. show() fills the panel inside the prefab callback
 * and calls initPanel() last, so that it runs with every value above it set.
 */
#include "src/features/feature_award.h"

#include <utility>

#include "engine/core/log.h"
#include "src/resources/award_get_panel.h"
#include "src/state/global.h"

namespace feature_award {

GiftAwardItem of(const videoGiftAward& card) {
  GiftAwardItem gift;
  gift.hint = card.hint;
  gift.upset = card.upset;
  gift.bomb = card.bomb;
  return gift;
}

void show(const GiftAwardItem& gift, const std::string& getType, const std::string& page,
          std::function<void()> closeCall, std::int32_t pendingId) {
  // The callback holds copies of gift, getType and page, so it does not depend on the caller's
  // objects living on.
  G1_Tavoro_Global::showUiPrefab(
      "awardGetPanel", true,
      [gift, getType, page, closeCall = std::move(closeCall), pendingId](eng::Node* nd) {
        auto* panel = nd->get_component<G1_Tavoro_AwardGetPanel>();
        if (!panel) {
          eng::log::error("awardGetPanel has no G1_Tavoro_AwardGetPanel");
          return;
        }
        panel->getType = getType;
        panel->data = gift;
        panel->hasDouble = false;
        panel->closeCall = closeCall;
        panel->pendingId = pendingId;
        panel->initPanel(page);
      });
}

}  // namespace feature_award
