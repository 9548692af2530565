/*
 * Drives the offer of a single prop: initPanel picks the prop and fills in pictures and texts,
 * then btnCall routes the buttons to the coin purchase, the video or the vault. initPanel has to
 * succeed first, because the purchase paths look up the price and the award field by buyKey. Both
 * paths store a pending award before the reward panel opens and hand its id over, so the prop is
 * already owed when the panel appears. The pause flag follows the life of the dialog object, so it
 * stays up while the offer is hidden behind the vault.
 */
#include "src/resources/get_props.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "src/resources/award_get_panel.h"
#include "src/resources/coin_mgr.h"
#include "src/resources/pending_awards.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/sdk/platform/sdk_manager.h"
#include "src/sdk/store/storage_mgr.h"
#include "src/sdk/ui/common_simple_tool.h"
#include "src/state/global.h"
#include "src/ui/i18n_mgr.h"

namespace {

void dot(const std::string& key) { CorvaneSDKManager::GetInstance().CustomEventDot(key); }

}  // namespace

void G1_Tavoro_GetProps::awake() { G1_Tavoro_Global::isPause = true; }

void G1_Tavoro_GetProps::on_destroy() {
  G1_Tavoro_Global::isPause = false;
  G1_Tavoro_DiaBase::on_destroy();
}

void G1_Tavoro_GetProps::initPanel(const std::string& type) {
  auto pack = propsConfig.find(type);
  const auto& keys = G1_Tavoro_Global::propKey;
  auto key = std::ranges::find(keys, type);
  // The tables are checked before a field is touched, so a refused type changes nothing. The price
  // lookup and the picture index further down rely on this check.
  if (pack == propsConfig.end() || key == keys.end() ||
      !G1_Tavoro_Global::propPrice.contains(type)) {
    eng::log::error("propGetDia: no offer for the prop \"", type, "\"");
    return;
  }
  // The prop's position in propKey is also its index in propSf, so the two lists must keep the
  // same order. If propSf is too short, the icons keep their template picture.
  auto sprite = static_cast<std::size_t>(key - keys.begin());
  for (const eng::Ref<eng::Image>& icon : icons)
    if (icon && sprite < propSf.size()) icon->sprite = propSf[sprite];
  packNum = pack->second;
  for (const eng::Ref<eng::Text>& label : packNumLab)
    if (label) label->text = "x" + std::to_string(packNum);
  buyKey = type;
  if (priceLab) priceLab->text = std::to_string(G1_Tavoro_Global::propPrice.at(type));
  if (titleLab) titleLab->text = G1_Tavoro_i18nMgr::getLabel("props_text_" + type);
  dot("show_" + type + "_page");
  updateBtn();
}

void G1_Tavoro_GetProps::updateBtn() {
  if (panelRect) panelRect->set_size({panelRect->size().x, kPanelHeight});
  if (shareItem) shareItem->set_active(false);
}

void G1_Tavoro_GetProps::btnCall(const std::string& type) {
  MO_Tool::playEffect("btn");
  // Without an offer, the price and award lookups behind these buttons would have no valid key.
  if (buyKey.empty()) {
    eng::log::error("propGetDia: ", type, " before a prop was offered");
  } else if (type == "coinBuy") {
    coinBuy();
  } else if (type == "buyVideo") {
    buyVideo();
  } else if (type == "btn_djbz") {
    showPropVault();
  } else {
    eng::log::error("propGetDia: unknown button ", type);
  }
}

void G1_Tavoro_GetProps::coinBuy() {
  std::int32_t price = G1_Tavoro_Global::propPrice.at(buyKey);
  // CoinMgr::add floors the balance at 0 and does not refuse. With 30 coins and a price of 50 it
  // would take the 30 and the prop would still be given, so the check must come first.
  if (G1_Tavoro_CoinMgr::getVal() < price) {
    CorvaneSDK_CommonSimpleTool::ShowToast(G1_Tavoro_i18nMgr::getLabel("notcoin"));
    G1_Tavoro_Global::showUiPrefab("storePage");
    return;
  }
  // Declared outside the block because the id is needed after step has gone out of scope; the
  // panel opens only then.
  std::int32_t pending = 0;
  {
    // The coins go and the prop is owed in one step.
    auto step = CorvaneSDK_StorageMgr::GetInstance().transaction();
    G1_Tavoro_CoinMgr::add(-price);
    pending = PendingAwards::add(awardOf(1), buyKey);
  }
  showAward(1, "exchange", pending);
  // The "_50" is fixed text and does not follow the price charged.
  dot("gain_" + buyKey + "_50");
}

void G1_Tavoro_GetProps::buyVideo() {
  MO_Tool::lookVideo([self = eng::Ref<G1_Tavoro_GetProps>(this)] {
    if (!self) return;
    dot("gain_" + self->buyKey + "_ad");
    // The prop and pack size are read when the callback runs, not when the button is pressed. The
    // award is stored while the arguments are evaluated, hence before showAward opens the panel.
    self->showAward(self->packNum, "video",
                    PendingAwards::add(self->awardOf(self->packNum), self->buyKey));
  });
}

void G1_Tavoro_GetProps::showPropVault() {
  eng::Ref<eng::Node> self = node();
  G1_Tavoro_Global::showUiPrefab("propDiaPropVault", true, [self](eng::Node* vault) {
    auto* vaultDia = vault->get_component<G1_Tavoro_DiaBase>();
    // Without a close action of the vault this offer could never come back: keep it up.
    if (!self || !vaultDia) return;
    self->set_active(false);
    // The offer may be destroyed while the vault is up, so the close action checks its Ref before
    // showing it again.
    vaultDia->closeAct = [self] {
      if (self) self->set_active(true);
    };
  });
}

// amountOf points at the field of award that buyKey names, so buyKey must already be a valid kind.
// For "bomb" and 2 the result has bomb 2 and the other amounts at 0.
GiftAwardItem G1_Tavoro_GetProps::awardOf(std::int32_t value) const {
  GiftAwardItem award;
  *G1_Tavoro_AwardGetPanel::amountOf(award, buyKey) = value;
  return award;
}

void G1_Tavoro_GetProps::showAward(std::int32_t value, const std::string& getType,
                                   std::int32_t pendingId) {
  // Key and award are copied into the callback, which therefore needs nothing from this dialog by
  // the time the panel exists.
  std::string key = buyKey;
  GiftAwardItem award = awardOf(value);
  G1_Tavoro_Global::showUiPrefab(
      "awardGetPanel", true, [key, award, getType, pendingId](eng::Node* nd) {
        auto* panel = nd->get_component<G1_Tavoro_AwardGetPanel>();
        if (!panel) {
          eng::log::error("awardGetPanel has no G1_Tavoro_AwardGetPanel");
          return;
        }
        panel->getType = getType;
        panel->data = award;
        panel->hasDouble = false;
        panel->pendingId = pendingId;
        panel->initPanel(key);
      });
}
