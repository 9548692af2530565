/*
 * Turns the amounts in data into a row of tiles and pays them out through PendingAwards when the
 * player claims. The opener fills data before initPanel, since showAward reads it there; start
 * scales the panel in and then reveals the buttons. A watched video only raises awardMultiple,
 * which updateItem uses for the labels and getCall for the payout. Tiles are found again through
 * awardItemNds by their node name, which is the reward's key.
 */
#include "src/resources/award_get_panel.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/motion/tweens.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "src/resources/coin_item.h"
#include "src/resources/pending_awards.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/sdk/assets/prefab.h"
#include "src/sdk/platform/channel_rules.h"
#include "src/sdk/platform/sdk_manager.h"
#include "src/sdk/store/saturating.h"
#include "src/sdk/store/storage_mgr.h"
#include "src/sdk/ui/common_simple_tool.h"
#include "src/state/global.h"
#include "src/ui/i18n_mgr.h"

namespace {

constexpr float kBobDistance = 5;
constexpr float kBobSeconds = 0.8f;
constexpr float kBobStagger = 0.1f;

void set_active(const eng::Ref<eng::Node>& node, bool active) {
  if (node) node->set_active(active);
}

std::string times(std::int32_t value) { return "x" + std::to_string(value); }

// The channels whose interstitial would stay over the panel.
bool closesInterstitial(std::string_view platform) {
  return channel_rules::showsNativeSpots(platform);
}

}  // namespace

std::int32_t* G1_Tavoro_AwardGetPanel::amountOf(GiftAwardItem& item, std::string_view key) {
  return awardAmount(kShowOrder, item, key);
}

void G1_Tavoro_AwardGetPanel::initPanel(const std::string& page) {
  formPageName = page;
  MO_Tool::playEffect("reward");
  showAward();
  set_active(btnGet, true);
  set_active(btnVideo, true);
}

void G1_Tavoro_AwardGetPanel::start() {
  // Both stay hidden until the scale-in completes and showButtons chooses by hasDouble; without a
  // panel to scale, that happens at once.
  set_active(btnGet, false);
  set_active(btnVideo, false);
  if (panel) {
    panel->set_local_scale(0.5f);
    eng::tween::scale(panel.get(), G1_Tavoro_Global::UIScale, kScaleInSeconds)
        .ease(eng::Ease::OutSine)
        .on_complete([self = eng::Ref<G1_Tavoro_AwardGetPanel>(this)] {
          if (self) self->showButtons();
        });
  } else {
    showButtons();
  }
  auto& sdk = CorvaneSDKManager::GetInstance();
  if (closesInterstitial(sdk.platformString)) sdk.closeSpotAd();
}

void G1_Tavoro_AwardGetPanel::showButtons() {
  set_active(btnGet, hasDouble);
  set_active(btnVideo, hasDouble);
  set_active(btnGet2, !hasDouble);
}

void G1_Tavoro_AwardGetPanel::showAward() {
  // Collected first because centring the row needs the final count before the first tile is
  // placed.
  std::vector<const AwardKind*> shown;
  for (const AwardKind& kind : kShowOrder)
    if (data.*(kind.amount) > 0) shown.push_back(&kind);
  auto n = static_cast<float>(shown.size());
  for (std::size_t c = 0; c < shown.size(); ++c) {
    eng::Node* tile = getAwardItem(shown[c]->key, data.*(shown[c]->amount));
    if (!tile) continue;
    tile->set_local_scale(1);
    // Two tiles stand at -75 and 75, three at -150, 0 and 150. A tile that could not be made
    // leaves its place empty.
    tile->set_local_position(
        {(1 - n) * kTileSpacing / 2 + static_cast<float>(c) * kTileSpacing, 0});
    eng::Sequence bob = eng::tween::sequence();
    // Both moves are relative and cancel out, so the endless loop does not drift. The delay sets
    // the tiles off one after another, the third 0.2 s after the first.
    bob.append(eng::tween::move_local_y(tile, -kBobDistance, kBobSeconds)
                   .relative()
                   .ease(eng::Ease::InOutSine))
        .append(eng::tween::move_local_y(tile, kBobDistance, kBobSeconds)
                    .relative()
                    .ease(eng::Ease::InOutSine));
    bob.delay(static_cast<float>(c) * kBobStagger).loops(-1).target(tile);
  }
}

