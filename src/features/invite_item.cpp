/*
 * Draws one invite task and pays its reward. updateItem derives what the row shows from `data`,
 * the count of invites and the stored claimed flag, so `data` must be set first. A claim goes
 * through btnCall to getAward, which books the reward and sets the flag; updateItem then runs
 * again with the remembered count to swap the buttons. The task's type picks between coins and
 * ad-free days.
 */
#include "src/features/invite_item.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/layout_group.h"
#include "src/resources/award_get_panel.h"
#include "src/resources/pending_awards.h"
#include "src/sdk/adapter/mo_tool.h"
#include "src/sdk/platform/sdk_manager.h"
#include "src/sdk/platform/shortcuts.h"
#include "src/sdk/store/storage_mgr.h"
#include "src/sdk/ui/show_toast_mgr.h"
#include "src/state/global.h"
#include "src/ui/clear_ad_award.h"
#include "src/ui/i18n_label.h"
#include "src/ui/i18n_mgr.h"

namespace {

using Item = G1_Tavoro_InviteItem;

// Shows the label's parent and gives it the text.
void showAward(const eng::Ref<eng::Text>& label, const std::string& text) {
  if (!label) return;
  label->text = text;
  if (eng::Node* box = label->node()->parent()) {
    box->set_active(true);
    // Comes after the text is set and the box is active, so that the layout is worked out around
    // the new text.
    eng::LayoutGroup::rebuild(box);
  }
}

std::string dayText(std::int32_t days) {
  return G1_Tavoro_i18nMgr::getLabel("invite_day_num", {std::to_string(days)});
}

}  // namespace

std::string Item::getedKey(std::int32_t taskId) {
  return "invite_task_geted_" + std::to_string(taskId);
}

void Item::updateItem(std::int32_t inviteNum) {
  const std::int32_t goal = data.inviteNum;
  if (inviteNum < goal) storage().SetInt(getedKey(data.id), 0);
  totalInviteNum = inviteNum;
  // Invites beyond the goal are not shown: 7 with a goal of 5 reads "5/5".
  if (proLab) proLab->text = std::to_string(std::min(inviteNum, goal)) + "/" + std::to_string(goal);
  // parseConfig admits no goal below 1, so this cannot divide by zero; 3 of 4 fills 0.75.
  if (bar)
    bar->fill_amount = std::min(1.0f, static_cast<float>(inviteNum) / static_cast<float>(goal));
  if (taskDesc) taskDesc->text = G1_Tavoro_i18nMgr::getLabel(data.descKey, {std::to_string(goal)});

  // Read after the reset above, so a claim just dropped already counts as open. The three
  // conditions below exclude each other: either one button or the claimed mark shows.
  bool claimed = storage().GetInt(getedKey(data.id)) == 1;
  setShown(btnGet, !claimed && inviteNum >= goal);
  setShown(btnInvite, !claimed && inviteNum < goal);
  setShown(btnGeted, claimed);

  if (!adFree()) {
    showAward(awardCoinLab, std::to_string(data.value));
    return;
  }
  // Index 1 is the ad-free look; with fewer than two sprites the template's look stays.
  if (bgImage && bg.size() > 1) bgImage->sprite = bg[1];
  if (braBgImage && barBg.size() > 1) braBgImage->sprite = barBg[1];
  showAward(taskAwardLab, dayText(data.value));
}

void Item::btnCall(const std::string& type) {
  if (type == "get") {
    getAward();
    updateItem(totalInviteNum);
  } else if (type == "invite") {
    CorvaneSDKManager::GetInstance().shareTo("invite", adFree() ? "clearAd" : "coin", true, {});
  } else {
    eng::log::warn("inviteItem: unknown button ", type);
  }
}

void Item::getAward() {
  // The task is marked taken with its reward (booked, or owed until Claim) in one step.
  auto step = storage().transaction();
  if (adFree()) {
    CorvaneSDK_ShowToastMgr::GetInstance().ShowToast(
        G1_Tavoro_i18nMgr::getLabel("toast_get_success"));
    // A running ad-free period is extended from its end, not from now.
    std::int64_t from =
        std::max<std::int64_t>(MO_Tool::getCurSecond(), storage().GetInt("clearAd_over_time"));
    // Two days on a period ending at 1,050,000, with the time now 1,000,000, give 1,050,000 +
    // 172,800 = 1,222,800. The sum is made in 64 bits and capped, as it is stored as a 32-bit
    // integer.
    storage().SetInt("clearAd_over_time", static_cast<std::int32_t>(std::min<std::int64_t>(
                                              from + data.value * kDaySeconds, INT32_MAX)));
    CorvaneSDKManager& sdk = CorvaneSDKManager::GetInstance();
    sdk.RemoveAD();
    sdk.isRemovedAD = true;
    G1_Tavoro_Global::bannerH = kAdFreeBannerH;
    // Copied for the lambda, which then does not depend on this row still existing.
    std::int32_t days = data.value;
    G1_Tavoro_Global::showUiPrefab("awardGetPanel_clearAd", true, [days](eng::Node* panel) {
      if (auto* award = panel->get_component<G1_Tavoro_ClearAdAward>(); award && award->i18nLab)
        award->i18nLab->init("invite_day_num", {std::to_string(days)});
    });
  } else {
    GiftAwardItem coins;
    coins.coin = data.value;
    std::string pageName = "invite_award_" + std::to_string(data.id);
    // Recorded before the panel is asked for, so the coins are owed even if it does not come up;
    // the id ties the panel to this entry.
    std::int32_t pending = PendingAwards::add(coins, pageName);
    G1_Tavoro_Global::showUiPrefab("awardGetPanel", true,
                                   [coins, pageName, pending](eng::Node* nd) {
                                     auto* panel = nd->get_component<G1_Tavoro_AwardGetPanel>();
                                     if (!panel) return;
                                     panel->getType = "invite";
                                     panel->data = coins;
                                     panel->hasDouble = false;
                                     panel->pendingId = pending;
                                     panel->initPanel(pageName);
                                   });
  }
  storage().SetInt(getedKey(data.id), 1);
}