eng::Node* G1_Tavoro_AwardGetPanel::getAwardItem(std::string_view key, std::int32_t value) {
  auto kind = std::ranges::find(kShowOrder, key, &AwardKind::key);
  if (kind == kShowOrder.end() || !awardWrap) {
    eng::log::error("awardGetPanel: no tile for ", key, awardWrap ? "" : " (no awardWrap)");
    return nullptr;
  }
  eng::Node* tile = Prefab(propItem).instantiate(awardWrap.get());
  if (!tile) return nullptr;
  // flyCoins and updateItem look tiles up by this name, so it has to stay the exact key.
  tile->set_name(std::string(key));
  // With too few icons the tile keeps the sprite of its template.
  if (auto* image = tile->get_component<eng::Image>(); image && kind->icon < icons.size())
    image->sprite = icons[kind->icon];
  if (auto* label = tile->get_component_in_children<eng::Text>(true)) label->text = times(value);
  awardItemNds.push_back(tile);
  return tile;
}

void G1_Tavoro_AwardGetPanel::btnCall(const std::string& type) {
  MO_Tool::playEffect("btn");
  if (type == "get") {
    event("click_", "_once");
    getCall();
  } else if (type == "double") {
    doubleCall();
  } else {
    eng::log::error("awardGetPanel: unknown button ", type);
  }
}

void G1_Tavoro_AwardGetPanel::getCall() {
  // A second tap before the panel is gone must not book the reward again.
  if (node()->destroying()) return;
  // Runs before the destroy below because it reads the position of a tile of this panel.
  flyCoins();
  {
    // The transaction object lives to the end of this block, so removing the owed entry and
    // granting it belong to one step, and closeCall runs inside it too.
    auto step = CorvaneSDK_StorageMgr::GetInstance().transaction();
    // A reward owed since before a restart was booked then: this panel cannot show it.
    if (pendingId == 0 || PendingAwards::remove(pendingId)) {
      // data keeps the single amounts and the factor travels separately; doubling data as well
      // would count the video twice.
      PendingAwards::grant(data, awardMultiple);
    } else {
      eng::log::warn("awardGetPanel: the reward of ", formPageName, " was booked already");
    }
    // closeCall and, through event, formPageName are still used after this, so the component has
    // to outlive the rest of the method.
    node()->destroy();
    if (closeCall) closeCall();
  }
  CorvaneSDK_CommonSimpleTool::ShowToast(G1_Tavoro_i18nMgr::getLabel("toast_get_success"));
  event("gain_", "_once");
}

void G1_Tavoro_AwardGetPanel::flyCoins() const {
  if (data.coin <= 0) return;
  G1_Tavoro_CoinItem* counter = G1_Tavoro_CoinItem::onScreen();
  if (!counter) return;
  // Without a coin tile the coins start from the panel's own node. This is only the show; the
  // balance is booked in getCall.
  auto tile = std::find_if(awardItemNds.begin(), awardItemNds.end(),
                           [](const eng::Ref<eng::Node>& t) { return t && t->name() == "coin"; });
  counter->flyCoins((tile != awardItemNds.end() ? tile->get() : node())->world_position());
}

void G1_Tavoro_AwardGetPanel::doubleCall() {
  event("click_", "_double");
  MO_Tool::lookVideo([self = eng::Ref<G1_Tavoro_AwardGetPanel>(this)] {
    // The video may end after the reward was claimed; the multiple then stays as it was booked.
    if (!self || self->node()->destroying()) return;
    // Assigned, not multiplied, so a repeated callback still leaves 2.
    self->awardMultiple = 2;
    // Owed doubled from now on, should the game stop before Claim.
    if (self->pendingId != 0) PendingAwards::setMultiple(self->pendingId, self->awardMultiple);
    self->updateItem();
    set_active(self->btnVideo, false);
    self->event("gain_", "_double");
  });
}

void G1_Tavoro_AwardGetPanel::updateItem() {
  for (const eng::Ref<eng::Node>& tile : awardItemNds) {
    if (!tile) continue;
    std::int32_t* amount = amountOf(data, tile->name());
    auto* label = tile->get_component_in_children<eng::Text>(true);
    if (!amount || !label) continue;
    eng::Ref<eng::Text> labelRef = label;
    // Counts from the single to the multiplied amount, 10 to 20 for a doubled 10. The largest
    // int32 rounds up to 2147483648 as a float, so the label text goes through int64 and is
    // saturated back instead of being cast directly.
    eng::tween::count(static_cast<float>(*amount),
                      static_cast<float>(saturating::mul(*amount, awardMultiple)), kCountSeconds,
                      [labelRef](float value) {
                        if (labelRef)
                          labelRef->text =
                              times(saturating::to_int32(static_cast<std::int64_t>(value)));
                      })
        .target(label);
  }
}

void G1_Tavoro_AwardGetPanel::event(std::string_view what, std::string_view how) const {
  // The page name sits in the middle: "click_", page "giftBox" and "_once" give
  // "click_giftBox_once". formPageName therefore has to be set by initPanel before a button is
  // used.
  CorvaneSDKManager::GetInstance().CustomEventDot(std::string(what) + formPageName +
                                                  std::string(how));
}
